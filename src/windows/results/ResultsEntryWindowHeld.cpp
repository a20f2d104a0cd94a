#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/results/ResultsEntryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The results-entry window's hold of the pair shown: what was typed follows
// the pair to where it plays now, and the boxes the window filled from the
// records are told from those the organiser typed or ticked.

namespace scv {

void ResultsEntryWindow::followHeldPair()
{
    if (m_heldPair.isEmpty()) {
        // Scores typed at a table that seated nobody when it was typed:
        // another window may have seated a pair there since, which the
        // organiser has not seen.
        if (scoresTyped() && typedForHeldPair())
            m_unheldOvertaken = true;
        return;
    }
    const std::optional<HeldTable::Place> place = heldPairNow();
    if (!place) {
        // What was typed stays with the pair it was typed for, whose names
        // the buttons go on showing, until the organiser types another table
        // or Enter says that the pair no longer plays (also when its round
        // was deleted: it may be paired again). With nothing typed the
        // table typed shows what it seats now.
        if (typedForHeldPair()) {
            // Their names as the records hold them now (a renaming beside).
            m_nameA->setText(nameOf(m_entrantA).left(20));
            m_nameB->setText(nameOf(m_entrantB).left(20));
            m_heldNames = nameOf(m_entrantA) + QStringLiteral(" - ") + nameOf(m_entrantB);
            return;
        }
        QWidget *focused = QApplication::focusWidget();
        showTableMatch();
        if (focused != nullptr && isAncestorOf(focused) && focused->isVisible())
            focused->setFocus();
        return;
    }
    moveToHeldPlace(*place);
}

std::optional<HeldTable::Place> ResultsEntryWindow::heldPairNow() const
{
    // A pair held for another round than the one entered now (its round
    // deleted, the window moved on) plays nowhere the entry can reach.
    if (m_heldPair.isEmpty() || entryRound() != m_heldPair.round)
        return std::nullopt;
    return m_heldPair.placeNow(m_session.data());
}

bool ResultsEntryWindow::typedForHeldPair() const
{
    return m_typedOver || entryBoxes() != m_shownBoxes;
}

QStringList ResultsEntryWindow::entryBoxes() const
{
    return {m_scoreA->text(), m_scoreB->text(), m_draws->text(), QString::number(m_dropA->isChecked()),
            QString::number(m_dropB->isChecked())};
}

void ResultsEntryWindow::noteShownBoxes()
{
    m_shownBoxes = entryBoxes();
    m_typedOver = false;
    m_shownDropA = m_dropA->isChecked();
    m_shownDropB = m_dropB->isChecked();
}

void ResultsEntryWindow::noteTableBoxOffset()
{
    m_tableBoxRound = entryRound();
    m_tableBoxOffset = offsetOf(m_tableBoxRound);
}

bool ResultsEntryWindow::refuseRenumberedTable(int round)
{
    if (!m_heldPair.isEmpty() || m_tableBoxRound != round || offsetOf(round) == m_tableBoxOffset ||
        !numberIn(m_tableBox->text()))
        return false;
    beep();
    m_prompter.message(0,
                       OvertakenWork::tableNumbersChanged(round, m_tableBox->text().trimmed(),
                                                          m_catalogue.language() == MessageCatalogue::Japanese),
                       Prompter::Icon::Exclamation);
    fillLists();
    updatePotVisibility();
    m_tableBox->setFocus();
    return true;
}

void ResultsEntryWindow::moveToHeldPlace(const HeldTable::Place &place)
{
    const int round = m_heldPair.round;
    // The table box shows the pair's table as numbered now, also when only
    // the start table changed beside it: the number typed under the old one
    // stands for another table now, or for none.
    const QString number = QString::number(place.table + offsetOf(round));
    const bool moved = place.table != m_heldPair.tableThen || m_tableBox->text().trimmed() != number;
    if (moved) {
        const bool guard = m_settingBoxes;
        m_settingBoxes = true;
        m_tableBox->setText(number);
        m_settingBoxes = guard;
        noteTableBoxOffset();
        for (int row = 0; row < m_tableList->count(); ++row) {
            if (m_tableList->item(row)->data(TableRole).toInt() == place.table)
                m_tableList->setCurrentRow(row);
        }
    }
    // The pair is held anew as it sits now, so that its sides are turned
    // once for each move, whether followed now or at Enter. What was typed
    // stays typed on its new side; what the window showed stays shown.
    if (place.swapped) {
        m_typedOver = typedForHeldPair();
        swapTypedSides();
        m_shownBoxes = entryBoxes();
        std::swap(m_shownDropA, m_shownDropB);
    }
    // The names are shown anew wherever the pair sits: a player renamed
    // beside the window shows by his name now.
    showNames(round, place.table);
}

bool ResultsEntryWindow::settleHeldPair(int round)
{
    const auto keepFocus = [this](QWidget *focused) {
        if (focused != nullptr && isAncestorOf(focused) && focused->isVisible())
            focused->setFocus();
    };
    if (m_heldPair.isEmpty()) {
        if (!m_unheldOvertaken || !scoresTyped())
            return true;
        // Typed at a table that seated nobody then, where another window
        // has seated a pair since: nothing is entered before the organiser
        // has seen who plays there.
        m_unheldOvertaken = false;
        const int index = typedIndexIn(round);
        if (index <= 0 || !m_flow.tables().isPaired(round, index))
            return true;
        beep();
        showNames(round, index);
        m_scoreA->setFocus();
        return false;
    }
    if (const std::optional<HeldTable::Place> place = heldPairNow()) {
        moveToHeldPlace(*place);
        return true;
    }
    QWidget *focused = QApplication::focusWidget();
    if (!scoresTyped() && !typedForHeldPair()) {
        // Nothing typed to enter: Enter shows the table typed as it stands.
        showTableMatch();
        m_scoreA->setFocus();
        return false;
    }
    // The pair no longer plays together in the round it was typed for:
    // nothing is entered, and the table typed shows what it seats now.
    beep();
    m_prompter.message(
        0,
        OvertakenWork::pairGone(m_heldPair.round, m_heldNames, m_session.data().currentRound() < m_heldPair.round,
                                m_catalogue.language() == MessageCatalogue::Japanese),
        Prompter::Icon::Exclamation);
    fillLists();
    updatePotVisibility();
    showTableMatch();
    keepFocus(focused);
    return false;
}

void ResultsEntryWindow::holdTypedTable(int round)
{
    // Another earlier round chosen with a table typed: the table stands for
    // that round's table now, and the names show who sits there.
    const int index = typedIndexIn(round);
    if (m_heldPair.isTakenAt(round, index))
        return;
    clearPair();
    if (index > 0 && m_flow.tables().isPaired(round, index))
        showNames(round, index);
}

int ResultsEntryWindow::typedIndexIn(int round) const
{
    const std::optional<int> typed = numberIn(m_tableBox->text());
    return typed ? m_flow.tables().indexOf(round, *typed).value_or(0) : 0;
}

void ResultsEntryWindow::releaseHold()
{
    m_heldPair = {};
    m_heldNames.clear();
    m_unheldOvertaken = false;
}

void ResultsEntryWindow::clearPair()
{
    releaseHold();
    m_entrantA = m_entrantB = 0;
    m_nameA->setText(QString());
    m_nameB->setText(QString());
}

void ResultsEntryWindow::holdPair(int round, int index)
{
    m_heldPair = HeldTable::at(m_session.data(), round, index);
    m_heldNames = nameOf(m_flow.tables().entrantA(round, index)) + QStringLiteral(" - ") +
                  nameOf(m_flow.tables().entrantB(round, index));
    m_unheldOvertaken = false;
}

} // namespace scv
