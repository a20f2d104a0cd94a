// Scripted cases of the pairing order and of the Swiss pairer's byes.

#include "engine/pairing/SwissFixture.h"

#include <array>
#include <gtest/gtest.h>

namespace scv {
namespace {

using testing::SwissFixture;

// Feeds hand-made cases to the pairing order and to the Swiss pairer and checks the exact outcome,
// or a property that has to hold whatever the random source draws. Cases for the order start from
// laterRound, which ranks players 1 to n in the order of the keys given, with three rounds
// completed and nobody met. Tests then add meetings through meet, or turn the input into round one
// by setting roundOne and clearing roundsCompleted. Cases for the pairer write schedule, status
// and header into a SwissFixture and read the resulting plan or failure.
SwissOrderInput laterRound(const std::vector<int> &keys)
{
    SwissOrderInput input;
    for (std::size_t i = 0; i < keys.size(); ++i)
        input.ranked.push_back({keys[i], int(i) + 1});
    input.positions = int(keys.size());
    input.roundsCompleted = 3;
    // Players are numbered from 1, so codes and age groups get one extra entry and index 0 stays a
    // filler.
    input.codes.assign(keys.size() + 1, QStringLiteral(" "));
    input.ageGroups.assign(keys.size() + 1, 0);
    input.meetings = MeetingIndex(int(keys.size()));
    return input;
}

// Enters the meeting from both sides, as a played match would be, so that it is found whichever of
// the two is asked about.
void meet(SwissOrderInput &input, int a, int b)
{
    input.meetings.addOpponent(a, b);
    input.meetings.addOpponent(b, a);
}

TEST(SwissPairingOrder, LastTwoWhoMetAreReshuffledInTheBottomWindowWithoutPointsCheck)
{
    // Six distinct keys pair 1-2, 3-4, 5-6; 5 and 6 met, so the last four
    // positions are reshuffled. N = 6 has no points check, whatever the order.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        // Distinct keys leave no ties to draw from, so the first attempt is the same for all seeds
        // until it reaches 5 and 6.
        SwissOrderInput input = laterRound({10, 9, 8, 7, 6, 5});
        meet(input, 5, 6);
        StandardRandom random(seed);
        const Result<SwissOrder> order = SwissPairingOrder(input, random).make();
        ASSERT_TRUE(order.ok());
        const std::vector<int> &p = order->positions;
        // Players 1 and 2 stand outside the four-position window and must keep their places. Only
        // 3, 4, 5 and 6 may be rearranged, for instance to 3-5 and 4-6.
        EXPECT_EQ(p[0], 1);
        EXPECT_EQ(p[1], 2);
        // One widening of the window is enough, and lNumber stays 0 because no restart for the
        // points check takes place.
        EXPECT_EQ(order->iterationLevel, 1);
        EXPECT_EQ(order->lNumber, 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(input.meetings.met(p[std::size_t(2 * k)], p[std::size_t(2 * k + 1)]));
    }
}

TEST(SwissPairingOrder, WindowGrowsUntilItFitsOrPassesFourFifths)
{
    // Four players who all met: no window can help.
    SwissOrderInput input = laterRound({3, 3, 0, 0});
    // These six calls cover all 4 x 3 / 2 pairs, so no arrangement of the four players is free of
    // a repeat.
    meet(input, 1, 2);
    meet(input, 1, 3);
    meet(input, 1, 4);
    meet(input, 2, 3);
    meet(input, 2, 4);
    meet(input, 3, 4);
    StandardRandom random(7);
    const Result<SwissOrder> order = SwissPairingOrder(input, random).make();
    ASSERT_FALSE(order.ok());
    EXPECT_EQ(order.failure().messageNumber, PairingFailure::NotPossible);

    // Two players who met cannot even form a window: critical.
    SwissOrderInput pair = laterRound({3, 0});
    // The same obstacle in a field of two gives a different failure: Critical here, against
    // NotPossible for the four players above.
    meet(pair, 1, 2);
    const Result<SwissOrder> tiny = SwissPairingOrder(pair, random).make();
    ASSERT_FALSE(tiny.ok());
    EXPECT_EQ(tiny.failure().messageNumber, PairingFailure::Critical);
}

TEST(SwissPairingOrder, PartnerAmongZeroPointCandidatesIsTheFirstInRankingOrder)
{
    // With all keys at 0 the A of a pair may be anyone, so his partner is checked relative to him.
    // If A is 3, the partner must be 1, and 2, 4, 5, 6, 7, 8 are left for the next pair.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SwissOrderInput input = laterRound({0, 0, 0, 0, 0, 0, 0, 0});
        StandardRandom random(seed);
        const Result<SwissOrder> order = SwissPairingOrder(input, random).make();
        ASSERT_TRUE(order.ok());
        std::vector<int> left = {1, 2, 3, 4, 5, 6, 7, 8};
        for (std::size_t k = 0; k < 4; ++k) {
            const int a = order->positions[2 * k];
            // A is taken out first, so that front() is the best-ranked player other than A
            // himself. Nobody has met here, so no candidate is skipped.
            left.erase(std::find(left.begin(), left.end(), a));
            EXPECT_EQ(order->positions[2 * k + 1], left.front());
            left.erase(left.begin());
        }
    }
}

TEST(SwissPairingOrder, EntriesAndPositionsThatDisagreeAreCritical)
{
    SwissOrderInput input = laterRound({3, 3, 0, 0});
    // Four ranked players cannot fill six positions. The order has to report this as a failure
    // instead of reading past the entries.
    input.positions = 6;
    StandardRandom random(1);
    const Result<SwissOrder> order = SwissPairingOrder(input, random).make();
    ASSERT_FALSE(order.ok());
    EXPECT_EQ(order.failure().messageNumber, PairingFailure::Critical);
}

TEST(SwissPairingOrderRoundOne, IsAUniformPermutation)
{
    // Each of 6 players lands at each of 6 positions about equally often.
    constexpr int players = 6;
    // Each player should land on each position in a sixth of the runs, so the expected count per
    // cell is 1000.
    constexpr int runs = 6000;
    std::array<std::array<int, players>, players> counts{};
    StandardRandom random(99);
    for (int run = 0; run < runs; ++run) {
        SwissOrderInput input = laterRound({0, 0, 0, 0, 0, 0});
        input.roundOne = true;
        input.roundsCompleted = 0;
        const Result<SwissOrder> order = SwissPairingOrder(input, random).make();
        ASSERT_TRUE(order.ok());
        // The row is the player less one and the column his position. Both indexes run from 0
        // although player numbers start at 1.
        for (int pos = 0; pos < players; ++pos)
            ++counts[std::size_t(order->positions[std::size_t(pos)] - 1)][std::size_t(pos)];
    }
    for (const auto &row : counts)
        for (int c : row)
            EXPECT_NEAR(c, runs / players, 120); // about 4.5 standard deviations
}

TEST(SwissPairingOrderRoundOne, AgeModifiedPlacesTheHighestAgeGroupFirst)
{
    SwissOrderInput input = laterRound({0, 0, 0, 0, 0, 0, 0, 0});
    input.roundOne = true;
    input.roundsCompleted = 0;
    input.ageModified = true;
    // Index 0 is the filler. Players 2, 4 and 7 are in group 3, players 3 and 6 in group 2, and 1,
    // 5 and 8 in group 1, so the positions have to hold those sets in that order.
    input.ageGroups = {0, 1, 3, 2, 3, 1, 2, 3, 1};
    StandardRandom random(5);
    const Result<SwissOrder> order = SwissPairingOrder(input, random).make();
    ASSERT_TRUE(order.ok());
    // Only a rise in age group from one position to the next is an error. The order inside a group
    // is left to the draw.
    for (std::size_t i = 1; i < order->positions.size(); ++i)
        EXPECT_GE(input.ageGroups[std::size_t(order->positions[i - 1])],
                  input.ageGroups[std::size_t(order->positions[i])]);
}

TEST(SwissPairingOrderRoundOne, SpreadCodesKeepSameCodesApartWhenTheyCan)
{
    struct Case
    {
        std::vector<QString> codes; // players 1..n
        // Counts players and not pairs, so one pair with equal codes adds 2.
        int sameCodePlayers;
    };
    // In the second case the expected 4 means that x and X count as the same code: however the
    // four are paired, all of them then sit opposite their own code.
    const Case cases[] = {
        {{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("C"),
          QStringLiteral("C")},
         -1}, // -1: no same-code pair allowed
        {{QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("x"), QStringLiteral("X")}, 4},
    };
    for (const Case &c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SwissOrderInput input = laterRound(std::vector<int>(c.codes.size(), 0));
            input.roundOne = true;
            input.roundsCompleted = 0;
            input.spreadCodes = true;
            for (std::size_t i = 0; i < c.codes.size(); ++i)
                input.codes[i + 1] = c.codes[i];
            StandardRandom random(seed);
            const Result<SwissOrder> order = SwissPairingOrder(input, random).make();
            ASSERT_TRUE(order.ok());
            if (c.sameCodePlayers >= 0) {
                EXPECT_EQ(order->sameCodePlayers, c.sameCodePlayers);
                continue;
            }
            int same = 0;
            for (std::size_t k = 0; k < order->positions.size(); k += 2)
                same +=
                    input.codes[std::size_t(order->positions[k])] == input.codes[std::size_t(order->positions[k + 1])];
            EXPECT_EQ(same * 2, order->sameCodePlayers);
        }
    }
}

TEST(SwissPairer, RepairingControlStartRound)
{
    struct Case
    {
        int completed, cut, reset, typed, expected;
    };
    // A typed 0 means round 1. With a cut after round 3 and reset on, a typed 1 is raised to 4,
    // the first round after the cut, while 5 and 6 stand. Without reset a typed 1 stays 1. A start
    // one past the completed rounds, such as 4 after 3, is also kept.
    const Case cases[] = {
        {3, 0, 0, 0, 1}, {3, 0, 0, 2, 2}, {3, 0, 0, 4, 4}, {0, 0, 0, 1, 1}, {5, 3, 1, 1, 4},
        {5, 3, 0, 1, 1}, {5, 3, 1, 5, 5}, {5, 3, 1, 6, 6}, {5, 3, 0, 2, 2},
    };
    for (const Case &c : cases) {
        SwissFixture fixture(8);
        fixture.data.roundStatus.roundsCompleted = c.completed;
        fixture.data.roundStatus.cutRound = c.cut;
        fixture.data.header.resetRepairingAtCut = c.reset;
        EXPECT_EQ(SwissPairer::controlStartRound(fixture.data, c.typed), c.expected)
            << c.completed << " " << c.cut << " " << c.reset << " " << c.typed;
    }
}

TEST(SwissPairer, ByeFailuresAndTheHint)
{
    // Five players, each of them already had a regular bye: nobody can take it.
    SwissFixture fixture(5, 8);
    StandardRandom random(3);
    for (int k = 1; k <= 5; ++k) {
        // Round k gives its bye to player k, so after five rounds nobody is left without one. The
        // other entries are 0, which stands for no opponent.
        for (int p = 1; p <= 5; ++p)
            fixture.data.schedule.setOpponent(k, p, p == k ? ByeOpponent : 0);
    }
    fixture.data.roundStatus.currentRound = 5;
    fixture.data.roundStatus.roundsCompleted = 5;
    // A = 5 is below R = 6: not possible; 2 x 8 rounds is not below 5: no hint.
    Result<SwissPairingPlan> plan = SwissPairer(fixture.data, random).pair(fixture.ranking(), {});
    ASSERT_FALSE(plan.ok());
    EXPECT_EQ(plan.failure().messageNumber, PairingFailure::NotPossible);
    EXPECT_TRUE(plan.failure().detail.isEmpty());

    // The same at round 3 (A = 5 >= R): critical.
    fixture.data.roundStatus.currentRound = 2;
    fixture.data.roundStatus.roundsCompleted = 2;
    // With only two rounds completed, the entries above would leave players 3, 4 and 5 without a
    // bye. Rounds 1 and 2 are therefore overwritten so that all five have had one within the
    // rounds that count.
    for (int p = 1; p <= 5; ++p) {
        fixture.data.schedule.setOpponent(1, p, ByeOpponent);
        fixture.data.schedule.setOpponent(2, p, ByeOpponent);
    }
    plan = SwissPairer(fixture.data, random).pair(fixture.ranking(), {});
    ASSERT_FALSE(plan.ok());
    EXPECT_EQ(plan.failure().messageNumber, PairingFailure::Critical);
}

TEST(SwissPairer, NotPossibleCarriesTheHintForLargeEvents)
{
    // Four players who all met, in an event planned for one round.
    SwissFixture fixture(4, 4);
    // Twice this one planned round is 2, which is below the four players, so the failure carries
    // the hint. The eight rounds of the test above give 16 against 5 players and no hint.
    fixture.data.header.rounds = 1;
    // Rows are players and columns are rounds: 1-2 and 3-4, then 1-3 and 2-4, then 1-4 and 2-3.
    // The entries have to agree from both sides, as they do in a real schedule.
    const int opponents[4][3] = {{2, 3, 4}, {1, 4, 3}, {4, 1, 2}, {3, 2, 1}};
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 3; ++k) {
            fixture.data.schedule.setOpponent(k, p, opponents[p - 1][k - 1]);
        }
    fixture.data.roundStatus.currentRound = 3;
    fixture.data.roundStatus.roundsCompleted = 3;
    StandardRandom random(11);
    const Result<SwissPairingPlan> plan = SwissPairer(fixture.data, random).pair(fixture.ranking(), {});
    ASSERT_FALSE(plan.ok());
    EXPECT_EQ(plan.failure().messageNumber, PairingFailure::NotPossible);
    // The same failure number without this detail would mean that the hint was left out.
    EXPECT_EQ(plan.failure().detail, QStringLiteral("443"));
}

TEST(SwissPairer, TeamEventWithOddTeamsGivesMembersMatchWinPoints)
{
    SwissFixture fixture(9, 4);
    TournamentData &data = fixture.data;
    data.header.teamEvent = 1;
    data.header.teamSize = 3;
    data.header.byePoints = 2;
    for (int t = 1; t <= 3; ++t) {
        TeamRecord team;
        team.name = QStringLiteral("Team %1").arg(t);
        data.teams.append(team);
    }
    for (int p = 1; p <= 9; ++p) {
        // Integer division puts players 1 to 3 in team 1, 4 to 6 in team 2 and 7 to 9 in team 3,
        // and the remainder gives seats 1 to 3. Player 5 is thus the second seat of team 2.
        data.players[p].teamNumber = (p - 1) / 3 + 1;
        data.players[p].groupOrSeat = (p - 1) % 3 + 1;
    }
    data.players[5].groupOrSeat = 0; // team 2 lacks seat B
    StandardRandom random(4);
    const Result<SwissPairingPlan> plan = SwissPairer(data, random).pair({}, {});
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan->teamTables.size(), 1u);
    // In a team event the regular bye is a team number, while the schedule entries below still
    // name single players.
    const int bye = plan->regularBye;
    ASSERT_GE(bye, 1);
    int memberByes = 0;
    for (const auto &entry : plan->schedule) {
        EXPECT_EQ(data.players[entry.entrant].teamNumber, bye);
        // Members of the team with the bye are credited with a match win, not with the byePoints
        // of 2 set above.
        EXPECT_EQ(entry.points, data.header.matchWinPoints);
        ++memberByes;
    }
    EXPECT_EQ(memberByes, 3); // every active member, seated or not
    const bool team2Plays = bye != 2;
    // If team 2 plays, its empty seat gives no table, leaving 2 of 3. If team 2 has the bye, the
    // other two teams are complete and fill all 3.
    EXPECT_EQ(int(plan->tables.size()), team2Plays ? 2 : 3);
    // A seat without a match must not leave a hole in the table numbers.
    for (std::size_t i = 0; i < plan->tables.size(); ++i)
        EXPECT_EQ(plan->tables[i].table, int(i) + 1);
}

// Round 1 of a national-team event with carried start points is paired by
// them: the two teams with the most start points meet at the first table.
TEST(SwissPairer, NationalTeamRoundOneIsPairedByCarriedStartPoints)
{
    // The pairs have to come out the same for all five seeds, since no two teams have equal start
    // points.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        SwissFixture fixture(16, 4);
        TournamentData &data = fixture.data;
        data.header.teamEvent = 1;
        data.header.teamSize = 2;
        data.roundStatus.nationalTeamFormat = 1;
        data.roundStatus.startPointsCarried = 1;
        for (int t = 1; t <= 8; ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team %1").arg(t);
            // Team 8 has the most with 80 and team 1 the least with 10. The expected pairs are
            // therefore 8-7, 6-5, 4-3 and 2-1.
            team.startPoints = 10 * t;
            data.teams.append(team);
        }
        for (int p = 1; p <= 16; ++p) {
            data.players[p].teamNumber = (p - 1) / 2 + 1;
            data.players[p].groupOrSeat = (p - 1) % 2 + 1;
        }
        SwissPairingOptions options;
        options.addStartPoints = true;
        StandardRandom random(seed);
        const Result<SwissPairingPlan> plan = SwissPairer(data, random).pair({}, options);
        ASSERT_TRUE(plan.ok());
        ASSERT_EQ(plan->teamTables.size(), 4u);
        for (const SwissPairingPlan::Table &table : plan->teamTables) {
            // Accepts the two teams in either seat. Team 8 can only meet 7 under this rule, which
            // in turn forces 6-5 and the pairs below it.
            const int top = std::max(table.a, table.b);
            EXPECT_EQ(std::min(table.a, table.b), top - 1) << "table " << table.table;
        }
    }
}

} // namespace
} // namespace scv
