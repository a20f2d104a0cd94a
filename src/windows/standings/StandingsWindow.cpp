#include "windows/standings/StandingsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "files/TournamentData.h"
#include "standings/StandingsGrid.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

StandingsWindow::StandingsWindow(const TournamentData &tournament, const MessageCatalogue &catalogue,
                                 Prompter &prompter, Compute compute, QWidget *parent)
    : FormBase(parent), m_data(tournament), m_catalogue(catalogue), m_prompter(prompter), m_compute(std::move(compute))
{
    setObjectName(QStringLiteral("frmStilling"));
    setWindowTitle(QStringLiteral("The standings"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_currentButton = new QPushButton(QStringLiteral("&Current"), this);
    m_currentButton->setObjectName(QStringLiteral("Command1"));
    m_provisionalButton = new QPushButton(QStringLiteral("&Provisional"), this);
    m_provisionalButton->setObjectName(QStringLiteral("Command2"));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Label1"));
    m_hint->setFrameShape(QFrame::Box);
    m_hint->hide();
    if (m_catalogue.language() > 1) {
        m_currentButton->setText(m_catalogue.message(679));
        m_provisionalButton->setText(m_catalogue.message(680));
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_currentButton);
    bottom->addWidget(m_provisionalButton);
    bottom->addWidget(m_hint, 1);
    layout->addLayout(bottom);
    const bool ownPoints = tournament.header.matchPointSystem == 0;
    resize(twips(ownPoints ? 6000 : (tournament.header.tiebreakerSystem == 0 ? 7000 : 8000)), twips(5880));
    if (tournament.roundStatus.nationalTeamFormat == 1)
        m_provisionalButton->hide();
    if (tournament.header.singleElimination) {
        m_hint->hide();
        m_currentButton->hide();
        m_provisionalButton->hide();
    }
    m_grid->viewport()->installEventFilter(this);
    // Return on the highlighted player shows his tiebreaker calculation, as
    // a double click on him does.
    returnActsAsDoubleClick(m_grid, [this](const QModelIndex &) { showTiebreakerCalculation(); });
    connect(m_currentButton, &QPushButton::clicked, this, &StandingsWindow::showCurrent);
    connect(m_provisionalButton, &QPushButton::clicked, this, &StandingsWindow::showProvisional);
    // The window has no exit button: Esc closes it, wherever the focus is in it.
    setClosedByEscape(true);
}

int StandingsWindow::maximumWidthTwips() const
{
    if (m_data.header.matchPointSystem == 0)
        return 6000;
    return m_data.header.tiebreakerSystem == 0 ? 7000 : 7720;
}

int StandingsWindow::wholeGridWidth() const
{
    // Every column, the grid's frame and scroll bar and the form's margins.
    int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_grid->columnCount(); ++c)
        width += m_grid->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    return width + margins.left() + margins.right();
}

void StandingsWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    if (isMinimized() || isMaximized())
        return;
    // The designed cap, widened where the columns need more: the last column is never cut.
    const int cap = std::max(twips(maximumWidthTwips()), wholeGridWidth());
    if (width() > cap)
        resize(cap, height());
}

void StandingsWindow::widenToTheWholeGrid()
{
    const int missing = wholeGridWidth() - width();
    if (missing <= 0)
        return;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame != nullptr && !frame->isMaximized())
        frame->resize(frame->width() + missing, frame->height());
    else
        resize(width() + missing, height());
}

void StandingsWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    keepFrameInsideMdiArea();
}

void StandingsWindow::keepFrameInsideMdiArea()
{
    // The tall window would otherwise open with its lower rows and buttons
    // below the visible part of the main window: move it up and left first,
    // shrink it only where it cannot fit.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (frame == nullptr || frame->isMinimized() || frame->isMaximized() || frame->mdiArea() == nullptr)
        return;
    const QRect area = frame->mdiArea()->viewport()->rect();
    if (area.isEmpty())
        return;
    QRect g = frame->geometry();
    g.setWidth(std::min(g.width(), area.width()));
    g.setHeight(std::min(g.height(), area.height()));
    if (g.right() > area.right())
        g.moveRight(area.right());
    if (g.bottom() > area.bottom())
        g.moveBottom(area.bottom());
    if (g.left() < area.left())
        g.moveLeft(area.left());
    if (g.top() < area.top())
        g.moveTop(area.top());
    if (g != frame->geometry())
        frame->setGeometry(g);
}

void StandingsWindow::closeEvent(QCloseEvent *event)
{
    if (m_hooks.closed)
        m_hooks.closed();
    FormBase::closeEvent(event);
}

bool StandingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The row under the pointer is the one the first click selected.
            const int row = m_grid->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
            if (row >= 0)
                m_grid->setCurrentCell(row, std::max(m_grid->currentColumn(), 1));
            showTiebreakerCalculation();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            showPlayerDataOfRow();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool StandingsWindow::isGroupView() const
{
    return m_data.header.teamEvent != 1 && m_data.roundStatus.nationalTeamFormat == 1 && m_grid->columnCount() != 8;
}

int StandingsWindow::selectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    if (!ranges.isEmpty())
        return ranges.first().topRow();
    return m_grid->currentRow();
}

void StandingsWindow::showTiebreakerCalculation()
{
    const auto &h = m_data.header;
    if (h.singleElimination || h.twoRoleScoring == 1 || h.tiebreakerSystem == 3)
        return;
    const int row = selectedRow();
    if (row < m_fixedRows || row >= m_grid->rowCount())
        return;
    const QTableWidgetItem *item = m_grid->item(row, 1);
    bool numeric = false;
    const double value = item != nullptr ? item->text().trimmed().toDouble(&numeric) : 0;
    if (!numeric)
        return;
    if (isGroupView()) {
        m_prompter.message(1041, m_catalogue.message(1041), Prompter::Icon::None, Prompter::Buttons::Ok);
        if (m_hooks.tiebreakersRefused)
            m_hooks.tiebreakersRefused();
        return;
    }
    if (m_hooks.showTiebreakers)
        m_hooks.showTiebreakers(qRound(value), h.matchPointSystem == 1 && h.tiebreakerSystem > 0);
}

void StandingsWindow::showPlayerDataOfRow()
{
    if (m_data.header.singleElimination || isGroupView())
        return;
    const int row = selectedRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_grid->setCurrentCell(row, 2);
    int number = 0;
    const QTableWidgetItem *name = m_grid->item(row, 2);
    if (name != nullptr && !name->text().isEmpty() && row >= m_fixedRows) {
        // The number column names the entry whatever marks the name carries.
        const QTableWidgetItem *numberItem = m_grid->item(row, 1);
        bool numeric = false;
        const int value = numberItem != nullptr ? numberItem->text().trimmed().toInt(&numeric) : 0;
        number = numeric ? value : 0;
    }
    if (m_hooks.showPlayerData)
        m_hooks.showPlayerData(number);
}

void StandingsWindow::showCurrent()
{
    if (m_hooks.showCurrent) {
        m_hooks.showCurrent();
        return;
    }
    if (m_compute)
        showStandings(m_compute(StandingsRequest::current()), View{});
}

void StandingsWindow::showProvisional()
{
    const auto &rs = m_data.roundStatus;
    if (rs.roundsCompleted < 1 || rs.roundsCompleted == m_data.header.rounds) {
        m_prompter.beep();
        return;
    }
    if (m_hooks.showProvisional) {
        m_hooks.showProvisional();
        return;
    }
    StandingsRequest request;
    request.provisional = true;
    View view;
    view.provisional = true;
    if (m_compute)
        showStandings(m_compute(request), view);
}

void StandingsWindow::showRecords()
{
    if (!m_showing)
        return;
    (void)computeAgain();
    redrawWhole();
}

bool StandingsWindow::computeAgain()
{
    if (!m_hooks.standingsNow)
        return false;
    std::optional<Standings> now = m_hooks.standingsNow(m_shownView);
    if (!now)
        return false;
    m_shown = std::move(*now);
    return true;
}

void StandingsWindow::redrawWhole()
{
    const int top = m_grid->verticalScrollBar()->value();
    const int left = m_grid->horizontalScrollBar()->value();
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    const QList<QTableWidgetSelectionRange> picked = m_grid->selectedRanges();
    const Standings standings = m_shown;
    // Drawn again where it stands: the window in front and the focus stay.
    showStandings(standings, m_shownView, false);
    if (row >= 0 && row < m_grid->rowCount() && column >= 0 && column < m_grid->columnCount())
        m_grid->setCurrentCell(row, column,
                               picked.isEmpty() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    // The lines picked stay picked (Copy to ClipBoard copies them).
    if (!picked.isEmpty())
        m_grid->clearSelection();
    for (const QTableWidgetSelectionRange &range : picked) {
        if (range.bottomRow() < m_grid->rowCount() && range.rightColumn() < m_grid->columnCount())
            m_grid->setRangeSelected(range, true);
    }
    m_grid->verticalScrollBar()->setValue(top);
    m_grid->horizontalScrollBar()->setValue(left);
}

bool StandingsWindow::reachesTheStandings(const RecordsChange &change) const
{
    if (change.everything || change.header || change.roundStatus || change.rounds || change.before == nullptr)
        return true;
    const bool team = m_data.header.teamEvent == 1;
    if (team ? change.teamCount || change.teamMatchesReshaped || change.teamScheduleReshaped
             : change.playerCount || change.matchesReshaped || change.scheduleReshaped)
        return true;
    // The last round the view counts: a result entered in a later round
    // (the round being played, in the current standings) counts nowhere in it.
    const auto &rs = m_data.roundStatus;
    int last = rs.roundsCompleted;
    if (m_shownView.range)
        last = m_shownView.lastRound;
    else if (m_shownView.earlierRound)
        last = m_shownView.shownRound;
    if (m_shownView.provisional)
        last = std::max(last, rs.currentRound);
    if (change.touchesRoundsUpTo(last))
        return true;
    // Of the players and teams, what the standings count: the status (a
    // drop, a cut missed), the start points, a player's team and the code
    // the national teams are grouped by. A name shows in its row alone.
    const TournamentData &before = *change.before;
    for (int number : change.players) {
        if (number < 1 || number > before.playerCount() || number > m_data.playerCount())
            return true;
        const PlayerRecord &was = before.players[number];
        const PlayerRecord &is = m_data.players[number];
        if (was.status != is.status || was.startPoints != is.startPoints || was.teamNumber != is.teamNumber ||
            was.code != is.code || was.groupOrSeat != is.groupOrSeat)
            return true;
    }
    for (int number : change.teams) {
        if (number < 1 || number > before.teamCount() || number > m_data.teamCount())
            return true;
        const TeamRecord &was = before.teams[number];
        const TeamRecord &is = m_data.teams[number];
        if (was.status != is.status || was.startPoints != is.startPoints)
            return true;
    }
    return false;
}

void StandingsWindow::showChange(const RecordsChange &given)
{
    if (!m_showing)
        return;
    // The standings show nothing of the tournament's name.
    const RecordsChange change = withoutNameChange(given, m_data);
    // Of the records the window shows the standings computed from them, the
    // players' and teams' names and what the header and the round status
    // say of them, and in the provisional view which tables of the round
    // await their result.
    const bool team = m_data.header.teamEvent == 1;
    const QList<int> &entrants = team ? change.teams : change.players;
    // The standings as drawn, to set only the rows that differ from them.
    std::optional<Standings> before;
    bool computed = false;
    if (reachesTheStandings(change)) {
        before = std::move(m_shown);
        computed = computeAgain();
        if (!computed)
            m_shown = std::move(*before);
    }
    if (!computed && !change.everything && !change.header && !change.roundStatus && entrants.isEmpty() &&
        !(team ? change.teamCount : change.playerCount))
        return;
    if (computed && redrawPlacesThatDiffer(change, *before)) {
        showHintAndButtons(m_shownView);
        return;
    }
    if (computed || change.everything || change.header || change.roundStatus ||
        (team ? change.teamCount : change.playerCount) || !redrawRowsOf(entrants)) {
        const StandingsGrid grid = buildStandingsGrid(m_data, m_catalogue, m_shown, m_shownView);
        if (!redrawChangedCells(grid)) {
            redrawWhole();
            return;
        }
    }
    showHintAndButtons(m_shownView);
}

bool StandingsWindow::redrawPlacesThatDiffer(const RecordsChange &change, const Standings &before)
{
    // The grid's shape, its headings and caption follow the header and the
    // round status; the provisional view's marks, the round in play.
    if (change.everything || change.header || change.roundStatus || change.before == nullptr)
        return false;
    const bool team = m_data.header.teamEvent == 1;
    if (m_shownView.provisional &&
        ((team ? change.teamCount : change.playerCount) || change.touchesRound(m_data.roundStatus.currentRound)))
        return false;
    if (m_grid->rowCount() != int(m_drawn.rows.size()) || m_grid->columnCount() != m_drawn.columnCount ||
        m_drawn.fixedRows != m_fixedRows || int(m_drawn.rows.size()) < m_fixedRows)
        return false;
    // The entrant of each body row as drawn (noted as the rows were set).
    std::vector<int> drawn(m_drawn.rows.size() - std::size_t(m_fixedRows), 0);
    for (auto at = m_rowOf.constBegin(); at != m_rowOf.constEnd(); ++at) {
        if (at.value() >= m_fixedRows && at.value() < int(m_drawn.rows.size()))
            drawn[std::size_t(at.value() - m_fixedRows)] = at.key();
    }
    const auto rows =
        changedStandingsRows(m_data, before, m_shown, m_shownView, drawn, team ? change.teams : change.players);
    if (!rows || std::any_of(rows->begin(), rows->end(),
                             [this](const auto &row) { return row && int(row->size()) != m_drawn.columnCount; }))
        return false;
    // The rows set anew or gone name their entrants no more.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] > 0 && (i >= rows->size() || (*rows)[i])) {
            const auto at = m_rowOf.find(drawn[i]);
            if (at != m_rowOf.end() && at.value() == m_fixedRows + int(i))
                m_rowOf.erase(at);
        }
    }
    const std::size_t count = std::size_t(m_fixedRows) + rows->size();
    if (count != m_drawn.rows.size()) {
        m_grid->setRowCount(int(count));
        m_drawn.rows.resize(count, StandingsGrid::Row(std::size_t(m_drawn.columnCount)));
    }
    std::vector<int> widest(std::size_t(m_drawn.columnCount), 0);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const auto &row = (*rows)[i];
        if (!row)
            continue;
        const int r = m_fixedRows + int(i);
        redrawRow(r, *row, widest);
        bool numeric = false;
        const int number = row->size() > 1 ? (*row)[1].text.trimmed().toInt(&numeric) : 0;
        if (numeric && number > 0)
            m_rowOf.insert(number, r);
    }
    widenColumns(widest);
    return true;
}

bool StandingsWindow::redrawRowsOf(const QList<int> &entrants)
{
    std::vector<int> widest(std::size_t(m_drawn.columnCount), 0);
    for (int number : entrants) {
        const auto at = m_rowOf.constFind(number);
        const int row = at != m_rowOf.constEnd() ? *at : -1;
        const std::optional<StandingsGrid::Row> cells =
            row >= 0 ? buildStandingsRow(m_data, m_shown, m_shownView, number, row - m_fixedRows + 1)
                     : buildStandingsRow(m_data, m_shown, m_shownView, number, 1);
        // Listed before and now, or neither: any other change moves rows.
        if (row < 0 && !cells)
            continue;
        if (row < 0 || !cells || row >= int(m_drawn.rows.size()) || int(cells->size()) != m_drawn.columnCount)
            return false;
        redrawRow(row, *cells, widest);
    }
    widenColumns(widest);
    return true;
}

void StandingsWindow::redrawRow(int r, const StandingsGrid::Row &now, std::vector<int> &widest)
{
    StandingsGrid::Row &before = m_drawn.rows[std::size_t(r)];
    for (int c = 0; c < int(now.size()) && c < m_grid->columnCount(); ++c) {
        const StandingsGrid::Cell &cell = now[std::size_t(c)];
        const StandingsGrid::Cell &was = before[std::size_t(c)];
        if (cell.text == was.text && cell.centred == was.centred)
            continue;
        delete m_grid->takeItem(r, c);
        if (QTableWidgetItem *item = itemOf(cell, r)) {
            m_grid->setItem(r, c, item);
            widest[std::size_t(c)] =
                std::max(widest[std::size_t(c)], m_grid->sizeHintForIndex(m_grid->model()->index(r, c)).width());
        }
    }
    before = now;
}

void StandingsWindow::widenColumns(const std::vector<int> &widest)
{
    // A column grows to show a value set in it whole; what it showed before still fits.
    for (int c = 0; c < int(widest.size()) && c < m_grid->columnCount(); ++c) {
        if (widest[std::size_t(c)] > m_grid->columnWidth(c))
            m_grid->setColumnWidth(c, widest[std::size_t(c)]);
    }
}

bool StandingsWindow::redrawChangedCells(const StandingsGrid &grid)
{
    if (grid.columnCount != m_drawn.columnCount || grid.fixedRows != m_drawn.fixedRows ||
        grid.widthsTwips != m_drawn.widthsTwips || m_grid->rowCount() != int(m_drawn.rows.size()) ||
        m_grid->columnCount() != grid.columnCount)
        return false;
    if (!grid.caption.isEmpty())
        setWindowTitle(grid.caption);
    // An entrant enrolled (a late entry) or gone adds or takes the last
    // rows: the grid grows or shrinks by them, and every row is set where
    // it differs, not the whole grid laid anew.
    if (grid.rows.size() != m_drawn.rows.size()) {
        m_grid->setRowCount(int(grid.rows.size()));
        m_drawn.rows.resize(grid.rows.size(), StandingsGrid::Row(std::size_t(grid.columnCount)));
    }
    std::vector<int> widest(std::size_t(grid.columnCount), 0);
    for (int r = 0; r < int(grid.rows.size()); ++r)
        redrawRow(r, grid.rows[std::size_t(r)], widest);
    widenColumns(widest);
    // The rows may show other entrants now.
    noteRows();
    return true;
}

void StandingsWindow::noteRows()
{
    m_rowOf.clear();
    for (int r = m_fixedRows; r < int(m_drawn.rows.size()); ++r) {
        bool numeric = false;
        const int number = m_drawn.rows[std::size_t(r)].size() > 1
                               ? m_drawn.rows[std::size_t(r)][1].text.trimmed().toInt(&numeric)
                               : 0;
        if (numeric && number > 0)
            m_rowOf.insert(number, r);
    }
}

QTableWidgetItem *StandingsWindow::itemOf(const StandingsGrid::Cell &cell, int row) const
{
    if (cell.text.isEmpty() && !cell.centred && row >= m_fixedRows)
        return nullptr;
    auto *item = new QTableWidgetItem(cell.text);
    if (cell.centred)
        item->setTextAlignment(Qt::AlignCenter);
    return item;
}

void StandingsWindow::showStandings(const Standings &standings, const View &view, bool comesForward)
{
    m_shown = standings;
    m_shownView = view;
    m_showing = true;
    const StandingsGrid grid = buildStandingsGrid(m_data, m_catalogue, standings, view);
    if (!grid.caption.isEmpty())
        setWindowTitle(grid.caption);
    const int fixedRows = grid.fixedRows;
    const int columns = grid.columnCount;
    m_fixedRows = fixedRows;
    m_grid->clear();
    m_grid->setColumnCount(columns);
    m_grid->setRowCount(int(grid.rows.size()));
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidth(c, twips(grid.widthsTwips[std::size_t(c)]));
    for (int r = 0; r < int(grid.rows.size()); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (QTableWidgetItem *item = itemOf(grid.rows[std::size_t(r)][std::size_t(c)], r))
                m_grid->setItem(r, c, item);
        }
    }
    // The designed widths are the least; a column grows to show its values
    // whole (the ratios have four decimals) instead of cutting them.
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidth(
            c, std::max(m_grid->columnWidth(c), static_cast<QAbstractItemView *>(m_grid)->sizeHintForColumn(c)));
    m_drawn = grid;
    noteRows();
    showHintAndButtons(view);
    if (m_grid->rowCount() > fixedRows)
        m_grid->setCurrentCell(fixedRows, 1);
    if (!comesForward)
        return;
    show();
    widenToTheWholeGrid();
    keepFrameInsideMdiArea();
    m_grid->setFocus();
}

void StandingsWindow::showHintAndButtons(const View &view)
{
    const auto &h = m_data.header;
    const auto &rs = m_data.roundStatus;
    const bool team = h.teamEvent == 1;
    const int system = h.tiebreakerSystem;
    if (rs.nationalTeamFormat == 1) {
        m_hint->hide();
    } else if (!h.singleElimination) {
        QString hint;
        if (h.twoRoleScoring == 1)
            hint = m_catalogue.message(808);
        else if (system < 3)
            hint = m_catalogue.message(719);
        if (view.provisional && h.twoRoleScoring != 1)
            hint += QLatin1Char('\n') + m_catalogue.message(325);
        if (!team && !view.provisional && h.twoRoleScoring != 1) {
            if (system == 3)
                hint = QStringLiteral("  ") + m_catalogue.message(808);
            else
                hint += QStringLiteral("\n  ") + m_catalogue.message(808);
        }
        m_hint->setText(displayText(hint));
        m_hint->show();
    }
    // The buttons as a window opened now would show them: the rounds move
    // on beside an open window (F7 pairs the next one, a round completes).
    const bool offered =
        !h.singleElimination && h.twoRoleScoring != 1 && rs.currentRound != rs.roundsCompleted && !view.range;
    m_currentButton->setVisible(offered);
    m_provisionalButton->setVisible(offered && rs.nationalTeamFormat != 1);
}

} // namespace scv
