/*
 * Prints the local players list row by row into pages of plain lines. Rows are appended to the
 * last page, and a running line count decides when the next page and its header begin.
 */
#include "listings/LocalPlayersPrintout.h"

#include "listings/ListingFormat.h"
#include "registration/LocalPlayersList.h"

namespace scv {

namespace {

constexpr int NameWidth = 28;

// The width is a minimum: a longer name stays whole and pushes the cells after it to the right.
QString nameCell(const QString &last, const QString &first)
{
    return ListingFormat::left(last + QStringLiteral(", ") + first, NameWidth) + QLatin1Char(' ');
}

} // namespace

PrintedDocument LocalPlayersPrintout::build(const LocalPlayersList &list, const QString &path, const QString &title,
                                            const QString &pageWord, int linesPerPage)
{
    const auto header = [&](int page) {
        PrintLine line;
        line.add(QStringLiteral("     ") + title + QStringLiteral(" (") + path + u')');
        line.at(62, pageWord + ListingFormat::printedNumber(page));
        QStringList lines{QString()};
        lines << line.lines();
        lines << QString() << QStringLiteral("     PIN Name                         Info") << QString();
        return lines;
    };
    PrintedDocument document;
    int page = 0;
    // Starting past the limit makes the first row open page 1, so pages.back() has a page to
    // append to. A list without rows gives no pages.
    int count = linesPerPage + 1;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (count > linesPerPage) {
            document.pages.push_back(header(++page));
            // The header has taken five lines. With 60 lines per page, rows go in while count runs
            // from 5 to 60, which is 56 rows.
            count = 5;
        }
        QString line =
            ListingFormat::right(LocalPlayersList::numberValue(list.cell(row, LocalPlayersList::NumberColumn)), 8) +
            QLatin1Char(' ') +
            nameCell(list.cell(row, LocalPlayersList::LastNameColumn),
                     list.cell(row, LocalPlayersList::FirstNameColumn));
        if (list.isJapaneseLayout())
            line += nameCell(list.cell(row, 4), list.cell(row, 5));
        for (int column = list.firstInfoColumn(); column < list.columnCount(); ++column)
            line += list.cell(row, column) + QLatin1Char(' ');
        document.pages.back().append(line);
        ++count;
    }
    return document;
}

} // namespace scv
