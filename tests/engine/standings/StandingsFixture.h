#pragma once

#include "files/TournamentData.h"
#include "standings/Standings.h"

#include <QStringList>
#include <algorithm>

namespace scv::test {

// Builds a small tournament in memory: players (or teams) 1..n, rounds of
// matches and byes with their schedule entries and match points.
class StandingsFixture
{
public:
    StandingsFixture(int competitors, int rounds, int tiebreakerSystem, bool teams = false)
    {
        TournamentHeader &h = data.header;
        h.rounds = rounds;
        h.maxRounds = rounds;
        h.tiebreakerSystem = tiebreakerSystem;
        h.teamEvent = teams ? 1 : 0;
        h.teamSize = teams ? 3 : 0;
        if (teams) {
            data.teams.resize(competitors);
            for (int t = 1; t <= competitors; ++t)
                data.teams[t].name = QStringLiteral("Team %1").arg(t);
            data.roundStatus.teamCount = competitors;
        } else {
            data.players.resize(competitors);
            for (int p = 1; p <= competitors; ++p)
                data.players[p].displayName = QStringLiteral("Player %1").arg(p);
        }
        matchTable().reset(std::max(competitors / 2, 1), rounds);
        scheduleTable().reset(competitors, rounds);
        m_nextTable.assign(std::size_t(rounds) + 1, 1);
    }

    MatchTable &matchTable() { return data.header.teamEvent == 1 ? data.teamMatches : data.matches; }
    ScheduleTable &scheduleTable() { return data.header.teamEvent == 1 ? data.teamSchedule : data.schedule; }

    // A match with raw scores; the match points are given or derived (3 win, 1 draw).
    StandingsFixture &match(int round, int a, int b, int scoreA, int scoreB, int drawn = 0, int pointsA = -1,
                            int pointsB = -1)
    {
        const int t = m_nextTable[std::size_t(round)]++;
        MatchTable &m = matchTable();
        m.setValue(round, MatchTable::TableUsed, t, t);
        m.setValue(round, MatchTable::PlayerA, t, a);
        m.setValue(round, MatchTable::PlayerB, t, b);
        m.setValue(round, MatchTable::GamesWonA, t, scoreA);
        m.setValue(round, MatchTable::GamesWonB, t, scoreB);
        m.setValue(round, MatchTable::GamesDrawn, t, drawn);
        if (pointsA < 0)
            pointsA = scoreA > scoreB ? 3 : (scoreA == scoreB ? 1 : 0);
        if (pointsB < 0)
            pointsB = scoreB > scoreA ? 3 : (scoreA == scoreB ? 1 : 0);
        ScheduleTable &s = scheduleTable();
        s.setOpponent(round, a, b);
        s.setOpponent(round, b, a);
        s.setMatchPoints(round, a, pointsA);
        s.setMatchPoints(round, b, pointsB);
        return *this;
    }
    StandingsFixture &bye(int round, int c, int points = 3)
    {
        scheduleTable().setOpponent(round, c, ByeOpponent);
        scheduleTable().setMatchPoints(round, c, points);
        return *this;
    }
    StandingsFixture &completed(int rounds)
    {
        data.roundStatus.currentRound = rounds;
        data.roundStatus.roundsCompleted = rounds;
        return *this;
    }
    StandingsFixture &status(int c, int value)
    {
        if (data.header.teamEvent == 1)
            data.teams[c].status = value;
        else
            data.players[c].status = value;
        return *this;
    }

    TournamentData data;

private:
    std::vector<int> m_nextTable;
};

// Three teams of three: each has one bye, so the bye counts two games in the
// percentage the opponents see and three in the team's own.
inline StandingsFixture teamsWithByes()
{
    StandingsFixture f(3, 2, 1, true);
    f.match(1, 2, 3, 2, 1).bye(1, 1);
    f.match(2, 1, 2, 2, 1).bye(2, 3);
    return f.completed(2);
}

// Player 4 drops after round 1; in round 2 player 2 has the bye.
inline StandingsFixture earlyDrop()
{
    StandingsFixture f(4, 2, 1);
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 1);
    f.match(2, 1, 3, 2, 0).bye(2, 2);
    return f.completed(2).status(4, 1);
}

// Three players over two rounds, each with one bye.
inline StandingsFixture threePlayerRatios(int matchPointSystem, int system)
{
    StandingsFixture f(3, 2, system);
    f.data.header.matchPointSystem = matchPointSystem;
    f.match(1, 1, 2, 2, 0).bye(1, 3);
    f.match(2, 1, 3, 1, 2).bye(2, 2);
    return f.completed(2);
}

// Four players over six rounds; player 4 plays rounds 1 to 3 only, the other
// three then take a bye in turn. Worked by hand: after round 3 players 1, 2 and 3
// have match-win percentages of 66.6667, 44.4444 and 77.7778.
inline StandingsFixture fourPlayersSixRounds()
{
    StandingsFixture f(4, 6, 1);
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 1);
    f.match(2, 1, 3, 1, 2).match(2, 2, 4, 2, 0);
    f.match(3, 1, 4, 2, 1).match(3, 2, 3, 1, 1, 1);
    f.match(4, 1, 2, 0, 2).bye(4, 3);
    f.match(5, 1, 3, 2, 0).bye(5, 2);
    f.match(6, 2, 3, 2, 1).bye(6, 1);
    return f.completed(6);
}

inline StandingsFixture fourPlayersWithCut(int status, int cutRound, int reset)
{
    StandingsFixture f = fourPlayersSixRounds();
    f.status(4, status);
    f.data.roundStatus.cutRound = cutRound;
    f.data.roundStatus.resetTiebreakersAtCut = reset;
    return f;
}

// "number:key" per place, best first.
inline QStringList placesWithKeys(const Standings &standings)
{
    QStringList out;
    for (const RankingPlace &p : standings.ranking)
        out << QStringLiteral("%1:%2").arg(p.number).arg(p.key);
    return out;
}

inline QList<int> order(const Standings &standings)
{
    QList<int> out;
    for (const RankingPlace &p : standings.ranking)
        out << p.number;
    return out;
}

inline const RankingPlace *placeOf(const Standings &standings, int number)
{
    for (const RankingPlace &p : standings.ranking)
        if (p.number == number)
            return &p;
    return nullptr;
}

} // namespace scv::test
