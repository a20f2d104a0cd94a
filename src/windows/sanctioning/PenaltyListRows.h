#pragma once

#include "common/SortedList.h"

#include <QHash>
#include <QListWidget>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace scv::PenaltyListRows {

// The number a row of the penalty window's lists carries (a player number,
// a judge's membership number, an infraction code, a penalty slot).
constexpr int Number = Qt::UserRole;
// Who a row of the judges list is (his slot's RecordIdentity value).
constexpr int Identity = Qt::UserRole + 1;

struct Row
{
    QString text;
    QVariant number;
    QVariant identity = {};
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

// Puts rows (numbered by int, in the order of their numbers) in the order
// the list shows them, when that is still their sorted order (a name changed
// that keeps its place): true, and the list need not be sorted again.
inline bool inShownOrder(const QListWidget *list, std::vector<Row> &rows)
{
    if (list->count() != int(rows.size()))
        return false;
    QHash<int, std::size_t> at;
    at.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        at.insert(rows[i].number.toInt(), i);
    std::vector<bool> taken(rows.size(), false);
    std::vector<Row> shown;
    shown.reserve(rows.size());
    for (int r = 0; r < list->count(); ++r) {
        const auto found = at.constFind(numberOf(list->item(r)));
        if (found == at.constEnd() || taken[*found])
            return false;
        taken[*found] = true;
        shown.push_back(rows[*found]);
    }
    // As sort() leaves them: by text, equal texts by number.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const int order = SortedList::compare(shown[i - 1].text, shown[i].text);
        if (order > 0 || (order == 0 && shown[i - 1].number.toInt() > shown[i].number.toInt()))
            return false;
    }
    rows = std::move(shown);
    return true;
}

// Puts the rows into the list in one pass, unless it shows them already
// (its selection then stays); true when the list shows other rows now, none
// of them picked. Only the lines that differ are set: a name changed in a
// long list does not lay out all of it again.
inline bool show(QListWidget *list, const std::vector<Row> &rows)
{
    const auto shows = [&rows](const QListWidgetItem *item, std::size_t i) {
        return item->text() == rows[i].text && item->data(Number) == rows[i].number &&
               item->data(Identity) == rows[i].identity;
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
        item->setData(Identity, rows[i].identity);
    }
    list->setUpdatesEnabled(true);
    return true;
}

} // namespace scv::PenaltyListRows
