/*
 * Opens the pairing and results windows on the main window's commands and the host's requests. The
 * constructor registers the handlers; each of them builds its window when none is alive, otherwise
 * reuses it, and showChild() puts it into an MDI frame and in front. The results entry, winner and
 * two-role windows also go through resultsWindowShown() before they appear and resultsWindowLeft()
 * when they report being left, which hides the status panel in between and brings the organiser
 * back to the window used before. Callbacks given to the windows read this object's own callbacks
 * when they run, so those may be set after a window was built.
 */
#include "windows/results/ResultsCommands.h"

#include "catalogue/MessageCatalogue.h"
#include "pairing/CutCommand.h"
#include "pairing/PairingCommand.h"
#include "ports/SystemClock.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/pairing/EliminationPairingWindow.h"
#include "windows/pairing/PairingWindow.h"
#include "windows/results/EnrollmentResultsWindow.h"
#include "windows/results/ResultsEntryWindow.h"
#include "windows/results/TwoRoleResultsWindow.h"
#include "windows/results/WinnerResultsWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace scv {

namespace {

// Starts with the widget itself, so a frame passed in returns itself; null gives null, as does a
// widget that is not in a frame yet.
QMdiSubWindow *subWindowOf(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    }
    return nullptr;
}

} // namespace

ResultsCommands::ResultsCommands(MainWindow &mainWindow, TournamentSession &session, RandomSource &random,
                                 CommandHost &host, const Clock *clock)
    : QObject(&mainWindow), m_main(mainWindow), m_session(session), m_random(random), m_host(host), m_clock(clock)
{
    // Without a clock from the caller this object creates and owns one. From here on m_clock is
    // not null, which the pairing windows rely on when they are given *m_clock.
    if (m_clock == nullptr) {
        m_systemClock = std::make_unique<SystemClock>();
        m_clock = m_systemClock.get();
    }
    // The handlers capture this object, so they must not run after it is destroyed. As a child of
    // the main window it lives no longer than that window.
    m_main.setCommandHandler(QStringLiteral("the_draw"), [this] { pairNextRound(); });
    m_main.setCommandHandler(QStringLiteral("selq"), [this] { cutPlayers(); });
    m_host.setWindowOpener(QStringLiteral("frmResult"), [this] { showResultsEntry(); });
    m_host.setWindowOpener(QStringLiteral("frmRunde3"), [this] { showEliminationPairing(); });
    m_host.setWindowOpener(QStringLiteral("frmResult3"), [this] { showWinnerResults(); });
    m_host.setWindowOpener(QStringLiteral("frmResult4"), [this] { showTwoRoleResults(); });
    m_host.setWindowOpener(QStringLiteral("frmResult2"), [this] { showEnrollmentResults(); });
}

// Defined here, where SystemClock is a complete type, as deleting it through a std::unique_ptr
// requires.
ResultsCommands::~ResultsCommands() = default;

// Null before the window is first opened and again once it has been destroyed, so callers must
// test the result. The same goes for the four accessors that follow.
PairingWindow *ResultsCommands::pairingWindow() const
{
    return m_pairing.data();
}

EliminationPairingWindow *ResultsCommands::eliminationWindow() const
{
    return m_elimination.data();
}

ResultsEntryWindow *ResultsCommands::resultsWindow() const
{
    return m_results.data();
}

WinnerResultsWindow *ResultsCommands::winnerResultsWindow() const
{
    return m_winnerResults.data();
}

TwoRoleResultsWindow *ResultsCommands::twoRoleResultsWindow() const
{
    return m_twoRoleResults.data();
}

namespace {

// A results window open already, asked for again: refilled as its
// activation refills it, with the keyboard back where the typing stopped.
template <typename Window> void activateWhereTypingStopped(Window *window)
{
    // Taken before activate(), which may move the focus. The guarded pointer turns null if the
    // refill deletes the widget, and a widget that became hidden or disabled does not get the
    // focus back.
    const QPointer<QWidget> typing = window->focusWidget();
    window->activate();
    if (!typing.isNull() && typing != window && typing->isVisible() && typing->isEnabled())
        typing->setFocus();
}

} // namespace

void ResultsCommands::showChild(QWidget *window)
{
    QMdiSubWindow *sub = subWindowOf(window);
    // Only a window without a frame gets one. Adding it makes the frame its ancestor, so the next
    // call finds the frame and neither wraps the window twice nor installs the filter again.
    if (sub == nullptr) {
        sub = m_main.mdiArea()->addSubWindow(window);
        // Closing the frame deletes it together with the window inside. The guarded window
        // pointers then turn null, and the next command builds a new window.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that hides itself when it is left takes its frame along.
        window->installEventFilter(this);
    }
    // Frame and window are both shown, because eventFilter() hides the frame after the window has
    // hidden itself, and showing one does not undo an explicit hide of the other.
    sub->show();
    window->show();
    m_main.mdiArea()->setActiveSubWindow(sub);
}

bool ResultsCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        if (QMdiSubWindow *sub = subWindowOf(qobject_cast<QWidget *>(watched)); sub != nullptr && sub != watched)
            sub->hide();
    }
    // The base class returns false, so the window still receives its own hide event.
    return QObject::eventFilter(watched, event);
}

// The panel is recognised by the object name of the widget in the frame. A frame can be empty,
// hence the null test.
void ResultsCommands::setStatusWindowVisible(bool visible)
{
    const auto subs = m_main.mdiArea()->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() != nullptr && sub->widget()->objectName() == QStringLiteral("Status"))
            sub->setVisible(visible);
    }
}

// Must run before showChild(), which makes the results window the active one. The frame in front
// is remembered as the place to return to, unless it is the results window's own or the status
// panel; in those cases the earlier one stays remembered.
void ResultsCommands::resultsWindowShown(QWidget *window)
{
    QMdiSubWindow *active = m_main.mdiArea()->activeSubWindow();
    if (active != nullptr && active != subWindowOf(window) && active->widget() != nullptr &&
        active->widget()->objectName() != QStringLiteral("Status"))
        m_workingWindow = active;
    setStatusWindowVisible(false);
}

void ResultsCommands::resultsWindowLeft()
{
    // Closed from another window in front (a command given there unloads
    // the results windows), the organiser stays in that window with his
    // focus; the status panel comes back behind it.
    QMdiArea *area = m_main.mdiArea();
    // Front window and focus are noted before the status panel is shown, as showing a frame can
    // change both. They are guarded pointers because either may be destroyed meanwhile.
    const QPointer<QMdiSubWindow> front = area->activeSubWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // sender() names the window that was left only while this runs as a slot of its signal; on a
    // direct call it is null, and a visible front window would then count as another window.
    auto *left = qobject_cast<QWidget *>(sender());
    const bool leftFromElsewhere = !front.isNull() && front->isVisible() && front != subWindowOf(left);
    setStatusWindowVisible(true);
    if (leftFromElsewhere) {
        area->setActiveSubWindow(front);
        if (!focus.isNull() && focus->isVisible())
            focus->setFocus();
        return;
    }
    // Reached when the results window itself was in front: the window remembered by
    // resultsWindowShown() comes forward again, if it is still visible.
    if (m_workingWindow && m_workingWindow->isVisible())
        area->setActiveSubWindow(m_workingWindow);
}

void ResultsCommands::pairNextRound()
{
    using Route = PairingCommand::Route;
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &catalogue = m_main.catalogue();
    // Lets the pairing command ask whether the window of a route exists. The names must match
    // those opened in the switch below. The playoff of thirty-two asks for frmPlayoff although it
    // runs a routine, and the routes under default answer true without asking the host.
    const auto windowExists = [this](Route route) {
        switch (route) {
        case Route::DraftPods:
            return m_host.hasWindow(QStringLiteral("frmRunde2"));
        case Route::PlayoffPairing:
        case Route::PlayoffOfThirtyTwo:
            return m_host.hasWindow(QStringLiteral("frmPlayoff"));
        case Route::PlayoffResults:
            return m_host.hasWindow(QStringLiteral("frmPlayoff2"));
        default:
            return true;
        }
    };
    switch (PairingCommand(m_session, prompter, catalogue).pairNextRound(windowExists)) {
    case Route::None:
        return;
    case Route::DraftPods:
        m_host.showWindow(QStringLiteral("frmRunde2"));
        return;
    case Route::PlayoffPairing:
        m_host.showWindow(QStringLiteral("frmPlayoff"));
        return;
    case Route::PlayoffResults:
        m_host.showWindow(QStringLiteral("frmPlayoff2"));
        return;
    case Route::PlayoffOfThirtyTwo:
        m_host.runRoutine(QStringLiteral("ThirtyTwoPlayerPlayoff"));
        return;
    case Route::SingleElimination:
        showEliminationPairing();
        return;
    case Route::TeamManagement:
        m_host.showWindow(QStringLiteral("frmTeam3"));
        return;
    // The only route that leaves the switch; the rest of the function serves it alone.
    case Route::Swiss:
        break;
    }
    if (m_pairing.isNull()) {
        m_pairing = new PairingWindow(m_session, prompter, catalogue, m_random, *m_clock);
        // The callback is looked up at each call, and nothing happens while none is set.
        m_pairing->setPairingCoverage([this](int round, bool randomTables) {
            if (m_pairingCoverage)
                m_pairingCoverage(round, randomTables);
        });
        m_pairing->setShowPairings([this](int round) { showPairings(round); });
        // An empty text is the window's way of asking for the info window to be closed.
        m_pairing->setInfoWriter([this](const QString &text) {
            if (text.isEmpty())
                m_main.closeInfoWindow();
            else
                m_main.showInfo(text);
        });
    } else {
        // Only a window kept from an earlier call needs this renewal; one just built skips it.
        m_pairing->prepare();
    }
    showChild(m_pairing);
    // Comes after showChild(), so that activating the frame does not take the focus away again.
    m_pairing->focusPair();
}

// The callback gets the round; the host's routine, used when no callback is set, is run by name
// alone and gets none.
void ResultsCommands::showPairings(int round)
{
    if (m_showPairings)
        m_showPairings(round);
    else
        m_host.runRoutine(QStringLiteral("ShowPairingsByTable"));
}

void ResultsCommands::showEliminationPairing()
{
    if (m_elimination.isNull()) {
        m_elimination =
            new EliminationPairingWindow(m_session, m_main.prompter(), m_main.catalogue(), m_random, *m_clock);
        // Once closed, the window is deleted and m_elimination turns null, so the next call builds
        // a new one instead of preparing the old.
        m_elimination->setAttribute(Qt::WA_DeleteOnClose);
        m_elimination->setShowPairings([this](int round) { showPairings(round); });
    } else {
        m_elimination->prepare();
    }
    showChild(m_elimination);
    m_elimination->focusPair();
}

void ResultsCommands::showResultsEntry()
{
    if (!m_session.isOpen())
        return;
    const bool loaded = !m_results.isNull();
    if (!loaded) {
        m_results = new ResultsEntryWindow(m_session, m_main.prompter(), m_main.catalogue());
        m_results->setPrinterPreparation(m_printerPreparation);
        m_results->setInfoWriter([this](const QString &text) {
            if (text.isEmpty())
                m_main.closeInfoWindow();
            else
                m_main.showInfo(text);
        });
        m_results->setShowPlayerData([this](int number) {
            if (m_showPlayerData)
                m_showPlayerData(number);
        });
        // Connected only when the window is built; a second connection would run
        // resultsWindowLeft() twice for one leaving.
        connect(m_results, &ResultsEntryWindow::left, this, &ResultsCommands::resultsWindowLeft);
    }
    resultsWindowShown(m_results);
    // Read before showChild(), which makes the window visible in any case. Only a window that was
    // already in view is refilled by the call below.
    const bool visible = m_results->isVisible();
    showChild(m_results);
    if (visible)
        activateWhereTypingStopped(m_results.data());
}

void ResultsCommands::cutPlayers()
{
    CutCommand command(m_session, m_main.prompter(), m_main.catalogue());
    // The tiebreaker question is put only after a cut was really made; any other outcome ends the
    // command here.
    if (command.run() == CutCommand::Outcome::Cut && command.showTiebreakerOptions())
        m_host.showWindow(QStringLiteral("frmTieOpt"));
}

// Shared by the winner and two-role windows. The flag `built` is true only on the call that
// created the window, so its callback and connection are set up once.
void ResultsCommands::showTableResults(TableResultsWindow *window, bool built)
{
    if (built) {
        window->setShowPlayerData([this](int number) {
            if (m_showPlayerData)
                m_showPlayerData(number);
        });
        connect(window, &TableResultsWindow::left, this, &ResultsCommands::resultsWindowLeft);
    }
    resultsWindowShown(window);
    const bool visible = window->isVisible();
    showChild(window);
    if (visible)
        activateWhereTypingStopped(window);
}

void ResultsCommands::showWinnerResults()
{
    if (!m_session.isOpen())
        return;
    // Noted before the assignment, after which the pointer is no longer null and could not tell a
    // new window from a kept one.
    const bool build = m_winnerResults.isNull();
    if (build)
        m_winnerResults = new WinnerResultsWindow(m_session, m_main.prompter(), m_main.catalogue());
    showTableResults(m_winnerResults, build);
}

void ResultsCommands::showTwoRoleResults()
{
    if (!m_session.isOpen())
        return;
    const bool build = m_twoRoleResults.isNull();
    if (build)
        m_twoRoleResults = new TwoRoleResultsWindow(m_session, m_main.prompter(), m_main.catalogue());
    showTableResults(m_twoRoleResults, build);
}

void ResultsCommands::showEnrollmentResults()
{
    if (!m_session.isOpen())
        return;
    // Closed, not hidden, when left: each opening replays the journals. A
    // window closed a moment ago may still wait for its deletion.
    if (!m_enrollment.isNull() && !m_enrollment->isVisible())
        m_enrollment = nullptr;
    // Clearing the pointer above deletes nothing; it only lets go of the window that was closed,
    // so that a fresh one is built here.
    if (m_enrollment.isNull()) {
        m_enrollment = new EnrollmentResultsWindow(m_session, m_main.prompter(), m_main.catalogue());
        m_enrollment->setAttribute(Qt::WA_DeleteOnClose);
        m_enrollment->setShowInfo([this](const QString &text) { m_main.showInfo(text); });
        m_enrollment->setShowPlayersEnrolled([this] {
            if (m_showPairingsByPlayer)
                m_showPairingsByPlayer(1);
        });
    }
    // This window does not pass through resultsWindowShown(), so opening it leaves the status
    // panel and the remembered window as they are.
    showChild(m_enrollment);
}

} // namespace scv
