#pragma once

#include "common/Result.h"

#include <QList>
#include <QSet>

namespace scv {

class TournamentFiles;
struct PairingBackupFile;
struct TournamentData;

// A saved record that names a player by his number.
struct PlayerReference
{
    enum class Kind { Penalty, PodSeat, TeamSeat, Match, Schedule, Qualifier, BracketCell, PairingBackup };

    Kind kind = Kind::Penalty;
    int player = 0; // the number named
    int where = 0;  // the penalty slot, pod, team, round, qualifier's place or bracket slot
};

// The new numbers of the players when a command takes player records out of
// the list (a player moved back to the pre-registrations, the enrollment
// erased to start afresh): the records behind a record that goes close up,
// keeping their order. The saved records hold the players by number (the
// penalty register, the pods, the team seats, the match tables and
// schedules, the qualifiers, the bracket and the backup of a deleted
// pairing): apply() carries every one of them along in the same save unit as
// the players, so that each names the same person afterwards.
//
// What becomes of a reference to a player who goes is the command's
// decision, taken before apply() (referencesToLeavers()): a pod seat is
// emptied as a drop empties it, a team seat is emptied, and the backup of a
// deleted pairing that pairs him is removed (it can no longer be restored;
// the backup left is written in the shape of the match file of the players
// who stay, as Restore reads it);
// any other reference (a penalty, a match, a schedule entry, a qualifier, a
// bracket cell) is erased, so a command that must keep one refuses first.
// The result journals are not carried: they exist only while a round is in
// play, and no command renumbers then (the journals go with an erased
// enrollment). The coverage files name players by name, not by number.
class PlayerRenumbering
{
public:
    // Player `number` of `count` goes; the players behind him move up one.
    static PlayerRenumbering withoutPlayer(int count, int number);
    // All `count` players go.
    static PlayerRenumbering withoutAnyPlayer(int count);

    int countBefore() const { return int(m_after.size()); }
    // The number player `before` has afterwards, 0 for one who goes; a
    // number that names no player (0, the bye's 999) stays as it is.
    int numberAfter(int before) const;
    bool goes(int before) const { return before >= 1 && before <= countBefore() && numberAfter(before) == 0; }

    // The saved records of data that name a player who goes (the backup of
    // a deleted pairing included), in the order of PlayerReference::Kind.
    QList<PlayerReference> referencesToLeavers(const TournamentData &data) const;
    // Whether apply() removes the backup of a deleted pairing: it pairs a
    // player who goes, or uses a table the players who stay no longer have.
    bool removesPairingBackup(const TournamentData &data) const;

    // Takes the records of the players who go out of data's players, carries
    // every saved reference as told above, and saves through files every file
    // that changed: the players (their file removed, and the header saved,
    // when none is left), the penalties, pods, teams, match tables,
    // schedules, qualifiers, bracket and the pairing backup. Saves go with
    // the unit files gathers into, if any. On failure the records in memory
    // are the caller's to put back (the files are as before only when the
    // caller's unit is not committed).
    Status apply(TournamentData &data, const TournamentFiles &files) const;

    // The players some saved record names (a record that one names must
    // not be given to someone else).
    static QSet<int> namedBySavedRecords(const TournamentData &data);

private:
    int countAfter() const;
    bool removesPairingBackup(const PairingBackupFile &backup, int entries) const;

    QList<int> m_after; // the number afterwards of player 1, 2, ...
};

} // namespace scv
