// Ordered pod pairing on a real draft tournament: the drags of the shown pod
// are never written over pairs another window made for that pod, or over a
// round it took back, meanwhile; the window's own saves that follow go
// through; the drags follow their players numbered anew.

#include "pairing/OrderedPodPairing.h"

#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Cell = OrderedPodPairing::Cell;

// Sixteen players in two pods of eight (1-8, 9-16) valid from round 1; round
// 1 played 1-2, 3-4 ...; round 2 paired: pod 1 as 1-3, 2-4, 5-7, 6-8 at
// tables 1 to 4, pod 2 all on emergency byes.
PairedEvent roundTwoWithByedPod()
{
    return {16, 0, [](TournamentData &d) {
                SessionFixture::seatTwoPodsOfEight(d);
                for (int t = 1; t <= 8; ++t)
                    MatchResult::store(d, 1, t, {2, 0, 0});
                SessionFixture::pairPodOneByeingPodTwo(d);
                d.roundStatus.currentRound = 2;
                d.roundStatus.roundsCompleted = 1;
                d.roundStatus.resultsRound = 1;
            }};
}

// The tournament of roundTwoWithByedPod() open, and its ordered pod pairing.
struct PodBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;
    SeededRandom random{3};
    std::unique_ptr<OrderedPodPairing> pairing;

    bool start()
    {
        if (!writeEvent(roundTwoWithByedPod()))
            return false;
        session = open();
        return session != nullptr;
    }
    // The pairing with its rows filled.
    OrderedPodPairing &fill()
    {
        pairing = std::make_unique<OrderedPodPairing>(*session, prompter, catalogue, random);
        pairing->load(false);
        return *pairing;
    }
    // A save answered by message (0: none) with outcome.
    void expectSave(int message, OrderedPodPairing::SaveOutcome outcome)
    {
        prompter.expect(message);
        EXPECT_EQ(pairing->save(), outcome);
        EXPECT_TRUE(prompter.verify()) << qPrintable(prompter.problems().join(QLatin1Char('\n')));
    }
    // What the last message told.
    QString told() const { return prompter.shown().isEmpty() ? QString() : prompter.shown().constLast().text; }
    // The files named, as a refused save must leave them.
    QList<QByteArray> held(const QStringList &files) const
    {
        QList<QByteArray> contents;
        for (const QString &file : files)
            contents.append(read(file));
        return contents;
    }
    void expectHeld(const QStringList &files, const QList<QByteArray> &contents) const
    {
        for (qsizetype i = 0; i < files.size(); ++i)
            EXPECT_EQ(read(files.at(i)), contents.at(i)) << qPrintable(files.at(i));
    }
    // A save refused with no question asked, which leaves the files named as
    // they were: what it told.
    QString saveRefused(const QStringList &files)
    {
        const QList<QByteArray> contents = held(files);
        expectSave(0, OrderedPodPairing::SaveOutcome::Overtaken);
        expectHeld(files, contents);
        return told();
    }
};

int rowOf(const OrderedPodPairing &pairing, int player)
{
    for (int r = 1; r <= 8; ++r)
        if (pairing.rows()[std::size_t(r - 1)].player == player)
            return r;
    return 0;
}

TEST(OrderedPodPairing, DragsOverAPodAnotherWindowChangedAreNotSaved)
{
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> elsewhere;
        bool stillPaired;
    };
    const Case cases[] = {
        {"the pod paired elsewhere",
         [](TournamentData &d) {
             const int pairs[4][2] = {{9, 11}, {10, 12}, {13, 15}, {14, 16}};
             for (int t = 5; t <= 8; ++t) {
                 d.matches.setValue(2, MatchTable::TableUsed, t, t);
                 d.matches.setValue(2, MatchTable::PlayerA, t, pairs[t - 5][0]);
                 d.matches.setValue(2, MatchTable::PlayerB, t, pairs[t - 5][1]);
             }
             for (int p = 9; p <= 16; ++p) {
                 d.schedule.setOpponent(2, p, 0);
                 d.schedule.setMatchPoints(2, p, 0);
             }
         },
         true},
        {"the round taken back elsewhere",
         [](TournamentData &d) {
             d.matches.clearRound(2);
             d.schedule.clearRound(2);
             d.roundStatus.currentRound = 1;
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PodBench bench;
        ASSERT_TRUE(bench.start());
        TournamentSession *session = bench.session.get();
        OrderedPodPairing &pairing = bench.fill();
        ASSERT_TRUE(pairing.showPod(2));
        pairing.pair(rowOf(pairing, 9), rowOf(pairing, 12));
        ASSERT_EQ(pairing.rows()[std::size_t(rowOf(pairing, 9) - 1)].opponent, 12);

        c.elsewhere(session->mutableData());
        ASSERT_TRUE(session->saveMatchTables());
        ASSERT_TRUE(session->saveSchedules());
        ASSERT_TRUE(session->saveRoundStatus());
        const QStringList files = {QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("log.dat")};
        const QList<QByteArray> held = bench.held(files);

        bench.expectSave(0, OrderedPodPairing::SaveOutcome::Overtaken);
        // Told by what happened: the pairing changed, or deleted and left so.
        const QString told = bench.told();
        EXPECT_EQ(told.contains(QStringLiteral("was changed in another window")), c.stillPaired) << qPrintable(told);
        EXPECT_EQ(told.contains(QStringLiteral("was deleted in another window")), !c.stillPaired) << qPrintable(told);
        bench.expectHeld(files, held);
        EXPECT_FALSE(pairing.isChanged());
        if (!c.stillPaired)
            continue;
        // The pod as the other window paired it; the window's own save of a
        // drag made on it goes through.
        EXPECT_EQ(pairing.rows()[std::size_t(rowOf(pairing, 9) - 1)].opponent, 11);
        pairing.pair(rowOf(pairing, 9), rowOf(pairing, 13));
        pairing.pair(rowOf(pairing, 11), rowOf(pairing, 15));
        bench.expectSave(822, OrderedPodPairing::SaveOutcome::Saved);
        EXPECT_EQ(session->data().schedule.opponent(2, 9), 13);
        EXPECT_EQ(pairing.rows()[std::size_t(rowOf(pairing, 9) - 1)].cell, Cell::Opponent);
    }
}

// A drag made, then another window changes the tournament to Swiss pairing:
// the save names that change (its pods gone), not a draft of pods, and
// writes nothing.
TEST(OrderedPodPairing, DragsAfterAChangeToSwissAreToldSo)
{
    PodBench bench;
    ASSERT_TRUE(bench.start());
    TournamentSession *session = bench.session.get();
    OrderedPodPairing &pairing = bench.fill();
    ASSERT_TRUE(pairing.showPod(2));
    pairing.pair(rowOf(pairing, 9), rowOf(pairing, 12));
    session->mutableData().roundStatus.draftPods = 0;
    ASSERT_TRUE(session->saveRoundStatus());
    const QStringList files = {QStringLiteral("kamp.dat"), QStringLiteral("skem.dat")};

    const QString told = bench.saveRefused(files);
    EXPECT_TRUE(told.contains(QStringLiteral("changed to Swiss pairing in another window"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("draft pods"))) << qPrintable(told);
}

// Drags made in pod 1, then another window enters every result of its
// tables, which completes round 2 (pod 2 is on byes): the save names the
// results entered, not a pairing changed, and writes nothing.
TEST(OrderedPodPairing, DragsOverARoundCompletedBesideAreToldByItsResults)
{
    PodBench bench;
    ASSERT_TRUE(bench.start());
    TournamentSession *session = bench.session.get();
    OrderedPodPairing &pairing = bench.fill();
    pairing.pair(rowOf(pairing, 1), rowOf(pairing, 4));
    pairing.pair(rowOf(pairing, 2), rowOf(pairing, 3));
    ASSERT_EQ(pairing.rows()[std::size_t(rowOf(pairing, 1) - 1)].opponent, 4);
    TournamentData &d = session->mutableData();
    for (int t = 1; t <= 4; ++t)
        MatchResult::store(d, 2, t, {2, 0, 0});
    d.roundStatus.roundsCompleted = 2;
    ASSERT_TRUE(session->saveMatchTables());
    ASSERT_TRUE(session->saveSchedules());
    ASSERT_TRUE(session->saveRoundStatus());
    const QStringList files = {QStringLiteral("kamp.dat"), QStringLiteral("skem.dat")};

    const QString told = bench.saveRefused(files);
    EXPECT_TRUE(told.startsWith(QStringLiteral("While this window was open, another window changed the round")))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("Round 2, table 1 (Player 01 - Player 03): a result was entered.")))
        << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("pairing of round 2 was changed"))) << qPrintable(told);
    EXPECT_FALSE(pairing.isChanged());
}

// Players x and y change numbers, every reference to them with them, as a
// command that numbers the players anew leaves them.
void renumber(TournamentData &d, int x, int y)
{
    std::swap(d.players[x], d.players[y]);
    const auto other = [x, y](int n) { return n == x ? y : n == y ? x : n; };
    for (int pod = 1; pod <= d.pods.count(); ++pod)
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
            d.pods.setItem(pod, PodTable::FirstSeat + seat - 1, other(d.pods.seat(pod, seat)));
    for (int round = 1; round <= d.matches.roundCount(); ++round) {
        for (int t = 1; t <= d.matches.tableCount(); ++t)
            for (const int item : {MatchTable::PlayerA, MatchTable::PlayerB})
                d.matches.setValue(round, item, t, other(d.matches.value(round, item, t)));
        for (const int item : {ScheduleTable::Opponent, ScheduleTable::MatchPoints}) {
            const int atX = d.schedule.value(round, item, x);
            d.schedule.setValue(round, item, x, d.schedule.value(round, item, y));
            d.schedule.setValue(round, item, y, atX);
        }
        for (int p = 1; p <= d.playerCount(); ++p)
            d.schedule.setOpponent(round, p, other(d.schedule.opponent(round, p)));
    }
}

// A drag made, then another window numbers the pod's players anew (player 9
// becomes 10 and 10 becomes 9): the save pairs the players dragged, by who
// they are.
TEST(OrderedPodPairing, DragsFollowTheirPlayersNumberedAnew)
{
    PodBench bench;
    ASSERT_TRUE(bench.start());
    TournamentSession *session = bench.session.get();
    OrderedPodPairing &pairing = bench.fill();
    ASSERT_TRUE(pairing.showPod(2));
    const QString dragged = session->data().players[9].displayName;
    pairing.pair(rowOf(pairing, 9), rowOf(pairing, 12));
    pairing.pair(rowOf(pairing, 10), rowOf(pairing, 11));
    pairing.pair(rowOf(pairing, 13), rowOf(pairing, 15));
    pairing.pair(rowOf(pairing, 14), rowOf(pairing, 16));

    renumber(session->mutableData(), 9, 10);
    ASSERT_TRUE(session->savePlayers());
    ASSERT_TRUE(session->savePods());
    ASSERT_TRUE(session->saveMatchTables());
    ASSERT_TRUE(session->saveSchedules());
    ASSERT_EQ(session->data().players[10].displayName, dragged);

    bench.expectSave(822, OrderedPodPairing::SaveOutcome::Saved);
    const std::unique_ptr<TournamentSession> reopened = bench.open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data().schedule.opponent(2, 10), 12);
    EXPECT_EQ(reopened->data().schedule.opponent(2, 12), 10);
    EXPECT_EQ(reopened->data().schedule.opponent(2, 9), 11);
}

// What another window changes beside the shown pod after its rows were
// filled: a result entered at a table the drags never touch, a player
// dropped, disqualified, deleted or entered again. The save tells it in
// words and writes nothing; the pod is shown afresh, and the drags made again
// are saved with what came in beside kept.
TEST(OrderedPodPairing, WhatCameInBesideIsToldAndKept)
{
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> before; // when the rows are filled
        std::function<void(TournamentData &)> beside;
        QString told;
    };
    const QList<Case> cases = {
        {"a result at an untouched table",
         {},
         [](TournamentData &d) {
             MatchResult::store(d, 2, 3, {2, 0, 0});
         },
         QStringLiteral("Round 2, table 3 (Player 05 - Player 07): a result was entered.")},
        {"a player dropped",
         {},
         [](TournamentData &d) { d.players[6].status = 2; },
         QStringLiteral("Player 06 was dropped.")},
        {"a player disqualified",
         {},
         [](TournamentData &d) { d.players[7].status = PlayerStatus::Disqualified; },
         QStringLiteral("Player 07 was disqualified.")},
        {"a player deleted",
         {},
         [](TournamentData &d) { d.players[8].status = PlayerStatus::Deleted; },
         QStringLiteral("Player 08 was deleted.")},
        {"a player entered again", [](TournamentData &d) { d.players[5].status = 1; },
         [](TournamentData &d) { d.players[5].status = PlayerStatus::Active; },
         QStringLiteral("Player 05 was entered again.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PodBench bench;
        ASSERT_TRUE(bench.start());
        TournamentSession *session = bench.session.get();
        TournamentData &d = session->mutableData();
        if (c.before) {
            c.before(d);
            ASSERT_TRUE(session->savePlayers());
        }
        OrderedPodPairing &pairing = bench.fill();
        const auto drag = [&pairing] {
            pairing.pair(rowOf(pairing, 1), rowOf(pairing, 4));
            pairing.pair(rowOf(pairing, 2), rowOf(pairing, 3));
        };
        drag();
        ASSERT_EQ(pairing.rows()[std::size_t(rowOf(pairing, 1) - 1)].opponent, 4);

        c.beside(d);
        ASSERT_TRUE(session->saveMatchTables());
        ASSERT_TRUE(session->saveSchedules());
        ASSERT_TRUE(session->savePlayers());
        const QStringList files = {QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("delt.dat")};
        const QList<QByteArray> held = bench.held(files);

        bench.expectSave(0, OrderedPodPairing::SaveOutcome::Overtaken);
        ASSERT_FALSE(bench.prompter.shown().isEmpty());
        EXPECT_TRUE(bench.prompter.shown().constLast().text.contains(c.told))
            << qPrintable(bench.prompter.shown().constLast().text);
        bench.expectHeld(files, held);
        EXPECT_FALSE(pairing.isChanged());
        EXPECT_EQ(pairing.rows()[std::size_t(rowOf(pairing, 1) - 1)].opponent, 3);

        // Made again on the pod as it stands, the drags are saved and what
        // came in beside at the tables they leave alone stays.
        const QList<int> resultAtThree = {d.matches.value(2, MatchTable::GamesWonA, 3),
                                          d.matches.value(2, MatchTable::GamesWonB, 3)};
        drag();
        bench.expectSave(822, OrderedPodPairing::SaveOutcome::Saved);
        const std::unique_ptr<TournamentSession> reopened = bench.open();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->data().schedule.opponent(2, 1), 4);
        EXPECT_EQ((QList<int>{reopened->data().matches.value(2, MatchTable::GamesWonA, 3),
                              reopened->data().matches.value(2, MatchTable::GamesWonB, 3)}),
                  resultAtThree);
        for (int p = 5; p <= 8; ++p)
            EXPECT_EQ(reopened->data().players[p].status, d.players[p].status) << p;
    }
}

} // namespace
} // namespace scv
