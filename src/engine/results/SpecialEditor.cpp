/*
 * Edits entrant statuses, byes, pairings and results on a working copy of the tournament records,
 * which reaches the session's records only through saveAndExit(). begin() makes the copy, and each
 * editing call first brings it up to date with the session, then checks mode and input, changes
 * the copy and answers with an Outcome. m_base keeps the records the edit started from, so what
 * differs between it and m_work is the edit that a save lays onto the live records. When another
 * window has changed the same element, the clash is remembered and the edit is given up at the
 * next save.
 */
#include "results/SpecialEditor.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "common/SortedList.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "pairing/TableAssignment.h"
#include "pairing/TeamBoards.h"
#include "ports/Questions.h"
#include "results/EditedElements.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <algorithm>
#include <utility>

namespace scv {

namespace {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

QString numberText(int n)
{
    // Padded on the left to three characters so that list lines align: 7 becomes two spaces and
    // "7", while 1234 keeps its four digits.
    return QStringLiteral("%1").arg(n, 3);
}

} // namespace

SpecialEditor::SpecialEditor(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue,
                             Kind kind)
    : m_session(session), m_questions(questions), m_catalogue(catalogue), m_kind(kind)
{
}

void SpecialEditor::begin()
{
    const TournamentData &d = m_session.data();
    QStringList views = {QStringLiteral("frmSpillere"), QStringLiteral("frmResult"),  QStringLiteral("frmResult3"),
                         QStringLiteral("frmResult4"),  QStringLiteral("vis_sp"),     QStringLiteral("frmM1"),
                         QStringLiteral("frmM2"),       QStringLiteral("frmStilling")};
    if (isTeams())
        views << QStringLiteral("frmTeam3");
    else
        views << QStringLiteral("freepair2");
    if (!isTeams() && d.roundStatus.draftPods == 1)
        views << QStringLiteral("frmFreepod") << QStringLiteral("freepair4");
    m_session.requestUnload(views);
    // Nothing is written: the records hold the results of the current
    // round's journals too, so the copy shows them and the save, which
    // removes the journals, writes them into the tables.
    startAfresh();
    // The one mode that setMode() also accepts while no round exists, so the editor can open at
    // that stage.
    m_mode = Mode::ChangeStatus;
}

// Drops the edit: both copies become the session's present records, so nothing differs between
// them, and the remembered clash goes with it. Whatever is still needed from m_work or m_clash
// must be read before this call.
void SpecialEditor::startAfresh()
{
    m_base = m_session.data();
    m_base.detach();
    m_work = m_base;
    m_work.detach();
    m_clash.reset();
    m_changed = false;
    m_startPointsChanged = false;
}

// Moves the edit onto the records as another window may have left them since the last call. It
// works three ways: what m_work changed against m_base is laid onto a fresh copy of the session's
// records, which then becomes the new m_work.
void SpecialEditor::followRecords()
{
    const TournamentData &now = m_session.data();
    if (!hasUnsavedChanges()) {
        // No edit to keep: the copy is the records as they are now, sharing
        // their tables until the edit or another window changes them.
        m_base = now;
        m_work = now;
        return;
    }
    TournamentData next = now;
    next.detach();
    // lay() runs in the initialiser, so the edit is carried over even when a clash is already
    // known. Only the first clash is kept; it does not stop the editing, but saveAndExit() gives
    // the edit up because of it.
    if (const std::optional<EditedElements::Clash> clash = EditedElements::lay(m_base, m_work, next); clash && !m_clash)
        m_clash = clash;
    // The base may move only after lay(), which needs the old one to tell the edit from the other
    // windows' changes. From here on the next difference is taken against these newer records.
    m_base = now;
    m_base.detach();
    m_work = std::move(next);
}

// Teams or players, by the editor's kind, capped by the columns of the schedule so that each
// number up to the count can be looked up there. With 40 players and a schedule for 32, the count
// is 32.
int SpecialEditor::entrantCount() const
{
    const TournamentData &d = m_work;
    const int count = isTeams() ? d.teamCount() : d.playerCount();
    return std::min(count, schedule().entrantCount());
}

// What separates a shown table number from its index in the match table: with an offset of 20,
// index 3 is shown as 23. Team matches are shown by their index.
int SpecialEditor::offset(int round) const
{
    return isTeams() ? 0 : TableAssignment::offsetOf(m_work, round);
}

// Gives the match table of the working copy, so a write through it leaves the session's records
// alone until the save.
MatchTable &SpecialEditor::table()
{
    return isTeams() ? m_work.teamMatches : m_work.matches;
}

const MatchTable &SpecialEditor::table() const
{
    return isTeams() ? m_work.teamMatches : m_work.matches;
}

// Goes by the editor's kind like table(). In a team event this is the teams' schedule; the
// players' own schedule is then reached only through setTeamPlayersSchedule().
ScheduleTable &SpecialEditor::schedule()
{
    return isTeams() ? m_work.teamSchedule : m_work.schedule;
}

const ScheduleTable &SpecialEditor::schedule() const
{
    return isTeams() ? m_work.teamSchedule : m_work.schedule;
}

// Gives an empty name for a number out of range, so tableRow() can pass 0 for an empty seat.
QString SpecialEditor::nameOf(int entrant) const
{
    const TournamentData &d = m_work;
    if (entrant < 1 || entrant > entrantCount())
        return {};
    return isTeams() ? d.teams[entrant].name : d.players[entrant].displayName;
}

// Does no range check: the caller must have made sure that the number lies between 1 and
// entrantCount().
int SpecialEditor::statusOf(int entrant) const
{
    const TournamentData &d = m_work;
    return isTeams() ? d.teams[entrant].status : d.players[entrant].status;
}

// A team's status is also copied to each player who carries its number, overwriting whatever
// status that player had. The entrant must be in range.
void SpecialEditor::setStatus(int entrant, int status)
{
    TournamentData &d = m_work;
    if (!isTeams()) {
        d.players[entrant].status = status;
        return;
    }
    d.teams[entrant].status = status;
    for (int p = 1; p <= d.playerCount(); ++p)
        if (d.players[p].teamNumber == entrant)
            d.players[p].status = status;
}

// Takes only rounds that exist in the tournament, the match table and the schedule alike. With
// currentRound 5 and a schedule of 4 rounds, 1 to 4 pass; a missing round does not. Callers may
// dereference the round once this holds.
bool SpecialEditor::isValidRound(std::optional<int> round) const
{
    const int current = m_work.roundStatus.currentRound;
    return round && *round >= 1 && *round <= std::min({current, table().roundCount(), schedule().roundCount()});
}

bool SpecialEditor::inRange(std::optional<int> entrant) const
{
    return entrant && *entrant >= 1 && *entrant <= entrantCount();
}

// A bye is kept in the schedule alone, as the opponent number ByeOpponent, and takes no table.
// Both numbers are checked first, so callers may pass values straight from the form.
bool SpecialEditor::hasBye(int entrant, int round) const
{
    return entrant >= 1 && entrant <= entrantCount() && round >= 1 && round <= schedule().roundCount() &&
           schedule().opponent(round, entrant) == ByeOpponent;
}

QString SpecialEditor::statusCode(int entrant, int round) const
{
    if (entrant < 1 || entrant > entrantCount())
        return {};
    // A bye hides the status: an entrant dropped in round 3 shows "3", but "B" in a round where he
    // has a bye. A round below 1 is looked up as round 1.
    if (hasBye(entrant, std::max(round, 1)))
        return QStringLiteral("B");
    const int status = statusOf(entrant);
    return status == PlayerStatus::Disqualified ? QStringLiteral("DQ") : QString::number(status);
}

int SpecialEditor::tablesInRound(int round) const
{
    const TournamentData &d = m_work;
    int tables = tableCapacity();
    // Only the rounds after the cut shrink. With cutRound 5 and cutSize 8, round 6 has 4 tables
    // while round 5 keeps the full capacity.
    if (d.roundStatus.cutRound > 0 && d.roundStatus.cutRound < round)
        tables = d.header.cutSize < 1 ? 0 : d.header.cutSize / 2;
    return std::min(tables, table().tableCount());
}

// Goes through the full capacity, not just tablesInRound(), and stops at the first table that
// holds the entrant. With usedOnly false it also finds a seat at a table whose TableUsed is 0. The
// index is written only when a seat is found.
bool SpecialEditor::seatedAt(int round, int entrant, int *tableIndex, bool usedOnly) const
{
    for (int t = 1; t <= std::min(tableCapacity(), table().tableCount()); ++t) {
        if (usedOnly && table().value(round, MatchTable::TableUsed, t) < 1)
            continue;
        if (table().value(round, MatchTable::PlayerA, t) == entrant ||
            table().value(round, MatchTable::PlayerB, t) == entrant) {
            if (tableIndex)
                *tableIndex = t;
            return true;
        }
    }
    return false;
}

// Frees both entrants and empties the table, after which unpaired() can list them again for the
// round.
void SpecialEditor::releaseTable(int round, int index)
{
    // The schedule entries go first, because the seats in the table are what tells whose entries
    // to clear; the loop below wipes them.
    for (const int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
        const int entrant = table().value(round, item, index);
        if (entrant >= 1 && entrant <= schedule().entrantCount()) {
            schedule().setOpponent(round, entrant, 0);
            schedule().setMatchPoints(round, entrant, 0);
        }
    }
    for (int item = 1; item <= MatchTable::ItemCount; ++item)
        table().setValue(round, item, index, 0);
}

// Writes the same opponent and points to each player of the team in the players' own schedule, so
// that a team's bye shows there too. It names d.schedule directly, since schedule() is the teams'
// one here. A round beyond that schedule changes nothing.
void SpecialEditor::setTeamPlayersSchedule(int round, int team, int opponent, int points)
{
    TournamentData &d = m_work;
    for (int p = 1; p <= std::min(d.playerCount(), d.schedule.entrantCount()); ++p) {
        if (d.players[p].teamNumber != team || round > d.schedule.roundCount())
            continue;
        d.schedule.setOpponent(round, p, opponent);
        d.schedule.setMatchPoints(round, p, points);
    }
}

// The common way out for input that is turned down: a beep, then the catalogue text unless the
// message number is negative. The Outcome says that nothing was done and which field should get
// the focus.
SpecialEditor::Outcome SpecialEditor::refuse(Focus focus, int message, bool exclamation)
{
    m_questions.beep();
    if (message >= 0)
        m_questions.message(message, m_catalogue.message(message), exclamation ? Icon::Exclamation : Icon::Information);
    return Outcome{false, focus};
}

// Marks the edit as one that saveAndExit() records in the log. Start points take another way out
// of enter() and get no log line.
SpecialEditor::Outcome SpecialEditor::changed()
{
    m_changed = true;
    return Outcome{true, Focus::None};
}

// Tells the user itself when the mode is wrong, so callers return an empty Outcome and must not
// refuse a second time.
bool SpecialEditor::modeIs(Mode mode)
{
    if (m_mode == mode)
        return true;
    refuse(Focus::None, 708);
    return false;
}

bool SpecialEditor::setMode(Mode mode)
{
    // With no round yet there is nothing to pair or to enter results for, so only the status mode
    // is accepted and the old mode stays.
    if (mode != Mode::ChangeStatus && m_work.roundStatus.currentRound == 0) {
        m_questions.beep();
        return false;
    }
    m_mode = mode;
    return true;
}

QList<SpecialEditor::StatusRow> SpecialEditor::statusRows(std::optional<int> round) const
{
    QList<StatusRow> rows;
    // The list orders the names and carries each entrant's number along, so the row is built from
    // the number and two entrants of the same name stay apart. Its positions count from 1.
    SortedList byName;
    for (int n = 1; n <= entrantCount(); ++n)
        byName.add(nameOf(n), n);
    for (int i = 1; i <= byName.count(); ++i)
        rows.append(statusRow(byName.itemData(i), round));
    return rows;
}

SpecialEditor::StatusRow SpecialEditor::statusRow(int n, std::optional<int> round) const
{
    // A missing round, or one below 1, is shown as round 1, as in statusCode().
    const int shownRound = round && *round >= 1 ? *round : 1;
    const int status = statusOf(n);
    StatusRow row;
    row.number = n;
    row.name = nameOf(n);
    row.status = statusCode(n, shownRound);
    // The order of the tests matters: a bye comes before any status, and a number between 0 and
    // MissedCut is the round of the drop. A drop in round 3 gives message 1340 followed by "3".
    if (hasBye(n, shownRound))
        row.text = m_catalogue.message(577);
    else if (status == PlayerStatus::Active)
        row.text = m_catalogue.message(338);
    else if (status < PlayerStatus::MissedCut && status > 0)
        row.text = m_catalogue.message(1340) + QString::number(status);
    else if (status == PlayerStatus::MissedCut)
        row.text = m_catalogue.message(37);
    else if (status == PlayerStatus::Deleted)
        row.text = m_catalogue.message(1339);
    else if (status == PlayerStatus::Disqualified)
        row.text = m_catalogue.message(1332);
    else
        row.text = isTeams() ? m_catalogue.message(1340) + QString::number(status) : QStringLiteral("N/A");
    const TournamentData &d = m_work;
    row.startPoints = isTeams() ? d.teams[n].startPoints : d.players[n].startPoints;
    return row;
}

// Lists who could still be paired in the round: neither deleted, out by the cut or dropped by
// then, nor holding a bye or a seat. saveAndExit() uses it to ask before leaving entrants without
// a match.
QList<SpecialEditor::ListEntry> SpecialEditor::unpaired(int round) const
{
    QList<ListEntry> list;
    const TournamentData &d = m_work;
    const bool roundKnown = isValidRound(round);
    // Without a valid round the list is given only when start points have been carried; the bye
    // and seat tests are then left out.
    if (!roundKnown && d.roundStatus.startPointsCarried == 0)
        return list;
    const int cut = d.roundStatus.cutRound;
    // Who sits at a used table of the round (as seatedAt() finds them), in
    // one pass over the tables.
    QList<bool> seated(entrantCount() + 1, false);
    if (roundKnown) {
        for (int t = 1; t <= std::min(tableCapacity(), table().tableCount()); ++t) {
            if (table().value(round, MatchTable::TableUsed, t) < 1)
                continue;
            for (const int item : {MatchTable::PlayerA, MatchTable::PlayerB}) {
                const int entrant = table().value(round, item, t);
                if (entrant >= 1 && entrant <= entrantCount())
                    seated[entrant] = true;
            }
        }
    }
    for (int n = 1; n <= entrantCount(); ++n) {
        const int status = statusOf(n);
        if (status == PlayerStatus::Deleted)
            continue;
        // Once there is a cut, whoever missed it or dropped before it is out for each round asked
        // about. With cutRound 5, a drop in round 3 is left out even when round 2 is edited.
        if (cut != 0 && (status == PlayerStatus::MissedCut || (status != 0 && status < cut)))
            continue;
        // The status of a dropped entrant is the round of the drop. With no cut, a drop in round 3
        // is still listed for round 2, but not for round 3 or later.
        if (status != 0 && status <= round)
            continue;
        if (roundKnown && (hasBye(n, round) || seated[n]))
            continue;
        QString text = numberText(n) + QLatin1Char(' ') + nameOf(n);
        if (status == PlayerStatus::Disqualified)
            text += QStringLiteral(" (DQ)");
        list.append({n, text});
    }
    return list;
}

// Byes come first and only when results are entered; they leave row.table unset, having no table.
// After them follows a row for each table of the round, empty ones included.
QList<SpecialEditor::TableRow> SpecialEditor::tableRows(int round) const
{
    QList<TableRow> rows;
    if (!isValidRound(round))
        return rows;
    const TournamentData &d = m_work;
    if (m_mode == Mode::EnterResults) {
        for (int n = 1; n <= entrantCount(); ++n) {
            const int status = statusOf(n);
            // Every bye of the round is shown, also that of an entrant who
            // dropped in a later round, so its points can be corrected.
            if (status == PlayerStatus::Deleted || !hasBye(n, round))
                continue;
            TableRow row;
            row.entrant1 = n;
            row.name1 = nameOf(n);
            if (isTeams())
                row.name2 = m_catalogue.message(d.teams[n].awardedByes >= round ? 23 : 577);
            else
                row.result = QStringLiteral("BYE");
            row.points = QString::number(schedule().matchPoints(round, n));
            rows.append(row);
        }
    }
    for (int t = 1; t <= tablesInRound(round); ++t)
        rows.append(tableRow(round, t));
    return rows;
}

SpecialEditor::TableRow SpecialEditor::tableRow(int round, int t) const
{
    const TournamentData &d = m_work;
    const bool noGames = d.header.tiebreakerSystem == 2 || (!isTeams() && d.header.twoRoleScoring == 1);
    TableRow row;
    row.table = t + offset(round);
    const int a = table().value(round, MatchTable::PlayerA, t);
    const int b = table().value(round, MatchTable::PlayerB, t);
    // A seat number out of range counts as empty, which gives an empty name and, further down, no
    // points.
    row.entrant1 = a >= 1 && a <= entrantCount() ? a : 0;
    row.entrant2 = b >= 1 && b <= entrantCount() ? b : 0;
    row.name1 = nameOf(row.entrant1);
    row.name2 = nameOf(row.entrant2);
    if (!noGames) {
        const int wonA = table().value(round, MatchTable::GamesWonA, t);
        const int wonB = table().value(round, MatchTable::GamesWonB, t);
        const int drawn = table().value(round, MatchTable::GamesDrawn, t);
        // A 99 in either games field marks a match with drawn games only, as writeCodes() stores
        // it. So 99, 99, 1 is shown as "001", and 2, 1, 0 as "210".
        row.result = wonA == 99 || wonB == 99 ? QStringLiteral("00") + QString::number(drawn)
                                              : QString::number(wonA) + QString::number(wonB) + QString::number(drawn);
    }
    // Points are read from the schedule by entrant number, so both seats must be filled before
    // they can be shown.
    if (row.entrant1 >= 1 && row.entrant2 >= 1)
        row.points = QString::number(schedule().matchPoints(round, row.entrant1)) + QLatin1Char('-') +
                     QString::number(schedule().matchPoints(round, row.entrant2));
    return row;
}

// Fills the entry fields from a clicked row, the reverse of what enter() stores. It reads the copy
// as it stands, without followRecords().
std::optional<SpecialEditor::Entry> SpecialEditor::pick(int round, int shownTable, int byeEntrant) const
{
    if (!isValidRound(round)) {
        m_questions.beep();
        return std::nullopt;
    }
    const TournamentData &d = m_work;
    Entry entry;
    // Table 0 stands for a bye row, which tableRows() offers only in the results mode. The entrant
    // is then known from byeEntrant alone and must really have a bye in the round.
    if (shownTable == 0) {
        if (m_mode != Mode::EnterResults || !hasBye(byeEntrant, round)) {
            m_questions.beep();
            return std::nullopt;
        }
        entry.table = 0;
        entry.entrant1 = byeEntrant;
        entry.points1 = schedule().matchPoints(round, byeEntrant);
        if (isTeams()) {
            entry.won1 = 0;
            entry.won2 = 0;
            entry.drawn = 0;
        }
        return entry;
    }
    // Back from the shown number to the index: with an offset of 20, table 23 is index 3. A number
    // of 20 or less falls below 1 and is refused.
    const int index = shownTable - offset(round);
    if (index < 1 || index > std::min(tableCapacity(), table().tableCount())) {
        m_questions.beep();
        return std::nullopt;
    }
    entry.table = shownTable;
    const int a = table().value(round, MatchTable::PlayerA, index);
    const int b = table().value(round, MatchTable::PlayerB, index);
    entry.entrant1 = std::max(a, 0);
    entry.entrant2 = std::max(b, 0);
    // Games and points are loaded only for a full table; otherwise those fields of the entry keep
    // their initial values.
    if (inRange(a) && inRange(b)) {
        const bool noGames = !isTeams() && (d.header.tiebreakerSystem == 2 || d.header.twoRoleScoring == 1);
        if (!noGames) {
            const int wonA = table().value(round, MatchTable::GamesWonA, index);
            const int wonB = table().value(round, MatchTable::GamesWonB, index);
            // The 99 marker is turned back into 0, so 99, 99, 1 appears as 0, 0, 1. Entering it
            // unchanged makes writeCodes() store the marker again.
            const bool drawOnly = wonA == 99 || wonB == 99;
            entry.won1 = drawOnly ? 0 : wonA;
            entry.won2 = drawOnly ? 0 : wonB;
            entry.drawn = table().value(round, MatchTable::GamesDrawn, index);
        }
        entry.points1 = schedule().matchPoints(round, a);
        entry.points2 = schedule().matchPoints(round, b);
    }
    return entry;
}

// Asks for a pod and seats the player there; false means that activate() must leave the status as
// it was. The player's present pod is offered as the answer when there is one.
bool SpecialEditor::activatePod(int player)
{
    TournamentData &d = m_work;
    const int current = d.players[player].podNumber;
    const std::optional<QString> answer =
        m_questions.input(901, m_catalogue.message(901), {}, current >= 1 ? QString::number(current) : QString());
    bool isNumber = false;
    // A cancelled question leaves isNumber false, so it ends like text that is no number or a pod
    // below 1: without a message.
    const int pod = answer ? answer->trimmed().toInt(&isNumber) : 0;
    if (!isNumber || pod < 1)
        return false;
    if (pod > d.pods.count()) {
        refuse(Focus::None, 1106);
        return false;
    }
    // The stored count is set from the seats that are really taken before the pod is tested for
    // room, and again after the player has been seated.
    d.pods.setItem(pod, PodTable::SeatedCount, d.pods.occupiedSeats(pod));
    // Already sitting in that pod is no failure: the user is told, and the activation goes on
    // without taking a second seat.
    if (d.pods.seats(pod, player)) {
        m_questions.message(1146, m_catalogue.message(1146), Icon::Information);
        return true;
    }
    if (d.pods.seated(pod) >= PodTable::MaxSeats) {
        refuse(Focus::None, 868);
        return false;
    }
    // Takes the first empty seat. Seats count from 1 while their items start at FirstSeat, so seat
    // 1 is FirstSeat itself and seat 3 is FirstSeat + 2.
    for (int s = 1; s <= PodTable::MaxSeats; ++s) {
        if (d.pods.seat(pod, s) == 0) {
            d.pods.setItem(pod, PodTable::FirstSeat + s - 1, player);
            break;
        }
    }
    d.pods.setItem(pod, PodTable::SeatedCount, d.pods.occupiedSeats(pod));
    d.players[player].podNumber = pod;
    return true;
}

// Makes a dropped, deleted or disqualified entrant active again. The tests run from input to
// state, and only the last ones ask the user something, so a refused call costs no needless
// question.
SpecialEditor::Outcome SpecialEditor::activate(std::optional<int> round, std::optional<int> entrant)
{
    followRecords();
    if (!modeIs(Mode::ChangeStatus))
        return {};
    if (!isValidRound(round))
        return refuse(Focus::EditRound);
    if (!entrant)
        return {};
    if (!inRange(entrant))
        return refuse(Focus::Number, 1107);
    const TournamentData &d = m_work;
    const int status = statusOf(*entrant);
    if (status == PlayerStatus::Active)
        return refuse(Focus::None, 1105);
    if (status == PlayerStatus::Deleted || status == PlayerStatus::Disqualified) {
        const bool enrollment = d.header.pairingOnEnrollment == 1;
        // With pairing on enrollment, a deleted or disqualified player cannot return before a
        // round has been completed.
        if (!isTeams() && enrollment && d.roundStatus.roundsCompleted == 0)
            return refuse(Focus::None, 972);
        // A return after round 1 must be confirmed. The text is message 1143 or 1144, a line break
        // and message 1145; for players paired on enrollment the first part is left out, though
        // its number still identifies the question.
        if (d.roundStatus.currentRound > 1 && *round > 1) {
            const int first = status == PlayerStatus::Deleted ? 1143 : 1144;
            QString text = QLatin1Char('\r') + m_catalogue.message(1145);
            if (isTeams() || !enrollment)
                text.prepend(m_catalogue.message(first));
            if (m_questions.message(first, text, Icon::Question, Buttons::OkCancel) != Answer::Ok)
                return {};
        }
    }
    // The pod comes before the status: when the player gets no seat, the call ends here and the
    // status is unchanged.
    if (!isTeams() && d.roundStatus.draftPods == 1 && d.pods.count() > 0 && !activatePod(*entrant))
        return {};
    setStatus(*entrant, PlayerStatus::Active);
    return changed();
}

SpecialEditor::Outcome SpecialEditor::drop(std::optional<int> round, std::optional<int> entrant)
{
    followRecords();
    if (!modeIs(Mode::ChangeStatus))
        return {};
    if (!isValidRound(round))
        return refuse(Focus::EditRound, 1108);
    if (!entrant)
        return {};
    if (!inRange(entrant))
        return refuse(Focus::Number, 1107);
    // The round itself is the status of a drop: dropping in round 3 stores 3, which unpaired()
    // later compares with the round it lists. The round must therefore be valid, as checked above.
    setStatus(*entrant, *round);
    if (!isTeams()) {
        TournamentData &d = m_work;
        // The count is tested before pod 1 is read. The player leaves the pod only when the round
        // is not below the Extra item of that pod.
        if (d.roundStatus.draftPods == 1 && d.pods.count() > 0 && *round >= d.pods.item(1, PodTable::Extra))
            d.pods.removePlayer(*entrant);
        int index = 0;
        // Tables with TableUsed 0 are searched as well, so that no seat of the dropped player
        // stays behind. The opponent is released with the table and is without a match again.
        if (seatedAt(*round, *entrant, &index, false))
            releaseTable(*round, index);
    }
    return changed();
}

// The tests that bye() and unbye() share; no value means go ahead. The range tests must come
// before hasBye(), because only they make the two values fit to dereference.
std::optional<SpecialEditor::Outcome> SpecialEditor::byeRefusal(std::optional<int> round, std::optional<int> entrant,
                                                                bool giving)
{
    if (!modeIs(Mode::ChangeStatus))
        return Outcome{};
    if (!inRange(entrant))
        return refuse(Focus::Number);
    if (!isValidRound(round))
        return refuse(Focus::EditRound);
    // Giving is refused when the bye is already there, taking it back when there is none; each
    // case has its own message.
    if (hasBye(*entrant, *round) == giving)
        return refuse(Focus::None, giving ? 158 : 1112);
    return std::nullopt;
}

SpecialEditor::Outcome SpecialEditor::bye(std::optional<int> round, std::optional<int> entrant)
{
    followRecords();
    if (const std::optional<Outcome> refused = byeRefusal(round, entrant, true))
        return *refused;
    int index = 0;
    if (seatedAt(*round, *entrant, &index, true)) {
        // The opponent is released; the entrant's own entries become the bye below.
        const int a = table().value(*round, MatchTable::PlayerA, index);
        // The opponent is whoever sits in the other seat. With 12 and 30 at the table and a bye
        // for 30, seat A holds 12, so 12 is released.
        const int opponent = a == *entrant ? table().value(*round, MatchTable::PlayerB, index) : a;
        if (opponent >= 1 && opponent <= schedule().entrantCount()) {
            schedule().setOpponent(*round, opponent, 0);
            schedule().setMatchPoints(*round, opponent, 0);
        }
        for (int item = 1; item <= MatchTable::ItemCount; ++item)
            table().setValue(*round, item, index, 0);
    }
    const int points = m_work.header.byePoints;
    // Written after the table has been cleared, so the entrant is out of the seats before the
    // schedule calls the round a bye. The points come from the tournament header, not from the
    // form.
    schedule().setOpponent(*round, *entrant, ByeOpponent);
    schedule().setMatchPoints(*round, *entrant, points);
    if (isTeams())
        setTeamPlayersSchedule(*round, *entrant, ByeOpponent, points);
    return changed();
}

// Leaves the entrant with opponent 0 and no points, that is unpaired in the round; the seat given
// up for the bye does not come back.
SpecialEditor::Outcome SpecialEditor::unbye(std::optional<int> round, std::optional<int> entrant)
{
    followRecords();
    if (const std::optional<Outcome> refused = byeRefusal(round, entrant, false))
        return *refused;
    schedule().setOpponent(*round, *entrant, 0);
    schedule().setMatchPoints(*round, *entrant, 0);
    if (isTeams())
        setTeamPlayersSchedule(*round, *entrant, 0, 0);
    return changed();
}

// Takes a pairing apart by the table number the user sees, and only after a confirmation when both
// seats are filled.
SpecialEditor::Outcome SpecialEditor::clearTable(std::optional<int> round, std::optional<int> shownTable)
{
    followRecords();
    if (!modeIs(Mode::ReleasePairing))
        return {};
    if (!shownTable)
        return refuse(Focus::Table, 1111);
    if (!round)
        return refuse(Focus::EditRound, 1108);
    // The offset depends on the round, which is why a missing round is refused before this step.
    const int index = *shownTable - offset(*round);
    if (index < 1 || index > std::min(tableCapacity(), table().tableCount()) || !isValidRound(round))
        return refuse(Focus::None, 1110);
    const int a = table().value(*round, MatchTable::PlayerA, index);
    const int b = table().value(*round, MatchTable::PlayerB, index);
    // With a seat empty there is no match to release, so only the used mark is taken away. The
    // message is put together from the word for table or match, the shown number and message 1109.
    if (a < 1 || b < 1) {
        m_questions.beep();
        m_questions.message(1109,
                            m_catalogue.message(isTeams() ? 411 : 156) + QLatin1Char(' ') +
                                QString::number(*shownTable) + m_catalogue.message(1109),
                            Icon::Exclamation);
        table().setValue(*round, MatchTable::TableUsed, index, 0);
        if (isTeams())
            return {};
        return changed();
    }
    if (m_questions.message(1147, m_catalogue.message(1147), Icon::Question, Buttons::OkCancel) != Answer::Ok)
        return {};
    // After the cut there are fewer tables than the capacity tested above: with a cutSize of 8,
    // index 5 passes that test and is refused here.
    if (index > tablesInRound(*round))
        return refuse(Focus::None);
    releaseTable(*round, index);
    return changed();
}

// Stores the games in the match table and the opponents and points in the schedule. enter() must
// have checked that both entrants are given and in range, since they are dereferenced here, and
// must have set the seats.
void SpecialEditor::writeCodes(int round, int index, const Entry &entry)
{
    const TournamentHeader &h = m_work.header;
    const int wonA = entry.won1.value_or(0);
    const int wonB = entry.won2.value_or(0);
    const int drawn = entry.drawn.value_or(0);
    const int a = *entry.entrant1;
    const int b = *entry.entrant2;
    // For these players' events no games are stored: the table's items stay as they are, paired
    // stays true, and the entered points go to the schedule.
    const bool keepItems = !isTeams() && (h.tiebreakerSystem == 2 || (h.twoRoleScoring == 1 && wonA == 0 && wonB == 0));
    bool paired = true;
    if (!keepItems) {
        int items[3] = {wonA, wonB, drawn};
        // Drawn games without a win are stored with 99 for both players: 0, 0, 1 becomes 99, 99,
        // 1, which tableRow() and pick() recognise.
        if (wonA == 0 && wonB == 0 && drawn != 0 && !isTeams())
            items[0] = items[1] = 99;
        // Taken from the entered values, not the stored ones. A result of 0, 0, 0 leaves the match
        // open: the seats stay in the table, but the schedule gets opponent 0 and no points, even
        // if points were typed in.
        paired = wonA != 0 || wonB != 0 || drawn != 0;
        table().setValue(round, MatchTable::GamesWonA, index, items[0]);
        table().setValue(round, MatchTable::GamesWonB, index, items[1]);
        table().setValue(round, MatchTable::GamesDrawn, index, items[2]);
    }
    schedule().setOpponent(round, a, paired ? b : 0);
    schedule().setOpponent(round, b, paired ? a : 0);
    schedule().setMatchPoints(round, a, paired ? entry.points1.value_or(0) : 0);
    schedule().setMatchPoints(round, b, paired ? entry.points2.value_or(0) : 0);
}

// Takes over the entry fields. After the start point case come separate paths for team matches,
// players' tables and players' byes, and each tests its input before it writes.
SpecialEditor::Outcome SpecialEditor::enter(std::optional<int> round, const Entry &entry)
{
    followRecords();
    TournamentData &d = m_work;
    // Once start points have been carried, a players' event takes nothing but start points here,
    // and those only in the status mode. A team event can still enter matches in the other modes.
    if (d.roundStatus.startPointsCarried == 1 && (m_mode == Mode::ChangeStatus || !isTeams())) {
        if (m_mode == Mode::ChangeStatus && inRange(entry.entrant1)) {
            const int points = entry.points1.value_or(0);
            if (isTeams())
                d.teams[*entry.entrant1].startPoints = points;
            else
                d.players[*entry.entrant1].startPoints = points;
            // Not a change for the log line, but Cancel asks before undoing it.
            m_startPointsChanged = true;
            return Outcome{true, Focus::None};
        }
        return {};
    }
    if (m_mode != Mode::AddPairing && m_mode != Mode::EnterResults)
        return refuse(Focus::None, 708);
    const bool adding = m_mode == Mode::AddPairing;
    const int capacity = std::min(tableCapacity(), table().tableCount());
    // A missing table number counts as 0, which the paths below take for no table, as in the entry
    // that pick() makes for a bye.
    const int shown = entry.table.value_or(0);

    if (isTeams()) {
        const bool matchKnown = shown >= 1 && shown <= capacity;
        if (!matchKnown && adding)
            return refuse(Focus::Table);
        if (!isValidRound(round))
            return refuse(Focus::EditRound);
        if (!inRange(entry.entrant1))
            return refuse(Focus::Entrant1);
        // Without a second team this can only be a bye. Its points always become the header's
        // byePoints; message 1602 tells the user when another number was typed.
        if (!inRange(entry.entrant2)) {
            if (adding)
                return refuse(Focus::Entrant2);
            if (!hasBye(*entry.entrant1, *round))
                return refuse(Focus::Entrant1);
            if (entry.points1.value_or(0) != d.header.byePoints)
                m_questions.message(1602, m_catalogue.message(1602), Icon::Information);
            schedule().setMatchPoints(*round, *entry.entrant1, d.header.byePoints);
            return changed();
        }
        // A pairing needs a match to stand at.
        if (!matchKnown)
            return refuse(Focus::Table);
        if (*entry.entrant1 == *entry.entrant2)
            return refuse(Focus::None, 145);
        // Adding must not overwrite a match that stands there; in the results mode the same table
        // is meant to be written again.
        if (adding && table().isUsed(*round, shown))
            return refuse(Focus::Table);
        // A used table holds its own number as the mark, not just 1; table 6 holds 6. Other code
        // here tests it for 0 or for less than 1.
        table().setValue(*round, MatchTable::TableUsed, shown, shown);
        table().setValue(*round, MatchTable::PlayerA, shown, *entry.entrant1);
        table().setValue(*round, MatchTable::PlayerB, shown, *entry.entrant2);
        m_session.requestUnload({QStringLiteral("frmM1"), QStringLiteral("frmM2")});
        TeamBoards::derive(d, *round);
        writeCodes(*round, shown, entry);
        return changed();
    }

    if (shown > 0) {
        // A missing round gives index 0, which the next test refuses, so the round is dereferenced
        // only when it is there.
        const int index = round ? shown - offset(*round) : 0;
        if (index < 1 || index > capacity)
            return refuse(Focus::Table);
        if (!isValidRound(round))
            return refuse(Focus::EditRound);
        if (!inRange(entry.entrant1))
            return refuse(Focus::Entrant1);
        if (!inRange(entry.entrant2))
            return refuse(Focus::Entrant2);
        if (*entry.entrant1 == *entry.entrant2) {
            m_questions.beep();
            m_questions.message(145, m_catalogue.message(145), Icon::Exclamation);
            return {};
        }
        if (adding && table().isUsed(*round, index))
            return refuse(Focus::Table);
        // Tested before the first write, so a refused result leaves the table and the schedule
        // untouched.
        if (d.header.singleElimination && entry.won1.value_or(0) == 7) {
            m_questions.message(592, m_catalogue.message(592), Icon::Information);
            return {};
        }
        table().setValue(*round, MatchTable::TableUsed, index, index);
        table().setValue(*round, MatchTable::PlayerA, index, *entry.entrant1);
        table().setValue(*round, MatchTable::PlayerB, index, *entry.entrant2);
        writeCodes(*round, index, entry);
        return changed();
    }
    if (adding)
        return refuse(Focus::None);
    if (!isValidRound(round))
        return refuse(Focus::EditRound);
    // No table was given, so what can be meant is a correction of a bye. Unlike a team's, a
    // player's bye takes the points as entered.
    if (inRange(entry.entrant1) && hasBye(*entry.entrant1, *round))
        schedule().setMatchPoints(*round, *entry.entrant1, entry.points1.value_or(0));
    return changed();
}

// Checks the whole edit, lays it onto the session's records and writes the files as one unit.
// Stopped means that the user has something to put right or the edit was given up, Failed that
// writing failed; the callers leave the window only on Saved.
SpecialEditor::SaveOutcome SpecialEditor::saveAndExit(std::optional<int> editRound)
{
    // The checks see the round as the records hold it now, with the edit.
    followRecords();
    if (m_clash)
        return giveUpClashingEdit();
    // Nothing edited: the records stand as the files and the other windows
    // hold them, and nothing is written (a tournament only read stays so).
    if (!hasUnsavedChanges()) {
        startAfresh();
        return SaveOutcome::Saved;
    }
    const TournamentData &w = m_work;
    const int capacity = std::min(tableCapacity(), table().tableCount());
    const int current = std::min({w.roundStatus.currentRound, table().roundCount(), schedule().roundCount()});
    // Each round up to the current one must have its first table in use. This catches a round
    // whose pairings were all taken away, and one that was never filled from table 1.
    for (int r = 1; r <= current; ++r) {
        if (table().value(r, MatchTable::TableUsed, 1) != 0)
            continue;
        m_questions.beep();
        const QString first = isTeams() ? m_catalogue.message(411) + QStringLiteral(" 1")
                                        : m_catalogue.message(156) + QLatin1Char(' ') + QString::number(offset(r) + 1);
        m_questions.message(1104, first + m_catalogue.message(1104) + QString::number(r), Icon::Exclamation);
        return SaveOutcome::Stopped;
    }
    // Only completed rounds need a result at each used table. With 3 rounds completed and round 4
    // running, rounds 1 to 3 are tested and round 4 may still have open matches.
    for (int r = 1; r <= std::min(w.roundStatus.roundsCompleted, current); ++r) {
        for (int t = 1; t <= capacity; ++t) {
            if (!table().isUsed(r, t) || table().hasResult(r, t))
                continue;
            m_questions.beep();
            m_questions.message(1139,
                                m_catalogue.message(1139) + QString::number(r) + m_catalogue.message(1140) +
                                    QString::number(t + offset(r)) + QLatin1Char('\r') + m_catalogue.message(1141),
                                Icon::Exclamation);
            return SaveOutcome::Stopped;
        }
    }
    // unpaired() is asked only for a valid round. Leaving entrants without a match is allowed, but
    // the preset answer is Cancel, so it has to be chosen.
    if (isValidRound(editRound) && !unpaired(*editRound).isEmpty() &&
        m_questions.message(1142, m_catalogue.message(1142), Icon::Question, Buttons::OkCancel, {}, Answer::Cancel) !=
            Answer::Ok)
        return SaveOutcome::Stopped;

    // Only what the edit changed goes onto the records as they are now;
    // the transaction puts them back when the files are not written.
    TournamentData &d = m_session.mutableData();
    // Must exist before the edit is laid onto the records, because restore() brings back the state
    // from before that step.
    ChangeTransaction transaction(m_session);
    const PodTable podsBefore = d.pods;
    // The edit is laid a second time, now onto the live records. A clash found here means that
    // they may be partly changed, so they are restored before the edit is given up.
    if (const std::optional<EditedElements::Clash> clash = EditedElements::lay(m_base, m_work, d)) {
        transaction.restore();
        m_clash = clash;
        return giveUpClashingEdit();
    }
    TournamentFiles::countPlayerStatus(d);
    QList<ChangeTransaction::File> files = {ChangeTransaction::File::Players};
    if (isTeams())
        files << ChangeTransaction::File::Teams;
    files << ChangeTransaction::File::MatchTables << ChangeTransaction::File::Schedules;
    // The pods file joins the save only when the edit really changed the pods, which is why a copy
    // was kept above.
    if (d.pods != podsBefore)
        files << ChangeTransaction::File::Pods;
    // The edited records, the removal of the current round's journals (the
    // records hold their results, and a result cleared or changed here must
    // not come back from them), the recounted rounds and the standings are
    // one unit.
    Status saved = Status::success();
    {
        // The braces end the unit before the failure is dealt with below, while saved outlives it.
        // Each step runs only if the one before succeeded, and commit() comes last.
        SaveUnit unit(m_session);
        saved = transaction.save(files);
        // Copied after the edited players have been written, so the comparison below finds just
        // what recomputing the standings changed and saves the file again only for that.
        const NumberedList<PlayerRecord> playersWritten = d.players;
        if (saved) {
            m_session.bookkeeping().removeJournals(d.roundStatus.currentRound);
            saved = m_session.bookkeeping().updateRoundStatus();
        }
        if (saved) {
            // The players' points follow the edited round; the players' file
            // holds them as the records do.
            m_session.recomputeStandings();
            // The points the edit changed are the edit's: written with it.
            if (!(d.players == playersWritten))
                saved = m_session.savePlayers();
        }
        if (saved)
            saved = unit.commit();
    }
    if (!saved) {
        // The edit stays in the editor, the records are what the files hold.
        transaction.restore();
        emit m_session.dataChanged();
        m_questions.message(0, m_session.notSavedText(saved.failure()), Icon::Critical);
        // Left unfinished so that the next opening gives the files the edit
        // (as just told): the edit is saved as far as the organiser is
        // concerned, and the editor leaves as after its save, holding
        // nothing that a closing would call unsaved.
        if (saved.failure().unfinishedSave && saved.failure().endsAsSaved.value_or(false)) {
            unloadViews();
            startAfresh();
            return SaveOutcome::Saved;
        }
        return SaveOutcome::Failed;
    }
    // The log line is extra: a failure to write it does not turn the finished save into a failed
    // one.
    if (m_changed)
        (void)m_session.appendLog(QStringLiteral("ZRL Editor used "));
    m_session.refreshStatus();
    // The results windows are among the views: each is asked once.
    unloadViews();
    startAfresh();
    return SaveOutcome::Saved;
}

// Tells the user whose change got in the way and drops the edit. It needs m_clash to be set, and
// it answers Stopped, so the editor stays open on the current records.
SpecialEditor::SaveOutcome SpecialEditor::giveUpClashingEdit()
{
    // Copied because startAfresh() below clears m_clash. The names are read from m_work before
    // that call for the same reason.
    const EditedElements::Clash clash = *m_clash;
    OvertakenWork::Element element = OvertakenWork::Element::Round;
    QString name;
    switch (clash.kind) {
    case EditedElements::Clash::Kind::Round:
        break;
    case EditedElements::Clash::Kind::Player:
        element = OvertakenWork::Element::Player;
        name = m_work.players[clash.number].displayName;
        break;
    case EditedElements::Clash::Kind::Team:
        element = OvertakenWork::Element::Team;
        name = m_work.teams[clash.number].name;
        break;
    case EditedElements::Clash::Kind::Pod:
        element = OvertakenWork::Element::Pod;
        break;
    }
    // Told by what happened: a round whose pairing was deleted (and not
    // paired again) as such, else the element changed.
    const bool roundDeleted =
        clash.kind == EditedElements::Clash::Kind::Round && m_session.data().roundStatus.currentRound < clash.number;
    // The other window's save stands: the edit starts afresh from it.
    startAfresh();
    m_questions.beep();
    m_questions.message(0,
                        roundDeleted ? OvertakenWork::editRoundDeleted(clash.number, isJapanese())
                                     : OvertakenWork::editOvertaken(element, clash.number, name, isJapanese()),
                        Icon::Exclamation);
    return SaveOutcome::Stopped;
}

// Picks the language of the texts that are built in code and do not come from the message
// catalogue.
bool SpecialEditor::isJapanese() const
{
    return m_session.context().language == 2;
}

// Does more than answer: on true the user has been told and the edit is already thrown away, so
// the caller has only to leave.
bool SpecialEditor::editCannotBeSaved()
{
    // After a save left unfinished nothing can be saved until the
    // tournament is opened again: offering to save the edit would only stop
    // the window's leaving, again and again.
    if (!hasUnsavedChanges() || !m_session.hasUnfinishedSave())
        return false;
    m_questions.beep();
    m_questions.message(0, SaveMessages::workGoesUnsaved(isJapanese()), Icon::Exclamation);
    discard();
    return true;
}

// True means that the window may go. OK to the question saves, and a save that stops or fails
// keeps the window open; the other answer throws the edit away.
bool SpecialEditor::cancel(std::optional<int> editRound)
{
    if (editCannotBeSaved()) {
        unloadViews();
        return true;
    }
    if (hasUnsavedChanges()) {
        if (m_questions.message(1005, m_catalogue.message(1005), Icon::Question, Buttons::OkCancel) == Answer::Ok)
            return saveAndExit(editRound) == SaveOutcome::Saved;
        discard();
    }
    unloadViews();
    return true;
}

// Like cancel(), but for the closing of the window: when the user declines to save, the edit is
// left as it is and no views are asked to unload.
bool SpecialEditor::mayClose(std::optional<int> editRound)
{
    if (!hasUnsavedChanges() || editCannotBeSaved())
        return true;
    if (m_questions.message(1005, m_catalogue.message(1005), Icon::Question, Buttons::OkCancel) == Answer::Ok)
        return saveAndExit(editRound) == SaveOutcome::Saved;
    return true;
}

void SpecialEditor::discard()
{
    startAfresh();
}

// Asks the windows that show results, matches and standings to close, so that they do not go on
// showing the old state. The list is shorter than the one in begin(), which also closes the player
// and pairing windows.
void SpecialEditor::unloadViews()
{
    QStringList views = {QStringLiteral("frmResult"), QStringLiteral("frmResult3"),  QStringLiteral("frmResult4"),
                         QStringLiteral("vis_sp"),    QStringLiteral("frmStilling"), QStringLiteral("frmM1"),
                         QStringLiteral("frmM2")};
    if (isTeams())
        views << QStringLiteral("frmTeam3");
    m_session.requestUnload(views);
}

} // namespace scv
