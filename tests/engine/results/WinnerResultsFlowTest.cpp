// The winner and tiebreaker-points results flow without a window, on real
// tournament folders: what each mode stores, which statuses a knock-out
// result changes, what a correction of an earlier round carries into the
// current one, and that the journals bring an interrupted round back.

#include "results/WinnerResultsFlow.h"

#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "session/TournamentSession.h"
#include "support/FullDisk.h"
#include "support/ResultsBench.h"

#include <QFile>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Outcome = WinnerResultsFlow::Outcome;
using Kind = WinnerResultsFlow::Entry::Kind;
using Answer = Questions::Answer;

struct WinnerBench : FlowBench<WinnerResultsFlow>
{
    QList<int> items(int round, int index) const
    {
        const MatchTable &t = data().matches;
        return {t.value(round, 4, index), t.value(round, 5, index), t.value(round, 6, index)};
    }
    QList<int> points(int round, int a, int b) const
    {
        return {data().schedule.matchPoints(round, a), data().schedule.matchPoints(round, b)};
    }
    int status(int player) const { return data().players[player].status; }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

WinnerResultsFlow::Entry entry(Kind kind, int index, int a = 0, int b = 0, int round = 1)
{
    WinnerResultsFlow::Entry e;
    e.kind = kind;
    e.round = round;
    e.index = index;
    e.a = a;
    e.b = b;
    return e;
}

const auto knockOut = [](TournamentData &d) { d.header.singleElimination = true; };
const auto tiebreakerPoints = [](TournamentData &d) { d.header.tiebreakerSystem = 2; };
const auto gamePoints = [](TournamentData &d) { d.header.tiebreakerSystem = 3; };

TEST(WinnerResultsFlow, EachModeStoresItsEncodingAndRoundPoints)
{
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> shape;
        WinnerResultsFlow::Entry entry;
        QList<int> items;
        QList<int> points;
    };
    const Case cases[] = {
        {"knock-out, A wins round 1", knockOut, entry(Kind::WinA, 1), {1, 0, 0}, {1, 0}},
        {"knock-out, B wins round 1", knockOut, entry(Kind::WinB, 1), {0, 1, 0}, {0, 1}},
        {"tiebreaker points, A wins 12 to 7", tiebreakerPoints, entry(Kind::WinA, 1, 12, 7), {112, 7, 0}, {3, 0}},
        {"tiebreaker points, B wins 0 to 5", tiebreakerPoints, entry(Kind::WinB, 1, 0, 5), {0, 105, 0}, {0, 3}},
        {"tiebreaker points, a draw 0 to 0", tiebreakerPoints, entry(Kind::Draw, 1), {900, 900, 0}, {1, 1}},
        {"points 7 to 3", gamePoints, entry(Kind::Points, 1, 7, 3), {7, 3, 0}, {3, 0}},
        {"points 4 to 4", gamePoints, entry(Kind::Points, 1, 4, 4), {4, 4, 0}, {1, 1}},
        // 0 : 0 is a result too: stored as the entered 0 : 0, so the table
        // is no longer outstanding and the round can be completed.
        {"points 0 to 0", gamePoints, entry(Kind::Points, 1, 0, 0), {99, 99, 0}, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WinnerBench bench;
        ASSERT_TRUE(bench.start({4, 0, c.shape}));
        const Outcome outcome = bench.flow->enter(c.entry);
        EXPECT_EQ(outcome.kind, Outcome::Stored);
        EXPECT_EQ(bench.items(1, 1), c.items);
        EXPECT_EQ(bench.points(1, 1, 2), c.points);
        EXPECT_EQ(bench.data().schedule.opponent(1, 1), 2);
        EXPECT_FALSE(MatchResult::isOutstanding(bench.data().matches, 1, 1));
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    }
}

TEST(WinnerResultsFlow, ButtonsOfAnotherModeEnterNothing)
{
    WinnerBench bench;
    ASSERT_TRUE(bench.start({4, 0, gamePoints}));
    EXPECT_EQ(bench.flow->enter(entry(Kind::WinA, 1, 3, 1)).kind, Outcome::Ignored);
    EXPECT_EQ(bench.flow->enter(entry(Kind::Draw, 1, 3, 3)).kind, Outcome::Ignored);
    EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
    WinnerBench ko;
    ASSERT_TRUE(ko.start({4, 0, knockOut}));
    EXPECT_EQ(ko.flow->enter(entry(Kind::Points, 1, 3, 1)).kind, Outcome::Ignored);
    EXPECT_EQ(ko.items(1, 1), QList<int>({0, 0, 0}));
}

TEST(WinnerResultsFlow, KnockOutPutsTheLoserOutAndSavesThePlayersAtOnce)
{
    WinnerBench bench;
    ASSERT_TRUE(bench.start({8, 0, knockOut}));
    ASSERT_EQ(bench.flow->enter(entry(Kind::WinB, 2)).kind, Outcome::Stored);
    EXPECT_EQ(bench.status(3), 1);
    EXPECT_EQ(bench.status(4), 0);
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().players[3].status, 1);
    // The journals hold the result until the window is left.
    EXPECT_EQ(bench.read(QStringLiteral("re01")), QByteArray("2,0,1,0,3,4,1\r\n"));

    // The loser's drop box is ignored; the winner's drops him with his win.
    WinnerResultsFlow::Entry drop = entry(Kind::WinA, 1);
    drop.dropA = true;
    drop.dropB = true;
    ASSERT_EQ(bench.flow->enter(drop).kind, Outcome::Stored);
    EXPECT_EQ(bench.status(1), 1);
    EXPECT_EQ(bench.status(2), 1);
    EXPECT_TRUE(bench.flow->showsDropped(1, 1, true));
    EXPECT_FALSE(bench.flow->showsDropped(1, 1, false));
}

TEST(WinnerResultsFlow, WinnerDropAmongFewerThanFivePlayersAsks)
{
    WinnerBench bench;
    ASSERT_TRUE(bench.start({4, 0, knockOut}));
    WinnerResultsFlow::Entry drop = entry(Kind::WinA, 1);
    drop.dropA = true;
    bench.prompter.expect(504, Answer::Cancel);
    EXPECT_EQ(bench.flow->enter(drop).kind, Outcome::Abandoned);
    EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
    bench.prompter.expect(504, Answer::Ok);
    const Outcome outcome = bench.flow->enter(drop);
    EXPECT_EQ(outcome.kind, Outcome::Stored);
    EXPECT_TRUE(outcome.dropCleared);
    EXPECT_EQ(bench.status(1), 0);
    EXPECT_EQ(bench.status(2), 1);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

// Round 1 of eight players completed (A won every table), round 2 paired
// among the winners 1, 3, 5, 7: table 1 seats 1 and 3, table 2 5 and 7.
std::function<void(TournamentData &)> knockOutRoundTwo(bool table1Played)
{
    return [table1Played](TournamentData &d) {
        d.header.singleElimination = true;
        for (int t = 1; t <= 4; ++t) {
            MatchResult::store(d, 1, t, {1, 0, 0});
            d.players[2 * t].status = 1;
        }
        const int seats[2][2] = {{1, 3}, {5, 7}};
        for (int t = 1; t <= 2; ++t) {
            d.matches.setValue(2, MatchTable::TableUsed, t, t);
            d.matches.setValue(2, MatchTable::PlayerA, t, seats[t - 1][0]);
            d.matches.setValue(2, MatchTable::PlayerB, t, seats[t - 1][1]);
            d.schedule.setOpponent(2, seats[t - 1][0], seats[t - 1][1]);
            d.schedule.setOpponent(2, seats[t - 1][1], seats[t - 1][0]);
        }
        if (table1Played) {
            MatchResult::store(d, 2, 1, {1, 0, 0});
            d.players[3].status = 2;
        }
        d.roundStatus.currentRound = 2;
        d.roundStatus.roundsCompleted = 1;
    };
}

TEST(WinnerResultsFlow, CorrectingAnEarlierKnockOutCarriesTheNewWinnerForward)
{
    WinnerBench bench;
    ASSERT_TRUE(bench.start({8, 0, knockOutRoundTwo(true)}));
    // Player 2 really beat player 1 in round 1.
    WinnerResultsFlow::Entry correction = entry(Kind::WinB, 1, 0, 0, 1);
    correction.previousRound = true;
    ASSERT_EQ(bench.flow->enter(correction).kind, Outcome::Stored);
    EXPECT_EQ(bench.items(1, 1), QList<int>({0, 1, 0}));
    EXPECT_EQ(bench.status(1), 1);
    EXPECT_EQ(bench.status(2), 0);
    // Player 2 takes player 1's seat in round 2; the result player 1 had
    // there is cleared, and the player it had put out is back in.
    EXPECT_EQ(bench.data().matches.value(2, MatchTable::PlayerA, 1), 2);
    EXPECT_EQ(bench.items(2, 1), QList<int>({0, 0, 0}));
    EXPECT_EQ(bench.status(3), 0);
    EXPECT_EQ(bench.data().schedule.opponent(2, 2), 3);
    EXPECT_EQ(bench.data().schedule.opponent(2, 3), 2);
    EXPECT_EQ(bench.data().schedule.opponent(2, 1), 0);
    // Everything is on disk at once.
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().matches.value(2, MatchTable::PlayerA, 1), 2);
    EXPECT_EQ(reloaded->data().players[3].status, 0);
    EXPECT_EQ(reloaded->data().players[1].status, 1);
}

TEST(WinnerResultsFlow, EarlierRoundMustBeCompleted)
{
    using Location = WinnerResultsFlow::Location;
    WinnerBench bench;
    ASSERT_TRUE(bench.start({8, 0, knockOutRoundTwo(false)}));
    EXPECT_EQ(bench.flow->locate(1, true, 2).kind, Location::Table);
    EXPECT_EQ(bench.flow->locate(2, true, 1).kind, Location::BadRound);
    EXPECT_EQ(bench.flow->locate(0, true, 1).kind, Location::BadRound);
    EXPECT_EQ(bench.flow->locate(2, false, 3).kind, Location::BadTable);
    EXPECT_EQ(bench.flow->locate(2, false, std::nullopt).kind, Location::NoNumber);
    EXPECT_EQ(bench.prompter.beeps(), 3);
}

// A result its journal cannot keep is not entered, whatever else the entry
// saved: told so, gone from the records with the statuses it changed (the
// players file as before), so that the next press stores it afresh.
TEST(WinnerResultsFlow, AResultItsJournalRefusesIsNotEntered)
{
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> shape;
        WinnerResultsFlow::Entry entry;
        QList<int> items;
    };
    const Case cases[] = {
        {"points", gamePoints, entry(Kind::Points, 1, 7, 3), {7, 3, 0}},
        {"a knock-out, whose loser goes out", knockOut, entry(Kind::WinA, 1), {1, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WinnerBench bench;
        ASSERT_TRUE(bench.start({4, 0, c.shape}));
        const QByteArray players = bench.read(QStringLiteral("delt.dat"));
        bench.prompter.expect(0);
        Outcome outcome;
        {
            const FullDiskFor full(QStringLiteral("re01"));
            outcome = bench.flow->enter(c.entry);
        }
        EXPECT_EQ(outcome.kind, Outcome::NotStored);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        const QString told = bench.prompter.shown().constLast().text;
        EXPECT_TRUE(
            told.startsWith(QStringLiteral("The result of table 1 could not be saved and has not been entered")))
            << qPrintable(told);
        EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
        EXPECT_EQ(bench.status(2), 0);
        EXPECT_EQ(bench.read(QStringLiteral("delt.dat")), players);
        EXPECT_TRUE(MatchResult::isOutstanding(bench.data().matches, 1, 1));

        bench.prompter.reset();
        EXPECT_EQ(bench.flow->enter(c.entry).kind, Outcome::Stored);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.items(1, 1), c.items);
    }
}

TEST(WinnerResultsFlow, JournalsBringAnInterruptedRoundBack)
{
    WinnerBench bench;
    ASSERT_TRUE(bench.start({6, 0, tiebreakerPoints}));
    ASSERT_EQ(bench.flow->enter(entry(Kind::WinB, 2, 4, 9)).kind, Outcome::Stored);
    // The program ends without the window being left. Opened again, the
    // tournament holds the result as its journal does, the match file not.
    const QByteArray matchFile = bench.read(QStringLiteral("kamp.dat"));
    auto later = bench.open();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->data().matches.value(1, 5, 2), 109);
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), matchFile);
    WinnerResultsFlow flow(*later, bench.prompter, bench.catalogue);
    EXPECT_EQ(flow.steps().replayJournals(), 1);
    EXPECT_EQ(later->data().matches.value(1, 4, 2), 4);
    EXPECT_EQ(later->data().matches.value(1, 5, 2), 109);
    EXPECT_EQ(later->data().schedule.matchPoints(1, 4), 3);
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
}

TEST(WinnerResultsFlow, DeletingAResultTakesBackTheKnockOut)
{
    WinnerBench bench;
    ASSERT_TRUE(bench.start({4, 0, knockOut}));
    ASSERT_EQ(bench.flow->enter(entry(Kind::WinA, 2)).kind, Outcome::Stored);
    ASSERT_EQ(bench.status(4), 1);
    bench.prompter.expect(1115, Answer::Cancel);
    EXPECT_EQ(bench.flow->deleteResult(2, false), WinnerResultsFlow::Deletion::Declined);
    EXPECT_EQ(bench.status(4), 1);
    bench.prompter.expect(1115, Answer::Ok);
    EXPECT_EQ(bench.flow->deleteResult(2, false), WinnerResultsFlow::Deletion::Deleted);
    EXPECT_EQ(bench.items(1, 2), QList<int>({0, 0, 0}));
    EXPECT_EQ(bench.status(4), 0);
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    EXPECT_EQ(bench.flow->deleteResult(2, true), WinnerResultsFlow::Deletion::Refused);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().players[4].status, 0);
}

TEST(WinnerResultsFlow, ListLinesFollowTheMode)
{
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> shape;
        WinnerResultsFlow::Entry entry;
        const char *line;
    };
    const Case cases[] = {
        {"knock-out", knockOut, entry(Kind::WinB, 1), " 12    L-W"},
        {"tiebreaker points", tiebreakerPoints, entry(Kind::WinA, 1, 12, 7), " 12 12- 7 3-0"},
        {"points", gamePoints, entry(Kind::Points, 1, 2, 5), " 12  2- 5 0-3"},
        {"points 0 to 0", gamePoints, entry(Kind::Points, 1, 0, 0), " 12  0- 0 1-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WinnerBench bench;
        ASSERT_TRUE(bench.start({4, 0, c.shape}));
        EXPECT_EQ(bench.flow->scoreLine(1, 1, 12), QStringLiteral(" 12 "));
        ASSERT_EQ(bench.flow->enter(c.entry).kind, Outcome::Stored);
        EXPECT_EQ(bench.flow->scoreLine(1, 1, 12), QString::fromLatin1(c.line));
    }
}

TEST(WinnerResultsFlow, TypedPointsAreWholeAbsoluteNumbers)
{
    EXPECT_EQ(WinnerResultsFlow::typedPoints(QStringLiteral("12")), 12);
    EXPECT_EQ(WinnerResultsFlow::typedPoints(QStringLiteral("-7")), 7);
    EXPECT_EQ(WinnerResultsFlow::typedPoints(QStringLiteral("2.5")), 2);
    EXPECT_EQ(WinnerResultsFlow::typedPoints(QStringLiteral("3.5")), 4);
    EXPECT_FALSE(WinnerResultsFlow::typedPoints(QStringLiteral("x")));
    EXPECT_FALSE(WinnerResultsFlow::typedPoints(QString()));
}

} // namespace
} // namespace scv
