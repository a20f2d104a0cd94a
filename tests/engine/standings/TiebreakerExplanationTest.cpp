// The tiebreaker explanations: their windows, grids and totals against the
// standings engine's own figures for the same competitor and view.
#include "standings/TiebreakerExplanation.h"

#include "StandingsFixture.h"
#include "catalogue/MessageCatalogue.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsEngine.h"

#include <functional>
#include <gtest/gtest.h>

using namespace scv;
using namespace scv::test;

namespace {

// One tournament and one request for it. The request goes to both the engine and the explanation,
// so the two are compared over the same rounds. The fixture is held as a function, which gives
// each use its own fresh copy.
struct ViewCase
{
    const char *name;
    std::function<StandingsFixture()> build;
    StandingsRequest view;
};

// A double loss, an intentional draw and an entered 0-0 among ordinary results.
StandingsFixture oddResults(int system)
{
    // Where the two zeros for the match points are passed, they are essential: equal scores
    // without them would derive one point for each side. The 0-0 with 99 in the drawn field leaves
    // them out and so gives both players the point of a draw.
    StandingsFixture f(6, 3, system);
    f.match(1, 1, 2, 2, 1).match(1, 3, 4, 7, 7, 0, 0, 0).match(1, 5, 6, 0, 0, 99);
    f.match(2, 1, 3, 2, 0).match(2, 2, 5, 1, 1, 1).match(2, 4, 6, 99, 99, 0, 0, 0);
    f.match(3, 1, 5, 0, 2).match(3, 2, 6, 2, 1).bye(3, 3).bye(3, 4);
    return f.completed(3);
}

// System 2: winners' scores carry +100, draws +900.
StandingsFixture tiebreakerPoints()
{
    // Won matches need no explicit points, since 105 against 3 still compares as a win. The draw
    // of 904 to 902 does: the derived points would be 3 and 0. Player 4 is marked as leaving after
    // round 2 although round 3 holds a match for him, so the window has to follow the status and
    // not the pairings.
    StandingsFixture f(4, 3, 2);
    f.match(1, 1, 2, 105, 3).match(1, 3, 4, 904, 902, 0, 1, 1);
    f.match(2, 1, 3, 2, 106).match(2, 2, 4, 101, 0);
    f.match(3, 1, 4, 903, 903, 0, 1, 1).match(3, 2, 3, 4, 107);
    return f.completed(3).status(4, 2);
}

const QList<ViewCase> &viewCases()
{
    // The arguments of fourPlayersWithCut are the status of player 4, the cut round (0 for no cut)
    // and the reset flag. For instance (3, 2, 1) has him leave after round 3 with a cut after
    // round 2 that restarts the tiebreakers. The list is built once, while the tournaments are
    // built only when a test calls the function.
    static const QList<ViewCase> cases = {
        {"all six rounds", [] { return fourPlayersWithCut(0, 0, 0); }, StandingsRequest::current()},
        {"dropped after round 3", [] { return fourPlayersWithCut(3, 0, 0); }, StandingsRequest::current()},
        {"dropped after 3, reset at a cut after 2", [] { return fourPlayersWithCut(3, 2, 1); },
         StandingsRequest::current()},
        {"missed the cut after 3, reset", [] { return fourPlayersWithCut(PlayerStatus::MissedCut, 3, 1); },
         StandingsRequest::current()},
        {"missed the cut after 3, no reset", [] { return fourPlayersWithCut(PlayerStatus::MissedCut, 3, 0); },
         StandingsRequest::current()},
        {"after round 3, dropped after 5", [] { return fourPlayersWithCut(5, 0, 0); }, StandingsRequest::afterRound(3)},
        {"after round 5, dropped after 2, reset at 3", [] { return fourPlayersWithCut(2, 3, 1); },
         StandingsRequest::afterRound(5)},
        {"after the cut round, missed the cut", [] { return fourPlayersWithCut(PlayerStatus::MissedCut, 3, 1); },
         StandingsRequest::afterRound(3)},
        {"after round 5, missed the cut at 3, reset", [] { return fourPlayersWithCut(PlayerStatus::MissedCut, 3, 1); },
         StandingsRequest::afterRound(5)},
        {"range 2 to 4, dropped after 3", [] { return fourPlayersWithCut(3, 0, 0); }, StandingsRequest::range(2, 4)},
        {"early drop", earlyDrop, StandingsRequest::current()},
        {"teams of three with byes", teamsWithByes, StandingsRequest::current()},
        {"double loss, intentional draw, entered 0-0", [] { return oddResults(1); }, StandingsRequest::current()},
        {"tiebreaker points", tiebreakerPoints, StandingsRequest::current()},
        {"tiebreaker points after round 2", tiebreakerPoints, StandingsRequest::afterRound(2)},
    };
    return cases;
}

TEST(WinPercentageExplanation, TiesEqualTheEnginesTiebreakers)
{
    const MessageCatalogue catalogue;
    for (const ViewCase &c : viewCases()) {
        SCOPED_TRACE(c.name);
        const StandingsFixture f = c.build();
        // The same data and view feed both calculations. Passing a different view to either would
        // compare two different windows of rounds.
        const Standings standings = computeStandings(f.data, c.view);
        const bool pointsSystem = f.data.header.tiebreakerSystem == 2;
        for (const RankingPlace &place : standings.ranking) {
            SCOPED_TRACE(place.number);
            const WinPercentageExplanation e = explainWinPercentage(f.data, catalogue, c.view, place.number);
            ASSERT_TRUE(e.valid);
            // The explanation holds fractions and the ranking percentages, hence the factor of 100
            // and a small tolerance for rounding.
            EXPECT_NEAR(e.tie1 * 100, place.row4, 1e-9);
            // In system 2 the second tiebreaker is a sum of points and not a percentage, so it is
            // compared unscaled with the ranking's second key.
            if (pointsSystem) {
                EXPECT_DOUBLE_EQ(e.tie2, place.second);
            } else {
                EXPECT_NEAR(e.tie2 * 100, place.row5, 1e-9);
                // The third tiebreaker is compared for individual events only.
                if (f.data.header.teamEvent != 1) {
                    EXPECT_NEAR(e.tie3 * 100, place.row6, 1e-9);
                }
            }
            // The tiebreaker row shows the same values.
            const ExplanationGrid &g = e.grid;
            // The values stand in the last row, below their labels, with the first tiebreaker in
            // column 2.
            const int last = g.rowCount() - 1;
            EXPECT_EQ(g.cell(last, 2), NumberPicture::fourDecimals(e.tie1));
        }
    }
}

// Checks only the first and last round of the window, without building a grid. The cases cover the
// rules that move either end: a reset cut raises the start, while a drop, a missed cut or an
// earlier view lowers the end.
TEST(WinPercentageExplanation, WindowsFollowDropsCutsAndTheView)
{
    struct Case
    {
        const char *name;
        StandingsFixture fixture;
        StandingsRequest view;
        int competitor;
        int first;
        int last;
    };
    // Eight rounds, a cut after round 5 whose tiebreakers restart.
    auto eightRounds = [](int status4, int status3) {
        // Rounds 1 to 8 repeat the same two pairings, since the results have no bearing on the
        // window. The parameters are the statuses of players 4 and 3, in that order.
        StandingsFixture f(4, 8, 1);
        for (int r = 1; r <= 8; ++r)
            f.match(r, 1, 2, 2, 0).match(r, 3, 4, 2, 1);
        f.completed(8).status(4, status4).status(3, status3);
        f.data.roundStatus.cutRound = 5;
        f.data.roundStatus.resetTiebreakersAtCut = 1;
        return f;
    };
    // Only the cut round is cleared; the reset flag stays 1. Without a cut round it has no effect
    // and the window starts at round 1.
    StandingsFixture noCut = eightRounds(2, 5);
    noCut.data.roundStatus.cutRound = 0;
    // Player 4 leaves in round 4, which is paired but not completed. The end is the smaller of the
    // two rounds, so his window stops at 3.
    StandingsFixture playedToRoundThree = eightRounds(4, 0);
    playedToRoundThree.data.roundStatus.cutRound = 0;
    playedToRoundThree.data.roundStatus.roundsCompleted = 3;
    playedToRoundThree.data.roundStatus.currentRound = 4;
    // The last three numbers are the competitor and the expected first and last round. With the
    // cut after round 5, a player who dropped after round 7 gets 6 to 7, but one who dropped after
    // round 3 keeps 1 to 3, because his rounds lie before the cut. An explicit range is taken as
    // it is, whatever the status.
    const Case cases[] = {
        {"active after a reset cut", eightRounds(0, 0), StandingsRequest::current(), 1, 6, 8},
        {"missed the cut", eightRounds(PlayerStatus::MissedCut, 0), StandingsRequest::current(), 4, 1, 5},
        {"dropped after round 3", eightRounds(3, 0), StandingsRequest::current(), 4, 1, 3},
        {"dropped after round 7", eightRounds(7, 0), StandingsRequest::current(), 4, 6, 7},
        {"after round 3: dropped after 2", noCut, StandingsRequest::afterRound(3), 4, 1, 2},
        {"after round 3: dropped after 5", noCut, StandingsRequest::afterRound(3), 3, 1, 3},
        {"current after round 3: dropped in round 4", playedToRoundThree, StandingsRequest::current(), 4, 1, 3},
        {"range 3 to 5 whatever the status", eightRounds(3, 0), StandingsRequest::range(3, 5), 4, 3, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TiebreakWindow w = tiebreakWindowOf(c.fixture.data, c.view, c.competitor);
        EXPECT_EQ(w.first, c.first);
        EXPECT_EQ(w.last, c.last);
    }
}

TEST(WinPercentageExplanation, GridRowsAndCells)
{
    const MessageCatalogue catalogue;
    // Player 1 has a bye in round 2 of 4; player 3 leaves after a double loss.
    StandingsFixture f(6, 4, 1);
    // The double loss needs its explicit zeros, as 7-7 would otherwise count as a draw worth one
    // point each.
    f.match(1, 1, 2, 2, 1).match(1, 3, 4, 7, 7, 0, 0, 0).match(1, 5, 6, 2, 0);
    f.bye(2, 1).match(2, 2, 4, 2, 0).match(2, 5, 6, 2, 0);
    f.match(3, 1, 5, 2, 0).match(3, 2, 6, 1, 2).bye(3, 4);
    f.match(4, 1, 4, 0, 2).match(4, 2, 5, 2, 0).bye(4, 6);
    f.completed(4).status(3, 1);
    const WinPercentageExplanation e = explainWinPercentage(f.data, catalogue, StandingsRequest::current(), 1);
    const ExplanationGrid &g = e.grid;
    // Four rounds less the bye leave three opponent rows, and eight rows are fixed, which makes
    // eleven. The subject stands in row 2 and the opponents start at row 4.
    EXPECT_EQ(g.rowCount(), 4 + 8 - 1);
    EXPECT_EQ(e.opponents, 3);
    // Seven games (four won) and two for the bye.
    EXPECT_EQ(g.cell(2, 5), QStringLiteral("  9"));
    // Three points for each of the six games won, the bye's two included: 18 of a possible 27 is
    // 0.6667.
    EXPECT_EQ(g.cell(2, 6), QStringLiteral(" 18"));
    EXPECT_EQ(g.cell(2, 7), QStringLiteral("0.6667"));
    EXPECT_EQ(g.cell(4, 0), QStringLiteral("   2"));
    // Player 2 played four matches and won two of them, against players 4 and 5.
    EXPECT_EQ(g.cell(4, 2), QStringLiteral("4/2/0"));
    EXPECT_EQ(g.cell(g.rowCount() - 2, 2), QStringLiteral("Tie 1"));
    EXPECT_EQ(g.cell(g.rowCount() - 2, 4), QStringLiteral("Tie 3"));
    EXPECT_EQ(g.cell(g.rowCount() - 1, 1), catalogue.message(191));
    // The selection covers the label and value rows of the tiebreakers and reaches to column 4,
    // where the third one stands.
    EXPECT_EQ(g.selectionTop, g.rowCount() - 2);
    EXPECT_EQ(g.selectionRight, 4);

    // Seen from player 4: player 3's only match was the double loss.
    const WinPercentageExplanation ofFour = explainWinPercentage(f.data, catalogue, StandingsRequest::current(), 4);
    EXPECT_EQ(ofFour.grid.cell(4, 2), QStringLiteral("1/0/0"));
    // No points out of a possible three would be 0, but a match percentage does not fall below one
    // third.
    EXPECT_EQ(ofFour.grid.cell(4, 4), QStringLiteral("0.3333"));

    // A subject whose only round was a bye: one row fewer, averages of nobody.
    StandingsFixture byeOnly(3, 1, 1);
    byeOnly.match(1, 1, 2, 2, 0).bye(1, 3).completed(1);
    const WinPercentageExplanation lonely =
        explainWinPercentage(byeOnly.data, catalogue, StandingsRequest::current(), 3);
    EXPECT_EQ(lonely.grid.rowCount(), 8);
    // The bye alone counts as two games, both won, which gives the full 1.0000 in column 7.
    EXPECT_EQ(lonely.grid.cell(2, 5), QStringLiteral("  2"));
    EXPECT_EQ(lonely.grid.cell(2, 7), QStringLiteral("1.0000"));
    // The label of the average row is put together from two catalogue texts around the number of
    // opponents, here 0.
    EXPECT_EQ(lonely.grid.cell(5, 1),
              catalogue.message(1395) + QStringLiteral("0 ") + catalogue.message(428).toLower());
    // With no opponents to divide by, the average is reported as zero.
    EXPECT_EQ(lonely.grid.cell(5, 4), QStringLiteral("0.0000"));

    // An empty window (the cut made at the last completed round, tiebreakers reset).
    StandingsFixture cutNow = fourPlayersSixRounds();
    // A reset cut after round 6 starts the window at round 7, while the last completed round is 6,
    // so no round falls inside it. The explanation must still produce a grid with zero averages.
    cutNow.data.roundStatus.cutRound = 6;
    cutNow.data.roundStatus.resetTiebreakersAtCut = 1;
    const WinPercentageExplanation empty = explainWinPercentage(cutNow.data, catalogue, StandingsRequest::current(), 1);
    EXPECT_EQ(empty.grid.rowCount(), 9);
    EXPECT_EQ(empty.grid.cell(6, 4), QStringLiteral("0.0000"));
    // Competitor numbers run from 1 to 4 here, so 5 and 0 lie just outside either end and give an
    // invalid result.
    EXPECT_FALSE(explainWinPercentage(cutNow.data, catalogue, StandingsRequest::current(), 5).valid);
    EXPECT_FALSE(explainWinPercentage(cutNow.data, catalogue, StandingsRequest::current(), 0).valid);
}

TEST(WinPercentageExplanation, ByesCountAsWonMatchesAndGames)
{
    const MessageCatalogue catalogue;
    // Player 2 has a bye in round 1 and beats player 1 in round 2.
    StandingsFixture f(3, 2, 1);
    // Player 1 meets player 3 and then player 2, so player 2 is the second opponent and stands in
    // row 5.
    f.match(1, 1, 3, 2, 0).bye(1, 2);
    f.match(2, 1, 2, 0, 2).bye(2, 3);
    f.completed(2);
    const WinPercentageExplanation e = explainWinPercentage(f.data, catalogue, StandingsRequest::current(), 1);
    // The bye and the win make two matches, both won, for 6 points. In games the bye adds two to
    // the two played: 4 games and 12 points, all that could be had.
    EXPECT_EQ(e.grid.cell(5, 2), QStringLiteral("2/2/0"));
    EXPECT_EQ(e.grid.cell(5, 3), QStringLiteral(" 6"));
    EXPECT_EQ(e.grid.cell(5, 4), QStringLiteral("1.0000"));
    EXPECT_EQ(e.grid.cell(5, 5), QStringLiteral("  4"));
    EXPECT_EQ(e.grid.cell(5, 6), QStringLiteral(" 12"));
    EXPECT_EQ(e.grid.cell(5, 7), QStringLiteral("1.0000"));

    // Alternate scoring leaves out the game figures. The three game columns stay blank below the
    // two heading rows, the second tiebreaker loses its label and the selection shrinks to the
    // first one.
    f.data.header.alternateScoring = 1;
    const WinPercentageExplanation alternate = explainWinPercentage(f.data, catalogue, StandingsRequest::current(), 1);
    const ExplanationGrid &g = alternate.grid;
    for (int row = 2; row < g.rowCount(); ++row)
        for (int column = 5; column <= 7; ++column)
            EXPECT_TRUE(g.cell(row, column).isEmpty()) << row << ',' << column;
    EXPECT_TRUE(g.cell(g.rowCount() - 2, 3).isEmpty());
    EXPECT_EQ(g.selectionRight, 2);
}

TEST(WinPercentageExplanation, TiebreakerPointsColumn)
{
    const MessageCatalogue catalogue;
    const StandingsFixture f = tiebreakerPoints();
    const WinPercentageExplanation e = explainWinPercentage(f.data, catalogue, StandingsRequest::current(), 1);
    const ExplanationGrid &g = e.grid;
    EXPECT_EQ(g.cell(1, 5), QStringLiteral("TBP"));
    // The marks for a win and a draw are taken off again: 105 gives 5, the lost 2 stays 2 and 903
    // gives 3. The total below is 10.
    EXPECT_EQ(g.cell(4, 5), QStringLiteral("5"));
    EXPECT_EQ(g.cell(5, 5), QStringLiteral("2"));
    EXPECT_EQ(g.cell(6, 5), QStringLiteral("3"));
    EXPECT_EQ(g.cell(g.rowCount() - 1, 3), QStringLiteral("10"));
    // The selection ends at column 3, since this system shows two tiebreakers where the percentage
    // grid shows three.
    EXPECT_EQ(g.selectionRight, 3);
}

TEST(WinPercentageExplanation, LongGridsScrollToTheirLastRows)
{
    const MessageCatalogue catalogue;
    StandingsFixture f(2, 7, 1);
    // The same two players meet in each round. An opponent gets a row for every meeting, so seven
    // rounds add seven rows to the eight fixed ones.
    for (int r = 1; r <= 7; ++r)
        f.match(r, 1, 2, 2, r % 2);
    f.completed(7);
    const WinPercentageExplanation e = explainWinPercentage(f.data, catalogue, StandingsRequest::current(), 1);
    EXPECT_EQ(e.grid.rowCount(), 15);
    // Starting at row 2 leaves the thirteen rows 2 to 14 for display, the tiebreakers at the
    // bottom among them.
    EXPECT_EQ(e.grid.firstVisibleRow, 2);
}

// Has no view, unlike the cases above: explainRatios takes none, so its totals are compared with
// the current standings.
struct RatioCase
{
    const char *name;
    std::function<StandingsFixture()> build;
};

TEST(RatioExplanation, TotalsEqualTheRanking)
{
    const MessageCatalogue catalogue;
    // Changes the header after the tournament is built. That works because the header is read only
    // when the ranking and the explanation are computed.
    auto ownPoints = [] {
        StandingsFixture f = fourPlayersSixRounds();
        f.data.header.matchPointSystem = 0;
        return f;
    };
    auto ratios = [](int cut, int reset) {
        StandingsFixture f = fourPlayersWithCut(0, cut, reset);
        f.data.header.tiebreakerSystem = 0;
        return f;
    };
    // The two parameters of threePlayerRatios are the match point system, which decides the kind
    // of explanation, and then the tiebreaker system.
    const RatioCase cases[] = {
        {"sum of ratios", [] { return threePlayerRatios(1, 0); }},
        {"sum of ratios over six rounds", [=] { return ratios(0, 0); }},
        {"sum of ratios reset at a cut", [=] { return ratios(3, 1); }},
        {"double loss, intentional draw, entered 0-0", [] { return oddResults(0); }},
        {"own points", [] { return threePlayerRatios(0, 1); }},
        {"own points over six rounds", ownPoints},
    };
    for (const RatioCase &c : cases) {
        SCOPED_TRACE(c.name);
        const StandingsFixture f = c.build();
        // The expected totals come from the work table of the pairing ranking, which is indexed by
        // player number and not by place.
        const Standings ranking = rankForPairing(f.data, StandingsRequest::current());
        for (int n = 1; n <= f.data.playerCount(); ++n) {
            SCOPED_TRACE(n);
            const RatioExplanation e = explainRatios(f.data, catalogue, n);
            ASSERT_TRUE(e.valid);
            // The match point system decides which totals apply: two sums of ratios in columns 7
            // and 8, or whole resistance points in column 2, which can be compared exactly.
            if (f.data.header.matchPointSystem == 1) {
                EXPECT_NEAR(e.matchRatioSum, ranking.work.value(n, 7), 1e-12);
                EXPECT_NEAR(e.gameRatioSum, ranking.work.value(n, 8), 1e-12);
                // The grid shows the sum as a percentage, so the expected text goes through the
                // same number format.
                EXPECT_EQ(e.grid.cell(e.grid.rowCount() - 1, 4), NumberPicture::fixed(e.matchRatioSum * 100));
            } else {
                EXPECT_EQ(e.resistancePoints, ranking.work.value(n, 2));
                EXPECT_EQ(e.grid.cell(e.grid.rowCount() - 1, 6).trimmed(), QString::number(e.resistancePoints));
            }
        }
    }
}

TEST(RatioExplanation, GridCells)
{
    const MessageCatalogue catalogue;
    // Player 1 wins two, draws one and loses one of four matches.
    StandingsFixture f(5, 4, 0);
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 1, 1, 1).bye(1, 5);
    f.match(2, 1, 3, 1, 1, 1).match(2, 2, 5, 2, 0).bye(2, 4);
    f.match(3, 1, 4, 0, 2).match(3, 3, 5, 2, 0).bye(3, 2);
    f.match(4, 1, 5, 2, 1).match(4, 2, 3, 0, 2).bye(4, 4);
    f.completed(4);
    const RatioExplanation e = explainRatios(f.data, catalogue, 1);
    // One row for each of the four opponents and five fixed rows.
    EXPECT_EQ(e.grid.rowCount(), 4 + 5);
    // Two wins and half for the draw make 2.50, which over four matches is 62.50 percent.
    EXPECT_EQ(e.grid.cell(2, 3), QStringLiteral("2.50"));
    EXPECT_EQ(e.grid.cell(2, 4), QStringLiteral("62.50"));
    // The drawn game counts one game played and half a game won.
    EXPECT_EQ(e.grid.cell(2, 5), QStringLiteral("10"));
    // The games are 2-0, 1-1 with one drawn, 0-2 and 2-1: ten played, and 2 + 1.5 + 0 + 2 = 5.50
    // won.
    EXPECT_EQ(e.grid.cell(2, 6), QStringLiteral("5.50"));
    EXPECT_EQ(e.grid.selectionRight, 7);

    // A subject without any real opponent: its row and the closing rows.
    StandingsFixture lonely(3, 1, 0);
    lonely.match(1, 1, 2, 2, 0).bye(1, 3).completed(1);
    EXPECT_EQ(explainRatios(lonely.data, catalogue, 3).grid.rowCount(), 5);
    lonely.data.header.matchPointSystem = 0;
    // The resistance layout has one more closing row, the one for the uplift.
    EXPECT_EQ(explainRatios(lonely.data, catalogue, 3).grid.rowCount(), 6);
}

TEST(RatioExplanation, ResistancePointsAndUplift)
{
    const MessageCatalogue catalogue;
    // Six rounds; player 2 has 9 points, 3 of them from a bye, over 4 matches
    // and a round without pairing; player 1 meets him and plays 5 of 6 rounds.
    StandingsFixture f(8, 6, 0);
    // Switches the explanation from sums of ratios to resistance points.
    f.data.header.matchPointSystem = 0;
    f.match(1, 1, 2, 2, 0, 0, 3, 0).match(1, 3, 4, 2, 0).match(1, 5, 6, 2, 0).match(1, 7, 8, 2, 0);
    f.bye(2, 2).match(2, 1, 3, 2, 0).match(2, 4, 5, 2, 0).match(2, 6, 7, 2, 0);
    f.match(3, 2, 3, 2, 0, 0, 3, 0).match(3, 1, 4, 2, 0).match(3, 5, 7, 2, 0).match(3, 6, 8, 2, 0);
    f.match(4, 2, 4, 2, 0, 0, 3, 0).match(4, 1, 5, 2, 0).match(4, 3, 6, 2, 0).match(4, 7, 8, 2, 0);
    f.match(5, 2, 5, 0, 2, 0, 0, 3).match(5, 1, 6, 2, 0).match(5, 3, 7, 2, 0).match(5, 4, 8, 2, 0);
    // Players 1 and 2 are left out of this round. It still counts among the rounds but not among
    // their matches, which is what makes their factors exceed 1.
    f.match(6, 3, 8, 2, 0).match(6, 4, 6, 2, 0).match(6, 5, 7, 2, 0);
    f.completed(6);
    const RatioExplanation e = explainRatios(f.data, catalogue, 1);
    const ExplanationGrid &g = e.grid;
    // Fatal, because the checks that follow mean something only if row 3 really is player 2.
    ASSERT_EQ(g.cell(3, 0), QStringLiteral("  2"));
    EXPECT_EQ(g.cell(3, 3), QStringLiteral(" 4"));
    EXPECT_EQ(g.cell(3, 4), QStringLiteral(" 6"));
    // Six rounds over four matches played; neither the bye nor the unpaired round counts as a
    // match.
    EXPECT_EQ(g.cell(3, 5), QStringLiteral("1.50"));
    EXPECT_EQ(g.cell(3, 6), QStringLiteral(" 9"));
    // The subject's own factor is 6 rounds over 5 matches, 1.20. The uplift row further down shows
    // the part above one, 0.20.
    EXPECT_EQ(g.cell(2, 5), QStringLiteral("1.20"));
    // The closing rows are the subtotal, the uplift and the total, so the uplift is the last row
    // but one.
    const int uplift = g.rowCount() - 2;
    EXPECT_EQ(g.cell(uplift, 1).trimmed(), QStringLiteral("Uplift"));
    EXPECT_EQ(g.cell(uplift, 5), QStringLiteral("0.20"));
    // The total must also agree with the ranking, so the explanation cannot drift from the figure
    // used for pairing.
    EXPECT_EQ(e.resistancePoints, rankForPairing(f.data, StandingsRequest::current()).work.value(1, 2));

    // Player 3 played every round: no uplift, the total is the subtotal.
    const RatioExplanation full = explainRatios(f.data, catalogue, 3);
    const int row = full.grid.rowCount() - 2;
    EXPECT_EQ(full.grid.cell(row, 5), QStringLiteral("     0"));
    EXPECT_EQ(full.grid.cell(row, 6), QStringLiteral(" 0"));
    // Compares the total below the uplift row with the subtotal above it, which must match when
    // nothing is added.
    EXPECT_EQ(full.grid.cell(row + 1, 6), full.grid.cell(row - 1, 6));
}

} // namespace
