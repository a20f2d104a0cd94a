// The Queries window's answers on small tournaments built in memory: the
// edge cases the golden folders do not show.

#include "listings/QueryAnswers.h"

#include "catalogue/MessageCatalogue.h"

#include <gtest/gtest.h>

using namespace scv;

namespace {

// Builds players 1 to n with membership numbers from 1001 on. The two round counts are set
// independently, so a round can be under way: 3 and 2 mean that round 3 is paired but not
// completed.
TournamentData tournament(int players, int currentRound, int roundsCompleted)
{
    TournamentData d;
    d.header.maxRounds = 8;
    d.roundStatus.currentRound = currentRound;
    d.roundStatus.roundsCompleted = roundsCompleted;
    for (int p = 1; p <= players; ++p) {
        PlayerRecord r;
        r.displayName = QStringLiteral("Player %1").arg(p);
        r.membershipNumber = FileVariant::fromNumber(1000 + p);
        d.players.append(r);
    }
    // Sized for all players and the same eight rounds as maxRounds; the tests enter opponents into
    // it afterwards.
    d.schedule = ScheduleTable(players, 8);
    return d;
}

TEST(QueryAnswers, RoundsOfASingleElimination)
{
    const struct
    {
        // The result goes up by one just past a power of two: 16 players need 4 rounds and 17 need
        // 5, 512 need 9 and 513 need 10. The exceptions are 0 and 1 player, which give 2.
        int players;
        int rounds;
    } cases[] = {{0, 2}, {1, 2},  {2, 1},  {3, 2},   {4, 2},    {5, 3},
                 {9, 4}, {16, 4}, {17, 5}, {512, 9}, {513, 10}, {998, 10}};
    for (const auto &c : cases)
        EXPECT_EQ(QueryAnswers::singleElimRoundsNeeded(c.players), c.rounds) << c.players << " players";
}

TEST(QueryAnswers, NoneBeforeTheRoundsThatTheAnswersNeed)
{
    const MessageCatalogue catalogue;
    TournamentData d = tournament(4, 1, 0);
    d.players[2].status = 1; // left during round 1
    // A player has left, but no round is completed, so the drop-out is not reported yet.
    EXPECT_EQ(QueryAnswers::dropOuts(d, catalogue, 1), QStringList{QStringLiteral(" None")});
    d.roundStatus.currentRound = 0;
    EXPECT_EQ(QueryAnswers::regularByes(d, catalogue, 1), QStringList{QStringLiteral(" None")});
}

TEST(QueryAnswers, ARegularByeIsOneBeyondTheAwardedByes)
{
    const MessageCatalogue catalogue;
    TournamentData d = tournament(5, 3, 2);
    // Two awarded byes cover the byes of rounds 1 and 2, so only the one in round 3 is regular.
    // Player 5 has none awarded, which makes the bye in round 1 regular at once.
    d.players[2].awardedByes = 2;
    for (int round = 1; round <= 3; ++round)
        d.schedule.setOpponent(round, 2, ByeOpponent);
    d.schedule.setOpponent(1, 5, ByeOpponent);
    EXPECT_EQ(QueryAnswers::regularByes(d, catalogue, 1),
              (QStringList{QStringLiteral(" Regular byes:"), QStringLiteral(" "),
                           QStringLiteral("Round  1 (   5) Player 5"), QStringLiteral("Round  3 (   2) Player 2")}));
    // The last argument selects another form of line for the same bye; index 2 skips the two
    // heading lines.
    EXPECT_EQ(QueryAnswers::regularByes(d, catalogue, 2)[2],
              QStringLiteral(" 1 ") + catalogue.message(41, 1) + QStringLiteral(" (   5) Player 5"));
}

TEST(QueryAnswers, PrintedPagesRepeatTheHeaderAndNeverEndOnAHeaderAlone)
{
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("line %1").arg(i);
    // Seven lines per page: five list lines under the three header lines.
    const QList<QStringList> pages =
        QueryAnswers::printPages(lines, QStringLiteral("Title"), QStringLiteral("Page "), 7);
    // Ten lines fill two pages exactly. A break made as soon as a page is full would add a third
    // page with only a header.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(
        pages[0].mid(0, 3),
        (QStringList{QString(), QStringLiteral("Title") + QString(56, QLatin1Char(' ')) + QStringLiteral("Page  1 "),
                     QString()}));
    EXPECT_EQ(pages[0].mid(3), lines.mid(0, 5));
    EXPECT_TRUE(pages[1][1].endsWith(QStringLiteral("Page  2 ")));
    EXPECT_EQ(pages[1].mid(3), lines.mid(5));
    // An empty list still gives one page.
    EXPECT_EQ(QueryAnswers::printPages({}, QStringLiteral("Title"), QStringLiteral("Page "), 7).size(), 1);
}

} // namespace
