#include "windows/core/OrganiserTools.h"

#include "windows/common/MdiWindows.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/core/PyramidWindow.h"

namespace scv {

OrganiserTools::OrganiserTools(MainWindow &mainWindow, TournamentSession &session, const Clock &clock, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session), m_clock(clock)
{
}

void OrganiserTools::install(CommandHost &host)
{
    host.setWindowOpener(QStringLiteral("frmCreate2"), [this] { showPyramid(); });
}

void OrganiserTools::showPyramid()
{
    if (!raiseMdiWindow(m_main.mdiArea(), QStringLiteral("frmCreate2")))
        showMdiWindow(m_main.mdiArea(), new PyramidWindow(m_main));
}

} // namespace scv
