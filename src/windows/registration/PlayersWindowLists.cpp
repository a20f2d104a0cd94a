// The players window's two lists: building them, picking from them, and
// showing what an enrollment from the pre-registrations came to.

#include "catalogue/MessageCatalogue.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "registration/EntryText.h"
#include "registration/PreRegistrationEnrollmentFlow.h"
#include "registration/RegistrationLines.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/SavedMeanwhileQuestion.h"
#include "windows/registration/PlayerListItem.h"
#include "windows/registration/PlayersWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace scv {

// Appends at the end of the list whatever the number is, so number order holds only while callers
// add in ascending order. The text is built once from the records of this moment. A later change
// to the player has to set it again, as showChange does.
void PlayersWindow::addEnrolledLine(int number, bool withByes)
{
    auto *item =
        new PlayerListItem(RegistrationLines::enrolledPlayerLine(data(), number, m_catalogue, withByes), number);
    m_enrolled->addItem(item);
}

// Builds the list anew in ascending player number. Clearing deletes the old items, so the current
// line is lost and no pointer to an enrolled item may be kept across this call. showRecords puts
// the current line back by its text.
void PlayersWindow::refreshEnrolledList()
{
    m_enrolled->clear();
    const TournamentData &d = data();
    // Before round 2 of pairing on enrollment the list holds the players
    // enrolled with awarded byes while pre-registrations exist, so that one
    // can still be moved back to his pre-registration.
    const bool awardedByesOnly = d.header.pairingOnEnrollment == 1 && d.currentRound() < 2;
    // With no pre-registration to go back to, the list stays empty while the count still gives the
    // active players. The count label and the number of rows therefore need not agree.
    if (awardedByesOnly && d.preRegistrations.isEmpty()) {
        m_enrolledCount->setText(QString::number(activePlayerCount()));
        return;
    }
    for (int n = 1; n <= d.playerCount(); ++n) {
        if (!awardedByesOnly || d.players[n].awardedByes != 0)
            addEnrolledLine(n);
    }
    m_enrolledCount->setText(QString::number(activePlayerCount()));
}

// Each line carries the 1-based index of its pre-registration, not a player number. The index is
// that of the records at this moment, so lines kept after the records are renumbered would point
// at other people.
void PlayersWindow::refreshPreRegList()
{
    // The topmost visible row must be read before the list is cleared. indexAt gives row -1 where
    // no line lies under the point. The test for a top above 0 further down leaves that case
    // unscrolled, as it does row 0.
    const int top = m_preRegistered->count() > 0 ? m_preRegistered->indexAt(QPoint(1, 1)).row() : 0;
    m_preRegistered->clear();
    const TournamentData &d = data();
    // Once a round is completed the list is left empty, whatever pre-registrations the records
    // still hold.
    if (d.roundsCompleted() > 0)
        return;
    for (int i = 1; i <= d.preRegistrations.count(); ++i) {
        const PreRegistration &record = d.preRegistrations[i];
        if (d.header.pairingOnEnrollment == 1) {
            if (record.awardedByes == 0)
                continue;
            if (d.playerCount() > 0 && d.players.contains(record.number) && d.players[record.number].awardedByes != 0)
                continue;
        }
        m_preRegistered->addItem(new PlayerListItem(RegistrationLines::preRegisteredPlayerLine(d, i), i));
    }
    // If the list has shrunk so far that the old top row no longer exists, it stays at its
    // beginning.
    if (top > 0 && top < m_preRegistered->count())
        m_preRegistered->scrollToItem(m_preRegistered->item(top), QAbstractItemView::PositionAtTop);
}

// Brings the whole window in line with the records while keeping what the organiser had picked.
// The picks are noted as text, the lists are rebuilt, the picks are restored, and then captions,
// counters and the boxes follow. It does nothing until the window is loaded and a tournament is
// open.
void PlayersWindow::showRecords()
{
    if (!m_loaded || !m_session.isOpen())
        return;
    showMembershipRow();
    const TournamentData &d = data();
    // A line stays picked only where the records still show it alike: a line
    // of another number or text stands for another record now.
    const QString enrolledLine = m_enrolled->currentItem() ? m_enrolled->currentItem()->text() : QString();
    const QString preRegisteredLine =
        m_preRegistered->currentItem() ? m_preRegistered->currentItem()->text() : QString();
    // Texts are kept rather than item pointers, because refreshPreRegList deletes every item.
    QStringList selectedPreRegistered;
    for (const QListWidgetItem *item : m_preRegistered->selectedItems())
        selectedPreRegistered.append(item->text());
    refreshPreRegList();
    refreshEnrolledList();
    for (int row = 0; row < m_enrolled->count(); ++row) {
        if (!enrolledLine.isEmpty() && m_enrolled->item(row)->text() == enrolledLine) {
            m_enrolled->setCurrentItem(m_enrolled->item(row));
            break;
        }
    }
    for (int row = 0; row < m_preRegistered->count(); ++row) {
        QListWidgetItem *item = m_preRegistered->item(row);
        // NoUpdate moves the current line without touching the selection, which the next statement
        // sets for each row by itself. An ordinary setCurrentItem could drop other selected lines,
        // as this list allows several.
        if (!preRegisteredLine.isEmpty() && item->text() == preRegisteredLine)
            m_preRegistered->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        item->setSelected(selectedPreRegistered.contains(item->text()));
    }
    // A paired round closes both pre-registration modes in an individual event. Both buttons are
    // set each time, so they open again if the pairing is gone.
    const bool paired = d.currentRound() > 0;
    if (!isTeamEvent()) {
        m_options[int(Mode::PreRegister)]->setEnabled(!paired);
        m_options[int(Mode::ChangePreRegistered)]->setEnabled(!paired);
    }
    // The captions and the lists a window opened now shows: a round
    // completed beside the window makes Delete a drop and the enrolled list
    // take the pre-registrations' place. The mode chosen stays the
    // organiser's.
    QRadioButton *remove = m_options[int(Mode::Delete)];
    const QString designed =
        m_catalogue.language() == MessageCatalogue::Japanese ? m_catalogue.message(691) : QStringLiteral("&Delete");
    remove->setText(d.roundsCompleted() > 0 ? m_catalogue.message(386) : designed);
    if (d.roundsCompleted() > 0 || isTeamEvent()) {
        m_preRegistered->hide();
        m_preRegisteredTitle->hide();
        findChild<QLabel *>(QStringLiteral("Label5"))->hide();
        m_preRegisteredCount->hide();
    }
    // The tick box is offered only while there are lines to enroll, no round is paired and the
    // event is individual.
    m_enrollPreRegistered->setVisible(m_preRegistered->count() > 0 && !paired && !isTeamEvent());
    // isHidden tells whether the box itself was hidden, while isVisible would also be false when
    // only the window is not on screen yet. A hidden box is unticked so that it cannot keep a
    // choice nobody can see.
    if (m_enrollPreRegistered->isHidden())
        m_enrollPreRegistered->setChecked(false);
    refreshCounters();
    // The number the next enrollment takes.
    if (mode() == Mode::Enroll && d.header.pairingOnEnrollment != 1 && d.roundsCompleted() == 0)
        m_playerNumber->setText(QString::number(d.playerCount() + 1));
    // The pick comes after the lists because it looks up its line in them. The typed team comes
    // last because followPick may have rewritten the code box, whose text followTypedTeam
    // compares.
    followPick();
    followTypedTeam();
}

// The light counterpart of showRecords. When only players' own records changed, it rewrites their
// lines in place, which keeps the scroll position and the selection. Any wider change is handed to
// showRecords.
void PlayersWindow::showChange(const RecordsChange &given)
{
    if (!m_loaded || !m_session.isOpen())
        return;
    // The window shows nothing of the tournament's name.
    const RecordsChange change = withoutNameChange(given, m_session.data());
    const TournamentData &d = data();
    // The lines of the enrolled players are the header's and their own; a
    // player enrolled adds his line. Anything else the window shows
    // (the pre-registrations, what the round or a player gone changes) is
    // built anew.
    const bool playerGone = !change.players.isEmpty() && change.players.constLast() > d.playerCount();
    const bool awardedByesOnly = d.header.pairingOnEnrollment == 1 && d.currentRound() < 2;
    // While only players with awarded byes are listed, a change to one player may bring his line
    // in or take it out, so patching the text is not enough.
    if (change.everything || change.header || change.roundStatus || change.preRegistrations ||
        change.preRegisteredTeams || change.teamCount || playerGone || (awardedByesOnly && change.touchesPlayers())) {
        showRecords();
        return;
    }
    if (!change.touchesPlayers())
        return;
    for (int number : change.players) {
        const QString line = RegistrationLines::enrolledPlayerLine(d, number, m_catalogue, true);
        // A listed player's text is replaced only where it differs. One without a line is new and
        // is appended.
        if (QListWidgetItem *item = enrolledItem(number)) {
            if (item->text() != line)
                item->setText(line);
        } else {
            addEnrolledLine(number);
        }
    }
    refreshCounters();
    if (change.playerCount && mode() == Mode::Enroll && d.header.pairingOnEnrollment != 1 && d.roundsCompleted() == 0)
        m_playerNumber->setText(QString::number(d.playerCount() + 1));
    followPick();
}

QList<int> PlayersWindow::preRegistrationOrder() const
{
    QList<int> order;
    for (int row = 0; row < m_preRegistered->count(); ++row)
        order.append(PlayerListItem::numberOf(m_preRegistered->item(row)));
    return order;
}

// The lists have to be in their intended state before this is called, because the order is read
// from the rows. The change is shown whether or not the writing succeeded, and the caller gets the
// result of the writing.
bool PlayersWindow::rewritePreRegistrationList()
{
    PreRegisteredListChange change;
    const bool written = change.rewrite(*m_registration, m_messages, preRegistrationOrder());
    showPreRegisteredListChange(change);
    return written;
}

// Also used for changes an enrollment brings about itself, which arrive in its outcome. A rebuilt
// list gives the lines new indexes, so the lines are made anew from the records and earlier item
// pointers are no longer valid.
void PlayersWindow::showPreRegisteredListChange(const PreRegisteredListChange &change)
{
    if (change.rebuilt)
        m_preRegistrationsChanged = true;
    if (change.menusShown)
        m_host.setPreRegistrationMenusVisible(true);
    if (change.rebuilt)
        refreshPreRegList();
}

// Player numbers in the order of the rows, limited to the lines shown. Before round 2 of pairing
// on enrollment that is only the players with awarded byes.
QList<int> PlayersWindow::enrolledOrder() const
{
    QList<int> order;
    for (int row = 0; row < m_enrolled->count(); ++row)
        order.append(PlayerListItem::numberOf(m_enrolled->item(row)));
    return order;
}

// Searches by the number a line carries, since the first row may well hold player 7 when the list
// is filtered. A player without a line gives nullptr, which callers must expect.
QListWidgetItem *PlayersWindow::enrolledItem(int number) const
{
    for (int row = 0; row < m_enrolled->count(); ++row) {
        if (PlayerListItem::numberOf(m_enrolled->item(row)) == number)
            return m_enrolled->item(row);
    }
    return nullptr;
}

void PlayersWindow::showEnrolledAtTop(int number)
{
    if (QListWidgetItem *item = enrolledItem(number)) {
        m_enrolled->setCurrentItem(item);
        m_enrolled->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

// The index is the one the lines carry now. Earlier picks are cleared first, so that this line
// alone is selected in a list that allows several. An index without a line changes nothing.
void PlayersWindow::showPreRegisteredAtTop(int index)
{
    if (QListWidgetItem *item = preRegisteredItem(index)) {
        m_preRegistered->clearSelection();
        m_preRegistered->setCurrentItem(item);
        m_preRegistered->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

QListWidgetItem *PlayersWindow::preRegisteredItem(int index) const
{
    for (int row = 0; row < m_preRegistered->count(); ++row) {
        if (PlayerListItem::numberOf(m_preRegistered->item(row)) == index)
            return m_preRegistered->item(row);
    }
    return nullptr;
}

// Works from the lines and not only from the records, so it has to run after the lists have been
// changed. The pre-registered count is the number of lines shown, which may be fewer than the
// records hold.
void PlayersWindow::refreshCounters()
{
    const TournamentData &d = data();
    const int active = activePlayerCount();
    m_preRegisteredCount->setText(QString::number(m_preRegistered->count()));
    m_enrolledCount->setText(QString::number(active));
    m_maxCount->setText(QString::number(maxPlayers()));
    // From the first pairing on, free places no longer matter: their count and label are hidden
    // and the rest is skipped.
    if (d.currentRound() > 0) {
        m_freeCount->hide();
        m_freeLabel->hide();
        m_activeLabel->setText(m_catalogue.message(385));
        return;
    }
    // Pre-registered lines count as taken places. With a maximum of 64, 50 active players and 20
    // lines, free is -6 and the label turns red.
    const int free = maxPlayers() - active - m_preRegistered->count();
    m_freeCount->setText(QString::number(free));
    QPalette palette = m_freeLabel->palette();
    // The normal colour has to be set again explicitly, because the palette is the label's own and
    // would otherwise stay red once places are free. A label paints this background only with
    // autoFillBackground on.
    palette.setColor(QPalette::Window, free < 0 ? QColor(Qt::red) : palette.color(QPalette::Button));
    m_freeLabel->setAutoFillBackground(true);
    m_freeLabel->setPalette(palette);
    m_freeLabel->setProperty("negative", free < 0);
}

// What a pick does depends on the mode. When pre-registering, it moves the player back; when
// enrolling or changing a pre-registration, it only returns the focus to the entry. In the
// remaining modes it puts his number in the number box.
void PlayersWindow::pickEnrolledPlayer(QListWidgetItem *item)
{
    if (!item)
        return;
    const Mode current = mode();
    const TournamentData &tournament = data();
    if (current == Mode::PreRegister) {
        // An ordinary event allows the way back only before the first pairing. With pairing on
        // enrollment it stays open through round 1 and goes by the reserved number instead.
        // Outside these cases the pick does nothing.
        if (tournament.header.pairingOnEnrollment != 1 && tournament.currentRound() == 0 &&
            tournament.playerCount() > 0)
            moveBackToPreRegistrations(item);
        else if (tournament.header.pairingOnEnrollment == 1 && tournament.currentRound() <= 1)
            returnAwardedByeToPreRegistrations(item);
        return;
    }
    if (current == Mode::Enroll || current == Mode::ChangePreRegistered) {
        focusEntry();
        return;
    }
    const int number = PlayerListItem::numberOf(item);
    // A deleted player cannot be picked for a change. In Delete mode his number is still taken
    // over.
    if (current == Mode::ChangeEnrolled && tournament.players.contains(number) &&
        tournament.players[number].status == PlayerStatus::Deleted) {
        m_prompter.beep();
        return;
    }
    // The box is emptied first because setText sends no textChanged when the text stays the same.
    // Without this, picking the same player twice would set nothing off the second time.
    m_playerNumber->clear();
    m_playerNumber->setText(QString::number(number));
}

// Takes a player out of the enrolled and adds him to the pre-registrations. The item passed in is
// deleted when the enrolled list is rebuilt, so it must not be used after that.
void PlayersWindow::moveBackToPreRegistrations(QListWidgetItem *item)
{
    const int number = PlayerListItem::numberOf(item);
    // A line without a valid player number stands for no record. Deleting the item also takes it
    // out of the list.
    if (number < 1) {
        delete item;
        return;
    }
    const Result<int> moved =
        m_registration->moveToPreRegistrations(number, m_catalogue.language() == MessageCatalogue::Japanese);
    if (!moved.ok()) {
        m_prompter.beep();
        showFailure(moved.failure());
        return;
    }
    TournamentData &d = data();
    const PreRegistration &record = d.preRegistrations[moved.value()];
    // A copy, not a reference: the message at the end needs the name after the pre-registration
    // list has been rewritten, when the record may no longer be in its place.
    const QString movedName = record.displayName;
    // The line must be in the list before the rewrite, because preRegistrationOrder reads the
    // rows. Without it the new pre-registration would be missing from the order.
    m_preRegistered->addItem(new PlayerListItem(
        RegistrationLines::preRegisteredNamePart(record.firstName, record.lastName, d.header.nameOrder),
        moved.value()));
    m_enrollPreRegistered->show();
    rewritePreRegistrationList();
    // The move is shown once the disk holds it: refused, the lists show the
    // records again when the action returns, and the boxes and the focus stay.
    if (!m_session.mayLetGo())
        return;
    // The players behind him have new numbers: the list is built again.
    refreshEnrolledList();
    // With 20 players and one moved back, 19 remain and the box shows 20 again.
    m_playerNumber->setText(QString::number(d.playerCount() + 1));
    m_firstName->clear();
    m_lastName->clear();
    refreshCounters();
    m_alphaSearch->setChecked(false);
    focusEntry();
    m_host.playersChanged();
    if (m_registration->pairingBackupRemoved())
        m_prompter.message(0,
                           PlayerRegistration::pairingBackupRemovedText(movedName, m_catalogue.language() ==
                                                                                       MessageCatalogue::Japanese),
                           Prompter::Icon::Information);
}

void PlayersWindow::returnAwardedByeToPreRegistrations(QListWidgetItem *item)
{
    // Only a player enrolled with awarded byes goes back; his line carries his
    // number like every enrolled line, and the pre-registration is the one
    // that reserved that number.
    const int number = PlayerListItem::numberOf(item);
    const TournamentData &d = data();
    // Index 0 means that no pre-registration reserves this number. Such a player, like one without
    // awarded byes, cannot go back.
    const int index = PlayerRegistration::preRegistrationReserving(d, number);
    if (!d.players.contains(number) || d.players[number].awardedByes == 0 || index == 0) {
        m_prompter.beep();
        m_prompter.message(972, m_catalogue.message(972), Prompter::Icon::Exclamation);
        return;
    }
    const Status returned = m_registration->returnToPreRegistration(index);
    if (!returned.ok()) {
        m_prompter.beep();
        showFailure(returned.failure());
        return;
    }
    const PreRegistration &record = d.preRegistrations[index];
    // The line is appended at the end and moves to its place at the next refreshPreRegList. Unlike
    // moveBackToPreRegistrations, this path removes only the one enrolled line and does not
    // rebuild the list.
    auto *line = new PlayerListItem(
        RegistrationLines::preRegisteredNamePart(record.firstName, record.lastName, d.header.nameOrder), index);
    m_preRegistered->addItem(line);
    m_preRegistered->clearSelection();
    m_preRegistered->setCurrentItem(line);
    m_preRegistered->scrollToItem(line);
    delete item;
    m_host.playersChanged();
}

// Enrolls the picked pre-registration or loads it into the boxes, depending on the mode. Once a
// round is paired only changing is still possible. Any other mode gets a message and is switched
// to Enroll.
void PlayersWindow::pickPreRegisteredPlayer(QListWidgetItem *item)
{
    if (!item || isTeamEvent())
        return;
    TournamentData &d = data();
    if (d.currentRound() > 0 && mode() != Mode::ChangePreRegistered) {
        m_prompter.beep();
        m_prompter.message(390, m_catalogue.message(390), Prompter::Icon::Exclamation);
        selectMode(Mode::Enroll);
        focusEntry();
        return;
    }
    if (mode() == Mode::Enroll) {
        // The enrollment works on the current line, so this one is made current before the button
        // is clicked. The line may be deleted by the time click returns, so item is not used
        // afterwards.
        m_preRegistered->setCurrentItem(item);
        m_enrollPreRegisteredButton->click();
        if (m_preRegistered->count() > 0)
            m_preRegistered->setFocus();
        else
            focusEntry();
        return;
    }
    if (mode() != Mode::ChangePreRegistered)
        return;
    const int index = PlayerListItem::numberOf(item);
    if (!d.preRegistrations.contains(index))
        return;
    // Emptied before showPick, so that whatever the change sets off is over before the pick is
    // recorded and its boxes are filled.
    m_playerNumber->clear();
    showPick(Picked::PreRegistered, index);
    focusEntry();
}

// The one place that says which box shows which value of a record. showPick fills the boxes from
// it, while followPick and settlePickSavedMeanwhile compare against it, so a new box has to be
// added here for all three. A record that does not exist gives an empty list.
QList<QPair<QLineEdit *, QString>> PlayersWindow::pickTexts(Picked kind, int record) const
{
    const TournamentData &d = m_session.data();
    const TournamentHeader &header = d.header;
    const bool individual = !isTeamEvent();
    QList<QPair<QLineEdit *, QString>> texts;
    if (kind == Picked::Enrolled && d.players.contains(record)) {
        const PlayerRecord &player = d.players[record];
        texts = {{m_firstName, player.firstName}, {m_lastName, player.lastName}};
        if (isSanctioned())
            texts.append({m_membershipNumber, player.membershipNumber.toString()});
        if (header.useCountryCodes && individual)
            texts.append({m_country, player.country});
        if (header.useProFlag == 1 && individual)
            texts.append({m_proFlag, QString::number(player.proFlag)});
        // The code box serves several purposes and the first rule that applies wins. In a team
        // event it holds the team number; otherwise a code, a group or the start points. An event
        // using both clan codes and age groups shows the code.
        if (!individual)
            texts.append({m_code, QString::number(player.teamNumber)});
        else if (header.useClanCodes == 1 || header.spreadCodes == 1)
            texts.append({m_code, player.code.toUpper()});
        else if (header.ageModifiedSwiss == 1)
            texts.append({m_code, QString::number(player.groupOrSeat)});
        else if (header.circuitSeededElimination)
            texts.append({m_code, QString::number(player.startPoints)});
        // The byes box is shared too: a team event shows groupOrSeat in it instead of awarded
        // byes.
        texts.append({m_byes, QString::number(individual ? player.awardedByes : player.groupOrSeat)});
    } else if (kind == Picked::PreRegistered && d.preRegistrations.contains(record)) {
        // The boxes take the record's own names, not the cut list text.
        const PreRegistration &pre = d.preRegistrations[record];
        texts = {{m_firstName, pre.firstName}, {m_lastName, pre.lastName}};
        if (isSanctioned())
            texts.append({m_membershipNumber, pre.membershipNumber.toString()});
        if (header.spreadCodes == 1 || header.useClanCodes == 1)
            texts.append({m_code, pre.code.toString()});
        else if (header.ageModifiedSwiss == 1)
            texts.append({m_code, QString::number(pre.ageGroup)});
        else if (header.circuitSeededElimination)
            texts.append({m_code, QString::number(pre.number)});
        if (header.useProFlag == 1 && individual)
            texts.append({m_proFlag, QString::number(pre.proFlag)});
        if (header.useCountryCodes && individual)
            texts.append({m_country, pre.country});
        texts.append({m_byes, QString::number(pre.awardedByes)});
    }
    return texts;
}

// Makes a record the current pick and fills the boxes with it. The pick's fields belong together:
// they are set here, kept up by followPick and reset by dropPick. The texts shown are remembered,
// so that later a box the organiser typed in can be told from an untouched one.
void PlayersWindow::showPick(Picked kind, int record)
{
    m_picked = kind;
    m_pickedRecord = record;
    // Held by who: a record made meanwhile gets its identity first.
    m_session.identifyRecords();
    const TournamentData &d = data();
    m_pick = HeldEntrant::of(
        d, kind == Picked::PreRegistered ? HeldEntrant::Kind::PreRegistration : HeldEntrant::Kind::Player, record);
    // Remembers that he was already deleted when picked. followPick needs this to tell him from a
    // player deleted since, whom it treats as gone.
    m_pickDeleted =
        kind == Picked::Enrolled && d.players.contains(record) && d.players[record].status == PlayerStatus::Deleted;
    m_pickShown = ShownTexts();
    m_pickTeam = kind == Picked::Enrolled && isTeamEvent() && d.players.contains(record)
                     ? HeldEntrant::team(d, d.players[record].teamNumber)
                     : HeldEntrant();
    for (const auto &[box, text] : pickTexts(kind, record)) {
        // An enrolled player's number is his own: it is not looked up.
        std::optional<QSignalBlocker> quiet;
        // The blocker lasts for one pass of the loop and quiets only this box. For a
        // pre-registration the membership number does send its signal.
        if (kind == Picked::Enrolled && box == m_membershipNumber)
            quiet.emplace(box);
        m_pickShown.show(box, text);
    }
}

// Keeps the pick on the same person after the records changed. It settles the number first, then
// the team, then the texts, since each step reads what the one before it set. If the person is
// gone, the boxes and the pick stay as they are.
void PlayersWindow::followPick()
{
    if (m_picked == Picked::None)
        return;
    const TournamentData &d = data();
    const int now = m_pick.numberNow(d);
    const bool gone =
        now == 0 || (m_picked == Picked::Enrolled && !m_pickDeleted && d.players[now].status == PlayerStatus::Deleted);
    if (gone)
        return;
    if (now != m_pickedRecord) {
        // Renumbered by another window: the number box and the line follow
        // the person picked, as quietly as the records changed.
        if (m_picked == Picked::Enrolled) {
            // The box follows only while it still shows the picked number. If player 5 became 4, a
            // box showing 5 changes to 4, but one where the organiser has typed 8 is left alone.
            if (EntryText::value(m_playerNumber->text()) == m_pickedRecord) {
                const QSignalBlocker quiet(m_playerNumber);
                m_playerNumber->setText(QString::number(now));
            }
            if (QListWidgetItem *line = enrolledItem(now))
                m_enrolled->setCurrentItem(line);
        } else if (QListWidgetItem *line = preRegisteredItem(now)) {
            // NoUpdate keeps the lines the organiser has selected.
            m_preRegistered->setCurrentItem(line, QItemSelectionModel::NoUpdate);
        }
        m_pickedRecord = now;
        // Held again under the new number, so that the next change is measured from there.
        m_pick = HeldEntrant::of(d, m_pick.kind, now);
    }
    if (const int teamNow = m_pickTeam.numberNow(d); teamNow != 0 && teamNow != m_pickTeam.numberThen) {
        // His team renumbered by another window, he still in it: the number
        // typed over it was typed over that team's number now.
        if (m_picked == Picked::Enrolled && d.players[m_pickedRecord].teamNumber == teamNow &&
            m_pickShown.isTouched(m_code))
            m_pickShown.typedOver(m_code, QString::number(teamNow));
        m_pickTeam = HeldEntrant::team(d, teamNow);
    }
    for (const auto &[box, text] : pickTexts(m_picked, m_pickedRecord)) {
        // Shown as the records hold it: no look-up, no search, no player
        // shown by his number.
        const QSignalBlocker quiet(box);
        m_pickShown.follow(box, text);
    }
}

// Remembers which team the typed number stands for, so that followTypedTeam can keep up when teams
// are renumbered. An individual event, text that is not a number or a number without a team leaves
// nothing held.
void PlayersWindow::holdTypedTeam()
{
    m_typedTeam = HeldEntrant();
    if (!isTeamEvent() || !EntryText::isNumeric(m_code->text().trimmed()))
        return;
    // Held by who: a team made meanwhile gets its identity first.
    m_session.identifyRecords();
    const int team = EntryText::value(m_code->text().trimmed());
    if (data().teams.contains(team))
        m_typedTeam = HeldEntrant::team(data(), team);
}

void PlayersWindow::followTypedTeam()
{
    if (m_typedTeam.isEmpty())
        return;
    // The box filled with another number since (a new pick) holds no team typed.
    if (EntryText::value(m_code->text().trimmed()) != m_typedTeam.numberThen) {
        m_typedTeam = HeldEntrant();
        return;
    }
    // Gone, the box keeps what was typed, and Enter says so; renumbered by
    // another window, the box follows the team.
    const TournamentData &d = data();
    const int now = m_typedTeam.numberNow(d);
    // Only a renumbering goes on from here. If team 4 has become team 3, the box showing 4 changes
    // to 3.
    if (now == 0 || now == m_typedTeam.numberThen)
        return;
    {
        const QSignalBlocker quiet(m_code);
        m_code->setText(QString::number(now));
    }
    // Without holding it anew, the next call would find 3 in the box against the held 4, take it
    // for another number and forget the team.
    m_typedTeam = HeldEntrant::team(d, now);
}

// Forgets the pick but leaves the boxes alone. After this entersPick is false, so an entry is no
// longer taken for a change to the earlier record.
void PlayersWindow::dropPick()
{
    m_picked = Picked::None;
    m_pickedRecord = 0;
    m_pick = HeldEntrant();
    m_pickDeleted = false;
    m_pickShown = ShownTexts();
    m_pickTeam = HeldEntrant();
}

// Tells whether the entry about to be made concerns the very record that was picked. An enrolled
// player counts only while the number box still shows his number; a pre-registration only if the
// given index is the picked one.
bool PlayersWindow::entersPick(Mode action, const std::optional<int> &preRegistration) const
{
    return (action == Mode::ChangeEnrolled && m_picked == Picked::Enrolled &&
            EntryText::value(m_playerNumber->text()) == m_pickedRecord &&
            EntryText::isNumeric(m_playerNumber->text())) ||
           (action == Mode::ChangePreRegistered && m_picked == Picked::PreRegistered && preRegistration &&
            *preRegistration == m_pickedRecord);
}

// True lets the entry go on. That is the answer whenever there is nothing to settle: the entry is
// not for the pick, or the pick no longer has the number it was picked under. Otherwise
// settleBoxesSavedMeanwhile decides by the boxes and what the records hold now.
bool PlayersWindow::settlePickSavedMeanwhile(Mode action, const std::optional<int> &preRegistration)
{
    if (!entersPick(action, preRegistration))
        return true;
    // A pick gone meanwhile is the entry's to refuse, in words.
    const TournamentData &d = data();
    if (m_pick.numberNow(d) != m_pickedRecord)
        return true;
    return settleBoxesSavedMeanwhile(m_prompter, m_pickShown, pickTexts(m_picked, m_pickedRecord),
                                     m_catalogue.language() == MessageCatalogue::Japanese);
}

// Returns a set of bits naming the values typed since the pick. If only the first name and the
// code were touched, the result is FirstName | Code. An entry that is not for the pick has nothing
// to compare with, so every value counts as changed.
unsigned PlayersWindow::changedSincePick(Mode action, const std::optional<int> &preRegistration) const
{
    if (!entersPick(action, preRegistration))
        return PlayerEntry::EveryValue;
    const std::pair<const QLineEdit *, PlayerEntry::Value> boxes[] = {
        {m_membershipNumber, PlayerEntry::MembershipNumber},
        {m_firstName, PlayerEntry::FirstName},
        {m_lastName, PlayerEntry::LastName},
        {m_country, PlayerEntry::Country},
        {m_code, PlayerEntry::Code},
        {m_byes, PlayerEntry::Byes},
        {m_proFlag, PlayerEntry::ProFlag}};
    unsigned changed = 0;
    for (const auto &[box, value] : boxes) {
        if (m_pickShown.isTouched(box))
            changed |= value;
    }
    return changed;
}

// Deletes the selected pre-registrations by way of the list: the lines go first, and the rewrite
// then takes over the order that is left.
void PlayersWindow::deletePreRegistrations()
{
    TournamentData &d = data();
    if (m_preRegistered->count() == 0 || !m_preRegistered->currentItem())
        return;
    if (d.header.pairingOnEnrollment == 1) {
        m_prompter.message(972, m_catalogue.message(972), Prompter::Icon::Information);
        return;
    }
    // A line can be current without being selected, for example after the selection was cleared.
    // The current line then stands for the selection.
    QList<QListWidgetItem *> selected = m_preRegistered->selectedItems();
    if (selected.isEmpty())
        selected.append(m_preRegistered->currentItem());
    if (selected.size() == 1) {
        const auto answer =
            m_prompter.message(244, m_catalogue.message(244) + QLatin1Char('\r') + selected.first()->text(),
                               Prompter::Icon::Question, Prompter::Buttons::OkCancel);
        if (answer != Prompter::Answer::Ok)
            return;
    } else {
        // Cancel the default: Enter keeps the pre-registrations.
        const auto answer = m_prompter.message(1644, m_catalogue.message(1644), Prompter::Icon::Question,
                                               Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel);
        if (answer != Prompter::Answer::Ok) {
            m_preRegistered->clearSelection();
            return;
        }
    }
    for (QListWidgetItem *item : selected)
        delete item;
    m_firstName->clear();
    m_lastName->clear();
    rewritePreRegistrationList();
    refreshCounters();
    m_host.playersChanged();
}

void PlayersWindow::showPlayerDataFromList()
{
    // Number 0 is passed on when no line is current, just as showPlayerDataFromName does when no
    // name fits.
    if (QListWidgetItem *item = m_enrolled->currentItem())
        m_host.showPlayerData(PlayerListItem::numberOf(item));
    else
        m_host.showPlayerData(0);
}

// Searches by the full name when both boxes are filled, and otherwise by the text of the given box
// alone. The full name is put together in the order of the display names, such as "Berg, Anna" for
// name order 1 and "Anna Berg" otherwise.
void PlayersWindow::showPlayerDataFromName(QLineEdit *box)
{
    if (box->text().isEmpty())
        return;
    const TournamentData &d = data();
    QString name;
    if (m_firstName->text().isEmpty() || m_lastName->text().isEmpty())
        name = box->text();
    else
        name = d.header.nameOrder == 1 ? m_lastName->text() + QStringLiteral(", ") + m_firstName->text()
                                       : m_firstName->text() + QLatin1Char(' ') + m_lastName->text();
    // The first player, in name order, whose display name begins with the name.
    int found = 0;
    QString foundName;
    for (int n = 1; n <= d.playerCount(); ++n) {
        const QString display = d.players[n].displayName;
        // For "an", Andy comes before Anna even if Anna has the lower number. Between equal names
        // the strict comparison keeps the lower number.
        if (display.startsWith(name, Qt::CaseInsensitive) &&
            (found == 0 || display.compare(foundName, Qt::CaseInsensitive) < 0)) {
            found = n;
            foundName = display;
        }
    }
    m_host.showPlayerData(found);
}

// Looks for lines beginning with the text of the first name box, ignoring case. Every matching
// pre-registration is selected, but only the first matching enrolled player. An empty box clears
// the pre-registered selection and returns the enrolled list to its top.
void PlayersWindow::alphaSearch()
{
    const QString text = m_firstName->text().trimmed();
    if (text.isEmpty()) {
        if (!m_preRegistered->isHidden())
            m_preRegistered->clearSelection();
        if (m_enrolled->count() > 0) {
            m_enrolled->setCurrentRow(0);
            m_enrolled->scrollToTop();
        }
        return;
    }
    if (!m_preRegistered->isHidden() && m_preRegistered->count() > 0) {
        QListWidgetItem *first = nullptr;
        for (int row = 0; row < m_preRegistered->count(); ++row) {
            QListWidgetItem *item = m_preRegistered->item(row);
            const bool match = item->text().startsWith(text, Qt::CaseInsensitive);
            item->setSelected(match);
            if (match && !first)
                first = item;
        }
        if (first)
            m_preRegistered->scrollToItem(first, QAbstractItemView::PositionAtTop);
    }
    // Without a match no enrolled line stays selected, though the current line is still the
    // earlier one.
    m_enrolled->clearSelection();
    for (int row = 0; row < m_enrolled->count(); ++row) {
        QListWidgetItem *item = m_enrolled->item(row);
        if (item->text().startsWith(text, Qt::CaseInsensitive)) {
            m_enrolled->setCurrentItem(item);
            m_enrolled->scrollToItem(item, QAbstractItemView::PositionAtTop);
            break;
        }
    }
}

// Enrolls the current pre-registration and then changes the lists to match the outcome. The
// enrollment itself is done by m_enrollment; this part only shows it.
void PlayersWindow::enrollPreRegisteredPlayer()
{
    if (mode() != Mode::Enroll)
        return;
    QListWidgetItem *current = m_preRegistered->currentItem();
    if (!current)
        return;
    const EnrollmentOutcome outcome = m_enrollment->enrollHighlighted(PlayerListItem::numberOf(current));
    // Shown before the kind is looked at, because an accepted offer has to appear even if the
    // enrollment was stopped.
    showEightPlayerOffer(outcome);
    TournamentData &d = data();
    switch (outcome.kind) {
    case EnrollmentOutcome::Kind::Stopped:
    case EnrollmentOutcome::Kind::EnrolledSelected:
        return;
    // Nothing was enrolled here, so no list changes; the enrolled line of the player named in the
    // outcome is only brought to the top.
    case EnrollmentOutcome::Kind::PinHeld:
        showEnrolledAtTop(outcome.player);
        return;
    case EnrollmentOutcome::Kind::EnrolledWithAwardedBye: {
        delete preRegisteredItem(outcome.preRegistration);
        auto *item = new PlayerListItem(
            RegistrationLines::awardedByeEnrolledLine(d, outcome.preRegistration, outcome.player), outcome.player);
        m_enrolled->addItem(item);
        m_enrolled->clearSelection();
        m_enrolled->setCurrentItem(item);
        // The pre-registration keeps its reserved number: the list hides it from now on.
        refreshPreRegList();
        m_host.playersChanged();
        return;
    }
    case EnrollmentOutcome::Kind::Enrolled:
        break;
    }
    const int number = outcome.player;
    // The index in the outcome fits the lines as they are now. The line must therefore go before
    // showPreRegisteredListChange, which may rebuild the list with new indexes.
    delete preRegisteredItem(outcome.preRegistration);
    if (m_preRegistered->count() == 0) {
        m_enrollPreRegistered->setChecked(false);
        m_enrollPreRegistered->hide();
    }
    addEnrolledLine(number, d.roundStatus.startPointsCarried == 0);
    if (QListWidgetItem *item = enrolledItem(number))
        m_enrolled->setCurrentItem(item);
    showPreRegisteredListChange(outcome.preRegisteredList);
    resetBoxesAfterEnrollment();
    // resetBoxesAfterEnrollment leaves this box alone, so it is set back here for the next player.
    if (d.header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QStringLiteral("0"));
    refreshCounters();
    // Decided again from the final list, since showPreRegisteredListChange may have rebuilt it
    // after the count was first tested.
    if (d.currentRound() == 0) {
        m_enrollPreRegistered->setVisible(m_preRegistered->count() > 0);
        if (m_preRegistered->count() == 0)
            m_enrollPreRegistered->setChecked(false);
    }
    m_host.playersChanged();
}

void PlayersWindow::showEightPlayerOffer(const EnrollmentOutcome &outcome)
{
    // An ordinary single elimination now: the status panel shows its rounds.
    if (outcome.offer == EightPlayerOffer::Answer::Accepted) {
        m_host.refreshStatusPanel();
        refreshCounters();
    }
}

// Enrolls all selected pre-registrations in the order of their rows. Those that failed keep their
// lines and are selected again, so that the organiser sees what is left to do.
void PlayersWindow::enrollSelectedPreRegistrations()
{
    QList<QListWidgetItem *> selected;
    QList<int> lines;
    for (int row = 0; row < m_preRegistered->count(); ++row) {
        if (m_preRegistered->item(row)->isSelected()) {
            selected.append(m_preRegistered->item(row));
            lines.append(PlayerListItem::numberOf(m_preRegistered->item(row)));
        }
    }
    const EnrollmentOutcome outcome = m_enrollment->enrollSelected(m_preRegistered->count(), lines);
    showEightPlayerOffer(outcome);
    // Done before the kind is tested, so that a rebuilt enrolled list is shown even when the
    // selected players were not enrolled.
    if (outcome.enrolledListRebuilt)
        refreshEnrolledList();
    if (outcome.kind != EnrollmentOutcome::Kind::EnrolledSelected)
        return;
    for (const int number : outcome.players)
        addEnrolledLine(number);
    // The item pointers were collected before the enrollment and hold only until the
    // pre-registered list is rebuilt, so this loop must come before showPreRegisteredListChange.
    // The failed ones are matched here by the indexes the lines had before.
    for (QListWidgetItem *item : selected) {
        if (!outcome.failedPreRegistrations.contains(PlayerListItem::numberOf(item)))
            delete item;
    }
    showPreRegisteredListChange(outcome.preRegisteredList);
    if (!outcome.failedPreRegistrations.isEmpty()) {
        m_preRegistered->clearSelection();
        for (const int line : outcome.failedLines) {
            if (QListWidgetItem *item = preRegisteredItem(line))
                item->setSelected(true);
        }
    }
    resetBoxesAfterEnrollment();
    refreshCounters();
    if (m_preRegistered->count() > 0) {
        m_enrollPreRegistered->show();
        m_preRegistered->scrollToTop();
    } else {
        m_enrollPreRegistered->setChecked(false);
        m_enrollPreRegistered->hide();
    }
    m_host.playersChanged();
}

// Prepares the boxes for the next enrollment. The pick is dropped first, so that emptying the
// boxes is not taken for a change to the record picked before.
void PlayersWindow::resetBoxesAfterEnrollment()
{
    dropPick();
    m_playerNumber->setText(QString::number(data().playerCount() + 1));
    if (isSanctioned()) {
        // Keeps the emptying from setting off what typing a membership number does.
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->clear();
    }
    m_firstName->clear();
    m_lastName->clear();
    if (!m_code->isHidden())
        m_code->clear();
}

} // namespace scv
