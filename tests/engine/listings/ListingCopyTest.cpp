#include "listings/ListingCopy.h"

#include "ListingFixture.h"
#include "listings/PairingsByTableListing.h"
#include "listings/ResultsByTableListing.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace scv;
using scv::test::ListingFixture;
namespace C = ListingCopy;

namespace {

// Round 2 of three paired, round 1 completed: 1-2 and 3-4 in round 2.
ListingFixture roundTwoPaired()
{
    ListingFixture f(5, 3);
    f.data.tournamentCode = QStringLiteral("AB12");
    f.data.roundStatus.currentRound = 2;
    f.data.roundStatus.roundsCompleted = 1;
    f.pair(1, 1, 1, 3, 2, 0).pair(1, 2, 2, 4, 2, 0);
    f.data.schedule.setOpponent(1, 5, ByeOpponent);
    f.pair(2, 1, 1, 2).pair(2, 2, 3, 4);
    f.data.schedule.setOpponent(2, 5, ByeOpponent);
    return f;
}

TEST(ListingCopy, KindsRoundsAndNames)
{
    ListingFixture f = roundTwoPaired();
    const ListingContext context = f.context();
    EXPECT_EQ(C::kindOf(context, C::Window::ByTable, QStringLiteral("Pairings by table for round 2")),
              C::Kind::PairingsByTable);
    EXPECT_EQ(C::kindOf(context, C::Window::ByTable, QStringLiteral("Team pairings by match for round 2")),
              C::Kind::TeamPairingsByMatch);
    EXPECT_EQ(C::kindOf(context, C::Window::ByTable, QStringLiteral("Pairings somewhere 2")), std::nullopt);
    EXPECT_EQ(C::kindOf(context, C::Window::ByTable, QStringLiteral("Results by table, Round 1")),
              C::Kind::ResultsByTable);
    EXPECT_EQ(C::kindOf(context, C::Window::ByPlayer, QStringLiteral("Team Draft Seating, round 2")),
              C::Kind::ResultsByPlayer);
    EXPECT_EQ(C::captionRound(QStringLiteral("Results by table, Round 12")), 12);
    EXPECT_EQ(C::proposedName(f.data, C::Kind::PairingsByTable, 3), QStringLiteral("AB12PT03"));
    EXPECT_EQ(C::coverageName(f.data, C::Kind::ResultsByTable, 4), QStringLiteral("AB12r04rest.txt"));
    f.data.header.teamEvent = 1;
    EXPECT_EQ(C::proposedName(f.data, C::Kind::ResultsByTable, 4), QStringLiteral("AB12RM04"));
    EXPECT_EQ(C::coverageName(f.data, C::Kind::ResultsByTable, 4), QStringLiteral("AB12r04ress.txt"));
    EXPECT_EQ(C::coverageName(f.data, C::Kind::ResultsByPlayer, 4), QStringLiteral("AB12r04rest.txt"));
}

TEST(ListingCopy, TextCopyOfARoundInProgressAndOfACompletedRound)
{
    ListingFixture f = roundTwoPaired();
    const ListingContext context = f.context();
    const ListingGrid grid = buildPairingsByTable(context, 2);
    const QStringList progress = C::lines(context, grid, C::Kind::PairingsByTable, 2, C::Form::Text);
    EXPECT_EQ(progress.first(), QStringLiteral("Spring Open, Pairings by table for round 2, 1/5/2025 10:00:00 AM"));
    EXPECT_EQ(progress.at(1).count(QLatin1Char('\t')), 5); // every column

    f.data.roundStatus.roundsCompleted = 2;
    const ListingGrid done = buildPairingsByTable(f.context(), 2);
    const QStringList completed = C::lines(f.context(), done, C::Kind::PairingsByTable, 2, C::Form::Text);
    EXPECT_EQ(completed.first(), QStringLiteral("Spring Open, Pairings by table for round 2"));
    EXPECT_EQ(completed.at(1).split(QLatin1Char('\t')),
              (QStringList{done.columns[0].heading, done.columns[2].heading, done.columns[4].heading,
                           done.columns[5].heading}));
}

TEST(ListingCopy, HtmlShowsNamesAsText)
{
    ListingFixture f = roundTwoPaired();
    f.data.players[1].displayName = QStringLiteral("<b>&");
    f.data.players[2].displayName = QStringLiteral("Zo\u00eb");
    f.data.header.name = QStringLiteral("Cup <i>");
    const ListingContext context = f.context();
    const ListingGrid grid = buildPairingsByTable(context, 2);
    const QStringList page = C::lines(context, grid, C::Kind::PairingsByTable, 2, C::Form::Html);
    EXPECT_EQ(
        page.mid(0, 8),
        (QStringList{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"), QStringLiteral("<TITLE>Cup &lt;i&gt;</TITLE>"),
                     QStringLiteral("</HEAD>"), QStringLiteral("<PRE>"), QStringLiteral(" "),
                     QStringLiteral("Cup &lt;i&gt;, Pairings by table for round 2"), QStringLiteral(" ")}));
    EXPECT_EQ(page.at(9), QStringLiteral(" "));
    EXPECT_EQ(page.last(), QStringLiteral("</PRE></HTML>"));
    const QString body = page.join(QLatin1Char('\n'));
    EXPECT_TRUE(body.contains(QStringLiteral("&lt;b&gt;&amp;")));
    EXPECT_FALSE(body.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(body.contains(QStringLiteral("Zo&#235;")));

    // The coverage cells carry the same escaped names.
    const QStringList fragment = C::lines(context, grid, C::Kind::PairingsByTable, 2, C::Form::Coverage);
    EXPECT_TRUE(fragment.at(2).startsWith(QStringLiteral("<tr><td>  1</td><td>&lt;b&gt;&amp;</td>")));
}

TEST(ListingCopy, CoverageRowsOfResultsAndPairings)
{
    ListingFixture f = roundTwoPaired();
    f.data.roundStatus.roundsCompleted = 1;
    ListingContext context = f.context();
    context.coverageMode = true;
    const QStringList results =
        C::lines(context, buildResultsByTable(context, 1), C::Kind::ResultsByTable, 1, C::Form::Coverage);
    EXPECT_EQ(results.at(1), QStringLiteral("<tr><td><b>Table</b></td><td><b>Player</b></td><td><b>Result</b>"
                                            "</td><td><b> </b></td><td><b>Opponent</b></td></tr>"));
    EXPECT_TRUE(results.at(2).contains(QStringLiteral("</td><td>vs.</td><td>Player 03</td></tr>")));
    EXPECT_TRUE(results.at(4).endsWith(QStringLiteral("<td> </td><td> </td><td>* BYE *</td></tr>")));
    EXPECT_EQ(results.last(), QStringLiteral("</table>"));

    // A row whose player A is no player carries "0" and " " for the points.
    ListingGrid grid;
    grid.columns.resize(6);
    grid.addRow() = {{QStringLiteral("7")}, {QStringLiteral("x")}, {QStringLiteral("A")}, {},
                     {QStringLiteral("2")}, {QStringLiteral("B")}};
    const QStringList pairings = C::lines(context, grid, C::Kind::PairingsByTable, 2, C::Form::Coverage);
    EXPECT_EQ(pairings.at(2),
              QStringLiteral("<tr><td>  7</td><td>A</td><td>0</td><td> </td><td>B</td><td>  0</td></tr>"));
}

C::StandingsTable standings()
{
    C::StandingsTable table;
    table.caption = QStringLiteral("Standings after round 5");
    table.rows = {{QString(), QString(), QString(), QString(), QStringLiteral("Op-Match"), QStringLiteral("PL-Game")},
                  {QStringLiteral("Rank"), QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Points"),
                   QStringLiteral("Win %"), QStringLiteral("Win %")},
                  {QStringLiteral("  1"), QStringLiteral("   3"), QStringLiteral("Cole"), QStringLiteral(" 12"),
                   QStringLiteral("62,5000"), QStringLiteral("70.0000")},
                  {QString(), QString(), QString(), QString(), QString(), QString()}};
    return table;
}

TEST(ListingCopy, StandingsCopies)
{
    ListingFixture f = roundTwoPaired();
    f.data.header.rounds = 5;
    f.data.roundStatus.roundsCompleted = 5;
    const ListingContext context = f.context();
    const QStringList copy = C::standingsLines(context, standings(), C::Form::Text);
    EXPECT_EQ(copy.first(), QStringLiteral("Spring Open, Standings after round 5, 1/5/2025 10:00:00 AM"));
    EXPECT_EQ(copy.at(1), QStringLiteral(" "));
    EXPECT_EQ(copy.size(), 5); // the empty last row is not copied
    EXPECT_EQ(copy.at(4), QStringLiteral("  1\tCole\t 12\t62,5000\t70.0000"));

    const QStringList page = C::standingsLines(context, standings(), C::Form::Html);
    EXPECT_EQ(page.at(8), QString(40, QLatin1Char(' ')) + QStringLiteral(" Op-Match  PL-Game"));
    EXPECT_EQ(page.at(10), QStringLiteral("<BR>"));
    EXPECT_EQ(page.at(11), QStringLiteral("   1 Cole                             12  62,5000  70.0000"));

    C::StandingsCoverage coverage;
    coverage.round = 4;
    const QStringList during = C::standingsLines(context, standings(), C::Form::Coverage, coverage);
    EXPECT_EQ(during.at(2), QStringLiteral("<tr><td>  1 </td><td>Cole</td><td> 12</td><td> 62.50%</td></tr>"));
    coverage.round = 5;
    const QStringList last = C::standingsLines(context, standings(), C::Form::Coverage, coverage);
    EXPECT_EQ(last.at(2), QStringLiteral("<tr><td>  1 </td><td>Cole</td><td> 12</td><td>62.5000%</td></tr>"));

    f.data.header.useProFlag = 1;
    coverage.amateurs = true;
    EXPECT_EQ(C::standingsCoverageName(f.data, coverage), QStringLiteral("AB12r05standsrf.txt"));
    EXPECT_EQ(C::proposedStandingsName(f.data), QStringLiteral("AB12_S05"));
}

} // namespace
