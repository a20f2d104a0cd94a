#pragma once

// A walk over every list and grid of the assembled program's windows from
// which a click picks something: at each stage of a tournament, every window
// its menus open (the windows of the walk over pairs of windows), and in
// each every visible, enabled list or grid that takes the keyboard. A line
// is picked once by a click and once by the keyboard alone (the focus
// brought there by Tab, the line highlighted by Home and the arrow keys,
// passing over the lines around it); then the pick is copied (Ctrl+C) and
// acted on as the organiser does: the window's default button by Enter, or
// the button the pick is for, reached by Tab and pressed by the space bar.
// The two ways must end alike: the same messages, files, windows, contents,
// focus and clipboard after each step.

#include "support/WindowPairWalk.h"

#include <QStringList>
#include <functional>

namespace scv::test {

// What cannot be read from the program: the button a list's pick is for.
struct PickedList
{
    // The form and the list (object names).
    const char *form;
    const char *list;
    // The button that acts on the pick, reached by Tab and pressed by the
    // space bar (from a grid, which keeps Tab for its cells, by its Alt key);
    // null: the window's default button, pressed by Enter in the list.
    const char *button = nullptr;
    // The other lists whose picks the button needs, each picked by a click
    // before (their second line, as the walk picks).
    QList<const char *> withPicks = {};
    // The buttons clicked once the window is open, before any pick: the mode
    // the pick is made in, or what fills the list.
    QList<const char *> modes = {};
    // What the organiser has done before the window opens where the list
    // needs it (a file of local players chosen).
    std::function<void(ListingProgram &)> fill = {};
    // The lines a pick means something on (a team's line, not a member's);
    // none: every line.
    std::function<bool(const QString &line)> pickable = {};
    // The column a click picks in a grid; -1: the first whose cells can be
    // picked.
    int column = -1;
    // The keyboard picks the line highlighted with Enter, where a click
    // picks as it presses (a grid whose click opens its cell editor).
    bool enterPicks = false;
    // The box a click's pick moves the focus on to, which the arrow keys
    // cannot do at each line they pass: the keyboard goes on to it by Tab
    // after its pick, as the organiser does.
    const char *focusAfterClick = nullptr;
    // The key that does on the highlighted line what a double click on it
    // does: Return, or the space bar where a double click opens the cell as
    // the space bar does.
    Qt::Key doubleClickKey = Qt::Key_Return;
};

// A grid or multi-line box that Tab and Shift+Tab leave.
struct TabbedBox
{
    const char *form;
    const char *box;
    // The buttons clicked once the window is open, before Tab: the mode that
    // shows the box.
    QList<const char *> modes = {};
    // A grid whose cell editor takes Tab from cell to cell, as its list is
    // typed (what was typed entered as it moves on): the window's buttons are
    // reached from it by their Alt keys, which each must have.
    bool keepsTab = false;
};

// Every list the walk knows, with each button its pick is for (a list
// whose pick serves two buttons is described twice).
const QList<PickedList> &pickedLists();

// Every grid and multi-line box of the windows the walk knows.
const QList<TabbedBox> &tabbedBoxes();

// Walks every list of every window the stage offers where a double click on
// a line does more than a click: the same line highlighted by the keys alone
// and Return pressed (or the key described) must end as the double click
// does, with the same messages, files, windows, contents and focus. Returns
// the faults, each naming the stage, the window, the list and the first
// difference.
QStringList walkDoubleClicksAt(const WalkStage &stage);

// Brings the focus by Tab to every grid and multi-line box of every window
// the stage offers and presses Tab there, and Shift+Tab: each must leave it
// for another control of the window, with what the box holds unchanged.
// Returns the faults, and every grid or box the table does not describe.
QStringList walkTabOutAt(const WalkStage &stage);

// Walks every list of every window the stage offers; returns the faults,
// each naming the stage, the window, the list and the step where the
// keyboard's pick ends otherwise than the click's, and every list the table
// does not describe.
QStringList walkPicksAt(const WalkStage &stage);

} // namespace scv::test
