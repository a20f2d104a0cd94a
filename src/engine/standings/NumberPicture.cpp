/*
 * Turns numbers into fixed-layout text for keys, grids and printouts. The numeric pictures all end
 * in appendZeros, which works on a scaled integer, while at and atLeft only align finished text.
 */
#include "standings/NumberPicture.h"

#include "common/TextCells.h"

#include <cmath>
#include <cstdint>

namespace scv::NumberPicture {

double roundHalfAway(double value)
{
    return std::round(value);
}

char *appendZeros(char *out, double value, int intDigits, int decimals)
{
    // Converting NaN or infinity to an integer is undefined, so both are written as 0.
    if (!std::isfinite(value))
        value = 0;
    const std::int64_t scale = powerOfTen(decimals);
    double magnitude = std::fabs(value) * double(scale);
    // Values beyond the range of the pictures are clamped rather than overflowing.
    if (magnitude > 9.0e17)
        magnitude = 9.0e17;
    // Rounding before the split lets a carry reach the whole part: 9.99996 with four decimals
    // becomes 100000, written "10.0000".
    const auto scaled = static_cast<std::int64_t>(std::round(magnitude));
    // The sign depends on the rounded value, so -0.00001 gives "0.0000" without a minus.
    if (value < 0 && scaled != 0)
        *out++ = '-';
    std::int64_t whole = scaled / scale;
    const std::int64_t fraction = scaled % scale;
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    for (int i = count; i < intDigits; ++i)
        *out++ = '0';
    while (count > 0)
        *out++ = digits[--count];
    if (decimals > 0) {
        *out++ = '.';
        // Starting at the highest decimal keeps leading zeros: a fraction of 50 is written "0050".
        std::int64_t divisor = scale / 10;
        for (int i = 0; i < decimals; ++i) {
            *out++ = char('0' + (fraction / divisor) % 10);
            divisor /= 10;
        }
    }
    return out;
}

QString zeros(double value, int intDigits, int decimals)
{
    char buffer[64];
    char *end = appendZeros(buffer, value, intDigits, decimals);
    // No terminator is written, so the length must be passed.
    return QString::fromLatin1(buffer, end - buffer);
}

QString at(const QString &text, int width)
{
    return TextCells::rightAligned(text, width);
}

QString atLeft(const QString &text, int width)
{
    return TextCells::leftAligned(text, width);
}

QString whole(double value)
{
    return zeros(value, 1, 0);
}

QString atWhole(double value, int width)
{
    return at(whole(value), width);
}

QString fixed(double value)
{
    return zeros(value, 1, 2);
}

QString fourDecimals(double value)
{
    return zeros(value, 1, 4);
}

} // namespace scv::NumberPicture
