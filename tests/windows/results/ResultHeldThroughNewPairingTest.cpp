// A result typed in Results Entry for a table of round 2 and not yet entered,
// while F7 deletes the round under the window (the window asked to go and
// kept by the organiser) and the round is left unpaired, paired anew by hand
// or by F7. Enter enters the typed result for the pair it was typed for,
// wherever and on whichever sides the pair plays now, or nothing, and the
// window says so; the files after reopening hold exactly that. Nothing typed
// for round 2 ever lands on round 1, nor on another pair.

#include "common/OvertakenWork.h"
#include "files/TournamentFiles.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "support/TestsOwnWrites.h"
#include "windows/endtoend/HeldPairScenes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace scv;
using namespace scv::endtoend;
using scv::test::reopenedList;
using scv::test::writtenAsList;

namespace {

// Round 2 of eight players, paired by halves (table t: t against t + 4),
// with no result yet; round 1 seated 1-2, 3-4, 5-6 and 7-8, the first of
// each pair the winner.
TournamentData roundTwo()
{
    TournamentData d = SessionFixture::roundTwoPairedByHalves(8, 5);
    d.header.name = QStringLiteral("Held Through Pairing");
    return d;
}

// Results Entry holding, at table 1 of round 2 (player 1 against player 5),
// 0 for player 1 and 2 for player 5, not entered; with dropFirst, Drop1
// ticked for player 1.
QWidget *typeResultForTableOne(ListingProgram &program, bool dropFirst)
{
    program.run("kamp_res");
    QWidget *results = program.child(QStringLiteral("frmResult"));
    if (results == nullptr)
        return nullptr;
    typeInto(results, "Text2", QStringLiteral("1"));
    typeInto(results, "Text3", QStringLiteral("0"));
    typeInto(results, "Text4", QStringLiteral("2"));
    if (dropFirst)
        press(results, "Check2");
    return results;
}

// F7 on round 2 with the results window holding typed work: the deletion
// confirmed, the results window asked to go and kept (Cancel), and the
// round paired anew (F7's own pairing window) or left unpaired.
void deleteRoundTwo(ListingProgram &program, bool pairAgain)
{
    program.prompter.expect(12).expect(709, Prompter::Answer::Cancel);
    if (pairAgain) {
        program.prompter.expect(1354, Prompter::Answer::Yes);
    } else {
        program.prompter.expect(1354, Prompter::Answer::No).expect(1461);
    }
    program.run("the_draw");
    if (pairAgain) {
        QWidget *pairing = program.child(QStringLiteral("frmRunde"));
        QVERIFY(pairing != nullptr);
        program.prompter.expect(825);
        press(pairing, "Command1");
    }
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    QCOMPARE(program.session().data().roundStatus.currentRound, pairAgain ? 2 : 1);
}

// Perform > Change to  Draft Pods on round 2 with the results window
// holding typed work: every question confirmed, the results window asked to
// go and kept (Cancel); round 2 is deleted.
void changeToDraftPods(ListingProgram &program)
{
    program.prompter.expect(846).expect(848).expect(849).expect(709, Prompter::Answer::Cancel).expect(9).expect(917);
    program.run("mnu_chtord");
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    QCOMPARE(program.session().data().roundStatus.currentRound, 1);
}

// Ordered Pairing pairs the unpaired round 2 as pairs gives (table, player
// A, player B) and saves.
void pairRoundTwoByHand(ListingProgram &program, const QList<QList<int>> &pairs)
{
    program.prompter.expect(68);
    program.run("mnu_fp2");
    QWidget *ordered = program.child(QStringLiteral("freepair2"));
    QVERIFY(ordered != nullptr);
    SCV_DO(placePairsAndSave(program, ordered, pairs));
    QCOMPARE(program.session().data().roundStatus.currentRound, 2);
}

// Round 1 as the fixture played it: each table's first player won 2-0.
void roundOneAsPlayed(const TournamentData &d)
{
    for (int t = 1; t <= 4; ++t) {
        QCOMPARE(d.matches.value(1, MatchTable::PlayerA, t), 2 * t - 1);
        QCOMPARE(d.matches.value(1, MatchTable::GamesWonA, t), 2);
        QCOMPARE(d.matches.value(1, MatchTable::GamesWonB, t), 0);
    }
}

// Enter in the results window holding the result typed for player 1 and
// player 5, then Save and Exit: where the two no longer play together
// (table 0) the window says so. Returns the files reopened, round 1 as
// played and round 2 holding a result at that table alone.
TournamentData enterHeldResultAndLeave(ListingProgram &program, const QString &names, int table)
{
    QWidget *results = program.child(QStringLiteral("frmResult"));
    [&] { QVERIFY(results != nullptr); }();
    if (results == nullptr)
        return {};
    if (table == 0)
        program.prompter.expect(0);
    press(results, "Command1");
    [&] {
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        if (table == 0)
            QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::pairGone(2, names, false, false));
    }();
    program.prompter.reset();
    press(results, "Command2");
    [&] { QVERIFY2(program.prompter.verify(), qPrintable(program.problems())); }();
    const TournamentData after = reopenedList(program);
    roundOneAsPlayed(after);
    for (int t = 1; t <= 4; ++t)
        [&] { QCOMPARE(after.matches.hasResult(2, t), t == table); }();
    return after;
}

// The results windows of two-role scoring and of tiebreaker points.
using Window = ResultsWindow;

TournamentData roundTwoFor(Window window)
{
    TournamentData d = roundTwo();
    if (window == Window::TwoRole)
        d.header.twoRoleScoring = 1;
    else
        d.header.tiebreakerSystem = 2;
    return d;
}

// Types at table 1 a result that player 1 (side A) wins, not entered.
QWidget *typeWinForFirst(ListingProgram &program, Window window)
{
    program.run("kamp_res");
    QWidget *results = program.child(QString::fromLatin1(nameOf(window)));
    if (results != nullptr)
        typeWinForA(results, window);
    return results;
}

QString namesOfTableOne(const TournamentData &d)
{
    return d.players[1].displayName + QStringLiteral(" - ") + d.players[5].displayName;
}

} // namespace

class ResultHeldThroughNewPairingTest : public QObject
{
    Q_OBJECT

private slots:
    // F7 (or a change of the pairing method) deletes round 2 and leaves it
    // unpaired: the window keeps what was typed for player 1 and player 5,
    // and Enter enters nothing (round 1's table 1 least of all, which seats
    // player 1 too), says so, and drops nobody.
    void aResultForADeletedRoundIsNotEntered_data()
    {
        QTest::addColumn<bool>("dropFirst");
        QTest::addColumn<bool>("toDraftPods");
        QTest::addRow("F7, scores") << false << false;
        QTest::addRow("F7, scores and a drop") << true << false;
        QTest::addRow("to draft pods, scores and a drop") << true << true;
    }
    void aResultForADeletedRoundIsNotEntered()
    {
        QFETCH(bool, dropFirst);
        QFETCH(bool, toDraftPods);
        ListingProgram program(QString(), writtenAsList(roundTwo()));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        const QString names = namesOfTableOne(program.session().data());
        QWidget *results = typeResultForTableOne(program, dropFirst);
        QVERIFY(results != nullptr);
        if (toDraftPods)
            changeToDraftPods(program);
        else
            deleteRoundTwo(program, false);

        results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        // What was typed stands, for the pair it was typed for.
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("0"));
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text4"))->text(), QStringLiteral("2"));
        QVERIFY(results->findChild<QPushButton *>(QStringLiteral("Command11"))
                    ->text()
                    .contains(program.session().data().players[5].displayName.left(10)));

        program.prompter.expect(0);
        press(results, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        // The words name what happened: the round deleted and not paired
        // again (by F7's deletion or the change to draft pods), not paired
        // anew.
        const QString told = program.prompter.shown().constLast().text;
        QCOMPARE(told, OvertakenWork::pairGone(2, names, true, false));
        QVERIFY2(told.contains(QStringLiteral("the pairing of round 2 was deleted in another window")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("has not been paired again")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("paired anew")), qPrintable(told));
        roundOneAsPlayed(program.session().data());
        QCOMPARE(program.session().data().players[1].status, 0);
        QVERIFY(results->isAncestorOf(QApplication::focusWidget()));

        // Leaving asks about the round 1 result the table typed shows now.
        program.prompter.reset();
        program.prompter.expect(709);
        press(results, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData after = reopenedList(program);
        roundOneAsPlayed(after);
        for (int p = 1; p <= 8; ++p)
            QCOMPARE(after.players[p].status, 0);
        QCOMPARE(after.roundStatus.currentRound, 1);
        QVERIFY(!after.matches.isUsed(2, 1));
    }

    // Round 2 deleted, then paired by hand: with player 1 and player 5 at
    // table 1 on the sides they had, on turned sides, at another table, or
    // not together. Enter enters the result for the two where they play,
    // player 5 the winner (and player 1 dropped, when ticked), or nothing,
    // and says so.
    void aResultFollowsItsPairIntoTheRoundPairedAnew_data()
    {
        QTest::addColumn<QList<QList<int>>>("pairs");
        QTest::addColumn<bool>("dropFirst");
        const QList<QList<int>> same{{1, 1, 5}, {2, 2, 6}, {3, 3, 7}, {4, 4, 8}};
        const QList<QList<int>> turned{{1, 5, 1}, {2, 2, 6}, {3, 3, 7}, {4, 4, 8}};
        const QList<QList<int>> moved{{1, 2, 6}, {2, 3, 7}, {3, 5, 1}, {4, 4, 8}};
        const QList<QList<int>> apart{{1, 1, 6}, {2, 5, 2}, {3, 3, 7}, {4, 4, 8}};
        for (const bool drop : {false, true}) {
            const char *with = drop ? ", Drop1 ticked" : "";
            QTest::addRow("same sides%s", with) << same << drop;
            QTest::addRow("sides turned%s", with) << turned << drop;
            QTest::addRow("another table%s", with) << moved << drop;
            QTest::addRow("not together%s", with) << apart << drop;
        }
    }
    void aResultFollowsItsPairIntoTheRoundPairedAnew()
    {
        QFETCH(QList<QList<int>>, pairs);
        QFETCH(bool, dropFirst);
        ListingProgram program(QString(), writtenAsList(roundTwo()));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        const QString names = namesOfTableOne(program.session().data());
        QWidget *results = typeResultForTableOne(program, dropFirst);
        QVERIFY(results != nullptr);
        deleteRoundTwo(program, false);
        pairRoundTwoByHand(program, pairs);
        const int table = tableOf(program.session().data(), 2, 1, 5);

        const TournamentData after = enterHeldResultAndLeave(program, names, table);
        if (QTest::currentTestFailed())
            return;
        for (int p = 2; p <= 8; ++p)
            QVERIFY2(p == 5 || after.schedule.matchPoints(2, p) == 0, qPrintable(QString::number(p)));
        QCOMPARE(after.players[5].status, 0);
        if (table == 0) {
            QCOMPARE(after.players[1].status, 0);
            QCOMPARE(after.schedule.matchPoints(2, 5), 0);
            return;
        }
        const bool fiveOnA = after.matches.value(2, MatchTable::PlayerA, table) == 5;
        QCOMPARE(after.matches.value(2, fiveOnA ? MatchTable::GamesWonA : MatchTable::GamesWonB, table), 2);
        QCOMPARE(after.matches.value(2, fiveOnA ? MatchTable::GamesWonB : MatchTable::GamesWonA, table), 0);
        QVERIFY(after.schedule.matchPoints(2, 5) > after.schedule.matchPoints(2, 1));
        QCOMPARE(after.players[1].status, dropFirst ? 2 : 0);
    }

    // Round 2 deleted and paired anew by F7's own pairing window: the result
    // lands on player 1 and player 5 where they play, player 5 the winner,
    // or nowhere, and the window says so.
    void aResultFollowsItsPairIntoTheRoundF7PairedAnew()
    {
        ListingProgram program(QString(), writtenAsList(roundTwo()));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        const QString names = namesOfTableOne(program.session().data());
        QWidget *results = typeResultForTableOne(program, false);
        QVERIFY(results != nullptr);
        deleteRoundTwo(program, true);
        const int table = tableOf(program.session().data(), 2, 1, 5);

        const TournamentData after = enterHeldResultAndLeave(program, names, table);
        if (QTest::currentTestFailed())
            return;
        if (table > 0)
            QVERIFY(after.schedule.matchPoints(2, 5) > after.schedule.matchPoints(2, 1));
    }

    // Scores typed at a table that seats nobody (its two players left the
    // round), where Ordered Pairing then seats the two again: Enter first
    // shows who plays there and enters nothing; the next Enter enters it.
    void scoresTypedAtAnEmptyTableWaitForItsPairToBeShown()
    {
        ListingProgram program(QString(), writtenAsList(roundTwo()));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        // Player 4 leaves table 4 of round 2, and his opponent 8 with him.
        QWidget *players = playersWindow(program);
        QVERIFY(players != nullptr);
        press(players, "Option2");
        typeInto(players, "Text1", QStringLiteral("4"));
        program.prompter.expect(372).expect(799, Prompter::Answer::No).expect(800, Prompter::Answer::Yes);
        press(players, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!program.session().data().matches.isUsed(2, 4));

        program.run("kamp_res");
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        typeInto(results, "Text2", QStringLiteral("4"));
        typeInto(results, "Text3", QStringLiteral("2"));
        typeInto(results, "Text4", QStringLiteral("0"));
        QVERIFY(results->findChild<QPushButton *>(QStringLiteral("Command10"))->text().isEmpty());

        // Both come back, to be paired by hand, and are seated at table 4.
        for (const int player : {4, 8}) {
            players = playersWindow(program);
            press(players, "Option3");
            typeInto(players, "Text1", QString::number(player));
            program.prompter.expect(409).expect(380);
            press(players, "Command1");
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        }
        program.run("mnu_fp2");
        QWidget *ordered = program.child(QStringLiteral("freepair2"));
        QVERIFY(ordered != nullptr);
        typeInto(ordered, "Text3", QStringLiteral("4"));
        typeInto(ordered, "Text4", QStringLiteral("8"));
        typeInto(ordered, "Text5", QStringLiteral("4"));
        press(ordered, "Command1");
        program.prompter.expect(153);
        press(ordered, "Command3");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().matches.value(2, MatchTable::PlayerA, 4), 8);

        results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        press(results, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!program.session().data().matches.hasResult(2, 4));
        QVERIFY(results->findChild<QPushButton *>(QStringLiteral("Command10"))
                    ->text()
                    .contains(program.session().data().players[8].displayName.left(10)));
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("2"));

        press(results, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.session().data().matches.hasResult(2, 4));
        QVERIFY(program.session().data().schedule.matchPoints(2, 8) >
                program.session().data().schedule.matchPoints(2, 4));
    }

    // The same in the two-role and tiebreaker-point windows: F7 deletes
    // round 2, which is left unpaired or paired by hand with player 1 and
    // player 5 on turned sides. The window keeps what was typed, and its
    // entry (Enter, or a click on the winner's name) says that the pair no
    // longer plays, or enters the result for the two where they play,
    // player 1 the winner.
    void theOtherResultsWindowsKeepWhatWasTyped_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pairedAgain");
        for (const Window window : {Window::TwoRole, Window::Winner}) {
            QTest::addRow("%s, unpaired", nameOf(window)) << int(window) << false;
            QTest::addRow("%s, sides turned", nameOf(window)) << int(window) << true;
        }
    }
    void theOtherResultsWindowsKeepWhatWasTyped()
    {
        QFETCH(int, kind);
        QFETCH(bool, pairedAgain);
        const Window window = Window(kind);
        ListingProgram program(QString(), writtenAsList(roundTwoFor(window)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        const QString names = namesOfTableOne(program.session().data());
        QWidget *results = typeWinForFirst(program, window);
        QVERIFY(results != nullptr);
        auto *first = results->findChild<QLineEdit *>(QStringLiteral("Text3"));
        const QString typed = first->text();
        deleteRoundTwo(program, false);
        if (pairedAgain)
            pairRoundTwoByHand(program, {{1, 5, 1}, {2, 2, 6}, {3, 3, 7}, {4, 4, 8}});

        results = program.child(QString::fromLatin1(nameOf(window)));
        QVERIFY(results != nullptr);
        // What was typed for player 1 stands on his side.
        auto *second =
            results->findChild<QLineEdit *>(QString::fromLatin1(window == Window::TwoRole ? "Text7" : "Text4"));
        QCOMPARE((pairedAgain ? second : first)->text(), typed);
        if (!pairedAgain)
            program.prompter.expect(0);
        // Enter, or the winner's name clicked: player 1's, on side B when
        // the sides turned.
        press(results, window == Window::TwoRole ? "Command1" : pairedAgain ? "Command11" : "Command10");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        if (!pairedAgain)
            QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::pairGone(2, names, true, false));
        program.prompter.reset();
        // The table typed shows round 1's result now, in the two-role boxes.
        if (!pairedAgain && window == Window::TwoRole)
            program.prompter.expect(709);
        press(results, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));

        const TournamentData after = reopenedList(program);
        roundOneAsPlayed(after);
        if (!pairedAgain) {
            QCOMPARE(after.roundStatus.currentRound, 1);
            return;
        }
        QVERIFY(after.matches.hasResult(2, 1));
        QVERIFY(after.schedule.matchPoints(2, 1) > after.schedule.matchPoints(2, 5));
    }
};

SCV_WINDOW_TEST_MAIN(ResultHeldThroughNewPairingTest)
#include "ResultHeldThroughNewPairingTest.moc"
