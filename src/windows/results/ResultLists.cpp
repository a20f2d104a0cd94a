#include "windows/results/ResultLists.h"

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

// The width list needs to show its longest line whole, with room for its
// scroll bar, and never less than `least` pixels of text.
int neededWidth(const QListWidget &list, int least)
{
    int widest = least;
    for (int row = 0; row < list.count(); ++row)
        widest = std::max(widest, list.sizeHintForIndex(list.model()->index(row, 0)).width());
    return widest + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
}

// Every line of the two lists whole: the table list is as wide as its
// longest line (never narrower than a score line), the name list takes the
// rest and never less than its longest name, and their window widens as far
// as that takes, never past its MDI area.
void fitLines(QListWidget &tableList, QListWidget &nameList)
{
    const int scoreLine = QFontMetrics(tableList.font()).horizontalAdvance(QString(15, QLatin1Char('0')));
    const int tableWidth = neededWidth(tableList, scoreLine);
    const int nameWidth = neededWidth(nameList, 0);
    if (tableWidth <= tableList.minimumWidth() && nameWidth <= nameList.minimumWidth())
        return;
    tableList.setFixedWidth(std::max(tableWidth, tableList.minimumWidth()));
    nameList.setMinimumWidth(std::max(nameWidth, nameList.minimumWidth()));
    FormBase *form = nullptr;
    for (QWidget *up = nameList.parentWidget(); up != nullptr && form == nullptr; up = up->parentWidget())
        form = qobject_cast<FormBase *>(up);
    if (form == nullptr || form->layout() == nullptr)
        return;
    form->layout()->activate();
    widenMdiWindow(form, form->minimumSizeHint().width());
}

} // namespace

void ResultLists::setUp(QListWidget &tableList, QListWidget &nameList)
{
    nameList.setSortingEnabled(true);
    nameList.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(8.25);
    tableList.setFont(fixed);
    nameList.setFont(fixed);
}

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
        const QString line = outstandingOnly ? QString::number(row.shown).rightJustified(3, QLatin1Char(' '))
                                             : scoreLine(row.index, row.shown);
        auto *item = new QListWidgetItem(line);
        item->setData(TableRole, row.index);
        tableList.addItem(item);
        for (int entrant : {row.entrantA, row.entrantB}) {
            const QString name = tables.nameOf(entrant);
            if (name.isNull())
                continue;
            auto *nameItem = new QListWidgetItem(name);
            nameItem->setData(TableRole, row.index);
            nameList.addItem(nameItem);
        }
    }
    tableList.setUpdatesEnabled(true);
    nameList.setUpdatesEnabled(true);
    fitLines(tableList, nameList);
    return outstanding;
}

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
        nameList.clearSelection();
        tableList.clearSelection();
    }
}

} // namespace scv
