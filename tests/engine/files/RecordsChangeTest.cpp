// What differs between two states of the records, as the windows are told
// after an action: the players and cells named, the flags of what changed
// as a whole, and what counts as nothing but results.

#include "files/RecordsChange.h"

#include "files/TournamentData.h"

#include <functional>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// Builds the same small tournament on each call: six players numbered from 1, room for three
// rounds, rounds 1 and 2 paired and round 1 completed. Table t seats players 2t - 1 and 2t, so
// table 3 holds players 5 and 6; the cases below count on these numbers.
TournamentData records()
{
    TournamentData d;
    d.dataFolder = QStringLiteral("/data");
    d.tournamentCode = QStringLiteral("RC01");
    d.header.maxRounds = 3;
    d.roundStatus.currentRound = 2;
    d.roundStatus.roundsCompleted = 1;
    d.roundStatus.resultsRound = 1;
    d.players.resize(6);
    for (int p = 1; p <= 6; ++p)
        d.players[p].displayName = QStringLiteral("Player %1").arg(p);
    d.matches.reset(3, 3);
    d.schedule.reset(6, 3);
    for (int r = 1; r <= 2; ++r) {
        for (int t = 1; t <= 3; ++t) {
            d.matches.setValue(r, MatchTable::TableUsed, t, t);
            d.matches.setValue(r, MatchTable::PlayerA, t, 2 * t - 1);
            d.matches.setValue(r, MatchTable::PlayerB, t, 2 * t);
            // An opponent is stored for both players of the table, each under their own number.
            d.schedule.setOpponent(r, 2 * t - 1, 2 * t);
            d.schedule.setOpponent(r, 2 * t, 2 * t - 1);
        }
    }
    return d;
}

using Cells = QList<RecordsChange::Cell>;

} // namespace

TEST(RecordsChangeTest, copiesDifferInNothing)
{
    const TournamentData before = records();
    TournamentData after = before;
    // Records equal field for field but not shared are compared too.
    after.detach();
    // The change keeps a pointer to the first state, not a copy, so that state has to outlive the
    // change.
    const RecordsChange change = RecordsChange::between(before, after);
    EXPECT_TRUE(change.isEmpty());
    // With no difference at all the answer is still true: it says that nothing beyond round cells
    // changed, not that some cell did.
    EXPECT_TRUE(change.onlyRoundCells());
    EXPECT_EQ(change.before, &before);
}

TEST(RecordsChangeTest, namesWhatChanged)
{
    struct Case
    {
        const char *what;
        std::function<void(TournamentData &)> make;
        std::function<void(const RecordsChange &)> check;
    };
    const Case cases[] = {
        {"a result entered",
         [](TournamentData &d) {
             // A match cell is named by round and table, a schedule cell by round and player.
             // Player 5 sits at table 3, so one result gives {2, 3} in the matches and {2, 5} in
             // the schedule.
             d.matches.setValue(2, MatchTable::GamesWonA, 3, 2);
             d.schedule.setMatchPoints(2, 5, 3);
         },
         [](const RecordsChange &c) {
             EXPECT_EQ(c.matches, (Cells{{2, 3}}));
             EXPECT_EQ(c.schedule, (Cells{{2, 5}}));
             EXPECT_TRUE(c.players.isEmpty());
             EXPECT_TRUE(c.onlyRoundCells());
             EXPECT_TRUE(c.touchesRound(2));
             EXPECT_FALSE(c.touchesRound(1));
             EXPECT_TRUE(c.touchesRoundsUpTo(2));
             EXPECT_FALSE(c.touchesRoundsUpTo(1));
         }},
        {"the round's first result",
         [](TournamentData &d) {
             // The round that has results carries a flag of its own. Entering the first result
             // moves it from 1 to 2, and that must not count as a change of the round status.
             d.roundStatus.resultsRound = 2;
             d.matches.setValue(2, MatchTable::GamesWonB, 1, 2);
         },
         [](const RecordsChange &c) {
             EXPECT_TRUE(c.resultsRound);
             EXPECT_FALSE(c.roundStatus);
             EXPECT_FALSE(c.rounds);
             EXPECT_TRUE(c.onlyRoundCells());
         }},
        {"a round completed", [](TournamentData &d) { d.roundStatus.roundsCompleted = 2; },
         [](const RecordsChange &c) {
             // Completing a round, unlike the first result, does change the status as a whole, so
             // it is more than round cells.
             EXPECT_TRUE(c.roundStatus);
             EXPECT_TRUE(c.rounds);
             EXPECT_FALSE(c.onlyRoundCells());
         }},
        {"a name saved", [](TournamentData &d) { d.players[4].firstName = QStringLiteral("Ivan"); },
         [](const RecordsChange &c) {
             EXPECT_EQ(c.players, QList<int>{4});
             EXPECT_FALSE(c.playerCount);
             EXPECT_TRUE(c.touchesPlayers());
             EXPECT_FALSE(c.onlyRoundCells());
             EXPECT_FALSE(c.touchesMoreThanRecordsAndRounds());
         }},
        {"a player enrolled", [](TournamentData &d) { d.players.append(PlayerRecord{}); },
         [](const RecordsChange &c) {
             // The new player is named by the number they got, 6 + 1 = 7, although the state
             // before has no such player.
             EXPECT_EQ(c.players, QList<int>{7});
             EXPECT_TRUE(c.playerCount);
             EXPECT_TRUE(c.touchesMoreThanRecordsAndRounds());
         }},
        {"the last player gone", [](TournamentData &d) { d.players.removeLast(); },
         [](const RecordsChange &c) {
             // A removed player is named by the number they had, which the state after no longer
             // holds.
             EXPECT_EQ(c.players, QList<int>{6});
             EXPECT_TRUE(c.playerCount);
         }},
        {"a player dropped",
         [](TournamentData &d) {
             // The count of dropped players in the header follows from the player's status, so it
             // alone does not raise the header flag.
             d.players[2].status = 1;
             ++d.header.droppedCount;
         },
         [](const RecordsChange &c) {
             EXPECT_EQ(c.players, QList<int>{2});
             EXPECT_FALSE(c.header);
             EXPECT_FALSE(c.touchesMoreThanRecordsAndRounds());
         }},
        {"the header", [](TournamentData &d) { d.header.name = QStringLiteral("Renamed"); },
         [](const RecordsChange &c) {
             EXPECT_TRUE(c.header);
             EXPECT_TRUE(c.touchesMoreThanRecordsAndRounds());
         }},
        {"a round added to the tables", [](TournamentData &d) { d.matches.resize(3, 4); },
         [](const RecordsChange &c) {
             // Once the table has another shape its cells cannot be matched one by one, so even
             // round 1, whose values are the same, counts as touched.
             EXPECT_TRUE(c.matchesReshaped);
             EXPECT_TRUE(c.touchesRound(1));
             EXPECT_FALSE(c.onlyRoundCells());
         }},
        {"a penalty",
         [](TournamentData &d) {
             d.penalties.append(PenaltyRecord{1, QStringLiteral("WARNING02"), {}, {}, {}});
         },
         [](const RecordsChange &c) {
             EXPECT_TRUE(c.penalties);
             EXPECT_FALSE(c.isEmpty());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TournamentData before = records();
        TournamentData after = before;
        // Only the copy is altered; the state before stays the baseline for the comparison.
        c.make(after);
        const RecordsChange change = RecordsChange::between(before, after);
        EXPECT_FALSE(change.isEmpty());
        // Each case keeps the tournament code, so the change must be told in detail and not as a
        // whole.
        EXPECT_FALSE(change.everything);
        c.check(change);
    }
}

TEST(RecordsChangeTest, anotherTournamentIsEverything)
{
    const TournamentData before = records();
    // Built anew, so the two states are equal but for the code set next.
    TournamentData after = records();
    after.tournamentCode = QStringLiteral("RC02");
    const RecordsChange change = RecordsChange::between(before, after);
    EXPECT_TRUE(change.everything);
    // No player differs here; the whole-tournament flag alone makes the questions about players
    // and rounds answer yes.
    EXPECT_TRUE(change.touchesPlayers());
    EXPECT_TRUE(change.touchesRound(1));
    EXPECT_FALSE(change.onlyRoundCells());
}
