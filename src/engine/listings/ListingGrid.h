#pragma once

#include <QString>
#include <vector>

namespace scv {

// One cell of a listing: its text and, where the cell names a player, that
// player's number, so a window can open the player's data without parsing
// the text back.
struct ListingCell
{
    QString text;
    int player = 0;
    bool operator==(const ListingCell &other) const = default;
};

struct ListingColumn
{
    enum class Align { Left, Centre, Right };

    QString heading;
    int widthTwips = 0;
    Align headingAlign = Align::Left;
    Align cellAlign = Align::Left;
    bool operator==(const ListingColumn &other) const = default;
};

// A round listing as plain values: caption, columns, body rows (row 0 of the
// window is the heading row, so body row i is the window's row i + 1) and the
// cell that is current when the listing is shown. The windows show it; the
// copy commands read it. A listing always has at least one body row.
struct ListingGrid
{
    using Row = std::vector<ListingCell>;

    QString caption;
    std::vector<ListingColumn> columns;
    std::vector<Row> rows;
    int fixedColumns = 0;  // columns that stay in place when scrolled sideways
    int currentColumn = 0; // current cell: body row 1, this column

    int columnCount() const { return static_cast<int>(columns.size()); }
    // Appends a row of empty cells and returns it.
    Row &addRow()
    {
        rows.emplace_back(columns.size());
        return rows.back();
    }
    void ensureBodyRow()
    {
        if (rows.empty())
            addRow();
    }
};

// A change of a listing shown, for a window to show without building the
// listing anew: the rows first to first + removed - 1 of the listing give
// way to rows; every other row and the columns stay.
struct ListingSplice
{
    int first = 0;
    int removed = 0;
    std::vector<ListingGrid::Row> rows;
};
// Splices in ascending order of rows, none overlapping another; the rows
// they name are those of the listing before any of them.
using ListingSplices = std::vector<ListingSplice>;

} // namespace scv
