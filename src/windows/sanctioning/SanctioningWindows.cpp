/*
 * Opens the tool windows that belong to sanctioning inside the main window's MDI area, each under
 * the name the command host knows it by. An opener first looks for a frame already showing that
 * name and raises it, and builds a new window when there is none. Some openers also need an open
 * tournament, and the event information and numbers by round first wait for running work and then
 * clear away report windows. The coverage functions at the end work after a round is picked or
 * paired, one through the open coverage window and the other without any window.
 */
#include "windows/sanctioning/SanctioningWindows.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "sanctioning/CoverageFiles.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/CloseNamedWindows.h"
#include "windows/common/FormBase.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/sanctioning/CoverageWindow.h"
#include "windows/sanctioning/EventInformationWindow.h"
#include "windows/sanctioning/EventNumbersWindow.h"
#include "windows/sanctioning/JudgesWindow.h"
#include "windows/sanctioning/KValueWindow.h"
#include "windows/sanctioning/PenaltyWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

SanctioningWindows::SanctioningWindows(MainWindow &mainWindow, TournamentSession &session, MembershipLookup &lookup,
                                       ReportUploader &uploader, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session), m_lookup(lookup), m_uploader(uploader)
{
}

// The openers hold this object's pointer, so the host must not run them once it is gone.
void SanctioningWindows::install(CommandHost &host)
{
    host.setWindowOpener(QStringLiteral("cstaff"), [this] { showEventInformation(); });
    host.setWindowOpener(QStringLiteral("multievent"), [this] { showEventNumbers(); });
    host.setWindowOpener(QStringLiteral("frmJudge2"), [this] { showJudges(); });
    host.setWindowOpener(QStringLiteral("frmZRLFile"), [this] { showElectronicReporting(); });
    host.setWindowOpener(QStringLiteral("frmKValue"), [this] { showKValueCalculator(); });
    host.setWindowOpener(QStringLiteral("frmWarn"), [this] { showPenalties(); });
    host.setWindowOpener(QStringLiteral("frmQuenmoor"), [this] { showCoverageFiles(); });
}

// The match is on the inner widget's objectName, so the name an opener passes must equal the one
// its window sets for itself; otherwise a second copy opens. A minimised frame is not hidden and
// still counts as open. Returns false when the caller has to build the window.
bool SanctioningWindows::raiseOpen(const QString &objectName)
{
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        // A frame that closed is hidden until it is deleted.
        if (sub->widget() && sub->widget()->objectName() == objectName && !sub->isHidden()) {
            m_main.mdiArea()->setActiveSubWindow(sub);
            // Chosen again, it shows the records as they are now, keeping
            // what was typed in it.
            if (auto *form = qobject_cast<FormBase *>(sub->widget()))
                form->showRecords();
            return true;
        }
    }
    return false;
}

// Closing the frame deletes it together with the window inside, so the returned pointer is good
// for placing it right away and must not be kept. Later lookups go through the MDI area's list.
QMdiSubWindow *SanctioningWindows::addWindow(QWidget *window, Qt::WindowFlags flags)
{
    QMdiSubWindow *sub = m_main.mdiArea()->addSubWindow(window, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    sub->show();
    return sub;
}

bool SanctioningWindows::heldUntilWorkEnds(const char *command)
{
    // The report window goes first, and while its upload waits for the
    // server it cannot: the command is done, checked again as it is chosen,
    // once the upload has ended.
    const QString name = QString::fromLatin1(command);
    // The lambda keeps its own QString, since it may run long after this call has returned. It
    // runs the whole command again, so the checks of the opener are repeated against the state at
    // that time.
    return m_main.holdWhileWorkWaits(name, [this, name] { m_main.runCommand(name); });
}

void SanctioningWindows::showEventInformation()
{
    // Raising comes first: a window that is already open can be brought forward even while an
    // upload is waiting.
    if (raiseOpen(QStringLiteral("cstaff")) || heldUntilWorkEnds("mnu_chs"))
        return;
    // The report window goes first, asked about a number typed in it: one
    // that stays keeps the event information from opening.
    if (m_session.isOpen() && !closeNamedWindows(*m_main.mdiArea(), m_session, {QStringLiteral("frmZRLFile")}))
        return;
    auto *window = new EventInformationWindow(m_main, m_session);
    window->setNumbersByRoundOpener([this] { showEventNumbers(); });
    addWindow(window);
}

void SanctioningWindows::showEventNumbers()
{
    // Tested from left to right: without a tournament nothing is raised or held, and a command is
    // held only when there is a new window to build.
    if (!m_session.isOpen() || raiseOpen(QStringLiteral("multievent")) || heldUntilWorkEnds("mnu_evch"))
        return;
    // The report windows go first, each asked about its own work: one that
    // stays keeps the numbers by round from opening.
    if (!closeNamedWindows(*m_main.mdiArea(), m_session,
                           {QStringLiteral("frmZRLFile"), QStringLiteral("frmZRLreport")}))
        return;
    addWindow(new EventNumbersWindow(m_main, m_session));
}

void SanctioningWindows::showJudges()
{
    if (raiseOpen(QStringLiteral("frmJudge2")))
        return;
    auto *window = new JudgesWindow(m_main, m_session, m_lookup, m_printer);
    // An open penalty window keeps the penalty being typed and takes the new judges.
    window->setSavedHandler([this] {
        // The penalty window is looked up at each save instead of being remembered here, because
        // it may be opened or closed while the judges window stays open.
        const auto subs = m_main.mdiArea()->subWindowList();
        for (QMdiSubWindow *sub : subs) {
            if (auto *penalties = qobject_cast<PenaltyWindow *>(sub->widget()))
                penalties->reloadJudges();
        }
    });
    addWindow(window);
}

void SanctioningWindows::showElectronicReporting()
{
    if (raiseOpen(QStringLiteral("frmZRLFile")))
        return;
    // The endpoints are read from the program folder for each new window; raising an open one does
    // not read them here.
    auto *window = new ElectronicReportWindow(m_main, m_session, m_uploader,
                                              UploadEndpoints::read(m_main.context().programFolder));
    window->setLocalPlayersSource(m_localPlayers);
    addWindow(window);
}

void SanctioningWindows::showKValueCalculator()
{
    if (raiseOpen(QStringLiteral("frmKValue")))
        return;
    // These flags give the frame a title bar with system menu, minimise and close buttons, but no
    // maximise button.
    QMdiSubWindow *sub = addWindow(new KValueWindow(m_main.context(), m_main.catalogue()),
                                   Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->move(twips(1000), twips(1000));
}

void SanctioningWindows::showPenalties()
{
    if (!m_session.isOpen() || raiseOpen(QStringLiteral("frmWarn")))
        return;
    auto *window = new PenaltyWindow(m_main, m_session, m_printer);
    QMdiSubWindow *sub = addWindow(window);
    // Centred on the main window's area.
    const QSize area = m_main.mdiArea()->viewport()->size();
    // The limit of 0 keeps the title bar in reach when the frame is larger than the area. With an
    // area of 1000 by 700 and a frame of 600 by 800, x is 200 and y would be -50, so it becomes 0.
    sub->move(std::max((area.width() - sub->width()) / 2, 0), std::max((area.height() - sub->height()) / 2, 0));
}

void SanctioningWindows::showCoverageFiles()
{
    if (!m_session.isOpen() || raiseOpen(QStringLiteral("frmQuenmoor")))
        return;
    auto *window = new CoverageWindow(m_main, m_session);
    // The picker runs apart from the window; the round chosen in it comes back through
    // makeCoverageFiles.
    window->setRoundPicker(m_coverageRoundPicker);
    QMdiSubWindow *sub = addWindow(window, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->move(twips(60), twips(345));
}

// Finds the window by its type and hands the round to the first match. The mode is reset here only
// when no coverage window is left.
void SanctioningWindows::makeCoverageFiles(int round)
{
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (auto *window = qobject_cast<CoverageWindow *>(sub->widget())) {
            window->makeFiles(round);
            return;
        }
    }
    // The window was closed while the picker was open: nothing to make.
    m_session.requests().quenmoorMode = 0;
}

// Needs no open coverage window. The caller gets no result back: a failed write is shown to the
// organiser, and the pairing itself is not touched here.
void SanctioningWindows::writePairingCoverage(int round, bool randomTables)
{
    const TournamentData &data = m_session.data();
    if (!m_session.isOpen() || !data.header.coverageFiles)
        return;
    const CoverageFiles coverage(data, m_main.catalogue(), getCountryCode3);
    const CoverageFiles::Written written = CoverageFiles::write(
        data.dataFolder, coverage.pairingFiles(round, randomTables, m_session.requests().addStartPoints != 0),
        m_main.context().codec);
    if (!written.ok()) {
        m_main.prompter().beep();
        m_main.prompter().message(0, notWrittenText(written), Prompter::Icon::Exclamation);
    }
}

} // namespace scv
