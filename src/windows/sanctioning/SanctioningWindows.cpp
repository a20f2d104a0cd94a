#include "windows/sanctioning/SanctioningWindows.h"

#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/sanctioning/EventInformationWindow.h"
#include "windows/sanctioning/EventNumbersWindow.h"
#include "windows/sanctioning/JudgesWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

SanctioningWindows::SanctioningWindows(MainWindow &mainWindow, TournamentSession &session, MembershipLookup &lookup,
                                       ReportUploader &uploader, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session), m_lookup(lookup), m_uploader(uploader)
{
}

void SanctioningWindows::install(CommandHost &host)
{
    host.setWindowOpener(QStringLiteral("cstaff"), [this] { showEventInformation(); });
    host.setWindowOpener(QStringLiteral("multievent"), [this] { showEventNumbers(); });
    host.setWindowOpener(QStringLiteral("frmJudge2"), [this] { showJudges(); });
    host.setWindowOpener(QStringLiteral("frmZRLFile"), [this] { showElectronicReporting(); });
}

bool SanctioningWindows::raiseOpen(const QString &objectName)
{
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() && sub->widget()->objectName() == objectName) {
            m_main.mdiArea()->setActiveSubWindow(sub);
            return true;
        }
    }
    return false;
}

void SanctioningWindows::addWindow(QWidget *window)
{
    QMdiSubWindow *sub = m_main.mdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    sub->show();
}

void SanctioningWindows::showEventInformation()
{
    if (raiseOpen(QStringLiteral("cstaff")))
        return;
    auto *window = new EventInformationWindow(m_main, m_session);
    window->setNumbersByRoundOpener([this] { showEventNumbers(); });
    addWindow(window);
}

void SanctioningWindows::showEventNumbers()
{
    if (m_session.isOpen() && !raiseOpen(QStringLiteral("multievent")))
        addWindow(new EventNumbersWindow(m_main, m_session));
}

void SanctioningWindows::showJudges()
{
    if (!raiseOpen(QStringLiteral("frmJudge2")))
        addWindow(new JudgesWindow(m_main, m_session, m_lookup));
}

void SanctioningWindows::showElectronicReporting()
{
    if (raiseOpen(QStringLiteral("frmZRLFile")))
        return;
    auto *window = new ElectronicReportWindow(m_main, m_session, m_uploader,
                                              UploadEndpoints::read(m_main.context().programFolder));
    window->setLocalPlayersSource(m_localPlayers);
    addWindow(window);
}

} // namespace scv
