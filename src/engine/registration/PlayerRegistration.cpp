/*
 * Turns the text typed for a player into records of the shared TournamentData and moves people
 * between the pre-registration list and the numbered player list. Typed values are cleaned, read
 * according to the tournament header's settings, placed in a record in memory and then written
 * through TournamentFiles. preRegister and changePreRegistration change memory only, so their
 * caller has to save. Moves that touch several files at once are gathered in a SaveUnit, with a
 * copy of the old data kept to go back to. The remaining code finds who holds a membership number
 * and words the refusals shown to the organiser in English or Japanese.
 */
#include "registration/PlayerRegistration.h"

#include "common/MembershipNumbers.h"
#include "files/FieldText.h"
#include "files/PlayerRenumbering.h"
#include "files/TournamentFiles.h"
#include "registration/ClanCodes.h"
#include "registration/EntryText.h"
#include "registration/RegistrationLines.h"
#include "registration/StatusChanges.h"
#include "session/PodCoverageList.h"
#include "session/SaveUnit.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace scv {

namespace {

// The numeric value of a stored membership number, when it is a number.
std::optional<std::int64_t> numericPin(const FileVariant &pin)
{
    // A number may be stored as a number or as text, and both must compare equal. The text "
    // 00001234 " gives 1234, the same as a stored 1234, while a text such as "JOE001" gives no
    // value and so never matches a number.
    if (!pin.isText)
        return std::int64_t(pin.number);
    const QString text = pin.text.trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The case of the letters does not matter: "joe012" passes. A text shorter than three characters
// fails, because the part compared must equal the whole of "JOE".
bool isJoeText(const QString &text)
{
    return text.left(3).compare(QLatin1String("JOE"), Qt::CaseInsensitive) == 0;
}

} // namespace

PlayerEntry PlayerEntry::cleaned() const
{
    // The work is done on a copy, so the caller's entry keeps the text as typed. Whatever is not
    // in the list below, the flags of the changed values among it, comes through untouched, and
    // changePreRegistration relies on that.
    PlayerEntry entry = *this;
    for (QString *text : {&entry.membershipNumber, &entry.firstName, &entry.lastName, &entry.country, &entry.code,
                          &entry.byes, &entry.proFlag})
        *text = FieldText::cleaned(*text);
    return entry;
}

PlayerRegistration::PlayerRegistration(TournamentData &data, const TournamentFiles &files, const TextCodec &codec)
    : m_data(data), m_files(files), m_codec(codec)
{
}

// Gives the first text that cannot be stored, for the caller to show, or an empty text when none
// is found. The order of the list decides which one is named when several fail: the names come
// first, the pro flag last.
QString PlayerRegistration::unencodableText(const PlayerEntry &entry) const
{
    for (const QString *text : {&entry.firstName, &entry.lastName, &entry.membershipNumber, &entry.country, &entry.code,
                                &entry.byes, &entry.proFlag}) {
        if (!canStore(*text))
            return *text;
    }
    return {};
}

// Gives the number of the player who holds this membership number; the callers here take a result
// above 0 as a holder. The player in exceptPlayer is passed on to the search so that someone being
// changed need not collide with his own number.
int PlayerRegistration::pinHolder(const QString &pin, int exceptPlayer) const
{
    return duplicateMembershipHolder(m_data, pin.trimmed(), exceptPlayer);
}

QString PlayerRegistration::pinHolderText(int holder, const QString &messageText, const QString &teamText,
                                          bool withNumber) const
{
    // An unknown holder leaves the message as it is. Otherwise lines are added with a carriage
    // return between them: for holder 12 in team 3 of a team event, the message, then "12 " with
    // the display name (and the membership number in brackets if asked for), then the team word
    // with "3 " and the team's name.
    if (!m_data.players.contains(holder))
        return messageText;
    const PlayerRecord &player = m_data.players[holder];
    QString text = messageText + QLatin1Char('\r') + QString::number(holder) + QLatin1Char(' ') + player.displayName;
    if (withNumber)
        text += QStringLiteral(" (") + player.membershipNumber.toString() + QLatin1Char(')');
    if (m_data.header.teamEvent == 1 && m_data.teams.contains(player.teamNumber))
        text += QLatin1Char('\r') + teamText + QLatin1Char(' ') + QString::number(player.teamNumber) +
                QLatin1Char(' ') + m_data.teams[player.teamNumber].name;
    // A deleted holder keeps his number for the penalty on his record.
    if (player.status == PlayerStatus::Deleted)
        text += QLatin1Char('\r') + deletedHolderText(holder);
    return text;
}

// Tells the organiser how a deleted holder can come back: through the team, through Re-enter, or
// by deleting the penalty first. The holder must be in the player list, which pinHolderText checks
// before it calls this.
QString PlayerRegistration::deletedHolderText(int holder) const
{
    const bool japanese = m_data.header.language == 2;
    const PlayerRecord &player = m_data.players[holder];
    const int cr = m_data.currentRound();
    const int rc = m_data.roundsCompleted();
    const QString deleted = japanese ? u"このプレイヤーは削除されていますが、ペナルティの記録が残っています。"_s
                                     : u"This player was deleted, and a penalty in the penalty register names the "
                                       u"player: "_s;
    if (m_data.header.teamEvent == 1) {
        // The team window's Re-enter Team brings a dropped or deleted team
        // back with its players; a player outside a team has no way back.
        const int team = player.teamNumber;
        // The way back through the team is open only to a player who still has a seat in a known
        // team, and only when that team is itself out. An active team, or one that missed the cut,
        // leads to the last text instead.
        const bool teamLeft = m_data.teams.contains(team) && player.groupOrSeat >= 1 &&
                              m_data.teams[team].status != PlayerStatus::Active &&
                              m_data.teams[team].status != PlayerStatus::MissedCut;
        // Equal counts mean that no round is in progress, so the team can come back at once. With
        // current round 4 and 3 rounds completed, the next branch says instead that round 4 has to
        // be completed first.
        if (teamLeft && cr == rc)
            return deleted + (japanese ? u"チーム管理画面の「チームの再参加」でチーム %1 を戻すと、"
                                         u"このプレイヤーもその記録とともに戻ります。"_s
                                       : u"Re-enter Team in the team window brings team %1 back, and the player "
                                         u"with it."_s)
                                 .arg(team);
        if (teamLeft)
            return deleted + (japanese ? u"ラウンド %1 の結果がすべて入力された後、チーム管理画面の"
                                         u"「チームの再参加」でチーム %2 を戻すと、"
                                         u"このプレイヤーもその記録とともに戻ります。"_s
                                       : u"once round %1 is completed, Re-enter Team in the team window brings "
                                         u"team %2 back, and the player with it."_s)
                                 .arg(cr)
                                 .arg(team);
    } else {
        const StatusChanges::ReEntry rule = StatusChanges::reEntryRule(m_data, holder);
        // Re-entry is ruled out in a single elimination once a round is paired, and with pairing
        // on enrollment until one round is completed. Beyond that the rule from StatusChanges
        // decides, and its answers not listed here count as a refusal. The promise in this text
        // must match what the re-entry action allows, so keep the two together.
        const bool reEnterable =
            !(m_data.header.singleElimination && cr > 0) && !(m_data.header.pairingOnEnrollment == 1 && rc == 0) &&
            (rule == StatusChanges::ReEntry::ReEnter || rule == StatusChanges::ReEntry::ReEnterWithBye ||
             rule == StatusChanges::ReEntry::ConfirmOrderedPairing);
        if (reEnterable)
            return deleted + (japanese ? u"再登録すると、このプレイヤーはその記録とともに戻ります。"_s
                                       : u"Re-enter brings the player back with it."_s);
    }
    return deleted + (japanese ? u"このプレイヤーはもう再登録できません。新しく登録するには、"
                                 u"先に「ペナルティ」画面（編集メニュー）でそのペナルティを削除し、"
                                 u"新しい登録に対して記録し直してください。"_s
                               : u"the player can no longer be re-entered. To enter the player anew, first delete "
                                 u"that penalty in Penalties (Edit menu), then record it again for the new entry."_s);
}

// Hands out the next JOE number, padded to three digits: counter 7 gives "JOE007" and becomes 8,
// while 1234 gives "JOE1234". The counter moves in memory only, so a caller notes its value
// beforehand and puts it back if the player cannot be stored.
QString PlayerRegistration::takeJoeNumber()
{
    const QString joe = QStringLiteral("JOE%1").arg(m_data.header.nextJoeNumber, 3, 10, QLatin1Char('0'));
    ++m_data.header.nextJoeNumber;
    return joe;
}

void PlayerRegistration::reservePlayerNumbers(TournamentData &data)
{
    // Placeholders are made only for pairing on enrollment and only while the list is empty, so a
    // second call does nothing and players already there are not pushed behind empty records.
    if (data.header.pairingOnEnrollment != 1 || data.playerCount() > 0)
        return;
    data.players.reserve(PlayerCapacity);
    for (int n = 1; n <= PlayerCapacity; ++n) {
        PlayerRecord placeholder;
        // A placeholder counts as deleted until someone takes its number. That keeps it out of
        // activePlayerCount and makes enrolledHolding pass over it.
        placeholder.status = PlayerStatus::Deleted;
        placeholder.code = QStringLiteral(" ");
        data.players.append(placeholder);
    }
}

int PlayerRegistration::activePlayerCount() const
{
    const NumberedList<PlayerRecord> &players = m_data.players;
    // Counts by status, not by the length of the list, which also holds deleted players and
    // reserved placeholders.
    return int(std::count_if(players.begin(), players.end(),
                             [](const PlayerRecord &p) { return p.status == PlayerStatus::Active; }));
}

// Expects the new record to be already at the end of m_data.players under this number, and
// joeBefore to be the counter from before a JOE number was taken.
Status PlayerRegistration::appendNewPlayer(int number, int joeBefore)
{
    const Status appended = m_files.appendPlayer(m_data, number);
    if (!appended.ok()) {
        // The record that could not be written is the last one, so removing the last brings the
        // list back to what the file holds. The JOE number taken for it becomes free again.
        m_data.players.removeLast();
        m_data.header.nextJoeNumber = joeBefore;
        return appended;
    }
    // The header needs saving only when a JOE number was used up; otherwise the same number would
    // be given out again after the tournament is reloaded.
    if (m_data.header.nextJoeNumber != joeBefore) {
        const Status saved = m_files.saveHeader(m_data);
        if (!saved.ok())
            return saved;
    }
    return Status::success();
}

// Enrolls a new player at the end of the list and returns the new number. It refuses no value
// itself: a code or number that does not fit is replaced or left out, so the checks with messages
// have to come before this call.
Result<int> PlayerRegistration::enrollNew(const PlayerEntry &typed)
{
    const PlayerEntry entry = typed.cleaned();
    const TournamentHeader &header = m_data.header;
    const int joeBefore = header.nextJoeNumber;
    PlayerRecord player;
    player.firstName = entry.firstName.trimmed();
    player.lastName = entry.lastName.trimmed();
    player.displayName = RegistrationLines::enrolledDisplayName(player.firstName, player.lastName, header.nameOrder);
    player.status = PlayerStatus::Active;
    if (header.useCountryCodes)
        player.country = entry.country;
    player.proFlag = header.useProFlag == 1 ? EntryText::value(entry.proFlag) : 0;
    // Spread codes go before clan codes when both are on. An empty spread code is stored as one
    // blank, the same value the placeholder records carry.
    if (header.spreadCodes == 1)
        player.code = entry.code.isEmpty() ? QStringLiteral(" ") : entry.code.toUpper();
    else if (header.useClanCodes == 1) {
        const QString code = entry.code.trimmed().toUpper();
        // A clan code has exactly two characters: " ab " becomes "AB", while "abc" or an empty box
        // becomes "XX".
        player.code = code.size() == 2 ? code : QStringLiteral("XX");
    }
    // The one code box serves several settings. Here it is read as a number, for the age group or
    // for the circuit points, and neither case depends on the branch taken above for the letter
    // codes.
    if (header.ageModifiedSwiss == 1)
        player.groupOrSeat = EntryText::value(entry.code);
    if (header.circuitSeededElimination)
        player.startPoints = EntryText::value(entry.code);
    // Awarded byes are taken only while no start points have been carried over and never in a
    // single elimination; otherwise the record keeps its default.
    if (m_data.roundStatus.startPointsCarried == 0 && !header.singleElimination)
        player.awardedByes = EntryText::value(entry.byes);
    if (header.sanctioned == 1) {
        const QString pin = entry.membershipNumber.trimmed();
        // Four characters or more are a full number, kept as text for JOE numbers and as a number
        // otherwise. Of the shorter ones only "1" has a meaning: it asks for the next JOE number.
        // Other short texts leave the record's default.
        if (pin.size() >= 4)
            player.membershipNumber =
                isJoeText(pin) ? FileVariant::fromText(pin) : FileVariant::fromNumber(pin.toDouble());
        else if (EntryText::value(pin) == 1 && EntryText::isNumeric(pin))
            player.membershipNumber = FileVariant::fromText(takeJoeNumber());
    }
    const int number = m_data.players.append(player);
    // The player has to be in the list before this call, because the file routine is given only
    // the data and the number.
    const Status appended = appendNewPlayer(number, joeBefore);
    if (!appended.ok())
        return appended.failure();
    return number;
}

int PlayerRegistration::preRegistrationHolding(std::int32_t number) const
{
    // Zero stands for no number and 1 is a request for a JOE number. Several people may have
    // either of them, so neither counts as held.
    if (number <= 0 || number == 1)
        return 0;
    for (int i = 1; i <= m_data.preRegistrations.count(); ++i) {
        // Compared by value, so a number kept as text with leading zeros is still found. With
        // duplicates the lowest line is returned.
        if (numericPin(m_data.preRegistrations[i].membershipNumber) == std::int64_t(number))
            return i;
    }
    return 0;
}

int PlayerRegistration::enrolledHolding(std::int32_t number) const
{
    if (number <= 0 || number == 1)
        return 0;
    for (int n = 1; n <= m_data.playerCount(); ++n) {
        const PlayerRecord &player = m_data.players[n];
        // Deleted players are passed over, and with them the reserved placeholders, so a number
        // left on a deleted record does not count as held here.
        if (player.status != PlayerStatus::Deleted && numericPin(player.membershipNumber) == std::int64_t(number))
            return n;
    }
    return 0;
}

// Adds a pre-registration in memory and returns its line; nothing is written, so the caller has to
// save the list. Message 450 is returned when one more line would exceed the player capacity.
Result<int> PlayerRegistration::preRegister(const PlayerEntry &typed)
{
    const PlayerEntry entry = typed.cleaned();
    const TournamentHeader &header = m_data.header;
    if (m_data.preRegistrations.count() + 1 > header.playerCapacity)
        return Result<int>::fail(450);

    // The sequence number follows the highest one met up to the first free one.
    int highest = 0;
    for (const PreRegistration &record : std::as_const(m_data.preRegistrations)) {
        highest = std::max(highest, record.number);
        if (record.number == 0)
            break;
    }
    // When no line has the number 0, the first free place is the one after the last line.
    int firstFree = m_data.preRegistrations.count() + 1;
    for (int i = 1; i <= m_data.preRegistrations.count(); ++i) {
        if (m_data.preRegistrations[i].number == 0) {
            firstFree = i;
            break;
        }
    }

    PreRegistration record;
    // The numbers run up to 32767 and then start again at 1: a highest of 32766 gives 32767, and a
    // highest of 32767 gives 1.
    record.number = highest > 32766 ? 1 : highest + 1;
    record.firstName = entry.firstName.trimmed();
    record.lastName = entry.lastName.trimmed();
    record.displayName =
        RegistrationLines::preRegisteredDisplayName(record.firstName, record.lastName, header.nameOrder);
    if (header.useCountryCodes)
        record.country = entry.country;
    if (header.pairingOnEnrollment == 1)
        record.seat = firstFree;
    if (header.spreadCodes == 1)
        record.code = FileVariant::fromText(entry.code.isEmpty() ? QStringLiteral(" ") : entry.code);
    else if (header.useClanCodes == 1)
        record.code = FileVariant::fromText(entry.code.size() == 2 ? entry.code.toUpper() : QStringLiteral("XX"));
    if (header.ageModifiedSwiss == 1)
        record.ageGroup = EntryText::value(entry.code);
    // With circuit seeding the number field carries the circuit points and replaces the sequence
    // number set above. recordFromPreRegistration reads the field back as start points, so the two
    // must change together.
    if (header.circuitSeededElimination)
        record.number = EntryText::value(entry.code);
    if (header.useProFlag == 1)
        record.proFlag = EntryText::value(entry.proFlag);
    // Kept as typed, even when it is short or a plain "1". The number is completed, or a JOE
    // number given, only when the pre-registration is enrolled.
    if (header.sanctioned == 1)
        record.membershipNumber = FileVariant::fromText(entry.membershipNumber.trimmed());
    if (EntryText::value(entry.byes) > 0 && m_data.roundStatus.startPointsCarried == 0)
        record.awardedByes = EntryText::value(entry.byes);

    return m_data.preRegistrations.append(record);
}

// Writes only the values marked as changed, so what another window stored in the others since the
// boxes were filled is not overwritten. The index must exist, and the change is in memory only
// until the caller saves.
void PlayerRegistration::changePreRegistration(int index, const PlayerEntry &typed)
{
    const PlayerEntry entry = typed.cleaned();
    const TournamentHeader &header = m_data.header;
    PreRegistration &record = m_data.preRegistrations[index];
    using Value = PlayerEntry::Value;
    if (entry.isChanged(Value::FirstName))
        record.firstName = entry.firstName.trimmed();
    if (entry.isChanged(Value::LastName))
        record.lastName = entry.lastName.trimmed();
    // Either name changes the display name. It is built from the record, not from the entry, so
    // the name that was not changed comes in as it is stored.
    if (entry.isChanged(Value::FirstName) || entry.isChanged(Value::LastName))
        record.displayName =
            RegistrationLines::preRegisteredDisplayName(record.firstName, record.lastName, header.nameOrder);
    if (header.useCountryCodes && entry.isChanged(Value::Country))
        record.country = entry.country;
    if (header.sanctioned == 1 && entry.isChanged(Value::MembershipNumber))
        record.membershipNumber = FileVariant::fromText(entry.membershipNumber.trimmed());
    if (entry.isChanged(Value::Code)) {
        // Unlike in preRegister, the age group is read here only when neither letter code is in
        // use. The circuit points are handled apart from this choice.
        if (header.spreadCodes == 1 || header.useClanCodes == 1) {
            // Kept on purpose: a change stores the code as typed (enrollment turns an unknown clan into XX).
            const QString code = entry.code.trimmed();
            record.code = FileVariant::fromText(code.isEmpty() ? QStringLiteral(" ") : code);
        } else if (header.ageModifiedSwiss == 1) {
            record.ageGroup = EntryText::value(entry.code);
        }
        if (header.circuitSeededElimination)
            record.number = EntryText::value(entry.code);
    }
    if (header.useProFlag == 1 && entry.isChanged(Value::ProFlag))
        record.proFlag = EntryText::value(entry.proFlag);
    if (m_data.roundStatus.startPointsCarried == 0 && entry.isChanged(Value::Byes))
        record.awardedByes = EntryText::value(entry.byes);
}

Status PlayerRegistration::rewritePreRegistrations(const QList<int> &order)
{
    NumberedList<PreRegistration> reordered;
    reordered.reserve(int(order.size()));
    QSet<int> seen;
    for (const int index : order) {
        if (!m_data.preRegistrations.contains(index) || seen.contains(index))
            continue;
        seen.insert(index);
        PreRegistration record = m_data.preRegistrations[index];
        // A sequence number means nothing in the new order and is cleared, but with circuit
        // seeding the field holds points and has to survive.
        if (!m_data.header.circuitSeededElimination)
            record.number = 0;
        reordered.append(record);
    }
    // The old list is kept until the save succeeds, so that memory does not show an order the file
    // never received.
    NumberedList<PreRegistration> previous = m_data.preRegistrations;
    m_data.preRegistrations = reordered;
    const Status saved = m_files.savePreRegistrations(m_data);
    if (!saved.ok())
        m_data.preRegistrations = previous;
    return saved;
}

// Builds the part of a player record common to single and bulk enrollment. The membership number
// and the country are not set here, because the two callers fill them by different rules.
PlayerRecord PlayerRegistration::recordFromPreRegistration(const PreRegistration &pre) const
{
    const TournamentHeader &header = m_data.header;
    PlayerRecord player;
    // Names come from the record itself, never from the cut list line.
    player.firstName = pre.firstName.trimmed();
    player.lastName = pre.lastName.trimmed();
    // With one name missing, the form used in the pre-registered list is taken; the enrolled form
    // is built only from two names.
    if (player.firstName.isEmpty() || player.lastName.isEmpty())
        player.displayName =
            RegistrationLines::preRegisteredDisplayName(player.firstName, player.lastName, header.nameOrder);
    else
        player.displayName =
            RegistrationLines::enrolledDisplayName(player.firstName, player.lastName, header.nameOrder);
    player.displayName.replace(QLatin1Char('"'), QLatin1Char('\''));
    player.status = PlayerStatus::Active;
    if (header.useProFlag == 1 && header.teamEvent != 1)
        player.proFlag = pre.proFlag >= 1 ? 1 : 0;
    if (header.useClanCodes == 1 || header.spreadCodes == 1) {
        // Only leading blanks are removed. A code of a single blank, which preRegister stores for
        // an empty spread code, therefore becomes empty.
        QString code = pre.code.toString();
        while (code.startsWith(QLatin1Char(' ')))
            code.remove(0, 1);
        player.code = code;
    }
    if (header.ageModifiedSwiss == 1)
        player.groupOrSeat = pre.ageGroup;
    if (header.circuitSeededElimination)
        player.startPoints = pre.number;
    // Once start points are carried over, the number field is read as the player's start points
    // and byes no longer apply. moveToPreRegistrations fills the field by the same rule, so the
    // points survive the way there and back.
    if (m_data.roundStatus.startPointsCarried == 1) {
        player.startPoints = pre.number;
        player.awardedByes = 0;
    } else {
        player.awardedByes = pre.awardedByes;
    }
    return player;
}

// Enrolls one pre-registration under a new number. The outcome holds either that number, the
// player who already has the membership number, or the message of a refusal; with an unknown index
// it stays empty. The pre-registration itself remains in the list.
Result<PreRegistrationEnrollment> PlayerRegistration::enrollPreRegistration(int index)
{
    PreRegistrationEnrollment outcome;
    if (!m_data.preRegistrations.contains(index))
        return outcome;
    TournamentHeader &header = m_data.header;
    PreRegistration &pre = m_data.preRegistrations[index];
    const bool sanctioned = header.sanctioned == 1;

    // This and the clan code below change the stored pre-registration, not a copy, so both changes
    // remain in memory even when the enrollment is refused further down.
    completePreRegisteredPin(pre);
    if (header.useClanCodes == 1 && header.pairingOnEnrollment != 1 && !isClanCode(pre.code.toString()))
        pre.code = FileVariant::fromText(QStringLiteral("XX"));

    const QString pin = pre.membershipNumber.toString().trimmed();
    // The holder is looked up only for a numeric text and only when there are players. Going
    // through a number drops leading zeros, so "00001234" is looked up as "1234".
    if (sanctioned && m_data.playerCount() > 0 && !pin.isEmpty() && EntryText::isNumeric(pin)) {
        const int holder = pinHolder(QString::number(pin.toLongLong()));
        if (holder > 0) {
            outcome.pinHolder = holder;
            return outcome;
        }
    }

    const int joeBefore = header.nextJoeNumber;
    PlayerRecord player = recordFromPreRegistration(pre);
    if (sanctioned) {
        // A text that is not numeric, or the plain "1", gets a fresh JOE number. This is the only
        // branch that moves the counter, and it has no refusal after it except a failed append,
        // which puts the counter back.
        if (!EntryText::isNumeric(pin) || pin == QLatin1String("1")) {
            player.membershipNumber = FileVariant::fromText(takeJoeNumber());
        } else if (pin.size() < 4 || pin.size() > 8) {
            outcome.messageNumber = 1001;
            return outcome;
        } else if (pin.size() == 8 && !isValidMembershipNumber(pin)) {
            outcome.messageNumber = 1043;
            return outcome;
        } else if (pin.size() < 8) {
            const QString completed = completeMembershipNumber(pin);
            if (completed.isEmpty()) {
                outcome.messageNumber = 1001;
                return outcome;
            }
            player.membershipNumber = FileVariant::fromText(completed);
        } else {
            player.membershipNumber = FileVariant::fromText(pin);
        }
    }
    // A country of fewer than two characters counts as not given, and the tournament's default
    // country takes its place. Team events leave the record's country at its default.
    if (header.teamEvent != 1)
        player.country = pre.country.size() >= 2 ? pre.country.toUpper() : header.defaultCountry.toString();

    const int number = m_data.players.append(player);
    const Status appended = m_files.appendPlayer(m_data, number);
    if (!appended.ok()) {
        m_data.players.removeLast();
        header.nextJoeNumber = joeBefore;
        return appended.failure();
    }
    outcome.playerNumber = number;
    return outcome;
}

// Enrolls many pre-registrations without asking anything. It is stricter than the single
// enrollment: a short number is not completed and no JOE number is given, so such lines end up
// among the failures.
Result<BulkEnrollment> PlayerRegistration::enrollPreRegistrations(const QList<int> &indices)
{
    BulkEnrollment outcome;
    const TournamentHeader &header = m_data.header;
    for (const int index : indices) {
        if (!m_data.preRegistrations.contains(index))
            continue;
        const PreRegistration &pre = m_data.preRegistrations[index];
        const QString pin = pre.membershipNumber.toString().trimmed();
        bool passes = isValidMembershipNumber(pin);
        if (passes) {
            // Players enrolled earlier in this same loop are already in the list. When two chosen
            // lines carry the same number, the first is enrolled and the second is reported as a
            // duplicate.
            const int holder = pinHolder(pin);
            if (holder > 0) {
                passes = false;
                outcome.pinHolders.append(holder);
                outcome.duplicatePins.append(pin);
            }
        }
        // With spread codes in use a line without a code is not enrolled; both the empty text and
        // the single blank count as none.
        if (passes && header.spreadCodes == 1) {
            const QString code = pre.code.toString();
            passes = !code.isEmpty() && code != QLatin1String(" ");
        }
        // A line that fails is noted by index and name and the loop goes on. Only a failed write
        // ends the run, and then the players appended before it stay enrolled.
        if (!passes) {
            outcome.failedPreRegistrations.append(index);
            outcome.failedNames.append(pre.displayName);
            continue;
        }
        PlayerRecord player = recordFromPreRegistration(pre);
        player.membershipNumber = FileVariant::fromNumber(pin.toDouble());
        player.country = pre.country;
        const int number = m_data.players.append(player);
        const Status appended = m_files.appendPlayer(m_data, number);
        if (!appended.ok()) {
            m_data.players.removeLast();
            return appended.failure();
        }
        outcome.enrolledPlayers.append(number);
    }
    const Status saved = m_files.savePlayers(m_data);
    if (!saved.ok())
        return saved.failure();
    return outcome;
}

// Takes an enrolled player back to the pre-registrations and closes the gap in the numbering. It
// is allowed only before the first round is paired, and not in team events or with pairing on
// enrollment. Returns the new pre-registration line.
Result<int> PlayerRegistration::moveToPreRegistrations(int number, bool japanese)
{
    const TournamentHeader &header = m_data.header;
    if (m_data.currentRound() > 0 || header.pairingOnEnrollment == 1 || header.teamEvent == 1)
        return Result<int>::fail(0, QStringLiteral("Players go back to the pre-registrations only before pairing"));
    if (!m_data.players.contains(number))
        return Result<int>::fail(0, QStringLiteral("No player %1").arg(number));
    if (m_data.preRegistrations.count() + 1 > header.playerCapacity)
        return Result<int>::fail(450);
    // The players behind him move up one number, and every saved record
    // that names a player follows. A pod seat of his goes as a drop takes
    // it; a penalty (or any record of play) cannot go to a pre-registration
    // and must not pass to whoever takes his number: the move is refused.
    m_pairingBackupRemoved = false;
    if (const std::optional<PlayerReference> kept = recordKeepingPlayer(m_data, number))
        return Result<int>::fail(0, moveRefusedText(m_data.players[number].displayName, kept->kind, japanese));
    // Describes the new numbering without applying it yet: of 10 players, with number 4 leaving, 5
    // becomes 4 and so on up to 10, which becomes 9.
    const PlayerRenumbering renumbering = PlayerRenumbering::withoutPlayer(m_data.playerCount(), number);
    // This and the pod seats below have to be asked before apply, which changes the very records
    // the answers come from.
    const bool removesBackup = renumbering.removesPairingBackup(m_data);
    bool podSeat = false;
    for (const PlayerReference &reference : renumbering.referencesToLeavers(m_data))
        podSeat = podSeat || reference.kind == PlayerReference::Kind::PodSeat;

    // A reference into the list, not a copy. Everything needed from the player, the status
    // included, must be read before the renumbering is applied, for afterwards this place may
    // belong to someone else.
    const PlayerRecord &player = m_data.players[number];
    PreRegistration record;
    record.firstName = player.firstName;
    record.lastName = player.lastName;
    record.displayName = player.displayName;
    record.country = player.country;
    if (header.sanctioned == 1) {
        const QString pin = player.membershipNumber.toString();
        // A JOE number is given up and becomes 1, the request for a new one, so enrolling the line
        // again draws the next JOE number. A real membership number goes along unchanged.
        record.membershipNumber = pin.startsWith(QStringLiteral("JOE"), Qt::CaseInsensitive)
                                      ? FileVariant::fromNumber(1)
                                      : player.membershipNumber;
    } else {
        record.membershipNumber = FileVariant::fromNumber(0);
    }
    if (header.useProFlag == 1)
        record.proFlag = player.proFlag;
    // Both are kept: the code must survive the trip even when the pro flag is in use.
    if (header.useClanCodes == 1 || header.spreadCodes == 1)
        record.code = FileVariant::fromText(player.code.toUpper());
    if (header.ageModifiedSwiss == 1)
        record.ageGroup = player.groupOrSeat;
    if (header.circuitSeededElimination || m_data.roundStatus.startPointsCarried != 0)
        record.number = player.startPoints;
    if (m_data.roundStatus.startPointsCarried == 0)
        record.awardedByes = player.awardedByes;

    // The pre-registration, the players and every record carried along are
    // one unit: a failure or a kill leaves every file as it was, and the
    // records go back to match them.
    const TournamentData before = m_data;
    // A player who is not active is included in the header's count, so the count goes down as the
    // record leaves the list.
    if (player.status != PlayerStatus::Active)
        --m_data.header.deletedCount;
    const int index = m_data.preRegistrations.append(record);
    SaveUnit unit(m_files);
    // Only the first failure is kept, so the caller hears of the cause and not of what followed
    // from it.
    Status saved = unit.files().savePreRegistrations(m_data);
    saved.keepFirstFailure(renumbering.apply(m_data, unit.files()));
    // The pods' coverage listing names its players by name: one who left a
    // pod leaves the listing too, in the same unit.
    if (saved && podSeat && m_data.header.coverageFiles && m_data.pods.count() > 0) {
        // The listing's file name depends on the round from which the pods are valid. It is
        // rewritten only when it already exists, so a move does not create a listing nobody had.
        const int validFrom = m_data.pods.item(1, PodTable::Extra);
        if (QFile::exists(TournamentFiles::tournamentFile(m_data.dataFolder, m_data.tournamentCode,
                                                          PodCoverageList::stem(validFrom))))
            saved = PodCoverageList::write(m_data, unit.files(), m_codec);
    }
    if (saved)
        saved = unit.commit();
    if (!saved) {
        // The renumbering reaches into many tables, so the whole data is put back, not just the
        // two lists.
        m_data = before;
        return saved.failure();
    }
    // Set only after the commit, so a move that failed does not report a backup as removed.
    m_pairingBackupRemoved = removesBackup;
    return index;
}

// Finds the first record that prevents a player from leaving the list, or nothing when the player
// is free to go. The kind in the result goes into the refusal text.
std::optional<PlayerReference> PlayerRegistration::recordKeepingPlayer(const TournamentData &data, int number)
{
    using Kind = PlayerReference::Kind;
    // Seats are emptied as a drop empties them; a pairing backup that pairs
    // him can no longer be restored and goes. The boards of a team round
    // whose pairing was deleted stay in the match tables until the round is
    // paired again: in a team event no round beyond the current one holds a
    // record of play.
    for (const PlayerReference &reference :
         PlayerRenumbering::withoutPlayer(data.playerCount(), number).referencesToLeavers(data)) {
        if (reference.kind == Kind::PodSeat || reference.kind == Kind::TeamSeat ||
            reference.kind == Kind::PairingBackup)
            continue;
        // With current round 3 of a team event, a match or schedule entry of round 4 is passed
        // over, while one of round 3 keeps the player.
        if (data.header.teamEvent == 1 && (reference.kind == Kind::Match || reference.kind == Kind::Schedule) &&
            reference.where > data.currentRound())
            continue;
        return reference;
    }
    return std::nullopt;
}

namespace {

// Kinds without a wording of their own are described as a match of the round tables. A new kind
// that can keep a player needs its own line in both languages.
QString keptRecordText(PlayerReference::Kind kind, bool japanese)
{
    using Kind = PlayerReference::Kind;
    if (japanese)
        return kind == Kind::Penalty       ? u"ペナルティの記録"_s
               : kind == Kind::Qualifier   ? u"プレイオフ通過者の記録"_s
               : kind == Kind::BracketCell ? u"プレイオフのトーナメント表の記録"_s
                                           : u"マッチの記録"_s;
    return kind == Kind::Penalty       ? u"a penalty in the penalty register"_s
           : kind == Kind::Qualifier   ? u"the playoff's qualifiers"_s
           : kind == Kind::BracketCell ? u"the playoff bracket"_s
                                       : u"a match of the round tables"_s;
}

// A refusal naming the player (%1) and the record that keeps him (%2), in
// the language asked for.
QString keptRecordRefusal(const QString &name, PlayerReference::Kind kind, bool japanese, const QString &english,
                          const QString &inJapanese)
{
    // Both values are put in with a single call, which replaces every %1 and %2 in one pass. A
    // name that itself contains "%2" is therefore left as it is, which two chained calls would not
    // ensure.
    return (japanese ? inJapanese : english).arg(name, keptRecordText(kind, japanese));
}

} // namespace

// The ending depends on what was being moved: for a whole team it points to deleting and
// re-entering the team, for a single player to an empty seat in an enrolled team.
QString PlayerRegistration::memberMoveRefusedText(const QString &name, PlayerReference::Kind kind, bool japanese,
                                                  bool teamMoved)
{
    const QString english =
        u"%1 cannot become a member of a pre-registered team: %2 names this player, and it cannot go with a "
        u"pre-registration.\rNothing has been changed. The player stays enrolled, and so does what names the "
        u"player. "_s +
        (teamMoved ? u"To take the team out of the tournament, delete it in the players window (Delete on one of its "
                     u"players): its records stay, and so does what names them; Re-enter Team in the team window "
                     u"brings it back."_s
                   : u"To have the player play, double-click an empty seat of an enrolled team, then the player in "
                     u"the free players list."_s);
    const QString inJapanese =
        u"%1 には%2があり、%2は事前登録チームのメンバーには移せないため、"
        u"%1 を事前登録チームのメンバーにできません。"
        u"\r何も変更していません。%1 は大会に登録されたままで、%2もそのまま残ります。"_s +
        (teamMoved ? u"チームを大会から外す場合は、プレイヤー画面でこのチームのプレイヤーを削除してください。"
                     u"チームの記録は%2とともに残り、チーム管理画面の「チームの再参加」で戻せます。"_s
                   : u"%1 を出場させるには、登録済みチームの空いた席をダブルクリックしてから、"
                     u"チームに属さないプレイヤーの一覧で %1 をダブルクリックしてください。"_s);
    return keptRecordRefusal(name, kind, japanese, english, inJapanese);
}

QString PlayerRegistration::deleteRefusedText(const QString &name, PlayerReference::Kind kind, bool japanese)
{
    return keptRecordRefusal(
        name, kind, japanese,
        u"%1 cannot be deleted: %2 names this player, and a player deleted in a team tournament cannot be "
        u"re-entered, nor would a new entry of the player carry it.\rNothing has been changed. The player stays a "
        u"free player, who plays in no team. To have the player play, double-click an empty seat of an enrolled "
        u"team, then the player; to take the player out for good, first delete what names the player (a penalty "
        u"in Penalties, Edit menu)."_s,
        u"%1 には%2があります。チーム戦で削除したプレイヤーは再登録できず、"
        u"新しく登録しても%2は引き継がれないため、"
        u"%1 を削除できません。\r何も変更していません。%1 はチームに属さないプレイヤーとして残り、"
        u"どのチームでも出場しません。出場させるには、登録済みチームの空いた席をダブルクリックしてから "
        u"%1 をダブルクリックしてください。大会から外す場合は、先に%2を削除してください"
        u"（ペナルティは編集メニューの「ペナルティ」で削除できます）。"_s);
}

// The names are inserted as one text, so a caller with several players has to join them first.
QString PlayerRegistration::pairingBackupRemovedText(const QString &names, bool japanese)
{
    if (japanese)
        return u"「前の組み合わせを復帰」のために残していた、削除済みの組み合わせは %1 を含んでいたため、"
               u"復帰できなくなりました。この組み合わせのバックアップは削除しました。"_s.arg(names);
    return u"The pairing deleted before, kept for Restore Previous Pairings, paired %1: it can no longer be restored, "
           u"and its backup has been removed."_s.arg(names);
}

QString PlayerRegistration::moveRefusedText(const QString &name, PlayerReference::Kind kind, bool japanese)
{
    return keptRecordRefusal(
        name, kind, japanese,
        u"%1 cannot go back to the pre-registrations: %2 names this player, and it cannot go with a "
        u"pre-registration.\rNothing has been changed. To take the player out of the tournament, delete the player "
        u"instead: the player's record stays, and so does what names it."_s,
        u"%1 には%2があり、%2は事前登録には移せないため、%1 を事前登録に戻せません。"
        u"\r何も変更していません。大会から外す場合は、このプレイヤーを削除してください。"
        u"プレイヤーの記録は残り、%2もそのまま残ります。"_s);
}

Status PlayerRegistration::savePlayerList()
{
    // An empty list writes nothing, so the last player's file goes.
    if (m_data.playerCount() > 0)
        return m_files.savePlayers(m_data);
    // Removed with the unit being gathered (the action's), so that the file
    // goes only together with the pre-registrations that now hold its player.
    Status saved = m_files.saveHeader(m_data);
    // The header goes first, and the players file is removed only when that worked; a failed
    // header save leaves the file in place.
    if (saved.ok())
        saved = m_files.removeFile(m_data.files.players);
    return saved;
}

Status PlayerRegistration::restorePlayers(const NumberedList<PlayerRecord> &before)
{
    // Memory is put back before the save and stays so whatever the result; the status tells only
    // whether the files followed. An empty earlier list removes the players file, by way of
    // savePlayerList.
    m_data.players = before;
    return savePlayerList();
}

// Extends a numeric membership number of 4 to 7 digits to its full 8 in the given record. If that
// does not succeed the record is left alone, so the checks that follow still see the short number.
// A second call changes nothing, as 8 digits are outside the range.
void PlayerRegistration::completePreRegisteredPin(PreRegistration &pre) const
{
    if (m_data.header.sanctioned != 1)
        return;
    const QString pin = pre.membershipNumber.toString().trimmed();
    if (pin.size() >= 4 && pin.size() <= 7 && EntryText::isNumeric(pin)) {
        const QString completed = completeMembershipNumber(pin);
        if (completed.size() == 8)
            pre.membershipNumber = FileVariant::fromText(completed);
    }
}

// Enrolls a pre-registration into the player number reserved for it in round 1 and gives that
// number a bye there. Unlike enrollPreRegistration it fills a fixed place instead of adding one at
// the end, and first takes apart whatever round 1 holds for the number, with the organiser's
// consent.
Result<PreRegistrationEnrollment> PlayerRegistration::enrollWithAwardedBye(int index,
                                                                           const AwardedByeQuestions &questions)
{
    PreRegistrationEnrollment outcome;
    if (!m_data.preRegistrations.contains(index))
        return outcome;
    const TournamentHeader &header = m_data.header;
    PreRegistration &pre = m_data.preRegistrations[index];
    completePreRegisteredPin(pre);
    const QString pin = pre.membershipNumber.toString().trimmed();
    if (header.sanctioned == 1 && m_data.playerCount() > 0 && !pin.isEmpty() && EntryText::isNumeric(pin)) {
        const int holder = pinHolder(QString::number(pin.toLongLong()));
        if (holder > 0) {
            outcome.pinHolder = holder;
            return outcome;
        }
    }
    const int n = pre.number;
    // The number must fit the capacity and the schedule, and round 1 must exist in both tables,
    // because the code below writes to these places directly. A pre-registration with number 0 has
    // no reserved place and is refused here.
    if (n < 1 || n > header.playerCapacity || n > m_data.schedule.entrantCount() || m_data.schedule.roundCount() < 1 ||
        m_data.matches.roundCount() < 1)
        return Result<PreRegistrationEnrollment>::fail(
            0, QStringLiteral("No player number is reserved for %1").arg(pre.displayName));

    const NumberedList<PlayerRecord> previousPlayers = m_data.players;
    const ScheduleTable previousSchedule = m_data.schedule;
    const MatchTable previousMatches = m_data.matches;
    // Used by both refusals and by a failed save. It covers the three tables copied above; a
    // membership number completed in the pre-registration stays completed.
    auto putBack = [&] {
        m_data.players = previousPlayers;
        m_data.schedule = previousSchedule;
        m_data.matches = previousMatches;
    };

    bool tablesCleared = false;
    for (int table = 1; table <= m_data.matches.tableCount(); ++table) {
        // Table rows not in use are skipped, so leftover values in them cannot be taken for a
        // pairing.
        if (m_data.matches.value(1, MatchTable::TableUsed, table) < 1)
            continue;
        const int a = m_data.matches.value(1, MatchTable::PlayerA, table);
        const int b = m_data.matches.value(1, MatchTable::PlayerB, table);
        if (a != n && b != n)
            continue;
        // A question that was not supplied counts as a no. Declining also restores tables already
        // cleared in an earlier turn of the loop.
        if (!questions.erasePairedTable || !questions.erasePairedTable(table)) {
            putBack();
            outcome.declined = true;
            return outcome;
        }
        // Both sides of the table lose their opponent and points. If number 5 was paired with 8 at
        // table 3, both entries become 0, row 3 is emptied, and 8 has no opponent until paired
        // again. The range check skips values that are no entrant, such as 0.
        for (const int player : {a, b}) {
            if (player >= 1 && player <= m_data.schedule.entrantCount()) {
                m_data.schedule.setOpponent(1, player, 0);
                m_data.schedule.setMatchPoints(1, player, 0);
            }
        }
        for (int item = 1; item <= MatchTable::ItemCount; ++item)
            m_data.matches.setValue(1, item, table, 0);
        tablesCleared = true;
    }
    // Asked after the tables, so a number that was just taken off a table has opponent 0 and no
    // second question follows. Only a regular bye already in the schedule leads here.
    if (m_data.schedule.opponent(1, n) == ByeOpponent) {
        if (!questions.cancelRegularBye || !questions.cancelRegularBye()) {
            putBack();
            outcome.declined = true;
            return outcome;
        }
    }
    m_data.schedule.setOpponent(1, n, ByeOpponent);
    m_data.schedule.setMatchPoints(1, n, header.byePoints);

    // Records exist only up to the player count: the reserved number gets one,
    // and numbers below it not yet taken get empty ones, as the results of
    // round 1 will fill them.
    while (m_data.playerCount() < n) {
        PlayerRecord empty;
        empty.code = QStringLiteral(" ");
        m_data.players.append(empty);
    }
    // Taken only now, because the records appended above may move the list in memory and would
    // leave an earlier reference dangling.
    PlayerRecord &player = m_data.players[n];
    player.firstName = pre.firstName;
    player.lastName = pre.lastName;
    player.displayName = pre.displayName;
    if (header.sanctioned == 1)
        player.membershipNumber = pre.membershipNumber;
    player.awardedByes = pre.awardedByes;
    player.status = PlayerStatus::Active;

    // The schedules, the cleared tables, the players and the pre-registrations
    // are one unit: a failure or a kill leaves them all as they were.
    SaveUnit unit(m_files);
    const TournamentFiles &files = unit.files();
    Status saved = files.saveSchedules(m_data);
    if (tablesCleared)
        saved.keepFirstFailure(files.saveMatches(m_data));
    saved.keepFirstFailure(files.savePlayers(m_data));
    saved.keepFirstFailure(files.savePreRegistrations(m_data));
    if (saved.ok())
        saved = unit.commit();
    // The unit has written nothing to the tournament's files when it is not committed, so
    // restoring memory is enough to bring the two together again.
    if (!saved.ok()) {
        putBack();
        return Result<PreRegistrationEnrollment>::fail(saved.failure().messageNumber, saved.failure().detail);
    }
    outcome.playerNumber = n;
    return outcome;
}

int PlayerRegistration::preRegistrationReserving(const TournamentData &data, int number)
{
    if (number < 1)
        return 0;
    int found = 0;
    for (int i = 1; i <= data.preRegistrations.count(); ++i) {
        const PreRegistration &pre = data.preRegistrations[i];
        if (pre.number != number)
            continue;
        // The one with awarded byes is the one enrolled into the number.
        if (pre.awardedByes > 0)
            return i;
        if (found == 0)
            found = i;
    }
    return found;
}

Status PlayerRegistration::returnToPreRegistration(int index)
{
    // Possible only with pairing on enrollment and no later than round 1, the one round whose
    // schedule is cleared below; otherwise message 972 is returned.
    if (m_data.header.pairingOnEnrollment != 1 || m_data.currentRound() > 1)
        return Status::fail(972);
    if (!m_data.preRegistrations.contains(index))
        return Status::fail(0, QStringLiteral("No pre-registration %1").arg(index));
    const int n = m_data.preRegistrations[index].number;
    if (!m_data.players.contains(n))
        return Status::fail(0, QStringLiteral("No player %1").arg(n));

    const NumberedList<PlayerRecord> previousPlayers = m_data.players;
    const NumberedList<PreRegistration> previousPreRegistrations = m_data.preRegistrations;
    const ScheduleTable previousSchedule = m_data.schedule;
    PreRegistration &pre = m_data.preRegistrations[index];
    PlayerRecord &player = m_data.players[n];
    // The current values of the player go back into the line, so corrections made after enrollment
    // are kept. The line's number is not touched and goes on reserving the same place.
    pre.firstName = player.firstName;
    pre.lastName = player.lastName;
    pre.displayName = player.displayName;
    pre.membershipNumber = player.membershipNumber;
    pre.awardedByes = player.awardedByes;
    pre.seat = 0;
    // The record is emptied but not removed, so the numbers of the other players, and the tables
    // that use them, stay as they are.
    player.firstName.clear();
    player.lastName.clear();
    player.displayName.clear();
    player.membershipNumber = FileVariant::fromNumber(0);
    player.awardedByes = 0;
    player.status = PlayerStatus::Active;
    // The schedule may not reach as far as this number or may have no round yet; then there is no
    // pairing to clear.
    if (n <= m_data.schedule.entrantCount() && m_data.schedule.roundCount() >= 1) {
        m_data.schedule.setOpponent(1, n, 0);
        m_data.schedule.setMatchPoints(1, n, 0);
    }

    // These saves go straight to the files, one after another, and stop at the first failure. The
    // pre-registrations come last, and when any save fails, memory is restored and the first two
    // files are written again from it.
    Status saved = m_files.saveSchedules(m_data);
    if (saved.ok())
        saved = m_files.savePlayers(m_data);
    if (saved.ok())
        saved = m_files.savePreRegistrations(m_data);
    if (!saved.ok()) {
        m_data.players = previousPlayers;
        m_data.preRegistrations = previousPreRegistrations;
        m_data.schedule = previousSchedule;
        // Best effort: the files go back to what they held.
        (void)m_files.saveSchedules(m_data);
        (void)m_files.savePlayers(m_data);
    }
    return saved;
}

} // namespace scv
