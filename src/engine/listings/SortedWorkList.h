#pragma once

#include <QString>
#include <vector>

namespace scv {

// Fixed-width text keys with a number attached, read back in ascending text
// order with letter case ignored. Equal keys keep the order they were added.
class SortedWorkList
{
public:
    struct Entry
    {
        QString key;
        int number = 0;
    };

    void reserve(int count) { m_entries.reserve(std::size_t(count)); }
    void add(QString key, int number = 0);
    // The entries in ascending order.
    std::vector<Entry> sorted() const;

private:
    struct Item
    {
        QString folded;
        Entry entry;
    };
    std::vector<Item> m_entries;
};

} // namespace scv
