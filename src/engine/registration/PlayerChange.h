#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "registration/PlayerRegistration.h"

#include <QString>

namespace scv {

class TournamentFiles;

// Rewrites an enrolled player from the players window's checked entry
// values and saves the header and players file (and, when a team member
// moves, the teams) at once. A change of awarded byes must not contradict the rounds already
// paired, so it is decided first and applied only when allowed.
class PlayerChange
{
public:
    enum class ByesDecision {
        Unchanged,            // same number, a player who left, or byes not kept in this event
        Allowed,              // store the new number
        AfterDeletingPairing, // allowed once the pending round's pairing is deleted
        Refused,              // contradicts the rounds paired
        NotOptional           // pairing on enrollment before round 1: message 708
    };
    struct ByesVerdict
    {
        ByesDecision decision = ByesDecision::Unchanged;
        // Pairing on enrollment before any round is completed: the matching
        // pre-registration carries the new number too.
        bool alsoPreRegistration = false;
    };

    PlayerChange(TournamentData &data, const TournamentFiles &files);

    // What changing player number's awarded byes to newByes may do now.
    ByesVerdict decideByes(int number, int newByes) const;
    // True when the organiser must be told to correct a penalty entered under
    // the old number (message 402): a round is paired and one real membership
    // number replaces another.
    bool needsPenaltyNote(int number, const QString &newPin) const;

    // Rewrites what entry changed (PlayerEntry::changed) of player number
    // (1 to PlayerCount), onto his record as it is now: names and display
    // name, membership number ("1" hands out a JOE number, a short number
    // keeps the old one), pro flag, code or age group or circuit points,
    // country, and the awarded byes when applyByes; in a team tournament the
    // team (code) and seat (byes), the team records following (a team above
    // the team count raises the count to it). Saves header, teams, players and
    // round status as needed, nothing when nothing changed; a failed write
    // puts the records, the JOE counter and the files written back.
    Status changeEnrolled(int number, const PlayerEntry &entry, bool applyByes, bool alsoPreRegistration);

private:
    // Team tournaments: puts player number into seat (1..3 = A..C) of team
    // and empties the seat he held before. True when a team record changed.
    bool moveToSeat(int number, int team, int seat);

    TournamentData &m_data;
    const TournamentFiles &m_files;
};

} // namespace scv
