#include "registration/EntryText.h"

#include <algorithm>
#include <cmath>

namespace scv::EntryText {

bool isNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number) && number == std::trunc(number);
}

bool isWholeIn(const QString &text, int low, int high)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number) && number == std::trunc(number) && number >= low && number <= high;
}

int value(const QString &text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // Halves round away from zero: "2.5" gives 3.
    return ok ? int(std::lround(number)) : 0;
}

bool isDigits(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

} // namespace scv::EntryText
