/*
 * Rebuilds the seating of each pod: the seats are read out and cleared, then the players are
 * written back in descending key order. What the key holds depends on whether a round has been
 * completed. The short overload works on a copy of the tournament's pods and hands it back when
 * done; the other changes just the table it is given.
 */
#include "pairing/PodSeats.h"

#include "common/SortedList.h"
#include "files/TournamentData.h"
#include "ports/RandomSource.h"

namespace scv {

void orderPodSeats(TournamentData &data, RandomSource &random)
{
    if (data.roundStatus.draftPods != 1 || data.pods.count() < 1)
        return;
    PodTable pods = data.pods;
    orderPodSeats(data, pods, random);
    data.pods = std::move(pods);
}

void orderPodSeats(const TournamentData &data, PodTable &pods, RandomSource &random)
{
    for (int pod = 1; pod <= pods.count(); ++pod) {
        pods.setItem(pod, PodTable::SeatedCount, 0);
        SortedList list;
        for (int item = PodTable::FirstSeat; item <= PodTable::LastSeat; ++item) {
            const int player = pods.item(pod, item);
            bool later = false;
            // Seats before this one are already cleared, so a duplicate can only be found by
            // looking ahead; the last seat wins.
            for (int next = item + 1; next <= PodTable::LastSeat && !later; ++next)
                later = pods.item(pod, next) == player;
            pods.setItem(pod, item, 0);
            if (player == 0 || later)
                continue;
            QString key;
            const bool known = player >= 1 && player <= data.playerCount();
            if (data.roundStatus.roundsCompleted < 1) {
                const QString number = known ? data.players[player].membershipNumber.toString() : QString();
                key = number.rightJustified(8, QLatin1Char(' '));
            } else {
                const int points = known ? data.players[player].points : 0;
                // Zero padding makes text order follow the points: 9 gives 009 and 12 gives 012.
                // The random digits after them decide only between equal points.
                key = QString::number(points).rightJustified(3, QLatin1Char('0')) +
                      QString::number(1 + random.nextBelow(99));
            }
            list.add(key, player);
        }
        for (int n = 1; n <= list.count(); ++n)
            pods.setItem(pod, PodTable::FirstSeat + n - 1, list.itemDataDescending(n));
        pods.setItem(pod, PodTable::SeatedCount, list.count());
    }
}

} // namespace scv
