#pragma once

class QWidget;

namespace scv {

struct ProgramContext;

// Gives a window's controls the Japanese fonts while Japanese is in use:
// controls designed in a Courier font take the fixed-pitch Japanese font, all
// others the proportional one, and grids also size 9. With English in use
// nothing changes. Every window calls it once it is built.
void setFormFonts(QWidget *window, const ProgramContext &context);

} // namespace scv
