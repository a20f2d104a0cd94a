/*
 * Turns text placed by column into physical lines, and lines into pages. PageFrame lays out a
 * finished listing in one pass and breaks the pages itself. PageWriter takes lines as they come
 * and leaves each break to its caller, who compares count() with linesPerPage() and calls
 * newPage().
 */
#include "listings/PageFrame.h"

#include "common/TextCells.h"
#include "listings/ListingFormat.h"

namespace scv {

PrintLine &PrintLine::at(int column, const QString &text)
{
    const int position = std::max(column, 1) - 1;
    // Text ending right before the column stays on the line: 64 cells still leave room for column
    // 65, 65 cells push the item to a new line.
    if (TextCells::width(m_current) > position) {
        m_done.append(m_current);
        m_current.clear();
    }
    m_current = ListingFormat::left(m_current, position) + text;
    return *this;
}

QStringList PrintLine::lines() const
{
    QStringList result = m_done;
    result.append(m_current);
    return result;
}

QString PageFrame::headerLine(int page, bool withTime) const
{
    PrintLine line;
    line.add(m_settings.pageHeaderText);
    if (withTime)
        line.add(QLatin1Char(' ') + m_settings.timeText);
    line.at(withTime ? 65 : 62, m_settings.pageWord + ListingFormat::printedNumber(page));
    return line.lines().join(QLatin1Char('\n'));
}

QStringList PageFrame::pageHeader(int page, const PrintedListing &listing) const
{
    QStringList lines{QString()};
    lines.append(headerLine(page, listing.headerWithTime).split(QLatin1Char('\n')));
    lines << QString() << listing.title << QString() << listing.heading << QString();
    return lines;
}

PrintedDocument PageFrame::frame(const PrintedListing &listing) const
{
    PrintedDocument document;
    int page = 1;
    document.pages.push_back(pageHeader(page, listing));
    // Starts behind the seven header lines. With 55 lines per page the break comes at count 56,
    // after 49 body lines.
    int count = 7;
    for (const QString &line : listing.body) {
        // A new page starts only when another body line follows, so a body
        // that fills the last page exactly does not leave a page of header.
        if (count > m_settings.linesPerPage) {
            document.pages.push_back(pageHeader(++page, listing));
            count = 7;
        }
        document.pages.back().append(line);
        ++count;
    }
    return document;
}

PageWriter::PageWriter(int linesPerPage, Header header) : m_linesPerPage(linesPerPage), m_header(std::move(header))
{
    newPage();
}

void PageWriter::line(const QString &text)
{
    m_document.pages.back().append(text);
    ++m_count;
}

void PageWriter::line(const PrintLine &text)
{
    for (const QString &physical : text.lines())
        line(physical);
}

void PageWriter::uncounted(const QString &text)
{
    m_document.pages.back().append(text);
}

void PageWriter::newPage()
{
    // page() does not count the new page yet, hence the + 1; the header has to be asked for before
    // the push.
    const QStringList header = m_header ? m_header(page() + 1) : QStringList();
    m_document.pages.push_back(header);
    m_count = int(header.size());
}

void PageWriter::styleLastLine(int column, double pointSize, bool bold, bool italic)
{
    // Refers to the line appended last, so the call must come before the next line is written.
    const int lineIndex = int(m_document.pages.back().size()) - 1;
    if (lineIndex >= 0)
        m_document.styles.push_back({page() - 1, lineIndex, column, pointSize, bold, italic});
}

} // namespace scv
