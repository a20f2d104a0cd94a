/*
 * Takes teams out of a tournament and closes the gaps in the numbering, in the records in memory
 * and in the files. withoutTeams() builds a map from each old number to the new one, with 0 for a
 * team that goes, and the other methods translate through it. referencesToLeavers() and
 * removesPairingBackup() only read, and tell what a removal would touch; apply() carries it out.
 * The map speaks of old numbers, so those questions belong before apply(), and the same map must
 * not be applied twice.
 */
#include "files/TeamRenumbering.h"

#include "files/PairingBackupFile.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace scv {

namespace {

using Kind = TeamReference::Kind;
using Visit = std::function<void(Kind kind, int team, int where)>;

bool isTeamEvent(const TournamentData &data)
{
    return data.header.teamEvent >= 1;
}

// The backup of a deleted pairing of a team event; an individual event's
// holds players.
std::optional<PairingBackupFile> readBackup(const TournamentData &data)
{
    if (!isTeamEvent(data))
        return std::nullopt;
    return PairingBackupFile::read(data);
}

// Every team number the records in memory hold, with where it stands.
void visitRecords(const TournamentData &data, int count, const Visit &visit)
{
    // Zero and numbers above the count name no team here and are not reported.
    const auto isTeam = [count](int n) { return n >= 1 && n <= count; };
    for (int player = 1; player <= data.playerCount(); ++player)
        if (isTeam(data.players[player].teamNumber))
            visit(Kind::Member, data.players[player].teamNumber, player);
    const MatchTable &matches = data.teamMatches;
    for (int round = 1; round <= matches.roundCount(); ++round)
        for (int table = 1; table <= matches.tableCount(); ++table)
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB})
                if (isTeam(matches.value(round, item, table)))
                    visit(Kind::TeamMatch, matches.value(round, item, table), round);
    const ScheduleTable &schedule = data.teamSchedule;
    for (int round = 1; round <= schedule.roundCount(); ++round) {
        // A team's own entry counts only if it holds an opponent or match points. Where teams 3
        // and 5 name each other in a round, each is visited twice, so a visitor has to accept
        // repeats.
        for (int n = 1; n <= schedule.entrantCount(); ++n) {
            if (isTeam(n) && (schedule.opponent(round, n) != 0 || schedule.matchPoints(round, n) != 0))
                visit(Kind::TeamSchedule, n, round);
            if (isTeam(schedule.opponent(round, n)))
                visit(Kind::TeamSchedule, schedule.opponent(round, n), round);
        }
    }
    // Team numbers stand in columns 2, 5, 8 and so on. apply() walks the bracket with the same
    // steps, and the two must stay alike.
    if (isTeamEvent(data) && data.playoff.size() > 0)
        for (int slot = 1; slot <= data.playoff.slotCount(); ++slot)
            for (int column = 2; column <= data.playoff.columnCount(); column += 3)
                if (isTeam(data.playoff.cell(slot, column)))
                    visit(Kind::BracketCell, data.playoff.cell(slot, column), slot);
}

} // namespace

TeamRenumbering TeamRenumbering::withoutTeams(const QList<bool> &goes)
{
    // With three teams of which the second goes, the map becomes 1, 0, 2: those that stay keep
    // their order.
    TeamRenumbering renumbering;
    int next = 0;
    for (const bool going : goes)
        renumbering.m_after.append(going ? 0 : ++next);
    return renumbering;
}

int TeamRenumbering::countAfter() const
{
    return int(std::count_if(m_after.cbegin(), m_after.cend(), [](int after) { return after != 0; }));
}

int TeamRenumbering::numberAfter(int before) const
{
    // A number outside the map comes back unchanged, so "no team" (0) stays 0. The list counts
    // from 0 and teams from 1, hence the shift below.
    if (before < 1 || before > countBefore())
        return before;
    return m_after.at(before - 1);
}

QList<TeamReference> TeamRenumbering::referencesToLeavers(const TournamentData &data) const
{
    QList<TeamReference> found;
    const Visit collect = [&](Kind kind, int team, int where) {
        if (goes(team))
            found.append(TeamReference{kind, team, where});
    };
    visitRecords(data, countBefore(), collect);
    if (const std::optional<PairingBackupFile> backup = readBackup(data))
        backup->visit(countBefore(), [&](int team, int round) { collect(Kind::PairingBackup, team, round); });
    return found;
}

bool TeamRenumbering::removesPairingBackup(const TournamentData &data) const
{
    const std::optional<PairingBackupFile> backup = readBackup(data);
    // Two teams share a table, so 7 teams that stay leave 3 entries. Without a backup there is
    // nothing to remove and the answer is false.
    return backup && removesPairingBackup(*backup, countAfter() / 2);
}

bool TeamRenumbering::removesPairingBackup(const PairingBackupFile &backup, int entries) const
{
    // A pairing of a team no longer enrolled cannot be restored (its match
    // would have no boards), nor one that no longer fits the team match file
    // of the teams that stay.
    bool pairsLeaver = false;
    // The visit goes through the whole backup, so a leaver once found has to be remembered past
    // later teams that stay.
    backup.visit(countBefore(), [&](int team, int) { pairsLeaver = pairsLeaver || goes(team); });
    return pairsLeaver || backup.usesTablesBeyond(entries);
}

// A refused file does not stop the work: the later files are still tried and the records in memory
// are changed throughout, while the status returned tells of the failure.
Status TeamRenumbering::apply(TournamentData &data, const TournamentFiles &files) const
{
    Q_ASSERT(countBefore() == data.teamCount());
    const auto carried = [this](int number) { return numberAfter(number); };
    // Read before any record changes; its team numbers are the old ones and are translated at the
    // end.
    const std::optional<PairingBackupFile> backup = readBackup(data);
    Status saved = Status::success();

    // The teams themselves: those that stay, in their order.
    NumberedList<TeamRecord> staying;
    for (int t = 1; t <= data.teamCount(); ++t)
        if (!goes(t))
            staying.append(data.teams[t]);
    // From here on data.teamCount() is the number of teams that stay, while countBefore() still
    // gives the old one. The steps below rely on both.
    data.teams = std::move(staying);
    data.roundStatus.teamCount = data.teamCount();
    // With no team left the file is removed, not written empty.
    if (data.teams.isEmpty())
        saved.keepFirstFailure(files.removeFile(data.files.teams));
    else
        saved.keepFirstFailure(files.saveTeams(data));
    saved.keepFirstFailure(files.saveRoundStatus(data));

    // The players of a team that goes are free players; the others follow
    // their team to its new number.
    bool players = false;
    for (PlayerRecord &player : data.players) {
        // A player whose team merely moves up keeps groupOrSeat; it is cleared only when the team
        // goes. Free players have 0 before and after and are passed over.
        const int after = carried(player.teamNumber);
        if (after == player.teamNumber)
            continue;
        player.teamNumber = after;
        if (after == 0)
            player.groupOrSeat = 0;
        players = true;
    }
    if (players)
        saved.keepFirstFailure(files.savePlayers(data));

    bool matches = false;
    for (int round = 1; round <= data.teamMatches.roundCount(); ++round) {
        for (int table = 1; table <= data.teamMatches.tableCount(); ++table) {
            for (int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                const int team = data.teamMatches.value(round, item, table);
                if (carried(team) != team) {
                    // A team that goes leaves 0 in its place at the table.
                    data.teamMatches.setValue(round, item, table, carried(team));
                    matches = true;
                }
            }
        }
    }
    // Each team's own entries move with it; an opponent is named anew.
    const ScheduleTable &before = data.teamSchedule;
    // A second table is filled because `before` refers to data.teamSchedule itself and must keep
    // the old numbers until the loop is done. The size stays the same.
    ScheduleTable schedule(before.entrantCount(), before.roundCount());
    for (int n = 1; n <= before.entrantCount(); ++n) {
        const int to = n <= countBefore() ? carried(n) : n;
        // The entries of a team that goes are dropped with it.
        if (to < 1)
            continue;
        for (int round = 1; round <= before.roundCount(); ++round) {
            // An opponent that goes becomes 0, but the match points earned in that round are kept.
            schedule.setOpponent(round, to, carried(before.opponent(round, n)));
            schedule.setMatchPoints(round, to, before.matchPoints(round, n));
        }
    }
    const bool schedules = schedule != data.teamSchedule;
    if (schedules)
        data.teamSchedule = schedule;
    // The team files hold a table for every two teams and an entry for
    // every team: with fewer teams they are written again.
    if (matches || schedules || !isIdentity()) {
        saved.keepFirstFailure(files.saveMatches(data));
        saved.keepFirstFailure(files.saveSchedules(data));
    }

    bool bracket = false;
    if (isTeamEvent(data) && data.playoff.size() > 0) {
        for (int slot = 1; slot <= data.playoff.slotCount(); ++slot) {
            for (int column = 2; column <= data.playoff.columnCount(); column += 3) {
                const int team = data.playoff.cell(slot, column);
                if (carried(team) != team) {
                    data.playoff.setCell(slot, column, carried(team));
                    bracket = true;
                }
            }
        }
    }
    if (bracket)
        saved.keepFirstFailure(files.savePlayoff(data));

    if (backup) {
        bool changed = false;
        // Compares old numbers with new ones, so a backup whose teams all keep their numbers need
        // not be rewritten for their sake.
        backup->visit(countBefore(), [&](int team, int) { changed = changed || carried(team) != team; });
        const int entries = data.teamCount() / 2;
        // Removal comes before rewriting. Going from 8 teams to 6 leaves 3 entries: a backup with
        // 4 tables is written again with 3 if the fourth is unused and no leaver is paired, and
        // otherwise removed.
        if (removesPairingBackup(*backup, entries))
            saved.keepFirstFailure(backup->remove(files));
        else if (changed || backup->tableCount > entries)
            saved.keepFirstFailure(backup->write(files, entries, carried));
    }
    return saved;
}

} // namespace scv
