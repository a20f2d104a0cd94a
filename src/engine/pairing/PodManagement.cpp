/*
 * Keeps an editable picture of the pods beside the saved ones and writes it back as a whole. Seats
 * are held by player identity, and placeHeld() turns them into current player numbers, which the
 * editing methods work on, so changes made to the records elsewhere are followed. The marks, seat
 * numbers and list of unseated players run alongside and must be kept in step. open() fills
 * everything first; edits and makeNewPods() then change only this picture, apart from deleting a
 * round or setting the header override, until save() lays it onto the tournament or discard()
 * drops it.
 */
#include "pairing/PodManagement.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "pairing/PodMaking.h"
#include "pairing/PodSeats.h"
#include "ports/Questions.h"
#include "ports/RandomSource.h"
#include "session/PodCoverageList.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace scv {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

// No pods are read here; open() has to run before the seats and the free list mean anything.
PodManagement::PodManagement(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue,
                             RandomSource &random)
    : m_session(session), m_questions(questions), m_catalogue(catalogue), m_random(random)
{
}

QString PodManagement::message(int number) const
{
    return m_catalogue.message(number);
}

int PodManagement::activeCount() const
{
    int active = 0;
    for (const PlayerRecord &p : m_session.data().players)
        active += p.status == PlayerStatus::Active ? 1 : 0;
    return active;
}

// Needed for the texts of OvertakenWork and SaveMessages, which take the language as a flag
// instead of coming from the catalogue by number.
bool PodManagement::isJapanese() const
{
    return m_session.context().language == 2;
}

// Also tells the user when the answer is true, so callers just return without a message of their
// own.
bool PodManagement::tournamentOver()
{
    const TournamentData &d = m_session.data();
    if (d.roundStatus.roundsCompleted < d.header.rounds)
        return false;
    m_questions.beep();
    m_questions.message(261, message(261), Icon::Exclamation);
    return true;
}

// Pods and seats count from 1 in the arguments and from 0 in the stored arrays. A place outside
// the picture is simply unmarked.
bool PodManagement::marked(int pod, int seat) const
{
    if (pod < 1 || pod > int(m_marks.size()) || seat < 1 || seat > PodTable::MaxSeats)
        return false;
    return m_marks[std::size_t(pod - 1)][std::size_t(seat - 1)];
}

int PodManagement::seatNumber(int pod, int seat) const
{
    if (pod < 1 || pod > int(m_seatNumbers.size()) || seat < 1 || seat > PodTable::MaxSeats)
        return 0;
    return m_seatNumbers[std::size_t(pod - 1)][std::size_t(seat - 1)];
}

// Sized after m_pods, so placeHeld() has to have run before.
void PodManagement::numberSeatsInOrder()
{
    m_seatNumbers.assign(m_pods.size(), {1, 2, 3, 4, 5, 6, 7, 8});
}

// Keeps the player's identity together with whether he was active at this moment. placeHeld()
// needs the second part to tell a player who has dropped since from one who was already inactive
// when the saved pods were read. A number without a record gives an empty seat.
PodManagement::HeldSeat PodManagement::holdSeat(int player) const
{
    const TournamentData &d = m_session.data();
    if (!d.players.contains(player))
        return {};
    return HeldSeat{HeldEntrant::player(d, player), d.players[player].status == PlayerStatus::Active};
}

// Rebuilds m_pods completely from m_held, so a change made to m_pods alone is lost at the next
// call. A seat whose player can no longer sit becomes 0 in m_pods while m_held still names him;
// emptyGoneSeats() relies on that difference.
void PodManagement::placeHeld()
{
    const TournamentData &d = m_session.data();
    m_pods.assign(m_held.size(), Pod{});
    for (std::size_t pod = 0; pod < m_held.size(); ++pod) {
        for (std::size_t seat = 0; seat < PodTable::MaxSeats; ++seat) {
            const HeldSeat &held = m_held[pod][seat];
            const int now = held.who.isEmpty() ? 0 : held.who.numberNow(d);
            // One who left the tournament since he took the seat sits no more.
            if (now >= 1 && (!held.activeThen || d.players[now].status == PlayerStatus::Active))
                m_pods[pod][seat] = now;
        }
    }
}

// Finds the seats that are held but resolve to no player, clears them with their marks and returns
// the names for the message. Once cleared they are not reported again, so a second save can go on
// when the rest is in order.
QStringList PodManagement::emptyGoneSeats()
{
    placeHeld();
    QStringList gone;
    for (std::size_t pod = 0; pod < m_held.size(); ++pod) {
        for (std::size_t seat = 0; seat < PodTable::MaxSeats; ++seat) {
            HeldSeat &held = m_held[pod][seat];
            if (held.who.isEmpty() || m_pods[pod][seat] != 0)
                continue;
            gone << held.who.name.trimmed();
            held = HeldSeat{};
            m_marks[pod][seat] = false;
        }
    }
    return gone;
}

// Keeps one entry per player, found by identity because his number may change before the save. A
// later call replaces the earlier seat: given 3 and then 5, he is saved with 5. Seat 0 takes his
// seat number away.
void PodManagement::giveSeatWithSave(int player, int seat)
{
    const HeldEntrant who = HeldEntrant::player(m_session.data(), player);
    if (who.isEmpty())
        return;
    for (auto &[held, given] : m_seats) {
        if (held.identity.isSameAs(who.identity)) {
            given = seat;
            return;
        }
    }
    m_seats.emplace_back(who, seat);
}

// Brings the picture up to date after the records changed elsewhere. With edits pending, the saved
// pods must not be read again, as that would overwrite them; the held seats are only resolved
// anew.
void PodManagement::followRecords()
{
    if (!m_edited) {
        // Nothing edited here: the saved pods as they stand now (another
        // window may have emptied a seat), marked as opening marks them.
        fillFromSaved();
        refillFree();
        const RoundStatus &rs = m_session.data().roundStatus;
        // These conditions leave out the cases in which verify() would beep or complain, and
        // markMeetings() itself shows no message, so following the records stays silent.
        if (m_numbered && rs.roundsCompleted != rs.cutRound && rs.roundsCompleted > 0 && m_free.empty())
            markMeetings();
        return;
    }
    placeHeld();
    refillFree();
}

// The points are padded to three places so that sorting the texts sorts by points: "  9" comes
// before " 12". The player number must be valid, as it is not checked here.
QString PodManagement::freeItemText(int player) const
{
    const PlayerRecord &p = m_session.data().players[player];
    return QString::number(p.points).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + p.displayName +
           QLatin1Char(' ') + p.code;
}

// Replaces the held seats, marks and seat numbers by the saved state. The changes waiting in
// m_seats and m_teamCleared and the edited flag are left alone, so discard() resets them itself.
void PodManagement::fillFromSaved()
{
    // Every record has its identity before a seat holds it.
    m_session.identifyRecords();
    const TournamentData &d = m_session.data();
    m_held.clear();
    m_numbered = d.pods.count() > 0;
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        HeldPod seats{};
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
            seats[std::size_t(seat - 1)] = holdSeat(d.pods.seat(pod, seat));
        m_held.push_back(seats);
    }
    placeHeld();
    m_marks.assign(m_pods.size(), {});
    numberSeatsInOrder();
    // Without saved pods, the rows of as many full pods as the active players need: 17 players
    // give 8 * 3 = 24.
    m_emptyRows = m_numbered ? 0 : PodTable::MaxSeats * ((activeCount() + PodTable::MaxSeats - 1) / PodTable::MaxSeats);
}

// The active players in no seat; from round 1 on without those who have the bye of the current round.
void PodManagement::refillFree()
{
    const TournamentData &d = m_session.data();
    const int round = d.roundStatus.currentRound;
    // One entry more than there are players, because player numbers start at 1.
    std::vector<bool> seated(std::size_t(d.playerCount()) + 1, false);
    for (const Pod &pod : m_pods)
        for (int p : pod)
            if (p >= 1 && p <= d.playerCount())
                seated[std::size_t(p)] = true;
    std::vector<std::pair<QString, int>> items;
    for (int n = 1; n <= d.playerCount(); ++n) {
        if (d.players[n].status != PlayerStatus::Active || seated[std::size_t(n)])
            continue;
        // The range test keeps the schedule from being asked about round 0 or a round it does not
        // have.
        if (round >= 1 && round <= d.schedule.roundCount() && d.schedule.opponent(round, n) == ByeOpponent)
            continue;
        items.push_back({freeItemText(n), n});
    }
    // Ascending by text, so the fewest points come first. Players with equal texts stay in the
    // order of their numbers.
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_free.clear();
    for (const auto &item : items)
        m_free.push_back(item.second);
}

// The free list must be filled before verify(), which refuses to check while someone is unseated.
// When the completed rounds end exactly at the cut round, no check is made.
void PodManagement::open()
{
    TournamentFiles::countPlayerStatus(m_session.mutableData());
    fillFromSaved();
    refillFree();
    const RoundStatus &rs = m_session.data().roundStatus;
    if (m_numbered && rs.roundsCompleted != rs.cutRound)
        verify();
}

// Seats a player from the free list in the first empty seat of the pod. Resolving the held seats
// first means that the seat of someone who has left counts as empty and can be taken. The second
// placeHeld() brings the new player into m_pods.
bool PodManagement::assign(int player, int pod)
{
    placeHeld();
    if (!m_numbered || pod < 1 || pod > int(m_pods.size()) ||
        std::find(m_free.begin(), m_free.end(), player) == m_free.end()) {
        m_questions.beep();
        return false;
    }
    const Pod &seats = m_pods[std::size_t(pod - 1)];
    // 0 is the mark of an empty seat in m_pods.
    const auto empty = std::find(seats.begin(), seats.end(), 0);
    if (empty == seats.end()) {
        m_questions.beep();
        m_questions.message(868, message(868), Icon::Exclamation);
        return false;
    }
    const auto seat = std::size_t(empty - seats.begin());
    m_held[std::size_t(pod - 1)][seat] = holdSeat(player);
    m_marks[std::size_t(pod - 1)][seat] = false;
    placeHeld();
    std::erase(m_free, player);
    m_edited = true;
    return true;
}

// Empties the seat and puts its player back on the free list if he still belongs there. The loss
// of his team and seat numbers is only noted here and reaches his record in save().
bool PodManagement::release(int pod, int seat)
{
    placeHeld();
    if (pod < 1 || pod > int(m_pods.size()) || seat < 1 || seat > PodTable::MaxSeats ||
        m_pods[std::size_t(pod - 1)][std::size_t(seat - 1)] == 0) {
        m_questions.beep();
        return false;
    }
    const int player = m_pods[std::size_t(pod - 1)][std::size_t(seat - 1)];
    m_held[std::size_t(pod - 1)][std::size_t(seat - 1)] = HeldSeat{};
    m_marks[std::size_t(pod - 1)][std::size_t(seat - 1)] = false;
    // A released player loses his team and seat numbers with the save.
    m_teamCleared.push_back(HeldEntrant::player(m_session.data(), player));
    giveSeatWithSave(player, 0);
    placeHeld();
    refillFree();
    m_edited = true;
    return true;
}

// Swaps two players, of whom exactly one must be marked as having met someone in his pod. Both
// marks are cleared without a new check, and the marks of the other seats stay as they were. The
// seat numbers do not move with the players.
bool PodManagement::exchangeMarked(int podA, int seatA, int podB, int seatB)
{
    placeHeld();
    const int pods = int(m_pods.size());
    if (podA < 1 || podA > pods || podB < 1 || podB > pods || seatA < 1 || seatA > 8 || seatB < 1 || seatB > 8)
        return false;
    const int a = m_pods[std::size_t(podA - 1)][std::size_t(seatA - 1)];
    const int b = m_pods[std::size_t(podB - 1)][std::size_t(seatB - 1)];
    if (a == 0 || b == 0 || marked(podA, seatA) == marked(podB, seatB))
        return false;
    std::swap(m_held[std::size_t(podA - 1)][std::size_t(seatA - 1)],
              m_held[std::size_t(podB - 1)][std::size_t(seatB - 1)]);
    placeHeld();
    m_marks[std::size_t(podA - 1)][std::size_t(seatA - 1)] = false;
    m_marks[std::size_t(podB - 1)][std::size_t(seatB - 1)] = false;
    m_edited = true;
    return true;
}

// Swaps the numbers shown for two seats of the same pod while the players stay where they are in
// the picture. Both seats need a player and a number of at least 1, so a seat showing 0 is
// refused.
bool PodManagement::exchangeSeatNumbers(int podA, int seatA, int podB, int seatB)
{
    placeHeld();
    const int pods = int(m_pods.size());
    if (podA != podB || podA < 1 || podA > pods || seatA < 1 || seatA > 8 || seatB < 1 || seatB > 8 || seatA == seatB)
        return false;
    std::array<int, 8> &numbers = m_seatNumbers[std::size_t(podA - 1)];
    int &first = numbers[std::size_t(seatA - 1)];
    int &second = numbers[std::size_t(seatB - 1)];
    const int a = m_pods[std::size_t(podA - 1)][std::size_t(seatA - 1)];
    const int b = m_pods[std::size_t(podA - 1)][std::size_t(seatB - 1)];
    const TournamentData &d = m_session.data();
    if (first < 1 || second < 1 || a < 1 || b < 1 || a > d.playerCount() || b > d.playerCount())
        return false;
    // Both names are references into m_seatNumbers, so after the swap first is the new number of
    // player a. With 2 and 5 before, a is noted for 5 and b for 2.
    std::swap(first, second);
    // The players take these seats with the save.
    giveSeatWithSave(a, first);
    giveSeatWithSave(b, second);
    m_edited = true;
    return true;
}

// Appends an empty pod, which makes sense only while someone is still unseated. A pod that stays
// empty is left out by save().
bool PodManagement::addPod()
{
    if (m_free.empty()) {
        m_questions.beep();
        m_questions.message(883, message(883), Icon::Exclamation);
        return false;
    }
    if (tournamentOver())
        return false;
    // The four lists are indexed by the same pod number and must grow together.
    m_held.push_back(HeldPod{});
    m_pods.push_back(Pod{});
    m_marks.push_back({});
    m_seatNumbers.push_back({1, 2, 3, 4, 5, 6, 7, 8});
    m_numbered = true;
    m_emptyRows = 0;
    m_edited = true;
    return true;
}

// Looks for the pair in the completed rounds from fromRound on, a round in progress not counting.
// The schedule is read from both sides, so an entry under either player is enough.
bool PodManagement::met(int a, int b, int fromRound) const
{
    const TournamentData &d = m_session.data();
    const int last = std::min(d.roundStatus.roundsCompleted, d.schedule.roundCount());
    for (int r = std::max(fromRound, 1); r <= last; ++r)
        if (d.schedule.opponent(r, a) == b || d.schedule.opponent(r, b) == a)
            return true;
    return false;
}

// Checks the pods for players who have met and answers with a message only when there are none;
// otherwise the marks show them. It needs a completed round and an empty free list.
void PodManagement::verify()
{
    const RoundStatus &rs = m_session.data().roundStatus;
    if (rs.roundsCompleted == 0) {
        m_questions.beep();
        return;
    }
    if (!m_free.empty()) {
        m_questions.beep();
        m_questions.message(881, message(881), Icon::Exclamation);
        return;
    }
    if (!markMeetings())
        m_questions.message(882, message(882), Icon::Information);
}

// Starts the marks afresh and compares each pair within a pod, marking both seats of a pair that
// has met. It shows no message, so it also serves followRecords().
bool PodManagement::markMeetings()
{
    const RoundStatus &rs = m_session.data().roundStatus;
    placeHeld();
    m_marks.assign(m_pods.size(), {});
    // Only rounds after the cut count once one has been completed: cut 3 with 5 completed checks
    // rounds 4 and 5. With 3 completed, or without a cut, the check begins at round 1.
    const int from = rs.cutRound > 0 && rs.cutRound < rs.roundsCompleted ? rs.cutRound + 1 : 1;
    bool any = false;
    for (std::size_t pod = 0; pod < m_pods.size(); ++pod) {
        const Pod &seats = m_pods[pod];
        for (std::size_t i = 0; i < seats.size(); ++i)
            for (std::size_t j = i + 1; j < seats.size(); ++j)
                if (seats[i] > 0 && seats[j] > 0 && met(seats[i], seats[j], from)) {
                    m_marks[pod][i] = m_marks[pod][j] = true;
                    any = true;
                }
    }
    return any;
}

// Deals new pods into the picture in a fixed order: refusals and questions, deletion of the round
// in progress, dealing, then replacement of the held seats. The pods themselves reach the
// tournament only through save().
bool PodManagement::makeNewPods(bool useSpreadCode)
{
    TournamentData &d = m_session.mutableData();
    const RoundStatus &rs = d.roundStatus;
    if (tournamentOver())
        return false;
    const int active = TournamentFiles::countPlayerStatus(d);
    // Before the first completed round, at least 14 active players are needed for pods.
    if (active <= 13 && rs.roundsCompleted == 0) {
        m_questions.beep();
        m_questions.message(837, message(837), Icon::Exclamation);
        return false;
    }
    // Every question comes before the round in progress is deleted.
    const bool inProgress = rs.roundsCompleted < rs.currentRound;
    if (inProgress) {
        m_questions.beep();
        if (m_questions.message(118, message(118) + QLatin1Char('\r') + message(877), Icon::Question, Buttons::YesNo) !=
            Answer::Yes) {
            m_questions.message(886, message(886), Icon::Information);
            return false;
        }
    }
    // Extra of pod 1 holds the first round the saved pods are meant for, as save() writes it.
    const int validFrom = d.pods.count() > 0 ? d.pods.item(1, PodTable::Extra) : 0;
    // Asks when the pods would change at a point that is not a multiple of three completed rounds:
    // after 4 it asks, after 6 it does not. With the override set, the question does not come
    // again.
    if (rs.roundsCompleted % 3 != 0 && d.header.podCycleOverride == 0 && rs.roundsCompleted >= 1 &&
        d.pods.count() > 0 && validFrom != 1) {
        if (m_questions.message(906, message(906), Icon::Question, Buttons::OkCancel) != Answer::Ok)
            return false;
        d.header.podCycleOverride = 1;
        (void)m_session.saveHeader();
    }
    // Worked out here only to show them, as in 6-6-5 for 17 players; dealPods() calculates the
    // sizes again from the active players.
    const std::vector<int> sizes = podSizes(active);
    QStringList sizeTexts;
    for (int size : sizes)
        sizeTexts << QString::number(size);
    if (m_questions.message(
            1530, QString::number(sizes.size()) + message(1530) + QLatin1Char('\r') + sizeTexts.join(QLatin1Char('-')),
            Icon::Information, Buttons::OkCancel) != Answer::Ok)
        return false;
    // Leaving with false below this step does not bring the deleted round back. rs refers to the
    // live round status, so the later tests see it as it is after the deletion.
    if (inProgress) {
        const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
        if (!deleted) {
            m_questions.beep();
            m_questions.message(0, deleted.failure().detail, Icon::Exclamation);
            return false;
        }
        m_questions.message(123, message(123), Icon::Information);
    }
    BusyScope busy(m_questions);
    const bool firstPods = rs.roundsCompleted == 0;
    std::vector<int> ranking;
    if (!firstPods) {
        // The ranking deals the pods; the players keep the points saved
        // with them (nothing here is written before Save Pods).
        const Standings standings = refreshStandings(d, StandingsRequest::current());
        for (const RankingPlace &place : standings.ranking)
            ranking.push_back(place.number);
    }
    Result<PodDeal> deal = dealPods(d, ranking, useSpreadCode, m_random);
    if (!deal) {
        m_questions.message(1060, message(1060), Icon::Information);
        return false;
    }
    if (deal->sameCodePod > 0) {
        m_questions.beep();
        const int warning = firstPods ? 1123 : 1122;
        m_questions.message(warning, message(warning), Icon::Information);
    }
    // The dealing only decides who sits in which pod; the order inside each pod is made here, on a
    // copy.
    PodTable pods = deal->pods;
    orderPodSeats(d, pods, m_random);
    int seated = 0;
    for (int pod = 1; pod <= pods.count(); ++pod)
        seated += pods.seated(pod);
    // An active player missing from the ranking would have been dealt no seat. Comparing the
    // totals catches this before m_held is touched, so the former picture stays.
    if (seated != active) {
        m_questions.beep();
        m_questions.message(1062, message(1062), Icon::Exclamation);
        return false;
    }
    m_session.identifyRecords();
    m_held.clear();
    for (int pod = 1; pod <= pods.count(); ++pod) {
        HeldPod seats{};
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat)
            seats[std::size_t(seat - 1)] = holdSeat(pods.seat(pod, seat));
        m_held.push_back(seats);
    }
    placeHeld();
    m_marks.assign(m_pods.size(), {});
    // Without seating inside the pods nobody keeps a seat (with the save);
    // with it the seat column shows each player's seat.
    m_seats.clear();
    // Both lists belong to the pods just replaced and must not reach the records with the new
    // ones.
    m_teamCleared.clear();
    if (d.header.podSeating == 0) {
        for (int n = 1; n <= d.playerCount(); ++n)
            if (std::as_const(d).players[n].groupOrSeat != 0)
                giveSeatWithSave(n, 0);
        numberSeatsInOrder();
    } else {
        // Seats without a player keep 0, which exchangeSeatNumbers() refuses.
        m_seatNumbers.assign(m_pods.size(), {});
        for (std::size_t pod = 0; pod < m_pods.size(); ++pod)
            for (std::size_t seat = 0; seat < 8; ++seat)
                if (const int p = m_pods[pod][seat]; p >= 1 && p <= d.playerCount())
                    m_seatNumbers[pod][seat] = std::as_const(d).players[p].groupOrSeat;
    }
    m_numbered = true;
    m_emptyRows = 0;
    m_edited = true;
    refillFree();
    QString made = message(908);
    // Added just when the check for earlier meetings follows below.
    if (rs.roundsCompleted != rs.cutRound)
        made += message(909);
    m_questions.message(908, made, Icon::Information);
    if (rs.roundsCompleted != rs.cutRound)
        verify();
    return true;
}

// Drops the pending changes before the picture is filled again, so that none of them can reach a
// later save. Without saved pods, filling leaves an empty picture and the free list.
void PodManagement::discard()
{
    const TournamentData &d = m_session.data();
    m_seats.clear();
    m_teamCleared.clear();
    m_edited = false;
    if (d.pods.count() < 1) {
        fillFromSaved();
        refillFree();
        m_questions.beep();
        m_questions.message(884, message(884), Icon::Exclamation);
        return;
    }
    if (tournamentOver())
        return;
    fillFromSaved();
    refillFree();
}

// Writes the picture to the tournament. All refusals and questions come before the first change;
// then the round is deleted if agreed, the records are altered in memory and the files are saved
// as one unit. If that fails, the records are put back from copies.
bool PodManagement::save()
{
    TournamentData &d = m_session.mutableData();
    const RoundStatus &rs = d.roundStatus;
    if (tournamentOver())
        return false;
    if (!m_numbered || m_pods.empty()) {
        m_questions.message(873, message(873), Icon::Information);
        return false;
    }
    // The players as they are now. A seated one whom another window moved
    // back, deleted, dropped or whose record it gave to someone else since
    // cannot sit there: nothing is written, and the window shows his seat
    // empty. The others sit on under the numbers they have now.
    if (const QStringList gone = emptyGoneSeats(); !gone.isEmpty()) {
        refillFree();
        m_questions.beep();
        m_questions.message(0, OvertakenWork::podSeatsGone(gone.join(QStringLiteral(", ")), isJapanese()),
                            Icon::Exclamation);
        return false;
    }
    // One enrolled, re-entered or dropped by another window since the list
    // was filled counts as he stands.
    refillFree();
    // Each active player without the bye of the current round must have a seat.
    if (!m_free.empty()) {
        m_questions.beep();
        m_questions.message(874, message(874), Icon::Exclamation);
        return false;
    }
    // The pods kept: those with a player, numbered anew in their order.
    // Every number is one of the players now, or nothing is written.
    std::vector<Pod> kept;
    for (const Pod &pod : m_pods) {
        Pod seats{};
        std::size_t n = 0;
        for (int p : pod) {
            if (p == 0)
                continue;
            if (!d.players.contains(p)) {
                m_questions.beep();
                m_questions.message(0, OvertakenWork::podSeatsGone(QStringLiteral("#%1").arg(p), isJapanese()),
                                    Icon::Exclamation);
                return false;
            }
            // Moves the players together at the front: 12, 0, 7 becomes 12, 7, 0. Later code can
            // therefore count on the empty seats being last.
            seats[n++] = p;
        }
        if (n > 0)
            kept.push_back(seats);
    }
    if (kept.empty()) {
        m_questions.beep();
        m_questions.message(878, message(878), Icon::Exclamation);
        return false;
    }
    for (const Pod &pod : kept) {
        const auto seated = std::count_if(pod.begin(), pod.end(), [](int p) { return p > 0; });
        // Asked once however many pods are small, hence the break. Yes means going back to the
        // picture, and another answer goes on with the save.
        if (seated < 6) {
            m_questions.beep();
            if (m_questions.message(904, message(904), Icon::Exclamation, Buttons::YesNo) == Answer::Yes)
                return false;
            break;
        }
    }
    bool deleteRound = false;
    if (d.pods.count() > 0) {
        const int validFrom = d.pods.item(1, PodTable::Extra);
        // Pods made after round 3 are valid from round 4. With 3 rounds completed and none in
        // progress they can be replaced without a question; once round 4 is completed, this one
        // asks. A round in progress leads to the branch below instead.
        if (rs.currentRound == rs.roundsCompleted && rs.roundsCompleted >= validFrom) {
            if (m_questions.message(875, message(875), Icon::Exclamation, Buttons::OkCancel) != Answer::Ok)
                return false;
        } else if (rs.roundsCompleted < rs.currentRound) {
            m_questions.beep();
            QString question = message(118);
            // The extra text is for a current round that already has results.
            if (rs.resultsRound == rs.currentRound)
                question += message(119);
            question += QLatin1Char('\r') + message(876) + QLatin1Char('\r') + message(877);
            if (m_questions.message(118, question, Icon::Question, Buttons::YesNo) == Answer::Yes) {
                // Declining the deletion is not yet a refusal to save: message 903 then asks
                // whether to save the pods with the round kept.
                deleteRound = true;
            } else if (m_questions.message(903, message(903), Icon::Question, Buttons::OkCancel) != Answer::Ok) {
                return false;
            }
        }
    }
    if (deleteRound) {
        BusyScope busy(m_questions);
        const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
        if (!deleted) {
            m_questions.beep();
            m_questions.message(0, deleted.failure().detail, Icon::Exclamation);
            return false;
        }
        m_questions.message(72, message(72), Icon::Information);
    }

    // Copied after the deletion and before the first change below, so putting them back after a
    // failure does not revive a deleted round in memory.
    const NumberedList<PlayerRecord> players = d.players;
    const PodTable pods = d.pods;
    const RoundStatus status = d.roundStatus;
    // The seats exchanged and the players released in this window, laid onto
    // the same players as they are now (one no longer there has none).
    for (const auto &[who, seat] : m_seats)
        if (const int player = who.numberNow(d); player >= 1)
            d.players[player].groupOrSeat = seat;
    for (const HeldEntrant &who : m_teamCleared)
        if (const int player = who.numberNow(d); player >= 1)
            d.players[player].teamNumber = 0;
    PodTable table;
    // The table is built apart from the tournament's own and put in place when complete. Pod
    // numbers follow the order of the kept pods, so a dropped empty pod leaves no gap.
    table.reset(int(kept.size()));
    for (int pod = 1; pod <= int(kept.size()); ++pod) {
        int seated = 0;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int p = kept[std::size_t(pod - 1)][std::size_t(seat - 1)];
            table.setItem(pod, PodTable::FirstSeat + seat - 1, p);
            if (p > 0) {
                d.players[p].podNumber = pod;
                ++seated;
            }
        }
        table.setItem(pod, PodTable::SeatedCount, seated);
    }
    // With 3 rounds completed this is 4. It is stored in pod 1 only, where the next save() and
    // makeNewPods() read it.
    const int validFrom = d.roundStatus.roundsCompleted + 1;
    table.setItem(1, PodTable::Extra, validFrom);
    d.pods = table;
    d.roundStatus.podCount = table.count();
    // The pods and their coverage listing are one unit; they are logged,
    // counted on the status panel and told only once the disk holds them.
    Status saved = Status::success();
    {
        // The block ends the save unit and the busy state before a message can appear.
        BusyScope busy(m_questions);
        SaveUnit unit(m_session);
        saved = m_session.savePodAssignment();
        if (saved && d.header.coverageFiles)
            saved = PodCoverageList::write(d, m_session.files(), m_session.context().codec);
        // Each step runs only if the one before it succeeded, so the commit is reached only with
        // the pods, and the coverage listing where wanted, written.
        if (saved)
            saved = unit.commit();
    }
    if (!saved) {
        // The records go back, but m_seats, m_teamCleared and m_edited stay as they are, so the
        // user can save the same picture again.
        d.players = players;
        d.pods = pods;
        d.roundStatus = status;
        emit m_session.dataChanged();
        m_questions.beep();
        // A round deleted on the way stays deleted.
        const QString account = deleteRound ? SaveMessages::notSavedAfterPart(saved.failure(), isJapanese())
                                            : SaveMessages::notSaved(saved.failure(), isJapanese());
        m_questions.message(880, message(880) + QLatin1Char('\r') + account, Icon::Exclamation);
        return false;
    }
    // Cleared only now that the changes are saved; with m_edited false, followRecords() reads the
    // saved pods again.
    m_seats.clear();
    m_teamCleared.clear();
    m_edited = false;
    (void)m_session.appendLog(QStringLiteral("New pods created for round %1 ").arg(validFrom));
    // The status panel tells the pods from now on, not at the next pairing.
    m_session.refreshStatus();
    m_questions.message(879, message(879), Icon::Information);
    m_session.requestUnload({QStringLiteral("vis_sp")});
    return true;
}

// Asks before closing only while players are unseated, rounds remain and more than 13 players are
// active, the same limit makeNewPods() sets for first pods. The edited flag plays no part in it.
bool PodManagement::mayClose()
{
    const TournamentData &d = m_session.data();
    if (!m_free.empty() && d.roundStatus.roundsCompleted < d.header.rounds && activeCount() > 13) {
        m_questions.beep();
        return m_questions.message(905, message(905), Icon::Question, Buttons::OkCancel) == Answer::Ok;
    }
    return true;
}

} // namespace scv
