// The team window's picks: what a double-click (or the team browsed to)
// shows in the entry boxes, what the boxes the organiser has not touched
// show after another window's save, and what Enter stores of the record.

#include "catalogue/MessageCatalogue.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationMessages.h"
#include "registration/TeamRoster.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/SavedMeanwhileQuestion.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <algorithm>

namespace scv {

QList<QPair<QLineEdit *, QString>> TeamManagementWindow::pickTexts(Picked kind, int record) const
{
    const TournamentData &tournament = m_session.data();
    const bool proFlag = tournament.header.useProFlag == 1;
    const auto withoutLeadingBlanks = [](QString name) {
        return name.remove(QRegularExpression(QStringLiteral("^ +")));
    };
    QList<QPair<QLineEdit *, QString>> texts;
    if (kind == Picked::SeatedPlayer && tournament.players.contains(record)) {
        const PlayerRecord &player = tournament.players[record];
        texts = {{m_pin, tournament.header.sanctioned == 1 ? player.membershipNumber.toString() : QString()},
                 {m_firstName, player.firstName},
                 {m_lastName, player.lastName},
                 {m_team, QString::number(player.teamNumber)},
                 {m_seat, QString(QLatin1Char(char('@' + std::clamp(player.groupOrSeat, 1, 3))))}};
    } else if (kind == Picked::Team && tournament.teams.contains(record)) {
        const TeamRecord &team = tournament.teams[record];
        texts = {{m_teamName, withoutLeadingBlanks(team.name)},
                 {m_sponsor, team.sponsor},
                 {m_city, team.city},
                 {m_state, team.state},
                 {m_country, team.country}};
        if (proFlag)
            texts.append({m_proFlag, QString::number(team.proFlag)});
    } else if (kind == Picked::PreRegisteredTeam && tournament.preRegisteredTeams.contains(record)) {
        const PreRegisteredTeam &team = tournament.preRegisteredTeams[record];
        texts = {{m_teamName, withoutLeadingBlanks(team.name)},
                 {m_sponsor, team.sponsor},
                 {m_city, team.city},
                 {m_state, team.state},
                 {m_country, team.country}};
        if (proFlag)
            texts.append({m_proFlag, team.proFlag.toString()});
    }
    return texts;
}

void TeamManagementWindow::showPick(Picked kind, int record)
{
    m_picked = kind;
    m_pickedRecord = record;
    // Held by who: a record made meanwhile gets its identity first.
    m_session.identifyRecords();
    const TournamentData &tournament = m_session.data();
    m_pick = HeldEntrant::of(tournament,
                             kind == Picked::SeatedPlayer ? HeldEntrant::Kind::Player
                             : kind == Picked::Team       ? HeldEntrant::Kind::Team
                                                          : HeldEntrant::Kind::PreRegisteredTeam,
                             record);
    m_pickDeleted = kind == Picked::SeatedPlayer && tournament.players.contains(record) &&
                    tournament.players[record].status == PlayerStatus::Deleted;
    m_pickShown = ShownTexts();
    for (const auto &[box, text] : pickTexts(kind, record))
        m_pickShown.show(box, text);
}

void TeamManagementWindow::followPick()
{
    if (m_picked == Picked::None)
        return;
    const TournamentData &tournament = m_session.data();
    const int now = m_pick.numberNow(tournament);
    // Gone, the boxes keep what they show, and Enter says so.
    if (pickIsGone(now))
        return;
    if (now != m_pickedRecord) {
        // Renumbered by another window: the pick follows the record.
        if (m_picked == Picked::SeatedPlayer && m_playerNumber->text().toInt() == m_pickedRecord)
            m_playerNumber->setText(QString::number(now));
        if (m_picked == Picked::PreRegisteredTeam && m_team->text().toInt() == m_pickedRecord)
            m_team->setText(QString::number(now));
        m_pickedRecord = now;
        m_pick = HeldEntrant::of(tournament, m_pick.kind, now);
    }
    // The line Enter stores into stays the record's own line, its text as it
    // reads now (a name saved elsewhere changes it).
    const bool team = m_picked != Picked::SeatedPlayer;
    QListWidget *list = m_picked == Picked::PreRegisteredTeam ? m_preRegList : m_teamList;
    if (m_selectedList == (m_picked == Picked::PreRegisteredTeam ? 3 : 1)) {
        const QListWidgetItem *line = list->item(m_selectedLine);
        if (line == nullptr || line->data(Qt::UserRole).toInt() != m_pickedRecord ||
            line->text().startsWith(QLatin1Char(' ')) == team)
            m_selectedLine = rowOf(list, m_pickedRecord, team);
    }
    for (const auto &[box, text] : pickTexts(m_picked, m_pickedRecord)) {
        // Shown as the records hold it: no look-up of a number.
        const QSignalBlocker quiet(box);
        m_pickShown.follow(box, text);
    }
}

bool TeamManagementWindow::pickIsGone(int now) const
{
    // A player deleted since the pick holds nobody the typing was for.
    return now == 0 || (m_picked == Picked::SeatedPlayer && !m_pickDeleted &&
                        m_session.data().players[now].status == PlayerStatus::Deleted);
}

void TeamManagementWindow::dropPick()
{
    m_picked = Picked::None;
    m_pickedRecord = 0;
    m_pick = HeldEntrant();
    m_pickDeleted = false;
    m_pickShown = ShownTexts();
}

void TeamManagementWindow::holdNoPlayer()
{
    m_seatEntry = SeatEntry();
    m_playerNumber->setText(QStringLiteral("0"));
}

void TeamManagementWindow::holdNewPlayer()
{
    m_seatEntry.newPlayer = true;
    m_seatEntry.player = HeldEntrant();
    m_playerNumber->setText(QString::number(m_session.data().playerCount() + 1));
}

void TeamManagementWindow::holdExistingPlayer(int p)
{
    // Held by who: a record made meanwhile gets its identity first.
    m_session.identifyRecords();
    m_seatEntry.newPlayer = false;
    m_seatEntry.player = HeldEntrant::player(m_session.data(), p);
    m_playerNumber->setText(QString::number(p));
}

void TeamManagementWindow::holdSeatTeam(int team)
{
    m_session.identifyRecords();
    m_seatEntry.team = HeldEntrant::team(m_session.data(), team);
    m_seatEntry.teamShown = m_team->text();
}

void TeamManagementWindow::followSeatEntry()
{
    const TournamentData &tournament = m_session.data();
    if (m_seatEntry.newPlayer) {
        // Another window's enrolment took the record shown: the new player
        // will be the one after it.
        m_playerNumber->setText(QString::number(tournament.playerCount() + 1));
    } else if (!m_seatEntry.player.isEmpty()) {
        // Gone, the box keeps his number for Enter to say so.
        if (const int now = m_seatEntry.player.numberNow(tournament); now > 0)
            m_playerNumber->setText(QString::number(now));
    }
    if (!m_seatEntry.team.isEmpty() && m_team->text() == m_seatEntry.teamShown) {
        if (const int now = m_seatEntry.team.numberNow(tournament); now > 0) {
            m_team->setText(QString::number(now));
            m_seatEntry.teamShown = m_team->text();
        }
    }
}

std::optional<std::pair<int, int>> TeamManagementWindow::seatEntryNow()
{
    const TournamentData &tournament = m_session.data();
    const auto gone = [this, &tournament](const QString &name) {
        RegistrationMessages(m_prompter, m_catalogue).entrantGone(name);
        // What was typed stays to be read; it reaches nobody now, nor does
        // the line it was typed from.
        holdNoPlayer();
        m_selectedLine = -1;
        (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
        return std::nullopt;
    };
    int team = m_team->text().toInt();
    if (!m_seatEntry.team.isEmpty() && m_team->text() == m_seatEntry.teamShown) {
        team = m_seatEntry.team.numberNow(tournament);
        if (team == 0)
            return gone(m_seatEntry.team.name);
    }
    int player = 0;
    if (m_seatEntry.newPlayer) {
        player = tournament.playerCount() + 1;
    } else if (!m_seatEntry.player.isEmpty()) {
        player = m_seatEntry.player.numberNow(tournament);
        if (player == 0 || tournament.players[player].status == PlayerStatus::Deleted)
            return gone(m_seatEntry.player.name);
    }
    return std::pair{player, team};
}

bool TeamManagementWindow::settlePickSavedMeanwhile(Picked kind, int record)
{
    // Only the record picked; one gone meanwhile is the entry's to refuse.
    if (kind != m_picked || record != m_pickedRecord || kind == Picked::None ||
        pickIsGone(m_pick.numberNow(m_session.data())))
        return true;
    return settleBoxesSavedMeanwhile(m_prompter, m_pickShown, pickTexts(kind, record),
                                     m_catalogue.language() == MessageCatalogue::Japanese);
}

unsigned TeamManagementWindow::changedSincePick(Picked kind, int record) const
{
    if (kind != m_picked || record != m_pickedRecord || kind == Picked::None) {
        return kind == Picked::SeatedPlayer ? unsigned(PlayerEntry::EveryValue) : unsigned(TeamDataEntry::EveryValue);
    }
    QList<std::pair<const QLineEdit *, unsigned>> boxes;
    if (kind == Picked::SeatedPlayer)
        boxes = {{m_pin, PlayerEntry::MembershipNumber},
                 {m_firstName, PlayerEntry::FirstName},
                 {m_lastName, PlayerEntry::LastName},
                 {m_team, PlayerEntry::Code},
                 {m_seat, PlayerEntry::Byes}};
    else
        boxes = {{m_teamName, TeamDataEntry::Name},   {m_sponsor, TeamDataEntry::Sponsor},
                 {m_city, TeamDataEntry::City},       {m_state, TeamDataEntry::State},
                 {m_country, TeamDataEntry::Country}, {m_proFlag, TeamDataEntry::ProFlag}};
    unsigned changed = 0;
    for (const auto &[box, value] : boxes) {
        if (m_pickShown.isTouched(box))
            changed |= value;
    }
    return changed;
}

} // namespace scv
