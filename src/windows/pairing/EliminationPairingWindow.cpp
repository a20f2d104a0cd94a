#include "windows/pairing/EliminationPairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "pairing/EliminationPairer.h"
#include "pairing/RoundHost.h"
#include "pairing/SwissPairingOrder.h"
#include "ports/Clock.h"
#include "ports/RandomSource.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

EliminationPairingWindow::EliminationPairingWindow(TournamentSession &session, Prompter &prompter,
                                                   const MessageCatalogue &catalogue, RandomSource &random,
                                                   const Clock &clock, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue), m_random(random),
      m_clock(clock)
{
    setObjectName(QStringLiteral("frmRunde3"));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    const auto designed = [this, japanese](const char *english, int message) {
        return japanese ? m_catalogue.message(message) : QString::fromLatin1(english);
    };
    setWindowTitle(designed("Single Elimination Pairing", 181));
    setFixedSize(twips(4000), twips(4950));
    auto *layout = new QVBoxLayout(this);
    m_roundFrame = new QLabel(this);
    m_roundFrame->setObjectName(QStringLiteral("Frame2"));
    m_progress = new QPlainTextEdit(this);
    m_progress->setObjectName(QStringLiteral("Pic2"));
    m_progress->setReadOnly(true);
    m_pairButton = new QPushButton(designed("&Pair", 676), this);
    m_pairButton->setObjectName(QStringLiteral("Command1"));
    m_cancelButton = new QPushButton(designed("&Cancel", 650), this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    auto *hint = new QLabel(m_catalogue.message(978), this);
    hint->setObjectName(QStringLiteral("Label1"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_roundFrame, m_progress, m_pairButton, m_cancelButton, hint})
        layout->addWidget(w);
    setDefaultButton(m_pairButton);
    setExitButton(m_cancelButton);
    connect(m_pairButton, &QPushButton::clicked, this, &EliminationPairingWindow::pairRound);
    connect(m_cancelButton, &QPushButton::clicked, this, &EliminationPairingWindow::cancel);
    prepare();
}

void EliminationPairingWindow::prepare()
{
    const int round = m_session.data().roundStatus.currentRound + 1;
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        m_roundFrame->setText(QStringLiteral("%1 ").arg(round, 2) + m_catalogue.message(41));
    else
        m_roundFrame->setText(QStringLiteral("Round %1").arg(round));
    m_progress->clear();
    m_pairButton->setEnabled(true);
}

void EliminationPairingWindow::cancel()
{
    const TournamentData &d = m_session.data();
    if (d.header.pairingOnEnrollment == 1 && d.roundStatus.currentRound == 1) {
        m_session.setMenuItemVisible(QStringLiteral("kamp_res"), false);
        m_session.setMenuItemVisible(QStringLiteral("mnu_kampres2"), true);
    }
    m_session.refreshStatus();
    close();
}

void EliminationPairingWindow::pairRound()
{
    m_pairButton->setEnabled(false);
    TournamentFiles::countPlayerStatus(m_session.mutableData());
    m_random.reseed(std::uint64_t(m_clock.now().toMSecsSinceEpoch()));
    SessionRoundHost host(m_session);
    const Result<EliminationPlan> plan = runEliminationRound(host, m_random);
    if (!plan) {
        // The window stays with "&Pair" disabled; nothing was saved.
        const int message = plan.failure().messageNumber;
        m_prompter.beep();
        if (message == PairingFailure::Critical) {
            m_progress->clear();
            m_prompter.message(message, m_catalogue.message(message), Prompter::Icon::Critical);
        } else {
            m_prompter.message(message, m_catalogue.message(message), Prompter::Icon::Exclamation);
        }
        return;
    }
    m_progress->setPlainText(
        QStringList{QString(), m_catalogue.message(433), QString(), m_catalogue.message(435), QString()}.join(
            QLatin1Char('\n')));
    m_prompter.message(825, m_catalogue.message(825), Prompter::Icon::Information);
    m_session.refreshStatus();
    if (m_showPairings)
        m_showPairings(plan->round);
    hide();
}

} // namespace scv
