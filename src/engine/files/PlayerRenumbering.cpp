/*
 * Maps old player numbers to new ones after players leave, and carries that map through the saved
 * records that hold numbers. A factory function fills m_after, and numberAfter() is the one lookup
 * the rest is built on. The queries walk the records through visitRecords() and visitBackup()
 * without changing them, so a command can ask what would be lost before it calls apply(). apply()
 * then changes the records in memory one kind at a time and saves the files whose contents
 * changed. A map fits one list of players only, and once apply() has run the records no longer
 * match it.
 */
#include "files/PlayerRenumbering.h"

#include "files/PairingBackupFile.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace scv {

namespace {

using Kind = PlayerReference::Kind;
using Visit = std::function<void(Kind kind, int player, int where)>;

bool isTeamEvent(const TournamentData &data)
{
    return data.header.teamEvent >= 1;
}

// Returns a reference, so that apply() can write the seat in place. A seat other than 1 or 2 means
// seatC.
int &seatOf(TeamRecord &team, int seat)
{
    return seat == 1 ? team.seatA : seat == 2 ? team.seatB : team.seatC;
}

// The backup of a deleted pairing of an individual event; a team event's
// holds teams.
std::optional<PairingBackupFile> readBackup(const TournamentData &data)
{
    // A team number looked up in the player map would be changed as if it were a player's.
    if (isTeamEvent(data))
        return std::nullopt;
    return PairingBackupFile::read(data);
}

// Every player number the records in memory hold, with where it stands.
void visitRecords(const TournamentData &data, int count, const Visit &visit)
{
    // Empty places (0) and numbers above count are passed over, so the visitor receives only
    // numbers the map has an entry for.
    const auto isPlayer = [count](int n) { return n >= 1 && n <= count; };
    for (int slot = 1; slot <= data.penalties.count(); ++slot)
        if (isPlayer(data.penalties[slot].playerNumber))
            visit(Kind::Penalty, data.penalties[slot].playerNumber, slot);
    for (int pod = 1; pod <= data.pods.count(); ++pod)
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
            if (isPlayer(data.pods.seat(pod, seat)))
                visit(Kind::PodSeat, data.pods.seat(pod, seat), pod);
    for (int team = 1; team <= data.teamCount(); ++team)
        for (int seat : {data.teams[team].seatA, data.teams[team].seatB, data.teams[team].seatC})
            if (isPlayer(seat))
                visit(Kind::TeamSeat, seat, team);
    const MatchTable &matches = data.matches;
    for (int round = 1; round <= matches.roundCount(); ++round)
        for (int table = 1; table <= matches.tableCount(); ++table)
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB})
                if (isPlayer(matches.value(round, item, table)))
                    visit(Kind::Match, matches.value(round, item, table), round);
    const ScheduleTable &schedule = data.schedule;
    for (int round = 1; round <= schedule.roundCount(); ++round) {
        for (int n = 1; n <= schedule.entrantCount(); ++n) {
            // A player's own entry names him, and so does an opponent's.
            if (isPlayer(n) && (schedule.opponent(round, n) != 0 || schedule.matchPoints(round, n) != 0))
                visit(Kind::Schedule, n, round);
            if (isPlayer(schedule.opponent(round, n)))
                visit(Kind::Schedule, schedule.opponent(round, n), round);
        }
    }
    for (int place = 1; place <= data.qualifiers.count(); ++place)
        if (isPlayer(data.qualifiers[place]))
            visit(Kind::Qualifier, data.qualifiers[place], place);
    // A team event's bracket holds teams.
    if (!isTeamEvent(data) && data.playoff.size() > 0)
        for (int slot = 1; slot <= data.playoff.slotCount(); ++slot)
            for (int column = 2; column <= data.playoff.columnCount(); column += 3)
                if (isPlayer(data.playoff.cell(slot, column)))
                    visit(Kind::BracketCell, data.playoff.cell(slot, column), slot);
}

// For a backup, `where` is the round, or 0 for a bye.
void visitBackup(const PairingBackupFile &backup, int count, const Visit &visit)
{
    backup.visit(count, [&](int player, int round) { visit(Kind::PairingBackup, player, round); });
}

} // namespace

PlayerRenumbering PlayerRenumbering::withoutPlayer(int count, int number)
{
    PlayerRenumbering renumbering;
    int next = 0;
    for (int n = 1; n <= count; ++n)
        renumbering.m_after.append(n == number ? 0 : ++next);
    return renumbering;
}

PlayerRenumbering PlayerRenumbering::withoutAnyPlayer(int count)
{
    PlayerRenumbering renumbering;
    renumbering.m_after = QList<int>(count, 0);
    return renumbering;
}

int PlayerRenumbering::numberAfter(int before) const
{
    // Numbers outside the list pass through unchanged, so callers may hand in empty seats and byes
    // without testing them first.
    if (before < 1 || before > countBefore())
        return before;
    return m_after.at(before - 1);
}

// One entry is made for each place found, so a player can appear many times: a schedule names him
// through his own entry and again through his opponent's.
QList<PlayerReference> PlayerRenumbering::referencesToLeavers(const TournamentData &data) const
{
    QList<PlayerReference> found;
    const Visit collect = [&](Kind kind, int player, int where) {
        if (goes(player))
            found.append(PlayerReference{kind, player, where});
    };
    visitRecords(data, countBefore(), collect);
    if (const std::optional<PairingBackupFile> backup = readBackup(data))
        visitBackup(*backup, countBefore(), collect);
    return found;
}

bool PlayerRenumbering::removesPairingBackup(const TournamentData &data) const
{
    const std::optional<PairingBackupFile> backup = readBackup(data);
    // Two players fill one table, so 7 who stay leave 3 entries. apply() reaches the same figure
    // from the shortened player list.
    return backup && removesPairingBackup(*backup, countAfter() / 2);
}

bool PlayerRenumbering::removesPairingBackup(const PairingBackupFile &backup, int entries) const
{
    // A pairing of someone no longer enrolled cannot be restored, nor one
    // that no longer fits the match file of the players who stay.
    bool pairsLeaver = false;
    // The visitor cannot stop the walk early, so the answer is gathered over all the numbers.
    backup.visit(countBefore(), [&](int player, int) { pairsLeaver = pairsLeaver || goes(player); });
    return pairsLeaver || backup.usesTablesBeyond(entries);
}

int PlayerRenumbering::countAfter() const
{
    return int(std::count_if(m_after.cbegin(), m_after.cend(), [](int after) { return after != 0; }));
}

QSet<int> PlayerRenumbering::namedBySavedRecords(const TournamentData &data)
{
    QSet<int> named;
    const Visit note = [&](Kind, int player, int) { named.insert(player); };
    // No map is needed here: the current number of players sets the range, and the set folds
    // repeated numbers into one.
    visitRecords(data, data.playerCount(), note);
    if (const std::optional<PairingBackupFile> backup = readBackup(data))
        visitBackup(*backup, data.playerCount(), note);
    return named;
}

Status PlayerRenumbering::apply(TournamentData &data, const TournamentFiles &files) const
{
    // The map must have been made for exactly this list; with another count, references would be
    // moved to the wrong people.
    Q_ASSERT(countBefore() == data.playerCount());
    const auto carried = [this](int number) { return numberAfter(number); };
    const std::optional<PairingBackupFile> backup = readBackup(data);
    Status saved = Status::success();

    // The players themselves: those who stay, in their order.
    NumberedList<PlayerRecord> staying;
    // Appending in ascending order gives each player the very number m_after holds for him. If
    // this order changed, all the references carried below would name someone else.
    for (int n = 1; n <= data.playerCount(); ++n)
        if (!goes(n))
            staying.append(data.players[n]);
    // From here on data.playerCount() is the new count; the old one is still available from
    // countBefore().
    data.players = std::move(staying);
    if (data.playerCount() > 0) {
        saved.keepFirstFailure(files.savePlayers(data));
    } else {
        saved.keepFirstFailure(files.saveHeader(data));
        saved.keepFirstFailure(files.removeFile(data.files.players));
    }

    bool penalties = false;
    for (PenaltyRecord &penalty : data.penalties) {
        if (penalty.isFree() || carried(penalty.playerNumber) == penalty.playerNumber)
            continue;
        const int after = carried(penalty.playerNumber);
        // A leaver's penalty slot is reset where it stands, so the other slots keep their numbers.
        if (after == 0)
            penalty = PenaltyRecord{};
        else
            penalty.playerNumber = after;
        penalties = true;
    }
    if (penalties)
        saved.keepFirstFailure(files.savePenalties(data));

    bool pods = false;
    for (int pod = 1; pod <= data.pods.count(); ++pod) {
        bool emptied = false;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int player = data.pods.seat(pod, seat);
            // Empty seats map to themselves and are skipped here, so they do not cause a save.
            if (carried(player) == player)
                continue;
            data.pods.setItem(pod, PodTable::FirstSeat + seat - 1, carried(player));
            emptied = emptied || carried(player) == 0;
            pods = true;
        }
        // As a drop leaves it: the others keep their seats, the count is taken anew.
        if (emptied)
            data.pods.setItem(pod, PodTable::SeatedCount, data.pods.occupiedSeats(pod));
    }
    if (pods)
        saved.keepFirstFailure(files.savePods(data));

    bool teams = false;
    for (TeamRecord &team : data.teams) {
        for (int seat = 1; seat <= 3; ++seat) {
            // Bound by reference: the assignment below writes straight into the team record, and 0
            // empties the seat.
            int &player = seatOf(team, seat);
            if (carried(player) != player) {
                player = carried(player);
                teams = true;
            }
        }
    }
    if (teams)
        saved.keepFirstFailure(files.saveTeams(data));

    bool matches = false;
    for (int round = 1; round <= data.matches.roundCount(); ++round) {
        for (int table = 1; table <= data.matches.tableCount(); ++table) {
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                const int player = data.matches.value(round, item, table);
                if (carried(player) != player) {
                    // Only the side's number is replaced. The table keeps its place and its other
                    // items, even when a leaver's side becomes 0.
                    data.matches.setValue(round, item, table, carried(player));
                    matches = true;
                }
            }
        }
    }
    // The match file holds a table for every two players: with fewer players
    // it is written again when it holds anything.
    if (matches)
        saved.keepFirstFailure(files.saveMatches(data));

    // Each player's own entries move with him; an opponent is named anew.
    const ScheduleTable &before = data.schedule;
    // A new table is filled because entries change places. If player 2 of 4 goes, entries 3 and 4
    // move to 2 and 3; done in place, entry 4 would still hold its old contents.
    ScheduleTable schedule(before.entrantCount(), before.roundCount());
    for (int n = 1; n <= before.entrantCount(); ++n) {
        // A leaver's own entry maps to 0 and is skipped, while his opponents' entries stay and
        // name 0 in his place.
        const int to = n <= countBefore() ? carried(n) : n;
        if (to < 1)
            continue;
        for (int round = 1; round <= before.roundCount(); ++round) {
            schedule.setOpponent(round, to, carried(before.opponent(round, n)));
            schedule.setMatchPoints(round, to, before.matchPoints(round, n));
        }
    }
    if (schedule != data.schedule) {
        data.schedule = schedule;
        saved.keepFirstFailure(files.saveSchedules(data));
    }

    // The list closes up over a leaver, but a place that already held 0 is kept. With player 2
    // going, 5, 2, 0, 3 becomes 4, 0, 2.
    NumberedList<int> qualifiers;
    for (int qualifier : std::as_const(data.qualifiers))
        if (carried(qualifier) != 0 || qualifier == 0)
            qualifiers.append(carried(qualifier));
    if (qualifiers != data.qualifiers) {
        data.qualifiers = qualifiers;
        saved.keepFirstFailure(files.saveQualifiers(data));
    }

    bool bracket = false;
    // In a team event these cells hold team numbers, which the player map must not touch.
    if (!isTeamEvent(data) && data.playoff.size() > 0) {
        for (int slot = 1; slot <= data.playoff.slotCount(); ++slot) {
            for (int column = 2; column <= data.playoff.columnCount(); column += 3) {
                const int player = data.playoff.cell(slot, column);
                if (carried(player) != player) {
                    data.playoff.setCell(slot, column, carried(player));
                    bracket = true;
                }
            }
        }
    }
    if (bracket)
        saved.keepFirstFailure(files.savePlayoff(data));

    if (backup) {
        bool changed = false;
        visitBackup(*backup, countBefore(),
                    [&](Kind, int player, int) { changed = changed || carried(player) != player; });
        // The players were already shortened above, so this counts those who stay.
        const int entries = data.playerCount() / 2;
        // Removal is decided first, since write() would drop the tables past entries and put 0 for
        // a leaver. The backup is also rewritten when no number changed but it has too many
        // tables: if the last of 8 players goes, 3 entries remain, and a file of 4 tables whose
        // fourth is unused is written with 3.
        if (removesPairingBackup(*backup, entries))
            saved.keepFirstFailure(backup->remove(files));
        else if (changed || backup->tableCount > entries)
            saved.keepFirstFailure(backup->write(files, entries, carried));
    }
    return saved;
}

} // namespace scv
