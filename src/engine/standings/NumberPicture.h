#pragma once

#include <QString>
#include <cstdint>

namespace scv {

// The number pictures of the standings keys, grids and printouts.
// Rounding is half away from zero everywhere.
namespace NumberPicture {

// "0" pictures: intDigits leading digits padded with zeros (a longer whole
// part is written whole), then decimals digits after a '.'.
// zeros(7, 3, 0) = "007", zeros(45.5, 3, 4) = "045.5000", zeros(12, 2, 1) = "12.0".
QString zeros(double value, int intDigits, int decimals);

// Appends the same text to a plain character buffer; returns the new end.
// The buffer must hold intDigits + decimals + 22 more characters.
char *appendZeros(char *out, double value, int intDigits, int decimals);

// "@" pictures: text right-aligned in width cells ("!" pictures: left; see
// TextCells); a longer text is kept whole.
QString at(const QString &text, int width);
QString atLeft(const QString &text, int width);

// A value rounded to a whole number, as plain digits ("12", "-3").
QString whole(double value);
// "@@@"-style: the whole value right-aligned in width characters.
QString atWhole(double value, int width);
// The named picture "fixed": at least one digit, exactly two decimals.
QString fixed(double value);
// "0.0000".
QString fourDecimals(double value);

// Half away from zero to a whole number.
double roundHalfAway(double value);

// 10 to the power n (n from 0 to 18).
constexpr std::int64_t powerOfTen(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace NumberPicture
} // namespace scv
