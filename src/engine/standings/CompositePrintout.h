#pragma once

#include "standings/CompositeStandings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;

// The printout of composite standings: on every page a heading with the
// program's title and the page number; on page 1 the tournaments they were
// computed from; then the column headings of the variant above the rows,
// repeated on every page that carries rows. The standings start on a new
// page when the tournament list fills more than half of the first.
class CompositePrintout
{
public:
    struct Options
    {
        int linesPerPage = 55;
        QString programTitle; // "ZRL Scorvane 2.0.1c"
    };

    static QList<QStringList> pages(const CompositeStandings::Table &table, const Options &options,
                                    const MessageCatalogue &catalogue);
};

} // namespace scv
