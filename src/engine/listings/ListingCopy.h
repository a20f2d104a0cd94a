#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace scv {

// The copies of a round listing and of the standings into files: a text file
// (TAB between the cells) or an HTML page with a preformatted section. Every
// HTML file escapes the markup characters of its texts before the character
// references, so a name is always shown as text. Pure functions of what the
// windows show. (The coverage files have fragments of their own.)
namespace ListingCopy {

// The two round-listing windows.
enum class Window { ByTable, ByPlayer };
// What the listing is, told by its window and caption.
enum class Kind {
    PairingsByPlayer = 1,
    PairingsByTable = 2,
    TeamPairingsByMatch = 3,
    ResultsByTable = 5,
    ResultsByPlayer = 6
};
enum class Form { Text, Html };

// The kind of the listing shown, or nothing (a beep) for a caption the
// copy does not know.
std::optional<Kind> kindOf(const ListingContext &context, Window window, const QString &caption);
// The round a caption ends with (its last two characters).
int captionRound(const QString &caption);
// The proposed file name: the tournament code, the kind's letters and the
// round in two digits ("AB12PT03").
QString proposedName(const TournamentData &data, Kind kind, int round);
// The file's lines (CR LF is the writer's).
QStringList lines(const ListingContext &context, const ListingGrid &grid, Kind kind, int round, Form form);

// The standings window's grid as text: the heading rows first (two with the
// match-point system, else one), then one row per place.
struct StandingsTable
{
    QString caption;
    std::vector<QStringList> rows;
    int headingRows = 2;
};
QString proposedStandingsName(const TournamentData &data);
// The copy stops at the last row that holds anything.
QStringList standingsLines(const ListingContext &context, const StandingsTable &table, Form form);

} // namespace ListingCopy

} // namespace scv
