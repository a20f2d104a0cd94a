#include "files/PlayerRenumbering.h"

#include "files/PairingBackupFile.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"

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

int &seatOf(TeamRecord &team, int seat)
{
    return seat == 1 ? team.seatA : seat == 2 ? team.seatB : team.seatC;
}

// The backup of a deleted pairing of an individual event; a team event's
// holds teams.
std::optional<PairingBackupFile> readBackup(const TournamentData &data)
{
    return Renumbering::readBackup(data, false);
}

// Every player number the records in memory hold, with where it stands.
void visitRecords(const TournamentData &data, int count, const Visit &visit)
{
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
    Renumbering::visitMatches(data.matches, count, [&](int player, int round) { visit(Kind::Match, player, round); });
    Renumbering::visitSchedule(data.schedule, count,
                               [&](int player, int round) { visit(Kind::Schedule, player, round); });
    for (int place = 1; place <= data.qualifiers.count(); ++place)
        if (isPlayer(data.qualifiers[place]))
            visit(Kind::Qualifier, data.qualifiers[place], place);
    // A team event's bracket holds teams.
    if (!isTeamEvent(data))
        Renumbering::visitBracket(data.playoff, count,
                                  [&](int player, int slot) { visit(Kind::BracketCell, player, slot); });
}

void visitBackup(const PairingBackupFile &backup, int count, const Visit &visit)
{
    backup.visit(count, [&](int player, int round) { visit(Kind::PairingBackup, player, round); });
}

} // namespace

PlayerRenumbering PlayerRenumbering::withoutPlayer(int count, int number)
{
    QList<bool> goes(count, false);
    if (number >= 1 && number <= count)
        goes[number - 1] = true;
    return PlayerRenumbering(Renumbering::without(goes));
}

PlayerRenumbering PlayerRenumbering::withoutAnyPlayer(int count)
{
    return PlayerRenumbering(Renumbering::without(QList<bool>(count, true)));
}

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
    return backup && m_numbers.removesPairingBackup(*backup, m_numbers.countAfter() / 2);
}

QSet<int> PlayerRenumbering::namedBySavedRecords(const TournamentData &data)
{
    QSet<int> named;
    const Visit note = [&](Kind, int player, int) { named.insert(player); };
    visitRecords(data, data.playerCount(), note);
    if (const std::optional<PairingBackupFile> backup = readBackup(data))
        visitBackup(*backup, data.playerCount(), note);
    return named;
}

Status PlayerRenumbering::apply(TournamentData &data, const TournamentFiles &files) const
{
    Q_ASSERT(countBefore() == data.playerCount());
    const auto carried = [this](int number) { return numberAfter(number); };
    const std::optional<PairingBackupFile> backup = readBackup(data);
    Status saved = Status::success();

    // The players themselves: those who stay, in their order.
    NumberedList<PlayerRecord> staying;
    for (int n = 1; n <= data.playerCount(); ++n)
        if (!goes(n))
            staying.append(data.players[n]);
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
            int &player = seatOf(team, seat);
            if (carried(player) != player) {
                player = carried(player);
                teams = true;
            }
        }
    }
    if (teams)
        saved.keepFirstFailure(files.saveTeams(data));

    // The match file holds a table for every two players: with fewer players
    // it is written again when it holds anything.
    if (m_numbers.carryMatches(data.matches))
        saved.keepFirstFailure(files.saveMatches(data));

    const ScheduleTable schedule = m_numbers.carried(data.schedule);
    if (schedule != data.schedule) {
        data.schedule = schedule;
        saved.keepFirstFailure(files.saveSchedules(data));
    }

    NumberedList<int> qualifiers;
    for (int qualifier : std::as_const(data.qualifiers))
        if (carried(qualifier) != 0 || qualifier == 0)
            qualifiers.append(carried(qualifier));
    if (qualifiers != data.qualifiers) {
        data.qualifiers = qualifiers;
        saved.keepFirstFailure(files.saveQualifiers(data));
    }

    if (!isTeamEvent(data) && m_numbers.carryBracket(data.playoff))
        saved.keepFirstFailure(files.savePlayoff(data));

    if (backup)
        saved.keepFirstFailure(m_numbers.carryPairingBackup(*backup, data.playerCount() / 2, files));
    return saved;
}

} // namespace scv
