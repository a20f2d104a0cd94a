#pragma once

#include "common/Result.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace scv {

class RandomSource;
class RoundHost;
struct TournamentData;

// Messages of a pod pairing run.
namespace PodPairingMessage {
constexpr int NoValidPods = 839;    // "No valid pods"
constexpr int TooFewPlayers = 837;  // "Too few players for a Draft (minimum 14)"
constexpr int NoPodPairable = 811;  // "It is not possible to pair any pod..."
constexpr int Critical = 444;       // "A critical pairing error occurred..."
constexpr int RepairRefused = 1705; // "Please use Ordered Pod Pairing for this pod"
} // namespace PodPairingMessage

// The choices of the pod pairing window for one press of "&Pair".
struct PodPairingOptions
{
    bool randomTables = false;        // "&Random   table assignments"
    bool previousPodsMayMeet = false; // "&Allow previous pods re-pairing"
};

// A round made inside the draft pods, not yet written into the tournament.
struct PodPairingPlan
{
    struct Table
    {
        int table = 0; // index in the round, 1-based
        int a = 0;
        int b = 0;
    };
    int round = 0;
    std::vector<Table> tables;
    std::vector<int> byes;          // awarded, odd-pod and emergency byes
    std::vector<int> emergencyByes; // the players left unpaired (v of them)
    std::vector<int> onePlayerPods; // pods with exactly one active player
    bool leftAfterCut = false;      // message 810: players left in the first round after a cut
    bool randomTables = false;
    bool firstRound = false;
    int iterationLevel = 0; // 0, 2 or 3
    int filterCount = 0;    // last pairs rejected
    int levelThreeRuns = 0;
    int failedLevelThreeRuns = 0;
    std::uint64_t seed = 0;
};

// Pairs the next round of a draft-pod tournament inside its pods: awarded
// byes first, one bye in every odd pod, then the pairs of each pod (at random
// in round 1, first against second after a cut, otherwise by the Swiss pass
// with its re-pairing control, retried with a new order for equal points up
// to ten times and then by reordering). Players of a pod that cannot be
// paired get emergency byes. Pairs never span two pods. Works on a copy:
// nothing is written into the tournament (applyPodPairing does that).
class PodPairer
{
public:
    PodPairer(const TournamentData &data, RandomSource &random);

    // The round after the completed ones. The pods must have been put in
    // seat order (orderPodSeats) and the players' points be current.
    // Failures: 839 (no pods), 837 (too few players), 811 (nothing to pair).
    Result<PodPairingPlan> pair(const PodPairingOptions &options);

    // The pairs of pod `pod` made anew for the current round, which is
    // paired and has no result: the pod's tables and byes are replaced and
    // the other pods keep theirs. Refused with 1705 (the pod cannot be paired
    // this way) or 839; nothing is changed then.
    Result<std::vector<PodPairingPlan::Table>> repairPod(int pod, TournamentData &target);

private:
    struct PodRun;
    int validFrom() const;
    bool met(int a, int b, int fromRound) const;
    bool hadByeSince(int player, int fromRound) const;
    int points(int player) const;
    void sortPlayers(std::vector<int> &players);
    // The players left in a pod after the Swiss pass; placed pairs appended to pairs.
    std::vector<int> swissPass(int pod, std::vector<int> players, int round, int fromRound, std::vector<int> &pairs,
                               int &filterCount) const;
    bool reorder(std::vector<int> &list, int fromRound);
    int oddByeCandidate(const std::vector<int> &players, int round) const;
    int randomPlayer(const std::vector<int> &players);

    const TournamentData &m_data;
    RandomSource &m_random;
};

// The active players (status 0) seated in pod `pod`, each counted once; 0
// for a pod that does not exist.
int activePlayersInPod(const TournamentData &data, int pod);

// The notice for a pod with one active player, shown by the pod pairing and
// by a re-pair of that pod: "There is only one active player in pod " and
// the pod number, or the same in Japanese (language 2).
QString onePlayerPodNotice(int pod, int language);

// Writes a plan into round plan.round: clears the round's tables and every
// player's schedule entry of it, then the tables and the byes. The caller saves.
void applyPodPairing(TournamentData &data, const PodPairingPlan &plan);

// One press of "&Pair" in the pod pairing window without the window: the
// standings when the tournament has tiebreakers, the seat order of the pods,
// the plan, and when it is made, the bookkeeping's save and the log line
// "Pairing of round N completed ". Refusals write nothing; a failed save
// carries the system's reason (message 0). The caller reseeds random first.
Result<PodPairingPlan> runPodRound(RoundHost &host, RandomSource &random, const PodPairingOptions &options);

} // namespace scv
