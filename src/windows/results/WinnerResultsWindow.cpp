/*
 * Takes match results as a clicked winner, a draw or a pair of points, depending on the mode that
 * WinnerResultsFlow reports. applyModeLayout() shows the controls that fit the mode, and all four
 * entry buttons lead to enter() with a different Kind. enter() settles the held pair, finds the
 * table, fills an Entry and, once the flow has stored it, refreshes the list and may leave the
 * window. In single elimination the point boxes are disabled, so the typed table number stands in
 * for the scores when unentered work is looked for.
 */
#include "windows/results/WinnerResultsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace scv {

using Mode = WinnerResultsFlow::Mode;

// The layout for the mode is applied after the controls are built, since it shows, hides and
// enables them, and the journal replay comes last.
WinnerResultsWindow::WinnerResultsWindow(TournamentSession &session, Prompter &prompter,
                                         const MessageCatalogue &catalogue, QWidget *parent)
    : TableResultsWindow(session, prompter, catalogue, parent), m_flow(session, prompter, catalogue)
{
    setObjectName(QStringLiteral("frmResult3"));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    setMaximumSize(twips(8625), twips(6615));
    resize(twips(8625), twips(6615));
    buildControls();
    m_pointsA = named(new QLineEdit(this), "Text3");
    m_pointsB = named(new QLineEdit(this), "Text4");
    m_tbpA = named(new QLabel(QStringLiteral("TBP"), this), "Label7");
    m_tbpB = named(new QLabel(QStringLiteral("TBP"), this), "Label11");
    m_drawButton =
        named(new QPushButton(captionIn(japanese, m_catalogue.message(26), QStringLiteral("&Draw")), this), "Command3");
    m_enterButton =
        named(new QPushButton(japanese ? m_catalogue.message(655) : QStringLiteral("Enter"), this), "Command1");
    m_dropA->setText(captionIn(japanese, m_catalogue.message(1244) + QStringLiteral("&1"), QStringLiteral("Drop&A")));
    m_dropB->setText(captionIn(japanese, m_catalogue.message(1244) + QStringLiteral("&2"), QStringLiteral("Drop&B")));
    QGridLayout *area = entryArea();
    area->addWidget(m_tbpA, 0, 0);
    area->addWidget(m_pointsA, 0, 1);
    area->addWidget(m_tbpB, 1, 0);
    area->addWidget(m_pointsB, 1, 1);
    area->addWidget(m_drawButton, 2, 0);
    area->addWidget(m_enterButton, 2, 1);
    m_drawButton->setToolTip(m_catalogue.message(1268));
    m_nameA->setToolTip(m_catalogue.message(1267));
    m_nameB->setToolTip(m_catalogue.message(1267));
    applyModeLayout();

    // The name buttons are the winner buttons here. They stay connected in each mode, and enter()
    // ignores the kinds that do not fit.
    connect(m_nameA, &QPushButton::clicked, this, [this] { enter(Kind::WinA); });
    connect(m_nameB, &QPushButton::clicked, this, [this] { enter(Kind::WinB); });
    connect(m_drawButton, &QPushButton::clicked, this, [this] { enter(Kind::Draw); });
    connect(m_enterButton, &QPushButton::clicked, this, [this] { enter(Kind::Points); });
    for (QLineEdit *box : {m_pointsA, m_pointsB}) {
        // Typing -5 leaves 5. The setText() in the handler does not emit textEdited, so the
        // handler does not call itself.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString &text) {
            // A negative number becomes its absolute value as it is typed.
            if (text.startsWith(QLatin1Char('-')))
                box->setText(text.mid(1));
            // Points for the first player are wiped while the table box is empty, so a table
            // number has to be typed or filled in first.
            if (box == m_pointsA && m_tableBox->text().isEmpty())
                box->clear();
        });
    }
    // The filter reaches only children that already exist, so this must follow the last widget
    // created; the Enter key handling of the point boxes depends on it.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // An interruption leaves the current round's results only in its
    // journals: read them back and save the tables before anything else.
    m_replayed = m_flow.steps().replayJournals();
    m_tableList->clearSelection();
}

// Single elimination has no points and no Enter button, tiebreaker points add the TBP labels and
// the Draw button, and plain points keep the boxes and Enter but hide the instruction. A change
// here has to agree with the combinations that enter() accepts.
void WinnerResultsWindow::applyModeLayout()
{
    const Mode mode = m_flow.mode();
    const bool elimination = mode == Mode::SingleElimination;
    m_heading->setText(QLatin1Char(' ') + m_catalogue.message(elimination ? 156 : 324));
    // The information text is message 182 for single elimination, 1493 for tiebreaker points and
    // 1600 for plain points; the line explaining X is added to the last two only.
    QString information = m_catalogue.message(elimination ? 182 : mode == Mode::TiebreakerPoints ? 1493 : 1600);
    if (!elimination)
        information += QStringLiteral("\r\rX = ") + m_catalogue.message(1257);
    m_information->setText(displayText(information));
    m_instruction->setText(m_catalogue.message(1465));
    m_instruction->setVisible(mode != Mode::Points);
    m_tbpA->setVisible(mode == Mode::TiebreakerPoints);
    m_tbpB->setVisible(mode == Mode::TiebreakerPoints);
    m_drawButton->setVisible(mode == Mode::TiebreakerPoints);
    m_enterButton->setVisible(!elimination);
    m_pointsA->setEnabled(!elimination);
    m_pointsB->setEnabled(!elimination);
    m_pointsA->setMaxLength(2);
    m_pointsB->setMaxLength(2);
    // Enter is hidden in single elimination, so the window has no default button there.
    setDefaultButton(elimination ? nullptr : m_enterButton);
}

// The boxes are cleared after the base has activated, so the window starts without points,
// whatever the base step put there.
void WinnerResultsWindow::activate()
{
    TableResultsWindow::activate();
    clearScores();
}

// With 5 rounds completed this gives 5, not 1, so the start moves on with the tournament.
int WinnerResultsWindow::firstListedEarlierRound() const
{
    return m_session.data().roundStatus.roundsCompleted;
}

QString WinnerResultsWindow::scoreLine(int round, int index, int shown) const
{
    return m_flow.scoreLine(round, index, shown);
}

// Without a result the boxes are emptied, so points of the table shown before do not stay. The
// blockers live to the end of the function and cover both setText() calls.
bool WinnerResultsWindow::showResult(int round, int index)
{
    const std::optional<WinnerResultsFlow::Shown> shown = m_flow.shownResult(round, index);
    if (!shown) {
        clearScores();
        return false;
    }
    const QSignalBlocker blockA(m_pointsA);
    const QSignalBlocker blockB(m_pointsB);
    m_pointsA->setText(shown->a);
    m_pointsB->setText(shown->b);
    return true;
}

bool WinnerResultsWindow::scoresTyped() const
{
    // A single elimination takes no points: a table typed whose winner was
    // not clicked is the input left unentered.
    if (m_flow.mode() == Mode::SingleElimination)
        return m_tableBox->isModified() && !m_tableBox->text().trimmed().isEmpty();
    // One box with points is enough, and a typed 0 counts, since the test is whether there is a
    // number and not what it is.
    return WinnerResultsFlow::typedPoints(m_pointsA->text()) || WinnerResultsFlow::typedPoints(m_pointsB->text());
}

QStringList WinnerResultsWindow::scoreTexts() const
{
    // A single elimination takes no points: the table typed is the work.
    if (m_flow.mode() == Mode::SingleElimination)
        return {QString::number(m_tableBox->isModified())};
    return {m_pointsA->text(), m_pointsB->text()};
}

void WinnerResultsWindow::clearScores()
{
    const QSignalBlocker blockA(m_pointsA);
    const QSignalBlocker blockB(m_pointsB);
    m_pointsA->clear();
    m_pointsB->clear();
}

// The first text is saved before it is overwritten; 3 and 1 become 1 and 3.
void WinnerResultsWindow::swapTypedScores()
{
    const QSignalBlocker blockA(m_pointsA);
    const QSignalBlocker blockB(m_pointsB);
    const QString a = m_pointsA->text();
    m_pointsA->setText(m_pointsB->text());
    m_pointsB->setText(a);
}

bool WinnerResultsWindow::showsDropped(int round, int index, bool playerA) const
{
    return m_flow.showsDropped(round, index, playerA);
}

// The "&1 " and "&2 " prefixes give the buttons the shortcuts Alt+1 and Alt+2 in the modes where a
// click on a name enters a winner. Plain points have no prefix, as such a click does nothing
// there. The limit counts the name alone: 18 characters with tiebreaker points, 24 otherwise.
QString WinnerResultsWindow::nameCaption(const QString &name, bool playerA) const
{
    switch (m_flow.mode()) {
    case Mode::Points:
        return name.left(24);
    case Mode::SingleElimination:
        return (playerA ? QStringLiteral("&1 ") : QStringLiteral("&2 ")) + name.left(24);
    case Mode::TiebreakerPoints:
        break;
    }
    return (playerA ? QStringLiteral("&1 ") : QStringLiteral("&2 ")) + name.left(18);
}

// The point boxes are disabled in single elimination, so the focus stays where it is.
void WinnerResultsWindow::focusAfterPick(bool playerA)
{
    if (m_flow.mode() == Mode::SingleElimination)
        return;
    (playerA ? m_pointsA : m_pointsB)->setFocus();
}

// Works in a fixed order: refuse kinds foreign to the mode, settle the held pair, read the points,
// find the table, then call the flow. Nothing is handed to m_flow.enter() before the last step, so
// an early return enters no result.
void WinnerResultsWindow::enter(Kind kind)
{
    const Mode mode = m_flow.mode();
    const bool previous = isPreviousMode();
    // Each mode has its own buttons; "Enter" only rewrites the tiebreaker points.
    const bool winner = kind == Kind::WinA || kind == Kind::WinB;
    // Refuses Enter in single elimination, Draw outside tiebreaker points, and a winner in plain
    // points. The shortcuts and clicks may still arrive, so the hidden buttons alone are not
    // relied on.
    if ((kind == Kind::Points && mode == Mode::SingleElimination) ||
        (kind == Kind::Draw && mode != Mode::TiebreakerPoints) || (winner && mode == Mode::Points))
        return;
    // What was typed or clicked is for the pair shown, wherever it plays
    // now: a winner clicked by name stays that player.
    const HeldPairNow held = settleHeldPair(entryRound());
    if (held.gone)
        return;
    // If the pair has changed sides since it was shown, a click on the first name has to be stored
    // as a win of the second side. A draw and plain points need no such turn of the kind.
    if (held.swapped && winner)
        kind = kind == Kind::WinA ? Kind::WinB : Kind::WinA;
    // Read only after the pair is settled, so the points match the sides as they are now.
    std::optional<int> a = WinnerResultsFlow::typedPoints(m_pointsA->text());
    std::optional<int> b = WinnerResultsFlow::typedPoints(m_pointsB->text());
    if (kind == Kind::Points) {
        // Both boxes are needed; they show the whole numbers entered.
        if (!a || !b) {
            (!a ? m_pointsA : m_pointsB)->setFocus();
            return;
        }
        m_pointsA->setText(QString::number(*a));
        m_pointsB->setText(QString::number(*b));
        // With tiebreaker points Enter ends here: the boxes are tidied, but a result is stored
        // only by a click on a winner or on Draw.
        if (mode == Mode::TiebreakerPoints)
            return;
    }
    const int round = entryRound();
    WinnerResultsFlow::Entry entry;
    entry.kind = kind;
    entry.round = round;
    entry.previousRound = previous;
    // Only a winner or a draw can come here with an empty box, and it then counts as 0: nothing
    // and 3 are entered as 0 and 3.
    entry.a = a.value_or(0);
    entry.b = b.value_or(0);
    entry.dropA = !previous && m_dropA->isChecked();
    entry.dropB = !previous && m_dropB->isChecked();
    entry.shownDropA = m_shownDropA;
    entry.shownDropB = m_shownDropB;
    entry.outstandingOnly = m_outstandingBox->isChecked();
    // A previous round takes its table from the number typed, while the current round takes it
    // from the list. The round is checked first, because the table is looked up within it.
    if (previous) {
        if (round < 1) {
            m_roundBox->setFocus();
            return;
        }
        const WinnerResultsFlow::Location location = m_flow.locate(round, true, numberIn(m_tableBox->text()));
        if (location.kind != WinnerResultsFlow::Location::Table) {
            (location.kind == WinnerResultsFlow::Location::BadRound ? m_roundBox : m_tableBox)->setFocus();
            return;
        }
        entry.index = location.index;
    } else {
        // The table is the list's selected line (the typed table selects it).
        entry.index = selectedTableIndex();
        if (entry.index == 0 && kind == Kind::Points)
            entry.index = typedIndex().value_or(0);
        if (entry.index == 0) {
            clearScores();
            m_tableBox->setFocus();
            return;
        }
        // locate() expects the table number, so the offset of the round is added: index 3 with an
        // offset of 100 is looked up as 103. Only the kind of the answer is used, and the entry
        // keeps its index.
        const WinnerResultsFlow::Location location =
            m_flow.locate(round, false, entry.index + tables().offsetOf(round));
        if (location.kind != WinnerResultsFlow::Location::Table) {
            m_tableBox->setFocus();
            return;
        }
    }
    // The drop box is unticked before the outcome is tested, so the screen follows the flow even
    // when the result was not stored. A win of the first side clears the first box, any other kind
    // the second.
    const WinnerResultsFlow::Outcome outcome = m_flow.enter(entry);
    if (outcome.dropCleared)
        (kind == Kind::WinA ? m_dropA : m_dropB)->setChecked(false);
    // Told as not entered, the points and boxes stay for the next try.
    if (outcome.kind != WinnerResultsFlow::Outcome::Stored)
        return;
    // The refresh has to come before the list is counted below; an empty list after a current
    // round's entry is what closes the window.
    refreshAfterEntry(entry.index);
    // The last outstanding result closes the window by itself, as Save and
    // Exit does; refused, the result stays entered in its journal.
    if (outcome.leaveWindow)
        (void)leave(entry.index + tables().offsetOf(round));
    else if (!previous && m_tableList->count() == 0)
        (void)leave(std::nullopt);
}

// A table box without a number is passed on as table 0.
void WinnerResultsWindow::cancelResult()
{
    showDeletion(m_flow.deleteResult(numberIn(m_tableBox->text()).value_or(0), isPreviousMode()));
}

bool WinnerResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enterKey = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in a filled first box moves on to the second. Returning true consumes the key, so
        // it does not go on to press a default button with half of the points; from an empty first
        // box it goes to the base.
        if (enterKey && watched == m_pointsA && !m_pointsA->text().isEmpty()) {
            m_pointsB->setFocus();
            return true;
        }
        // In plain points Enter in the second box finishes the entry: it goes back if the first
        // number is missing, clicks Enter if both are there, and does nothing if only the second
        // is missing. The key is consumed in all three cases, so the entry is not triggered twice.
        if (enterKey && watched == m_pointsB && m_flow.mode() == Mode::Points) {
            if (!WinnerResultsFlow::typedPoints(m_pointsA->text()))
                m_pointsA->setFocus();
            else if (WinnerResultsFlow::typedPoints(m_pointsB->text()))
                m_enterButton->click();
            return true;
        }
    }
    return TableResultsWindow::eventFilter(watched, event);
}

} // namespace scv
