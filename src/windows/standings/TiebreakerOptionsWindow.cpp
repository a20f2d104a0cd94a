/*
 * Builds the form for the tiebreaker system, its point values and the restarts after a cut, and
 * writes what was chosen into the tournament. The constructor fills the controls from
 * TiebreakerOptions::load and keeps that form in m_loaded; showRecords and holdsWork later compare
 * the controls with it to tell the organiser's changes from values that only mirror the records.
 * OK runs choiceStillApplies, then storeOptions, then closes. A closing by other means is put to
 * mayClose first, and confirmClose saves through the same two steps. The flags m_changed,
 * m_dropping and m_closingAfterOk settle whether a closing has anything to ask.
 */
#include "windows/standings/TiebreakerOptionsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "common/UnsavableWork.h"
#include "session/TournamentSession.h"
#include "standings/TiebreakerOptions.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace scv {

TiebreakerOptionsWindow::TiebreakerOptionsWindow(TournamentSession &session, const MessageCatalogue &catalogue,
                                                 Prompter &prompter, QWidget *parent)
    : FormBase(parent), m_session(session), m_catalogue(catalogue), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmTieOpt"));
    const bool japanese = catalogue.language() > 1;
    // Hands captionIn both the catalogue's text for the number and the English caption, whose &
    // marks the access key.
    auto text = [&](const char *english, int number) {
        return captionIn(japanese, catalogue.message(number), QString::fromLatin1(english));
    };
    setWindowTitle(text("Tiebreaker Options", 62));
    m_winPercentage = new QRadioButton(text("&Win Percentage", 713), this);
    m_winPercentage->setObjectName(QStringLiteral("Option1"));
    m_winPercentage->setToolTip(catalogue.message(1317));
    m_sumOfRatios = new QRadioButton(text("Sum of &Ratios", 714), this);
    m_sumOfRatios->setObjectName(QStringLiteral("Option2"));
    m_sumOfRatios->setToolTip(catalogue.message(1318));
    // The group makes the two options exclude each other, gives one buttonClicked signal for both,
    // and lets showChoice lift the exclusion for a moment.
    m_systems = new QButtonGroup(this);
    m_systems->addButton(m_winPercentage);
    m_systems->addButton(m_sumOfRatios);
    m_heading = new QLabel(text("Point values used for calculating tiebreakers:", 939), this);
    m_heading->setObjectName(QStringLiteral("Label5"));
    m_heading->setToolTip(QStringLiteral("These point values are used for calculating the tiebreakers only"));
    m_heading->setStyleSheet(QStringLiteral("color: blue"));
    const char *labelNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    const char *boxNames[4] = {"Text1", "Text2", "Text3", "Text4"};
    const std::pair<const char *, int> captions[4] = {
        {"Game Win", 735}, {"Game Draw", 1314}, {"Match Win", 734}, {"Match Draw", 1313}};
    auto *values = new QGridLayout;
    // The index means game win, game draw, match win, match draw in m_labels, m_boxes and the
    // boxTexts arrays alike. Only the grid rows differ: indexes 0 and 1 go to rows 2 and 3,
    // indexes 2 and 3 to rows 0 and 1. A change of the visible order belongs in the row sum, not
    // in the index.
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(text(captions[i].first, captions[i].second), this);
        m_labels[i]->setObjectName(QString::fromLatin1(labelNames[i]));
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromLatin1(boxNames[i]));
        m_boxes[i]->setMaxLength(1);
        m_boxes[i]->setAlignment(Qt::AlignCenter);
        QFont bold = m_boxes[i]->font();
        bold.setBold(true);
        m_boxes[i]->setFont(bold);
        // Match values first, as the window shows them.
        const int row = i < 2 ? i + 2 : i - 2;
        values->addWidget(m_labels[i], row, 0);
        values->addWidget(m_boxes[i], row, 1);
    }
    m_resetTiebreakers = new QCheckBox(text("Reset &tiebreakers when making a cut", 730), this);
    m_resetTiebreakers->setObjectName(QStringLiteral("Check3"));
    m_resetTiebreakers->setToolTip(catalogue.message(1319));
    m_resetRepairing = new QCheckBox(text("Reset re-&pairing control after a cut", 1316), this);
    m_resetRepairing->setObjectName(QStringLiteral("Check1"));
    m_tiebreakerPoints = new QCheckBox(text("Tiebreaker Points", 1315), this);
    m_tiebreakerPoints->setObjectName(QStringLiteral("Check2"));
    m_tiebreakerPoints->setChecked(true);
    m_tiebreakerPoints->hide();
    // An indicator only: it cannot be cleared.
    connect(m_tiebreakerPoints, &QCheckBox::clicked, m_tiebreakerPoints,
            [this] { m_tiebreakerPoints->setChecked(true); });
    auto *ok = new QPushButton(text("&OK", 660), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setToolTip(catalogue.message(1320));
    ok->setDefault(true);
    auto *cancel = new QPushButton(text("&Cancel", 650), this);
    cancel->setObjectName(QStringLiteral("Command2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_winPercentage);
    layout->addWidget(m_sumOfRatios);
    layout->addWidget(m_heading);
    layout->addLayout(values);
    layout->addWidget(m_tiebreakerPoints);
    layout->addWidget(m_resetTiebreakers);
    layout->addWidget(m_resetRepairing);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(twips(4560), twips(4530));

    // Load: the final state whatever the option buttons' own clicks would do.
    const TiebreakerOptions::Form form = TiebreakerOptions::load(session.data());
    // From here on m_loaded is the baseline: a control that differs from it counts as changed by
    // the organiser.
    m_loaded = form;
    // Set before showValues runs below, which reads it to decide whether the two game boxes may
    // appear.
    m_gameValuesShown = form.gameValuesShown;
    m_winPercentage->setEnabled(form.winPercentageEnabled);
    m_sumOfRatios->setEnabled(form.sumOfRatiosEnabled);
    showChoice(form.choice);
    // The boxes are filled through m_shown and not directly, because showRecords and holdsWork ask
    // m_shown about them later.
    const QString boxTexts[4] = {form.gameWin, form.gameDraw, form.matchWin, form.matchDraw};
    for (int i = 0; i < 4; ++i)
        m_shown.show(m_boxes[i], boxTexts[i]);
    if (form.valuesLocked)
        lockValues();
    showValues(form.valuesShown);
    m_tiebreakerPoints->setVisible(form.tiebreakerPointsShown);
    m_resetTiebreakers->setEnabled(form.resetTiebreakersEnabled);
    m_resetTiebreakers->setChecked(form.resetTiebreakers);
    m_resetRepairing->setEnabled(form.resetRepairingEnabled);
    m_resetRepairing->setChecked(form.resetRepairing);

    connect(m_winPercentage, &QRadioButton::clicked, this, &TiebreakerOptionsWindow::winPercentageClicked);
    // The ratios hide the heading and the boxes, but the texts stay in them and storeOptions still
    // reads them.
    connect(m_sumOfRatios, &QRadioButton::clicked, this, [this] { showValues(false); });
    connect(ok, &QPushButton::clicked, this, &TiebreakerOptionsWindow::applyOptions);
    // The organiser's own Cancel drops what the window holds, unasked.
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Raised before close(), since unsavableWork and confirmClose read the flag. If the
        // closing is refused the flag falls again, so that a later closing by other means asks as
        // usual.
        m_dropping = true;
        if (!close())
            m_dropping = false;
    });
    // What the organiser changes here, as against what the window filled in.
    connect(m_systems, &QButtonGroup::buttonClicked, this, [this] { m_changed = true; });
    // Listens to textEdited, which setText does not emit, just as clicked below is not emitted by
    // setChecked. Filling the controls from the records therefore leaves m_changed alone;
    // textChanged or toggled would mark every refresh as the organiser's work.
    for (QLineEdit *box : m_boxes)
        connect(box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    for (QCheckBox *check : {m_resetTiebreakers, m_resetRepairing})
        connect(check, &QCheckBox::clicked, this, [this] { m_changed = true; });
    setDefaultButton(ok);
    setExitButton(cancel);
}

TiebreakerOptions::Choice TiebreakerOptionsWindow::choiceShown() const
{
    if (m_winPercentage->isChecked())
        return TiebreakerOptions::Choice::WinPercentage;
    if (m_sumOfRatios->isChecked())
        return TiebreakerOptions::Choice::SumOfRatios;
    return TiebreakerOptions::Choice::Neither;
}

// An exclusive group does not let its checked button be unchecked, so showing Neither has to lift
// the exclusion, clear both options and set it again. For the other choices, checking one option
// clears the other through the group.
void TiebreakerOptionsWindow::showChoice(TiebreakerOptions::Choice choice)
{
    if (choice == TiebreakerOptions::Choice::Neither) {
        m_systems->setExclusive(false);
        m_winPercentage->setChecked(false);
        m_sumOfRatios->setChecked(false);
        m_systems->setExclusive(true);
    } else {
        (choice == TiebreakerOptions::Choice::SumOfRatios ? m_sumOfRatios : m_winPercentage)->setChecked(true);
    }
}

// Read only stops typing but not setText, so showRecords and winPercentageClicked can still change
// the texts of locked boxes. Nothing in this class unlocks them again.
void TiebreakerOptionsWindow::lockValues()
{
    for (QLineEdit *box : m_boxes) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setBackgroundRole(QPalette::Dark);
        box->setCursor(Qt::ForbiddenCursor);
    }
}

// Merges the saved records into the window one setting at a time. A setting still equal to
// m_loaded takes the new value and moves the baseline with it; one that differs stays, and so does
// its baseline. With WinPercentage loaded, SumOfRatios picked here and Neither saved elsewhere,
// the window keeps SumOfRatios and m_loaded.choice remains WinPercentage, so holdsWork still
// reports the change. Which options are enabled follows the records in either case.
void TiebreakerOptionsWindow::showRecords()
{
    const TiebreakerOptions::Form form = TiebreakerOptions::load(m_session.data());
    m_winPercentage->setEnabled(form.winPercentageEnabled);
    m_sumOfRatios->setEnabled(form.sumOfRatiosEnabled);
    if (choiceShown() == m_loaded.choice) {
        showChoice(form.choice);
        // The visibility of the values is touched only when the records moved, so that what a
        // click on an option showed or hid is not undone by an unrelated change.
        if (form.choice != m_loaded.choice || form.valuesShown != m_loaded.valuesShown)
            showValues(form.valuesShown);
        m_loaded.choice = form.choice;
        m_loaded.valuesShown = form.valuesShown;
    }
    const QString boxTexts[4] = {form.gameWin, form.gameDraw, form.matchWin, form.matchDraw};
    for (int i = 0; i < 4; ++i)
        m_shown.follow(m_boxes[i], boxTexts[i]);
    if (form.valuesLocked && !m_loaded.valuesLocked)
        lockValues();
    // Once locked, the boxes stay locked for the life of the window, even if a later form no
    // longer asks for it; the flag remembers this and keeps lockValues from running again.
    m_loaded.valuesLocked = m_loaded.valuesLocked || form.valuesLocked;
    m_tiebreakerPoints->setVisible(form.tiebreakerPointsShown);
    m_resetTiebreakers->setEnabled(form.resetTiebreakersEnabled);
    // With the box loaded clear and ticked by the organiser, the two differ and the tick survives
    // the refresh. A box ticked and cleared again equals the baseline and follows the records.
    if (m_resetTiebreakers->isChecked() == m_loaded.resetTiebreakers) {
        m_resetTiebreakers->setChecked(form.resetTiebreakers);
        m_loaded.resetTiebreakers = form.resetTiebreakers;
    }
    m_resetRepairing->setEnabled(form.resetRepairingEnabled);
    if (m_resetRepairing->isChecked() == m_loaded.resetRepairing) {
        m_resetRepairing->setChecked(form.resetRepairing);
        m_loaded.resetRepairing = form.resetRepairing;
    }
}

// With shown true and m_gameValuesShown false, only indexes 2 and 3, the match values, appear;
// with shown false the heading and all four pairs go.
void TiebreakerOptionsWindow::showValues(bool shown)
{
    m_heading->setVisible(shown);
    for (int i = 0; i < 4; ++i) {
        // The game values mean nothing in a team tournament.
        const bool visible = shown && (i >= 2 || m_gameValuesShown);
        m_labels[i]->setVisible(visible);
        m_boxes[i]->setVisible(visible);
    }
}

// Puts the header's values back into the boxes, replacing whatever was typed there, also when the
// option was already checked, since clicked is emitted then too. The game values come from the
// header if a tiebreaker system is set (above 0) or matchPointSystem is 1; otherwise both boxes
// show 0.
void TiebreakerOptionsWindow::winPercentageClicked()
{
    const TournamentHeader &h = m_session.data().header;
    showValues(true);
    const bool gameValues = h.tiebreakerSystem > 0 || h.matchPointSystem == 1;
    m_boxes[0]->setText(gameValues ? QString::number(h.tiebreakerGameWin) : QStringLiteral("0"));
    m_boxes[1]->setText(gameValues ? QString::number(h.tiebreakerGameDraw) : QStringLiteral("0"));
    m_boxes[2]->setText(QString::number(h.tiebreakerMatchWin));
    m_boxes[3]->setText(QString::number(h.tiebreakerMatchDraw));
}

// Run before any storing, because another window may have changed the tournament since this one
// was filled. It refuses in two cases, off match points and for a newly picked system that is now
// disabled, and tells the organiser itself, so callers only stop on false.
bool TiebreakerOptionsWindow::choiceStillApplies()
{
    const TournamentData &d = m_session.data();
    const bool japanese = m_catalogue.language() > 1;
    // The window is for match points only, as its opening requires.
    if (d.header.matchPointSystem != 1) {
        m_prompter.beep();
        m_prompter.message(59,
                           m_catalogue.message(59) + QStringLiteral("\r") + OvertakenWork::windowOvertaken(japanese),
                           Prompter::Icon::Information);
        return false;
    }
    // A system the organiser chose here, which the window no longer offers
    // (the tournament was made sanctioned beside it), goes as its click
    // would go now: the option is disabled.
    const TiebreakerOptions::Form now = TiebreakerOptions::load(d);
    const TiebreakerOptions::Choice held = choiceShown();
    const bool offered = (held != TiebreakerOptions::Choice::SumOfRatios || now.sumOfRatiosEnabled) &&
                         (held != TiebreakerOptions::Choice::WinPercentage || now.winPercentageEnabled);
    // A choice equal to the loaded one passes even if its option is disabled by now: only a choice
    // made in this window can be refused. Neither counts as offered, since both halves of the test
    // hold for it.
    if (held == m_loaded.choice || offered)
        return true;
    QRadioButton *option = held == TiebreakerOptions::Choice::SumOfRatios ? m_sumOfRatios : m_winPercentage;
    // The same message numbers that the constructor gives the two options as tooltips.
    const int words = option == m_sumOfRatios ? 1318 : 1317;
    m_prompter.beep();
    m_prompter.message(words,
                       m_catalogue.message(words) + QStringLiteral("\r") +
                           OvertakenWork::settingOvertaken(QString(option->text()).remove(u'&'), japanese),
                       Prompter::Icon::Exclamation);
    // The choice shows the records; what else was changed here stays, and
    // only that is asked about when the window closes.
    m_loaded.choice = held;
    // The baseline now equals the refused choice, so showRecords takes it for untouched and
    // replaces it. With WinPercentage saved and SumOfRatios refused, the window goes back to
    // WinPercentage, while typed values and ticks keep their own baselines.
    showRecords();
    m_changed = holdsWork();
    return false;
}

// Compares the controls with what was loaded instead of reading m_changed, so a choice or tick
// that was changed and put back counts as no work.
bool TiebreakerOptionsWindow::holdsWork() const
{
    return m_shown.isAnyTouched() || choiceShown() != m_loaded.choice ||
           m_resetTiebreakers->isChecked() != m_loaded.resetTiebreakers ||
           m_resetRepairing->isChecked() != m_loaded.resetRepairing;
}

// A refused choice leaves the window open with nothing written. Otherwise the result of storing is
// dropped on purpose, and m_closingAfterOk is held up around close() so that closeEvent skips its
// question.
void TiebreakerOptionsWindow::applyOptions()
{
    if (!choiceStillApplies())
        return;
    (void)storeOptions();
    // OK closes whatever the disk did: nothing more is asked.
    m_closingAfterOk = true;
    close();
    m_closingAfterOk = false;
}

// Collects the entry from the controls, applies it to the tournament in memory, recomputes the
// standings and saves. False means a write failed and was reported; m_changed then stays set, so
// confirmClose still sees work to save.
bool TiebreakerOptionsWindow::storeOptions()
{
    TiebreakerOptions::Entry entry;
    if (m_winPercentage->isChecked())
        entry.choice = TiebreakerOptions::Choice::WinPercentage;
    else if (m_sumOfRatios->isChecked())
        entry.choice = TiebreakerOptions::Choice::SumOfRatios;
    else
        entry.choice = TiebreakerOptions::Choice::Neither;
    entry.gameWin = m_boxes[0]->text();
    entry.gameDraw = m_boxes[1]->text();
    entry.matchWin = m_boxes[2]->text();
    entry.matchDraw = m_boxes[3]->text();
    entry.resetTiebreakers = m_resetTiebreakers->isChecked();
    // A disabled tick is stored as off even if the box shows it; the tiebreaker tick above is
    // stored as shown.
    entry.resetRepairing = m_resetRepairing->isEnabled() && m_resetRepairing->isChecked();

    // Override cursors stack in Qt, so this one needs its single restore below on every path. The
    // restore comes before the failure message, which would otherwise appear under the wait
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The windows that show standings of the old values close first.
    m_session.requestUnload({QStringLiteral("frmStilling"), QStringLiteral("frmTie1"), QStringLiteral("frmTie2")});
    TiebreakerOptions::apply(m_session.mutableData(), entry);
    m_session.recomputeStandings();
    // The round status is saved only after the header was, and saved keeps the first failure for
    // the message.
    Status saved = m_session.saveHeader();
    if (saved)
        saved = m_session.saveRoundStatus();
    m_session.refreshStatus();
    QApplication::restoreOverrideCursor();
    if (!saved) {
        m_prompter.message(0, saved.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    m_changed = false;
    return true;
}

// An empty text means there is nothing to tell. The text is given in the same situation that
// choiceStillApplies refuses first: changed work while matchPointSystem is no longer 1.
QString TiebreakerOptionsWindow::unsavableWork() const
{
    // The window is for match points only: off them, nothing it holds fits.
    if (m_dropping || !m_changed || !m_session.isOpen() || m_session.data().header.matchPointSystem == 1)
        return {};
    const bool japanese = m_catalogue.language() > 1;
    return UnsavableWork::goesAtClosing(UnsavableWork::tiebreakerOptions(japanese),
                                        UnsavableWork::tiebreakerOptionsWhy(japanese), japanese);
}

// True lets the closing go on, false keeps the window. Without changes, after Cancel or with no
// tournament open there is nothing to ask about.
bool TiebreakerOptionsWindow::confirmClose()
{
    if (m_dropping || !m_changed || !m_session.isOpen())
        return true;
    if (!savesWorkAtClosing(m_prompter, m_catalogue))
        return true; // the work goes with the window, nothing written
    // A choice no longer offered, or a refused write, keeps the window with
    // what was chosen, and the closing stops.
    return choiceStillApplies() && storeOptions();
}

void TiebreakerOptionsWindow::closeEvent(QCloseEvent *event)
{
    // Closed by anything but its own buttons, the window asks about what
    // was changed in it first (the closings of the tournament and the
    // program have asked already, before any window closed).
    if (!m_closingAfterOk && !mayClose()) {
        // Ignoring the event refuses the closing and makes close() return false, which the Cancel
        // handler checks.
        event->ignore();
        return;
    }
    FormBase::closeEvent(event);
}

} // namespace scv
