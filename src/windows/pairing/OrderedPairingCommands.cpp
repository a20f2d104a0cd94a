/*
 * Registers the menu commands and the window opener of the manual pairing tools with the main
 * window, and creates their windows on demand. A command first asks its pairing class whether it
 * applies or must be refused, then raises the window that is already open or builds a new one in
 * the main window's MDI area. Windows delete themselves on closing, and the guarded pointers kept
 * here then become null, which is how the next command knows to build afresh.
 */
#include "windows/pairing/OrderedPairingCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "pairing/OrderedPairing.h"
#include "pairing/OrderedTeamPairing.h"
#include "pairing/PairingRestore.h"
#include "pairing/TableAssignment.h"
#include "session/TournamentSession.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Prompter.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/pairing/OrderedPairingWindow.h"
#include "windows/pairing/OrderedTeamPairingWindow.h"
#include "windows/pairing/RepairingsWindow.h"
#include "windows/pairing/TableAssignmentWindow.h"

namespace scv {

OrderedPairingCommands::OrderedPairingCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host)
    : QObject(&mainWindow), m_main(mainWindow), m_session(session)
{
    m_main.setCommandHandler(QStringLiteral("mnu_rlp"), [this] { restorePreviousPairings(); });
    m_main.setCommandHandler(QStringLiteral("ots"), [this] { openTableAssignment(); });
    m_main.setCommandHandler(QStringLiteral("mnu_fp5"), [this] { openOrderedTeamPairing(); });
    m_main.setCommandHandler(QStringLiteral("mnu_fp2"), [this] { openOrderedPairing(); });
    host.setWindowOpener(QStringLiteral("frmRepair"), [this] { showRepairings(); });
    // Unsaved rows of Ordered Team Pairing are asked about (828) before any
    // window closes: OK saves them, and a save that fails keeps the program.
    m_main.addCloseQuestion([this] { return !m_teamPairing || m_teamPairing->mayClose(); });
}

void OrderedPairingCommands::restorePreviousPairings()
{
    PairingRestore restore(m_session, m_main.prompter(), m_main.catalogue());
    (void)restore.run();
}

// Callers put this in their early return: true means the user has been told and the command must
// stop. The message number serves twice, as the identity handed to the prompter and as the key of
// its text in the catalogue.
bool OrderedPairingCommands::refused(const std::optional<LauncherRefusal> &refusal)
{
    if (!refusal)
        return false;
    Prompter &prompter = m_main.prompter();
    if (refusal->beep)
        prompter.beep();
    prompter.message(refusal->message, m_main.catalogue().message(refusal->message),
                     refusal->exclamation ? Prompter::Icon::Exclamation : Prompter::Icon::Information);
    return true;
}

void OrderedPairingCommands::openTableAssignment()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &texts = m_main.catalogue();
    if (refused(TableAssignment::refusal(m_session)))
        return;
    // Non-null only while the window exists, since closing deletes it and QPointer clears itself.
    // An open window is refilled, so it does not go on showing the tables as they were when it was
    // first opened.
    if (m_tableAssignment) {
        raiseMdiWindow(m_main.mdiArea(), QStringLiteral("switch"));
        m_tableAssignment->refill();
        return;
    }
    m_tableAssignment = new TableAssignmentWindow(m_session, prompter, texts);
    m_tableAssignment->setAttribute(Qt::WA_DeleteOnClose);
    showMdiWindow(m_main.mdiArea(), m_tableAssignment);
}

void OrderedPairingCommands::openOrderedTeamPairing()
{
    if (!OrderedTeamPairing::applies(m_session) || refused(OrderedTeamPairing::refusal(m_session)))
        return;
    if (m_teamPairing) {
        raiseMdiWindow(m_main.mdiArea(), QStringLiteral("freepair5"));
        return;
    }
    // Results already entered do not stop the command: this only informs, and the window opens
    // afterwards. In round 5 the text is message 6 followed by 5, a line break and message 1669.
    if (OrderedTeamPairing::hasResults(m_session)) {
        const MessageCatalogue &texts = m_main.catalogue();
        m_main.prompter().message(6,
                                  texts.message(6) + QString::number(m_session.data().roundStatus.currentRound) +
                                      QLatin1Char('\r') + texts.message(1669),
                                  Prompter::Icon::Information);
    }
    m_teamPairing = new OrderedTeamPairingWindow(m_main, m_session);
    m_teamPairing->setAttribute(Qt::WA_DeleteOnClose);
    showMdiWindow(m_main.mdiArea(), m_teamPairing);
}

void OrderedPairingCommands::openOrderedPairing()
{
    if (!OrderedPairing::applies(m_session))
        return;
    if (refused(OrderedPairing::refusal(m_session)))
        return;
    if (m_pairing) {
        // Kept with its unsaved pairs while the players changed: it follows them.
        m_pairing->followPlayers();
        raiseMdiWindow(m_main.mdiArea(), QStringLiteral("freepair2"));
        return;
    }
    // Runs only when no window is open, because it may put questions to the user; a false result
    // ends the command before anything is created or unloaded.
    if (!OrderedPairing::prepare(m_session, m_main.prompter(), m_main.catalogue()))
        return;
    m_session.requestUnload({QStringLiteral("frmRepair")});
    m_pairing = new OrderedPairingWindow(m_main, m_session);
    // The opener is handed over when the window is created, so setPlayerDataOpener must have run
    // by then; setting it later does not reach a window already open.
    m_pairing->setPlayerDataOpener(m_showPlayerData);
    m_pairing->setAttribute(Qt::WA_DeleteOnClose);
    showMdiWindow(m_main.mdiArea(), m_pairing);
}

void OrderedPairingCommands::showRepairings()
{
    // Raising reports whether the list was there, so a second one is not created; no pointer to it
    // is kept here.
    if (!m_session.isOpen() || raiseMdiWindow(m_main.mdiArea(), QStringLiteral("frmRepair")))
        return;
    auto *window = new RepairingsWindow(m_session, m_main.catalogue());
    window->setAttribute(Qt::WA_DeleteOnClose);
    showMdiWindow(m_main.mdiArea(), window);
}

} // namespace scv
