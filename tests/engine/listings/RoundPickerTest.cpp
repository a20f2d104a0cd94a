/*
 * Checks which rounds a listing request may show and how listings are cut into pages. For a
 * request, the picker gives either the rounds, newest first, or the number of a refusal message; a
 * chosen list index is then counted back from the top of that same list, so both steps must agree
 * on where the list starts. Standings add a flag that the caller carries from one pick to the
 * next. The page tests pin the number of lines on a page and the column of the page number.
 */
#include "listings/RoundPicker.h"

#include "catalogue/MessageCatalogue.h"
#include "listings/PageFrame.h"

#include <gtest/gtest.h>

using namespace scv;

namespace {

TournamentData tournament(int paired, int completed, bool pairingOnEnrollment = false)
{
    TournamentData data;
    data.roundStatus.currentRound = paired;
    data.roundStatus.roundsCompleted = completed;
    data.header.pairingOnEnrollment = pairingOnEnrollment ? 1 : 0;
    // Any standings pick under system 0 would be the last computed one, which a test below sets up
    // itself, so the ordinary cases need another value.
    data.header.tiebreakerSystem = 1;
    return data;
}

TEST(RoundPicker, RefusalsAndLinesByRequest)
{
    using R = ListingRequest;
    struct Case
    {
        R request;
        int paired, completed;
        bool enrollment;
        bool open;
        int refusal; // 0: opens with rounds
        std::vector<int> rounds;
    };
    // Pairings start at the paired round and results at the completed one: 3 paired and 2
    // completed give 3, 2, 1 and 2, 1. With pairing on enrollment and nothing paired,
    // PairingsByPlayer offers round 1 while PrintPairingsByTable is refused with 57.
    const Case cases[] = {
        {R::PairingsByTable, 3, 2, false, true, 0, {3, 2, 1}},   {R::PairingsByTable, 0, 0, false, true, 40, {}},
        {R::PairingsByPlayer, 0, 0, true, true, 0, {1}},         {R::PairingsByTable, 1, 0, false, false, 40, {}},
        {R::DraftSeatingByTable, 0, 0, true, true, 40, {}},      {R::ResultsByTable, 3, 2, false, true, 0, {2, 1}},
        {R::ResultsByPlayer, 3, 0, false, true, 22, {}},         {R::ResultsByTable, 0, 0, false, false, 1, {}},
        {R::ResultsByPlayer, 2, 1, true, true, 0, {1}},          {R::PrintPairingsByTable, 0, 0, true, true, 57, {}},
        {R::PrintPairingsByPlayer, 2, 1, true, true, 0, {2, 1}}, {R::StandingsOnScreen, 3, 1, false, true, 46, {}},
        {R::StandingsPrinted, 3, 1, false, true, 22, {}},        {R::StandingsPrinted, 3, 3, false, true, 0, {3, 2, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.request));
        const TournamentData data = tournament(c.paired, c.completed, c.enrollment);
        // A null pointer stands for no open tournament, which the pairings case refuses with 40
        // and the results case with 1.
        const Result<std::vector<int>> rounds = RoundPicker::roundsFor(c.request, c.open ? &data : nullptr);
        if (c.refusal) {
            ASSERT_FALSE(rounds.ok());
            EXPECT_EQ(rounds.failure().messageNumber, c.refusal);
        } else {
            ASSERT_TRUE(rounds.ok());
            EXPECT_EQ(rounds.value(), c.rounds);
        }
    }
}

TEST(RoundPicker, PickedRoundCountsBackFromEachReadersTop)
{
    const TournamentData data = tournament(5, 4);
    // The third line of a list topped by round 5 is round 3.
    EXPECT_EQ(RoundPicker::pickedRound(ListingRequest::PairingsByTable, data, 2), 3);
    // The same index means another round for results, counted from the completed rounds.
    EXPECT_EQ(RoundPicker::pickedRound(ListingRequest::ResultsByTable, data, 2), 2);
    EXPECT_EQ(RoundPicker::pickedRound(ListingRequest::PrintPairingsByPlayer, data, 0), 5);
    // An empty list counts as index -1.
    const TournamentData enrollment = tournament(0, 0, true);
    // No round is paired, so the top is 0, and 0 - (-1) gives round 1.
    EXPECT_EQ(RoundPicker::pickedRound(ListingRequest::PairingsByPlayer, enrollment, -1), 1);
    // Coverage rounds of results never pass the completed rounds.
    EXPECT_EQ(RoundPicker::coverageRound(ListingRequest::ResultsByPlayer, data, 5), 4);
    EXPECT_EQ(RoundPicker::coverageRound(ListingRequest::PairingsByTable, data, 5), 5);
}

TEST(RoundPicker, StandingsIndexZeroAlternatesBetweenLastRoundAndCurrent)
{
    const TournamentData data = tournament(5, 4);
    // The flag travels through the caller: false gives round 4 and returns true, and handing that
    // true back gives the current standings and returns false. Without passing it on, the pick
    // would not alternate.
    RoundPicker::StandingsPick first = RoundPicker::standingsPick(data, 0, false);
    EXPECT_EQ(first.kind, RoundPicker::StandingsPick::Kind::AfterRound);
    EXPECT_EQ(first.round, 4);
    EXPECT_TRUE(first.standingsNotCurrent);
    RoundPicker::StandingsPick second = RoundPicker::standingsPick(data, 0, first.standingsNotCurrent);
    EXPECT_EQ(second.kind, RoundPicker::StandingsPick::Kind::Current);
    EXPECT_FALSE(second.standingsNotCurrent);
    EXPECT_EQ(RoundPicker::standingsPick(data, 2, false).round, 2);
    TournamentData ratios = data;
    ratios.header.tiebreakerSystem = 0;
    EXPECT_EQ(RoundPicker::standingsPick(ratios, 1, false).kind, RoundPicker::StandingsPick::Kind::LastComputed);
}

TEST(RoundPicker, LineTextInEachLanguage)
{
    MessageCatalogue catalogue;
    EXPECT_EQ(RoundPicker::lineText(7, catalogue), QStringLiteral("Round 7"));
    catalogue.setLanguage(MessageCatalogue::Japanese);
    EXPECT_TRUE(RoundPicker::lineText(7, catalogue).startsWith(QStringLiteral(" 7 ")));
}

TEST(PageFrame, PagesHoldLinesPerPagePlusOneLines)
{
    struct Case
    {
        int linesPerPage;
        int bodyLines;
        std::vector<int> pageSizes;
    };
    // A page has linesPerPage + 1 lines, and 7 of them are taken before the body: 55 leaves 49
    // body lines, 43 leaves 37. So 100 lines split into 37, 37 and 26, and the last page has 26 +
    // 7 = 33.
    const Case cases[] = {
        {55, 49, {56}},          // exactly one full page: no page of header alone
        {55, 50, {56, 8}},       // the 50th body line starts page 2
        {43, 100, {44, 44, 33}}, // landscape
        {55, 0, {7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bodyLines);
        PageFrame frame({QStringLiteral("ZRL Scorvane 2.0.1c  Cup 1/5/2025"), QStringLiteral("9:00:00 AM"),
                         QStringLiteral("Page "), c.linesPerPage});
        PrintedListing listing{QStringLiteral("  Title"), QStringLiteral("Heading"), {}, true};
        for (int i = 1; i <= c.bodyLines; ++i)
            listing.body << QStringLiteral("line %1").arg(i);
        const PrintedDocument document = frame.frame(listing);
        std::vector<int> sizes;
        for (const QStringList &page : document.pages)
            sizes.push_back(static_cast<int>(page.size()));
        EXPECT_EQ(sizes, c.pageSizes);
        if (document.pages.size() > 1) {
            // The header is the second line of the page, and a one-digit page number is padded to
            // two characters.
            EXPECT_TRUE(document.pages[1][1].endsWith(QStringLiteral("Page  2 ")));
        }
    }
}

TEST(PageFrame, HeaderLinePlacesThePageNumberAtItsColumn)
{
    PageFrame frame({QStringLiteral("Title  Cup 1/5/2025"), QStringLiteral("9:00:00 AM"), QStringLiteral("Page "), 55});
    EXPECT_EQ(frame.headerLine(3, true).indexOf(QStringLiteral("Page  3 ")), 64);
    EXPECT_EQ(frame.headerLine(3, false).indexOf(QStringLiteral("Page  3 ")), 61);
    // A header already past the column continues on a line of its own.
    PageFrame longName({QString(70, QLatin1Char('x')), {}, QStringLiteral("Page "), 55});
    // Seventy characters already run past column 61, where the page number would start, so the
    // returned string contains a line break.
    EXPECT_EQ(longName.headerLine(1, false).split(QLatin1Char('\n')).size(), 2);
}

} // namespace
