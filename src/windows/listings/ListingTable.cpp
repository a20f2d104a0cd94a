#include "windows/listings/ListingTable.h"

#include "windows/common/GridColumns.h"
#include "windows/common/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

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

// The first columns of a grid, drawn over its left edge so that they stay in
// place while the rest scrolls sideways under them. They show the grid's own
// cells (same model, row heights and widths) and scroll up and down with it;
// nothing in them can be selected or take the focus.
class FixedColumnsView : public QTableView
{
public:
    static constexpr const char *Name = "Grid1Fixed";

    explicit FixedColumnsView(QTableWidget &table) : QTableView(&table), m_table(table), m_viewport(table.viewport())
    {
        setObjectName(QLatin1String(Name));
        setModel(table.model());
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setWordWrap(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalHeader()->hide();
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setHighlightSections(false);
        // The grid scrolls by pixels, so that its first columns pass under these.
        table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        connect(table.verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, table.verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { follow(); });
        connect(table.horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { follow(); });
        connect(table.verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int size) { setRowHeight(row, size); });
        // The current cell is never left hidden under the fixed columns.
        connect(table.selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &current) { uncover(current); });
        table.installEventFilter(this);
        table.viewport()->installEventFilter(this);
    }

    void setFixedCount(int count)
    {
        m_count = count;
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The grid's viewport takes its new size after the grid's own resize.
        if ((watched == &m_table && (event->type() == QEvent::FontChange || event->type() == QEvent::Show)) ||
            (watched == m_viewport && event->type() == QEvent::Resize))
            follow();
        return QTableView::eventFilter(watched, event);
    }

private:
    int fixedWidth() const
    {
        int width = 0;
        for (int column = 0; column < std::min(m_count, m_table.columnCount()); ++column)
            width += m_table.columnWidth(column);
        return width;
    }

    // Takes the grid's columns, widths and row heights, and its left edge.
    void follow()
    {
        const int columns = m_table.columnCount();
        if (m_count <= 0 || columns <= m_count || m_table.rowCount() == 0) {
            hide();
            return;
        }
        for (int column = 0; column < columns; ++column) {
            setColumnHidden(column, column >= m_count);
            if (column < m_count)
                setColumnWidth(column, m_table.columnWidth(column));
        }
        for (int row = 0; row < m_table.rowCount(); ++row) {
            if (rowHeight(row) != m_table.rowHeight(row))
                setRowHeight(row, m_table.rowHeight(row));
        }
        const QHeaderView *heading = m_table.horizontalHeader();
        horizontalHeader()->setVisible(!heading->isHidden());
        horizontalHeader()->setFixedHeight(heading->height());
        const QRect viewport = m_table.viewport()->geometry();
        setGeometry(viewport.left(), heading->isHidden() ? viewport.top() : heading->geometry().top(),
                    std::min(fixedWidth() + 1, viewport.width()),
                    viewport.bottom() + 1 - (heading->isHidden() ? viewport.top() : heading->geometry().top()));
        verticalScrollBar()->setValue(m_table.verticalScrollBar()->value());
        // Over the grid's cells and headings, beside its scroll bars.
        raise();
        show();
    }

    void uncover(const QModelIndex &current)
    {
        if (!isVisible() || !current.isValid() || current.column() < m_count)
            return;
        const int left = m_table.visualRect(current).left();
        if (left < fixedWidth())
            m_table.horizontalScrollBar()->setValue(m_table.horizontalScrollBar()->value() - (fixedWidth() - left));
    }

    QTableWidget &m_table;

    // Compared only: the grid sends its last events to the filter while it is

    // being destroyed, when its own functions may no longer be called.

    const QObject *m_viewport;
    int m_count = 0;
};

void keepFixedColumnsInPlace(QTableWidget &table, int count)
{
    auto *view = dynamic_cast<FixedColumnsView *>(
        table.findChild<QTableView *>(QLatin1String(FixedColumnsView::Name), Qt::FindDirectChildrenOnly));
    if (view == nullptr) {
        if (count <= 0)
            return;
        view = new FixedColumnsView(table);
    }
    view->setFixedCount(count);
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
    keepFixedColumnsInPlace(table, listing.fixedColumns);
    QApplication::restoreOverrideCursor();
}

void refillKeepingPlace(QTableWidget &table, const std::function<void()> &refill)
{
    const int top = table.verticalScrollBar()->value();
    const int left = table.horizontalScrollBar()->value();
    const QList<QTableWidgetSelectionRange> picked = table.selectedRanges();
    const int row = table.currentRow();
    const int column = table.currentColumn();
    refill();
    if (row >= 0 && row < table.rowCount() && column >= 0 && column < table.columnCount())
        table.setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
    if (!picked.isEmpty())
        table.clearSelection();
    for (const QTableWidgetSelectionRange &range : picked) {
        if (range.bottomRow() < table.rowCount() && range.rightColumn() < table.columnCount())
            table.setRangeSelected(range, true);
    }
    table.verticalScrollBar()->setValue(top);
    table.horizontalScrollBar()->setValue(left);
}

} // namespace scv
