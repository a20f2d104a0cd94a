/*
 * Shows given lines in a list that allows several to be selected. setLines fills it at first, and
 * showRecords later fetches the lines anew, keeping the current row and scroll position, or closes
 * the window when the follow function returns no value.
 */
#include "windows/listings/TournamentSummaryWindow.h"

#include "windows/common/TabStopDelegate.h"
#include "windows/common/Twips.h"

#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

namespace scv {

TournamentSummaryWindow::TournamentSummaryWindow(bool tabStops, QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("tsummary"));
    setWindowTitle(QStringLiteral("Tournament Summary"));
    setMaximumWidth(twips(10000));
    // Escape closes the summary for good (with its frame); the next request builds it again.
    setClosedByEscape(true);
    // Closing also deletes the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(9.75);
    m_list->setFont(fixed);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette face = m_list->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_list->setPalette(face);
    // With an average character width of 7 pixels the stop lies at 125 * 7 / 4 = 218. Dividing
    // first would round 7 / 4 down to 1 and give 125.
    if (tabStops) {
        // One tab stop at 125 dialog units (a quarter of the average character width each).
        const int stop = 125 * QFontMetrics(fixed).averageCharWidth() / 4;
        m_list->setItemDelegate(new TabStopDelegate(stop, m_list));
    }
    m_list->move(twips(120), twips(120));
    resize(twips(10000), twips(6435));
}

void TournamentSummaryWindow::setLines(const QStringList &lines)
{
    m_list->clear();
    m_list->addItems(lines);
    if (m_list->count() > 1)
        m_list->setCurrentRow(1);
}

void TournamentSummaryWindow::showRecords()
{
    if (!m_follow || isClosed())
        return;
    const std::optional<QStringList> lines = m_follow();
    if (!lines) {
        close();
        return;
    }
    // The line picked and the place scrolled to stay.
    const int row = m_list->currentRow();
    const int top = m_list->verticalScrollBar()->value();
    m_list->clear();
    m_list->addItems(*lines);
    // Row 12 of a list now 10 lines long becomes row 9; with no current row or an empty list the
    // result is -1, which picks nothing.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    m_list->verticalScrollBar()->setValue(top);
}

void TournamentSummaryWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    m_list->resize(std::max(width() - twips(300), 10), std::max(height() - twips(600), 10));
}

} // namespace scv
