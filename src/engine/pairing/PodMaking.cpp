/*
 * Splits the active players into pods and seats them. podSizes() fixes how many seats each pod
 * has, and dealPods() fills those seats from the ranking once a round is completed, or from a
 * sorted list of random draws before that. podWithSameCodes() then looks over the dealt pods when
 * spread codes are in use. The tournament data is only read, and the result goes back to the
 * caller as a new table.
 */
#include "pairing/PodMaking.h"

#include "common/SortedList.h"
#include "ports/RandomSource.h"

namespace scv {

std::vector<int> podSizes(int activePlayers)
{
    if (activePlayers < 1)
        return {};
    // Division rounded up: 17 players give (17 + 7) / 8 = 3 pods, and 16 give 2.
    const int count = (activePlayers + PodTable::MaxSeats - 1) / PodTable::MaxSeats;
    std::vector<int> sizes(std::size_t(count), PodTable::MaxSeats);
    int seats = count * PodTable::MaxSeats;
    // The index wraps from the first pod back to the last, so sizes differ by one at most. For 9
    // players, 7 of 16 seats go, four from the second pod and three from the first, leaving 5-4.
    for (int pod = count - 1; seats > activePlayers; pod = pod == 0 ? count - 1 : pod - 1) {
        --sizes[std::size_t(pod)];
        --seats;
    }
    return sizes;
}

int podWithSameCodes(const TournamentData &data, const PodTable &pods)
{
    for (int pod = 1; pod <= pods.count(); ++pod) {
        for (int s = 1; s <= PodTable::MaxSeats; ++s) {
            const int a = pods.seat(pod, s);
            if (a < 1 || a > data.playerCount())
                continue;
            const QString code = data.players[a].code;
            // Testing the first player's code is enough, since a second one that compares equal
            // has the same text.
            if (code.isEmpty() || code.startsWith(QLatin1Char(' ')))
                continue;
            for (int t = s + 1; t <= PodTable::MaxSeats; ++t) {
                const int b = pods.seat(pod, t);
                if (b >= 1 && b <= data.playerCount() && data.players[b].code.compare(code, Qt::CaseInsensitive) == 0)
                    return pod;
            }
        }
    }
    return 0;
}

Result<PodDeal> dealPods(const TournamentData &data, const std::vector<int> &ranking, bool useSpreadCode,
                         RandomSource &random)
{
    int active = 0;
    for (const PlayerRecord &p : data.players)
        active += p.status == PlayerStatus::Active ? 1 : 0;
    const std::vector<int> sizes = podSizes(active);
    PodDeal deal;
    const int count = int(sizes.size());
    deal.pods.reset(count);
    std::vector<int> free(sizes.begin(), sizes.end());
    // Seats fill from the first one up without gaps, because the next position is the pod's size
    // less its free seats. The pod needs a free seat before the call.
    auto seatIn = [&](int pod, int player) {
        const int taken = sizes[std::size_t(pod - 1)] - free[std::size_t(pod - 1)];
        deal.pods.setItem(pod, PodTable::FirstSeat + taken, player);
        --free[std::size_t(pod - 1)];
    };
    auto firstFree = [&]() {
        for (int pod = 1; pod <= count; ++pod)
            if (free[std::size_t(pod - 1)] > 0)
                return pod;
        return 0;
    };
    const bool firstPods = data.roundStatus.roundsCompleted == 0;
    if (!firstPods) {
        for (int player : ranking) {
            // The ranking may name players who are no longer active; they take no seat.
            if (player < 1 || player > data.playerCount() || data.players[player].status != PlayerStatus::Active)
                continue;
            if (const int pod = firstFree())
                seatIn(pod, player);
        }
    } else {
        SortedList list;
        const int bound = std::max(data.playerCount(), 1);
        for (int n = 1; n <= data.playerCount(); ++n) {
            if (data.players[n].status != PlayerStatus::Active)
                continue;
            // The zeros make text order equal number order: 7 becomes "0007" and sorts before
            // "0012".
            const QString draw = QString::number(1 + random.nextBelow(bound)).rightJustified(4, QLatin1Char('0'));
            // With the code in front, players of one code lie next to each other in the list, in
            // random order among themselves.
            list.add(useSpreadCode ? data.players[n].code.rightJustified(4, QLatin1Char(' ')) + draw : draw, n);
        }
        if (!useSpreadCode) {
            for (int i = 1; i <= list.count(); ++i)
                if (const int pod = firstFree())
                    seatIn(pod, list.itemData(i));
        } else {
            // Each player goes to the pod after the last one used, so with three pods a run of
            // three equal codes lands in three different pods. Without active players there are no
            // pods, but the list is empty too and the loop does not run.
            int cursor = 1;
            for (int i = 1; i <= list.count(); ++i) {
                int turns = 0;
                // The turn count ends the search after one full circle when no pod has a seat
                // left.
                while (free[std::size_t(cursor - 1)] == 0 && turns < count) {
                    cursor = cursor % count + 1;
                    ++turns;
                }
                if (turns == count)
                    return Result<PodDeal>::fail(1060);
                seatIn(cursor, list.itemDataDescending(i));
                cursor = cursor % count + 1;
            }
        }
    }
    for (int pod = 1; pod <= count; ++pod)
        deal.pods.setItem(pod, PodTable::SeatedCount, deal.pods.occupiedSeats(pod));
    if (useSpreadCode)
        deal.sameCodePod = podWithSameCodes(data, deal.pods);
    return deal;
}

} // namespace scv
