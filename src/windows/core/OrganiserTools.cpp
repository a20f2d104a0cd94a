/*
 * Opens the tools as windows in the main window's MDI area. install() ties each name to a show
 * method, and that method first tries to raise a window under the same name and builds a new one
 * only when none was raised.
 */
#include "windows/core/OrganiserTools.h"

#include "session/TournamentSession.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Twips.h"
#include "windows/core/BackupWindow.h"
#include "windows/core/CleanupWindow.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/core/PyramidWindow.h"
#include "windows/core/RoundClockWindow.h"

namespace scv {

OrganiserTools::OrganiserTools(MainWindow &mainWindow, TournamentSession &session, const Clock &clock, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session), m_clock(clock)
{
}

void OrganiserTools::install(CommandHost &host)
{
    // The openers hold this, so the object must live as long as the host may call them.
    host.setWindowOpener(QStringLiteral("frmCreate2"), [this] { showPyramid(); });
    host.setWindowOpener(QStringLiteral("frmBackup"), [this] { showBackup(); });
    host.setWindowOpener(QStringLiteral("frmClean"), [this] { showCleanup(); });
    host.setWindowOpener(QStringLiteral("Klokke"), [this] { showRoundClock(); });
}

void OrganiserTools::showPyramid()
{
    if (!raiseMdiWindow(m_main.mdiArea(), QStringLiteral("frmCreate2")))
        showMdiWindow(m_main.mdiArea(), new PyramidWindow(m_main));
}

void OrganiserTools::showBackup()
{
    // Needs an open tournament; the session is tested first, so without one an existing window is
    // not raised either.
    if (m_session.isOpen() && !raiseMdiWindow(m_main.mdiArea(), QStringLiteral("frmBackup")))
        showMdiWindow(m_main.mdiArea(), new BackupWindow(m_main, m_session));
}

void OrganiserTools::showCleanup()
{
    // The reverse of the backup: works only while no tournament is open.
    if (!m_session.isOpen() && !raiseMdiWindow(m_main.mdiArea(), QStringLiteral("frmClean")))
        showMdiWindow(m_main.mdiArea(), new CleanupWindow(m_main, m_clock));
}

void OrganiserTools::showRoundClock()
{
    if (raiseMdiWindow(m_main.mdiArea(), QStringLiteral("Klokke")))
        return;
    QMdiSubWindow *sub = showMdiWindow(m_main.mdiArea(), new RoundClockWindow(m_main, m_session, m_clock));
    sub->move(twips(50), twips(50));
}

} // namespace scv
