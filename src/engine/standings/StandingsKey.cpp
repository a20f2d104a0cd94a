/*
 * Builds a ranking key in two parallel forms: scaled integers that decide the order, and a fixed
 * buffer of characters for display. A numeric append goes to field first and then to the
 * characters; compare walks the integers and reads characters only from the closing text field on.
 * Number fields must therefore be appended before that text field.
 */
#include "standings/StandingsKey.h"

#include "standings/NumberPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace scv {

StandingsKey &StandingsKey::field(double value, int decimals)
{
    Q_ASSERT(m_fieldCount < MaxFields && m_textFieldAt < 0);
    if (m_fieldCount >= MaxFields)
        return *this;
    // NaN and infinity count as zero, because converting them to an integer has no defined result.
    if (!std::isfinite(value))
        value = 0;
    // The same rounding and range as the picture writes.
    const double magnitude = std::min(std::fabs(value) * double(NumberPicture::powerOfTen(decimals)), 9.0e17);
    // With two decimals 0.125 becomes 12.5 and is stored as 13, and -0.125 as -13; the cap at
    // 9.0e17 keeps the cast within 64 bits.
    const auto scaled = static_cast<std::int64_t>(std::round(magnitude));
    m_fields[std::size_t(m_fieldCount++)] = value < 0 ? -scaled : scaled;
    return *this;
}

StandingsKey &StandingsKey::zeros(double value, int intDigits, int decimals)
{
    field(value, decimals);
    if (m_length + intDigits + decimals + 24 <= int(sizeof m_text))
        m_length = int(NumberPicture::appendZeros(m_text + m_length, value, intDigits, decimals) - m_text);
    return *this;
}

StandingsKey &StandingsKey::atWhole(double value, int width)
{
    field(value, 0);
    return rightAlignedText(NumberPicture::whole(value), width);
}

StandingsKey &StandingsKey::rightAligned(const QString &text, int width)
{
    // Ordering by characters begins here; atWhole leaves this mark unset, so its characters are
    // for display.
    m_textFieldAt = m_length;
    return rightAlignedText(text, width);
}

StandingsKey &StandingsKey::rightAlignedText(const QString &text, int width)
{
    const QByteArray bytes = text.toLatin1();
    for (qsizetype i = bytes.size(); i < width && m_length < int(sizeof m_text); ++i)
        m_text[m_length++] = ' ';
    for (qsizetype i = 0; i < bytes.size() && m_length < int(sizeof m_text); ++i)
        m_text[m_length++] = bytes[i];
    return *this;
}

int StandingsKey::compare(const StandingsKey &a, const StandingsKey &b)
{
    const int fields = std::min(a.m_fieldCount, b.m_fieldCount);
    for (int i = 0; i < fields; ++i) {
        if (a.m_fields[std::size_t(i)] != b.m_fields[std::size_t(i)])
            return a.m_fields[std::size_t(i)] < b.m_fields[std::size_t(i)] ? -1 : 1;
    }
    if (a.m_fieldCount != b.m_fieldCount)
        return a.m_fieldCount < b.m_fieldCount ? -1 : 1;
    if (a.m_textFieldAt < 0 || b.m_textFieldAt < 0)
        return (a.m_textFieldAt >= 0) - (b.m_textFieldAt >= 0);
    const int lengthA = a.m_length - a.m_textFieldAt;
    const int lengthB = b.m_length - b.m_textFieldAt;
    // Padding makes digits order by size: in width 2, " 9" ranks below "10" because a blank sorts
    // before a digit.
    const int c =
        std::memcmp(a.m_text + a.m_textFieldAt, b.m_text + b.m_textFieldAt, std::size_t(std::min(lengthA, lengthB)));
    if (c != 0)
        return c;
    return lengthA - lengthB;
}

} // namespace scv
