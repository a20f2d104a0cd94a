/*
 * Keeps the numeric tables as flat lists of int and turns the callers' 1-based numbers into
 * positions. The accessors go through each table's index(), which checks every number first,
 * because a wrong one could otherwise land in a neighbour's cell unnoticed. differingCells() works
 * on raw positions instead, so it must follow the same layout as the index() of the match tables
 * and schedules. Records are found by identity with a search from number 1 upwards.
 */
#include "files/TournamentData.h"

#include "files/SequentialText.h"

#include <algorithm>

namespace scv {

void recordNumberOutOfRange(const char *what, qsizetype number, qsizetype count)
{
    // qFatal() ends the program, so callers need no path for a bad number. The casts match %lld on
    // platforms where qsizetype is narrower.
    qFatal("Record number %lld outside the %s of %lld", static_cast<long long>(number), what,
           static_cast<long long>(count));
}

namespace {

// The checks of the tables' indexes hold in every build (see NumberedList).
void checkIndex(bool inRange, const char *what, int number, int count)
{
    if (!inRange) [[unlikely]]
        recordNumberOutOfRange(what, number, count);
}

template <typename Record> int numberOf(const NumberedList<Record> &records, RecordIdentity identity)
{
    // An unset identity names nobody and is answered before any record is compared.
    if (!identity.isSet())
        return 0;
    for (int n = 1; n <= records.count(); ++n)
        if (records[n].identity.isSameAs(identity))
            return n;
    return 0;
}

// The (round, number) cells whose items differ between two tables of
// `count` blocks of `items` x `rounds` values laid out as the match tables
// and schedules are (number, item, round).
QList<QPair<int, int>> differingCells(const QList<int> &now, const QList<int> &before, int count, int items, int rounds)
{
    QList<QPair<int, int>> cells;
    // Lists at the same address share their values and cannot differ. Lists of unequal length have
    // no common layout; they give an empty result too, which then does not mean that they are
    // equal.
    if (now.constData() == before.constData() || now.size() != before.size())
        return cells;
    // The values of one table or entrant lie together: with 6 items and 9 rounds a block is 54
    // long, so number 3 starts at position 108.
    const qsizetype block = qsizetype(items) * rounds;
    const int *a = now.constData();
    const int *b = before.constData();
    for (int number = 1; number <= count; ++number) {
        const int *x = a + (number - 1) * block;
        const int *y = b + (number - 1) * block;
        if (std::equal(x, x + block, y))
            continue;
        for (int round = 1; round <= rounds; ++round) {
            for (int item = 0; item < items; ++item) {
                // Within a block the rounds of one item are neighbours. The first differing item
                // settles the cell, and the break keeps it from being listed twice.
                if (x[item * rounds + round - 1] != y[item * rounds + round - 1]) {
                    cells.append({round, number});
                    break;
                }
            }
        }
    }
    // By round, then number.
    std::sort(cells.begin(), cells.end());
    return cells;
}

} // namespace

QList<QPair<int, int>> MatchTable::cellsDifferingFrom(const MatchTable &before) const
{
    Q_ASSERT(m_tables == before.m_tables && m_rounds == before.m_rounds);
    return differingCells(m_values, before.m_values, m_tables, ItemCount, m_rounds);
}

QList<QPair<int, int>> ScheduleTable::cellsDifferingFrom(const ScheduleTable &before) const
{
    Q_ASSERT(m_entrants == before.m_entrants && m_rounds == before.m_rounds);
    return differingCells(m_values, before.m_values, m_entrants, ItemCount, m_rounds);
}

QString FileVariant::toString() const
{
    return isText ? text : SequentialText::formatNumber(number);
}

QString TournamentHeader::zipCode() const
{
    const QString digits = postalCode.toString().trimmed();
    // The sign check turns down 0 and also a text such as "00000".
    if (digits.isEmpty() || digits.size() > 5 || postalCode.toNumber() <= 0)
        return {};
    // Only plain ASCII digits pass; a short value such as "12.5" gets this far and is stopped
    // here.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return digits.rightJustified(5, QLatin1Char('0'));
}

double FileVariant::toNumber() const
{
    if (!isText)
        return number;
    return SequentialText::numericValue(text).value_or(0.0);
}

void MatchTable::reset(int tableCount, int roundCount)
{
    m_tables = std::max(0, tableCount);
    m_rounds = std::max(0, roundCount);
    // Widened before multiplying; 499 tables of 28 rounds take 499 x 6 x 28 = 83832 values.
    m_values = QList<int>(qsizetype(m_tables) * ItemCount * qsizetype(m_rounds), 0);
}

void MatchTable::resize(int tableCount, int roundCount)
{
    // The cells are copied one by one because their positions depend on the number of rounds: item
    // 2 of table 1 starts at position 3 with 3 rounds, but at 5 with 5. Cells that are new stay 0,
    // and those beyond the new size are dropped.
    MatchTable next(tableCount, roundCount);
    const int tables = std::min(m_tables, next.m_tables);
    const int rounds = std::min(m_rounds, next.m_rounds);
    for (int t = 1; t <= tables; ++t)
        for (int i = 1; i <= ItemCount; ++i)
            for (int r = 1; r <= rounds; ++r)
                next.setValue(r, i, t, value(r, i, t));
    *this = std::move(next);
}

void MatchTable::clearRound(int round)
{
    for (int t = 1; t <= m_tables; ++t)
        for (int i = 1; i <= ItemCount; ++i)
            setValue(round, i, t, 0);
}

qsizetype MatchTable::index(int round, int item, int table) const
{
    checkIndex(round >= 1 && round <= m_rounds, "rounds of a match table", round, m_rounds);
    checkIndex(item >= 1 && item <= ItemCount, "items of a match table", item, ItemCount);
    checkIndex(table >= 1 && table <= m_tables, "tables of a match table", table, m_tables);
    // Table outermost, round innermost: with 9 rounds, round 4 of item 3 at table 2 is (1 x 6 + 2)
    // x 9 + 3 = 75.
    return (qsizetype(table - 1) * ItemCount + (item - 1)) * qsizetype(m_rounds) + (round - 1);
}

void ScheduleTable::reset(int entrantCount, int roundCount)
{
    m_entrants = std::max(0, entrantCount);
    m_rounds = std::max(0, roundCount);
    m_values = QList<int>(qsizetype(m_entrants) * ItemCount * qsizetype(m_rounds), 0);
}

void ScheduleTable::resize(int entrantCount, int roundCount)
{
    ScheduleTable next(entrantCount, roundCount);
    const int entrants = std::min(m_entrants, next.m_entrants);
    const int rounds = std::min(m_rounds, next.m_rounds);
    for (int e = 1; e <= entrants; ++e)
        for (int i = 1; i <= ItemCount; ++i)
            for (int r = 1; r <= rounds; ++r)
                next.setValue(r, i, e, value(r, i, e));
    *this = std::move(next);
}

void ScheduleTable::clearRound(int round)
{
    for (int e = 1; e <= m_entrants; ++e)
        for (int i = 1; i <= ItemCount; ++i)
            setValue(round, i, e, 0);
}

qsizetype ScheduleTable::index(int round, int item, int entrant) const
{
    checkIndex(round >= 1 && round <= m_rounds, "rounds of a schedule", round, m_rounds);
    checkIndex(item >= 1 && item <= ItemCount, "items of a schedule", item, ItemCount);
    checkIndex(entrant >= 1 && entrant <= m_entrants, "entrants of a schedule", entrant, m_entrants);
    // Laid out like a match table but with two items: with 9 rounds, round 4 of item 2 for entrant
    // 3 is (2 x 2 + 1) x 9 + 3 = 48.
    return (qsizetype(entrant - 1) * ItemCount + (item - 1)) * qsizetype(m_rounds) + (round - 1);
}

bool PodTable::seats(int pod, int player) const
{
    // An empty seat holds 0, so asking for player 0 tells whether the pod has an empty seat.
    for (int s = 1; s <= MaxSeats; ++s) {
        if (seat(pod, s) == player)
            return true;
    }
    return false;
}

int PodTable::occupiedSeats(int pod) const
{
    // Counted from the seats themselves, not read from the stored SeatedCount, which
    // removePlayer() renews from this result.
    int seated = 0;
    for (int s = 1; s <= MaxSeats; ++s)
        seated += seat(pod, s) > 0 ? 1 : 0;
    return seated;
}

int PodTable::removePlayer(int player)
{
    // Without this, 0 would match the first pod with an empty seat and be reported as found there.
    if (player < 1)
        return 0;
    for (int pod = 1; pod <= count(); ++pod) {
        if (!seats(pod, player))
            continue;
        // Every seat of this pod that holds the number is emptied, but later pods are not
        // searched.
        for (int s = 1; s <= MaxSeats; ++s) {
            if (seat(pod, s) == player)
                setItem(pod, FirstSeat + s - 1, 0);
        }
        // Must follow the emptying of the seats, since occupiedSeats() reads them.
        setItem(pod, SeatedCount, occupiedSeats(pod));
        return pod;
    }
    return 0;
}

qsizetype PodTable::index(int pod, int item) const
{
    checkIndex(pod >= 1 && pod <= count(), "pods", pod, count());
    checkIndex(item >= 1 && item <= ItemCount, "items of a pod", item, ItemCount);
    return qsizetype(pod - 1) * ItemCount + (item - 1);
}

void PlayoffBracket::reset(int playoffSize)
{
    // Set before the cells are made, because slotCount() and columnCount() depend on it: size 8
    // gives 16 x 12 = 192 cells, size 24 gives 32 x 15 = 480.
    m_size = playoffSize;
    m_cells = QList<int>(qsizetype(slotCount()) * columnCount(), 0);
}

qsizetype PlayoffBracket::index(int slot, int column) const
{
    checkIndex(slot >= 1 && slot <= slotCount(), "slots of the bracket", slot, slotCount());
    checkIndex(column >= 1 && column <= columnCount(), "columns of the bracket", column, columnCount());
    // The row length changes with the playoff size: slot 3, column 5 is position 28 for a playoff
    // of 8 and 34 for one of 24. Cells therefore cannot be kept when the size passes 16, and
    // reset() starts them afresh.
    return qsizetype(slot - 1) * columnCount() + (column - 1);
}

int TournamentData::playerNumberOf(RecordIdentity identity) const
{
    return numberOf(players, identity);
}

int TournamentData::teamNumberOf(RecordIdentity identity) const
{
    return numberOf(teams, identity);
}

int TournamentData::preRegistrationNumberOf(RecordIdentity identity) const
{
    return numberOf(preRegistrations, identity);
}

int TournamentData::preRegisteredTeamNumberOf(RecordIdentity identity) const
{
    return numberOf(preRegisteredTeams, identity);
}

void TournamentData::detach()
{
    // A record list or table added to TournamentData needs its own line here, or copies would go
    // on sharing it after this call.
    players.detach();
    preRegistrations.detach();
    teams.detach();
    preRegisteredTeams.detach();
    matches.detach();
    teamMatches.detach();
    schedule.detach();
    teamSchedule.detach();
    pods.detach();
    penalties.detach();
    tableStarts.detach();
    playoff.detach();
    qualifiers.detach();
}

} // namespace scv
