#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace scv::test {

// One kind of saved record that names players by number, for the tables of
// cases of the commands that renumber players or reuse a record: lay puts
// references to the players numbered in `who` into the records (the backup
// of a deleted pairing into its files), names reads back whom they name, by
// display name ("-" for a number naming nobody), in a fixed order, from the
// records (the backup from its files).
struct SavedReferenceKind
{
    QString kind;
    std::function<void(TournamentData &data, const QList<int> &who)> lay;
    std::function<QStringList(const TournamentData &data)> names;
};

// Penalty, pod seat, qualifier, match and schedule; in a team event the
// team seats, else a bracket cell and the backup of a deleted pairing (a
// team event's hold teams).
QList<SavedReferenceKind> savedReferenceKinds(bool teamEvent = false);

// The kinds of saved record that name teams by number, in a team event: a
// player's team number ("member", a player appended without a seat), a team match, a team schedule entry, a
// bracket cell and the backup of a deleted team pairing. lay puts references
// to the teams numbered in `who`; names reads back whom they name, by team
// name ("-" for a number naming no team).
QList<SavedReferenceKind> teamReferenceKinds();

// Writes every file of data that holds records (header, round status,
// players, teams, match tables, schedules, pods, penalties, qualifiers and
// bracket), as the tests' own writes; false on any failure.
[[nodiscard]] bool writeEveryRecord(const TournamentData &data);
// The tournament of data opened again from its files, nothing written back.
Result<TournamentData> reopened(const TournamentData &data);

} // namespace scv::test
