// The special editors following what other windows save: the rows of the
// grid and the unpaired list a change of the records reaches are shown anew,
// and the rest of the window stays as it is.

#include "common/SortedList.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "files/TournamentData.h"
#include "session/TournamentSession.h"
#include "windows/common/GridColumns.h"
#include "windows/results/SpecialEditorWindow.h"

#include <QListWidget>
#include <QTableWidget>
#include <utility>

namespace scv {

namespace {

using Mode = SpecialEditor::Mode;

} // namespace

void SpecialEditorWindow::showChange(const RecordsChange &given)
{
    if (!m_session.isOpen())
        return;
    // The window shows nothing of the tournament's name.
    const RecordsChange change = withoutNameChange(given, m_session.data());
    const bool teams = m_editor->isTeams();
    const QList<int> &entrants = teams ? change.teams : change.players;
    const QList<RecordsChange::Cell> &tableCells = teams ? change.teamMatches : change.matches;
    const QList<RecordsChange::Cell> &scheduleCells = teams ? change.teamSchedule : change.schedule;
    // An edit under way is laid onto what changed, and what the round
    // status, the header or a new entrant changes reaches the whole window.
    // A team's players may change with it.
    constexpr int FewRows = 64;
    if (followAddedEntrants(change, FewRows))
        return;
    if (m_editor->hasUnsavedChanges() || change.touchesMoreThanRecordsAndRounds() ||
        (teams ? change.teamCount || change.touchesPlayers() : change.playerCount) ||
        entrants.size() + tableCells.size() + scheduleCells.size() > FewRows) {
        showRecords();
        return;
    }
    m_editor->followRecords();
    if (change.isEmpty())
        return;
    numberChanged();
    const std::optional<int> round = editRound();
    if (!m_editor->isValidRound(round)) {
        m_list->clear();
        return;
    }
    const int r = *round;
    // A result entered leaves the round's pairs and byes as they were: the
    // status list shows neither its games nor its points.
    const TournamentData &now = m_session.data();
    const TournamentData *before = change.before;
    QList<RecordsChange::Cell> seatings;
    bool pairsChanged = !entrants.isEmpty() || before == nullptr;
    for (const RecordsChange::Cell &cell : scheduleCells) {
        const ScheduleTable &is = teams ? now.teamSchedule : now.schedule;
        const ScheduleTable *was = before ? (teams ? &before->teamSchedule : &before->schedule) : nullptr;
        if (was == nullptr || cell.round > was->roundCount() || cell.number > was->entrantCount() ||
            was->opponent(cell.round, cell.number) != is.opponent(cell.round, cell.number))
            seatings.append(cell);
    }
    for (const RecordsChange::Cell &cell : tableCells) {
        const MatchTable &is = teams ? now.teamMatches : now.matches;
        const MatchTable *was = before ? (teams ? &before->teamMatches : &before->matches) : nullptr;
        for (int item : {MatchTable::TableUsed, MatchTable::PlayerA, MatchTable::PlayerB})
            pairsChanged = pairsChanged || was == nullptr || cell.round > was->roundCount() ||
                           cell.number > was->tableCount() ||
                           was->value(cell.round, item, cell.number) != is.value(cell.round, item, cell.number);
    }
    pairsChanged = pairsChanged || !seatings.isEmpty();
    if (m_editor->mode() == Mode::ChangeStatus ? !showChangedStatusRows(entrants, seatings, r)
                                               : !showChangedTableRows(entrants, tableCells, scheduleCells, r))
        fillGrid();
    if (!pairsChanged)
        return;
    fillUnpairedListIfOther(r);
}

void SpecialEditorWindow::fillUnpairedListIfOther(int round)
{
    // The unpaired list, where it lists others now.
    const QList<SpecialEditor::ListEntry> unpaired = m_editor->unpaired(round);
    bool same = unpaired.size() == m_list->count();
    for (int i = 0; same && i < unpaired.size(); ++i)
        same = m_list->item(i)->text() == unpaired.at(i).text &&
               m_list->item(i)->data(Qt::UserRole).toInt() == unpaired.at(i).number;
    if (!same)
        fillUnpairedList();
}

bool SpecialEditorWindow::followAddedEntrants(const RecordsChange &change, int fewRows)
{
    // The player status list, without an edit under way, takes the rows of
    // the players enrolled in their places by name; the rows of the others
    // change only where their records or their byes in the round shown did.
    const TournamentData *before = change.before;
    if (m_editor->isTeams() || !change.playerCount || change.everything || change.roundStatus || change.teamCount ||
        before == nullptr || m_editor->hasUnsavedChanges() || m_editor->mode() != Mode::ChangeStatus)
        return false;
    const int was = std::min(before->playerCount(), before->schedule.entrantCount());
    m_editor->followRecords();
    const int is = m_editor->entrantCount();
    const std::optional<int> round = editRound();
    if (is < was || m_grid->rowCount() != was || !m_editor->isValidRound(round))
        return false;
    const int shown = *round >= 1 ? *round : 1;
    QList<int> numbers;
    for (int n : change.players) {
        if (n <= was)
            numbers.append(n);
    }
    const ScheduleTable &schedule = before->schedule;
    for (int n = 1; n <= was; ++n) {
        const bool hadBye = shown <= schedule.roundCount() && schedule.opponent(shown, n) == ByeOpponent;
        if (hadBye != m_editor->hasBye(n, shown) && !numbers.contains(n))
            numbers.append(n);
    }
    for (int n = was + 1; n <= is; ++n)
        numbers.append(n);
    if (numbers.size() > fewRows)
        return false;
    numberChanged();
    if (!showChangedStatusRows(numbers, {}, *round, was))
        fillGrid();
    fillUnpairedListIfOther(*round);
    return true;
}

bool SpecialEditorWindow::showChangedStatusRows(const QList<int> &entrants,
                                                const QList<RecordsChange::Cell> &scheduleCells, int round,
                                                int enrolledAfter)
{
    // The rows stand in name order: a name changed moves its row.
    QList<int> numbers;
    for (int entrant : entrants) {
        if (entrant >= 1 && entrant <= m_editor->entrantCount())
            numbers.append(entrant);
    }
    for (const RecordsChange::Cell &cell : scheduleCells) {
        if (cell.round == round && cell.number >= 1 && cell.number <= m_editor->entrantCount() &&
            !numbers.contains(cell.number))
            numbers.append(cell.number);
    }
    if (numbers.isEmpty())
        return true;
    // The player shown at the top stays there.
    const QTableWidgetItem *topItem = m_grid->itemAt(0, 0);
    const int topNumber = topItem != nullptr ? topItem->data(Qt::UserRole).toInt() : 0;
    const int topRow = topItem != nullptr ? topItem->row() : -1;
    QList<QStringList> set(m_grid->columnCount());
    for (int number : std::as_const(numbers)) {
        int row = -1;
        for (int r = 0; r < m_grid->rowCount() && row < 0; ++r) {
            if (m_grid->item(r, 0) != nullptr && m_grid->item(r, 0)->data(Qt::UserRole).toInt() == number)
                row = r;
        }
        const SpecialEditor::StatusRow shown = m_editor->statusRow(number, round);
        // A player enrolled since comes in; any other has his row.
        if ((row < 0 && number <= enrolledAfter) || (row >= 0 && m_grid->item(row, 1) == nullptr))
            return false;
        if (row < 0 || m_grid->item(row, 1)->text() != shown.name) {
            // Its row moves to where the name sorts now (by name, then number).
            if (row >= 0)
                m_grid->removeRow(row);
            int low = 0;
            int high = m_grid->rowCount();
            while (low < high) {
                const int middle = (low + high) / 2;
                const QTableWidgetItem *name = m_grid->item(middle, 1);
                const QTableWidgetItem *key = m_grid->item(middle, 0);
                if (name == nullptr || key == nullptr)
                    return false;
                const int order = SortedList::compare(name->text(), shown.name);
                if (order < 0 || (order == 0 && key->data(Qt::UserRole).toInt() < number))
                    low = middle + 1;
                else
                    high = middle;
            }
            row = low;
            m_grid->insertRow(row);
        }
        const QStringList cells = setStatusRow(row, shown);
        for (int c = 0; c < cells.size() && c < set.size(); ++c)
            set[c].append(cells.at(c));
    }
    for (int c = 0; c < set.size(); ++c)
        widenColumnForTexts(*m_grid, c, set.at(c));
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
    const QTableWidgetItem *atTop = topRow >= 0 ? m_grid->item(topRow, 0) : nullptr;
    if (topNumber > 0 && (atTop == nullptr || atTop->data(Qt::UserRole).toInt() != topNumber)) {
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            QTableWidgetItem *first = m_grid->item(r, 0);
            if (first != nullptr && first->data(Qt::UserRole).toInt() == topNumber) {
                m_grid->scrollToItem(first, QAbstractItemView::PositionAtTop);
                break;
            }
        }
    }
    return true;
}

bool SpecialEditorWindow::showChangedTableRows(const QList<int> &entrants, const QList<RecordsChange::Cell> &tableCells,
                                               const QList<RecordsChange::Cell> &scheduleCells, int round)
{
    // A name shows in the rows of its tables and byes; the bye rows of
    // Enter Results come and go with the byes.
    if (!entrants.isEmpty() || m_editor->mode() == Mode::EnterResults)
        return false;
    QList<int> indexes;
    for (const RecordsChange::Cell &cell : tableCells) {
        if (cell.round == round && !indexes.contains(cell.number))
            indexes.append(cell.number);
    }
    const MatchTable &table = m_editor->isTeams() ? m_editor->records().teamMatches : m_editor->records().matches;
    for (const RecordsChange::Cell &cell : scheduleCells) {
        if (cell.round != round)
            continue;
        for (int t = 1; t <= m_editor->tablesInRound(round); ++t) {
            if ((table.value(round, MatchTable::PlayerA, t) == cell.number ||
                 table.value(round, MatchTable::PlayerB, t) == cell.number) &&
                !indexes.contains(t))
                indexes.append(t);
        }
    }
    QList<QStringList> set(m_grid->columnCount());
    for (int index : std::as_const(indexes)) {
        if (index < 1 || index > m_editor->tablesInRound(round))
            continue;
        const SpecialEditor::TableRow shown = m_editor->tableRow(round, index);
        // The table rows follow in table order.
        const int row = index - 1;
        if (row >= m_grid->rowCount() || m_grid->item(row, 0) == nullptr ||
            m_grid->item(row, 0)->data(Qt::UserRole).toInt() != shown.table)
            return false;
        const QStringList cells = setTableRow(row, shown);
        for (int c = 0; c < cells.size() && c < set.size(); ++c)
            set[c].append(cells.at(c));
    }
    for (int c = 0; c < set.size(); ++c)
        widenColumnForTexts(*m_grid, c, set.at(c));
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
    return true;
}

} // namespace scv
