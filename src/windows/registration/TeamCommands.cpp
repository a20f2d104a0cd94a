#include "windows/registration/TeamCommands.h"

#include "session/TournamentSession.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
    if (!m_window) {
        m_window = new TeamManagementWindow(*session, m_mainWindow.catalogue(), m_mainWindow.prompter(), &m_lookup);
        // Closing the window releases its frame too; the next command builds both again.
        QMdiSubWindow *frame = m_mainWindow.mdiArea()->addSubWindow(m_window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        m_window->activate();
    }
    m_window->show();
    m_window->setFocus();
}

} // namespace scv
