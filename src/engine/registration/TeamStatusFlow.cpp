/*
 * Leads the organiser through dropping a whole team or bringing one back, and saves the outcome.
 * The status changes themselves are mostly left to StatusChanges; the code here checks the number
 * and the state of the round, asks, and picks which change applies. A ChangeTransaction is opened
 * before the first record is altered, and commit then recounts the statuses, writes the named
 * files and reports a failure. What the organiser may do depends on whether roundsCompleted has
 * caught up with currentRound, since a pending round still has an opponent team to settle.
 */
#include "registration/TeamStatusFlow.h"

#include "files/TournamentFiles.h"
#include "registration/StatusChanges.h"
#include "session/TournamentSession.h"

namespace scv {

using File = ChangeTransaction::File;
using Kind = StatusOutcome::Kind;
using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

TeamStatusFlow::TeamStatusFlow(TournamentSession &session, Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_messages(questions, catalogue)
{
}

TournamentData &TeamStatusFlow::data()
{
    return m_session.mutableData();
}

// Team numbers count from 1. A number outside the list gives an empty string, so a prompt can be
// built from a player's teamNumber without testing it first.
QString TeamStatusFlow::teamName(int team) const
{
    const TournamentData &d = m_session.data();
    return team >= 1 && team <= d.teamCount() ? d.teams[team].name : QString();
}

bool TeamStatusFlow::commit(ChangeTransaction &change, const QList<ChangeTransaction::File> &files)
{
    // The counts are derived from the statuses, so they are taken again after the change and
    // before the files are written.
    TournamentFiles::countPlayerStatus(data());
    Status saved;
    {
        // The inner block ends the busy state before changeNotSaved speaks, so the message does
        // not appear under the hourglass.
        const BusyScope busy(m_messages.questions());
        // A drop that settles the round's last open table completes the round.
        saved = change.saveCountingRounds(files);
    }
    if (!saved.ok()) {
        m_messages.changeNotSaved(saved.failure(), m_session);
        return false;
    }
    return true;
}

StatusOutcome TeamStatusFlow::dropTeamOfPlayer(int player)
{
    TournamentData &d = data();
    if (player < 1 || player > d.playerCount())
        return {Kind::Refused};
    const int team = d.players[player].teamNumber;
    // A team number outside the list passes this test, because there is no team status to read for
    // it.
    if (team >= 1 && team <= d.teamCount() && d.teams[team].status != PlayerStatus::Active) {
        // Only the wording depends on how the team left; a status that fits none of the three
        // branches gets no message. The answer is RefusedReset in every case, and no record has
        // been touched.
        const int status = d.teams[team].status;
        if (status >= PlayerStatus::FirstDroppedRound && status <= PlayerStatus::LastDroppedRound)
            m_messages.show(1424, Icon::Information);
        else if (status == PlayerStatus::MissedCut)
            m_messages.show(1425, Icon::Information);
        else if (status >= PlayerStatus::Deleted)
            m_messages.show(1426, Icon::Information);
        return {Kind::RefusedReset};
    }
    ChangeTransaction change(m_session);
    if (team < 1 || d.players[player].groupOrSeat < 1) {
        // Not seated in a team: he alone is deleted.
        d.players[player].status = PlayerStatus::Deleted;
        // No team or table record was altered, so the players file alone is written. The outcome
        // is Changed here, while the drop of a whole team ends with CloseWindow.
        if (!commit(change, {File::Players}))
            return {Kind::NotSaved};
        return {Kind::Changed, {player}};
    }
    // Team 7 named Foxes reads "7 Foxes", placed on its own line below the question.
    const QString teamText = QString::number(team) + QLatin1Char(' ') + teamName(team);
    if (m_messages.questions().message(954, m_messages.text(954) + QLatin1Char('\r') + teamText, Icon::Question,
                                       Buttons::OkCancel, m_messages.text(955)) != Answer::Ok)
        return {Kind::RefusedReset};

    QList<File> files;
    // With 3 rounds completed and round 3 current nothing is pending, and the team simply leaves.
    // With 2 completed and round 3 current, the team's match of round 3 has to be settled first.
    if (d.roundsCompleted() >= d.currentRound()) {
        StatusChanges::dropTeamBetweenRounds(d, team);
    } else {
        const int table = StatusChanges::pendingTeamTable(d, team);
        if (table == 0) {
            // Without a table in the pending round there is nothing the
            // questions below could settle: the team stays as it is.
            m_messages.questions().message(0, m_messages.teamWithoutTableText(team, d.currentRound()),
                                           Icon::Information);
            return {Kind::RefusedReset};
        }
        const QString method = m_messages.text(63);
        // The questions come one after another until one is answered Yes: the opponent team wins,
        // it gets a bye, or both teams leave. Three times No gives warning 1484 and Stopped, with
        // the records as they were.
        if (m_messages.show(163, Icon::Question, Buttons::YesNo, method) == Answer::Yes) {
            StatusChanges::teamOpponentWins(d, team, table);
        } else if (m_messages.show(1427, Icon::Question, Buttons::YesNo, method) == Answer::Yes) {
            StatusChanges::teamOpponentBye(d, team, table);
        } else {
            if (m_messages.show(1428, Icon::Question, Buttons::YesNo, method) != Answer::Yes) {
                m_messages.warn(1484);
                return {Kind::Stopped};
            }
            if (!m_messages.confirm(1485, Icon::Exclamation))
                return {Kind::RefusedReset};
            // This case has its own list of files and its own closing message, so it saves and
            // returns here instead of running on to the shared ending below.
            StatusChanges::bothTeamsLeave(d, team, table);
            if (!commit(change, {File::Teams, File::Players, File::MatchTables, File::Schedules}))
                return {Kind::NotSaved};
            m_messages.questions().message(
                1487, m_messages.text(777) + QLatin1Char(' ') + QString::number(team) + m_messages.text(1487),
                Icon::Information);
            return {Kind::CloseWindow, {player}};
        }
        // Tables and schedules join the list only when a pending match was settled; a drop between
        // rounds does not add them.
        files << File::MatchTables << File::Schedules;
    }
    files << File::Players;
    if (d.teamCount() > 0)
        files << File::Teams;
    if (!commit(change, files))
        return {Kind::NotSaved};
    m_messages.questions().message(
        959, m_messages.text(777) + QLatin1Char(' ') + QString::number(team) + m_messages.text(959), Icon::Information);
    return {Kind::CloseWindow, {player}};
}

bool TeamStatusFlow::dropTeam(int team)
{
    TournamentData &d = data();
    // The round is tested before the number, so during a pending round even an impossible number
    // gets message 440 and not the beep.
    if (d.roundsCompleted() < d.currentRound()) {
        m_messages.show(440, Icon::Information);
        return false;
    }
    if (team < 1 || team > d.teamCount()) {
        m_messages.beep();
        return false;
    }
    if (m_messages.questions().message(954,
                                       m_messages.text(954) + QString::number(team) + QLatin1Char(' ') + teamName(team),
                                       Icon::Question, Buttons::OkCancel) != Answer::Ok)
        return false;
    ChangeTransaction change(m_session);
    StatusChanges::dropListedTeam(d, team);
    if (!commit(change, {File::Teams, File::Players}))
        return false;
    m_session.refreshStatus();
    return true;
}

bool TeamStatusFlow::canReEnterTeams()
{
    const TournamentData &d = data();
    if (d.teamCount() == 0) {
        m_messages.show(530, Icon::Information);
        return false;
    }
    if (d.roundsCompleted() < d.currentRound()) {
        m_messages.show(618, Icon::Exclamation);
        return false;
    }
    return true;
}

QList<int> TeamStatusFlow::reEntryCandidates() const
{
    // Collected in ascending team number. If teams 1, 2 and 3 have the statuses 0, Deleted and
    // MissedCut, the list holds team 2 alone.
    QList<int> teams;
    const TournamentData &d = m_session.data();
    for (int t = 1; t <= d.teamCount(); ++t) {
        if (d.teams[t].status >= 1 && d.teams[t].status != PlayerStatus::MissedCut)
            teams.append(t);
    }
    return teams;
}

bool TeamStatusFlow::reEnterTeam(int team)
{
    TournamentData &d = data();
    // Only the range is tested here; active teams and teams out of the cut are kept out by
    // reEntryCandidates.
    if (team < 1 || team > d.teamCount()) {
        m_messages.beep();
        return false;
    }
    // A drop is stored as the number of its round, so the status can be compared with the rounds
    // completed. After 4 rounds, status 4 asks message 795, while status 2 means that rounds were
    // missed and asks 790.
    const bool lately = d.teams[team].status >= d.roundsCompleted();
    const Answer answer = lately ? m_messages.show(795, Icon::Question, Buttons::OkCancel)
                                 : m_messages.show(790, Icon::Question, Buttons::OkCancel, {}, Answer::Cancel);
    if (answer != Answer::Ok)
        return false;
    ChangeTransaction change(m_session);
    StatusChanges::reEnterTeam(d, team);
    if (!commit(change, {File::Teams, File::Players}))
        return false;
    m_messages.show(380, Icon::Information);
    return true;
}

} // namespace scv
