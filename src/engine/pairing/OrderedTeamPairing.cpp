#include "pairing/OrderedTeamPairing.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/TournamentData.h"
#include "pairing/RoundSnapshot.h"
#include "pairing/TeamBoards.h"
#include "ports/Questions.h"
#include "session/ChangeTransaction.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

namespace {

using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

} // namespace

OrderedTeamPairing::OrderedTeamPairing(TournamentSession &session, Questions &questions,
                                       const MessageCatalogue &catalogue)
    : m_session(session), m_questions(questions), m_catalogue(catalogue)
{
    load();
}

void OrderedTeamPairing::load()
{
    const TournamentData &d = m_session.data();
    m_round = d.roundStatus.currentRound;
    m_rows.clear();
    m_changed = false;
    m_warning.clear();
    m_completedWhenTaken = d.roundStatus.roundsCompleted;
    m_pairedWhenTaken = RoundPairing::of(d.teamMatches, d.teamSchedule, m_round);
    m_besideWhenTaken = RoundSnapshot::of(d, m_round);
    noteIdentities();
    const int teams = d.teamCount();
    const int matches = std::min(teams / 2, d.teamMatches.tableCount());
    for (int m = 1; m <= matches; ++m) {
        Row row;
        if (m_round >= 1 && m_round <= d.teamMatches.roundCount()) {
            const int a = d.teamMatches.value(m_round, MatchTable::PlayerA, m);
            const int b = d.teamMatches.value(m_round, MatchTable::PlayerB, m);
            // Numbers that name no team are shown as empty places.
            if (d.teamMatches.value(m_round, MatchTable::TableUsed, m) >= 1 && a >= 1 && b >= 1 && a <= teams &&
                b <= teams)
                row = {a, b};
        }
        m_rows.append(row);
    }
}

void OrderedTeamPairing::noteIdentities()
{
    const TournamentData &d = m_session.data();
    m_identities.clear();
    m_namesThen.clear();
    for (int t = 0; t <= d.teamCount(); ++t) {
        m_identities << (t >= 1 ? d.teams[t].identity : RecordIdentity{});
        m_namesThen << (t >= 1 ? d.teams[t].name : QString());
    }
}

bool OrderedTeamPairing::followIdentities()
{
    const TournamentData &d = m_session.data();
    const auto now = [&](int then) {
        if (then < 1 || then >= m_identities.size() || !m_identities[then].isSet())
            return then;
        return d.teamNumberOf(m_identities[then]);
    };
    QStringList gone;
    for (const Row &row : std::as_const(m_rows)) {
        for (const int then : {row.teamA, row.teamB}) {
            if (then > 0 && now(then) == 0 && !gone.contains(m_namesThen.value(then)))
                gone << m_namesThen.value(then);
        }
    }
    if (!gone.isEmpty()) {
        OvertakenWork::tellEntrantsGone(m_questions, gone, m_catalogue.language() == MessageCatalogue::Japanese);
        return false;
    }
    for (Row &row : m_rows)
        row = {row.teamA > 0 ? now(row.teamA) : 0, row.teamB > 0 ? now(row.teamB) : 0};
    m_pairedWhenTaken = m_pairedWhenTaken.renumbered(now);
    noteIdentities();
    return true;
}

bool OrderedTeamPairing::applies(const TournamentSession &session)
{
    return !session.isOpen() || session.data().header.teamEvent >= 1;
}

std::optional<LauncherRefusal> OrderedTeamPairing::refusal(const TournamentSession &session)
{
    if (!session.isOpen())
        return LauncherRefusal{1, false, false};
    const TournamentData &d = session.data();
    const RoundStatus &rs = d.roundStatus;
    if (d.playerCount() == 0)
        return LauncherRefusal{31, false, false};
    if (rs.roundsCompleted >= d.header.rounds)
        return LauncherRefusal{4, false, false};
    if (rs.currentRound == 0)
        return LauncherRefusal{388, true, true};
    if (rs.currentRound == rs.roundsCompleted)
        return LauncherRefusal{397, true, true};
    if (d.teamCount() == 0)
        return LauncherRefusal{647, true, true};
    return std::nullopt;
}

bool OrderedTeamPairing::hasResults(const TournamentSession &session)
{
    const TournamentData &d = session.data();
    const int round = d.roundStatus.currentRound;
    if (d.roundStatus.resultsRound == round)
        return true;
    const int matches = std::min(d.teamCount() / 2, d.teamMatches.tableCount());
    for (int m = 1; m <= matches && round >= 1 && round <= d.teamMatches.roundCount(); ++m)
        if (d.teamMatches.isUsed(round, m) && d.teamMatches.hasResult(round, m))
            return true;
    return false;
}

bool OrderedTeamPairing::confirmMeeting(int a, int b)
{
    const TournamentData &d = m_session.data();
    const int last = std::min(d.roundStatus.roundsCompleted, d.teamSchedule.roundCount());
    const int first = d.roundStatus.cutRound > 0 ? d.roundStatus.cutRound + 1 : 1;
    for (int r = first; r <= last; ++r) {
        if (a > d.teamSchedule.entrantCount() || d.teamSchedule.opponent(r, a) != b)
            continue;
        m_questions.beep();
        m_warning = d.teams[a].name + m_catalogue.message(823) + d.teams[b].name + m_catalogue.message(824) +
                    QString::number(r);
        const Answer answer =
            m_questions.message(1624, m_warning + QLatin1Char('\r') + m_catalogue.message(1624), Icon::Question,
                                Buttons::OkCancel, m_catalogue.message(1625), Answer::Cancel);
        if (answer != Answer::Ok) {
            m_warning.clear();
            return false;
        }
        return true;
    }
    return true;
}

OrderedTeamPairing::Swap OrderedTeamPairing::swapVertically(int first, int last, bool teamBSide)
{
    m_warning.clear();
    if (first > last)
        std::swap(first, last);
    if (first < 1 || last > m_rows.size() || first == last) {
        m_questions.beep();
        return Swap::Missing;
    }
    Row &top = m_rows[first - 1];
    Row &bottom = m_rows[last - 1];
    const int f = top.teamA;
    const int g = top.teamB;
    const int h = bottom.teamA;
    const int l = bottom.teamB;
    if (f < 1 || g < 1 || h < 1 || l < 1) {
        m_questions.beep();
        return Swap::Missing;
    }
    // Either side makes f meet l and g meet h.
    if (m_session.data().roundStatus.roundsCompleted >= 1 && (!confirmMeeting(f, l) || !confirmMeeting(g, h)))
        return Swap::Declined;
    if (teamBSide) {
        top.teamB = l;
        bottom.teamB = g;
    } else {
        top.teamA = h;
        bottom.teamA = f;
    }
    m_changed = true;
    return Swap::Done;
}

bool OrderedTeamPairing::swapHorizontally(int row)
{
    if (row < 1 || row > m_rows.size() || m_rows[row - 1].teamA < 1 || m_rows[row - 1].teamB < 1) {
        m_questions.beep();
        return false;
    }
    std::swap(m_rows[row - 1].teamA, m_rows[row - 1].teamB);
    m_changed = true;
    return true;
}

Status OrderedTeamPairing::save()
{
    TournamentData &d = m_session.mutableData();
    const int round = m_round;
    // A team of the rows no longer enrolled: named, nothing written, the
    // rows taken afresh.
    if (!followIdentities()) {
        load();
        return Status::fail(Overtaken);
    }
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    // Results entered, or a team or player dropped, disqualified, deleted or
    // entered again beside the window since the rows were taken: the save
    // would lay the rows over them (a dropped team paired again, a result
    // erased).
    const QStringList beside = m_besideWhenTaken.changesIn(d, japanese);
    const bool pairingAsTaken = d.roundStatus.currentRound == round &&
                                RoundPairing::of(d.teamMatches, d.teamSchedule, round) == m_pairedWhenTaken;
    // Another window paired the round anew, deleted it, or completed it
    // other than by the results told below, since the rows were taken: they
    // would be written over that work. Nothing is written; the rows are
    // taken afresh.
    if (!pairingAsTaken || (d.roundStatus.roundsCompleted != m_completedWhenTaken && beside.isEmpty())) {
        m_questions.beep();
        // Told by what happened: the round's pairing deleted and left so, or
        // changed.
        m_questions.message(
            0,
            OvertakenWork::roundPairingBeside(round, true, d.roundStatus.currentRound, !refusal(m_session), japanese),
            Icon::Exclamation);
        load();
        return Status::fail(Overtaken);
    }
    // What came in beside the pairing as it was (a round completed by its
    // results among it) is told in words; nothing is written, the rows are
    // taken afresh.
    if (!beside.isEmpty()) {
        m_questions.beep();
        m_questions.message(0, OvertakenWork::changedBeside(beside, !refusal(m_session), japanese), Icon::Exclamation);
        load();
        return Status::fail(Overtaken);
    }
    // Checked as the command's click would check now: a tournament it no
    // longer opens the window on gets nothing of the rows.
    if (const std::optional<LauncherRefusal> refused = refusal(m_session)) {
        m_questions.beep();
        m_questions.message(refused->message, m_catalogue.message(refused->message),
                            refused->exclamation ? Icon::Exclamation : Icon::Information);
        load();
        return Status::fail(Overtaken);
    }
    if (round < 1 || round > d.teamMatches.roundCount() || round > d.teamSchedule.roundCount() ||
        round > d.matches.roundCount() || round > d.schedule.roundCount()) {
        m_changed = false;
        return Status::success();
    }
    // Results that only the journals hold are read in first, so that the
    // matches this save leaves alone keep them. The tables and the removal of
    // the journals (lines of the matches this save changed must not come
    // back) are one unit; a failure puts the records back as they were.
    ChangeTransaction change(m_session);
    SaveUnit unit(m_session);
    if (const Status settled = m_session.bookkeeping().settleJournals(); !settled)
        return settled;
    MatchTable &matches = d.teamMatches;
    ScheduleTable &teamSchedule = d.teamSchedule;
    const auto clearTeam = [&](int team) {
        if (team >= 1 && team <= teamSchedule.entrantCount()) {
            teamSchedule.setOpponent(round, team, 0);
            teamSchedule.setMatchPoints(round, team, 0);
        }
    };
    for (int m = 1; m <= m_rows.size(); ++m) {
        const Row &row = m_rows[m - 1];
        const bool paired = row.teamA >= 1 && row.teamB >= 1;
        const Row stored = {matches.value(round, MatchTable::PlayerA, m), matches.value(round, MatchTable::PlayerB, m)};
        if (paired && row == stored && matches.isUsed(round, m))
            continue; // unchanged: keeps its result and the teams' points
        if (matches.isUsed(round, m)) {
            clearTeam(stored.teamA);
            clearTeam(stored.teamB);
        }
        for (int item = 1; item <= MatchTable::ItemCount; ++item)
            matches.setValue(round, item, m, 0);
    }
    for (int m = 1; m <= m_rows.size(); ++m) {
        const Row &row = m_rows[m - 1];
        if (row.teamA < 1 || row.teamB < 1 || matches.isUsed(round, m))
            continue;
        clearTeam(row.teamA);
        clearTeam(row.teamB);
        matches.setValue(round, MatchTable::TableUsed, m, m);
        matches.setValue(round, MatchTable::PlayerA, m, row.teamA);
        matches.setValue(round, MatchTable::PlayerB, m, row.teamB);
        teamSchedule.setOpponent(round, row.teamA, row.teamB);
        teamSchedule.setOpponent(round, row.teamB, row.teamA);
    }

    // The boards follow; a board whose players change loses its result and
    // the schedule entries of the players who sat or now sit there.
    const MatchTable boardsBefore = d.matches;
    TeamBoards::derive(d, round);
    for (int t = 1; t <= d.matches.tableCount(); ++t) {
        const int a = d.matches.value(round, MatchTable::PlayerA, t);
        const int b = d.matches.value(round, MatchTable::PlayerB, t);
        const int oldA = boardsBefore.value(round, MatchTable::PlayerA, t);
        const int oldB = boardsBefore.value(round, MatchTable::PlayerB, t);
        if (a == oldA && b == oldB)
            continue;
        for (int item = MatchTable::GamesWonA; item <= MatchTable::GamesDrawn; ++item)
            d.matches.setValue(round, item, t, 0);
        for (int player : {a, b, oldA, oldB}) {
            if (player >= 1 && player <= d.schedule.entrantCount() &&
                d.schedule.opponent(round, player) != ByeOpponent) {
                d.schedule.setOpponent(round, player, 0);
                d.schedule.setMatchPoints(round, player, 0);
            }
        }
    }

    Status saved = m_session.saveMatchTables();
    saved.keepFirstFailure(m_session.saveSchedules());
    m_session.bookkeeping().removeJournals(round);
    if (saved)
        saved = unit.commit();
    if (!saved) {
        change.restore();
        emit m_session.dataChanged();
        return saved;
    }
    // The window goes on from the round as this save left it.
    m_completedWhenTaken = d.roundStatus.roundsCompleted;
    m_pairedWhenTaken = RoundPairing::of(d.teamMatches, d.teamSchedule, round);
    m_besideWhenTaken = RoundSnapshot::of(d, round);
    m_session.requestUnload({QStringLiteral("frmM1"), QStringLiteral("frmM2")});
    (void)m_session.appendLog(m_catalogue.message(1080, MessageCatalogue::English) + QString::number(round) +
                              QLatin1Char(' '));
    m_changed = false;
    m_questions.message(1079, m_catalogue.message(1079), Icon::Information);
    return saved;
}

} // namespace scv
