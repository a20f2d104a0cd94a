#pragma once

#include <QPointF>
#include <QString>

class QFont;
class QPainter;
class QPaintDevice;

namespace scv {

// Printed text laid out in the cells of the fixed-pitch font the printouts
// are made for (see TextCells): a wide character takes two cells, every
// other character one. A Japanese glyph that the font, or the font the
// system falls back to, draws wider or narrower than two cells thus keeps
// the columns after it where the printout put them.
namespace CellText {

// Whether a line holds characters a Latin fixed-pitch font may not draw to
// their cells (from U+1100 on: the wide ones, half-width katakana); only such
// lines are laid out by cells.
bool needsCells(const QString &line);

// The width of one cell of font on device: the advance of a digit.
double cellWidth(const QFont &font, QPaintDevice *device);

// Draws text in the painter's font with its baseline starting at origin,
// cell by cell; a character is centred in its cells. Text the font already
// draws to its cells (any Latin text in a fixed-pitch font) is drawn as one
// run, exactly as the font lays it out. Returns the width drawn: that of the
// cells, or for Latin text the font's own advance.
double draw(QPainter &painter, const QPointF &origin, const QString &text, double cellWidth);

} // namespace CellText

} // namespace scv
