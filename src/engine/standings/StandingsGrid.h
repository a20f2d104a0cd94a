#pragma once

#include "standings/Standings.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace scv {

class MessageCatalogue;
struct TournamentData;

// Which standings the standings window shows.
struct StandingsView
{
    bool provisional = false;
    bool earlierRound = false;
    int shownRound = 0; // the round of an earlier-round view
    bool range = false;
    int firstRound = 0; // the range's rounds
    int lastRound = 0;
    bool byAgeGroup = false;
    bool amateur = false;   // AmateurStandings = -1
    bool groupView = false; // national-team groups
    // The coverage files: names last name first (the display names stay).
    bool lastNameFirst = false;
};

// The standings window's grid as plain values: the heading rows, then one
// row per place shown (the players or teams of the view; with drops or a cut
// everybody below status 99), every cell as text. The window shows it; the
// coverage files copy it.
struct StandingsGrid
{
    struct Cell
    {
        QString text;
        bool centred = false;
    };
    using Row = std::vector<Cell>;

    QString caption; // empty: the view names no caption of its own
    int columnCount = 0;
    int fixedRows = 0; // the heading rows: 2 with the match-point system, else 1
    std::vector<int> widthsTwips;
    std::vector<Row> rows; // heading rows first

    // The text of a cell, empty outside the grid.
    QString text(int row, int column) const;
};

// Builds the grid of standings for view.
StandingsGrid buildStandingsGrid(const TournamentData &data, const MessageCatalogue &catalogue,
                                 const Standings &standings, const StandingsView &view);
// The row buildStandingsGrid gives entrant number when the view ranks him
// rank (counted among the entrants it shows); nullopt when the view is one of
// groups or age groups, or does not show him.
std::optional<StandingsGrid::Row> buildStandingsRow(const TournamentData &data, const Standings &standings,
                                                    const StandingsView &view, int number, int rank);

// The body rows of the plain view after the standings went from before
// (drawn as the rows of buildStandingsGrid whose entrants, in order, are
// drawn: 0 where a row names none) to now: one entry per place now shown,
// the first place first, nullopt where the row buildStandingsGrid gives is
// the one drawn (the same entrant at the same rank with the same values),
// the row itself where it differs. The entrants in changed (sorted) have
// records of their own that differ (a name, a status): their rows are built
// anew. The caller knows the header and the round status to be as they
// were, and in the provisional view the round in play. nullopt as a whole
// when the view is not a plain one.
std::optional<std::vector<std::optional<StandingsGrid::Row>>>
changedStandingsRows(const TournamentData &data, const Standings &before, const Standings &now,
                     const StandingsView &view, const std::vector<int> &drawn, const QList<int> &changed);

} // namespace scv
