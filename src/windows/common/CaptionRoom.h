#pragma once

class QWidget;

namespace scv {

// Gives every caption of a form placed by its designed geometry the room its
// text needs in the font it is drawn in: a label, check box, option button or
// button whose text is wider than its box grows (to the right, or to the left
// when it is aligned right) as far as its parent and the controls beside it
// allow. Controls arranged by a layout and labels that wrap are left alone.
// The main window calls it for each child form once its fonts are set.
void giveCaptionsRoom(QWidget &form);

} // namespace scv
