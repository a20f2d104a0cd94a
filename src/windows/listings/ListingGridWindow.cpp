/*
 * Shows a listing in a grid and keeps the window's width in step with the grid's columns. show()
 * stores the listing, fills the grid and fits the columns, raising the width bound when they need
 * more. Changes of the records arrive through showRecords(), which builds and fills anew, or
 * showChange(), which passes the stored listing to followListingChange so that fewer cells are
 * set. Neither does anything until a follow function is set, and showChange() relies on the stored
 * listing matching the grid's cells.
 */
#include "windows/listings/ListingGridWindow.h"

#include "files/RecordsChange.h"
#include "windows/common/GridColumns.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Twips.h"
#include "windows/listings/ListingTable.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTableWidget>

namespace scv {

ListingGridWindow::ListingGridWindow(const Design &design, QWidget *parent) : FormBase(parent)
{
    setObjectName(design.objectName);
    setWindowTitle(design.title);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    useRowNumberHeading(*m_grid);
    m_grid->move(twips(120), twips(120));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setWordWrap(false);
    // Mouse presses in the cells reach the grid's viewport, not the grid itself, so eventFilter()
    // has to watch the viewport.
    m_grid->viewport()->installEventFilter(this);
    setClosedByEscape(true);
    setMaximumWidthTwips(design.maximumWidthTwips);
    resize(twips(design.widthTwips), twips(design.heightTwips));
}

void ListingGridWindow::setMaximumWidthTwips(int widthTwips)
{
    m_maximumWidthTwips = widthTwips;
    m_maximumWidth = twips(widthTwips);
    setMaximumWidth(m_maximumWidth);
    // The sub-window's bound adds its frame, measured as the difference between the two present
    // widths.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setMaximumWidth(m_maximumWidth + sub->width() - width());
}

void ListingGridWindow::show(const ListingGrid &listing, int widthTwips)
{
    m_listing = listing;
    setWindowTitle(listing.caption);
    if (widthTwips > 0) {
        const int width = std::min(twips(widthTwips), m_maximumWidth);
        // Inside a sub-window it is the frame that is resized: from 500 pixels in a frame of 508,
        // a new width of 600 makes the frame 608.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->resize(width + sub->width() - this->width(), sub->height());
        else
            resize(width, height());
    }
    fillListingTable(*m_grid, listing);
    fitColumns();
}

void ListingGridWindow::fitColumns()
{
    // Columns widened for their texts widen the window (and its bound) with them.
    const int needed = widthShowingAllColumns(*m_grid) + twips(300);
    // The bound only grows here; m_maximumWidthTwips keeps the figure last asked for.
    if (needed > m_maximumWidth) {
        m_maximumWidth = needed;
        setMaximumWidth(needed);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->setMaximumWidth(needed + sub->width() - width());
    }
    // The bound is raised before this, as a lower maximum would hold the window back.
    widenMdiWindow(this, needed);
}

void ListingGridWindow::showRecords()
{
    if (m_follow)
        refillKeepingPlace(*m_grid, [this] { show(m_follow()); });
}

void ListingGridWindow::showChange(const RecordsChange &change)
{
    // A change marked as everything skips the m_shows question, and without m_shows no change is
    // filtered out.
    if (!m_follow || (m_shows && !change.everything && !m_shows(change)))
        return;
    // True means cells were set in place and the widths changed. After a full refill it is false,
    // because show() has already fitted the columns.
    if (followListingChange(*this, *m_grid, m_listing,
                            m_changeFollow ? m_changeFollow(change, m_listing) : std::nullopt, m_follow,
                            [this](const ListingGrid &next) { show(next); }))
        fitColumns();
}

void ListingGridWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    // The grid starts 120 twips in, so 180 stay free at its right and 480 below. The floor of 10
    // keeps a size above zero in a tiny window.
    m_grid->resize(std::max(width() - twips(300), 10), std::max(height() - twips(600), 10));
}

bool ListingGridWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
        const int row = ranges.isEmpty() ? m_grid->currentRow() : ranges.last().bottomRow();
        if (m_rightClick)
            m_rightClick(row);
        // The press stops here, so the grid doesn't change its selection for it.
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

} // namespace scv
