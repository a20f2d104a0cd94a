#pragma once

// The walk over the commands that replace a round's pairing or its results,
// derived from the main window's command table (WalkRegistry::menuCommands):
// each such command is made through the assembled program after its window
// opened (or its backup was made), with another window's save beside it
// first: a result entered, an entrant dropped, disqualified, deleted or
// entered again. The results and statuses made beside are kept, or the
// command asks or refuses in words before it changes anything (the disk is
// read as the message is shown, and again after it). The command table
// cannot say which commands replace a round: every command outside the
// viewing menus is described here, as a walked command or as one that
// replaces no round held in a window (each with why), and the walk names any
// command that is neither.

#include <QString>
#include <QStringList>

namespace scv::test {

// What another window changes beside the command.
enum class Beside { Result, Drop, Disqualification, Deletion, Reentry };

// What the command does at its save with the change made beside.
enum class Answered {
    Refused, // tells it in words (a message) and changes nothing
    Asked,   // asks first (a question that says what goes); Cancel changes nothing
    Kept     // goes on, keeping what came in beside
};

// A command the walk makes, with what it does for each change beside.
struct ReplacingCommand
{
    const char *command;
    const char *how; // what the walk does in it before the change beside
    Answered result;
    Answered drop;
    Answered disqualification;
    Answered deletion;
    Answered reentry;
    int asked = 0; // the question's number where one is Asked
};
const QList<ReplacingCommand> &roundReplacingCommands();

// The commands outside the viewing menus that hold no round's pairing or
// results of the organiser's to replace, each with why.
struct ReplacesNoRound
{
    const char *command;
    const char *why;
};
const QList<ReplacesNoRound> &commandsReplacingNoHeldRound();

// The commands of the command table outside the viewing menus that neither
// table describes; empty when the walk describes them all.
QStringList undescribedRoundCommands();

// The walk's rows: "<command> <beside>" for every walked command and change,
// and "<command> <beside> at exit" where the command's window is left with
// its work unsaved and its closing question answered OK.
QStringList replacingRows();
QString besideName(Beside beside);
inline const QString AtExit = QStringLiteral("at exit");

// Walks one row (QTest: fails the running test function on a fault).
void walkReplacingRow(const QString &command, Beside beside, bool atExit);

} // namespace scv::test
