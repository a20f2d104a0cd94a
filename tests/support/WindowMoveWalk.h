#pragma once

// A walk over the windows that hold the organiser's work for someone (a
// player, a pair at a table, a team, a round) while another window moves
// the tournament under them: a player moved back to the pre-registrations
// renumbers the players behind him, a deleted record is reused by a new
// team, a table swap or a new pairing puts another pair at the table,
// results and enrolments move the tournament on. At a stage of a
// tournament (WalkStage) the holding window (a WalkWindow of the pair
// walk) is opened and its work typed, the move made through the program's
// own menus and windows, and the work then applied in each way (its own
// Enter or save, Esc, its close box, Close Tournament, Exit: a question
// about the work answered so that it is saved where the question offers
// it). Each run is judged as the organiser meets it:
// - the work lands on the person, pair and round it was typed for (the
//   files compared by who: names and membership numbers), or it is refused
//   in words and nothing of it is written; a way that gives the work up
//   writes nothing of it;
// - a question about the work is asked with its window in front;
// - a closing completes, or tells what stops it with the window holding
//   the work in front and the keyboard in it;
// - the records in memory are what the files hold, and the tournament
//   opens again from its files asking nothing.
// A move the stage does not offer (its item or control disabled, its
// window refused in words) is skipped; a move refused without a word is a
// fault.

#include "support/WindowPairWalk.h"

#include <QPointer>

class QMdiSubWindow;

namespace scv::test {

// What a window holds for whom, as the walk over moves judges it. A line
// names a record the work changes by who it is (names, membership numbers,
// the round), the same way for the work as typed and as the files hold it.
struct HeldWork
{
    // The row of the pair walk's table (walkedWindows) that opens the
    // window and types its work.
    const char *window;
    // The stages it is walked at; none: every stage whose menus offer it.
    QList<const char *> stages = {};
    // What the report calls it where the window holds work of another kind
    // than its row's (none: the row's name).
    const char *name = nullptr;
    // The organiser's work where the row's does not fit the walk (none: the
    // row's own).
    std::function<void(ListingProgram &)> work = {};
    // How the organiser applies the work in the window: its Enter (none: the
    // row's save).
    std::function<void(ListingProgram &)> enter = {};
    // The answers to the questions about the work that save it (1005 OK);
    // where a question only offers to give the work up (709), the row's
    // answer to it stands.
    Asked applying = {};
    // Leaving the window in any way but its Enter gives the work up without
    // a question, as the organiser means by it (F7's pairing window left
    // without Pair).
    bool givenUpByLeaving = false;
    // What the work is for, read from the program as it is typed: the lines
    // the files hold once it is applied.
    std::function<QStringList(const ListingProgram &)> heldFor;
    // The lines of that kind the files hold (the work applied among them).
    std::function<QStringList(const WalkFiles &)> present;
};

// A move another window makes, described once: where it is described, the
// windows it works in (a window holding work in one of them is not walked
// with it), what it does before the holding window opens, and the move.
struct WalkMove
{
    const char *name;
    // The stages it is described for; none: every stage whose menus offer
    // its command.
    QList<const char *> stages;
    QStringList forms = {};
    std::function<bool(ListingProgram &)> before = {};
    // The move through real input; false when the stage does not offer it
    // (its item or control disabled or hidden). It leaves its windows
    // closed. None: nothing moves, the work is applied as typed.
    std::function<bool(ListingProgram &)> move = {};
    Asked asked = {};
    QList<QPair<int, QString>> inputs = {};
    // The menu command the move begins with: the entry of the program's
    // command table it walks.
    const char *command = nullptr;
    // The saved references the move itself changes, as patterns of their
    // lines (ReferencesByWho; "{round}" stands for the round being played
    // as the move begins): every other reference must name the same team,
    // person or judge afterwards.
    QStringList changes = {};
    // The organiser declines the move at its question: it changes nothing,
    // and the work is applied after it all the same.
    bool declined = false;
    // The held work (by its name in the report) whose records the move
    // replaces whole, by design (an import replacing the pre-registered
    // teams): what the work saved is gone with them, nothing left to land.
    QStringList replacesWorkOf = {};
};

// The window in front and the control with the keyboard as each message is
// shown, recorded while it lives.
class FrontRecorder
{
public:
    struct Seen
    {
        int number;
        QString text;
        // The window in front as the message showed (its address, compared,
        // never followed: it may be gone since), and its name.
        const QMdiSubWindow *front;
        QString frontName;
    };
    explicit FrontRecorder(ListingProgram &program);
    ~FrontRecorder();
    FrontRecorder(const FrontRecorder &) = delete;
    FrontRecorder &operator=(const FrontRecorder &) = delete;
    const QList<Seen> &seen() const { return m_seen; }

private:
    ListingProgram &m_program;
    QList<Seen> m_seen;
};

// The frame (MDI window) of a form, and the name the organiser reads on it.
QString frameName(const QMdiSubWindow *frame);

// Whether a message is the question about a window's unsaved work (Enter
// not pressed, changes not saved).
bool isWorkQuestion(int number);

// The faults of a closing by one of the program's or the window's ways (the
// form and its frame as they were before it; questions: the numbers of the
// window's own questions as it leaves): where the window holds work, each
// question about it shown while another window was in front; when the
// closing stopped (the window still open, or the tournament for Close
// Tournament and Exit), nothing told of what stops it, or, where the window
// holds work, it not in front or without the keyboard, or what stops it
// told with another window in front.
QStringList closingFaults(ListingProgram &program, const QString &window, const QPointer<QWidget> &form,
                          const QMdiSubWindow *frame, const QList<FrontRecorder::Seen> &seen,
                          const QList<int> &questions, Leaving leaving, bool holdsWork);

// Whether a way of leaving closes the window (not its own save).
bool isClosing(Leaving leaving);

// The ways the held work is applied.
QList<Leaving> applyingWays();

// Walks every window of holders the stage offers with mover, in every
// applying way; where the move asks a holder about its work, once more with
// that question answered the other way (the work kept where it was given
// up, given up where it was saved). Returns the faults, each naming its run.
// A holder that works in a window of the move is left out; skipped names
// what was left out and why.
QStringList walkMovesOf(const WalkStage &stage, const WalkMove &mover, const QList<const HeldWork *> &holders,
                        QStringList *skipped = nullptr);

} // namespace scv::test
