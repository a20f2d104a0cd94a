#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <vector>

namespace scv {

class RandomSource;

// The sizes of the pods for a number of active players: as many pods of at
// most eight as needed, seats taken away one at a time from the last pod
// backwards until they match the players (17 give 6-6-5, 30 give 8-8-7-7).
std::vector<int> podSizes(int activePlayers);

// New pods dealt from the active players, not yet the tournament's.
struct PodDeal
{
    PodTable pods;
    // The first pod seating two players of one spread code, 0 when none.
    int sameCodePod = 0;
};

// Deals the active players into pods of podSizes(): after the first round
// by the places of `ranking` (player numbers, best first: pod 1 takes the
// best-placed), for the first pods at random or, with useSpreadCode, code by
// code around the pods so that players of one code sit apart while there are
// no more of them than pods. The seats are not ordered yet (orderPodSeats)
// and item 10 of pod 1 is not set. Failure 1060 when the spread-code dealing
// found no free seat.
Result<PodDeal> dealPods(const TournamentData &data, const std::vector<int> &ranking, bool useSpreadCode,
                         RandomSource &random);

// The first pod in which two players have codes equal ignoring case (the
// first of them neither empty nor beginning with a blank); 0 when none.
int podWithSameCodes(const TournamentData &data, const PodTable &pods);

} // namespace scv
