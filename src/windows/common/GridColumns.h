#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QTableWidget;

namespace scv {

// Widths of the grids' columns and of boxes. The designed widths (twips) were made for a
// smaller font than the one the grids show, so a column is widened to what
// its heading and the longest value it holds need, and never made narrower
// than designed.

// Sets the grid's columns to their designed widths, each widened for its
// heading.
void setDesignedColumnWidths(QTableWidget &grid, const QList<int> &widthsTwips);

// Widens column so that its heading and every cell it holds, and longest
// (the longest value it may be given, when not empty), are shown whole.
void widenColumnToContents(QTableWidget &grid, int column, const QString &longest = {});

// Widens every column so that its heading and every cell it holds are shown whole.
void widenColumnsToContents(QTableWidget &grid);

// Widens column so that each of texts, the values it may be given (the names
// of the players a window may pair), is shown whole in the grid's font.
void widenColumnForTexts(QTableWidget &grid, int column, const QStringList &texts);

// The widths of the grid's columns added up.
int columnsWidth(const QTableWidget &grid);

// The width the grid needs to show all its columns side by side: the
// columns, its row headings, its frame and the vertical scroll bar.
int widthShowingAllColumns(const QTableWidget &grid);

// The width a line edit needs to show text whole in its font: the text, the
// cursor, the margins it keeps and its frame.
int lineEditWidthFor(const QLineEdit &edit, const QString &text);

} // namespace scv
