#pragma once

#include "common/Result.h"
#include "pairing/SwissPairer.h"

namespace scv {

class RandomSource;
class RoundHost;

// Message 715: "Match win must have a point value".
constexpr int MatchWinPointsMissing = 715;

// One press of "Pair" in the Swiss pairing window, without the window: ranks
// (by match points when asked), pairs round CurrentRound + 1, writes it only
// when the whole round is made, lets the bookkeeping save the match, schedule
// and round-status files, logs "Pairing of round N completed " and brings the
// standings back to the current ones. The caller reseeds random first (from
// the clock in the program, a fixed seed in tests).
//
// Refusals write nothing: 715, 442 (detail "443" when that hint follows) and
// 444. When the round's files cannot be saved the failure carries the
// system's reason (message 0) and nothing is logged.
Result<SwissPairingPlan> runSwissRound(RoundHost &host, RandomSource &random, const SwissPairingOptions &options);

} // namespace scv
