/*
 * Pairs the next Swiss round from a window that is hidden and reused rather than closed. The
 * constructor builds the controls and ends in prepare(), which takes the round, the boxes and the
 * start round from the session's records. prepare() has to run again before the window is reused,
 * because a finished run leaves "&Pair" disabled. pairRound() checks the round again, gathers the
 * options and calls runSwissRound; a plan is reported in the progress box and through the
 * callbacks, while most failures go to finishFailure().
 */
#include "windows/pairing/PairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/SaveMessages.h"
#include "pairing/PairingCommand.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissRound.h"
#include "ports/Clock.h"
#include "ports/RandomSource.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

PairingWindow::PairingWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                             RandomSource &random, const Clock &clock, QWidget *parent)
    : PairingWindowBase(session, prompter, catalogue, random, clock, parent)
{
    setObjectName(QStringLiteral("frmRunde"));
    setWindowTitle(designed("Perform Swiss Draw", 640));
    auto *layout = new QVBoxLayout(this);
    makeRoundAndProgress();
    m_randomTables = new QCheckBox(designed("Random &Tables", 675), this);
    m_randomTables->setObjectName(QStringLiteral("Check2"));
    m_matchPointPairing = new QCheckBox(designed("&Match Point Pairing", 674), this);
    m_matchPointPairing->setObjectName(QStringLiteral("Check3"));
    m_addStartPoints = new QCheckBox(designed("&Add Start Points when pairing", 1647), this);
    m_addStartPoints->setObjectName(QStringLiteral("Check4"));
    m_startRoundLabel = new QLabel(designed("Repairing Control Start Round", 1270), this);
    m_startRoundLabel->setObjectName(QStringLiteral("Label2"));
    m_startRound = new QLineEdit(this);
    m_startRound->setObjectName(QStringLiteral("Text1"));
    m_startRound->setMaxLength(2);
    m_startRound->setToolTip(m_catalogue.message(1574));
    makePairAndCancel();
    m_infoButton = new QPushButton(designed("&Info", 1013), this);
    m_infoButton->setObjectName(QStringLiteral("Command3"));
    QLabel *hint = makeHint();
    for (QWidget *w : std::initializer_list<QWidget *>{m_roundFrame, m_progress, m_randomTables, m_matchPointPairing,
                                                       m_addStartPoints, m_startRoundLabel, m_startRound, m_pairButton,
                                                       m_cancelButton, m_infoButton, hint})
        layout->addWidget(w);
    connect(m_pairButton, &QPushButton::clicked, this, &PairingWindow::pairRound);
    connect(m_infoButton, &QPushButton::clicked, this, [this] {
        if (m_writeInfo)
            m_writeInfo(m_catalogue.message(1601));
    });
    // Cancel only hides the window, so the typed start round and the ticks stay in their controls
    // until prepare() adjusts them.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_session.refreshStatus();
        hide();
    });
    // Text that is no number reads as 0 and becomes 1; the upper limit is the round after the last
    // completed one. With 4 rounds completed, "9" turns into 5 and an empty box into 1.
    connect(m_startRound, &QLineEdit::editingFinished, this, [this] {
        const int completed = m_session.data().roundStatus.roundsCompleted;
        const int value = std::clamp(m_startRound->text().toInt(), 1, completed + 1);
        m_startRound->setText(QString::number(value));
    });
    // Comes last because it sets nearly all the controls made above.
    prepare();
}

void PairingWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 goes through the button's click, so both ways share one handler; returning here keeps the
    // key from the base class.
    if (event->key() == Qt::Key_F1) {
        m_infoButton->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

// Leaving the window, by Cancel or after a run, closes its Info window.
void PairingWindow::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, for instance on minimising, and leaves the
    // Info window open.
    if (m_writeInfo && !event->spontaneous())
        m_writeInfo(QString());
    FormBase::hideEvent(event);
}

void PairingWindow::prepare()
{
    const TournamentData &d = m_session.data();
    const TournamentHeader &h = d.header;
    const RoundStatus &rs = d.roundStatus;
    showRoundToPair(rs.currentRound + 1);
    // The random tables tick is dropped at each activation, while the match point tick below
    // survives from the last run unless no round is completed or the match point system is off.
    m_randomTables->setChecked(false);
    m_randomTables->setVisible(rs.roundsCompleted > 0);
    if (rs.roundsCompleted == 0 || h.matchPointSystem == 0)
        m_matchPointPairing->setChecked(false);
    // After the first completed round, UK scoring alone is enough to offer the box. Otherwise the
    // event must not be sanctioned, must give points for both game and match wins and must use
    // match point system 1.
    m_matchPointPairing->setVisible(rs.roundsCompleted > 0 &&
                                    (h.ukScoring == 1 || (h.sanctioned != 1 && h.gameWinPoints > 0 &&
                                                          h.matchWinPoints > 0 && h.matchPointSystem == 1)));
    // Replaces a 0 left from before the first round, or unreadable text; a typed number of 1 or
    // more is kept if the box is shown below.
    if (m_startRound->text().toInt() < 1)
        m_startRound->setText(QStringLiteral("1"));
    bool showStart = false;
    if (rs.roundsCompleted == 0) {
        m_startRound->setText(QStringLiteral("0"));
    } else if (rs.draftPods != 0 || !h.changedToSwiss) {
        m_startRound->setText(QStringLiteral("1"));
    } else {
        showStart = true;
        // With the cut after round 5, a start round of 1 to 5 is raised to 6, so repairing control
        // begins after the cut; a later start stays as typed.
        if (rs.cutRound > 0 && h.resetRepairingAtCut == 1 && m_startRound->text().toInt() < rs.cutRound + 1)
            m_startRound->setText(QString::number(rs.cutRound + 1));
    }
    m_startRound->setVisible(showStart);
    m_startRoundLabel->setVisible(showStart);
    // Start points are offered, and then ticked in advance, only for a national team event that
    // carries them and has no completed round.
    const bool national =
        rs.nationalTeamFormat == 1 && h.teamEvent == 1 && rs.startPointsCarried == 1 && rs.roundsCompleted == 0;
    m_addStartPoints->setChecked(national);
    m_addStartPoints->setVisible(national);
}

// Tells the user why a run failed. Only a failed save (number 0) leaves the window open for
// another try; the other failures hide it with "&Pair" still disabled, until prepare() enables it.
void PairingWindow::finishFailure(const Failure &failure)
{
    const int message = failure.messageNumber;
    m_prompter.beep();
    m_progress->clear();
    if (message == PairingFailure::NotPossible) {
        QString text = m_catalogue.message(PairingFailure::NotPossible);
        // The detail carries a message number as text; 443 adds that message's text on a line of
        // its own.
        if (failure.detail == QStringLiteral("443"))
            text += QLatin1Char('\r') + m_catalogue.message(443);
        m_prompter.message(PairingFailure::NotPossible, text, Prompter::Icon::Exclamation);
    } else if (message == 0) {
        // The pairing's files could not be saved: the system's reason, that
        // the round is not paired; the files and the records are as they
        // were, and the window stays for another try.
        m_prompter.message(
            0, SaveMessages::roundNotPaired(failure, m_session.context().language == 2, m_session.actionWrotePart()),
            Prompter::Icon::Critical);
        // Enabled before it gets the focus, as a disabled button cannot take it.
        m_pairButton->setEnabled(true);
        m_pairButton->setFocus();
        return;
    } else {
        m_prompter.message(PairingFailure::Critical, m_catalogue.message(PairingFailure::Critical),
                           Prompter::Icon::Critical);
    }
    hide();
}

void PairingWindow::pairRound()
{
    // Stays disabled during the run so that a second press cannot start another. A path that keeps
    // the window open must enable it again; the paths that hide the window leave that to
    // prepare().
    m_pairButton->setEnabled(false);
    // Checked again as the Pairing command checked before the window opened.
    if (!stillPairs(int(PairingCommand::Route::Swiss))) {
        m_progress->clear();
        hide();
        return;
    }
    const TournamentData &d = m_session.data();
    const int typed = m_startRound->text().toInt();
    // Asked before the run starts: any answer but Ok goes back to the start round box with nothing
    // paired.
    if (SwissPairer::typedStartDisablesControl(d, typed) &&
        m_prompter.message(1059, m_catalogue.message(1059), Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok) {
        m_pairButton->setEnabled(true);
        m_startRound->setFocus();
        return;
    }
    SwissPairingOptions options;
    // Team events never get random tables, even with the box ticked.
    options.randomTables = m_randomTables->isChecked() && d.header.teamEvent != 1;
    // A hidden box can still hold a tick from an earlier activation, so only a visible one counts.
    options.matchPointPairing = m_matchPointPairing->isChecked() && m_matchPointPairing->isVisible();
    options.addStartPoints = m_addStartPoints->isChecked();
    options.repairingStartText = typed;
    options.fewPlayersNotice = [this] {
        m_prompter.beep();
        m_prompter.message(718, m_catalogue.message(718), Prompter::Icon::Information);
    };
    // Seeded just before the run from the clock's milliseconds, so the seed depends on when
    // "&Pair" was pressed and not on earlier draws.
    m_random.reseed(std::uint64_t(m_clock.now().toMSecsSinceEpoch()));
    SessionRoundHost host(m_session);
    const Result<SwissPairingPlan> plan = runSwissRound(host, m_random, options);
    if (!plan) {
        // Handled here because finishFailure() would hide the window, whereas this failure lets
        // the user try again at once.
        if (plan.failure().messageNumber == MatchWinPointsMissing) {
            m_prompter.beep();
            m_prompter.message(MatchWinPointsMissing, m_catalogue.message(MatchWinPointsMissing));
            // Disabled while it ran, Pair had passed the focus on (to Cancel).
            m_pairButton->setEnabled(true);
            m_pairButton->setFocus();
            return;
        }
        finishFailure(plan.failure());
        return;
    }
    if (plan->sameCodePlayers > 0)
        m_prompter.message(146, QString::number(plan->sameCodePlayers) + m_catalogue.message(146),
                           Prompter::Icon::Information);
    // The report opens with message 433 between two blank lines. One line on the method follows:
    // age-modified Swiss takes precedence, then the first round, then match point or ordinary
    // pairing.
    QStringList lines{QString(), m_catalogue.message(433), QString()};
    const TournamentHeader &h = d.header;
    if (h.ageModifiedSwiss == 1)
        lines << m_catalogue.message(1594);
    else if (d.roundStatus.roundsCompleted == 0)
        lines << m_catalogue.message(435);
    else
        lines << m_catalogue.message(options.matchPointPairing ? 707 : 436);
    if (m_randomTables->isChecked())
        lines << m_catalogue.message(437);
    if (options.addStartPoints)
        lines << m_catalogue.message(1603) + QLatin1Char(' ');
    lines << QString();
    // Left out when both numbers are 0; level 2 with number 5 reads "2 L5" after the text of
    // message 438.
    if (plan->iterationLevel > 0 || plan->lNumber > 0)
        lines << m_catalogue.message(438) + QString::number(plan->iterationLevel) + QStringLiteral(" L") +
                     QString::number(plan->lNumber);
    m_progress->setPlainText(lines.join(QLatin1Char('\n')));
    m_prompter.message(825, m_catalogue.message(825), Prompter::Icon::Information);
    m_session.refreshStatus();
    // Both callbacks are optional, and calling an empty std::function would throw, hence the
    // tests.
    if (h.coverageFiles && m_pairingCoverage)
        m_pairingCoverage(plan->round, options.randomTables);
    if (m_showPairings)
        m_showPairings(plan->round);
    hide();
}

// A temporary PairingCommand settles the current round and its answer is passed on unchanged; no
// window is touched here.
bool preparePairNextRound(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue)
{
    return PairingCommand(session, prompter, catalogue).settleCurrentRound();
}

} // namespace scv
