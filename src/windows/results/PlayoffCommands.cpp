/*
 * Connects the menu commands, window openers and named routines for playoffs to the pairing and
 * results windows, and keeps one of each at most in the main window's MDI area.
 * startPlayoffPairing() checks the tournament's state, asks where needed and removes an old
 * bracket before it opens the pairing window; showPlayoffResults() opens a bracket on disk or
 * leads to its pairing. Both windows get their collaborators from services(), whose callbacks
 * return to this object, so either window can open the other.
 */
#include "windows/results/PlayoffCommands.h"

#include "ports/Printer.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffPlacings.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace scv {

PlayoffCommands::PlayoffCommands(MainWindow &mainWindow, TournamentSession &session, CommandHost &host,
                                 RandomSource &random, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_session(session), m_random(random)
{
    host.setWindowOpener(QStringLiteral("frmPlayoff"), [this] { showPairingWindow(); });
    host.setWindowOpener(QStringLiteral("frmPlayoff2"), [this] { showResultsWindow(); });
    // The 8-player draft before its first round plays a playoff of its eight.
    host.setRoutine(QStringLiteral("EightPlayerDraftPlayoff"), [this] {
        // The routine works through the window's own button, found by object name, so it takes the
        // same path as a user's click. If no such button is found, the window simply stays open.
        if (PlayoffPairingWindow *window = showPairingWindow())
            if (auto *eight = window->findChild<QPushButton *>(QStringLiteral("Command6")))
                eight->click();
    });
    // A circuit-seeded event of 32 players turns into their playoff.
    host.setRoutine(QStringLiteral("ThirtyTwoPlayerPlayoff"), [this] {
        if (PlayoffPairingWindow *window = showPairingWindow())
            if (auto *thirtyTwo = window->findChild<QPushButton *>(QStringLiteral("Command10")))
                thirtyTwo->click();
    });
    m_main.setCommandHandler(QStringLiteral("playoff"), [this] { startPlayoffPairing(); });
    m_main.setCommandHandler(QStringLiteral("R_playoff"), [this] { showPlayoffResults(); });
}

PlayoffCommands::~PlayoffCommands() = default;

// The callable is kept and asked on each request, so it may answer null now and a preparation
// later.
void PlayoffCommands::setPrinterPreparation(std::function<PrinterPreparation *()> preparation)
{
    m_sharedPreparation = std::move(preparation);
}

void PlayoffCommands::setPrinterFactory(std::function<std::unique_ptr<Printer>()> factory)
{
    m_printerFactory = std::move(factory);
    // The preparation was built on a reference to the printer, so it has to go first. The next
    // request then builds both again from the new factory.
    m_ownPreparation.reset();
    m_ownPrinter.reset();
}

// Prefers the shared preparation and falls back on one of its own, built at first need and kept.
// Null means there is no factory or it gave no printer; the latter is tried again at the next
// call. The caller does not own the pointer, and setPrinterFactory() ends the life of the
// fallback.
PrinterPreparation *PlayoffCommands::printerPreparation()
{
    if (m_sharedPreparation) {
        if (PrinterPreparation *shared = m_sharedPreparation())
            return shared;
    }
    if (!m_ownPreparation) {
        if (!m_printerFactory)
            return nullptr;
        m_ownPrinter = m_printerFactory();
        if (!m_ownPrinter)
            return nullptr;
        m_ownPreparation = std::make_unique<PrinterPreparation>(*m_ownPrinter, m_main.prompter(), m_main.catalogue());
    }
    return m_ownPreparation.get();
}

void PlayoffCommands::setStandingsSource(std::function<const Standings *()> source)
{
    m_standings = std::move(source);
}

// The braces fill the fields by position, so their order must match the struct; the empty ones are
// set by name below. The callbacks hold this object's pointer and look things up when called, so a
// printer chosen after a window opened is still found.
PlayoffServices PlayoffCommands::services()
{
    PlayoffServices s{m_session, m_main.prompter(), m_main.catalogue(), m_random, {}, m_standings, {}, {}, {}, {}};
    s.printerPreparation = [this] { return printerPreparation(); };
    s.showInfo = [this](const QString &text) { m_main.showInfo(text); };
    s.closeInfo = [this] { m_main.closeInfoWindow(); };
    s.showPairingWindow = [this] { showPairingWindow(); };
    s.showResultsWindow = [this] { showResultsWindow(); };
    return s;
}

// Both the window and its MDI frame are deleted on closing, so nobody may delete a window by hand
// once it has been added here.
void PlayoffCommands::addChild(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_main.mdiArea()->addSubWindow(window, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    sub->show();
    m_main.mdiArea()->setActiveSubWindow(sub);
}

// Returns false when the window refuses to close; no window at all counts as closed. The frame is
// closed rather than its content, which would otherwise leave an empty frame behind.
bool PlayoffCommands::closeChild(QWidget *window)
{
    if (window == nullptr)
        return true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub->close();
    return window->close();
}

// Asks the results window to close and goes on whatever it answers; a caller that depends on the
// answer calls closeChild() itself first, as startPlayoffPairing() does. A pairing window already
// open is brought forward instead of being built anew.
PlayoffPairingWindow *PlayoffCommands::showPairingWindow()
{
    closeChild(m_results);
    if (m_pairing) {
        m_main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_pairing->parentWidget()));
        return m_pairing;
    }
    m_pairing = new PlayoffPairingWindow(services());
    addChild(m_pairing);
    return m_pairing;
}

PlayoffResultsWindow *PlayoffCommands::showResultsWindow()
{
    // A bracket open behind another window comes to the front.
    if (m_results) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(m_results->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            m_main.mdiArea()->setActiveSubWindow(sub);
        }
        return m_results;
    }
    auto *window = new PlayoffResultsWindow(services());
    // Loading comes before the window is shown or stored in m_results. On failure it is still
    // outside the MDI area, so a plain delete is right, and the pairing window opens in its place.
    // Callers get null in that case.
    if (!window->load()) {
        delete window;
        showPairingWindow();
        return nullptr;
    }
    m_results = window;
    addChild(window);
    return window;
}

void PlayoffCommands::startPlayoffPairing()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &texts = m_main.catalogue();
    if (!m_session.isOpen()) {
        prompter.message(1, texts.message(1), Prompter::Icon::Information);
        return;
    }
    // These references reach into the session's own data, so an assignment takes effect at once in
    // memory, and each change needs its save call to reach the disk.
    TournamentData &d = m_session.mutableData();
    TournamentHeader &h = d.header;
    RoundStatus &rs = d.roundStatus;
    // One draft pod before its first round, with exactly eight players counted, goes straight to
    // the eight-player playoff. Other counts fall through to the checks below.
    if (rs.draftPods == 1 && rs.currentRound == 0) {
        if (TournamentFiles::countPlayerStatus(d) == 8) {
            if (PlayoffPairingWindow *window = showPairingWindow())
                if (auto *eight = window->findChild<QPushButton *>(QStringLiteral("Command6")))
                    eight->click();
            return;
        }
    }
    if (rs.roundsCompleted == 0 && !h.singleElimination) {
        prompter.message(22, texts.message(22), Prompter::Icon::Information);
        return;
    }
    const int active = TournamentFiles::countPlayerStatus(d);
    if (h.singleElimination) {
        const PlayoffPlacings::Read read = PlayoffPlacings::readBracket(d.files.playoff, m_session.context().codec);
        // The bracket on disk counts before the one in memory, which is used only when there is no
        // file.
        const int playoffSize = QFile::exists(d.files.playoff) ? read.bracket.size() : d.playoff.size();
        if (rs.roundsCompleted < rs.currentRound || playoffSize > 0 || h.circuitSeededElimination ||
            h.eightPlayerElimination) {
            // Eight players without a bracket: round 1 is recorded as completed and the event's
            // length set to 1, so the test for unplayed rounds below compares 1 with 1 and asks
            // nothing.
            if (h.eightPlayerElimination && active == 8 && playoffSize == 0) {
                rs.currentRound = rs.roundsCompleted = 1;
                (void)m_session.saveRoundStatus();
                h.rounds = 1;
                (void)m_session.saveHeader();
            } else if (playoffSize == 0 && rs.roundsCompleted < rs.currentRound) {
                prompter.beep();
                prompter.message(1622, texts.message(1622), Prompter::Icon::Exclamation);
                return;
            }
        } else if (PlayoffBracketLayout::isPlayoffSize(active)) {
            if (prompter.message(1715, texts.message(1715), Prompter::Icon::Information, Prompter::Buttons::OkCancel) !=
                Prompter::Answer::Ok)
                return;
            // With no round played, 0 becomes 1 for both counters. The event's length is then cut
            // to the rounds completed, which keeps the question about unplayed rounds below from
            // appearing.
            if (rs.roundsCompleted == 0) {
                rs.currentRound = rs.roundsCompleted = 1;
                (void)m_session.saveRoundStatus();
                m_session.refreshStatus();
            }
            h.rounds = rs.roundsCompleted;
            (void)m_session.saveHeader();
        } else {
            prompter.beep();
            prompter.message(1621, texts.message(1621), Prompter::Icon::Exclamation);
            return;
        }
    }
    // Rounds are still to be played: the user must confirm, except in a circuit-seeded event,
    // which goes on unasked and with 32 players takes maxRounds as its length.
    if (rs.roundsCompleted < h.rounds) {
        if (!h.circuitSeededElimination) {
            if (prompter.message(101, texts.message(101), Prompter::Icon::Question, Prompter::Buttons::OkCancel,
                                 texts.message(102)) != Prompter::Answer::Ok)
                return;
        } else if (active == 32) {
            h.rounds = h.maxRounds;
            (void)m_session.saveHeader();
        }
    }
    m_session.requests().rangeStandings = 0;
    m_session.requestUnload({QStringLiteral("frmStanRange")});
    if (QFile::exists(d.files.playoff)) {
        prompter.beep();
        if (prompter.message(105, texts.message(105), Prompter::Icon::Question, Prompter::Buttons::OkCancel,
                             texts.message(106)) != Prompter::Answer::Ok)
            return;
        // The bracket's results window goes first (its winners are on disk
        // already): when it cannot, it stays with the bracket, which stays
        // too, and its refusal has been told.
        if (!closeChild(m_results))
            return;
        // The old bracket and its qualifiers are gone before a new pairing
        // starts: refused, both stay.
        const PlayoffBracket before = d.playoff;
        const NumberedList<int> qualifiersBefore = d.qualifiers;
        // Groups the file's removal and the emptied qualifiers, to be completed by commit(). Each
        // step runs only if the one before succeeded, so the failure told below is the first one
        // met.
        SaveUnit unit(m_session);
        Status removed = m_session.files().removeFile(d.files.playoff);
        // Memory is emptied before saveQualifiers(), which is given no list and so works from the
        // session's data. The copies taken above put both back if a step fails.
        d.playoff.reset(0);
        d.qualifiers.clear();
        if (removed)
            removed = m_session.saveQualifiers();
        if (removed)
            removed = unit.commit();
        if (!removed) {
            d.playoff = before;
            d.qualifiers = qualifiersBefore;
            prompter.message(removed.failure().messageNumber, removed.failure().detail, Prompter::Icon::Critical);
            return;
        }
    }
    showPairingWindow();
}

// With a bracket on disk, the results open if all rounds are completed or the event is single
// elimination; otherwise a message says why not. Without one, single elimination goes to
// startPlayoffPairing(), and other events get a message, followed by the pairing window if the
// rounds are done.
void PlayoffCommands::showPlayoffResults()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &texts = m_main.catalogue();
    if (!m_session.isOpen()) {
        prompter.message(1, texts.message(1), Prompter::Icon::Information);
        return;
    }
    const TournamentData &d = m_session.data();
    const bool completed = d.roundStatus.roundsCompleted == d.header.rounds;
    if (QFile::exists(d.files.playoff)) {
        if (completed || d.header.singleElimination) {
            m_session.requestUnload({QStringLiteral("frmZRLreport")});
            showResultsWindow();
        } else {
            prompter.message(48, texts.message(48), Prompter::Icon::Information);
        }
        return;
    }
    if (d.header.singleElimination) {
        startPlayoffPairing();
        return;
    }
    prompter.beep();
    QString text = texts.message(93);
    // Message 94 is added only while rounds remain, for example 4 completed of 5; the pairing
    // window then stays closed.
    if (!completed)
        text += QStringLiteral("\r") + texts.message(94);
    prompter.message(93, text, Prompter::Icon::Information, Prompter::Buttons::Ok, texts.message(95));
    if (completed)
        showPairingWindow();
}

} // namespace scv
