/*
 * Opens the draft pod windows inside the main window's MDI area and connects them to the menu and
 * to the command host. The constructor registers the openers and handlers; each opener makes its
 * window on first use, or finds the one still open, and passes it to showChild(). The windows are
 * deleted on closing, and the QPointer members then turn null, which is how the next call knows to
 * build a new one. Callbacks set on this object are looked up when a window calls them, so they
 * may be set after the window was made.
 */
#include "windows/pairing/PodCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "pairing/OrderedPodPairing.h"
#include "pairing/PairingMethodChange.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/pairing/PodManagementWindow.h"
#include "windows/pairing/PodPairingControlWindow.h"
#include "windows/pairing/PodPairingWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

PodCommands::PodCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host, RandomSource &random,
                         const Clock &clock, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session), m_host(host), m_random(random), m_clock(clock)
{
    // These handlers capture this object, so it must live as long as the host and the main window
    // can call them.
    host.setWindowOpener(QStringLiteral("frmRunde2"), [this] { showPairingWindow(); });
    host.setWindowOpener(QStringLiteral("frmFreepod"), [this] { showManagementWindow(); });
    host.setWindowOpener(QStringLiteral("frmPbyPod"), [this] { showControlWindow(); });
    host.setWindowOpener(QStringLiteral("freepair4"), [this] { showOrderedPairingWindow(); });
    m_main.setCommandHandler(QStringLiteral("mnu_fp4"), [this] { openOrderedPodPairing(); });
    m_main.setCommandHandler(QStringLiteral("mnu_chtosw"), [this] {
        PairingMethodChange(m_session, m_main.prompter(), m_main.catalogue()).changeToSwiss();
    });
    m_main.setCommandHandler(QStringLiteral("mnu_chtord"), [this] {
        PairingMethodChange(m_session, m_main.prompter(), m_main.catalogue()).changeToDraftPods();
    });
}

// Takes both a new window and one already in the MDI area: the parent is a QMdiSubWindow only
// after the first call, so a window is never wrapped twice.
void PodCommands::showChild(QWidget *window)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (sub == nullptr) {
        sub = m_main.mdiArea()->addSubWindow(window);
        // Closing the frame deletes it together with the window inside.
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The frame and its content are shown separately, since the content may have been hidden on
    // its own, as showOrderedPairingWindow() does with the pod pairing window.
    sub->show();
    window->show();
    m_main.mdiArea()->setActiveSubWindow(sub);
}

PodManagementWindow *PodCommands::showManagementWindow()
{
    if (m_management.isNull()) {
        m_management = new PodManagementWindow(m_session, m_main.prompter(), m_main.catalogue(), m_random);
        m_management->setAttribute(Qt::WA_DeleteOnClose);
        m_management->setPlayerDataOpener([this](int player) {
            if (m_showPlayerData)
                m_showPlayerData(player);
        });
        // An empty text means that the window is done with its help, so the Info window closes
        // instead of showing a blank page.
        m_management->setInfoWriter([this](const QString &text) {
            if (text.isEmpty())
                m_main.closeInfoWindow();
            else
                m_main.showInfo(text);
        });
    }
    showChild(m_management);
    return m_management;
}

PodPairingControlWindow *PodCommands::showControlWindow()
{
    if (m_control.isNull()) {
        m_control = new PodPairingControlWindow(m_session, m_main.prompter(), m_main.catalogue(), m_random);
        m_control->setAttribute(Qt::WA_DeleteOnClose);
        m_control->setPlayerDataOpener([this](int player) {
            if (m_showPlayerData)
                m_showPlayerData(player);
        });
        m_control->setInfoWriter([this](const QString &text) {
            if (text.isEmpty())
                m_main.closeInfoWindow();
            else
                m_main.showInfo(text);
        });
    } else {
        // A window still open is brought up to date instead; a new one needs no such call here.
        m_control->prepare();
    }
    showChild(m_control);
    return m_control;
}

PodPairingWindow *PodCommands::showPairingWindow()
{
    if (m_pairing.isNull()) {
        m_pairing = new PodPairingWindow(m_session, m_main.prompter(), m_main.catalogue(), m_random, m_clock);
        m_pairing->setAttribute(Qt::WA_DeleteOnClose);
        // The pairing window asks for other windows by name through the command host, which finds
        // the openers registered in the constructor.
        m_pairing->setWindowOpener([this](const QString &name) { m_host.showWindow(name); });
        m_pairing->setPairingCoverage([this](int round, bool randomTables) {
            if (m_pairingCoverage)
                m_pairingCoverage(round, randomTables);
        });
    } else {
        m_pairing->prepare();
    }
    showChild(m_pairing);
    // Must follow showChild(), so that the window is on screen when "&Pair" is to take the focus.
    m_pairing->focusPair();
    return m_pairing;
}

void PodCommands::openOrderedPodPairing()
{
    // A team event or one without draft pods is left without a word. With no tournament open the
    // command goes on, and refusal() decides what to tell.
    if (m_session.isOpen() && (m_session.data().header.teamEvent >= 1 || m_session.data().roundStatus.draftPods != 1))
        return;
    Prompter &prompter = m_main.prompter();
    // The refusal brings its message number, whether to beep and which icon to use; nothing opens
    // after it.
    if (const std::optional<LauncherRefusal> refusal = OrderedPodPairing::refusal(m_session)) {
        if (refusal->beep)
            prompter.beep();
        prompter.message(refusal->message, m_main.catalogue().message(refusal->message),
                         refusal->exclamation ? Prompter::Icon::Exclamation : Prompter::Icon::Information);
        return;
    }
    OrderedPodPairing::notify(m_session, prompter, m_main.catalogue());
    showOrderedPairingWindow();
}

OrderedPodPairingWindow *PodCommands::showOrderedPairingWindow()
{
    if (m_ordered.isNull()) {
        // The permission follows the pod pairing window's box; that window hides.
        bool ticked = false;
        // Read only when the ordered window is made. If that window is already open, the tick is
        // not looked at again and the pod pairing window stays as it is.
        if (m_pairing) {
            ticked = m_pairing->allowsPreviousPods();
            m_pairing->hide();
        }
        m_ordered = new OrderedPodPairingWindow(m_session, m_main.prompter(), m_main.catalogue(), m_random, ticked);
        m_ordered->setAttribute(Qt::WA_DeleteOnClose);
        m_ordered->setPlayerDataOpener([this](int player) {
            if (m_showPlayerData)
                m_showPlayerData(player);
        });
        m_ordered->setInfoWriter([this](const QString &text) {
            if (text.isEmpty())
                m_main.closeInfoWindow();
            else
                m_main.showInfo(text);
        });
    } else {
        // Lets the open window take up its work again, keeping the permission it was made with.
        m_ordered->enter();
    }
    showChild(m_ordered);
    return m_ordered;
}

} // namespace scv
