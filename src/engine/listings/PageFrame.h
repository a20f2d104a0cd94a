#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace scv {

// A printout before the page frame: its title line, column heading and body.
struct PrintedListing
{
    QString title; // indent included
    QString heading;
    QStringList body;
    bool headerWithTime = true;
};

// A printout in pages of fixed-pitch text lines, ready for the printer.
// Lines are in the printer's font unless a style says otherwise: a style
// applies from its character column to the end of its line.
struct PrintedDocument
{
    struct Style
    {
        int page = 0; // 0-based
        int line = 0; // 0-based within the page
        int column = 0;
        double pointSize = 0; // 0: the printer's size
        bool bold = false;
        bool italic = false;
        int length = 0; // characters styled; 0: to the end of the line
    };
    // A Code 39 bar code printed in place of its text "*data*", which
    // stands in the line from column (0-based) on.
    struct BarCode
    {
        int page = 0;
        int line = 0;
        int column = 0;
        QString data; // without the start and stop characters
    };

    std::vector<QStringList> pages;
    std::vector<Style> styles;
    std::vector<BarCode> barCodes;
};

// Builds one printed line from items placed at columns (cells of the
// fixed-pitch font, counted from 1; see TextCells). An item placed where the
// line already reaches past its column goes to that column of a new line, as
// on the printer.
class PrintLine
{
public:
    PrintLine &add(const QString &text)
    {
        m_current += text;
        return *this;
    }
    PrintLine &at(int column, const QString &text);
    // The physical lines: usually one.
    QStringList lines() const;

private:
    QStringList m_done;
    QString m_current;
};

// The page frame every printout shares: a seven-line page header (empty
// line, header line with the page number, empty line, title, empty line,
// column heading, empty line), body lines counted against linesPerPage, and
// a new page with the header repeated when the count passes it. A page holds
// linesPerPage + 1 lines, header included.
class PageFrame
{
public:
    struct Settings
    {
        QString pageHeaderText; // program title, two blanks, tournament name, blank, opening date
        QString timeText;       // the time of day for headers with time
        QString pageWord;       // message 503 "Page "
        int linesPerPage = 55;
    };

    explicit PageFrame(Settings settings) : m_settings(std::move(settings)) {}

    // The header line of page (1-based), with time or plain.
    QString headerLine(int page, bool withTime) const;
    // The seven header lines of a page.
    QStringList pageHeader(int page, const PrintedListing &listing) const;
    PrintedDocument frame(const PrintedListing &listing) const;

private:
    Settings m_settings;
};

// Writes lines into pages under a page header that repeats on every page,
// counting them as each printout counts them. The header of page n comes
// from the function given; a new page starts with it and its line count.
class PageWriter
{
public:
    using Header = std::function<QStringList(int page)>;

    PageWriter(int linesPerPage, Header header);

    // Appends a line and counts it.
    void line(const QString &text);
    // Appends the physical lines of a PrintLine, each counted.
    void line(const PrintLine &text);
    // Appends a line without counting it.
    void uncounted(const QString &text);
    // Starts the next page with its header.
    void newPage();

    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    void addToCount(int lines) { m_count += lines; }
    int linesPerPage() const { return m_linesPerPage; }
    int page() const { return int(m_document.pages.size()); }
    // Styles the current last line from column on.
    void styleLastLine(int column, double pointSize, bool bold, bool italic);

    PrintedDocument document() const { return m_document; }

private:
    int m_linesPerPage;
    Header m_header;
    int m_count = 0;
    PrintedDocument m_document;
};

} // namespace scv
