/*
 * Arranges the entries left to pair so that each two neighbours, counted from the start, play each
 * other. A first round is drawn directly; a later one is filled from the top score down, avoiding
 * earlier opponents. When the top-down run finds no partner, control passes to a reshuffle of the
 * end of the list, and a finished order may still be refused by the points check, which starts a
 * new run. MeetingIndex answers who has met whom, and one random source serves all draws, so their
 * sequence is part of what a seed reproduces.
 */
#include "pairing/SwissPairingOrder.h"

#include "ports/RandomSource.h"

#include <algorithm>
#include <numeric>

namespace scv {

namespace {

// Spread codes compare as the sorted list does: right-aligned in four
// characters, ignoring case.
QString spreadSortKey(const QString &code)
{
    // Padding on the left makes short codes sort before longer ones: "B2" comes before "A10",
    // since a space sorts ahead of a letter.
    return code.rightJustified(4, QLatin1Char(' ')).toUpper();
}

} // namespace

// Records one direction only; the caller has to add the meeting for the other entity too. Entities
// outside the index and opponents below 1 are dropped silently.
void MeetingIndex::addOpponent(int entity, int opponent)
{
    if (entity < 1 || entity >= int(m_opponents.size()) || opponent < 1)
        return;
    m_opponents[std::size_t(entity)].push_back(opponent);
}

// Looks only in the list of a. An entity outside the index counts as having met nobody, so it does
// not bar a pairing.
bool MeetingIndex::met(int a, int b) const
{
    if (a < 1 || a >= int(m_opponents.size()))
        return false;
    const auto &list = m_opponents[std::size_t(a)];
    return std::find(list.begin(), list.end(), b) != list.end();
}

SwissPairingOrder::SwissPairingOrder(const SwissOrderInput &input, RandomSource &random)
    : m_input(input), m_random(random)
{
    int highest = 0;
    for (const RankedEntry &entry : input.ranked)
        highest = std::max(highest, entry.number);
    // Indexed by entity number, so numbers 3 and 7 need eight places. Empty places in the ranking
    // have number 0 and are skipped.
    m_keyByEntity.assign(std::size_t(highest) + 1, 0);
    for (const RankedEntry &entry : input.ranked)
        if (entry.number > 0)
            m_keyByEntity[std::size_t(entry.number)] = entry.key;
}

int SwissPairingOrder::keyOf(int entity) const
{
    return entity > 0 && entity < int(m_keyByEntity.size()) ? m_keyByEntity[std::size_t(entity)] : 0;
}

bool SwissPairingOrder::isBlankCode(int entity) const
{
    if (entity < 1 || entity >= int(m_input.codes.size()))
        return true;
    return m_input.codes[std::size_t(entity)].trimmed().isEmpty();
}

// Two blank codes count as the same, so a caller that lets players without a code meet must test
// for blanks itself.
bool SwissPairingOrder::sameCode(int a, int b) const
{
    if (isBlankCode(a) || isBlankCode(b))
        return isBlankCode(a) && isBlankCode(b);
    return m_input.codes[std::size_t(a)].compare(m_input.codes[std::size_t(b)], Qt::CaseInsensitive) == 0;
}

Result<SwissOrder> SwissPairingOrder::make()
{
    const int n = m_input.positions;
    int toPair = 0;
    for (const RankedEntry &entry : m_input.ranked)
        if (entry.number > 0)
            ++toPair;
    // The run fills places two at a time and relies on having exactly n entries, so an odd or
    // differing count is refused here. Zero positions, as when byes took everyone, is a success
    // with an empty order.
    if (n < 0 || n % 2 != 0 || toPair != n)
        return Result<SwissOrder>::fail(PairingFailure::Critical,
                                        QStringLiteral("%1 entries to pair for %2 positions").arg(toPair).arg(n));
    if (n == 0)
        return SwissOrder{};
    if (m_input.roundOne)
        return makeRoundOne();

    SwissOrder result;
    // The loop ends at the latest when lNumber reaches MaxRestarts, because the order is then
    // taken unchecked. NotPossible and Critical end it at once and are not retried.
    for (int lNumber = 0;; ++lNumber) {
        std::vector<int> order;
        int level = 0;
        const RunOutcome outcome = mainRun(order, level);
        if (outcome == RunOutcome::NotPossible)
            return Result<SwissOrder>::fail(PairingFailure::NotPossible);
        if (outcome == RunOutcome::Critical)
            return Result<SwissOrder>::fail(PairingFailure::Critical, QStringLiteral("empty place in the order"));
        // Small fields of up to 7 places, and a round without completed rounds before it, take the
        // first order found.
        const bool checked = m_input.roundsCompleted > 0 && lNumber < MaxRestarts && n > 7;
        if (!checked || passesPointsCheck(order, lNumber)) {
            result.positions = std::move(order);
            result.iterationLevel = level;
            result.lNumber = lNumber;
            return result;
        }
        // A failed check starts a new main run from the top; the random
        // stream simply continues, so one seed still replays the whole press.
    }
}

Result<SwissOrder> SwissPairingOrder::makeRoundOne()
{
    std::vector<int> eligible;
    for (const RankedEntry &entry : m_input.ranked)
        if (entry.number > 0)
            eligible.push_back(entry.number);
    // Sorting by number makes the draw independent of the order in which the entries came.
    std::sort(eligible.begin(), eligible.end());

    SwissOrder result;
    if (m_input.spreadCodes) {
        std::stable_sort(eligible.begin(), eligible.end(), [this](int a, int b) {
            return spreadSortKey(m_input.codes[std::size_t(a)]) < spreadSortKey(m_input.codes[std::size_t(b)]);
        });
        std::vector<int> list = eligible;
        while (!list.empty()) {
            // Odd position: any item but the last of the sorted list.
            const int pick = list.size() > 1 ? m_random.nextBelow(int(list.size()) - 1) : 0;
            const int first = list[std::size_t(pick)];
            list.erase(list.begin() + pick);
            result.positions.push_back(first);
            if (list.empty())
                break;
            // The partner is sought from the end of the sorted list, the first with another code;
            // two players without a code may meet. With A, A, B, C and the second A drawn, the
            // partner is C.
            int found = -1;
            for (int i = int(list.size()) - 1; i >= 0; --i) {
                const int other = list[std::size_t(i)];
                if (!sameCode(first, other) || (isBlankCode(first) && isBlankCode(other))) {
                    found = i;
                    break;
                }
            }
            // Reached when all who remain share the code of first. Both players of such a pair are
            // counted, so four left with code A give 4.
            if (found < 0) {
                found = m_random.nextBelow(int(list.size()));
                if (!isBlankCode(first) && sameCode(first, list[std::size_t(found)]))
                    result.sameCodePlayers += 2;
            }
            result.positions.push_back(list[std::size_t(found)]);
            list.erase(list.begin() + found);
        }
        return result;
    }

    if (m_input.ageModified) {
        // Highest age group first, random order inside an age group: the key
        // is the age group followed by a random number 1..5000 as "0000",
        // compared as text, read from the highest.
        std::vector<std::pair<QString, int>> keyed;
        for (int player : eligible) {
            // The draw is padded so that it compares as a number inside its group: group 2 with
            // draw 37 gives "20037", which comes before "14999" of group 1.
            const int group = player < int(m_input.ageGroups.size()) ? m_input.ageGroups[std::size_t(player)] : 0;
            const int draw = 1 + m_random.nextBelow(5000);
            keyed.emplace_back(QString::number(group) + QStringLiteral("%1").arg(draw, 4, 10, QLatin1Char('0')),
                               player);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (const auto &entry : keyed)
            result.positions.push_back(entry.second);
        return result;
    }

    // A uniform random permutation.
    for (int i = int(eligible.size()) - 1; i > 0; --i)
        std::swap(eligible[std::size_t(i)], eligible[std::size_t(m_random.nextBelow(i + 1))]);
    result.positions = std::move(eligible);
    return result;
}

// Each turn takes one entry from the top score group and seeks it a partner among the rest. The
// result is Complete, or whatever iterate() returns when there is no partner.
SwissPairingOrder::RunOutcome SwissPairingOrder::mainRun(std::vector<int> &order, int &iterationLevel)
{
    const int n = m_input.positions;
    // The unpaired entries in ranking order as a linked list over the ranked list.
    std::vector<int> live;
    for (const RankedEntry &entry : m_input.ranked)
        if (entry.number > 0)
            live.push_back(entry.number);
    const int count = int(live.size());
    std::vector<int> next(std::size_t(count) + 1), prev(std::size_t(count) + 1);
    // Index count is the list head sentinel.
    auto unlink = [&](int i) {
        next[std::size_t(prev[std::size_t(i)])] = next[std::size_t(i)];
        prev[std::size_t(next[std::size_t(i)])] = prev[std::size_t(i)];
    };
    for (int i = 0; i < count; ++i) {
        next[std::size_t(i)] = i + 1;
        prev[std::size_t(i)] = i == 0 ? count : i - 1;
    }
    next[std::size_t(count)] = count == 0 ? count : 0;
    prev[std::size_t(count)] = count - 1;
    const auto key = [&](int i) { return m_input.ranked.empty() ? 0 : keyOf(live[std::size_t(i)]); };

    order.clear();
    order.reserve(std::size_t(n));
    std::vector<int> group;
    std::vector<int> candidates;
    while (int(order.size()) < n) {
        const int head = next[std::size_t(count)];
        if (head == count)
            return RunOutcome::Critical;
        // The score group: unpaired entries from the first on until a lower key.
        group.clear();
        const int topKey = key(head);
        // With keys 9, 9, 6 the group is the first two. A group of one is taken without using up a
        // random number.
        for (int i = head; i != count && key(i) >= topKey; i = next[std::size_t(i)])
            group.push_back(i);
        const int aIndex =
            group.size() == 1 ? group.front() : group[std::size_t(m_random.nextBelow(int(group.size())))];
        const int a = live[std::size_t(aIndex)];
        unlink(aIndex);
        order.push_back(a);

        // Candidates: unpaired entries in ranking order that a has not met.
        candidates.clear();
        // runLength counts the candidates at the top key. With keys 9, 9, 6 it ends at 2, but the
        // 6 that closed the run is already in candidates as well.
        int runKey = 0;
        bool runOpen = true;
        int runLength = 0;
        const bool lastPair = int(order.size()) == n - 1;
        for (int i = next[std::size_t(count)]; i != count; i = next[std::size_t(i)]) {
            const int b = live[std::size_t(i)];
            if (m_input.meetings.met(a, b))
                continue;
            if (candidates.empty())
                runKey = key(i);
            if (runOpen && key(i) == runKey)
                ++runLength;
            else
                runOpen = false;
            candidates.push_back(i);
            // Only the run of the top key matters, except for the last pair,
            // whose partner is the last entry left.
            if (!runOpen && !lastPair)
                break;
        }
        // Everyone left has met a. The size of order is now the position of a counted from 1,
        // which is what iterate() expects.
        if (candidates.empty())
            return iterate(order, int(order.size()), iterationLevel);

        int partnerIndex;
        if (lastPair) {
            // Here the last-left entry is known not to have met a, since candidates would be empty
            // otherwise.
            partnerIndex = prev[std::size_t(count)];
        } else if (runKey > 0 && runLength > 1) {
            // Cuts off the entry with the lower key that ended the run, so that it cannot be
            // drawn.
            candidates.resize(std::size_t(runLength));
            partnerIndex = pickPartner(a, candidates, live);
        } else {
            // A run of one, or a run key not above 0, gives the highest candidate without a draw.
            partnerIndex = candidates.front();
        }
        order.push_back(live[std::size_t(partnerIndex)]);
        unlink(partnerIndex);
    }
    return RunOutcome::Complete;
}

// Candidates are indexes into live, not entity numbers. With spread codes the first candidate of
// another code is taken without a draw; when a has no code or all share it, the draw is even.
int SwissPairingOrder::pickPartner(int a, const std::vector<int> &candidates, const std::vector<int> &live)
{
    if (m_input.spreadCodes && !isBlankCode(a)) {
        for (int index : candidates)
            if (!sameCode(a, live[std::size_t(index)]))
                return index;
    }
    return candidates[std::size_t(m_random.nextBelow(int(candidates.size())))];
}

// Solves a dead end by shuffling the tail of the order until no pair in it has met. Points are
// ignored there, while pairs before the window stay as they are.
SwissPairingOrder::RunOutcome SwissPairingOrder::iterate(std::vector<int> &order, int startPosition,
                                                         int &iterationLevel)
{
    const int n = m_input.positions;
    iterationLevel = 1;
    // Fill the positions after A with the rest in ranking order.
    std::vector<char> placed(m_keyByEntity.size(), 0);
    for (int entity : order)
        placed[std::size_t(entity)] = 1;
    for (const RankedEntry &entry : m_input.ranked)
        if (entry.number > 0 && !placed[std::size_t(entry.number)])
            order.push_back(entry.number);
    if (int(order.size()) != n || n < 4)
        return RunOutcome::Critical;

    // Positions are counted from 1 as pairs 2k-1, 2k.
    int first = n - startPosition > 4 ? startPosition : n - 3;
    int width = n - first + 1;
    std::vector<int> players;
    while (true) {
        if (first < 1)
            return RunOutcome::NotPossible;
        players.assign(order.begin() + (first - 1), order.end());
        // The attempts grow with the cube of the width: 64 for four places, 216 for six.
        const long tries = long(width) * width * width;
        for (long attempt = 0; attempt < tries; ++attempt) {
            for (int i = width - 1; i > 0; --i)
                std::swap(players[std::size_t(i)], players[std::size_t(m_random.nextBelow(i + 1))]);
            bool clean = true;
            for (int i = 0; i + 1 < width && clean; i += 2)
                clean = !m_input.meetings.met(players[std::size_t(i)], players[std::size_t(i + 1)]);
            if (clean) {
                std::copy(players.begin(), players.end(), order.begin() + (first - 1));
                return RunOutcome::Complete;
            }
        }
        // Each level takes one more finished pair into the window. With n 10 and a start at 7,
        // widths 4, 6 and 8 are tried, and 10 is over the limit of 8. The limit is tested only on
        // widening, so a wide first window still gets its attempts.
        width += 2;
        first -= 2;
        ++iterationLevel;
        if (width > 0.8 * n)
            return RunOutcome::NotPossible;
    }
}

// The second of each pair may not have a lower key than the first of the next pair. Keys 9, 9, 6,
// 6 pass; 9, 3, 6, 6 fail because 3 is below 6.
bool SwissPairingOrder::passesPointsCheck(const std::vector<int> &order, int lNumber) const
{
    const int n = m_input.positions;
    // The check loosens as restarts mount up. With n 20 it compares nine pair borders at first,
    // four from lNumber 11 and the first two from 17, so disorder lower down is then accepted.
    int last = n - 1;
    if (lNumber >= 17)
        last = 5;
    else if (lNumber >= 11)
        last = n / 2 - 1;
    for (int i = 3; i <= last && i <= n - 1; i += 2)
        if (keyOf(order[std::size_t(i - 2)]) < keyOf(order[std::size_t(i - 1)]))
            return false;
    return true;
}

} // namespace scv
