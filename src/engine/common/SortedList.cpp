#include "common/SortedList.h"

#include <algorithm>

namespace scv {

int SortedList::compare(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void SortedList::add(const QString &key, int itemData)
{
    // After every key not greater than this one: equal keys keep their order.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), key,
                                     [](const QString &k, const Entry &e) { return compare(k, e.key) < 0; });
    m_entries.insert(at, Entry{key, itemData});
}

} // namespace scv
