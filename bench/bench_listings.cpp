/*
 * Times buildPairingsByPlayer on a tournament held in memory, with no file read or written.
 * fullRound seats the shuffled players at the tables of round 3, and the benchmark builds the
 * listing of that round again in each iteration from the same constant data.
 */
#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "listings/ListingContext.h"
#include "listings/PairingsByPlayerListing.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace scv;

namespace {

// A full tournament: 998 players paired in round 3 of 5, two rounds completed.
TournamentData fullRound()
{
    TournamentData data;
    data.header.maxRounds = 5;
    data.header.tableOffset = 100;
    data.roundStatus.currentRound = 3;
    data.roundStatus.roundsCompleted = 2;
    // Both tables are sized for five rounds before any value is set; only round 3 is filled.
    data.matches.reset(TableCapacity, 5);
    data.schedule.reset(PlayerCapacity, 5);
    // A fixed seed, so that repeated runs of one build time the same names, points and seating.
    std::mt19937 random(7);
    const QStringList first = {QStringLiteral("Ada"),  QStringLiteral("bram"), QStringLiteral("Cleo"),
                               QStringLiteral("Dirk"), QStringLiteral("Elsa"), QStringLiteral("Finn")};
    for (int n = 1; n <= PlayerCapacity; ++n) {
        PlayerRecord player;
        player.displayName = first[int(random() % first.size())] + QStringLiteral(" Player%1").arg(random() % 100000);
        player.points = int(random() % 7);
        data.players.append(player);
    }
    std::vector<int> order(PlayerCapacity);
    // Player numbers start at 1, vector indexes at 0: order[0] is player 1 until the shuffle.
    for (int n = 0; n < PlayerCapacity; ++n)
        order[std::size_t(n)] = n + 1;
    std::shuffle(order.begin(), order.end(), random);
    // Slot 1 seats order[0] and order[1], slot 2 order[2] and order[3], so nobody sits twice; this
    // needs 2 * TableCapacity to be at most PlayerCapacity.
    for (int slot = 1; slot <= TableCapacity; ++slot) {
        const int a = order[std::size_t(2 * slot - 2)];
        const int b = order[std::size_t(2 * slot - 1)];
        data.matches.setValue(3, MatchTable::TableUsed, slot, slot);
        data.matches.setValue(3, MatchTable::PlayerA, slot, a);
        data.matches.setValue(3, MatchTable::PlayerB, slot, b);
        // Set for both players, so that the schedule agrees with the match table from either side.
        data.schedule.setOpponent(3, a, b);
        data.schedule.setOpponent(3, b, a);
    }
    return data;
}

} // namespace

// The pairings by player of a 998-player round: what the organiser waits for
// after every pairing. Goal: under 20 ms.
static void BM_PairingsByPlayer998(benchmark::State &state)
{
    const TournamentData data = fullRound();
    const MessageCatalogue catalogue;
    const ListingContext context(data, catalogue);
    for (auto _ : state) {
        ListingGrid grid = buildPairingsByPlayer(context, 3);
        benchmark::DoNotOptimize(grid.rows.size());
    }
}
BENCHMARK(BM_PairingsByPlayer998)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
