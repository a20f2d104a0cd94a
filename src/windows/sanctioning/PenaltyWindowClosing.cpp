// What the penalty window holds that a closing would lose (a penalty put
// together, a correction of the penalty shown), and its closing.

#include "catalogue/MessageCatalogue.h"
#include "sanctioning/PenaltyRegister.h"
#include "session/TournamentSession.h"
#include "windows/core/MainWindow.h"
#include "windows/sanctioning/PenaltyWindow.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace scv {

bool PenaltyWindow::holdsNewPenalty() const
{
    if (m_shownPenalty.slot >= 1)
        return false;
    // A comment typed is the organiser's own text: asked about whatever is
    // still missing, which the entry then names.
    if (m_comment->document()->isModified() && !m_comment->toPlainText().trimmed().isEmpty())
        return true;
    if (!m_penaltyTyped)
        return false;
    // Picks alone are work only where Enter Penalty could enter them.
    const QList<QListWidgetItem *> infractions = m_infractions->selectedItems();
    return m_judgeText->text().size() > 5 && m_pin->text().size() > 3 && selectedPlayer() >= 1 &&
           !infractions.isEmpty() && infractions.first()->text().size() > 3;
}

bool PenaltyWindow::holdsCorrection() const
{
    const int slot = targetSlot();
    if (slot < 1 || slot != m_shownPenalty.slot || !m_change->isEnabled())
        return false;
    const bool touched = m_penaltyTyped || m_comment->document()->isModified();
    if (!touched)
        return false;
    // What Change would store, against the penalty as it was shown.
    const QList<QListWidgetItem *> infractions = m_infractions->selectedItems();
    const QString infraction =
        !infractions.isEmpty() && infractions.first()->text().size() >= 4 ? infractions.first()->text() : QString();
    const PenaltyRecord corrected =
        PenaltyRegister::changed(m_shownPenalty.record, chosenKind(), infraction, m_judgeText->text(),
                                 m_comment->toPlainText(), m_session.data().currentRound());
    return !(corrected == m_shownPenalty.record);
}

void PenaltyWindow::settleTyped()
{
    m_penaltyTyped = false;
    m_comment->document()->setModified(false);
    m_judgeText->setModified(false);
}

bool PenaltyWindow::confirmClose()
{
    if (!m_session.isOpen())
        return true;
    const bool correction = holdsCorrection();
    if (!correction && !holdsNewPenalty())
        return true;
    if (!savesWorkAtClosing(m_main.prompter(), m_main.catalogue()))
        return true; // the penalty typed goes with the window, nothing written
    // The penalty shown is changed, a new one entered; a check that stops
    // (told, the focus on what to mend) or a refused write keeps the
    // window, and the closing stops with it in front.
    return correction ? changePenalty() : enterPenalty();
}

void PenaltyWindow::closeEvent(QCloseEvent *event)
{
    // Every penalty was saved when it was entered, changed or deleted; one
    // put together and not entered is asked about first (the closings of
    // the tournament and the program have asked already, before any window
    // closed).
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
