/*
 * Changes the line-up of an open tournament: seats and frees players, edits teams and
 * pre-registered teams, changes the team size, and drops or adds teams. A command checks its
 * input, takes a snapshot of the records, changes them in memory and passes the snapshot to
 * save(), which writes the chosen files and puts the records back if that fails. The players' own
 * team and seat numbers are the reference; rebuildSeats() derives the teams' seats from them,
 * while release() clears both sides at once. Commands that drop enrolled teams get their
 * renumbering from compaction() and leave the removal to save(). Input the organiser must correct
 * comes back as a refusal, a failed write as a failure.
 */
#include "registration/TeamRoster.h"

#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/TeamRenumbering.h"
#include "files/TournamentFiles.h"
#include "registration/EntryText.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationLines.h"
#include "session/SaveUnit.h"

#include <QFile>
#include <initializer_list>
#include <optional>
#include <utility>

namespace scv {

namespace {

// Longest name stored, in characters. cleaned() and the team name stores cut to it without telling
// the organiser, so a name of 30 characters loses its last two.
constexpr int NameLength = 28;
using Field = TeamEntryRefusal::Field;

// Gives the seat itself, not a copy, so callers both read and assign through it. Every seat other
// than 1 and 2 lands on seatC, so the range has to be checked before the call.
int &seatOf(TeamRecord &team, int seat)
{
    return seat == 1 ? team.seatA : seat == 2 ? team.seatB : team.seatC;
}

// Builds the answer for input that is turned down. It is an ordinary value inside Result, not a
// failure, and the commands here return it before their snapshot, so a refused command has changed
// nothing. number carries a detail for the caller, such as the player who already holds a
// membership number or a seat.
RosterOutcome refusal(Field field, int message = 0, bool beep = false, int number = 0)
{
    RosterOutcome outcome;
    outcome.field = field;
    outcome.message = message;
    outcome.beep = beep;
    outcome.number = number;
    return outcome;
}

// The first of texts (as they would be stored) that the tournament files
// cannot hold, refused at its box.
std::optional<RosterOutcome> unstorable(const PlayerRegistration &players,
                                        std::initializer_list<std::pair<Field, QString>> texts)
{
    for (const auto &[field, text] : texts) {
        if (!players.canStore(text)) {
            RosterOutcome outcome = refusal(field, 0, true);
            outcome.unstorable = text;
            return outcome;
        }
    }
    return std::nullopt;
}

// The answer of a command that went through, also when it found nothing to change. number is the
// player, team or pre-registered index concerned, which matters most for new records, whose number
// the caller does not know yet.
RosterOutcome done(int number)
{
    RosterOutcome outcome;
    outcome.number = number;
    return outcome;
}

// The form in which names are stored: trimmed first, then quotes replaced, then cut, so blanks at
// the front do not use up any of the permitted length. Storability checks should run on this
// result, since it is what reaches the files.
QString cleaned(const QString &text)
{
    return replaceQuotes(text.trimmed()).left(NameLength);
}

// Sponsor, city or state as stored: a placeholder ("** City **") is empty.
QString dataValue(const QString &text)
{
    // Trimming comes before the test, so a placeholder with blanks in front is still recognised.
    // Real text starting with two asterisks is dropped as well. Unlike cleaned(), this sets no
    // length limit.
    const QString value = replaceQuotes(text).trimmed();
    return value.startsWith(QStringLiteral("**")) ? QString() : value;
}

bool isDigits(const QString &text)
{
    // Empty text does not count as digits; without this test the loop would run zero times and
    // report true, and callers would store an empty number as numeric. A sign, a point or an inner
    // blank also makes the answer false.
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

// Copies of the records the commands here change, taken before the first change. A command that
// starts changing another part of the tournament data needs that part added here, in snapshot()
// and in restore(), or a failed save would leave it changed in memory.
struct TeamRoster::Snapshot
{
    NumberedList<PlayerRecord> players;
    NumberedList<TeamRecord> teams;
    NumberedList<PreRegisteredTeam> preRegisteredTeams;
    TournamentHeader header;
    RoundStatus roundStatus;
    MatchTable teamMatches;
    ScheduleTable teamSchedule;
    PlayoffBracket playoff;
};

TeamRoster::TeamRoster(TournamentData &data, const TournamentFiles &files, PlayerRegistration &players)
    : m_data(data), m_files(files), m_players(players)
{
}

TeamRoster::Snapshot TeamRoster::snapshot() const
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // of Snapshot.
    return Snapshot{m_data.players,     m_data.teams,       m_data.preRegisteredTeams, m_data.header,
                    m_data.roundStatus, m_data.teamMatches, m_data.teamSchedule,       m_data.playoff};
}

void TeamRoster::restore(const Snapshot &saved)
{
    m_data.players = saved.players;
    m_data.teams = saved.teams;
    m_data.preRegisteredTeams = saved.preRegisteredTeams;
    m_data.header = saved.header;
    m_data.roundStatus = saved.roundStatus;
    m_data.teamMatches = saved.teamMatches;
    m_data.teamSchedule = saved.teamSchedule;
    m_data.playoff = saved.playoff;
}

// The flags choose the files to write, so a command has to name each kind of record it touched; a
// change left out would stay in memory only. saved must date from before the command's first
// change, because it is what a failure brings back. renumbering is null when no enrolled team
// goes.
Status TeamRoster::save(const Snapshot &saved, bool players, bool teams, bool preRegistered, bool header,
                        bool roundStatus, bool tables, const TeamRenumbering *renumbering)
{
    // The files of one command are one unit, written before the command
    // returns (with what the organiser's action saved before it): a failure
    // or a kill leaves them all as they were or all written, and the window
    // learns at once whether the disk holds the change. After a failure the
    // records go back to saved.
    m_pairingBackupRemovedFor.clear();
    // The names are collected before the renumbering is applied, because afterwards the teams that
    // go are no longer in the table under these numbers. They are published in
    // m_pairingBackupRemovedFor only once the commit has succeeded; until then that text stays
    // cleared, so a failed command reports no removal.
    QStringList backupPaired;
    if (renumbering && renumbering->removesPairingBackup(m_data))
        for (int t = 1; t <= m_data.teamCount(); ++t)
            if (renumbering->goes(t))
                backupPaired << m_data.teams[t].name;
    SaveUnit unit(m_files);
    const TournamentFiles &files = unit.files();
    Status status = Status::success();
    // Teams taken out of the table take every saved reference along, in the same unit.
    if (renumbering && !renumbering->isIdentity())
        status.keepFirstFailure(renumbering->apply(m_data, files));
    // Set after the renumbering, which may have shortened the table. Taken earlier, the round
    // status would carry the old count: 5 teams instead of 4 after one has gone.
    m_data.roundStatus.teamCount = m_data.teamCount();
    TournamentFiles::countPlayerStatus(m_data);
    if (players)
        status.keepFirstFailure(files.savePlayers(m_data));
    if (header)
        status.keepFirstFailure(files.saveHeader(m_data));
    // An empty table is represented by the absence of its file, so the file is removed rather than
    // written with no records. The pre-registered teams below follow the same rule.
    if (teams) {
        if (m_data.teams.isEmpty())
            status.keepFirstFailure(files.removeFile(m_data.files.teams));
        else
            status.keepFirstFailure(files.saveTeams(m_data));
    }
    if (preRegistered) {
        if (m_data.preRegisteredTeams.isEmpty())
            status.keepFirstFailure(files.removeFile(m_data.files.preRegisteredTeams));
        else
            status.keepFirstFailure(files.savePreRegisteredTeams(m_data));
    }
    if (roundStatus)
        status.keepFirstFailure(files.saveRoundStatus(m_data));
    if (tables) {
        status.keepFirstFailure(files.saveMatches(m_data));
        status.keepFirstFailure(files.saveSchedules(m_data));
    }
    // A failed write does not stop the ones after it, but the first failure is the one kept, and
    // with it the commit is skipped. The records are then restored, so memory and disk agree
    // again. A commit that fails takes the same way back.
    if (status)
        status = unit.commit();
    if (!status)
        restore(saved);
    else if (!backupPaired.isEmpty())
        m_pairingBackupRemovedFor = backupPaired.join(QStringLiteral(", "));
    return status;
}

// Derives the seats in two passes: clear all teams, then let the players claim their seats in
// ascending number. A team's seats from before the call therefore have no influence. Example:
// players 4 and 9 both name team 3, seat 2; 4 is entered, and 9 gets seat number 0 but keeps team
// number 3. The players can change too, so callers have to save them along with the teams.
void TeamRoster::rebuildSeats(TournamentData &data)
{
    for (TeamRecord &team : data.teams) {
        team.seatA = team.seatB = team.seatC = 0;
        // The pro flag and the start points are dropped here as well when the header does not use
        // the one or the round status does not carry the other, so every rebuild also tidies these
        // two values.
        if (data.header.useProFlag != 1)
            team.proFlag = 0;
        if (data.roundStatus.startPointsCarried == 0)
            team.startPoints = 0;
    }
    for (int n = 1; n <= data.playerCount(); ++n) {
        PlayerRecord &player = data.players[n];
        // Skipped players keep their own team and seat numbers; they merely claim nothing. The
        // separate limit of 3 protects seatOf(), which would put a higher seat into seatC if the
        // header held a larger team size.
        if (!data.teams.contains(player.teamNumber) || player.groupOrSeat < 1 ||
            player.groupOrSeat > data.header.teamSize || player.groupOrSeat > 3 || player.status > 98)
            continue;
        int &seat = seatOf(data.teams[player.teamNumber], player.groupOrSeat);
        if (seat == 0)
            seat = n;
        else
            player.groupOrSeat = 0; // the lower-numbered player keeps the seat
    }
}

bool TeamRoster::isComplete(const TeamRecord &team) const
{
    return team.seatA != 0 && team.seatB != 0 && (seatCount() == 2 || team.seatC != 0);
}

// Frees a player on both sides, the team's seat and his own record, so that a later rebuildSeats()
// finds nothing to put back. All three seats are searched whatever the team size. It changes
// memory only; the caller takes the snapshot before and saves after. A number without a player,
// such as the 0 of an empty seat, is ignored.
void TeamRoster::release(int player)
{
    if (!m_data.players.contains(player))
        return;
    PlayerRecord &record = m_data.players[player];
    if (m_data.teams.contains(record.teamNumber)) {
        TeamRecord &team = m_data.teams[record.teamNumber];
        for (int seat = 1; seat <= 3; ++seat)
            if (seatOf(team, seat) == player)
                seatOf(team, seat) = 0;
    }
    record.teamNumber = 0;
    record.groupOrSeat = 0;
}

// Makes a seated player a free one, as long as no round is paired; from then on it refuses with
// message 1072. Players and teams are saved together because release() changes both.
Result<RosterOutcome> TeamRoster::releasePlayer(int player)
{
    if (m_data.currentRound() > 0)
        return refusal(Field::None, 1072);
    if (!m_data.players.contains(player))
        return refusal(Field::None, 0, true);
    const Snapshot saved = snapshot();
    release(player);
    if (Status status = save(saved, true, true, false); !status.ok())
        return status.failure();
    return done(player);
}

// Marks the record as deleted instead of removing it, so the numbers of the players behind him
// stay the same. Only the players file is written and no seat is cleared here, so the player must
// be without a seat beforehand.
Status TeamRoster::deleteFreePlayer(int player, bool japanese)
{
    if (!m_data.players.contains(player))
        return Failure{0, QStringLiteral("No player %1").arg(player)};
    // Deleted here, he could not be re-entered, and a new record of him
    // would not have what names this one.
    if (const std::optional<PlayerReference> kept = PlayerRegistration::recordKeepingPlayer(m_data, player))
        return Failure{0,
                       PlayerRegistration::deleteRefusedText(m_data.players[player].displayName, kept->kind, japanese)};
    const Snapshot saved = snapshot();
    m_data.players[player].status = PlayerStatus::Deleted;
    return save(saved, true, false, false);
}

// Works on the players' seat numbers and lets rebuildSeats() bring the teams into line. target 0
// means a drop onto an empty seat; otherwise the two players exchange seat numbers and seat is
// only checked, not used. Example: player 5 in seat 1 dropped onto player 8 in seat 3 leaves 5 in
// seat 3 and 8 in seat 1. The team numbers stay as they are. Arguments out of range count as
// success and write nothing.
Status TeamRoster::moveSeat(int player, int seat, int target)
{
    if (!m_data.players.contains(player) || seat < 1 || seat > seatCount() || player == target ||
        (target != 0 && !m_data.players.contains(target)))
        return Status::success();
    const Snapshot saved = snapshot();
    if (target == 0) {
        // The seat should really be empty: if a teammate still names it, rebuildSeats() gives it
        // to the lower number and the other of the two loses his seat.
        m_data.players[player].groupOrSeat = seat;
    } else {
        // Kept on purpose: only the seat numbers are exchanged; a drop onto
        // another team's player leaves the seats that collide free.
        std::swap(m_data.players[player].groupOrSeat, m_data.players[target].groupOrSeat);
    }
    rebuildSeats(m_data);
    return save(saved, true, true, false);
}

// Turns a free player into a member of a pre-registered team: his names go into the seat and his
// player record is marked deleted, both in one save. index and seat count from 1, the members
// array from 0. A player whom other records still refer to is not moved, and that answer is a
// failure with text, not a refusal.
Result<RosterOutcome> TeamRoster::assignToPreRegisteredSeat(int player, int index, int seat, const QString &pin,
                                                            bool japanese)
{
    if (!m_data.players.contains(player))
        return refusal(Field::None, 0, true);
    if (!m_data.preRegisteredTeams.contains(index))
        return refusal(Field::Team, 0, true);
    if (seat < 1 || seat > seatCount())
        return refusal(Field::Seat, 0, true);
    PreRegisteredMember &member = m_data.preRegisteredTeams[index].members[seat - 1];
    // A seat counts as taken by its membership number, not by its names. Text that does not read
    // as a number, a JOE number for instance, is caught by the second half of the test.
    if (member.membershipNumber.toNumber() != 0 ||
        (member.membershipNumber.isText && !member.membershipNumber.text.isEmpty()))
        return refusal(Field::None, 1733, true);
    // His record is deleted: what names it could not follow him.
    if (const std::optional<PlayerReference> kept = PlayerRegistration::recordKeepingPlayer(m_data, player))
        return Failure{0, PlayerRegistration::memberMoveRefusedText(m_data.players[player].displayName, kept->kind,
                                                                    japanese, false)};
    const Snapshot saved = snapshot();
    const QString number = pin.trimmed();
    // Outside sanctioned events the typed number is ignored and 1 is stored. Being other than 0,
    // it also makes the test above see this seat as taken next time.
    if (m_data.header.sanctioned != 1)
        member.membershipNumber = FileVariant::fromNumber(1);
    else if (isDigits(number))
        member.membershipNumber = FileVariant::fromNumber(number.toDouble());
    else
        member.membershipNumber = FileVariant::fromText(number);
    const PlayerRecord &record = m_data.players[player];
    member.firstName = cleaned(record.firstName);
    member.lastName = cleaned(record.lastName);
    m_data.players[player].status = PlayerStatus::Deleted;
    if (Status status = save(saved, true, false, true); !status.ok())
        return status.failure();
    return done(player);
}

// Adds a player without a team. In a sanctioned event the number must be 1, which asks for a JOE
// number, or a valid one of eight characters that no enrolled player holds; elsewhere the number
// is not looked at and 0 is stored. All checks come before takeJoeNumber(), so a refused entry
// uses up no JOE number.
Result<RosterOutcome> TeamRoster::enterFreePlayer(const QString &pin, const QString &firstName, const QString &lastName)
{
    const bool sanctioned = m_data.header.sanctioned == 1;
    const QString number = pin.trimmed();
    if (sanctioned && number != QLatin1String("1")) {
        if (number.size() != 8)
            return refusal(Field::Pin);
        if (!isValidMembershipNumber(number))
            return refusal(Field::Pin, 1043, true);
    }
    if (firstName.trimmed().size() < 2)
        return refusal(Field::FirstName);
    if (lastName.trimmed().size() < 2)
        return refusal(Field::LastName);
    if (const auto refused =
            unstorable(m_players, {{Field::FirstName, cleaned(firstName)}, {Field::LastName, cleaned(lastName)}}))
        return *refused;
    // Two limits apply, the capacity set in this tournament's header and the fixed PlayerCapacity;
    // the lower one decides.
    if (m_data.playerCount() >= m_data.header.playerCapacity || m_data.playerCount() >= PlayerCapacity)
        return refusal(Field::None, 450, true);
    const bool joe = sanctioned && (number == QLatin1String("1") || !isDigits(number));
    if (sanctioned && !joe) {
        if (const int holder = m_players.pinHolder(number))
            return refusal(Field::Pin, 1002, false, holder);
    }
    const Snapshot saved = snapshot();
    PlayerRecord player;
    player.firstName = cleaned(firstName);
    player.lastName = cleaned(lastName);
    player.displayName =
        RegistrationLines::enrolledDisplayName(player.firstName, player.lastName, m_data.header.nameOrder);
    player.code = QStringLiteral(" ");
    if (!sanctioned)
        player.membershipNumber = FileVariant::fromNumber(0);
    else if (joe)
        player.membershipNumber = FileVariant::fromText(m_players.takeJoeNumber());
    else
        player.membershipNumber = FileVariant::fromNumber(number.toDouble());
    const int added = m_data.players.append(player);
    // Once a round is paired the round tables hold a place for every player:
    // without his, the tournament would not open again.
    const bool tables = m_data.currentRound() > 0;
    // joe is passed as the header flag, so the header file is written exactly when a JOE number
    // was taken.
    if (Status status = save(saved, true, false, false, joe, false, tables); !status.ok())
        return status.failure();
    return done(added);
}

// Enters a new player straight into a seat, or changes an existing player and his seat. The number
// one above the last player means a new one: with 12 players, 13 adds and 14 is refused. The seat
// must be empty or already his own; this method does not push out a seated player.
Result<RosterOutcome> TeamRoster::seatPlayer(int player, int team, int seat, const QString &pin,
                                             const QString &firstName, const QString &lastName, bool pinFromRecord,
                                             unsigned changed)
{
    const bool sanctioned = m_data.header.sanctioned == 1;
    const QString number = pin.trimmed();
    if (player < 1 || player > m_data.playerCount() + 1)
        return refusal(Field::PlayerNumber, 0, true);
    // A new player takes every value; an existing one what the organiser
    // changed of what his pick showed, the rest as his record holds it now.
    const bool isNew = player > m_data.playerCount();
    const auto isChanged = [isNew, changed](PlayerEntry::Value value) { return isNew || (changed & value) != 0; };
    if (!isNew) {
        const PlayerRecord &record = m_data.players[player];
        // In the changed mask the Code bit stands for the team and the Byes bit for the seat.
        // Without them the values passed in are replaced by those in the record, so an existing
        // player without a team is refused at the team check below unless a team was chosen.
        if (!isChanged(PlayerEntry::Code))
            team = record.teamNumber;
        if (!isChanged(PlayerEntry::Byes))
            seat = record.groupOrSeat;
    }
    const bool pinStored = sanctioned && isChanged(PlayerEntry::MembershipNumber);
    const bool joe = pinStored && number == QLatin1String("1");
    // A number starting with JOE, in upper or lower case, skips the checks and is stored as text.
    // Any other must consist of digits: 3 or 9 digits are refused with a beep, 4 to 7 without one,
    // and 8 go on to the validity check.
    if (pinStored && !joe && !number.startsWith(QLatin1String("JOE"), Qt::CaseInsensitive)) {
        if (!isDigits(number) || number.size() < 4 || number.size() > 8)
            return refusal(Field::Pin, 0, true);
        // An old number of 4 to 7 digits is completed with Convert first.
        if (number.size() < 8)
            return refusal(Field::Pin);
        if (!isValidMembershipNumber(number))
            return refusal(Field::Pin, 1043);
        // The player himself is left out of the search, otherwise his own number would count as
        // taken. A number picked from a record is not searched for at all.
        if (m_data.playerCount() > 0 && !pinFromRecord) {
            if (const int holder = m_players.pinHolder(number, player))
                return refusal(Field::Pin, 1002, false, holder);
        }
    }
    const bool firstStored = isChanged(PlayerEntry::FirstName);
    const bool lastStored = isChanged(PlayerEntry::LastName);
    if (firstStored && firstName.trimmed().size() < 2)
        return refusal(Field::FirstName);
    if (lastStored && lastName.trimmed().size() < 2)
        return refusal(Field::LastName);
    if (const auto refused = unstorable(m_players, {{Field::FirstName, firstStored ? cleaned(firstName) : QString()},
                                                    {Field::LastName, lastStored ? cleaned(lastName) : QString()}}))
        return *refused;
    if (!m_data.teams.contains(team))
        return refusal(Field::Team, 0, true);
    if (seat < 1 || seat > seatCount())
        return refusal(Field::Seat);
    if (isNew && m_data.playerCount() >= PlayerCapacity)
        return refusal(Field::None, 450, true);
    // Read from the team's seats, so these must be up to date when the method is called. The
    // refusal carries the number of the player who sits there.
    const int holder = seatOf(m_data.teams[team], seat);
    if (holder != 0 && holder != player)
        return refusal(Field::Seat, 0, true, holder);

    const Snapshot saved = snapshot();
    // Others may still name this seat without being entered in the team, a deleted record for
    // example. Left alone, an active claimant with a lower number would win in rebuildSeats():
    // player 3 would take the seat from player 7, who is being seated.
    for (int n = 1; n <= m_data.playerCount(); ++n) {
        PlayerRecord &other = m_data.players[n];
        if (n != player && other.teamNumber == team && other.groupOrSeat == seat) {
            other.teamNumber = 0;
            other.groupOrSeat = 0;
        }
    }
    if (isNew) {
        PlayerRecord fresh;
        fresh.code = QStringLiteral(" ");
        // From here on player is the number the list gave the new record, so the steps below are
        // the same for new and existing players.
        player = m_data.players.append(fresh);
    }
    PlayerRecord &record = m_data.players[player];
    if (firstStored)
        record.firstName = cleaned(firstName);
    if (lastStored)
        record.lastName = cleaned(lastName);
    if (firstStored || lastStored)
        record.displayName =
            RegistrationLines::enrolledDisplayName(record.firstName, record.lastName, m_data.header.nameOrder);
    if (joe)
        record.membershipNumber = FileVariant::fromText(m_players.takeJoeNumber());
    else if (pinStored)
        record.membershipNumber =
            isDigits(number) ? FileVariant::fromNumber(number.toDouble()) : FileVariant::fromText(number);
    // Writing the new place is enough for a move. The rebuild clears every seat and follows the
    // players, so the seat he held before becomes empty by itself.
    record.teamNumber = team;
    record.groupOrSeat = seat;
    rebuildSeats(m_data);
    // Nothing changed: nothing is written.
    if (m_data.players == saved.players && m_data.teams == saved.teams && m_data.header == saved.header)
        return done(player);
    // A new player needs his place in the round tables once a round is paired.
    const bool tables = isNew && m_data.currentRound() > 0;
    if (Status status = save(saved, true, true, false, joe, false, tables); !status.ok())
        return status.failure();
    return done(player);
}

// Stores the data form of an enrolled team. The checks look at the whole form, also at boxes not
// marked as changed, but only changed values are stored. A country is required: a box shorter than
// two characters takes the default, and the refusal comes when that is too short as well.
Result<RosterOutcome> TeamRoster::storeTeamData(int team, const TeamDataEntry &entry, const QString &defaultCountry)
{
    if (entry.name.trimmed().size() < 2)
        return refusal(Field::TeamName);
    QString country = replaceQuotes(entry.country).trimmed().toUpper();
    const QString fallback = defaultCountry.trimmed().toUpper();
    if (country.size() < 2 && fallback.size() < 2)
        return refusal(Field::Country, 0, true);
    if (country.size() < 2)
        country = fallback;
    if (!isCountryCode(country, true))
        return refusal(Field::Country, 137, true);
    if (!m_data.teams.contains(team))
        return refusal(Field::None);
    if (const auto refused = unstorable(m_players, {{Field::TeamName, replaceQuotes(entry.name).trimmed()},
                                                    {Field::Sponsor, dataValue(entry.sponsor)},
                                                    {Field::City, dataValue(entry.city)},
                                                    {Field::State, dataValue(entry.state)}}))
        return *refused;
    const Snapshot saved = snapshot();
    TeamRecord &record = m_data.teams[team];
    using Value = TeamDataEntry::Value;
    if (entry.isChanged(Value::Name)) {
        // Only leading blanks are taken off before the cut, so unlike cleaned() a blank at the end
        // of the name can stay.
        const QString name = replaceQuotes(entry.name);
        qsizetype lead = 0;
        while (lead < name.size() && name[lead] == QLatin1Char(' '))
            ++lead;
        record.name = name.mid(lead).left(NameLength);
    }
    if (entry.isChanged(Value::Sponsor))
        record.sponsor = dataValue(entry.sponsor);
    if (entry.isChanged(Value::City))
        record.city = dataValue(entry.city);
    if (entry.isChanged(Value::State))
        record.state = dataValue(entry.state);
    // A record without a usable country gets one even when the box was not changed, which fills
    // the gap the first time the form is stored.
    if (entry.isChanged(Value::Country) || record.country.trimmed().size() < 2)
        record.country = country;
    record.awardedByes = 0;
    if (m_data.header.useProFlag == 1 && entry.isChanged(Value::ProFlag))
        record.proFlag = entry.proFlag.trimmed().toDouble() > 0 ? 1 : 0;
    // Compared after all assignments, including the reset of the awarded byes. A team that still
    // had some is therefore written even if no box was changed.
    if (m_data.teams == saved.teams)
        return done(team);
    if (Status status = save(saved, false, true, false); !status.ok())
        return status.failure();
    return done(team);
}

// The counterpart of storeTeamData() for a pre-registered team, with a looser rule for the
// country: if neither the box nor the default has two characters, the entry is still accepted and
// the record keeps the country it has.
Result<RosterOutcome> TeamRoster::storePreRegisteredTeamData(int index, const TeamDataEntry &entry,
                                                             const QString &defaultCountry)
{
    if (!m_data.preRegisteredTeams.contains(index))
        return refusal(Field::None);
    if (entry.name.trimmed().size() < 2)
        return refusal(Field::TeamName);
    QString country = replaceQuotes(entry.country).trimmed().toUpper();
    const QString fallback = defaultCountry.trimmed().toUpper();
    if (country.size() < 2 && fallback.size() >= 2)
        country = fallback;
    if (country.size() >= 2 && country.size() <= 3 && !isCountryCode(country, true))
        return refusal(Field::Country, 137, true);
    if (const auto refused = unstorable(m_players, {{Field::TeamName, replaceQuotes(entry.name).trimmed()},
                                                    {Field::Sponsor, dataValue(entry.sponsor)},
                                                    {Field::City, dataValue(entry.city)},
                                                    {Field::State, dataValue(entry.state)}}))
        return *refused;
    const Snapshot saved = snapshot();
    PreRegisteredTeam &record = m_data.preRegisteredTeams[index];
    using Value = TeamDataEntry::Value;
    if (entry.isChanged(Value::Name))
        record.name = replaceQuotes(entry.name).trimmed().left(NameLength);
    if (entry.isChanged(Value::Sponsor))
        record.sponsor = dataValue(entry.sponsor);
    if (entry.isChanged(Value::City))
        record.city = dataValue(entry.city);
    if (entry.isChanged(Value::State))
        record.state = dataValue(entry.state);
    if (country.size() >= 2 && (entry.isChanged(Value::Country) || record.country.trimmed().size() < 2))
        record.country = country;
    record.awardedByes = 0;
    // Text that is not a number converts to 0, so an empty box clears the flag. Any positive
    // number, 2 as well as 1, is stored as 1.
    if (m_data.header.useProFlag == 1 && entry.isChanged(Value::ProFlag))
        record.proFlag = FileVariant::fromNumber(entry.proFlag.trimmed().toDouble() > 0 ? 1 : 0);
    if (m_data.preRegisteredTeams == saved.preRegisteredTeams)
        return done(index);
    if (Status status = save(saved, false, false, true); !status.ok())
        return status.failure();
    return done(index);
}

// Exchanges the whole members, number and names together. An unknown team, a seat outside the team
// size or twice the same seat counts as success and writes nothing.
Status TeamRoster::swapPreRegisteredMembers(int index, int seat, int otherSeat)
{
    if (!m_data.preRegisteredTeams.contains(index) || seat < 1 || seat > seatCount() || otherSeat < 1 ||
        otherSeat > seatCount() || seat == otherSeat)
        return Status::success();
    const Snapshot saved = snapshot();
    PreRegisteredTeam &team = m_data.preRegisteredTeams[index];
    std::swap(team.members[seat - 1], team.members[otherSeat - 1]);
    return save(saved, false, false, true);
}

Status TeamRoster::clearPreRegisteredMember(int index, int seat)
{
    if (!m_data.preRegisteredTeams.contains(index) || seat < 1 || seat > seatCount())
        return Status::success();
    const Snapshot saved = snapshot();
    m_data.preRegisteredTeams[index].members[seat - 1] = PreRegisteredMember{};
    return save(saved, false, false, true);
}

// The teams behind the deleted one move up: after deleting 2 of 4, the former 3 and 4 are 2 and 3.
// Indexes a caller took before are then out of date. Deleting the last team makes save() remove
// the file.
Status TeamRoster::deletePreRegisteredTeam(int index)
{
    if (!m_data.preRegisteredTeams.contains(index))
        return Status::success();
    const Snapshot saved = snapshot();
    NumberedList<PreRegisteredTeam> remaining;
    for (int i = 1; i <= m_data.preRegisteredTeams.count(); ++i)
        if (i != index)
            remaining.append(m_data.preRegisteredTeams[i]);
    m_data.preRegisteredTeams = remaining;
    return save(saved, false, false, true);
}

// Switches between teams of two and three before the first round is paired. Going from 3 to 2, a
// player in seat 3 loses team and seat and becomes free, and the third pre-registered member is
// erased, which switching back does not bring back. Going from 2 to 3 leaves seat C empty in every
// team.
Status TeamRoster::changeTeamSize(int size)
{
    if (m_data.currentRound() > 0 || (size != 2 && size != 3) || size == m_data.header.teamSize)
        return Status::success();
    const Snapshot saved = snapshot();
    m_data.teamMatches.reset(m_data.teamMatches.tableCount(), m_data.teamMatches.roundCount());
    for (PlayerRecord &player : m_data.players) {
        if (player.groupOrSeat > size) {
            player.teamNumber = 0;
            player.groupOrSeat = 0;
        }
    }
    // Has to be set before rebuildSeats(), which reads the highest permitted seat from the header.
    // With the old size still there, a change from 3 to 2 would be judged by the limit of 3.
    m_data.header.teamSize = size;
    if (size == 2) {
        for (TeamRecord &team : m_data.teams)
            team.seatC = 0;
        for (PreRegisteredTeam &team : m_data.preRegisteredTeams)
            team.members[2] = PreRegisteredMember{};
    }
    rebuildSeats(m_data);
    return save(saved, m_data.playerCount() > 0, true, true, true);
}

// Frees the players of every team that lacks one and clears the team's points and flags. The teams
// themselves stay in the table with their numbers and names, so no renumbering is needed.
Status TeamRoster::emptyIncompleteTeams()
{
    const Snapshot saved = snapshot();
    for (int t = m_data.teamCount(); t >= 1; --t) {
        TeamRecord &team = m_data.teams[t];
        if (isComplete(team))
            continue;
        for (int seat = 1; seat <= seatCount(); ++seat)
            release(seatOf(team, seat));
        team.seatA = team.seatB = team.seatC = 0;
        team.proFlag = team.startPoints = team.points = team.awardedByes = 0;
        team.reserved = FileVariant::fromNumber(0);
    }
    return save(saved, true, true, false);
}

// Decides which teams go but does not remove them; save() does that with the returned renumbering.
// It changes points on the way, so the snapshot must be taken first, and the seats must be
// current. Example: of four teams only the second is empty; it goes, teams 3 and 4 become 2 and 3
// and lose points and awarded byes, and team 1 keeps its own.
TeamRenumbering TeamRoster::compaction()
{
    // A team without any seated player goes. The teams behind the first that
    // goes lose their points and awarded byes as they move down.
    QList<bool> goes;
    bool moved = false;
    for (TeamRecord &team : m_data.teams) {
        const bool empty = team.seatA == 0 && team.seatB == 0 && team.seatC == 0;
        if (moved && !empty)
            team.points = team.awardedByes = 0;
        moved = moved || empty;
        goes.append(empty);
    }
    return TeamRenumbering::withoutTeams(goes);
}

// Keeps the first teams and drops the rest, before the first round only. With keep 3 of 5, the
// players of teams 4 and 5 become free and both teams go. A team among the first three that has no
// seated player goes as well, so fewer than keep can remain, and keep equal to the team count
// removes just the empty ones.
Status TeamRoster::keepTeams(int keep)
{
    if (m_data.currentRound() > 0 || keep < 1 || keep > m_data.teamCount())
        return Status::success();
    const Snapshot saved = snapshot();
    for (int t = keep + 1; t <= m_data.teamCount(); ++t)
        for (PlayerRecord &player : m_data.players)
            if (player.teamNumber == t) {
                player.teamNumber = 0;
                player.groupOrSeat = 0;
            }
    // The teams cut, left without a seated player, go with the empty ones:
    // what names them is decided as for those.
    rebuildSeats(m_data);
    const TeamRenumbering renumbering = compaction();
    return save(saved, true, true, false, false, true, false, &renumbering);
}

// A member counts as present when he has a last name; his number and first name are not looked at.
// The complete teams close up in their old order, so their indexes can change.
Status TeamRoster::erasePreRegisteredIncomplete()
{
    const Snapshot saved = snapshot();
    NumberedList<PreRegisteredTeam> remaining;
    for (const PreRegisteredTeam &team : std::as_const(m_data.preRegisteredTeams)) {
        bool complete = true;
        for (int seat = 0; seat < seatCount(); ++seat)
            complete = complete && !team.members[seat].lastName.isEmpty();
        if (complete)
            remaining.append(team);
    }
    m_data.preRegisteredTeams = remaining;
    return save(saved, false, false, true);
}

// Puts an enrolled team back among the pre-registered ones and returns its new index, or 0 when a
// round is paired or the team does not exist. All members are checked before the first change, so
// one member who must be kept stops the whole move.
Result<int> TeamRoster::moveToPreRegistration(int team, bool japanese)
{
    if (m_data.currentRound() > 0 || !m_data.teams.contains(team))
        return 0;
    // The players' records are deleted: what names one of them could not
    // follow him to the pre-registered team, and is not left behind either.
    for (int seat = 1; seat <= seatCount(); ++seat) {
        const int player = seatOf(m_data.teams[team], seat);
        if (!m_data.players.contains(player))
            continue;
        if (const std::optional<PlayerReference> kept = PlayerRegistration::recordKeepingPlayer(m_data, player))
            return Failure{0, PlayerRegistration::memberMoveRefusedText(m_data.players[player].displayName, kept->kind,
                                                                        japanese, true)};
    }
    const Snapshot saved = snapshot();
    TeamRecord &record = m_data.teams[team];
    PreRegisteredTeam moved;
    moved.name = record.name;
    moved.city = record.city;
    moved.state = record.state;
    moved.country = record.country;
    moved.sponsor = record.sponsor;
    moved.awardedByes = record.awardedByes;
    moved.proFlag = FileVariant::fromNumber(m_data.header.useProFlag == 1 ? record.proFlag : 0);
    for (int seat = 1; seat <= seatCount(); ++seat) {
        const int player = seatOf(record, seat);
        if (!m_data.players.contains(player))
            continue;
        PlayerRecord &member = m_data.players[player];
        PreRegisteredMember &to = moved.members[seat - 1];
        const QString pin = member.membershipNumber.toString();
        // Only a numeric membership number in a sanctioned event is carried over. Everything else
        // becomes 1, so a member with a JOE number held as text loses it here and gets another
        // when the team is enrolled again.
        to.membershipNumber = FileVariant::fromNumber(
            m_data.header.sanctioned == 1 && !member.membershipNumber.isText && isDigits(pin) ? pin.toDouble() : 1);
        to.firstName = member.firstName;
        to.lastName = member.lastName;
        member.status = PlayerStatus::Deleted;
        member.teamNumber = 0;
        member.groupOrSeat = 0;
    }
    // With its seats cleared the team counts as empty for compaction(), which then marks it to go.
    // Other teams without a seated player leave the table in the same step.
    record.seatA = record.seatB = record.seatC = 0;
    record.proFlag = record.startPoints = 0;
    const TeamRenumbering renumbering = compaction();
    const int index = m_data.preRegisteredTeams.append(moved);
    if (Status status = save(saved, true, true, true, false, true, false, &renumbering); !status.ok())
        return status.failure();
    return index;
}

// Finds the lowest-numbered team whose opponent in the current round is the bye, or 0 if there is
// none. A team whose awarded byes have reached the round number is passed over: in round 3 a team
// with 2 qualifies, one with 3 does not. Both limits in the loop are needed because the schedule
// and the team table can differ in length.
int TeamRoster::currentByeTeam() const
{
    const int round = m_data.currentRound();
    const ScheduleTable &schedule = m_data.teamSchedule;
    if (round < 1 || round > schedule.roundCount())
        return 0;
    for (int t = 1; t <= m_data.teamCount() && t <= schedule.entrantCount(); ++t)
        if (schedule.opponent(round, t) == ByeOpponent && m_data.teams[t].awardedByes < round)
            return t;
    return 0;
}

// Tests the name in the form addLateTeam() would store, so a character beyond the cut does not
// make it fail.
bool TeamRoster::canStoreTeamName(const QString &name) const
{
    return m_players.canStore(cleaned(name));
}

// Adds a team without players, also while a round is running, and settles its place in that round:
// against the team that has the bye, with a bye of its own, or with no entry for any other choice.
// Everything is checked before the append, so a refusal leaves table and schedule untouched.
Result<RosterOutcome> TeamRoster::addLateTeam(const QString &name, const QString &defaultCountry, LateChoice choice)
{
    const int size = m_data.header.teamSize == 3 ? 3 : 2;
    const int newTeam = m_data.teamCount() + 1;
    // The team schedule holds PlayerCapacity teams; the players of every team must fit as well.
    if (newTeam > PlayerCapacity / size || newTeam > m_data.teamSchedule.entrantCount())
        return refusal(Field::None, 450, true);
    const int round = m_data.currentRound();
    const bool roundInTables =
        round >= 1 && round <= m_data.teamMatches.roundCount() && round <= m_data.teamSchedule.roundCount();
    int table = 0;
    int byeTeam = 0;
    if (choice == LateChoice::PairWithByeTeam) {
        byeTeam = currentByeTeam();
        // Takes the first table not in use this round. If the round lies outside the tables the
        // loop does not run, table stays 0 and the pairing is refused; the -1 tells this apart
        // from the refusal for a full tournament.
        for (int t = 1; roundInTables && t <= m_data.teamMatches.tableCount() && table == 0; ++t)
            if (m_data.teamMatches.value(round, MatchTable::TableUsed, t) == 0)
                table = t;
        if (byeTeam == 0 || table == 0)
            return refusal(Field::None, 0, true, -1);
    } else if (choice == LateChoice::Bye && !roundInTables) {
        return refusal(Field::None, 0, true, -1);
    }
    if (const auto refused = unstorable(m_players, {{Field::TeamName, cleaned(name)}}))
        return *refused;
    const Snapshot saved = snapshot();
    TeamRecord team;
    team.name = cleaned(name);
    if (!defaultCountry.trimmed().isEmpty())
        team.country = defaultCountry.trimmed().toUpper();
    m_data.teams.append(team);
    if (choice == LateChoice::PairWithByeTeam) {
        // A table in use holds its own number here, and 0 means free, which is what the search
        // above relies on.
        m_data.teamMatches.setValue(round, MatchTable::TableUsed, table, table);
        m_data.teamMatches.setValue(round, MatchTable::PlayerA, table, byeTeam);
        m_data.teamMatches.setValue(round, MatchTable::PlayerB, table, newTeam);
        for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
            m_data.teamMatches.setValue(round, item, table, 0);
        // The pairing is entered from both sides, so each team finds the other as its opponent.
        // This replaces the bye, and the match points set to 0 take away whatever the bye had
        // brought that team.
        m_data.teamSchedule.setOpponent(round, byeTeam, newTeam);
        m_data.teamSchedule.setMatchPoints(round, byeTeam, 0);
        m_data.teamSchedule.setOpponent(round, newTeam, byeTeam);
        m_data.teamSchedule.setMatchPoints(round, newTeam, 0);
    } else if (choice == LateChoice::Bye) {
        m_data.teamSchedule.setOpponent(round, newTeam, ByeOpponent);
        m_data.teamSchedule.setMatchPoints(round, newTeam, m_data.header.byePoints);
    }
    // Once a round is paired the match and schedule files go into the same save, also when the new
    // team got no entry in the round.
    if (Status status = save(saved, false, true, false, false, true, round > 0); !status.ok())
        return status.failure();
    return done(newTeam);
}

} // namespace scv
