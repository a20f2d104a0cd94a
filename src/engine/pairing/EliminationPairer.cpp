/*
 * Draws the next knock-out round and writes it into the tournament. The pairer only reads: it
 * collects the active players, works out how many must play, puts those in a row of positions and
 * returns a plan of tables and byes, or a failure. A second step turns such a plan into match and
 * schedule records, and the last function joins the two, so the records are touched only once a
 * complete plan exists. A plan holds bare player numbers, so it must be applied to the same
 * tournament data it was drawn from.
 */
#include "pairing/EliminationPairer.h"

#include "files/TournamentData.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissPairingOrder.h"
#include "ports/RandomSource.h"

#include <algorithm>

namespace scv {

namespace {

// Takes the entry at position `at` out of the list and returns it.
int takeAt(std::vector<int> &list, int at)
{
    const int value = list[std::size_t(at)];
    list.erase(list.begin() + at);
    return value;
}

} // namespace

EliminationPairer::EliminationPairer(const TournamentData &data, RandomSource &random) : m_data(data), m_random(random)
{
}

int EliminationPairer::playingCount(int active)
{
    if (active < 2)
        return 0;
    // After the loop power is the largest power of two not above active. With 13 active it is 8,
    // so 2 * (13 - 8) = 10 play and 3 get byes; the 5 winners and the 3 byes leave 8 for the next
    // round.
    int power = 1;
    while (power * 2 <= active)
        power *= 2;
    if (power == active && active <= 512)
        return active;
    return 2 * (active - power);
}

int EliminationPairer::roundsFor(int players)
{
    if (players <= 2)
        return 1;
    int rounds = 0;
    int power = 1;
    // Counts the doublings until power reaches players: 5 players go through 2, 4 and 8 and need 3
    // rounds, and 8 players need 3 as well.
    while (power < players) {
        power *= 2;
        ++rounds;
    }
    return std::max(rounds, 2);
}

Result<EliminationPlan> EliminationPairer::pair() const
{
    using PlanResult = Result<EliminationPlan>;
    EliminationPlan plan;
    plan.round = m_data.roundStatus.currentRound + 1;
    plan.seed = m_random.seed();
    if (plan.round > m_data.matches.roundCount() || plan.round > m_data.schedule.roundCount())
        return PlanResult::fail(PairingFailure::Critical, QStringLiteral("round %1 beyond the tables").arg(plan.round));

    std::vector<int> active;
    for (int p = 1; p <= m_data.playerCount(); ++p) {
        if (m_data.players[p].status == PlayerStatus::Active)
            active.push_back(p);
    }
    if (active.size() <= 1)
        return PlanResult::fail(EliminationFailure::TooFewPlayers);
    const int playing = playingCount(int(active.size()));
    // Two players share a table, so half of those who play is the number of tables needed. The
    // schedule is addressed by player number, so the highest active number has to fit, not just
    // the count of active players.
    if (playing / 2 > m_data.matches.tableCount() ||
        std::any_of(active.begin(), active.end(), [&](int p) { return p > m_data.schedule.entrantCount(); }))
        return PlanResult::fail(PairingFailure::Critical, QStringLiteral("%1 players do not fit").arg(active.size()));

    std::vector<int> positions;
    if (m_data.header.circuitSeededElimination) {
        const bool anySeed =
            std::any_of(active.begin(), active.end(), [&](int p) { return m_data.players[p].startPoints > 0; });
        if (!anySeed)
            return PlanResult::fail(EliminationFailure::NoSeededPlayer);
        // Ascending by start points, equal start points in random order.
        struct Seed
        {
            int startPoints;
            int draw;
            int player;
        };
        std::vector<Seed> seeds;
        // The draw breaks ties in start points. Players who share the draw too keep the order of
        // their numbers, because the sort is stable and active was filled in ascending order.
        for (int p : active)
            seeds.push_back({m_data.players[p].startPoints, 1 + m_random.nextBelow(99), p});
        std::stable_sort(seeds.begin(), seeds.end(), [](const Seed &x, const Seed &y) {
            return x.startPoints != y.startPoints ? x.startPoints < y.startPoints : x.draw < y.draw;
        });
        std::vector<int> list;
        for (const Seed &s : seeds)
            list.push_back(s.player);
        // The best seeds get the byes.
        while (int(list.size()) > playing) {
            plan.byes.push_back(list.back());
            list.pop_back();
        }
        // A from the upper half, B from the lower half of what is left; the
        // last one left is B.
        while (!list.empty()) {
            // The list holds an even number here, so the picks come out in whole pairs. With 4
            // left, A is index 2 or 3 and B, from the 3 remaining, index 0; with 2 left, A is
            // index 1 and B the one that remains.
            const int count = int(list.size());
            const int upper = count / 2;
            positions.push_back(takeAt(list, upper + m_random.nextBelow(count - upper)));
            const int lower = int(list.size()) / 2;
            positions.push_back(takeAt(list, lower > 0 ? m_random.nextBelow(lower) : 0));
        }
    } else {
        // A random draw of the players who play; the rest get the byes.
        for (int i = 0; i < playing; ++i) {
            // Place i takes one of the players from i onwards, so those already drawn stay where
            // they are and nobody is drawn twice.
            const int at = i + m_random.nextBelow(int(active.size()) - i);
            std::swap(active[std::size_t(i)], active[std::size_t(at)]);
        }
        positions.assign(active.begin(), active.begin() + playing);
        plan.byes.assign(active.begin() + playing, active.end());
    }
    for (int k = 0; k < int(positions.size()) / 2; ++k)
        plan.tables.push_back({k + 1, positions[std::size_t(2 * k)], positions[std::size_t(2 * k + 1)]});
    std::sort(plan.byes.begin(), plan.byes.end());
    return plan;
}

void applyEliminationPairing(TournamentData &data, const EliminationPlan &plan)
{
    const int round = plan.round;
    // The loops below write only the tables and players of the plan, so whatever the round held
    // before has to go first or old pairs would remain beside the new ones.
    data.matches.clearRound(round);
    data.schedule.clearRound(round);
    for (const EliminationPlan::Table &t : plan.tables) {
        data.matches.setValue(round, MatchTable::TableUsed, t.table, t.table);
        data.matches.setValue(round, MatchTable::PlayerA, t.table, t.a);
        data.matches.setValue(round, MatchTable::PlayerB, t.table, t.b);
        data.schedule.setOpponent(round, t.a, t.b);
        data.schedule.setOpponent(round, t.b, t.a);
    }
    for (int player : plan.byes) {
        data.schedule.setOpponent(round, player, ByeOpponent);
        data.schedule.setMatchPoints(round, player, data.header.byePoints);
    }
}

Result<EliminationPlan> runEliminationRound(RoundHost &host, RandomSource &random)
{
    TournamentData &data = host.data();
    Result<EliminationPlan> plan = EliminationPairer(data, random).pair();
    if (!plan)
        return plan;
    const int round = data.roundStatus.roundsCompleted + 1;
    // A pairing whose files could not be saved is reported, not logged as
    // completed, and leaves the records as they were, as the files are.
    const TournamentData before = data;
    applyEliminationPairing(data, plan.value());
    host.recomputeStandings();
    const Status saved = host.updateRoundStatus();
    if (!saved) {
        data = before;
        return saved.failure();
    }
    (void)host.appendLog(QStringLiteral("Pairing of round %1 completed ").arg(round));
    return plan;
}

} // namespace scv
