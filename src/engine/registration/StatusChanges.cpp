/*
 * Edits the in-memory records when players or teams leave, come back or are disqualified.
 * pendingSeat() and pendingTeamTable() find the table in the pending round, and the edits take
 * that result and change the status together with the match table, schedule or draft pod as the
 * case needs. The status says when an entrant left: 0 is active, a small number is a round, and
 * higher values stand for cut, deleted and disqualified. reEntryRule() later reads the same value
 * to decide whether a player may return, so each edit must leave the status that fits its case.
 */
#include "registration/StatusChanges.h"

#include "registration/TeamRoster.h"

#include <algorithm>

namespace scv::StatusChanges {

namespace {

bool isPlayer(const TournamentData &data, int number)
{
    return number >= 1 && number <= data.playerCount();
}

bool isTeam(const TournamentData &data, int number)
{
    return number >= 1 && number <= data.teamCount();
}

bool isPending(const TournamentData &data)
{
    return data.roundsCompleted() < data.currentRound();
}

bool matchPoints(const TournamentData &data)
{
    return data.header.matchPointSystem == 1;
}

// Rounds and tables count from 1, so a table number of 0, meaning none, fails here and the caller
// writes nothing.
bool inTable(const MatchTable &tables, int round, int table)
{
    return round >= 1 && round <= tables.roundCount() && table >= 1 && table <= tables.tableCount();
}

void setStatus(TournamentData &data, int player, int status)
{
    if (isPlayer(data, player))
        data.players[player].status = status;
}

void leavePod(TournamentData &data, int player)
{
    if (hasPods(data))
        data.pods.removePlayer(player);
}

// Who leaves a pending round without a result: 1 in round 1, else the rounds completed.
int leavingStatus(const TournamentData &data)
{
    // Unlike dropSimply(), this gives 1 and not 99 in round 1. The value then equals the current
    // round, so reEntryRule() still allows the player back; 99 would be refused while round 1 is
    // pending.
    return data.roundsCompleted() == 0 ? 1 : data.roundsCompleted();
}

// The 0-0 entered at a table of an own-point-system round.
void enterNoGames(TournamentData &data, const PendingSeat &seat)
{
    const int round = data.currentRound();
    if (!inTable(data.matches, round, seat.table))
        return;
    // Zeros are what clearTable() leaves in an emptied table, so an entered 0-0 is held as 99 on
    // both sides to differ from it.
    data.matches.setValue(round, MatchTable::GamesWonA, seat.table, 99);
    data.matches.setValue(round, MatchTable::GamesWonB, seat.table, 99);
}

// Takes one player out of the round he leaves with his opponent.
void leaveWithoutResult(TournamentData &data, int player)
{
    if (!isPlayer(data, player))
        return;
    // With match points the player's opponent and points of the round are both wiped. With own
    // points the opponent stays in the schedule and only the points change, to those of a draw.
    // That branch writes to the schedule directly and therefore needs its own range check.
    leavePod(data, player);
    setStatus(data, player, leavingStatus(data));
    const int round = data.currentRound();
    if (matchPoints(data))
        setSchedule(data.schedule, round, player, 0, 0);
    else if (round >= 1 && round <= data.schedule.roundCount() && player <= data.schedule.entrantCount())
        data.schedule.setMatchPoints(round, player, data.header.gameDrawPoints);
}

// The team and its members below the current round leave with status.
void teamLeaves(TournamentData &data, int team, int status)
{
    // Members who left in an earlier round take the new status too, while deleted and disqualified
    // ones keep theirs. In round 3, for example, a member with status 2 is overwritten, but one
    // with 99 or 101 is not.
    if (isTeam(data, team))
        data.teams[team].status = status;
    for (PlayerRecord &player : data.players) {
        if (player.teamNumber == team && player.status < data.currentRound())
            player.status = status;
    }
}

// CR - 1, or 99 in round 1.
int teamLeavingStatus(const TournamentData &data)
{
    return data.currentRound() < 2 ? PlayerStatus::Deleted : data.currentRound() - 1;
}

} // namespace

std::optional<PendingSeat> pendingSeat(const TournamentData &data, int player)
{
    const int round = data.currentRound();
    if (!isPending(data) || player < 1 || round > data.matches.roundCount())
        return std::nullopt;
    // Integer division leaves out the odd player: 9 players fill at most 4 tables. The smaller of
    // the two limits keeps the search inside the match table as well.
    const int tables = std::min(data.playerCount() / 2, data.matches.tableCount());
    for (int t = 1; t <= tables; ++t) {
        const int a = data.matches.value(round, MatchTable::PlayerA, t);
        const int b = data.matches.value(round, MatchTable::PlayerB, t);
        if (a != player && b != player)
            continue;
        PendingSeat seat;
        seat.table = t;
        seat.playerA = a == player;
        // A player seated against himself by pairOpponentWithHimself() is found as side A, with
        // his own number as the opponent.
        seat.opponent = seat.playerA ? b : a;
        seat.resultIn = data.matches.hasResult(round, t);
        return seat;
    }
    return std::nullopt;
}

int shownTable(const TournamentData &data, int round, int table)
{
    // A round without a start of its own falls back to the header's offset, even when starts go by
    // round. With an offset of 100, table 3 is shown as 103.
    if (data.header.tableStartsByRound && data.tableStarts.contains(round))
        return table + data.tableStarts[round];
    return table + data.header.tableOffset;
}

void clearTable(MatchTable &tables, int round, int table)
{
    if (!inTable(tables, round, table))
        return;
    // The loop counts through the item codes from PlayerA to GamesDrawn, so it depends on their
    // order in MatchTable. It must run before the drawn game of table 1 is set, or it would wipe
    // that mark again.
    for (int item = MatchTable::PlayerA; item <= MatchTable::GamesDrawn; ++item)
        tables.setValue(round, item, table, 0);
    if (table == 1)
        tables.setValue(round, MatchTable::GamesDrawn, 1, 1);
    else
        tables.setValue(round, MatchTable::TableUsed, table, 0);
}

bool hasPods(const TournamentData &data)
{
    return data.roundStatus.draftPods == 1 && data.pods.count() >= 1;
}

void setSchedule(ScheduleTable &schedule, int round, int entrant, int opponent, int points)
{
    // Opponent and points are written together or not at all, so an entrant outside the schedule
    // never gets half an entry.
    if (round < 1 || round > schedule.roundCount() || entrant < 1 || entrant > schedule.entrantCount())
        return;
    schedule.setOpponent(round, entrant, opponent);
    schedule.setMatchPoints(round, entrant, points);
}

void dropSimply(TournamentData &data, int player, bool resultIn)
{
    // With round 3 pending and two rounds completed, a player whose result is in gets 3 and one
    // without a result gets 2. Before any round is completed the second case gives 99.
    const int status = resultIn                      ? data.currentRound()
                       : data.roundsCompleted() == 0 ? PlayerStatus::Deleted
                                                     : data.roundsCompleted();
    setStatus(data, player, status);
    leavePod(data, player);
}

void opponentWinsByMaximum(TournamentData &data, int player, const PendingSeat &seat)
{
    const int round = data.currentRound();
    if (inTable(data.matches, round, seat.table)) {
        // The games go to the side opposite the leaving player. With match points that is 2;
        // otherwise the bye points serve both as the games at the table and as the points in the
        // schedule.
        const int games = matchPoints(data) ? 2 : data.header.byePoints;
        data.matches.setValue(round, seat.playerA ? MatchTable::GamesWonB : MatchTable::GamesWonA, seat.table, games);
    }
    if (seat.opponent >= 1 && round <= data.schedule.roundCount() && seat.opponent <= data.schedule.entrantCount())
        data.schedule.setMatchPoints(round, seat.opponent, data.header.byePoints);
    leavePod(data, player);
    // The current round as status means that he left with this round counted, so reEntryRule() can
    // take him back while it is still pending.
    setStatus(data, player, round);
}

// The seat is a copy made beforehand, so the order of these edits does not lose the opponent. An
// opponent of 0 is passed over by leaveWithoutResult(), and the table is still settled.
void bothLeave(TournamentData &data, int player, const PendingSeat &seat)
{
    leaveWithoutResult(data, player);
    if (!matchPoints(data))
        enterNoGames(data, seat);
    leaveWithoutResult(data, seat.opponent);
    if (matchPoints(data))
        clearTable(data.matches, data.currentRound(), seat.table);
}

void orderedBye(TournamentData &data, int player, const PendingSeat &seat)
{
    leavePod(data, player);
    setStatus(data, player, leavingStatus(data));
    // Only the opponent's schedule entry is rewritten, and he stays active. An empty other side
    // gets no bye.
    if (seat.opponent >= 1)
        setSchedule(data.schedule, data.currentRound(), seat.opponent, ByeOpponent, data.header.byePoints);
    if (matchPoints(data))
        clearTable(data.matches, data.currentRound(), seat.table);
    else
        enterNoGames(data, seat);
}

void pairOpponentWithHimself(TournamentData &data, int player, const PendingSeat &seat)
{
    setStatus(data, player, data.roundsCompleted() == 0 ? PlayerStatus::Deleted : data.roundsCompleted());
    const int round = data.currentRound();
    // The leaving player's side is overwritten with the opponent's number. If a table holds 12 as
    // A and 30 as B and 12 leaves, it then holds 30 on both sides.
    if (seat.opponent >= 1 && inTable(data.matches, round, seat.table))
        data.matches.setValue(round, seat.playerA ? MatchTable::PlayerA : MatchTable::PlayerB, seat.table,
                              seat.opponent);
}

// The leaving player is not touched: his status and pod must be dealt with by the caller.
void giveOpponentBye(TournamentData &data, const PendingSeat &seat)
{
    if (seat.opponent >= 1)
        setSchedule(data.schedule, data.currentRound(), seat.opponent, ByeOpponent, data.header.byePoints);
    clearTable(data.matches, data.currentRound(), seat.table);
}

void disqualify(TournamentData &data, int player)
{
    setStatus(data, player, PlayerStatus::Disqualified);
    leavePod(data, player);
}

// Compares the status with the current round (cr) and the completed rounds (rc). With both at 3,
// status 3 may return, 2 may not, and 101 returns as a lifted disqualification. With round 4
// pending after 3, status 4 may return, 3 needs confirming first, and 99 or 101 is refused.
ReEntry reEntryRule(const TournamentData &data, int player)
{
    if (!isPlayer(data, player))
        return ReEntry::NotPossible;
    const PlayerRecord &record = data.players[player];
    const int status = record.status;
    const int cr = data.currentRound();
    const int rc = data.roundsCompleted();
    if (status == PlayerStatus::Active || status == PlayerStatus::MissedCut)
        return ReEntry::NotLeft;
    // This case must come before the general one for equal rounds, where a player deleted before
    // round 1 would have status 99 and be refused.
    if (cr == 0 && rc == 0)
        return status == PlayerStatus::Deleted ? ReEntry::ReEnter : ReEntry::Unchanged;
    if (rc == cr) {
        if (status == rc)
            return ReEntry::ReEnter;
        return status == PlayerStatus::Disqualified ? ReEntry::ReEnterFromDisqualification : ReEntry::NotPossible;
    }
    if (cr == rc + 1) {
        // Awarded byes cover the rounds from the first on: a player with 2 byes gets one on
        // re-entering in round 2 but not in round 3.
        if (status == cr)
            return record.awardedByes >= cr ? ReEntry::ReEnterWithBye : ReEntry::ReEnter;
        if (status == rc)
            return ReEntry::ConfirmOrderedPairing;
    }
    return ReEntry::NotPossible;
}

void reEnter(TournamentData &data, int player)
{
    setStatus(data, player, PlayerStatus::Active);
}

void giveRoundBye(TournamentData &data, int player)
{
    setSchedule(data.schedule, data.currentRound(), player, ByeOpponent, data.header.byePoints);
}

PodSeating seatInPod(TournamentData &data, int player, int pod)
{
    PodTable &pods = data.pods;
    if (pods.seats(pod, player))
        return PodSeating::AlreadySeated;
    // The seats are counted anew and the stored count is set from them before the test, so it is
    // brought up to date even when the pod turns out to be full.
    const int seated = pods.occupiedSeats(pod);
    pods.setItem(pod, PodTable::SeatedCount, seated);
    if (seated >= PodTable::MaxSeats)
        return PodSeating::Full;
    for (int s = 1; s <= PodTable::MaxSeats; ++s) {
        // The lowest empty seat is taken, so a gap left by an earlier player is filled first. Seat
        // 3 is stored at item FirstSeat + 2.
        if (pods.seat(pod, s) <= 0) {
            pods.setItem(pod, PodTable::FirstSeat + s - 1, player);
            break;
        }
    }
    pods.setItem(pod, PodTable::SeatedCount, seated + 1);
    return PodSeating::Seated;
}

int pendingTeamTable(const TournamentData &data, int team)
{
    const int round = data.currentRound();
    if (!isPending(data) || team < 1 || round > data.teamMatches.roundCount())
        return 0;
    for (int t = 1; t <= data.teamMatches.tableCount(); ++t) {
        if (data.teamMatches.value(round, MatchTable::PlayerA, t) == team ||
            data.teamMatches.value(round, MatchTable::PlayerB, t) == team)
            return t;
    }
    return 0;
}

// The team must sit at this table: if it is on neither side, the number on side A is returned as
// if it were the opponent.
int teamOpponent(const TournamentData &data, int team, int table)
{
    const int round = data.currentRound();
    if (!inTable(data.teamMatches, round, table))
        return 0;
    const int a = data.teamMatches.value(round, MatchTable::PlayerA, table);
    const int b = data.teamMatches.value(round, MatchTable::PlayerB, table);
    return a == team ? b : a;
}

void dropTeamBetweenRounds(TournamentData &data, int team)
{
    const int rc = data.roundsCompleted();
    const int status = rc == 0 ? PlayerStatus::Deleted : rc;
    // Members who dropped in earlier rounds get the new status as well; only those who missed the
    // cut keep theirs.
    for (PlayerRecord &player : data.players) {
        if (player.teamNumber == team && player.status != PlayerStatus::MissedCut)
            player.status = status;
    }
    if (!isTeam(data, team))
        return;
    TeamRecord &record = data.teams[team];
    if (record.status != PlayerStatus::MissedCut)
        record.status = status;
    // Only the team's own seat fields are emptied. The members keep their team number, by which
    // reEnterTeam() finds them again.
    if (rc == 0) {
        record.status = PlayerStatus::Deleted;
        record.seatA = record.seatB = record.seatC = 0;
    }
}

void teamOpponentWins(TournamentData &data, int team, int table)
{
    const int round = data.currentRound();
    const int other = teamOpponent(data, team, table);
    if (inTable(data.teamMatches, round, table)) {
        // The side is read once, before the results are written. With a team size of 3 the other
        // team wins 3-0, and any drawn games entered earlier are removed.
        const bool teamIsA = data.teamMatches.value(round, MatchTable::PlayerA, table) == team;
        data.teamMatches.setValue(round, teamIsA ? MatchTable::GamesWonB : MatchTable::GamesWonA, table,
                                  data.header.teamSize);
        data.teamMatches.setValue(round, teamIsA ? MatchTable::GamesWonA : MatchTable::GamesWonB, table, 0);
        data.teamMatches.setValue(round, MatchTable::GamesDrawn, table, 0);
    }
    ScheduleTable &schedule = data.teamSchedule;
    if (round >= 1 && round <= schedule.roundCount()) {
        if (other >= 1 && other <= schedule.entrantCount())
            schedule.setMatchPoints(round, other, data.header.matchWinPoints);
        if (team <= schedule.entrantCount())
            schedule.setMatchPoints(round, team, 0);
    }
    teamLeaves(data, team, round);
}

void teamOpponentBye(TournamentData &data, int team, int table)
{
    const int round = data.currentRound();
    // Read before clearTable() runs: afterwards both sides are 0 and the other team would get no
    // bye.
    const int other = teamOpponent(data, team, table);
    if (other >= 1)
        setSchedule(data.teamSchedule, round, other, ByeOpponent, data.header.byePoints);
    setSchedule(data.teamSchedule, round, team, 0, 0);
    clearTable(data.teamMatches, round, table);
    teamLeaves(data, team, teamLeavingStatus(data));
}

void bothTeamsLeave(TournamentData &data, int team, int table)
{
    const int round = data.currentRound();
    const int other = teamOpponent(data, team, table);
    // Worked out once so that both teams leave with the same status: 99 in round 1, or 3 when
    // round 4 is pending.
    const int status = teamLeavingStatus(data);
    setSchedule(data.teamSchedule, round, team, 0, 0);
    teamLeaves(data, team, status);
    if (other >= 1) {
        setSchedule(data.teamSchedule, round, other, 0, 0);
        teamLeaves(data, other, status);
    }
    clearTable(data.teamMatches, round, table);
}

void dropListedTeam(TournamentData &data, int team)
{
    const int status = data.currentRound() > 0 ? data.currentRound() : PlayerStatus::Deleted;
    if (isTeam(data, team))
        data.teams[team].status = status;
    // Every member takes the team's status here, also one who was disqualified or had left
    // earlier, unlike in teamLeaves().
    for (PlayerRecord &player : data.players) {
        if (player.teamNumber == team)
            player.status = status;
    }
}

void reEnterTeam(TournamentData &data, int team)
{
    if (isTeam(data, team))
        data.teams[team].status = PlayerStatus::Active;
    // Members who had dropped on their own before the team did become active too, since nothing
    // here separates them from the rest.
    for (PlayerRecord &player : data.players) {
        if (player.teamNumber == team)
            player.status = PlayerStatus::Active;
    }
    // A team deleted before round 1 lost its seats; its players, who kept
    // their team and seat, take them again.
    TeamRoster::rebuildSeats(data);
}

} // namespace scv::StatusChanges
