/*
 * Checks the player lists and pre-registration lists: who is listed, in which order, and which
 * remarks, marks and counts stand in the cells. Each test starts from a ListingFixture, changes
 * the few fields its rule depends on and builds the list from a fresh context. Columns are then
 * read by position through columnTexts, so a moved column breaks these tests. Some lists end in
 * empty rows, which is why several comparisons stop after the filled ones.
 */
#include "listings/PlayerLists.h"

#include "ListingFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace scv;
using scv::test::columnTexts;
using scv::test::ListingFixture;

namespace {

TEST(PlayerLists, SingleEliminationByNameListsTheActiveWhileMasterListListsEveryone)
{
    ListingFixture f(4);
    f.data.header.singleElimination = true;
    // Player 1 is renamed to sort last, which tells an order by name from one by number.
    f.data.players[1].displayName = QStringLiteral("Zed");
    // A plain number is the round after which the player dropped; the master list shows it as
    // "Drop / 1".
    f.data.players[2].status = 1;
    f.data.players[3].status = PlayerStatus::Deleted;
    const PlayerListing byName = buildPlayerList(f.context(), PlayerList::ByName);
    // Players 1 and 4 remain: 2 has dropped and 3 is deleted.
    EXPECT_EQ(byName.grid.caption, QStringLiteral("2 active players left at 10:00:00 AM"));
    EXPECT_EQ(columnTexts(byName.grid, 1), (QStringList{QStringLiteral("Player 04"), QStringLiteral("Zed")}));
    EXPECT_EQ(byName.widthTwips, 7500);

    const PlayerListing master = buildPlayerList(f.context(), PlayerList::MasterList);
    EXPECT_EQ(master.grid.caption, QStringLiteral("Master List for event Spring Open at 10:00:00 AM"));
    EXPECT_EQ(columnTexts(master.grid, 1), (QStringList{QStringLiteral("Player 02"), QStringLiteral("Player 03"),
                                                        QStringLiteral("Player 04"), QStringLiteral("Zed")}));
    // Remarks follow the same name order as the column above, so the two active players give the
    // empty cells at the end.
    EXPECT_EQ(columnTexts(master.grid, 5),
              (QStringList{QStringLiteral("Drop / 1"), QStringLiteral("Deleted"), QString(), QString()}));
}

TEST(PlayerLists, RemarksOfTheLastRoundDifferBetweenTheLists)
{
    // Four rounds, so that status 4 below means the last round.
    ListingFixture f(3, 4);
    f.data.roundStatus.draftPods = 1;
    f.data.pods.reset(1);
    f.data.pods.setItem(1, PodTable::SeatedCount, 3);
    // Player n takes seat n, which keeps the pod list in player order.
    for (int seat = 1; seat <= 3; ++seat)
        f.data.pods.setItem(1, PodTable::FirstSeat + seat - 1, seat);
    f.data.players[1].status = 4;                       // dropped after the last round
    f.data.players[2].status = PlayerStatus::MissedCut; // 77
    // Status 100 leaves the remark empty in the master list but reads "Removed" in the pod list,
    // while the drop after round 4 reads "Removed" in the first and "Drop / 4" in the second.
    f.data.players[3].status = 100;
    EXPECT_EQ(columnTexts(buildPlayerList(f.context(), PlayerList::MasterList).grid, 5),
              (QStringList{QStringLiteral("Removed"), QStringLiteral("Missed the cut"), QString()}));
    EXPECT_EQ(columnTexts(buildPlayerList(f.context(), PlayerList::ByPod).grid, 6).mid(0, 3),
              (QStringList{QStringLiteral("Drop / 4"), QStringLiteral("Missed the cut"), QStringLiteral("Removed")}));
}

TEST(PlayerLists, PairingOnEnrollmentLeavesOutPlayersWithoutARoundOneOpponent)
{
    ListingFixture f(4);
    f.data.header.pairingOnEnrollment = 1;
    f.pair(1, 1, 1, 2);
    // A bye counts as an opponent, so player 3 stays listed; player 4 has neither and is left out.
    f.data.schedule.setOpponent(1, 3, ByeOpponent);
    for (PlayerList list : {PlayerList::MasterList, PlayerList::ByName, PlayerList::ByPin}) {
        SCOPED_TRACE(static_cast<int>(list));
        const ListingGrid grid = buildPlayerList(f.context(), list).grid;
        const QStringList numbers = columnTexts(grid, 0);
        // Numbers are padded to four characters, so a search for a bare "4" would find nothing and
        // prove nothing.
        EXPECT_FALSE(numbers.contains(QStringLiteral("   4")));
        EXPECT_TRUE(numbers.contains(QStringLiteral("   3")));
        // Lists sized for every player end with an empty row.
        EXPECT_EQ(numbers.last().isEmpty(), list != PlayerList::ByName);
    }
}

TEST(PlayerLists, ByPinMarksNumbersThatCannotBeOrRepeat)
{
    ListingFixture f(5);
    const QString valid = ListingFixture::pin(1);
    QString wrong = valid;
    // Changes the leading check digit to one that surely differs: 1 becomes 2, anything else
    // becomes 1.
    wrong[0] = wrong[0] == u'1' ? u'2' : u'1';
    f.data.players[1].membershipNumber = FileVariant::fromText(valid);
    f.data.players[2].membershipNumber = FileVariant::fromText(valid);
    f.data.players[3].membershipNumber = FileVariant::fromText(wrong);
    // A short number stored as a number is padded to eight characters and gets no asterisks.
    f.data.players[4].membershipNumber = FileVariant::fromNumber(12345);
    f.data.players[5].membershipNumber = FileVariant::fromText(QStringLiteral("JOE001"));
    const PlayerListing listing = buildPlayerList(f.context(), PlayerList::ByPin);
    EXPECT_TRUE(listing.pinsFlagged);
    const QStringList cells = columnTexts(listing.grid, 3);
    EXPECT_TRUE(cells.contains(QStringLiteral("   12345")));
    EXPECT_TRUE(cells.contains(QLatin1Char('*') + wrong + QLatin1Char('*')));
    EXPECT_TRUE(cells.contains(QStringLiteral("*JOE001*")));
    // Of two players with the same number one is shown plain and the other marked.
    EXPECT_EQ(cells.count(valid), 1);
    EXPECT_EQ(cells.count(QLatin1Char('*') + valid + QLatin1Char('*')), 1);

    // Players 3 and 5 keep their marked numbers, yet the flag goes out once the repeat is gone:
    // pinsFlagged answers to repeated numbers here, not to impossible ones.
    f.data.players[2].membershipNumber = FileVariant::fromText(ListingFixture::pin(2));
    EXPECT_FALSE(buildPlayerList(f.context(), PlayerList::ByPin).pinsFlagged);
}

TEST(PlayerLists, ByTeamCountsTheSeatedMembersOfEachTeam)
{
    ListingFixture f(5);
    f.data.header.teamEvent = 1;
    f.data.header.teamSize = 3;
    f.data.teams.resize(2);
    f.data.teams[1] = TeamRecord{};
    f.data.teams[1].name = QStringLiteral("Owls");
    f.data.teams[1].country = QStringLiteral("NO");
    f.data.teams[1].seatA = 1;
    f.data.teams[1].seatC = 3; // seat B empty
    f.data.teams[2].name = QStringLiteral("Elks");
    f.data.teams[2].seatA = 4;
    f.data.teams[2].seatB = 5;
    f.data.teams[2].seatC = 2;
    const ListingGrid grid = buildPlayerList(f.context(), PlayerList::ByTeam).grid;
    // The team number stands on the first row of each team. Owls fill two rows and Elks three; the
    // empty seat B gets no row.
    EXPECT_EQ(columnTexts(grid, 0).mid(0, 5),
              (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2"), QString(), QString()}));
    EXPECT_EQ(columnTexts(grid, 3).mid(0, 5),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("C")}));
    // The two-letter "NO" becomes "NOR" through the countryCode3 function that the fixture puts in
    // the context.
    EXPECT_EQ(columnTexts(grid, 6).at(0), QStringLiteral("NOR"));
    // The last column gives the name on a team's first row and the count on its last, with "  *"
    // between. Two members against a team size of 3 add "Att !" to the count.
    EXPECT_EQ(columnTexts(grid, 7).mid(0, 5),
              (QStringList{QStringLiteral("Owls"), QStringLiteral("2 Players Att !"), QStringLiteral("Elks"),
                           QStringLiteral("  *"), QStringLiteral("3 Players")}));
}

TEST(PlayerLists, AgeGroupsCountOnTheLastRowOfEachGroup)
{
    ListingFixture f(4);
    f.data.header.ageModifiedSwiss = 1;
    // Sorted, the groups are 1, 2, 2, 3; the first row of group 2 stays empty and the second
    // carries "2 Players".
    const int groups[] = {2, 1, 3, 2};
    for (int n = 1; n <= 4; ++n)
        f.data.players[n].groupOrSeat = groups[n - 1];
    const ListingGrid grid = buildPlayerList(f.context(), PlayerList::ByAgeGroup).grid;
    EXPECT_EQ(columnTexts(grid, 0).mid(0, 4),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(columnTexts(grid, 5).mid(0, 4), (QStringList{QStringLiteral("1 Players"), QString(),
                                                           QStringLiteral("2 Players"), QStringLiteral("1 Players")}));
}

TEST(PlayerLists, WithProFlagWithoutOneListsNothing)
{
    ListingFixture f(2);
    const PlayerListing listing = buildPlayerList(f.context(), PlayerList::WithProFlag);
    EXPECT_TRUE(listing.nothingListed);
    // The grid still has a row for each of the two players, so nothingListed, not the row count,
    // tells that the list is empty.
    EXPECT_EQ(listing.grid.rows.size(), 2u);
    // The search ignores case and accepts part of a name. Both players fit "player 0" and the
    // lower number is returned; 0 means no match, as players count from 1.
    EXPECT_EQ(firstPlayerNamed(f.data, QStringLiteral("player 0")), 1);
    EXPECT_EQ(firstPlayerNamed(f.data, QStringLiteral("Nobody")), 0);
}

// Three equal names with 0, 2 and 1 byes and one entry without a country, chosen to bring out the
// repeat mark, the order by byes and the place of an empty country.
ListingFixture withPreRegistrations()
{
    ListingFixture f(2);
    const char *names[] = {"Lee, Ann", "Lee, Ann", "Lee, Ann", "Moss, Cy", "Adams, Bo"};
    const int byes[] = {0, 2, 1, 1, 0};
    const char *countries[] = {"DE", "DE", "DE", "", "US"};
    f.data.preRegistrations.resize(5);
    for (int n = 1; n <= 5; ++n) {
        // Records count from 1, the arrays above from 0.
        PreRegistration &p = f.data.preRegistrations[n];
        p.number = n;
        p.displayName = QString::fromLatin1(names[n - 1]);
        p.awardedByes = byes[n - 1];
        p.country = QString::fromLatin1(countries[n - 1]);
        // Numbers made from 11 to 15 stay clear of the fixture's own players, who have those made
        // from 1 and 2.
        p.membershipNumber = FileVariant::fromText(ListingFixture::pin(10 + n));
    }
    return f;
}

TEST(PreRegistrationLists, KeysMarksAndSelections)
{
    ListingFixture f = withPreRegistrations();
    const ListingGrid byName = buildPreRegistrationList(f.context(), PreRegistrationList::ByName).grid;
    EXPECT_EQ(byName.caption, QStringLiteral("Pre-registered players not yet enrolled"));
    // Of the three equal names the middle row carries the mark.
    EXPECT_EQ(columnTexts(byName, 1),
              (QStringList{QStringLiteral("Adams, Bo"), QStringLiteral("Lee, Ann"), QStringLiteral("* Lee, Ann"),
                           QStringLiteral("Lee, Ann"), QStringLiteral("Moss, Cy")}));

    const ListingGrid byes = buildPreRegistrationList(f.context(), PreRegistrationList::AwardedByes).grid;
    // Entries without byes are left out. The rest are ordered by byes, then by name: Lee 1, Moss
    // 1, Lee 2.
    EXPECT_EQ(columnTexts(byes, 1),
              (QStringList{QStringLiteral("Lee, Ann"), QStringLiteral("Moss, Cy"), QStringLiteral("Lee, Ann")}));
    EXPECT_EQ(columnTexts(byes, 4), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));

    const ListingGrid country = buildPreRegistrationList(f.context(), PreRegistrationList::ByCountry).grid;
    // The empty country sorts ahead of "DE" and "US".
    EXPECT_EQ(columnTexts(country, 1).first(), QStringLiteral("Moss, Cy"));

    // With pairing on enrollment a number paired in round 1 drops out of
    // by Name, but not out of by Country.
    f.data.header.pairingOnEnrollment = 1;
    f.pair(1, 1, 1, 2);
    // Numbers 1 and 2 are now paired, which leaves 5 - 2 = 3 rows.
    EXPECT_EQ(buildPreRegistrationList(f.context(), PreRegistrationList::ByName).grid.rows.size(), 3u);
    EXPECT_EQ(buildPreRegistrationList(f.context(), PreRegistrationList::ByNumber).grid.rows.size(), 3u);
    EXPECT_EQ(buildPreRegistrationList(f.context(), PreRegistrationList::ByCountry).grid.rows.size(), 5u);

    const PlayerListing pro = buildPreRegistrationList(f.context(), PreRegistrationList::WithProFlag);
    EXPECT_TRUE(pro.nothingListed);
    EXPECT_EQ(pro.grid.columns[2].heading, QStringLiteral("Pro"));
    EXPECT_EQ(pro.grid.columns[3].heading, QString()); // not sanctioned
    // As with the player list, the rows remain although nothing is listed, and the round 1 pairing
    // does not shorten them.
    EXPECT_EQ(pro.grid.rows.size(), 5u);
}

} // namespace
