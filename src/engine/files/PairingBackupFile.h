#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace scv {

class TournamentFiles;

// The backup of a deleted pairing, as the Pairing command keeps it for
// Restore Previous Pairings: kold.dat, a copy of the match file then (players
// in an individual event, teams in a team event), and bold.dat, the numbers
// that had the bye then. Read table by table to its end; written again in the
// shape Restore reads: the match file's own, one table for every two entrants.
// Owned by whoever carries the numbers it names (PlayerRenumbering,
// TeamRenumbering).
struct PairingBackupFile
{
    QString matchPath;
    QString byePath;
    MatchTable tables;
    int tableCount = 0; // the tables the file holds
    QList<int> byes;

    // The backup of data's tournament; nullopt when there is none, or it is
    // damaged (Restore refuses such a file anyway, so it is left as it is).
    static std::optional<PairingBackupFile> read(const TournamentData &data);

    // Every number in 1..count the backup names: (number, round) of each
    // side of a table, and (number, 0) for each bye.
    void visit(int count, const std::function<void(int number, int round)> &visit) const;
    // Whether any table past the first `entries` is used in some round: the
    // backup then no longer fits a match file of `entries` tables.
    bool usesTablesBeyond(int entries) const;
    // The backup with every number n written as carried(n), in `entries`
    // tables, gathered through files (the save unit being gathered).
    Status write(const TournamentFiles &files, int entries, const std::function<int(int)> &carried) const;
    // Both files removed through files: a pairing that can no longer be restored.
    Status remove(const TournamentFiles &files) const;
};

} // namespace scv
