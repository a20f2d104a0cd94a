#pragma once

#include <QString>
#include <QStringList>

namespace scv {

// The fixed table of 246 countries: name, short code (two letters, three for
// ENG, NIR, SCO, WAL and UNV) and long code. Rows are kept in the order of
// their whole text without regard to case, so by name. The table is
// immutable and English only.
class CountryTable
{
public:
    static constexpr int RowCount = 246;

    // The one table (built on first use, never changed).
    static const CountryTable &table();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // Row n (1..rowCount) as "name short long".
    const QString &row(int n) const { return m_rows.at(n - 1); }
    static QString nameOf(const QString &row);
    static QString shortCodeOf(const QString &row);
    static QString longCodeOf(const QString &row);
    // The row without its long code: "Andorra AD".
    static QString displayFormOf(const QString &row);

    // Row number (1..) whose short code equals code (case ignored), 0 when none.
    int findShortCode(const QString &code) const;
    // The display forms of all rows, in order (what the Country Codes command shows).
    QStringList displayLines() const;

private:
    CountryTable();
    QStringList m_rows;
};

// True when some row's short code equals code (case ignored, not trimmed).
// withInternational: the row "International INT INT" that some windows add.
bool isCountryCode(const QString &code, bool withInternational = false);
// The long code of a short code; code unchanged when shorter than two
// characters; "INT" when no row has it.
QString getCountryCode3(const QString &code);
// The name of a short code; the code itself when no row has it.
QString getCountryName(const QString &code, bool withInternational = false);

} // namespace scv
