#include "windows/results/ResultLists.h"

#include "results/ResultTables.h"

#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace scv {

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
    lists->addWidget(nameList);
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
