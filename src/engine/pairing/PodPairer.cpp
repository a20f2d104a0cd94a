/*
 * Pairs a round inside the pods, so that opponents share a pod, and writes the result into the
 * tournament's records. runPodRound drives a full round: standings and seat order first, then
 * PodPairer::pair builds a plan without touching the records, applyPodPairing writes it, and the
 * host saves it. repairPod pairs a single pod again for the current round and writes straight into
 * its target. Both share the sorted list, the bye choice, swissPass and reorder, and draw from one
 * random source, so the number and order of draws decide the outcome for a given seed.
 */
#include "pairing/PodPairer.h"

#include "common/SortedList.h"
#include "files/TournamentData.h"
#include "pairing/PodSeats.h"
#include "pairing/RoundHost.h"
#include "ports/RandomSource.h"

#include <algorithm>

namespace scv {

namespace {

// Passes tried per pod. The first nine are accepted only when they pair everybody; the tenth hands
// its result to reorder instead.
constexpr int MaxAttempts = 10;

// Points as the three-digit text of the pod sort keys.
QString pointsText(int points)
{
    // 12 becomes "012", so comparing the texts compares the numbers as long as points stay below
    // 1000.
    return QString::number(points).rightJustified(3, QLatin1Char('0'));
}

bool contains(const std::vector<int> &list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

PodPairer::PodPairer(const TournamentData &data, RandomSource &random) : m_data(data), m_random(random)
{
}

// The round the pods begin with, read from the first pod on behalf of all of them. Without pods it
// is 0, which the searches for meetings and byes treat as round 1.
int PodPairer::validFrom() const
{
    return m_data.pods.count() >= 1 ? m_data.pods.item(1, PodTable::Extra) : 0;
}

int PodPairer::points(int player) const
{
    return m_data.players[player].points;
}

// Looks only at completed rounds that the schedule has room for, so the round being paired never
// counts as a meeting. Only a's entries are read, which relies on the schedule holding each
// pairing from both sides.
bool PodPairer::met(int a, int b, int fromRound) const
{
    const int last = std::min(m_data.roundStatus.roundsCompleted, m_data.schedule.roundCount());
    for (int r = std::max(fromRound, 1); r <= last; ++r)
        if (m_data.schedule.opponent(r, a) == b)
            return true;
    return false;
}

bool PodPairer::hadByeSince(int player, int fromRound) const
{
    const int last = std::min(m_data.roundStatus.roundsCompleted, m_data.schedule.roundCount());
    for (int r = std::max(fromRound, 1); r <= last; ++r)
        if (m_data.schedule.opponent(r, player) == ByeOpponent)
            return true;
    return false;
}

// Most points first; equal points in a new random order at every call.
void PodPairer::sortPlayers(std::vector<int> &players)
{
    SortedList list;
    // The key is the padded points followed by a draw from 1 to 99: 12 points and a draw of 7 give
    // "0127". The points come first at a fixed width, so the draw can only decide between equal
    // points. Each call takes one draw per player, even where no points are equal.
    for (int player : players)
        list.add(pointsText(points(player)) + QString::number(1 + m_random.nextBelow(99)), player);
    for (int n = 1; n <= list.count(); ++n)
        players[std::size_t(n - 1)] = list.itemDataDescending(n);
}

// A random one of the players, drawn as seats of a pod are: seats 1 to 8 until one holds a player.
int PodPairer::randomPlayer(const std::vector<int> &players)
{
    // Seats beyond the end of the list are drawn again, which gives every player the same chance
    // but takes a varying number of draws. An empty list would loop forever, so callers pass only
    // lists with at least one player.
    for (;;) {
        const std::size_t seat = std::size_t(m_random.nextBelow(PodTable::MaxSeats));
        if (seat < players.size())
            return players[seat];
    }
}

// The bye of an odd pod after the first round: from the last seat upwards
// the first who had no bye since the pods began; the last player when the
// pods begin with this round; 0 when every player had one.
int PodPairer::oddByeCandidate(const std::vector<int> &players, int round) const
{
    if (players.empty())
        return 0;
    // No bye can have been given since the pods began, so the last in the list, the one with the
    // fewest points, takes it. This and the search below rely on the list being sorted already.
    if (validFrom() == round)
        return players.back();
    for (auto it = players.rbegin(); it != players.rend(); ++it)
        if (!hadByeSince(*it, validFrom()))
            return *it;
    return 0;
}

// One greedy pass: the first player left meets the next one in the list he has not met since
// fromRound, until nobody is left or the first has no possible opponent. The players left over are
// returned and the pairs made are appended to pairs even when the pass stops early, so the caller
// must check that the returned list is empty before accepting them. The list is a copy, so the
// caller's order stays for a retry.
std::vector<int> PodPairer::swissPass(int pod, std::vector<int> players, int round, int fromRound,
                                      std::vector<int> &pairs, int &filterCount) const
{
    // Counts the occupied seats of the pod, not the players still to be paired, and leaves out the
    // first round of the pods.
    const bool lastPairChecked = m_data.pods.seated(pod) > 5 && round > validFrom();
    std::vector<int> placed; // this pass's pairs, A then B
    while (!players.empty()) {
        const int a = players.front();
        auto b = std::find_if(players.begin() + 1, players.end(), [&](int other) { return !met(a, other, fromRound); });
        if (b == players.end())
            break;
        // Only the last pair is tested, and only once two pairs stand before it. p1 and p2 are the
        // points of the pair just made, q2 those of the second player of the pair before it.
        if (lastPairChecked && players.size() == 2 && placed.size() >= 4) {
            const std::size_t n = placed.size();
            const int pb = points(*b);
            const int pa = points(a);
            const int p1 = points(placed[n - 2]);
            const int p2 = points(placed[n - 1]);
            const int q2 = points(placed[n - 3]);
            // Rejects a last pair that shows the points running out of order. Example: 9, 6, 6, 3,
            // 3, 0, where the 9 has met both sixes and the first 3. The pairs 9-3 and 6-6 give q2
            // = 3 and p2 = 6, so q2 < p2 and the pair 3-0 is refused. Its two players come back as
            // left over, which makes the caller sort and try again.
            if (p2 < pb || p1 < pb || q2 < pb || q2 < p2 || (pa >= p1 && p2 <= pb && pb < p1)) {
                ++filterCount;
                break;
            }
        }
        placed.push_back(a);
        placed.push_back(*b);
        // The opponent stands behind the first player, so he is erased first; erasing the front
        // first would invalidate b.
        players.erase(b);
        players.erase(players.begin());
    }
    pairs.insert(pairs.end(), placed.begin(), placed.end());
    return players;
}

// The level-3 run: up to n^4 + 1 orders of the list, the first as it is and
// then shuffled (the first pair kept from five players on), until no pair of
// an order has met. True with the valid order in list.
bool PodPairer::reorder(std::vector<int> &list, int fromRound)
{
    const std::size_t n = list.size();
    // Four players give 257 orders, eight give 4097. The bound is needed because the list may have
    // no valid order at all.
    const long long tries = static_cast<long long>(n) * n * n * n + 1;
    // The first pair is never exchanged, so with five or more players it must be a valid one on
    // entry. That holds whenever the list starts with a pair from swissPass.
    const std::size_t kept = n >= 5 ? 2 : 0;
    for (long long attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0) {
            // Shuffles the places from kept to the end, each drawing from itself and the places
            // before it down to kept. An empty list never gets here, since the first attempt
            // accepts it, so n - 1 cannot wrap.
            for (std::size_t i = n - 1; i > kept; --i) {
                const std::size_t j = kept + std::size_t(m_random.nextBelow(int(i - kept + 1)));
                std::swap(list[i], list[j]);
            }
        }
        bool valid = true;
        // With an odd count the last place is not checked: of five players the places 0-1 and 2-3
        // are tested and the fifth stays without an opponent.
        for (std::size_t i = 0; i + 1 < n && valid; i += 2)
            valid = !met(list[i], list[i + 1], fromRound);
        if (valid)
            return true;
    }
    return false;
}

// Builds the plan for the round after the last completed one and changes no records. Each pod's
// working list loses its awarded byes, then its odd bye, then its pairs; whoever is still in a
// list at the end gets an emergency bye.
Result<PodPairingPlan> PodPairer::pair(const PodPairingOptions &options)
{
    const TournamentData &d = m_data;
    const RoundStatus &rs = d.roundStatus;
    const int podCount = d.pods.count();
    if (podCount < 1)
        return Result<PodPairingPlan>::fail(PodPairingMessage::NoValidPods);
    int active = 0;
    for (const PlayerRecord &p : d.players)
        active += p.status == PlayerStatus::Active ? 1 : 0;
    // The first round needs at least 14 active players; later rounds are paired with fewer.
    if (active <= 13 && rs.roundsCompleted == 0)
        return Result<PodPairingPlan>::fail(PodPairingMessage::TooFewPlayers);

    PodPairingPlan plan;
    plan.seed = m_random.seed();
    const int round = rs.roundsCompleted + 1;
    plan.round = round;
    plan.firstRound = rs.roundsCompleted == 0;
    // True only for the round directly after the cut; a cut round of 0 means there is none.
    const bool afterCut = rs.cutRound > 0 && rs.roundsCompleted == rs.cutRound;

    // The active players of each pod in seat order; awarded byes stay out of every retry.
    auto activeOf = [&](int pod) {
        std::vector<int> players;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int p = d.pods.seat(pod, seat);
            if (p >= 1 && p <= d.playerCount() && d.players[p].status == PlayerStatus::Active && !contains(players, p))
                players.push_back(p);
        }
        return players;
    };
    // Indexed by pod number, so entry 0 stays unused.
    std::vector<std::vector<int>> work(std::size_t(podCount) + 1);
    for (int pod = 1; pod <= podCount; ++pod)
        work[std::size_t(pod)] = activeOf(pod);
    auto sortAll = [&] {
        for (int pod = 1; pod <= podCount; ++pod)
            sortPlayers(work[std::size_t(pod)]);
    };
    sortAll();

    std::vector<int> awarded;
    std::vector<int> oddByes(std::size_t(podCount) + 1, 0);
    for (int pod = 1; pod <= podCount; ++pod) {
        std::vector<int> &players = work[std::size_t(pod)];
        // Counted before the byes are taken out, so a lone player with an awarded bye is reported
        // too.
        if (players.size() == 1)
            plan.onePlayerPods.push_back(pod);
        for (auto it = players.begin(); it != players.end();) {
            // awardedByes is the last round he has a bye for: with 2 he sits out rounds 1 and 2
            // and is paired from round 3. These byes go first, because the pod's odd or even count
            // is taken from those who remain.
            if (d.players[*it].awardedByes >= round) {
                awarded.push_back(*it);
                it = players.erase(it);
            } else {
                ++it;
            }
        }
        if (players.size() % 2 == 1) {
            const int bye = plan.firstRound ? randomPlayer(players) : oddByeCandidate(players, round);
            // Without a candidate the pod stays odd, and one of its players ends among the
            // emergency byes.
            if (bye > 0) {
                oddByes[std::size_t(pod)] = bye;
                players.erase(std::find(players.begin(), players.end(), bye));
            }
        }
    }

    std::vector<int> pairs; // A, B, A, B ...
    if (plan.firstRound) {
        for (int pod = 1; pod <= podCount; ++pod) {
            std::vector<int> &players = work[std::size_t(pod)];
            while (!players.empty()) {
                const int drawn = randomPlayer(players);
                pairs.push_back(drawn);
                players.erase(std::find(players.begin(), players.end(), drawn));
            }
            // The count was even before this pod, so an odd count can only come from it.
            if (pairs.size() % 2 == 1) { // an odd pod without its bye keeps its last player
                players.push_back(pairs.back());
                pairs.pop_back();
            }
        }
    } else if (afterCut) {
        for (int pod = 1; pod <= podCount; ++pod) {
            std::vector<int> &players = work[std::size_t(pod)];
            // The sorted list is paired first with second, third with fourth and so on, without
            // asking whether they have met.
            while (players.size() >= 2) {
                pairs.push_back(players[0]);
                pairs.push_back(players[1]);
                players.erase(players.begin(), players.begin() + 2);
            }
            plan.leftAfterCut = plan.leftAfterCut || !players.empty();
        }
    } else {
        // Meetings up to the cut round do not count. With no cut and pods beginning in round 4,
        // all rounds from 1 count, or only those from 4 when players of previous pods may meet
        // again.
        int fromRound = rs.cutRound + 1;
        if (options.previousPodsMayMeet && validFrom() > 1)
            fromRound = validFrom();
        for (int pod = 1; pod <= podCount; ++pod) {
            const std::size_t p = std::size_t(pod);
            for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
                std::vector<int> placed;
                std::vector<int> left = swissPass(pod, work[p], round, fromRound, placed, plan.filterCount);
                if (left.empty() && attempt < MaxAttempts) {
                    pairs.insert(pairs.end(), placed.begin(), placed.end());
                    work[p].clear();
                    break;
                }
                if (attempt < MaxAttempts) {
                    plan.iterationLevel = std::max(plan.iterationLevel, 2);
                    // The pod again with every player but the awarded byes,
                    // the odd bye taken back and given anew after a new sort.
                    work[p] = activeOf(pod);
                    std::erase_if(work[p], [&](int player) { return contains(awarded, player); });
                    oddByes[p] = 0;
                    // Sorts every pod, not just this one, so the pods still to come get a new
                    // order among equal points and the random source moves on by their draws too.
                    sortAll();
                    if (work[p].size() % 2 == 1) {
                        oddByes[p] = oddByeCandidate(work[p], round);
                        if (oddByes[p] > 0)
                            std::erase(work[p], oddByes[p]);
                    }
                    continue;
                }
                // The tenth attempt.
                if (placed.empty()) {
                    work[p] = left;
                    break;
                }
                plan.iterationLevel = 3;
                ++plan.levelThreeRuns;
                // The pairs made come first, which gives reorder its valid first pair. Its first
                // try takes the list as it is, so a tenth pass that paired everybody, or whose
                // last pair was only refused for its points, is accepted at once. Such a pod still
                // counts as a level-three run.
                std::vector<int> list = placed;
                list.insert(list.end(), left.begin(), left.end());
                if (reorder(list, fromRound)) {
                    const std::size_t even = list.size() - list.size() % 2;
                    pairs.insert(pairs.end(), list.begin(), list.begin() + std::ptrdiff_t(even));
                    // With seven players and no bye candidate, six are paired here and the seventh
                    // goes on to the emergency byes.
                    work[p].assign(list.begin() + std::ptrdiff_t(even), list.end());
                } else {
                    ++plan.failedLevelThreeRuns;
                    // The pod is given up: everyone but the awarded byes and the odd bye goes back
                    // to the list and so gets an emergency bye. The pairs of the tenth pass were
                    // never added to pairs, so nothing has to be undone.
                    work[p] = activeOf(pod);
                    std::erase_if(work[p],
                                  [&](int player) { return contains(awarded, player) || player == oddByes[p]; });
                    sortAll();
                }
            }
        }
    }

    std::vector<int> unpaired;
    for (int pod = 1; pod <= podCount; ++pod)
        unpaired.insert(unpaired.end(), work[std::size_t(pod)].begin(), work[std::size_t(pod)].end());
    if (pairs.size() < 2)
        return Result<PodPairingPlan>::fail(PodPairingMessage::NoPodPairable);
    plan.byes = awarded;
    for (int pod = 1; pod <= podCount; ++pod)
        if (oddByes[std::size_t(pod)] > 0)
            plan.byes.push_back(oddByes[std::size_t(pod)]);
    plan.emergencyByes = unpaired;
    plan.byes.insert(plan.byes.end(), unpaired.begin(), unpaired.end());

    // Tables: by the points of player A (then B's number), or drawn at random.
    const int pairCount = int(pairs.size() / 2);
    plan.randomTables = options.randomTables || plan.firstRound;
    if (!plan.randomTables) {
        SortedList order;
        for (int k = 0; k < pairCount; ++k) {
            const int a = pairs[std::size_t(2 * k)];
            const int b = pairs[std::size_t(2 * k + 1)];
            // Padding with blanks makes player 9 sort below player 37 as text. Table 1 thus goes
            // to the pair whose A has the most points, and between equal points to the higher
            // number of B.
            order.add(pointsText(points(a)) + QString::number(b).rightJustified(4, QLatin1Char(' ')), k);
        }
        for (int n = 1; n <= order.count(); ++n) {
            const int k = order.itemDataDescending(n);
            plan.tables.push_back({n, pairs[std::size_t(2 * k)], pairs[std::size_t(2 * k + 1)]});
        }
    } else {
        // Drawn among the tables of the pairs made, so that no table is left
        // empty between used ones.
        std::vector<bool> taken(std::size_t(pairCount) + 1, false);
        for (int k = 0; k < pairCount; ++k) {
            int table = 0;
            // There are as many tables as pairs, so a free one remains for each pair and the loop
            // ends.
            do
                table = 1 + m_random.nextBelow(pairCount);
            while (taken[std::size_t(table)]);
            taken[std::size_t(table)] = true;
            plan.tables.push_back({table, pairs[std::size_t(2 * k)], pairs[std::size_t(2 * k + 1)]});
        }
        std::sort(plan.tables.begin(), plan.tables.end(),
                  [](const PodPairingPlan::Table &x, const PodPairingPlan::Table &y) { return x.table < y.table; });
    }
    return plan;
}

// Uses the same conditions as the pod lists of pair, so the two counts agree: only active players,
// valid numbers, and a player seated twice counted once. A pod number out of range gives 0.
int activePlayersInPod(const TournamentData &data, int pod)
{
    if (pod < 1 || pod > data.pods.count())
        return 0;
    std::vector<int> seated;
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
        const int p = data.pods.seat(pod, seat);
        if (p >= 1 && p <= data.playerCount() && data.players[p].status == PlayerStatus::Active && !contains(seated, p))
            seated.push_back(p);
    }
    return int(seated.size());
}

QString onePlayerPodNotice(int pod, int language)
{
    if (language == 2)
        return QStringLiteral("ポッド ") + QString::number(pod) +
               QStringLiteral(" にはアクティブなプレイヤーが1人しかいません");
    return QStringLiteral("There is only one active player in pod ") + QString::number(pod);
}

// Pairs one pod anew for the current round. Where pair would hand out emergency byes, this refuses
// instead. It reads the players and seats from the pairer's own data and writes only to target.
Result<std::vector<PodPairingPlan::Table>> PodPairer::repairPod(int pod, TournamentData &target)
{
    using Tables = std::vector<PodPairingPlan::Table>;
    const TournamentData &d = m_data;
    const RoundStatus &rs = d.roundStatus;
    if (d.pods.count() < 1)
        return Result<Tables>::fail(PodPairingMessage::NoValidPods);
    if (pod < 1 || pod > d.pods.count() || rs.currentRound < 1 || rs.currentRound > d.matches.roundCount())
        return Result<Tables>::fail(PodPairingMessage::RepairRefused);
    const int round = rs.currentRound;
    const bool firstRound = rs.roundsCompleted == 0;
    const bool afterCut = rs.cutRound > 0 && rs.roundsCompleted == rs.cutRound;
    int fromRound = rs.cutRound + 1;
    // Here the meetings before the pods began never count, whatever the pairing options were: with
    // no cut and pods from round 4, only rounds from 4 on are searched.
    if (validFrom() > rs.cutRound)
        fromRound = std::max(fromRound, validFrom());

    // Run again for every new attempt, so the bye goes back into the list and is chosen anew after
    // a fresh sort. bye is 0 when the count is even or nobody qualifies.
    auto playersToPair = [&](int &bye) {
        std::vector<int> players;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int p = d.pods.seat(pod, seat);
            if (p >= 1 && p <= d.playerCount() && d.players[p].status == PlayerStatus::Active &&
                d.players[p].awardedByes < round && !contains(players, p))
                players.push_back(p);
        }
        sortPlayers(players);
        bye = 0;
        if (players.size() % 2 == 1) {
            bye = firstRound ? randomPlayer(players) : oddByeCandidate(players, round);
            if (bye > 0)
                std::erase(players, bye);
        }
        return players;
    };
    int bye = 0;
    std::vector<int> players = playersToPair(bye);
    if (players.size() < 2)
        return Result<Tables>::fail(PodPairingMessage::RepairRefused);
    std::vector<int> pairs;
    if (firstRound) {
        while (!players.empty()) {
            const int drawn = randomPlayer(players);
            pairs.push_back(drawn);
            std::erase(players, drawn);
        }
        if (pairs.size() % 2 == 1)
            return Result<Tables>::fail(PodPairingMessage::RepairRefused);
    } else if (afterCut) {
        if (players.size() % 2 == 1)
            return Result<Tables>::fail(PodPairingMessage::RepairRefused);
        pairs = players;
    } else {
        int filtered = 0;
        for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
            std::vector<int> placed;
            const std::vector<int> left = swissPass(pod, players, round, fromRound, placed, filtered);
            if (left.empty() && attempt < MaxAttempts) {
                pairs = placed;
                break;
            }
            if (attempt < MaxAttempts) {
                players = playersToPair(bye);
                continue;
            }
            std::vector<int> list = placed;
            list.insert(list.end(), left.begin(), left.end());
            // An odd list means there was no bye candidate, and reorder would leave its last
            // player without an opponent.
            if (list.size() % 2 == 1 || !reorder(list, fromRound))
                return Result<Tables>::fail(PodPairingMessage::RepairRefused);
            pairs = list;
        }
    }

    // The pod's byes of the round go (awarded ones stay), the candidate's comes.
    ScheduleTable &schedule = target.schedule;
    MatchTable &matches = target.matches;
    // Goes through all seats, not only active players, so the bye of a player who has since
    // dropped is cleared too. It must come before the new bye is written, since the same player
    // may get it again.
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
        const int p = d.pods.seat(pod, seat);
        if (p >= 1 && p <= d.playerCount() && schedule.opponent(round, p) == ByeOpponent &&
            d.players[p].awardedByes < round) {
            schedule.setOpponent(round, p, 0);
            schedule.setMatchPoints(round, p, 0);
        }
    }
    if (bye > 0) {
        schedule.setOpponent(round, bye, ByeOpponent);
        schedule.setMatchPoints(round, bye, d.header.byePoints);
    }
    const int tableCount = std::min(d.playerCount() / 2, matches.tableCount());
    // Clears every table where one of these players sits before any new table is given out, so the
    // pod can take its old tables again.
    for (int player : pairs) {
        for (int t = 1; t <= tableCount; ++t) {
            if (matches.value(round, MatchTable::PlayerA, t) == player ||
                matches.value(round, MatchTable::PlayerB, t) == player)
                for (int item = 1; item <= MatchTable::ItemCount; ++item)
                    matches.setValue(round, item, t, 0);
        }
        schedule.setOpponent(round, player, 0);
        schedule.setMatchPoints(round, player, 0);
    }
    Tables tables;
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
        int a = pairs[k];
        int b = pairs[k + 1];
        // Player A is the one with more points; reorder may have put a pair the other way round.
        if (points(b) > points(a))
            std::swap(a, b);
        int table = 1;
        while (table <= tableCount && matches.isUsed(round, table))
            ++table;
        // The target has been written to by now, unlike at the refusals above, so after this
        // failure its contents are not those it came with.
        if (table > tableCount)
            return Result<Tables>::fail(PodPairingMessage::RepairRefused);
        matches.setValue(round, MatchTable::TableUsed, table, table);
        matches.setValue(round, MatchTable::PlayerA, table, a);
        matches.setValue(round, MatchTable::PlayerB, table, b);
        schedule.setOpponent(round, a, b);
        schedule.setOpponent(round, b, a);
        tables.push_back({table, a, b});
    }
    return tables;
}

// Empties the whole round first, so nothing of an earlier pairing of it remains. Only the byes are
// entered in the schedule here; the opponents at the tables go into the match table alone, and
// their schedule entries are left at 0.
void applyPodPairing(TournamentData &data, const PodPairingPlan &plan)
{
    const int round = plan.round;
    const int tableCount = std::min(data.playerCount() / 2, data.matches.tableCount());
    for (int t = 1; t <= tableCount; ++t)
        for (int item = 1; item <= MatchTable::ItemCount; ++item)
            data.matches.setValue(round, item, t, 0);
    for (int p = 1; p <= data.playerCount() && p <= data.schedule.entrantCount(); ++p) {
        data.schedule.setOpponent(round, p, 0);
        data.schedule.setMatchPoints(round, p, 0);
    }
    for (const PodPairingPlan::Table &t : plan.tables) {
        data.matches.setValue(round, MatchTable::TableUsed, t.table, t.table);
        data.matches.setValue(round, MatchTable::PlayerA, t.table, t.a);
        data.matches.setValue(round, MatchTable::PlayerB, t.table, t.b);
    }
    for (int player : plan.byes) {
        data.schedule.setOpponent(round, player, ByeOpponent);
        data.schedule.setMatchPoints(round, player, data.header.byePoints);
    }
}

// Pairs, records and saves the next round. The standings must come before the pairing, which sorts
// by points, and the seats are ordered before the pod lists are read from them.
Result<PodPairingPlan> runPodRound(RoundHost &host, RandomSource &random, const PodPairingOptions &options)
{
    TournamentData &data = host.data();
    if (data.pods.count() < 1)
        return Result<PodPairingPlan>::fail(PodPairingMessage::NoValidPods);
    if (data.roundStatus.roundsCompleted + 1 > data.matches.roundCount())
        return Result<PodPairingPlan>::fail(PodPairingMessage::Critical);
    // The pods pair by the players' points: brought up to date by the host,
    // which saves them when they change.
    if (data.header.tiebreakerSystem > 0)
        host.recomputeStandings();
    orderPodSeats(data, random);
    Result<PodPairingPlan> plan = PodPairer(data, random).pair(options);
    if (!plan)
        return plan;
    // A pairing whose files cannot be saved leaves the records as they were,
    // as the files are.
    const TournamentData before = data;
    applyPodPairing(data, plan.value());
    const Status saved = host.updateRoundStatus();
    if (!saved) {
        data = before;
        return saved.failure();
    }
    (void)host.appendLog(QStringLiteral("Pairing of round %1 completed ").arg(plan->round));
    return plan;
}

} // namespace scv
