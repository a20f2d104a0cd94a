/*
 * Turns a short event shape into a three-round tournament on disk and opens sessions over it.
 * writeEvent fills the records in memory, pairs round 1, lets the shape's adjust change them last
 * and then writes the files; open reads those files, so it comes after writeEvent. A session gets
 * the bench's clock by address and a standings hook that captures the bench, so the bench must
 * outlive the sessions it opened.
 */
#include "support/ResultsBench.h"

#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "standings/StandingsEngine.h"

#include <QFile>

namespace scv {

namespace {

const QString Code = QStringLiteral("RE01");

} // namespace

PairedEvent secondRoundPaired(int entrants, int resultsRound)
{
    // Runs later, inside writeEvent, when round 1 is already paired, so the numbers are captured
    // by value. With 7 entrants the loop covers tables 1 to 3 and entrant 7 gets no table in round
    // 2.
    return {entrants, 0, [entrants, resultsRound](TournamentData &d) {
                for (int t = 1; t <= entrants / 2; ++t) {
                    MatchResult::store(d, 1, t, {2, 0, 0});
                    d.matches.setValue(2, MatchTable::TableUsed, t, t);
                    d.matches.setValue(2, MatchTable::PlayerA, t, 2 * t - 1);
                    d.matches.setValue(2, MatchTable::PlayerB, t, 2 * t);
                }
                d.roundStatus.currentRound = 2;
                d.roundStatus.roundsCompleted = 1;
                d.roundStatus.resultsRound = resultsRound;
            }};
}

bool ResultsBench::writeEvent(const PairedEvent &shape)
{
    TournamentData d;
    TournamentHeader &h = d.header;
    h.name = QStringLiteral("Results test");
    h.rounds = 3;
    h.maxRounds = 3;
    h.matchWinPoints = 3;
    h.matchDrawPoints = 1;
    h.gameWinPoints = 0;
    h.gameDrawPoints = 0;
    h.byePoints = 3;
    h.tiebreakerSystem = 0;
    d.matches.reset(TableCapacity, 3);
    d.schedule.reset(PlayerCapacity, 3);
    d.teamMatches.reset(TableCapacity, 3);
    d.teamSchedule.reset(PlayerCapacity, 3);
    const bool team = shape.teamSize > 0;
    const int players = team ? shape.entrants * shape.teamSize : shape.entrants;
    for (int p = 1; p <= players; ++p) {
        PlayerRecord player;
        player.displayName = QStringLiteral("Player %1").arg(p, 2, 10, QLatin1Char('0'));
        player.code = QStringLiteral(" ");
        if (team) {
            // Teams and seats count from 1: with teams of three, player 5 gets team (5-1)/3+1 = 2
            // and seat (5-1)%3+1 = 2.
            player.teamNumber = (p - 1) / shape.teamSize + 1;
            player.groupOrSeat = (p - 1) % shape.teamSize + 1;
        }
        d.players.append(player);
    }
    if (team) {
        h.teamEvent = 1;
        h.teamSize = shape.teamSize;
        for (int t = 1; t <= shape.entrants; ++t) {
            TeamRecord record;
            record.name = QStringLiteral("Team %1").arg(t);
            // Must agree with the players' numbers above: team 2 of three holds players 4, 5 and
            // 6.
            record.seatA = (t - 1) * shape.teamSize + 1;
            record.seatB = record.seatA + 1;
            if (shape.teamSize == 3)
                record.seatC = record.seatA + 2;
            d.teams.append(record);
        }
    }
    // In a team event only the team tables are paired here; player tables have to come from
    // adjust.
    MatchTable &table = team ? d.teamMatches : d.matches;
    ScheduleTable &schedule = team ? d.teamSchedule : d.schedule;
    for (int t = 1; t <= shape.entrants / 2; ++t) {
        table.setValue(1, MatchTable::TableUsed, t, t);
        table.setValue(1, MatchTable::PlayerA, t, 2 * t - 1);
        table.setValue(1, MatchTable::PlayerB, t, 2 * t);
    }
    // Seven entrants fill three tables, and entrant 7 has the bye with its 3 points already
    // entered.
    if (shape.entrants % 2 == 1) {
        schedule.setOpponent(1, shape.entrants, ByeOpponent);
        schedule.setMatchPoints(1, shape.entrants, h.byePoints);
    }
    d.roundStatus.currentRound = 1;
    if (shape.adjust)
        shape.adjust(d);
    if (!writeTournament(d, Code))
        return false;
    return d.pods.count() == 0 || TournamentFiles(context.codec).savePods(d).ok();
}

std::unique_ptr<TournamentSession> ResultsBench::open()
{
    auto fresh = std::make_unique<TournamentSession>(context);
    fresh->setClock(&clock);
    fresh->setStandingsHook([this](TournamentSession &s, bool) {
        ++standingsRuns;
        const Standings standings = refreshStandings(s.data(), StandingsRequest::current());
        // The players are written only when applying the standings reports true, so a run without
        // that leaves their file alone.
        if (applyStandingsPoints(s.mutableData(), standings))
            (void)s.savePlayers();
    });
    if (!openIn(*fresh, Code))
        return nullptr;
    return fresh;
}

QString ResultsBench::file(const QString &stem) const
{
    return dataFile(Code, stem);
}

QByteArray ResultsBench::read(const QString &stem) const
{
    QFile in(file(stem));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace scv
