/*
 * Collects text keys with numbers and returns copies sorted without regard to case, leaving the
 * collected items as they were added.
 */
#include "listings/SortedWorkList.h"

#include <algorithm>

namespace scv {

void SortedWorkList::add(QString key, int number)
{
    // Folded once here, not at each comparison, and before key is moved away.
    QString folded = key.toCaseFolded();
    m_entries.push_back(Item{std::move(folded), Entry{std::move(key), number}});
}

std::vector<SortedWorkList::Entry> SortedWorkList::sorted() const
{
    std::vector<const Item *> order;
    order.reserve(m_entries.size());
    for (const Item &item : m_entries)
        order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const Item *a, const Item *b) { return a->folded < b->folded; });
    std::vector<Entry> result;
    result.reserve(order.size());
    for (const Item *item : order)
        result.push_back(item->entry);
    return result;
}

} // namespace scv
