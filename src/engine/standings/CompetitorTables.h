#pragma once

#include "files/TournamentData.h"

#include <algorithm>

namespace scv {

// Read access to the competitors' tables (players, or the teams of a team
// tournament) for the standings engine and the tiebreaker explanations, with
// every number range-checked: numbers outside the tables read as 0 and tables
// outside them as unused. Holds references into the data it was made from.
class CompetitorTables
{
public:
    CompetitorTables(const TournamentData &data, bool teams)
        : m_data(data), m_team(teams), m_matches(teams ? data.teamMatches : data.matches),
          m_schedule(teams ? data.teamSchedule : data.schedule)
    {
        m_count = teams ? data.teamCount() : data.playerCount();
        m_tableCount = std::min(m_count / 2, m_matches.tableCount());
        m_scheduleCount = std::min(m_count, m_schedule.entrantCount());
    }

    bool isTeam() const { return m_team; }
    int count() const { return m_count; }
    int tableCount() const { return m_tableCount; }
    bool isCompetitor(int number) const { return number >= 1 && number <= m_count; }

    int opponent(int round, int c) const
    {
        if (round < 1 || round > m_schedule.roundCount() || c < 1 || c > m_scheduleCount)
            return 0;
        return m_schedule.opponent(round, c);
    }
    int roundPoints(int round, int c) const
    {
        if (round < 1 || round > m_schedule.roundCount() || c < 1 || c > m_scheduleCount)
            return 0;
        return m_schedule.matchPoints(round, c);
    }
    bool hasRound(int round) const { return round >= 1 && round <= m_matches.roundCount(); }
    int roundCount() const { return m_matches.roundCount(); }
    int item(int round, int itemNumber, int table) const { return m_matches.value(round, itemNumber, table); }

    // Calls f(round, a, b, scoreA, scoreB, drawn, table) for every used table of
    // rounds first..last whose two competitors are real.
    template <typename F> void forEachMatch(int first, int last, F f) const
    {
        first = std::max(first, 1);
        last = std::min(last, m_matches.roundCount());
        for (int r = first; r <= last; ++r)
            for (int t = 1; t <= m_tableCount; ++t)
                visit(r, t, f);
    }

    template <typename F> bool visit(int round, int t, F &f) const
    {
        if (m_matches.value(round, MatchTable::TableUsed, t) <= 0)
            return false;
        const int a = m_matches.value(round, MatchTable::PlayerA, t);
        const int b = m_matches.value(round, MatchTable::PlayerB, t);
        if (!isCompetitor(a) || !isCompetitor(b))
            return false;
        f(round, a, b, m_matches.value(round, MatchTable::GamesWonA, t),
          m_matches.value(round, MatchTable::GamesWonB, t), m_matches.value(round, MatchTable::GamesDrawn, t), t);
        return true;
    }

    int byes(int c, int first, int last) const
    {
        int n = 0;
        for (int r = std::max(first, 1); r <= last; ++r)
            n += opponent(r, c) == ByeOpponent ? 1 : 0;
        return n;
    }

    // The team's name or the player's display name; empty outside the tables.
    QString name(int c) const
    {
        if (!isCompetitor(c))
            return {};
        return m_team ? m_data.teams[c].name : m_data.players[c].displayName;
    }

    int status(int c) const
    {
        if (m_team)
            return m_data.teams[c].status;
        return m_data.players[c].status;
    }

private:
    const TournamentData &m_data;
    bool m_team;
    const MatchTable &m_matches;
    const ScheduleTable &m_schedule;
    int m_count = 0;
    int m_tableCount = 0;
    int m_scheduleCount = 0;
};

} // namespace scv
