#include "windows/registration/TeamCommands.h"

#include "session/TournamentSession.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

namespace scv {

TeamCommands::TeamCommands(MainWindow &mainWindow, MembershipLookup &lookup)
    : QObject(&mainWindow), m_mainWindow(mainWindow), m_lookup(lookup)
{
}

void TeamCommands::install(CommandHost &host)
{
    host.setWindowOpener(QStringLiteral("frmTeam3"), [this] { openTeamManagement(); });
}

void TeamCommands::openTeamManagement()
{
    TournamentSession *session = m_mainWindow.session();
    if (!session || !session->isOpen()) {
        m_mainWindow.refuse(1, true);
        return;
    }
    // A window closed a moment ago (its deletion pending) is on its way out:
    // a new one takes its place.
    if (m_window && m_window->isClosed())
        m_window = nullptr;
    if (!m_window) {
        m_window = new TeamManagementWindow(*session, m_mainWindow.catalogue(), m_mainWindow.prompter(), &m_lookup);
        m_window->setInfoShower([this](const QString &text) { m_mainWindow.showInfo(text); });
        // Closing the window releases its frame too; the next command builds both again.
        QMdiSubWindow *frame = m_mainWindow.mdiArea()->addSubWindow(m_window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        m_window->activate();
    }
    m_window->show();
    m_window->setFocus();
    // The pairing command leaves the incomplete team it found.
    if (const int team = std::exchange(session->requests().teamToShow, 0); team > 0)
        m_window->showTeam(team);
}

} // namespace scv
