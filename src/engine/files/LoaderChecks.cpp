/*
 * Tests whether the numbers tournament records use to point at rounds, players, teams and pods lie
 * within what the other records hold, together with some plain value limits. Control runs down one
 * fixed list of rules, from the header and round status through players, teams, match tables and
 * pods to the playoff, and leaves at the first broken one. The rules are grouped by the files they
 * read, so that the same list serves a full load and the write of a single file. The data is only
 * read; a caller about to save passes the failure on to refusedSave for the wording.
 */
#include "files/LoaderChecks.h"

#include "files/FileText.h"
#include "files/TournamentFiles.h"
#include "files/TournamentRecords.h"

#include <QFileInfo>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace scv::LoaderChecks {

namespace {

// Both ends belong to the range. When high is below low nothing passes: with a negative MaxRounds
// even 0 awarded byes are refused.
bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// The order matters only for which failure is told first. When file leaves the header rules out,
// the later rules still take their bounds from the header as it stands in data.
std::optional<Failure> refusal(const TournamentData &data, const QString *file)
{
    const int players = data.playerCount();
    const int teams = data.teamCount();
    const TournamentFileNames &f = data.files;
    // Whether a rule reading these files runs: every rule when loading, when
    // writing one file those that read it.
    const auto reads = [file](std::initializer_list<const QString *> paths) {
        // Paths are compared by their text, not by pointer, so file may be a copy of the name. A
        // rule must list every file whose values it uses, bounds included: if the header were
        // missing from a list, lowering MaxRounds could be written while another file still holds
        // a higher round.
        return file == nullptr ||
               std::any_of(paths.begin(), paths.end(), [file](const QString *path) { return *path == *file; });
    };
    // Wraps the failure in the optional that refusal returns, so that each rule can leave with a
    // single return.
    auto bad = [](int message, const QString &path, const QString &what) {
        return std::optional<Failure>(damaged(message, path, what));
    };
    const RoundStatus &rs = data.roundStatus;
    const int maxRounds = data.header.maxRounds;
    const bool statusAndHeader = reads({&f.roundStatus, &f.header});
    // The name in each pair serves the message only. A round equal to MaxRounds passes: with
    // MaxRounds 5, round 5 is accepted and 6 refused.
    for (const auto &[name, round] : {std::pair{"round", rs.currentRound}, std::pair{"ResultsRound", rs.resultsRound},
                                      std::pair{"CutRound", rs.cutRound}})
        if (statusAndHeader && round > maxRounds)
            return bad(LoadFailure::RoundStatusUnreadable, f.roundStatus,
                       QStringLiteral("%1 %2 beyond MaxRounds").arg(QLatin1String(name)).arg(round));
    if (reads({&f.header}) && data.header.rounds > maxRounds)
        return bad(LoadFailure::ValueOutOfRange, f.header,
                   QStringLiteral("Rounds %1 above MaxRounds %2").arg(data.header.rounds).arg(maxRounds));
    // Rounds above MaxRounds have been refused by now, so this catches a negative Rounds, and one
    // above MaxRoundsLimit when MaxRounds itself lies above that limit.
    if (reads({&f.header}) && !inRange(data.header.rounds, 0, MaxRoundsLimit))
        return bad(LoadFailure::ValueOutOfRange, f.header,
                   QStringLiteral("Rounds %1 out of range").arg(data.header.rounds));
    // Players are seated by the team size: none, two or three.
    if (reads({&f.header}) && data.header.teamSize != 0 && data.header.teamSize != 2 && data.header.teamSize != 3)
        return bad(LoadFailure::ValueOutOfRange, f.header,
                   QStringLiteral("TeamSize %1 out of range").arg(data.header.teamSize));
    // A status of 1 to 76 is the round a player dropped in: one the tournament has.
    auto droppedBeyond = [maxRounds](int status) {
        // Codes outside the span of dropped rounds are never compared with MaxRounds. With 5
        // rounds a status of 5 passes and 6 is refused.
        return status >= PlayerStatus::FirstDroppedRound && status <= PlayerStatus::LastDroppedRound &&
               status > maxRounds;
    };
    const bool teamEvent = data.header.teamEvent >= 1;
    // Round status is in the list for draftPods, pods and teams for their counts, and the header
    // for MaxRounds and the kind of event.
    const bool playersRead = reads({&f.players, &f.header, &f.roundStatus, &f.teams, &f.pods});
    // Player numbers start at 1, so entry 0 of the list is not checked. The flag stands in the
    // loop condition, so the loop does not start when the written file has no part in these rules.
    for (int n = 1; playersRead && n <= players; ++n) {
        const PlayerRecord &p = data.players[n];
        auto refused = [&](const char *what, int value) {
            return bad(LoadFailure::PlayersUnreadable, f.players,
                       QStringLiteral("player %1: %2 %3").arg(n).arg(QLatin1String(what)).arg(value));
        };
        // Comes first because the tests below compare the status with ranges of codes and with
        // Deleted, which means something only for a known code.
        if (!PlayerStatus::isStatusCode(p.status))
            return refused("status", p.status);
        if (droppedBeyond(p.status))
            return refused("dropped in round", p.status);
        // QString::size counts UTF-16 units, so a character outside the basic plane uses up two of
        // the limit.
        if (p.displayName.size() > DisplayNameLimit)
            return bad(
                LoadFailure::PlayersUnreadable, f.players,
                QStringLiteral("player %1: display name longer than %2 characters").arg(n).arg(DisplayNameLimit));
        if (!inRange(p.awardedByes, 0, maxRounds))
            return refused("awarded byes", p.awardedByes);
        // The pod number is an index only while draftPods is 1; at any other value a number left
        // in the record does not refuse the file. 0 passes.
        if (rs.draftPods == 1 && !inRange(p.podNumber, 0, data.pods.count()))
            return refused("pod", p.podNumber);
        // Team and seat are tested only in a team event, and only for statuses below Deleted, so a
        // deleted player may keep numbers that no longer fit. 0 passes in both.
        if (teamEvent && p.status < PlayerStatus::Deleted && !inRange(p.teamNumber, 0, teams))
            return refused("team", p.teamNumber);
        if (teamEvent && p.status < PlayerStatus::Deleted && !inRange(p.groupOrSeat, 0, 3))
            return refused("seat", p.groupOrSeat);
    }
    const bool teamsRead = reads({&f.teams, &f.header, &f.players});
    for (int n = 1; teamsRead && n <= teams; ++n) {
        const TeamRecord &t = data.teams[n];
        if (!PlayerStatus::isStatusCode(t.status))
            return bad(LoadFailure::ValueOutOfRange, f.teams,
                       QStringLiteral("team %1: status %2").arg(n).arg(t.status));
        if (droppedBeyond(t.status))
            return bad(LoadFailure::ValueOutOfRange, f.teams,
                       QStringLiteral("team %1: dropped in round %2").arg(n).arg(t.status));
        if (!inRange(t.awardedByes, 0, maxRounds))
            return bad(LoadFailure::ValueOutOfRange, f.teams,
                       QStringLiteral("team %1: awarded byes %2").arg(n).arg(t.awardedByes));
        // The three seats hold player numbers and are checked against the player count, which is
        // why the players file is among those this loop reads. 0 passes.
        for (int seat : {t.seatA, t.seatB, t.seatC})
            if (!inRange(seat, 0, players))
                return bad(LoadFailure::ValueOutOfRange, f.teams,
                           QStringLiteral("team %1: player %2").arg(n).arg(seat));
    }
    // ByeOpponent is accepted whatever the count is, so it needs its own test beside the range.
    auto entrantOk = [](int v, int count) { return inRange(v, 0, count) || v == ByeOpponent; };
    // A table's own number lies within the round's tables; games are never negative.
    auto tableOk = [](const MatchTable &table, int round, int t, int tables) {
        return inRange(table.value(round, MatchTable::TableUsed, t), 0, tables) &&
               table.value(round, MatchTable::GamesWonA, t) >= 0 && table.value(round, MatchTable::GamesWonB, t) >= 0 &&
               table.value(round, MatchTable::GamesDrawn, t) >= 0;
    };
    // A table holding fewer rounds than the header's is written with zeros
    // beyond its own rounds, which the loader takes: only its own are checked.
    const int rounds = data.header.maxRounds;
    const bool matchesRead = reads({&f.matches, &f.header, &f.players});
    const bool scheduleRead = reads({&f.schedule, &f.header, &f.players});
    const bool teamMatchesRead = reads({&f.teamMatches, &f.header, &f.teams});
    const bool teamScheduleRead = reads({&f.teamSchedule, &f.header, &f.teams});
    for (int round = 1; round <= rounds; ++round) {
        // Integer division drops the odd entrant: 9 players give 4 tables. The smaller of the two
        // counts keeps the index inside the table that was read, and it is also the highest table
        // number that tableOk accepts.
        const int tables = std::min(players / 2, data.matches.tableCount());
        for (int t = 1; matchesRead && round <= data.matches.roundCount() && t <= tables; ++t) {
            if (!entrantOk(data.matches.value(round, MatchTable::PlayerA, t), players) ||
                !entrantOk(data.matches.value(round, MatchTable::PlayerB, t), players))
                return bad(LoadFailure::MatchesUnreadable, f.matches,
                           QStringLiteral("round %1 table %2: player out of range").arg(round).arg(t));
            if (!tableOk(data.matches, round, t, tables))
                return bad(LoadFailure::MatchesUnreadable, f.matches,
                           QStringLiteral("round %1 table %2: value out of range").arg(round).arg(t));
        }
        // Bounded by the player count and by the schedule's own size, since either may be the
        // smaller; entries beyond the players are not looked at.
        for (int n = 1;
             scheduleRead && round <= data.schedule.roundCount() && n <= players && n <= data.schedule.entrantCount();
             ++n)
            if (!entrantOk(data.schedule.opponent(round, n), players))
                return bad(LoadFailure::SchedulesUnreadable, f.schedule,
                           QStringLiteral("round %1 player %2: opponent out of range").arg(round).arg(n));
        // In an individual event the team tables and team schedule are skipped, so what they hold
        // cannot refuse the tournament.
        if (teamEvent) {
            const int teamTables = std::min(teams / 2, data.teamMatches.tableCount());
            // Entrants and numbers share one message here, unlike the individual matches above: a
            // bad table number or a negative game count is told as a team out of range too.
            for (int t = 1; teamMatchesRead && round <= data.teamMatches.roundCount() && t <= teamTables; ++t)
                if (!entrantOk(data.teamMatches.value(round, MatchTable::PlayerA, t), teams) ||
                    !entrantOk(data.teamMatches.value(round, MatchTable::PlayerB, t), teams) ||
                    !tableOk(data.teamMatches, round, t, teamTables))
                    return bad(LoadFailure::ValueOutOfRange, f.teamMatches,
                               QStringLiteral("round %1 table %2: team out of range").arg(round).arg(t));
            for (int n = 1; teamScheduleRead && round <= data.teamSchedule.roundCount() && n <= teams &&
                            n <= data.teamSchedule.entrantCount();
                 ++n)
                if (!entrantOk(data.teamSchedule.opponent(round, n), teams))
                    return bad(LoadFailure::ValueOutOfRange, f.teamSchedule,
                               QStringLiteral("round %1 team %2: opponent out of range").arg(round).arg(n));
        }
    }
    // The pods' first round: the round after the completed ones when they were made.
    const bool podsRead = reads({&f.pods, &f.header, &f.players});
    // Only the first pod's entry is read. The bound is one above MaxRounds because the pods may be
    // made when all rounds are completed: with 5 rounds, 6 passes and 7 is refused.
    if (podsRead && data.pods.count() >= 1 && !inRange(data.pods.item(1, PodTable::Extra), 0, maxRounds + 1))
        return bad(LoadFailure::ValueOutOfRange, f.pods,
                   QStringLiteral("first round %1 out of range").arg(data.pods.item(1, PodTable::Extra)));
    for (int pod = 1; podsRead && pod <= data.pods.count(); ++pod) {
        if (!inRange(data.pods.seated(pod), 0, PodTable::MaxSeats))
            return bad(LoadFailure::ValueOutOfRange, f.pods, QStringLiteral("pod %1: seated count").arg(pod));
        // Every seat is checked, not just the first seated(pod) ones. Without any players the
        // limit is PlayerCapacity; a limit of 0 would refuse each pod that names a player.
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
            if (!inRange(data.pods.seat(pod, seat), 0, players > 0 ? players : PlayerCapacity))
                return bad(LoadFailure::ValueOutOfRange, f.pods,
                           QStringLiteral("pod %1: player out of range").arg(pod));
    }
    // Awarded byes carry over to the player or team once enrolled.
    int preRegistration = 0;
    // The flag is tested inside the loop, after the counter, so the number in the message is the
    // entry's place in the list, counted from 1.
    const bool preRegistrationsRead = reads({&f.preRegistrations, &f.header});
    for (const PreRegistration &p : data.preRegistrations) {
        ++preRegistration;
        if (preRegistrationsRead && !inRange(p.awardedByes, 0, maxRounds))
            return bad(LoadFailure::ValueOutOfRange, f.preRegistrations,
                       QStringLiteral("pre-registration %1: awarded byes %2").arg(preRegistration).arg(p.awardedByes));
    }
    int preRegisteredTeam = 0;
    // The header is read for MaxRounds, so a header write that lowers it is refused while a team
    // here still has more byes.
    const bool preRegisteredTeamsRead = reads({&f.preRegisteredTeams, &f.header});
    for (const PreRegisteredTeam &t : data.preRegisteredTeams) {
        ++preRegisteredTeam;
        if (preRegisteredTeamsRead && !inRange(t.awardedByes, 0, maxRounds))
            return bad(
                LoadFailure::ValueOutOfRange, f.preRegisteredTeams,
                QStringLiteral("pre-registered team %1: awarded byes %2").arg(preRegisteredTeam).arg(t.awardedByes));
    }
    // A penalty slot whose player number is below 1 is free.
    for (const PenaltyRecord &p : data.penalties)
        if (reads({&f.penalties, &f.players}) && p.playerNumber > players)
            return bad(LoadFailure::ValueOutOfRange, f.penalties,
                       QStringLiteral("player %1 out of range").arg(p.playerNumber));
    // The players file is listed because its count limits both the length of the list and each
    // number in it: with 8 players a ninth entry is refused before any number is looked at.
    const bool qualifiersRead = reads({&f.qualifiers, &f.players});
    if (qualifiersRead && data.qualifiers.count() > players)
        return bad(LoadFailure::ValueOutOfRange, f.qualifiers,
                   QStringLiteral("%1 qualifiers of %2 players").arg(data.qualifiers.count()).arg(players));
    for (int q : data.qualifiers)
        if (qualifiersRead && !inRange(q, 0, players))
            return bad(LoadFailure::ValueOutOfRange, f.qualifiers, QStringLiteral("player %1 out of range").arg(q));
    // The entry columns (2, 5, 8, ...) hold player numbers, team numbers in a
    // team event; the others hold match numbers and outcome codes.
    const int entrants = teamEvent ? teams : players;
    // Header, players and teams are listed since the kind of event decides which of the two counts
    // is the limit. Only the entry columns are tested; the columns between them may hold larger
    // numbers.
    const bool playoffRead = reads({&f.playoff, &f.header, &f.players, &f.teams});
    for (int slot = 1; playoffRead && slot <= data.playoff.slotCount(); ++slot)
        for (int column = 2; column <= data.playoff.columnCount(); column += 3)
            if (!inRange(data.playoff.cell(slot, column), 0, entrants))
                return bad(LoadFailure::ValueOutOfRange, f.playoff,
                           QStringLiteral("slot %1 column %2: entry out of range").arg(slot).arg(column));
    // With file given this vouches only for the rules that read that file; the others have not
    // been run.
    return std::nullopt;
}

// Only the detail of the loader's failure is carried over; its message number is replaced by 0.
Failure refusedSave(const Failure &loaderRefusal, bool japanese)
{
    if (japanese)
        return Failure{0, QStringLiteral("%1 は保存できません。このままではトーナメントを再び開くことができません。")
                              .arg(loaderRefusal.detail)};
    return Failure{
        0,
        QStringLiteral("%1 cannot be saved: the tournament would not open again with it.").arg(loaderRefusal.detail)};
}

} // namespace scv::LoaderChecks
