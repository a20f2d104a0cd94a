#pragma once

#include "listings/ListingGrid.h"

#include <QString>
#include <QStringList>

namespace scv {

struct TournamentData;

// An HTML table fragment of the coverage files: "<table>", one heading row
// of bold words, one row per entry, "</table>". Every text goes through the
// escaping HTML writer (toHtmlText), headings and cells alike.
class HtmlTableFragment
{
public:
    explicit HtmlTableFragment(const QStringList &headings);
    void addRow(const QStringList &cells);
    QStringList lines() const;

    // A name as the fragments write it: without its trailing blanks (the
    // escaping follows in addRow).
    static QString reference(const QString &text);

private:
    QStringList m_lines;
};

// The round listings copied into coverage files, by the kind of listing.
enum class CoverageListing {
    PairingsByPlayer = 1,
    PairingsByTable = 2,
    TeamPairingsByMatch = 3,
    ResultsByTable = 5,
    ResultsByPlayer = 6,
};

// The fragment of a listing grid built in coverage mode for round (the
// coverage round for pairings, the listed round for results). Rows are
// copied until the first row that ends the list.
QStringList coverageFragment(CoverageListing kind, const ListingGrid &grid, const TournamentData &data, int round);
// The fixed end of the file name: "pairp.txt", "pairs.txt", "rest.txt",
// "resp.txt" or, for team results by match, "ress.txt".
QString coverageSuffix(CoverageListing kind, bool teamEvent);

} // namespace scv
