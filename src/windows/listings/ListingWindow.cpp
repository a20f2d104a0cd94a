/*
 * Shows a ready-made listing in a read-only table and keeps the column widths and the window width
 * in step with its texts. A listing comes in through show, which stores it, fills the table and
 * fits the columns. Once a follow function is set, a change of the records goes through
 * showChange, which drops it, notes it for later while the window is hidden, or hands it to
 * followListingChange. The event filter on the table catches right clicks and font changes of the
 * headings.
 */
#include "windows/listings/ListingWindow.h"

#include "files/RecordsChange.h"
#include "windows/common/GridColumns.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Twips.h"
#include "windows/listings/ListingTable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <utility>

namespace scv {

ListingWindow::ListingWindow(Kind kind, bool teamEvent, QWidget *parent)
    : FormBase(parent), m_kind(kind), m_teamEvent(teamEvent)
{
    const bool byTable = kind == Kind::ByTable;
    setObjectName(byTable ? QStringLiteral("frmM1") : QStringLiteral("frmM2"));
    setWindowTitle(byTable ? QStringLiteral("Pairings by table") : QStringLiteral("Pairings by player"));
    const int designedWidth = byTable ? (teamEvent ? 8140 : 7640) : (teamEvent ? 9720 : 9320);
    const int designedHeight = byTable ? 5400 : 5430;
    m_maximumWidth = twips(designedWidth);
    // A wider window snaps back to the designed width; narrower ones are fine.
    setMaximumWidth(m_maximumWidth);
    // The window is still hidden, so Qt holds the resize event back until it is shown. resizeEvent
    // needs m_grid, which does not exist yet at this point.
    resize(twips(designedWidth), twips(designedHeight));
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(dark);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->move(twips(120), twips(120));
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setWordWrap(false);
    if (!byTable) {
        // Names padded to 28 characters line up with the numbers after them.
        QFont fixed(QStringLiteral("Courier New"));
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setPointSizeF(8.25);
        m_grid->setFont(fixed);
    }
    // Mouse presses inside a table arrive at its viewport, so a filter on the table itself would
    // miss them.
    m_grid->viewport()->installEventFilter(this);
    // The headings take the interface's fonts only once the window is shown
    // (the Japanese ones are wider): the columns follow.
    m_grid->horizontalHeader()->installEventFilter(this);
    setClosedByEscape(true);
    // Sized by hand, because the first resizeEvent has not come yet.
    m_grid->resize(std::max(width() - twips(300), 10), std::max(height() - twips(600), 10));
}

void ListingWindow::show(const ListingGrid &listing)
{
    // The listing given counts as current; with the flag left set, the next showEvent would build
    // it again.
    m_stale = false;
    setWindowTitle(listing.caption);
    m_listing = listing;
    fillListingTable(*m_grid, listing);
    fitColumns();
}

void ListingWindow::showRecords()
{
    if (m_follow)
        refillKeepingPlace(*m_grid, [this] { show(m_follow()); });
}

void ListingWindow::showChange(const RecordsChange &change)
{
    // A change marked as everything passes without asking m_shows, and without m_shows every
    // change passes.
    if (!m_follow || (m_shows && !change.everything && !m_shows(change)))
        return;
    // Hidden behind the other listing window, it shows the records when it
    // comes back.
    if (!isVisible()) {
        // Several changes while hidden set the same flag, so they cost one rebuild in showEvent.
        m_stale = true;
        return;
    }
    if (followListingChange(*this, *m_grid, m_listing,
                            m_changeFollow ? m_changeFollow(change, m_listing) : std::nullopt, m_follow,
                            [this](const ListingGrid &next) { show(next); }))
        fitWindow();
}

void ListingWindow::fitColumns()
{
    widenColumnsToContents(*m_grid);
    fitWindow();
}

void ListingWindow::fitWindow()
{
    // Columns widened for their texts widen the window (and its bound) with them.
    const int needed = widthShowingAllColumns(*m_grid) + twips(300);
    // The bound only grows: at 600 pixels with 640 needed it becomes 640, with 580 needed it
    // stays. It has to be raised before the widening, as Qt cuts a width back to the maximum.
    if (needed > m_maximumWidth) {
        m_maximumWidth = needed;
        setMaximumWidth(needed);
    }
    widenMdiWindow(this, needed);
}

void ListingWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (std::exchange(m_stale, false))
        showRecords();
}

void ListingWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    m_grid->resize(std::max(width() - twips(300), 10), std::max(height() - twips(600), 10));
}

bool ListingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->horizontalHeader() && event->type() == QEvent::FontChange)
        fitColumns();
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            openPlayerDataAt(mouse->position().toPoint());
            // The press is swallowed, so the table does not handle it as well; openPlayerDataAt
            // sets the current cell itself.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void ListingWindow::openPlayerDataAt(const QPoint &position)
{
    if (m_teamEvent)
        return;
    const QModelIndex index = m_grid->indexAt(position);
    if (!index.isValid())
        return;
    m_grid->setCurrentCell(index.row(), index.column());
    // The cell names its player; numbers, points, results and empty cells do not.
    const int player = index.data(Qt::UserRole).toInt();
    // toInt gives 0 for a cell without data in this role, so player numbers have to start at 1.
    if (player < 1 || !m_openPlayerData) {
        m_grid->setFocus();
        return;
    }
    m_openPlayerData(player);
}

} // namespace scv
