#include "files/TeamRenumbering.h"

#include "files/PairingBackupFile.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"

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
    return Renumbering::readBackup(data, true);
}

// Every team number the records in memory hold, with where it stands.
void visitRecords(const TournamentData &data, int count, const Visit &visit)
{
    const auto isTeam = [count](int n) { return n >= 1 && n <= count; };
    for (int player = 1; player <= data.playerCount(); ++player)
        if (isTeam(data.players[player].teamNumber))
            visit(Kind::Member, data.players[player].teamNumber, player);
    Renumbering::visitMatches(data.teamMatches, count,
                              [&](int team, int round) { visit(Kind::TeamMatch, team, round); });
    Renumbering::visitSchedule(data.teamSchedule, count,
                               [&](int team, int round) { visit(Kind::TeamSchedule, team, round); });
    if (isTeamEvent(data))
        Renumbering::visitBracket(data.playoff, count,
                                  [&](int team, int slot) { visit(Kind::BracketCell, team, slot); });
}

} // namespace

TeamRenumbering TeamRenumbering::withoutTeams(const QList<bool> &goes)
{
    return TeamRenumbering(Renumbering::without(goes));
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
    return backup && m_numbers.removesPairingBackup(*backup, countAfter() / 2);
}

Status TeamRenumbering::apply(TournamentData &data, const TournamentFiles &files) const
{
    Q_ASSERT(countBefore() == data.teamCount());
    const std::optional<PairingBackupFile> backup = readBackup(data);
    Status saved = Status::success();

    // The teams themselves: those that stay, in their order.
    NumberedList<TeamRecord> staying;
    for (int t = 1; t <= data.teamCount(); ++t)
        if (!goes(t))
            staying.append(data.teams[t]);
    data.teams = std::move(staying);
    data.roundStatus.teamCount = data.teamCount();
    if (data.teams.isEmpty())
        saved.keepFirstFailure(files.removeFile(data.files.teams));
    else
        saved.keepFirstFailure(files.saveTeams(data));
    saved.keepFirstFailure(files.saveRoundStatus(data));

    // The players of a team that goes are free players; the others follow
    // their team to its new number.
    bool players = false;
    for (PlayerRecord &player : data.players) {
        const int after = numberAfter(player.teamNumber);
        if (after == player.teamNumber)
            continue;
        player.teamNumber = after;
        if (after == 0)
            player.groupOrSeat = 0;
        players = true;
    }
    if (players)
        saved.keepFirstFailure(files.savePlayers(data));

    const bool matches = m_numbers.carryMatches(data.teamMatches);
    const ScheduleTable schedule = m_numbers.carried(data.teamSchedule);
    const bool schedules = schedule != data.teamSchedule;
    if (schedules)
        data.teamSchedule = schedule;
    // The team files hold a table for every two teams and an entry for
    // every team: with fewer teams they are written again.
    if (matches || schedules || !isIdentity()) {
        saved.keepFirstFailure(files.saveMatches(data));
        saved.keepFirstFailure(files.saveSchedules(data));
    }

    if (isTeamEvent(data) && m_numbers.carryBracket(data.playoff))
        saved.keepFirstFailure(files.savePlayoff(data));

    if (backup)
        saved.keepFirstFailure(m_numbers.carryPairingBackup(*backup, data.teamCount() / 2, files));
    return saved;
}

} // namespace scv
