/*
 * Turns key presses, result codes, scanned slips and mouse clicks into contents of the entry
 * boxes. eventFilter gets the events first: a key passes through handleShortcut before the rules
 * of the single boxes, and a hot key in the first score box clicks a result button. A result code
 * goes through pressResultButton to resultButton, which fills the boxes and clicks the enter
 * button. While m_settingBoxes is set, validateScore leaves the scores written by the program
 * unchecked. Hot keys and scanner mode switch each other off.
 */
#include "files/MatchResult.h"
#include "session/TournamentSession.h"
#include "windows/results/ResultsEntryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The fast ways into the results-entry window: result buttons, hot keys, the
// scanner, the window-wide keys, and the score and draws boxes as they are
// typed and clicked.

namespace scv {

void ResultsEntryWindow::pressResultButton(int digit)
{
    const std::optional<ResultsEntryFlow::CodeScores> scores = m_flow.scoresForCode(digit);
    if (!scores) {
        // A code that enters nothing here: a scanned code must not linger.
        m_scanDecoded = false;
        return;
    }
    resultButton(scores->a, scores->b, scores->drawn);
}

void ResultsEntryWindow::resultButton(int a, int b, int draws)
{
    m_settingBoxes = true;
    m_scoreA->setText(QString::number(a));
    m_scoreB->setText(QString::number(b));
    // A negative draws count leaves the draws box as it stands.
    if (isMatchPoints() && draws >= 0)
        setDraws(QString::number(draws));
    m_settingBoxes = false;
    m_enterButton->click();
    m_draws->setMaxLength(1);
}

void ResultsEntryWindow::toggleHotKeys()
{
    if (m_hotKeys->isChecked()) {
        m_scanner->setChecked(false);
        // Back from the four characters of scanner mode; QLineEdit cuts a longer text to the new
        // limit.
        m_tableBox->setMaxLength(3);
        const bool guard = m_settingBoxes;
        m_settingBoxes = true;
        m_scoreA->clear();
        m_scoreB->clear();
        m_settingBoxes = guard;
        setDraws(QStringLiteral("0"));
        updateLegend();
        (m_tableBox->text().isEmpty() ? m_tableBox : m_scoreA)->setFocus();
    } else {
        updateLegend();
        m_tableBox->setFocus();
    }
}

void ResultsEntryWindow::leaveScannerMode()
{
    if (m_scanner->isChecked()) {
        // setChecked emits no clicked signal, so the work of a click is called by hand.
        m_scanner->setChecked(false);
        toggleScanner();
    }
}

void ResultsEntryWindow::toggleScanner()
{
    if (m_scanner->isChecked()) {
        m_scanner->setBackgroundRole(QPalette::ToolTipBase);
        m_scanner->setAutoFillBackground(true);
        m_hotKeys->setChecked(false);
        m_hotKeys->setBackgroundRole(QPalette::Shadow);
        m_hotKeys->setAutoFillBackground(true);
        m_tableBox->setMaxLength(4);
        // Blocked to the end of this branch, so that emptying the box does not pass for the
        // organiser typing.
        const QSignalBlocker block(m_tableBox);
        m_tableBox->clear();
    } else {
        m_scanner->setAutoFillBackground(false);
        m_hotKeys->setAutoFillBackground(false);
        // Leaving scanner mode turns the hot keys on, whether or not they were on before it.
        m_hotKeys->setChecked(true);
        m_tableBox->setMaxLength(3);
    }
    m_scanDecoded = false;
    for (QLabel *label : m_legend)
        label->show();
    m_tableBox->setFocus();
}

void ResultsEntryWindow::decodeScannedSlip()
{
    const std::optional<ScannerCode> scanned = m_flow.readScan(m_tableBox->text());
    if (!scanned) {
        m_tableBox->clear();
        m_tableBox->setFocus();
        return;
    }
    // Raised before the number is written, so that whatever answers the box's text change already
    // finds the scan decoded.
    m_scanDecoded = true;
    m_tableBox->setText(QString::number(scanned->number));
    // Codes 1 to 8 are results: code 3 with number 12 leaves 12 in the table box and presses
    // result 3. Code 9 drops by the number instead, and enters no result.
    if (scanned->code >= 1 && scanned->code <= 8) {
        pressResultButton(scanned->code);
        return;
    }
    if (scanned->code == 9 && scanned->number <= 0) {
        m_scanDecoded = false; // nothing to enter; the next scan decodes afresh
        return;
    }
    if (scanned->code == 9)
        m_flow.dropByScan(scanned->number);
    // The Enter that follows finds no table and only ends the scan.
    m_tableBox->clear();
    m_enterButton->click();
}

void ResultsEntryWindow::validateScore(bool first)
{
    if (m_settingBoxes || !m_flow.checksTypedScores())
        return;
    QLineEdit *box = first ? m_scoreA : m_scoreB;
    QLineEdit *other = first ? m_scoreB : m_scoreA;
    // With hot keys on, the first score is never checked here; the second still is.
    if (first && m_hotKeys->isChecked()) {
        // With hot keys on, a score typed before a table is chosen goes.
        if (m_tableBox->text().isEmpty()) {
            const QSignalBlocker block(box);
            box->clear();
        }
        return;
    }
    const std::optional<int> value = numberIn(box->text());
    if (!value)
        return;
    // An empty or unreadable other box counts as 0 in this check.
    const ResultsEntryFlow::ScoreCheck check =
        m_flow.checkTypedScore(first, *value, numberIn(other->text()).value_or(0));
    if (check == ResultsEntryFlow::ScoreCheck::Unchecked)
        return;
    m_warning->hide();
    // Text that is no number in the other box comes first: the focus goes there, and no warning
    // shows for this score, even a flagged one.
    if (!other->text().isEmpty() && !numberIn(other->text())) {
        beep();
        other->setFocus();
        return;
    }
    const bool flagged = check == ResultsEntryFlow::ScoreCheck::Flagged;
    if (flagged) {
        m_warning->show();
        beep();
    }
    // The focus moves on by itself only after a score that passed; a flagged one keeps it for
    // correction.
    if (first) {
        if (!flagged && m_flow.validatesGamePoints() && !m_searching)
            m_scoreB->setFocus();
        return;
    }
    if (m_searching && !m_searchBox->text().isEmpty())
        m_searchBox->setFocus();
    else if (m_scoreA->text().isEmpty())
        m_scoreA->setFocus();
}

void ResultsEntryWindow::stepScore(QLineEdit *box)
{
    const TournamentHeader &h = m_session.data().header;
    // Outside this system a click steps nothing; it only sends the organiser to a table box
    // without a number.
    if (h.matchPointSystem != 1) {
        if (!numberIn(m_tableBox->text()))
            m_tableBox->setFocus();
        return;
    }
    const int limit = isTeamEvent() ? h.teamSize : 2;
    const std::optional<int> value = numberIn(box->text());
    // Each click adds one and wraps to 0 past the limit. With limit 2 an empty box goes 1, 2, 0,
    // 1.
    const int next = !value ? 1 : (*value + 1 > limit ? 0 : *value + 1);
    box->setText(QString::number(next));
}

void ResultsEntryWindow::stepDraws()
{
    if (!isMatchPoints())
        return;
    const TournamentHeader &h = m_session.data().header;
    const int limit = isTeamEvent() ? h.teamSize : 9;
    const std::optional<int> value = numberIn(m_draws->text());
    // Unlike a score, an empty draws box starts at 0; with limit 9 it then runs 1 to 9 and back to
    // 0.
    int next = !value ? 0 : (*value == 0 ? 1 : *value + 1);
    if (next > limit)
        next = 0;
    setDraws(QString::number(next));
    m_warning->hide();
    // The zeros put both scores beside the draws, under the guard so that validateScore does not
    // take them for typed ones.
    const bool guard = m_settingBoxes;
    m_settingBoxes = true;
    if (m_scoreA->text().isEmpty())
        m_scoreA->setText(QStringLiteral("0"));
    if (m_scoreB->text().isEmpty())
        m_scoreB->setText(QStringLiteral("0"));
    m_settingBoxes = guard;
}

// True means the key is used up and reaches no box. F1 and "x" are used up even when their button
// is hidden and nothing is clicked.
bool ResultsEntryWindow::handleShortcut(QKeyEvent *event)
{
    const QString text = event->text();
    const bool hotKeys = m_hotKeys->isChecked();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_saveExit->click();
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        if (m_scannerInfo->isVisible())
            m_scannerInfo->click();
        return true;
    }
    if (text.compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0) {
        if (m_cancelResult->isVisible())
            m_cancelResult->click();
        return true;
    }
    const bool d = text.compare(QStringLiteral("d"), Qt::CaseInsensitive) == 0;
    if (d || (text == QStringLiteral("+") && hotKeys)) {
        const TournamentHeader &h = m_session.data().header;
        // Teams of two count 0, 1, 2 and back to 0; otherwise 3 comes before the return to 0.
        const int limit = isTeamEvent() && h.teamSize == 2 ? 2 : 3;
        const int next = numberIn(m_draws->text()).value_or(0) + 1;
        setDraws(QString::number(next > limit ? 0 : next));
        // "+" goes no further; "d" reaches the focused box.
        return !d;
    }
    if (text == QStringLiteral("-") && hotKeys) {
        // When the application's focus is on no line edit, the window's own last focused child is
        // tried.
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            edit->backspace();
        else if (auto *watched = qobject_cast<QLineEdit *>(focusWidget()))
            watched->backspace();
        return true;
    }
    return false;
}

bool ResultsEntryWindow::handleFirstScoreKey(QKeyEvent *event)
{
    const QString text = event->text();
    // Enter, Backspace and the arrows carry no single printable character and go on to the box.
    if (text.size() != 1 || text.at(0).unicode() < 32)
        return false;
    const ushort code = text.at(0).unicode();
    // The digits end at 57, so letters stop here, including the "d" that handleShortcut lets
    // through.
    if (code >= 58)
        return true;
    if (!m_hotKeys->isChecked() || !isMatchPoints() || code < '1' || code > '8')
        return false;
    // The character "3" is 51 and "0" is 48, giving digit 3 and m_resultButtons[3]. The range
    // check above keeps the index within 1 to 8.
    const int digit = code - '0';
    if (m_flow.isHotKey(digit) && !m_tableBox->text().isEmpty())
        m_resultButtons[digit]->click();
    return true; // the digit typed does not remain in the box
}

bool ResultsEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (handleShortcut(key))
            return true;
        const QString text = key->text();
        const bool printable = text.size() == 1 && text.at(0).unicode() >= 32;
        if (watched == m_scoreA)
            return handleFirstScoreKey(key);
        // With hot keys on, results are keyed in the first box, so a character typed here only
        // leads back there and is itself lost.
        if (watched == m_scoreB && m_hotKeys->isChecked() && printable) {
            m_scoreB->clear();
            m_scoreA->setFocus();
            return true;
        }
        if ((watched == m_scoreB || watched == m_tableBox || watched == m_draws || watched == m_roundBox) &&
            printable && text.at(0).unicode() >= 58)
            return true;
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_scoreA || watched == m_scoreB)
            stepScore(static_cast<QLineEdit *>(watched));
        else if (watched == m_draws)
            stepDraws();
        else if (watched == m_tableBox) {
            {
                // The clearing is silent, so the boxes, the hold and the search are reset by the
                // calls below. The block ends before them.
                const QSignalBlocker block(m_tableBox);
                m_tableBox->clear();
            }
            clearEntryBoxes();
            releaseHold();
            endSearch();
            m_tableList->clearSelection();
        }
    } else if (event->type() == QEvent::FocusIn && (watched == m_scoreA || watched == m_scoreB)) {
        // A score needs a table first. The focus change is queued because this one is still being
        // delivered, and it is left out while the program fills the boxes.
        if (!numberIn(m_tableBox->text()) && !m_settingBoxes)
            QMetaObject::invokeMethod(m_tableBox, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return FormBase::eventFilter(watched, event);
}

} // namespace scv
