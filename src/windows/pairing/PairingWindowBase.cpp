/*
 * Supplies the controls and the round bookkeeping that the pairing windows share. A derived
 * constructor calls the make functions in its own order, and both must have run before
 * showRoundToPair(), which uses the caption, the progress box and "&Pair". That call stores the
 * round in m_roundToPair, against which stillPairs() checks later.
 */
#include "windows/pairing/PairingWindowBase.h"

#include "catalogue/MessageCatalogue.h"
#include "pairing/PairingCommand.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace scv {

PairingWindowBase::PairingWindowBase(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                                     RandomSource &random, const Clock &clock, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue), m_random(random),
      m_clock(clock)
{
    setFixedSize(twips(4000), twips(4950));
}

// The message number is used only in a Japanese interface; the English text must be Latin-1, as it
// is decoded that way.
QString PairingWindowBase::designed(const char *english, int message) const
{
    // In a Japanese interface the captions come from the catalogue.
    return m_catalogue.language() == MessageCatalogue::Japanese ? m_catalogue.message(message)
                                                                : QString::fromLatin1(english);
}

void PairingWindowBase::makeRoundAndProgress()
{
    m_roundFrame = new QLabel(this);
    m_roundFrame->setObjectName(QStringLiteral("Frame2"));
    m_progress = new QPlainTextEdit(this);
    m_progress->setObjectName(QStringLiteral("Pic2"));
    m_progress->setReadOnly(true);
}

void PairingWindowBase::makePairAndCancel()
{
    m_pairButton = new QPushButton(designed("&Pair", 676), this);
    m_pairButton->setObjectName(QStringLiteral("Command1"));
    m_cancelButton = new QPushButton(designed("&Cancel", 650), this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    // Enter and Escape are bound here, so a derived window gets both along with the buttons.
    setDefaultButton(m_pairButton);
    setExitButton(m_cancelButton);
}

QLabel *PairingWindowBase::makeHint()
{
    auto *hint = new QLabel(m_catalogue.message(978), this);
    hint->setObjectName(QStringLiteral("Label1"));
    return hint;
}

// Starts a new attempt: the old report is cleared and "&Pair" works again after a run that
// disabled it.
void PairingWindowBase::showRoundToPair(int round)
{
    m_roundToPair = round;
    showRoundCaption(round);
    m_progress->clear();
    m_pairButton->setEnabled(true);
}

// Round 3 gives "Round 3" in English and " 3 " before the text of message 41 in Japanese.
void PairingWindowBase::showRoundCaption(int round)
{
    // Japanese: the round number right-aligned in two, a blank, then the word.
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        m_roundFrame->setText(QStringLiteral("%1 ").arg(round, 2) + m_catalogue.message(41));
    else
        m_roundFrame->setText(QStringLiteral("Round %1").arg(round));
}

void PairingWindowBase::focusPair()
{
    // Does nothing while the button is disabled or not yet on screen, so the window must be shown
    // first.
    if (m_pairButton->isEnabled() && m_pairButton->isVisible())
        m_pairButton->setFocus(Qt::OtherFocusReason);
}

void PairingWindowBase::showRecords()
{
    // The caption names the round the window was opened for: "&Pair" pairs
    // that round or none (another window may have paired it meanwhile).
    if (m_pairButton->isEnabled())
        showRoundCaption(m_roundToPair);
}

// The route is a plain int in the header, which therefore needs no declaration of PairingCommand;
// callers cast the enum to int and it is cast back here.
bool PairingWindowBase::stillPairs(int route)
{
    return PairingCommand(m_session, m_prompter, m_catalogue).stillPairs(PairingCommand::Route(route), m_roundToPair);
}

} // namespace scv
