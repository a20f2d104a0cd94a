#include "pairing/SwissRound.h"

#include "files/TournamentData.h"
#include "pairing/RoundHost.h"
#include "standings/StandingsEngine.h"

#include <cmath>

namespace scv {

Result<SwissPairingPlan> runSwissRound(RoundHost &host, RandomSource &random, const SwissPairingOptions &options)
{
    TournamentData &data = host.data();
    const int completed = data.roundStatus.roundsCompleted;
    const bool byMatchPoints = options.matchPointPairing && completed >= 1;
    if (byMatchPoints && data.header.matchWinPoints < 1)
        return Result<SwissPairingPlan>::fail(MatchWinPointsMissing);

    StandingsRequest request = byMatchPoints ? StandingsRequest::forPairing() : StandingsRequest::current();
    Standings standings = refreshStandings(data, request);
    const bool startPoints = options.addStartPoints && data.roundStatus.startPointsCarried == 1;
    if (startPoints)
        rankWithStartPoints(data, standings);
    std::vector<RankedEntry> ranking;
    ranking.reserve(std::size_t(standings.ranking.size()));
    for (const RankingPlace &place : standings.ranking)
        ranking.push_back({int(std::lround(place.points)), place.number});

    Result<SwissPairingPlan> plan = SwissPairer(data, random).pair(ranking, options);
    // A refused pairing changes nothing: the ranking above was made aside
    // from the tournament's data, so there are no standings to bring back.
    if (!plan)
        return plan;
    // A pairing whose files cannot be saved leaves the records as they were,
    // as the files are.
    const TournamentData before = data;
    applySwissPairing(data, plan.value());
    const Status saved = host.updateRoundStatus();
    if (!saved) {
        data = before;
        return saved.failure();
    }
    (void)host.appendLog(QStringLiteral("Pairing of round %1 completed ").arg(data.roundStatus.roundsCompleted + 1));
    host.recomputeStandings();
    return plan;
}

} // namespace scv
