// The team window's leaving: what was typed and not entered is asked about,
// then the free players and the incomplete teams.

#include "catalogue/MessageCatalogue.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/SaveChangesQuestion.h"
#include "windows/registration/NewTeamWindow.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>

namespace scv {

bool TeamManagementWindow::holdsTypedEntry() const
{
    if (m_picked != Picked::None) {
        // A box of the pick changed here that the records do not hold.
        for (const auto &[box, text] : pickTexts(m_picked, m_pickedRecord)) {
            if (m_pickShown.isTouched(box) && box->text() != text)
                return true;
        }
        return false;
    }
    for (const QLineEdit *box : {m_pin, m_firstName, m_lastName, m_teamName, m_sponsor, m_city, m_state}) {
        if (box->isModified() && !box->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

bool TeamManagementWindow::confirmClose()
{
    // What was typed and not entered is asked about first: OK enters it as
    // Enter does, and a check that stops or a refused write keeps the window.
    if (m_session.isOpen() && holdsTypedEntry()) {
        if (savesChanges(m_prompter, m_catalogue)) {
            enterTeamPlayer();
            if (!m_session.mayLetGo() || holdsTypedEntry())
                return false;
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
        return confirmed(905);
    bool incomplete = false;
    for (const TeamRecord &team : tournament.teams)
        incomplete =
            incomplete || team.seatA == 0 || team.seatB == 0 || (tournament.header.teamSize == 3 && team.seatC == 0);
    return !incomplete || tournament.playerCount() == 0 || confirmed(723);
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
