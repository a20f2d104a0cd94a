#pragma once

// The --standings [--round N | --from R1 --to R2] option of tournament-dump:
// ranks the tournament as its settings select (the match-point engine with
// tiebreakers, else the sum-of-ratios ranking) for the completed rounds, or
// for the rounds up to an earlier round N; or ranks the rounds R1 to R2 alone
// with the standings engine, as the standings for a range of rounds show them
// (1 <= R1 < R2 <= the rounds completed). Prints one line per place:
//   place TAB number TAB points TAB tb1 TAB tb2 TAB tb3 TAB key
// The three tiebreakers carry four decimals, in the order the standings
// window shows them: system 1 Ranking rows 4, 5, 6; systems 2 and 3 rows 4,
// 2, 5; two-role scoring rows 2, 5, 6; sum of ratios and own points rows 4,
// 6, 2. Nothing is written.

#include "files/TournamentData.h"
#include "standings/StandingsEngine.h"

#include <QTextStream>
#include <array>

namespace scv::tools {

inline std::array<int, 3> tiebreakerRows(const TournamentHeader &h)
{
    if (h.matchPointSystem == 1 && h.twoRoleScoring == 1)
        return {2, 5, 6};
    if (h.matchPointSystem == 0 || h.tiebreakerSystem == 0)
        return {4, 6, 2};
    if (h.tiebreakerSystem == 1)
        return {4, 5, 6};
    return {4, 2, 5};
}

inline void printPlaces(const TournamentData &data, const Standings &standings, QTextStream &out)
{
    const std::array<int, 3> rows = tiebreakerRows(data.header);
    int place = 0;
    for (const RankingPlace &p : standings.ranking) {
        out << ++place << '\t' << p.number << '\t' << QString::number(p.points);
        for (int row : rows)
            out << '\t' << QString::number(p.row(row), 'f', 4);
        out << '\t' << p.key << '\n';
    }
}

// The standings of rounds first..last alone. Returns the exit code.
inline int dumpRangeStandings(const TournamentData &data, int first, int last, QTextStream &out, QTextStream &err)
{
    const int completed = data.roundStatus.roundsCompleted;
    if (first < 1 || last > completed || first >= last) {
        err << "--from and --to need 1 <= from < to <= " << completed << "\n";
        return 2;
    }
    printPlaces(data, computeStandings(data, StandingsRequest::range(first, last)), out);
    return 0;
}

// round 0: the current standings. Returns the exit code.
inline int dumpStandings(const TournamentData &data, int round, QTextStream &out, QTextStream &err)
{
    StandingsRequest request = StandingsRequest::current();
    if (round != 0) {
        if (!usesStandingsEngine(data)) {
            err << "--round needs match points with a tiebreaker system above 0\n";
            return 2;
        }
        if (round < 1 || round > data.roundStatus.roundsCompleted) {
            err << "--round must lie between 1 and " << data.roundStatus.roundsCompleted << "\n";
            return 2;
        }
        request = StandingsRequest::afterRound(round);
    }
    printPlaces(data, usesStandingsEngine(data) ? computeStandings(data, request) : rankForPairing(data, request), out);
    return 0;
}

} // namespace scv::tools
