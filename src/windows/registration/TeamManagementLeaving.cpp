// The team window's leaving: what was typed and not entered is asked about,
// then the free players and the incomplete teams.

#include "catalogue/MessageCatalogue.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/SaveChangesQuestion.h"
#include "windows/registration/NewTeamWindow.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>

namespace scv {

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
    // or what was typed for the line chosen.
    const bool lineChosen = (m_selectedList == 1 && m_teamList->item(m_selectedLine) != nullptr) ||
                            (m_selectedList == 3 && m_session.data().currentRound() == 0 &&
                             (m_preRegList->item(m_selectedLine) != nullptr || !m_chosenMember.team.isEmpty()));
    if (!m_free->isChecked() && !lineChosen)
        return false;
    for (const QLineEdit *box : {m_pin, m_firstName, m_lastName, m_teamName, m_sponsor, m_city, m_state}) {
        if (box->isModified() && !box->text().trimmed().isEmpty())
            return true;
    }
    return false;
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
        if (savesChanges(m_prompter, m_catalogue)) {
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
    for (const TeamRecord &team : tournament.teams)
        incomplete =
            incomplete || team.seatA == 0 || team.seatB == 0 || (tournament.header.teamSize == 3 && team.seatC == 0);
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
