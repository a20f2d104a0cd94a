/*
 * Fills a table widget from a listing and later brings it up to date while touching as few cells
 * as it can. After a full fill, changes go through followListingChange, which makes row splices
 * when it is given them, otherwise compares the old listing with a new one, and refills where that
 * comparison is refused. The updates in place rely on the listing passed in matching what the
 * table shows. A second view over the left edge shares the table's model, so cell changes reach it
 * by themselves, while widths, heights, scroll position and geometry are copied on signals and
 * events.
 */
#include "windows/listings/ListingTable.h"

#include "windows/common/GridColumns.h"
#include "windows/common/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>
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

    // The view is a child of the table, which therefore deletes it. It takes its first sizes when
    // setFixedCount() is called, not here.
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
        // The two scroll bars drive each other. This doesn't loop, because a scroll bar set to the
        // value it already has emits no valueChanged.
        connect(table.verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, table.verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { follow(); });
        connect(table.horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { follow(); });
        // A single row's new height is copied directly, without the pass over all rows and columns
        // that follow() makes.
        connect(table.verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int size) { setRowHeight(row, size); });
        // The current cell is never left hidden under the fixed columns.
        connect(table.selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &current) { uncover(current); });
        // Font changes and the first showing arrive at the table, size changes at its viewport, so
        // both are watched.
        table.installEventFilter(this);
        table.viewport()->installEventFilter(this);
    }

    void setFixedCount(int count)
    {
        // The count is stored as given; follow() and fixedWidth() deal with one that is zero or
        // larger than the table's columns.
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
        // The event is only observed: the base class decides the result, so the table still
        // handles its own events.
        return QTableView::eventFilter(watched, event);
    }

private:
    // Adds up the table's widths, not this view's own: two fixed columns of 40 and 120 pixels give
    // 160. The smaller of the two counts guards against asking for a column the table lacks.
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
        // With nothing fixed, no column left over to scroll, or no rows, the overlay would serve
        // no purpose and is hidden. A later call shows it again once the table has what it needs.
        if (m_count <= 0 || columns <= m_count || m_table.rowCount() == 0) {
            hide();
            return;
        }
        for (int column = 0; column < columns; ++column) {
            // The model brings all the table's columns, so those after the fixed ones are hidden
            // here. Hiding is set both ways, as the count may have changed since the last call.
            setColumnHidden(column, column >= m_count);
            if (column < m_count)
                setColumnWidth(column, m_table.columnWidth(column));
        }
        for (int row = 0; row < m_table.rowCount(); ++row) {
            // Rows that already agree are left alone, which spares a long listing a resize for
            // each row on every call.
            if (rowHeight(row) != m_table.rowHeight(row))
                setRowHeight(row, m_table.rowHeight(row));
        }
        const QHeaderView *heading = m_table.horizontalHeader();
        horizontalHeader()->setVisible(!heading->isHidden());
        horizontalHeader()->setFixedHeight(heading->height());
        const QRect viewport = m_table.viewport()->geometry();
        // The overlay reaches from the top of the heading, or of the viewport when the heading is
        // hidden, to the viewport's lower edge. QRect::bottom() is the last pixel inside, hence
        // the 1 added: a viewport at 25 and 300 high has its bottom at 324, and with the heading
        // at 0 the height is 325. The width never exceeds the viewport's.
        setGeometry(viewport.left(), heading->isHidden() ? viewport.top() : heading->geometry().top(),
                    std::min(fixedWidth() + 1, viewport.width()),
                    viewport.bottom() + 1 - (heading->isHidden() ? viewport.top() : heading->geometry().top()));
        // The scroll value is copied last, once the row heights and geometry that decide this
        // bar's range are set.
        verticalScrollBar()->setValue(m_table.verticalScrollBar()->value());
        // Over the grid's cells and headings, beside its scroll bars.
        raise();
        show();
    }

    void uncover(const QModelIndex &current)
    {
        // A current cell in a fixed column needs no scrolling, as the overlay itself shows it.
        if (!isVisible() || !current.isValid() || current.column() < m_count)
            return;
        const int left = m_table.visualRect(current).left();
        // With 160 pixels fixed and the cell's left edge at 100, the scroll value drops by 60 and
        // the cell moves right to 160. This sum works because the table scrolls by pixels.
        if (left < fixedWidth())
            m_table.horizontalScrollBar()->setValue(m_table.horizontalScrollBar()->value() - (fixedWidth() - left));
    }

    QTableWidget &m_table;

    // Compared only: the grid sends its last events to the filter while it is

    // being destroyed, when its own functions may no longer be called.

    const QObject *m_viewport;
    int m_count = 0;
};

// The row numbers of a grid: as wide as the widest number, which only its
// count of digits changes.
class RowNumberHeading : public QHeaderView
{
public:
    explicit RowNumberHeading(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

    QSize sizeHint() const override
    {
        // The number of rows is also the largest row number, so its digits decide the width. Going
        // from 98 rows to 99 returns the stored hint; going from 99 to 100 measures again.
        const qsizetype digits = QString::number(count()).size();
        if (!m_hint.isValid() || digits != m_digits) {
            m_digits = digits;
            m_hint = QHeaderView::sizeHint();
        }
        return m_hint;
    }

protected:
    bool event(QEvent *event) override
    {
        // An invalid hint makes the next sizeHint() measure again even though the count of digits
        // is the same.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = QSize();
        return QHeaderView::event(event);
    }

private:
    mutable QSize m_hint;
    mutable qsizetype m_digits = 0;
};

void keepFixedColumnsInPlace(QTableWidget &table, int count)
{
    // The view is found again by its object name, so no pointer to it has to be kept. The class
    // has no Q_OBJECT macro, so dynamic_cast is used to tell its type.
    auto *view = dynamic_cast<FixedColumnsView *>(
        table.findChild<QTableView *>(QLatin1String(FixedColumnsView::Name), Qt::FindDirectChildrenOnly));
    if (view == nullptr) {
        // A table that never had fixed columns gets no view. An existing one is still told of a
        // count of 0, which hides it.
        if (count <= 0)
            return;
        view = new FixedColumnsView(table);
    }
    view->setFixedCount(count);
}

// The item of a body cell as fillListingTable makes it.
QTableWidgetItem *cellItem(const QTableWidget &table, const ListingGrid &listing, int column, const ListingCell &cell)
{
    auto *item = new QTableWidgetItem(cell.text);
    item->setTextAlignment(alignmentOf(listing.columns[std::size_t(column)].cellAlign));
    // Only numbers above 0 name a player; other cells carry no user data.
    if (cell.player > 0)
        item->setData(Qt::UserRole, cell.player);
    if (column < listing.fixedColumns) {
        // Enabled alone leaves out selectable and editable, so fixed cells can't become part of a
        // selection.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(table.palette().brush(QPalette::Button));
    }
    return item;
}

} // namespace

void useRowNumberHeading(QTableWidget &table)
{
    auto *heading = new RowNumberHeading(&table);
    // As the grid's own: clickable numbers that pick their row.
    heading->setSectionsClickable(true);
    heading->setHighlightSections(true);
    table.setVerticalHeader(heading);
}

void fillListingTable(QTableWidget &table, const ListingGrid &listing)
{
    // The override cursor is a stack in QApplication, so this call must be matched by the restore
    // at the end of the function.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    table.setUpdatesEnabled(false);
    // Takes away the old items and headings together, so nothing of the former listing survives in
    // cells that the new one leaves empty.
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
    for (int row = 0; row < static_cast<int>(listing.rows.size()); ++row) {
        const ListingGrid::Row &cells = listing.rows[std::size_t(row)];
        // Rows may be shorter or longer than the heading: missing cells get no item and surplus
        // ones are ignored.
        for (int column = 0; column < listing.columnCount() && column < static_cast<int>(cells.size()); ++column)
            table.setItem(row, column, cellItem(table, listing, column, cells[std::size_t(column)]));
    }
    // The designed widths were made for a smaller font.
    widenColumnsToContents(table);
    table.setUpdatesEnabled(true);
    // The column is held within the listing: a current column of 5 in a listing of 3 columns
    // becomes 2. An empty table gets no current cell.
    if (table.rowCount() > 0)
        table.setCurrentCell(0, std::min(listing.currentColumn, std::max(listing.columnCount() - 1, 0)));
    table.scrollToTop();
    // This comes after the widths, rows and scroll position are final, because the overlay copies
    // them from the table.
    keepFixedColumnsInPlace(table, listing.fixedColumns);
    QApplication::restoreOverrideCursor();
}

bool updateListingTable(QTableWidget &table, const ListingGrid &shown, const ListingGrid &next)
{
    // The counts of the table itself are checked too, since the steps below address its cells by
    // the positions in shown. Refusing before anything is set leaves the table fit for a refill.
    if (shown.columns != next.columns || shown.fixedColumns != next.fixedColumns ||
        table.columnCount() != next.columnCount() || table.rowCount() != static_cast<int>(shown.rows.size()))
        return false;
    const int columns = next.columnCount();
    const int rows = static_cast<int>(next.rows.size());
    // Rows are matched by position only. With 10 rows shown and 12 in next, 10 are compared and 2
    // added; with 8 in next, 8 are compared and the last 2 dropped. A row put in at the front
    // therefore makes the rows after it differ, which splices avoid.
    const int kept = std::min(rows, static_cast<int>(shown.rows.size()));
    std::vector<QStringList> set(static_cast<std::size_t>(columns));
    const auto setCell = [&](int row, int column, const ListingCell &cell) {
        table.setItem(row, column, cellItem(table, next, column, cell));
        set[std::size_t(column)].append(cell.text);
    };
    // Stands in for cells beyond the end of a shorter row, so that rows of unequal length can be
    // compared column by column.
    const ListingCell empty;
    for (int row = 0; row < kept; ++row) {
        const ListingGrid::Row &before = shown.rows[std::size_t(row)];
        const ListingGrid::Row &after = next.rows[std::size_t(row)];
        if (before == after)
            continue;
        for (int column = 0; column < columns; ++column) {
            const ListingCell &was = column < static_cast<int>(before.size()) ? before[std::size_t(column)] : empty;
            const ListingCell &is = column < static_cast<int>(after.size()) ? after[std::size_t(column)] : empty;
            if (was == is)
                continue;
            // takeItem() hands the item over to the caller, so it must be deleted here.
            if (column < static_cast<int>(after.size()))
                setCell(row, column, is);
            else
                delete table.takeItem(row, column);
        }
    }
    // The count is set before the added rows are filled, because the table needs a row to exist
    // before it can take an item there.
    table.setRowCount(rows);
    for (int row = kept; row < rows; ++row) {
        const ListingGrid::Row &cells = next.rows[std::size_t(row)];
        for (int column = 0; column < columns && column < static_cast<int>(cells.size()); ++column)
            setCell(row, column, cells[std::size_t(column)]);
    }
    // A column grows for a text set in it; what it showed before still fits.
    for (int column = 0; column < columns; ++column)
        widenColumnForTexts(table, column, set[std::size_t(column)]);
    return true;
}

// The splices are taken by value so that their rows can be moved into the listing. They must come
// in ascending order, with positions that refer to the listing as it was before any of them was
// made.
void spliceListingTable(QTableWidget &table, ListingGrid &listing, ListingSplices splices)
{
    const int columns = listing.columnCount();
    std::vector<QStringList> set(static_cast<std::size_t>(columns));
    const ListingCell empty;
    // Writes one table row. With before given, only cells that differ are set; without it, the row
    // is newly inserted and each cell after holds is set.
    const auto setRow = [&](int row, const ListingGrid::Row *before, const ListingGrid::Row &after) {
        for (int column = 0; column < columns; ++column) {
            const bool inAfter = column < static_cast<int>(after.size());
            const ListingCell &is = inAfter ? after[std::size_t(column)] : empty;
            if (before != nullptr) {
                const ListingCell &was =
                    column < static_cast<int>(before->size()) ? (*before)[std::size_t(column)] : empty;
                if (was == is)
                    continue;
            }
            if (!inAfter) {
                delete table.takeItem(row, column);
                continue;
            }
            table.setItem(row, column, cellItem(table, listing, column, is));
            set[std::size_t(column)].append(is.text);
        }
    };
    // From the last: the rows the earlier ones name stay where they are.
    for (auto splice = splices.rbegin(); splice != splices.rend(); ++splice) {
        // Positions outside the listing are drawn in, and removed is cut to the rows that follow
        // first: first 8 and removed 5 in a listing of 10 rows removes 2.
        const int first = std::clamp(splice->first, 0, static_cast<int>(listing.rows.size()));
        const int removed = std::clamp(splice->removed, 0, static_cast<int>(listing.rows.size()) - first);
        const int added = static_cast<int>(splice->rows.size());
        // Rows both taken away and put in are rewritten in place, which keeps the selection and
        // current cell on them. With first 4, removed 3 and one new row, row 4 is rewritten and
        // rows 5 and 6 go; with removed 1 and three new rows, row 4 is rewritten and rows 5 and 6
        // are inserted.
        const int kept = std::min(removed, added);
        for (int k = 0; k < kept; ++k) {
            const std::size_t row = std::size_t(first + k);
            if (listing.rows[row] == splice->rows[std::size_t(k)])
                continue;
            // The cells are set before the move below, as setRow() compares the old row with the
            // new one and reads the new texts.
            setRow(first + k, &listing.rows[row], splice->rows[std::size_t(k)]);
            listing.rows[row] = std::move(splice->rows[std::size_t(k)]);
        }
        for (int k = kept; k < added; ++k) {
            // Table and listing gain the row at the same index, so the two still agree when the
            // next splice is made.
            table.insertRow(first + k);
            setRow(first + k, nullptr, splice->rows[std::size_t(k)]);
            listing.rows.insert(listing.rows.begin() + first + k, std::move(splice->rows[std::size_t(k)]));
        }
        // The index stays the same because each removal moves the following rows up by one.
        for (int k = kept; k < removed; ++k)
            table.removeRow(first + kept);
        if (removed > kept)
            listing.rows.erase(listing.rows.begin() + first + kept, listing.rows.begin() + first + removed);
    }
    // A column grows for a text set in it; what it showed before still fits.
    for (int column = 0; column < columns; ++column)
        widenColumnForTexts(table, column, set[std::size_t(column)]);
}

void refillKeepingPlace(QTableWidget &table, const std::function<void()> &refill)
{
    // All of the place is read before refill() runs, as filling the table clears its items and
    // moves the current cell and the scroll.
    const int top = table.verticalScrollBar()->value();
    const int left = table.horizontalScrollBar()->value();
    const QList<QTableWidgetSelectionRange> picked = table.selectedRanges();
    const int row = table.currentRow();
    const int column = table.currentColumn();
    refill();
    // NoUpdate moves the current cell without touching the selection, which is restored separately
    // below.
    if (row >= 0 && row < table.rowCount() && column >= 0 && column < table.columnCount())
        table.setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
    // Drops the selection that the refill made. If nothing was picked before, whatever refill()
    // left selected stays.
    if (!picked.isEmpty())
        table.clearSelection();
    for (const QTableWidgetSelectionRange &range : picked) {
        // A range that no longer fits is dropped whole, not trimmed: rows 5 to 9 are not picked
        // again in a table of 8 rows.
        if (range.bottomRow() < table.rowCount() && range.rightColumn() < table.columnCount())
            table.setRangeSelected(range, true);
    }
    // The scroll is restored last because setting the current cell can scroll the table. Qt holds
    // the values within the new range if the table has become shorter.
    table.verticalScrollBar()->setValue(top);
    table.horizontalScrollBar()->setValue(left);
}

bool followListingChange(QWidget &form, QTableWidget &table, ListingGrid &listing,
                         std::optional<ListingSplices> splices, const std::function<ListingGrid()> &build,
                         const std::function<void(const ListingGrid &)> &showAnew)
{
    const int widthBefore = columnsWidth(table);
    // Splices change table and listing together, so build() is not called and the form keeps its
    // caption.
    if (splices) {
        spliceListingTable(table, listing, std::move(*splices));
        return columnsWidth(table) != widthBefore;
    }
    ListingGrid next = build();
    if (!updateListingTable(table, listing, next)) {
        // listing is not assigned on this path: showAnew must store next itself, as
        // ListingGridWindow::show() does.
        refillKeepingPlace(table, [&showAnew, &next] { showAnew(next); });
        return false;
    }
    form.setWindowTitle(next.caption);
    // The old listing is replaced only now, since updateListingTable() needed it to find the cells
    // that differ.
    listing = std::move(next);
    return columnsWidth(table) != widthBefore;
}

} // namespace scv
