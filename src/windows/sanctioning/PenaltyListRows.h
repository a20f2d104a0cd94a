#pragma once

#include "common/SortedList.h"

#include <QHash>
#include <QListWidget>
#include <QSet>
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
// sort() gives them, from the order the list shows, when that is still
// their sorted order (a name changed that keeps its place, a player enrolled
// or gone beside it): true, and the list need not be sorted again; the rows
// the list does not show yet take their sorted places among the others.
inline bool inShownOrder(const QListWidget *list, std::vector<Row> &rows)
{
    QHash<int, std::size_t> at;
    at.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        at.insert(rows[i].number.toInt(), i);
    std::vector<bool> taken(rows.size(), false);
    std::vector<Row> shown;
    shown.reserve(rows.size());
    for (int r = 0; r < list->count(); ++r) {
        const auto found = at.constFind(numberOf(list->item(r)));
        // A line whose player is no longer listed goes.
        if (found == at.constEnd())
            continue;
        if (taken[*found])
            return false;
        taken[*found] = true;
        shown.push_back(rows[*found]);
    }
    // As sort() leaves them: by text, equal texts by number.
    const auto before = [](const Row &a, const Row &b) {
        const int order = SortedList::compare(a.text, b.text);
        return order < 0 || (order == 0 && a.number.toInt() < b.number.toInt());
    };
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (before(shown[i], shown[i - 1]))
            return false;
    }
    // The rows not shown yet, few beside the list, each where sort() puts it.
    if (rows.size() - shown.size() > std::max<std::size_t>(8, rows.size() / 16))
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!taken[i])
            shown.insert(std::upper_bound(shown.begin(), shown.end(), rows[i], before), rows[i]);
    }
    rows = std::move(shown);
    return true;
}

// Where the rows differ from the list's lines only by a few lines added,
// gone or set anew in place (a player enrolled, one deleted, a name
// changed), makes those changes alone: the lines after them are not set
// again. False, the list untouched, when the rows are otherwise ordered.
template <typename Shows> bool spliced(QListWidget *list, const std::vector<Row> &rows, const Shows &shows)
{
    QSet<int> wanted;
    wanted.reserve(qsizetype(rows.size()));
    for (const Row &row : rows)
        wanted.insert(row.number.toInt());
    QSet<int> present;
    present.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        present.insert(numberOf(list->item(i)));
    // Each number once on either side: a line is known by its number.
    if (wanted.size() != qsizetype(rows.size()) || present.size() != list->count())
        return false;
    enum class Step { Keep, Take, Add, Set };
    std::vector<Step> steps;
    std::size_t changes = 0;
    int i = 0;
    std::size_t j = 0;
    while (i < list->count() || j < rows.size()) {
        const bool listed = i < list->count();
        const bool given = j < rows.size();
        if (listed && given && shows(list->item(i), j)) {
            steps.push_back(Step::Keep);
            ++i;
            ++j;
        } else if (listed && !wanted.contains(numberOf(list->item(i)))) {
            steps.push_back(Step::Take);
            ++i;
        } else if (given && !present.contains(rows[j].number.toInt())) {
            steps.push_back(Step::Add);
            ++j;
        } else if (listed && given && numberOf(list->item(i)) == rows[j].number.toInt()) {
            steps.push_back(Step::Set);
            ++i;
            ++j;
        } else {
            return false;
        }
        if (steps.back() != Step::Keep && ++changes > std::max<std::size_t>(8, rows.size() / 16))
            return false;
    }
    int at = 0;
    j = 0;
    for (const Step step : steps) {
        switch (step) {
        case Step::Keep:
            ++at;
            ++j;
            break;
        case Step::Take:
            delete list->takeItem(at);
            break;
        case Step::Add:
        case Step::Set: {
            QListWidgetItem *item = list->item(at);
            if (step == Step::Add) {
                item = new QListWidgetItem;
                list->insertItem(at, item);
            }
            item->setText(rows[j].text);
            item->setData(Number, rows[j].number);
            item->setData(Identity, rows[j].identity);
            ++at;
            ++j;
            break;
        }
        }
    }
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
    if (spliced(list, rows, shows)) {
        list->setUpdatesEnabled(true);
        return true;
    }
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
