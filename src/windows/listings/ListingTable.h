#pragma once

#include "listings/ListingGrid.h"

#include <functional>
#include <optional>

class QTableWidget;
class QWidget;

namespace scv {

// Gives a grid that shows its row numbers a heading column that measures
// its width again only when the numbers take another count of digits, not
// whenever a row comes or goes (a long listing would measure a couple of
// hundred numbers each time).
void useRowNumberHeading(QTableWidget &table);

// Puts a listing into a grid widget: the headings as the grid's heading row,
// the column widths (twips, each widened to show its heading and cells
// whole), the alignments, the cells (a cell naming a player keeps the number
// as its user data), the fixed columns shaded; then the listing's current
// cell in the first row, scrolled to the top. The fixed columns stay in
// place when the grid scrolls sideways: a view of them ("Grid1Fixed") stands
// over the grid's left edge and scrolls up and down with it.
void fillListingTable(QTableWidget &table, const ListingGrid &listing);

// Shows next in a grid that shows shown (as fillListingTable left it): where
// both have the same columns, only the cells that differ are set, rows are
// added or taken away at the end, and a column widens for the texts set in
// it alone; the current cell, the selection and the scroll stay. Returns
// false, changing nothing, where the columns differ: the grid is to be
// filled anew.
bool updateListingTable(QTableWidget &table, const ListingGrid &shown, const ListingGrid &next);

// Shows the splices of a listing in a grid that shows it (as
// fillListingTable or this left it), and makes them in the listing: rows
// set, added or taken away where the splices say, the columns widened for
// the texts set alone. The current cell, the selection and the scroll stay
// with their rows.
void spliceListingTable(QTableWidget &table, ListingGrid &listing, ListingSplices splices);

// Runs refill (which fills the grid anew) keeping the organiser's place: the
// current cell, the selection and the scroll, as far as the new grid has them.
void refillKeepingPlace(QTableWidget &table, const std::function<void()> &refill);

// Shows a change of the records in the grid of form, which shows listing:
// the splices, when there are any, are made (spliceListingTable); else the
// listing build makes now is laid over the one shown (updateListingTable,
// the form taking its caption), or, where their columns differ, showAnew
// fills the grid with it, keeping the organiser's place. Returns whether
// the columns' width changed where the grid was not filled anew: the form
// is then to fit them.
bool followListingChange(QWidget &form, QTableWidget &table, ListingGrid &listing,
                         std::optional<ListingSplices> splices, const std::function<ListingGrid()> &build,
                         const std::function<void(const ListingGrid &)> &showAnew);

} // namespace scv
