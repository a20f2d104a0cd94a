/*
 * Answers questions about one round from either the team or the player match table, with table()
 * making that choice for the other methods. Tables have a 1-based index in the records and a shown
 * number, which is the index plus offsetOf(round); indexOf() turns a typed number back. entrantA()
 * and entrantB() check no range themselves, so callers settle round and index first.
 */
#include "results/ResultTables.h"

#include "files/MatchResult.h"
#include "files/TournamentData.h"

#include <algorithm>

namespace scv {

bool ResultTables::isTeamEvent() const
{
    return m_data.header.teamEvent != 0;
}

const MatchTable &ResultTables::table() const
{
    return isTeamEvent() ? m_data.teamMatches : m_data.matches;
}

int ResultTables::offsetOf(int round) const
{
    if (isTeamEvent())
        return 0;
    // A round's own start counts only with the header flag set and an entry present; otherwise the
    // common offset applies. With a start of 100, index 1 is shown as 101.
    if (m_data.header.tableStartsByRound && m_data.tableStarts.contains(round))
        return m_data.tableStarts[round];
    return m_data.header.tableOffset;
}

int ResultTables::tableLimit() const
{
    const int entrants = isTeamEvent() ? m_data.teamCount() : m_data.playerCount();
    // Integer division leaves an odd entrant without a table: 9 entrants give 4, or fewer if the
    // match table has less room.
    return std::min(entrants / 2, table().tableCount());
}

bool ResultTables::hasRound(int round) const
{
    return round >= 1 && round <= table().roundCount();
}

std::optional<int> ResultTables::indexOf(int round, int number) const
{
    const int index = number - offsetOf(round);
    // With offset 100 and a limit of 10, 101 to 110 give 1 to 10, while 100 gives 0 and is
    // refused.
    if (index < 1 || index > tableLimit())
        return std::nullopt;
    return index;
}

bool ResultTables::isPaired(int round, int index) const
{
    // The range tests come first so that value() is not asked for a cell outside the table.
    return hasRound(round) && index >= 1 && index <= table().tableCount() &&
           table().value(round, MatchTable::TableUsed, index) != 0;
}

int ResultTables::entrantA(int round, int index) const
{
    return table().value(round, MatchTable::PlayerA, index);
}

int ResultTables::entrantB(int round, int index) const
{
    return table().value(round, MatchTable::PlayerB, index);
}

QString ResultTables::nameOf(int entrant) const
{
    if (isTeamEvent())
        return m_data.teams.contains(entrant) ? m_data.teams[entrant].name : QString();
    return m_data.players.contains(entrant) ? m_data.players[entrant].displayName : QString();
}

int ResultTables::statusOf(int entrant) const
{
    if (isTeamEvent())
        return m_data.teams.contains(entrant) ? m_data.teams[entrant].status : -1;
    return m_data.players.contains(entrant) ? m_data.players[entrant].status : -1;
}

QList<ResultTables::Row> ResultTables::rows(int round) const
{
    QList<Row> rows;
    if (!hasRound(round))
        return rows;
    const MatchTable &matches = table();
    const int offset = offsetOf(round);
    for (int t = 1; t <= tableLimit(); ++t) {
        const int a = matches.value(round, MatchTable::PlayerA, t);
        const int b = matches.value(round, MatchTable::PlayerB, t);
        // A table lacking an entrant is skipped, so outstandingCount() does not wait for its
        // result.
        if (matches.value(round, MatchTable::TableUsed, t) < 1 || a < 1 || b < 1)
            continue;
        rows.append(Row{t, t + offset, a, b, MatchResult::isOutstanding(matches, round, t)});
    }
    return rows;
}

int ResultTables::outstandingCount(int round) const
{
    const QList<Row> all = rows(round);
    return int(std::count_if(all.begin(), all.end(), [](const Row &row) { return row.outstanding; }));
}

std::optional<int> ResultTables::tableOf(int round, int entrant) const
{
    if (!hasRound(round))
        return std::nullopt;
    const MatchTable &matches = table();
    for (int t = 1; t <= tableLimit(); ++t) {
        if (matches.value(round, MatchTable::TableUsed, t) < 1)
            continue;
        // One matching seat is enough here, so an entrant without an opponent is found although
        // rows() leaves that table out.
        if (entrantA(round, t) == entrant || entrantB(round, t) == entrant)
            return t;
    }
    return std::nullopt;
}

} // namespace scv
