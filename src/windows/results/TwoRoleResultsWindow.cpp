/*
 * Lets an operator type the four scores of a two-role match and hands them to the
 * TwoRoleResultsFlow, which decides whether they are stored. enter() is the centre: it checks the
 * boxes, settles the round, the held pair and the table, fills an Entry and acts on the Outcome,
 * while the D&L button only fills the boxes and clicks Enter. The base window's round box, table
 * box, drop boxes and list are shared state that enter() reads. The other overrides fill, clear,
 * swap or report the four score boxes. Construction replays the journals, so results read back are
 * in place before the first entry.
 */
#include "windows/results/TwoRoleResultsWindow.h"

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
#include <QRadioButton>

namespace scv {

// The base controls (names, drop boxes, heading) are used only after buildControls(), and the
// journal replay comes last, when the widgets and connections exist.
TwoRoleResultsWindow::TwoRoleResultsWindow(TournamentSession &session, Prompter &prompter,
                                           const MessageCatalogue &catalogue, QWidget *parent)
    : TableResultsWindow(session, prompter, catalogue, parent), m_flow(session, prompter, catalogue)
{
    setObjectName(QStringLiteral("frmResult4"));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    setMaximumWidth(twips(8295));
    resize(twips(8295), twips(6615));
    m_hideDropsForEarlierRounds = true;
    buildControls();
    m_a1 = named(new QLineEdit(this), "Text3");
    m_a2 = named(new QLineEdit(this), "Text4");
    m_b1 = named(new QLineEdit(this), "Text5");
    m_b2 = named(new QLineEdit(this), "Text7");
    m_errorSign = named(new QLabel(QStringLiteral("!"), this), "Pic8");
    m_errorSign->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_errorSign->hide();
    m_enterButton =
        named(new QPushButton(japanese ? m_catalogue.message(655) : QStringLiteral("Enter"), this), "Command1");
    m_doubleLoss = named(new QPushButton(QStringLiteral("D&L"), this), "Command16");
    m_doubleLoss->setToolTip(QStringLiteral("Double Loss"));
    m_enterButton->setToolTip(m_catalogue.message(1254));
    m_nameA->setToolTip(m_catalogue.message(1252));
    m_nameB->setToolTip(m_catalogue.message(1252));
    m_dropA->setToolTip(m_catalogue.message(1251));
    m_dropB->setToolTip(m_catalogue.message(1251));
    m_searchFlag->setToolTip(m_catalogue.message(1250));
    m_saveExit->setText(captionIn(japanese, m_catalogue.message(668), QStringLiteral("  Save and E&xit")));
    m_dropA->setText(captionIn(japanese, m_catalogue.message(1244) + QStringLiteral("&1"), QStringLiteral("Drop&1")));
    m_dropB->setText(captionIn(japanese, m_catalogue.message(1244) + QStringLiteral("&2"), QStringLiteral("Drop&2")));
    m_heading->setText(QLatin1Char(' ') + m_catalogue.message(756));
    m_information->setText(displayText(m_catalogue.message(763) + QLatin1Char('\r') + m_catalogue.message(1592) +
                                       QStringLiteral("\rX = ") + m_catalogue.message(1257)));
    m_instruction->hide();

    QGridLayout *area = entryArea();
    const auto label = [this](const char *text, const char *name) {
        return named(new QLabel(QString::fromLatin1(text), this), name);
    };
    area->addWidget(label("Hesk", "Label2"), 0, 0);
    area->addWidget(m_a1, 0, 1);
    area->addWidget(label("Dashel", "Label6"), 0, 2);
    area->addWidget(m_a2, 0, 3);
    area->addWidget(label("Dashel", "Label7"), 1, 0);
    area->addWidget(m_b1, 1, 1);
    area->addWidget(label("Hesk", "Label11"), 1, 2);
    area->addWidget(m_b2, 1, 3);
    area->addWidget(m_doubleLoss, 2, 0);
    area->addWidget(m_enterButton, 2, 1, 1, 2);
    area->addWidget(m_errorSign, 2, 3);
    // Two characters allow scores up to 99, which leaves room for the 77 that enterDoubleLoss()
    // writes.
    for (QLineEdit *box : {m_a1, m_a2, m_b1, m_b2})
        box->setMaxLength(2);
    setDefaultButton(m_enterButton);

    connect(m_enterButton, &QPushButton::clicked, this, &TwoRoleResultsWindow::enter);
    connect(m_doubleLoss, &QPushButton::clicked, this, &TwoRoleResultsWindow::enterDoubleLoss);
    // textEdited is emitted for the user's edits and not for setText(), so showing, swapping or
    // filling scores from code does not run the check. Those scores are checked when enter() goes
    // through all four boxes.
    for (Box which : {Box::A1, Box::A2, Box::B1, Box::B2})
        connect(box(which), &QLineEdit::textEdited, this, [this, which] { checkBox(which); });
    // Here the name buttons open the player's data. The entrant is looked up at the time of the
    // click, so one connection serves whichever pair is shown; a side without an entrant or
    // without a caption does nothing.
    for (QPushButton *name : {m_nameA, m_nameB}) {
        connect(name, &QPushButton::clicked, this, [this, name] {
            const int player = name == m_nameA ? m_entrantA : m_entrantB;
            if (player > 0 && !name->text().isEmpty() && m_showPlayerData)
                m_showPlayerData(player);
        });
    }
    // Only children that exist at this moment get the filter, so this has to stay after the
    // creation of the last widget; a box added later would miss the "-" key handling.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // An interruption leaves the current round's results only in its
    // journals: read them back and save the tables before anything else.
    m_saveExit->setEnabled(false);
    // Save and Exit is disabled for the length of the replay, so the window cannot be left by it
    // before the journals are read back. The count is kept for replayedResults().
    m_replayed = m_flow.steps().replayJournals();
    m_saveExit->setEnabled(true);
    m_tableList->clearSelection();
}

QLineEdit *TwoRoleResultsWindow::box(Box which) const
{
    switch (which) {
    case Box::A1:
        return m_a1;
    case Box::A2:
        return m_a2;
    case Box::B1:
        return m_b1;
    case Box::B2:
        // B2 leaves the switch for the return at the end, so the function returns a box on every
        // path.
        break;
    }
    return m_b2;
}

// Pairs the boxes by column: A1 with B1 and A2 with B2. The relation is symmetric, so applying it
// twice gives the starting box.
TwoRoleResultsWindow::Box TwoRoleResultsWindow::otherOfGame(Box which) const
{
    switch (which) {
    case Box::A1:
        return Box::B1;
    case Box::A2:
        return Box::B2;
    case Box::B1:
        return Box::A1;
    case Box::B2:
        break;
    }
    return Box::A2;
}

// The score is judged together with the opposing score of the same game, so typing in A1 also
// takes B1 into account. Either number may still be absent while the user is typing.
bool TwoRoleResultsWindow::checkBox(Box which)
{
    const bool valid = TwoRoleResultsFlow::isValidScore(which, numberIn(box(which)->text()),
                                                        numberIn(box(otherOfGame(which))->text()));
    // An empty box is acceptable here, but text that yields no number is not. Both reach
    // isValidScore() as a missing number, so this second test is what tells them apart.
    const bool typed = box(which)->text().trimmed().isEmpty() || numberIn(box(which)->text()).has_value();
    if (valid && typed) {
        m_errorSign->hide();
        return true;
    }
    beep();
    m_errorSign->show();
    box(which)->setFocus();
    return false;
}

// The D&L button follows the match point system of the tournament header and is set anew at each
// activation; system 0 hides it.
void TwoRoleResultsWindow::activate()
{
    m_doubleLoss->setVisible(m_session.data().header.matchPointSystem != 0);
    TableResultsWindow::activate();
}

QString TwoRoleResultsWindow::scoreLine(int round, int index, int shown) const
{
    return m_flow.scoreLine(round, index, shown);
}

// The boxes are cleared even when no result is found, so scores of the table shown before cannot
// remain. A double loss returns true with the boxes left empty: there is a result, but no scores
// to show.
bool TwoRoleResultsWindow::showResult(int round, int index)
{
    const std::optional<TwoRoleResultsFlow::Shown> shown = m_flow.shownResult(round, index);
    clearScores();
    if (!shown)
        return false;
    if (!shown->doubleLoss) {
        m_a1->setText(QString::number(shown->a1));
        m_a2->setText(QString::number(shown->a2));
        m_b1->setText(QString::number(shown->b1));
        m_b2->setText(QString::number(shown->b2));
    }
    return true;
}

// One box with a number is enough. The test is on the presence of a number, not its value, so a
// typed 0 counts as a score.
bool TwoRoleResultsWindow::scoresTyped() const
{
    for (const QLineEdit *edit : {m_a1, m_a2, m_b1, m_b2})
        if (numberIn(edit->text()))
            return true;
    return false;
}

QStringList TwoRoleResultsWindow::scoreTexts() const
{
    return {m_a1->text(), m_a2->text(), m_b1->text(), m_b2->text()};
}

void TwoRoleResultsWindow::clearScores()
{
    for (QLineEdit *edit : {m_a1, m_a2, m_b1, m_b2}) {
        // The blocker lasts for one pass of the loop and keeps the clearing from emitting signals
        // of the box.
        const QSignalBlocker block(edit);
        edit->clear();
    }
    m_errorSign->hide();
}

void TwoRoleResultsWindow::swapTypedScores()
{
    // A double loss is the same from either side.
    if (numberIn(m_a1->text()) == MatchResult::TwoRoleDoubleLossMark)
        return;
    // A's Hesk game is B's Hesk game seen from the other side, and so on.
    const QString a1 = m_a1->text();
    // Both of A's scores are saved first because the setText() calls below overwrite them. With 10
    // and 4 for A and 6 and 2 for B, the boxes end as 2 and 6 for A and 4 and 10 for B: each score
    // stays with its player and under its role.
    const QString a2 = m_a2->text();
    const QSignalBlocker blockA1(m_a1);
    const QSignalBlocker blockA2(m_a2);
    const QSignalBlocker blockB1(m_b1);
    const QSignalBlocker blockB2(m_b2);
    m_a1->setText(m_b2->text());
    m_a2->setText(m_b1->text());
    m_b1->setText(a2);
    m_b2->setText(a1);
}

bool TwoRoleResultsWindow::showsDropped(int round, int index, bool playerA) const
{
    return m_flow.showsDropped(round, index, playerA);
}

QString TwoRoleResultsWindow::nameCaption(const QString &name, bool) const
{
    return name.left(20);
}

void TwoRoleResultsWindow::focusAfterPick(bool playerA)
{
    (playerA ? m_a1 : m_b1)->setFocus();
}

// Goes through the Enter button, so a double loss passes the same checks and the same path as
// typed scores. The zeros are needed, since enter() demands a number in each box and, under match
// point system 1, nothing but zeros beside the mark.
void TwoRoleResultsWindow::enterDoubleLoss()
{
    m_a1->setText(QStringLiteral("77"));
    for (QLineEdit *edit : {m_a2, m_b1, m_b2})
        edit->setText(QStringLiteral("0"));
    m_enterButton->click();
}

// The order matters: boxes, round, held pair, table, and only then the entry. Each early return
// leaves the typed scores in place, so the user can correct the input and press Enter again.
void TwoRoleResultsWindow::enter()
{
    for (Box which : {Box::A1, Box::A2, Box::B1, Box::B2}) {
        if (!checkBox(which))
            return;
    }
    const std::optional<int> a1 = numberIn(m_a1->text());
    // Under match point system 1 the double loss mark stands alone: with 5 in any other box the
    // entry is refused, with 0 in all three it goes on. An empty box counts as 0 here but is still
    // caught by the check for missing numbers below.
    if (a1 == MatchResult::TwoRoleDoubleLossMark && m_session.data().header.matchPointSystem == 1 &&
        (numberIn(m_a2->text()).value_or(0) || numberIn(m_b1->text()).value_or(0) ||
         numberIn(m_b2->text()).value_or(0))) {
        beep();
        m_errorSign->show();
        return;
    }
    const bool previous = isPreviousMode();
    const int round = entryRound();
    if (round == 0) {
        beep();
        m_roundBox->setFocus();
        return;
    }
    if (m_searching)
        endSearch();
    // Typed scores belong to the pair that was shown, so that pair is settled before the table and
    // the boxes are read. Without a typed number the call is skipped, and a pair that is gone ends
    // the entry.
    if (scoresTyped() && settleHeldPair(round).gone)
        return;
    const TwoRoleResultsFlow::Location location = m_flow.locate(round, previous, numberIn(m_tableBox->text()));
    if (location.kind != TwoRoleResultsFlow::Location::Table) {
        (location.kind == TwoRoleResultsFlow::Location::BadRound ? m_roundBox : m_tableBox)->setFocus();
        return;
    }
    // A table number and Enter with empty boxes only shows the table.
    bool allEmpty = true;
    for (const QLineEdit *edit : {m_a1, m_a2, m_b1, m_b2})
        allEmpty = allEmpty && edit->text().trimmed().isEmpty();
    if (allEmpty) {
        m_nameA->setText(nameCaption(tables().nameOf(tables().entrantA(round, location.index)), true));
        m_nameB->setText(nameCaption(tables().nameOf(tables().entrantB(round, location.index)), false));
        m_a1->setFocus();
        return;
    }
    // A partly filled match is not entered: with 10, 4, nothing and 2, the focus goes to the third
    // box and the flow is not called.
    for (QLineEdit *edit : {m_a1, m_a2, m_b1, m_b2}) {
        if (!numberIn(edit->text())) {
            edit->setFocus();
            return;
        }
    }
    TwoRoleResultsFlow::Entry entry;
    entry.round = round;
    entry.previousRound = previous;
    entry.roundText = m_roundBox->text();
    entry.index = location.index;
    // The boxes are read again rather than reusing the value from the start, because settling the
    // held pair came in between.
    entry.a1 = numberIn(m_a1->text()).value_or(0);
    entry.a2 = numberIn(m_a2->text()).value_or(0);
    entry.b1 = numberIn(m_b1->text()).value_or(0);
    entry.b2 = numberIn(m_b2->text()).value_or(0);
    // Drops are taken only for the current round; for a previous round they are false whatever the
    // check boxes show.
    entry.dropA = !previous && m_dropA->isChecked();
    entry.dropB = !previous && m_dropB->isChecked();
    entry.shownDropA = m_shownDropA;
    entry.shownDropB = m_shownDropB;
    entry.outstandingOnly = m_outstandingBox->isChecked();
    const TwoRoleResultsFlow::Outcome outcome = m_flow.enter(entry);
    // The outcomes differ in what survives: Refused keeps all input and shows the sign, Declined
    // empties the table, names, scores and drops for a new start, NotStored touches nothing, and
    // only Stored reaches the refresh below.
    switch (outcome.kind) {
    case TwoRoleResultsFlow::Outcome::Refused:
        m_errorSign->show();
        m_a1->setFocus();
        return;
    case TwoRoleResultsFlow::Outcome::Declined:
        clearTableBox();
        clearScores();
        m_nameA->setText(QString());
        m_nameB->setText(QString());
        setDropsChecked(false, false);
        m_tableBox->setFocus();
        return;
    case TwoRoleResultsFlow::Outcome::NotStored:
        // Told as not entered: the scores stay for the next Enter.
        return;
    case TwoRoleResultsFlow::Outcome::Stored:
        break;
    }
    // An entered drop keeps the window open even when the list of outstanding tables is empty. The
    // list is counted after the refresh, so the count includes the effect of this entry. leave()
    // gets the table number, not the index: index 3 with an offset of 100 gives 103.
    const bool dropsHold = entry.dropA || entry.dropB;
    refreshAfterEntry(entry.index);
    // The last outstanding result closes the window by itself, as Save and
    // Exit does; refused, the result stays entered in its journal.
    if (outcome.leaveWindow)
        (void)leave(entry.index + tables().offsetOf(entry.round));
    else if (!previous && !dropsHold && m_outstandingBox->isChecked() && m_tableList->count() == 0)
        (void)leave(std::nullopt);
}

// A table box without a number is passed on as table 0, and the flow's answer is handed to
// showDeletion().
void TwoRoleResultsWindow::cancelResult()
{
    showDeletion(m_flow.deleteResult(numberIn(m_tableBox->text()).value_or(0), isPreviousMode()));
}

bool TwoRoleResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // "-" works as Backspace.
        if (key->text() == QStringLiteral("-")) {
            // With 12 in the box and the cursor at its end, "-" leaves 1. The key is swallowed for
            // other widgets too, so pressing it neither types a minus sign nor reaches the base
            // filter.
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                edit->backspace();
            return true;
        }
    }
    return TableResultsWindow::eventFilter(watched, event);
}

} // namespace scv
