// Choosing and seeding a playoff: the seed orders and match numbers of every
// size, selection by standings, by pod standings, at random and by start
// points, the refusals, and the exchange of two entries in the list.

#include "results/PlayoffPairing.h"

#include "catalogue/MessageCatalogue.h"
#include "results/PlayoffBracketLayout.h"
#include "support/SeededRandom.h"

#include <QSet>
#include <gtest/gtest.h>

namespace scv {
namespace {

// Checks how a playoff field is chosen, seeded into slots and presented. event() gives a
// tournament whose rounds are completed and ranking() turns a list of numbers into standings; a
// PlayoffPairing built on both, a message catalogue and a seeded random source then makes a draw.
// The draw holds the same field three ways, as bracket, listing and display lines, and the tests
// compare these with one another and with the slot order in PlayoffBracketLayout. Players, teams,
// slots and seeds count from 1.
TournamentData event(int players, int rounds = 5)
{
    TournamentData data;
    data.header.rounds = rounds;
    data.roundStatus.currentRound = rounds;
    data.roundStatus.roundsCompleted = rounds;
    for (int p = 1; p <= players; ++p) {
        PlayerRecord r;
        r.displayName = QStringLiteral("Player %1").arg(p);
        data.players.append(r);
    }
    return data;
}

// Places best first; place k holds player order[k].
QList<RankingPlace> ranking(const QList<int> &order)
{
    QList<RankingPlace> places;
    // Points fall by one from place to place, so no two places tie and the list order agrees with
    // the points.
    int points = 1000;
    for (int player : order) {
        RankingPlace place;
        place.number = player;
        place.points = points--;
        places.append(place);
    }
    return places;
}

// reversed(40) starts with player 40 and ends with player 1, which puts player 41 - s at place s.
QList<int> reversed(int count)
{
    QList<int> order;
    for (int p = count; p >= 1; --p)
        order.append(p);
    return order;
}

// Column 2 of a slot holds its entry, so index k of the result is slot k + 1.
QList<int> entries(const PlayoffBracket &bracket)
{
    QList<int> result;
    for (int slot = 1; slot <= bracket.size(); ++slot)
        result.append(bracket.cell(slot, 2));
    return result;
}

TEST(PlayoffPairing, SeedsTheStandingsIntoTheFixedSlotOrderOfEverySize)
{
    struct Case
    {
        int size;
        QList<int> seeds;
    };
    // Slots 1 and 2 meet first, then 3 and 4, and so on. The seeds of such a pair add up to size +
    // 1: for 8 they are 1+8, 5+4, 3+6 and 7+2. Seeds 1 and 2 stand in the first and last slot, so
    // they are in different halves.
    const Case cases[] = {
        {2, {1, 2}},
        {4, {1, 4, 3, 2}},
        {8, {1, 8, 5, 4, 3, 6, 7, 2}},
        {16, {1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2}},
        {32, {1, 32, 17, 16, 8,  25, 24, 9, 5, 28, 21, 12, 13, 20, 29, 4,
              3, 30, 19, 14, 11, 22, 27, 6, 7, 26, 23, 10, 15, 18, 31, 2}},
    };
    MessageCatalogue catalogue;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        // Player numbers run against the ranking so seeds and numbers differ.
        TournamentData data = event(40);
        const QList<RankingPlace> places = ranking(reversed(40));
        SeededRandom random;
        PlayoffPairing pairing(data, places, catalogue, random);
        Result<PlayoffDraw> draw = pairing.make(c.size, PlayoffPairing::Selection::Standings);
        ASSERT_TRUE(draw.ok());
        QList<int> expected;
        for (int seed : c.seeds) {
            expected.append(41 - seed); // seed s is the player at place s
            // The list has just grown by one, so its size is the number of the slot in hand.
            EXPECT_EQ(PlayoffBracketLayout::seedOf(c.size, int(expected.size())), seed);
        }
        EXPECT_EQ(entries(draw->bracket), expected);
        EXPECT_EQ(draw->bracket.size(), c.size);
        EXPECT_EQ(draw->listing.method, catalogue.message(210));
        ASSERT_EQ(draw->listing.entries.size(), c.size);
        // Slot 2 is the telling one: at size 8 it holds seed 8 and player 41 - 8 = 33, so a
        // listing ordered by seed would fail here.
        EXPECT_EQ(draw->listing.entries[1].seed, c.seeds[1]);
        EXPECT_EQ(draw->listing.entries[1].number, expected[1]);
        // A separator first and after every second slot.
        EXPECT_EQ(draw->lines.size(), c.size + c.size / 2 + 1);
        EXPECT_EQ(draw->lines.first(), QStringLiteral(" --------------------------------"));
        EXPECT_EQ(draw->lines.last(), draw->lines.first());
    }
}

TEST(PlayoffPairing, WritesTheMatchNumbersOfEveryRound)
{
    struct Cell
    {
        int column, slot, number;
    };
    struct Case
    {
        int size;
        QList<Cell> later;
    };
    // Numbering runs on from round to round, in columns 4, 7, 10 and 13. Size 8 has matches 1 to 4
    // in column 1, then 5 and 6 in column 4, and 7 and 8 in column 7. Size 2 has match 1 and
    // nothing later.
    const Case cases[] = {
        {2, {}},
        {4, {{4, 1, 3}, {4, 3, 4}}},
        {8, {{4, 1, 5}, {4, 3, 6}, {7, 1, 7}, {7, 3, 8}}},
        {16, {{4, 1, 9}, {4, 3, 10}, {4, 5, 11}, {4, 7, 12}, {7, 1, 13}, {7, 3, 14}, {10, 1, 15}, {10, 3, 16}}},
        {32,
         {{4, 1, 17},
          {4, 3, 18},
          {4, 5, 19},
          {4, 7, 20},
          {4, 9, 21},
          {4, 11, 22},
          {4, 13, 23},
          {4, 15, 24},
          {7, 1, 25},
          {7, 3, 26},
          {7, 5, 27},
          {7, 7, 28},
          {10, 1, 29},
          {10, 3, 30},
          {13, 1, 31},
          {13, 3, 32}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        PlayoffBracket bracket;
        bracket.reset(c.size);
        PlayoffBracketLayout::writeMatchNumbers(bracket);
        PlayoffBracket expected;
        expected.reset(c.size);
        // The first round's numbers stand on the odd slot of each pair: slot 7 carries match (7 +
        // 1) / 2 = 4.
        for (int slot = 1; slot <= c.size; slot += 2)
            expected.setCell(slot, 1, (slot + 1) / 2);
        for (const Cell &cell : c.later)
            expected.setCell(cell.slot, cell.column, cell.number);
        // Whole brackets are compared, so a number written into a cell where none belongs fails as
        // well as a missing one.
        for (int slot = 1; slot <= bracket.slotCount(); ++slot)
            for (int column = 1; column <= bracket.columnCount(); ++column)
                EXPECT_EQ(bracket.cell(slot, column), expected.cell(slot, column))
                    << "column " << column << " slot " << slot;
    }
}

TEST(PlayoffPairing, ListLinesCarrySeedNumberAndNameInFixedColumns)
{
    TournamentData data = event(8);
    data.players[3].displayName = QStringLiteral("Ana Lindqvist");
    MessageCatalogue catalogue;
    SeededRandom random;
    // Player 3 leads the standings, so the first line shows seed 1 beside number 3 and a mix-up of
    // the two would be seen.
    const QList<RankingPlace> places = ranking({3, 1, 2, 4, 5, 6, 7, 8});
    PlayoffPairing pairing(data, places, catalogue, random);
    Result<PlayoffDraw> draw = pairing.make(8, PlayoffPairing::Selection::Standings);
    ASSERT_TRUE(draw.ok());
    EXPECT_EQ(draw->lines[1], QStringLiteral("  1 (  3) Ana Lindqvist"));
    EXPECT_EQ(draw->lines[2], QStringLiteral("  8 (  8) Player 8"));
    EXPECT_EQ(draw->lines[3], PlayoffPairing::separatorLine());
    EXPECT_EQ(draw->listing.entries[0], (PlayoffListing::Entry{1, 3, QStringLiteral("Ana Lindqvist")}));
    // Seed and number can be read back out of a line; the exchange of entries further down works
    // from lines alone.
    EXPECT_EQ(PlayoffPairing::numberOfLine(draw->lines[1]), 3);
    EXPECT_EQ(PlayoffPairing::seedOfLine(draw->lines[2]), 8);
    EXPECT_TRUE(draw->final);

    // With country codes: 20 characters and the code in the list, 17 in the listing.
    data.header.useCountryCodes = true;
    data.players[3].displayName = QStringLiteral("Bartholomew Featherstonehaugh");
    data.players[3].country = QStringLiteral("NO");
    // Built anew after the records changed, so the result does not depend on what the first
    // pairing had taken from them.
    PlayoffPairing coded(data, places, catalogue, random);
    draw = coded.make(8, PlayoffPairing::Selection::Standings);
    ASSERT_TRUE(draw.ok());
    // The record holds the two-letter code NO, and both the line and the listing show the
    // three-letter NOR.
    EXPECT_EQ(draw->lines[1], QStringLiteral("  1 (  3) Bartholomew Feathers [NOR]"));
    EXPECT_EQ(draw->listing.entries[0].name, QStringLiteral("Bartholomew Feath [NOR]"));
}

TEST(PlayoffPairing, SkipsInactivePlayersAndRefusesWrongSizes)
{
    TournamentData data = event(10);
    // Three different status values put players 1, 2 and 4 out, which leaves 7 of 10.
    data.players[1].status = 3;                       // dropped
    data.players[2].status = PlayerStatus::Deleted;   // deleted
    data.players[4].status = PlayerStatus::MissedCut; // missed the cut
    MessageCatalogue catalogue;
    SeededRandom random;
    const QList<RankingPlace> places = ranking({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    PlayoffPairing pairing(data, places, catalogue, random);
    EXPECT_EQ(pairing.activeEntrants(), 7);

    Result<PlayoffDraw> four = pairing.make(4, PlayoffPairing::Selection::Standings);
    ASSERT_TRUE(four.ok());
    // The places of inactive players close up: 3, 5, 6 and 7 become seeds 1 to 4, and the slot
    // order 1, 4, 3, 2 gives 3, 7, 6, 5.
    EXPECT_EQ(entries(four->bracket), (QList<int>{3, 7, 6, 5}));

    Result<PlayoffDraw> eight = pairing.make(8, PlayoffPairing::Selection::Standings);
    ASSERT_FALSE(eight.ok());
    EXPECT_EQ(eight.failure().messageNumber, PlayoffPairing::TooFewActive);

    // Seven active players would be enough for six, so it is the size itself that is refused, and
    // message number 0 tells this from TooFewActive.
    Result<PlayoffDraw> six = pairing.make(6, PlayoffPairing::Selection::Standings);
    ASSERT_FALSE(six.ok());
    EXPECT_EQ(six.failure().messageNumber, 0);
}

TEST(PlayoffPairing, PodStandingsTakeThePodWinnersFirst)
{
    // Four pods of eight: pod p seats players 8(p-1)+1 .. 8p.
    TournamentData data = event(32);
    data.roundStatus.draftPods = 1;
    data.pods.reset(4);
    for (int pod = 1; pod <= 4; ++pod) {
        data.pods.setItem(pod, PodTable::SeatedCount, 8);
        for (int seat = 1; seat <= 8; ++seat)
            data.pods.setItem(pod, PodTable::FirstSeat + seat - 1, 8 * (pod - 1) + seat);
    }
    // Within each pod the later seat scores more; the pod winner is its seat 8.
    QList<RankingPlace> places;
    // The places are listed by player number, not by rank. Seat 8 of a pod has 21 points and seat
    // 1 has 0, so the winners are found by points and not by position in the list.
    for (int p = 1; p <= 32; ++p) {
        RankingPlace place;
        place.number = p;
        place.points = (p - 1) % 8 * 3;
        places.append(place);
    }
    // Pod 2: player 9 has 100 points, player 16 has 99: 100 ranks above.
    places[8].points = 100;
    places[15].points = 99;
    // Pod 4 has one active player only: seat 1.
    for (int p = 26; p <= 32; ++p)
        data.players[p].status = 2;

    MessageCatalogue catalogue;
    SeededRandom random;
    PlayoffPairing pairing(data, places, catalogue, random);
    EXPECT_TRUE(pairing.offersPodSelection(8));
    // A bracket of 2 has no room for the winners of four pods.
    EXPECT_FALSE(pairing.offersPodSelection(2));
    Result<PlayoffDraw> draw = pairing.make(8, PlayoffPairing::Selection::PodStandings);
    ASSERT_TRUE(draw.ok());
    // Seeds 1-4 the pod winners of pods 1-4, then the second best of pods 1-3
    // and the third best of pod 1 (pod 4 has no second).
    const QList<int> bySeed{8, 9, 24, 25, 7, 16, 23, 6};
    QList<int> expected;
    // bySeed counts from 0, hence the - 1: slot 2 has seed 8 and expects player 6, slot 3 has seed
    // 5 and expects player 7.
    for (int slot = 1; slot <= 8; ++slot)
        expected.append(bySeed[PlayoffBracketLayout::seedOf(8, slot) - 1]);
    EXPECT_EQ(entries(draw->bracket), expected);

    // Running out of ranks changes nothing.
    TournamentData small = event(4);
    small.roundStatus.draftPods = 1;
    small.pods.reset(2);
    small.pods.setItem(1, PodTable::FirstSeat, 1);
    small.pods.setItem(2, PodTable::FirstSeat, 2);
    // Four active players would be enough for size 4 by standings, but the two pods name no more
    // than two, so the pod selection fails.
    PlayoffPairing tooFew(small, ranking({1, 2, 3, 4}), catalogue, random);
    EXPECT_FALSE(tooFew.make(4, PlayoffPairing::Selection::PodStandings).ok());
}

TEST(PlayoffPairing, SingleEliminationBeforeAnyRoundDrawsAtRandom)
{
    TournamentData data = event(16, 4);
    // Single elimination with no round completed has no standings to go by, so asking for
    // Selection::Standings leads to a random draw.
    data.header.singleElimination = true;
    data.roundStatus.roundsCompleted = 0;
    data.roundStatus.currentRound = 0;
    data.players[5].status = PlayerStatus::Deleted;
    MessageCatalogue catalogue;
    // Every call starts a new random source from its seed, which is what makes two brackets of one
    // seed comparable.
    auto drawWith = [&](std::uint64_t seed) {
        SeededRandom random(seed);
        PlayoffPairing pairing(data, ranking({1, 2, 3, 4, 5, 6, 7, 8}), catalogue, random);
        Result<PlayoffDraw> draw = pairing.make(8, PlayoffPairing::Selection::Standings);
        // ASSERT cannot be used in a lambda that returns a value, so a failed draw is reported
        // here and an empty bracket handed back.
        EXPECT_TRUE(draw.ok());
        return draw.ok() ? draw->bracket : PlayoffBracket{};
    };
    const PlayoffBracket first = drawWith(7);
    EXPECT_EQ(first, drawWith(7)); // one seed, one bracket
    QSet<int> seen;
    for (int entry : entries(first)) {
        // Player 5 is in the standings passed in but deleted, and must not be drawn. Numbers up to
        // 16 are allowed although the standings stop at 8.
        EXPECT_NE(entry, 5);
        EXPECT_TRUE(entry >= 1 && entry <= 16);
        seen.insert(entry);
    }
    EXPECT_EQ(seen.size(), 8);
    // One other seed might give the same bracket by chance, so the seeds 8 to 19 are tried until
    // one differs.
    bool differs = false;
    for (std::uint64_t seed = 8; seed < 20 && !differs; ++seed)
        differs = drawWith(seed) != first;
    EXPECT_TRUE(differs);

    SeededRandom random(3);
    // The draw succeeds on empty standings, which shows that it takes its field from the players.
    PlayoffPairing pairing(data, ranking({}), catalogue, random);
    EXPECT_EQ(pairing.make(8, PlayoffPairing::Selection::Standings)->listing.method, QStringLiteral("Randomly"));
}

TEST(PlayoffPairing, CircuitSeedingPlacesTheHighestStartPoints)
{
    TournamentData data = event(32, 1);
    data.header.circuitSeededElimination = true;
    data.header.singleElimination = true;
    // Start points rise with the number, from 10 for player 1 to 320 for player 32, so the order
    // by start points is known in advance.
    for (int p = 1; p <= 32; ++p)
        data.players[p].startPoints = 10 * p;
    data.players[31].startPoints = 320; // ties with player 32: the draw decides
    MessageCatalogue catalogue;
    SeededRandom random(11);
    PlayoffPairing pairing(data, ranking(reversed(32)), catalogue, random);
    Result<PlayoffDraw> draw = pairing.make(32, PlayoffPairing::Selection::Standings);
    ASSERT_TRUE(draw.ok());
    const QList<int> placed = entries(draw->bracket);
    // Seeds 1 and 2 belong to slots 1 and 32. Players 31 and 32 tie for them, so either order is
    // right.
    EXPECT_TRUE((placed[0] == 32 && placed[31] == 31) || (placed[0] == 31 && placed[31] == 32));
    EXPECT_EQ(placed[16], 30); // third best at slot 17
    EXPECT_EQ(placed[15], 29); // then slot 16
    // 32 different numbers in 32 slots: the random part neither repeats a seeded player nor leaves
    // someone out.
    EXPECT_EQ(QSet<int>(placed.begin(), placed.end()).size(), 32);
    EXPECT_EQ(draw->listing.method, QStringLiteral("Top 16 seeded by CW Points and paired randomly"));
    // The listing shows each slot's table seed, also for the slots filled at random.
    for (int slot = 1; slot <= 32; ++slot)
        EXPECT_EQ(draw->listing.entries[slot - 1].seed, PlayoffBracketLayout::seedOf(32, slot));
}

// Chance decides the slots, not the field: with player 2 inactive, the first eight active players
// are 1 and 3 to 9, and 10 to 12 stay out.
TEST(PlayoffPairing, RandomBracketTakesTheFirstActivePlayers)
{
    TournamentData data = event(12, 0);
    data.players[2].status = 1;
    MessageCatalogue catalogue;
    SeededRandom random(5);
    PlayoffPairing pairing(data, ranking({}), catalogue, random);
    Result<PlayoffDraw> draw = pairing.makeRandom();
    ASSERT_TRUE(draw.ok());
    const QList<int> placed = entries(draw->bracket);
    EXPECT_EQ(QSet<int>(placed.begin(), placed.end()), (QSet<int>{1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(draw->listing.method, QStringLiteral("Randomly"));
    // The bracket already carries its match numbers, here 5 and 8 at the places they have in a
    // bracket of 8.
    EXPECT_EQ(draw->bracket.cell(1, 4), 5);
    EXPECT_EQ(draw->bracket.cell(3, 7), 8);

    TournamentData few = event(7, 0);
    // makeRandom() takes no size and fills a bracket of 8, so seven players are too few.
    PlayoffPairing tooFew(few, ranking({}), catalogue, random);
    EXPECT_FALSE(tooFew.makeRandom().ok());
}

// With the team flag set, the numbers in the standings are team numbers. Team 2 is inactive, which
// leaves 3 teams: size 4 is refused despite 12 active players, and size 2 takes teams 4 and 3.
TEST(PlayoffPairing, TeamTournamentSeedsTeamsAndCountsActiveTeams)
{
    TournamentData data = event(12);
    data.header.teamEvent = 1;
    for (int t = 1; t <= 4; ++t) {
        TeamRecord team;
        team.name = QStringLiteral("Team %1").arg(t);
        data.teams.append(team);
    }
    data.teams[2].status = 3;
    MessageCatalogue catalogue;
    SeededRandom random;
    const QList<RankingPlace> places = ranking({4, 3, 2, 1});
    PlayoffPairing pairing(data, places, catalogue, random);
    EXPECT_EQ(pairing.activeEntrants(), 3);
    EXPECT_EQ(pairing.make(4, PlayoffPairing::Selection::Standings).failure().messageNumber,
              PlayoffPairing::TooFewActive);
    Result<PlayoffDraw> draw = pairing.make(2, PlayoffPairing::Selection::Standings);
    ASSERT_TRUE(draw.ok());
    EXPECT_EQ(entries(draw->bracket), (QList<int>{4, 3}));
    EXPECT_EQ(draw->lines[1], QStringLiteral("  1 (  4) Team 4"));
}

TEST(PlayoffPairing, ExchangeMovesEntriesWithTheirSeeds)
{
    TournamentData data = event(8);
    MessageCatalogue catalogue;
    SeededRandom random;
    const QList<RankingPlace> places = ranking({1, 2, 3, 4, 5, 6, 7, 8});
    PlayoffPairing pairing(data, places, catalogue, random);
    Result<PlayoffDraw> draw = pairing.make(8, PlayoffPairing::Selection::Standings);
    ASSERT_TRUE(draw.ok());
    QStringList lines = draw->lines;
    EXPECT_FALSE(PlayoffPairing::isEntryLine(lines[0]));
    // The marked line is a separate text; lines[1] itself stays unmarked for the exchange below.
    EXPECT_TRUE(PlayoffPairing::isMarked(PlayoffPairing::withMark(lines[1], true)));
    lines.swapItemsAt(1, 2); // slots 1 and 2
    PlayoffBracket bracket = draw->bracket;
    // Stands for an outcome already entered, to show that refilling the entries leaves the
    // neighbouring columns alone.
    bracket.setCell(1, 3, 2);
    // The entries are taken from the order of the lines: 1, 8, 5, 4, ... becomes 8, 1, 5, 4, ...
    PlayoffPairing::refillEntries(bracket, lines);
    EXPECT_EQ(entries(bracket), (QList<int>{8, 1, 5, 4, 3, 6, 7, 2}));
    EXPECT_EQ(bracket.cell(1, 1), 1); // match numbers and outcomes stay
    EXPECT_EQ(bracket.cell(1, 3), 2);
    const PlayoffListing listing = pairing.exchangedListing(lines);
    EXPECT_EQ(listing.method, catalogue.message(216));
    // The seed travels with the player, so slot 1 now lists seed 8 where the slot order would give
    // seed 1.
    EXPECT_EQ(listing.entries[0], (PlayoffListing::Entry{8, 8, QStringLiteral("Player 8")}));
    EXPECT_EQ(listing.entries[1], (PlayoffListing::Entry{1, 1, QStringLiteral("Player 1")}));
}

} // namespace
} // namespace scv
