#pragma once

#include "files/RecordIdentity.h"

#include <QString>
#include <optional>

namespace scv {

struct TournamentData;

// What a window's work is for, held by who rather than by number, so that the
// work still finds its person, team or pair after another window renumbered
// the players (a player moved back to the pre-registrations), reused a
// record (a new team member in a deleted player's record) or paired the
// round anew (a table swap, Ordered Pairing, F7, Restore). When the window
// applies the work it asks for the number now; none means the work no
// longer fits: the window writes nothing, says so (OvertakenWork) and shows
// what stands.

// A player, team, pre-registration or pre-registered team picked in a window.
struct HeldEntrant
{
    enum class Kind { Player, Team, PreRegistration, PreRegisteredTeam };

    Kind kind = Kind::Player;
    RecordIdentity identity;
    int numberThen = 0; // its number when picked
    QString name;       // its name when picked, for the words of a refusal

    // Nobody picked.
    bool isEmpty() const { return !identity.isSet(); }
    // The record number of kind in data (1..count); a number out of range or
    // a record without an identity holds nobody. The records must have been
    // identified (TournamentSession::identifyRecords).
    static HeldEntrant of(const TournamentData &data, Kind kind, int number);
    static HeldEntrant player(const TournamentData &data, int number) { return of(data, Kind::Player, number); }
    static HeldEntrant team(const TournamentData &data, int number) { return of(data, Kind::Team, number); }
    // Its number in data now; 0 when it is no longer there.
    int numberNow(const TournamentData &data) const;
    // Whether it still holds the same number.
    bool isWhereItWas(const TournamentData &data) const { return !isEmpty() && numberNow(data) == numberThen; }
};

// The pair at a table of a round (players, or teams in a team event), held
// as the two entrants seated there when the window took it.
struct HeldTable
{
    int round = 0;
    int tableThen = 0; // the table's index when taken
    bool teams = false;
    RecordIdentity entrantA;
    RecordIdentity entrantB;
    int numberA = 0; // their numbers when taken
    int numberB = 0;

    bool isEmpty() const { return round == 0; }
    // Whether this holds the pair taken at table index of round.
    bool isTakenAt(int atRound, int index) const { return !isEmpty() && round == atRound && tableThen == index; }
    // The pair at table index of round in data (team matches in a team
    // event); empty when the round or table is out of range or unused.
    static HeldTable at(const TournamentData &data, int round, int index);

    // Where the pair plays in its round now: the table, and whether A and B
    // swapped sides (their results then swap too).
    struct Place
    {
        int table = 0;
        bool swapped = false;
    };
    // The table of round that seats the same two entrants now, also when
    // another window moved them to another table; nullopt when no table of
    // the round seats them together any more.
    std::optional<Place> placeNow(const TournamentData &data) const;
    // Whether the same pair still sits at the same table, as taken.
    bool isWhereItWas(const TournamentData &data) const;
};

} // namespace scv
