// What a change of the records changes in a listing shown: the splices the
// report, the pairings by table, the player lists and the master list give,
// laid onto the listing as it was, make the listing built anew from the
// records as they are now, row for row.

#include "ListingFixture.h"
#include "listings/MasterLists.h"
#include "listings/PairingsByTableListing.h"
#include "listings/PlayerLists.h"
#include "listings/TournamentReport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace scv;
using namespace scv::test;

namespace {

// The splices laid onto listing, each naming rows of the listing before any.
ListingGrid spliced(ListingGrid listing, ListingSplices splices)
{
    // The splices are taken from the last to the first because each names rows of the untouched
    // listing. Laid on first, a splice at row 2 that takes one row and gives three would push the
    // old row 5 to row 7, and a later splice at row 5 would hit the wrong row. This counts on the
    // splices coming in ascending order without overlap.
    for (auto splice = splices.rbegin(); splice != splices.rend(); ++splice) {
        // A splice with removed at 0 erases an empty range and so only inserts; one without rows
        // only removes.
        listing.rows.erase(listing.rows.begin() + splice->first,
                           listing.rows.begin() + splice->first + splice->removed);
        // The position is worked out from begin() again, since the erase may have invalidated
        // earlier iterators.
        listing.rows.insert(listing.rows.begin() + splice->first, splice->rows.begin(), splice->rows.end());
    }
    return listing;
}

// Two grids with equal lines agree in the order of their rows and in the text and player number of
// each cell; nothing else of the grid takes part in the comparison.
QStringList linesOf(const ListingGrid &grid)
{
    QStringList lines;
    for (const ListingGrid::Row &row : grid.rows) {
        QStringList cells;
        for (const ListingCell &cell : row)
            cells << cell.text + QLatin1Char('@') + QString::number(cell.player);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// Eight players, round 1 played, round 2 paired with table 1's result in.
ListingFixture twoRounds()
{
    ListingFixture f(8, 3);
    f.data.schedule.resize(10, 3); // room for a late entry
    f.data.header.sanctioned = 1;
    f.data.header.sanctioningNumber = QStringLiteral("01-02-00345");
    f.data.roundStatus.currentRound = 2;
    f.data.roundStatus.roundsCompleted = 1;
    // Table t seats players 2t-1 and 2t, and the odd one wins 2-0: table 3 has 5 against 6.
    for (int t = 1; t <= 4; ++t)
        f.pair(1, t, 2 * t - 1, 2 * t, 2, 0);
    // The winners of round 1 meet at tables 1 and 2, the losers at 3 and 4. Player 1 beats player
    // 3 by 2-1; the other three tables have no games entered.
    f.pair(2, 1, 1, 3, 2, 1).pair(2, 2, 5, 7).pair(2, 3, 2, 4).pair(2, 4, 6, 8);
    // The points are set by hand to agree with the games of round 1: 3 for each odd number, 0 for
    // each even one.
    for (int p = 1; p <= 8; ++p) {
        f.data.schedule.setMatchPoints(1, p, p % 2 == 1 ? 3 : 0);
        f.data.players[p].points = p % 2 == 1 ? 3 : 0;
    }
    // Player 1's win in round 2 stands in the schedule only; his total stays at the 3 points of
    // round 1, the one round completed.
    f.data.schedule.setMatchPoints(2, 1, 3);
    return f;
}

// One edit of the records and what it reaches. The rounds, tables and players are written by hand
// for the tests of the pairings and player lists; the report and master list tests work the reach
// out by comparing the records before and after.
struct Change
{
    const char *what;
    // Run on the fixture's records after the listing shown has been built from them.
    std::function<void(TournamentData &)> make;
    QList<int> rounds; // the rounds whose tables or schedules changed
    // Tables changed through their players are not named here; the pairings test finds those
    // itself.
    QList<int> tables; // of round 2
    QList<int> players;
    // Players enrolled or gone: the lists by name and the pairings are
    // built anew.
    bool countChanges = false;
};

const QList<Change> &changes()
{
    // setValue takes round, item, table and value: the first entry gives player 7 two games
    // against player 5 at table 2 of round 2.
    static const QList<Change> all = {
        {"a result entered",
         [](TournamentData &d) { d.matches.setValue(2, MatchTable::GamesWonB, 2, 2); },
         {2},
         {2},
         {}},
        {"a result taken back",
         [](TournamentData &d) {
             // Only the games go back to 0; player 1's 3 match points for round 2 stay in the
             // schedule.
             for (int item : {MatchTable::GamesWonA, MatchTable::GamesWonB})
                 d.matches.setValue(2, item, 1, 0);
         },
         {2},
         {1},
         {}},
        {"a correction of round 1",
         [](TournamentData &d) { d.matches.setValue(1, MatchTable::GamesWonB, 3, 1); },
         {1},
         {},
         {}},
        {"a name that sorts first",
         [](TournamentData &d) { d.players[6].displayName = QStringLiteral("Aaberg, Ann"); },
         {},
         {},
         {6}},
        {"a name that sorts last",
         [](TournamentData &d) { d.players[2].displayName = QStringLiteral("Zorn, Zed"); },
         {},
         {},
         {2}},
        {"a name that keeps its place",
         [](TournamentData &d) { d.players[4].displayName = QStringLiteral("Player 04b"); },
         {},
         {},
         {4}},
        {"a membership number",
         [](TournamentData &d) { d.players[5].membershipNumber = FileVariant::fromText(ListingFixture::pin(55)); },
         {},
         {},
         {5}},
        {"a player deleted", [](TournamentData &d) { d.players[7].status = PlayerStatus::Deleted; }, {}, {}, {7}},
        {"a late entry with a bye in round 1",
         [](TournamentData &d) {
             // Appended to eight players numbered from 1, the late entry becomes number 9. Only
             // the player list grows here, so the schedule must already have room for that number.
             PlayerRecord late;
             late.displayName = QStringLiteral("Late, Lena");
             late.membershipNumber = FileVariant::fromText(ListingFixture::pin(9));
             d.players.append(late);
             d.schedule.setOpponent(1, 9, ByeOpponent);
             d.schedule.setMatchPoints(1, 9, 3);
         },
         {1},
         {},
         {9},
         true},
        {"the last player gone, his table no longer counted",
         [](TournamentData &d) { d.players.resize(7); },
         {},
         {},
         {8},
         true},
        {"a seated player's points", [](TournamentData &d) { d.schedule.setMatchPoints(1, 3, 0); }, {1}, {}, {}},
    };
    return all;
}

} // namespace

// The report: the count row and the rounds the change reaches, worked out
// from the change of the records as the window is given it; the outcomes
// read from the games and from the points.
TEST(ListingChangesTest, reportRounds)
{
    // Both ways are needed because some changes touch one source only: a result entered alters
    // games but no match points, while the last change takes player 3's points for round 1 and
    // leaves his 2-0 standing.
    for (const int tiebreakers : {1, 0}) {
        for (const Change &change : changes()) {
            SCOPED_TRACE(std::string(change.what) + (tiebreakers == 1 ? " by games" : " by points"));
            ListingFixture f = twoRounds();
            // Set before the listing and the copy of the records are made, so that it does not
            // count as a change of the header, for which the report gives no splices.
            f.data.header.tiebreakerSystem = tiebreakers;
            const ListingGrid shown = TournamentReport::screen(f.context(), {});
            // A full copy, since the change is made in place and the comparison needs both states.
            const TournamentData before = f.data;
            change.make(f.data);
            const std::optional<ListingSplices> splices =
                TournamentReport::screenChanges(f.context(), shown, RecordsChange::between(before, f.data));
            ASSERT_TRUE(splices.has_value());
            EXPECT_EQ(linesOf(spliced(shown, *splices)), linesOf(TournamentReport::screen(f.context(), {})));
        }
    }
}

// The header read anew: the report is built anew.
TEST(ListingChangesTest, reportBuiltAnewForTheHeader)
{
    ListingFixture f = twoRounds();
    const ListingGrid shown = TournamentReport::screen(f.context(), {});
    const TournamentData before = f.data;
    f.data.header.sanctioningNumber = QStringLiteral("01-02-00346");
    EXPECT_FALSE(
        TournamentReport::screenChanges(f.context(), shown, RecordsChange::between(before, f.data)).has_value());
}

TEST(ListingChangesTest, pairingsByTableRows)
{
    for (const Change &change : changes()) {
        SCOPED_TRACE(change.what);
        if (change.rounds.contains(1) || change.countChanges)
            continue; // another round than the one listed: built anew
        ListingFixture f = twoRounds();
        const ListingGrid shown = buildPairingsByTable(f.context(), 2);
        change.make(f.data);
        QList<int> tables = change.tables;
        // A change of a player reaches the table he sits at in round 2: for player 6 that is table
        // 4, for player 5 table 2.
        for (int player : change.players) {
            for (int t = 1; t <= 4; ++t) {
                if (f.data.matches.value(2, MatchTable::PlayerA, t) == player ||
                    f.data.matches.value(2, MatchTable::PlayerB, t) == player)
                    tables << t;
            }
        }
        const std::optional<ListingSplices> splices =
            pairingsByTableChanges(f.context(), 2, ListingRequest::PairingsByTable, shown, tables);
        ASSERT_TRUE(splices.has_value());
        EXPECT_EQ(linesOf(spliced(shown, *splices)), linesOf(buildPairingsByTable(f.context(), 2)));
    }
}

TEST(ListingChangesTest, pairingsByTableBuiltAnewForAnotherPair)
{
    ListingFixture f = twoRounds();
    const ListingGrid shown = buildPairingsByTable(f.context(), 2);
    // Players 7 and 8 trade seats, giving 5 against 8 and 6 against 7. Even with both tables
    // named, no splices are given.
    f.data.matches.setValue(2, MatchTable::PlayerB, 2, 8);
    f.data.matches.setValue(2, MatchTable::PlayerB, 4, 7);
    EXPECT_FALSE(pairingsByTableChanges(f.context(), 2, ListingRequest::PairingsByTable, shown, {2, 4}).has_value());
}

TEST(ListingChangesTest, playerListsMoveTheRowOfTheOneChanged)
{
    for (const PlayerList list : {PlayerList::ByName, PlayerList::MasterList}) {
        for (const Change &change : changes()) {
            // Results and points name no player and are passed over, which leaves the three
            // renamings, the membership number and the deletion.
            if (change.players.size() != 1 || change.countChanges)
                continue;
            SCOPED_TRACE(std::string(change.what) + (list == PlayerList::ByName ? " by name" : " master"));
            ListingFixture f = twoRounds();
            const ListingGrid shown = buildPlayerList(f.context(), list).grid;
            change.make(f.data);
            // A new name can take the row out at one place and put it in at another, so the whole
            // list is compared, not just the player's row.
            const std::optional<ListingSplices> splices = playerListChanges(f.context(), list, shown, change.players);
            ASSERT_TRUE(splices.has_value());
            EXPECT_EQ(linesOf(spliced(shown, *splices)), linesOf(buildPlayerList(f.context(), list).grid));
        }
    }
}

TEST(ListingChangesTest, masterListRows)
{
    for (const Change &change : changes()) {
        SCOPED_TRACE(change.what);
        ListingFixture f = twoRounds();
        const ListingGrid shown = buildMasterList(f.context());
        const TournamentData before = f.data;
        change.make(f.data);
        const RecordsChange given = RecordsChange::between(before, f.data);
        // No change in the list writes to the header itself, so whether one is passed over here
        // rests on the comparison of the records alone.
        if (given.header)
            continue; // its columns read anew
        const std::optional<ListingSplices> splices = masterListChanges(f.context(), shown, given);
        ASSERT_TRUE(splices.has_value());
        EXPECT_EQ(linesOf(spliced(shown, *splices)), linesOf(buildMasterList(f.context())));
    }
}
