/*
 * Pairs the next round within the existing pods, reports how the draw went and leads on to the
 * window that fits the outcome. prepare() fixes the round number and resets the controls;
 * pairRound() then checks that this round may still be paired, asks about new pods when they are
 * due, runs runPodRound() and shows its plan. The Pair button's enabled state is shared:
 * pairRound() turns it off at its start, and showRecords() and focusPair() go by it. Only a failed
 * save turns it on again, otherwise prepare() must run first.
 */
#include "windows/pairing/PodPairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/SaveMessages.h"
#include "pairing/PairingCommand.h"
#include "pairing/PodPairer.h"
#include "pairing/RoundHost.h"
#include "ports/Clock.h"
#include "ports/RandomSource.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace scv {

PodPairingWindow::PodPairingWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                                   RandomSource &random, const Clock &clock, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue), m_random(random),
      m_clock(clock)
{
    setObjectName(QStringLiteral("frmRunde2"));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    // Picks each caption from the catalogue text or the English one given here, depending on the
    // language.
    const auto designed = [this, japanese](const char *english, int message) {
        return captionIn(japanese, m_catalogue.message(message), QString::fromLatin1(english));
    };
    setWindowTitle(designed("Perform Swiss Draft Pod Pairing", 1571));
    setFixedSize(twips(4000), twips(4440));
    auto *layout = new QVBoxLayout(this);
    m_roundFrame = new QLabel(this);
    m_roundFrame->setObjectName(QStringLiteral("Frame2"));
    m_progress = new QPlainTextEdit(this);
    m_progress->setObjectName(QStringLiteral("Pic2"));
    m_progress->setReadOnly(true);
    m_randomTables = new QRadioButton(designed("&Random   table assignments", 675), this);
    m_randomTables->setObjectName(QStringLiteral("Option1"));
    m_tablesByPoints = new QRadioButton(designed("Table assignments by &points", 915), this);
    m_tablesByPoints->setObjectName(QStringLiteral("Option2"));
    m_tablesByPoints->setChecked(true);
    // Never shown; its state follows the pods and is read by the ordered pod pairing.
    m_previousPods = new QCheckBox(designed("&Allow previous pods re-pairing", 928), this);
    m_previousPods->setObjectName(QStringLiteral("Check1"));
    m_previousPods->setToolTip(m_catalogue.message(1575));
    m_previousPods->setVisible(false);
    m_pairButton = new QPushButton(designed("&Pair", 676), this);
    m_pairButton->setObjectName(QStringLiteral("Command1"));
    m_pairButton->setToolTip(QStringLiteral("Make a new draw according to options chosen/not chosen "));
    m_cancelButton = new QPushButton(designed("&Cancel", 650), this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    m_cancelButton->setToolTip(QStringLiteral("Do not make a draw, close the window"));
    auto *hint = new QLabel(m_catalogue.message(978), this);
    hint->setObjectName(QStringLiteral("Label1"));
    // The previous pods box is left out of the layout because it stays hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{m_roundFrame, m_progress, m_randomTables, m_tablesByPoints,
                                                       m_pairButton, m_cancelButton, hint})
        layout->addWidget(w);
    setDefaultButton(m_pairButton);
    setExitButton(m_cancelButton);
    connect(m_pairButton, &QPushButton::clicked, this, &PodPairingWindow::pairRound);
    // The window is hidden rather than closed, so its controls keep their state until prepare()
    // resets them.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_session.refreshStatus();
        hide();
    });
    // Once a round is paired the box stays ticked.
    connect(m_previousPods, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked && m_session.data().roundStatus.currentRound > 0)
            m_previousPods->setChecked(true);
    });
    // Runs after all widgets exist and the handlers are connected, which is why prepare() blocks
    // the box's signal.
    prepare();
}

QString PodPairingWindow::text(int message) const
{
    return m_catalogue.message(message);
}

void PodPairingWindow::showRoundCaption()
{
    // The round the window was opened for: "&Pair" pairs that round or none.
    const int round = m_roundToPair;
    // The Japanese number is padded to two places: round 3 becomes a blank, the 3 and a blank
    // before the word.
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        m_roundFrame->setText(QStringLiteral("%1 ").arg(round, 2) + text(41));
    else
        m_roundFrame->setText(QStringLiteral("Round %1").arg(round));
}

void PodPairingWindow::showRecords()
{
    // A window that has paired its round goes on showing that round.
    if (m_pairButton->isEnabled())
        showRoundCaption();
}

void PodPairingWindow::prepare()
{
    const TournamentData &d = m_session.data();
    const RoundStatus &rs = d.roundStatus;
    // Kept as a number of its own, so a current round that moves on while the window is open
    // cannot change which round gets paired.
    m_roundToPair = rs.currentRound + 1;
    showRoundCaption();
    m_progress->clear();
    m_pairButton->setEnabled(true);
    if (d.pods.count() > 0) {
        // Extra holds the first round the pods are valid for. Pods valid from round 4 tick the
        // box, pods valid from round 1 clear it.
        const bool laterPods = d.pods.item(1, PodTable::Extra) > 1;
        // Without the block, clearing the box after round 1 would be undone at once by the handler
        // that keeps it ticked.
        const QSignalBlocker block(m_previousPods);
        m_previousPods->setChecked(laterPods);
    }
    // Before any round is completed, and in team events, there is no choice of table order. Hidden
    // options also count as not chosen in pairRound().
    const bool tableOptions = rs.roundsCompleted > 0 && d.header.teamEvent != 1;
    m_randomTables->setVisible(tableOptions);
    m_tablesByPoints->setVisible(tableOptions);
}

void PodPairingWindow::focusPair()
{
    // A button is not visible until its window is shown, so calling this earlier has no effect.
    if (m_pairButton->isEnabled() && m_pairButton->isVisible())
        m_pairButton->setFocus(Qt::OtherFocusReason);
}

bool PodPairingWindow::allowsPreviousPods() const
{
    return m_previousPods->isChecked();
}

void PodPairingWindow::pairRound()
{
    // Turned off first, because the prompts below wait for the user and a second click must not
    // start another pairing.
    m_pairButton->setEnabled(false);
    TournamentData &d = m_session.mutableData();
    if (d.header.teamEvent == 1)
        return;
    // Checked again as the Pairing command checked before the window opened.
    if (!PairingCommand(m_session, m_prompter, m_catalogue)
             .stillPairs(PairingCommand::Route::DraftPods, m_roundToPair)) {
        m_progress->clear();
        hide();
        return;
    }
    // Besides telling the user, this guards the reading of pod 1 just below.
    if (d.pods.count() < 1) {
        m_prompter.beep();
        m_prompter.message(PodPairingMessage::NoValidPods, text(PodPairingMessage::NoValidPods),
                           Prompter::Icon::Exclamation);
        hide();
        return;
    }
    const RoundStatus &rs = d.roundStatus;
    const int validFrom = d.pods.item(1, PodTable::Extra);
    // New pods are due after every third round.
    if (rs.roundsCompleted > 0 && rs.roundsCompleted % 3 == 0 && d.header.podCycleOverride == 0 &&
        validFrom != rs.roundsCompleted + 1) {
        const QString question = text(840) + QString::number(rs.roundsCompleted) + QLatin1Char('\r') + text(841);
        // Yes gives up this pairing and opens the pod management window instead, so that new pods
        // can be made first.
        if (m_prompter.message(840, question, Prompter::Icon::Question, Prompter::Buttons::YesNo) ==
            Prompter::Answer::Yes) {
            m_session.requestUnload({QStringLiteral("frmRepair")});
            hide();
            if (m_open)
                m_open(QStringLiteral("frmFreepod"));
            return;
        }
        // No keeps the old pods. The mark stops the question from coming back while it stays set,
        // for instance on another try after a failed save.
        d.header.podCycleOverride = 1;
    }
    PodPairingOptions options;
    // isVisible() is also false while the window itself is hidden, so the option has to be read
    // before any hide().
    options.randomTables = m_randomTables->isChecked() && m_randomTables->isVisible();
    options.previousPodsMayMeet = m_previousPods->isChecked();
    // The seed comes from the clock passed in, so a fixed clock gives a fixed seed.
    m_random.reseed(std::uint64_t(m_clock.now().toMSecsSinceEpoch()));
    SessionRoundHost host(m_session);
    const Result<PodPairingPlan> plan = runPodRound(host, m_random, options);
    if (!plan) {
        // Number 0 stands for a failed save, where the window stays open; any other number is a
        // catalogue message, after which the window is hidden.
        const int message = plan.failure().messageNumber;
        m_prompter.beep();
        m_progress->clear();
        if (message == 0) {
            // The pairing's files could not be saved: the system's reason,
            // that the round is not paired; the files and the records are as
            // they were, and the window stays for another try.
            m_prompter.message(0,
                               SaveMessages::roundNotPaired(plan.failure(), m_session.context().language == 2,
                                                            m_session.actionWrotePart()),
                               Prompter::Icon::Critical);
            // Both failure paths work the standings out again before the user goes on.
            m_session.recomputeStandings();
            m_pairButton->setEnabled(true);
            m_pairButton->setFocus();
            return;
        }
        // Too few players or no valid pods is shown as a warning, any other failure as critical.
        m_prompter.message(message, text(message),
                           message == PodPairingMessage::TooFewPlayers || message == PodPairingMessage::NoValidPods
                               ? Prompter::Icon::Exclamation
                               : Prompter::Icon::Critical);
        m_session.recomputeStandings();
        hide();
        return;
    }
    // From here on the round is paired, and the messages only report on it.
    for (int pod : plan->onePlayerPods)
        m_prompter.message(1573, onePlayerPodNotice(pod, m_catalogue.language()), Prompter::Icon::Information);
    if (plan->leftAfterCut) {
        m_prompter.beep();
        m_prompter.message(810, text(810), Prompter::Icon::Exclamation);
    }
    // Each emergency bye is a player the draw found no opponent for. The count decides both the
    // messages and the window opened at the end.
    const int unpaired = int(plan->emergencyByes.size());
    if (unpaired > 0) {
        m_prompter.beep();
        QString message = QString::number(unpaired) + text(812);
        if (d.header.coverageFiles)
            message += text(813);
        m_prompter.message(812, message, Prompter::Icon::Exclamation);
    }
    QStringList lines{QString(), text(433), QString(), text(plan->firstRound ? 834 : 835), QString()};
    QString level;
    // Only a level of 2 or more is worth showing. Level 2 with 3 filters reads as the catalogue
    // text, then "2, Filter count: 3"; with neither, the last line stays empty.
    if (plan->iterationLevel >= 2)
        level = text(438) + QString::number(plan->iterationLevel);
    if (plan->filterCount > 0)
        level += (level.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("Filter count: %1").arg(plan->filterCount);
    lines << level;
    m_progress->setPlainText(lines.join(QLatin1Char('\n')));
    if (plan->levelThreeRuns > 0) {
        QString runs = QString::number(plan->levelThreeRuns) + text(1549);
        // Without failed runs one closing text is enough; otherwise the failed runs and the
        // unpaired players are both counted out.
        if (plan->failedLevelThreeRuns == 0)
            runs += text(1548);
        else
            runs += text(1550) + QString::number(plan->failedLevelThreeRuns) + text(1551) + QString::number(unpaired) +
                    text(1552);
        m_prompter.message(1549, runs, Prompter::Icon::Information);
    }
    if (unpaired == 0) {
        m_prompter.message(836, text(836), Prompter::Icon::Information);
        // Coverage is passed on only when nobody was left unpaired, the tournament uses coverage
        // files and a receiver is set.
        if (d.header.coverageFiles && m_pairingCoverage)
            m_pairingCoverage(plan->round, plan->randomTables);
    }
    // Status and hiding come before the next window opens, so that it does not appear over this
    // one.
    m_session.refreshStatus();
    hide();
    if (m_open) {
        // A complete pairing goes on to the pod pairing control. With players left over, freepair4
        // is asked to unload and then opened.
        if (unpaired == 0) {
            m_open(QStringLiteral("frmPbyPod"));
        } else {
            m_session.requestUnload({QStringLiteral("freepair4")});
            m_open(QStringLiteral("freepair4"));
        }
    }
}

} // namespace scv
