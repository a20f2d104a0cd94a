#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "registration/PlayerRegistration.h"
#include "registration/TeamRegistration.h"

#include <QString>

namespace scv {

class TournamentFiles;
class PlayerRegistration;
class TeamRenumbering;

// The team data typed in the team window: name, sponsor, city, state,
// country code and pro flag. Values that begin with "**" are placeholders
// and are stored as empty texts.
struct TeamDataEntry
{
    // The values, one a box each (a flag of `changed`).
    enum Value : unsigned {
        Name = 1u << 0,
        Sponsor = 1u << 1,
        City = 1u << 2,
        State = 1u << 3,
        Country = 1u << 4,
        ProFlag = 1u << 5,
        EveryValue = (1u << 6) - 1
    };

    QString name;
    QString sponsor;
    QString city;
    QString state;
    QString country;
    QString proFlag;
    // The values the organiser changed in the boxes a pick of the team
    // filled: only these are stored, onto the team as it is now.
    unsigned changed = EveryValue;

    bool isChanged(Value value) const { return (changed & value) != 0; }
};

// What a team command came to: done (message 0), or the catalogue message
// that refused it with nothing changed. A write failure is a Failure of the
// Result around it; the records in memory are then as before the command.
struct RosterOutcome
{
    using Field = TeamEntryRefusal::Field;
    int message = 0; // catalogue message to show, 0 for none
    bool beep = false;
    Field field = Field::None; // the box to look at after a refusal
    int number = 0;            // the team or player concerned (the holder for 1002)
    // A typed text the tournament files cannot hold, refused as the players
    // window refuses one (RegistrationMessages::cannotStoreText).
    QString unstorable;
    bool refused() const { return message != 0 || beep || field != Field::None || !unstorable.isEmpty(); }
};

// The commands of the team window that change seats, teams and
// pre-registered teams as a whole: releasing and deleting players, moving
// them between seats, team data, team size, the clean-up with its compaction
// of the team table, the return of a team to the pre-registrations and the
// late entry of a team. Players' team and seat are the reference; the
// teams' seats follow them. Every command writes its files as one unit
// before it returns (inside an organiser action, with what the action saved
// before it), so its outcome is the disk's: a failed write changes no file
// and restores the records it changed.
class TeamRoster
{
public:
    TeamRoster(TournamentData &data, const TournamentFiles &files, PlayerRegistration &players);

    // Releases seated player (team and seat 0); only before pairing (1072).
    Result<RosterOutcome> releasePlayer(int player);
    // A free player gets status 99 at once; refused in words (Japanese with
    // japanese), changing nothing, while a penalty or other saved record
    // names him (a deleted player of a team event is not entered again).
    Status deleteFreePlayer(int player, bool japanese = false);
    // The drag in the teams list: player onto seat of the team list, held by
    // target (0 for an empty seat): moves or exchanges the seat numbers, then
    // the seats are rebuilt (a drop into another team releases the players
    // whose seats collide).
    Status moveSeat(int player, int seat, int target);

    // A free player into a member seat of a pre-registered team (1733 when
    // taken); the player is deleted and lives on as that member. Refused in
    // words (a Failure, nothing changed) while a penalty or other saved
    // record names him, as a move back to the pre-registrations is.
    Result<RosterOutcome> assignToPreRegisteredSeat(int player, int index, int seat, const QString &pin,
                                                    bool japanese = false);

    // Path A: a free player enrolled without a team. Once a round is paired
    // the round tables are written with the players (a place for him).
    Result<RosterOutcome> enterFreePlayer(const QString &pin, const QString &firstName, const QString &lastName);
    // Path C: player number (an existing one or PlayerCount + 1) into seat of
    // team; pinFromRecord when the number shown is the player's own. A new
    // player gets his place in the round tables as in path A. For an existing
    // player only the values in changed (PlayerEntry::Value: the membership
    // number, the names, Code for the team and Byes for the seat) are
    // checked and stored; the others stay as his record holds them now.
    Result<RosterOutcome> seatPlayer(int player, int team, int seat, const QString &pin, const QString &firstName,
                                     const QString &lastName, bool pinFromRecord,
                                     unsigned changed = PlayerEntry::EveryValue);
    // Paths B and D: what entry changed of the data of enrolled team or
    // pre-registered team index (a country missing from the record is filled
    // in all the same). The country is checked against the table (137) once
    // it has 2 or 3 characters.
    Result<RosterOutcome> storeTeamData(int team, const TeamDataEntry &entry, const QString &defaultCountry);
    Result<RosterOutcome> storePreRegisteredTeamData(int index, const TeamDataEntry &entry,
                                                     const QString &defaultCountry);

    // Exchanges two members of pre-registered team index (seats 1..size).
    Status swapPreRegisteredMembers(int index, int seat, int otherSeat);
    // Empties a member of pre-registered team index: number 0, no names.
    Status clearPreRegisteredMember(int index, int seat);
    // Removes pre-registered team index (the file goes with the last one).
    Status deletePreRegisteredTeam(int index);
    // Team size 2 or 3 before pairing: seats above it released, seat C and
    // third members emptied, the team match table emptied.
    Status changeTeamSize(int size);

    // The clean-up's first step: every incomplete team emptied, its players released.
    Status emptyIncompleteTeams();
    // Keeps teams 1..keep (later teams release their players) and closes up
    // the team table over the teams without a seated player, every saved
    // reference to the teams carried along (TeamRenumbering).
    Status keepTeams(int keep);
    // Erases the pre-registered teams with a member without a last name.
    Status erasePreRegisteredIncomplete();
    // Turns enrolled team back into a pre-registered team (its players
    // deleted), the team table closed up with every saved reference to the
    // teams (TeamRenumbering). Refused in words (a Failure, nothing changed)
    // while a penalty or other saved record names one of its players.
    // Returns the new pre-registered index.
    Result<int> moveToPreRegistration(int team, bool japanese = false);
    // The names of the teams whose going took the backup of a deleted
    // pairing with it in the last command that closed up the team table
    // (PlayerRegistration::pairingBackupRemovedText); empty for none.
    QString pairingBackupRemovedFor() const { return m_pairingBackupRemovedFor; }

    // The late team's bye partner: the lowest team with a regular bye in the
    // current round (0 for none).
    int currentByeTeam() const;
    // Whether the tournament files can hold name as a late team's name is stored.
    [[nodiscard]] bool canStoreTeamName(const QString &name) const;
    enum class LateChoice { Plain, PairWithByeTeam, Bye };
    // Adds a team after pairing has started (name may be empty); with
    // PairWithByeTeam the first free team table of the current round holds it
    // (refused with message 0 and number -1 when none is free). Checks the
    // bounds of the team tables before changing anything (1069 refusals); a
    // name the files cannot hold is refused as unstorable.
    Result<RosterOutcome> addLateTeam(const QString &name, const QString &defaultCountry, LateChoice choice);

    // Rebuilds every team's seats from the players: the lower-numbered of two
    // players claiming one seat keeps it, the other loses his seat.
    static void rebuildSeats(TournamentData &data);

    // Every seat of a complete team holds a player.
    bool isComplete(const TeamRecord &team) const;

private:
    struct Snapshot;
    Snapshot snapshot() const;
    void restore(const Snapshot &saved);
    // Saves the files named as one unit (an empty team table removes its
    // file); on a failure no file changed and the records go back to saved.
    // A renumbering, when given, is applied first, in the same unit.
    Status save(const Snapshot &saved, bool players, bool teams, bool preRegistered, bool header = false,
                bool roundStatus = false, bool tables = false, const TeamRenumbering *renumbering = nullptr);
    // The closing up of the team table over the teams without a seated
    // player, for save() to apply with every saved reference to the teams.
    TeamRenumbering compaction();
    void release(int player);
    int seatCount() const { return m_data.header.teamSize == 3 ? 3 : 2; }

    TournamentData &m_data;
    const TournamentFiles &m_files;
    PlayerRegistration &m_players;
    QString m_pairingBackupRemovedFor;
};

} // namespace scv
