/*
 * Takes the seating of one round out of the match and schedule tables as plain lists that can be
 * compared. Both lists are built in ascending order, and renumbered keeps them comparable after
 * the entrants' numbers have changed.
 */
#include "pairing/RoundPairing.h"

#include "files/TournamentData.h"

#include <algorithm>

namespace scv {

RoundPairing RoundPairing::of(const MatchTable &matches, const ScheduleTable &schedule, int round)
{
    RoundPairing pairing;
    if (round >= 1 && round <= matches.roundCount()) {
        for (int t = 1; t <= matches.tableCount(); ++t) {
            const int used = matches.value(round, MatchTable::TableUsed, t);
            const int a = matches.value(round, MatchTable::PlayerA, t);
            const int b = matches.value(round, MatchTable::PlayerB, t);
            // A table marked unused still counts while it seats someone, so clearing only the mark
            // shows up as a difference.
            if (used != 0 || a != 0 || b != 0)
                pairing.m_tables.append({t, used, a, b});
        }
    }
    if (round >= 1 && round <= schedule.roundCount()) {
        for (int e = 1; e <= schedule.entrantCount(); ++e)
            if (schedule.opponent(round, e) == ByeOpponent)
                pairing.m_byes.append(e);
    }
    return pairing;
}

RoundPairing RoundPairing::renumbered(const std::function<int(int)> &numberNow) const
{
    RoundPairing pairing;
    for (std::array<int, 4> table : m_tables) {
        // Items 2 and 3 are the entrants; an empty seat stays 0 and is not passed to numberNow.
        for (const int item : {2, 3})
            table[std::size_t(item)] = table[std::size_t(item)] > 0 ? numberNow(table[std::size_t(item)]) : 0;
        pairing.m_tables.append(table);
    }
    for (const int bye : m_byes)
        pairing.m_byes.append(numberNow(bye));
    // Comparison goes by position, and new numbers can break the order: byes 3 and 8 renumbered to
    // 5 and 2 must read 2, 5.
    std::sort(pairing.m_byes.begin(), pairing.m_byes.end());
    return pairing;
}

} // namespace scv
