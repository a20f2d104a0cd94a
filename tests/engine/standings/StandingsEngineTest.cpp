/*
 * Checks the standings computation on small tournaments whose results can be worked out by hand. A
 * fixture builds the tournament data, a request chooses the rounds that count, and the engine
 * returns a Standings object with points, numbered work columns and a ranking with sort keys. That
 * object is a snapshot: later changes to the data need a new computation, and the points reach the
 * players or teams through a separate apply step. Start points are added to the snapshot in place,
 * so that step belongs after a computation, once. The last tests cover the sort key, group
 * standings and number formatting on their own.
 */
#include "standings/StandingsEngine.h"

#include "StandingsFixture.h"
#include "standings/NumberPicture.h"
#include "standings/StandingsKey.h"

#include <functional>
#include <gtest/gtest.h>

using namespace scv;
using namespace scv::test;

namespace {

// Turns the literals into the type that placesWithKeys is compared with, so a failed check prints
// both whole lists.
QStringList texts(const std::vector<const char *> &list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromLatin1(t);
    return out;
}

// One row of the table test: a tournament, a request, and the exact order and keys expected.
struct KeyCase
{
    const char *name;
    // A function rather than a finished fixture, so the tournament is built when its case runs and
    // no case can change another's data.
    std::function<StandingsFixture()> build;
    StandingsRequest request;
    std::vector<const char *> expected; // "number:key", best first
    // Chooses rankForPairing instead of computeStandings. The cases for sums of ratios and for the
    // own point system set it.
    bool ratioRanking = false;
};

// Player 1 beats player 2 by 2-1 in the single round; system selects the tiebreakers, and with
// them the layout of the key.
StandingsFixture twoOneWin(int system)
{
    StandingsFixture f(2, 1, system);
    f.match(1, 1, 2, 2, 1).completed(1);
    return f;
}

StandingsRequest provisionalRequest()
{
    StandingsRequest request;
    request.provisional = true;
    return request;
}

const QList<KeyCase> &keyCases()
{
    // Under win percentage a key joins points, opponents' match wins, own game wins and opponents'
    // game wins without separators. 003.0 033.3333 066.6667 033.3333 is a 2-1 winner: 3 points, an
    // opponent at 0% raised to 33.3333, 2 of 3 games won, and an opponent who won 1 of 3.
    static const QList<KeyCase> cases = {
        {"win percentage, a 2-1 win",
         [] { return twoOneWin(1); },
         StandingsRequest::current(),
         {"1:003.0033.3333066.6667033.3333", "2:000.0100.0000033.3333066.6667"}},
        {"win percentage, byes only",
         [] {
             // Two byes give 6 points and a game-win percentage of 100, but no opponent. Both
             // opponents' averages therefore stay 0 and are not raised to 33.3333.
             StandingsFixture f(2, 2, 1);
             f.bye(1, 1).bye(2, 1);
             return f.completed(2);
         },
         StandingsRequest::current(),
         {"1:006.0000.0000100.0000000.0000", "2:000.0000.0000000.0000000.0000"}},
        {"win percentage, 7-7 double loss",
         [] {
             StandingsFixture f(2, 1, 1);
             // The arguments are round, both players, both scores, drawn games and both players'
             // match points. With 0 points each, 7-7 gives a game-win percentage of 0, not the 50
             // that the bare score would suggest.
             f.match(1, 1, 2, 7, 7, 0, 0, 0);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:000.0033.3333000.0000033.3333", "2:000.0033.3333000.0000033.3333"}},
        {"win percentage, 99-99 entered 0-0",
         [] {
             StandingsFixture f(2, 1, 1);
             // Must give the same keys as the 7-7 double loss above: the 99s are not counted as
             // games won.
             f.match(1, 1, 2, 99, 99, 0, 0, 0);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:000.0033.3333000.0000033.3333", "2:000.0033.3333000.0000033.3333"}},
        {"win percentage, intentional draw",
         [] {
             StandingsFixture f(2, 1, 1);
             // The 99 stands in the field for drawn games. Both players get 1 point, and their
             // game-win percentage stays 0, so the 99 does not enter it as games.
             f.match(1, 1, 2, 0, 0, 99);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:001.0033.3333000.0000033.3333", "2:001.0033.3333000.0000033.3333"}},
        {"tiebreaker points 102/1",
         [] {
             StandingsFixture f(2, 1, 2);
             // The last field of the key keeps 2 of the 102 and 1 of the 1: the hundreds are
             // dropped.
             f.match(1, 1, 2, 102, 1);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:003.0033.33330002", "2:000.0100.00000001"}},
        {"tiebreaker points 905/903",
         [] {
             StandingsFixture f(2, 1, 2);
             // The explicit 1 and 1 make this a draw in spite of the higher first score. 905 and
             // 903 leave 5 and 3 in the key, and these alone put player 1 first.
             f.match(1, 1, 2, 905, 903, 0, 1, 1);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:001.0033.33330005", "2:001.0033.33330003"}},
        {"opponents' match points and points difference",
         [] {
             StandingsFixture f(5, 1, 3);
             // The key holds three digits of points, three of opponents' points and the points
             // difference plus 1000. Player 1 won 7-3 and gets 1004, player 2 gets 0996, so the
             // loser's field needs no minus sign. Players 3 and 4 have equal keys and stay in
             // number order.
             f.match(1, 1, 2, 7, 3).match(1, 3, 4, 2, 2).bye(1, 5);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:0030001004", "5:0030001000", "3:0010011000", "4:0010011000", "2:0000030996"}},
        {"system 3 counts a double loss as a draw",
         [] {
             StandingsFixture f(2, 1, 3);
             // Equal scores make the difference 0, which the key shows as 1000; neither player has
             // points of his own or from his opponent.
             f.match(1, 1, 2, 7, 7, 0, 0, 0);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:0000001000", "2:0000001000"}},
        {"team of three with a bye",
         teamsWithByes,
         StandingsRequest::current(),
         {"1:006.0050.0000083.3333050.0000", "2:003.0075.0000050.0000070.0000", "3:003.0050.0000066.6667050.0000"}},
        {"player dropped after round 1",
         earlyDrop,
         StandingsRequest::current(),
         {"1:006.0050.0000100.0000045.0000", "2:003.0100.0000050.0000100.0000", "3:003.0066.6667040.0000066.6667",
          "4:000.0100.0000033.3333066.6667"}},
        {"pairing mode: wins, draws and byes",
         [] {
             StandingsFixture f(4, 3, 1);
             f.match(1, 1, 2, 2, 0).match(1, 3, 4, 1, 1, 1);
             f.match(2, 1, 3, 2, 1).match(2, 2, 4, 0, 2);
             // The last bye is entered with 0 points, but pairing mode counts it as a win: player
             // 3 has 1 for his draw and 3 for the bye, hence 04.0.
             f.match(3, 1, 4, 1, 1).bye(3, 2).bye(3, 3, 0);
             return f.completed(3);
         },
         StandingsRequest::forPairing(),
         {"1:07.0", "4:05.0", "3:04.0", "2:03.0"}},
        {"sum of ratios",
         [] { return threePlayerRatios(1, 0); },
         StandingsRequest::current(),
         {"3:006.0001.50001.27006.00", "1:003.0001.50001.27006.00", "2:003.0000.50000.60006.00"},
         true},
        {"own point system prorates the opponents' points",
         [] { return threePlayerRatios(0, 1); },
         StandingsRequest::current(),
         {"3:006006.0", "1:003006.0", "2:003006.0"},
         true},
        {"own point system in pairing mode",
         [] { return threePlayerRatios(0, 1); },
         StandingsRequest::forPairing(),
         {"3:006006.0", "1:003006.0", "2:003006.0"},
         true},
        {"no match played: the floor",
         [] {
             StandingsFixture f(3, 1, 1);
             // Player 3 is unpaired and met nobody, so his averages are 0. Player 2, who lost,
             // counts as 33.3333 for player 1: the floor is applied to an opponent's percentage,
             // not to an average without opponents.
             f.match(1, 1, 2, 2, 0);
             return f.completed(1);
         },
         StandingsRequest::current(),
         {"1:003.0033.3333100.0000033.3333", "2:000.0100.0000000.0000100.0000", "3:000.0000.0000000.0000000.0000"}},
        {"all six rounds, nobody dropped",
         [] { return fourPlayersWithCut(0, 0, 0); },
         StandingsRequest::current(),
         {"2:013.0055.5556066.6667053.2143", "1:012.0057.7778064.2857054.1667", "3:010.0062.2222052.0833059.0476",
          "4:000.0064.8148025.0000061.0119"}},
        {"dropped after round 3 of 6",
         [] { return fourPlayersWithCut(3, 0, 0); },
         StandingsRequest::current(),
         {"2:013.0055.5556066.6667053.2143", "1:012.0057.7778064.2857054.1667", "3:010.0062.2222052.0833059.0476",
          "4:000.0062.9630025.0000056.4594"}},
        {"dropped after round 3 of 6, tiebreakers reset at a cut after round 2",
         [] { return fourPlayersWithCut(3, 2, 1); },
         StandingsRequest::current(),
         {"2:013.0047.2222073.3333051.1111", "1:012.0050.0000066.6667050.0000", "3:010.0080.5556043.3333071.1111",
          "4:000.0100.0000033.3333066.6667"}},
        {"missed the cut after round 3, tiebreakers reset",
         [] { return fourPlayersWithCut(PlayerStatus::MissedCut, 3, 1); },
         StandingsRequest::current(),
         {"2:013.0050.0000085.7143054.7619", "1:012.0066.6667066.6667064.2857", "3:010.0083.3333042.8571076.1905",
          "4:000.0062.9630025.0000056.4594"}},
        {"earlier round 3 of a player who dropped after round 5",
         [] { return fourPlayersWithCut(5, 0, 0); },
         StandingsRequest::afterRound(3),
         {"3:007.0048.1481059.2593047.8175", "1:006.0051.8519062.5000046.7372", "2:004.0059.2593047.6190051.6975",
          "4:000.0062.9630025.0000056.4594"}},
        {"range of rounds 2 to 4",
         [] { return fourPlayersWithCut(0, 0, 0); },
         StandingsRequest::range(2, 4),
         {"3:007.0055.5556066.6667056.8452", "2:007.0048.1481076.1905045.8333", "1:003.0062.9630037.5000058.7302",
          "4:000.0055.5556020.0000056.8452"}},
        {"five rounds completed",
         [] {
             StandingsFixture f = fourPlayersSixRounds();
             // The results of round 6 stay in the schedule and must be ignored. Player 2 therefore
             // has 10 points here and 13 once the sixth round counts.
             f.data.roundStatus.roundsCompleted = 5;
             return f;
         },
         StandingsRequest::current(),
         {"2:010.0055.0000066.6667051.6026", "3:010.0055.0000056.4103054.1667", "1:009.0060.0000058.3333055.8974",
          "4:000.0064.4444025.0000060.4701"}},
        {"provisional: the sixth round in play counts",
         [] {
             StandingsFixture f = fourPlayersSixRounds();
             // The same data as in the case before. The provisional request alone brings the sixth
             // round back, with the same keys as after six completed rounds.
             f.data.roundStatus.roundsCompleted = 5;
             return f;
         },
         provisionalRequest(),
         {"2:013.0055.5556066.6667053.2143", "1:012.0057.7778064.2857054.1667", "3:010.0062.2222052.0833059.0476",
          "4:000.0064.8148025.0000061.0119"}},
    };
    return cases;
}

// Compares order and key text together, so a change in a rounding, a field width or a tie shows up
// even where the places stay the same.
TEST(StandingsEngine, KeysAndOrderPerSystem)
{
    for (const KeyCase &c : keyCases()) {
        SCOPED_TRACE(c.name);
        const StandingsFixture f = c.build();
        // Both functions return the same type, so the checks below do not depend on which one
        // ranked the tournament.
        const Standings st = c.ratioRanking ? rankForPairing(f.data, c.request) : computeStandings(f.data, c.request);
        EXPECT_EQ(test::placesWithKeys(st), texts(c.expected));
        // The ordinary refresh takes the same path for these tournaments.
        EXPECT_EQ(test::placesWithKeys(refreshStandings(f.data, c.request)), texts(c.expected));
    }
}

TEST(StandingsEngine, PairingModeOrdering)
{
    // The pairing order sorts "12.0" above "07.5"; row 1 reads the key's digits.
    StandingsFixture f(4, 3, 1);
    f.data.header.ukScoring = 1;
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 1, 1, 1);
    f.match(2, 1, 3, 2, 1).match(2, 2, 4, 0, 2);
    f.match(3, 1, 4, 1, 1).bye(3, 2).bye(3, 3, 0);
    f.completed(3);
    const Standings st = computeStandings(f.data, StandingsRequest::forPairing());
    ASSERT_EQ(st.ranking.size(), 4);
    // Two wins and a draw: 3 + 3 + 1 = 7. The place holds the number itself, not the text 07.0 of
    // the key.
    EXPECT_EQ(st.ranking[0].points, 7.0);
    EXPECT_EQ(st.ranking[0].second, 0.0);
    // Any other non-zero pairing mode counts but builds no key.
    StandingsRequest other = StandingsRequest::forPairing();
    other.pairingRankMode = 2;
    EXPECT_TRUE(computeStandings(f.data, other).ranking.isEmpty());
}

TEST(StandingsEngine, FloorsAndZeroWindow)
{
    StandingsFixture f(3, 2, 1);
    f.match(1, 1, 2, 2, 0); // player 3 unpaired in round 1
    f.completed(1);
    const Standings st = computeStandings(f.data, StandingsRequest::current());
    // Column 9 is the player's own match-win percentage with the floor already applied. The
    // literal is the double nearest to 100 / 3, so an exact comparison works.
    EXPECT_EQ(st.work.value(3, 9), 33.333333333333336);
    // Column 12 is the average over the opponents, and without any it stays 0.
    EXPECT_EQ(st.work.value(3, 12), 0.0);
    // Player 2 lost both games. Column 11 holds the floor for use by his opponents, while the same
    // result shows as 000.0000 in his own key.
    EXPECT_EQ(st.work.value(2, 11), 100.0 / 3.0);

    // Before any round is completed nothing is summed and the points stay as they are.
    StandingsFixture none(3, 2, 1);
    // A value no computation here could produce, so that overwriting it with 0 would be noticed.
    none.data.players[2].points = 5;
    const Standings zero = computeStandings(none.data, StandingsRequest::current());
    EXPECT_FALSE(zero.pointsWritten);
    EXPECT_EQ(zero.ranking.size(), 3);
    // With no completed round even the floor is missing: column 9 is 0, not 33.3333. The keys are
    // then equal and number order decides.
    EXPECT_EQ(zero.work.value(1, 9), 0.0);
    EXPECT_EQ(test::order(zero), (QList<int>{1, 2, 3}));
    TournamentData copy = none.data;
    EXPECT_FALSE(applyStandingsPoints(copy, zero));
    EXPECT_EQ(copy.players[2].points, 5);
}

// A six-round tournament of eight players in which player 5 can drop or miss the cut.
StandingsFixture sixRounds()
{
    StandingsFixture f(8, 6, 1);
    // One row per round; numbers 1 and 2 of a row meet at the first table, 3 and 4 at the second,
    // and so on. Each row names all eight players once, so nobody has a bye.
    const int pairs[6][8] = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 2, 5, 4, 7, 6, 8}, {1, 5, 3, 7, 2, 8, 4, 6},
                             {1, 7, 5, 8, 3, 6, 2, 4}, {1, 4, 2, 3, 5, 7, 6, 8}, {1, 6, 2, 7, 3, 8, 4, 5}};
    const int scores[4][2] = {{2, 0}, {2, 1}, {1, 2}, {1, 1}};
    for (int r = 1; r <= 6; ++r)
        for (int t = 0; t < 4; ++t) {
            // The shift by r + t moves the four scores from table to table between rounds. Round 1
            // starts at index 1, so player 1 beats player 2 by 2-1, and its third table gets index
            // 3, the draw between players 5 and 6. A draw also gets one drawn game.
            const int *s = scores[(r + t) % 4];
            f.match(r, pairs[r - 1][2 * t], pairs[r - 1][2 * t + 1], s[0], s[1], s[0] == s[1] ? 1 : 0);
        }
    return f.completed(6);
}

// Formats the tiebreakers to fixed decimals, so tiny differences in floating-point sums do not
// matter. Points are left out on purpose, because they may go on growing after a player's tiebreak
// window has closed. A player without a place gives an empty list.
QStringList tiebreakText(const Standings &st, int number)
{
    const RankingPlace *p = test::placeOf(st, number);
    if (!p)
        return {};
    return {NumberPicture::zeros(p->row4, 3, 4), NumberPicture::zeros(p->row5, 3, 4),
            NumberPicture::zeros(p->row6, 3, 4), NumberPicture::zeros(p->second, 1, 0)};
}

TEST(StandingsEngine, DroppedAndCutPlayersKeepTheirOwnWindow)
{
    // Dropped after round 3: his tiebreakers are those of rounds 1 to 3.
    {
        StandingsFixture f = sixRounds();
        // A positive status is the number of the round after which the player dropped.
        f.status(5, 3);
        const Standings current = computeStandings(f.data, StandingsRequest::current());
        const Standings afterThree = computeStandings(f.data, StandingsRequest::afterRound(3));
        EXPECT_EQ(tiebreakText(current, 5), tiebreakText(afterThree, 5));
        // Proves that the window matters: over all six rounds player 5 has other tiebreakers, so
        // the equality above is no accident of the data.
        EXPECT_NE(tiebreakText(current, 5), tiebreakText(computeStandings(sixRounds().data, {}), 5));
    }
    // With a reset at a cut after round 2, his window is round 3 alone.
    {
        StandingsFixture f = sixRounds();
        f.status(5, 3);
        f.data.roundStatus.cutRound = 2;
        f.data.roundStatus.resetTiebreakersAtCut = 1;
        const Standings current = computeStandings(f.data, StandingsRequest::current());
        // The reset moves the start of the window to round 3, and dropping after round 3 ends it
        // there. A range of one round gives the same tiebreakers.
        const Standings roundThree = computeStandings(f.data, StandingsRequest::range(3, 3));
        EXPECT_EQ(tiebreakText(current, 5), tiebreakText(roundThree, 5));
    }
    // Missed the cut after round 4: the tiebreakers of rounds 1 to 4, now and later.
    {
        StandingsFixture f = sixRounds();
        f.status(5, PlayerStatus::MissedCut).status(6, PlayerStatus::MissedCut);
        f.data.roundStatus.cutRound = 4;
        const Standings current = computeStandings(f.data, StandingsRequest::current());
        // A second tournament in which nobody missed the cut gives the values to compare with,
        // free of any effect of the status.
        StandingsFixture active = sixRounds();
        const Standings afterFour = computeStandings(active.data, StandingsRequest::afterRound(4));
        EXPECT_EQ(tiebreakText(current, 5), tiebreakText(afterFour, 5));
        EXPECT_EQ(tiebreakText(current, 6), tiebreakText(afterFour, 6));
        // His match points keep growing: they are never reset.
        EXPECT_EQ(test::placeOf(current, 5)->points, test::placeOf(computeStandings(active.data, {}), 5)->points);
    }
    // Standings after round 3 of a player who dropped after round 5: ranked as an active player.
    {
        StandingsFixture f = sixRounds();
        // The drop lies after the requested round 3, so it must not shorten any window; the whole
        // ranking is compared, not just player 5.
        f.status(5, 5);
        const Standings dropped = computeStandings(f.data, StandingsRequest::afterRound(3));
        const Standings active = computeStandings(sixRounds().data, StandingsRequest::afterRound(3));
        EXPECT_EQ(test::placesWithKeys(dropped), test::placesWithKeys(active));
    }
    // Dropped in round 4, the round being played, his forfeit entered: the
    // current standings (after round 3) are the standings after round 3,
    // his 0-2 of round 4 counted nowhere.
    {
        StandingsFixture f = sixRounds();
        // Round 4 has results in the schedule but is not completed. The status 4 must not pull it
        // into player 5's window, which ends with round 3.
        f.data.roundStatus.roundsCompleted = 3;
        f.data.roundStatus.currentRound = 4;
        f.status(5, 4);
        const Standings current = computeStandings(f.data, StandingsRequest::current());
        EXPECT_EQ(test::placesWithKeys(current),
                  test::placesWithKeys(computeStandings(f.data, StandingsRequest::afterRound(3))));
        // Compares with a tournament in which nobody dropped, so an error common to both requests
        // above would still be found.
        EXPECT_EQ(tiebreakText(current, 5),
                  tiebreakText(computeStandings(sixRounds().data, StandingsRequest::afterRound(3)), 5));
    }
}

TEST(StandingsEngine, ResetAtTheCutEmptiesTheTiebreakWindow)
{
    StandingsFixture f = sixRounds();
    // Four completed rounds and a reset at the cut after round 4 make the window start at round 5
    // and end at round 4: it is empty.
    f.completed(4);
    f.data.roundStatus.cutRound = 4;
    f.data.roundStatus.resetTiebreakersAtCut = 1;
    f.status(8, PlayerStatus::MissedCut);
    const Standings st = computeStandings(f.data, StandingsRequest::current());
    for (int p = 1; p <= 7; ++p) {
        SCOPED_TRACE(p);
        // Unlike a tournament before its first completed round, an empty window still gives
        // players the floor in column 9. Without opponents in the window column 12 is 0.
        EXPECT_EQ(st.work.value(p, 9), 100.0 / 3.0);
        EXPECT_EQ(st.work.value(p, 12), 0.0);
    }
    // The player who missed the cut keeps his values of rounds 1 to 4.
    StandingsFixture before = sixRounds();
    const Standings afterFour = computeStandings(before.data, StandingsRequest::afterRound(4));
    EXPECT_EQ(tiebreakText(st, 8), tiebreakText(afterFour, 8));
}

TEST(StandingsEngine, WindowsOfRangeAndProvisionalRequests)
{
    StandingsFixture f = sixRounds();
    const Standings range = computeStandings(f.data, StandingsRequest::range(2, 4));
    for (int p = 1; p <= 8; ++p) {
        int sum = 0;
        // For a range, the points too come from its rounds alone, here 2 to 4, whereas a reset at
        // a cut leaves points untouched.
        for (int r = 2; r <= 4; ++r)
            sum += f.data.schedule.matchPoints(r, p);
        EXPECT_EQ(range.points[std::size_t(p)], sum);
    }
    // Applying overwrites the players' points with those of the range, so it is done on a copy and
    // f.data stays usable for the steps below.
    TournamentData written = f.data;
    applyStandingsPoints(written, range);
    EXPECT_EQ(written.players[1].points, range.points[1]);

    // A range whose last round is below the first: zero points, zero keys, number order.
    const Standings backwards = computeStandings(f.data, StandingsRequest::range(4, 2));
    EXPECT_EQ(test::order(backwards), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(backwards.points[3], 0);

    // Provisional: the round in play counts.
    f.data.roundStatus.roundsCompleted = 5;
    f.data.roundStatus.currentRound = 6;
    StandingsRequest provisional;
    provisional.provisional = true;
    const Standings withSix = computeStandings(f.data, provisional);
    const Standings withoutSix = computeStandings(f.data, StandingsRequest::current());
    // Raising the count after both computations leaves their results alone and makes the default
    // request count round 6, as the provisional one did.
    f.data.roundStatus.roundsCompleted = 6;
    EXPECT_EQ(test::placesWithKeys(withSix), test::placesWithKeys(computeStandings(f.data, {})));
    EXPECT_NE(test::placesWithKeys(withSix), test::placesWithKeys(withoutSix));
}

TEST(StandingsEngine, TwoRoleScoring)
{
    StandingsFixture f(4, 2, 1);
    f.data.header.twoRoleScoring = 1;
    // Player 1: Hesk 4, Dashel 3; player 2: Dashel 2, Hesk 5 packed as 2 * 100 + 5.
    f.match(1, 1, 2, 4, 3, 205, 3, 0).match(1, 3, 4, 77, 0, 0, 0, 0);
    f.bye(2, 4).match(2, 1, 3, 1, 1, 101, 1, 1);
    f.completed(2);
    const Standings st = computeStandings(f.data, StandingsRequest::current());
    // The key is three digits of points and three of both roles' points together. Player 1 has 3 +
    // 1 match points and 4 + 3 + 1 + 1 = 9 role points: 004009.
    EXPECT_EQ(test::placesWithKeys(st), texts({"1:004009", "4:003020", "3:001002", "2:000007"}));
    const RankingPlace *four = test::placeOf(st, 4);
    EXPECT_EQ(four->row5, 10.0);
    EXPECT_EQ(four->row6, 10.0);
    // The packed 205 is split again: 5 for Hesk in row5, 2 for Dashel in row6.
    EXPECT_EQ(test::placeOf(st, 2)->row5, 5.0);
    EXPECT_EQ(test::placeOf(st, 2)->row6, 2.0);
}

TEST(StandingsEngine, TeamPointsReachThePlayers)
{
    StandingsFixture f = teamsWithByes();
    // Slot 0 is unused, as players are addressed by number, so four entries make room for players
    // 1 to 3.
    f.data.players.resize(4);
    f.data.players[1].teamNumber = 1;
    f.data.players[2].teamNumber = 2;
    f.data.players[3].teamNumber = 7; // no such team
    const Standings st = computeStandings(f.data, StandingsRequest::current());
    EXPECT_TRUE(applyStandingsPoints(f.data, st));
    EXPECT_EQ(f.data.teams[1].points, 6);
    // Applying writes the team's points first to the team and then to its member: 6 for team 1 and
    // for player 1. A team number without a team gives 0.
    EXPECT_EQ(f.data.players[1].points, 6);
    EXPECT_EQ(f.data.players[2].points, 3);
    EXPECT_EQ(f.data.players[3].points, 0);

    // A team tournament without teams computes nothing.
    StandingsFixture empty(0, 1, 1, true);
    EXPECT_FALSE(computeStandings(empty.data, {}).computed);
    EXPECT_FALSE(rankForPairing(empty.data, {}).computed);
}

// An individual tournament's players file is due whenever a computation
// changes a player's points, by either engine, and only then.
TEST(StandingsEngine, ChangedPlayerPointsAskForThePlayersFile)
{
    // System 1 and system 0 are ranked by different engines; refreshStandings chooses between
    // them, and both must report changes alike.
    for (const int system : {1, 0}) {
        SCOPED_TRACE(system);
        StandingsFixture f = sixRounds();
        f.data.header.tiebreakerSystem = system;
        const Standings st = refreshStandings(f.data, StandingsRequest::current());
        ASSERT_TRUE(st.pointsWritten);
        EXPECT_TRUE(applyStandingsPoints(f.data, st));
        for (int p = 1; p <= 8; ++p)
            EXPECT_EQ(f.data.players[p].points, st.points[std::size_t(p)]);
        // The same points again: nothing to save.
        EXPECT_FALSE(applyStandingsPoints(f.data, refreshStandings(f.data, StandingsRequest::current())));
        // One result changed: one player's points, and the file is due.
        f.data.schedule.setMatchPoints(1, 2, f.data.schedule.matchPoints(1, 2) + 3);
        EXPECT_TRUE(applyStandingsPoints(f.data, refreshStandings(f.data, StandingsRequest::current())));
        // st is still the snapshot from before the change, so the new total is its value plus 3.
        EXPECT_EQ(f.data.players[2].points, st.points[2] + 3);
    }
}

TEST(StandingsEngine, StartPointsAreAddedPerCall)
{
    StandingsFixture f(3, 1, 1);
    // The third argument makes the bye worth 0 points, so player 3's total comes from his start
    // points alone.
    f.match(1, 1, 2, 2, 0).bye(1, 3, 0);
    f.completed(1);
    f.data.players[2].startPoints = 5;
    f.data.players[3].startPoints = 3;
    Standings st = computeStandings(f.data, {});
    rankWithStartPoints(f.data, st);
    // Player 2 leads with 0 + 5. Players 1 and 3 both have 3, and player 1 is ahead because he has
    // an opponent and so higher tiebreakers.
    EXPECT_EQ(test::order(st), (QList<int>{2, 1, 3}));
    EXPECT_EQ(st.points[2], 5);
    EXPECT_EQ(st.work.value(2, 1), 5.0);
    EXPECT_EQ(st.points[3], 3);
    // A second call without a new computation adds them a second time.
    rankWithStartPoints(f.data, st);
    // 5 + 5 = 10: the call changes the points inside st, so a caller must compute afresh before
    // calling it again.
    EXPECT_EQ(st.points[2], 10);

    // Systems 0 and 3 rank with their own keys.
    for (int system : {0, 3}) {
        SCOPED_TRACE(system);
        f.data.header.tiebreakerSystem = system;
        Standings s = refreshStandings(f.data, {});
        rankWithStartPoints(f.data, s);
        ASSERT_EQ(s.ranking.size(), 3);
        EXPECT_EQ(s.ranking[0].number, 2);
        EXPECT_EQ(s.ranking[0].points, 5.0);
    }
}

// Values wider than the key pictures still rank by their size: a thousand
// points or more (start points carried), in every system's key.
TEST(StandingsEngine, ThousandsOfPointsRankAboveHundreds)
{
    StandingsFixture f(3, 1, 1);
    f.match(1, 1, 2, 2, 0).bye(1, 3, 0);
    f.completed(1);
    f.data.players[1].startPoints = 995; // 998 with the win
    // As text, 1000.0 would sort below 998.0, because 1 comes before 9. The order must come from
    // the numbers.
    f.data.players[2].startPoints = 1000;
    f.data.players[3].startPoints = 5;
    for (int system : {0, 1, 2, 3}) {
        SCOPED_TRACE(system);
        f.data.header.tiebreakerSystem = system;
        Standings s = refreshStandings(f.data, {});
        rankWithStartPoints(f.data, s);
        EXPECT_EQ(test::order(s), (QList<int>{2, 1, 3}));
        EXPECT_EQ(s.ranking[0].points, 1000.0);
    }
    // Leaves tiebreakerSystem at 3 from the last pass of the loop and switches the match point
    // system on top of it.
    f.data.header.matchPointSystem = 0;
    Standings own = refreshStandings(f.data, {});
    rankWithStartPoints(f.data, own);
    EXPECT_EQ(test::order(own), (QList<int>{2, 1, 3}));
}

// A hundred pairing points or more (40 points a win) rank above fewer, and
// the place holds them whole.
TEST(StandingsEngine, HundredPairingPointsRankFirst)
{
    StandingsFixture f(4, 3, 1);
    f.data.header.matchWinPoints = 40;
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 0);
    f.match(2, 1, 3, 2, 0).match(2, 2, 4, 2, 0);
    // Player 3 beats player 2. The wins are then three for player 1, two for player 3, one for
    // player 2 and none for player 4: 120, 80, 40 and 0 points.
    f.match(3, 1, 4, 2, 0).match(3, 3, 2, 2, 0);
    f.completed(3);
    const Standings st = computeStandings(f.data, StandingsRequest::forPairing());
    EXPECT_EQ(test::order(st), (QList<int>{1, 3, 2, 4}));
    EXPECT_EQ(st.ranking[0].points, 120.0);
    EXPECT_EQ(st.ranking[1].points, 80.0);
}

TEST(StandingsKey, FieldsCompareAsNumbers)
{
    // Builds a key of two fields in order of weight: points with one decimal, then a percentage
    // with four.
    const auto key = [](double points, double second) {
        StandingsKey k;
        k.zeros(points, 3, 1).zeros(second, 3, 4);
        return k;
    };
    const struct
    {
        // The pairs cover a wider number against a narrower one, negative numbers, and a tie that
        // the second field decides. -010 would sort above -003 as text, though -10 is the smaller
        // number.
        double lowPoints, lowSecond, highPoints, highSecond;
    } cases[] = {{999, 50, 1000, 0}, {9, 99, 10, 0}, {-10, 0, -3, 0}, {-1, 0, 0, 0}, {5, 33.33334, 5, 33.3334}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.highPoints);
        EXPECT_LT(StandingsKey::compare(key(c.lowPoints, c.lowSecond), key(c.highPoints, c.highSecond)), 0);
        // Checked in both directions, since a sort needs the swapped comparison to give the
        // opposite sign.
        EXPECT_GT(StandingsKey::compare(key(c.highPoints, c.highSecond), key(c.lowPoints, c.lowSecond)), 0);
    }
    // Equal as the pictures round them; the text is the pictures'.
    EXPECT_EQ(StandingsKey::compare(key(5, 33.33331), key(5, 33.33334)), 0);
    EXPECT_EQ(key(1000, 45.5).text(), QStringLiteral("1000.0045.5000"));
    StandingsKey tiebreakerPoints;
    // Pads with spaces instead of zeros: 123 in a width of six gets three in front.
    tiebreakerPoints.atWhole(123, 6);
    EXPECT_EQ(tiebreakerPoints.text(), QStringLiteral("   123"));
}

TEST(StandingsEngine, RatioEdgeCases)
{
    StandingsFixture f(4, 1, 0);
    f.match(1, 1, 2, 1, 1, 1).match(1, 3, 4, 7, 7, 0, 0, 0);
    f.completed(1);
    const Standings st = rankForPairing(f.data, {});
    // Column 5 counts a drawn match as half a win, column 4 counts the games, and column 6 the
    // games won with a drawn one as half: 1 + 0.5 = 1.5 of 3.
    EXPECT_EQ(st.work.value(1, 5), 0.5);
    EXPECT_EQ(st.work.value(1, 4), 3.0);
    EXPECT_EQ(st.work.value(1, 6), 1.5);
    // A double loss is counted as stored: half a win each and fourteen games.
    EXPECT_EQ(st.work.value(3, 5), 0.5);
    EXPECT_EQ(st.work.value(3, 4), 14.0);

    // After a cut with a reset, pairing mode still counts from round 1.
    StandingsFixture cut(2, 2, 0);
    cut.match(1, 1, 2, 2, 0).match(2, 1, 2, 2, 1);
    cut.completed(2);
    cut.data.roundStatus.cutRound = 1;
    cut.data.roundStatus.resetTiebreakersAtCut = 1;
    const Standings pairing = rankForPairing(cut.data, StandingsRequest::forPairing());
    // 3 + 3 points from both rounds, although the reset follows round 1; counting from round 2
    // would give 03.0.
    EXPECT_EQ(test::placesWithKeys(pairing), texts({"1:06.0", "2:00.0"}));
}

TEST(StandingsEngine, ProrationOverFiveRounds)
{
    // Player 2 plays 4 of 5 rounds and has a bye in the fifth; player 4 sits out round 5.
    StandingsFixture f(4, 5, 0);
    f.data.header.matchPointSystem = 0;
    // The five rounds give player 1 7 points, player 2 13 including 3 for his bye, player 3 6 and
    // player 4 3. The prorated sums below start from these totals.
    f.match(1, 1, 2, 0, 2).match(1, 3, 4, 2, 0);
    f.match(2, 1, 3, 2, 0).match(2, 2, 4, 2, 0);
    f.match(3, 1, 4, 2, 0).match(3, 2, 3, 2, 0);
    f.match(4, 1, 2, 1, 1, 1).match(4, 3, 4, 0, 2);
    f.bye(5, 2).match(5, 1, 3, 0, 2);
    f.completed(5);
    const Standings st = rankForPairing(f.data, {});
    // Player 2 counts (13 - 3) * 5 / 4 = 12.5 -> 13, player 3 his 6 points,
    // player 4 3 * 5 / 4 = 3.75 -> 4: 13 + 6 + 4 + 13 + 6 for player 1.
    EXPECT_EQ(st.work.value(1, 2), 42.0);
    // Player 2 met 1 (7), 4 (4), 3 (6) and 1 again: 24 over 4 rounds, scaled to 30.5 -> 30.
    EXPECT_EQ(st.work.value(2, 2), 30.0);
    // Three digits for his own 13 points, then the opponents' sum of 30 with one decimal.
    EXPECT_EQ(test::placeOf(st, 2)->key, QStringLiteral("013030.0"));
}

TEST(StandingsEngine, GroupStandings)
{
    StandingsFixture f(8, 1, 1);
    f.data.header.tiebreakerSystem = 1;
    f.data.roundStatus.nationalTeamFormat = 1;
    const char *codes[] = {"JPN", "JPN", "JPN", "JPN", "usa", "USA", "X", "GER"};
    const int points[] = {9, 6, 3, 12, 4, 4, 20, 1};
    for (int p = 1; p <= 8; ++p)
        f.data.players[p].code = QString::fromLatin1(codes[p - 1]);
    f.data.players[8].status = PlayerStatus::Deleted;
    // Filled by hand with what the groups need: points in column 1 and the opponents' match-win
    // percentage in column 12.
    Standings st;
    st.computed = true;
    st.competitorCount = 8;
    st.work.reset(8);
    for (int p = 1; p <= 8; ++p) {
        st.work.at(p, 1) = points[p - 1];
        st.work.at(p, 12) = 10.0 * p;
    }
    const QList<GroupPlace> groups = computeGroupStandings(f.data, st);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].code, QStringLiteral("JPN"));
    EXPECT_EQ(groups[0].points, QStringLiteral("018"));
    // A group takes up to three members. Players 1 to 3 give 9 + 6 + 3 = 18 points and the average
    // (10 + 20 + 30) / 3 = 20; player 4 opens a second JPN group with 12.
    EXPECT_EQ(groups[0].opponentsMatchWin, QStringLiteral("020.0000"));
    EXPECT_EQ(groups[0].members, 3);
    EXPECT_EQ(groups[1].code, QStringLiteral("JPN"));
    EXPECT_EQ(groups[1].points, QStringLiteral("012"));
    // The codes usa and USA are one group regardless of case, under the spelling met first. The
    // code X and the deleted player 8 get no group.
    EXPECT_EQ(groups[2].code, QStringLiteral("usa"));
    EXPECT_EQ(groups[2].points, QStringLiteral("008"));
    EXPECT_EQ(groups[2].slot, 3);

    StandingsFixture none(2, 1, 1);
    // The same filled standings give no groups here, because this tournament does not set
    // nationalTeamFormat.
    EXPECT_TRUE(computeGroupStandings(none.data, st).isEmpty());
}

TEST(NumberPicture, Pictures)
{
    EXPECT_EQ(NumberPicture::zeros(7, 3, 0), QStringLiteral("007"));
    EXPECT_EQ(NumberPicture::zeros(7, 3, 1), QStringLiteral("007.0"));
    EXPECT_EQ(NumberPicture::zeros(45.5, 3, 4), QStringLiteral("045.5000"));
    EXPECT_EQ(NumberPicture::zeros(1005, 4, 0), QStringLiteral("1005"));
    EXPECT_EQ(NumberPicture::zeros(12, 2, 1), QStringLiteral("12.0"));
    // 0.125 and 2.5 are exact in binary, so these are true halves. They round away from zero, -2.5
    // included, where rounding to even would give 0.12 and 2.
    EXPECT_EQ(NumberPicture::zeros(0.125, 1, 2), QStringLiteral("0.13"));
    EXPECT_EQ(NumberPicture::zeros(2.5, 1, 0), QStringLiteral("3"));
    // The minus sign comes in addition to the three digits, so a negative number is one character
    // wider.
    EXPECT_EQ(NumberPicture::zeros(-2.5, 3, 0), QStringLiteral("-003"));
    EXPECT_EQ(NumberPicture::atWhole(12, 4), QStringLiteral("  12"));
    EXPECT_EQ(NumberPicture::fixed(0.5), QStringLiteral("0.50"));
}

} // namespace
