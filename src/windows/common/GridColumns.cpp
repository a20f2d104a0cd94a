#include "windows/common/GridColumns.h"

#include "windows/common/Twips.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QtMath>
#include <algorithm>

namespace scv {

namespace {

// The width of the widest of text's lines; blanks at the end of a line take no room.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        // Laid out in fractions of a pixel: a text a fraction wider than its room is cut.
        widest = std::max(widest, qCeil(QFontMetricsF(metrics).horizontalAdvance(line)));
    }
    return widest;
}

// What the heading of column needs: its text and the margins the style draws around it.
int headingWidth(const QTableWidget &grid, int column)
{
    const QHeaderView &header = *grid.horizontalHeader();
    const QString text = grid.model()->headerData(column, Qt::Horizontal).toString();
    if (text.trimmed().isEmpty() || header.isHidden())
        return 0;
    const QVariant fontData = grid.model()->headerData(column, Qt::Horizontal, Qt::FontRole);
    QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : header.font();
    // The heading of the column with the current cell is drawn bold.
    if (header.highlightSections())
        font.setBold(true);
    const QFontMetrics metrics(font);
    return widestLine(metrics, text) + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

// What a cell's text needs: the text, the margins the item view keeps each
// side and the pixel of the grid line.
int cellWidth(const QTableWidget &grid, const QFont &font, const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return widestLine(QFontMetrics(font), text) + 2 * margin + (grid.showGrid() ? 1 : 0);
}

} // namespace

void setDesignedColumnWidths(QTableWidget &grid, const QList<int> &widthsTwips)
{
    int column = 0;
    for (int width : widthsTwips) {
        if (column >= grid.columnCount())
            break;
        grid.setColumnWidth(column, std::max(twips(width), headingWidth(grid, column)));
        ++column;
    }
}

void widenColumnToContents(QTableWidget &grid, int column, const QString &longest)
{
    if (column < 0 || column >= grid.columnCount() || grid.isColumnHidden(column))
        return;
    int needed = std::max(headingWidth(grid, column), cellWidth(grid, grid.font(), longest));
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (const QTableWidgetItem *item = grid.item(row, column)) {
            const QVariant font = item->data(Qt::FontRole);
            needed = std::max(
                needed, cellWidth(grid, font.canConvert<QFont>() ? font.value<QFont>() : grid.font(), item->text()));
        }
    }
    if (needed > grid.columnWidth(column))
        grid.setColumnWidth(column, needed);
}

void widenColumnsToContents(QTableWidget &grid)
{
    for (int column = 0; column < grid.columnCount(); ++column)
        widenColumnToContents(grid, column);
}

void widenColumnForTexts(QTableWidget &grid, int column, const QStringList &texts)
{
    if (column < 0 || column >= grid.columnCount() || grid.isColumnHidden(column))
        return;
    int needed = 0;
    for (const QString &text : texts)
        needed = std::max(needed, cellWidth(grid, grid.font(), text));
    if (needed > grid.columnWidth(column))
        grid.setColumnWidth(column, needed);
}

int columnsWidth(const QTableWidget &grid)
{
    int width = 0;
    for (int column = 0; column < grid.columnCount(); ++column)
        width += grid.columnWidth(column);
    return width;
}

int widthShowingAllColumns(const QTableWidget &grid)
{
    int width = 2 * grid.frameWidth();
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (!grid.isColumnHidden(column))
            width += grid.columnWidth(column);
    }
    if (!grid.verticalHeader()->isHidden())
        width += grid.verticalHeader()->sizeHint().width();
    if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid.verticalScrollBar());
    return width;
}

int lineEditWidthFor(const QLineEdit &edit, const QString &text)
{
    // As QLineEdit::sizeHint() reckons, with the text in place of its 17 x's:
    // 2 pixels each side of the text, one for the cursor.
    const QMargins textMargins = edit.textMargins();
    const QMargins contentsMargins = edit.contentsMargins();
    const int inner = edit.fontMetrics().horizontalAdvance(text) + 1 + 2 * 2 + textMargins.left() +
                      textMargins.right() + contentsMargins.left() + contentsMargins.right();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.height()), &edit).width();
}

} // namespace scv
