/*
 * Gives access to the desktop clipboard and builds the text that is copied from lists and grids.
 * The ClipboardText functions keep no state and never touch the clipboard themselves: they turn
 * items or cells into a string, which a caller can pass to setText.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace scv {

void SystemClipboard::clear()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

bool SystemClipboard::setText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

QString SystemClipboard::text() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace scv

namespace scv::ClipboardText {

// An item past the end of selected counts as not selected. Items A, B, C with true, false, true
// give "\r\nA\r\nC".
QString listItems(const QStringList &items, const QList<bool> &selected)
{
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (i < selected.size() && selected[i])
            text += QStringLiteral("\r\n") + items[i];
    return text;
}

QString listingGrid(const std::function<QString(int, int)> &cell, int firstRow, int lastRow, int firstColumn,
                    int lastColumn)
{
    QString text;
    auto heading = [&](int row) {
        text += cell(row, 0) + QLatin1Char('\t');
        for (int c = firstColumn; c < lastColumn; ++c)
            text += QLatin1Char(' ') + cell(row, c) + QLatin1Char('\t');
        text += cell(row, lastColumn) + QLatin1Char('\r');
    };
    heading(0);
    // Row 1 is read whatever the selection, so cell must answer for it. Blank text is not a number
    // and so makes row 1 a heading.
    bool isNumber = false;
    cell(1, 0).trimmed().toDouble(&isNumber);
    if (!isNumber)
        heading(1);
    for (int r = firstRow; r <= lastRow; ++r) {
        text += cell(r, 0) + QLatin1Char('\t');
        // The last column is added after the loop, so that no tab trails the row.
        for (int c = firstColumn; c < lastColumn; ++c)
            text += cell(r, c) + QLatin1Char('\t');
        text += cell(r, lastColumn) + QLatin1Char('\r');
    }
    return text;
}

std::optional<QString> flexGrid(const std::function<QString(int, int)> &cell, int rowCount, int columnCount,
                                int startRow, int startColumn, int endRow, int endColumn)
{
    // A reversed range is replaced too. With 5 rows and 4 columns, a range from 2, 2 to 2, 2
    // becomes rows 1 to 4 and columns 1 to 3.
    if (startColumn >= endColumn) {
        startColumn = 1;
        endColumn = columnCount - 1;
    }
    if (startRow >= endRow) {
        startRow = 1;
        endRow = rowCount - 1;
    }
    if (startColumn >= endColumn || startRow >= endRow)
        return std::nullopt;
    QString text;
    for (int r = startRow; r <= endRow; ++r) {
        for (int c = startColumn; c < endColumn; ++c)
            text += cell(r, c) + QLatin1Char('\t');
        text += cell(r, endColumn) + QLatin1Char('\r');
    }
    return text;
}

} // namespace scv::ClipboardText
