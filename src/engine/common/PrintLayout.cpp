#include "common/PrintLayout.h"

#include <cmath>

namespace scv {

int PrintLayout::linesPerPage(double fontSize, bool landscape)
{
    const int lines = landscape ? LandscapeLines : PortraitLines;
    if (fontSize == 12.0 || fontSize <= 0.0)
        return lines;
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
