#pragma once

#include "common/Result.h"

#include <QList>

namespace scv {

class TournamentFiles;
struct PairingBackupFile;
struct TournamentData;

// A saved record that names a team by its number.
struct TeamReference
{
    enum class Kind { Member, TeamMatch, TeamSchedule, BracketCell, PairingBackup };

    Kind kind = Kind::Member;
    int team = 0;  // the number named
    int where = 0; // the player, round or bracket slot
};

// The new numbers of the teams when a command takes teams out of the team
// table (the clean-up's compaction, a team moved back to the
// pre-registrations): the teams behind one that goes close up, keeping their
// order. The saved records name a team by its number (each player's team
// number, the team match tables and schedules, a team event's bracket and the
// backup of a deleted team pairing): apply() carries every one of them along
// in the same save unit as the teams, so that each names the same team
// afterwards.
//
// What becomes of a reference to a team that goes is decided here: its
// players are released (free players, team and seat 0), the backup of a
// deleted pairing that pairs it is removed (it can no longer be restored);
// any other reference (a team match, a schedule entry, a bracket cell, which
// exist only once a round is paired, when no command takes teams out) is
// erased. The players' own numbers do not change.
class TeamRenumbering
{
public:
    // The teams for which goes[team - 1] holds go; goes has one flag a team.
    static TeamRenumbering withoutTeams(const QList<bool> &goes);

    int countBefore() const { return int(m_after.size()); }
    int countAfter() const;
    // The number team `before` has afterwards, 0 for one that goes; a number
    // that names no team (0, the bye's 999) stays as it is.
    int numberAfter(int before) const;
    bool goes(int before) const { return before >= 1 && before <= countBefore() && numberAfter(before) == 0; }
    bool isIdentity() const { return countAfter() == countBefore(); }

    // The saved records of data that name a team that goes, the backup of a
    // deleted pairing included, in the order of TeamReference::Kind.
    QList<TeamReference> referencesToLeavers(const TournamentData &data) const;
    // Whether apply() removes the backup of a deleted team pairing: it pairs
    // a team that goes, or uses a table the teams that stay no longer have.
    bool removesPairingBackup(const TournamentData &data) const;

    // Takes the teams that go out of data's teams, carries every saved
    // reference as told above and saves through files every file that
    // changed: the teams (their file removed when none is left), the players,
    // the round status (which counts the teams), the match tables and
    // schedules, the bracket and the pairing backup. Saves go with the unit
    // files gathers into, if any. On failure the records in memory are the
    // caller's to put back.
    Status apply(TournamentData &data, const TournamentFiles &files) const;

private:
    bool removesPairingBackup(const PairingBackupFile &backup, int entries) const;

    QList<int> m_after; // the number afterwards of team 1, 2, ...
};

} // namespace scv
