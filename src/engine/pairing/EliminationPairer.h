#pragma once

#include "common/Result.h"

#include <cstdint>
#include <vector>

namespace scv {

class RandomSource;
class RoundHost;
struct TournamentData;

// Message numbers of an elimination round that cannot be paired.
namespace EliminationFailure {
constexpr int TooFewPlayers = 2;     // at most one active player
constexpr int NoSeededPlayer = 1751; // seeded by start points, and nobody has any
} // namespace EliminationFailure

// A knock-out round made, not yet written into the tournament.
struct EliminationPlan
{
    struct Table
    {
        int table = 0; // index in the round, 1-based
        int a = 0;
        int b = 0;
    };
    int round = 0;
    std::vector<Table> tables;
    std::vector<int> byes; // active players who do not play this round
    std::uint64_t seed = 0;
};

// Pairs the next round of a single-elimination event among its active
// players. When their number is not a power of two only as many play as
// bring the field down to the next lower power of two; the others get byes.
// The pairs are drawn at random, or, in an event seeded by start points, the
// best seeds get the byes and every pair matches a stronger seed with a
// weaker one. Reads the data it is given; writes nothing.
class EliminationPairer
{
public:
    EliminationPairer(const TournamentData &data, RandomSource &random);

    // Players who play a round of `active` players: all of them for a power
    // of two up to 512, otherwise twice the excess over the next lower power.
    static int playingCount(int active);
    // Rounds a knock-out of `players` needs: 1 for 2, i for 2^i, otherwise
    // the exponent of the smallest power of two above, at least 2.
    static int roundsFor(int players);

    // Fails with EliminationFailure::TooFewPlayers, ::NoSeededPlayer or
    // PairingFailure::Critical (the round does not fit the tables).
    Result<EliminationPlan> pair() const;

private:
    const TournamentData &m_data;
    RandomSource &m_random;
};

// Writes a plan into round plan.round: clears the round, then the tables,
// both players' opponents and the byes. The caller saves the files.
void applyEliminationPairing(TournamentData &data, const EliminationPlan &plan);

// One press of "&Pair" in the single-elimination pairing window without the
// window: pairs round CurrentRound + 1, writes it only when it is complete,
// logs "Pairing of round N completed ", recomputes the standings and lets the
// bookkeeping save the match, schedule and round-status files. The caller
// reseeds random first. Failures write nothing.
Result<EliminationPlan> runEliminationRound(RoundHost &host, RandomSource &random);

} // namespace scv
