/*
 * Works out which records differ between two states of a tournament and answers questions about
 * that difference. between() compares the two states part by part: numbered lists of players and
 * teams give the numbers that differ, match and schedule tables give cells of round and number,
 * and other parts give a plain flag. When the states cannot be matched record by record, all()
 * stands in with the single flag `everything`. The queries below combine these results without
 * looking at the records again.
 */
#include "files/RecordsChange.h"

#include "files/TournamentData.h"

#include <algorithm>

namespace scv {

namespace {

// The numbers whose record differs or exists on one side only.
template <typename Record>
QList<int> differingNumbers(const NumberedList<Record> &now, const NumberedList<Record> &before)
{
    // Numbers come out ascending and start at 1. With 5 records now, 3 before and only record 2
    // edited, the result is 2, 4, 5.
    QList<int> numbers;
    // Lists that share their items count as equal, which spares comparing each record.
    if (now.sharesItemsWith(before))
        return numbers;
    const int common = std::min(now.count(), before.count());
    for (int n = 1; n <= common; ++n) {
        if (!(now[n] == before[n]))
            numbers.append(n);
    }
    // Runs up to the longer list, so added and removed records are both reported; a removed number
    // no longer exists in `now`.
    for (int n = common + 1; n <= std::max(now.count(), before.count()); ++n)
        numbers.append(n);
    return numbers;
}

template <typename Record> bool differs(const NumberedList<Record> &now, const NumberedList<Record> &before)
{
    return !now.sharesItemsWith(before) && !(now == before);
}

QList<RecordsChange::Cell> cellsOf(const QList<QPair<int, int>> &pairs)
{
    QList<RecordsChange::Cell> cells;
    cells.reserve(pairs.size());
    for (const auto &[round, number] : pairs)
        cells.append({round, number});
    return cells;
}

// Cells are compared only between tables of equal size. After a resize `cells` stays empty and
// `reshaped` alone tells of the change, so callers must test both.
void compare(const MatchTable &now, const MatchTable &before, bool &reshaped, QList<RecordsChange::Cell> &cells)
{
    if (now.roundCount() != before.roundCount() || now.tableCount() != before.tableCount())
        reshaped = true;
    else
        cells = cellsOf(now.cellsDifferingFrom(before));
}

void compare(const ScheduleTable &now, const ScheduleTable &before, bool &reshaped, QList<RecordsChange::Cell> &cells)
{
    if (now.roundCount() != before.roundCount() || now.entrantCount() != before.entrantCount())
        reshaped = true;
    else
        cells = cellsOf(now.cellsDifferingFrom(before));
}

bool touches(const QList<RecordsChange::Cell> &cells, int round)
{
    return std::any_of(cells.begin(), cells.end(), [round](const RecordsChange::Cell &c) { return c.round == round; });
}

} // namespace

// Sets no other flag and no list, nor `before`, so code using those must look at `everything`
// first.
RecordsChange RecordsChange::all()
{
    RecordsChange change;
    change.everything = true;
    return change;
}

RecordsChange RecordsChange::between(const TournamentData &before, const TournamentData &after)
{
    if (before.dataFolder != after.dataFolder || before.tournamentCode != after.tournamentCode)
        return all();
    RecordsChange change;
    // Keeps the address, not a copy: the earlier state must outlive every use of this pointer.
    change.before = &before;
    // The windows that show the count of dropped players read it again as
    // they show the players whose statuses changed.
    TournamentHeader header = after.header;
    // Levelling the count on the copy keeps it out of the comparison: a count going from 3 to 4
    // alone leaves `header` false.
    header.droppedCount = before.header.droppedCount;
    change.header = !(header == before.header);
    // The results round is levelled the same way because it has its own flag. The current round
    // and the completed rounds stay in the comparison, besides setting `rounds`.
    RoundStatus beside = after.roundStatus;
    beside.resultsRound = before.roundStatus.resultsRound;
    change.roundStatus = !(beside == before.roundStatus);
    change.resultsRound = after.roundStatus.resultsRound != before.roundStatus.resultsRound;
    change.rounds = after.roundStatus.currentRound != before.roundStatus.currentRound ||
                    after.roundStatus.roundsCompleted != before.roundStatus.roundsCompleted;
    change.playerCount = after.playerCount() != before.playerCount();
    change.players = differingNumbers(after.players, before.players);
    change.teamCount = after.teamCount() != before.teamCount();
    change.teams = differingNumbers(after.teams, before.teams);
    change.preRegistrations = differs(after.preRegistrations, before.preRegistrations);
    change.preRegisteredTeams = differs(after.preRegisteredTeams, before.preRegisteredTeams);
    compare(after.matches, before.matches, change.matchesReshaped, change.matches);
    compare(after.teamMatches, before.teamMatches, change.teamMatchesReshaped, change.teamMatches);
    compare(after.schedule, before.schedule, change.scheduleReshaped, change.schedule);
    compare(after.teamSchedule, before.teamSchedule, change.teamScheduleReshaped, change.teamSchedule);
    change.pods = !(after.pods == before.pods);
    change.penalties = differs(after.penalties, before.penalties);
    change.tableStarts = differs(after.tableStarts, before.tableStarts);
    change.playoff = !(after.playoff == before.playoff);
    change.qualifiers = differs(after.qualifiers, before.qualifiers);
    return change;
}

// A flag added to the change needs a term here too, or a change in it alone would pass as empty.
bool RecordsChange::isEmpty() const
{
    return !everything && !header && !roundStatus && !resultsRound && !touchesPlayers() && !touchesTeams() &&
           !preRegistrations && !preRegisteredTeams && !touchesResults() && !pods && !penalties && !tableStarts &&
           !playoff && !qualifiers;
}

// A reshaped table has no cell list to search, so it counts as touching whichever round is asked
// for.
bool RecordsChange::touchesRound(int round) const
{
    return everything || matchesReshaped || teamMatchesReshaped || scheduleReshaped || teamScheduleReshaped ||
           touches(matches, round) || touches(teamMatches, round) || touches(schedule, round) ||
           touches(teamSchedule, round);
}

// Rounds count from 1: for 0 or less the loop does not run and the answer is false, even with
// `everything` set.
bool RecordsChange::touchesRoundsUpTo(int round) const
{
    for (int r = 1; r <= round; ++r) {
        if (touchesRound(r))
            return true;
    }
    return false;
}

bool RecordsChange::touchesResults() const
{
    return everything || matchesReshaped || teamMatchesReshaped || scheduleReshaped || teamScheduleReshaped ||
           !matches.isEmpty() || !teamMatches.isEmpty() || !schedule.isEmpty() || !teamSchedule.isEmpty();
}

// Edited players or teams, single cells and the results round do not count here, while a changed
// number of players or teams or a resized table does.
bool RecordsChange::touchesMoreThanRecordsAndRounds() const
{
    return everything || header || roundStatus || playerCount || teamCount || preRegistrations || preRegisteredTeams ||
           matchesReshaped || teamMatchesReshaped || scheduleReshaped || teamScheduleReshaped || pods || penalties ||
           tableStarts || playoff || qualifiers;
}

} // namespace scv
