/*
 * Keeps two linked lists for one round of results: a list of tables in table order and a sorted
 * list of the names seated at them. fill() builds both from scratch, while showTable() and
 * showName() bring single lines up to date, leaving unaffected items in place. reached() works out
 * from a change to the records which tables and entrants those calls have to cover, or that there
 * are too many. The link is the data on the items: table and name items carry the table index
 * under TableRole, and name items also carry the entrant number under EntrantRole. Widths are
 * fitted after changes and never shrink.
 */
#include "windows/results/ResultLists.h"

#include "files/MatchResult.h"
#include "files/RecordsChange.h"
#include "results/ResultTables.h"
#include "windows/common/FormBase.h"
#include "windows/common/MdiWindows.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

namespace {

// The width list needs to show its longest line whole (of lines, or of
// every line when none are given), with room for its scroll bar, and never
// less than `least` pixels of text.
int neededWidth(const QListWidget &list, int least, const QList<QListWidgetItem *> *lines = nullptr)
{
    int widest = least;
    // A null pointer means measure all lines; an empty list means measure none, which leaves the
    // least width plus frame and scroll bar. showName() relies on that difference.
    if (lines == nullptr) {
        for (int row = 0; row < list.count(); ++row)
            widest = std::max(widest, list.sizeHintForIndex(list.model()->index(row, 0)).width());
    } else {
        for (QListWidgetItem *line : *lines)
            widest = std::max(widest, list.sizeHintForIndex(list.indexFromItem(line)).width());
    }
    // The scroll bar's width is always included, so the text still fits once the list grows long
    // enough to need one.
    return widest + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
}

// Every line of the two lists whole: the table list is as wide as its
// longest line (never narrower than a score line), the name list takes the
// rest and never less than its longest name, and their window widens as far
// as that takes, never past its MDI area. Where only some lines are new,
// they alone are measured: the others fit already.
void fitLines(QListWidget &tableList, QListWidget &nameList, const QList<QListWidgetItem *> *newTableLines = nullptr,
              const QList<QListWidgetItem *> *newNameLines = nullptr)
{
    const int scoreLine = QFontMetrics(tableList.font()).horizontalAdvance(QString(15, QLatin1Char('0')));
    const int tableWidth = neededWidth(tableList, scoreLine, newTableLines);
    const int nameWidth = neededWidth(nameList, 0, newNameLines);
    // The minimum widths serve as the memory of what was fitted before. That is why measuring new
    // lines alone is enough: a list fixed at 120 that now needs 100 stays at 120, and if neither
    // list needs more, the layout is not touched.
    if (tableWidth <= tableList.minimumWidth() && nameWidth <= nameList.minimumWidth())
        return;
    tableList.setFixedWidth(std::max(tableWidth, tableList.minimumWidth()));
    nameList.setMinimumWidth(std::max(nameWidth, nameList.minimumWidth()));
    FormBase *form = nullptr;
    for (QWidget *up = nameList.parentWidget(); up != nullptr && form == nullptr; up = up->parentWidget())
        form = qobject_cast<FormBase *>(up);
    // Lists not yet placed in a form keep the widths just set, and there is simply no window to
    // widen.
    if (form == nullptr || form->layout() == nullptr)
        return;
    // Without this the layout would be worked out later from the event loop, and minimumSizeHint()
    // could still give the size from before the lists grew.
    form->layout()->activate();
    widenMdiWindow(form, form->minimumSizeHint().width());
}

} // namespace

void ResultLists::setUp(QListWidget &tableList, QListWidget &nameList)
{
    // The names are placed by the widget's own sorting. The table list is not sorted by the
    // widget; its order comes from fill() and from the insertion point showTable() looks up.
    nameList.setSortingEnabled(true);
    // One line each, in one font: a line entered or taken away lays the
    // lists out without measuring every line again (fill() measures them
    // to size the lists).
    tableList.setUniformItemSizes(true);
    nameList.setUniformItemSizes(true);
    nameList.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont fixed(QStringLiteral("Courier New"));
    // A fallback for systems without the named font: right-justified numbers line up in columns
    // just as long as all characters are equally wide.
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);
    tableList.setFont(fixed);
    nameList.setFont(fixed);
}

// Returns a layout without a parent. The caller has to install it in a widget or another layout,
// which then takes it over and gives the widgets their parent.
QVBoxLayout *ResultLists::column(QWidget *outstandingBox, QWidget *counter, QWidget *heading, QWidget *tableList,
                                 QWidget *nameList, QWidget *hint, QWidget *information)
{
    auto *left = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(outstandingBox);
    top->addWidget(counter);
    left->addLayout(top);
    left->addWidget(heading);
    auto *lists = new QHBoxLayout;
    lists->addWidget(tableList);
    // The names take what room the table lines leave.
    lists->addWidget(nameList, 1);
    left->addLayout(lists);
    left->addWidget(hint);
    left->addWidget(information);
    return left;
}

// Returns how many of the listed rows are outstanding. Painting is off while the lists are
// rebuilt, and they are fitted once at the end with all lines measured.
int ResultLists::fill(QListWidget &tableList, QListWidget &nameList, const ResultTables &tables, int round,
                      bool outstandingOnly, const std::function<QString(int index, int shown)> &scoreLine)
{
    tableList.setUpdatesEnabled(false);
    nameList.setUpdatesEnabled(false);
    tableList.clear();
    nameList.clear();
    int outstanding = 0;
    for (const ResultTables::Row &row : tables.rows(round)) {
        if (outstandingOnly && !row.outstanding)
            continue;
        outstanding += row.outstanding ? 1 : 0;
        // While just outstanding tables are listed, a line is the bare number padded to three
        // places, 7 becoming two spaces and a 7, and scoreLine is not called.
        const QString line = outstandingOnly ? QString::number(row.shown).rightJustified(3, QLatin1Char(' '))
                                             : scoreLine(row.index, row.shown);
        auto *item = new QListWidgetItem(line);
        // The item keeps the index, not the number shown, which can differ by the round's offset.
        // showTable() searches by this value and expects it to rise from row to row.
        item->setData(TableRole, row.index);
        tableList.addItem(item);
        for (int entrant : {row.entrantA, row.entrantB}) {
            const QString name = tables.nameOf(entrant);
            // A null name means there is nobody to list; a name that is empty but not null would
            // still get its line.
            if (name.isNull())
                continue;
            auto *nameItem = new QListWidgetItem(name);
            nameItem->setData(TableRole, row.index);
            nameItem->setData(EntrantRole, entrant);
            nameList.addItem(nameItem);
        }
    }
    tableList.setUpdatesEnabled(true);
    nameList.setUpdatesEnabled(true);
    fitLines(tableList, nameList);
    return outstanding;
}

// Brings one table's lines in step with the records: adds, rewrites or removes the table line, and
// replaces its names if the pair has changed. Returns true if the table is paired and still
// outstanding, so the caller can adjust its count.
bool ResultLists::showTable(QListWidget &tableList, QListWidget &nameList, const ResultTables &tables, int round,
                            int index, bool outstandingOnly,
                            const std::function<QString(int index, int shown)> &scoreLine)
{
    // The round and the range of the index are checked first, so the later reads are not made for
    // a table that does not exist.
    const bool paired = tables.hasRound(round) && index >= 1 && index <= tables.tableLimit() &&
                        tables.isPaired(round, index) && tables.entrantA(round, index) >= 1 &&
                        tables.entrantB(round, index) >= 1;
    const bool outstanding = paired && MatchResult::isOutstanding(tables.table(), round, index);
    const bool listed = paired && (!outstandingOnly || outstanding);
    const int shown = index + tables.offsetOf(round);
    QList<QListWidgetItem *> newTableLines;
    QList<QListWidgetItem *> newNameLines;
    // The table's line, in table order.
    int row = 0;
    // Stops at the first row whose index is not below the one wanted. With rows for tables 1, 2
    // and 5, index 4 stops at the row of 5, and inserting there puts 4 before it.
    while (row < tableList.count() && tableList.item(row)->data(TableRole).toInt() < index)
        ++row;
    QListWidgetItem *line = row < tableList.count() && tableList.item(row)->data(TableRole).toInt() == index
                                ? tableList.item(row)
                                : nullptr;
    if (!listed) {
        // Deleting an item also takes it out of its list widget; if the table had no line, the
        // pointer is null and the delete does nothing.
        delete line;
    } else {
        const QString text =
            outstandingOnly ? QString::number(shown).rightJustified(3, QLatin1Char(' ')) : scoreLine(index, shown);
        if (line == nullptr) {
            line = new QListWidgetItem(text);
            line->setData(TableRole, index);
            tableList.insertItem(row, line);
            newTableLines.append(line);
        } else if (line->text() != text) {
            line->setText(text);
            newTableLines.append(line);
        }
    }
    // Its names: those of the pair seated there now, while it is listed.
    QStringList names;
    QList<int> entrants;
    if (listed) {
        for (int entrant : {tables.entrantA(round, index), tables.entrantB(round, index)}) {
            const QString name = tables.nameOf(entrant);
            if (name.isNull())
                continue;
            names.append(name);
            entrants.append(entrant);
        }
    }
    // Collected first and deleted later, since removing items during the loop would shift the rows
    // still to be visited.
    QList<QListWidgetItem *> shownNames;
    for (int r = 0; r < nameList.count(); ++r) {
        if (nameList.item(r)->data(TableRole).toInt() == index)
            shownNames.append(nameList.item(r));
    }
    // Compared without regard to order, because the name list is sorted while names follows the
    // seats. If nothing differs the items stay, and with them their selection, which freshly made
    // items would lose.
    bool same = shownNames.size() == names.size();
    for (QListWidgetItem *name : shownNames)
        same = same && names.contains(name->text()) && entrants.contains(name->data(EntrantRole).toInt());
    if (!same) {
        qDeleteAll(shownNames);
        for (int i = 0; i < names.size(); ++i) {
            auto *name = new QListWidgetItem(names.at(i));
            name->setData(TableRole, index);
            name->setData(EntrantRole, entrants.at(i));
            nameList.addItem(name);
            newNameLines.append(name);
        }
    }
    if (!newTableLines.isEmpty() || !newNameLines.isEmpty())
        fitLines(tableList, nameList, &newTableLines, &newNameLines);
    return listed && outstanding;
}

void ResultLists::showName(QListWidget &tableList, QListWidget &nameList, const ResultTables &tables, int entrant)
{
    const QString name = tables.nameOf(entrant);
    if (name.isNull())
        return;
    // Gathered before any text is set: in a sorted list a new text can move the line to another
    // row, and a loop over row numbers could then skip or repeat lines.
    QList<QListWidgetItem *> renamed;
    for (int r = 0; r < nameList.count(); ++r) {
        QListWidgetItem *line = nameList.item(r);
        if (line->data(EntrantRole).toInt() == entrant && line->text() != name)
            renamed.append(line);
    }
    for (QListWidgetItem *line : renamed)
        line->setText(name);
    // Passed as an empty list and not as null, so the table list, whose lines have not changed, is
    // not measured.
    const QList<QListWidgetItem *> none;
    if (!renamed.isEmpty())
        fitLines(tableList, nameList, &none, &renamed);
}

// Gives the table indexes of this round and the entrants a change touches. No value means the
// change goes beyond single lines, or touches too many for updating them one by one.
std::optional<ResultLists::Reached> ResultLists::reached(const RecordsChange &change, const ResultTables &tables,
                                                         int round)
{
    const bool team = tables.isTeamEvent();
    const QList<RecordsChange::Cell> &tableCells = team ? change.teamMatches : change.matches;
    const QList<RecordsChange::Cell> &scheduleCells = team ? change.teamSchedule : change.schedule;
    const QList<int> &entrants = team ? change.teams : change.players;
    constexpr int FewLines = 64;
    // The limit covers the three lists together and before duplicates or other rounds are dropped:
    // 40 match cells, 20 schedule cells and 4 entrants still pass, one more entrant does not.
    if (change.touchesMoreThanRecordsAndRounds() || (team ? change.teamCount : change.playerCount) ||
        tableCells.size() + scheduleCells.size() + entrants.size() > FewLines)
        return std::nullopt;
    Reached lines;
    lines.entrants = entrants;
    for (const RecordsChange::Cell &cell : tableCells) {
        if (cell.round == round && !lines.tables.contains(cell.number))
            lines.tables.append(cell.number);
    }
    for (const RecordsChange::Cell &cell : scheduleCells) {
        if (cell.round != round)
            continue;
        // A match cell already carries the table index, but a schedule cell's number has to be
        // looked up to find its table. One that leads to no table adds nothing, and a table found
        // through both kinds of cell is listed once.
        if (const std::optional<int> index = tables.tableOf(round, cell.number);
            index && !lines.tables.contains(*index))
            lines.tables.append(*index);
    }
    return lines;
}

// Selects all names beginning with the text, whatever their case, and scrolls to the topmost. This
// needs the extended selection from setUp(), as single selection would keep just one. An empty
// text matches every name.
void ResultLists::selectNamesStartingWith(QListWidget &nameList, QListWidget &tableList, const QString &text)
{
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < nameList.count(); ++row) {
        QListWidgetItem *item = nameList.item(row);
        const bool match = item->text().startsWith(text, Qt::CaseInsensitive);
        item->setSelected(match);
        if (match && first == nullptr)
            first = item;
    }
    if (first != nullptr) {
        nameList.scrollToItem(first, QAbstractItemView::PositionAtTop);
    } else {
        // With no match the table list loses its selection too; when there is a match, it is left
        // as it was.
        nameList.clearSelection();
        tableList.clearSelection();
    }
}

} // namespace scv
