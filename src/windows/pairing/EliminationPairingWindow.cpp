/*
 * Pairs one elimination round when the button is clicked and reports how it went. Opening the
 * window announces the round, and pairRound then checks the conditions again, prepares the player
 * counts and the random source, and runs the pairing on the session through a host object. A
 * failure keeps the window open with a message chosen by its number, while success shows the
 * pairings and hides the window.
 */
#include "windows/pairing/EliminationPairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "pairing/EliminationPairer.h"
#include "pairing/PairingCommand.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissPairingOrder.h"
#include "ports/Clock.h"
#include "ports/RandomSource.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

EliminationPairingWindow::EliminationPairingWindow(TournamentSession &session, Prompter &prompter,
                                                   const MessageCatalogue &catalogue, RandomSource &random,
                                                   const Clock &clock, QWidget *parent)
    : PairingWindowBase(session, prompter, catalogue, random, clock, parent)
{
    setObjectName(QStringLiteral("frmRunde3"));
    setWindowTitle(designed("Single Elimination Pairing", 181));
    auto *layout = new QVBoxLayout(this);
    makeRoundAndProgress();
    makePairAndCancel();
    QLabel *hint = makeHint();
    for (QWidget *w : std::initializer_list<QWidget *>{m_roundFrame, m_progress, m_pairButton, m_cancelButton, hint})
        layout->addWidget(w);
    connect(m_pairButton, &QPushButton::clicked, this, &EliminationPairingWindow::pairRound);
    connect(m_cancelButton, &QPushButton::clicked, this, &EliminationPairingWindow::cancel);
    prepare();
}

void EliminationPairingWindow::prepare()
{
    // The round to pair follows the current one: with currentRound at 3, round 4 is shown.
    showRoundToPair(m_session.data().roundStatus.currentRound + 1);
}

void EliminationPairingWindow::cancel()
{
    const TournamentData &d = m_session.data();
    // Both conditions have to hold; otherwise cancelling leaves the two menu items as they are.
    if (d.header.pairingOnEnrollment == 1 && d.roundStatus.currentRound == 1) {
        m_session.setMenuItemVisible(QStringLiteral("kamp_res"), false);
        m_session.setMenuItemVisible(QStringLiteral("mnu_kampres2"), true);
    }
    m_session.refreshStatus();
    close();
}

void EliminationPairingWindow::pairRound()
{
    // Disabled before any work, so a second click cannot start another pairing while this one
    // runs. Of the ways out below, the one for message 0 enables it again here.
    m_pairButton->setEnabled(false);
    // Checked again as the Pairing command checked before the window opened.
    if (!stillPairs(int(PairingCommand::Route::SingleElimination))) {
        close();
        return;
    }
    TournamentFiles::countPlayerStatus(m_session.mutableData());
    // The seed is the time in milliseconds, so tries at different moments draw differently, while
    // a clock giving the same time repeats the seed.
    m_random.reseed(std::uint64_t(m_clock.now().toMSecsSinceEpoch()));
    SessionRoundHost host(m_session);
    const Result<EliminationPlan> plan = runEliminationRound(host, m_random);
    if (!plan) {
        // The number sorts the failures: 0 is a failed save with its own text, Critical gets the
        // critical icon, and other numbers get an exclamation.
        const int message = plan.failure().messageNumber;
        m_prompter.beep();
        if (message == 0) {
            // The pairing's files could not be saved: the system's reason,
            // that the round is not paired; the files and the records are as
            // they were (or as a part saved before left them), and the
            // window stays with "&Pair" ready for another try.
            m_progress->clear();
            m_prompter.message(0,
                               SaveMessages::roundNotPaired(plan.failure(), m_session.context().language == 2,
                                                            m_session.actionWrotePart()),
                               Prompter::Icon::Critical);
            m_pairButton->setEnabled(true);
            m_pairButton->setFocus();
            return;
        }
        // Otherwise the window stays with "&Pair" disabled; the files and
        // the records are as they were.
        if (message == PairingFailure::Critical) {
            m_progress->clear();
            m_prompter.message(message, m_catalogue.message(message), Prompter::Icon::Critical);
        } else {
            // The progress text is left standing here, unlike in the two cases above.
            m_prompter.message(message, m_catalogue.message(message), Prompter::Icon::Exclamation);
        }
        return;
    }
    // The empty strings put a blank line before, between and after the two messages.
    m_progress->setPlainText(
        QStringList{QString(), m_catalogue.message(433), QString(), m_catalogue.message(435), QString()}.join(
            QLatin1Char('\n')));
    m_prompter.message(825, m_catalogue.message(825), Prompter::Icon::Information);
    m_session.refreshStatus();
    // The function is optional; without it the round is paired all the same and the window just
    // hides.
    if (m_showPairings)
        m_showPairings(plan->round);
    hide();
}

} // namespace scv
