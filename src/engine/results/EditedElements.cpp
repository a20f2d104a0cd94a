/*
 * Merges an edit into the current records by comparing three states: the one the edit began from,
 * the edited one and the present one. Single fields and pod lines pass through Layer::element,
 * while match tables and schedules are walked by layTable, which compares item by item and reports
 * through Layer::note. One Layer is shared by the whole run and remembers the first clash. The
 * order in lay (players, teams, match tables, schedules, pods) therefore decides which clash the
 * caller is told about.
 */
#include "results/EditedElements.h"

#include "files/TournamentData.h"

#include <algorithm>

namespace scv::EditedElements {

namespace {

using Kind = Clash::Kind;

// Walks the elements of the edit, keeping the first clash.
class Layer
{
public:
    // One element, as base, mine and current (null when current lacks it)
    // hold it; set copies mine's into current.
    template <typename Value, typename Set>
    void element(Kind kind, int number, const Value &base, const Value &mine, const Value *current, const Set &set)
    {
        // An element the edit left alone is not compared with current at all: with base 0, mine 0
        // and current 3, the 3 stays.
        if (mine == base)
            return;
        if (current == nullptr) {
            note(kind, number);
            return;
        }
        // With base 0 and mine 2, a current 3 is a clash and becomes 2 all the same. A current 2
        // is none, since both windows made the same change.
        if (*current != base && *current != mine)
            note(kind, number);
        set();
    }

    void note(Kind kind, int number)
    {
        // Later clashes are ignored here, but the laying goes on, so one clash does not keep the
        // other elements from being copied.
        if (!m_clash)
            m_clash = Clash{kind, number};
    }
    std::optional<Clash> clash() const { return m_clash; }

private:
    // Stays empty when the whole edit could be laid without a clash.
    std::optional<Clash> m_clash;
};

// Lays one field over all records that base and mine both have. A record missing from current is
// handed on as a null pointer, so the clash is noted and the setter, which would index that
// record, never runs.
template <typename Record, typename Field>
void layRecords(Layer &layer, Kind kind, const NumberedList<Record> &base, const NumberedList<Record> &mine,
                NumberedList<Record> &current, Field Record::*field)
{
    for (int n = 1; n <= std::min(base.count(), mine.count()); ++n) {
        const Field now = current.contains(n) ? current[n].*field : Field{};
        layer.element(kind, n, base[n].*field, mine[n].*field, current.contains(n) ? &now : nullptr,
                      [&] { current[n].*field = mine[n].*field; });
    }
}

// One element of a table (a table of a round, or a schedule cell) that
// differs between base and mine: copied into current, whole. A round past
// currentRound (deleted since) no longer holds the edit.
template <typename Table>
void layTable(Layer &layer, const Table &base, const Table &mine, Table &current, int entries, int currentEntries,
              int items, int currentRound)
{
    if (base == mine)
        return;
    const int rounds = std::min(base.roundCount(), mine.roundCount());
    for (int round = 1; round <= rounds; ++round) {
        for (int e = 1; e <= entries; ++e) {
            bool changed = false;
            // One differing item is enough, because the element is then taken whole.
            for (int item = 1; item <= items && !changed; ++item)
                changed = mine.value(round, item, e) != base.value(round, item, e);
            if (!changed)
                continue;
            // The table may have room for more rounds than are in play: with 8 rounds of room and
            // round 3 current, an edit in round 4 is noted and not copied. The same holds for an
            // entry beyond the size of current.
            if (round > std::min(current.roundCount(), currentRound) || e > currentEntries) {
                layer.note(Kind::Round, round);
                continue;
            }
            bool othersChanged = false;
            bool likeMine = true;
            for (int item = 1; item <= items; ++item) {
                // The present value has to be read before setValue overwrites it. Both flags run
                // over all items, since the clash is judged for the whole element: base (1,2),
                // mine (1,3) and current (4,2) give othersChanged without likeMine, which is a
                // clash, and current becomes (1,3).
                const int now = current.value(round, item, e);
                othersChanged = othersChanged || now != base.value(round, item, e);
                likeMine = likeMine && now == mine.value(round, item, e);
                current.setValue(round, item, e, mine.value(round, item, e));
            }
            if (othersChanged && !likeMine)
                layer.note(Kind::Round, round);
        }
    }
}

void layMatches(Layer &layer, const MatchTable &base, const MatchTable &mine, MatchTable &current, int currentRound)
{
    // Only tables that base and mine both have can be compared; the size of current goes along
    // separately, so that layTable can note a table it lacks.
    layTable(layer, base, mine, current, std::min(base.tableCount(), mine.tableCount()), current.tableCount(),
             MatchTable::ItemCount, currentRound);
}

void laySchedule(Layer &layer, const ScheduleTable &base, const ScheduleTable &mine, ScheduleTable &current,
                 int currentRound)
{
    layTable(layer, base, mine, current, std::min(base.entrantCount(), mine.entrantCount()), current.entrantCount(),
             ScheduleTable::ItemCount, currentRound);
}

// Puts the items of a pod into one list, so that Layer::element can compare the whole line as a
// single value.
QList<int> podLine(const PodTable &pods, int pod)
{
    QList<int> line;
    for (int item = 1; item <= PodTable::ItemCount; ++item)
        line << pods.item(pod, item);
    return line;
}

} // namespace

std::optional<Clash> lay(const TournamentData &base, const TournamentData &mine, TournamentData &current)
{
    Layer layer;
    layRecords(layer, Kind::Player, base.players, mine.players, current.players, &PlayerRecord::status);
    layRecords(layer, Kind::Player, base.players, mine.players, current.players, &PlayerRecord::startPoints);
    layRecords(layer, Kind::Player, base.players, mine.players, current.players, &PlayerRecord::podNumber);
    layRecords(layer, Kind::Team, base.teams, mine.teams, current.teams, &TeamRecord::status);
    layRecords(layer, Kind::Team, base.teams, mine.teams, current.teams, &TeamRecord::startPoints);
    // The round is taken from the current records, not from the edit, so that a round deleted in
    // the meantime counts as gone.
    const int round = current.roundStatus.currentRound;
    layMatches(layer, base.matches, mine.matches, current.matches, round);
    layMatches(layer, base.teamMatches, mine.teamMatches, current.teamMatches, round);
    laySchedule(layer, base.schedule, mine.schedule, current.schedule, round);
    laySchedule(layer, base.teamSchedule, mine.teamSchedule, current.teamSchedule, round);
    // Equal pod tables give a count of 0, and the loop below does not run.
    const int pods = base.pods == mine.pods ? 0 : std::min(base.pods.count(), mine.pods.count());
    for (int pod = 1; pod <= pods; ++pod) {
        const QList<int> now = pod <= current.pods.count() ? podLine(current.pods, pod) : QList<int>();
        layer.element(Kind::Pod, pod, podLine(base.pods, pod), podLine(mine.pods, pod),
                      pod <= current.pods.count() ? &now : nullptr, [&] {
                          for (int item = 1; item <= PodTable::ItemCount; ++item)
                              current.pods.setItem(pod, item, mine.pods.item(pod, item));
                      });
    }
    return layer.clash();
}

} // namespace scv::EditedElements
