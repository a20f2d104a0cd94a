#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QListView;
class QWidget;

namespace scv {

// Checks of a window as it is shown, for the screen tests: whether it lies
// in the work area, whether its controls lie inside it, and whether every
// text it shows has the room to be read whole. Each returns one line per
// fault found (empty when there is none), naming the control by its object
// name so that a failure says what to mend.

// The MDI frame of form (or form itself when it has none) when it does not
// lie inside area, given in the frame's parent's coordinates.
QStringList frameOutside(const QWidget &form, const QRect &area);

// The visible, named controls a user operates (buttons, boxes, lists, grids)
// that do not lie inside form. Controls inside a scrolled area are reached
// by scrolling and are left out.
QStringList controlsOutside(const QWidget &form);

// Every text form shows that is cut or elided at its present size: the
// captions of labels, buttons, check boxes and radio buttons, the value of
// each line edit and combo box, the headings of grids and the cells of grids
// and lists (every row, as scrolling down reaches them all), measured with
// the font each is drawn in against the room its control, column or line
// gives it, less the margins the style draws around it. A control partly
// hidden by its parent has only the part shown. A grid whose columns run past
// its right edge is reported too, and so is a button caption whose words
// stand apart (blanks meant to break it over two lines).
QStringList cutTexts(const QWidget &form);

// The lines of a list of facts ("label TAB value") whose value does not
// stand in the one column of values, at least a blank after the longest
// label; a list that draws its TABs without tab stops is reported too.
QStringList valuesOutOfColumn(const QListView &list);

} // namespace scv
