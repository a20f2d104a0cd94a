// The part of the Ordered Pairing copy that follows the records other
// windows change while it is open: its numbers follow their players, its
// tables the round's, its list and bye the players who can play; and what
// its command would tell now instead of opening the window.

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/TournamentData.h"
#include "pairing/OrderedPairing.h"
#include "pairing/TableAssignment.h"
#include "ports/Questions.h"
#include "session/TournamentSession.h"

#include <algorithm>

namespace scv {

using Icon = Questions::Icon;

void OrderedPairing::noteIdentities()
{
    const TournamentData &d = m_session.data();
    m_identities.clear();
    m_namesThen.clear();
    m_identities.append(RecordIdentity{});
    m_namesThen.append(QString());
    for (int p = 1; p <= d.playerCount(); ++p) {
        m_identities.append(d.players[p].identity);
        m_namesThen.append(d.players[p].displayName);
    }
}

void OrderedPairing::followIdentities()
{
    const TournamentData &d = m_session.data();
    // The table numbers follow the start table, which Setup may have moved
    // beside the window (the round is not paired yet then): a table is
    // typed and shown as the round numbers it now.
    m_offset = TableAssignment::offsetOf(d, m_round);
    bool same = m_identities.size() == d.playerCount() + 1;
    for (int p = 1; same && p <= d.playerCount(); ++p)
        same = m_identities[p].isSameAs(d.players[p].identity) ||
               (!m_identities[p].isSet() && !d.players[p].identity.isSet());
    if (same)
        return;
    // The number each person held here has now; 0 when he is gone.
    const auto now = [&](int then) {
        if (then < 1 || then >= m_identities.size())
            return 0;
        const RecordIdentity who = m_identities[then];
        if (!who.isSet())
            return then <= d.playerCount() && !d.players[then].identity.isSet() ? then : 0;
        return d.playerNumberOf(who);
    };
    const auto gone = [&](int then) {
        const QString name = m_namesThen.value(then);
        if (!m_gone.contains(name))
            m_gone.append(name);
    };
    for (Row &row : m_rows) {
        if (row.a == 0 && row.b == 0)
            continue;
        const int a = row.a > 0 ? now(row.a) : 0;
        const int b = row.b > 0 ? now(row.b) : 0;
        if ((row.a > 0 && a == 0) || (row.b > 0 && b == 0)) {
            // The pair can no longer be made as it was typed; who stays
            // goes back to the list.
            for (const int then : {row.a, row.b})
                if (then > 0 && now(then) == 0)
                    gone(then);
            row = {};
            continue;
        }
        row = {a, b};
    }
    for (Row &row : m_rowsWhenTaken)
        row = {row.a > 0 ? now(row.a) : 0, row.b > 0 ? now(row.b) : 0};
    for (Row &row : m_takenApart)
        row = {row.a > 0 ? now(row.a) : 0, row.b > 0 ? now(row.b) : 0};
    QList<int> released;
    for (const int player : std::as_const(m_released))
        if (const int number = now(player))
            released.append(number);
    m_released = released;
    QList<Entry> list;
    for (const Entry &entry : std::as_const(m_list)) {
        if (entry.number < 1)
            continue;
        if (const int number = now(entry.number))
            list.append({number, pointsText(number, d.players[number].points)});
    }
    m_list = list;
    if (m_list.isEmpty())
        m_list.append({0, m_catalogue.message(148)});
    if (m_bye > 0) {
        const int bye = now(m_bye);
        if (bye == 0 && m_byeState == ByeState::Chosen)
            gone(m_bye);
        m_bye = bye;
        if (bye == 0 && m_byeState == ByeState::Chosen)
            m_byeState = ByeState::Open;
    }
    QList<bool> couldPlay(d.playerCount() + 1, false);
    for (int then = 1; then < m_couldPlay.size(); ++then)
        if (m_couldPlay[then])
            if (const int number = now(then))
                couldPlay[number] = true;
    m_couldPlay = couldPlay;
    QList<Move> moves;
    for (Move move : std::as_const(m_moves)) {
        if (move.kind == Move::Kind::Pair || move.kind == Move::Kind::Bye) {
            move.a = now(move.a);
            move.b = move.kind == Move::Kind::Pair ? now(move.b) : 0;
            if (move.a == 0 || (move.kind == Move::Kind::Pair && move.b == 0))
                continue;
        }
        moves.append(move);
    }
    m_moves = moves;
    m_pairedWhenTaken = m_pairedWhenTaken.renumbered(now);
    noteIdentities();
    fitRows();
}

int OrderedPairing::tableRows() const
{
    const TournamentData &d = m_session.data();
    const int tables = d.roundStatus.cutRound > 0 ? d.header.cutSize / 2 : d.playerCount() / 2;
    return std::max(0, std::min(tables, d.matches.tableCount()));
}

void OrderedPairing::fitRows()
{
    const int count = tableRows();
    while (m_rows.size() < count)
        m_rows.append(Row{});
    for (qsizetype r = count; r < m_rows.size(); ++r) {
        const Row pair = m_rows[r];
        if (pair.a == 0 && pair.b == 0)
            continue;
        const auto free = std::find(m_rows.begin(), m_rows.begin() + count, Row{});
        if (free != m_rows.begin() + count) {
            *free = pair;
            continue;
        }
        for (const int player : {pair.a, pair.b})
            if (player > 0)
                addToList(player);
    }
    m_rows.resize(count);
}

bool OrderedPairing::tellGone()
{
    if (m_gone.isEmpty())
        return false;
    OvertakenWork::tellEntrantsGone(*m_questions, m_gone, japanese());
    m_gone.clear();
    return true;
}

std::optional<OrderedPairing::Refusal> OrderedPairing::commandRefusal() const
{
    if (const std::optional<LauncherRefusal> refused = refusal(m_session))
        return Refusal{refused->message, m_catalogue.message(refused->message)};
    if (applies(m_session))
        return std::nullopt;
    const TournamentData &d = m_session.data();
    QString text = OvertakenWork::pairingMethodChanged(m_round, true, japanese());
    // A draft without pods is told what its rounds need first.
    if (d.header.teamEvent < 1 && d.pods.count() == 0)
        text += QLatin1Char('\r') + m_catalogue.message(d.roundStatus.roundsCompleted == 0 ? 844 : 845);
    return Refusal{0, text};
}

void OrderedPairing::followPlayers()
{
    followIdentities();
    fitRows();
    const TournamentData &d = m_session.data();
    QList<Entry> kept;
    for (const Entry &entry : std::as_const(m_list))
        if (entry.number >= 1 && canPlay(entry.number))
            kept.append(entry);
    m_list = kept;
    const bool roundHeld = m_round <= d.schedule.roundCount();
    for (int p = 1; p <= d.playerCount(); ++p) {
        if (!canPlay(p) || isListed(p) || sitsAtTable(p))
            continue;
        if (m_byeState == ByeState::Chosen && m_bye == p)
            continue;
        // A bye stored for the round (a paired round) is no player to pair.
        if (roundHeld && p <= d.schedule.entrantCount() && d.schedule.opponent(m_round, p) == ByeOpponent &&
            !m_released.contains(p))
            continue;
        addToList(p);
    }
    if (m_list.isEmpty())
        m_list.append({0, m_catalogue.message(148)});
    if (isSingleElimination() || m_byeState == ByeState::Chosen)
        return;
    if (pairableCount() % 2 == 1) {
        m_byeState = ByeState::Open;
    } else {
        m_byeState = ByeState::NoBye;
        m_bye = 0;
    }
}

} // namespace scv
