#pragma once

// The program as main() builds it, through ProgramAssembly, with a scripted
// prompter, a seeded random source, a fake clock, temporary folders, the
// membership fixture database and a printer that writes PDF files. The
// helpers drive it the way an organiser does: menu items by object name,
// keys and controls by object name; files are only read, for assertions.

#include "app/ProgramAssembly.h"
#include "common/LogDateTime.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "platform/MdbMembershipDirectory.h"
#include "platform/QtPrinter.h"
#include "ports/ReportUploader.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScreenFit.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <memory>

namespace scv::endtoend {

// The report is made as a file; an upload is a fault of the test unless the
// test sends it on (sendTo) to a server of its own.
class NoUploader : public ReportUploader
{
public:
    Reply probe(const QString &url, const QString &userName) override
    {
        ++calls;
        return sendTo != nullptr ? sendTo->probe(url, userName) : Reply{};
    }
    Reply post(const QString &url, const QString &userName, const QByteArray &body) override
    {
        ++calls;
        return sendTo != nullptr ? sendTo->post(url, userName, body) : Reply{};
    }
    int calls = 0;
    ReportUploader *sendTo = nullptr;
};

// The real printer writing PDF files: every print job goes to the next file
// printout-N.pdf of folder, and its pages are kept for assertions.
class PdfPrinter : public Printer
{
public:
    PdfPrinter(QString folder, QList<QList<QStringList>> &jobs) : m_folder(std::move(folder)), m_jobs(jobs) {}
    bool isInstalled() const override { return true; }
    QString deviceName() const override { return QStringLiteral("PDF"); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return true; }
    bool showPageSetupDialog() override { return true; }
    Status printPages(const QList<QStringList> &pages) override
    {
        m_jobs.append(pages);
        QtPrinter pdf(nullptr, QDir(m_folder).filePath(QStringLiteral("printout-%1.pdf").arg(m_jobs.size())));
        pdf.setFont(m_font);
        return pdf.printPages(pages);
    }

private:
    QString m_folder;
    QList<QList<QStringList>> &m_jobs;
    Font m_font{QStringLiteral("Courier"), 10};
};

inline QString problemsOf(const ScriptedPrompter &prompter)
{
    return prompter.problems().join(QLatin1Char('\n'));
}

// Verifies the prompter's script of one step and starts a fresh one.
#define SCV_STEP_DONE(day, step)                                                                                       \
    do {                                                                                                               \
        QVERIFY2((day).prompter.verify(),                                                                              \
                 qPrintable(QStringLiteral(step) + QStringLiteral(": ") + scv::endtoend::problemsOf((day).prompter))); \
        (day).prompter.reset();                                                                                        \
    } while (false)

// Fails when a window checked on screen was not whole, naming every fault.
#define SCV_OFF_SCREEN_DONE(day)                                                                                       \
    QVERIFY2((day).offScreen.isEmpty(), qPrintable((day).offScreen.join(QLatin1Char('\n'))))

// Runs a helper and leaves the test when it failed.
#define SCV_DO(call)                                                                                                   \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// Membership number of seven digits with its check digit in front.
inline QString member(int serial)
{
    const QString seven = QStringLiteral("%1").arg(2000000 + serial * 7919, 7, 10, QLatin1Char('0'));
    return membershipCheckDigit(seven) + seven;
}

// Where the close button of frame's title bar is drawn; empty when it has none.
inline QRect closeBoxOf(QMdiSubWindow *frame)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = frame->windowFlags();
    bar.titleBarState = frame->windowState() | Qt::WindowActive;
    bar.text = frame->windowTitle();
    bar.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, frame);
}

// Clicks the close button in the title bar of frame, as the organiser does.
inline void clickCloseBox(QMdiSubWindow *frame)
{
    const QRect close = closeBoxOf(frame);
    QVERIFY2(!close.isEmpty(), "no close button");
    // The frame takes a press on the control the pointer is over. On a
    // display the pointer's move arrives later from the window system: the
    // frame is told of it at once.
    QTest::mouseMove(frame, close.center());
    QMouseEvent hover(QEvent::MouseMove, QPointF(close.center()), QPointF(frame->mapToGlobal(close.center())),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &hover);
    QTest::mouseClick(frame, Qt::LeftButton, {}, close.center());
}

struct Day
{
    TestFolders folders;
    ScriptedPrompter prompter;
    SeededRandom random;
    FakeClock clock;
    NoUploader uploader;
    QList<QList<QStringList>> printed;
    std::unique_ptr<ProgramAssembly> program;
    QString code;
    QString lastReportMessage; // the text the last report run ended with

    // Where the printouts go: PDF files printout-N.pdf in the root folder as
    // from a printer, or the program's own printer on a machine where no
    // printer is installed (each printout asks for its PDF file).
    enum class Printing { PdfFiles, NoPrinterInstalled };

    // locale decides, with the installed fonts, whether the system counts as Japanese.
    explicit Day(std::uint64_t seed, const QLocale &locale = QLocale::c(), Printing printing = Printing::PdfFiles)
        : random(seed)
    {
        QVERIFY(QFile::copy(testDataFolder() + QStringLiteral("/registration/pin4.mdb"),
                            QDir(folders.programFolder()).filePath(QStringLiteral("pin4.mdb"))));
        const QString printouts = folders.root();
        program = std::make_unique<ProgramAssembly>(
            ProgramAssembly::Ports{
                .prompter = prompter,
                .random = random,
                .clock = clock,
                .reportUploader = uploader,
                .membershipDirectory = [] { return std::make_unique<MdbMembershipDirectory>(); },
                .printer = [this, printouts, printing](QWidget *parent) -> std::unique_ptr<Printer> {
                    if (printing == Printing::NoPrinterInstalled)
                        return std::make_unique<QtPrinter>(parent, QString(), QtPrinter::SystemPrinters::None);
                    return std::make_unique<PdfPrinter>(printouts, printed);
                },
            },
            ProgramAssembly::Options{folders.programFolder(), locale, false});
    }
    ~Day()
    {
        if (program && session().isOpen())
            main().runCommand(QStringLiteral("mnu_exit"));
    }

    MainWindow &main() { return program->mainWindow(); }
    TournamentSession &session() { return program->session(); }
    const TournamentData &data() { return program->session().data(); }

    // Types text into a box; text beyond ASCII (Japanese names) arrives as key
    // events carrying the characters.
    static void typeInto(QWidget *box, const QString &text)
    {
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(box, text);
        else
            typeText(box, text);
    }

    // Double-clicks line row of list, as the organiser does: the double
    // click arrives after the press of its first click.
    static void doubleClick(QListWidget *list, int row)
    {
        const QPoint centre = list->visualItemRect(list->item(row)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }

    // Clicks a menu item as the user does.
    void trigger(const char *item)
    {
        QAction *action = main().action(QString::fromLatin1(item));
        QVERIFY2(action != nullptr, item);
        QVERIFY2(action->isVisible() && action->isEnabled(), item);
        action->trigger();
    }

    template <typename T = QWidget> T *window(const char *name)
    {
        // Windows closed by the last step are deleted once the event loop runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return main().findChild<T *>(QString::fromLatin1(name));
    }
    // The child window of that name, shown.
    QWidget *shown(const char *name)
    {
        QWidget *w = window(name);
        return w != nullptr && w->isVisible() ? w : nullptr;
    }

    QString dataFile(const char *stem) const
    {
        return TournamentFiles::tournamentFile(folders.dataFolder() + QLatin1Char('/'), code,
                                               QString::fromLatin1(stem));
    }
    QByteArray read(const char *stem) const
    {
        QFile file(dataFile(stem));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The tables in use in a round of the open tournament.
    int tablesOf(int round)
    {
        const MatchTable &matches = data().header.teamEvent != 0 ? data().teamMatches : data().matches;
        int tables = 0;
        while (tables < matches.tableCount() && matches.isUsed(round, tables + 1))
            ++tables;
        return tables;
    }

    // What is on disk, read without changing anything.
    TournamentData load() const
    {
        TournamentFiles files{TextCodec(TextCodec::CodePage::Windows1252)};
        LoadOptions options;
        options.writeBack = false;
        Result<TournamentData> loaded = files.loadAll(folders.dataFolder() + QLatin1Char('/'), code, options);
        return loaded ? loaded.value() : TournamentData{};
    }

    // With SCV_SCREENSHOTS naming a folder, saves the main window as the
    // user sees it there (name.png).
    void screenshot(const char *name)
    {
        const QString folder = qEnvironmentVariable("SCV_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        main().grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }

    // Window `name` as the organiser sees it: its frame inside the main
    // window's work area, every control inside the window, no caption,
    // heading or value cut. What is not is added to offScreen, so that a walk
    // through many windows reports them all at its end (SCV_OFF_SCREEN_DONE);
    // with SCV_SCREENSHOTS set the window is saved as a picture.
    void checkOnScreen(const char *name)
    {
        QWidget *w = shown(name);
        QVERIFY2(w != nullptr, name);
        screenshot(name);
        QStringList faults = frameOutside(*w, main().mdiArea()->viewport()->rect());
        faults << controlsOutside(*w) << cutTexts(*w);
        for (const QString &fault : std::as_const(faults))
            offScreen << QString::fromLatin1(name) + QStringLiteral(": ") + fault;
    }
    QStringList offScreen;

    // Every cell of the grid of window `name` is shown whole, not cut.
    void checkGridShownWhole(const char *name)
    {
        QWidget *w = shown(name);
        QVERIFY2(w != nullptr, name);
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY2(grid != nullptr, name);
        const QFontMetrics metrics(grid->font());
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem *item = grid->item(r, c);
                if (item == nullptr || item->text().trimmed().isEmpty())
                    continue;
                QVERIFY2(metrics.horizontalAdvance(item->text().trimmed()) <= grid->columnWidth(c),
                         qPrintable(QStringLiteral("%1: '%2' in a column %3 wide")
                                        .arg(QString::fromLatin1(name), item->text())
                                        .arg(grid->columnWidth(c))));
            }
        }
    }

    // Start-up with empty folders; the data folder is chosen in the list.
    // openingSize keeps the main window as it opens, else it is made larger.
    void start(bool openingSize = false)
    {
        QVERIFY(program->start());
        if (!openingSize)
            main().resize(1280, 860);
        QWidget *list = shown("hovedmenu");
        QVERIFY(list != nullptr);
        prompter.expectFile(folders.dataFolder());
        list->findChild<QPushButton *>(QStringLiteral("Dir1"))->click();
        SCV_STEP_DONE(*this, "choose the data folder");
        QVERIFY(program->context().dataFolder.startsWith(folders.dataFolder()));
    }

    // File > Create New Tournament, then open it from the list.
    // openQuestions: the questions opening it asks, each answered OK.
    void create(const QString &name, int rounds, const std::function<void(QWidget &)> &choose = {},
                const QList<int> &openQuestions = {})
    {
        const QStringList before =
            QDir(folders.dataFolder()).entryList({QStringLiteral("*fast.dat")}, QDir::Files, QDir::Name);
        trigger("mnu_cnt");
        QWidget *creation = shown("frmCreateA");
        QVERIFY(creation != nullptr);
        typeInto(creation->findChild<QLineEdit *>(QStringLiteral("Text1")), name);
        auto *roundsBox = creation->findChild<QLineEdit *>(QStringLiteral("Text3"));
        QTest::mouseClick(roundsBox, Qt::LeftButton);
        roundsBox->clear();
        QTest::keyClicks(roundsBox, QString::number(rounds));
        if (choose)
            choose(*creation);
        prompter.expect(192);
        QTest::mouseClick(creation->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(*this, "create");
        // The one tournament the creation added to the data folder.
        QStringList headers =
            QDir(folders.dataFolder()).entryList({QStringLiteral("*fast.dat")}, QDir::Files, QDir::Name);
        for (const QString &earlier : before)
            headers.removeOne(earlier);
        QCOMPARE(headers.size(), 1);
        openFromList(headers.first().left(4).toUpper(), openQuestions);
    }

    // Opens tournament `tournamentCode` of the data folder from the list, as
    // a double-click does; openQuestions: the questions it asks, each answered OK.
    void openFromList(const QString &tournamentCode, const QList<int> &openQuestions = {})
    {
        code = tournamentCode;
        QWidget *listWindow = shown("hovedmenu");
        QVERIFY(listWindow != nullptr);
        auto *list = listWindow->findChild<QListWidget *>(QStringLiteral("List2"));
        QVERIFY(list != nullptr);
        list->setCurrentItem(nullptr);
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().endsWith(QLatin1Char('\t') + code))
                list->setCurrentRow(i);
        }
        QVERIFY(list->currentItem() != nullptr);
        for (int question : openQuestions)
            prompter.expect(question, Prompter::Answer::Ok);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(session().isOpen());
    }

    // Event information complete enough that opening asks for nothing.
    static void completeEventInformation(TournamentHeader &h)
    {
        h.sanctioningNumber = QStringLiteral("01-02-00345");
        h.eventDate = QStringLiteral("12/14/26");
        h.address1 = QStringLiteral("Torget 1");
        h.city = QStringLiteral("Bergen");
        h.country = QStringLiteral("NO");
        h.organizerNumber = FileVariant::fromNumber(member(90).toDouble());
        h.organizerName = QStringLiteral("Olav Organiser");
    }

    // A print command that asks for its round first: the picker's first line
    // (the newest round). Returns the lines of the pages printed.
    QStringList printPicked(const char *item)
    {
        const qsizetype jobs = printed.size();
        trigger(item);
        QWidget *picker = shown("frmWR");
        if (picker == nullptr)
            return {};
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QStringList lines;
        if (printed.size() == jobs + 1) {
            for (const QStringList &page : printed.constLast())
                lines << page;
        }
        return lines;
    }

    // Edit > Players; returns the window.
    QWidget *openPlayers()
    {
        trigger("mnu_pln");
        return shown("frmSpillere");
    }

    // Types a membership number (and names and awarded byes, when given) and
    // presses Enter.
    void enroll(QWidget &players, const QString &number, const QString &first = {}, const QString &last = {},
                int byes = 0)
    {
        auto *pin = players.findChild<QLineEdit *>(QStringLiteral("Text3"));
        pin->clear();
        QTest::keyClicks(pin, number);
        if (!first.isEmpty()) {
            auto *firstBox = players.findChild<QLineEdit *>(QStringLiteral("Text2"));
            auto *lastBox = players.findChild<QLineEdit *>(QStringLiteral("Text10"));
            firstBox->clear();
            lastBox->clear();
            typeInto(firstBox, first);
            typeInto(lastBox, last);
        }
        auto *byesBox = players.findChild<QLineEdit *>(QStringLiteral("Text9"));
        byesBox->clear();
        QTest::keyClicks(byesBox, QString::number(byes));
        QTest::mouseClick(players.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    }

    // Six teams, Ash to Fir (or teamNames), each entered through "Add New
    // Team" of the open team window and enrolled at once. Seat s (0 = A) of
    // team t gets the membership number of serial memberBase + seats * t + s,
    // the team's name and 'a' + s as first name and lastNames[s]; seats =
    // lastNames.size().
    void enterSixTeams(QWidget *teams, const QString &country, int memberBase, const QStringList &lastNames,
                       const QStringList &teamNames = {})
    {
        const QStringList names =
            teamNames.size() == 6 ? teamNames : QStringList{QStringLiteral("Ash"),   QStringLiteral("Beech"),
                                                            QStringLiteral("Cedar"), QStringLiteral("Dogwood"),
                                                            QStringLiteral("Elm"),   QStringLiteral("Fir")};
        const char *boxes[3][3] = {
            {"Text5", "Text6", "Text7"}, {"Text8", "Text9", "Text10"}, {"Text11", "Text12", "Text13"}};
        const int seats = int(lastNames.size());
        for (int t = 0; t < names.size(); ++t) {
            QTest::mouseClick(teams->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton);
            QWidget *form = shown("frmTeamN");
            QVERIFY(form != nullptr);
            const auto type = [form](const char *box, const QString &text) {
                auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
                QVERIFY2(edit != nullptr, box);
                edit->clear();
                QTest::keyClicks(edit, text);
            };
            type("Text1", names[t]);
            type("Text2", country);
            for (int seat = 0; seat < seats; ++seat) {
                type(boxes[seat][0], member(memberBase + seats * t + seat));
                type(boxes[seat][1], names[t] + QLatin1Char(char('a' + seat)));
                type(boxes[seat][2], lastNames[seat]);
            }
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
            SCV_STEP_DONE(*this, "enroll a team");
            QTRY_VERIFY(shown("frmTeamN") == nullptr);
        }
    }
    // Perform > Pairing (F7) and the pairing window's "&Pair"; the pairings by
    // table are shown afterwards.
    void pair(int round)
    {
        QCOMPARE(main().action(QStringLiteral("the_draw"))->shortcut(), QKeySequence(Qt::Key_F7));
        trigger("the_draw");
        QWidget *pairing = shown("frmRunde");
        QVERIFY(pairing != nullptr);
        prompter.expect(825);
        QTest::mouseClick(pairing->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        SCV_STEP_DONE(*this, "pairing");
        QCOMPARE(data().roundStatus.currentRound, round);
        QWidget *listing = shown("frmM1");
        QVERIFY(listing != nullptr);
        QVERIFY2(listing->windowTitle().contains(QString::number(round)), qPrintable(listing->windowTitle()));
    }

    enum class Outcome { WinA, WinB, Draw, DoubleLoss, DropA };

    // Edit > Results Entry: every table of the round as outcome() says; the
    // last result completes the round and the window leaves by itself.
    void enterResults(int round, const std::function<Outcome(int table)> &outcome)
    {
        trigger("kamp_res");
        QWidget *results = shown("frmResult");
        QVERIFY(results != nullptr);
        auto *tableBox = results->findChild<QLineEdit *>(QStringLiteral("Text2"));
        auto *scoreA = results->findChild<QLineEdit *>(QStringLiteral("Text3"));
        auto *scoreB = results->findChild<QLineEdit *>(QStringLiteral("Text4"));
        const int tables = tablesOf(round);
        QVERIFY(tables > 0);
        for (int t = 1; t <= tables; ++t) {
            tableBox->clear();
            QTest::keyClicks(tableBox, QString::number(t));
            const Outcome o = outcome(t);
            if (o == Outcome::DoubleLoss) {
                QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("Command16")), Qt::LeftButton);
                continue;
            }
            if (o == Outcome::DropA)
                QTest::mouseClick(results->findChild<QCheckBox *>(QStringLiteral("Check2")), Qt::LeftButton);
            const char *scores = o == Outcome::WinA ? "20" : o == Outcome::Draw ? "11" : "02";
            scoreA->clear();
            scoreB->clear();
            QTest::keyClicks(scoreA, QString(QLatin1Char(scores[0])));
            QTest::keyClicks(scoreB, QString(QLatin1Char(scores[1])));
            if (o == Outcome::Draw)
                results->findChild<QLineEdit *>(QStringLiteral("Text5"))->setText(QStringLiteral("1"));
            QTest::keyClick(tableBox, Qt::Key_Return);
        }
        SCV_STEP_DONE(*this, "results entry");
        QTRY_VERIFY(!results->isVisible());
        QCOMPARE(data().roundStatus.roundsCompleted, round);
    }

    // View > Standings, then Print > Standings to a PDF file; with dropped
    // players the printout asks whether to include them (Yes).
    void showAndPrintStandings(bool withDropOuts)
    {
        trigger("mnu_stilling");
        QVERIFY(shown("frmStilling") != nullptr);
        SCV_STEP_DONE(*this, "show the standings");
        const qsizetype jobs = printed.size();
        prompter.expectFont(QFont(QStringLiteral("Courier"), 10));
        if (withDropOuts)
            prompter.expect(798, Prompter::Answer::Yes);
        trigger("print_stilling");
        SCV_STEP_DONE(*this, "print the standings");
        QCOMPARE(printed.size(), jobs + 1);
        QFile pdf(QDir(folders.root()).filePath(QStringLiteral("printout-%1.pdf").arg(printed.size())));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }

    // Perform > Playoff Pairing: a top 8 by standings, played to a winner in
    // the bracket window; winners are the upper (true) or lower entry of each
    // match, in bracket order (four quarter-finals, two semi-finals, final).
    QString playOffTopEight(const QList<bool> &upperWins)
    {
        trigger("playoff");
        QWidget *playoff = shown("frmPlayoff");
        if (playoff == nullptr)
            return {};
        QTest::mouseClick(playoff->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
        QTest::mouseClick(playoff->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
        QWidget *bracket = shown("frmPlayoff2");
        if (bracket == nullptr)
            return {};
        const int firstOfMatch[] = {1, 3, 5, 7, 17, 19, 25};
        for (int m = 0; m < 7; ++m) {
            const QString name = QStringLiteral("C%1").arg(firstOfMatch[m] + (upperWins.value(m) ? 0 : 1));
            QTest::mouseClick(bracket->findChild<QPushButton *>(name), Qt::LeftButton);
        }
        const QString champion = bracket->findChild<QPushButton *>(QStringLiteral("C29"))->text();
        QTest::keyClick(bracket, Qt::Key_Escape);
        return champion;
    }

    // Edit > ZRL EDT Information, filled and saved.
    void fillEventInformation(const QString &sanctioningNumber, int formatCode)
    {
        trigger("mnu_chs");
        QWidget *info = shown("cstaff");
        QVERIFY(info != nullptr);
        const auto fill = [info](const char *name, const QString &text) {
            auto *box = info->findChild<QLineEdit *>(QString::fromLatin1(name));
            QVERIFY2(box != nullptr, name);
            box->clear();
            QTest::keyClicks(box, text);
        };
        fill("Text6", sanctioningNumber);
        fill("Text2", QStringLiteral("NO"));
        fill("Text15", clock.now().date().toString(QStringLiteral("MM/dd/yy")));
        fill("Text9", QStringLiteral("Bergen"));
        fill("Text12", QStringLiteral("Torget 1"));
        fill("Text13", member(90));
        fill("Text4", QStringLiteral("Olav Organiser"));
        fill("Text8", QStringLiteral("100"));
        // The format is chosen by a double-click on its line.
        auto *formats = info->findChild<QListWidget *>(QStringLiteral("List2"));
        for (int i = 0; i < formats->count(); ++i) {
            if (formats->item(i)->data(Qt::UserRole).toInt() != formatCode)
                continue;
            formats->scrollToItem(formats->item(i));
            const QPoint at = formats->visualItemRect(formats->item(i)).center();
            QVERIFY(formats->viewport()->rect().contains(at));
            QTest::mouseClick(formats->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(formats->viewport(), Qt::LeftButton, {}, at);
        }
        QTest::mouseClick(info->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        SCV_STEP_DONE(*this, "event information");
        QCOMPARE(data().header.formatCode, formatCode);
        QCOMPARE(data().header.sanctioningNumber, sanctioningNumber);
    }

    // Perform > ZRL Electronic Reporting, "Make &File" to path; expected: the
    // message the run ends with (0: the file was saved).
    void makeReport(const QString &path, int expected = 0)
    {
        trigger("zrl_file");
        QWidget *report = shown("frmZRLFile");
        QVERIFY(report != nullptr);
        if (expected == 0)
            prompter.expectFile(path);
        prompter.expect(expected);
        QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("Command8")), Qt::LeftButton);
        lastReportMessage = prompter.shown().isEmpty() ? QString() : prompter.shown().constLast().text;
        SCV_STEP_DONE(*this, "electronic report");
        QTest::keyClick(report, Qt::Key_Escape);
    }

    // No two players met twice in the rounds on disk.
    void checkNoRematch(const TournamentData &d, int rounds)
    {
        QSet<QPair<int, int>> met;
        for (int r = 1; r <= rounds; ++r) {
            for (int t = 1; t <= d.matches.tableCount() && d.matches.isUsed(r, t); ++t) {
                const int a = d.matches.value(r, MatchTable::PlayerA, t);
                const int b = d.matches.value(r, MatchTable::PlayerB, t);
                const QPair<int, int> pairKey(qMin(a, b), qMax(a, b));
                QVERIFY2(!met.contains(pairKey), qPrintable(QStringLiteral("round %1: %2 and %3 met before")
                                                                .arg(r)
                                                                .arg(pairKey.first)
                                                                .arg(pairKey.second)));
                met.insert(pairKey);
            }
        }
    }

    // The log's lines with the date and time of each cut off.
    QStringList logTexts() const
    {
        QStringList texts;
        const QString when = formatLogDateTime(clock.now());
        for (const QByteArray &raw : read("log.dat").split('\n')) {
            const QString line = QString::fromLatin1(raw).trimmed();
            if (line.isEmpty())
                continue;
            texts << (line.endsWith(when + QLatin1Char('"')) ? line.chopped(when.size() + 1).mid(1)
                                                             : QStringLiteral("<other time> ") + line);
        }
        return texts;
    }
};

} // namespace scv::endtoend
