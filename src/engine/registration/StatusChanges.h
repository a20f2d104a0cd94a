#pragma once

#include "files/TournamentData.h"

#include <optional>

namespace scv {

// What deleting, dropping, re-entering and disqualifying players (and
// dropping and re-entering teams) do to the tournament's records in memory:
// statuses, the pending round's tables and schedules, the draft pods. No
// questions and no files: the flows ask and save (DropFlow, ReEntryFlow,
// DisqualificationFlow, TeamStatusFlow), and the pairing tests drop players
// with the same edits. Every number is range-checked; a number outside the
// tables changes nothing there.
//
// A round is pending while RoundsCompleted is below CurrentRound (CR). A
// table taken out of a pending round is emptied, except that table 1 keeps
// its used mark and gets one drawn game: the round stays paired and the
// empty table counts as finished.
namespace StatusChanges {

// A player's table in the pending round.
struct PendingSeat
{
    int table = 0;         // index in the round's match table (1 .. PlayerCount / 2)
    bool playerA = true;   // his side of it
    int opponent = 0;      // the other side (0 when empty)
    bool resultIn = false; // games of A, games of B or drawn games entered
};

// The player's table in the pending round; none when no round is pending or
// he has no table there (a bye, not paired).
std::optional<PendingSeat> pendingSeat(const TournamentData &data, int player);
// Table index as the players see it: plus the round's own start when starts
// go by round, else plus the header's offset.
int shownTable(const TournamentData &data, int round, int table);
// Empties table index of round (see above for table 1).
void clearTable(MatchTable &tables, int round, int table);
// A draft-pod tournament with pods.
bool hasPods(const TournamentData &data);
// Sets the opponent and points of entrant in round, when both are inside the schedule.
void setSchedule(ScheduleTable &schedule, int round, int entrant, int opponent, int points);

// Delete or drop without a table to settle: CR when his result of the
// pending round is in, else 99 before any round is completed, else the
// rounds completed; he leaves his pod.
void dropSimply(TournamentData &data, int player, bool resultIn);
// Message 799 answered Yes: the opponent wins 2-0 (match points; the bye
// points in games otherwise) with the bye points; the player leaves with CR.
void opponentWinsByMaximum(TournamentData &data, int player, const PendingSeat &seat);
// Message 800 answered Yes: both leave (1 in round 1, else the rounds
// completed); match points: their round is cleared and the table emptied;
// own points: a 0-0 with the draw points each.
void bothLeave(TournamentData &data, int player, const PendingSeat &seat);
// "Ordered Bye?" answered OK: the player leaves (as bothLeave), the
// opponent gets the bye of the round, the table is emptied (match points)
// or holds an entered 0-0 (own points).
void orderedBye(TournamentData &data, int player, const PendingSeat &seat);
// Message 900 answered OK: the player leaves (99 in round 1, else the rounds
// completed) and the opponent sits against himself, for ordered pairing.
void pairOpponentWithHimself(TournamentData &data, int player, const PendingSeat &seat);

// Message 937 answered OK: the opponent gets the bye of the round and the
// table is emptied.
void giveOpponentBye(TournamentData &data, const PendingSeat &seat);
// Status 101 (without prize), out of his pod.
void disqualify(TournamentData &data, int player);

// What re-entering a player may do in the round state.
enum class ReEntry {
    NotLeft,                     // active or cut: message 376
    Unchanged,                   // no round paired and not deleted: nothing to do
    ReEnter,                     // re-entered (pod choice in draft pods)
    ReEnterFromDisqualification, // re-entered, and logged
    ReEnterWithBye,              // re-entered with the bye of the pending round, no pod choice
    ConfirmOrderedPairing,       // message 409 first; then re-entered
    NotPossible                  // message 381
};
ReEntry reEntryRule(const TournamentData &data, int player);
// Status 0.
void reEnter(TournamentData &data, int player);
// The bye of the pending round: opponent ByeOpponent with the bye points.
void giveRoundBye(TournamentData &data, int player);
enum class PodSeating { Seated, AlreadySeated, Full };
// Seats player in the first empty seat of pod (1 .. pod count) unless one of
// its seats holds him already; a pod of 8 is full. His PodNumber stays.
PodSeating seatInPod(TournamentData &data, int player, int pod);

// Teams. The pending round's table of team (index in the team match table), 0 when none.
int pendingTeamTable(const TournamentData &data, int team);
// The team's other side at table of the pending round (0 when none).
int teamOpponent(const TournamentData &data, int team, int table);
// No round pending: the team and its members (the cut ones passed over)
// leave after the rounds completed, or are deleted before any (the team's
// seats emptied then).
void dropTeamBetweenRounds(TournamentData &data, int team);
// Message 163 answered Yes: the other team wins by the team size with the
// match-win points; the team and its members below CR leave with CR.
void teamOpponentWins(TournamentData &data, int team, int table);
// Message 1427 answered Yes: the other team gets the bye of the round, the
// table is emptied, the team and its members below CR leave with CR - 1
// (99 in round 1).
void teamOpponentBye(TournamentData &data, int team, int table);
// Message 1485 answered OK: both teams leave as in teamOpponentBye, their
// round cleared, the table emptied.
void bothTeamsLeave(TournamentData &data, int team, int table);
// "Drop Team" of the team window: the team and every member leave with the
// current round (99 before any pairing).
void dropListedTeam(TournamentData &data, int team);
// "Re-enter Team": the team and every member active again, the members
// seated again in the seats they kept (a team deleted before round 1 lost
// the team's seats).
void reEnterTeam(TournamentData &data, int team);

} // namespace StatusChanges

} // namespace scv
