/*
 * Checks the printed player lists and the master lists on small tournaments built in memory. Tests
 * set fields directly in the data of a ListingFixture, pass its context to a list function and
 * examine the returned Printout or grid. A Printout holds either a document with pages of lines
 * or, when there is nothing to print, a notice with a message number or a beep. Players, pods,
 * pre-registrations and teams are indexed from 1, the members of a team from 0.
 */
#include "ListingFixture.h"
#include "listings/MasterLists.h"
#include "listings/PrintedPlayerLists.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace scv;
using scv::test::ListingFixture;

namespace {

// The lines of every page after the page header and the title block.
QStringList bodyOf(const Printout &printout, int headerLines = 7)
{
    QStringList lines;
    // A refused printout gives no lines, so a check that a name is absent would pass on it too;
    // pair such a check with one for a name that must be there.
    if (!printout.document)
        return lines;
    // The heading is cut from every page, not just the first. The count must fit the list: the
    // awarded byes below have 6 such lines, not 7.
    for (const QStringList &page : printout.document->pages)
        lines += page.mid(headerLines);
    return lines;
}

// Matches any part of a line, so "Player 03" is also found in "Player 03 (3)".
bool mentions(const QStringList &lines, const QString &text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(text); });
}

TEST(PrintedPlayerLists, DeletedPlayersAreLeftOutDisqualifiedOnesListed)
{
    ListingFixture f(3);
    // All three players qualify for all three lists, which leaves the status as the only reason
    // for one to be missing.
    for (int n = 1; n <= 3; ++n) {
        f.data.players[n].country = QStringLiteral("US");
        f.data.players[n].proFlag = 1;
        f.data.players[n].awardedByes = 1;
    }
    f.data.players[2].status = PlayerStatus::Deleted;
    f.data.players[3].status = PlayerStatus::Disqualified;
    for (const Printout &printout : {printPlayersByCountry(f.context()), printPlayersWithProFlag(f.context())}) {
        const QStringList body = bodyOf(printout);
        EXPECT_TRUE(mentions(body, QStringLiteral("Player 03")));
        EXPECT_FALSE(mentions(body, QStringLiteral("Player 02")));
    }
    const QStringList byes = bodyOf(printAwardedByes(f.context()), 6);
    // The 3 in brackets is not the number of byes, which is 1 for everyone here.
    EXPECT_TRUE(mentions(byes, QStringLiteral("Player 03 (3)")));
    EXPECT_FALSE(mentions(byes, QStringLiteral("Player 02")));

    // Nothing to print: each list says so in its own way.
    ListingFixture empty(2);
    // The fixture does have two players, but neither has the flag nor an awarded bye; it is the
    // lists that are empty, not the tournament.
    EXPECT_FALSE(printPlayersWithProFlag(empty.context()).document);
    EXPECT_TRUE(printPlayersWithProFlag(empty.context()).notice.beep);
    const Printout none = printAwardedByes(empty.context());
    EXPECT_FALSE(none.document);
    EXPECT_EQ(none.notice.message, 205);
    EXPECT_TRUE(printPlayersByCircuitPoints(empty.context()).document); // headings alone
}

TEST(PrintedPlayerLists, CircuitPointsHighestFirstForPlayersLowestFirstForPreRegistrations)
{
    ListingFixture f(3);
    f.data.header.circuitSeededElimination = true;
    // Neither ascending nor descending, so a list left in entry order fails both checks. Players
    // must come as 40, 12, 7 (numbers 2, 1, 3), pre-registrations as 7, 12, 40 (numbers 3, 1, 2).
    const int points[] = {12, 40, 7};
    f.data.preRegistrations.resize(3);
    for (int n = 1; n <= 3; ++n) {
        f.data.players[n].startPoints = points[n - 1];
        // The points of a pre-registration are kept in its number field; the order checked below
        // rests on it.
        f.data.preRegistrations[n].number = points[n - 1];
        f.data.preRegistrations[n].displayName = QStringLiteral("Waiting %1").arg(n);
    }
    const QStringList players = bodyOf(printPlayersByCircuitPoints(f.context()));
    ASSERT_EQ(players.size(), 3);
    // The points end in column 10, and the name is padded to 30 columns: nine characters and 21
    // spaces, with the membership number following directly.
    EXPECT_EQ(players[0],
              QStringLiteral("        40 Player 02") + QString(21, QLatin1Char(' ')) + ListingFixture::pin(2));
    EXPECT_TRUE(players[2].contains(QStringLiteral("Player 03")));
    const QStringList waiting = bodyOf(printPreRegistrations(f.context(), PrintedPreRegistrations::ByCircuitPoints));
    ASSERT_EQ(waiting.size(), 3);
    // The leading 3 is the place in the pre-registration table, not the points, which are 7 for
    // this entry.
    EXPECT_TRUE(waiting[0].startsWith(QStringLiteral("   3 Waiting 3")));
    EXPECT_TRUE(waiting[2].startsWith(QStringLiteral("   2 Waiting 2")));
}

TEST(PrintedPlayerLists, ByNameWithPairingOnEnrollmentListsThePairedOnly)
{
    ListingFixture f(4);
    f.data.header.pairingOnEnrollment = 1;
    // Round 1, table 1, players 1 and 3. Players 2 and 4 stay unpaired and must drop out of the
    // list, leaving two lines.
    f.pair(1, 1, 1, 3);
    const QStringList body = bodyOf(printPlayersByName(f.context(), false));
    EXPECT_EQ(body.size(), 2);
    EXPECT_FALSE(mentions(body, QStringLiteral("Player 02")));
}

TEST(PrintedPlayerLists, FivePodsPrintInPairsAndTheLastAlone)
{
    ListingFixture f(10);
    f.data.roundStatus.draftPods = 1;
    f.data.pods.reset(5);
    for (int pod = 1; pod <= 5; ++pod) {
        // The seats of a pod are consecutive columns starting at FirstSeat, filled with player
        // numbers: pod 3 gets players 5 and 6. SeatedCount must agree with the seats filled.
        f.data.pods.setItem(pod, PodTable::SeatedCount, 2);
        f.data.pods.setItem(pod, PodTable::FirstSeat, 2 * pod - 1);
        f.data.pods.setItem(pod, PodTable::FirstSeat + 1, 2 * pod);
    }
    const QStringList body = bodyOf(printPlayersByPod(f.context()));
    // Pods stand side by side, 1 with 2 and 3 with 4, each pair closed by an empty line. The fifth
    // has no neighbour, and its lines end after the name without padding.
    EXPECT_EQ(body, (QStringList{QStringLiteral("  1 Player 01                         2 Player 03"),
                                 QStringLiteral("    Player 02                           Player 04"), QString(),
                                 QStringLiteral("  3 Player 05                         4 Player 07"),
                                 QStringLiteral("    Player 06                           Player 08"), QString(),
                                 QStringLiteral("  5 Player 09"), QStringLiteral("    Player 10"), QString()}));
    // With no pods left the list is refused with a message instead of printing headings alone.
    f.data.pods.reset(0);
    EXPECT_EQ(printPlayersByPod(f.context()).notice.message, 839);
}

TEST(MasterLists, NumbersAreCompletedOrRefusedAndEventInformationChecked)
{
    ListingFixture f(3);
    f.data.players[1].membershipNumber = FileVariant::fromNumber(1234567);
    f.data.players[2].status = PlayerStatus::Deleted;
    f.data.players[2].membershipNumber = FileVariant::fromText(QStringLiteral("JOE001"));
    // Completion changes the data in place: the seven-digit number of player 1 becomes eight
    // characters long. The text number of player 2 does not count because that player is deleted.
    EXPECT_EQ(completeMasterListNumbers(f.data), 0);
    EXPECT_EQ(f.data.players[1].membershipNumber.toString().size(), 8);
    f.data.players[3].membershipNumber = FileVariant::fromText(QStringLiteral("JOE002"));
    // The same kind of text number on a player who is not deleted is refused, and the result rises
    // from 0 to 1.
    EXPECT_EQ(completeMasterListNumbers(f.data), 1);

    TournamentHeader h;
    h.organizerNumber = FileVariant::fromNumber(12345678);
    h.sanctioningNumber = QStringLiteral("01-02-12345");
    h.country = QStringLiteral("us");
    h.postalCode = FileVariant::fromNumber(9999);
    // Only the postal code changes between this check and the next: for "us", in small letters
    // too, 9999 counts as missing and 10001 does not.
    EXPECT_TRUE(masterListEventInformationMissing(h));
    h.postalCode = FileVariant::fromNumber(10001);
    EXPECT_FALSE(masterListEventInformationMissing(h));
    h.country = QStringLiteral("DE");
    h.postalCode = FileVariant::fromNumber(0);
    // For another country the postal code is not demanded, so even 0 passes.
    EXPECT_FALSE(masterListEventInformationMissing(h));
}

TEST(MasterLists, ClanCodesOfOtherLengthsShowXX)
{
    ListingFixture f(2);
    // With this format code the second column of the grid, index 1, holds the clan codes.
    f.data.header.formatCode = 76;
    f.data.players[1].code = QStringLiteral("AB");
    f.data.players[2].code = QStringLiteral("ABC");
    const ListingGrid grid = buildMasterList(f.context());
    ASSERT_EQ(grid.columnCount(), 6);
    EXPECT_EQ(grid.columns[1].heading, QStringLiteral("Clan"));
    // Two characters are shown as they are; the three of "ABC" are replaced as a whole, not
    // shortened to "AB".
    EXPECT_EQ(test::columnTexts(grid, 1), (QStringList{QStringLiteral("AB"), QStringLiteral("XX")}));
}

TEST(MasterLists, TeamMasterListOfPreRegisteredTeamsAlone)
{
    ListingFixture f(0);
    f.data.header.teamEvent = 1;
    f.data.header.teamSize = 2;
    f.data.preRegisteredTeams.resize(1);
    PreRegisteredTeam &team = f.data.preRegisteredTeams[1];
    team.name = QStringLiteral("Hares");
    team.country = QStringLiteral("SWE");
    team.members[0] = {FileVariant::fromNumber(12345678), QStringLiteral("Mia"), QStringLiteral("Aho")};
    team.members[1] = {FileVariant::fromNumber(0), QStringLiteral("Nea"), QStringLiteral("Berg")};
    // The first flag brings in the pre-registered teams. Without it this tournament has no team to
    // list, and the call is refused.
    EXPECT_EQ(printTeamMasterList(f.context(), false, false).notice.message, 647);
    const Printout printout = printTeamMasterList(f.context(), true, false);
    ASSERT_TRUE(printout.document);
    ASSERT_EQ(printout.document->pages.size(), 1u);
    const QStringList page = printout.document->pages.front();
    EXPECT_EQ(page.at(3), QStringLiteral("                     pre registered teams"));
    // A three-letter country names no country; the member without a number is left out.
    EXPECT_EQ(page.at(5), QStringLiteral("   1 Hares                       "));
    // The team's block is its sponsor line, one line for each listed member and a closing empty
    // line. Only Mia Aho has a number, so the block is three lines long.
    EXPECT_EQ(page.mid(6, 3), (QStringList{QStringLiteral("     City, State, Sponsor: N/A, N/A, N/A"),
                                           QStringLiteral("      A Aho, Mia"), QString()}));
}

} // namespace
