#pragma once

// A walk over the saving commands of the assembled program with the disk
// refusing each file a command writes, in turn. Each command is first run
// with room on the disk to learn the files it writes; then, on a fresh copy
// of its tournament, the write of each of them is refused (no space left),
// and the walk checks what the organiser meets: no success told, the refusal
// told once, the log without a line of it, every file as before (or, where
// the program said that a part stands, the records as the files hold them),
// the records in memory equal to what the files hold, and the command's own
// check of its windows (still open, typed values kept, lists as the records).

#include "windows/listings/ListingProgram.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace scv::test {

struct WalkCommand
{
    const char *name;
    // A folder of tests/data/listings, opened as tournament LIST.
    const char *fixture;
    // Opens the command's window and types what it saves, as the organiser
    // does; runs on a fresh program before each run of act.
    std::function<void(ListingProgram &)> prepare;
    // The organiser's input that saves (real input events).
    std::function<void(ListingProgram &)> act;
    // Messages the command asks on its way, with their answers (in any order,
    // as often as they come).
    QList<QPair<int, Prompter::Answer>> asked;
    // Messages the command tells once its files are saved: told with room on
    // the disk, never when a file is refused.
    QList<int> toldWhenSaved;
    // After a refusal: the windows as the organiser sees them (optional).
    std::function<void(ListingProgram &)> check;
    // Where no fixture holds the tournament the command needs: writes the
    // tournament LIST into the data folder given, in place of the fixture.
    std::function<void(const QString &dataFolder)> build = {};
    // Fixed texts (message 0) the command asks or tells on its way whatever
    // the disk does, such as a change that stands before a refused part.
    QStringList toldAnyway = {};
    // Changes the fixture's tournament before the program opens it
    // (optional): the records as the program reads them from the copied
    // files, written back by the program's own writers.
    std::function<void(TournamentData &)> adjust = {};
};

// Runs the walk over one command; fails the current Qt test on a fault.
void walkCommand(const WalkCommand &command);

// A test function's data: a row a command, named as the command.
void addWalkRows(const QList<WalkCommand> &commands);
// The test function: the walk over the command of the current row.
void walkCurrentRow(const QList<WalkCommand> &commands);

// The tournament as a fresh reading of its data folder gives it, the current
// round's journals read into its tables; none when the files cannot be read.
std::optional<TournamentData> recordsOnDisk(const TournamentSession &session);

// The program started anew on a copy of the data folder of program's open
// tournament, as a kill leaves it (the open marker and the lock left out, so
// that the opening asks nothing): what the next opening holds.
std::unique_ptr<ListingProgram> reopenedCopy(const ListingProgram &program);

// The files of the tournament's records as the session holds them, written by
// the program's own writers, against the same files written from what a
// fresh reading of the data folder gives: empty when they agree, else the
// names of the files that differ.
QStringList recordsUnlikeFiles(const TournamentSession &session);

} // namespace scv::test
