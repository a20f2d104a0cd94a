#pragma once

#include <QString>
#include <array>

namespace scv {

// One value of the organiser's defaults. The settings file keeps each value in
// its written form, quoted when it is a text and bare when it is a number, so
// the text is kept as read and rewritten the same way.
struct SettingValue
{
    QString text;
    bool isNumber = false;

    bool operator==(const SettingValue &) const = default;
};

// The organiser's defaults kept in the settings file: five pairs of values,
// pair 1 the local players list (Info fields per record, file last used),
// pair 2 organiser number and name, pair 3 default country and region, pair 4
// the two address lines, pair 5 city and postal code.
struct LocalSettings
{
    static constexpr int PairCount = 5;

    // Value (column, pair) with column 1 or 2 and pair 1 to 5, as the file counts them.
    SettingValue &at(int column, int pair) { return m_values[index(column, pair)]; }
    const SettingValue &at(int column, int pair) const { return m_values[index(column, pair)]; }

    QString localPlayersInfoFields() const { return at(1, 1).text; }
    QString localPlayersFile() const { return at(2, 1).text; }
    QString organizerNumber() const { return at(1, 2).text; }
    QString organizerName() const { return at(2, 2).text; }
    QString defaultCountry() const { return at(1, 3).text; }
    QString region() const { return at(2, 3).text; }
    QString address1() const { return at(1, 4).text; }
    QString address2() const { return at(2, 4).text; }
    QString city() const { return at(1, 5).text; }
    QString postalCode() const { return at(2, 5).text; }

    bool operator==(const LocalSettings &) const = default;

private:
    static int index(int column, int pair)
    {
        Q_ASSERT(column >= 1 && column <= 2 && pair >= 1 && pair <= PairCount);
        return (pair - 1) * 2 + (column - 1);
    }

    std::array<SettingValue, 2 * PairCount> m_values{};
};

} // namespace scv
