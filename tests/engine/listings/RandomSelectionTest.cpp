// Random selection: table draws (sorted, never twice, at most the paired
// tables), player draws (active, enrolled, byes, start tables) and the
// printed draw.

#include "listings/RandomSelection.h"

#include "common/StandardRandom.h"
#include "engine/listings/ListingFixture.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace scv;
using scv::test::ListingFixture;

namespace {

// Round 1 of `players` players: table t seats 2t - 1 against 2t.
ListingFixture roundOne(int players)
{
    ListingFixture f(players);
    // The halving drops a remainder, so with an odd number of players the last one would get no
    // table.
    for (int t = 1; t <= players / 2; ++t)
        f.pair(1, t, 2 * t - 1, 2 * t);
    f.data.roundStatus.currentRound = 1;
    return f;
}

QStringList texts(const QList<RandomSelection::TableLine> &lines)
{
    QStringList list;
    for (const RandomSelection::TableLine &line : lines)
        list << line.text;
    return list;
}

} // namespace

TEST(RandomSelection, TableDrawsAreDifferentSortedAndBoundedByThePairedTables)
{
    ListingFixture f = roundOne(24);
    const RandomSelection selection(f.data, f.catalogue);
    ASSERT_EQ(selection.pairedTableCount(), 12);
    struct Case
    {
        int asked;
        int drawn;
    } cases[] = {{5, 5}, {12, 12}, {20, 12}};
    // Asking for 20 of 12 tables is not refused: the draw gives all 12.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        // The seed is the number asked for, so each case draws the same tables on every run.
        StandardRandom random(std::uint64_t(c.asked));
        const RandomSelection::Draw draw = selection.drawTables(c.asked, random);
        ASSERT_EQ(draw.tables.size(), c.drawn);
        QStringList sorted = texts(draw.tables);
        std::sort(sorted.begin(), sorted.end());
        // The order checked is that of the texts, compared character by character, not that of
        // numbers.
        EXPECT_EQ(texts(draw.tables), sorted);
        // A set drops repeated texts, so an unchanged size proves that no table was drawn twice.
        EXPECT_EQ(QSet<QString>(sorted.begin(), sorted.end()).size(), c.drawn);
        // Each table's players are those of the table.
        for (int i = 0; i < draw.tables.size(); ++i)
            EXPECT_EQ(draw.secondPlayers[i], draw.firstPlayers[i] + 1);
    }
    // Before any pairing: message 57; a count below 1: a beep.
    StandardRandom random(1);
    // The selection has paired tables here, so the beep comes from the count of 0 and not from a
    // missing pairing.
    EXPECT_EQ(selection.drawTables(0, random).notice.beep, true);
    ListingFixture unpaired(6);
    const RandomSelection::Draw refused = RandomSelection(unpaired.data, unpaired.catalogue).drawTables(1, random);
    EXPECT_EQ(refused.notice.message, 57);
    EXPECT_TRUE(refused.tables.isEmpty());
}

TEST(RandomSelection, APlayerDrawShowsHisTableOpponentOrBye)
{
    ListingFixture f = roundOne(6);
    // The offset is added to the table shown: players 5 and 6 sit at table 3, which must appear as
    // 103.
    f.data.header.tableOffset = 100;
    // Player 7 has the bye.
    f.data.players.resize(7);
    f.data.players[7].displayName = QStringLiteral("Player 07");
    f.data.players[7].membershipNumber = FileVariant::fromText(ListingFixture::pin(7));
    // The schedule was made for six players and needs room for the seventh. The loop then enters
    // the opponents anew, odd with the next even number: 1 with 2, 3 with 4, 5 with 6.
    f.data.schedule.reset(7, 3);
    for (int p = 1; p <= 6; ++p)
        f.data.schedule.setOpponent(1, p, p % 2 ? p + 1 : p - 1);
    f.data.schedule.setOpponent(1, 7, ByeOpponent);
    const RandomSelection selection(f.data, f.catalogue);
    bool sawBye = false;
    bool sawTable3 = false;
    // A draw cannot be steered to a given player, so many seeds are tried. The two flags checked
    // at the end make sure that the branches for the bye and for table 3 really ran.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        StandardRandom random(seed);
        const RandomSelection::Draw draw = selection.drawPlayer(RandomSelection::Kind::ActivePlayer, random);
        ASSERT_EQ(draw.firstPlayers.size(), 1);
        ASSERT_EQ(draw.tables.size(), 1);
        const int player = draw.firstPlayers.first();
        if (player == 7) {
            sawBye = true;
            EXPECT_EQ(draw.tables.first().text, QStringLiteral("Bye"));
            // A bye has a table entry with the text "Bye" but no second player, so the two lists
            // differ in length; look at secondPlayers before taking its first element.
            EXPECT_TRUE(draw.secondPlayers.isEmpty());
            const Printout printed = selection.print(draw, QStringLiteral("Header"), 55);
            ASSERT_TRUE(printed.document);
            EXPECT_EQ(
                printed.document->pages[0].mid(7, 2),
                (QStringList{QStringLiteral("                * ") + QStringLiteral(" 999  ") + selection.playerLine(7),
                             QStringLiteral("                        Bye")}));
        } else if (player == 5 || player == 6) {
            sawTable3 = true;
            EXPECT_EQ(draw.tables.first().text, QStringLiteral("103"));
            EXPECT_EQ(draw.secondPlayers.first(), player == 5 ? 6 : 5);
            const Printout printed = selection.print(draw, QStringLiteral("Header"), 55);
            ASSERT_TRUE(printed.document);
            // Reading with value() yields an empty text if the page is too short, so the check
            // fails without breaking off the whole run.
            EXPECT_EQ(printed.document->pages[0].value(3),
                      QStringLiteral("                  Active player selected, round 1"));
            // The opponent's line carries the table number too, whereas in a table draw the second
            // player's line starts blank.
            EXPECT_EQ(printed.document->pages[0].value(8),
                      QStringLiteral("                   103  ") + selection.playerLine(draw.secondPlayers.first()));
        }
    }
    EXPECT_TRUE(sawBye);
    EXPECT_TRUE(sawTable3);
    EXPECT_EQ(selection.playerLine(1), ListingFixture::pin(1).rightJustified(8) + QStringLiteral(" Player 01"));
}

TEST(RandomSelection, EnrolledDrawsTakeDroppedButNeverDeletedPlayers)
{
    ListingFixture f(4);
    f.data.players[1].status = 1;                          // dropped after round 1
    f.data.players[2].status = PlayerStatus::Deleted;      // 99
    f.data.players[3].status = PlayerStatus::Disqualified; // 101
    f.data.players[4].status = 1;
    const RandomSelection selection(f.data, f.catalogue);
    // Collects the players drawn over all seeds. Comparing the whole set below shows both that 2
    // and 3 were not drawn in these runs and that 1 and 4 each were.
    QSet<int> drawn;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        StandardRandom random(seed);
        // No active player left: the active draw falls back to the enrolled players.
        const RandomSelection::Draw draw = selection.drawPlayer(RandomSelection::Kind::ActivePlayer, random);
        ASSERT_EQ(draw.firstPlayers.size(), 1);
        // The draw reports the kind it really used, not the one asked for, so a heading made from
        // it can name the right group.
        EXPECT_EQ(draw.kind, RandomSelection::Kind::EnrolledPlayer);
        drawn.insert(draw.firstPlayers.first());
    }
    EXPECT_EQ(drawn, (QSet<int>{1, 4}));

    // Before pairing there is no table: printing beeps and prints nothing.
    StandardRandom random(1);
    // No pair was ever set in this fixture, so a player is drawn but has no table to go with it.
    const RandomSelection::Draw draw = selection.drawPlayer(RandomSelection::Kind::EnrolledPlayer, random);
    EXPECT_TRUE(draw.tables.isEmpty());
    const Printout printed = selection.print(draw, QStringLiteral("Header"), 55);
    EXPECT_FALSE(printed.document);
    EXPECT_TRUE(printed.notice.beep);
}

TEST(RandomSelection, PrintedTablesCarryBothPlayersAndBreakPages)
{
    ListingFixture f = roundOne(24);
    const RandomSelection selection(f.data, f.catalogue);
    StandardRandom random(9);
    // Drawing all 12 of 12 tables makes the result independent of the seed: tables 1 to 12 in
    // order, so the first page must begin with table 1 and players 1 and 2.
    const RandomSelection::Draw draw = selection.drawTables(12, random);
    const Printout printed = selection.print(draw, QStringLiteral("Header"), 20);
    ASSERT_TRUE(printed.document);
    const std::vector<QStringList> &pages = printed.document->pages;
    // Seven heading lines, then three lines a table until the count passes 18: four tables a page.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].value(3), QStringLiteral("                  Tables selected, round 1"));
    EXPECT_EQ(pages[0].value(5), QStringLiteral("                  Table Players"));
    EXPECT_EQ(pages[0].value(7), QStringLiteral("                     1  ") + selection.playerLine(1));
    EXPECT_EQ(pages[0].value(8), QStringLiteral("                        ") + selection.playerLine(2));
    // The count goes 7, 10, 13, 16, 19 and passes 18 after the fourth table, so this page has 19
    // lines; twelve tables at four a page make the three pages.
    EXPECT_EQ(pages[0].size(), 7 + 4 * 3);
}
