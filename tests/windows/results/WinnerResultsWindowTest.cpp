// The winner and tiebreaker-points results window, offscreen, on real
// tournament folders: each mode entered through its buttons and boxes until
// the round is completed and the window leaves by itself, the earlier round
// corrected, and a result deleted with "X".

#include "windows/results/WinnerResultsWindow.h"

#include "common/OvertakenWork.h"
#include "files/TournamentData.h"
#include "support/FullDisk.h"
#include "support/ResultsBench.h"
#include "support/WindowTest.h"
#include "windows/common/ActionDispatch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <functional>

using namespace scv;

using DataSetup = std::function<void(scv::TournamentData &)>;
// QTest keeps data columns as QVariant, so the function type is registered for addColumn and
// QFETCH to carry it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(DataSetup)

namespace {

// Stops the whole run with qFatal when the name or the type doesn't match, so the result is never
// null and can be used directly.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// Replaces the box's text instead of adding to it: clear() empties it in one go, then keyClicks
// sends real key events, so the window's checks on typing run for each character.
void typeInto(QWidget &window, const char *name, const QString &text)
{
    auto *box = child<QLineEdit>(window, name);
    box->clear();
    QTest::keyClicks(box, text);
}

// Joins what the prompter found wrong, one problem to a line, as the failure message for QVERIFY2.
QString problems(const ResultsBench &bench)
{
    return bench.prompter.problems().join(QLatin1Char('\n'));
}

} // namespace

class WinnerResultsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Every table of round 1 entered in the window's own way ("1": A's button,
    // "2": B's, "D": draw, "E": Enter with the points typed); the last entry
    // completes the round and leaves the window through Save and Exit.
    void roundCompletesInEachMode_data()
    {
        QTest::addColumn<DataSetup>("setup");
        QTest::addColumn<QStringList>("entries"); // per table: button, points A, points B
        QTest::addColumn<QList<int>>("items");    // items 4 and 5 of tables 1 and 2
        QTest::addColumn<QList<int>>("points");   // round points of players 1 to 4
        QTest::addColumn<QList<int>>("statuses"); // statuses of players 1 to 4

        const DataSetup knockOut = [](TournamentData &d) { d.header.singleElimination = true; };
        const DataSetup tiebreakerPoints = [](TournamentData &d) { d.header.tiebreakerSystem = 2; };
        const DataSetup gamePoints = [](TournamentData &d) { d.header.tiebreakerSystem = 3; };
        // Player 1 wins table 1 and player 4 wins table 2. The winner's item becomes 1 (item 4 for
        // A, item 5 for B), and the losers 2 and 3 get status 1 while the winners keep 0.
        QTest::newRow("knock-out") << knockOut << QStringList{QStringLiteral("1,,"), QStringLiteral("2,,")}
                                   << QList<int>{1, 0, 0, 1} << QList<int>{1, 0, 0, 1} << QList<int>{0, 1, 1, 0};
        // The winner's points are stored with 100 added, so 12-7 for A becomes 112 and 7. A 0-0
        // draw is stored as 900 and 900, since 0 is also what a table without a result holds.
        // Round points are 3 for a win and 1 each for a draw.
        QTest::newRow("tiebreaker points")
            << tiebreakerPoints << QStringList{QStringLiteral("1,12,7"), QStringLiteral("D,0,0")}
            << QList<int>{112, 7, 900, 900} << QList<int>{3, 0, 1, 1} << QList<int>{0, 0, 0, 0};
        // No button names the winner here: the higher score takes the 3 round points, so 3-8 gives
        // them to player 2. The scores are stored as typed, except that 0-0 becomes 99 and 99 to
        // differ from an empty table.
        QTest::newRow("points") << gamePoints << QStringList{QStringLiteral("E,3,8"), QStringLiteral("E,0,0")}
                                << QList<int>{3, 8, 99, 99} << QList<int>{0, 3, 1, 1} << QList<int>{0, 0, 0, 0};
    }

    void roundCompletesInEachMode()
    {
        QFETCH(DataSetup, setup);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, items);
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, statuses);

        ResultsBench bench;
        QVERIFY(bench.writeEvent({4, 0, setup}));
        auto session = bench.open();
        QVERIFY(session);
        WinnerResultsWindow window(*session, bench.prompter, bench.catalogue);
        // Connected before the first click, because the window leaves during the last table's
        // click and the signal would be missed afterwards.
        QSignalSpy left(&window, &TableResultsWindow::left);
        window.show();
        window.activate();
        // Counts the tables still without a result: four players make two.
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QStringLiteral("2"));
        for (int t = 1; t <= 2; ++t) {
            // split keeps empty parts, so "1,," gives three entries and e[1] and e[2] exist even
            // without points.
            const QStringList e = entries[t - 1].split(QLatin1Char(','));
            typeInto(window, "Text2", QString::number(t));
            // Table t seats players 2t - 1 and 2t, so table 2 has to show Player 03 on A's button.
            QVERIFY(
                child<QPushButton>(window, "Command10")->text().contains(QStringLiteral("Player 0%1").arg(2 * t - 1)));
            // The knock-out row has no points, and its point boxes are left alone.
            if (!e[1].isEmpty()) {
                typeInto(window, "Text3", e[1]);
                typeInto(window, "Text4", e[2]);
            }
            // The entry's first letter picks the button; whatever isn't 1, 2 or D falls through to
            // Enter, which is E in these rows.
            const char *button = e[0] == QLatin1String("1")   ? "Command10"
                                 : e[0] == QLatin1String("2") ? "Command11"
                                 : e[0] == QLatin1String("D") ? "Command3"
                                                              : "Command1";
            child<QPushButton>(window, button)->click();
        }
        QVERIFY2(bench.prompter.verify(), qPrintable(problems(bench)));
        // Exactly one signal: neither the first table's click nor a second leaving may add
        // another.
        QCOMPARE(left.count(), 1);
        QVERIFY(!window.isVisible());

        // Completed and on disk.
        auto reloaded = bench.open();
        // A second session reads the folder afresh, so the checks below see what was written and
        // not what the first session holds in memory.
        QVERIFY(reloaded);
        const TournamentData &d = reloaded->data();
        QCOMPARE(d.roundStatus.roundsCompleted, 1);
        QCOMPARE(QList<int>({d.matches.value(1, 4, 1), d.matches.value(1, 5, 1), d.matches.value(1, 4, 2),
                             d.matches.value(1, 5, 2)}),
                 items);
        QList<int> gotPoints;
        QList<int> gotStatuses;
        // Players are numbered from 1, and matchPoints takes the round first, then the player.
        for (int p = 1; p <= 4; ++p) {
            gotPoints.append(d.schedule.matchPoints(1, p));
            gotStatuses.append(d.players[p].status);
        }
        QCOMPARE(gotPoints, points);
        QCOMPARE(gotStatuses, statuses);
        // The round's journal has to be gone once the completed round is saved.
        QVERIFY(!QFile::exists(bench.file(QStringLiteral("re01"))));
    }

    // The round's last result clicked while the match file cannot be
    // written: Save and Exit, which the window presses by itself, is refused
    // and told as such; the result stays entered, as its journal holds it,
    // and the window stays with the focus in the table box.
    void aRefusedRoundKeepsItsLastResultEntered()
    {
        ResultsBench bench;
        QVERIFY(bench.writeEvent({4, 0, [](TournamentData &d) { d.header.singleElimination = true; }}));
        auto session = bench.open();
        QVERIFY(session);
        ActionDispatch dispatch(*session, bench.prompter, bench.catalogue);
        dispatch.install();
        WinnerResultsWindow window(*session, bench.prompter, bench.catalogue);
        QSignalSpy left(&window, &TableResultsWindow::left);
        window.show();
        window.activate();
        typeInto(window, "Text2", QStringLiteral("1"));
        QTest::mouseClick(child<QPushButton>(window, "Command10"), Qt::LeftButton);
        typeInto(window, "Text2", QStringLiteral("2"));
        // Announced before the click, because the message comes up while the click is still being
        // handled. The first table's click above must pass without one.
        bench.prompter.expect(0);
        {
            // The inner braces limit the full disk to this one click; the reopening further down
            // needs the files to be usable again.
            const FullDiskFor full(QStringLiteral("kamp"));
            QTest::mouseClick(child<QPushButton>(window, "Command11"), Qt::LeftButton);
        }
        QVERIFY2(bench.prompter.verify(), qPrintable(problems(bench)));
        const QString told = bench.prompter.shown().last().text;
        // The message has to name table 2, the result just entered, and the check after it rules
        // out the wording for an action that changed nothing.
        QVERIFY2(told.startsWith(QStringLiteral("The result of table 2 is entered and kept in the round's journal")),
                 qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("Nothing has been changed")), qPrintable(told));
        QCOMPARE(left.count(), 0);
        QVERIFY(window.isVisible());
        // Both tables have results, so the list of open tables is empty and the count is 0
        // although the round isn't completed.
        QCOMPARE(child<QListWidget>(window, "List1")->count(), 0);
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>(window, "Text2")->text(), QString());
        QCOMPARE(window.focusWidget(), child<QLineEdit>(window, "Text2"));
        // These two belong together: the result counts as entered in memory while the round still
        // counts as not completed.
        QVERIFY(session->data().matches.hasResult(1, 2));
        QCOMPARE(session->data().roundStatus.roundsCompleted, 0);

        // The next opening holds it from the journal.
        auto reopened = bench.open();
        QVERIFY(reopened);
        // Command11 made B the winner, so item 5 of table 2 is 1. The match file was refused
        // during that click, which leaves the journal as the source of this value.
        QCOMPARE(reopened->data().matches.value(1, 5, 2), 1);
    }

    // A result whose journal the disk refuses is told not entered, with the
    // way to enter it again that this window has: a click on the winner's
    // name or on Draw (Enter does nothing there in a knock-out), or Enter with
    // the points typed.
    void aRefusedResultNamesTheWayToEnterItAgain_data()
    {
        QTest::addColumn<DataSetup>("setup");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("wayOn");
        const DataSetup knockOut = [](TournamentData &d) { d.header.singleElimination = true; };
        const DataSetup tiebreakerPoints = [](TournamentData &d) { d.header.tiebreakerSystem = 2; };
        const DataSetup gamePoints = [](TournamentData &d) { d.header.tiebreakerSystem = 3; };
        // One row for each way of entering a result, because the closing sentence of the message
        // changes with the button used.
        QTest::newRow("knock-out, the winner's name")
            << knockOut << QStringLiteral("Command11")
            << QStringLiteral("The table stays in its box: click the winner's name again once the files can be "
                              "written.");
        QTest::newRow("tiebreaker points, Draw")
            << tiebreakerPoints << QStringLiteral("Command3")
            << QStringLiteral("The table stays in its box: click Draw again once the files can be written.");
        QTest::newRow("points, Enter")
            << gamePoints << QStringLiteral("Command1")
            << QStringLiteral("The scores stay in the boxes: press Enter again once the files can be written.");
    }
    void aRefusedResultNamesTheWayToEnterItAgain()
    {
        QFETCH(DataSetup, setup);
        QFETCH(QString, button);
        QFETCH(QString, wayOn);
        ResultsBench bench;
        QVERIFY(bench.writeEvent({4, 0, setup}));
        auto session = bench.open();
        QVERIFY(session);
        ActionDispatch dispatch(*session, bench.prompter, bench.catalogue);
        dispatch.install();
        WinnerResultsWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        window.activate();
        typeInto(window, "Text2", QStringLiteral("1"));
        // Points are typed just for the Enter row. The other two rows click their button with the
        // point boxes untouched, and the Draw row still has to get as far as saving.
        if (button == QLatin1String("Command1")) {
            typeInto(window, "Text3", QStringLiteral("3"));
            typeInto(window, "Text4", QStringLiteral("8"));
        }
        bench.prompter.expect(0);
        {
            // This time the journal is refused, not the match file as in the test above. That
            // turns the outcome round: without a journal the result may not stay entered.
            const FullDiskFor full(QStringLiteral("re01"));
            QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
        }
        QVERIFY2(bench.prompter.verify(), qPrintable(problems(bench)));
        const QString told = bench.prompter.shown().last().text;
        QVERIFY2(told.startsWith(QStringLiteral("The result of table 1 could not be saved and has not been entered")),
                 qPrintable(told));
        // Compared at the end of the text, so the advice has to be the last thing said and match
        // this row's button.
        QVERIFY2(told.endsWith(wayOn), qPrintable(told));
        // Memory must agree with the disk: table 1 has no result, and its number stays in the box
        // for another try.
        QVERIFY(!session->data().matches.hasResult(1, 1));
        QCOMPARE(child<QLineEdit>(window, "Text2")->text(), QStringLiteral("1"));
    }

    void tablesShowTheirResultAndXDeletesIt()
    {
        ResultsBench bench;
        // Six players make three tables, which the count at the end relies on.
        QVERIFY(bench.writeEvent({6, 0, [](TournamentData &d) { d.header.tiebreakerSystem = 2; }}));
        auto session = bench.open();
        QVERIFY(session);
        WinnerResultsWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        window.activate();
        // With all tables listed, table 2 keeps its line after its result is entered, so it can be
        // read at index 1 below.
        child<QCheckBox>(window, "Check1")->click(); // all tables
        typeInto(window, "Text2", QStringLiteral("2"));
        // The minus leaves no character behind in the box, so just the 4 remains.
        typeInto(window, "Text3", QStringLiteral("-4"));
        QCOMPARE(child<QLineEdit>(window, "Text3")->text(), QStringLiteral("4"));
        typeInto(window, "Text4", QStringLiteral("9"));
        child<QPushButton>(window, "Command11")->click();
        // B won with 9 points, stored as 9 + 100 = 109.
        QCOMPARE(session->data().matches.value(1, 5, 2), 109);
        auto *list = child<QListWidget>(window, "List1");
        // Index 1 is table 2: points 4 and 9, then round points 0 and 3. The 100 added in storage
        // doesn't show.
        QCOMPARE(list->item(1)->text(), QStringLiteral("  2  4- 9 0-3"));
        // Shown again: the points without their mark, and "X".
        typeInto(window, "Text2", QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(window, "Text4")->text(), QStringLiteral("9"));
        auto *cancel = child<QPushButton>(window, "Command13");
        QVERIFY(cancel->isVisible());
        // The deletion asks first, inside the click, so the answer has to be ready beforehand.
        bench.prompter.expect(1115, Questions::Answer::Ok);
        cancel->click();
        QVERIFY2(bench.prompter.verify(), qPrintable(problems(bench)));
        // Back to 0, the value of a table without a result; the open count is therefore 3 again.
        QCOMPARE(session->data().matches.value(1, 5, 2), 0);
        QCOMPARE(child<QLabel>(window, "Label10")->text(), QStringLiteral("3"));
    }

    // A table typed follows another window's save: a name saved shows on
    // its button with the points typed kept. When its pair no longer plays
    // together, the points typed for it stay until the winner is clicked,
    // which enters nothing and says so; the table then shows its new pair.
    void aTableTypedFollowsAnotherWindowsSave()
    {
        ResultsBench bench;
        QVERIFY(bench.writeEvent({6, 0, [](TournamentData &d) { d.header.tiebreakerSystem = 2; }}));
        auto session = bench.open();
        QVERIFY(session);
        ActionDispatch dispatch(*session, bench.prompter, bench.catalogue);
        dispatch.install();
        WinnerResultsWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        window.activate();
        typeInto(window, "Text2", QStringLiteral("1"));
        typeInto(window, "Text3", QStringLiteral("12"));
        auto *nameA = child<QPushButton>(window, "Command10");
        // The A players of tables 1 and 2 are noted before anything changes, since the swap below
        // exchanges them and the later checks need both old places.
        const int a = session->data().matches.value(1, MatchTable::PlayerA, 1);
        const int c = session->data().matches.value(1, MatchTable::PlayerA, 2);
        QVERIFY(nameA->text().contains(session->data().players[a].displayName));

        // Plays the part of another window's action: it changes the data and saves while this
        // window has table 1 open with points typed.
        dispatch.run([&session, a] {
            session->mutableData().players[a].displayName = QStringLiteral("Renamed, Ann");
            (void)session->savePlayers();
        });
        QVERIFY2(nameA->text().contains(QStringLiteral("Renamed, Ann")), qPrintable(nameA->text()));
        QCOMPARE(child<QLineEdit>(window, "Text3")->text(), QStringLiteral("12"));

        // Swaps the A players of tables 1 and 2, so table 1 goes from a against b to c against b.
        // The B players stay where they are.
        dispatch.run([&session, a, c] {
            MatchTable &m = session->mutableData().matches;
            m.setValue(1, MatchTable::PlayerA, 1, c);
            m.setValue(1, MatchTable::PlayerA, 2, a);
            (void)session->saveMatchTables();
        });
        // The typed 12 belongs to the old pair, so the button must go on showing that pair even
        // though the data already has c at table 1.
        QVERIFY2(nameA->text().contains(QStringLiteral("Renamed, Ann")), qPrintable(nameA->text()));
        QCOMPARE(child<QLineEdit>(window, "Text3")->text(), QStringLiteral("12"));
        QVERIFY2(bench.prompter.verify(), qPrintable(problems(bench)));

        // Reading B after the swap still gives the old opponent, because the swap moved just the A
        // players. The pair's text is thus the one the points were typed for.
        const int b = session->data().matches.value(1, MatchTable::PlayerB, 1);
        const QString pair = QStringLiteral("Renamed, Ann - ") + session->data().players[b].displayName;
        bench.prompter.expect(0);
        QTest::mouseClick(nameA, Qt::LeftButton);
        QVERIFY2(bench.prompter.verify(), qPrintable(problems(bench)));
        QCOMPARE(bench.prompter.shown().constLast().text, OvertakenWork::pairGone(1, pair, false, false));
        // Looks at all three tables, so a result that followed player a to table 2 would be caught
        // too.
        for (int t = 1; t <= 3; ++t)
            QVERIFY(!session->data().matches.hasResult(1, t));
        // Once the message has been given, the table is shown afresh: c on the button, the points
        // gone and the table number kept.
        QVERIFY2(nameA->text().contains(session->data().players[c].displayName), qPrintable(nameA->text()));
        QCOMPARE(child<QLineEdit>(window, "Text3")->text(), QString());
        QCOMPARE(child<QLineEdit>(window, "Text2")->text(), QStringLiteral("1"));
    }

    void earlierKnockOutIsCorrectedFromThePreviousRound()
    {
        ResultsBench bench;
        // Builds a finished round 1 and a paired round 2 by hand. Pairings are entered in both the
        // match table and the schedule, and these have to agree.
        QVERIFY(bench.writeEvent({4, 0, [](TournamentData &d) {
                                      d.header.singleElimination = true;
                                      // Round 1: 1 beat 2, 3 beat 4; round 2: 1 against 3.
                                      for (int t = 1; t <= 2; ++t) {
                                          // Item 4 set to 1 means A won. For t = 2 that is player
                                          // 3 over player 4: each is the other's opponent, 3 gets
                                          // the point and 4 gets status 1.
                                          d.matches.setValue(1, 4, t, 1);
                                          d.schedule.setOpponent(1, 2 * t - 1, 2 * t);
                                          d.schedule.setOpponent(1, 2 * t, 2 * t - 1);
                                          d.schedule.setMatchPoints(1, 2 * t - 1, 1);
                                          d.players[2 * t].status = 1;
                                      }
                                      d.matches.setValue(2, 1, 1, 1);
                                      // Items 2 and 3 hold the pair, players 1 and 3, the two
                                      // winners of round 1.
                                      d.matches.setValue(2, 2, 1, 1);
                                      d.matches.setValue(2, 3, 1, 3);
                                      d.schedule.setOpponent(2, 1, 3);
                                      d.schedule.setOpponent(2, 3, 1);
                                      // Round 2 is current with one round completed, so round 1
                                      // counts as an earlier round that can be corrected.
                                      d.roundStatus.currentRound = 2;
                                      d.roundStatus.roundsCompleted = 1;
                                  }}));
        auto session = bench.open();
        QVERIFY(session);
        WinnerResultsWindow window(*session, bench.prompter, bench.catalogue);
        window.show();
        window.activate();
        // The earlier round is chosen before the table is typed, so that table 1 is looked up in
        // round 1 and not in the current round.
        child<QRadioButton>(window, "Option2")->click();
        typeInto(window, "Text1", QStringLiteral("1"));
        typeInto(window, "Text2", QStringLiteral("1"));
        // Clicks B's name, which turns the stored win of player 1 over player 2 into a win for
        // player 2.
        child<QPushButton>(window, "Command11")->click();
        QVERIFY2(bench.prompter.verify(), qPrintable(problems(bench)));
        const TournamentData &d = session->data();
        QCOMPARE(d.matches.value(1, 5, 1), 1);
        // The correction reaches into round 2: player 2 takes player 1's seat against player 3.
        // The statuses change places as well, 1 for the new loser and 0 for the new winner.
        QCOMPARE(d.matches.value(2, 2, 1), 2);
        QCOMPARE(d.players[1].status, 1);
        QCOMPARE(d.players[2].status, 0);
    }
};

// As the class is defined in this .cpp, the moc output is included after it; without that its
// meta-object code wouldn't be built in here.
SCV_WINDOW_TEST_MAIN(WinnerResultsWindowTest)
#include "WinnerResultsWindowTest.moc"
