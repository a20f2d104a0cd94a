/*
 * Checks, stores, enrolls and lists the teams of a team tournament. checkNewTeam() and
 * checkMember() judge typed text and name the box at fault; addPreRegisteredTeam() and
 * setPreRegisteredMember() store it without repeating those checks. enrollPreRegisteredTeam()
 * later turns a pre-registered team into a team record and one player record per seat. Each change
 * is made in the shared tournament data first, then written through a SaveUnit, and undone in
 * memory when the save fails, so that records and files agree. The line builders only read the
 * data and pair each text with a number, 0 where the line stands for nothing.
 */
#include "registration/TeamRegistration.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/PlayerRenumbering.h"
#include "files/TournamentFiles.h"
#include "registration/EntryText.h"
#include "registration/RegistrationLines.h"
#include "registration/TeamRoster.h"
#include "session/SaveUnit.h"

#include <QFile>
#include <QSet>
#include <utility>

namespace scv {

namespace {

constexpr int SeparatorWidth = 30;
const QChar SeatLetters[3] = {QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('C')};

// Seats count from 1 here, and any number other than 1 or 2 means seat C, so the caller must keep
// to 1 to 3. The reference lets enrollment assign the seat directly.
int &seatOf(TeamRecord &team, int seat)
{
    return seat == 1 ? team.seatA : seat == 2 ? team.seatB : team.seatC;
}

int seatOf(const TeamRecord &team, int seat)
{
    return seat == 1 ? team.seatA : seat == 2 ? team.seatB : team.seatC;
}

} // namespace

TeamRegistration::TeamRegistration(TournamentData &data, const TournamentFiles &files, const TextCodec &codec)
    : m_data(data), m_files(files), m_players(data, files, codec)
{
}

// Returns the first problem found, in a fixed order: missing or malformed boxes, text that cannot
// be stored, equal numbers within the team, then numbers held by enrolled players. An entry that
// passes returns the refusal as it was constructed. The seats in a refusal count from 0, as in the
// entry's arrays.
TeamEntryRefusal TeamRegistration::checkNewTeam(const NewTeamEntry &entry, bool againstEnrolled) const
{
    using Field = TeamEntryRefusal::Field;
    TeamEntryRefusal refusal;
    // Fills the shared refusal and returns a copy of it. Later checks call it without using the
    // copy, add a detail such as the unstorable text or the holder, and return the shared one.
    auto refuse = [&refusal](Field field, int seat = 0, int message = 0, bool beep = false) {
        refusal.field = field;
        refusal.seat = seat;
        refusal.message = message;
        refusal.beep = beep;
        return refusal;
    };
    if (replaceQuotes(entry.name).trimmed().isEmpty())
        return refuse(Field::TeamName);
    if (!isCountryCode(entry.country.trimmed(), true))
        return refuse(Field::Country);
    if (m_data.header.useProFlag == 1) {
        const QString flag = entry.proFlag.trimmed();
        if (flag.isEmpty() || !EntryText::isNumeric(flag) || (flag.toDouble() != 0 && flag.toDouble() != 1))
            return refuse(Field::ProFlag);
    }
    QString pins[3];
    for (int seat = 0; seat < seatCount(); ++seat) {
        pins[seat] = entry.pin[seat].trimmed();
        if (pins[seat].isEmpty())
            return refuse(Field::Pin, seat);
        // A bare 1 stands for a member without a number of his own and skips the validity test.
        // Enrollment replaces it with a JOE number.
        if (pins[seat] != QLatin1String("1") && !isValidMembershipNumber(pins[seat]))
            return refuse(Field::Pin, seat, 1043);
        if (replaceQuotes(entry.firstName[seat]).trimmed().isEmpty())
            return refuse(Field::FirstName, seat);
        if (replaceQuotes(entry.lastName[seat]).trimmed().isEmpty())
            return refuse(Field::LastName, seat);
    }
    // Text the tournament files cannot hold is refused at its box before
    // anything is stored.
    const auto unstorable = [&](Field field, int seat, const QString &typed) {
        // The text is cleaned in the same way as addPreRegisteredTeam() cleans it, so what is
        // tested here is exactly what would be stored.
        const QString text = replaceQuotes(typed).trimmed();
        if (m_players.canStore(text))
            return false;
        refuse(field, seat, 0, true);
        refusal.unstorable = text;
        return true;
    };
    if (unstorable(Field::TeamName, 0, entry.name))
        return refusal;
    for (int seat = 0; seat < seatCount(); ++seat) {
        if (unstorable(Field::FirstName, seat, entry.firstName[seat]) ||
            unstorable(Field::LastName, seat, entry.lastName[seat]))
            return refusal;
    }
    const QLatin1String one("1");
    // Several members may have the number 1, so it never counts as a duplicate. The later seat of
    // an equal pair is reported, which puts the refusal on the box typed last.
    if (pins[0] == pins[1] && pins[0] != one)
        return refuse(Field::Pin, 1, 931, true);
    if (seatCount() == 3 && pins[2] != one && (pins[2] == pins[0] || pins[2] == pins[1]))
        return refuse(Field::Pin, 2, 931, true);

    // Against the enrolled players: A, then B when A is free; C in any case.
    if (againstEnrolled && m_data.playerCount() > 0) {
        int heldSeat = -1;
        // A later find replaces an earlier one, so the holder and the seat must be set together.
        // If the numbers of A and C are both taken, the refusal names seat 2 and the holder of C's
        // number.
        int holder = m_players.pinHolder(pins[0]);
        if (holder)
            heldSeat = 0;
        else if ((holder = m_players.pinHolder(pins[1])))
            heldSeat = 1;
        if (seatCount() == 3) {
            if (const int holderC = m_players.pinHolder(pins[2])) {
                holder = holderC;
                heldSeat = 2;
            }
        }
        if (heldSeat >= 0) {
            refuse(Field::Pin, heldSeat, 1002, true);
            refusal.pinHolder = holder;
            return refusal;
        }
    }
    return refusal;
}

Result<int> TeamRegistration::addPreRegisteredTeam(const NewTeamEntry &entry)
{
    // The texts are cleaned as every typed name is: a double quote or a line
    // break would end the value in the pre-registered teams file.
    PreRegisteredTeam team;
    team.name = replaceQuotes(entry.name).trimmed();
    team.country = replaceQuotes(entry.country).trimmed().toUpper();
    // When the tournament does not use the flag, 0 is stored whatever the box holds;
    // checkNewTeam() does not look at the box in that case either.
    team.proFlag = FileVariant::fromNumber(m_data.header.useProFlag == 1 ? entry.proFlag.trimmed().toDouble() : 0);
    for (int seat = 0; seat < seatCount(); ++seat) {
        PreRegisteredMember &member = team.members[seat];
        // Stored as a number and not as text, because enrollment gives out a JOE number only for a
        // numeric 1.
        member.membershipNumber = FileVariant::fromNumber(entry.pin[seat].trimmed().toDouble());
        member.firstName = replaceQuotes(entry.firstName[seat]).trimmed();
        member.lastName = replaceQuotes(entry.lastName[seat]).trimmed();
    }
    const int index = m_data.preRegisteredTeams.append(team);
    // Written before this returns, so that the form closes only once the
    // disk holds the team (and stays with what was typed when it does not).
    SaveUnit unit(m_files);
    // The write goes to the unit's own set of files, and commit() runs only when that succeeded. A
    // failure of either one leads to the same undo below.
    Status saved = unit.files().savePreRegisteredTeams(m_data);
    if (saved)
        saved = unit.commit();
    if (!saved.ok()) {
        // Removing the last team undoes exactly this call, since the team was appended at the end
        // and nothing was added after it.
        m_data.preRegisteredTeams.removeLast();
        return saved.failure();
    }
    return index;
}

// Checks one member typed on his own. The number matters only in a sanctioned tournament;
// otherwise it is ignored and setPreRegisteredMember() stores 1. The test for an enrolled holder
// comes last, so a problem with the names is reported before it.
TeamEntryRefusal TeamRegistration::checkMember(const QString &pin, const QString &firstName,
                                               const QString &lastName) const
{
    using Field = TeamEntryRefusal::Field;
    TeamEntryRefusal refusal;
    const QString number = pin.trimmed();
    const bool sanctioned = m_data.header.sanctioned == 1;
    if (sanctioned) {
        bool digits = !number.isEmpty();
        for (QChar c : number)
            digits = digits && c.isDigit();
        // Sorts the number by length. "123" is refused with a beep, as are letters and anything
        // over 8 digits, while "1" passes. Numbers of 4 to 7 digits get through here and are
        // refused further down without beep or message, and 8 digits go on to the validity test.
        if (!digits || number.size() > 8 || (number.size() < 4 && number != QLatin1String("1"))) {
            refusal.field = Field::Pin;
            refusal.beep = true;
            return refusal;
        }
        if (number.size() == 8 && !isValidMembershipNumber(number)) {
            refusal.field = Field::Pin;
            refusal.message = 1043;
            return refusal;
        }
        if (number.size() != 8 && number != QLatin1String("1")) {
            refusal.field = Field::Pin; // an old number: Convert completes it
            return refusal;
        }
    }
    // Names need at least two characters after trimming, where checkNewTeam() asks only that they
    // are not empty.
    if (firstName.trimmed().size() < 2) {
        refusal.field = Field::FirstName;
        return refusal;
    }
    if (lastName.trimmed().size() < 2) {
        refusal.field = Field::LastName;
        return refusal;
    }
    // Runs after both length tests, so a last name that is too short is reported before a first
    // name that cannot be stored.
    for (const auto &[field, typed] : {std::pair{Field::FirstName, firstName}, std::pair{Field::LastName, lastName}}) {
        const QString text = replaceQuotes(typed.trimmed());
        if (!m_players.canStore(text)) {
            refusal.field = field;
            refusal.beep = true;
            refusal.unstorable = text;
            return refusal;
        }
    }
    if (sanctioned && number != QLatin1String("1")) {
        if (const int holder = m_players.pinHolder(number)) {
            refusal.field = Field::Pin;
            refusal.message = 1002;
            refusal.pinHolder = holder;
        }
    }
    return refusal;
}

Status TeamRegistration::setPreRegisteredMember(int index, int seat, const QString &pin, const QString &firstName,
                                                const QString &lastName)
{
    // The team index counts from 1 and so does the seat, while the members array counts from 0;
    // hence the seat - 1 below. Here an index or seat out of range is a failure, not a refusal to
    // show at a box.
    if (!m_data.preRegisteredTeams.contains(index) || seat < 1 || seat > seatCount())
        return Failure{0, QStringLiteral("No pre-registered team %1, seat %2").arg(index).arg(seat)};
    PreRegisteredMember &member = m_data.preRegisteredTeams[index].members[seat - 1];
    // A full copy of the old member, put back if the save fails.
    const PreRegisteredMember before = member;
    // Outside a sanctioned tournament the typed number is dropped and 1 is stored, so the member
    // gets a JOE number when the team is enrolled.
    member.membershipNumber = FileVariant::fromNumber(m_data.header.sanctioned == 1 ? pin.trimmed().toDouble() : 1);
    member.firstName = replaceQuotes(firstName.trimmed());
    member.lastName = replaceQuotes(lastName.trimmed());
    // Written before this returns: the window lists the member and empties
    // its boxes only once the disk holds it.
    SaveUnit unit(m_files);
    Status saved = unit.files().savePreRegisteredTeams(m_data);
    if (saved)
        saved = unit.commit();
    if (!saved.ok())
        m_data.preRegisteredTeams[index].members[seat - 1] = before;
    return saved;
}

// A refusal is a successful result with a message number in it; a failure is returned only when
// the files could not be saved. All refusals come before the first change to the records, so they
// need no undo.
Result<TeamEnrollment> TeamRegistration::enrollPreRegisteredTeam(int index, const QString &defaultCountry)
{
    TeamEnrollment outcome;
    if (!m_data.preRegisteredTeams.contains(index) || m_data.preRegisteredTeams[index].name.size() < 2) {
        outcome.message = 52;
        return outcome;
    }
    // The team schedule and match tables bound the teams, the player table
    // the members. A deleted player's record is reused first, unless a saved
    // record (a penalty, a match, a pod or team seat, a qualifier...) still
    // names him: it would pass to the new member, who is someone else.
    const QSet<int> named = PlayerRenumbering::namedBySavedRecords(m_data);
    // Used twice, to count the free records and to pick them. Both must apply the same test, or
    // the count could promise a record that the search does not find.
    const auto reusable = [&](int n) {
        return m_data.players[n].status == PlayerStatus::Deleted && !named.contains(n);
    };
    // Free records are the unused end of the table plus the reusable ones. With one unused and one
    // reusable record a team of two fits, and a team of three is refused.
    int freeRecords = PlayerCapacity - m_data.playerCount();
    for (int n = 1; n <= m_data.playerCount(); ++n)
        freeRecords += reusable(n) ? 1 : 0;
    if (m_data.teamCount() + 1 > PlayerCapacity / seatCount() || freeRecords < seatCount()) {
        outcome.message = 450;
        return outcome;
    }
    // A working copy: the country may be corrected below without changing the stored team, and the
    // copy outlives the rebuilding of the list.
    PreRegisteredTeam pre = m_data.preRegisteredTeams[index];

    pre.country = pre.country.trimmed();
    if (!isCountryCode(pre.country, true)) {
        // Kept on purpose: the default code replaces an unknown one unchecked.
        if (defaultCountry.trimmed().isEmpty()) {
            outcome.message = 137;
            return outcome;
        }
        pre.country = defaultCountry.trimmed().toUpper();
    }

    const int seats = seatCount();
    double number[3];
    // All three members are read, but the third number counts only when the team has three seats.
    for (int seat = 0; seat < 3; ++seat)
        number[seat] = pre.members[seat].membershipNumber.toNumber();
    bool duplicate = number[0] != 1 && number[0] == number[1];
    bool missing = number[0] == 0 || number[1] == 0;
    if (seats == 3) {
        // The test of seat C decides when it finds something.
        if (number[2] != 1 && (number[2] == number[0] || number[2] == number[1])) {
            duplicate = true;
            missing = false;
        } else if (number[2] == 0) {
            duplicate = false;
            missing = true;
        }
    }
    if (duplicate) {
        outcome.message = 361;
        return outcome;
    }
    if (missing) {
        outcome.message = m_data.header.sanctioned == 1 ? 362 : 723;
        return outcome;
    }
    for (int seat = 0; seat < seats; ++seat) {
        const QString pin = pre.members[seat].membershipNumber.toString();
        // The number 1 is exempt because it is replaced below; any other number must be valid,
        // also outside sanctioned tournaments.
        if (number[seat] != 1 && !isValidMembershipNumber(pin)) {
            outcome.message = 439;
            outcome.invalidPin = pin;
            return outcome;
        }
    }
    if (m_data.header.sanctioned == 1 && m_data.playerCount() > 0) {
        for (int seat = 0; seat < seats; ++seat) {
            if (const int holder = m_players.pinHolder(pre.members[seat].membershipNumber.toString())) {
                outcome.message = 1002;
                outcome.pinHolder = holder;
                return outcome;
            }
        }
    }

    // Copies of everything the save below writes, taken before the first edit. A record type added
    // to that save needs its copy here and its return in the failure branch.
    const NumberedList<PlayerRecord> playersBefore = m_data.players;
    const NumberedList<TeamRecord> teamsBefore = m_data.teams;
    const NumberedList<PreRegisteredTeam> preRegisteredBefore = m_data.preRegisteredTeams;
    const TournamentHeader headerBefore = m_data.header;
    const RoundStatus roundStatusBefore = m_data.roundStatus;

    TeamRecord team;
    team.name = pre.name;
    team.city = pre.city;
    team.state = pre.state;
    team.country = pre.country;
    team.sponsor = pre.sponsor;
    // Only a readable value of 0 or less clears the flag. A stored number 0 gives 0, while a
    // number 1 and a text that is not numeric both give 1.
    if (m_data.header.useProFlag == 1)
        team.proFlag =
            (!pre.proFlag.isText || EntryText::isNumeric(pre.proFlag.text)) && pre.proFlag.toNumber() <= 0 ? 0 : 1;
    const int teamNumber = m_data.teams.append(team);
    // The round status holds the team count as well and is saved with the unit, so it has to
    // follow the new team.
    m_data.roundStatus.teamCount = m_data.teamCount();

    for (int seat = 1; seat <= seats; ++seat) {
        const PreRegisteredMember &member = pre.members[seat - 1];
        int slot = 0;
        // Takes the lowest reusable number. A record is appended only when none is left, and the
        // capacity test above has made sure that there is room for it.
        for (int n = 1; n <= m_data.playerCount() && slot == 0; ++n)
            if (reusable(n))
                slot = n;
        if (slot == 0)
            slot = m_data.players.append(PlayerRecord{});
        // A record made anew: whoever the reused record was, the new member
        // is someone else, with an identity of his own.
        PlayerRecord player;
        player.teamNumber = teamNumber;
        player.firstName = member.firstName;
        player.lastName = member.lastName;
        player.displayName =
            RegistrationLines::enrolledDisplayName(member.firstName, member.lastName, m_data.header.nameOrder);
        // Seat and team number together tie the player to his place: freePlayerLines() treats a
        // player as seated only when both are in range.
        player.groupOrSeat = seat;
        player.code = QStringLiteral(" "); // an empty code as the players file holds it
        // A 1 held as text is not replaced but kept as it stands; only the numeric 1 asks for a
        // JOE number.
        const bool needsJoe = !member.membershipNumber.isText && member.membershipNumber.toNumber() == 1;
        // Every seat keeps the number typed for its member (or gets a JOE
        // number), seat A as B and C, also outside sanctioned events.
        if (needsJoe)
            player.membershipNumber = FileVariant::fromText(m_players.takeJoeNumber());
        else
            player.membershipNumber = member.membershipNumber;
        m_data.players[slot] = player;
        seatOf(m_data.teams[teamNumber], seat) = slot;
    }

    // The pre-registered team leaves its list; the others close up.
    NumberedList<PreRegisteredTeam> remaining;
    // The teams behind the enrolled one move up: after number 2 of 3 leaves, the old number 3 is
    // number 2. Indexes taken from the list before this call no longer fit.
    for (int i = 1; i <= m_data.preRegisteredTeams.count(); ++i)
        if (i != index)
            remaining.append(m_data.preRegisteredTeams[i]);
    m_data.preRegisteredTeams = remaining;
    // The seats as the team list shows them (the list rebuilds them from the
    // players) go with the enrollment: listing the teams afterwards has
    // nothing left to write.
    TeamRoster::rebuildSeats(m_data);

    // The new team, its players and the pre-registered team leaving its file
    // are one unit: a failure or a kill leaves every file as it was, and the
    // records go back to match them.
    SaveUnit unit(m_files);
    const TournamentFiles &files = unit.files();
    // Each file is written to the unit even after an earlier one failed, and the first failure is
    // the one kept. Nothing is committed unless all of them succeeded.
    Status saved = files.saveTeams(m_data);
    saved.keepFirstFailure(files.savePlayers(m_data));
    saved.keepFirstFailure(files.saveHeader(m_data));
    saved.keepFirstFailure(files.saveRoundStatus(m_data));
    // When the last pre-registered team has been enrolled, its file is removed instead of being
    // written with no teams in it.
    if (!m_data.preRegisteredTeams.isEmpty())
        saved.keepFirstFailure(files.savePreRegisteredTeams(m_data));
    else
        saved.keepFirstFailure(files.removeFile(m_data.files.preRegisteredTeams));
    if (saved)
        saved = unit.commit();
    if (!saved.ok()) {
        m_data.players = playersBefore;
        m_data.teams = teamsBefore;
        m_data.preRegisteredTeams = preRegisteredBefore;
        m_data.header = headerBefore;
        m_data.roundStatus = roundStatusBefore;
        return saved.failure();
    }
    // The team number is set only after the commit, so an outcome that carries one means that the
    // team is on disk.
    outcome.teamNumber = teamNumber;
    return outcome;
}

Status TeamRegistration::rebuildSeats()
{
    if (m_data.teamCount() == 0)
        return Status::success();
    // The copies serve twice: they show which of the two lists the rebuilding changed, and they
    // restore both when the save fails.
    const NumberedList<TeamRecord> teamsBefore = m_data.teams;
    const NumberedList<PlayerRecord> playersBefore = m_data.players;
    TeamRoster::rebuildSeats(m_data);
    const bool teams = m_data.teams != teamsBefore;
    const bool players = m_data.players != playersBefore;
    // Seats that stand as rebuilt are not written again; a player who lost
    // his seat is written with the teams, as one unit.
    if (!teams && !players)
        return Status::success();
    SaveUnit unit(m_files);
    Status saved = Status::success();
    if (teams)
        saved.keepFirstFailure(unit.files().saveTeams(m_data));
    if (players)
        saved.keepFirstFailure(unit.files().savePlayers(m_data));
    if (saved)
        saved = unit.commit();
    if (!saved) {
        m_data.teams = teamsBefore;
        m_data.players = playersBefore;
    }
    return saved;
}

// Each team gives a heading with its number, one line per seat, a status line if it has left, and
// a separator. Heading lines carry the team number but seat lines the player number, so a reader
// of the lines must know which kind it has.
QList<TeamRegistration::Line> TeamRegistration::teamLines(const MessageCatalogue &catalogue, bool activeOnly) const
{
    QList<Line> lines;
    // Teams at or above the limit are left out. A limit of 1 lets only status 0 through; a limit
    // of 99 adds the dropped and cut teams but still hides the deleted ones.
    const int statusLimit = activeOnly ? 1 : 99;
    for (int t = 1; t <= m_data.teamCount(); ++t) {
        const TeamRecord &team = m_data.teams[t];
        if (team.status >= statusLimit)
            continue;
        lines.append({QString::number(t) + QLatin1Char(' ') + team.name, t});
        for (int seat = 1; seat <= seatCount(); ++seat) {
            const int player = seatOf(team, seat);
            QString text = QLatin1Char(' ') + SeatLetters[seat - 1] + QLatin1Char(' ');
            // An empty seat keeps its line, with the letter alone and the number 0, so every
            // listed team takes the same number of seat lines.
            if (m_data.players.contains(player))
                lines.append({text + m_data.players[player].displayName, player});
            else
                lines.append({text, 0});
        }
        // A team dropped in round 3 gets a line ending in "/ 3". A team that missed the cut gets a
        // line without a round, and an active team gets neither.
        if (team.status >= PlayerStatus::FirstDroppedRound && team.status <= PlayerStatus::LastDroppedRound)
            lines.append(
                {QStringLiteral(" - ") + catalogue.message(502) + QStringLiteral(" / ") + QString::number(team.status),
                 0});
        else if (team.status >= PlayerStatus::MissedCut && team.status <= 98)
            lines.append({QStringLiteral(" - ") + catalogue.message(1217), 0});
        lines.append({QString(SeparatorWidth, QLatin1Char('-')), 0});
    }
    return lines;
}

namespace {

// Serves enrolled and pre-registered teams alike, since both have the text fields used here. The
// flag comes in separately because one type holds it as an int and the other as a FileVariant.
template <typename Team>
void appendDataLines(QList<TeamRegistration::Line> &lines, const Team &team, int number, QString header,
                     const MessageCatalogue &catalogue, bool proFlagShown, int proFlag)
{
    // A name shorter than two characters is replaced by a marked "Team" text with the number, so
    // that the gap stands out in the list. The details below get the same treatment, with the
    // catalogue's word for the field.
    if (team.name.size() < 2)
        header = QStringLiteral(" ** Team ") + QString::number(number) + QStringLiteral(" **");
    lines.append({header, number});
    // Pointers to the team's own strings avoid copying them; they are used only within this call,
    // while the team exists.
    const std::pair<const QString *, int> values[] = {
        {&team.sponsor, 1296}, {&team.city, 1297}, {&team.state, 1298}, {&team.country, 614}};
    for (const auto &[value, message] : values)
        lines.append({value->size() < 2 ? QStringLiteral(" ** ") + catalogue.message(message) + QStringLiteral(" **")
                                        : QLatin1Char(' ') + *value,
                      0});
    if (proFlagShown)
        lines.append({QLatin1Char(' ') + catalogue.message(1663) + QStringLiteral(": ") +
                          catalogue.message(proFlag > 0 ? 178 : 179),
                      0});
    lines.append({QString(SeparatorWidth, QLatin1Char('-')), 0});
}

} // namespace

QList<TeamRegistration::Line> TeamRegistration::teamDataLines(const MessageCatalogue &catalogue, bool activeOnly) const
{
    QList<Line> lines;
    // The same limits as in teamLines(), so both lists show the same teams for the same choice.
    const int statusLimit = activeOnly ? 1 : 99;
    for (int t = 1; t <= m_data.teamCount(); ++t) {
        const TeamRecord &team = m_data.teams[t];
        if (team.status < statusLimit)
            appendDataLines(lines, team, t, QString::number(t) + QLatin1Char(' ') + team.name, catalogue,
                            m_data.header.useProFlag == 1, team.proFlag);
    }
    return lines;
}

QList<TeamRegistration::Line> TeamRegistration::preRegisteredDataLines(const MessageCatalogue &catalogue) const
{
    QList<Line> lines;
    for (int i = 1; i <= m_data.preRegisteredTeams.count(); ++i) {
        const PreRegisteredTeam &team = m_data.preRegisteredTeams[i];
        // The heading is the bare name, without the number that teamDataLines() puts in front; the
        // number still travels with the line.
        appendDataLines(lines, team, i, team.name, catalogue, m_data.header.useProFlag == 1,
                        int(team.proFlag.toNumber()));
    }
    return lines;
}

QString TeamRegistration::memberName(const PreRegisteredMember &member) const
{
    // A header value of 1 puts the last name first, as in "Last, First"; any other value gives
    // "First Last".
    if (m_data.header.nameOrder == 1)
        return member.lastName + QStringLiteral(", ") + member.firstName;
    return member.firstName + QLatin1Char(' ') + member.lastName;
}

QList<TeamRegistration::Line> TeamRegistration::preRegisteredLines() const
{
    QList<Line> lines;
    for (int i = 1; i <= m_data.preRegisteredTeams.count(); ++i) {
        const PreRegisteredTeam &team = m_data.preRegisteredTeams[i];
        // Only this line carries the team's index. Member lines and the separator have 0, so they
        // do not lead back to a team.
        lines.append({team.name, i});
        for (int seat = 0; seat < seatCount(); ++seat)
            lines.append({QLatin1Char(' ') + SeatLetters[seat] + QLatin1Char(' ') + memberName(team.members[seat]), 0});
        lines.append({QString(SeparatorWidth, QLatin1Char('-')), 0});
    }
    return lines;
}

QList<TeamRegistration::Line> TeamRegistration::freePlayerLines() const
{
    QList<Line> lines;
    for (int n = 1; n <= m_data.playerCount(); ++n) {
        const PlayerRecord &player = m_data.players[n];
        if (player.status != PlayerStatus::Active)
            continue;
        // A player counts as seated only with an existing team and a seat within the team size. In
        // a tournament with teams of two, a player holding seat 3 is therefore still listed as
        // free.
        if (player.teamNumber >= 1 && player.teamNumber <= m_data.teamCount() && player.groupOrSeat >= 1 &&
            player.groupOrSeat <= m_data.header.teamSize)
            continue;
        // Padding the number to three places keeps the names in one column: player 7 gets two
        // spaces in front, player 42 gets one.
        lines.append(
            {RegistrationLines::rightAligned(QString::number(n), 3) + QLatin1Char(' ') + player.displayName, n});
    }
    return lines;
}

} // namespace scv
