#include "windows/listings/ListingTable.h"

#include "windows/common/GridColumns.h"
#include "windows/common/Twips.h"

#include <QApplication>
#include <QTableWidget>

namespace scv {

namespace {

Qt::Alignment alignmentOf(ListingColumn::Align align)
{
    switch (align) {
    case ListingColumn::Align::Centre:
        return Qt::AlignCenter;
    case ListingColumn::Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ListingColumn::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

void fillListingTable(QTableWidget &table, const ListingGrid &listing)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    table.setUpdatesEnabled(false);
    table.clear();
    table.setColumnCount(listing.columnCount());
    table.setRowCount(static_cast<int>(listing.rows.size()));
    for (int column = 0; column < listing.columnCount(); ++column) {
        const ListingColumn &columnInfo = listing.columns[std::size_t(column)];
        auto *heading = new QTableWidgetItem(columnInfo.heading);
        heading->setTextAlignment(alignmentOf(columnInfo.headingAlign));
        table.setHorizontalHeaderItem(column, heading);
        table.setColumnWidth(column, twips(columnInfo.widthTwips));
    }
    const QBrush fixedBrush = table.palette().brush(QPalette::Button);
    for (int row = 0; row < static_cast<int>(listing.rows.size()); ++row) {
        const ListingGrid::Row &cells = listing.rows[std::size_t(row)];
        for (int column = 0; column < listing.columnCount() && column < static_cast<int>(cells.size()); ++column) {
            const ListingCell &cell = cells[std::size_t(column)];
            auto *item = new QTableWidgetItem(cell.text);
            item->setTextAlignment(alignmentOf(listing.columns[std::size_t(column)].cellAlign));
            if (cell.player > 0)
                item->setData(Qt::UserRole, cell.player);
            if (column < listing.fixedColumns) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixedBrush);
            }
            table.setItem(row, column, item);
        }
    }
    // The designed widths were made for a smaller font.
    widenColumnsToContents(table);
    table.setUpdatesEnabled(true);
    if (table.rowCount() > 0)
        table.setCurrentCell(0, std::min(listing.currentColumn, std::max(listing.columnCount() - 1, 0)));
    table.scrollToTop();
    QApplication::restoreOverrideCursor();
}

} // namespace scv
