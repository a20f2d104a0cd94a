/*
 * Works out how many lines fit a printed page, and turns dates and percentages into the text
 * printouts show.
 */
#include "common/PrintLayout.h"

#include <cmath>

namespace scv {

QString PrintLayout::printedDateTime(const QDateTime &when, const QLocale &locale)
{
    // The long time without the time zone, as the heads have always shown it.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // The zone is the letter t in the locale's format; trimming below drops the blank it leaves.
    timeFormat.remove(QLatin1Char('t'));
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat.trimmed());
}

int PrintLayout::linesPerPage(double fontSize, bool landscape)
{
    const int lines = landscape ? LandscapeLines : PortraitLines;
    // Catches zero and negative sizes before the division.
    if (fontSize == 12.0 || fontSize <= 0.0)
        return lines;
    // Rounded down so that no part line is counted: 11 points landscape gives 46.9, so 46.
    return static_cast<int>(std::floor(12.0 / fontSize * lines));
}

QString formatPercent(double value)
{
    if (value == 0.0)
        return QStringLiteral("   0.0000");
    if (value < 10.0)
        return QStringLiteral("   ") + QString::number(value, 'f', 4);
    if (value < 100.0)
        return QStringLiteral("  ") + QString::number(value, 'f', 4).rightJustified(7, QLatin1Char('0'));
    return QStringLiteral(" 100.0000");
}

} // namespace scv
