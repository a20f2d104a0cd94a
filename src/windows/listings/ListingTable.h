#pragma once

#include "listings/ListingGrid.h"

#include <functional>

class QTableWidget;

namespace scv {

// Puts a listing into a grid widget: the headings as the grid's heading row,
// the column widths (twips, each widened to show its heading and cells
// whole), the alignments, the cells (a cell naming a player keeps the number
// as its user data), the fixed columns shaded; then the listing's current
// cell in the first row, scrolled to the top. The fixed columns stay in
// place when the grid scrolls sideways: a view of them ("Grid1Fixed") stands
// over the grid's left edge and scrolls up and down with it.
void fillListingTable(QTableWidget &table, const ListingGrid &listing);

// Runs refill (which fills the grid anew) keeping the organiser's place: the
// current cell, the selection and the scroll, as far as the new grid has them.
void refillKeepingPlace(QTableWidget &table, const std::function<void()> &refill);

} // namespace scv
