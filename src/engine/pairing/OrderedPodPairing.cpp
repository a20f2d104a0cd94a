/*
 * Lets the pairs of one pod of the current round be rearranged by hand and then writes them into
 * the match tables and the schedule. The path runs from load through showPod to fillRows, which
 * copies the shown pod into rows; pair and reset change those rows alone, and the records stay as
 * they are until save calls writeRows. Along with the rows, fillRows keeps a picture of the
 * records, and save compares it with the records of the moment, so that work done in another
 * window is not written over. The rows hold player numbers, which may shift meanwhile;
 * followIdentities translates them before save uses them as indexes.
 */
#include "pairing/OrderedPodPairing.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "common/SortedList.h"
#include "files/TournamentData.h"
#include "pairing/RoundSnapshot.h"
#include "ports/Questions.h"
#include "ports/RandomSource.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <vector>

namespace scv {

namespace {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

// Bounded both by the pairs the players can form and by the tables held: 9 players and 20 tables
// give 4. The floor of 0 matters to writeRows, which sizes its vectors from this value.
int tableLimit(const TournamentData &d)
{
    return std::max(0, std::min(d.playerCount() / 2, d.matches.tableCount()));
}

// Both tables are checked because the methods here read match tables and schedule with the same
// round number. Round 0, when nothing is paired, fails.
bool holdsRound(const TournamentData &d, int round)
{
    return round >= 1 && round <= d.matches.roundCount() && round <= d.schedule.roundCount();
}

// True when the number can index both the player records and the schedule. An empty seat, held as
// 0, fails, so callers use this as their guard before indexing.
bool isPlayer(const TournamentData &d, int player)
{
    return player >= 1 && player <= d.playerCount() && player <= d.schedule.entrantCount();
}

} // namespace

// The checks build on each other: data is read only once the session is known to be open, and
// tables only once the round is known to be held. An empty result means the command may go ahead.
std::optional<LauncherRefusal> OrderedPodPairing::refusal(const TournamentSession &session)
{
    if (!session.isOpen())
        return LauncherRefusal{1, false, false};
    const TournamentData &d = session.data();
    const RoundStatus &rs = d.roundStatus;
    // Equal numbers mean that no paired round is waiting for results: with 3 rounds completed, the
    // current round must be another one for its pairs to be changed.
    if (rs.currentRound == rs.roundsCompleted || !holdsRound(d, rs.currentRound))
        return LauncherRefusal{855, true, true};
    const int round = rs.currentRound;
    for (int t = 1; t <= tableLimit(d); ++t) {
        if (!d.matches.isUsed(round, t))
            continue;
        const int a = d.matches.value(round, MatchTable::PlayerA, t);
        const int b = d.matches.value(round, MatchTable::PlayerB, t);
        // A pair must lie within one pod, since save writes the rows of a single pod. Players of
        // pods 1 and 2 at the same table refuse the whole command.
        if (isPlayer(d, a) && isPlayer(d, b) && d.players[a].podNumber != d.players[b].podNumber)
            return LauncherRefusal{857, true, true};
    }
    return std::nullopt;
}

// Asks more than refusal does: the tournament must also be no team event and still have draftPods
// at 1. mayClose uses it to tell whether a window whose save was overtaken has anything left to
// show.
bool OrderedPodPairing::stillApplies(const TournamentSession &session)
{
    return session.isOpen() && session.data().header.teamEvent < 1 && session.data().roundStatus.draftPods == 1 &&
           !refusal(session);
}

void OrderedPodPairing::notify(const TournamentSession &session, Questions &questions,
                               const MessageCatalogue &catalogue)
{
    const TournamentData &d = session.data();
    const int round = d.roundStatus.currentRound;
    bool results = d.roundStatus.resultsRound == round;
    // The loop ends at the first used table with a result, and does not start when the status
    // already names this round, so message 856 comes at most once.
    for (int t = 1; t <= tableLimit(d) && !results && holdsRound(d, round); ++t)
        results = d.matches.isUsed(round, t) && d.matches.hasResult(round, t);
    if (results)
        questions.message(856, catalogue.message(856), Icon::Information);
    for (const PlayerRecord &p : d.players) {
        // The status field is compared with a round number here and with PlayerStatus::Active in
        // isActive. One match is enough for the notice, so the loop stops there.
        if (p.status == round) {
            questions.message(858, catalogue.message(858), Icon::Information);
            break;
        }
    }
}

OrderedPodPairing::OrderedPodPairing(TournamentSession &session, Questions &questions,
                                     const MessageCatalogue &catalogue, RandomSource &random)
    : m_session(session), m_questions(questions), m_catalogue(catalogue), m_random(random)
{
    // Taken once and kept for the life of the window. save compares it with the session's current
    // round to find out that the round was completed, deleted or replaced meanwhile.
    m_round = session.data().roundStatus.currentRound;
}

QString OrderedPodPairing::message(int number) const
{
    return m_catalogue.message(number);
}

int OrderedPodPairing::podCount() const
{
    return m_session.data().pods.count();
}

QString OrderedPodPairing::nameOf(int player) const
{
    const TournamentData &d = m_session.data();
    return player >= 1 && player <= d.playerCount() ? d.players[player].displayName : QString();
}

int OrderedPodPairing::pointsOf(int player) const
{
    const TournamentData &d = m_session.data();
    return player >= 1 && player <= d.playerCount() ? d.players[player].points : 0;
}

bool OrderedPodPairing::isActive(int player) const
{
    const TournamentData &d = m_session.data();
    return isPlayer(d, player) && d.players[player].status == PlayerStatus::Active;
}

bool OrderedPodPairing::hasAwardedBye(int player) const
{
    // awardedByes works as the last round covered, not as a mark for one round: with 2, the player
    // has an awarded bye in rounds 1 and 2 and none in round 3. The number is not checked here, so
    // callers must pass a valid player.
    return m_session.data().players[player].awardedByes >= m_round;
}

bool OrderedPodPairing::hasBye(int player) const
{
    const TournamentData &d = m_session.data();
    return holdsRound(d, m_round) && isPlayer(d, player) && d.schedule.opponent(m_round, player) == ByeOpponent;
}

// Gives the first round whose pairings count as earlier meetings or byes. With a pod start of 4
// and no cut, it is 4 when m_previousPods is set and 1 otherwise; a cut after round 5 makes it 6
// in the latter case.
int OrderedPodPairing::meetingStart() const
{
    const TournamentData &d = m_session.data();
    const int podStart = d.pods.count() >= 1 ? d.pods.item(1, PodTable::Extra) : 0;
    if (podStart < 2)
        return 1;
    if (m_previousPods)
        return podStart;
    return d.roundStatus.cutRound > 0 ? d.roundStatus.cutRound + 1 : 1;
}

// Returns the earliest completed round in which the schedule gives b as a's opponent, or 0 for
// none, so the result also serves as a yes or no. The current round is left out, so players who
// sit together now do not count as having met.
int OrderedPodPairing::metIn(int a, int b) const
{
    const TournamentData &d = m_session.data();
    if (!isPlayer(d, a))
        return 0;
    const int last = std::min(d.roundStatus.roundsCompleted, d.schedule.roundCount());
    for (int r = meetingStart(); r <= last; ++r)
        if (d.schedule.opponent(r, a) == b)
            return r;
    return 0;
}

// One counted player without a bye settles the answer as false, and so does a pod with nobody to
// count. With activeOnly, a dropped player without a bye is passed over, so the two settings can
// differ for the same pod.
bool OrderedPodPairing::isByedOnly(int pod, bool activeOnly) const
{
    const TournamentData &d = m_session.data();
    int counted = 0;
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
        const int p = d.pods.seat(pod, seat);
        if (!isPlayer(d, p) || (activeOnly && !isActive(p)))
            continue;
        if (!hasBye(p))
            return false;
        ++counted;
    }
    return counted > 0;
}

bool OrderedPodPairing::anyByedOnlyPod(bool activeOnly) const
{
    for (int pod = 1; pod <= podCount(); ++pod)
        if (isByedOnly(pod, activeOnly))
            return true;
    return false;
}

// The used table of the round where the player is A or B; 0 for none.
int OrderedPodPairing::tableOf(int player) const
{
    const TournamentData &d = m_session.data();
    if (!holdsRound(d, m_round))
        return 0;
    for (int t = 1; t <= tableLimit(d); ++t)
        if (d.matches.isUsed(m_round, t) && (d.matches.value(m_round, MatchTable::PlayerA, t) == player ||
                                             d.matches.value(m_round, MatchTable::PlayerB, t) == player))
            return t;
    return 0;
}

void OrderedPodPairing::load(bool previousPodsBoxTicked)
{
    const TournamentData &d = m_session.data();
    const int podStart = d.pods.count() >= 1 ? d.pods.item(1, PodTable::Extra) : 0;
    m_previousPods = false;
    // The question is put only when the pods start at round 2 or later, and a ticked box answers
    // it beforehand. The answer must be known before pairing, as meetingStart depends on it.
    if (podStart >= 2) {
        m_previousPods = previousPodsBoxTicked ||
                         m_questions.message(557, message(557), Icon::Question, Buttons::YesNo) == Answer::Yes;
    }
    // Must be cleared before showPod, which otherwise offers to save the rows of a pod shown
    // earlier.
    m_changed = false;
    m_nextByedShown = anyByedOnlyPod(false);
    (void)showPod(1);
}

// Flattens what the records say of the shown pod into one list, so that two moments can be
// compared with a plain inequality. The first two entries are the round numbers, which save skips
// with mid(2) when only the pairs matter.
QList<quint64> OrderedPodPairing::shownPodAsRecorded() const
{
    const TournamentData &d = m_session.data();
    // A player as who he is; a number that names nobody as itself.
    const auto who = [&d](int player) -> quint64 {
        // Players are recorded by identity, so a mere renumbering of the players leaves the list
        // equal, while another person under the same number changes it.
        if (player >= 1 && player <= d.playerCount() && d.players[player].identity.isSet())
            return d.players[player].identity.value;
        return quint64(std::max(player, 0));
    };
    QList<quint64> recorded{quint64(d.roundStatus.currentRound), quint64(d.roundStatus.roundsCompleted)};
    if (m_pod < 1 || m_pod > podCount())
        return recorded;
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
        const int p = d.pods.seat(m_pod, seat);
        recorded << who(p);
        if (!isPlayer(d, p))
            continue;
        const int t = tableOf(p);
        // The table number and both sides are recorded in their order, so a pair moved to another
        // table or with A and B exchanged counts as a change too.
        recorded << quint64(t) << (t > 0 ? who(d.matches.value(m_round, MatchTable::PlayerA, t)) : 0)
                 << (t > 0 ? who(d.matches.value(m_round, MatchTable::PlayerB, t)) : 0) << (hasBye(p) ? 1 : 0);
    }
    return recorded;
}

// Works in two passes: the first only looks for players who are gone and returns false with the
// rows untouched, the second renumbers them once everybody has been found.
bool OrderedPodPairing::followIdentities()
{
    const TournamentData &d = m_session.data();
    const auto now = [&](int then) {
        // A number without a recorded identity cannot be looked up and is kept as it is; for the
        // others, 0 means the person is no longer enrolled.
        if (then < 1 || then >= m_identities.size() || !m_identities[then].isSet())
            return then;
        return d.playerNumberOf(m_identities[then]);
    };
    QStringList gone;
    for (const Row &row : m_rows) {
        // The opponent counts only in a cell that shows one. Paired players appear twice, in their
        // own row and in their partner's, hence the test that names them once.
        for (const int then : {row.player, row.cell == Cell::Opponent ? row.opponent : 0}) {
            if (then > 0 && now(then) == 0 && !gone.contains(m_namesThen.value(then)))
                gone << m_namesThen.value(then);
        }
    }
    if (!gone.isEmpty()) {
        OvertakenWork::tellEntrantsGone(m_questions, gone, m_catalogue.language() == MessageCatalogue::Japanese);
        return false;
    }
    for (Row &row : m_rows) {
        row.player = row.player > 0 ? now(row.player) : row.player;
        row.opponent = row.opponent > 0 ? now(row.opponent) : row.opponent;
    }
    // The lists are indexed by player number, with a placeholder at 0. They must be taken again as
    // soon as the rows carry the new numbers, or the next call would translate those through the
    // old numbering.
    m_identities.clear();
    m_namesThen.clear();
    for (int p = 0; p <= d.playerCount(); ++p) {
        m_identities << (p >= 1 ? d.players[p].identity : RecordIdentity{});
        m_namesThen << (p >= 1 ? d.players[p].displayName : QString());
    }
    return true;
}

// The pod's active players by points, equal points in a new random order.
void OrderedPodPairing::fillRows()
{
    const TournamentData &d = m_session.data();
    // This record and the snapshot below are the baseline for save. They have to be taken together
    // with the rows, otherwise a change made in between would go unnoticed.
    m_shownWhenTaken = shownPodAsRecorded();
    QList<int> seated;
    for (int seat = 1; m_pod >= 1 && m_pod <= podCount() && seat <= PodTable::MaxSeats; ++seat)
        seated << d.pods.seat(m_pod, seat);
    m_besideWhenTaken = RoundSnapshot::of(d, m_round, seated);
    m_identities.clear();
    m_namesThen.clear();
    for (int p = 0; p <= d.playerCount(); ++p) {
        m_identities << (p >= 1 ? d.players[p].identity : RecordIdentity{});
        m_namesThen << (p >= 1 ? d.players[p].displayName : QString());
    }
    m_rows = Rows{};
    SortedList order;
    std::vector<int> seen;
    for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
        const int p = d.pods.seat(m_pod, seat);
        // isActive also rejects empty seats, and a player found at two seats gets one row.
        if (!isActive(p) || std::find(seen.begin(), seen.end(), p) != seen.end())
            continue;
        seen.push_back(p);
        // The key is two digits of points followed by two random digits: 9 points with a random 7
        // give "0907", 12 points give "1207". The leading zeros keep 9 below 12 when keys are
        // compared as text.
        order.add(QString::number(d.players[p].points).rightJustified(2, QLatin1Char('0')) +
                      QString::number(1 + m_random.nextBelow(99)).rightJustified(2, QLatin1Char('0')),
                  p);
    }
    for (int n = 1; n <= order.count() && n <= PodTable::MaxSeats; ++n) {
        const int p = order.itemDataDescending(n);
        if (hasAwardedBye(p))
            continue; // his row stays empty
        // Rows are filled by rank, so a skipped player leaves a gap instead of moving the others
        // up. The gap has player 0, which the later steps pass over.
        Row &row = m_rows[std::size_t(n - 1)];
        row.player = p;
        if (hasBye(p)) {
            row.cell = Cell::Bye;
        } else if (const int t = tableOf(p)) {
            const int a = d.matches.value(m_round, MatchTable::PlayerA, t);
            const int b = d.matches.value(m_round, MatchTable::PlayerB, t);
            // The row takes whoever sits on the other side. A table with one side vacant gives
            // opponent 0 and an empty cell.
            row.opponent = a == p ? b : a;
            row.cell = row.opponent >= 1 ? Cell::Opponent : Cell::Empty;
        }
    }
}

bool OrderedPodPairing::showPod(std::optional<int> pod)
{
    if (!pod || *pod < 1 || *pod > podCount())
        return false;
    m_warning.clear();
    // The offer to save must come before m_pod takes its new value, because save writes the pod
    // that m_pod names. Cancel drops the drags.
    if (m_pod >= 1 && m_changed) {
        if (m_questions.message(828, message(828), Icon::Question, Buttons::OkCancel, {}, Answer::Cancel) ==
            Answer::Ok) {
            (void)save();
        }
        m_changed = false;
    }
    m_pod = *pod;
    fillRows();
    return true;
}

// first and last are row numbers from 1 to 8, not player numbers, and may come in either order.
// Rows without a player cannot be paired.
void OrderedPodPairing::pair(int first, int last)
{
    m_changed = true;
    if (first < 1 || first > 8 || last < 1 || last > 8 || first == last)
        return;
    Row &upper = m_rows[std::size_t(first - 1)];
    Row &lower = m_rows[std::size_t(last - 1)];
    const int a = upper.player;
    const int b = lower.player;
    if (a < 1 || b < 1)
        return;
    // Players who have already met are not paired: both rows become empty and the warning names
    // the earlier round.
    if (const int round = metIn(a, b)) {
        m_questions.beep();
        m_warning = QString::number(a) + QLatin1Char(' ') + nameOf(a) + message(823) + QString::number(b) +
                    QLatin1Char(' ') + nameOf(b) + message(824) + QString::number(round);
        upper.cell = lower.cell = Cell::Empty;
        upper.opponent = lower.opponent = 0;
    } else {
        upper.cell = lower.cell = Cell::Opponent;
        upper.opponent = b;
        lower.opponent = a;
    }
    // Frees the former partners. With rows 1 and 2 paired and rows 3 and 4 paired, pair(1, 3)
    // leaves 2 and 4 pointing at players who have moved, so both are emptied. This is also needed
    // after a refused pair, since its two rows were emptied.
    for (int r = 1; r <= 8; ++r) {
        Row &row = m_rows[std::size_t(r - 1)];
        if (r != first && r != last && row.cell == Cell::Opponent && (row.opponent == a || row.opponent == b)) {
            row.cell = Cell::Empty;
            row.opponent = 0;
        }
    }
}

void OrderedPodPairing::reset()
{
    int pairs = 0;
    int byes = 0;
    for (const Row &row : m_rows) {
        if (row.player < 1)
            continue;
        pairs += row.cell == Cell::Opponent ? 1 : 0;
        byes += row.cell == Cell::Bye || row.cell == Cell::MarkedBye ? 1 : 0;
    }
    // Goes back only when no pair is shown or more than one row has a bye; two pairs and one bye
    // lead to message 556 instead. The byes are read from the records again, so a "*Bye*" mark
    // does not survive.
    if (pairs == 0 || byes > 1) {
        for (Row &row : m_rows) {
            row.opponent = 0;
            row.cell = row.player >= 1 && hasBye(row.player) ? Cell::Bye : Cell::Empty;
        }
        return;
    }
    m_questions.beep();
    m_questions.message(556, message(556), Icon::None);
}

void OrderedPodPairing::showNextByedPod()
{
    const int pods = podCount();
    if (pods < 1) {
        m_questions.beep();
        return;
    }
    // A pod number of 0, before a pod is shown, starts the search from pod 1.
    const int from = std::clamp(m_pod, 1, pods);
    for (int step = 1; step < pods; ++step) {
        // Walks once round the other pods: with 4 pods and pod 3 shown it tries 4, 1 and 2. The
        // shown pod is not tried, so a single pod leads straight to message 476.
        const int pod = (from - 1 + step) % pods + 1;
        if (isByedOnly(pod, true)) {
            (void)showPod(pod);
            return;
        }
    }
    m_questions.message(476, message(476), Icon::Information);
}

// The shown pod's rows written into the round, row 1 first. False with the
// reason when a pair finds no table; the caller then restores the round.
bool OrderedPodPairing::writeRows(QString &failure)
{
    TournamentData &d = m_session.mutableData();
    MatchTable &matches = d.matches;
    ScheduleTable &schedule = d.schedule;
    const int round = m_round;
    const int tables = tableLimit(d);
    // Both are indexed by table number, with entry 0 unused. They tell the cleanup at the end
    // which tables this call cleared and which it gave a new pair.
    std::vector<bool> emptied(std::size_t(tables) + 1, false);
    std::vector<bool> filled(std::size_t(tables) + 1, false);
    // Clears players and results but leaves TableUsed alone. A later pair can still take the
    // table, and the last loop frees it if none does.
    const auto clearTable = [&](int t) {
        for (int item = MatchTable::PlayerA; item <= MatchTable::GamesDrawn; ++item)
            matches.setValue(round, item, t, 0);
        emptied[std::size_t(t)] = true;
    };
    // Acts only while the schedule still names the former opponent, so a new opponent written by
    // an earlier row is not wiped out.
    const auto unpairFrom = [&](int player, int former) {
        if (isPlayer(d, player) && schedule.opponent(round, player) == former) {
            schedule.setOpponent(round, player, 0);
            schedule.setMatchPoints(round, player, 0);
        }
    };
    // Works on a copy, because partners' rows are blanked once their pair is dealt with, while
    // m_rows must keep the drags for the screen if the save fails.
    Rows rows = m_rows;
    for (Row &row : rows) {
        const int p = row.player;
        if (!isPlayer(d, p))
            continue;
        // A row without an opponent becomes a bye with its points. If the player sat at a table,
        // that table is dissolved first and the other player loses both opponent and match points,
        // or the schedule would still pair the two.
        if (row.cell != Cell::Opponent || !isPlayer(d, row.opponent)) {
            if (const int t = tableOf(p)) {
                const int a = matches.value(round, MatchTable::PlayerA, t);
                const int other = a == p ? matches.value(round, MatchTable::PlayerB, t) : a;
                if (isPlayer(d, other)) {
                    schedule.setOpponent(round, other, 0);
                    schedule.setMatchPoints(round, other, 0);
                }
                clearTable(t);
            }
            schedule.setOpponent(round, p, ByeOpponent);
            schedule.setMatchPoints(round, p, d.header.byePoints);
            continue;
        }
        const int q = row.opponent;
        // A pair the drags left as it stands keeps its table, its result and
        // the points it gave.
        bool standing = false;
        for (int t = 1; t <= tables && !standing; ++t) {
            const int a = matches.value(round, MatchTable::PlayerA, t);
            const int b = matches.value(round, MatchTable::PlayerB, t);
            standing = matches.isUsed(round, t) && ((a == p && b == q) || (a == q && b == p));
        }
        if (standing) {
            // The partner's row is blanked so that the same pair is not handled a second time from
            // the other side.
            for (Row &other : rows)
                if (&other != &row && other.player == q)
                    other = Row{};
            continue;
        }
        int target = 0;
        for (int t = 1; t <= tables; ++t) {
            // Leftover values of unused tables are zeroed because the search for a free table
            // below goes by PlayerA being 0.
            if (!matches.isUsed(round, t)) {
                for (int item = MatchTable::PlayerA; item <= MatchTable::GamesDrawn; ++item)
                    matches.setValue(round, item, t, 0);
                continue;
            }
            const int a = matches.value(round, MatchTable::PlayerA, t);
            const int b = matches.value(round, MatchTable::PlayerB, t);
            if (a != p && b != p && a != q && b != q)
                continue;
            // Their former opponents lose them; their own rows write them anew.
            for (int seated : {a, b}) {
                unpairFrom(seated, p);
                unpairFrom(seated, q);
            }
            clearTable(t);
            // The last table that held either player wins: with p at table 3 and q at table 5,
            // both are cleared and the pair goes to 5. Table 3 is then open to a later pair or
            // freed at the end.
            target = t;
        }
        for (int player : {p, q}) {
            schedule.setOpponent(round, player, 0);
            schedule.setMatchPoints(round, player, 0);
        }
        // Reached with target 0 when neither player had a table, for example after two byes. The
        // first table without a player A is taken, whether unused or emptied by an earlier row.
        for (int t = 1; t <= tables && target == 0; ++t)
            if (matches.value(round, MatchTable::PlayerA, t) == 0)
                target = t;
        if (target == 0) {
            failure = message(830);
            return false;
        }
        // The used mark is the table's own number, and 0 marks a free table.
        matches.setValue(round, MatchTable::TableUsed, target, target);
        matches.setValue(round, MatchTable::PlayerA, target, p);
        matches.setValue(round, MatchTable::PlayerB, target, q);
        filled[std::size_t(target)] = true;
        schedule.setOpponent(round, p, q);
        schedule.setOpponent(round, q, p);
        for (Row &other : rows)
            if (&other != &row && other.player == q)
                other = Row{};
    }
    // A table left without a pair is freed. Table 1 tells that the round is
    // paired: when it lost its pair, a pair of this pod moves there (another
    // pod's only when this pod placed none), so no used table is left empty.
    const auto seated = [&](int t) {
        return matches.value(round, MatchTable::PlayerA, t) > 0 || matches.value(round, MatchTable::PlayerB, t) > 0;
    };
    if (tables >= 1 && !seated(1)) {
        int source = 0;
        for (int t = tables; t >= 2 && source == 0; --t)
            if (filled[std::size_t(t)])
                source = t;
        for (int t = tables; t >= 2 && source == 0; --t)
            if (matches.isUsed(round, t) && seated(t))
                source = t;
        if (source > 0) {
            // The result moves together with the players, so a pair of another pod loses nothing
            // by the move. With new pairs at tables 2 and 3, the one at 3 moves, as the search
            // runs downwards.
            for (int item = MatchTable::PlayerA; item <= MatchTable::GamesDrawn; ++item) {
                matches.setValue(round, item, 1, matches.value(round, item, source));
                matches.setValue(round, item, source, 0);
            }
            matches.setValue(round, MatchTable::TableUsed, 1, 1);
            emptied[std::size_t(source)] = true;
        }
    }
    // Starts at 2, so table 1 keeps its mark even when no pair could be moved there. Tables that
    // are empty for other reasons are not touched.
    for (int t = 2; t <= tables; ++t)
        if (emptied[std::size_t(t)] && !seated(t))
            matches.setValue(round, MatchTable::TableUsed, t, 0);
    return true;
}

// The order of the checks matters: round and pod first, then whether the command still applies,
// then the players' numbers, then results and drops beside the window, and last the rules for
// unpaired players. Up to that point no record is changed. Overtaken means the records moved on,
// Stopped that a rule or an answer held the save back, Failed that the writing did not succeed.
OrderedPodPairing::SaveOutcome OrderedPodPairing::save()
{
    const TournamentData &d = m_session.data();
    // Another window paired the round anew, deleted it, changed the pairs of
    // this pod or the pod itself since its rows were filled: the drags would
    // be written over that work. Nothing is written; the pod is shown afresh.
    const bool roundGone = d.roundStatus.currentRound != m_round || d.roundStatus.roundsCompleted >= m_round;
    if (m_pod >= 1 && (roundGone || shownPodAsRecorded() != m_shownWhenTaken)) {
        m_questions.beep();
        const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
        // Told by what happened: the round's pairing deleted and left so;
        // the pod's pairs as they were, the round completed by results (or
        // other changes) told as they are (RoundSnapshot); or its pairing
        // changed.
        const QStringList beside = m_besideWhenTaken.changesIn(d, japanese);
        // Skips the two round numbers, so a round that was merely completed by results still
        // counts as having its pairs as taken, and the message can tell what did change.
        const bool pairsAsTaken =
            d.roundStatus.currentRound == m_round && shownPodAsRecorded().mid(2) == m_shownWhenTaken.mid(2);
        m_questions.message(0,
                            pairsAsTaken && !beside.isEmpty()
                                ? OvertakenWork::changedBeside(beside, !refusal(m_session), japanese)
                                : OvertakenWork::roundPairingBeside(m_round, true, d.roundStatus.currentRound,
                                                                    !refusal(m_session), japanese),
                            Icon::Exclamation);
        m_changed = false;
        m_warning.clear();
        // Filling the rows also renews the baseline, so the next save compares with what is shown
        // now. It needs a pod that still exists.
        if (!roundGone && m_pod <= podCount())
            fillRows();
        return SaveOutcome::Overtaken;
    }
    // Checked as the command's click would check now: a round it no longer
    // changes (players of two pods at a table), or a tournament changed to
    // Swiss pairing meanwhile, gets nothing of the drags.
    const bool podsGone = d.header.teamEvent >= 1 || d.roundStatus.draftPods != 1;
    const std::optional<LauncherRefusal> refused = refusal(m_session);
    if (m_pod >= 1 && (podsGone || refused)) {
        m_questions.beep();
        if (podsGone)
            m_questions.message(0,
                                OvertakenWork::pairingMethodChanged(
                                    m_round, false, m_catalogue.language() == MessageCatalogue::Japanese),
                                Icon::Exclamation);
        else
            m_questions.message(refused->message, message(refused->message),
                                refused->exclamation ? Icon::Exclamation : Icon::Information);
        m_changed = false;
        m_warning.clear();
        return SaveOutcome::Overtaken;
    }
    if (m_pod < 1 || m_pod > podCount() || !holdsRound(d, m_round)) {
        m_questions.beep();
        return SaveOutcome::Stopped;
    }
    // The rows' players by who they are: one no longer enrolled is named and
    // nothing is written; the pod shows its players as they stand.
    if (!followIdentities()) {
        m_changed = false;
        m_warning.clear();
        fillRows();
        return SaveOutcome::Overtaken;
    }
    // A result entered at a table of the pod, or one of its players dropped,
    // disqualified, deleted or entered again beside the window since its rows
    // were filled: the drags would be laid over that (a result erased, a
    // dropped player paired). Told in words; nothing is written, and the pod
    // is shown afresh.
    if (const QStringList beside = m_besideWhenTaken.changesIn(d, m_catalogue.language() == MessageCatalogue::Japanese);
        !beside.isEmpty()) {
        m_questions.beep();
        m_questions.message(
            0, OvertakenWork::changedBeside(beside, true, m_catalogue.language() == MessageCatalogue::Japanese),
            Icon::Exclamation);
        m_changed = false;
        m_warning.clear();
        fillRows();
        return SaveOutcome::Overtaken;
    }
    // The unpaired rows: no opponent (empty, "Bye" or "*Bye*").
    std::vector<Row *> unpaired;
    // The pointers lead into m_rows itself, so a mark set through them below shows in the rows,
    // even when the save is then stopped.
    for (Row &row : m_rows)
        if (row.player >= 1 && row.cell != Cell::Opponent)
            unpaired.push_back(&row);
    const int podStart = d.pods.item(1, PodTable::Extra);
    const int completed = std::min(d.roundStatus.roundsCompleted, d.schedule.roundCount());
    if (completed >= 1 && podStart >= 1) {
        bool marked = false;
        for (Row *row : unpaired) {
            const int awarded = d.players[row->player].awardedByes;
            for (int r = meetingStart(); r <= completed; ++r) {
                // Byes up to the awarded number are not held against the player: with awardedByes
                // 2, a bye in round 2 is passed over and one in round 3 marks the row. One such
                // bye is enough.
                if (r > awarded && d.schedule.opponent(r, row->player) == ByeOpponent) {
                    row->cell = Cell::MarkedBye;
                    row->opponent = 0;
                    marked = true;
                    break;
                }
            }
        }
        if (marked &&
            m_questions.message(474, message(474), Icon::Question, Buttons::OkCancel, {}, Answer::Cancel) != Answer::Ok)
            return SaveOutcome::Stopped;
    }
    QString prefix;
    if (unpaired.size() >= 2) {
        for (std::size_t i = 0; i < unpaired.size(); ++i) {
            for (std::size_t j = i + 1; j < unpaired.size(); ++j) {
                // Two unpaired players who have not met could still play each other, so the save
                // stops. With three unpaired rows, all three combinations must have met. Both
                // directions are asked because metIn reads only the schedule of its first player.
                if (metIn(unpaired[i]->player, unpaired[j]->player) == 0 &&
                    metIn(unpaired[j]->player, unpaired[i]->player) == 0) {
                    m_questions.beep();
                    m_questions.message(1686, message(1686), Icon::Exclamation);
                    return SaveOutcome::Stopped;
                }
            }
        }
        prefix = QString::number(unpaired.size()) + message(475) + QLatin1Char('\r');
        m_nextByedShown = true;
    }

    // Results that only the journals hold are read in first, so that the
    // tables this save leaves alone keep them; then the shown pod's pairs and
    // byes. The tables and the removal of the journals (lines of the pairs
    // this save took apart must not come back) are one unit.
    ChangeTransaction change(m_session);
    SaveUnit unit(m_session);
    Status saved = m_session.bookkeeping().settleJournals();
    QString failure;
    if (saved && !writeRows(failure)) {
        // Rows ahead of the failing one may already be written in the records, so they are taken
        // back before the message appears.
        change.restore();
        m_questions.beep();
        m_questions.message(830, failure, Icon::Critical);
        return SaveOutcome::Failed;
    }
    if (saved) {
        // The schedules are saved even if the match tables failed. Nothing counts as saved until
        // the unit is committed below.
        saved = m_session.saveMatchTables();
        saved.keepFirstFailure(m_session.saveSchedules());
        m_session.bookkeeping().removeJournals(m_round);
    }
    if (saved)
        saved = unit.commit();
    if (!saved) {
        // Files and records as they were; the drags stay on screen.
        change.restore();
        emit m_session.dataChanged();
        m_questions.message(0, m_session.notSavedText(saved.failure()), Icon::Critical);
        return SaveOutcome::Failed;
    }
    // Must come before the showPod call below, which would otherwise ask whether to save the drags
    // just written. That call refills the rows and the baseline from the saved round.
    m_changed = false;
    (void)m_session.appendLog(QStringLiteral("Ordered pairing round %1 Pod %2 ").arg(m_round).arg(m_pod));
    m_questions.message(822, prefix + message(822), Icon::Information);
    m_session.requestUnload({QStringLiteral("vis_sp"), QStringLiteral("frmM1"), QStringLiteral("frmM2"),
                             QStringLiteral("frmPbyPod"), QStringLiteral("search")});
    (void)showPod(m_pod);
    return SaveOutcome::Saved;
}

// True lets the window close. Cancel at the first question drops the drags and goes on to the
// check for pods with byes only; Cancel at the second keeps the window open.
bool OrderedPodPairing::mayClose()
{
    if (m_changed && m_pod >= 1) {
        if (m_questions.message(828, message(828), Icon::Question, Buttons::OkCancel, {}, Answer::Cancel) ==
            Answer::Ok) {
            // Told why nothing was saved, the window stays to show the pod,
            // unless the command would no longer open it at all.
            const SaveOutcome saved = save();
            // With the command no longer applicable there is no pod left to correct, so closing is
            // allowed. After the other unsuccessful outcomes the window stays.
            if (saved == SaveOutcome::Overtaken && !stillApplies(m_session))
                return true;
            if (saved != SaveOutcome::Saved)
                return false;
        }
        m_changed = false;
    }
    // Looks at all pods of the round, not just the shown one, and counts inactive players too. It
    // is asked even when nothing was changed here.
    if (anyByedOnlyPod(false)) {
        if (m_questions.message(819, message(819), Icon::Exclamation, Buttons::OkCancel, {}, Answer::Cancel) !=
            Answer::Ok)
            return false;
        (void)m_session.appendLog(QStringLiteral("Ordered Pod Pairing round %1 exited with bye'd pods ").arg(m_round));
    }
    return true;
}

} // namespace scv
