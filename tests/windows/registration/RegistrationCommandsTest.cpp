// The registration windows opened through the main window's commands on a real
// tournament folder: the players window from the Players menu, and the Player
// Data window with its name search, its listing and the entry point other
// windows use.

#include "windows/registration/RegistrationCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "platform/MdbMembershipDirectory.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace scv;

namespace {

// The program around the registration commands with one fixture tournament
// ("individual" or "team") open.
struct Program
{
    // Builds the program from the inside out: files, paths, clock, main window, lifecycle,
    // commands. With open false the fixture files are copied all the same, but the tournament
    // stays closed and opened stays false.
    explicit Program(const QString &fixture, bool open = true)
    {
        copyFolderFiles(testDataFolder() + QStringLiteral("/registration/player-data/") + fixture +
                            QStringLiteral("/input"),
                        folders.dataFolder());
        // The paths are set before the main window is built from the context and before the
        // session opens anything.
        context.programFolder = folders.programFolder();
        context.dataFolder = folders.dataFolder();
        session.setClock(&clock);
        window = std::make_unique<MainWindow>(context, prompter);
        // The lifecycle comes before the commands, since install() below takes the host it
        // provides.
        lifecycle = std::make_unique<TournamentLifecycle>(*window, session, random);
        commands = std::make_unique<RegistrationCommands>(*window, std::make_unique<MdbMembershipDirectory>());
        commands->install(lifecycle->host());
        window->show();
        if (!open)
            return;
        TournamentSession::OpenQuestions questions;
        // Both questions of the opening are answered yes right here, so tests need not announce
        // them to the prompter.
        questions.confirm = [](int) { return true; };
        questions.confirmAlreadyOpen = [](const QString &) { return true; };
        // The outcome is kept and not checked, because the test macros return from the function
        // they stand in and could not end the test from a constructor. Tests that need the
        // tournament verify opened first.
        opened = session.open(QStringLiteral("LIST"), questions).outcome == TournamentSession::OpenOutcome::Opened;
    }
    ~Program()
    {
        // The reverse of the building order: commands and lifecycle were both built on the main
        // window, so it goes last. The session and the prompter are plain members and outlive all
        // three.
        commands.reset();
        lifecycle.reset();
        window.reset();
    }

    // The child window of that object name inside the main window's area, or null.
    QWidget *child(const QString &name) const
    {
        for (QMdiSubWindow *frame : window->mdiArea()->subWindowList()) {
            // A frame can be without a widget, so that is checked before its name is read.
            if (frame->widget() && frame->widget()->objectName() == name)
                return frame->widget();
        }
        return nullptr;
    }
    // child() stops at the first match; this counts them all, so a test can tell a window brought
    // forward (1) from a second copy (2), and see that a closed one took its frame along (0).
    int count(const QString &name) const
    {
        int found = 0;
        for (QMdiSubWindow *frame : window->mdiArea()->subWindowList())
            found += frame->widget() && frame->widget()->objectName() == name ? 1 : 0;
        return found;
    }
    // Null both when the form is not open and when it has no control of that type and name.
    template <typename T> T *control(const QString &form, const char *name) const
    {
        QWidget *widget = child(form);
        return widget ? widget->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    // This and the two accessors below look the control up on each call, so they stay right after
    // the window was closed and built again.
    QListWidget *names() const { return control<QListWidget>(QStringLiteral("search"), "List1"); }
    QListWidget *listing() const { return control<QListWidget>(QStringLiteral("search"), "List2"); }
    QLineEdit *searchBox() const { return control<QLineEdit>(QStringLiteral("search"), "Text1"); }
    // Needs the search window open, since listing() is used without a null check.
    QStringList listingLines() const
    {
        QStringList lines;
        for (int row = 0; row < listing()->count(); ++row)
            lines << listing()->item(row)->text();
        return lines;
    }
    QString selectedName() const
    {
        const QList<QListWidgetItem *> selected = names()->selectedItems();
        // Anything but exactly one selected row gives a marker such as "<0 selected>", which the
        // search steps below compare against like a name.
        return selected.size() == 1 ? selected.first()->text() : QStringLiteral("<%1 selected>").arg(selected.size());
    }

    // The declaration order matters: session is built from context, so context stands before it.
    // Members are destroyed from the bottom up, so the folders outlive everything that works in
    // them.
    TestFolders folders;
    ProgramContext context;
    FakeClock clock;
    // A fixed seed, so each run draws the same numbers.
    SeededRandom random{3};
    ScriptedPrompter prompter;
    TournamentSession session{context};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TournamentLifecycle> lifecycle;
    std::unique_ptr<RegistrationCommands> commands;
    bool opened = false;
};

QStringList expectedListing(const QString &fixture, int number)
{
    // For "individual" and 4 this is /registration/player-data/individual/expected/4.txt under the
    // test data folder.
    QFile file(testDataFolder() +
               QStringLiteral("/registration/player-data/%1/expected/%2.txt").arg(fixture).arg(number));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Drops the empty string after the final newline without looking at it, so the expected files
    // must end in a newline or their last line is lost. Splitting gives at least one element even
    // for an empty file, so there is something to remove.
    lines.removeLast();
    return lines;
}

} // namespace

class RegistrationCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void playersMenuOpensOnePlayersWindow()
    {
        Program program(QStringLiteral("individual"));
        QVERIFY(program.opened);
        program.window->runCommand(QStringLiteral("mnu_pln"));
        QWidget *players = program.child(QStringLiteral("frmSpillere"));
        QVERIFY(players);
        QTRY_VERIFY(players->isVisible());
        // Asked for again while another window lies over it (the local players
        // list hands a player over so), it comes to the front.
        program.window->runCommand(QStringLiteral("mnu_search"));
        QTRY_VERIFY(program.child(QStringLiteral("search")) && program.child(QStringLiteral("search"))->isVisible());
        // In stacking order the topmost frame comes last, so this shows that the search window now
        // covers the players window.
        QCOMPARE(program.window->mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast()->widget(),
                 program.child(QStringLiteral("search")));
        program.window->runCommand(QStringLiteral("mnu_pln"));
        QCOMPARE(program.count(QStringLiteral("frmSpillere")), 1);
        // Compared with the pointer taken at the first opening: it must be the same window, not a
        // new one of the same name.
        QCOMPARE(program.window->mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast()->widget(), players);
        // Lying on top and being active are separate matters in an MDI area, so both are checked.
        QCOMPARE(program.window->mdiArea()->activeSubWindow()->widget(), players);
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }

    // Opening the players window reads the players and copies none of them:
    // a copy of the records (as an organiser action keeps one) goes on
    // sharing them.
    void openingThePlayersWindowCopiesNoPlayers()
    {
        Program program(QStringLiteral("individual"));
        QVERIFY(program.opened);
        // This second owner has to live until the address check. While it does, a write access to
        // the session's players would split the shared storage.
        const TournamentData kept = program.session.data();
        program.window->runCommand(QStringLiteral("mnu_pln"));
        QWidget *players = program.child(QStringLiteral("frmSpillere"));
        QVERIFY(players);
        QTRY_VERIFY(players->isVisible());
        // Compares addresses, not values: a copied record would have equal contents but stand
        // elsewhere.
        QCOMPARE(&program.session.data().players[1], &kept.players[1]);
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }

    void playersMenuIsRefusedWithoutTournament()
    {
        Program program(QStringLiteral("individual"), false);
        // Announced before the command runs: message 1 is the refusal, and verify() below fails if
        // it does not come.
        program.prompter.expect(1);
        program.window->runCommand(QStringLiteral("mnu_pln"));
        QVERIFY(!program.child(QStringLiteral("frmSpillere")));
        QCOMPARE(program.prompter.beeps(), 1);
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }

    void searchSelectsTheFirstNameBeginningWithTheText()
    {
        Program program(QStringLiteral("individual"));
        QVERIFY(program.opened);
        program.window->runCommand(QStringLiteral("mnu_search"));
        QVERIFY(program.names());
        const MessageCatalogue &catalogue = program.window->catalogue();
        QCOMPARE(program.child(QStringLiteral("search"))->windowTitle(), catalogue.message(681));
        // Every player, the dropped one included, sorted without regard to case.
        QCOMPARE(program.names()->count(), program.session.data().playerCount());
        QCOMPARE(program.names()->item(0)->text(), QStringLiteral("Ada Quist"));
        // By character code "b" (98) comes after "D" (68) and "E" (69), so a case-sensitive sort
        // would put bram behind Dirk and Elsa.
        QCOMPARE(program.names()->item(1)->text(), QStringLiteral("bram Olsen"));

        struct Step
        {
            const char *typed;
            const char *selected;
        };
        // "B" and "Br" find bram despite the capital; "Brx" begins no name and must clear the
        // selection left by "Br". "Elsa Moreno X" is longer than the name it begins with, so it
        // matches nothing either.
        const Step steps[] = {{"B", "bram Olsen"},
                              {"Br", "bram Olsen"},
                              {"Brx", "<0 selected>"},
                              {"ELSA M", "Elsa Moreno"},
                              {"Elsa Moreno X", "<0 selected>"}};
        for (const Step &step : steps) {
            program.searchBox()->clear();
            // The keys arrive one by one and the search runs along. What is compared is the state
            // after the last key.
            QTest::keyClicks(program.searchBox(), QString::fromLatin1(step.typed));
            QCOMPARE(program.selectedName(), QString::fromLatin1(step.selected));
            QCOMPARE(program.listing()->count(), 0);
        }

        // A double-click lists the player, here one who dropped out, and empties the search text.
        QTest::keyClicks(program.searchBox(), QStringLiteral("x"));
        program.searchBox()->clear();
        // setText() emits textChanged but not textEdited, so the search has to follow text that
        // does not come from the keyboard.
        program.searchBox()->setText(QStringLiteral("dirk"));
        QListWidgetItem *dirk = program.names()->currentItem();
        QCOMPARE(dirk->text(), QStringLiteral("Dirk Vance"));
        // The mouse events below need a window that is really on screen, and the row's place is
        // taken only after that.
        QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
        const QRect place = program.names()->visualItemRect(dirk);
        // A double-click arrives after the press of its first click.
        QTest::mousePress(program.names()->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseRelease(program.names()->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(program.names()->viewport(), Qt::LeftButton, {}, place.center());
        // Dirk Vance is player 4 of the fixture, so his lines are in 4.txt.
        QTRY_COMPARE(program.listingLines(), expectedListing(QStringLiteral("individual"), 4));
        QVERIFY(program.searchBox()->text().isEmpty());

        // Typing again clears the listing.
        QTest::keyClicks(program.searchBox(), QStringLiteral("a"));
        QCOMPARE(program.listing()->count(), 0);
        QCOMPARE(program.selectedName(), QStringLiteral("Ada Quist"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }

    void otherWindowsShowAPlayerWithRankAndCountry()
    {
        Program program(QStringLiteral("individual"));
        QVERIFY(program.opened);
        // Called with no search window open: the call has to build the window itself before it can
        // list player 3.
        program.commands->showPlayerData(3);
        QVERIFY(program.listing());
        QCOMPARE(program.listingLines(), expectedListing(QStringLiteral("individual"), 3));
        program.commands->showPlayerData(5);
        // The second request must reuse the open window, so the count stays at 1 while the listing
        // changes from player 3 to player 5.
        QCOMPARE(program.count(QStringLiteral("search")), 1);
        QCOMPARE(program.listingLines(), expectedListing(QStringLiteral("individual"), 5));

        // A number that names nobody leaves the window empty, ready for a search.
        program.commands->showPlayerData(0);
        QCOMPARE(program.count(QStringLiteral("search")), 1);
        QCOMPARE(program.listing()->count(), 0);
        QVERIFY(program.names()->selectedItems().isEmpty());
        QVERIFY(program.searchBox()->text().isEmpty());

        // Escape closes the window and its frame; the next request builds both again.
        QTest::keyClick(program.child(QStringLiteral("search")), Qt::Key_Escape);
        // Waits, because the frame need not be gone as soon as the key returns. The count looks at
        // frames, so an empty one left behind with no widget would not show here.
        QTRY_COMPARE(program.count(QStringLiteral("search")), 0);
        program.commands->showPlayerData(1);
        QCOMPARE(program.listingLines(), expectedListing(QStringLiteral("individual"), 1));

        // A new pairing unloads it by name.
        program.session.requestUnload({QStringLiteral("search")});
        QTRY_COMPARE(program.count(QStringLiteral("search")), 0);
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }

    void teamTournamentListsTeams()
    {
        Program program(QStringLiteral("team"));
        QVERIFY(program.opened);
        program.window->runCommand(QStringLiteral("mnu_search"));
        QVERIFY(program.names());
        const MessageCatalogue &catalogue = program.window->catalogue();
        // The title is message 779 where an individual tournament has 681.
        QCOMPARE(program.child(QStringLiteral("search"))->windowTitle(), catalogue.message(779));
        QCOMPARE(program.control<QLabel>(QStringLiteral("search"), "Label2")->text(), catalogue.message(1323));
        QStringList names;
        for (int row = 0; row < program.names()->count(); ++row)
            names << program.names()->item(row)->text();
        // The expected order is alphabetical and not that of the team numbers: Red Foxes, last
        // here, is team 1 in the check below.
        QCOMPARE(names, (QStringList{QStringLiteral("Blue Owls"), QStringLiteral("Green Newts"),
                                     QStringLiteral("Red Foxes")}));
        QTest::keyClicks(program.searchBox(), QStringLiteral("red"));
        // The button does for the selected name what a double-click does in the individual test.
        program.control<QPushButton>(QStringLiteral("search"), "Command1")->click();
        // The row picked is the third, but the listing is that of team 1, so the window has to go
        // from the name to the team's number and not use the row.
        QCOMPARE(program.listingLines(), expectedListing(QStringLiteral("team"), 1));
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(RegistrationCommandsTest)
#include "RegistrationCommandsTest.moc"
