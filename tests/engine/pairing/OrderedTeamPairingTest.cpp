// Ordered team pairing on real team tournaments: the two sides of a vertical
// swap, the boards a save derives (three seats a match, rows left empty
// skipped), a repeated meeting asked about, the results that go only where
// the entrants change, a round another window re-paired meanwhile, and a
// team whose record another window gave to someone else.

#include "pairing/OrderedTeamPairing.h"

#include "common/OvertakenWork.h"
#include "files/TournamentData.h"
#include "pairing/TeamBoards.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Answer = Questions::Answer;
using Row = OrderedTeamPairing::Row;

struct TeamBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;

    // teams teams of size players; round 1 paired 1-2, 3-4, ...; with
    // played, round 1 is won by team A everywhere and round 2 paired 1-3,
    // 2-5, 4-6 ... (consecutive odd and even teams).
    bool start(int teams, int size, bool played)
    {
        PairedEvent shape;
        shape.entrants = teams;
        shape.teamSize = size;
        shape.adjust = [&](TournamentData &d) {
            TeamBoards::derive(d, 1);
            if (!played)
                return;
            for (int m = 1; m <= teams / 2; ++m) {
                d.teamMatches.setValue(1, MatchTable::GamesWonA, m, 2);
                d.teamSchedule.setOpponent(1, 2 * m - 1, 2 * m);
                d.teamSchedule.setOpponent(1, 2 * m, 2 * m - 1);
            }
            for (int t = 1; t <= d.matches.tableCount(); ++t)
                if (d.matches.isUsed(1, t))
                    d.matches.setValue(1, MatchTable::GamesWonA, t, 2);
            const int pairs[3][2] = {{1, 3}, {2, 5}, {4, 6}};
            for (int m = 1; m <= 3; ++m) {
                d.teamMatches.setValue(2, MatchTable::TableUsed, m, m);
                d.teamMatches.setValue(2, MatchTable::PlayerA, m, pairs[m - 1][0]);
                d.teamMatches.setValue(2, MatchTable::PlayerB, m, pairs[m - 1][1]);
            }
            TeamBoards::derive(d, 2);
            d.roundStatus.currentRound = 2;
            d.roundStatus.roundsCompleted = 1;
        };
        if (!writeEvent(shape))
            return false;
        session = open();
        return session != nullptr;
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }

    // The team and board files as a refused save must leave them.
    struct Held
    {
        QByteArray teams;
        QByteArray boards;
    };
    Held held() const { return {read(QStringLiteral("tamp.dat")), read(QStringLiteral("kamp.dat"))}; }
    void expectHeld(const Held &files) const
    {
        EXPECT_EQ(read(QStringLiteral("tamp.dat")), files.teams);
        EXPECT_EQ(read(QStringLiteral("kamp.dat")), files.boards);
    }
    // A save that is to be refused with no question asked.
    Status saveRefused(OrderedTeamPairing &pairing)
    {
        prompter.expect(0);
        const Status saved = pairing.save();
        EXPECT_TRUE(prompter.verify()) << qPrintable(problems());
        return saved;
    }
    // A save that goes through, saying so.
    void saveThrough(OrderedTeamPairing &pairing)
    {
        prompter.expect(1079);
        EXPECT_TRUE(pairing.save().ok());
        EXPECT_TRUE(prompter.verify()) << qPrintable(problems());
    }
    // The refusal told: it opens with opening, names named and not unnamed.
    void expectTold(const QString &opening, const QString &named, const QString &unnamed) const
    {
        const QString told = prompter.shown().constLast().text;
        EXPECT_TRUE(told.startsWith(opening)) << qPrintable(told);
        EXPECT_TRUE(told.contains(named)) << qPrintable(told);
        EXPECT_FALSE(told.contains(unnamed)) << qPrintable(told);
    }
};

// The rows taken with match 1 swapped, then another window does beside: the
// save is refused, telling it (opening, named, not unnamed), and writes
// nothing.
void expectRefusedAfter(const std::function<void(TournamentSession &)> &beside, const QString &opening,
                        const QString &named, const QString &unnamed)
{
    TeamBench bench;
    ASSERT_TRUE(bench.start(6, 2, true));
    OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
    ASSERT_TRUE(pairing.swapHorizontally(1));
    beside(*bench.session);
    if (::testing::Test::HasFatalFailure())
        return;
    const TeamBench::Held held = bench.held();

    const Status overtaken = bench.saveRefused(pairing);
    ASSERT_FALSE(overtaken.ok());
    bench.expectTold(opening, named, unnamed);
    bench.expectHeld(held);
}

TEST(OrderedTeamPairing, EitherSideOfAVerticalSwapGivesTheSamePairs)
{
    TeamBench bench;
    ASSERT_TRUE(bench.start(6, 2, false));
    OrderedTeamPairing bySideB(*bench.session, bench.prompter, bench.catalogue);
    OrderedTeamPairing bySideA(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_EQ(bySideB.swapVertically(1, 2, true), OrderedTeamPairing::Swap::Done);
    EXPECT_EQ(bySideA.swapVertically(2, 1, false), OrderedTeamPairing::Swap::Done);
    EXPECT_EQ(bySideB.rows(), QList<Row>({{1, 4}, {3, 2}, {5, 6}}));
    EXPECT_EQ(bySideA.rows(), QList<Row>({{3, 2}, {1, 4}, {5, 6}}));
    EXPECT_TRUE(bySideA.isChanged());

    OrderedTeamPairing sides(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_TRUE(sides.swapHorizontally(3));
    EXPECT_EQ(sides.rows()[2], (Row{6, 5}));
    EXPECT_TRUE(sides.isChanged());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

TEST(OrderedTeamPairing, SavingDerivesTheBoardsSeatBySeat)
{
    TeamBench bench;
    ASSERT_TRUE(bench.start(10, 3, false));
    OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
    ASSERT_EQ(pairing.rows().size(), 5);
    ASSERT_EQ(pairing.swapVertically(1, 5, true), OrderedTeamPairing::Swap::Done); // 1-10 ... 9-2
    bench.prompter.expect(1079);
    ASSERT_TRUE(pairing.save().ok());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_FALSE(pairing.isChanged());

    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    const TournamentData &d = reopened->data();
    EXPECT_EQ(d.teamMatches.value(1, MatchTable::PlayerB, 1), 10);
    EXPECT_EQ(d.teamMatches.value(1, MatchTable::PlayerB, 5), 2);
    EXPECT_EQ(d.teamSchedule.opponent(1, 1), 10);
    EXPECT_EQ(d.teamSchedule.opponent(1, 2), 9);
    // Match m seats its teams' A, B and C players at tables 3m-2 .. 3m.
    for (int m = 1; m <= 5; ++m) {
        const int a = d.teamMatches.value(1, MatchTable::PlayerA, m);
        const int b = d.teamMatches.value(1, MatchTable::PlayerB, m);
        for (int seat = 0; seat < 3; ++seat) {
            const int t = 3 * (m - 1) + seat + 1;
            EXPECT_EQ(d.matches.value(1, MatchTable::TableUsed, t), t);
            EXPECT_EQ(d.matches.value(1, MatchTable::PlayerA, t), 3 * (a - 1) + seat + 1) << t;
            EXPECT_EQ(d.matches.value(1, MatchTable::PlayerB, t), 3 * (b - 1) + seat + 1) << t;
        }
    }
    EXPECT_TRUE(bench.read(QStringLiteral("log.dat")).contains("\"Ordered team pairing saved for round 1 "));
}

TEST(OrderedTeamPairing, ARepeatedMeetingIsAskedAbout)
{
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        SCOPED_TRACE(answer == Answer::Ok ? "OK" : "Cancel");
        TeamBench bench;
        ASSERT_TRUE(bench.start(6, 2, true));
        OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
        // Team 1 met team 2 in round 1; round 2 is 1-3, 2-5, 4-6.
        ASSERT_TRUE(pairing.swapHorizontally(2)); // row 2 is 5-2
        bench.prompter.expect(1624, answer);
        const OrderedTeamPairing::Swap swap = pairing.swapVertically(1, 2, true); // 1 meets 2, 5 meets 3
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        if (answer == Answer::Ok) {
            EXPECT_EQ(swap, OrderedTeamPairing::Swap::Done);
            EXPECT_EQ(pairing.rows()[0], (Row{1, 2}));
            EXPECT_EQ(pairing.warning(), QStringLiteral("Team 1") + bench.catalogue.message(823) +
                                             QStringLiteral("Team 2") + bench.catalogue.message(824) +
                                             QStringLiteral("1"));
        } else {
            EXPECT_EQ(swap, OrderedTeamPairing::Swap::Declined);
            EXPECT_EQ(pairing.rows()[0], (Row{1, 3}));
            EXPECT_TRUE(pairing.warning().isEmpty());
        }
    }
}

TEST(OrderedTeamPairing, ResultsGoWhereTheEntrantsChange)
{
    TeamBench bench;
    ASSERT_TRUE(bench.start(6, 2, true));
    TournamentData &d = bench.session->mutableData();
    // Results already in round 2: match 3 (4-6) and its boards 5, 6, and board 1.
    d.teamMatches.setValue(2, MatchTable::GamesWonA, 3, 2);
    d.teamSchedule.setMatchPoints(2, 4, 3);
    for (int t : {1, 5, 6})
        d.matches.setValue(2, MatchTable::GamesWonB, t, 2);
    d.schedule.setOpponent(2, 1, 5);
    d.schedule.setMatchPoints(2, 1, 0);
    d.schedule.setMatchPoints(2, 5, 3);

    OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
    ASSERT_EQ(pairing.swapVertically(1, 2, true), OrderedTeamPairing::Swap::Done); // 1-5, 2-3: new meetings
    bench.prompter.expect(1079);
    ASSERT_TRUE(pairing.save().ok());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(d.teamMatches.value(2, MatchTable::GamesWonA, 3), 2); // 4-6 unchanged
    EXPECT_EQ(d.teamSchedule.matchPoints(2, 4), 3);
    EXPECT_EQ(d.matches.value(2, MatchTable::GamesWonB, 5), 2);
    EXPECT_EQ(d.matches.value(2, MatchTable::GamesWonB, 1), 0); // players 1 and 9 now
    EXPECT_EQ(d.schedule.opponent(2, 1), 0);
    EXPECT_EQ(d.schedule.matchPoints(2, 5), 0);
}

TEST(OrderedTeamPairing, ASwapWithAnEmptyPlaceOnlyBeeps)
{
    TeamBench bench;
    ASSERT_TRUE(bench.start(6, 2, false));
    bench.session->mutableData().teamMatches.setValue(1, MatchTable::PlayerB, 2, 0);
    OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_EQ(pairing.swapVertically(1, 2, false), OrderedTeamPairing::Swap::Missing);
    EXPECT_FALSE(pairing.swapHorizontally(2));
    EXPECT_FALSE(pairing.swapHorizontally(4));
    EXPECT_FALSE(pairing.isChanged());
    EXPECT_EQ(bench.prompter.beeps(), 3);
}

// Round 2 re-paired in another window while the rows were held: the save
// says so, writes nothing over it and takes the rows afresh; the window's
// own saves that follow are its own work and go through.
TEST(OrderedTeamPairing, ARoundAnotherWindowRepairedIsNotWrittenOver)
{
    TeamBench bench;
    ASSERT_TRUE(bench.start(6, 2, true));
    OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
    ASSERT_TRUE(pairing.swapHorizontally(1));
    TournamentData &d = bench.session->mutableData();
    d.teamMatches.setValue(2, MatchTable::PlayerB, 1, 5);
    d.teamMatches.setValue(2, MatchTable::PlayerB, 2, 3);
    TeamBoards::derive(d, 2);
    ASSERT_TRUE(bench.session->saveMatchTables());
    const TeamBench::Held held = bench.held();

    const Status overtaken = bench.saveRefused(pairing);
    ASSERT_FALSE(overtaken.ok());
    EXPECT_EQ(overtaken.failure().messageNumber, OrderedTeamPairing::Overtaken);
    bench.expectHeld(held);
    EXPECT_FALSE(pairing.isChanged());
    EXPECT_EQ(pairing.rows(), QList<Row>({{1, 5}, {2, 3}, {4, 6}}));

    for (const int match : {1, 2}) {
        SCOPED_TRACE(match);
        ASSERT_TRUE(pairing.swapHorizontally(match));
        bench.saveThrough(pairing);
    }
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data().teamMatches.value(2, MatchTable::PlayerA, 1), 5);
    EXPECT_EQ(reopened->data().teamMatches.value(2, MatchTable::PlayerA, 2), 3);
}

// Another window deleted the round's pairing and left it unpaired since the
// rows were taken: the save says so (not that the pairing was changed) and
// writes nothing.
TEST(OrderedTeamPairing, ARoundAnotherWindowDeletedIsToldDeleted)
{
    expectRefusedAfter(
        [](TournamentSession &session) {
            TournamentData &d = session.mutableData();
            d.teamMatches.clearRound(2);
            d.teamSchedule.clearRound(2);
            d.matches.clearRound(2);
            d.schedule.clearRound(2);
            d.roundStatus.currentRound = 1;
            ASSERT_TRUE(session.saveMatchTables());
            ASSERT_TRUE(session.saveSchedules());
            ASSERT_TRUE(session.saveRoundStatus());
        },
        QStringLiteral("The pairing of round 2 was deleted in another window"),
        QStringLiteral("has not been paired again"), QStringLiteral("was changed"));
}

// Another window entered every result of the round, which completed it,
// since the rows were taken: the save names the results entered (the
// pairing itself is as it was), writes nothing, and the rows are the round
// as it stands.
TEST(OrderedTeamPairing, ARoundCompletedBesideIsToldByItsResults)
{
    expectRefusedAfter(
        [](TournamentSession &session) {
            TournamentData &d = session.mutableData();
            for (int m = 1; m <= 3; ++m)
                d.teamMatches.setValue(2, MatchTable::GamesWonA, m, 2);
            for (int t = 1; t <= d.matches.tableCount(); ++t)
                if (d.matches.isUsed(2, t))
                    d.matches.setValue(2, MatchTable::GamesWonA, t, 2);
            d.roundStatus.roundsCompleted = 2;
            ASSERT_TRUE(session.saveMatchTables());
            ASSERT_TRUE(session.saveRoundStatus());
        },
        QStringLiteral("While this window was open, another window changed the round"),
        QStringLiteral("a result was entered"), QStringLiteral("pairing of round 2 was changed"));
}

// The rows hold their teams by who they are: a team whose record another
// window gave to a new team meanwhile is named by the save, which writes
// nothing; the rows are then the round as it stands.
TEST(OrderedTeamPairing, ATeamGoneFromItsRecordIsNamedAndNothingWritten)
{
    TeamBench bench;
    ASSERT_TRUE(bench.start(6, 2, true));
    OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
    ASSERT_TRUE(pairing.swapHorizontally(1));
    TournamentData &d = bench.session->mutableData();
    const QString gone = d.teams[3].name;
    TeamRecord anew = d.teams[3];
    anew.identity = RecordIdentity{};
    anew.name = QStringLiteral("Newcomers");
    d.teams[3] = anew;
    bench.session->identifyRecords();
    ASSERT_TRUE(bench.session->saveTeams());
    const TeamBench::Held held = bench.held();

    const Status saved = bench.saveRefused(pairing);
    EXPECT_EQ(bench.prompter.shown().constLast().text, OvertakenWork::entrantGone(gone, false));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.failure().messageNumber, OrderedTeamPairing::Overtaken);
    bench.expectHeld(held);
    EXPECT_FALSE(pairing.isChanged());
    EXPECT_EQ(pairing.rows(), QList<Row>({{1, 3}, {2, 5}, {4, 6}}));
}

// What another window changes beside the rows after they were taken: a
// result entered at a match the swap never touches, a team dropped with its
// opponent winning, a player disqualified, a team deleted, a dropped team
// entered again. The save tells each in words and writes nothing: the result
// stays, the dropped team stays unpaired; the rows are taken afresh and a
// save made then keeps what came in beside.
TEST(OrderedTeamPairing, WhatCameInBesideIsToldAndKept)
{
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> before; // when the rows are taken
        std::function<void(TournamentData &)> beside;
        QString told;
    };
    const auto maximumWin = [](TournamentData &d, int match) {
        d.teamMatches.setValue(2, MatchTable::GamesWonA, match, 2);
        for (int t = 1; t <= d.matches.tableCount(); ++t) {
            const int a = d.matches.value(2, MatchTable::PlayerA, t);
            if (d.matches.isUsed(2, t) && a >= 1 &&
                d.players[a].teamNumber == d.teamMatches.value(2, MatchTable::PlayerA, match))
                d.matches.setValue(2, MatchTable::GamesWonA, t, 2);
        }
    };
    const QList<Case> cases = {
        {"a result at an untouched match",
         {},
         [&](TournamentData &d) { maximumWin(d, 3); },
         QStringLiteral("Round 2, match 3 (Team 4 - Team 6): a result was entered.")},
        {"a team dropped, its opponent winning",
         {},
         [&](TournamentData &d) {
             d.teams[6].status = 2;
             maximumWin(d, 3);
         },
         QStringLiteral("Team Team 6 was dropped.")},
        {"a player disqualified",
         {},
         [](TournamentData &d) { d.players[1].status = PlayerStatus::Disqualified; },
         QStringLiteral(" was disqualified.")},
        {"a team deleted",
         {},
         [](TournamentData &d) { d.teams[4].status = PlayerStatus::Deleted; },
         QStringLiteral("Team Team 4 was deleted.")},
        {"a team entered again", [](TournamentData &d) { d.teams[6].status = 1; },
         [](TournamentData &d) { d.teams[6].status = PlayerStatus::Active; },
         QStringLiteral("Team Team 6 was entered again.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TeamBench bench;
        ASSERT_TRUE(bench.start(6, 2, true));
        TournamentData &d = bench.session->mutableData();
        if (c.before) {
            c.before(d);
            ASSERT_TRUE(bench.session->saveTeams());
        }
        OrderedTeamPairing pairing(*bench.session, bench.prompter, bench.catalogue);
        ASSERT_EQ(pairing.swapVertically(1, 2, false), OrderedTeamPairing::Swap::Done); // 2-3, 1-5
        ASSERT_TRUE(pairing.swapHorizontally(2));                                       // 5-1
        c.beside(d);
        ASSERT_TRUE(bench.session->saveTeams());
        ASSERT_TRUE(bench.session->savePlayers());
        ASSERT_TRUE(bench.session->saveMatchTables());
        const TeamBench::Held held = bench.held();
        const QByteArray schedule = bench.read(QStringLiteral("skem.dat"));

        const Status saved = bench.saveRefused(pairing);
        ASSERT_FALSE(bench.prompter.shown().isEmpty());
        EXPECT_TRUE(bench.prompter.shown().constLast().text.contains(c.told))
            << qPrintable(bench.prompter.shown().constLast().text);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.failure().messageNumber, OrderedTeamPairing::Overtaken);
        bench.expectHeld(held);
        EXPECT_EQ(bench.read(QStringLiteral("skem.dat")), schedule);
        EXPECT_FALSE(pairing.isChanged());
        EXPECT_EQ(pairing.rows(), QList<Row>({{1, 3}, {2, 5}, {4, 6}}));

        // Taken afresh, the rows are the organiser's to save: what came in
        // beside at the matches they leave alone stays.
        ASSERT_TRUE(pairing.swapHorizontally(1));
        bench.saveThrough(pairing);
        const std::unique_ptr<TournamentSession> reopened = bench.open();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->data().teamMatches.value(2, MatchTable::GamesWonA, 3),
                  d.teamMatches.value(2, MatchTable::GamesWonA, 3));
        EXPECT_EQ(reopened->data().teams[6].status, d.teams[6].status);
    }
}

} // namespace
} // namespace scv
