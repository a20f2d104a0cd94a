/*
 * Runs draft events in memory to check how players are paired inside their pods. draft() deals and
 * seats the pods, pairNext() orders the seats, asks for a plan and writes it into the event, and
 * playRound() then stores the results, opponents and points that the next pairing reads. That
 * order matters, because a rematch can be recognised only from rounds already stored. Random steps
 * draw from seeds fixed in the tests, so a failing case can be run again. Some tests write the
 * history by hand to reach a state directly.
 */
#include "pairing/PodPairer.h"

#include "common/StandardRandom.h"
#include "files/TournamentData.h"
#include "pairing/PodMaking.h"
#include "pairing/PodSeats.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace scv;

namespace {

// A draft of `players` with pods made at random before round 1.
TournamentData draft(int players, std::uint64_t seed, int rounds = 6)
{
    TournamentData d;
    d.header.rounds = rounds;
    d.header.maxRounds = rounds;
    d.header.byePoints = 3;
    d.roundStatus.draftPods = 1;
    d.matches.reset(TableCapacity, rounds);
    d.schedule.reset(PlayerCapacity, rounds);
    for (int p = 1; p <= players; ++p) {
        PlayerRecord player;
        player.displayName = QStringLiteral("Player %1").arg(p);
        player.membershipNumber = FileVariant::fromNumber(1000 + p);
        d.players.append(player);
    }
    // Dealing and seating share one source, so an extra draw before or between them can change the
    // pods that a given seed produces.
    StandardRandom random(seed);
    Result<PodDeal> deal = dealPods(d, {}, false, random);
    d.pods = deal->pods;
    orderPodSeats(d, random);
    d.pods.setItem(1, PodTable::Extra, 1);
    return d;
}

// Gives 0 when no pod seats the player, so two unseated players would compare as equal.
int podOf(const TournamentData &d, int player)
{
    for (int pod = 1; pod <= d.pods.count(); ++pod)
        if (d.pods.seats(pod, player))
            return pod;
    return 0;
}

// Player A of every table wins 2-0; the round counts as completed.
void playRound(TournamentData &d, int round)
{
    // Two players to a table, rounded down: 15 players fill at most 7 tables.
    for (int t = 1; t <= d.playerCount() / 2; ++t) {
        if (!d.matches.isUsed(round, t))
            continue;
        const int a = d.matches.value(round, MatchTable::PlayerA, t);
        const int b = d.matches.value(round, MatchTable::PlayerB, t);
        d.matches.setValue(round, MatchTable::GamesWonA, t, 2);
        d.schedule.setOpponent(round, a, b);
        d.schedule.setOpponent(round, b, a);
        // Only the winner's points are written; player B keeps what the schedule already holds for
        // the round.
        d.schedule.setMatchPoints(round, a, 3);
    }
    // Adds the round to the running totals, including bye points, which pairNext() has already
    // stored. Calling this twice for one round would count its points twice.
    for (int p = 1; p <= d.playerCount(); ++p)
        d.players[p].points += d.schedule.matchPoints(round, p);
    d.roundStatus.currentRound = round;
    d.roundStatus.roundsCompleted = round;
}

Result<PodPairingPlan> pairNext(TournamentData &d, std::uint64_t seed, const PodPairingOptions &options = {})
{
    StandardRandom random(seed);
    orderPodSeats(d, random);
    Result<PodPairingPlan> plan = PodPairer(d, random).pair(options);
    // A failed plan goes back to the caller unapplied, though the seats have been put in order by
    // then.
    if (plan)
        applyPodPairing(d, plan.value());
    return plan;
}

// Looks at rounds 1 to upTo inclusive, from player a's side only. With upTo 0 the loop does not
// run and the answer is false, which suits round 1.
bool metBefore(const TournamentData &d, int a, int b, int upTo)
{
    for (int r = 1; r <= upTo; ++r)
        if (d.schedule.opponent(r, a) == b)
            return true;
    return false;
}

} // namespace

TEST(PodPairer, PodSizesDifferByOneLargerFirst)
{
    // Each expected list uses the fewest pods of at most eight seats and spreads the remainder
    // from the front: 33 players need five pods, 33 / 5 is 6 with 3 over, hence three pods of 7
    // and two of 6.
    const std::map<int, std::vector<int>> cases = {
        {14, {7, 7}},    {15, {8, 7}},       {16, {8, 8}},          {17, {6, 6, 5}},
        {20, {7, 7, 6}}, {25, {7, 6, 6, 6}}, {30, {8, 8, 7, 7}},    {33, {7, 7, 7, 6, 6}},
        {13, {7, 6}},    {8, {8}},           {40, {8, 8, 8, 8, 8}},
    };
    for (const auto &[players, sizes] : cases) {
        SCOPED_TRACE(players);
        EXPECT_EQ(podSizes(players), sizes);
    }
}

TEST(PodPairer, ThreeRoundsStayInsidePodsWithoutRematchesOverManySeeds)
{
    for (int players = 14; players <= 40; ++players) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << players << " players, seed " << seed);
            TournamentData d = draft(players, seed);
            for (int round = 1; round <= 3; ++round) {
                // Multiplying by 31 keeps the seeds of different rounds apart: seed 1 gives 32 to
                // 34, seed 2 gives 63 to 65.
                const Result<PodPairingPlan> plan = pairNext(d, seed * 31 + std::uint64_t(round));
                ASSERT_TRUE(plan) << plan.failure().messageNumber;
                std::set<int> seen;
                std::set<int> tables;
                for (const PodPairingPlan::Table &t : plan->tables) {
                    EXPECT_EQ(podOf(d, t.a), podOf(d, t.b)) << "pair across pods";
                    EXPECT_TRUE(seen.insert(t.a).second && seen.insert(t.b).second);
                    // The limit is the round before this one, since the plan for the current round
                    // has already been applied to d.
                    EXPECT_FALSE(metBefore(d, t.a, t.b, round - 1)) << t.a << " met " << t.b;
                    tables.insert(t.table);
                }
                for (int bye : plan->byes) {
                    // Byes go into the same set as the table players, so somebody both paired and
                    // given a bye fails here, and the size check below catches anybody left out.
                    EXPECT_TRUE(seen.insert(bye).second) << "bye to a paired player";
                    EXPECT_EQ(d.schedule.opponent(round, bye), ByeOpponent);
                    EXPECT_EQ(d.schedule.matchPoints(round, bye), 3);
                }
                EXPECT_EQ(int(seen.size()), players) << "every player paired or bye'd once";
                // Tables 1..k, none left empty between.
                EXPECT_EQ(tables.size(), plan->tables.size());
                // The set is sorted, so its last element is the highest table number. Tables 1, 2
                // and 4 would give 4 against a size of 3 and fail.
                EXPECT_EQ(tables.empty() ? 0 : *tables.rbegin(), int(tables.size()));
                // An odd pod gives one bye; round 1 of 8, 8, 7, 7 gives two.
                int oddPods = 0;
                for (int pod = 1; pod <= d.pods.count(); ++pod)
                    oddPods += d.pods.seated(pod) % 2;
                // A lower bound only: a plan with more byes than odd pods still passes.
                EXPECT_GE(int(plan->byes.size()), oddPods);
                playRound(d, round);
            }
        }
    }
}

TEST(PodPairer, OddPodByeGoesToFewestPointsWithoutAnEarlierBye)
{
    TournamentData d = draft(15, 3); // 8 and 7
    ASSERT_TRUE(pairNext(d, 1));
    playRound(d, 1);
    // Finds the pod of seven by its count, so the test does not depend on which pod number it
    // received.
    const int oddPod = d.pods.seated(1) == 7 ? 1 : 2;
    const Result<PodPairingPlan> plan = pairNext(d, 2);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->byes.size(), 1u);
    const int bye = plan->byes.front();
    EXPECT_EQ(podOf(d, bye), oddPod);
    EXPECT_NE(d.schedule.opponent(1, bye), ByeOpponent);
    // Nobody of that pod without a round-1 bye has fewer points.
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
        const int p = d.pods.seat(oddPod, seat);
        // Empty seats hold 0 and are skipped. A player who had the round 1 bye is left out as
        // well, since the bye must not go there again whatever the points.
        if (p > 0 && d.schedule.opponent(1, p) != ByeOpponent) {
            EXPECT_GE(d.players[p].points, d.players[bye].points);
        }
    }
}

TEST(PodPairer, AwardedByesComeFirstInEveryPod)
{
    TournamentData d = draft(16, 5);
    // Both pods hold eight players, so without the awards nobody would need a bye. Whether 3 and
    // 11 share a pod depends on the seed, which is why the number of byes is not checked.
    d.players[3].awardedByes = 1;
    d.players[11].awardedByes = 2;
    const Result<PodPairingPlan> plan = pairNext(d, 9);
    ASSERT_TRUE(plan);
    EXPECT_EQ(d.schedule.opponent(1, 3), ByeOpponent);
    EXPECT_EQ(d.schedule.opponent(1, 11), ByeOpponent);
    for (const PodPairingPlan::Table &t : plan->tables) {
        EXPECT_NE(t.a, 3);
        EXPECT_NE(t.b, 3);
    }
}

TEST(PodPairer, APodWhosePlayersAllMetGetsEmergencyByesAndTheOthersArePaired)
{
    TournamentData d = draft(16, 7);
    ASSERT_TRUE(pairNext(d, 1));
    playRound(d, 1);
    // Every two players of pod 1 met, each pair in a round of its own.
    std::vector<int> pod1;
    for (int s = 1; s <= PodTable::MaxSeats; ++s)
        pod1.push_back(d.pods.seat(1, s));
    // Eight players form 28 pairs and each takes a round of its own, so the six rounds of the
    // draft are too few. The tables, the schedule and the header must all grow together.
    d.matches.resize(TableCapacity, 40);
    d.schedule.resize(PlayerCapacity, 40);
    d.header.rounds = d.header.maxRounds = 40;
    int r = 1;
    for (std::size_t i = 0; i < pod1.size(); ++i)
        for (std::size_t j = i + 1; j < pod1.size(); ++j) {
            // Counting up before writing keeps round 1 as it was played. The pairs fill rounds 2
            // to 29, and the pairing under test is for round 30.
            ++r;
            d.schedule.setOpponent(r, pod1[i], pod1[j]);
            d.schedule.setOpponent(r, pod1[j], pod1[i]);
        }
    d.roundStatus.currentRound = d.roundStatus.roundsCompleted = r;
    const Result<PodPairingPlan> plan = pairNext(d, 4);
    ASSERT_TRUE(plan);
    // Compared as sets, because the order in which the byes are listed does not matter.
    EXPECT_EQ(std::set<int>(plan->emergencyByes.begin(), plan->emergencyByes.end()),
              std::set<int>(pod1.begin(), pod1.end()));
    EXPECT_EQ(plan->tables.size(), 4u); // pod 2 is paired
    EXPECT_EQ(plan->iterationLevel, 2);
    for (int p : pod1)
        EXPECT_EQ(d.schedule.opponent(r + 1, p), ByeOpponent);
}

TEST(PodPairer, ReorderingAtTheTenthAttemptFindsTheOnlyPairingOfFour)
{
    // Four players, 1 > 2 > 3 > 4 by points; 1 met 3 and 3 met 4: the Swiss
    // pass pairs 1-2 and strands 3 and 4 every time.
    TournamentData d = draft(16, 11);
    playRound(d, 1);
    // Player 3 needs two earlier opponents, one in each round, so two rounds must count as
    // completed and round 3 is the one paired.
    d.roundStatus.currentRound = d.roundStatus.roundsCompleted = 2;
    // Replaces the two dealt pods with a single pod holding players 1 to 4. The seated count is
    // written by hand along with the seats.
    d.pods.reset(1);
    for (int s = 1; s <= 4; ++s)
        d.pods.setItem(1, PodTable::FirstSeat + s - 1, s);
    d.pods.setItem(1, PodTable::SeatedCount, 4);
    d.pods.setItem(1, PodTable::Extra, 1);
    for (int p = 1; p <= 16; ++p) {
        // The other twelve are deleted so that only these four are left to pair. Points run 9, 8,
        // 7, 6 without a tie, so chance cannot alter their order.
        d.players[p].status = p <= 4 ? PlayerStatus::Active : PlayerStatus::Deleted;
        d.players[p].points = 10 - p;
    }
    d.schedule.clearRound(1);
    d.schedule.clearRound(2);
    d.schedule.setOpponent(1, 1, 3);
    d.schedule.setOpponent(1, 3, 1);
    d.schedule.setOpponent(2, 3, 4);
    d.schedule.setOpponent(2, 4, 3);
    const Result<PodPairingPlan> plan = pairNext(d, 5);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->iterationLevel, 3);
    EXPECT_EQ(plan->levelThreeRuns, 1);
    EXPECT_EQ(plan->failedLevelThreeRuns, 0);
    ASSERT_EQ(plan->tables.size(), 2u);
    std::set<std::set<int>> pairs;
    for (const PodPairingPlan::Table &t : plan->tables)
        pairs.insert({t.a, t.b});
    // Of the three ways to pair four players, 1-2 with 3-4 and 1-3 with 2-4 each contain a
    // rematch, which leaves this one. Inner sets ignore who is player A.
    EXPECT_EQ(pairs, (std::set<std::set<int>>{{1, 4}, {2, 3}}));
}

TEST(PodPairer, RepairingOnePodLeavesTheOtherPodsTables)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        TournamentData d = draft(23, seed); // 8, 8, 7
        ASSERT_TRUE(pairNext(d, seed));
        playRound(d, 1);
        ASSERT_TRUE(pairNext(d, seed + 100));
        // Round 2 is paired but not played, so playRound() has not moved the current round on; it
        // is set here before the pod is paired again.
        d.roundStatus.currentRound = 2;
        const MatchTable before = d.matches;
        StandardRandom random(seed + 200);
        TournamentData after = d;
        // The new pairing is written into the copy, while d keeps the old state for the
        // comparisons below.
        const Result<std::vector<PodPairingPlan::Table>> tables = PodPairer(d, random).repairPod(3, after);
        ASSERT_TRUE(tables) << tables.failure().messageNumber;
        EXPECT_EQ(tables->size(), 3u);
        // Every table of pods 1 and 2 is as it was.
        for (int t = 1; t <= 11; ++t) {
            const int a = before.value(2, MatchTable::PlayerA, t);
            // Skips unused tables and those of pod 3, the only ones allowed to change.
            if (a < 1 || podOf(d, a) == 3)
                continue;
            for (int item = 1; item <= MatchTable::ItemCount; ++item)
                EXPECT_EQ(after.matches.value(2, item, t), before.value(2, item, t));
        }
        int byes = 0;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int p = d.pods.seat(3, seat);
            if (p > 0 && after.schedule.opponent(2, p) == ByeOpponent)
                ++byes;
            if (p > 0 && after.schedule.opponent(2, p) != ByeOpponent) {
                // Only round 1 counts as history, because round 2 is being replaced and its old
                // pairs may come back.
                EXPECT_FALSE(metBefore(d, p, after.schedule.opponent(2, p), 1));
            }
        }
        // Seven players make three tables and leave one over.
        EXPECT_EQ(byes, 1);
    }
}
