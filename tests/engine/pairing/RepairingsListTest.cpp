// The re-pairings lists: a pair that met twice is listed once from each
// side and counted once, byes are no meetings, the current unfinished round
// counts, deleted players stay out of the whole-tournament list, and a
// repeat before a cut is not in the list since the cut.

#include "pairing/RepairingsList.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

// Leaves the round status at its defaults, so each case has to set the current and completed
// rounds itself.
TournamentData eightPlayers(int rounds)
{
    TournamentData d;
    d.header.rounds = rounds;
    d.header.maxRounds = rounds;
    d.matches.reset(4, rounds);
    d.schedule.reset(8, rounds);
    for (int p = 1; p <= 8; ++p) {
        PlayerRecord player;
        player.displayName = QStringLiteral("P%1").arg(p);
        d.players.append(player);
    }
    return d;
}

// Writes both directions, as a played round would, but only in the schedule; the match table stays
// empty.
void meet(TournamentData &d, int round, int a, int b)
{
    d.schedule.setOpponent(round, a, b);
    d.schedule.setOpponent(round, b, a);
}

TEST(RepairingsList, ListsEachRepeatedPairOnceFromEachSide)
{
    MessageCatalogue catalogue;
    catalogue.applyLanguage();
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> shape;
        QStringList whole;
        int wholeCount;
        QStringList recent; // empty: no list since a cut
        int recentCount;
    };
    // A list without repeats is not empty but holds this one line. Taking it from the catalogue
    // passed to build() keeps the test independent of the wording.
    const QString none = catalogue.message(205);
    const Case cases[] = {
        {"met in rounds 2 and 5",
         [](TournamentData &d) {
             meet(d, 2, 1, 2);
             meet(d, 5, 1, 2);
             // A single meeting, which must not appear in the list.
             meet(d, 3, 3, 4);
             d.roundStatus = {};
             d.roundStatus.currentRound = 5;
             d.roundStatus.roundsCompleted = 5;
         },
         {QStringLiteral("P1 - P2"), QStringLiteral("P2 - P1")},
         1,
         {},
         0},
        {"two byes are no meeting",
         [](TournamentData &d) {
             // The same opponent value stands in two rounds, so it would look like a repeat if
             // byes were not left out.
             d.schedule.setOpponent(1, 7, ByeOpponent);
             d.schedule.setOpponent(3, 7, ByeOpponent);
             d.roundStatus.currentRound = 3;
             d.roundStatus.roundsCompleted = 3;
         },
         {none},
         0,
         {},
         0},
        {"the unfinished round counts",
         [](TournamentData &d) {
             meet(d, 1, 5, 6);
             // The second meeting exists only in the match table, with the sides as 6 and 5, so
             // the list has to read the current round from there and not from the schedule alone.
             d.matches.setValue(2, MatchTable::TableUsed, 1, 1);
             d.matches.setValue(2, MatchTable::PlayerA, 1, 6);
             d.matches.setValue(2, MatchTable::PlayerB, 1, 5);
             d.roundStatus.currentRound = 2;
             d.roundStatus.roundsCompleted = 1;
         },
         {QStringLiteral("P5 - P6"), QStringLiteral("P6 - P5")},
         1,
         {},
         0},
        {"a deleted player is left out of the whole list",
         [](TournamentData &d) {
             meet(d, 1, 3, 8);
             meet(d, 2, 3, 8);
             // Player 8 loses the line of their own, but player 3's line still names them. One
             // line is left and the expected count is 0, where a full pair of lines counts 1.
             d.players[8].status = PlayerStatus::Deleted;
             d.roundStatus.currentRound = 2;
             d.roundStatus.roundsCompleted = 2;
         },
         {QStringLiteral("P3 - P8")},
         0,
         {},
         0},
        {"a repeat before the cut is not in the list since the cut",
         [](TournamentData &d) {
             meet(d, 1, 1, 2);
             meet(d, 2, 1, 2);
             meet(d, 4, 3, 4);
             meet(d, 5, 3, 4);
             // The cut falls after round 3, so the list since the cut covers rounds 4 and 5. The
             // pair 1-2 met in rounds 1 and 2 and stays in the whole list only: four lines and a
             // count of 2 there, two lines and a count of 1 since the cut.
             d.roundStatus.cutRound = 3;
             d.roundStatus.currentRound = 5;
             d.roundStatus.roundsCompleted = 5;
         },
         {QStringLiteral("P1 - P2"), QStringLiteral("P2 - P1"), QStringLiteral("P3 - P4"), QStringLiteral("P4 - P3")},
         2,
         {QStringLiteral("P3 - P4"), QStringLiteral("P4 - P3")},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TournamentData d = eightPlayers(6);
        c.shape(d);
        const RepairingsList::Lists lists = RepairingsList::build(d, catalogue);
        EXPECT_EQ(lists.whole.lines, c.whole);
        EXPECT_EQ(lists.whole.count, c.wholeCount);
        // An empty recent list in a case means that no list since a cut may be reported at all.
        EXPECT_EQ(lists.sinceCut, !c.recent.isEmpty());
        if (!c.recent.isEmpty()) {
            EXPECT_EQ(lists.recent.lines, c.recent);
            EXPECT_EQ(lists.recent.count, c.recentCount);
            // Fixed to the one case with a cut, 3 + 1 = 4. A new case with a cut in another round
            // would need its own value here and in the heading below.
            EXPECT_EQ(lists.firstRecentRound, 4);
            // The 5 is the length of "4 - 5"; whatever follows the round range in the heading is
            // not compared.
            EXPECT_EQ(lists.recent.heading.left(catalogue.message(914).size() + 5),
                      catalogue.message(914) + QStringLiteral("4 - 5"));
        }
    }
}

} // namespace
} // namespace scv
