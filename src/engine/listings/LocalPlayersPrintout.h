#pragma once

#include "listings/PageFrame.h"

#include <QString>

namespace scv {

class LocalPlayersList;

// The printout of the Local Players window's Print: every row of the list
// in the order shown, one line each (number, "last, first", the report
// names of the Japanese layout, the info cells), under a five-line page
// header naming the file. What is wider than the paper is cut by the printer.
class LocalPlayersPrintout
{
public:
    // The pages the size question estimates: one per 50 rows, plus one.
    static int estimatedPages(int rows) { return rows / 50 + 1; }

    // The pages of list for the file at path (empty for a list not yet
    // saved). title is message 1450, pageWord message 503; a page holds
    // linesPerPage - 4 rows.
    static PrintedDocument build(const LocalPlayersList &list, const QString &path, const QString &title,
                                 const QString &pageWord, int linesPerPage);
};

} // namespace scv
