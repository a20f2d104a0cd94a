#pragma once

// A walk over the windows of the assembled program two at a time. At a stage
// of a tournament the program's own menus give the windows it opens; each
// window is described once (how it opens, the organiser's work in it, its
// own save, the ways it leaves). For each pair that can stand together, the
// second window is opened, left untouched or given the organiser's work, and
// the first opened beside it, its work typed and saved; then the second
// leaves in each of its ways. After every step the files and the windows are
// judged as the organiser meets them:
// - the files hold what the first window saved, also after the second left;
// - nothing the second window holds unsaved reaches the files, unless its
//   own save wrote it (or it asked, or saved it, when the tournament closed);
// - a window that changed nothing writes nothing when it leaves;
// - the records in memory are what the files hold;
// - the second window shows what the records hold and keeps the work typed
//   in it: it shows what the same window opened anew on a copy of the files
//   shows after the same work;
// - a window that holds unsaved work is asked about (or saved, or kept)
//   before a closing takes it away;
// - the tournament opens again from its files asking nothing.
// A pair the program does not let stand together (the second item refused
// with a message) is skipped; opening refused without a word is a fault.

#include "support/RefusalWalk.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>

namespace scv::test {

// The files of the tournament after a step: the records as a fresh reading
// gives them (the journals read into the round), and the bytes of every file
// of the data folder.
struct WalkFiles
{
    TournamentData records;
    QMap<QString, QByteArray> bytes;
    // The text of the tournament's file of that stem ("judg"), Latin-1.
    QString text(const char *stem) const;
};

// A value the organiser's work in a window leaves in the records: the field
// it changes (two windows that change the same field save over each other by
// right, the later save asking first) and whether the files hold it.
struct WalkValue
{
    const char *field;
    std::function<bool(const WalkFiles &)> holds;
};

// The ways a window leaves.
enum class Leaving { OwnSave, Escape, CloseBox, Cancel, CloseTournament, Exit, UpdateProFlags };
QString nameOf(Leaving leaving);

using Answer = Prompter::Answer;
using Asked = QList<QPair<int, Answer>>;

struct WalkWindow
{
    // What the organiser calls the window, for the report.
    const char *name;
    // The form's object name; none for a command the item runs without a
    // window of its own (its save is the item).
    const char *form;
    // The stages it is described for, where its work differs by stage (the
    // results window entering a round, or correcting the last one); none:
    // every stage that offers it.
    QList<const char *> stages = {};
    // The menu item that opens it, and the buttons then pressed in the
    // window in front, in turn (the last opens it).
    const char *item;
    QStringList clicks = {};
    // What the organiser does first where the item needs it (the access
    // code of the special editors).
    std::function<void(ListingProgram &)> before = {};
    // The organiser's work in the window, typed and not saved (real input);
    // none for a window that takes none.
    std::function<void(ListingProgram &)> work = {};
    // What the work leaves in the records once saved.
    QList<WalkValue> values = {};
    // The window's own save of the work (real input); none for a window
    // that saves nothing.
    std::function<void(ListingProgram &)> save = {};
    // The questions and messages its steps (opening, work, save) ask, with
    // the answers the walk gives.
    Asked asked = {};
    // The input boxes its steps show, with the text the walk types.
    QList<QPair<int, QString>> inputs = {};
    // What it asks when it leaves holding unsaved work, answered so that the
    // work is given up (Cancel of "save changes?").
    Asked askedWhenLeft = {};
    // What it tells before it closes when another window's save took away
    // what it works on (the round it changes, the stage it needs).
    Asked toldWhenTakenAway = {};
    // Its Cancel button beside its exit button, when it has one.
    const char *cancel = nullptr;
    // What it takes away from under the other windows as it opens or
    // saves (the round being played, for a command that deletes it): a
    // value of another window whose field begins with one of these can no
    // longer be saved.
    QStringList replaces = {};
    // Its opening may change the tournament once the organiser agreed (a
    // round deleted, a playoff begun anew): on a tournament that takes no
    // writes it may be refused, told.
    bool opensWithAChange = false;
    // Its save does the work itself (a round paired, a file imported): left
    // untouched, its save still changes what its values say.
    bool saveDoesTheWork = false;
    // Its Cancel (and Esc, which presses it) gives the work up without a
    // question, as the organiser means by it.
    bool givenUpByCancel = false;
    // Its own ways of leaving that save the work (an exit button that is its
    // Save and Exit, a close that saves as it goes).
    QList<Leaving> savedLeaving = {};
    // The work reaches the files as it is done (a result entered goes to the
    // round's journals): it is judged kept, never unsaved.
    bool workOnDisk = false;
    // What its save tells, a fixed text (a pattern of its beginning), when
    // another window's save changed what its work was made on (its round
    // paired anew, its player edited): nothing of the work is written.
    const char *overtaken = nullptr;
    // Controls whose contents are not compared with a window opened anew
    // (by object name).
    QStringList notCompared = {};
    // The records its work is made on (a field as values name it: a table
    // typed of the round): where the saving window replaces them, the work
    // goes with them, nothing left to ask about.
    const char *workOn = nullptr;
};

struct WalkStage
{
    const char *name;
    // A folder of tests/data/listings, as adjusted, or what build writes.
    const char *fixture;
    std::function<void(TournamentData &)> adjust = {};
    std::function<void(const QString &)> build = {};
    // The questions items ask before their windows open, with their answers.
    Asked asked = {};
};

// A pair walked: the window that saves, the window beside it (opened
// first), whether that one holds work, and how it leaves.
struct PairRun
{
    const WalkWindow *saver;
    const WalkWindow *beside;
    bool besideWorks;
    Leaving leaving;
    QString describe() const;
};

// The windows the program opens at stage: its menu items, each tried on the
// program as the stage opens it, and the windows a button of them opens
// (described by the table). A window the table does not describe is named
// as "<form> (item)".
struct StageWindows
{
    QList<const WalkWindow *> windows;
    QStringList undescribed;
};
StageWindows windowsOfStage(const WalkStage &stage, const QList<WalkWindow> &table);

// The ways window leaves: its own, then those of the program (for a view,
// which holds nothing, Exit alone).
QList<Leaving> leavingsOf(const WalkWindow &window);

// Walks every pair whose saving window is saver, beside each window of
// windows; returns the faults found, each naming its run.
QStringList walkPairsOf(const WalkStage &stage, const WalkWindow &saver, const QList<const WalkWindow *> &windows);

// Sets the process up for a walk of thousands of programs: what the walk
// judges is what the files hold, not how durably (nothing is synced), and
// the tournament folders are made in memory where the system offers a
// folder there. undoWalkSetUp() puts both back.
void setUpWalk();
void undoWalkSetUp();

// The program as the stage opens it (the records written as the program
// holds them, so that the files and the records agree from the start).
std::unique_ptr<ListingProgram> programAt(const WalkStage &stage);

// The program started anew on a copy of the tournament's files, as the
// next opening finds them.
std::unique_ptr<ListingProgram> reopened(const ListingProgram &program, const WalkStage &stage);

// What is wrong when the tournament is opened again from its files as they
// are now: that it does not open, that it asks on opening, records unlike
// its files. Empty when it opens as the files hold it.
QStringList faultsOpeningAgain(const ListingProgram &program, const WalkStage &stage);

// The tournament's files as they are now, read without changing anything.
std::optional<WalkFiles> walkFilesOf(const ListingProgram &program);

// What a window shows of the records: the contents of its controls, one
// line each, in a fixed order (selection, focus and scrolling left out).
QStringList shownContents(QWidget &form, const QStringList &notCompared = {});

} // namespace scv::test
