// The --standings option of tournament-dump: one tab-separated line per place.
#include "StandingsFixture.h"
#include "tools/StandingsOption.h"

#include <gtest/gtest.h>

using namespace scv;
using scv::test::StandingsFixture;

namespace {

// Keeps the return code apart from the two output texts, so that a test can check that a refused
// call wrote to err and left out empty.
struct Dump
{
    int code = 0;
    QString out;
    QString err;
};

// Passes round on unchanged; 0 asks for the current standings. The streams write into the strings
// of d, so both are flushed before d is returned.
Dump dump(const TournamentData &data, int round)
{
    Dump d;
    QTextStream out(&d.out);
    QTextStream err(&d.err);
    d.code = tools::dumpStandings(data, round, out, err);
    out.flush();
    err.flush();
    return d;
}

// Player 3 is unpaired in round 1, so his match-win percentage is the floor;
// in round 2 he beats player 1.
StandingsFixture threePlayers()
{
    // Three players, two rounds, tiebreaker system 1. After round 2 each player has 3 points, so
    // the percentages alone decide the places.
    StandingsFixture f(3, 2, 1);
    f.match(1, 1, 2, 2, 0);
    f.match(2, 1, 3, 0, 2).bye(2, 2);
    return f.completed(2);
}

TEST(StandingsDump, LinesOfTheCurrentAndAnEarlierRound)
{
    const StandingsFixture f = threePlayers();
    const Dump current = dump(f.data, 0);
    EXPECT_EQ(current.code, 0);
    // Player 1 met player 2 (3 of 6 points, 50%) and player 3 (3 of 3, as the unpaired round is
    // left out): (50 + 100) / 2 = 75. Players 3 and 2 tie at 50, and game wins of 100 against 50
    // separate them.
    EXPECT_EQ(current.out.toStdString(), "1\t1\t3\t75.0000\t50.0000\t75.0000\t003.0075.0000050.0000075.0000\n"
                                         "2\t3\t3\t50.0000\t100.0000\t50.0000\t003.0050.0000100.0000050.0000\n"
                                         "3\t2\t3\t50.0000\t50.0000\t50.0000\t003.0050.0000050.0000050.0000\n");
    const Dump afterOne = dump(f.data, 1);
    EXPECT_EQ(afterOne.code, 0);
    // Player 2 has 0 of 3 points here, yet counts as 33.3333 for player 1. Player 3 has met nobody
    // and keeps zeros.
    EXPECT_EQ(afterOne.out.toStdString(), "1\t1\t3\t33.3333\t100.0000\t33.3333\t003.0033.3333100.0000033.3333\n"
                                          "2\t2\t0\t100.0000\t0.0000\t100.0000\t000.0100.0000000.0000100.0000\n"
                                          "3\t3\t0\t0.0000\t0.0000\t0.0000\t000.0000.0000000.0000000.0000\n");
}

TEST(StandingsDump, SumOfRatiosAndRefusedRounds)
{
    StandingsFixture f(3, 2, 0);
    f.match(1, 1, 2, 2, 0).bye(1, 3);
    f.match(2, 1, 3, 1, 2).bye(2, 2);
    f.completed(2);
    const Dump ratios = dump(f.data, 0);
    EXPECT_EQ(ratios.code, 0);
    // The numbers fit the player's own ratio plus that of his opponent, byes left out: 1/1 + 1/2 =
    // 1.5 for matches and 2/3 + 3/5 = 1.2667 for games, which the key rounds to 1.27.
    EXPECT_TRUE(ratios.out.startsWith(QStringLiteral("1\t3\t6\t1.5000\t1.2667\t6.0000\t006.0001.50001.27006.00\n")))
        << ratios.out.toStdString();
    // An earlier round needs the match-point engine.
    const Dump refused = dump(f.data, 1);
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.out.isEmpty());

    const StandingsFixture three = threePlayers();
    // The tournament has two rounds, so -1 and 3 lie just outside the accepted 0 to 2.
    for (int round : {-1, 3}) {
        SCOPED_TRACE(round);
        const Dump outside = dump(three.data, round);
        EXPECT_EQ(outside.code, 2);
        EXPECT_TRUE(outside.out.isEmpty());
        EXPECT_FALSE(outside.err.isEmpty());
    }
}

Dump rangeDump(const TournamentData &data, int first, int last)
{
    Dump d;
    QTextStream out(&d.out);
    QTextStream err(&d.err);
    d.code = tools::dumpRangeStandings(data, first, last, out, err);
    out.flush();
    err.flush();
    return d;
}

TEST(StandingsDump, RangeOfRounds)
{
    const StandingsFixture f = scv::test::fourPlayersSixRounds();
    const Dump range = rangeDump(f.data, 2, 4);
    EXPECT_EQ(range.code, 0);
    // Players 3 and 2 both have 7 points in rounds 2 to 4; 55.5556 against 48.1481 puts player 3
    // first.
    EXPECT_EQ(range.out.toStdString(), "1\t3\t7\t55.5556\t66.6667\t56.8452\t007.0055.5556066.6667056.8452\n"
                                       "2\t2\t7\t48.1481\t76.1905\t45.8333\t007.0048.1481076.1905045.8333\n"
                                       "3\t1\t3\t62.9630\t37.5000\t58.7302\t003.0062.9630037.5000058.7302\n"
                                       "4\t4\t0\t55.5556\t20.0000\t56.8452\t000.0055.5556020.0000056.8452\n");
    // The range window's rule: at least two rounds, all of them completed.
    for (const auto &[first, last] : {std::pair{0, 3}, std::pair{3, 3}, std::pair{4, 2}, std::pair{5, 7}}) {
        // In turn: a start before round 1, a single round, a backwards range, and an end past
        // round 6. The engine itself accepts single and backwards ranges; the limit belongs to
        // this option.
        SCOPED_TRACE(first);
        const Dump refused = rangeDump(f.data, first, last);
        EXPECT_EQ(refused.code, 2);
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_FALSE(refused.err.isEmpty());
    }
}

} // namespace
