// The manual pairing tools through the main window's commands, offscreen, on
// a real tournament folder: a round paired by hand in the Ordered Pairing
// window, two tables swapped and swapped back in the table assignment
// window, a swap the disk refuses, Restore Previous Pairings without a
// backup, and the re-pairings list.

#include "files/AtomicFileWriter.h"
#include "files/TournamentData.h"
#include "pairing/TableAssignment.h"
#include "session/SaveUnit.h"
#include "support/FullDisk.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/pairing/OrderedPairingCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <cerrno>

using namespace scv;

namespace {

// Six players after round 1 (1-2, 3-4 and 5-6 won by the first seat).
TournamentData roundOnePlayed()
{
    TournamentData event = SessionFixture::roundOneWonByFirstSeats(6, 3);
    event.header.name = QStringLiteral("Ordered test");
    event.header.byePoints = 3;
    return event;
}

// The same with round 2 paired: 1-3, 2-5 and 4-6 at tables 1 to 3.
TournamentData roundTwoPaired()
{
    TournamentData event = roundOnePlayed();
    // Round 1 was 1-2, 3-4 and 5-6, so none of these pairs has met before. The first test types
    // the same three pairs by hand.
    const int pairs[3][2] = {{1, 3}, {2, 5}, {4, 6}};
    // Tables count from 1 and the array from 0: table 2 reads pairs[1], which is 2-5.
    for (int t = 1; t <= 3; ++t) {
        const int a = pairs[t - 1][0];
        const int b = pairs[t - 1][1];
        event.matches.setValue(2, MatchTable::TableUsed, t, t);
        event.matches.setValue(2, MatchTable::PlayerA, t, a);
        event.matches.setValue(2, MatchTable::PlayerB, t, b);
        // The pairing is recorded from both sides, so table 2 gives player 2 the opponent 5 and
        // player 5 the opponent 2. Setting one side alone would leave the schedule at odds with
        // the match table.
        event.schedule.setOpponent(2, a, b);
        event.schedule.setOpponent(2, b, a);
    }
    // Round 2 is current while completed rounds and results stay at 1: a round paired but not yet
    // played. The table assignment window needs this state, since it closes once results of the
    // round begin.
    event.roundStatus.currentRound = 2;
    event.roundStatus.roundsCompleted = 1;
    event.roundStatus.resultsRound = 1;
    return event;
}

// Copies the lines from top to bottom, so two results are equal only with the same lines in the
// same order, and a later change in the list does not alter a copy already taken.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

// The lifecycle is built from the fixture's window and session and from the random source. It is
// declared after them and so destroyed before them; keep that order when adding members. The fixed
// seed makes runs repeatable.
struct Program
{
    SessionFixture fixture;
    SeededRandom random{5};
    std::unique_ptr<TournamentLifecycle> lifecycle;

    // The folder is written first, because the tournament is then opened from disk by its code, as
    // a user would open it. False means either that the folder could not be written or that the
    // session is not open afterwards.
    bool open(TournamentData event = roundOnePlayed())
    {
        if (!fixture.writeTournament(event, QStringLiteral("OP01")))
            return false;
        MainWindow &window = fixture.mainWindow();
        window.installActionDispatch();
        window.show();
        lifecycle = std::make_unique<TournamentLifecycle>(window, fixture.session, random);
        // No pointer is kept here: the tests reach these commands through the main window's
        // runCommand.
        new OrderedPairingCommands(window, fixture.session, lifecycle->host());
        lifecycle->openTournament(QStringLiteral("OP01"));
        return fixture.session.isOpen();
    }
    QString problems() const { return fixture.prompter.problems().join(QLatin1Char('\n')); }
};

// Finds the box by its object name and types into it key by key, so the form reacts as it would to
// a user. A missing box fails the test but returns only from this helper, not from the test that
// called it.
void typeInto(QWidget *form, const char *box, const QString &text)
{
    auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(box));
    QVERIFY(edit != nullptr);
    // The keys are added to whatever the box holds: without clearing, a 1 left from the previous
    // pair followed by 3 would read 13.
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Sends a mouse click to the button instead of calling its slot, so a disabled button would not
// react and the expected message would be missed.
void click(QWidget *form, const char *button)
{
    auto *b = form->findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY(b != nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// An item view takes its mouse events on the viewport, and visualItemRect answers in viewport
// coordinates, so the click has to go there and not to the list itself.
void clickLine(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

// Each test builds its own Program and so starts from a freshly written tournament; nothing
// carries over from one test to the next.
class OrderedPairingWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The steps share one session and build on each other: the swaps need the round 2 paired by
    // hand, and the later file checks need the tables swapped back.
    void pairByHandThenSwapTables()
    {
        Program program;
        QVERIFY(program.open());
        MainWindow &window = program.fixture.mainWindow();
        ScriptedPrompter &prompter = program.fixture.prompter;
        TournamentSession &session = program.fixture.session;

        // Answers are queued before the action that asks for them, since the prompt appears while
        // the command runs.
        prompter.expect(68);
        window.runCommand(QStringLiteral("mnu_fp2"));
        QWidget *form = openChildForm(window, QStringLiteral("freepair2"));
        QVERIFY(form != nullptr);
        auto *list = form->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(list->count(), 6);
        // Six players: no bye offered.
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("Text2"))->isVisible());

        // 1 and 2 met in round 1.
        typeInto(form, "Text3", QStringLiteral("1"));
        typeInto(form, "Text4", QStringLiteral("1"));
        typeInto(form, "Text5", QStringLiteral("2"));
        prompter.expect(147);
        click(form, "Command1");
        // Settles both messages queued so far: 68 from before the window opened and 147 for the
        // repeated pair.
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));

        const QStringList pairs[3] = {{QStringLiteral("1"), QStringLiteral("3")},
                                      {QStringLiteral("2"), QStringLiteral("5")},
                                      {QStringLiteral("4"), QStringLiteral("6")}};
        for (int t = 0; t < 3; ++t) {
            typeInto(form, "Text3", QString::number(t + 1));
            typeInto(form, "Text4", pairs[t][0]);
            typeInto(form, "Text5", pairs[t][1]);
            click(form, "Command1");
        }
        auto *grid = form->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        // Rows count from 0, so row 1 is table 2, typed as 2-5, and this cell names player 2.
        QCOMPARE(grid->item(1, 2)->text(), session.data().players[2].displayName);
        // All six players are paired, so their lines are gone; the one line left carries 0 instead
        // of a player number.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 0);
        // Closing by the frame asks about the unsaved pairs as Cancel does;
        // OK saves them.
        prompter.expect(1005, ScriptedPrompter::Answer::Ok).expect(153);
        form->parentWidget()->close();
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        // The window may go only once the event loop has run, so the check is retried instead of
        // made once.
        QTRY_VERIFY(openChildForm(window, QStringLiteral("freepair2")) == nullptr);
        QCOMPARE(session.data().roundStatus.currentRound, 2);
        QCOMPARE(session.data().matches.value(2, MatchTable::PlayerB, 2), 5);

        // Tables 1 and 3 change their matches, then change back.
        const QString kamp = session.tournamentFile(QStringLiteral("kamp.dat"));
        // The reference for the rest of this test: the match file must equal these bytes after the
        // swap back, the unlisted table and the failed restore.
        const QByteArray seated = readFileBytes(kamp);
        window.runCommand(QStringLiteral("ots"));
        QWidget *swap = openChildForm(window, QStringLiteral("switch"));
        QVERIFY(swap != nullptr);
        auto *lines = swap->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(lines->count(), 3);
        for (int round = 0; round < 2; ++round) {
            // The first pass picks rows 0 and 2, the second rows 2 and 0, so the swap back is also
            // asked for in the opposite order.
            const int rows[2] = {round == 0 ? 0 : 2, round == 0 ? 2 : 0};
            for (int row : rows)
                clickLine(lines, row);
            // The second line clicked fills the second box with its table number: row 2 gives 3 in
            // the first pass, row 0 gives 1 in the second.
            QCOMPARE(swap->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QString::number(rows[1] + 1));
            prompter.expect(403);
            click(swap, "Command1");
            QVERIFY2(prompter.verify(), qPrintable(program.problems()));
            if (round == 0) {
                // After the first pass table 1 holds the match 4-6, so its line names player 4.
                QVERIFY(lines->item(0)->text().contains(session.data().players[4].displayName));
                QVERIFY(readFileBytes(kamp) != seated);
            }
        }
        QCOMPARE(readFileBytes(kamp), seated);
        // Swapping back restores the match file but not the log, which keeps an entry for each of
        // the two swaps.
        QCOMPARE(
            readFileBytes(session.tournamentFile(QStringLiteral("log.dat"))).count("Ordered table assignment round 2 "),
            2);
        // A table that is not listed says so.
        typeInto(swap, "Text1", QStringLiteral("1"));
        typeInto(swap, "Text2", QStringLiteral("9"));
        prompter.expect(0);
        click(swap, "Command1");
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(readFileBytes(kamp), seated);

        // No backup to restore: the question, then the message that it is missing.
        prompter.expect(81, Prompter::Answer::Ok).expect(85);
        window.runCommand(QStringLiteral("mnu_rlp"));
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(readFileBytes(kamp), seated);

        window.runCommand(QStringLiteral("mnu_repair"));
        QWidget *repairings = openChildForm(window, QStringLiteral("frmRepair"));
        QVERIFY(repairings != nullptr);
        auto *repeated = repairings->findChild<QListWidget *>(QStringLiteral("List1"));
        // Rounds 1 and 2 have no pair in common, so the list shows only the catalogue's message
        // 205.
        QCOMPARE(repeated->count(), 1);
        QCOMPARE(repeated->item(0)->text(), program.fixture.mainWindow().catalogue().message(205));
    }

    // A swap the disk refuses is told once, with what it left: the tables,
    // the match file, the log and the list stay as they were, the numbers
    // typed stay in their boxes, and the next swap acts on the tables they
    // name.
    void aRefusedSwapChangesNothing()
    {
        Program program;
        QVERIFY(program.open(roundTwoPaired()));
        MainWindow &window = program.fixture.mainWindow();
        ScriptedPrompter &prompter = program.fixture.prompter;
        TournamentSession &session = program.fixture.session;
        window.runCommand(QStringLiteral("ots"));
        QWidget *swap = openChildForm(window, QStringLiteral("switch"));
        QVERIFY(swap != nullptr);
        auto *lines = swap->findChild<QListWidget *>(QStringLiteral("List1"));
        QCOMPARE(lines->count(), 3);
        // The lines, both files and the tables in memory are copied before the refused swap, so
        // that each can be compared after it.
        const QStringList listed = texts(lines);
        clickLine(lines, 0);
        clickLine(lines, 2);
        auto *first = swap->findChild<QLineEdit *>(QStringLiteral("Text1"));
        auto *second = swap->findChild<QLineEdit *>(QStringLiteral("Text2"));
        QCOMPARE(first->text(), QStringLiteral("1"));
        QCOMPARE(second->text(), QStringLiteral("3"));
        const QString kamp = session.tournamentFile(QStringLiteral("kamp.dat"));
        const QString log = session.tournamentFile(QStringLiteral("log.dat"));
        const QByteArray seated = readFileBytes(kamp);
        const QByteArray logged = readFileBytes(log);
        const MatchTable matches = session.data().matches;

        // The failure comes as message 0 with a text made up for the occasion, so the text is
        // checked below as well as the number.
        prompter.expect(0);
        {
            // The disk refuses only while this object lives; the end of the block gives the room
            // back for the second press.
            FullDiskFor refuse(QStringLiteral("kamp"));
            click(swap, "Command1");
        }
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        // Opening the window and picking the lines asked nothing, so the refusal must be the only
        // message shown.
        QCOMPARE(prompter.shown().size(), 1);
        const QString told = prompter.shown().constFirst().text;
        QVERIFY2(told.startsWith(qt_error_string(ENOSPC)), qPrintable(told));
        QVERIFY2(told.endsWith(QStringLiteral("Nothing has been changed.")), qPrintable(told));
        QCOMPARE(readFileBytes(kamp), seated);
        QCOMPARE(readFileBytes(log), logged);
        QVERIFY(session.data().matches == matches);
        QCOMPARE(texts(lines), listed);
        QStringList recorded;
        // Lines built anew from the session show what the tables hold now; the window's list must
        // agree with them, not only with its own earlier state.
        for (const TableAssignment::Line &line : TableAssignment(session).lines())
            recorded << line.text;
        QCOMPARE(texts(lines), recorded);
        QCOMPARE(first->text(), QStringLiteral("1"));
        QCOMPARE(second->text(), QStringLiteral("3"));
        // The same widget, not one opened again, so the box pointers taken above still serve for
        // the next press.
        QVERIFY(openChildForm(window, QStringLiteral("switch")) == swap);
        LoadOptions reading;
        reading.writeBack = false;
        // Reads the folder a second time beside the open session, with write-back off, to compare
        // the disk with memory.
        const Result<TournamentData> reopened =
            session.files().loadAll(session.data().dataFolder, QStringLiteral("OP01"), reading);
        QVERIFY(reopened);
        QVERIFY(reopened->matches == session.data().matches);

        // With room the same press swaps the tables typed: 4-6 at table 1.
        prompter.expect(403);
        // Nothing is typed again: the boxes still hold 1 and 3, so 4-6 moves to table 1 and 1-3 to
        // table 3.
        click(swap, "Command1");
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(session.data().matches.value(2, MatchTable::PlayerA, 1), 4);
        QCOMPARE(session.data().matches.value(2, MatchTable::PlayerA, 3), 1);
        QVERIFY(lines->item(0)->text().contains(session.data().players[4].displayName));
        QVERIFY(readFileBytes(kamp) != seated);
        // One entry for two presses: the refused one left none.
        QCOMPARE(readFileBytes(log).count("Ordered table assignment round 2 "), 1);
    }

    // Two tables swapped by the keys alone: the arrows move one pick over
    // the lines (the lines passed are not taken), the space bar keeps it,
    // the arrows pick the other table, and Enter swaps them.
    void tablesSwappedByTheKeys()
    {
        Program program;
        QVERIFY(program.open(roundTwoPaired()));
        MainWindow &window = program.fixture.mainWindow();
        ScriptedPrompter &prompter = program.fixture.prompter;
        TournamentSession &session = program.fixture.session;
        window.runCommand(QStringLiteral("ots"));
        QWidget *swap = openChildForm(window, QStringLiteral("switch"));
        QVERIFY(swap != nullptr);
        auto *lines = swap->findChild<QListWidget *>(QStringLiteral("List1"));
        auto *first = swap->findChild<QLineEdit *>(QStringLiteral("Text1"));
        auto *second = swap->findChild<QLineEdit *>(QStringLiteral("Text2"));
        lines->setFocus();
        // Home, Down, Down, Up visits tables 1, 2, 3 and 2 again. Only the line reached last
        // counts, so the first box reads 2 and the second stays empty.
        QTest::keyClick(lines, Qt::Key_Home);
        QTest::keyClick(lines, Qt::Key_Down);
        QTest::keyClick(lines, Qt::Key_Down);
        QTest::keyClick(lines, Qt::Key_Up);
        QCOMPARE(first->text(), QStringLiteral("2"));
        QCOMPARE(second->text(), QString());
        // Without the space bar the next Down would move the pick from table 2 to table 3 instead
        // of adding table 3 as the second.
        QTest::keyClick(lines, Qt::Key_Space);
        QTest::keyClick(lines, Qt::Key_Down);
        QCOMPARE(first->text(), QStringLiteral("2"));
        QCOMPARE(second->text(), QStringLiteral("3"));

        prompter.expect(403);
        QTest::keyClick(lines, Qt::Key_Return);
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        // Table 2 held 2-5 and table 3 held 4-6, so their first seats are now 4 and 2.
        QCOMPARE(session.data().matches.value(2, MatchTable::PlayerA, 2), 4);
        QCOMPARE(session.data().matches.value(2, MatchTable::PlayerA, 3), 2);
    }

    // Another window's save that begins the round's results leaves the
    // tables no longer to be swapped: the table assignment window, two
    // numbers typed in it, tells the menu's refusal (66) and closes, and the
    // match file holds the result saved and the tables as they were.
    void aSaveBeginningTheResultsClosesTheTableAssignment()
    {
        Program program;
        QVERIFY(program.open(roundTwoPaired()));
        MainWindow &window = program.fixture.mainWindow();
        ScriptedPrompter &prompter = program.fixture.prompter;
        TournamentSession &session = program.fixture.session;
        window.runCommand(QStringLiteral("ots"));
        // The window is closed during this test; a QPointer turns null when its widget is deleted,
        // where a plain pointer would dangle.
        QPointer<QWidget> swap = openChildForm(window, QStringLiteral("switch"));
        QVERIFY(swap != nullptr);
        auto *lines = swap->findChild<QListWidget *>(QStringLiteral("List1"));
        clickLine(lines, 0);
        clickLine(lines, 2);

        prompter.expect(66);
        window.runAction([&session] {
            // The result is entered at table 2, while tables 1 and 3 are picked: a result anywhere
            // in the round ends the swapping, not just one at a picked table.
            session.mutableData().matches.setValue(2, MatchTable::GamesWonA, 2, 2);
            SaveUnit unit(session);
            // The unit is committed only if the match tables were saved. Its outcome is dropped
            // here because the folder read back below shows whether the result reached the disk.
            if (session.saveMatchTables())
                (void)unit.commit();
        });
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QTRY_VERIFY(openChildForm(window, QStringLiteral("switch")) == nullptr);
        LoadOptions reading;
        reading.writeBack = false;
        const Result<TournamentData> reopened =
            session.files().loadAll(session.data().dataFolder, QStringLiteral("OP01"), reading);
        QVERIFY(reopened);
        QVERIFY(reopened->matches.hasResult(2, 2));
        // Players 1 and 4 still have the first seats at tables 1 and 3, so the numbers waiting in
        // the boxes were not acted on.
        QCOMPARE(reopened->matches.value(2, MatchTable::PlayerA, 1), 1);
        QCOMPARE(reopened->matches.value(2, MatchTable::PlayerA, 3), 4);
    }
};

// The test class has Q_OBJECT in a .cpp file, so the moc output must be included after it;
// otherwise its meta-object would be undefined at link time.
SCV_WINDOW_TEST_MAIN(OrderedPairingWindowsTest)
#include "OrderedPairingWindowsTest.moc"
