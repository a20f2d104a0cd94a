#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace scv {

// The ranking key of one competitor: its number fields, each written with a
// number picture ("000.0000"), and at most one text field at the end. The
// text of the key is what the standings show; the order compares the fields
// as numbers (each rounded to its picture's decimals, half away from zero),
// so that values wider than their picture (a thousand match points, a
// hundred pairing points) or below zero still rank by their size.
class StandingsKey
{
public:
    static constexpr int MaxFields = 6;

    // Appends value with intDigits whole digits (padded with zeros) and
    // decimals decimal digits.
    StandingsKey &zeros(double value, int intDigits, int decimals);
    // Appends a whole number right-aligned in width characters ("@@@@@@").
    StandingsKey &atWhole(double value, int width);
    // Appends text right-aligned in width characters; it orders after every
    // number field, character by character.
    StandingsKey &rightAligned(const QString &text, int width);

    QString text() const { return QString::fromLatin1(m_text, m_length); }

    // Negative when a ranks below b, positive above, 0 for equal keys.
    static int compare(const StandingsKey &a, const StandingsKey &b);

private:
    StandingsKey &field(double value, int decimals);
    StandingsKey &rightAlignedText(const QString &text, int width);

    std::array<std::int64_t, MaxFields> m_fields{};
    int m_fieldCount = 0;
    char m_text[128] = {};
    int m_length = 0;
    int m_textFieldAt = -1; // where the text field starts in m_text
};

} // namespace scv
