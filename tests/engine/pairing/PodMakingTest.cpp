/*
 * Checks how active players are split into pods of at most eight and dealt to seats. The small
 * builders make a tournament in memory and read a pod back as a list of player numbers, so no
 * files are needed. Deals are repeated over fixed seeds, which keeps a failing case reproducible.
 * Before any round is completed the checks look only at who is seated and how codes are spread;
 * after that they compare exact seats with the ranking.
 */
#include "pairing/PodMaking.h"

#include "common/StandardRandom.h"
#include "files/TournamentData.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

using namespace scv;

namespace {

// `players` active players; codes[i] is the spread code of player i + 1.
TournamentData players(int count, const QStringList &codes = {})
{
    TournamentData d;
    d.roundStatus.draftPods = 1;
    for (int p = 1; p <= count; ++p) {
        PlayerRecord player;
        player.displayName = QStringLiteral("Player %1").arg(p);
        // Without a code for this player, value() falls back to a single space, so players(20)
        // gives everyone the same blank code.
        player.code = codes.value(p - 1, QStringLiteral(" "));
        d.players.append(player);
    }
    return d;
}

// Walks the seats in ascending order and skips empty ones, so comparing the result with a list
// also checks seating order, though not gaps.
std::vector<int> seatedIn(const PodTable &pods, int pod)
{
    std::vector<int> seated;
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
        if (pods.seat(pod, seat) > 0)
            seated.push_back(pods.seat(pod, seat));
    return seated;
}

} // namespace

TEST(PodMaking, SizesForFourteenToFortyPlayers)
{
    for (int active = 14; active <= 40; ++active) {
        SCOPED_TRACE(active);
        const std::vector<int> sizes = podSizes(active);
        // Division by eight rounded up: 14 to 16 players need two pods, 17 need three, 40 need
        // five.
        EXPECT_EQ(int(sizes.size()), (active + 7) / 8);
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), active);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_LE(sizes[i], 8);
            EXPECT_GE(sizes[i], sizes.back()) << "larger pods first";
            EXPECT_LE(sizes[i] - sizes.back(), 1) << "sizes differ by one at most";
        }
    }
}

TEST(PodMaking, EveryActivePlayerDealtOnceAtRandomAndDroppedPlayersLeftOut)
{
    for (int active = 14; active <= 40; ++active) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << active << " players, seed " << seed);
            // Two records more than active, because players 3 and active + 2 are taken out below:
            // for 14 there are 16 records.
            TournamentData d = players(active + 2);
            d.players[3].status = 1; // dropped
            d.players[active + 2].status = PlayerStatus::Deleted;
            StandardRandom random(seed);
            const Result<PodDeal> deal = dealPods(d, {}, false, random);
            ASSERT_TRUE(deal);
            const std::vector<int> sizes = podSizes(active);
            // Must stop the test on a mismatch, since sizes is indexed by pod number below.
            ASSERT_EQ(deal->pods.count(), int(sizes.size()));
            std::set<int> seen;
            for (int pod = 1; pod <= deal->pods.count(); ++pod) {
                const std::vector<int> seated = seatedIn(deal->pods, pod);
                EXPECT_EQ(int(seated.size()), sizes[std::size_t(pod - 1)]);
                EXPECT_EQ(deal->pods.seated(pod), int(seated.size()));
                for (int p : seated) {
                    // insert() reports false for a number already present; with the final count
                    // equal to active, this proves nobody is missed or repeated.
                    EXPECT_TRUE(seen.insert(p).second) << p << " dealt twice";
                    EXPECT_EQ(d.players[p].status, PlayerStatus::Active);
                }
            }
            EXPECT_EQ(int(seen.size()), active);
        }
    }
}

TEST(PodMaking, AfterTheFirstRoundPodOneTakesTheBestPlaced)
{
    TournamentData d = players(20);
    d.roundStatus.roundsCompleted = 3;
    d.players[2].status = 3; // dropped: no seat
    std::vector<int> ranking;
    // Best placed first, in reverse number order; dropped player 2 stays in the ranking, so the
    // deal itself has to pass over him.
    for (int p = 20; p >= 1; --p)
        ranking.push_back(p);
    StandardRandom random(1);
    const Result<PodDeal> deal = dealPods(d, ranking, false, random);
    ASSERT_TRUE(deal);
    ASSERT_EQ(deal->pods.count(), 3); // 19 active: 7, 6, 6
    EXPECT_EQ(seatedIn(deal->pods, 1), (std::vector<int>{20, 19, 18, 17, 16, 15, 14}));
    EXPECT_EQ(seatedIn(deal->pods, 2), (std::vector<int>{13, 12, 11, 10, 9, 8}));
    // Player 2 would come after 3, so 1 moves up to the last seat.
    EXPECT_EQ(seatedIn(deal->pods, 3), (std::vector<int>{7, 6, 5, 4, 3, 1}));
}

TEST(PodMaking, SpreadCodesSitApartWhileThereAreNoMoreOfOneCodeThanPods)
{
    struct Case
    {
        int players;
        int perCode; // players sharing each code
        bool apart;
    };
    // 30 players make four pods; 32 make four pods of eight.
    const Case cases[] = {{30, 3, true}, {30, 4, true}, {32, 4, true}, {30, 5, false}, {32, 8, false}};
    for (const Case &c : cases) {
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << c.players << " players, " << c.perCode << " a code, seed " << seed);
            QStringList codes;
            for (int p = 0; p < c.players; ++p)
                codes << QStringLiteral("C%1").arg(p / c.perCode);
            TournamentData d = players(c.players, codes);
            StandardRandom random(seed);
            const Result<PodDeal> deal = dealPods(d, {}, true, random);
            ASSERT_TRUE(deal);
            EXPECT_EQ(deal->sameCodePod == 0, c.apart);
            // Recounts from the finished seating, so the pod reported by the deal must match the
            // actual one.
            EXPECT_EQ(podWithSameCodes(d, deal->pods), deal->sameCodePod);
        }
    }
}
