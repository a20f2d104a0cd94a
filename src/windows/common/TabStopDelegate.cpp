/*
 * Draws TAB-separated lines in columns by giving each part its own start and its own clipped
 * rectangle. paint lets the style draw the row without its text, asks partStarts for the positions
 * and then draws the parts over it. Lines without a TAB go through the standard delegate
 * unchanged.
 */
#include "windows/common/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace scv {

// A distance of at least 1 keeps the division in partStarts from dividing by zero.
TabStopDelegate::TabStopDelegate(int tabStop, QObject *parent)
    : QStyledItemDelegate(parent), m_tabStop(qMax(1, tabStop))
{
}

QList<int> TabStopDelegate::partStarts(const QString &text, const QFontMetrics &metrics, int width) const
{
    QList<int> starts;
    int x = 0;
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
        // With stops every 50 pixels, text ending at 30 continues at 50. Text ending exactly at 50
        // continues at 100, so a TAB moves at least one pixel on.
        if (i > 0)
            x = (x / m_tabStop + 1) * m_tabStop; // the next stop after the text so far
        starts.append(x);
        x += metrics.horizontalAdvance(parts.at(i));
    }
    if (m_lastKeptInside && parts.size() > 1 && width > 0)
        starts.last() = std::max(0, std::min(starts.last(), width - metrics.horizontalAdvance(parts.last())));
    return starts;
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    if (!text.contains(QLatin1Char('\t'))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background, selection and focus as usual, then the parts at their stops.
    item.text.clear();
    // With the text taken out of item, the style call below paints the row but not the raw line
    // under the parts.
    const QWidget *widget = option.widget;
    QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(TextIndent, 0, -TextIndent, 0);
    const QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // The font, pen and clip set for this row must not carry over to the next one, which uses the
    // same painter.
    painter->save();
    painter->setFont(item.font);
    painter->setPen(
        item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(area);
    const QStringList parts = text.split(QLatin1Char('\t'));
    const QList<int> starts = partStarts(text, QFontMetrics(item.font), area.width());
    // In an area 200 wide with starts at 50 and 120, the first part's right edge moves in by 200 -
    // 120 = 80 and so lies at 120. The last part runs to the area's edge.
    for (int i = 0; i < parts.size(); ++i) {
        // Each part ends where the next begins.
        const int end = i + 1 < parts.size() ? area.width() - starts.at(i + 1) : 0;
        painter->drawText(area.adjusted(starts.at(i), 0, -end, 0), Qt::AlignLeft | Qt::AlignVCenter, parts.at(i));
    }
    painter->restore();
}

} // namespace scv
