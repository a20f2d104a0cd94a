// The assembled program: a click on a name button of the results-entry window
// opens the Player Data window at that player.

#include "ports/MembershipDirectory.h"
#include "ports/Printer.h"
#include "ports/ReportUploader.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "app/ProgramAssembly.h"
#include "windows/core/TournamentLifecycle.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

using namespace scv;

namespace {

// Runs the whole program on a copy of a stored tournament and drives it through its own windows.
// The stubs stand in for printer, directory and uploads, so no device, database or network is
// needed. The order of steps matters: the folder pointer is written before the program starts, the
// tournament is open before the results command runs, and a table is chosen before the name button
// is read and clicked.
class NoPrinter : public Printer
{
public:
    bool isInstalled() const override { return false; }
    QString deviceName() const override { return {}; }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return false; }
    bool showPageSetupDialog() override { return false; }
    // Reports success without printing, so a caller that gets this far sees no error.
    Status printPages(const QList<QStringList> &) override { return Status::success(); }

private:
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
        // A failed Result differs from a successful one holding an empty optional: the lookup
        // itself could not be made.
        return Result<std::optional<QString>>::fail(0, QStringLiteral("no database"));
    }
};

class NoUploads : public ReportUploader
{
public:
    Reply probe(const QString &, const QString &) override { return {}; }
    Reply post(const QString &, const QString &, const QByteArray &) override { return {}; }
};

// Searches by the object name of the widget inside each subwindow. Hidden subwindows are passed
// over, and nullptr means no visible match. The subwindow keeps ownership of the widget returned.
QWidget *shownChild(ProgramAssembly &assembly, const QString &name)
{
    const auto subs = assembly.mainWindow().mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() && sub->widget()->objectName() == name && sub->isVisible())
            return sub->widget();
    }
    return nullptr;
}

} // namespace

class ResultsPlayerDataTest : public QObject
{
    Q_OBJECT

private slots:
    void nameButtonOpensThatPlayersData()
    {
        TestFolders folders;
        QVERIFY(copyFolderFiles(testDataFolder() + QStringLiteral("/listings/swiss-in-progress/input"),
                                folders.dataFolder()));
        QFile pointer(ProgramSettings::dataFolderFile(folders.programFolder()));
        QVERIFY(pointer.open(QIODevice::WriteOnly));
        // The path goes in quotes with a trailing slash and CRLF: a folder /tmp/d is written as
        // "/tmp/d/".
        pointer.write(QByteArray("\"") + folders.dataFolder().toUtf8() + "/\"\r\n");
        // Closing flushes the buffered bytes, so the file is complete before the assembly is
        // built.
        pointer.close();
        // Locals are destroyed in reverse order, so these ports outlive the assembly declared
        // after them.
        ScriptedPrompter prompter;
        SeededRandom random;
        FakeClock clock;
        NoUploads uploads;
        // Directory and printer go in as factories, each call making a new stub that its caller
        // owns.
        ProgramAssembly assembly(ProgramAssembly::Ports{
                                     .prompter = prompter,
                                     .random = random,
                                     .clock = clock,
                                     .reportUploader = uploads,
                                     .membershipDirectory = [] { return std::make_unique<NoDirectory>(); },
                                     .printer = [](QWidget *) { return std::make_unique<NoPrinter>(); },
                                 },
                                 ProgramAssembly::Options{folders.programFolder(), QLocale::c(), false});
        QVERIFY(assembly.start());
        assembly.lifecycle().openTournament(QStringLiteral("LIST"));
        QVERIFY(assembly.session().isOpen());

        assembly.mainWindow().runCommand(QStringLiteral("kamp_res"));
        QWidget *results = shownChild(assembly, QStringLiteral("frmResult"));
        QVERIFY(results);
        auto *tables = results->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(tables && tables->count() > 0);
        tables->setCurrentRow(0);
        // Emitting the signal directly avoids depending on row positions; item(0) exists because
        // the count was checked above.
        emit tables->itemDoubleClicked(tables->item(0));
        auto *nameA = results->findChild<QPushButton *>(QStringLiteral("Command10"));
        // An empty name would make the final contains() check pass on any listing.
        QVERIFY(!nameA->text().isEmpty());

        nameA->click();
        QWidget *data = nullptr;
        // The condition is retried while events are processed, and its assignment keeps the window
        // found for the checks below.
        QTRY_VERIFY((data = shownChild(assembly, QStringLiteral("search"))) != nullptr);
        // The data shown are those of the player on the button.
        const QListWidget *listing = data->findChild<QListWidget *>(QStringLiteral("List2"));
        QVERIFY(listing->count() > 0);
        QStringList lines;
        for (int row = 0; row < listing->count(); ++row)
            lines << listing->item(row)->text();
        // The name may stand in any row, so all rows are searched as one text, which is also
        // printed on failure.
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(nameA->text()), qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(ResultsPlayerDataTest)
#include "ResultsPlayerDataTest.moc"
