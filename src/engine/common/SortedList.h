#pragma once

#include <QString>
#include <vector>

namespace scv {

// The program's sorting service: callers add text keys, each with the number
// of the record it stands for, and read them back in order. Keys compare
// ordinally without regard to case (the key "b" sorts with "B", before "c");
// the sort is stable, so equal keys keep the order they were added in. This
// is the one place that defines how records are ordered by text key.
class SortedList
{
public:
    void clear() { m_entries.clear(); }
    void add(const QString &key, int itemData);
    int count() const { return static_cast<int>(m_entries.size()); }
    // Entry n (1..count) in ascending order.
    const QString &key(int n) const { return m_entries.at(std::size_t(n - 1)).key; }
    int itemData(int n) const { return m_entries.at(std::size_t(n - 1)).itemData; }
    // Entry n in descending order: the ascending order read from the end.
    const QString &keyDescending(int n) const { return key(count() + 1 - n); }
    int itemDataDescending(int n) const { return itemData(count() + 1 - n); }

    // Case-insensitive ordinal comparison used by the list.
    static int compare(const QString &a, const QString &b);

private:
    struct Entry
    {
        QString key;
        int itemData;
    };
    std::vector<Entry> m_entries;
};

} // namespace scv
