/*
 * Builds the complete program on fake ports and drives it through its main window, so the tests
 * cover the wiring between subsystems as well as single windows. Each test makes its own Program,
 * which fills a data folder, writes the file that points to it and constructs the assembly;
 * start() follows before a command is run. Commands go in through runCommand(), and the results
 * are read back from the visible sub-windows, the scripted prompter and the collected printouts.
 * Much of the window work may finish in the event loop, so the checks process events or poll with
 * QTRY macros.
 */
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
#include "windows/common/TabStopDelegate.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/listings/ListingController.h"
#include "windows/listings/ListingWindow.h"
#include "windows/listings/RoundPickerWindow.h"

#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <memory>

using namespace scv;

namespace {

// The program's printer: counts the printouts and keeps the last one.
class FakePrinter : public Printer
{
public:
    // The list is borrowed from Program, so the printouts outlive the printer object that recorded
    // them.
    explicit FakePrinter(QList<QList<QStringList>> *printouts) : m_printouts(printouts) {}
    bool isInstalled() const override { return true; }
    QString deviceName() const override { return QStringLiteral("fake"); }
    int paperCode() const override { return A4; }
    bool isLandscape() const override { return false; }
    void setFont(const Font &font) override { m_font = font; }
    Font font() const override { return m_font; }
    bool showPrintDialog() override { return true; }
    bool showPageSetupDialog() override { return true; }
    // One call adds one entry holding all its pages, so size() counts print jobs, not pages, and
    // first().first() is the first page of the first job as a list of lines.
    Status printPages(const QList<QStringList> &pages) override
    {
        m_printouts->append(pages);
        return Status::success();
    }

private:
    QList<QList<QStringList>> *m_printouts;
    Font m_font;
};

class NoDirectory : public MembershipDirectory
{
public:
    // Opening and looking up both fail, in keeping with isOpen() staying false, so the program
    // runs as it would with no membership database.
    Status open(const QString &, const QString &) override { return Status::fail(0, QStringLiteral("no database")); }
    void close() override {}
    bool isOpen() const override { return false; }
    Result<std::optional<QString>> fullName(const QString &, std::int32_t) override
    {
        return Result<std::optional<QString>>::fail(0, QStringLiteral("no database"));
    }
};

class NoUploads : public ReportUploader
{
public:
    // Both calls answer with a default-constructed Reply and use no network.
    Reply probe(const QString &, const QString &) override { return {}; }
    Reply post(const QString &, const QString &, const QByteArray &) override { return {}; }
};

// The whole program on fake ports, with the listings fixture in its data folder.
struct Program
{
    // The folder is filled and the pointer file written before the assembly exists, so both are in
    // place for its constructor and for start().
    Program()
    {
        copyFolderFiles(testDataFolder() + QStringLiteral("/listings/swiss-in-progress/input"), folders.dataFolder());
        // The file holds the data folder in double quotes, with a closing slash and a Windows line
        // end: a folder C:/t/data is written as "C:/t/data/". The start test expects the same
        // closing slash in the context's data folder.
        QFile qpndir(ProgramSettings::dataFolderFile(folders.programFolder()));
        if (qpndir.open(QIODevice::WriteOnly))
            qpndir.write(QByteArray("\"") + folders.dataFolder().toUtf8() + "/\"\r\n");
        qpndir.close();
        // The directory and the printer are passed as factories that make a new object on each
        // call. The printer factory captures this, so a Program must stay at the address where it
        // was built.
        assembly = std::make_unique<ProgramAssembly>(
            ProgramAssembly::Ports{
                .prompter = prompter,
                .random = random,
                .clock = clock,
                .reportUploader = uploader,
                .membershipDirectory = [] { return std::make_unique<NoDirectory>(); },
                .printer = [this](QWidget *) { return std::make_unique<FakePrinter>(&printouts); },
            },
            ProgramAssembly::Options{folders.programFolder(), QLocale::c(), false});
    }

    // Object names of the visible windows inside the main window.
    QSet<QString> visibleWindows() const
    {
        // A set of names is enough for comparing the screen before and after a command; two
        // visible windows with the same object name count once.
        QSet<QString> names;
        const auto subs = assembly->mainWindow().mdiArea()->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            if (sub->widget() && sub->isVisible())
                names.insert(sub->widget()->objectName());
        }
        return names;
    }

    // Gives the inner widget, not its MDI frame. A hidden window counts as absent and yields
    // nullptr, so a negated child() call means "not on screen".
    QWidget *child(const QString &name) const
    {
        const auto subs = assembly->mainWindow().mdiArea()->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            if (sub->widget() && sub->widget()->objectName() == name && sub->isVisible())
                return sub->widget();
        }
        return nullptr;
    }

    TestFolders folders;
    ScriptedPrompter prompter;
    SeededRandom random;
    FakeClock clock;
    NoUploads uploader;
    QList<QList<QStringList>> printouts;
    // Declared last so that it is destroyed first, while the fakes and the printout list that it
    // was given still exist.
    std::unique_ptr<ProgramAssembly> assembly;
};

} // namespace

class ProgramAssemblyTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAndWiresTheCommandsOfEverySubsystem()
    {
        Program p;
        QVERIFY(p.assembly->start());
        QCOMPARE(p.assembly->context().dataFolder, p.folders.dataFolder() + QLatin1Char('/'));
        MainWindow &main = p.assembly->mainWindow();
        // Nothing is run in this test; it only asks whether a handler or window is registered
        // under each name, and a failure prints the name that is missing.
        for (const auto &[command, request] : ListingController::menuCommands())
            QVERIFY2(main.hasCommandHandler(command), qPrintable(command));
        for (const char *command : {"the_draw", "kamp_res", "mnu_pln", "mnu_stilling", "playoff", "R_playoff", "rme(0)",
                                    "rme(28)", "mnu_hist"})
            QVERIFY2(main.hasCommandHandler(QString::fromLatin1(command)), command);
        for (const char *window : {"frmCreate2", "frmBackup", "frmClean", "Klokke", "frmComposite"})
            QVERIFY2(p.assembly->lifecycle().host().hasWindow(QString::fromLatin1(window)), window);
        QVERIFY(p.prompter.verify());
    }

    // A command either opens something, says something, or leaves the screen as
    // it was: it never hides a window and shows nothing in its place.
    void everyMenuCommandShowsSomethingOrLeavesTheScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("tournamentOpen");
        // This Program is never started: the action names are already there after construction.
        Program p;
        const QStringList names = p.assembly->mainWindow().actionNames();
        for (const bool open : {false, true}) {
            // Each name gives two rows, for instance "closed mnu_pln" and "open mnu_pln", so a
            // command is tried both without and with a tournament.
            for (const QString &name : names) {
                if (name.isEmpty() || name.startsWith(QLatin1String("sep")) || name == QLatin1String("mnu_exit"))
                    continue;
                QTest::addRow("%s %s", open ? "open" : "closed", qPrintable(name)) << name << open;
            }
        }
    }

    void everyMenuCommandShowsSomethingOrLeavesTheScreen()
    {
        QFETCH(QString, command);
        QFETCH(bool, tournamentOpen);
        // A fresh program for each row keeps the windows and messages of one command out of the
        // next one's comparison.
        Program p;
        QVERIFY(p.assembly->start());
        if (tournamentOpen) {
            p.assembly->lifecycle().openTournament(QStringLiteral("LIST"));
            QVERIFY(p.assembly->session().isOpen());
        }
        // Windows still opening or closing from the start-up must settle before the snapshot, or
        // their changes would be counted as the command's.
        QCoreApplication::processEvents();
        const QSet<QString> before = p.visibleWindows();
        // Messages and beeps are running totals that the start-up may already have raised, so only
        // growth beyond this number counts.
        const int said = int(p.prompter.shown().size()) + p.prompter.beeps();
        p.assembly->mainWindow().runCommand(command);
        QCoreApplication::processEvents();
        const QSet<QString> after = p.visibleWindows();
        const bool saidSomething = int(p.prompter.shown().size()) + p.prompter.beeps() > said;
        // From {hovedmenu} to {frmComposite} one window is hidden and another shown, which passes.
        // From {hovedmenu} to an empty set fails unless the prompter showed a message or beeped.
        const bool hidSomething = !(before - after).isEmpty();
        const bool showedSomething = !(after - before).isEmpty();
        QVERIFY2(!hidSomething || showedSomething || saidSomething,
                 qPrintable(QStringLiteral("hid %1, showed nothing")
                                .arg(QStringList((before - after).values()).join(QLatin1Char(' ')))));
    }

    // At the main window's opening size every form of the day lies inside its
    // work area: nothing cut off at the left or top, nothing out of reach.
    void theFormsOfTheDayOpenInsideTheMainWindow()
    {
        Program p;
        QVERIFY(p.assembly->start());
        MainWindow &main = p.assembly->mainWindow();
        // Sub-window geometry is relative to the viewport, so both rectangles share one origin.
        const QRect area = main.mdiArea()->viewport()->rect();
        // A window wider than the area cannot be contained, so it passes if it starts at the left
        // edge and not above the top: with an area 800 wide, a 900 wide window passes at x = 0 and
        // fails at x = -50. A missing or hidden window gives false.
        const auto inside = [&](const QString &name) {
            const auto subs = main.mdiArea()->subWindowList();
            for (QMdiSubWindow *sub : subs) {
                if (sub->widget() && sub->widget()->objectName() == name && sub->isVisible())
                    return area.contains(sub->geometry()) ||
                           (sub->x() == 0 && sub->y() >= 0 && sub->width() > area.width());
            }
            return false;
        };
        QVERIFY(inside(QStringLiteral("hovedmenu")));
        // The tournament list shows each code whole, with no scroll bar to reach it.
        auto *list = p.child(QStringLiteral("hovedmenu"))->findChild<QListWidget *>(QStringLiteral("List2"));
        QVERIFY(list);
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        auto *columns = dynamic_cast<TabStopDelegate *>(list->itemDelegate());
        QVERIFY(columns);
        const QString line = list->item(0)->text();
        QVERIFY(line.endsWith(QLatin1String("\tLIST")));
        const QFontMetrics metrics(list->font());
        const int width = list->viewport()->width() - 8;
        // The start of the last column plus the width of its text is where the code ends. With a
        // width of 300, a code 35 wide fits when it starts at 260 (295) but not at 270 (305).
        QVERIFY(columns->partStarts(line, metrics, width).last() + metrics.horizontalAdvance(QStringLiteral("LIST")) <=
                width);
        p.assembly->lifecycle().openTournament(QStringLiteral("LIST"));
        for (const char *command : {"mnu_pln", "mnu_stilling", "mnu_cnt"}) {
            main.runCommand(QString::fromLatin1(command));
            QCoreApplication::processEvents();
        }
        for (const char *window : {"frmSpillere", "frmStilling"})
            QVERIFY2(inside(QString::fromLatin1(window)), window);
    }

    void compositeStandingsTakeThePlaceOfTheTournamentList()
    {
        Program p;
        QVERIFY(p.assembly->start());
        // The pointer is taken while the list is visible and read again after the command, which
        // relies on the list being hidden rather than destroyed.
        QWidget *list = p.child(QStringLiteral("hovedmenu"));
        QVERIFY(list);
        p.assembly->mainWindow().runCommand(QStringLiteral("mnu_cstand"));
        QWidget *composite = p.child(QStringLiteral("frmComposite"));
        QVERIFY(composite);
        QVERIFY(!list->isVisible());
        composite->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        // The list may come back only after further events, so this polls instead of checking
        // once.
        QTRY_VERIFY(p.child(QStringLiteral("hovedmenu")));
        QVERIFY(!p.child(QStringLiteral("frmComposite")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(QLatin1Char('\n'))));
    }

    void listingsShowAndPrintThroughTheProgramsPrinter()
    {
        Program p;
        QVERIFY(p.assembly->start());
        p.assembly->lifecycle().openTournament(QStringLiteral("LIST"));
        QVERIFY(p.assembly->session().isOpen());
        // With one round completed the newest round is 2, which the window title below confirms;
        // the picker's selection is left as it opens.
        p.assembly->session().mutableData().roundStatus.roundsCompleted = 1;
        MainWindow &main = p.assembly->mainWindow();

        // F4: the picker, then the pairings by table of the newest round.
        main.runCommand(QStringLiteral("vis_program1"));
        QWidget *picker = p.child(QStringLiteral("frmWR"));
        QVERIFY(picker);
        picker->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QTRY_VERIFY(p.child(QStringLiteral("frmM1")));
        QCOMPARE(p.child(QStringLiteral("frmM1"))->windowTitle(), QStringLiteral("Pairings by table for round 2"));

        // F8 and F9: one font dialog for both printouts, both on the one printer,
        // the time of the header from the program's clock.
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        for (const char *command : {"print_program1", "print_program2"}) {
            main.runCommand(QString::fromLatin1(command));
            QWidget *printPicker = p.child(QStringLiteral("frmWR"));
            QVERIFY(printPicker);
            printPicker->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        }
        // Two commands must give two separate jobs, and the first page of the first one must carry
        // the clock's time.
        QTRY_COMPARE(p.printouts.size(), 2);
        QVERIFY(p.printouts.first().first().join(QLatin1Char('\n')).contains(QStringLiteral("9:30:00")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.prompter.problems().join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(ProgramAssemblyTest)
#include "ProgramAssemblyTest.moc"
