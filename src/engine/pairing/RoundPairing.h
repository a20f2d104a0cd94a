#pragma once

#include <QList>
#include <array>
#include <functional>

namespace scv {

class MatchTable;
class ScheduleTable;

// Who meets whom in one round as the records hold it: every table that is
// used or seats someone, with its entrants, and the entrants resting with a
// bye. Results are left out, so entering them changes nothing here. A window
// that pairs a round from its own copy takes this when it takes the copy and
// compares it again before it writes: a difference means another window
// paired, deleted or re-seated the round meanwhile.
class RoundPairing
{
public:
    RoundPairing() = default;
    // A round beyond the tables reads as unpaired.
    static RoundPairing of(const MatchTable &matches, const ScheduleTable &schedule, int round);

    // The same pairing after the entrants were numbered anew: each number
    // becomes numberNow(number) (0 for an entrant who is gone).
    RoundPairing renumbered(const std::function<int(int)> &numberNow) const;

    bool isPaired() const { return !m_tables.isEmpty(); }
    bool operator==(const RoundPairing &other) const = default;

private:
    QList<std::array<int, 4>> m_tables; // table, used, entrant A, entrant B
    QList<int> m_byes;                  // in entrant order
};

} // namespace scv
