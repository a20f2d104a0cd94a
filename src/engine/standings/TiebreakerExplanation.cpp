/*
 * Recomputes one competitor's tiebreakers from the match tables and lays the steps out as a grid
 * of text cells. Both explain functions check the competitor, settle the window of rounds and then
 * append rows from the top: headings, the subject, his opponents in round order, the summary. Sums
 * gathered while the opponent rows are written feed the summary, so the order of the rows is also
 * the order of the calculation. explainWinPercentage takes its window from tiebreakWindowOf, while
 * explainRatios derives one from the completed rounds and the cut. The info texts are joined from
 * catalogue messages chosen by the same header settings.
 */
#include "standings/TiebreakerExplanation.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "standings/CompetitorTables.h"
#include "standings/NumberPicture.h"

#include <algorithm>
#include <cmath>

namespace scv {

// A position outside the grid gives an empty string, so a caller may ask for more rows or columns
// than were filled. The column is checked against the row's own length.
QString ExplanationGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

namespace {

// 100/3: no match-win or game-win percentage is taken below it.
constexpr double PercentageFloor = 100.0 / 3.0;
// The first pair ends the line and the second leaves an empty line between two pieces of text.
const QString LineBreaks = QStringLiteral("\r\n\r\n");

// A zero denominator, as with no matches or a win worth 0 points, gives 0 instead of a division by
// zero.
double percentage(double numerator, double denominator)
{
    return denominator != 0 ? numerator * 100.0 / denominator : 0.0;
}

// A round without a pairing (0) and a bye both fail this test; they get no row and stay out of the
// averages over opponents.
bool isRealOpponent(int o)
{
    return o >= 1 && o != ByeOpponent;
}

// What the standings engine accumulates for one competitor over a window.
struct MatchRecord
{
    // Counts double losses and entered 0-0 results too; byes are kept apart in their own field and
    // added by the percentage functions.
    int played = 0; // paired matches
    int wins = 0;
    int draws = 0;
    int byes = 0;
    double gamesPlayed = 0; // both scores and the drawn games (system 1)
    double gamesWon = 0;
    double gamesDrawn = 0;
    double tiebreakerPoints = 0; // system 2
};

// Walks through the matches of the window, keeps those that hold c on either side and turns the
// scores to c's point of view. The meaning of a stored score depends on the system, so system 2 is
// finished inside its own branch and leaves the game counters at 0.
MatchRecord recordOf(const CompetitorTables &tables, int system, int c, const TiebreakWindow &window)
{
    MatchRecord r;
    const bool team = tables.isTeam();
    tables.forEachMatch(window.first, window.last, [&](int, int a, int b, int sa, int sb, int drawnItem, int) {
        if (a != c && b != c)
            return;
        const int own = a == c ? sa : sb;
        const int other = a == c ? sb : sa;
        // Counted before the result is looked at, so a double loss still enlarges the denominator
        // of the match-win percentage.
        ++r.played;
        // 99 in the drawn item marks an intentional draw with no games.
        const int drawn = (!team && drawnItem > 98) ? 0 : drawnItem;
        if (system == 2) {
            // A winner's score is stored + 100, a draw's scores + 900.
            if (sa >= 900 && sb >= 900) {
                // With 904 stored on both sides this is a draw, and c gets 904 - 900 = 4
                // tiebreaker points.
                ++r.draws;
                r.tiebreakerPoints += own - 900;
            } else {
                // The test is > 99 because a win with 0 points is stored as 100. With 105 against
                // 3, side A wins with 5 points and side B keeps its 3.
                const bool aWins = sa > 99;
                const bool bWins = !aWins && sb > 99;
                if ((a == c && aWins) || (b == c && bWins))
                    ++r.wins;
                r.tiebreakerPoints += own >= 100 ? own - 100 : own;
            }
            return;
        }
        // 7-7 marks a double loss, 99-99 an entered 0-0: a match played and nothing else.
        if (sa >= 7)
            return;
        if (own > other)
            ++r.wins;
        else if (own == other)
            ++r.draws;
        // A 2-1 with one drawn game adds 4 games played, 2 won for the winner and 1 drawn.
        r.gamesPlayed += sa + sb + drawn;
        r.gamesWon += own;
        r.gamesDrawn += drawn;
    });
    // Byes are counted by a separate call, since the loop above raises only the other counters.
    r.byes = tables.byes(c, window.first, window.last);
    return r;
}

// The points a match or game win and draw are worth in the percentages; explainWinPercentage
// replaces these defaults with the header's values.
struct Values
{
    double tmw = 3, tmd = 1, tgw = 3, tgd = 1;
};

// Match-win percentage, a bye counting as a match won; floored.
double matchWinPercentage(const MatchRecord &r, const Values &v)
{
    double mw = 0;
    // With 3 and 1 points, two wins, one draw and one loss plus a bye give (2 + 1) * 3 + 1 = 10 of
    // 5 * 3 = 15 points, or 66.67.
    if (r.played + r.byes > 0)
        mw = percentage((r.wins + r.byes) * v.tmw + r.draws * v.tmd, (r.played + r.byes) * v.tmw);
    // The floor also catches a competitor without matches: his 0 becomes 33.33, as does one win in
    // four matches (25).
    return std::max(mw, PercentageFloor);
}

// Game-win percentage with gamesPerBye games won per bye; floored or not.
double gameWinPercentage(const MatchRecord &r, const Values &v, double gamesPerBye, bool floored)
{
    double gw = 0;
    // Four of five games won plus a bye worth two games give (4 + 2) * 3 = 18 of (5 + 2) * 3 = 21
    // points, or 85.71.
    if (r.gamesPlayed + r.byes > 0)
        gw = percentage((r.gamesWon + gamesPerBye * r.byes) * v.tgw + r.gamesDrawn * v.tgd,
                        (r.gamesPlayed + gamesPerBye * r.byes) * v.tgw);
    return floored ? std::max(gw, PercentageFloor) : gw;
}

// The subject's own tiebreaker points against his opponent of round r: his
// score on the first table of that round that holds him, marks removed.
QString tiebreakerPointsOfRound(const CompetitorTables &tables, int round, int subject)
{
    // The caller turns the text into a number for its sum, and an empty text counts as 0 there.
    if (!tables.hasRound(round))
        return {};
    for (int t = 1; t <= tables.tableCount(); ++t) {
        const int a = tables.item(round, MatchTable::PlayerA, t);
        const int b = tables.item(round, MatchTable::PlayerB, t);
        if (a != subject && b != subject)
            continue;
        const int sa = tables.item(round, MatchTable::GamesWonA, t);
        const int sb = tables.item(round, MatchTable::GamesWonB, t);
        const int own = a == subject ? sa : sb;
        // The draw mark must be tested first: 905 on both sides means 5 points, but the plain
        // winner's rule below would make it 805.
        if (sa >= 900 && sb >= 900)
            return QString::number(own - 900);
        return QString::number(own >= 100 ? own - 100 : own);
    }
    return {};
}

// The row takes its width from grid.columns, so the column count has to be set before the first
// row is appended.
void appendRow(ExplanationGrid &grid)
{
    grid.rows.append(QStringList(grid.columns, QString()));
}

// Writes outside the grid are dropped silently. The column is checked against grid.columns and not
// the row's length, which is why the width must not change once rows exist.
void setCell(ExplanationGrid &grid, int row, int column, const QString &text)
{
    if (row >= 0 && row < grid.rows.size() && column >= 0 && column < grid.columns)
        grid.rows[row][column] = text;
}

// Separates a value that could not be worked out from a real zero: without a value the cell gets
// the picture of a whole 0.
QString fixedOrZero(double value, bool present)
{
    return present ? NumberPicture::fixed(value) : NumberPicture::atWhole(0, 6);
}

} // namespace

TiebreakWindow tiebreakWindowOf(const TournamentData &data, const StandingsRequest &view, int competitor)
{
    // A range is taken as it was asked for; neither a cut nor the competitor's drop shortens it.
    if (view.kind == StandingsRequest::Kind::Range)
        return {view.firstRound, view.lastRound};
    const RoundStatus &rs = data.roundStatus;
    const bool earlier = view.kind == StandingsRequest::Kind::EarlierRound;
    const int picked = view.round;
    const int last = earlier ? picked : rs.roundsCompleted;
    const int cut = rs.cutRound;
    const bool reset = cut > 0 && rs.resetTiebreakersAtCut == 1;
    // With a restart at cut 5 and 7 rounds completed the window is 6..7. For the standings after
    // round 4 or 5 it begins at 1, because the restart had not taken effect yet.
    const int first = (reset && !(earlier && picked <= cut)) ? cut + 1 : 1;
    const CompetitorTables tables(data, data.header.teamEvent == 1);
    // The status is read after this check; an unknown competitor gets the general window.
    if (!tables.isCompetitor(competitor))
        return {first, last};
    const int status = tables.status(competitor);
    if (status >= PlayerStatus::FirstDroppedRound && status <= PlayerStatus::LastDroppedRound) {
        // A drop after the picked round (or, in the current standings, in
        // the round being played) does not count in the standings after it.
        if (earlier ? status >= picked : status > last)
            return {first, last};
        // The status doubles as the number of the last round that counts. With a restart at cut 5,
        // a drop in round 7 gives 6..7, while a drop in round 3 gives 1..3; starting that one at 6
        // would leave it empty.
        return {(reset && status > cut) ? cut + 1 : 1, std::min(status, tables.roundCount())};
    }
    if (status == PlayerStatus::MissedCut) {
        // Ends at the cut and starts at round 1 even when tiebreakers restart, since he has no
        // rounds after it. For an earlier round other than the cut itself the general window below
        // applies.
        if (cut >= 1 && (!earlier || picked == cut))
            return {1, cut};
        if (!earlier)
            return {1, 0}; // no cut recorded: nothing counts
    }
    return {first, last};
}

WinPercentageExplanation explainWinPercentage(const TournamentData &data, const MessageCatalogue &catalogue,
                                              const StandingsRequest &view, int subject)
{
    WinPercentageExplanation out;
    const TournamentHeader &h = data.header;
    const bool team = h.teamEvent == 1;
    const CompetitorTables tables(data, team);
    // Leaves valid false and the grid without rows.
    if (!tables.isCompetitor(subject))
        return out;
    out.valid = true;
    out.subject = subject;
    // From here on 2 means tiebreaker points, and every other stored value is worked out by match
    // and game wins.
    const int system = h.tiebreakerSystem == 2 ? 2 : 1;
    const bool gameColumns = system == 1 && h.alternateScoring == 0;
    // Teams get game figures in the subject's row alone, so Tie 3 stays 0 for them.
    const bool opponentGames = gameColumns && !team;
    const Values v{double(h.tiebreakerMatchWin), double(h.tiebreakerMatchDraw), double(h.tiebreakerGameWin),
                   double(h.tiebreakerGameDraw)};
    const TiebreakWindow window = tiebreakWindowOf(data, view, subject);
    out.window = window;

    ExplanationGrid &grid = out.grid;
    // Set before the first appendRow, which builds its rows to this width.
    grid.columns = 8;
    auto message = [&](int n) { return catalogue.message(n); };
    appendRow(grid);
    appendRow(grid);
    setCell(grid, 1, 0, message(33));
    setCell(grid, 1, 1, message(417));
    setCell(grid, 0, 2, message(410));
    setCell(grid, 1, 2, QStringLiteral("Comp/W/D"));
    setCell(grid, 0, 3, team ? message(41) : message(411));
    setCell(grid, 1, 3, message(422));
    setCell(grid, 0, 4, message(411));
    setCell(grid, 1, 4, message(429));
    if (team) {
        setCell(grid, 0, 5, message(410));
        setCell(grid, 1, 5, QStringLiteral("Comp"));
        setCell(grid, 0, 6, message(411));
        setCell(grid, 1, 6, message(422));
        setCell(grid, 0, 7, message(411));
        setCell(grid, 1, 7, message(429));
    } else if (system == 2) {
        setCell(grid, 1, 5, QStringLiteral("TBP"));
    } else {
        setCell(grid, 0, 5, message(412));
        setCell(grid, 1, 5, QStringLiteral("Comp"));
        setCell(grid, 0, 6, message(413));
        setCell(grid, 1, 6, message(422));
        setCell(grid, 0, 7, message(413));
        setCell(grid, 1, 7, message(429));
    }

    // The subject.
    appendRow(grid);
    setCell(grid, 2, 0, QString::number(subject));
    const MatchRecord own = recordOf(tables, system, subject, window);
    // A bye is worth as many won games as a team has players, or two games for a single player.
    const double gamesPerBye = team ? h.teamSize : 2;
    if (system == 2) {
        setCell(grid, 2, 1, tables.name(subject));
    } else {
        setCell(grid, 2, 1, tables.name(subject).left(21));
        // The subject's own value is not raised to the floor, unlike the opponents' values further
        // down, so it may be below one third.
        out.tie2 = gameWinPercentage(own, v, gamesPerBye, false) / 100.0;
        if (gameColumns) {
            const double byeGames = own.byes * gamesPerBye;
            setCell(grid, 2, 5, NumberPicture::atWhole(own.gamesPlayed + byeGames, 3));
            setCell(grid, 2, 6, NumberPicture::atWhole((own.gamesWon + byeGames) * v.tgw + own.gamesDrawn * v.tgd, 3));
            // Without games and byes, or with a game win worth 0 points, there is no percentage to
            // show and a plain zero stands in the cell.
            const bool shown = own.gamesPlayed + own.byes > 0 && v.tgw > 0;
            setCell(grid, 2, 7, shown ? NumberPicture::fourDecimals(out.tie2) : NumberPicture::fixed(0));
        }
    }
    appendRow(grid); // row 3 stays empty

    // One row per real opponent, in round order.
    double matchWinSum = 0;
    double gameWinSum = 0;
    double tiebreakerPointsSum = 0;
    // Goes by rounds and not by opponents: someone met twice gets two rows and counts twice in the
    // averages, while a bye round adds neither a row nor a count.
    for (int r = window.first; r <= window.last; ++r) {
        const int o = tables.opponent(r, subject);
        if (!isRealOpponent(o) || !tables.isCompetitor(o))
            continue;
        ++out.opponents;
        appendRow(grid);
        const int row = grid.rowCount() - 1;
        // The opponent's record covers the subject's window, not a window worked out for the
        // opponent.
        const MatchRecord rec = recordOf(tables, system, o, window);
        setCell(grid, row, 0, NumberPicture::atWhole(o, 4));
        setCell(grid, row, 1, tables.name(o));
        // A bye is shown as a completed match and as a win, the same way matchWinPercentage counts
        // it. Three matches with one win and one draw plus a bye read 4/2/1.
        const int completed = rec.played + rec.byes;
        const int wins = rec.wins + rec.byes;
        setCell(grid, row, 2, QStringLiteral("%1/%2/%3").arg(completed).arg(wins).arg(rec.draws));
        setCell(grid, row, 3, NumberPicture::atWhole(wins * v.tmw + rec.draws * v.tmd, 2));
        // Already floored, so the sum grows by at least 33.33 per row; raising the finished
        // average instead would give another result.
        const double matchWin = matchWinPercentage(rec, v);
        matchWinSum += matchWin;
        setCell(grid, row, 4, NumberPicture::fourDecimals(matchWin / 100.0));
        if (opponentGames) {
            // A bye counts two games won.
            const double byeGames = 2.0 * rec.byes;
            const double gameWin = gameWinPercentage(rec, v, 2, true);
            gameWinSum += gameWin;
            setCell(grid, row, 5, NumberPicture::atWhole(rec.gamesPlayed + byeGames, 3));
            setCell(grid, row, 6,
                    NumberPicture::atWhole((rec.gamesWon + byeGames) * v.tgw + rec.gamesDrawn * v.tgd, 3));
            setCell(grid, row, 7, NumberPicture::fourDecimals(gameWin / 100.0));
        }
        if (system == 2) {
            const QString points = tiebreakerPointsOfRound(tables, r, subject);
            setCell(grid, row, 5, points);
            tiebreakerPointsSum += points.toInt();
        }
    }
    // These points come from the subject's own record; the sum collected from the rows serves the
    // total row.
    if (system == 2)
        out.tie2 = own.tiebreakerPoints;
    // An empty window still counts as one round: one empty row.
    if (window.last < window.first)
        appendRow(grid);

    const int n = out.opponents;
    // The sums are percentages, so the average is also divided by 100: opponents at 60 and 40 give
    // 100 / 2 / 100 = 0.5. Without opponents the result is 0, not the floor.
    out.tie1 = n > 0 ? matchWinSum / n / 100.0 : 0;
    out.tie3 = (opponentGames && n > 0) ? gameWinSum / n / 100.0 : 0;
    const QString noAverage = NumberPicture::fourDecimals(0);

    appendRow(grid);
    int row = grid.rowCount() - 1;
    setCell(grid, row, 1, message(1394));
    // The sum is shown as a fraction like the cells above it, so 60 and 40 read as 1.
    setCell(grid, row, 4, NumberPicture::fourDecimals(matchWinSum / 100.0));
    if (system == 2)
        setCell(grid, row, 5, QString::number(tiebreakerPointsSum));
    if (opponentGames)
        setCell(grid, row, 7, NumberPicture::fourDecimals(gameWinSum / 100.0));

    appendRow(grid);
    // row has to follow each appendRow by hand; otherwise the next cells would overwrite the line
    // before.
    ++row;
    setCell(grid, row, 1, message(1395) + QString::number(n) + QLatin1Char(' ') + message(428).toLower());
    setCell(grid, row, 4, n > 0 ? NumberPicture::fourDecimals(out.tie1) : noAverage);
    if (opponentGames)
        setCell(grid, row, 7, n > 0 ? NumberPicture::fourDecimals(out.tie3) : noAverage);

    appendRow(grid);
    ++row;
    setCell(grid, row, 2, QStringLiteral("Tie 1"));
    // Alternate scoring leaves out Tie 2 here and its value in the row below, so both tests must
    // stay the same.
    if (h.alternateScoring == 0)
        setCell(grid, row, 3, QStringLiteral("Tie 2"));
    if (opponentGames)
        setCell(grid, row, 4, QStringLiteral("Tie 3"));

    appendRow(grid);
    ++row;
    setCell(grid, row, 0, QString::number(subject));
    setCell(grid, row, 1, message(191));
    setCell(grid, row, 2, n > 0 ? NumberPicture::fourDecimals(out.tie1) : noAverage);
    if (h.alternateScoring == 0) {
        if (system == 2)
            setCell(grid, row, 3, QString::number(out.tie2));
        else
            setCell(grid, row, 3, out.tie2 > 0 ? NumberPicture::fourDecimals(out.tie2) : NumberPicture::fixed(0));
    }
    if (opponentGames)
        setCell(grid, row, 4, n > 0 ? NumberPicture::fourDecimals(out.tie3) : noAverage);

    // Highlights the line of Tie headings together with the values beneath it; row is still the
    // last row here.
    grid.selectionTop = row - 1;
    grid.selectionBottom = row;
    grid.selectionLeft = 1;
    // The right edge follows the last Tie column: 3 for teams and tiebreaker points, 4 where Tie 3
    // is shown, 2 where alternate scoring leaves Tie 1 alone.
    grid.selectionRight = (team || system == 2) ? 3 : (h.alternateScoring == 0 ? 4 : 2);
    // Keeps the last 13 rows in view. Six opponents make 4 + 6 + 4 = 14 rows, so row 1 goes to the
    // top; with five nothing scrolls.
    if (grid.rowCount() >= 14)
        grid.firstVisibleRow = grid.rowCount() - 13;
    return out;
}

// Follows one of two calculations, chosen by matchPointSystem: match and game ratios added up over
// the subject and his opponents, or the opponents' points prorated for rounds without a real
// opponent.
RatioExplanation explainRatios(const TournamentData &data, const MessageCatalogue &catalogue, int subject)
{
    RatioExplanation out;
    const TournamentHeader &h = data.header;
    const RoundStatus &rs = data.roundStatus;
    const bool team = h.teamEvent == 1;
    const CompetitorTables tables(data, team);
    if (!tables.isCompetitor(subject))
        return out;
    out.valid = true;
    out.subject = subject;
    const bool ratios = h.matchPointSystem == 1;
    const int last = rs.roundsCompleted;
    // The same window serves the subject and his opponents; a drop or a missed cut does not
    // shorten it as tiebreakWindowOf would.
    const int first = (rs.cutRound > 0 && rs.resetTiebreakersAtCut == 1) ? rs.cutRound + 1 : 1;
    out.window = {first, last};

    // The ranking's own counts: matches against real opponents from the
    // schedule, wins (a draw one half) and games from the scores as stored.
    struct Ratios
    {
        int matches = 0;
        double wins = 0;
        double games = 0;
        double gamesWon = 0;
    };
    auto ratiosOf = [&](int c) {
        Ratios r;
        // Byes are left out here, so a bye does not lower the match ratio.
        for (int round = first; round <= last; ++round)
            r.matches += isRealOpponent(tables.opponent(round, c)) ? 1 : 0;
        tables.forEachMatch(first, last, [&](int, int a, int b, int sa, int sb, int d, int) {
            if (a != c && b != c)
                return;
            const int own = a == c ? sa : sb;
            const int other = a == c ? sb : sa;
            // Compares the scores as stored, before 99 is turned into 0; an entered 0-0 thus gives
            // both sides half a win.
            r.wins += own > other ? 1.0 : (own == other ? 0.5 : 0.0);
            // 99 is an entered 0-0, and an intentional draw has no games.
            const int ga = sa == 99 ? 0 : sa;
            const int gb = sb == 99 ? 0 : sb;
            const int drawn = (!team && d > 98) ? 0 : d;
            r.games += ga + gb + drawn;
            // A drawn game is worth half a won one: 1-1 with one drawn game is 1.5 of 3, a ratio
            // of 50 for both sides.
            r.gamesWon += (a == c ? ga : gb) + drawn / 2.0;
        });
        return r;
    };
    // Own point system: match points of rounds 1..last, bye points and real
    // rounds of the window.
    auto points = [&](int c) {
        double sum = 0;
        for (int round = 1; round <= last; ++round)
            sum += tables.roundPoints(round, c);
        return sum;
    };
    // Taken off an opponent's points later, so that the resistance rests on points from real
    // matches.
    auto byePoints = [&](int c) {
        double sum = 0;
        for (int round = first; round <= last; ++round)
            sum += tables.opponent(round, c) == ByeOpponent ? tables.roundPoints(round, c) : 0;
        return sum;
    };
    auto realRounds = [&](int c) {
        int n = 0;
        for (int round = first; round <= last; ++round) {
            const int o = tables.opponent(round, c);
            n += (o != 0 && o != ByeOpponent) ? 1 : 0;
        }
        return n;
    };

    ExplanationGrid &grid = out.grid;
    grid.columns = ratios ? 8 : 7;
    auto message = [&](int n) { return catalogue.message(n); };
    appendRow(grid);
    appendRow(grid);
    setCell(grid, 1, 0, message(33));
    setCell(grid, 1, 1, message(417));
    if (ratios) {
        const int headings[6][2] = {{410, 418}, {410, 419}, {411, 420}, {412, 418}, {412, 419}, {413, 420}};
        // The pairs are the upper and lower heading of a column and start at column 2, after
        // number and name.
        for (int c = 0; c < 6; ++c) {
            setCell(grid, 0, c + 2, message(headings[c][0]));
            setCell(grid, 1, c + 2, message(headings[c][1]));
        }
    } else {
        const int headings[5][2] = {{414, 421}, {410, 418}, {513, 422}, {415, 423}, {416, 422}};
        for (int c = 0; c < 5; ++c) {
            setCell(grid, 0, c + 2, message(headings[c][0]));
            setCell(grid, 1, c + 2, message(headings[c][1]));
        }
    }

    // Fills a row and also adds the competitor's ratios to the totals in out, so it must run once
    // per row. The subject's own ratios are part of the totals too.
    auto ratioCells = [&](int row, int c) {
        const Ratios r = ratiosOf(c);
        setCell(grid, row, 2, NumberPicture::atWhole(r.matches, 2));
        setCell(grid, row, 3, NumberPicture::fixed(r.wins));
        setCell(grid, row, 4, fixedOrZero(r.matches > 0 ? r.wins / r.matches * 100 : 0, r.matches > 0));
        setCell(grid, row, 5, NumberPicture::atWhole(r.games, 2));
        setCell(grid, row, 6, NumberPicture::fixed(r.gamesWon));
        setCell(grid, row, 7, fixedOrZero(r.games > 0 ? r.gamesWon / r.games * 100 : 0, r.games > 0));
        // Someone without matches adds nothing, which also avoids dividing by zero; the game ratio
        // below is guarded the same way.
        if (r.matches > 0)
            out.matchRatioSum += r.wins / r.matches;
        if (r.games > 0)
            out.gameRatioSum += r.gamesWon / r.games;
    };

    appendRow(grid);
    setCell(grid, 2, 0, NumberPicture::atWhole(subject, 3));
    setCell(grid, 2, 1, tables.name(subject).left(21));
    const int ownRounds = realRounds(subject);
    if (ratios) {
        ratioCells(2, subject);
    } else {
        setCell(grid, 2, 2, NumberPicture::atWhole(last, 2));
        setCell(grid, 2, 3, NumberPicture::atWhole(ownRounds, 2));
        // Shows how far the points will be scaled up: 4 real rounds out of 6 give 1.5. Without a
        // real round the factor stays 1.
        setCell(grid, 2, 5, NumberPicture::fixed(ownRounds > 0 ? double(last) / ownRounds : 1.0));
    }

    double opponentsPoints = 0;
    double resistanceSum = 0;
    for (int round = first; round <= last; ++round) {
        const int o = tables.opponent(round, subject);
        if (!isRealOpponent(o) || !tables.isCompetitor(o))
            continue;
        appendRow(grid);
        const int row = grid.rowCount() - 1;
        setCell(grid, row, 0, NumberPicture::atWhole(o, 3));
        setCell(grid, row, 1, tables.name(o));
        if (ratios) {
            ratioCells(row, o);
            continue;
        }
        const int m = realRounds(o);
        const double withoutByes = points(o) - byePoints(o);
        // Prorated to every round, as the ranking counts them.
        double resistance = 0;
        // 9 points from 4 real rounds out of 6 become 9 * 6 / 4 = 13.5, rounded up to 14. An
        // opponent without a real round keeps 0.
        if (m == last)
            resistance = withoutByes;
        else if (m > 0)
            resistance = std::floor(withoutByes * last / m + 0.5);
        opponentsPoints += withoutByes;
        // Adds the rounded figures; rounding after the addition could give a different total.
        resistanceSum += resistance;
        setCell(grid, row, 2, NumberPicture::atWhole(last, 2));
        setCell(grid, row, 3, NumberPicture::atWhole(m, 2));
        setCell(grid, row, 4, NumberPicture::atWhole(withoutByes, 2));
        setCell(grid, row, 5, fixedOrZero(m > 0 ? double(last) / m : 0, m > 0));
        setCell(grid, row, 6, NumberPicture::atWhole(resistance, 2));
    }

    if (ratios) {
        // The first of the two rows stays empty and sets the total apart.
        appendRow(grid);
        appendRow(grid);
        const int row = grid.rowCount() - 1;
        setCell(grid, row, 1, message(191));
        setCell(grid, row, 4, NumberPicture::fixed(out.matchRatioSum * 100));
        setCell(grid, row, 7, NumberPicture::fixed(out.gameRatioSum * 100));
        grid.selectionRight = 7;
    } else {
        // A second scaling, this time for the subject's own missing rounds: a sum of 40 with 5
        // real rounds out of 6 becomes 48. With no real round there is nothing to divide by, and
        // the sum stays as it is.
        const bool uplifted = ownRounds > 0 && ownRounds < last;
        const double total =
            uplifted ? std::floor(resistanceSum * last / ownRounds + 0.5) : std::floor(resistanceSum + 0.5);
        out.resistancePoints = int(total);
        appendRow(grid);
        int row = grid.rowCount() - 1;
        setCell(grid, row, 1, message(303));
        setCell(grid, row, 4, NumberPicture::atWhole(opponentsPoints, 2));
        setCell(grid, row, 6, NumberPicture::atWhole(resistanceSum, 2));
        appendRow(grid);
        ++row;
        setCell(grid, row, 1, NumberPicture::atLeft(QStringLiteral("Uplift"), 28));
        if (uplifted) {
            const double factor = double(last) / ownRounds;
            // This line shows the increase alone: for 40 raised to 48 a factor of 0.2 and 8
            // points.
            setCell(grid, row, 5, NumberPicture::fixed(factor - 1));
            setCell(grid, row, 6, NumberPicture::atWhole(total - resistanceSum, 2));
        } else {
            setCell(grid, row, 5, NumberPicture::atWhole(0, 6));
            setCell(grid, row, 6, NumberPicture::atWhole(0, 2));
        }
        appendRow(grid);
        ++row;
        setCell(grid, row, 0, NumberPicture::atWhole(subject, 3));
        setCell(grid, row, 1, NumberPicture::atLeft(QStringLiteral("Total"), 28));
        setCell(grid, row, 6, NumberPicture::atWhole(total, 2));
        grid.selectionRight = 6;
    }
    // Just the last row is highlighted, unlike the two rows of the win-percentage grid.
    grid.selectionTop = grid.selectionBottom = grid.rowCount() - 1;
    grid.selectionLeft = 1;
    // Keeps the last 10 rows in view: with 11 rows, row 1 goes to the top.
    if (grid.rowCount() >= 11)
        grid.firstVisibleRow = grid.rowCount() - 10;
    return out;
}

QString winPercentageInfoText(const TournamentData &data, const MessageCatalogue &catalogue)
{
    const bool team = data.header.teamEvent == 1;
    const bool points = data.header.tiebreakerSystem == 2;
    // The order of the numbers is the order of the paragraphs. A player's event gives 720, 427,
    // 426, 329, or 1492, 720, 426, 329 with tiebreaker points.
    QList<int> pieces;
    if (points)
        pieces << 1492;
    pieces << 720;
    if (team)
        pieces << 1501;
    else
        pieces << (points ? QList<int>{426} : QList<int>{427, 426});
    pieces << 329;
    QStringList texts;
    for (int n : pieces)
        texts << catalogue.message(n);
    return texts.join(LineBreaks);
}

QString ratioInfoText(const TournamentData &data, const MessageCatalogue &catalogue)
{
    const bool ratios = data.header.matchPointSystem == 1;
    QStringList texts;
    // These two messages form one paragraph, so they are joined without a break.
    texts << catalogue.message(404) + catalogue.message(ratios ? 425 : 407);
    if (ratios)
        texts << catalogue.message(405) << catalogue.message(406);
    else
        texts << catalogue.message(408);
    // Unlike the win-percentage text, this one also ends with an empty line.
    return texts.join(LineBreaks) + LineBreaks;
}

} // namespace scv
