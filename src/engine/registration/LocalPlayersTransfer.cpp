/*
 * Moves rows of the local players list into the open tournament, as pre-registrations or as
 * players, and sets awarded byes from the list. The static functions change TournamentData in
 * memory and return a report of what was taken and which rows were left out. The commands
 * preRegister, enroll and awardByes wrap them in a fixed order: checks and question, closing of
 * the player windows, change in memory, save, closing message. A failed save puts the records back
 * before the failure is shown. Numbers are matched through usableNumber, so a short number and its
 * completed form mean the same player.
 */
#include "registration/LocalPlayersTransfer.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/FieldText.h"
#include "files/TournamentFiles.h"
#include "registration/LocalPlayersList.h"
#include "registration/RegistrationLines.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <utility>

namespace scv {

namespace {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

// Trims after the cleaning, so a name that has nothing left comes out empty and the callers' tests
// for a missing last name catch it.
QString withoutQuotes(const QString &text)
{
    return FieldText::cleaned(text).trimmed();
}

// Accepts ASCII digits alone; QChar::isDigit would also let digits of other scripts through. Empty
// text is refused, because all_of is true for an empty range.
bool isAllDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The key a held membership number is compared by: the usable number, else
// its plain value (0 for none).
std::int64_t heldKey(const FileVariant &number)
{
    // A number held with 4 to 7 digits gets the key of its completed form, so it matches a row
    // that carries all 8 digits.
    if (const auto usable = LocalPlayersTransfer::usableNumber(number.toString()))
        return *usable;
    // The finite test must come before the cast: converting NaN or an infinity to an integer is
    // undefined behaviour.
    const double value = number.toNumber();
    return std::isfinite(value) ? std::int64_t(value) : 0;
}

QString reasonText(LocalRowSkip reason)
{
    // There is no default label, so a compiler can warn when a new LocalRowSkip value has no text
    // here.
    switch (reason) {
    case LocalRowSkip::NoLastName:
        return QStringLiteral("no last name");
    case LocalRowSkip::BadNumber:
        return QStringLiteral("no valid PIN");
    case LocalRowSkip::Duplicate:
        return QStringLiteral("PIN already in the tournament");
    case LocalRowSkip::Capacity:
        return QStringLiteral("the tournament is full");
    case LocalRowSkip::BadByes:
        return QStringLiteral("awarded byes not 0, 1, 2 or 3");
    }
    return {};
}

} // namespace

// Counts anew on each call; tellMoved uses it to find out whether the capacity stopped a move.
int LocalTransferReport::skippedFor(LocalRowSkip reason) const
{
    return int(std::count_if(skipped.cbegin(), skipped.cend(),
                             [reason](const SkippedLocalRow &s) { return s.reason == reason; }));
}

LocalPlayersTransfer::LocalPlayersTransfer(TournamentSession &session, Questions &questions,
                                           const MessageCatalogue &catalogue)
    : m_session(session), m_messages(questions, catalogue)
{
}

bool LocalPlayersTransfer::needsInputPerPlayer(const TournamentHeader &header)
{
    // One condition is enough. The flags compared with 1 count as off for any other value.
    // confirmMove refuses a bulk move on this result, while handOverOf merely passes it on to the
    // players window.
    return header.teamEvent == 1 || header.ageModifiedSwiss == 1 || header.useClanCodes == 1 ||
           header.spreadCodes == 1 || header.circuitSeededElimination;
}

LocalPlayerRow LocalPlayersTransfer::rowOf(const LocalPlayersList &list, int row)
{
    LocalPlayerRow r;
    // The 0-based row travels with the data because the reports identify a skipped row by it
    // alone.
    r.row = row;
    r.number = list.cell(row, LocalPlayersList::NumberColumn).trimmed();
    // The names are taken untrimmed here; the functions that use them trim them.
    const QString second = list.cell(row, LocalPlayersList::LastNameColumn);
    const QString third = list.cell(row, LocalPlayersList::FirstNameColumn);
    // Kept on purpose: the Japanese layout shows the first name in the second column.
    r.firstName = list.isJapaneseLayout() ? second : third;
    r.lastName = list.isJapaneseLayout() ? third : second;
    // The country is the eighth info column, which is grid column 4 + 7 = 11, or 6 + 7 = 13 in the
    // Japanese layout. With another info count that position may be missing or hold something
    // else, so the country stays empty.
    if (list.isStandardLayout())
        r.country = list.cell(row, list.firstInfoColumn() + 7).trimmed();
    return r;
}

std::optional<std::int32_t> LocalPlayersTransfer::usableNumber(const QString &cell)
{
    const QString number = cell.trimmed();
    // Blanks around the number are allowed, but not inside it: " 12345 " goes on, while "12 345",
    // "123" and a nine-digit cell give nothing.
    if (!isAllDigits(number) || number.size() < 4 || number.size() > 8)
        return std::nullopt;
    // Eight digits are at most 99999999, which fits 32 bits, so toInt cannot overflow here or
    // below.
    if (number.size() == 8) {
        if (!isValidMembershipNumber(number))
            return std::nullopt;
        return std::int32_t(number.toInt());
    }
    const QString completed = completeMembershipNumber(number);
    // A completed number must have exactly 8 characters; any other length is taken as a failed
    // completion.
    if (completed.size() != 8)
        return std::nullopt;
    return std::int32_t(completed.toInt());
}

// A code shorter than two characters counts as no country. With a default of "X" and a local
// country of "no " the result is "NO"; the tournament's own code is returned in the case it was
// entered.
QString LocalPlayersTransfer::bulkCountry(const TournamentHeader &header, const QString &localCountry)
{
    const QString own = header.defaultCountry.toString().trimmed();
    if (own.size() > 1)
        return own;
    const QString local = localCountry.trimmed().toUpper();
    return local.size() > 1 ? local : QString();
}

LocalPlayerHandOver LocalPlayersTransfer::handOverOf(const LocalPlayerRow &row, EntryAction action,
                                                     const TournamentData &data, const QString &localCountry)
{
    const TournamentHeader &h = data.header;
    const bool enroll = action == EntryAction::Enroll;
    LocalPlayerHandOver handOver;
    handOver.action = action;
    handOver.firstName = row.firstName.trimmed();
    handOver.lastName = row.lastName.trimmed();
    // Without sanctioning, the number and country stay empty in the hand-over.
    if (h.sanctioned == 1) {
        // The number is neither checked nor completed here. The conversion drops leading zeros, so
        // "00012345" becomes "12345", and a cell that is not wholly a number becomes "0".
        handOver.membershipNumber = QString::number(row.number.trimmed().toLongLong());
        // The two country rules exclude each other: a pre-registration takes the row's own
        // country, an enrolment the bulk country.
        if (!enroll && row.country.size() >= 2)
            handOver.country = row.country.toUpper();
        if (enroll && h.useCountryCodes)
            handOver.country = bulkCountry(h, localCountry);
    }
    // An enrolment gets the flag in any tournament that uses it, a pre-registration only in a
    // sanctioned one.
    if (h.useProFlag == 1 && (enroll || h.sanctioned == 1))
        handOver.proFlag = QStringLiteral("0");
    // The current round matters for an enrolment alone; a pre-registration can go straight through
    // after pairing has begun.
    handOver.needsMoreInput = needsInputPerPlayer(h) || (enroll && data.currentRound() > 0);
    return handOver;
}

LocalTransferReport LocalPlayersTransfer::addPreRegistrations(TournamentData &data, const QList<LocalPlayerRow> &rows,
                                                              const QString &localCountry)
{
    LocalTransferReport report;
    const TournamentHeader &h = data.header;
    const bool sanctioned = h.sanctioned == 1;
    // Keys of the numbers already pre-registered, built once before the loop. Rows taken later add
    // theirs, so a number listed twice in one move is refused the second time.
    QSet<std::int64_t> held;
    for (const PreRegistration &pre : std::as_const(data.preRegistrations))
        held.insert(heldKey(pre.membershipNumber));
    for (const LocalPlayerRow &row : rows) {
        const QString first = withoutQuotes(row.firstName);
        const QString last = withoutQuotes(row.lastName);
        if (last.isEmpty()) {
            report.skipped.append({row.row, LocalRowSkip::NoLastName});
            continue;
        }
        // Kept on purpose: the number is taken as it stands; enrolling the
        // pre-registration checks and completes it.
        const std::int32_t value = LocalPlayersList::numberValue(row.number);
        // The key is used for comparison only; the record stores value. A cell "1234567" is stored
        // as those seven digits but compared by its completed eight-digit number.
        const std::int64_t key = usableNumber(row.number).value_or(value);
        // Keys 0 and 1 stand for no real number and are not compared, so several players without a
        // number can be pre-registered. Enrolled players are covered by duplicateMembershipHolder,
        // which held does not include.
        if (sanctioned && key > 1 &&
            (held.contains(key) || duplicateMembershipHolder(data, QString::number(key)) > 0)) {
            report.skipped.append({row.row, LocalRowSkip::Duplicate});
            continue;
        }
        // The loop goes on instead of ending when the list is full, so the remaining rows are
        // reported too, each with its own reason.
        if (data.preRegistrations.count() >= h.playerCapacity) {
            report.skipped.append({row.row, LocalRowSkip::Capacity});
            continue;
        }
        PreRegistration pre;
        pre.firstName = first;
        pre.lastName = last;
        pre.displayName = RegistrationLines::preRegisteredDisplayName(first, last, h.nameOrder);
        pre.code = FileVariant::fromText(QStringLiteral("0"));
        // In an unsanctioned tournament the number and country keep the record's defaults, and the
        // duplicate test above is passed over as well.
        if (sanctioned) {
            pre.membershipNumber = FileVariant::fromNumber(value);
            pre.country = bulkCountry(h, localCountry);
            held.insert(key);
        }
        data.preRegistrations.append(pre);
        ++report.added;
    }
    return report;
}

// The checks run in the order name, number, duplicate, capacity, and the first that fails gives
// the reported reason. A row with neither last name nor valid number is therefore listed as having
// no last name.
LocalTransferReport LocalPlayersTransfer::addPlayers(TournamentData &data, const QList<LocalPlayerRow> &rows,
                                                     const QString &localCountry)
{
    LocalTransferReport report;
    const TournamentHeader &h = data.header;
    const bool sanctioned = h.sanctioned == 1;
    for (const LocalPlayerRow &row : rows) {
        const QString first = withoutQuotes(row.firstName);
        const QString last = withoutQuotes(row.lastName);
        if (last.isEmpty()) {
            report.skipped.append({row.row, LocalRowSkip::NoLastName});
            continue;
        }
        // A usable number is required even when the tournament is not sanctioned, although it is
        // then not stored in the player. This is stricter than addPreRegistrations, which takes
        // the number as it stands.
        const std::optional<std::int32_t> number = usableNumber(row.number);
        if (!number) {
            report.skipped.append({row.row, LocalRowSkip::BadNumber});
            continue;
        }
        // Players appended earlier in this loop are already in data, so no separate set of held
        // numbers is needed.
        if (sanctioned && duplicateMembershipHolder(data, QString::number(*number)) > 0) {
            report.skipped.append({row.row, LocalRowSkip::Duplicate});
            continue;
        }
        if (data.playerCount() >= h.playerCapacity) {
            report.skipped.append({row.row, LocalRowSkip::Capacity});
            continue;
        }
        PlayerRecord player;
        player.firstName = first;
        player.lastName = last;
        player.displayName = RegistrationLines::preRegisteredDisplayName(first, last, h.nameOrder);
        player.status = PlayerStatus::Active;
        if (sanctioned)
            player.membershipNumber = FileVariant::fromNumber(*number);
        if (h.useCountryCodes)
            player.country = bulkCountry(h, localCountry);
        data.players.append(player);
        ++report.added;
    }
    return report;
}

// Works in two passes: the list is first turned into a table from number to byes, then the table
// is applied to the pre-registrations and the players.
LocalByesReport LocalPlayersTransfer::applyByes(TournamentData &data, const LocalPlayersList &list, bool zeroMissing)
{
    LocalByesReport report;
    QHash<std::int32_t, int> byesOf; // the first row of each number
    for (int row = 0; row < list.rowCount(); ++row) {
        const std::optional<std::int32_t> number = usableNumber(list.cell(row, LocalPlayersList::NumberColumn));
        if (!number) {
            report.skipped.append({row, LocalRowSkip::BadNumber});
            continue;
        }
        const QString cell = list.cell(row, list.firstInfoColumn()).trimmed();
        bool isNumber = cell.isEmpty();
        const double value = isNumber ? 0 : cell.toDouble(&isNumber);
        // The value is rounded to the nearest whole number: "2.4" gives 2 and "3.5" gives 4, which
        // is refused. Text that is not a number becomes -1, so the one range test below catches
        // both cases.
        const long long byes = isNumber && std::isfinite(value) ? std::llround(value) : -1;
        if (byes < 0 || byes > 3) {
            report.skipped.append({row, LocalRowSkip::BadByes});
            continue;
        }
        // The first acceptable row wins. A row skipped for bad byes does not claim its number, so
        // a later row with the same number can still supply the value.
        if (!byesOf.contains(*number))
            byesOf.insert(*number, int(byes));
    }
    // Returns whether the player was given byes.
    auto apply = [&](int &awardedByes, std::optional<std::int32_t> number) {
        // A number missing from the table and one listed with 0 both give 0 here and are treated
        // alike.
        const int found = number ? byesOf.value(*number, 0) : 0;
        // A player holding 2 byes and not found goes to 0 with zeroMissing and keeps 2 without it;
        // a found value of 1 to 3 replaces the old one either way.
        const int byes = found >= 1 ? found : (zeroMissing ? 0 : awardedByes);
        // Must stand before the assignment below, since it compares with the old byes. Once true
        // it stays true for the whole run.
        report.changed = report.changed || byes != awardedByes;
        awardedByes = byes;
        // True also when the player already had the same byes, so the counts shown can be above
        // zero while changed is false and nothing is saved.
        return found >= 1;
    };
    for (PreRegistration &pre : data.preRegistrations) {
        // Kept on purpose: a pre-registration without a real number keeps its byes.
        if (pre.membershipNumber.toNumber() <= 999)
            continue;
        if (apply(pre.awardedByes, usableNumber(pre.membershipNumber.toString())))
            ++report.preRegistrations;
    }
    // Substitute numbers ("JOE..." or 1) are not usable: such players never match a row.
    for (PlayerRecord &player : data.players) {
        if (apply(player.awardedByes, usableNumber(player.membershipNumber.toString())))
            ++report.enrolled;
    }
    return report;
}

QString LocalPlayersTransfer::skippedText(const QList<SkippedLocalRow> &skipped,
                                          const std::function<QString(int row)> &nameOf)
{
    constexpr int Shown = 20;
    QStringList lines;
    // mid copes with a list shorter than Shown. With 23 skipped rows, 20 are listed, the last line
    // says 3 more and the heading still says 23.
    for (const SkippedLocalRow &s : skipped.mid(0, Shown)) {
        const QString name = nameOf ? nameOf(s.row).trimmed() : QString();
        lines << QStringLiteral("Row %1%2: %3")
                     .arg(s.row + 1)
                     .arg(name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')')
                     .arg(reasonText(s.reason));
    }
    if (skipped.size() > Shown)
        lines << QStringLiteral("... and %1 more").arg(skipped.size() - Shown);
    // An empty result tells the callers to add no section to their message.
    if (lines.isEmpty())
        return {};
    // Lines are joined with a carriage return, as in the other message texts here.
    return QStringLiteral("%1 row(s) left out:\r").arg(skipped.size()) + lines.join(u'\r');
}

void LocalPlayersTransfer::tellMoved(const LocalTransferReport &report, int countMessage, int noneMessage,
                                     const QList<LocalPlayerRow> &rows)
{
    const MessageCatalogue &c = m_messages.catalogue();
    const int capacity = m_session.data().header.playerCapacity;
    int number = countMessage;
    QString text;
    // One added player is enough for the count message; rows then stopped by the capacity show up
    // in the list of rows left out.
    if (report.added > 0) {
        text = QString::number(report.added) + c.message(countMessage);
    } else if (report.skippedFor(LocalRowSkip::Capacity) > 0) {
        // A move stopped by the capacity says so, not that the numbers were duplicates.
        m_messages.beep();
        number = 347;
        text = c.message(347) + QLatin1Char('\r') + QStringLiteral("Maximum ") + QString::number(capacity) +
               c.message(348);
    } else {
        number = noneMessage;
        text = c.message(noneMessage);
    }
    // The report holds row numbers alone, so the names are looked up from the rows that were
    // passed in.
    QHash<int, QString> names;
    for (const LocalPlayerRow &row : rows)
        names.insert(row.row, row.lastName.trimmed() + QStringLiteral(", ") + row.firstName.trimmed());
    const QString left = skippedText(report.skipped, [&names](int row) { return names.value(row); });
    if (!left.isEmpty())
        text += QStringLiteral("\r\r") + left;
    m_messages.questions().message(number, text, Icon::Information);
}

std::optional<LocalPlayersTransfer::Outcome> LocalPlayersTransfer::confirmMove(int question,
                                                                               const QList<LocalPlayerRow> &rows)
{
    if (needsInputPerPlayer(m_session.data().header)) {
        m_messages.show(1029, Icon::Information);
        return Outcome::Refused;
    }
    // A name the tournament files cannot hold is refused before anything
    // moves, as the players window refuses one typed there.
    const TextCodec &codec = m_session.context().codec;
    // The names are tested in the same cleaned form that is later stored, and one that cannot be
    // held refuses the whole move, not just its row.
    for (const LocalPlayerRow &row : rows) {
        if (withoutQuotes(row.lastName).isEmpty())
            continue; // left out of the move anyway
        for (const QString &name : {withoutQuotes(row.firstName), withoutQuotes(row.lastName)}) {
            if (!FieldText::canHold(codec, name)) {
                m_messages.beep();
                m_messages.questions().message(0, m_messages.cannotStoreText(name), Icon::Exclamation);
                return Outcome::Refused;
            }
        }
    }
    // Counts all the rows passed in, including those the move may leave out, so the closing
    // message can give a lower number.
    const int count = int(rows.size());
    const MessageCatalogue &c = m_messages.catalogue();
    if (m_messages.questions().message(question, c.message(question) + QString::number(count) + c.message(1589),
                                       Icon::Question, Buttons::OkCancel) != Answer::Ok)
        return Outcome::Cancelled;
    // The players window and the player list show the moved players when next opened.
    if (!closePlayerWindows())
        return Outcome::Refused;
    // An empty result means go on; the callers return any other outcome as their own.
    return std::nullopt;
}

bool LocalPlayersTransfer::closePlayerWindows()
{
    const QStringList windows{QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")};
    // With a closer set, its answer decides whether the command goes on. Without one, the unload
    // is requested and the command continues regardless.
    if (m_closeWindows)
        return m_closeWindows(windows);
    m_session.requestUnload(windows);
    return true;
}

LocalPlayersTransfer::Outcome LocalPlayersTransfer::preRegister(const QList<LocalPlayerRow> &rows,
                                                                const QString &localCountry)
{
    if (const std::optional<Outcome> stop = confirmMove(1470, rows))
        return *stop;
    TournamentData &d = m_session.mutableData();
    // A full copy taken before the change, put back if the save or the commit fails.
    const NumberedList<PreRegistration> before = d.preRegistrations;
    // The lambda confines BusyScope to the work in memory, so it has ended before any message is
    // shown.
    const LocalTransferReport report = [&] {
        const BusyScope busy(m_messages.questions());
        return addPreRegistrations(d, rows, localCountry);
    }();
    if (report.added > 0) {
        // Written before the move is told and the marks go: a refusal keeps
        // them for another try.
        SaveUnit unit(m_session);
        // The commit runs only after a successful save, and a failure of either ends in the same
        // rollback below.
        Status saved = m_session.savePreRegistrations();
        if (saved.ok())
            saved = unit.commit();
        if (!saved.ok()) {
            d.preRegistrations = before;
            m_messages.changeNotSaved(saved.failure(), m_session);
            return Outcome::Refused;
        }
        // Menus and status are refreshed only when something was added and saved; otherwise the
        // tournament is as before.
        m_session.reloadPreRegistrations();
        m_session.configureMenus();
        m_session.refreshStatus();
    }
    tellMoved(report, 871, 872, rows);
    return Outcome::Done;
}

LocalPlayersTransfer::Outcome LocalPlayersTransfer::enroll(const QList<LocalPlayerRow> &rows,
                                                           const QString &localCountry)
{
    if (const std::optional<Outcome> stop = confirmMove(1588, rows))
        return *stop;
    TournamentData &d = m_session.mutableData();
    // The players and the header are one unit; a failure puts them back.
    ChangeTransaction change(m_session);
    const LocalTransferReport report = [&] {
        const BusyScope busy(m_messages.questions());
        return addPlayers(d, rows, localCountry);
    }();
    if (report.added > 0) {
        // The counts are updated before the save because the header is written together with the
        // players.
        TournamentFiles::countPlayerStatus(d);
        const Status saved = change.save({ChangeTransaction::File::Players, ChangeTransaction::File::Header});
        if (!saved.ok()) {
            // The failed save has put the players back, so the counts are worked out again to
            // match them.
            TournamentFiles::countPlayerStatus(d);
            m_messages.changeNotSaved(saved.failure(), m_session);
            return Outcome::Refused;
        }
        m_session.configureMenus();
        m_session.refreshStatus();
    }
    tellMoved(report, 1590, 1591, rows);
    return Outcome::Done;
}

LocalPlayersTransfer::Outcome LocalPlayersTransfer::awardByes(const LocalPlayersList &list)
{
    // Must be the first check, since the ones below read the tournament's data.
    if (!m_session.isOpen()) {
        m_messages.show(1, Icon::Exclamation);
        return Outcome::Refused;
    }
    TournamentData &d = m_session.mutableData();
    if (d.header.teamEvent == 1 || d.header.singleElimination) {
        m_messages.show(227, Icon::Information);
        return Outcome::Refused;
    }
    if (d.playerCount() == 0 && d.preRegistrations.isEmpty()) {
        m_messages.show(69, Icon::Information);
        return Outcome::Refused;
    }
    // Byes can be set from the list only before the first round.
    if (d.currentRound() > 0) {
        m_messages.show(520, Icon::Information);
        return Outcome::Refused;
    }
    if (list.isEmpty()) {
        m_messages.show(519, Icon::Information);
        return Outcome::Refused;
    }
    // Yes sets players not found in the list to 0, No lets them keep their byes. No is the
    // default, and any other answer cancels before a window is closed or data changes.
    const Answer answer = m_messages.show(518, Icon::Question, Buttons::YesNoCancel, {}, Answer::No);
    if (answer != Answer::Yes && answer != Answer::No)
        return Outcome::Cancelled;
    if (!closePlayerWindows())
        return Outcome::Refused;
    // Reloaded before the copies below are taken, so a rollback returns to the same records the
    // byes were applied to.
    m_session.reloadPreRegistrations();
    const NumberedList<PlayerRecord> playersBefore = d.players;
    const NumberedList<PreRegistration> preRegistrationsBefore = d.preRegistrations;
    const LocalByesReport report = [&] {
        const BusyScope busy(m_messages.questions());
        return applyByes(d, list, answer == Answer::Yes);
    }();
    if (report.changed) {
        // The pre-registrations and the players are one unit: a failure or a
        // kill leaves both files as they were, and the records go back.
        SaveUnit unit(m_session);
        Status saved = m_session.savePreRegistrations();
        // savePlayers runs even when the first save failed, because it is evaluated as an
        // argument; the failure kept for the message is the first one.
        saved.keepFirstFailure(m_session.savePlayers());
        if (saved.ok())
            saved = unit.commit();
        if (!saved.ok()) {
            d.players = playersBefore;
            d.preRegistrations = preRegistrationsBefore;
            // Tells the listeners that the records were put back, so that they do not go on
            // showing the byes that were not saved.
            emit m_session.dataChanged();
            m_messages.changeNotSaved(saved.failure(), m_session);
            return Outcome::Refused;
        }
    }
    const MessageCatalogue &c = m_messages.catalogue();
    // Shown also when no byes changed, so the organiser learns how many players matched and which
    // rows were left out.
    QString text =
        QString::number(report.preRegistrations) + c.message(1641) + QString::number(report.enrolled) + c.message(1642);
    const QString left = skippedText(report.skipped, [&list](int row) {
        const LocalPlayerRow r = rowOf(list, row);
        // A row without a last name gives an empty text, and skippedText then leaves out the
        // parentheses after the row number.
        return r.lastName.trimmed().isEmpty() ? QString() : r.lastName.trimmed() + QStringLiteral(", ") + r.firstName;
    });
    if (!left.isEmpty())
        text += QStringLiteral("\r\r") + left;
    m_messages.questions().message(1641, text, Icon::Information);
    return Outcome::Done;
}

} // namespace scv
