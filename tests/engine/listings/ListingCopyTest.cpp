/*
 * Pins down how a listing or a standings table becomes lines for a copy, as tab-separated text or
 * as an HTML page, and which file name is proposed for it. A small fixture tournament supplies the
 * data; its context goes to buildPairingsByTable, and the resulting grid goes through C::lines.
 * Standings tables are written by hand instead and go straight to C::standingsLines, so no
 * standings are calculated here. The expectations lean on the round status, the team flag and
 * exact line positions, so a changed page head shifts many indexes at once.
 */
#include "listings/ListingCopy.h"

#include "ListingFixture.h"
#include "listings/PairingsByTableListing.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace scv;
using scv::test::ListingFixture;
namespace C = ListingCopy;

namespace {

// Round 2 of three paired, round 1 completed: 1-2 and 3-4 in round 2.
ListingFixture roundTwoPaired()
{
    // Five players give 5 / 2 = 2 tables and leave player 5 over for the bye.
    ListingFixture f(5, 3);
    f.data.tournamentCode = QStringLiteral("AB12");
    // The current round is one ahead of the completed rounds, which makes round 2 the round in
    // progress that the tests rely on.
    f.data.roundStatus.currentRound = 2;
    f.data.roundStatus.roundsCompleted = 1;
    f.pair(1, 1, 1, 3, 2, 0).pair(1, 2, 2, 4, 2, 0);
    // A bye has no table, so it goes straight into the schedule instead of through pair(), which
    // would also fill a match row.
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
    // A caption with unknown wording yields no kind at all, not a default one.
    EXPECT_EQ(C::kindOf(context, C::Window::ByTable, QStringLiteral("Pairings somewhere 2")), std::nullopt);
    EXPECT_EQ(C::kindOf(context, C::Window::ByTable, QStringLiteral("Results by table, Round 1")),
              C::Kind::ResultsByTable);
    // In the by-player window a draft seating caption is taken as ResultsByPlayer.
    EXPECT_EQ(C::kindOf(context, C::Window::ByPlayer, QStringLiteral("Team Draft Seating, round 2")),
              C::Kind::ResultsByPlayer);
    // Two digits guard against reading just the last one.
    EXPECT_EQ(C::captionRound(QStringLiteral("Results by table, Round 12")), 12);
    // The name is the tournament code, two letters for the kind and the round padded to two
    // digits: AB12 + PT + 03.
    EXPECT_EQ(C::proposedName(f.data, C::Kind::PairingsByTable, 3), QStringLiteral("AB12PT03"));
    // proposedName takes the data itself, so the changed team flag counts without a new context.
    f.data.header.teamEvent = 1;
    EXPECT_EQ(C::proposedName(f.data, C::Kind::ResultsByTable, 4), QStringLiteral("AB12RM04"));
    EXPECT_EQ(C::proposedName(f.data, C::Kind::TeamPairingsByMatch, 2), QStringLiteral("AB12TP02"));
}

TEST(ListingCopy, TextCopyOfARoundInProgressAndOfACompletedRound)
{
    ListingFixture f = roundTwoPaired();
    const ListingContext context = f.context();
    const ListingGrid grid = buildPairingsByTable(context, 2);
    const QStringList progress = C::lines(context, grid, C::Kind::PairingsByTable, 2, C::Form::Text);
    EXPECT_EQ(progress.first(), QStringLiteral("Spring Open, Pairings by table for round 2, 1/5/2025 10:00:00 AM"));
    // Six columns need five tabs.
    EXPECT_EQ(progress.at(1).count(QLatin1Char('\t')), 5); // every column

    // Round 2 now counts as completed, which drops the moment from the caption and two columns
    // from the rows. Context and grid are both built again after the change.
    f.data.roundStatus.roundsCompleted = 2;
    const ListingGrid done = buildPairingsByTable(f.context(), 2);
    const QStringList completed = C::lines(f.context(), done, C::Kind::PairingsByTable, 2, C::Form::Text);
    EXPECT_EQ(completed.first(), QStringLiteral("Spring Open, Pairings by table for round 2"));
    // Columns 1 and 3 are left out. The headings come from the grid, so rewording one does not
    // break this check.
    EXPECT_EQ(completed.at(1).split(QLatin1Char('\t')),
              (QStringList{done.columns[0].heading, done.columns[2].heading, done.columns[4].heading,
                           done.columns[5].heading}));
}

TEST(ListingCopy, HtmlShowsNamesAsText)
{
    ListingFixture f = roundTwoPaired();
    // The three texts cover markup in a cell, a character outside ASCII, and markup in the event
    // name, which reaches both title and caption.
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
    // The ampersand has to be replaced before the angle brackets, or "<" would end up as
    // "&amp;lt;".
    EXPECT_TRUE(body.contains(QStringLiteral("&lt;b&gt;&amp;")));
    EXPECT_FALSE(body.contains(QStringLiteral("<b>")));
    // U+00EB is 235 in decimal; as a numeric reference it does not depend on the page's encoding.
    EXPECT_TRUE(body.contains(QStringLiteral("Zo&#235;")));
}

// Two heading rows, one player and one empty row. The tiebreaker headings are spread over both
// heading rows, and headingRows keeps its default.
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
    // Caption, blank line, two heading rows and one player make five lines.
    EXPECT_EQ(copy.size(), 5); // the empty last row is not copied
    // The "No." cell is dropped; the others keep their padding and the decimal comma they came
    // with.
    EXPECT_EQ(copy.at(4), QStringLiteral("  1\tCole\t 12\t62,5000\t70.0000"));

    const QStringList page = C::standingsLines(context, standings(), C::Form::Html);
    // Each tiebreaker takes nine characters after the first 40, so " Op-Match" here and "
    // 62,5000" in the player's row both end at 49.
    EXPECT_EQ(page.at(8), QString(40, QLatin1Char(' ')) + QStringLiteral(" Op-Match  PL-Game"));
    EXPECT_EQ(page.at(10), QStringLiteral("<BR>"));
    EXPECT_EQ(page.at(11), QStringLiteral("   1 Cole                             12  62,5000  70.0000"));

    // currentRound is still 2 in this data, so 05 does not come from it.
    EXPECT_EQ(C::proposedStandingsName(f.data), QStringLiteral("AB12_S05"));
}

TEST(ListingCopy, StandingsHtmlHeadingsStandOverTheirValues)
{
    ListingFixture f = roundTwoPaired();
    // A team event: the country column is not copied, the tiebreakers'
    // headings still stand over their values.
    f.data.header.teamEvent = 1;
    C::StandingsTable teams;
    teams.caption = QStringLiteral("Standings after round 3");
    teams.rows = {
        {QString(), QString(), QString(), QString(), QString(), QStringLiteral("Op-Match"), QStringLiteral("Match")},
        {QStringLiteral("Rank"), QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Ctry"),
         QStringLiteral("Points"), QStringLiteral("Win%"), QStringLiteral("Win%")},
        {QStringLiteral("  1"), QStringLiteral("   3"), QStringLiteral("Owls"), QStringLiteral("USA"),
         QStringLiteral("  7"), QStringLiteral("44.4444"), QStringLiteral("62.5000")}};
    const QStringList teamPage = C::standingsLines(f.context(), teams, C::Form::Html);
    // Right edges are compared: start plus length, 8 for the heading and 7 for the value. Headings
    // still shifted by the dropped country column would end elsewhere.
    EXPECT_EQ(teamPage.at(8).indexOf(QStringLiteral("Op-Match")) + 8,
              teamPage.at(11).indexOf(QStringLiteral("44.4444")) + 7);
    // The search starts at 50 to pass over the "Match" inside "Op-Match".
    EXPECT_EQ(teamPage.at(8).indexOf(QStringLiteral("Match"), 50) + 5,
              teamPage.at(11).indexOf(QStringLiteral("62.5000")) + 7);

    // One heading row (own point system): laid out as a place, then "<BR>".
    f.data.header.teamEvent = 0;
    C::StandingsTable own;
    own.caption = QStringLiteral("Standings after round 1");
    own.headingRows = 1;
    own.rows = {{QStringLiteral("Rank"), QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Points"),
                 QStringLiteral("Resist")},
                {QStringLiteral("  1"), QStringLiteral("   3"), QStringLiteral("Cole"), QStringLiteral("  4"),
                 QStringLiteral("  1")}};
    const QStringList ownPage = C::standingsLines(f.context(), own, C::Form::Html);
    // With one heading row everything after it moves up a line: "<BR>" at 9 and the first place at
    // 10, against 10 and 11 with two.
    EXPECT_EQ(ownPage.at(8), QStringLiteral("Rank Name                         Points   Resist"));
    EXPECT_EQ(ownPage.at(9), QStringLiteral("<BR>"));
    EXPECT_EQ(ownPage.at(10), QStringLiteral("   1 Cole                              4        1"));
}

} // namespace
