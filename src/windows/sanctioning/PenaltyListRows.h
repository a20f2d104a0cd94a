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
// (its selection then stays); true when the list shows other rows now, none
// of them picked. Only the lines that differ are set: a name changed in a
// long list does not lay out all of it again.
inline bool show(QListWidget *list, const std::vector<Row> &rows)
{
    const auto shows = [&rows](const QListWidgetItem *item, std::size_t i) {
        return item->text() == rows[i].text && item->data(Number) == rows[i].number;
    };
    bool same = list->count() == int(rows.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = shows(list->item(i), std::size_t(i));
    if (same)
        return false;
    list->setUpdatesEnabled(false);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    while (list->count() > int(rows.size()))
        delete list->takeItem(list->count() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QListWidgetItem *item = int(i) < list->count() ? list->item(int(i)) : new QListWidgetItem(list);
        if (shows(item, i))
            continue;
        item->setText(rows[i].text);
        item->setData(Number, rows[i].number);
    }
    list->setUpdatesEnabled(true);
    return true;
}

} // namespace scv::PenaltyListRows
