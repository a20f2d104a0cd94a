#pragma once

#include "common/Result.h"
#include "pairing/PodPairer.h"

#include <vector>

namespace scv {

class RandomSource;
class TournamentSession;

// "&Re-Pair" of the pod pairings control without the window: the results
// that only the journals hold are read in, pod `pod` of the current round is
// paired anew (PodPairer::repairPod, the other pods keep their tables), and
// the match tables and schedules are saved with the removal of the round's
// journals as one unit. Refusals (1705, 839) change nothing; a failed save
// carries the system's reason (message 0) and leaves the files and the
// records as they were. The caller reseeds random first.
Result<std::vector<PodPairingPlan::Table>> repairPodAndSave(TournamentSession &session, RandomSource &random, int pod);

} // namespace scv
