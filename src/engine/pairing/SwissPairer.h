#pragma once

#include "common/Result.h"
#include "pairing/SwissPairingOrder.h"

#include <QLoggingCategory>
#include <cstdint>
#include <functional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcPairing)

namespace scv {

class RandomSource;
struct TournamentData;

// The choices of the Swiss pairing window for one press of "Pair".
struct SwissPairingOptions
{
    bool randomTables = false;      // individual events only
    bool matchPointPairing = false; // the ranking was made by match points
    bool addStartPoints = false;    // start points were added to the ranking
    int repairingStartText = 1;     // the "Repairing Control Start Round" box
    // Called once, as soon as the byes are known, when fewer than 2R players
    // (teams) are left to pair; the run goes on (or fails) afterwards.
    std::function<void()> fewPlayersNotice;
};

// A round made by the Swiss pairing, not yet written into the tournament.
struct SwissPairingPlan
{
    struct Table
    {
        int table = 0; // index in the round, 1-based
        int a = 0;
        int b = 0;
    };
    struct ScheduleEntry
    {
        int entrant = 0;
        int opponent = 0;
        int points = 0;
    };

    int round = 0;
    int controlStart = 1;                    // S
    std::vector<Table> tables;               // written to the players' match table
    std::vector<Table> teamTables;           // team events: the team match table
    std::vector<ScheduleEntry> schedule;     // byes of players (and bye team members)
    std::vector<ScheduleEntry> teamSchedule; // team events: opponents and the bye
    int regularBye = 0;                      // the player or team given the regular bye, 0 none
    bool randomTables = false;
    int iterationLevel = 0;
    int lNumber = 0;
    int sameCodePlayers = 0; // round 1 with spread codes (message 146)
    bool fewPlayers = false; // fewer than 2R left to pair (message 718)
    std::uint64_t seed = 0;  // the random seed the press started from
};

// Pairs the next round of a Swiss event: ranks what is to be paired from
// the ranking it is given, gives awarded byes and at most one regular bye,
// has the order made by SwissPairingOrder and numbers the tables. Nothing is
// written into the tournament: applySwissPairing does that once the plan is
// complete. Failures carry message 442 (not possible; detail "443" when that
// hint applies) or 444 (critical).
class SwissPairer
{
public:
    SwissPairer(const TournamentData &data, RandomSource &random);

    // The first round of the re-pairing control for the box value typed (T).
    static int controlStartRound(const TournamentData &data, int typed);
    // True when the typed start round means no control at all (message 1059 is asked).
    static bool typedStartDisablesControl(const TournamentData &data, int typed);

    // ranking: the places best first, key = points rounded (number 0 = empty place).
    Result<SwissPairingPlan> pair(const std::vector<RankedEntry> &ranking, const SwissPairingOptions &options);

private:
    bool isTeamEvent() const;
    bool pairedLikeLaterRound() const;
    bool hadRegularBye(int entrant, int controlStart) const;
    Failure notPossible(int toPairAfterAwardedByes) const;

    const TournamentData &m_data;
    RandomSource &m_random;
};

// Writes a complete plan into round plan.round of the tables: clears the
// round first, then the pairs and the byes. The caller saves the files.
void applySwissPairing(TournamentData &data, const SwissPairingPlan &plan);

} // namespace scv
