#pragma once

#include "common/SortedList.h"

#include <QListWidget>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace scv::PenaltyListRows {

// The number a row of the penalty window's lists carries (a player number,
// a judge's membership number, an infraction code, a penalty slot).
constexpr int Number = Qt::UserRole;

struct Row
{
    QString text;
    QVariant number;
};

inline int numberOf(const QListWidgetItem *item)
{
    return item ? item->data(Number).toInt() : 0;
}

// In the order of the program's sorted lists: letter case ignored, equal
// texts in the order given.
inline void sort(std::vector<Row> &rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return SortedList::compare(a.text, b.text) < 0; });
}

// Puts the rows into the list in one pass, unless it shows them already
// (its selection then stays); true when the list was built anew.
inline bool show(QListWidget *list, const std::vector<Row> &rows)
{
    bool same = list->count() == int(rows.size());
    for (int i = 0; same && i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        same = item->text() == rows[std::size_t(i)].text && item->data(Number) == rows[std::size_t(i)].number;
    }
    if (same)
        return false;
    list->setUpdatesEnabled(false);
    list->clear();
    for (const Row &row : rows) {
        auto *item = new QListWidgetItem(row.text, list);
        item->setData(Number, row.number);
    }
    list->setUpdatesEnabled(true);
    return true;
}

} // namespace scv::PenaltyListRows
