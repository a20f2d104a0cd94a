#pragma once

// Every saved reference of a tournament's files read by who it names, for
// the walks over the commands that renumber or reuse records: each record
// kind of the files (a file stem) is described once, with the references its
// records hold to players, teams, pre-registered teams and judges. A
// reference is read as where it lies (a penalty's slot, a round and table, a
// team's seat: places a renumbering keeps) and whom it names (a player by
// name and membership number, a team by name and home, a judge by name), so
// that a command that moves the numbers under them can be judged by what the
// organiser would find: every reference names the same team, person or judge
// as before, or the command decided what became of it.

#include "support/WindowPairWalk.h"

#include <QSet>

namespace scv::test {

struct SavedReference
{
    // The kind of reference ("penalty", "match", "team seat"...).
    QString kind;
    // Where it lies; empty where the place is the one it names (a pod's
    // players, a team's member).
    QString where;
    // Whom it names; a number that names no record reads "... (no one)".
    QString who;
    // The record that holds the reference, when it is someone (the team of
    // a seat, the pre-registered team of a member): where it goes, the
    // reference goes with it.
    QString holder;

    QString line() const;
    bool namesNoOne() const;
};

// A record kind of the tournament's files: the file stems that hold it
// (patterns of the name after the tournament's code), and the references its
// records hold (none: its records name nobody by number).
struct RecordKind
{
    const char *name;
    QStringList stems;
    const char *holds;
    std::function<QList<SavedReference>(const WalkFiles &)> references = {};
};

// Every record kind of the tournament's files.
const QList<RecordKind> &recordKinds();

// The files of the tournament no record kind describes (a file a command
// writes that the walks do not read by who).
QStringList undescribedFiles(const WalkFiles &files);

// Every saved reference of the files, in a fixed order.
QList<SavedReference> savedReferences(const WalkFiles &files);

// Who the records of the files are: players (deleted ones as such),
// pre-registrations, the members of pre-registered teams, teams,
// pre-registered teams and judges.
QSet<QString> whoIsThere(const WalkFiles &files);

// A player, a team, or the entrant of a team event or not, as the
// references name them.
QString personOf(const TournamentData &d, int number);
QString teamOf(const TournamentData &d, int number);
QString entrantOf(const TournamentData &d, int number);

// What a command that may renumber or reuse records did wrong to the saved
// references between before and after: a reference that names no one, one
// that names someone else at the same place, one lost while whom it named is
// still there, one left on a deleted record while its person lives on in
// another, and one gone with a person who left where no command may decide
// that without a word (a penalty, a result, a qualifier). References whose
// line matches a pattern of mayChange are the command's own to change.
QStringList referenceFaults(const WalkFiles &before, const WalkFiles &after, const QStringList &mayChange);

} // namespace scv::test
