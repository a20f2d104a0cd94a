/*
 * Lets the organiser pair the coming round by hand on a working copy of it. The static checks
 * decide whether the work may start; load() then takes the tables, the unplaced players and the
 * bye from the records, together with snapshots of the round as it stood. Each entry method checks
 * its input, changes only the copy and notes the step in m_moves. When the records change
 * meanwhile, followRecords() loads afresh and lays the noted steps again. save() compares the
 * records with the snapshots, and only if nothing was overtaken writes the copy into the
 * tournament, putting the records back if the organiser stops or a file cannot be saved.
 */
#include "pairing/OrderedPairing.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "common/SortedList.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "pairing/RoundSnapshot.h"
#include "pairing/TableAssignment.h"
#include "ports/Questions.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"

#include <algorithm>

namespace scv {

namespace {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

// A recorded results round settles it at once; otherwise the used tables are searched for a first
// result. The search covers one table for two players, so 9 players mean tables 1 to 4, and stops
// at the tables the records hold.
bool roundHasResults(const TournamentData &d, int round)
{
    if (round < 1 || round > d.matches.roundCount())
        return false;
    if (d.roundStatus.resultsRound == round)
        return true;
    for (int t = 1; t <= std::min(d.playerCount() / 2, d.matches.tableCount()); ++t)
        if (d.matches.isUsed(round, t) && d.matches.hasResult(round, t))
            return true;
    return false;
}

// Asked nothing: a step laid again on a copy taken afresh either fits or
// is left out, unasked.
class Unasked : public Questions
{
public:
    // Replayed steps run through the same entry methods as typed ones, which beep and show their
    // refusals; here both are swallowed.
    void beep() override {}
    void setBusy(bool) override {}

protected:
    Answer showMessage(int, const QString &, Icon, Buttons buttons, const QString &, std::optional<Answer>) override
    {
        return declined(buttons);
    }
    std::optional<QString> showInput(int, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// The games of every table of round: a result entered or corrected in
// another window changes them.
QList<int> roundResults(const TournamentData &d, int round)
{
    QList<int> games;
    if (round < 1 || round > d.matches.roundCount())
        return games;
    // Three numbers are stored for a table, in table order, so table t starts at index 3 * (t -
    // 1): table 2 has indexes 3 to 5. resultBesideTable() relies on this layout.
    for (int t = 1; t <= d.matches.tableCount(); ++t)
        for (const int item : {MatchTable::GamesWonA, MatchTable::GamesWonB, MatchTable::GamesDrawn})
            games << d.matches.value(round, item, t);
    return games;
}

} // namespace

// The first check that applies gives the message, so the order matters: the records are read only
// after the session is known to be open. No value means the tool may open.
std::optional<LauncherRefusal> OrderedPairing::refusal(const TournamentSession &session)
{
    if (!session.isOpen())
        return LauncherRefusal{1, false, false};
    const TournamentData &d = session.data();
    const RoundStatus &rs = d.roundStatus;
    if (d.playerCount() == 0)
        return LauncherRefusal{31, false, false};
    if (d.header.pairingOnEnrollment == 1 && rs.roundsCompleted == 0)
        return LauncherRefusal{708, false, false};
    // With 5 rounds planned and 5 completed there is nothing left to pair. A single elimination is
    // not held to the planned number here.
    if (rs.roundsCompleted >= d.header.rounds && !d.header.singleElimination)
        return LauncherRefusal{4, false, false};
    // In a single elimination the tool only reworks a round that is already paired and not yet
    // completed, so equal round numbers are refused.
    if (d.header.singleElimination && rs.currentRound == rs.roundsCompleted)
        return LauncherRefusal{1719, false, false};
    return std::nullopt;
}

// A closed session counts as applicable; it is refusal() that turns this case away with a message.
bool OrderedPairing::applies(const TournamentSession &session)
{
    return !session.isOpen() || (session.data().header.teamEvent < 1 && session.data().roundStatus.draftPods != 1);
}

// Runs before the window opens and returns false when the organiser declines to rework a round
// with results or when the journals cannot be settled. A paired round without results goes through
// without a question.
bool OrderedPairing::prepare(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
{
    const TournamentData &d = session.data();
    const RoundStatus &rs = d.roundStatus;
    if (rs.currentRound == rs.roundsCompleted) {
        questions.message(68, catalogue.message(68), Icon::Information);
    } else if (roundHasResults(d, rs.currentRound)) {
        const QString text = catalogue.message(118) + QLatin1Char('\r') + catalogue.message(119).mid(1) +
                             QLatin1Char('\r') + catalogue.message(751);
        if (questions.message(118, text, Icon::Question, Buttons::YesNo) != Answer::Yes)
            return false;
        questions.message(323, catalogue.message(323), Icon::Information);
    }
    BusyScope busy(questions);
    // Results that only the journals hold are read in first: the window shows
    // them, and its save, which removes the journals, keeps them. Without
    // journals nothing is written: the window changes nothing before its save.
    if (const Status settled = session.bookkeeping().settleJournals(); !settled) {
        questions.message(0, settled.failure().detail, Icon::Critical);
        return false;
    }
    return true;
}

OrderedPairing::OrderedPairing(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_questions(&questions), m_catalogue(catalogue)
{
    load();
    // The command asked about them before the window opened.
    const RoundStatus &rs = session.data().roundStatus;
    // Set here and not in load(), which runs again whenever the copy is renewed: the agreement
    // belongs to the round asked about, and standsOnRecords() compares its number later.
    if (rs.currentRound > rs.roundsCompleted && roundHasResults(session.data(), rs.currentRound))
        m_resultsAgreedRound = rs.currentRound;
}

// Rebuilds the whole copy from the records and forgets the steps made so far. A caller that still
// needs the steps, the earlier snapshots or m_overtakenWork has to copy them before the call, as
// followRecords() does.
void OrderedPairing::load()
{
    const TournamentData &d = m_session.data();
    const RoundStatus &rs = d.roundStatus;
    m_round = rs.roundsCompleted + 1;
    m_rows.clear();
    m_list.clear();
    m_bye = 0;
    m_changed = false;
    m_takenApart.clear();
    m_released.clear();
    m_moves.clear();
    m_overtakenWork.reset();
    // These snapshots are what later calls compare the records with. The completed rounds, the
    // pairing and the results tell whether the work was overtaken; m_besideWhenTaken lets save()
    // name what changed.
    m_completedWhenTaken = rs.roundsCompleted;
    m_pairedWhenTaken = RoundPairing::of(d.matches, d.schedule, m_round);
    m_resultsWhenTaken = roundResults(d, m_round);
    m_besideWhenTaken = RoundSnapshot::of(d, m_round);
    // True when the round is paired but not completed. Its tables are then shown for rework,
    // deleteAll() refuses, and pairs taken apart are remembered because the records still hold
    // them.
    m_pairedRound = rs.currentRound > rs.roundsCompleted;
    m_offset = TableAssignment::offsetOf(d, m_round);
    const bool roundHeld = m_round <= d.matches.roundCount() && m_round <= d.schedule.roundCount();
    for (int t = 1; t <= tableRows(); ++t) {
        Row row;
        if (m_pairedRound && roundHeld && d.matches.value(m_round, MatchTable::TableUsed, t) >= 1) {
            const int a = d.matches.value(m_round, MatchTable::PlayerA, t);
            const int b = d.matches.value(m_round, MatchTable::PlayerB, t);
            // A number outside the enrolled players becomes 0, which stands for an empty seat, so
            // later code can use a seat other than 0 as an index into the players.
            row.a = a >= 1 && a <= d.playerCount() ? a : 0;
            row.b = b >= 1 && b <= d.playerCount() ? b : 0;
        }
        m_rows.append(row);
    }
    // One element more than there are players, so that a player's number is his index; element 0
    // stays unused. refuseChangedPlayers() uses it to find those who could play when the copy was
    // taken and no longer can.
    m_couldPlay.fill(false, d.playerCount() + 1);
    for (int p = 1; p <= d.playerCount(); ++p)
        m_couldPlay[p] = canPlay(p);
    // The rows must be filled before this loop, because sitsAtTable() searches them. What remains
    // for the list is active, has no awarded bye and, in a paired round, has neither a table nor
    // the bye.
    for (int p = 1; p <= d.playerCount(); ++p) {
        if (!isActive(p) || hasAwardedBye(p))
            continue;
        if (m_pairedRound && (sitsAtTable(p) || (roundHeld && d.schedule.opponent(m_round, p) == ByeOpponent)))
            continue;
        addToList(p);
    }
    // The list is never left empty: an entry with number 0 stands for "nobody unplaced".
    // enterBye() and save() read the first entry without asking whether there is one, so each
    // change of the list has to keep this.
    if (m_list.isEmpty())
        m_list.append({0, m_catalogue.message(148)});

    m_rowsWhenTaken = m_rows;
    noteIdentities();
    // With 7 players to pair the bye field is open, with 8 there is no bye. A paired round that
    // already stores a regular bye shows that player instead, whatever the count.
    const bool oddCount = pairableCount() % 2 == 1;
    if (isSingleElimination())
        m_byeState = ByeState::Hidden;
    else if (m_pairedRound && storedRegularBye() > 0)
        showStoredBye();
    else
        m_byeState = oddCount ? ByeState::Open : ByeState::NoBye;
}

bool OrderedPairing::japanese() const
{
    return m_catalogue.language() == MessageCatalogue::Japanese;
}

bool OrderedPairing::isSingleElimination() const
{
    return m_session.data().header.singleElimination;
}

QString OrderedPairing::nameOf(int player) const
{
    const TournamentData &d = m_session.data();
    return player >= 1 && player <= d.playerCount() ? d.players[player].displayName : QString();
}

bool OrderedPairing::isActive(int player) const
{
    const TournamentData &d = m_session.data();
    return player >= 1 && player <= d.playerCount() && d.players[player].status == PlayerStatus::Active;
}

// Awarded byes cover the rounds from 1 up to their number: with 2 the player sits out rounds 1 and
// 2 and can be paired in round 3. The number is not range-checked, so callers make sure first that
// the player exists.
bool OrderedPairing::hasAwardedBye(int player) const
{
    return m_session.data().players[player].awardedByes >= m_round;
}

int OrderedPairing::pairableCount() const
{
    int count = 0;
    for (int p = 1; p <= m_session.data().playerCount(); ++p)
        if (isActive(p) && !hasAwardedBye(p))
            ++count;
    return count;
}

// Finds the lowest-numbered active player whose stored bye is not an awarded one, or 0. Players in
// m_released are passed over because the schedule keeps their bye until the save.
int OrderedPairing::storedRegularBye() const
{
    const TournamentData &d = m_session.data();
    if (m_round > d.schedule.roundCount())
        return 0;
    for (int p = 1; p <= std::min(d.playerCount(), d.schedule.entrantCount()); ++p)
        if (isActive(p) && d.schedule.opponent(m_round, p) == ByeOpponent && !hasAwardedBye(p) &&
            !m_released.contains(p))
            return p;
    return 0;
}

void OrderedPairing::showStoredBye()
{
    m_bye = storedRegularBye();
    m_byeState = m_bye > 0 ? ByeState::Chosen : ByeState::Open;
}

// The player must be greater than 0, since empty seats hold 0 and would match. The row handed back
// is 1-based and is left untouched when nothing is found.
bool OrderedPairing::sitsAtTable(int player, int *row) const
{
    for (int r = 1; r <= m_rows.size(); ++r) {
        if (m_rows[r - 1].a == player || m_rows[r - 1].b == player) {
            if (row)
                *row = r;
            return true;
        }
    }
    return false;
}

bool OrderedPairing::isListed(int player) const
{
    for (const Entry &entry : m_list)
        if (entry.number == player)
            return true;
    return false;
}

// Looks for a seated player or chosen bye who could play when last noted and cannot now. The first
// one found is named, and the caller gets the field to return to; a player who could not play to
// begin with is not reported.
std::optional<OrderedPairing::Focus> OrderedPairing::refuseChangedPlayers()
{
    const auto changed = [this](int player) {
        return player >= 1 && player < m_couldPlay.size() && m_couldPlay[player] && !canPlay(player);
    };
    const auto refuse = [this](int player, Focus focus) {
        m_questions->beep();
        if (isActive(player))
            m_questions->message(143, m_catalogue.message(143), Icon::Information);
        else
            m_questions->message(134, m_catalogue.message(134) + QString::number(player) + m_catalogue.message(142),
                                 Icon::Information);
        return focus;
    };
    for (const Row &row : std::as_const(m_rows)) {
        for (const int player : {row.a, row.b}) {
            if (changed(player))
                return refuse(player, Focus::Table);
        }
    }
    if (m_byeState == ByeState::Chosen && changed(m_bye))
        return refuse(m_bye, Focus::Bye);
    return std::nullopt;
}

// The points are padded to three places so that comparing the texts gives the order of the
// numbers: "  9" comes before " 12". The name is joined on after the number is filled in, so a
// percent sign in a name is not taken for a placeholder.
QString OrderedPairing::pointsText(int player, int points) const
{
    return QStringLiteral("%1 pts ").arg(points, 3) + nameOf(player).left(21) + QStringLiteral(" (%1)").arg(player);
}

void OrderedPairing::addToList(int player)
{
    if (!m_list.isEmpty() && m_list.first().number == 0)
        m_list.clear();
    m_list.append({player, pointsText(player, m_session.data().players[player].points)});
}

void OrderedPairing::removeFromList(int player)
{
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (m_list[i].number == player) {
            m_list.removeAt(i);
            break;
        }
    }
    if (m_list.isEmpty())
        m_list.append({0, m_catalogue.message(148)});
}

// The checks run from the cheapest input error to conflicts with the round, and nothing is changed
// until all have passed. A refused step therefore leaves the copy as it was and tells the window
// which field to return to. Neither an earlier opponent nor an occupied table can be overruled
// here.
OrderedPairing::Step OrderedPairing::enterPair(std::optional<int> table, std::optional<int> player1,
                                               std::optional<int> player2)
{
    followIdentities();
    const auto refuse = [this](Focus focus) {
        m_questions->beep();
        return Step{false, focus, 0};
    };
    if (!table)
        return refuse(Focus::Table);
    if (!player1)
        return refuse(Focus::Player1);
    if (!player2)
        return refuse(Focus::Player2);
    // The organiser types the table number as shown, which is the row plus the offset: with an
    // offset of 100, table 103 is row 3.
    const int row = *table - m_offset;
    if (row < 1 || row > m_rows.size()) {
        m_questions->beep();
        const QString text = japanese()
                                 ? QStringLiteral("テーブル %1 はこのラウンドのテーブル（%2 から %3）ではありません")
                                 : QStringLiteral("Table %1 is not a table of this round (%2 to %3)");
        m_questions->message(0, text.arg(*table).arg(m_offset + 1).arg(m_offset + m_rows.size()), Icon::Exclamation);
        return Step{false, Focus::Table, 0};
    }
    const TournamentData &d = m_session.data();
    const std::pair<int, Focus> players[] = {{*player1, Focus::Player1}, {*player2, Focus::Player2}};
    for (const auto &[player, focus] : players) {
        if (!isActive(player)) {
            m_questions->beep();
            m_questions->message(134, m_catalogue.message(134) + QString::number(player) + m_catalogue.message(142),
                                 Icon::Information);
            return Step{false, focus, 0};
        }
    }
    // Has to follow the loop above: hasAwardedBye() uses the number as an index, and only
    // isActive() has shown that it is in range.
    for (const auto &[player, focus] : players) {
        if (hasAwardedBye(player)) {
            m_questions->beep();
            m_questions->message(143, m_catalogue.message(143), Icon::Information);
            return Step{false, focus, 0};
        }
    }
    for (const auto &[player, focus] : players) {
        if (m_byeState == ByeState::Chosen && player == m_bye) {
            m_questions->beep();
            m_questions->message(144, m_catalogue.message(144), Icon::Exclamation);
            return Step{false, focus, 0};
        }
    }
    if (*player1 == *player2) {
        m_questions->beep();
        m_questions->message(145, m_catalogue.message(145), Icon::Question);
        return Step{false, Focus::Player2, 0};
    }
    // The refusal carries the row where the player already sits, so the window can point to it.
    // Empty seats are skipped.
    for (int r = 1; r <= m_rows.size(); ++r) {
        const Row &placed = m_rows[r - 1];
        for (int seated : {placed.a, placed.b}) {
            for (const auto &[player, focus] : players) {
                if (seated != 0 && seated == player) {
                    m_questions->beep();
                    m_questions->message(159, m_catalogue.message(159), Icon::Exclamation);
                    return Step{false, focus, r};
                }
            }
        }
    }
    // Earlier meetings count from round 1, or only from the round after the cut when the event
    // resets them there: a cut after round 5 makes round 6 the first one searched.
    const int first = d.roundStatus.cutRound > 0 && d.header.resetRepairingAtCut == 1 ? d.roundStatus.cutRound + 1 : 1;
    for (int r = first; r <= std::min(d.roundStatus.roundsCompleted, d.schedule.roundCount()); ++r) {
        if (*player1 <= d.schedule.entrantCount() && d.schedule.opponent(r, *player1) == *player2) {
            m_questions->beep();
            QString text = m_catalogue.message(147) + QString::number(r);
            if (japanese())
                text = QStringLiteral("このプレイヤーたちは、すでにラウンド ") + QString::number(r) +
                       QStringLiteral(" で対戦しています。");
            m_questions->message(147, text, Icon::Exclamation);
            return Step{false, Focus::Player2, 0};
        }
    }
    // An occupied table is not overwritten; its pair has to be taken apart with unpair() first,
    // which returns both players to the list.
    if (m_rows[row - 1].a != 0)
        return refuse(Focus::Table);

    m_rows[row - 1] = {*player1, *player2};
    removeFromList(*player1);
    removeFromList(*player2);
    m_changed = true;
    // The step keeps the table number as typed, not the row, so a replay works out the row again
    // from the offset then in force.
    m_moves.append({Move::Kind::Pair, *table, *player1, *player2});
    return Step{true, m_list.size() >= 3 ? Focus::List : Focus::Table, row};
}

// Accepts a player only while the bye is open; a bye already chosen has to be released first. The
// player must be active, without an awarded bye for this round and without an earlier regular bye.
OrderedPairing::Step OrderedPairing::enterBye(std::optional<int> player)
{
    followIdentities();
    if (m_byeState != ByeState::Open)
        return Step{false, Focus::Bye, 0};
    const TournamentData &d = m_session.data();
    if (!player || !isActive(*player) || hasAwardedBye(*player)) {
        m_questions->beep();
        if (player && (*player < 1 || *player > d.playerCount()))
            m_questions->message(0,
                                 (japanese() ? QStringLiteral("プレイヤー %1 はいません（1 から %2）")
                                             : QStringLiteral("Player %1 does not exist (1 to %2)"))
                                     .arg(*player)
                                     .arg(d.playerCount()),
                                 Icon::Exclamation);
        return Step{false, Focus::Bye, 0};
    }
    const int awarded = d.players[*player].awardedByes;
    for (int r = 1; r <= std::min(d.roundStatus.roundsCompleted, d.schedule.roundCount()); ++r) {
        // Byes in the rounds covered by an award do not count as an earlier bye. With 2 awarded, a
        // bye in round 1 or 2 is ignored, while one in round 3 refuses the player.
        if (r > awarded && *player <= d.schedule.entrantCount() && d.schedule.opponent(r, *player) == ByeOpponent) {
            m_questions->beep();
            m_questions->message(158, m_catalogue.message(158), Icon::Information);
            return Step{false, Focus::Bye, 0};
        }
    }
    const bool listed = m_list.first().number != 0;
    if (listed) {
        if (std::none_of(m_list.begin(), m_list.end(), [&](const Entry &e) { return e.number == *player; })) {
            m_questions->beep();
            m_questions->message(149, m_catalogue.message(149), Icon::Exclamation);
            return Step{false, Focus::Bye, 0};
        }
        removeFromList(*player);
    }
    int row = 0;
    if (sitsAtTable(*player, &row)) {
        m_questions->beep();
        m_questions->message(159, m_catalogue.message(159), Icon::Information);
        return Step{false, Focus::Bye, row};
    }
    m_bye = *player;
    m_byeState = ByeState::Chosen;
    m_changed = true;
    m_moves.append({Move::Kind::Bye, 0, *player, 0});
    return Step{true, Focus::None, 0};
}

void OrderedPairing::releaseBye()
{
    followIdentities();
    if (m_byeState != ByeState::Chosen && m_byeState != ByeState::Open)
        return;
    const TournamentData &d = m_session.data();
    if (m_list.size() == 1 && m_list.first().number == 0)
        m_list.clear();
    if (m_bye >= 1 && m_bye <= d.playerCount()) {
        // The round's schedule loses the bye with the save.
        if (!m_released.contains(m_bye))
            m_released.append(m_bye);
        addToList(m_bye);
    }
    if (m_list.isEmpty())
        m_list.append({0, m_catalogue.message(148)});
    m_bye = 0;
    m_changed = true;
    m_moves.append({Move::Kind::ReleaseBye});
    // Must come after the player was added to m_released, or his stored bye would be found again
    // at once. Another regular bye stored in the round, if there is one, now takes the field.
    showStoredBye();
}

// Empties all tables and puts every pairable player back in the list. Only a round not yet paired
// can be cleared this way; a paired one is refused before anything changes.
bool OrderedPairing::deleteAll()
{
    followIdentities();
    if (m_pairedRound) {
        m_questions->beep();
        m_questions->message(708, m_catalogue.message(708), Icon::Exclamation);
        return false;
    }
    const TournamentData &d = m_session.data();
    for (Row &row : m_rows)
        row = {};
    m_list.clear();
    // The list in ranking order, each player with the points of his place.
    const Standings ranking = refreshStandings(d, StandingsRequest::current());
    for (const RankingPlace &place : ranking.ranking) {
        const int p = place.number;
        if (p < 1 || !isActive(p) || hasAwardedBye(p))
            continue;
        m_list.append({p, pointsText(p, int(place.points))});
    }
    // Players the ranking left out (none normally) keep their place at the end.
    for (int p = 1; p <= d.playerCount(); ++p)
        if (isActive(p) && !hasAwardedBye(p) &&
            std::none_of(m_list.begin(), m_list.end(), [p](const Entry &e) { return e.number == p; }))
            addToList(p);
    if (m_list.isEmpty())
        m_list.append({0, m_catalogue.message(148)});
    // Only a chosen bye goes back to open. The hidden field of a single elimination and the state
    // without a bye stay as they are.
    if (m_byeState == ByeState::Chosen)
        m_byeState = ByeState::Open;
    m_bye = 0;
    m_moves.append({Move::Kind::DeleteAll});
    return true;
}

void OrderedPairing::unpair(int row)
{
    followIdentities();
    if (row < 1 || row > m_rows.size() || m_rows[row - 1].a == 0)
        return;
    const Row pair = m_rows[row - 1];
    addToList(pair.a);
    if (pair.b != pair.a && pair.b != 0)
        addToList(pair.b);
    m_rows[row - 1] = {};
    // The round's tables and schedule lose the pair with the save.
    if (m_pairedRound)
        m_takenApart.append(pair);
    m_changed = true;
    // Here the first number is the row, not the table as shown, because a replay hands it straight
    // back to unpair().
    m_moves.append({Move::Kind::Unpair, row});
}

// Brings the window up to date after the records changed. Without own work an outdated copy is
// simply loaded again; work that was not overtaken stays and only the players are followed;
// overtaken work is laid again step by step on a fresh copy. Returns the pair that no longer
// fitted, so that it can be offered again for typing.
std::optional<OrderedPairing::Typed> OrderedPairing::followRecords()
{
    followIdentities();
    if (!m_changed && showsOldRound()) {
        load();
        return std::nullopt;
    }
    if (!m_changed || !isOvertaken()) {
        followPlayers();
        return std::nullopt;
    }
    // Everything kept from here has to be copied before load(), which clears it. If the work was
    // overtaken before, value_or keeps the round and state of the first time, so a second change
    // does not hide when the work began.
    const QList<Move> moves = m_moves;
    const std::pair<int, bool> began = m_overtakenWork.value_or(std::pair{m_round, m_pairedWhenTaken.isPaired()});
    // What came in beside is told at the save against the round as it stood
    // when the work began, not as it is laid again.
    const RoundSnapshot besideThen = m_besideWhenTaken;
    load();
    m_besideWhenTaken = besideThen;
    Unasked unasked;
    Questions *asking = m_questions;
    // The replay speaks to the silent object, which lives only in this function, so m_questions
    // must point to the real one again before the return.
    m_questions = &unasked;
    std::optional<Typed> left;
    for (const Move &move : moves) {
        switch (move.kind) {
        case Move::Kind::Pair:
            // Each pair step clears the one before, so only the last pair entered can be returned.
            // An earlier pair that does not fit is left out without a word.
            left.reset();
            if (!enterPair(move.table, move.a, move.b).done)
                left = Typed{move.table, move.a, move.b};
            break;
        case Move::Kind::Bye:
            (void)enterBye(move.a);
            break;
        case Move::Kind::ReleaseBye:
            releaseBye();
            break;
        case Move::Kind::DeleteAll:
            (void)deleteAll();
            break;
        case Move::Kind::Unpair:
            unpair(move.table);
            break;
        }
    }
    m_questions = asking;
    // The work is the organiser's still, all his steps, whatever of them
    // fitted: they are laid again after the next change of the round, his
    // save is told that it was overtaken, and Cancel asks before it goes.
    m_moves = moves;
    m_changed = true;
    m_overtakenWork = began;
    return left;
}

// Removes from the given data what was taken apart in this window. It runs before save() writes
// the byes and tables, so a player who was moved gets his new entries after the old ones are
// cleared.
void OrderedPairing::applyTakenApart(TournamentData &d) const
{
    const int round = m_round;
    for (const Row &pair : m_takenApart) {
        if (round <= d.matches.roundCount()) {
            for (int t = 1; t <= d.matches.tableCount(); ++t) {
                if (d.matches.value(round, MatchTable::TableUsed, t) < 1)
                    continue;
                if (d.matches.value(round, MatchTable::PlayerA, t) != pair.a &&
                    d.matches.value(round, MatchTable::PlayerB, t) != pair.b)
                    continue;
                // Clears each item of the table, so the result goes together with the pair it
                // belonged to.
                for (int item = 1; item <= MatchTable::ItemCount; ++item)
                    d.matches.setValue(round, item, t, 0);
            }
        }
        for (int player : {pair.a, pair.b}) {
            if (player >= 1 && player <= d.schedule.entrantCount() && round <= d.schedule.roundCount()) {
                d.schedule.setOpponent(round, player, 0);
                d.schedule.setMatchPoints(round, player, 0);
            }
        }
    }
    for (const int player : m_released) {
        if (player >= 1 && player <= d.schedule.entrantCount() && round <= d.schedule.roundCount()) {
            d.schedule.setOpponent(round, player, 0);
            d.schedule.setMatchPoints(round, player, 0);
        }
    }
}

bool OrderedPairing::isOvertaken() const
{
    const TournamentData &d = m_session.data();
    if (d.roundStatus.roundsCompleted != m_completedWhenTaken ||
        RoundPairing::of(d.matches, d.schedule, m_round) != m_pairedWhenTaken)
        return true;
    // A result entered meanwhile at a table this work takes apart or seats
    // anew would go with the save.
    return resultBesideTable() > 0;
}

// Returns the shown number of the first worked table whose games changed since the copy was taken,
// or 0. Results at tables this work leaves alone do not matter, because the save does not replace
// them.
int OrderedPairing::resultBesideTable() const
{
    const TournamentData &d = m_session.data();
    const QList<int> results = roundResults(d, m_round);
    const int items = 3;
    for (int r = 1; r <= m_rows.size(); ++r) {
        // Comparing the rows alone would miss a pair that was taken apart and entered again at the
        // same table; the second test finds it, since its stored result is cleared as well.
        const bool worked =
            m_rows[r - 1] != m_rowsWhenTaken.value(r - 1) || m_takenApart.contains(m_rowsWhenTaken.value(r - 1));
        if (!worked)
            continue;
        // A table cleared with the pair that left it holds no result.
        if (m_round <= d.matches.roundCount() && r <= d.matches.tableCount() &&
            d.matches.value(m_round, MatchTable::PlayerA, r) == 0 &&
            d.matches.value(m_round, MatchTable::PlayerB, r) == 0)
            continue;
        // Reads the three numbers of row r in the layout of roundResults(): row 2 compares indexes
        // 3 to 5. A position beyond either list counts as 0.
        for (int i = (r - 1) * items; i < r * items; ++i)
            if (results.value(i) != m_resultsWhenTaken.value(i))
                return r + m_offset;
    }
    return 0;
}

// Wider than isOvertaken(): a changed result at any table counts, even one the work does not
// touch. followRecords() asks this only when nothing was changed here and a fresh load costs no
// work.
bool OrderedPairing::showsOldRound() const
{
    return isOvertaken() || roundResults(m_session.data(), m_round) != m_resultsWhenTaken;
}

// Tells whether the window could be opened on the records as they are now without a further
// question. The session has to be open before the other checks read its data.
bool OrderedPairing::standsOnRecords() const
{
    if (!m_session.isOpen() || refusal(m_session) || !applies(m_session))
        return false;
    const RoundStatus &rs = m_session.data().roundStatus;
    // A round that came to hold results is opened only after the question
    // about them.
    return rs.currentRound == rs.roundsCompleted || rs.currentRound == m_resultsAgreedRound ||
           !roundHasResults(m_session.data(), rs.currentRound);
}

void OrderedPairing::sort(SortOrder order)
{
    followIdentities();
    if (m_list.size() < 2)
        return;
    const TournamentData &d = m_session.data();
    SortedList sorted;
    for (const Entry &entry : m_list) {
        const int p = entry.number;
        const QString points = QStringLiteral("%1").arg(d.players[p].points, 3);
        QString key;
        switch (order) {
        case SortOrder::Points:
            key = pointsText(p, d.players[p].points);
            break;
        case SortOrder::Name:
            key = nameOf(p).leftJustified(28) + points + QStringLiteral(" pts");
            break;
        case SortOrder::Number:
            // The membership number is padded to eight places, for the same reason as the points:
            // shorter numbers then sort before longer ones.
            key = QStringLiteral("%1 ").arg(d.players[p].membershipNumber.toString(), 8) + nameOf(p).left(21) + points +
                  QStringLiteral(" pts");
            break;
        }
        sorted.add(key, p);
    }
    m_list.clear();
    for (int n = 1; n <= sorted.count(); ++n) {
        // Points run from the highest down, names and numbers upwards. The sort key becomes the
        // text of the entry, so the list shows first whatever it is sorted by.
        if (order == SortOrder::Points)
            m_list.append({sorted.itemDataDescending(n), sorted.keyDescending(n)});
        else
            m_list.append({sorted.itemData(n), sorted.key(n)});
    }
}

// Returns 1 when no row is free as well, so the caller cannot take the result as proof of an empty
// table; enterPair() still refuses an occupied one.
int OrderedPairing::firstFreeRow() const
{
    for (int r = 1; r <= m_rows.size(); ++r)
        if (m_rows[r - 1].a == 0)
            return r;
    return 1;
}

// Works on the live records, not on a copy. Until the snapshot "before" is taken nothing of the
// round is written and a refusal may simply stop; after it, each way out short of success has to
// put the records and the list back. If focus is given, it receives the field to return to when
// the save stops.
OrderedPairing::SaveOutcome OrderedPairing::save(Focus *focus)
{
    TournamentData &d = m_session.mutableData();
    const int round = m_round;
    const auto stop = [&](Focus where) {
        if (focus)
            *focus = where;
        return SaveOutcome::Stopped;
    };
    // Another window paired the round, deleted or changed its pairing, gave
    // it results or completed it, since this copy was taken (or since the
    // steps made here were laid again on the round as it then stood): the
    // pairs made here would be written over that work. Nothing is written;
    // the copy starts afresh. With nothing made here there is nothing to
    // save over it: the window leaves the round as the other window left it.
    followIdentities();
    // Work that was laid again counts as overtaken even if every step fitted, so the organiser
    // sees the renewed round before anything of his is written.
    if (isOvertaken() || m_overtakenWork) {
        if (!m_changed)
            return SaveOutcome::Saved;
        const auto [began, wasPaired] = m_overtakenWork.value_or(std::pair{round, m_pairedWhenTaken.isPaired()});
        m_gone.clear();
        m_questions->beep();
        // What came in beside since the work began is told as it is, in the
        // words every command replacing a round uses (RoundSnapshot): the
        // results entered, changed or cleared at the round's tables, the
        // drops and the deletions. A round paired or re-paired elsewhere with
        // no such change to name is told as such, and a pairing deleted
        // there and not paired again as deleted.
        const QStringList beside = m_besideWhenTaken.changesIn(d, japanese());
        m_questions->message(0,
                             !beside.isEmpty() && wasPaired
                                 ? OvertakenWork::changedBeside(beside, standsOnRecords(), japanese())
                                 : OvertakenWork::roundPairingBeside(began, wasPaired, d.roundStatus.currentRound,
                                                                     standsOnRecords(), japanese()),
                             Icon::Exclamation);
        load();
        return SaveOutcome::Overtaken;
    }
    // Checked as the command's click would check now: a tournament it no
    // longer pairs here (another window changed the pairing method or the
    // setup meanwhile) gets nothing of the work.
    if (const std::optional<Refusal> refused = commandRefusal()) {
        if (!m_changed)
            return SaveOutcome::Saved;
        m_questions->beep();
        m_questions->message(refused->number, refused->text, Icon::Exclamation);
        discard();
        return SaveOutcome::Overtaken;
    }
    if (round > d.matches.roundCount() || round > d.schedule.roundCount())
        return stop(Focus::None);
    // A pair or bye whose player is no longer enrolled: who is named, and
    // nothing is written; the window shows the pairs that stand.
    if (tellGone())
        return stop(Focus::Table);
    // The players are checked against the records of this moment, before the snapshot, because
    // someone may have been dropped or given a bye since he was seated.
    followPlayers();
    if (const std::optional<Focus> refused = refuseChangedPlayers())
        return stop(*refused);
    const TournamentData before = d;
    const QList<Entry> listBefore = m_list;
    const auto undo = [&](Focus where) {
        d = before;
        m_list = listBefore;
        return stop(where);
    };
    // The pairs taken apart and the byes released leave the round first, so
    // that the steps below see the round as this window left it.
    applyTakenApart(d);

    // From here count is the number of players who need a table or the regular bye: those with an
    // awarded bye are entered in the schedule and taken off, and drops are subtracted further
    // down.
    int count = TournamentFiles::countPlayerStatus(d);
    for (int p = 1; p <= std::min(d.playerCount(), d.schedule.entrantCount()); ++p) {
        if (isActive(p) && hasAwardedBye(p)) {
            d.schedule.setOpponent(round, p, ByeOpponent);
            d.schedule.setMatchPoints(round, p, d.header.byePoints);
            --count;
        }
    }

    bool dropped = false;
    // A real first entry means that players are still unplaced. Saving now would drop them, so two
    // confirmations are needed, and declining either puts everything back.
    if (m_list.first().number >= 1) {
        // Before round 1 is completed a drop would leave the player active.
        if (d.roundStatus.roundsCompleted == 0) {
            m_questions->beep();
            m_questions->message(
                0,
                japanese() ? QStringLiteral("組み合わせが完了していません。\rラウンド 1 が終わるまではプレイヤーを"
                                            "ドロップできません。組み合わせるか、プレイヤー画面で削除してください。")
                           : QStringLiteral("Pairing is not complete.\rPlayers cannot be dropped before round 1 is "
                                            "completed: pair them, or delete them in the players window."),
                Icon::Exclamation);
            return undo(Focus::List);
        }
        if (m_questions->message(150, m_catalogue.message(150) + QLatin1Char('\r') + m_catalogue.message(151),
                                 Icon::Question, Buttons::YesNo, m_catalogue.message(152)) != Answer::Yes)
            return undo(Focus::List);
        if (m_questions->message(742, m_catalogue.message(742), Icon::Exclamation, Buttons::OkCancel,
                                 m_catalogue.message(522)) != Answer::Ok)
            return undo(Focus::List);
        const int left = int(m_list.size());
        // Who remains after the drops must be even in number or have a chosen bye. With 12 to pair
        // and 3 unplaced, 9 remain: four tables and one bye.
        if ((count - left) % 2 != 0 && m_byeState != ByeState::Chosen) {
            m_questions->message(743, m_catalogue.message(743), Icon::Exclamation);
            return undo(Focus::Bye);
        }
        for (const Entry &entry : m_list) {
            // A drop is recorded as the round after which it happened: 3 when three rounds are
            // completed.
            d.players[entry.number].status = d.roundStatus.roundsCompleted;
            ++d.header.droppedCount;
        }
        count -= left;
        m_list = {{0, m_catalogue.message(148)}};
        // Told once the players file holds the drops.
        dropped = true;
    }

    if (!isSingleElimination() && count % 2 == 1) {
        const int bye = m_byeState == ByeState::Chosen || m_byeState == ByeState::Open ? m_bye : 0;
        // An odd field without a bye is not refused outright; the organiser may confirm it, and
        // the round is then saved without a regular bye.
        if (bye <= 0) {
            QString text = m_catalogue.message(1119);
            if (d.header.droppedCount > 0)
                text += QLatin1Char('\r') + m_catalogue.message(1120);
            text += QStringLiteral("\r\r") + m_catalogue.message(1121);
            if (m_questions->message(1119, text, Icon::Exclamation, Buttons::OkCancel) != Answer::Ok)
                return undo(Focus::Bye);
        } else if (bye > d.playerCount()) {
            m_questions->message(149, m_catalogue.message(149), Icon::Exclamation);
            return undo(Focus::Bye);
        }
        // Regular byes stored earlier are cleared before the chosen one is entered, so that at
        // most one remains. Awarded byes, written above, are passed over.
        for (int p = 1; p <= std::min(d.playerCount(), d.schedule.entrantCount()); ++p) {
            if (d.schedule.opponent(round, p) == ByeOpponent && !hasAwardedBye(p)) {
                d.schedule.setOpponent(round, p, 0);
                d.schedule.setMatchPoints(round, p, 0);
            }
        }
        if (bye >= 1 && bye <= std::min(d.playerCount(), d.schedule.entrantCount())) {
            // If the schedule still names an opponent for the player who gets the bye, that
            // opponent's entry is cleared too, or he would go on pointing to someone who does not
            // play.
            const int opponent = d.schedule.opponent(round, bye);
            if (opponent >= 1 && opponent <= std::min(d.playerCount(), d.schedule.entrantCount())) {
                d.schedule.setOpponent(round, opponent, 0);
                d.schedule.setMatchPoints(round, opponent, 0);
            }
            d.schedule.setOpponent(round, bye, ByeOpponent);
            d.schedule.setMatchPoints(round, bye, d.header.byePoints);
        }
    }

    // Only rows with two enrolled players are written. The row number serves both as the place in
    // the match table and as the value that marks it used.
    for (int r = 1; r <= m_rows.size(); ++r) {
        const Row &row = m_rows[r - 1];
        if (row.a < 1 || row.b < 1 || row.a > d.playerCount() || row.b > d.playerCount())
            continue;
        d.matches.setValue(round, MatchTable::TableUsed, r, r);
        d.matches.setValue(round, MatchTable::PlayerA, r, row.a);
        d.matches.setValue(round, MatchTable::PlayerB, r, row.b);
    }

    // The round's tables, the drops, the removal of the journals (they hold
    // the round as it was paired before: lines of pairs taken apart must not
    // come back) and the recounted round are one unit.
    Status saved = Status::success();
    {
        SaveUnit unit(m_session);
        // The saves run one after the other even if one fails, and the first failure is the one
        // reported. The unit is committed only when all of them succeeded.
        saved = m_session.saveMatchTables();
        saved.keepFirstFailure(m_session.saveSchedules());
        if (dropped)
            saved.keepFirstFailure(m_session.savePlayers());
        m_session.bookkeeping().removeJournals(round);
        saved.keepFirstFailure(m_session.bookkeeping().updateRoundStatus());
        if (saved)
            saved = unit.commit();
    }
    if (!saved) {
        // Files and records as they were; the edit stays on screen.
        d = before;
        m_list = listBefore;
        // The records were changed in place before the failure, so listeners are told again once
        // the old state is back.
        emit m_session.dataChanged();
        m_questions->message(154,
                             m_catalogue.message(154) + QLatin1Char('\r') + m_session.notSavedText(saved.failure()),
                             Icon::Exclamation);
        return SaveOutcome::Failed;
    }
    if (dropped)
        m_questions->message(744, m_catalogue.message(744), Icon::Information);
    (void)m_session.appendLog(QStringLiteral("Ordered Pairing performed round %1 ").arg(round));
    // Cleared only after the commit, so a failed save keeps the steps and can be tried again,
    // while after a successful one cancel() closes without asking.
    m_changed = false;
    m_takenApart.clear();
    m_released.clear();
    m_moves.clear();
    m_questions->message(153, m_catalogue.message(153), Icon::Information);
    m_session.refreshStatus();
    m_session.requestUnload({QStringLiteral("frmM1"), QStringLiteral("frmM2"), QStringLiteral("frmStilling")});
    return SaveOutcome::Saved;
}

// True means that the window may close. OK in the question stands for saving, and the window
// closes only if that save succeeds; if it was stopped, overtaken or failed, the window stays
// open. Any other answer gives up the work.
bool OrderedPairing::cancel()
{
    if (!m_changed)
        return true;
    if (m_questions->message(1005, m_catalogue.message(1005), Icon::Question, Buttons::OkCancel) == Answer::Ok)
        return save() == SaveOutcome::Saved;
    discard();
    return true;
}

void OrderedPairing::discard()
{
    // The changes never left this copy: the records hold what other windows
    // saved meanwhile, and stay as they are.
    m_changed = false;
    // Only the notes of the work are forgotten. The rows and the list keep what they show until
    // load() builds them again.
    m_gone.clear();
    m_takenApart.clear();
    m_released.clear();
    m_moves.clear();
    m_overtakenWork.reset();
}

} // namespace scv
