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
// When the command logs, its log is refused as well: the refusal is told
// once, naming the log, the files and the records are as the command left
// them with room on the disk, the log has none of its lines, and the window
// in front and the focus are as with room on the disk.

#include "windows/listings/ListingProgram.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace scv::test {

// Where the organiser stands after a refusal: the child window in front (its
// form's object name, empty for none) and the widget that has the focus (its
// object name; empty when no widget has it, null when any widget of that
// window may), after the refusals of one file (its name without the
// tournament's code, from the write given; none: after every refusal).
struct WalkPlace
{
    QString window;
    const char *focus = nullptr;
    QString refused = {};
    int fromWrite = 0;
};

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
    // After a refusal the organiser is where his input ran the command: the
    // same child window in front and the focus in the same widget (the place
    // of the last key or mouse press of act, or as act began when it gives
    // none). A row where the program leaves him elsewhere names that place
    // (the first place given for the refusal counts).
    QList<WalkPlace> placesAfterRefusal = {};
    // Files that record a success already reached beyond the tournament's
    // files (the upload log of a report the server took): refused, the
    // success is still told (toldWhenSaved) and the refusal says what was not
    // recorded.
    QStringList recordedAfterSuccess = {};
    // What the command did beyond its windows (what it sent, what it
    // recorded), given the file refused; empty: the run with room on the
    // disk (optional).
    std::function<void(ListingProgram &, const QString &refused)> checkOutcome = {};
    // Where the program leaves the organiser after a refusal, where that
    // depends on how far the command got, given the program's state: the
    // window (its form's object name) the command ended in, any of its
    // controls with the focus; empty: where his input ran the command, or
    // as placesAfterRefusal says (optional).
    std::function<QString(const ListingProgram &)> windowAfterRefusal = {};
    // Writes the walk leaves unrefused (file and write, as refused), where
    // another walk refuses them: work the command waits for that writes on
    // its own (the upload's).
    QList<QPair<QString, int>> notRefused = {};
    // The command writes only what changed (a closing): with nothing changed
    // it writes no file, and the walk then finds the files as they were and
    // has nothing to refuse.
    bool writesOnlyChanges = false;
};

// Runs the walk over one command; fails the current Qt test on a fault.
void walkCommand(const WalkCommand &command);
// The program on a fresh copy of the command's fixture (or what it builds),
// as the command adjusts it, not yet prepared.
std::unique_ptr<ListingProgram> programFor(const WalkCommand &command);

// A test function's data: a row a command, named as the command.
void addWalkRows(const QList<WalkCommand> &commands);
// The test function: the walk over the command of the current row.
void walkCurrentRow(const QList<WalkCommand> &commands);

// Lets the program do what it left to its event loop (windows closed, the
// window in front changing), as it has before the organiser's next input.
void settleEvents();

// The form of the child window in front and the control that has the focus,
// as "<form> / <control>" (object names; "none" where there is none).
QString inFront(const ListingProgram &program);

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

// Every record file of data as the program's writers write it, by name: two
// sets of records compared as the files they make.
QMap<QString, QByteArray> recordFilesOf(const TournamentData &data, const TextCodec &codec);

} // namespace scv::test
