#pragma once

// A walk over every box of every window the program's menus open, at each
// stage of a tournament, left holding a value the window's checks may refuse
// and then closed. The boxes and the values are taken from the program
// itself: every visible, enabled box that takes typing (a line, a text, a
// spin box, an editable list box) of the window as it opens, and for each
// the texts the box keeps of letters, 0, a negative number, a large number,
// nothing and a long text. Each value is typed by the keys into a window
// opened anew and the program left (Exit), its question "save changes"
// answered OK; a value that stops that closing is walked with every other
// closing (Close Tournament, the main window's close box, the window's own
// close box and Esc). Judged as the organiser meets it:
// - the closing completes, and the tournament opens again from its files as
//   they are; or
// - it stops, saying in words what stops it (a message, never a bare beep
//   or a focus move alone), the window in front with the keyboard in one of
//   its boxes, nothing written, and it asks about the window's work once.

#include "support/WindowPairWalk.h"

#include <QStringList>

namespace scv::test {

// What cannot be read from the program: a box a value is not typed into,
// and why.
struct UnwalkedBox
{
    const char *form;
    const char *box;
    const char *why;
};
const QList<UnwalkedBox> &unwalkedBoxes();

// A box whose wrong value the window's save tells and then keeps the window
// open on, everything else written as it was designed (the event date): a
// closing stopped there may have written the files.
struct SavedAtStop
{
    const char *form;
    const char *box;
};
const QList<SavedAtStop> &savedAtStop();

// The rows of a test function: one for each window of each stage.
void addBoxClosingRows();
// Walks the window of the current row at its stage; fails on a fault the
// walk does not know, and names the known ones met.
void walkBoxClosingRow();

// Walks every box of window at stage; returns the faults, each naming the
// stage, the window, the box, the value and the closing.
QStringList walkBoxesOf(const WalkStage &stage, const WalkWindow &window);

} // namespace scv::test
