#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace scv {

// The copies of a round listing and of the standings into files: a text file
// (TAB between the cells), an HTML page with a preformatted section, or the
// HTML table fragment of the coverage files. Every HTML file escapes the
// markup characters of its texts before the character references, so a
// name is always shown as text. Pure functions of what the windows show.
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
enum class Form { Text, Html, Coverage };

// The kind of the listing shown, or nothing (a beep) for a caption the
// copy does not know.
std::optional<Kind> kindOf(const ListingContext &context, Window window, const QString &caption);
// The round a caption ends with (its last two characters).
int captionRound(const QString &caption);
// The round a copy lists: the caption's round, or in coverage mode the
// coverage round for the pairings.
int roundOf(const ListingContext &context, Kind kind, const QString &caption, int coverageRound);

// The proposed file name: the tournament code, the kind's letters and the
// round in two digits ("AB12PT03").
QString proposedName(const TournamentData &data, Kind kind, int round);
// The coverage file's name without its folder: code, "r", round, suffix.
QString coverageName(const TournamentData &data, Kind kind, int round);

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
// The coverage standings file's name without its folder.
struct StandingsCoverage
{
    int round = 0;           // the coverage round
    bool amateurs = false;   // amateur standings shown
    bool worldsTeam = false; // the coverage window's national-team choice
};
QString standingsCoverageName(const TournamentData &data, const StandingsCoverage &coverage);
// The copy stops at the last row that holds anything.
QStringList standingsLines(const ListingContext &context, const StandingsTable &table, Form form,
                           const StandingsCoverage &coverage = {});

} // namespace ListingCopy

} // namespace scv
