#include "windows/listings/ListingWindow.h"

#include "windows/common/Twips.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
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
    m_grid->viewport()->installEventFilter(this);
    m_grid->resize(std::max(width() - twips(300), 10), std::max(height() - twips(600), 10));
}

void ListingWindow::show(const ListingGrid &listing)
{
    setWindowTitle(listing.caption);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->setUpdatesEnabled(false);
    m_grid->clear();
    m_grid->setColumnCount(listing.columnCount());
    m_grid->setRowCount(static_cast<int>(listing.rows.size()));
    for (int column = 0; column < listing.columnCount(); ++column) {
        const ListingColumn &columnInfo = listing.columns[std::size_t(column)];
        auto *heading = new QTableWidgetItem(columnInfo.heading);
        heading->setTextAlignment(alignmentOf(columnInfo.headingAlign));
        m_grid->setHorizontalHeaderItem(column, heading);
        m_grid->setColumnWidth(column, twips(columnInfo.widthTwips));
    }
    const QBrush fixedBrush = palette().brush(QPalette::Button);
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
            m_grid->setItem(row, column, item);
        }
    }
    m_grid->setUpdatesEnabled(true);
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, std::min(listing.currentColumn, std::max(listing.columnCount() - 1, 0)));
    m_grid->scrollToTop();
    QApplication::restoreOverrideCursor();
}

void ListingWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    FormBase::keyPressEvent(event);
}

void ListingWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    m_grid->resize(std::max(width() - twips(300), 10), std::max(height() - twips(600), 10));
}

bool ListingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            openPlayerDataAt(mouse->position().toPoint());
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
    if (player < 1 || !m_openPlayerData) {
        m_grid->setFocus();
        return;
    }
    m_openPlayerData(player);
}

} // namespace scv
