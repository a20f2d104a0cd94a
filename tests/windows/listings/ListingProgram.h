#pragma once

// The whole program on fake ports, opened on one of the listing fixtures of
// tests/data/listings (code LIST): a scripted prompter, a fixed clock, a
// printer that keeps its pages, and the main window's MDI children by name.

#include "app/ProgramAssembly.h"
#include "ports/MembershipDirectory.h"
#include "ports/Printer.h"
#include "ports/ReportUploader.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>

namespace scv::test {

// Keeps the pages of every printout; its print dialog, when one is given,
// is shown by calling it (its answer confirms or cancels), else confirmed.
class KeepingPrinter : public Printer
{
public:
    explicit KeepingPrinter(QList<QList<QStringList>> *printouts, std::function<bool()> printDialog = {})
        : m_printouts(printouts), m_printDialog(std::move(printDialog))
    {
    }
    bool isInstalled() const override { return true; }
    QString deviceName() const override { return QStringLiteral("fake"); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return !m_printDialog || m_printDialog(); }
    bool showPageSetupDialog() override { return true; }
    Status printPages(const QList<QStringList> &pages) override
    {
        m_printouts->append(pages);
        return Status::success();
    }

private:
    QList<QList<QStringList>> *m_printouts;
    std::function<bool()> m_printDialog;
    Font m_font;
};

class NoDirectory : public MembershipDirectory
{
public:
    Status open(const QString &, const QString &) override { return Status::fail(0, QStringLiteral("no database")); }
    void close() override {}
    bool isOpen() const override { return false; }
    Result<std::optional<QString>> fullName(const QString &, std::int32_t) override
    {
        return Result<std::optional<QString>>::fail(0, QStringLiteral("no database"));
    }
};

// The servers the report is uploaded to: every address answers, and each
// report posted is kept and confirmed as "Upload: <reference>". Without an
// upload address set up the program never reaches it.
class StandInUploader : public ReportUploader
{
public:
    struct Post
    {
        QString url;
        QString userName;
        QByteArray body;
    };
    Reply probe(const QString &, const QString &) override { return answer({}); }
    Reply post(const QString &url, const QString &userName, const QByteArray &body) override
    {
        posts.append({url, userName, body});
        // The organiser's input while the program waits for the answer.
        if (whileAnswerWaits)
            whileAnswerWaits();
        return answer(QByteArray("Upload: ") + QByteArray::number(reference) + "\r\n");
    }
    // The report's text as posted: the body's UTF-16 decoded.
    static QString text(const Post &post)
    {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(post.body.constData()), post.body.size() / 2);
    }

    int reference = 4242;
    QList<Post> posts;
    std::function<void()> whileAnswerWaits;

private:
    static Reply answer(const QByteArray &body)
    {
        Reply reply;
        reply.connected = true;
        reply.failure = Reply::Failure::None;
        reply.body = body;
        return reply;
    }
};

struct ListingProgram
{
    // caseName: a folder of tests/data/listings; its tournament is opened (a
    // team tournament confirmed with message 1409, a single elimination with
    // message 1440). Where build is given, it writes the tournament LIST into
    // the data folder instead.
    explicit ListingProgram(const QString &caseName, const std::function<void(const QString &)> &build = {})
    {
        if (build)
            build(folders.dataFolder());
        else
            copyFolderFiles(testDataFolder() + QStringLiteral("/listings/") + caseName + QStringLiteral("/input"),
                            folders.dataFolder());
        QFile qpndir(ProgramSettings::dataFolderFile(folders.programFolder()));
        if (qpndir.open(QIODevice::WriteOnly))
            qpndir.write(QByteArray("\"") + folders.dataFolder().toUtf8() + "/\"\r\n");
        qpndir.close();
        clock.set(QDateTime(QDate(2025, 1, 5), QTime(10, 0)));
        assembly = std::make_unique<ProgramAssembly>(
            ProgramAssembly::Ports{
                .prompter = prompter,
                .random = random,
                .clock = clock,
                .reportUploader = uploader,
                .membershipDirectory = [] { return std::make_unique<NoDirectory>(); },
                .printer = [this](QWidget *) { return keepingPrinter(); },
            },
            ProgramAssembly::Options{folders.programFolder(), QLocale::c(), false});
        started = assembly->start();
        if (caseName == QStringLiteral("team"))
            prompter.expect(1409, Prompter::Answer::Ok);
        else if (caseName == QStringLiteral("single-elimination"))
            prompter.expect(1440, Prompter::Answer::Ok);
        assembly->lifecycle().openTournament(QStringLiteral("LIST"));
    }

    // The program's printer: it keeps the printouts and counts its print dialogs.
    std::unique_ptr<Printer> keepingPrinter()
    {
        return std::make_unique<KeepingPrinter>(&printouts, [this] {
            ++printDialogs;
            if (whenPrintDialogShown)
                whenPrintDialogShown();
            return true;
        });
    }

    bool isOpen() const { return assembly->session().isOpen(); }
    MainWindow &main() const { return assembly->mainWindow(); }
    TournamentSession &session() const { return assembly->session(); }
    void run(const char *command) const { main().runCommand(QString::fromLatin1(command)); }

    // The visible MDI child of that object name, or null.
    template <typename Widget = QWidget> Widget *child(const QString &name) const
    {
        const auto subs = main().mdiArea()->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            if (sub->widget() && sub->widget()->objectName() == name && sub->isVisible())
                return qobject_cast<Widget *>(sub->widget());
        }
        return nullptr;
    }

    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }

    TestFolders folders;
    ScriptedPrompter prompter;
    SeededRandom random;
    FakeClock clock;
    StandInUploader uploader;
    QList<QList<QStringList>> printouts;
    // How often the print dialog was shown (and confirmed); what the test
    // looks at while it is shown.
    int printDialogs = 0;
    std::function<void()> whenPrintDialogShown;
    std::unique_ptr<ProgramAssembly> assembly;
    bool started = false;
};

} // namespace scv::test
