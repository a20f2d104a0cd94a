// The team window's leaving: what was typed and not entered is asked about,
// then the free players and the incomplete teams.

#include "catalogue/MessageCatalogue.h"
#include "common/UnsavableWork.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/registration/NewTeamWindow.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

namespace scv {

void TeamManagementWindow::chooseEmptySeat(int row)
{
    m_chosenSeat = ChosenSeat();
    int header = row;
    while (header > 0 && m_teamList->item(header)->text().startsWith(QLatin1Char(' ')))
        --header;
    const QListWidgetItem *line = m_teamList->item(row);
    const QListWidgetItem *team = m_teamList->item(header);
    if (line == nullptr || team == nullptr || header == row)
        return;
    // Held by who: a team made meanwhile gets its identity first.
    m_session.identifyRecords();
    m_chosenSeat.team = HeldEntrant::team(m_session.data(), team->data(Qt::UserRole).toInt());
    m_chosenSeat.seat = line->text().mid(1, 1);
}

bool TeamManagementWindow::seatTeamGone() const
{
    if (m_chosenSeat.team.isEmpty() || m_selectedList != 1 || m_picked != Picked::None || m_free->isChecked())
        return false;
    const TournamentData &tournament = m_session.data();
    const int now = m_chosenSeat.team.numberNow(tournament);
    return now <= 0 || !tournament.teams.contains(now) || tournament.teams[now].status == PlayerStatus::Deleted;
}

bool TeamManagementWindow::preRegisteredTypingOvertaken() const
{
    if (m_session.data().currentRound() == 0 || m_free->isChecked())
        return false;
    if (m_picked == Picked::PreRegisteredTeam)
        return m_pickShown.isAnyTouched();
    return m_picked == Picked::None && m_selectedList == 3 && !m_chosenMember.team.isEmpty() && holdsTypedNames();
}

bool TeamManagementWindow::holdsTypedNames() const
{
    for (const QLineEdit *box : {m_pin, m_firstName, m_lastName, m_teamName, m_sponsor, m_city, m_state}) {
        if (box->isModified() && !box->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

QString TeamManagementWindow::unsavableWork() const
{
    if (!m_session.isOpen())
        return {};
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    if (seatTeamGone() && holdsTypedNames())
        return UnsavableWork::goesAtClosing(
            UnsavableWork::seatTyping(m_chosenSeat.team.name.trimmed(), m_chosenSeat.seat, japanese),
            UnsavableWork::seatTeamDeletedWhy(japanese), japanese);
    if (preRegisteredTypingOvertaken()) {
        QString lateEntry = m_lateEntry->text();
        lateEntry.remove(QLatin1Char('&'));
        const QString team = m_picked == Picked::PreRegisteredTeam ? m_pick.name : m_chosenMember.team.name;
        return UnsavableWork::goesAtClosing(UnsavableWork::preRegisteredTeamTyping(team.trimmed(), japanese),
                                            UnsavableWork::afterPairingWhy(lateEntry.trimmed(), japanese), japanese);
    }
    return {};
}

bool TeamManagementWindow::holdsTypedEntry() const
{
    if (m_picked != Picked::None) {
        // A pick gone meanwhile is held as it was, for Enter to say so:
        // whatever was typed over it counts.
        const int now = m_pick.numberNow(m_session.data());
        if (pickIsGone(now))
            return m_pickShown.isAnyTouched();
        // A box of the pick changed here that the records do not hold.
        for (const auto &[box, text] : pickTexts(m_picked, now)) {
            if (m_pickShown.isTouched(box) && box->text() != text)
                return true;
        }
        return false;
    }
    // With nothing picked, only what Enter can store counts: a free player,
    // or what was typed for the line chosen; and what was typed for a seat or
    // a member line whose team went meanwhile, for a closing to tell that it
    // goes.
    const bool lineChosen = (m_selectedList == 1 && m_teamList->item(m_selectedLine) != nullptr) ||
                            (m_selectedList == 3 && m_session.data().currentRound() == 0 &&
                             (m_preRegList->item(m_selectedLine) != nullptr || !m_chosenMember.team.isEmpty()));
    if (!m_free->isChecked() && !lineChosen && !seatTeamGone() && !preRegisteredTypingOvertaken())
        return false;
    return holdsTypedNames();
}

bool TeamManagementWindow::confirmClose()
{
    // The new-team form's team typed and not stored is asked about first,
    // with the form in front.
    if (m_newTeam && !m_newTeam->isClosed() && !m_newTeam->isHidden() && !m_newTeam->mayClose())
        return false;
    const auto stays = [this] {
        if (m_newTeam)
            m_newTeam->keepOpen();
        return false;
    };
    // What was typed and not entered is asked about next: OK enters it as
    // Enter does, each stop told in words with the focus on the box to mend,
    // and the window stays.
    if (m_session.isOpen() && holdsTypedEntry()) {
        if (savesWorkAtClosing(m_prompter, m_catalogue)) {
            const QScopedValueRollback<bool> closing(m_enteringAtClosing, true);
            if (!enterTeamPlayer() || !m_session.mayLetGo())
                return stays();
        }
    }
    const TournamentData &tournament = m_session.data();
    const auto confirmed = [this](int number) {
        return m_prompter.message(number, m_catalogue.message(number), Prompter::Icon::Question,
                                  Prompter::Buttons::OkCancel, QString(),
                                  Prompter::Answer::Cancel) == Prompter::Answer::Ok;
    };
    // OK to the free players leaves at once: the team check is not asked as well.
    if (m_freePlayers->count() > 0)
        return confirmed(905) || stays();
    bool incomplete = false;
    // A deleted team (its seats emptied with it) is no team to complete.
    for (const TeamRecord &team : tournament.teams)
        incomplete = incomplete ||
                     (team.status != PlayerStatus::Deleted &&
                      (team.seatA == 0 || team.seatB == 0 || (tournament.header.teamSize == 3 && team.seatC == 0)));
    return !incomplete || tournament.playerCount() == 0 || confirmed(723) || stays();
}

void TeamManagementWindow::closeEvent(QCloseEvent *event)
{
    // Every change was saved when it was made: leaving writes nothing, it
    // only asks about free players and incomplete teams first. Closed with
    // the tournament, the window asks nothing.
    if (!m_session.requests().closingTournament && !mayClose()) {
        event->ignore();
        return;
    }
    if (m_newTeam)
        m_newTeam->close();
    FormBase::closeEvent(event);
}

} // namespace scv
