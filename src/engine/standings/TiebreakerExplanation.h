#pragma once

#include "standings/Standings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace scv {

class MessageCatalogue;
struct TournamentData;

// One explanation grid as the tiebreaker windows show it: rows[0] and
// rows[1] are the two heading rows; every row holds `columns` cells.
struct ExplanationGrid
{
    int columns = 8;
    QList<QStringList> rows;
    // The cells shown highlighted, in grid numbering.
    int selectionTop = 0;
    int selectionBottom = 0;
    int selectionLeft = 0;
    int selectionRight = 0;
    // The row to scroll to the top; 0 when the grid needs no scrolling.
    int firstVisibleRow = 0;

    int rowCount() const { return int(rows.size()); }
    QString cell(int row, int column) const;
};

// The rounds first..last that count for one competitor's tiebreakers; empty
// when last < first.
struct TiebreakWindow
{
    int first = 1;
    int last = 0;
};

// The window the standings engine ranks a competitor by in the standings of
// `view` (current, after an earlier round or a range): the range itself; else
// the rounds up to the view's last round, from the round after a cut whose
// tiebreakers restart; a competitor who dropped (before the picked round)
// keeps the rounds up to his drop and one who missed the cut the rounds up to
// the cut, as the engine counts them.
TiebreakWindow tiebreakWindowOf(const TournamentData &data, const StandingsRequest &view, int competitor);

// The win-percentage tiebreakers (systems 1 and 2) of one player, or of one
// team in a team tournament, opponent by opponent over the competitor's
// window. The figures follow the standings engine's counting (wins, draws and
// games from the match tables, byes from the schedule), so "Tie 1" to "Tie 3"
// equal the engine's opponents' match-win, own game-win (system 2: the
// tiebreaker points) and opponents' game-win values for the same view.
struct WinPercentageExplanation
{
    bool valid = false; // false: no such competitor (nothing to show)
    int subject = 0;
    TiebreakWindow window;
    int opponents = 0; // rounds of the window with a real opponent
    // As fractions of 1 (percentages / 100); system 2: tie2 the tiebreaker points.
    double tie1 = 0;
    double tie2 = 0;
    double tie3 = 0;
    ExplanationGrid grid;
};

WinPercentageExplanation explainWinPercentage(const TournamentData &data, const MessageCatalogue &catalogue,
                                              const StandingsRequest &view, int subject);

// The sum-of-ratios tiebreakers (match points with tiebreaker system 0) or
// the enhanced resistance points (own point system) of one player or team
// over the completed rounds, from the round after a cut whose tiebreakers
// restart. The sums equal the ranking's: matchRatioSum and gameRatioSum its
// columns 7 and 8, resistancePoints its column 2.
struct RatioExplanation
{
    bool valid = false;
    int subject = 0;
    TiebreakWindow window;
    double matchRatioSum = 0;
    double gameRatioSum = 0;
    int resistancePoints = 0;
    ExplanationGrid grid;
};

RatioExplanation explainRatios(const TournamentData &data, const MessageCatalogue &catalogue, int subject);

// The Info texts of the two windows, pieces separated by an empty line.
QString winPercentageInfoText(const TournamentData &data, const MessageCatalogue &catalogue);
QString ratioInfoText(const TournamentData &data, const MessageCatalogue &catalogue);

} // namespace scv
