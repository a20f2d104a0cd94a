// Properties every Swiss pairing must hold, over many seeds and event sizes.

#include "engine/pairing/SwissFixture.h"
#include "registration/StatusChanges.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace scv {
namespace {

using testing::SwissFixture;

// Plays seeded random Swiss events of up to eight rounds and checks each pairing that succeeds
// against the rules it has to keep. runEvent owns the loop: it upsets the field with drops and a
// cut, copies the tournament, ranks it, asks the fixture for the next pairing, and hands plan and
// copy to checkPlan. Only then may a player leave, and the results are played for the next round.
// The copy matters because the rules are judged on the history before the new round was applied.
// One random source drives a whole event, so a seed reproduces a failure, and a fatal assertion
// ends the event at once.
struct Variant
{
    int players = 8;
    bool cut = false;
    bool reset = false;
    bool randomTables = false;
};

// Looks only at a's side of the schedule, from round start through the last completed round. With
// start one past the completed rounds the loop does not run and nobody counts as met.
bool metInWindow(const TournamentData &data, int a, int b, int start)
{
    for (int k = start; k <= data.roundStatus.roundsCompleted; ++k)
        if (data.schedule.opponent(k, a) == b)
            return true;
    return false;
}

// A bye counts as regular only in a round beyond the player's awarded byes. With awardedByes 2,
// byes in rounds 1 and 2 are passed over, while one in round 3 makes this true.
bool hadRegularBye(const TournamentData &data, int player, int start)
{
    for (int k = start; k <= data.roundStatus.roundsCompleted; ++k)
        if (data.players[player].awardedByes < k && data.schedule.opponent(k, player) == ByeOpponent)
            return true;
    return false;
}

// Checks one plan against the data as it was before the plan was applied.
void checkPlan(const TournamentData &before, const std::vector<RankedEntry> &ranking, const SwissPairingPlan &plan,
               bool orderedTables)
{
    const int round = plan.round;
    const int start = plan.controlStart;
    // Counts both seats of each table, so a player placed twice shows up as 2 and one left out as
    // 0.
    std::map<int, int> seen; // player -> times placed
    for (const auto &table : plan.tables) {
        ++seen[table.a];
        ++seen[table.b];
    }
    // The set drops duplicates. Equal size, lowest number 1 and highest number equal to the count
    // together prove that the tables are numbered 1 to n without gap or repeat.
    std::set<int> tableNumbers;
    for (const auto &table : plan.tables)
        tableNumbers.insert(table.table);
    // A failed ASSERT in this void helper returns from checkPlan alone. The caller has to look at
    // HasFatalFailure to stop the event.
    ASSERT_EQ(int(tableNumbers.size()), int(plan.tables.size()));
    if (!plan.tables.empty()) {
        EXPECT_EQ(*tableNumbers.begin(), 1);
        EXPECT_EQ(*tableNumbers.rbegin(), int(plan.tables.size()));
    }
    std::map<int, SwissPairingPlan::ScheduleEntry> byes;
    for (const auto &entry : plan.schedule)
        byes[entry.entrant] = entry;

    int regularByes = 0;
    for (int p = 1; p <= before.playerCount(); ++p) {
        SCOPED_TRACE(QStringLiteral("player %1 round %2").arg(p).arg(round).toStdString());
        const PlayerRecord &player = before.players[p];
        // A player who is no longer active may appear neither at a table nor among the byes, even
        // if he still has awarded byes left.
        if (player.status != PlayerStatus::Active) {
            EXPECT_EQ(seen.count(p), 0u);
            EXPECT_EQ(byes.count(p), 0u);
            continue;
        }
        // Awarded byes cover rounds 1 to awardedByes, so a player with 2 has to sit out rounds 1
        // and 2 with the header's bye points. These byes are kept apart from the regular one and
        // do not add to regularByes.
        if (player.awardedByes >= round) {
            ASSERT_EQ(byes.count(p), 1u);
            EXPECT_EQ(byes[p].opponent, ByeOpponent);
            EXPECT_EQ(byes[p].points, before.header.byePoints);
            EXPECT_EQ(seen.count(p), 0u);
            continue;
        }
        if (byes.count(p)) {
            ++regularByes;
            EXPECT_EQ(p, plan.regularBye);
            EXPECT_EQ(seen.count(p), 0u);
        } else {
            // Indexing the map yields 0 for a player who was never placed, so a forgotten player
            // fails here as surely as one seated twice.
            EXPECT_EQ(seen[p], 1);
        }
    }
    EXPECT_LE(regularByes, 1);

    std::map<int, int> key;
    for (const RankedEntry &place : ranking)
        key[place.number] = place.key;

    // The choice of the regular bye is judged only once a round is completed. Before that there
    // are no earlier byes to compare.
    if (plan.regularBye > 0 && before.roundStatus.roundsCompleted > 0) {
        EXPECT_FALSE(hadRegularBye(before, plan.regularBye, start));
        for (int p = 1; p <= before.playerCount(); ++p) {
            const PlayerRecord &player = before.players[p];
            if (player.status == PlayerStatus::Active && player.awardedByes < round &&
                !hadRegularBye(before, p, start)) {
                // Ties pass: with eligible keys 6, 3 and 3 either player on 3 may take the bye,
                // but the one on 6 may not.
                EXPECT_GE(key[p], key[plan.regularBye]) << "player " << p << " was eligible with a lower key";
            }
        }
    }

    for (const auto &table : plan.tables) {
        EXPECT_FALSE(metInWindow(before, table.a, table.b, start))
            << table.a << " and " << table.b << " met again in round " << round;
    }

    if (!orderedTables || before.roundStatus.roundsCompleted == 0)
        return;
    // Flattens the tables into pairing positions, A then B. This works only when table order is
    // pairing order, which is why random tables have returned above.
    std::vector<int> order;
    for (const auto &table : plan.tables) {
        order.push_back(table.a);
        order.push_back(table.b);
    }
    const int n = int(order.size());

    // The perfect check at its positions.
    if (plan.lNumber < SwissPairingOrder::MaxRestarts && n > 7) {
        // The last position checked shrinks as lNumber rises. With n = 20 it is 19 below 11, 9
        // from 11 to 16, and 5 from 17 on.
        int last = n - 1;
        if (plan.lNumber >= 17)
            last = 5;
        else if (plan.lNumber >= 11)
            last = n / 2 - 1;
        // Positions count from 1, so i = 3 compares positions 2 and 3: the partner of one pair
        // with the A of the next. Keys may stay level across that border but not rise.
        for (int i = 3; i <= last; i += 2) {
            EXPECT_GE(key[order[std::size_t(i - 2)]], key[order[std::size_t(i - 1)]]) << "position " << i;
        }
    }

    // Greedy: each A holds the top key left, each partner the top key among
    // those A has not met (the first of them when that key is 0 or less).
    if (plan.iterationLevel != 0)
        return;
    // Keeps the ranking order while dropping those not at a table, such as the bye. The front is
    // therefore taken as the highest key still unpaired.
    std::vector<int> remaining;
    for (const RankedEntry &place : ranking)
        if (std::find(order.begin(), order.end(), place.number) != order.end())
            remaining.push_back(place.number);
    for (int k = 0; k < n / 2; ++k) {
        const int a = order[std::size_t(2 * k)];
        const int b = order[std::size_t(2 * k + 1)];
        int top = key[remaining.front()];
        // Compares keys and not players, since any one of those tied on the top key may be drawn
        // as A.
        EXPECT_EQ(key[a], top) << "A of pair " << k + 1;
        remaining.erase(std::find(remaining.begin(), remaining.end(), a));
        std::vector<int> candidates;
        for (int c : remaining)
            if (!metInWindow(before, a, c, start))
                candidates.push_back(c);
        // Guards the front() below, which is undefined on an empty vector. A plan at iteration
        // level 0 must have found an unmet partner for each A.
        ASSERT_FALSE(candidates.empty());
        top = key[candidates.front()];
        EXPECT_EQ(key[b], top) << "partner of pair " << k + 1;
        // Among positive keys a tie may be broken either way, but at 0 or below the partner has to
        // be the first candidate in ranking order.
        if (top <= 0 && remaining.size() > 1) {
            EXPECT_EQ(b, candidates.front());
        }
        remaining.erase(std::find(remaining.begin(), remaining.end(), b));
    }
}

// Now and then a player leaves the round just paired before his result is
// in, settled as the players window settles it: his opponent wins, both
// leave, or the opponent gets the bye.
void leaveDuringTheRound(TournamentData &data, RandomSource &random, int players)
{
    // Goes on for one draw in four. A random player is then picked, and the round stays as it is
    // if he has no open seat or is already out.
    if (random.nextBelow(4) != 0)
        return;
    const int p = 1 + random.nextBelow(players);
    const std::optional<StatusChanges::PendingSeat> seat = StatusChanges::pendingSeat(data, p);
    if (!seat || seat->resultIn || data.players[p].status != PlayerStatus::Active)
        return;
    switch (random.nextBelow(3)) {
    case 0:
        StatusChanges::opponentWinsByMaximum(data, p, *seat);
        break;
    case 1:
        StatusChanges::bothLeave(data, p, *seat);
        break;
    default:
        StatusChanges::orderedBye(data, p, *seat);
        break;
    }
}

// An odd field in which every active player has had a bye before round.
bool everyoneHadABye(const TournamentData &data, int round)
{
    // Byes of both kinds count here, and from round 1 on, whatever the round from which the
    // pairing looks back. An even field returns false because it needs no bye.
    int active = 0;
    for (int p = 1; p <= data.playerCount(); ++p) {
        if (data.players[p].status != PlayerStatus::Active)
            continue;
        ++active;
        bool hadBye = data.players[p].awardedByes >= round;
        for (int r = 1; r < round; ++r)
            hadBye = hadBye || data.schedule.opponent(r, p) == ByeOpponent;
        if (!hadBye)
            return false;
    }
    return active % 2 == 1;
}

void runEvent(std::uint64_t seed, const Variant &variant)
{
    SCOPED_TRACE(QStringLiteral("seed %1 players %2 cut %3 reset %4")
                     .arg(seed)
                     .arg(variant.players)
                     .arg(variant.cut)
                     .arg(variant.reset)
                     .toStdString());
    // All later draws, for byes, drops, pairing and results, come from this one source in a fixed
    // order. Adding or moving a draw changes the events that the seeds stand for.
    StandardRandom random(seed);
    SwissFixture fixture(variant.players, 8);
    // A few awarded byes and drops make the counts uneven.
    for (int p = 1; p <= variant.players; ++p) {
        if (random.nextBelow(12) == 0)
            fixture.data.players[p].awardedByes = 1 + random.nextBelow(2);
    }
    for (int round = 1; round <= 8; ++round) {
        // A player drops between rounds, as the players window drops him.
        if (round > 1 && random.nextBelow(3) == 0) {
            // The player is drawn whether or not he is still active. If he is already out, nobody
            // drops this round.
            const int p = 1 + random.nextBelow(variant.players);
            if (fixture.data.players[p].status == PlayerStatus::Active)
                StatusChanges::dropSimply(fixture.data, p, false);
        }
        if (variant.cut && round == 4 && variant.players > 8)
            fixture.cut(variant.players / 2, variant.reset);
        int active = 0;
        for (const PlayerRecord &player : fixture.data.players)
            active += player.status == PlayerStatus::Active ? 1 : 0;
        if (active < 4)
            return; // too few left for a Swiss round
        // Has to be taken before pairNext, which works on the fixture's own data. checkPlan and
        // the comparison of the matches after a failure both rely on the earlier state.
        const TournamentData before = fixture.data;
        const std::vector<RankedEntry> ranking = fixture.ranking();
        SwissPairingOptions options;
        options.randomTables = variant.randomTables;
        options.repairingStartText = 1;
        const Result<SwissPairingPlan> plan = fixture.pairNext(random, options);
        if (!plan) {
            // Small events run out of new opponents, or, once players left
            // during rounds, of players without a bye; those are the only ways to fail.
            if (plan.failure().messageNumber == PairingFailure::Critical) {
                ASSERT_TRUE(everyoneHadABye(fixture.data, round))
                    << "round " << round << " " << plan.failure().detail.toStdString();
            } else {
                ASSERT_EQ(plan.failure().messageNumber, PairingFailure::NotPossible)
                    << "round " << round << " " << plan.failure().detail.toStdString();
            }
            // A refused pairing must leave the match table as it was.
            EXPECT_EQ(fixture.data.matches, before.matches);
            return;
        }
        checkPlan(before, ranking, plan.value(), !variant.randomTables);
        if (::testing::Test::HasFatalFailure())
            return;
        // Has to come between pairing and playRound, because a seat is only pending while its
        // result is not in.
        leaveDuringTheRound(fixture.data, random, variant.players);
        fixture.playRound(random);
    }
}

TEST(SwissPairerProperty, HoldsForManySeedsAndSizes)
{
    const int smallSizes[] = {8, 9, 31, 64};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        for (int size : smallSizes) {
            Variant variant;
            variant.players = size;
            // The seed modulo 3 picks the mode: 0 plays without a cut, 1 cuts without reset, 2
            // cuts with reset. Seed 7 gives 1, and as a multiple of 7 it also uses random tables.
            variant.cut = seed % 3 != 0;
            variant.reset = seed % 3 == 2;
            variant.randomTables = seed % 7 == 0;
            // The sizes are far below 7919, so no two runs share a seed: seed 1 gives 7927 for 8
            // players and 7928 for 9.
            runEvent(seed * 7919 + std::uint64_t(size), variant);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(SwissPairerProperty, HoldsForTheLargestEvent)
{
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Variant variant;
        // Random tables stay off here, so the order checks apply to all six seeds. The cuts before
        // round 4 go down to 499 players.
        variant.players = 998;
        variant.cut = seed % 3 != 0;
        variant.reset = seed % 3 == 2;
        runEvent(seed, variant);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace scv
