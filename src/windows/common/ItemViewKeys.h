#pragma once

#include <QModelIndex>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace scv {

// The keys of the windows' lists and grids. Where a double click on a line
// acts, Return (or Enter) on the highlighted line acts the same, so the
// keyboard reaches what the mouse does; the key is the list's then, not the
// form's default button (a push button that has the focus still takes its
// Enter: the list has no focus then). The handler is a child of the view and
// goes with it.
//
// Return on view's highlighted line emits view's doubleClicked for it, so
// every handler of its double click (itemDoubleClicked, cellDoubleClicked)
// runs as for the mouse.
void returnActsAsDoubleClick(QAbstractItemView *view);
// The same where the window catches the double click itself (on the
// viewport): Return runs act on the highlighted line.
void returnActsAsDoubleClick(QAbstractItemView *view, std::function<void(const QModelIndex &line)> act);

// Tab and Shift+Tab leave every grid and multi-line box of form for the
// next or previous control, as from any other control: a grid keeps its
// arrow keys for its cells, a box types no TAB. Called as the form is shown,
// so grids and boxes made since are covered too.
void letTabLeave(QWidget *form);

} // namespace scv
