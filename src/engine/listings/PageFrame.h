#pragma once

#include <QString>
#include <QStringList>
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
struct PrintedDocument
{
    std::vector<QStringList> pages;
};

// Builds one printed line from items placed at character columns (counted
// from 1). An item placed where the line already reaches past its column
// goes to that column of a new line, as on the printer.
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

} // namespace scv
