#pragma once

#include "common/Result.h"

#include <QList>
#include <functional>
#include <optional>

namespace scv {

class MatchTable;
class PlayoffBracket;
class ScheduleTable;
class TournamentFiles;
struct PairingBackupFile;
struct TournamentData;

// The new numbers of one kind of numbered record (the players, the teams)
// when a command takes some of them out: those behind one that goes close
// up, keeping their order. PlayerRenumbering and TeamRenumbering each hold
// one and carry it through the records that name their kind; the records
// that name either kind alike (a match table, a schedule, a bracket's cells,
// the backup of a deleted pairing) are walked and carried here.
class Renumbering
{
public:
    // Records 1..goes.size(); record n goes when goes[n - 1] holds.
    static Renumbering without(const QList<bool> &goes);

    int countBefore() const { return int(m_after.size()); }
    int countAfter() const;
    // The number record `before` has afterwards, 0 for one that goes; a
    // number that names no record (0, the bye's 999) stays as it is.
    int numberAfter(int before) const;
    bool goes(int before) const { return before >= 1 && before <= countBefore() && numberAfter(before) == 0; }

    // Every number in 1..count that a table names, with where it stands: the
    // round of a match table or a schedule (an entrant's own entry names him
    // as an opponent's does), the slot of a bracket (none while it has no
    // playoff).
    using Visit = std::function<void(int number, int where)>;
    static void visitMatches(const MatchTable &matches, int count, const Visit &visit);
    static void visitSchedule(const ScheduleTable &schedule, int count, const Visit &visit);
    static void visitBracket(const PlayoffBracket &bracket, int count, const Visit &visit);

    // Carries the numbers of the two sides of every table; whether any changed.
    bool carryMatches(MatchTable &matches) const;
    // The schedule carried: each entrant's own entries move with him, an
    // opponent is named anew, and the entries of one who goes are left out.
    ScheduleTable carried(const ScheduleTable &schedule) const;
    // Carries the numbers of the bracket's cells; whether any changed.
    bool carryBracket(PlayoffBracket &bracket) const;

    // The backup of data's deleted pairing when it names teams (teams true:
    // a team event's) or players (teams false: an individual event's);
    // nullopt otherwise, or when there is none.
    static std::optional<PairingBackupFile> readBackup(const TournamentData &data, bool teams);
    // Whether carrying the backup removes it: it pairs one who goes, or uses
    // a table past the `entries` tables of those who stay.
    bool removesPairingBackup(const PairingBackupFile &backup, int entries) const;
    // Removes the backup as told above, or writes it again with its numbers
    // carried, in `entries` tables, when a number or its size changes; saves
    // through files (the unit files gathers into, if any).
    Status carryPairingBackup(const PairingBackupFile &backup, int entries, const TournamentFiles &files) const;

private:
    QList<int> m_after; // the number afterwards of record 1, 2, ...
};

} // namespace scv
