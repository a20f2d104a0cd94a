#pragma once

#include <QList>
#include <QtGlobal>
#include <utility>

namespace scv {

// Ends the program on a number outside a list of the records, in every
// build: a number that reached the records unchecked is a programming error,
// and ending here writes nothing, where going on would read or write beside
// the list. Numbers from files, from input or held by a window are checked
// (contains()) and refused in words before they get here.
[[noreturn]] void recordNumberOutOfRange(const char *what, qsizetype number, qsizetype count);

// A list whose elements are numbered from 1, as players, teams, penalty slots
// and rounds are everywhere in the program: list[n] is element n for
// n in 1..count(). There is no element 0. An out-of-range number ends the
// program in every build (recordNumberOutOfRange); numbers that come from
// files, from input or from a window's held work are checked with contains()
// first.
template <typename T> class NumberedList
{
public:
    NumberedList() = default;
    explicit NumberedList(int count) : m_items(count) {}

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool contains(int number) const { return number >= 1 && number <= count(); }

    T &operator[](int number)
    {
        if (!contains(number)) [[unlikely]]
            recordNumberOutOfRange("list", number, count());
        return m_items[number - 1];
    }
    const T &operator[](int number) const
    {
        if (!contains(number)) [[unlikely]]
            recordNumberOutOfRange("list", number, count());
        return m_items.at(number - 1);
    }

    // Appends and returns the new element's number.
    int append(T item)
    {
        m_items.append(std::move(item));
        return count();
    }
    void resize(int count) { m_items.resize(count); }
    void clear() { m_items.clear(); }
    void reserve(int count) { m_items.reserve(count); }
    // Removes the last element.
    void removeLast() { m_items.removeLast(); }
    // Gives this copy elements of its own, so that references into another
    // copy never reach it.
    void detach() { m_items.detach(); }

    // Iteration in number order (element 1 first).
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const NumberedList &other) const = default;
    // Whether both are copies of one list that neither changed since: then
    // they are equal without comparing.
    bool sharesItemsWith(const NumberedList &other) const
    {
        return m_items.size() == other.m_items.size() && m_items.constData() == other.m_items.constData();
    }

private:
    QList<T> m_items;
};

} // namespace scv
