#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace scv {

// Page arithmetic and fixed-width numbers shared by every printout.
namespace PrintLayout {

constexpr int PortraitLines = 55; // lines per page at 12 points
constexpr int LandscapeLines = 43;

// Text lines per page for a printer font of fontSize points: 55 (portrait) or
// 43 (landscape) at 12 points, otherwise the whole part of 12 / size x lines,
// computed in double precision (11 points portrait gives 59).
int linesPerPage(double fontSize, bool landscape);

// The current date and time as printout heads show it: the locale's short
// date, a blank and its long time without the time zone.
QString printedDateTime(const QDateTime &when, const QLocale &locale);

} // namespace PrintLayout

// A percentage in nine characters for the standings: "   0.0000", "   5.5000",
// "  33.3333", " 100.0000". Rounded to four decimals; 100 and above show
// " 100.0000". A value that rounds up to 100 inside the below-100 band keeps
// its band's two blanks ("  100.0000", ten characters).
QString formatPercent(double value);

} // namespace scv
