/*
 * Prints listings for small made-up tournaments and checks the resulting text: the compressed
 * summary, the performance certificate and the match report with its screen grid. A test fills a
 * fixture, adjusts header, rounds or bracket, and hands the fixture's context to the printing
 * function. The pages come back as one flat list of lines, so expectations name fixed line indexes
 * and columns, and a changed heading or column width shifts them. Certificates also need a
 * ranking, which the test owns and lends to the context.
 */
#include "ListingFixture.h"
#include "listings/RoundSummaries.h"
#include "listings/TournamentReport.h"
#include "standings/Standings.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace scv;
using scv::test::ListingFixture;

namespace {

// Joins the pages in order without marking the breaks, so an index counts from the top of the
// first page. A printout without a document gives an empty list, where last() would be out of
// bounds.
QStringList linesOf(const Printout &printout)
{
    QStringList lines;
    if (printout.document) {
        for (const QStringList &page : printout.document->pages)
            lines += page;
    }
    return lines;
}

// Ranks the players in the order given. Points fall by one from 30, so {3, 1, 2} gets 30, 29 and
// 28 and no two places tie.
Standings rankedAs(std::initializer_list<int> players)
{
    Standings standings;
    double points = 30;
    for (int player : players) {
        RankingPlace place;
        place.number = player;
        place.points = points--;
        standings.ranking.append(place);
    }
    return standings;
}

// Players 1..12 in rounds won by the lower number; round 1 of two tables.
ListingFixture finished(int players = 12)
{
    ListingFixture f(players, 1);
    f.data.roundStatus.currentRound = 1;
    f.data.roundStatus.roundsCompleted = 1;
    // Table 1 ends 2-1-1. Table 2 has the scores 0, 0 and 99, which the tests below expect as a
    // Draw in the report and as 0-0-0 on a certificate.
    f.pair(1, 1, 1, 2, 2, 1, 1).pair(1, 2, 3, 4, 0, 0, 99);
    return f;
}

TEST(CompressedSummary, GroupsOfEachRoundAndThePageWordPastEightRounds)
{
    ListingFixture f(5, 9);
    f.data.roundStatus.currentRound = 9;
    f.data.roundStatus.roundsCompleted = 9;
    f.pair(1, 1, 1, 2, 2, 1).pair(1, 2, 3, 4, 7, 7);
    f.data.schedule.setOpponent(1, 5, ByeOpponent);
    const QStringList lines = linesOf(printCompressedSummary(f.context()));
    // Six lines come before the five players, so player n is at index n + 5.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("Page")), 99);
    // A group is the opponent followed by three one-digit counts. Player 1 beat player 2 by 2-1
    // and gets 2, then 201; player 2 gets 1, then 102. The 7-7 of table 2 prints as zeros.
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("   1   2201    ")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("   2   1102    ")));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("   3   4000    ")));
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("   5Bye     ")));
    EXPECT_EQ(lines[6].size(), 4 + 9 * 8);

    ListingFixture many(2, 14);
    many.data.roundStatus.roundsCompleted = 14;
    const QStringList fourteen = linesOf(printCompressedSummary(many.context()));
    // 4 + 12 * 8 = 100 characters, so rounds 13 and 14 have no group on this line.
    EXPECT_EQ(fourteen[3].size(), 4 + 12 * 8); // rounds 1 to 12
    EXPECT_EQ(compressedSummaryNotice(many.context()).message, 863);
    // The completed rounds alone decide the notice here: 14 gives 863, 8 gives 864 and 7 gives
    // none, though the fixture still has 14 rounds.
    many.data.roundStatus.roundsCompleted = 8;
    EXPECT_EQ(compressedSummaryNotice(many.context()).message, 864);
    many.data.roundStatus.roundsCompleted = 7;
    EXPECT_FALSE(compressedSummaryNotice(many.context()).isShown());
}

TEST(PerformanceCertificate, ResultsAndTheClosingLineByPlace)
{
    ListingFixture f = finished();
    f.data.header.formatCode = 5;
    // Player 3 is first, player 1 second and player 4 twelfth. First and second place expect
    // message 581, twelfth place 582, and the fourth place tried further down 580.
    const Standings places = rankedAs({3, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 4});
    ListingContext context = f.context();
    // The context stores an address, so the ranking must live until the last print that uses it.
    context.standings = &places;
    struct Case
    {
        int player;
        const char *result;
        int closing;
    };
    const Case cases[] = {{1, " 2-1-1  Player 02", 581}, {3, " 0-0-0  Player 04", 581}, {4, " 0-0-0  Player 03", 582}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.player);
        const Printout printout = printPerformanceCertificate(context, c.player);
        const QStringList lines = linesOf(printout);
        EXPECT_TRUE(lines.contains(QString(18, QLatin1Char(' ')) + QString::fromLatin1(c.result)));
        EXPECT_TRUE(lines.last().endsWith(f.catalogue.message(c.closing)));
        EXPECT_TRUE(lines.contains(QStringLiteral("   Runeveil Tournament of 1 rounds with 12 enrolled players ")));
        ASSERT_EQ(printout.document->styles.size(), 3u);
        EXPECT_EQ(printout.document->styles[0].pointSize, 18);
        EXPECT_TRUE(printout.document->styles[2].italic);
    }
    const Standings fourth = rankedAs({3, 4, 5, 1});
    context.standings = &fourth;
    EXPECT_TRUE(linesOf(printPerformanceCertificate(context, 1)).last().endsWith(f.catalogue.message(580)));
    EXPECT_EQ(gameWord(15), QStringLiteral("Runeveil "));
    EXPECT_EQ(gameWord(50), QString());
}

TEST(PerformanceCertificate, PlayoffOfEightDecidesTheClosingLine)
{
    ListingFixture f = finished();
    const Standings places = rankedAs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The context is taken before the bracket is filled. The match counts below come out right
    // because it reads the fixture's data in place and not a copy made here.
    ListingContext context = f.context();
    context.standings = &places;
    PlayoffBracket &bracket = f.data.playoff;
    bracket.reset(8);
    // Quarter-finals: 1-8, 4-5, 2-7, 3-6; the better seed wins. Semis 1-4, 2-3; final 1-2.
    const int quarters[] = {1, 8, 4, 5, 2, 7, 3, 6};
    for (int slot = 1; slot <= 8; ++slot) {
        // Slots 1-2, 3-4 and so on are opponents. A round uses a player column and a score column,
        // and the next round's lie three further on: 2 and 3, 5 and 6, 8 and 9. Odd slots win 2-0.
        bracket.setCell(slot, 2, quarters[slot - 1]);
        bracket.setCell(slot, 3, slot % 2 ? 2 : 0);
    }
    const int semis[] = {1, 4, 2, 3};
    for (int slot = 1; slot <= 4; ++slot) {
        bracket.setCell(slot, 5, semis[slot - 1]);
        bracket.setCell(slot, 6, slot % 2 ? 2 : 0);
    }
    bracket.setCell(1, 8, 1);
    bracket.setCell(1, 9, 2);
    bracket.setCell(2, 8, 2);
    bracket.setCell(1, 11, 1);
    // Player 2 is second in the ranking, a place that earned 581 in the test without a bracket,
    // but the lost final makes it 580. Player 5 gets 580 after one quarter-final; player 9,
    // outside the bracket, gets 582 and no match lines.
    const struct
    {
        int player;
        int closing;
        int matches;
    } cases[] = {{1, 581, 3}, {2, 580, 3}, {5, 580, 1}, {9, 582, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.player);
        const QStringList lines = linesOf(printPerformanceCertificate(context, c.player));
        EXPECT_TRUE(lines.last().endsWith(f.catalogue.message(c.closing)));
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ {19}(Won|Lost)"))).size(), c.matches);
    }
}

TEST(TournamentReport, WhatIsReportedAndHow)
{
    ListingFixture f = finished(6);
    f.data.header.matchPointSystem = 1;
    f.pair(1, 3, 5, 6, 7, 7);
    std::vector<TournamentReport::Match> matches = TournamentReport::roundMatches(f.data, 1);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].winner, 1);
    EXPECT_EQ(matches[0].outcome, QStringLiteral("Win"));
    EXPECT_EQ(matches[1].outcome, QStringLiteral("Draw"));
    EXPECT_EQ(matches[2].outcome, QStringLiteral("Double Loss"));

    // Ranked by round points: a match where both earned nothing is left out.
    f.data.header.tiebreakerSystem = 2;
    // Gives player 1 three points. The list shrinks from three matches to two and still ends with
    // the double loss, so the draw at table 2 is the one left out.
    f.data.schedule.setMatchPoints(1, 1, 3);
    matches = TournamentReport::roundMatches(f.data, 1);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[1].outcome, QStringLiteral("Double Loss"));

    PlayoffBracket bracket;
    bracket.reset(4);
    // Each row is slot, player and score. Player 1 beats player 4 by 2-0; player 2 has a 9 against
    // player 3, the win by drop that the list must skip.
    const int cells[][3] = {{1, 1, 2}, {2, 4, 0}, {3, 2, 9}, {4, 3, 0}};
    for (const auto &c : cells) {
        bracket.setCell(c[0], 2, c[1]);
        bracket.setCell(c[0], 3, c[2]);
    }
    const std::vector<TournamentReport::Match> playoff = TournamentReport::playoffMatches(bracket, 5);
    ASSERT_EQ(playoff.size(), 1u); // the win by drop is not reported
    EXPECT_EQ(playoff[0].round, 5);
    EXPECT_EQ(playoff[0].winner, 1);
}

TEST(TournamentReport, ThreeColumnsEndEveryRoundWithOneEmptyLine)
{
    ListingFixture f(8, 2);
    f.data.header.sanctioningNumber = QStringLiteral("01-02-12345");
    f.data.roundStatus.currentRound = 2;
    f.data.roundStatus.roundsCompleted = 2;
    for (int t = 1; t <= 4; ++t)
        f.pair(1, t, 2 * t - 1, 2 * t, 2, 0);
    for (int t = 1; t <= 3; ++t)
        f.pair(2, t, t, t + 4, 2, 1);
    const QStringList lines = linesOf(TournamentReport::print(f.context(), true));
    ASSERT_EQ(lines.size(), 19);
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("  1   ")));
    EXPECT_TRUE(lines[12].startsWith(QStringLiteral("  1   ")));
    EXPECT_EQ(lines[13], QString());
    EXPECT_TRUE(lines[14].startsWith(QStringLiteral("  2   ")));
    EXPECT_EQ(lines[15], QString());
    EXPECT_EQ(lines.last(), QStringLiteral("Matches: 7"));

    // The clan formats print one column with the clan codes, XX for others.
    f.data.header.formatCode = 76;
    f.data.players[1].code = QStringLiteral("AB");
    const QStringList clan = linesOf(TournamentReport::print(f.context(), true));
    EXPECT_EQ(clan[11], QStringLiteral("            ") + ListingFixture::pin(1).rightJustified(9) +
                            QStringLiteral("  AB ") + ListingFixture::pin(2).rightJustified(9) +
                            QStringLiteral("  XX      1    Win"));
}

// A double loss takes the outcome column's six characters like any other
// outcome, so the entries after it stay under their headings.
TEST(TournamentReport, ThreeColumnsKeepTheirPlacesAfterADoubleLoss)
{
    ListingFixture f = finished(6);
    f.data.header.matchPointSystem = 1;
    f.data.header.sanctioningNumber = QStringLiteral("01-02-12345");
    // Pairing table 2 again replaces the draw from finished() and puts the double loss in the
    // middle column, between two wins.
    f.pair(1, 2, 3, 4, 7, 7).pair(1, 3, 5, 6, 2, 1);
    const QStringList lines = linesOf(TournamentReport::print(f.context(), true));
    ASSERT_GE(lines.size(), 12);
    const auto entry = [](int winner, int loser) {
        return ListingFixture::pin(winner).rightJustified(8) + ListingFixture::pin(loser).rightJustified(9);
    };
    EXPECT_EQ(lines[11], QStringLiteral("  1   ") + entry(1, 2) + QStringLiteral("  Win ") + entry(3, 4) +
                             QStringLiteral("   DL ") + entry(5, 6) + QStringLiteral("  Win "));
    // Every outcome ends where its "Res" heading ends.
    const QString heading = f.context().message(587);
    // The search resumes behind the Res just found, or it would find the first one three times.
    // The last letter of the outcome, n of Win or L of DL, must stand under the s.
    qsizetype from = 0;
    for (int column = 1; column <= 3; ++column) {
        const qsizetype res = heading.indexOf(QStringLiteral("Res"), from);
        ASSERT_GE(res, 0);
        EXPECT_EQ(lines[11].at(res + 2), column == 2 ? QLatin1Char('L') : QLatin1Char('n')) << column;
        from = res + 3;
    }
    // One column keeps the words whole.
    EXPECT_TRUE(linesOf(TournamentReport::print(f.context(), false))
                    .contains(QStringLiteral("            ") + ListingFixture::pin(3).rightJustified(9) +
                              ListingFixture::pin(4).rightJustified(9) + QStringLiteral("     1 Double Loss")));
}

TEST(TournamentReport, NumbersAndTheScreenForm)
{
    ListingFixture f = finished(4);
    f.data.players[1].membershipNumber = FileVariant::fromNumber(1234567);
    EXPECT_TRUE(TournamentReport::completeReportNumbers(f.data));
    EXPECT_EQ(f.data.players[1].membershipNumber.toString().size(), 8);
    f.data.players[3].membershipNumber = FileVariant::fromText(QStringLiteral("JOE001"));
    EXPECT_FALSE(TournamentReport::completeReportNumbers(f.data));
    EXPECT_EQ(TournamentReport::invalidNumbers(f.data), 1);

    // The screen lists the round in progress too; the print does not.
    f.data.roundStatus.currentRound = 2;
    // finished() made room for one round, so both tables must grow before pair() writes round 2.
    f.data.matches.resize(2, 2);
    f.data.schedule.resize(4, 2);
    f.pair(2, 1, 1, 3, 2, 0);
    f.data.header.singleElimination = true;
    f.data.playoff.reset(2);
    f.data.playoff.setCell(1, 2, 1);
    f.data.playoff.setCell(1, 3, 2);
    f.data.playoff.setCell(2, 2, 2);
    const ListingGrid grid = TournamentReport::screen(f.context(), {});
    // Two matches of round 1, one of round 2 and one of the playoff make four, listed in that
    // order from row 1. The print below leaves out round 2 and ends with 3.
    EXPECT_EQ(grid.rows[0][0].text, QStringLiteral("Match Count: 4"));
    EXPECT_EQ(grid.rows[3][3].text, QStringLiteral("2"));
    EXPECT_EQ(grid.rows[4][3].text, QStringLiteral("1")); // single elimination: completed rounds + 0
    EXPECT_TRUE(linesOf(TournamentReport::print(f.context(), false)).last().endsWith(QStringLiteral("3")));
}

} // namespace
