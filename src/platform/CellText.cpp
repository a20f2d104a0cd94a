#include "platform/CellText.h"

#include "common/TextCells.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace scv {

bool CellText::needsCells(const QString &line)
{
    return std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() >= 0x1100; });
}

double CellText::cellWidth(const QFont &font, QPaintDevice *device)
{
    return QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
}

double CellText::draw(QPainter &painter, const QPointF &origin, const QString &text, double cellWidth)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const int cells = TextCells::width(text);
    if (!needsCells(text)) {
        // Kept on purpose: Latin text goes as the font lays it out, so a
        // proportional font chosen in the font dialog prints as it always has.
        painter.drawText(origin, text);
        return metrics.horizontalAdvance(text);
    }
    if (std::abs(metrics.horizontalAdvance(text) - cells * cellWidth) < cellWidth / 10) {
        painter.drawText(origin, text);
        return cells * cellWidth;
    }
    int column = 0;
    TextCells::forEachCharacter(text, [&](const QString &character, int taken) {
        const double room = taken * cellWidth - metrics.horizontalAdvance(character);
        painter.drawText(QPointF(origin.x() + column * cellWidth + room / 2, origin.y()), character);
        column += taken;
    });
    return cells * cellWidth;
}

} // namespace scv
