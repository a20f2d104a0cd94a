// Standings of a full tournament: 998 players after 21 rounds, with drops.
#include "files/TournamentData.h"
#include "standings/StandingsEngine.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using namespace scv;

// Builds the same tournament on each call with the same argument, because the random numbers start
// from a fixed seed. The tiebreaker system changes only the header and the way games won are
// stored, not the pairings or outcomes.
TournamentData makeTournament(int tiebreakerSystem)
{
    constexpr int Players = 998;
    constexpr int Rounds = 21;
    TournamentData d;
    d.header.rounds = Rounds;
    d.header.maxRounds = Rounds;
    d.header.tiebreakerSystem = tiebreakerSystem;
    d.players.resize(Players);
    d.matches.reset(TableCapacity, Rounds);
    d.schedule.reset(Players, Rounds);
    std::uint32_t seed = 12345;
    // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The lowest 8
    // bits are shifted out, since they repeat after short cycles.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Every 20th player drops somewhere in the tournament.
    for (int p = 20; p <= Players; p += 20)
        d.players[p].status = 1 + int(next() % (Rounds - 1));
    for (int r = 1; r <= Rounds; ++r) {
        std::vector<int> active;
        for (int p = 1; p <= Players; ++p) {
            const int status = d.players[p].status;
            // A player with status 5 still plays round 5 and is left out from round 6 on; status 0
            // plays to the end.
            if (status == 0 || status >= r)
                active.push_back(p);
        }
        // Fisher-Yates shuffle from the back, so that neighbours in the vector can be paired at
        // random.
        for (std::size_t i = active.size(); i > 1; --i)
            std::swap(active[i - 1], active[next() % i]);
        // With an odd number of players the last one after the shuffle gets the bye and 3 points,
        // and leaves the vector so that the rest pair up evenly.
        if (active.size() % 2 == 1) {
            d.schedule.setOpponent(r, active.back(), ByeOpponent);
            d.schedule.setMatchPoints(r, active.back(), 3);
            active.pop_back();
        }
        for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
            const int t = int(i / 2) + 1;
            const int a = active[i];
            const int b = active[i + 1];
            // Outcome 0 is 2-0 for A, 1 is 2-1 for A, 2 and 3 are 2-1 for B, and 4 is 1-1 with one
            // drawn game.
            const int outcome = int(next() % 5);
            const int sa = outcome < 2 ? 2 : (outcome < 4 ? 1 : 1);
            const int sb = outcome < 2 ? (outcome == 0 ? 0 : 1) : (outcome < 4 ? 2 : 1);
            const int drawn = outcome == 4 ? 1 : 0;
            int sysA = sa;
            int sysB = sb;
            // System 2 stores the result along with the games: a winner gets 100 added, both sides
            // of a draw 900, a loser nothing. A 2-1 win is stored as 102 and 1, a 1-1 draw as 901
            // and 901.
            if (tiebreakerSystem == 2) {
                sysA = sa > sb ? 100 + sa : (sa == sb ? 900 + sa : sa);
                sysB = sb > sa ? 100 + sb : (sa == sb ? 900 + sb : sb);
            }
            d.matches.setValue(r, MatchTable::TableUsed, t, t);
            d.matches.setValue(r, MatchTable::PlayerA, t, a);
            d.matches.setValue(r, MatchTable::PlayerB, t, b);
            d.matches.setValue(r, MatchTable::GamesWonA, t, sysA);
            d.matches.setValue(r, MatchTable::GamesWonB, t, sysB);
            d.matches.setValue(r, MatchTable::GamesDrawn, t, drawn);
            d.schedule.setOpponent(r, a, b);
            d.schedule.setOpponent(r, b, a);
            // Points are worked out from the plain game counts, not from the values stored for
            // system 2.
            d.schedule.setMatchPoints(r, a, sa > sb ? 3 : (sa == sb ? 1 : 0));
            d.schedule.setMatchPoints(r, b, sb > sa ? 3 : (sa == sb ? 1 : 0));
        }
    }
    d.roundStatus.currentRound = Rounds;
    d.roundStatus.roundsCompleted = Rounds;
    return d;
}

void ComputeStandingsWinPercentage(benchmark::State &state)
{
    const TournamentData d = makeTournament(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStandings(d, StandingsRequest::current()));
}
BENCHMARK(ComputeStandingsWinPercentage)->Unit(benchmark::kMicrosecond);

void ComputeStandingsTiebreakerPoints(benchmark::State &state)
{
    const TournamentData d = makeTournament(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStandings(d, StandingsRequest::current()));
}
BENCHMARK(ComputeStandingsTiebreakerPoints)->Unit(benchmark::kMicrosecond);

// Uses the same data as the win percentage benchmark, so a difference between the two times comes
// from the request alone.
void ComputeStandingsPairingMode(benchmark::State &state)
{
    const TournamentData d = makeTournament(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeStandings(d, StandingsRequest::forPairing()));
}
BENCHMARK(ComputeStandingsPairingMode)->Unit(benchmark::kMicrosecond);

void RankForPairingSumOfRatios(benchmark::State &state)
{
    const TournamentData d = makeTournament(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(rankForPairing(d, StandingsRequest::current()));
}
BENCHMARK(RankForPairingSumOfRatios)->Unit(benchmark::kMicrosecond);

// Differs from the benchmark above only in the request; both rank the same system 0 tournament.
void RankForPairingPairingMode(benchmark::State &state)
{
    const TournamentData d = makeTournament(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(rankForPairing(d, StandingsRequest::forPairing()));
}
BENCHMARK(RankForPairingPairingMode)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
