/*
 * Checks how orderPodSeats() rewrites the seats of a draft's pods. podOf() builds eight players
 * and puts the given ones into pod 1, and seatsOf() reads a pod back as a list in which 0 is an
 * empty seat. The number of completed rounds decides the rule: membership number before any
 * results, points afterwards.
 */
#include "pairing/PodSeats.h"

#include "common/StandardRandom.h"
#include "files/TournamentData.h"

#include <QList>
#include <gtest/gtest.h>
#include <set>

using namespace scv;

namespace {

TournamentData podOf(std::initializer_list<int> seats, int completed)
{
    TournamentData data;
    data.roundStatus.draftPods = 1;
    data.roundStatus.roundsCompleted = completed;
    data.players.resize(8);
    // Numbers rise with the player number, so player 7 has 10000070 and player 5 has 10000050.
    for (int n = 1; n <= 8; ++n)
        data.players[n].membershipNumber = FileVariant::fromNumber(10000000 + 10 * n);
    data.pods.reset(2);
    int item = PodTable::FirstSeat;
    for (int player : seats)
        data.pods.setItem(1, item++, player);
    return data;
}

QList<int> seatsOf(const TournamentData &data, int pod)
{
    QList<int> seats;
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
        seats << data.pods.seat(pod, seat);
    return seats;
}

TEST(PodSeats, EachPlayerOnceFromSeatOneByMembershipNumberBeforeTheFirstResults)
{
    TournamentData data = podOf({5, 0, 7, 5, 0, 0, 0, 0}, 0);
    StandardRandom random(1);
    orderPodSeats(data, random);
    // The second 5 and the gaps disappear, and the larger membership number sits first. The seated
    // count, which podOf() never sets, must come out as 2.
    EXPECT_EQ(seatsOf(data, 1), (QList<int>{7, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.pods.seated(1), 2);
    EXPECT_EQ(seatsOf(data, 2), QList<int>(8, 0));
    EXPECT_EQ(data.pods.seated(2), 0);
}

TEST(PodSeats, AfterResultsMostPointsFirstAndEqualPointsInEitherOrder)
{
    std::set<QList<int>> orders;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        TournamentData data = podOf({1, 2, 3, 0, 0, 0, 0, 0}, 2);
        data.players[1].points = 3;
        data.players[2].points = 6;
        data.players[3].points = 6;
        StandardRandom random(seed);
        orderPodSeats(data, random);
        const QList<int> seats = seatsOf(data, 1);
        EXPECT_EQ(seats.at(2), 1);
        orders.insert(seats.mid(0, 2));
    }
    // Players 2 and 3 tie on 6 points, so both 2, 3 and 3, 2 must turn up within the twenty seeds.
    EXPECT_EQ(orders.size(), 2u);

    TournamentData noPods = podOf({1, 2, 0, 0, 0, 0, 0, 0}, 0);
    noPods.roundStatus.draftPods = 0;
    StandardRandom random(1);
    orderPodSeats(noPods, random);
    // With draft pods off the seats stay untouched; ordering by membership number would have put 2
    // before 1.
    EXPECT_EQ(seatsOf(noPods, 1).mid(0, 2), (QList<int>{1, 2}));
}

} // namespace
