// The players window's actions: the option buttons, the Enter action and the
// scanner, each handing its decisions to the engine and showing the outcome.

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "registration/EntryText.h"
#include "registration/RegistrationLines.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/registration/PlayerListItem.h"
#include "windows/registration/PlayersWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace scv {

// Turns the organiser's choice of action, a scan or Enter into calls on the engine and puts the
// answer back into the boxes and lists. The checked option button is the only record of the
// action: its index in m_options is cast to Mode, so buttons and enumerators must keep the same
// order, and Enroll stands in when none is checked. Choosing an option prepares the boxes and may
// redirect to another option. Enter copies the boxes into a request, and the outcome's kind
// decides which lines, boxes and focus change. An Enter outcome can hand over to the scan step,
// and a scan step can press Enter, so the two may nest.
PlayersWindow::Mode PlayersWindow::mode() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return Mode(i);
    }
    return Mode::Enroll;
}

// setChecked does not emit clicked in Qt, so the work of a click is called here by hand. The
// button is checked first because highlightSelectedOption and mode() read the checked state.
void PlayersWindow::selectMode(Mode mode)
{
    m_options[int(mode)]->setChecked(true);
    onOptionClicked(mode);
}

void PlayersWindow::highlightSelectedOption()
{
    // Every option is repainted, not just the chosen one, so that the option left behind loses its
    // highlight.
    for (QRadioButton *option : m_options) {
        QPalette palette = option->palette();
        palette.setColor(QPalette::Window,
                         option->isChecked() ? palette.color(QPalette::ToolTipBase) : palette.color(QPalette::Button));
        option->setPalette(palette);
    }
}

// The actions on existing records (change, delete, disqualify, re-enter) pass true; Enroll and
// PreRegister pass false. The callers here do so only while the database label is visible.
void PlayersWindow::setLookupCaption(bool lookUp)
{
    if (lookUp) {
        m_databaseButton->setText(m_catalogue.message(398));
        m_databaseButton->setToolTip(QString());
    } else {
        m_databaseButton->setText(m_catalogue.message(890));
        m_databaseButton->setToolTip(m_catalogue.message(326));
    }
}

void PlayersWindow::onOptionClicked(Mode chosen)
{
    // A choice may turn into another one, which may refuse in turn (Enroll in
    // single elimination chooses Change enrolled, which without players
    // chooses Enroll). The exchange stops after the first redirection: the
    // option then stays checked and the refusal has been shown once.
    if (m_optionDepth > 1) {
        m_options[int(chosen)]->setChecked(true);
        highlightSelectedOption();
        return;
    }
    // Counts the choices nested in one click. Calls that find 0 or 1 run in full; a call that
    // finds 2 stops at the guard above. In single elimination without players, Enroll runs at 0,
    // ChangeEnrolled at 1, and the second Enroll is only checked and highlighted.
    ++m_optionDepth;
    // Each choice empties or fills the boxes anew: the record they showed is let go.
    dropPick();
    const TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const bool noPlayers = d.playerCount() == 0;
    const bool paired = d.currentRound() > 0;
    auto redirect = [this](Mode other) { selectMode(other); };
    auto clearNames = [this] {
        m_playerNumber->clear();
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned())
            m_membershipNumber->clear();
    };
    // The names, the pro flag and the byes.
    auto clearAll = [this, &clearNames, &header] {
        clearNames();
        if (header.useProFlag == 1 && !isTeamEvent())
            m_proFlag->clear();
        // In a team event this box holds the player's seat, not byes, so it must not be reset to 0
        // here.
        if (!isTeamEvent())
            m_byes->setText(QStringLiteral("0"));
    };
    auto fillFromSelection = [this] {
        // QLineEdit emits textChanged only when the text differs. Clearing first makes the same
        // number count as a change again. The one use of this helper has checked that there is a
        // current line.
        m_playerNumber->clear();
        m_playerNumber->setText(QString::number(PlayerListItem::numberOf(m_enrolled->currentItem())));
    };

    switch (chosen) {
    case Mode::Enroll:
        chooseEnrollMode();
        break;
    case Mode::ChangeEnrolled:
        // A team event stays in this action even with nobody enrolled; other tournaments have
        // nothing to change and go to Enroll.
        if (noPlayers && !isTeamEvent()) {
            redirect(Mode::Enroll);
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(true);
        highlightSelectedOption();
        if (isSanctioned())
            m_membershipNumber->clear();
        m_firstName->clear();
        m_lastName->clear();
        if (!m_code->isHidden())
            m_code->clear();
        if (!isTeamEvent())
            m_byes->setText(QStringLiteral("0"));
        // Before the first pairing the choice starts from nothing: no line selected and no number.
        // Once a round is paired, the selected line and the number box are left as they are.
        if (!paired) {
            m_enrolled->clearSelection();
            m_enrollPreRegistered->setChecked(false);
            m_playerNumber->clear();
            focusScannerFirst();
        } else if (isScannerOn() && isSanctioned()) {
            m_membershipNumber->setFocus();
        }
        break;
    case Mode::Delete:
    case Mode::Disqualify:
    case Mode::ReEnter:
        if (noPlayers && (chosen == Mode::ReEnter || !isTeamEvent())) {
            redirect(Mode::Enroll);
            break;
        }
        // With pairing on enrollment, deleting and disqualifying need one completed round and
        // re-entering needs two. After one completed round, Delete goes on (1 is not 0) while
        // ReEnter is refused (1 is below 2).
        if (header.pairingOnEnrollment == 1 &&
            (chosen == Mode::ReEnter ? d.roundsCompleted() < 2 : d.roundsCompleted() == 0)) {
            m_prompter.beep();
            m_prompter.message(972, m_catalogue.message(972), Prompter::Icon::Exclamation);
            // ReEnter can be refused with a round already paired, where ChangeEnrolled fits.
            // Otherwise no round is completed yet, and PreRegister still accepts that state with
            // pairing on enrollment.
            redirect(chosen == Mode::ReEnter && paired ? Mode::ChangeEnrolled : Mode::PreRegister);
            break;
        }
        // Nobody can re-enter after the last round: with 5 rounds, 5 completed is refused and 4 is
        // not. The test for at least one completed round keeps a header with 0 rounds from
        // matching before play starts.
        if (chosen == Mode::ReEnter && d.roundsCompleted() >= 1 && d.roundsCompleted() == header.rounds) {
            m_prompter.beep();
            m_prompter.message(4, m_catalogue.message(4), Prompter::Icon::Exclamation);
            redirect(Mode::ChangeEnrolled);
            break;
        }
        // Before the first pairing a disqualification is handled as a deletion.
        if (chosen == Mode::Disqualify && !paired) {
            redirect(Mode::Delete);
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(true);
        highlightSelectedOption();
        if (!paired)
            m_enrollPreRegistered->setChecked(false);
        if (chosen == Mode::Disqualify) {
            // Qt keeps the current item apart from the selection, so clearing the selection alone
            // would leave a current line that later code still reads. Both are reset.
            m_enrolled->clearSelection();
            m_enrolled->setCurrentItem(nullptr);
            clearAll();
            if (header.useClanCodes == 1 || header.spreadCodes == 1)
                m_code->clear();
            // Only this one view is asked to close; Delete and ReEnter go through closeViews,
            // which asks for two more.
            m_session.requestUnload({QStringLiteral("vis_sp")});
            if (isScannerOn() && isSanctioned())
                m_membershipNumber->setFocus();
            else
                m_playerNumber->setFocus();
            break;
        }
        // A deletion before pairing starts with no player chosen, even if a line was current.
        // Later, Delete and ReEnter take over the number of the current line; without one, Delete
        // also resets the pro flag and byes where they apply, and ReEnter empties only the names
        // and numbers.
        if (chosen == Mode::Delete && !paired) {
            m_enrolled->clearSelection();
            m_enrolled->setCurrentItem(nullptr);
            clearAll();
        } else if (m_enrolled->currentItem()) {
            fillFromSelection();
        } else if (chosen == Mode::Delete) {
            clearAll();
        } else {
            clearNames();
        }
        closeViews();
        focusScannerFirst();
        break;
    case Mode::PreRegister:
        // The explanation is given in round 1 only. From round 2 on, the next test redirects
        // without a message. With pairing on enrollment, pre-registering stays possible until the
        // first round is completed.
        if (d.currentRound() == 1 && header.pairingOnEnrollment != 1) {
            m_prompter.message(396, m_catalogue.message(396), Prompter::Icon::Information);
            redirect(Mode::ChangeEnrolled);
            break;
        }
        if ((paired && header.pairingOnEnrollment != 1) ||
            (header.pairingOnEnrollment == 1 && d.roundsCompleted() > 0)) {
            redirect(Mode::ChangeEnrolled);
            focusEntry();
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(false);
        highlightSelectedOption();
        clearNames();
        if (header.useProFlag == 1 && !isTeamEvent())
            m_proFlag->setText(QStringLiteral("0"));
        if (!isTeamEvent())
            m_byes->setText(QStringLiteral("0"));
        if (!paired)
            m_enrollPreRegistered->setChecked(false);
        focusEntry();
        break;
    case Mode::ChangePreRegistered:
        if (paired) {
            redirect(Mode::ChangeEnrolled);
            break;
        }
        if (d.preRegistrations.count() == 0) {
            redirect(Mode::Enroll);
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(true);
        highlightSelectedOption();
        clearNames();
        m_enrollPreRegistered->setChecked(false);
        // With the scanner on, the keyboard goes to the membership box or, in a tournament that is
        // not sanctioned, stays where it is; the list takes it only with the scanner off.
        if (isScannerOn()) {
            if (isSanctioned())
                m_membershipNumber->setFocus();
        } else if (!m_preRegistered->isHidden()) {
            m_preRegistered->setFocus();
        }
        break;
    case Mode::LateDrop:
        highlightSelectedOption();
        break;
    }
    // Every case leaves by break so that this line is reached. A return inside the switch would
    // leave the depth raised, and later clicks would end at the guard without doing their work.
    --m_optionDepth;
}

// Decides whether enrolling is possible now. It either prepares the boxes for a new player or
// passes the choice to ChangeEnrolled through selectMode, which counts as a nested choice in
// onOptionClicked. The order of the tests matters: team events and single elimination are settled
// before the rounds are looked at.
void PlayersWindow::chooseEnrollMode()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    auto prepare = [this, &d, &header] {
        if (m_databaseLabel->isVisible())
            setLookupCaption(false);
        highlightSelectedOption();
        // Offers the next free number, 13 with 12 players enrolled. With pairing on enrollment the
        // number box is not filled.
        if (header.pairingOnEnrollment != 1)
            m_playerNumber->setText(QString::number(d.playerCount() + 1));
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned())
            m_membershipNumber->clear();
        if (header.useProFlag == 1)
            m_proFlag->setText(QStringLiteral("0"));
    };
    if (isTeamEvent()) {
        if (d.currentRound() == 0) {
            prepare();
            // Team 1, seat 1: in a team event the code box holds the team and the byes box the
            // seat. closingRefresh counts on from these two.
            m_code->setText(QStringLiteral("1"));
            m_byes->setText(QStringLiteral("1"));
            m_preRegistered->clearSelection();
            focusEntry();
        } else {
            m_playerNumber->clear();
            selectMode(Mode::ChangeEnrolled);
        }
        return;
    }
    if (header.singleElimination) {
        m_prompter.beep();
        m_prompter.message(708, m_catalogue.message(708), Prompter::Icon::Exclamation);
        selectMode(Mode::ChangeEnrolled);
        return;
    }
    // Between rounds a late enrollment is possible after a confirmation. With 2 rounds completed
    // and round 2 current the question is asked; with round 3 already paired the test below
    // refuses. While round 1 is running, 0 rounds are completed and neither test applies.
    if (d.roundsCompleted() >= 1 && d.roundsCompleted() == d.currentRound()) {
        const auto answer =
            m_prompter.message(956, m_catalogue.message(956), Prompter::Icon::Information, Prompter::Buttons::OkCancel);
        if (answer != Prompter::Answer::Ok) {
            selectMode(Mode::ChangeEnrolled);
            return;
        }
        // prepare does not touch the byes box, so unlike the path at the end, nothing is set to 0
        // here.
        prepare();
        focusEntry();
        return;
    }
    if (d.roundsCompleted() >= 1) {
        m_prompter.beep();
        m_prompter.message(708, m_catalogue.message(708), Prompter::Icon::Exclamation);
        selectMode(Mode::ChangeEnrolled);
        return;
    }
    prepare();
    m_byes->setText(QStringLiteral("0"));
    m_preRegistered->clearSelection();
    // Without the scanner, waiting pre-registrations come first and their list gets the keyboard.
    // With the scanner ticked the boxes must have it, or a scan would be typed into the list.
    if (m_preRegistered->count() > 0 && !m_scanner->isChecked())
        m_preRegistered->setFocus();
    else
        focusEntry();
}

// Gathers what the window shows into one Scan, lets the protocol decide, and carries out the
// single step it returns. Both lists are passed in the order of their record numbers as the window
// gives them, so the protocol needs no access to the controls.
void PlayersWindow::handleScannedPin()
{
    ScannerProtocol::Scan scan;
    scan.text = m_membershipNumber->text();
    scan.action = mode();
    scan.scannerTicked = m_scanner->isChecked();
    scan.databaseShown = m_databaseLabel->isVisible();
    scan.preRegisteredLines = preRegistrationOrder();
    scan.enrolledLines = enrolledOrder();
    const ScannerProtocol::Step step = m_scannerProtocol->handle(scan);
    switch (step.kind) {
    case ScannerProtocol::Step::Kind::Ignored:
        return;
    case ScannerProtocol::Step::Kind::ClearBox:
        m_membershipNumber->clear();
        m_membershipNumber->setFocus();
        return;
    case ScannerProtocol::Step::Kind::FocusBox:
        m_membershipNumber->setFocus();
        return;
    case ScannerProtocol::Step::Kind::EnrollPreRegistration:
        // The line is made current before the click, since the button's action works from the
        // list. click() does nothing on a disabled button, so the button has to stay enabled even
        // while hidden.
        m_preRegistered->clearSelection();
        m_preRegistered->setCurrentItem(preRegisteredItem(step.line));
        m_enrollPreRegisteredButton->click();
        return;
    case ScannerProtocol::Step::Kind::LookUp:
        // The look-up must come before Enter because it fills the names that Enter reads from the
        // boxes.
        if (step.lookUp)
            m_lookUpButton->click();
        if (step.pressEnter)
            m_enterButton->click();
        return;
    case ScannerProtocol::Step::Kind::LoadPreRegistration:
        m_preRegistered->clearSelection();
        m_preRegistered->setCurrentItem(preRegisteredItem(step.line));
        pickPreRegisteredPlayer(preRegisteredItem(step.line));
        return;
    case ScannerProtocol::Step::Kind::ShowPlayer:
        // Cleared first so that scanning the same player twice still changes the text and emits
        // textChanged.
        m_playerNumber->clear();
        m_playerNumber->setText(QString::number(step.player));
        if (step.pressEnter)
            m_enterButton->click();
        else
            m_membershipNumber->setFocus();
        return;
    }
}

// Runs in a fixed order: collect, ask about conflicting saves, read the texts, apply, check that
// the save held, show. False means that the organiser stopped at the question or the save was
// refused. True does not mean success: an entry the flow refused also returns true, with its
// reason shown.
bool PlayersWindow::applyPlayerEntry()
{
    // Enter's questions are the players window's, asked with it in front,
    // also after a window its command closes has asked about its own work.
    const AskingWindow asking(m_prompter, this);
    // The rollback restores the value it found, not false, so an Enter nested in this one through
    // a scan leaves the flag set until the outer one ends.
    const QScopedValueRollback<bool> applying(m_applyingEntry, true);
    EntryRequest request;
    request.action = mode();
    EntryBoxes &boxes = request.boxes;
    boxes.playerNumber = m_playerNumber->text();
    boxes.byesShown = !m_byes->isHidden();
    request.scannerOn = isScannerOn();
    request.enrollPreRegisteredOn = !m_enrollPreRegistered->isHidden() && m_enrollPreRegistered->isChecked();
    // The current line may be unselected, as after chooseEnrollMode clears the selection, so both
    // facts are passed on separately.
    if (QListWidgetItem *highlighted = m_preRegistered->currentItem()) {
        request.highlightedPreRegistration = PlayerListItem::numberOf(highlighted);
        request.highlightedSelected = highlighted->isSelected();
    }
    // What another window saved of the record after it was typed here is
    // not replaced without a word: the organiser chooses.
    if (!settlePickSavedMeanwhile(request.action, request.highlightedPreRegistration))
        return false;
    // These texts are read after the question above, so that the request carries the boxes as they
    // stand once it is settled.
    boxes.membershipNumber = m_membershipNumber->text();
    boxes.firstName = m_firstName->text();
    boxes.lastName = m_lastName->text();
    boxes.country = m_country->text();
    boxes.byes = m_byes->text();
    boxes.code = m_code->text();
    boxes.proFlag = m_proFlag->text();
    boxes.changed = changedSincePick(request.action, request.highlightedPreRegistration);
    request.picked = m_pick;
    request.pickedDeleted = m_pickDeleted;
    request.typedOverPick = m_pickShown.isAnyTouched();
    request.typedTeam = m_typedTeam;
    const EntryOutcome outcome = m_entry->apply(request);
    // What Enter stored is shown (and the boxes emptied) only once the disk
    // holds it. A refusal keeps the boxes as typed; the lists show the records
    // again when the action returns, and the refusal is told then.
    if (!m_session.mayLetGo())
        return false;
    showEntryOutcome(outcome);
    // What Enter stored (names, number, and in a team event the team and
    // seat of the code and byes boxes) is no longer input left unentered,
    // whatever the boxes go on showing.
    using Kind = EntryOutcome::Kind;
    if (outcome.kind == Kind::Enrolled || outcome.kind == Kind::PreRegistrationStored ||
        outcome.kind == Kind::EnrolledChanged || outcome.kind == Kind::StatusChanged ||
        outcome.kind == Kind::Finished) {
        for (QLineEdit *stored : {m_firstName, m_lastName, m_membershipNumber, m_code, m_byes})
            stored->setModified(false);
    }
    return true;
}

QLineEdit *PlayersWindow::entryBox(EntryBox box) const
{
    switch (box) {
    case EntryBox::PlayerNumber:
        return m_playerNumber;
    case EntryBox::MembershipNumber:
        return m_membershipNumber;
    case EntryBox::FirstName:
        return m_firstName;
    case EntryBox::LastName:
        return m_lastName;
    case EntryBox::Country:
        return m_country;
    case EntryBox::Byes:
        return m_byes;
    case EntryBox::Code:
        return m_code;
    case EntryBox::ProFlag:
        return m_proFlag;
    }
    // Reached only by a value outside the enumerators. The callers use the result without a null
    // check, so a box must be returned in any case.
    return m_playerNumber;
}

// Works in two stages: first the parts that may come with any kind, such as corrected texts, a
// deleted pairing or a changed list, then the kind itself. A part that must show even for Stopped
// belongs before the switch.
void PlayersWindow::showEntryOutcome(const EntryOutcome &outcome)
{
    using Kind = EntryOutcome::Kind;
    if (outcome.membershipNumber) {
        // The number is written by the program, so what listens for typing in this box must not
        // run.
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->setText(*outcome.membershipNumber);
    }
    if (outcome.code) {
        m_code->setText(*outcome.code);
        // A team typed and found under another number is held under that one.
        if (!m_typedTeam.isEmpty() && EntryText::value(*outcome.code) == m_typedTeam.numberNow(data()))
            m_typedTeam = HeldEntrant::team(data(), EntryText::value(*outcome.code));
    }
    if (outcome.country)
        m_country->setText(*outcome.country);
    if (outcome.checksPassed)
        m_alphaSearch->setChecked(false);
    if (outcome.pairingDeleted) {
        m_host.refreshStatusPanel();
        if (outcome.action == Mode::ChangeEnrolled)
            activateWindow();
    }
    if (outcome.enrollPreRegisteredShown)
        m_enrollPreRegistered->show();
    // Done before the switch because PreRegistrationStored and PreRegistrationPinHeld scroll to a
    // line that has to be in the list by then.
    showPreRegisteredListChange(outcome.preRegisteredList);

    switch (outcome.kind) {
    case Kind::Stopped:
        return;
    case Kind::PickGone: {
        // What was typed stays to be read; the number or line no longer
        // names the person it was typed for, so it goes, and Enter reaches
        // nobody until a record is picked again.
        const bool preRegistration = m_picked == Picked::PreRegistered;
        dropPick();
        if (preRegistration) {
            m_preRegistered->clearSelection();
            m_preRegistered->setCurrentItem(nullptr);
            m_preRegistered->setFocus();
            return;
        }
        // Emptying the number sends no textChanged, so nothing that reacts to a typed number can
        // touch the texts kept for reading.
        const QSignalBlocker quiet(m_playerNumber);
        m_playerNumber->clear();
        m_enrolled->setCurrentItem(nullptr);
        m_playerNumber->setFocus();
        return;
    }
    case Kind::ActionWithdrawn:
        // The option another window's pairing took away gives way to the
        // one it leads to, the boxes as typed.
        dropPick();
        // selectMode is not used, as it would run the option's preparation and empty the boxes.
        // This kind has to come with chooseAction filled in, since it is read without a test.
        m_options[int(*outcome.chooseAction)]->setChecked(true);
        highlightSelectedOption();
        m_playerNumber->setFocus();
        return;
    case Kind::Refused:
        // A number the window did not ask for when the player was typed.
        if (outcome.box == EntryBox::MembershipNumber && m_membershipNumberNew &&
            m_membershipNumber->text().trimmed().isEmpty()) {
            // Reset before the message so that the explanation appears once; later refusals only
            // move the focus.
            m_membershipNumberNew = false;
            m_prompter.beep();
            m_prompter.message(
                0,
                OvertakenWork::membershipNumberNowAsked(data().header.numberingSystem.trimmed(),
                                                        m_catalogue.language() == MessageCatalogue::Japanese),
                Prompter::Icon::Exclamation);
        }
        entryBox(outcome.box)->setFocus();
        if (outcome.textSelected)
            entryBox(outcome.box)->selectAll();
        return;
    case Kind::ScanHandedOver:
        m_scanButton->click();
        return;
    case Kind::EnrollHighlighted:
        m_preRegistered->setFocus();
        m_enrollPreRegisteredButton->click();
        // Enrolling may have taken the last line away. The keyboard returns to the list only while
        // there is something left to choose.
        if (m_preRegistered->count() > 0)
            m_preRegistered->setFocus();
        return;
    case Kind::EventInformation:
        m_host.showEventInformation();
        return;
    case Kind::ChoiceAbandoned:
        dropPick();
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned()) {
            const QSignalBlocker block(m_membershipNumber);
            m_membershipNumber->clear();
        }
        focusEntry();
        return;
    case Kind::RefusedReset:
        // The option comes first because its preparation fills boxes and moves the focus; the
        // reset after it has the last word on both.
        if (outcome.chooseAction)
            selectMode(*outcome.chooseAction);
        refusedEntryReset();
        return;
    case Kind::PinHeld:
        showEnrolledAtTop(outcome.player);
        // With the scanner on the box is emptied for the next scan. A number typed by hand stays
        // so that it can be corrected.
        if (isScannerOn())
            m_membershipNumber->clear();
        m_membershipNumber->setFocus();
        return;
    case Kind::PreRegistrationPinHeld:
        showPreRegisteredAtTop(outcome.preRegistration);
        return;
    case Kind::Enrolled:
        // The line must exist before it can be scrolled to, and the player is shown before
        // closingRefresh empties the boxes.
        addEnrolledLine(outcome.player);
        showEnrolledAtTop(outcome.player);
        m_host.playersChanged();
        closingRefresh();
        if (outcome.offer == EntryOutcome::Offer::Declined)
            refreshEnrolledList();
        else if (outcome.offer == EntryOutcome::Offer::Accepted)
            m_host.refreshStatusPanel();
        // closingRefresh has already counted once; after an offer, whether accepted or declined,
        // the counters are taken again.
        if (outcome.offer != EntryOutcome::Offer::NotMade)
            refreshCounters();
        return;
    case Kind::PreRegistrationStored:
        if (outcome.preRegistration > 0)
            showPreRegisteredAtTop(outcome.preRegistration);
        m_host.playersChanged();
        closingRefresh();
        return;
    case Kind::EnrolledChanged:
        // Rewriting the text in place keeps the line's position in the list. Only when the player
        // has no line is the whole list rebuilt.
        if (QListWidgetItem *item = enrolledItem(outcome.player)) {
            item->setText(RegistrationLines::enrolledPlayerLine(data(), outcome.player, m_catalogue, true));
            m_enrolled->setCurrentItem(item);
        } else {
            refreshEnrolledList();
        }
        m_host.playersChanged();
        closingRefresh();
        return;
    case Kind::StatusChanged:
        showChangedStatus(outcome.players);
        m_host.playersChanged();
        closingRefresh();
        return;
    case Kind::WindowClosed:
        // Built anew from the changed teams when opened again.
        m_closedByProgram = true;
        close();
        return;
    case Kind::Finished:
        closingRefresh();
        return;
    }
}

// Replaces each player's line with a new one. The first player is the one acted on: without a line
// he simply gets one. For players {4, 9} with no line for 9, 4 is redone, message 866 is shown and
// 9 is skipped. The first player's line ends up current.
void PlayersWindow::showChangedStatus(const QList<int> &players)
{
    for (int i = 0; i < players.size(); ++i) {
        QListWidgetItem *line = enrolledItem(players[i]);
        if (!line && i > 0) {
            // The changes are saved; only the list does not show them.
            m_prompter.message(866, m_catalogue.message(866), Prompter::Icon::Information);
            continue;
        }
        // Deleting a QListWidgetItem also takes it out of its list, and deleting a null pointer
        // does nothing, which covers a first player without a line.
        delete line;
        addEnrolledLine(players[i]);
    }
    if (!players.isEmpty()) {
        if (QListWidgetItem *line = enrolledItem(players.first()))
            m_enrolled->setCurrentItem(line);
    }
}

void PlayersWindow::closeViews()
{
    m_session.requestUnload({QStringLiteral("frmM1"), QStringLiteral("frmM2"), QStringLiteral("vis_sp")});
}

// Readies the window for the next entry after something was stored: empties the boxes, recounts,
// tells the host and places the focus. The mode decides the next number, so it is read before
// selectMode can change it.
void PlayersWindow::closingRefresh()
{
    dropPick();
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    m_firstName->clear();
    m_lastName->clear();
    m_country->clear();
    refreshCounters();
    if (d.roundsCompleted() > 0) {
        m_freeCount->hide();
        m_freeLabel->hide();
        m_activeLabel->setText(m_catalogue.message(385));
    }
    if (isSanctioned()) {
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->clear();
    }
    // When neither test applies the code stays. A team event relies on that to keep its team
    // number for the next seat.
    if (header.useClanCodes == 1 || header.spreadCodes == 1 || d.roundStatus.nationalTeamFormat)
        m_code->clear();
    else if (header.ageModifiedSwiss == 1 || header.circuitSeededElimination)
        m_code->setText(QStringLiteral("0"));
    if (header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QStringLiteral("0"));
    if (isTeamEvent()) {
        // Moves on to the next seat. With teams of 4, team 3 seat 2 becomes seat 3; after seat 4
        // the sum is 5, so the seat returns to 1 and the team becomes 4.
        int seat = EntryText::value(m_byes->text()) + 1;
        if (seat > header.teamSize) {
            seat = 1;
            m_code->setText(QString::number(EntryText::value(m_code->text()) + 1));
        }
        m_byes->setText(QString::number(seat));
    } else {
        m_byes->setText(QStringLiteral("0"));
    }
    m_host.playersChanged();
    // Numbers are not offered once a round is completed or with pairing on enrollment. The return
    // also keeps the chosen option, as the switch back to Enroll comes later.
    if (d.roundsCompleted() > 0 || header.pairingOnEnrollment == 1) {
        m_playerNumber->clear();
        if (header.pairingOnEnrollment == 1)
            focusEntry();
        else
            focusScannerFirst();
        return;
    }
    if (mode() == Mode::Enroll)
        m_playerNumber->setText(QString::number(d.playerCount() + 1));
    else if (mode() == Mode::ChangeEnrolled)
        m_playerNumber->clear();
    // While pre-registrations are being enrolled, the keyboard goes back to their list and the
    // option stays.
    if (m_enrollPreRegistered->isChecked()) {
        m_preRegistered->setFocus();
        return;
    }
    // Before the first pairing a change is a single step, after which the window returns to
    // enrolling. A team event stays in the change action.
    if (mode() == Mode::ChangeEnrolled && d.currentRound() == 0 && !isTeamEvent())
        selectMode(Mode::Enroll);
    // Also runs after selectMode, so it overrides the focus chooseEnrollMode may have put on the
    // pre-registered list.
    focusEntry();
}

// The counterpart of closingRefresh when nothing was stored: no recount, no word to the host and
// no move to the next seat.
void PlayersWindow::refusedEntryReset()
{
    dropPick();
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    // Empty once a round is completed, the next number before that. With pairing on enrollment and
    // no completed round the box is left alone.
    if (d.roundsCompleted() > 0)
        m_playerNumber->clear();
    else if (header.pairingOnEnrollment != 1)
        m_playerNumber->setText(QString::number(d.playerCount() + 1));
    m_firstName->clear();
    m_lastName->clear();
    m_country->clear();
    if (isSanctioned()) {
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->clear();
    }
    if (!isTeamEvent()) {
        if (header.useClanCodes == 1 || header.spreadCodes == 1 || d.roundStatus.nationalTeamFormat)
            m_code->clear();
        else if (header.ageModifiedSwiss == 1 || header.circuitSeededElimination)
            m_code->setText(QStringLiteral("0"));
    } else if (EntryText::value(m_byes->text()) == 1) {
        m_code->clear();
    }
    if (header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QStringLiteral("0"));
    if (d.roundsCompleted() > 0)
        focusScannerFirst();
    else
        focusEntry();
}

} // namespace scv
