// The team window's picks: what a double-click (or the team browsed to)
// shows in the entry boxes, what the boxes the organiser has not touched
// show after another window's save, and what Enter stores of the record.

#include "registration/PlayerRegistration.h"
#include "registration/TeamRoster.h"
#include "session/TournamentSession.h"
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
    if (kind == Picked::PreRegisteredTeam)
        m_pickedPreRegisteredTeam = m_session.data().preRegisteredTeams[record];
    m_pickShown = ShownTexts();
    for (const auto &[box, text] : pickTexts(kind, record))
        m_pickShown.show(box, text);
}

void TeamManagementWindow::followPick()
{
    const TournamentData &tournament = m_session.data();
    switch (m_picked) {
    case Picked::None:
        return;
    case Picked::SeatedPlayer:
        if (!tournament.players.contains(m_pickedRecord))
            m_picked = Picked::None;
        break;
    case Picked::Team:
        if (!tournament.teams.contains(m_pickedRecord))
            m_picked = Picked::None;
        break;
    case Picked::PreRegisteredTeam: {
        // Only this window changes the pre-registered teams while it is open,
        // and it numbers them afresh when one goes: the team picked is the
        // one the window took, wherever it stands now.
        int found = 0;
        for (int i = 1; i <= tournament.preRegisteredTeams.count() && found == 0; ++i)
            found = tournament.preRegisteredTeams[i] == m_pickedPreRegisteredTeam ? i : 0;
        if (found == 0)
            m_picked = Picked::None;
        m_pickedRecord = found;
        break;
    }
    }
    if (m_picked == Picked::None)
        return;
    // The line Enter stores into stays the record's own line, its text as it
    // reads now (a name saved elsewhere changes it); gone, Enter stores nothing.
    if (m_selectedList == 1 && (m_picked == Picked::SeatedPlayer || m_picked == Picked::Team)) {
        const bool team = m_picked == Picked::Team;
        const QListWidgetItem *line = m_teamList->item(m_selectedLine);
        if (line == nullptr || line->data(Qt::UserRole).toInt() != m_pickedRecord ||
            line->text().startsWith(QLatin1Char(' ')) == team)
            m_selectedLine = rowOf(m_teamList, m_pickedRecord, team);
    }
    for (const auto &[box, text] : pickTexts(m_picked, m_pickedRecord)) {
        // Shown as the records hold it: no look-up of a number.
        const QSignalBlocker quiet(box);
        m_pickShown.follow(box, text);
    }
}

void TeamManagementWindow::dropPick()
{
    m_picked = Picked::None;
    m_pickedRecord = 0;
    m_pickShown = ShownTexts();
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
