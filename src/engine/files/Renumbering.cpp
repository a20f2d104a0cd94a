/*
 * Turns a list of who goes into a table of new numbers, then applies that table to match tables,
 * schedules, bracket cells and the backup of a deleted pairing. without() fills m_after once; the
 * carry methods look numbers up through numberAfter() and leave it as it is, so one object can
 * carry several records of its kind. The visit methods are static and only report the numbers they
 * meet up to a given count. For a backup, the question whether it must be removed is settled
 * before any number in it is carried.
 */
#include "files/Renumbering.h"

#include "files/PairingBackupFile.h"
#include "files/TournamentData.h"

#include <algorithm>

namespace scv {

// next rises only for a record that stays, so the new numbers have no gaps. With goes = {false,
// true, false}, m_after becomes {1, 0, 2}: record 3 closes up to 2.
Renumbering Renumbering::without(const QList<bool> &goes)
{
    Renumbering renumbering;
    int next = 0;
    for (const bool going : goes)
        renumbering.m_after.append(going ? 0 : ++next);
    return renumbering;
}

int Renumbering::countAfter() const
{
    return int(std::count_if(m_after.cbegin(), m_after.cend(), [](int after) { return after != 0; }));
}

int Renumbering::numberAfter(int before) const
{
    // m_after is indexed from 0, so this range check must come before the lookup. With m_after =
    // {1, 0, 2}, 3 gives 2, 2 gives 0 and 4 stays 4.
    if (before < 1 || before > countBefore())
        return before;
    return m_after.at(before - 1);
}

// Calls visit for each side it finds, so a number met in several rounds is reported once for each;
// a visitor must cope with repeats.
void Renumbering::visitMatches(const MatchTable &matches, int count, const Visit &visit)
{
    for (int round = 1; round <= matches.roundCount(); ++round)
        for (int table = 1; table <= matches.tableCount(); ++table)
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                const int number = matches.value(round, item, table);
                if (number >= 1 && number <= count)
                    visit(number, round);
            }
}

void Renumbering::visitSchedule(const ScheduleTable &schedule, int count, const Visit &visit)
{
    const auto names = [count](int n) { return n >= 1 && n <= count; };
    for (int round = 1; round <= schedule.roundCount(); ++round) {
        for (int n = 1; n <= schedule.entrantCount(); ++n) {
            // An entrant's own entry names him only when it holds an opponent or match points; an
            // empty entry does not count.
            if (names(n) && (schedule.opponent(round, n) != 0 || schedule.matchPoints(round, n) != 0))
                visit(n, round);
            // A pairing entered on both sides reports each of the two twice: 3 against 5 is met at
            // n = 3 and again at n = 5.
            if (names(schedule.opponent(round, n)))
                visit(schedule.opponent(round, n), round);
        }
    }
}

void Renumbering::visitBracket(const PlayoffBracket &bracket, int count, const Visit &visit)
{
    if (bracket.size() <= 0)
        return;
    // Only columns 2, 5, 8 and so on are read as numbers of players or teams; carryBracket() must
    // step through the same columns.
    for (int slot = 1; slot <= bracket.slotCount(); ++slot)
        for (int column = 2; column <= bracket.columnCount(); column += 3) {
            const int number = bracket.cell(slot, column);
            if (number >= 1 && number <= count)
                visit(number, slot);
        }
}

// Each cell is looked up once, from the number it held before. Carrying the same table twice would
// shift its numbers again, so this must run once per removal.
bool Renumbering::carryMatches(MatchTable &matches) const
{
    bool changed = false;
    for (int round = 1; round <= matches.roundCount(); ++round) {
        for (int table = 1; table <= matches.tableCount(); ++table) {
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                const int number = matches.value(round, item, table);
                if (numberAfter(number) != number) {
                    matches.setValue(round, item, table, numberAfter(number));
                    changed = true;
                }
            }
        }
    }
    return changed;
}

ScheduleTable Renumbering::carried(const ScheduleTable &before) const
{
    // Filled afresh rather than in place: rows close up, and the old entries in the rows left over
    // at the end would otherwise remain.
    ScheduleTable schedule(before.entrantCount(), before.roundCount());
    for (int n = 1; n <= before.entrantCount(); ++n) {
        const int to = n <= countBefore() ? numberAfter(n) : n;
        if (to < 1)
            continue;
        for (int round = 1; round <= before.roundCount(); ++round) {
            // An opponent who goes becomes 0 here, while the match points of the one who stays are
            // kept.
            schedule.setOpponent(round, to, numberAfter(before.opponent(round, n)));
            schedule.setMatchPoints(round, to, before.matchPoints(round, n));
        }
    }
    return schedule;
}

bool Renumbering::carryBracket(PlayoffBracket &bracket) const
{
    if (bracket.size() <= 0)
        return false;
    bool changed = false;
    for (int slot = 1; slot <= bracket.slotCount(); ++slot) {
        for (int column = 2; column <= bracket.columnCount(); column += 3) {
            const int number = bracket.cell(slot, column);
            if (numberAfter(number) != number) {
                bracket.setCell(slot, column, numberAfter(number));
                changed = true;
            }
        }
    }
    return changed;
}

std::optional<PairingBackupFile> Renumbering::readBackup(const TournamentData &data, bool teams)
{
    // Players and teams are both numbered from 1, so a backup of the other kind would be
    // renumbered without any sign of error.
    if ((data.header.teamEvent >= 1) != teams)
        return std::nullopt;
    return PairingBackupFile::read(data);
}

bool Renumbering::removesPairingBackup(const PairingBackupFile &backup, int entries) const
{
    // A pairing of someone no longer enrolled cannot be restored (a team's
    // match would have no boards), nor one that no longer fits the match
    // file of those who stay.
    bool pairsLeaver = false;
    backup.visit(countBefore(), [&](int number, int) { pairsLeaver = pairsLeaver || goes(number); });
    return pairsLeaver || backup.usesTablesBeyond(entries);
}

Status Renumbering::carryPairingBackup(const PairingBackupFile &backup, int entries, const TournamentFiles &files) const
{
    // Past this point nobody in the backup goes, so the numbers written below do not turn into 0.
    if (removesPairingBackup(backup, entries))
        return backup.remove(files);
    bool changed = false;
    backup.visit(countBefore(), [&](int number, int) { changed = changed || numberAfter(number) != number; });
    // Unchanged numbers are not enough to leave the file alone: one with more tables than entries
    // is written again in the smaller size.
    if (!changed && backup.tableCount <= entries)
        return Status::success();
    return backup.write(files, entries, [this](int number) { return numberAfter(number); });
}

} // namespace scv
