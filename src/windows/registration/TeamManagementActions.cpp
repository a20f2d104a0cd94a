// The team management window's mouse gestures on its lists and its team
// commands: drop and re-entry, the pre-registered team commands, team size,
// clean-up, the return to the pre-registrations, late entry, the scroll
// buttons, the search and the small buttons.

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "common/OvertakenWork.h"
#include "registration/EntryText.h"
#include "registration/MembershipLookup.h"
#include "registration/PlayerRegistration.h"
#include "registration/TeamRegistration.h"
#include "registration/TeamRoster.h"
#include "registration/TeamStatusFlow.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/registration/NewTeamWindow.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace scv {

namespace {

// Yields the number stored with a list line: the player on a member line, the team on a heading. A
// null item or a line without stored data gives 0, which the callers treat as nothing chosen.
int numberOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Reads the seat from the shown text: a space, the letter A to C, a space, then the name. " B
// Hansen" gives index 1 plus 1, so seat 2. A heading, a null item's stand-by value or another
// letter gives 0, as indexOf returns -1 for a letter it doesn't find.
int seatLetterOf(const QString &line)
{
    return line.startsWith(QLatin1Char(' ')) && line.mid(2, 1) == QLatin1String(" ")
               ? int(QStringLiteral("ABC").indexOf(line.mid(1, 1))) + 1
               : 0;
}

} // namespace

// Sees the events of the boxes and list viewports before the widgets handle them, so the press
// handlers find their line from the mouse position and not from the list's current row. Apart from
// the Delete key in the three entry boxes, events still go on to FormBase.
bool TeamManagementWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        (watched == m_pin || watched == m_firstName || watched == m_lastName)) {
        // Delete empties the whole box, ready for the next number or name.
        auto *box = static_cast<QLineEdit *>(watched);
        if (!box->isReadOnly()) {
            box->clear();
            // With the box now empty, the look-up finds no eight-character number and, in a
            // sanctioned tournament, resets m_pinFromRecord, so the next full number typed is
            // looked up.
            if (box == m_pin)
                lookUpTypedPin();
        }
        // The key is consumed even when the box is read-only, so the line edit's own Delete, which
        // removes a single character, doesn't run as well.
        return true;
    }
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The cast to QMouseEvent below is valid just for mouse events, so other types must leave here
    // first.
    if (!press && !release)
        return FormBase::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    // Item views receive their mouse events on the viewport, and itemAt expects viewport
    // coordinates, so the comparison and the position both refer to it.
    if (watched == m_teamList->viewport()) {
        if (press)
            teamListPressed(pos, mouse->button());
        else
            teamListReleased(pos, mouse->button());
    } else if (watched == m_freePlayers->viewport() && press) {
        freePlayerPressed(pos, mouse->button());
    } else if (watched == m_preRegList->viewport()) {
        if (press)
            preRegisteredPressed(pos, mouse->button());
        else
            preRegisteredReleased(pos, mouse->button());
    } else if (watched == m_team && press) {
        // The left button steps upwards and any other button downwards; the seat box works the
        // same way.
        stepTeamBox(mouse->button() == Qt::LeftButton);
    } else if (watched == m_seat && press) {
        stepSeatBox(mouse->button() == Qt::LeftButton);
    } else if (watched == m_country && press) {
        m_country->clear();
    } else if (watched == m_pin && press) {
        // A click into the number box counts as the start of a new entry: lookUpTypedPin will no
        // longer skip the number as belonging to the loaded record.
        m_pinFromRecord = false;
    }
    return FormBase::eventFilter(watched, event);
}

// Plain F1 acts through the info button itself, so it does nothing while that button is disabled.
// F1 with a modifier goes to the base class.
void TeamManagementWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        m_info->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

// Makes the team list the active one and notes where a drag begins; teamListReleased finishes it.
// The list is marked as active for each button, before the checks that concern dragging.
void TeamManagementWindow::teamListPressed(const QPoint &pos, Qt::MouseButton button)
{
    m_selectedList = 1;
    m_chosenMember = ChosenMember();
    if (button != Qt::LeftButton || !listsTeams())
        return;
    if (m_session.data().currentRound() == 0)
        m_preRegList->clearSelection();
    const QListWidgetItem *item = m_teamList->itemAt(pos);
    const int seat = item ? seatLetterOf(item->text()) : 0;
    // The drag needs both a seat line and a player on it. A heading also stores a number, but a
    // team number, so the seat test keeps it from being taken for a player; an empty seat has
    // player 0 and starts nothing.
    m_dragPlayer = seat > 0 ? numberOf(item) : 0;
    m_dragSeat = m_dragPlayer > 0 ? seat : 0;
}

// The right button releases the player under the mouse from the team; the left button ends a drag
// begun in teamListPressed by moving that player to the seat under the mouse.
void TeamManagementWindow::teamListReleased(const QPoint &pos, Qt::MouseButton button)
{
    const QListWidgetItem *item = m_teamList->itemAt(pos);
    if (button == Qt::RightButton) {
        // Release the player of the line.
        const int player = numberOf(item);
        // Once a round exists, players can't be released here. This is tested before the line, so
        // the message also appears for a right click on a heading or on blank space.
        if (m_session.data().currentRound() > 0) {
            m_prompter.message(1072, m_catalogue.message(1072), Prompter::Icon::Information);
            return;
        }
        if (!item || seatLetterOf(item->text()) == 0 || player < 1)
            return;
        const Result<RosterOutcome> released = m_roster->releasePlayer(player);
        if (!released.ok()) {
            report(released.failure());
            return;
        }
        // The entry boxes and the held player may still refer to the player just released, so both
        // are emptied before the lists are built again.
        for (QLineEdit *e : {m_pin, m_firstName, m_lastName})
            e->clear();
        holdNoPlayer();
        listTeams();
        listFreePlayers();
        return;
    }
    if (button != Qt::LeftButton || !listsTeams())
        return;
    // The drag is copied and cleared before the target is checked, so a drop on a heading, on
    // blank space or on the same player leaves nothing behind for a later release.
    const int fromPlayer = m_dragPlayer;
    const int fromSeat = m_dragSeat;
    m_dragPlayer = m_dragSeat = 0;
    const int toSeat = item ? seatLetterOf(item->text()) : 0;
    const int toPlayer = numberOf(item);
    // A target without a player passes with toPlayer 0; what must exist is a seat line. Dropping a
    // player on his own line changes nothing and stops here.
    if (fromPlayer < 1 || fromSeat < 1 || toSeat < 1 || toPlayer == fromPlayer)
        return;
    const Status moved = m_roster->moveSeat(fromPlayer, toSeat, toPlayer);
    report(moved);
    if (!moved.ok())
        return;
    listTeams();
    listFreePlayers();
}

void TeamManagementWindow::freePlayerPressed(const QPoint &pos, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    // Blank space below the last line gives number 0, and a number beyond the player count names
    // nobody; neither may reach the deletion.
    const int player = numberOf(m_freePlayers->itemAt(pos));
    if (player < 1 || player > m_session.data().playerCount())
        return;
    // Kept on purpose: a free player is deleted by the right button without a
    // question (refused in words while a penalty names him).
    const Status deleted = m_roster->deleteFreePlayer(player, m_catalogue.language() == MessageCatalogue::Japanese);
    if (!deleted.ok())
        m_prompter.beep();
    report(deleted);
    if (deleted.ok())
        listFreePlayers();
}

// Makes the pre-registration list the active one and starts a drag between seats. Any earlier drag
// is dropped first, whichever button was pressed, so a press outside a seat line can't leave an
// old one set.
void TeamManagementWindow::preRegisteredPressed(const QPoint &pos, Qt::MouseButton button)
{
    m_selectedList = 3;
    m_teamList->clearSelection();
    m_dragPreTeam = m_dragPreSeat = 0;
    if (button != Qt::LeftButton || !listsTeams())
        return;
    const int row = m_preRegList->row(m_preRegList->itemAt(pos));
    const int seat = row >= 0 ? seatLetterOf(m_preRegList->item(row)->text()) : 0;
    if (seat < 1 || row - seat < 0)
        return;
    m_selectedLine = row;
    chooseMemberLine(row);
    // The heading with the team number stands as many rows above a member as the seat number says.
    // With two seats a block takes four rows, so seat B of the second team is row 6 and its
    // heading is row 6 - 2 = 4.
    m_dragPreTeam = numberOf(m_preRegList->item(row - seat));
    m_dragPreSeat = m_dragPreTeam > 0 ? seat : 0;
}

// The right button erases a pre-registered member after a question; the left button completes the
// drag by swapping two seats. Both find the team from the row of the seat, as the press does.
void TeamManagementWindow::preRegisteredReleased(const QPoint &pos, Qt::MouseButton button)
{
    if (!listsTeams())
        return;
    const int row = m_preRegList->row(m_preRegList->itemAt(pos));
    if (row < 0)
        return;
    const int seat = seatLetterOf(m_preRegList->item(row)->text());
    const int team = seat > 0 && row - seat >= 0 ? numberOf(m_preRegList->item(row - seat)) : 0;
    if (button == Qt::RightButton) {
        // Headings are passed over in silence, while an indented line without a seat letter is
        // answered with a beep.
        if (!m_preRegList->item(row)->text().startsWith(QLatin1Char(' ')))
            return;
        if (seat < 1) {
            m_prompter.beep();
            return;
        }
        if (team < 1)
            return;
        const QString name = m_preRegList->item(row)->text().mid(3);
        // The order of name and message text depends on the language: for language 2 the name
        // comes first. The name starts at the fourth character, after the space, letter and space
        // of the seat.
        const QString text =
            m_session.context().language == 2 ? name + m_catalogue.message(1734) : m_catalogue.message(1734) + name;
        if (m_prompter.message(1734, text, Prompter::Icon::Question, Prompter::Buttons::OkCancel, {},
                               Prompter::Answer::Cancel) != Prompter::Answer::Ok)
            return;
        const Status cleared = m_roster->clearPreRegisteredMember(team, seat);
        report(cleared);
        if (!cleared.ok())
            return;
        fillPreRegisteredList();
        // Filling the list again loses the selection, so the same row is selected once more and
        // the organiser stays at the erased seat.
        selectLine(m_preRegList, row, false);
        return;
    }
    if (button != Qt::LeftButton || m_dragPreSeat == 0)
        return;
    if (seat == m_dragPreSeat)
        return; // the drag stays set until the next press
    // Members change places within one team. Dragging A onto C of the same team swaps seats 1 and
    // 3; a release over another seat of a different team just ends the drag.
    if (seat > 0 && team > 0 && team == m_dragPreTeam) {
        const Status swapped = m_roster->swapPreRegisteredMembers(team, m_dragPreSeat, seat);
        report(swapped);
        if (swapped.ok())
            fillPreRegisteredList();
    }
    m_dragPreTeam = m_dragPreSeat = 0;
}

// Keyboard counterpart of teamListPressed. The team commands refuse unless m_selectedList is 1, so
// moving by keys must set it as a click does.
void TeamManagementWindow::teamListKeyMoved()
{
    m_selectedList = 1;
    m_chosenMember = ChosenMember();
    if (m_session.data().currentRound() == 0)
        m_preRegList->clearSelection();
}

// Keyboard counterpart of preRegisteredPressed, without the drag. List 3 becomes the active one,
// as deletePreRegisteredTeam demands, and a member is chosen just when the new line is a seat.
void TeamManagementWindow::preRegisteredKeyMoved()
{
    m_selectedList = 3;
    m_teamList->clearSelection();
    const int row = m_preRegList->currentRow();
    if (seatLetterOf(m_preRegList->item(row)->text()) > 0) {
        m_selectedLine = row;
        chooseMemberLine(row);
    }
}

// Steps through the team numbers as a ring by way of the scroll bar. With a maximum of 12, up from
// 12 gives 1 and down from 1 gives 12.
void TeamManagementWindow::stepTeamBox(bool up)
{
    const int maximum = m_scroll->maximum();
    const int value = m_scroll->value();
    if (up)
        m_scroll->setValue(value >= maximum ? 1 : value + 1);
    else
        m_scroll->setValue(value <= 1 ? maximum : value - 1);
}

// Steps the seat letter as a ring whose end follows the team size. With three seats, up from C
// gives A and down from A gives C; with two seats the last letter is B. An empty box starts at A
// going up and at the last letter going down.
void TeamManagementWindow::stepSeatBox(bool up)
{
    const QChar last = QLatin1Char(m_session.data().header.teamSize == 3 ? 'C' : 'B');
    const QString text = m_seat->text();
    QChar next;
    if (up)
        next = text.isEmpty() || text[0] >= last ? QLatin1Char('A') : QChar(text[0].unicode() + 1);
    else
        next = text.isEmpty() || text[0] < QLatin1Char('B') ? last : QChar(text[0].unicode() - 1);
    m_seat->setText(QString(next));
}

// Takes the chosen team out of the tournament between rounds. While the current round is
// unfinished it is refused with message 440; the questions and the change itself are left to
// TeamStatusFlow.
void TeamManagementWindow::dropTeam()
{
    const TournamentData &tournament = m_session.data();
    if (tournament.roundsCompleted() < tournament.currentRound()) {
        m_prompter.message(440, m_catalogue.message(440), Prompter::Icon::Information);
        return;
    }
    const QListWidgetItem *item = m_teamList->item(m_selectedLine);
    const int team = numberOf(item);
    // The command needs a team heading in the team list. item() gives null for a row outside the
    // list, such as -1, so an unset line is refused here as well.
    if (m_selectedList != 1 || !item || item->text().startsWith(QLatin1Char(' ')) || team < 1) {
        m_prompter.beep();
        m_prompter.message(529, m_catalogue.message(529), Prompter::Icon::Information);
        return;
    }
    if (!TeamStatusFlow(m_session, m_prompter, m_catalogue).dropTeam(team))
        return;
    chooseListing(true);
    // The row is looked up by team number after the listing is rebuilt, since the team may no
    // longer stand where it was.
    selectLine(m_teamList, rowOf(m_teamList, team, true), true);
}

// Brings a dropped team back. TeamStatusFlow decides whether re-entry is possible now and which
// teams qualify; this method asks for the number and updates the lists, also on the ways out after
// the candidates are known.
void TeamManagementWindow::reEnterTeam()
{
    TeamStatusFlow flow(m_session, m_prompter, m_catalogue);
    if (!flow.canReEnterTeams())
        return;
    const QList<int> candidates = flow.reEntryCandidates();
    if (candidates.isEmpty()) {
        m_prompter.message(530, m_catalogue.message(530), Prompter::Icon::Information);
        listTeams();
        return;
    }
    // The pick is a modal choice: the teams that can come back, answered by number.
    QStringList lines{m_catalogue.message(619)};
    const TournamentData &tournament = m_session.data();
    for (int team : candidates)
        lines << QString::number(team) + QLatin1Char(' ') + tournament.teams[team].name;
    const std::optional<QString> answer =
        m_prompter.input(619, lines.join(QLatin1Char('\n')), {}, QString::number(candidates.first()));
    // A cancelled or non-numeric answer becomes 0, which is no team number, and so ends like a
    // number outside the candidates: a beep and no change.
    const int team = answer ? answer->trimmed().toInt() : 0;
    if (!candidates.contains(team)) {
        m_prompter.beep();
        listTeams();
        return;
    }
    if (!flow.reEnterTeam(team)) {
        listTeams();
        return;
    }
    listTeams();
    selectLine(m_teamList, rowOf(m_teamList, team, true), true);
    listFreePlayers();
}

void TeamManagementWindow::deletePreRegisteredTeam()
{
    const QListWidgetItem *item = m_preRegList->item(m_selectedLine);
    const int index = numberOf(item);
    if (m_selectedList != 3 || !item || item->text().startsWith(QLatin1Char(' ')) || index == 0) {
        m_prompter.beep();
        m_prompter.message(1723, m_catalogue.message(1723), Prompter::Icon::Information);
        return;
    }
    // Both values are taken before the deletion: the team count changes with it, and filling the
    // list again destroys the item whose text the closing message needs.
    const bool only = m_session.data().preRegisteredTeams.count() == 1;
    const QString line = item->text();
    const Status deleted = m_roster->deletePreRegisteredTeam(index);
    report(deleted);
    if (!deleted.ok())
        return;
    fillPreRegisteredList();
    // Another team may now stand on the old row. Without the reset, repeating the command could
    // delete that team unseen; with -1 it is refused until a heading is chosen again.
    m_selectedLine = -1;
    if (!only)
        m_prompter.message(1724, line + m_catalogue.message(1724), Prompter::Icon::Information);
}

// Asks for a size until 2 or 3 is given, or the question is cancelled or left empty. Text asks
// again silently, a number such as 5 asks again after a beep, and the present size ends with a
// beep and no change. Once a round exists the command does nothing.
void TeamManagementWindow::changeTeamSize()
{
    const TournamentData &tournament = m_session.data();
    if (tournament.currentRound() > 0)
        return;
    int size = 0;
    for (;;) {
        const std::optional<QString> answer =
            m_prompter.input(1308, m_catalogue.message(1308), {}, QString::number(tournament.header.teamSize));
        if (!answer || answer->trimmed().isEmpty())
            return;
        if (!EntryText::isNumeric(answer->trimmed()))
            continue;
        size = answer->trimmed().toInt();
        if (size == 2 || size == 3)
            break;
        m_prompter.beep();
    }
    if (size == tournament.header.teamSize) {
        m_prompter.beep();
        return;
    }
    const Status changed = m_roster->changeTeamSize(size);
    report(changed);
    if (!changed.ok())
        return;
    chooseListing(true);
    // The new-team form keeps what was typed in it; its seats follow the new
    // size. A third member typed there is set aside, and the organiser told.
    if (m_newTeam) {
        // The form must take over the new size before it is asked for a third member that no
        // longer has a seat.
        m_newTeam->showRecords();
        const QString third = m_newTeam->thirdMemberTyped();
        if (size == 2 && !m_newTeam->isClosed() && !third.isEmpty())
            m_prompter.message(
                0, OvertakenWork::thirdMemberSetAside(third, m_catalogue.language() == MessageCatalogue::Japanese),
                Prompter::Icon::Information);
    }
}

// Cleans up in two parts: incomplete teams are emptied and the number of teams to keep is asked
// for, then incomplete pre-registrations are erased. Either part can be left out while the other
// runs.
void TeamManagementWindow::cleanUpTeams()
{
    const TournamentData &tournament = m_session.data();
    if (tournament.header.teamSize == 0) {
        m_prompter.message(966, m_catalogue.message(966), Prompter::Icon::Information);
        return;
    }
    // The consent for the pre-registrations is asked first but acted on last, after the teams have
    // been dealt with. It is asked just before round one and when there is something to erase.
    bool preRegistered = false;
    if (tournament.currentRound() == 0 && !tournament.preRegisteredTeams.isEmpty() && m_preRegList->count() > 0)
        preRegistered =
            m_prompter.message(1732, m_catalogue.message(1732), Prompter::Icon::Question, Prompter::Buttons::OkCancel,
                               {}, Prompter::Answer::Cancel) == Prompter::Answer::Ok;
    bool teams = true;
    if (tournament.teamCount() <= 1) {
        m_prompter.beep();
        m_prompter.message(1071, m_catalogue.message(1071), Prompter::Icon::Exclamation);
        teams = false;
    } else if (tournament.playerCount() < 1) {
        m_prompter.beep();
        m_prompter.message(31, m_catalogue.message(31), Prompter::Icon::Exclamation);
        teams = false;
    }
    // A step the disk refused ends the clean-up: the steps after it rest on it.
    if (teams) {
        const Status emptied = m_roster->emptyIncompleteTeams();
        report(emptied);
        if (!emptied.ok())
            return;
        listTeams();
        listFreePlayers();
        int keep = 0;
        for (;;) {
            const std::optional<QString> answer =
                m_prompter.input(942, m_catalogue.message(942), {}, QString::number(tournament.teamCount()));
            // Leaving this question ends the whole clean-up, including the pre-registrations
            // agreed to above. The emptying of incomplete teams has been done by then and isn't
            // taken back.
            if (!answer || answer->trimmed().isEmpty())
                return;
            keep = answer->trimmed().toInt();
            // The number must lie between 1 and the present team count. With 12 teams, 0, 13 and
            // text all bring the question back.
            if (EntryText::isNumeric(answer->trimmed()) && keep >= 1 && keep <= tournament.teamCount())
                break;
        }
        const Status kept = m_roster->keepTeams(keep);
        report(kept);
        if (!kept.ok())
            return;
        tellPairingBackupRemoved();
        listTeams();
        listFreePlayers();
        // The scroll range keeps at least the value 1 even if no team remains, as stepTeamBox
        // wraps to 1.
        m_scroll->setMaximum(std::max(tournament.teamCount(), 1));
        setScrollValue(tournament.teamCount());
    }
    if (preRegistered) {
        const Status erased = m_roster->erasePreRegisteredIncomplete();
        report(erased);
        if (!erased.ok())
            return;
        fillPreRegisteredList();
    }
    m_session.refreshStatus();
}

// Turns a registered team back into a pre-registration after a question, and then shows it
// selected in the other list.
void TeamManagementWindow::moveToPreRegistration()
{
    const QListWidgetItem *item = m_teamList->currentItem();
    const int team = numberOf(item);
    // A list keeps its current item after clearSelection, which the pre-registration handlers call
    // on this list. The isSelected test therefore refuses a team that is no longer visibly chosen.
    if (m_selectedList != 1 || !item || !item->isSelected() || item->text().startsWith(QLatin1Char(' ')) || team == 0) {
        m_prompter.message(1720, m_catalogue.message(1720), Prompter::Icon::Information);
        return;
    }
    if (m_prompter.message(1721, m_catalogue.message(1721) + item->text() + m_catalogue.message(1722),
                           Prompter::Icon::Question, Prompter::Buttons::OkCancel, {},
                           Prompter::Answer::Cancel) != Prompter::Answer::Ok)
        return;
    const Result<int> moved =
        m_roster->moveToPreRegistration(team, m_catalogue.language() == MessageCatalogue::Japanese);
    if (!moved.ok()) {
        m_prompter.beep();
        report(moved.failure());
        return;
    }
    tellPairingBackupRemoved();
    listTeams();
    listFreePlayers();
    fillPreRegisteredList();
    // The result of the move is the team's number among the pre-registrations, not its old team
    // number, so its row can be found just after that list is filled again.
    selectLine(m_preRegList, rowOf(m_preRegList, moved.value(), true), false);
    m_scroll->setMaximum(std::max(m_session.data().teamCount(), 1));
    m_session.refreshStatus();
}

// Tells the organiser for which teams the roster removed a pairing backup, and stays silent when
// there are none. It is called straight after a successful roster change, as it reads what that
// change left behind.
void TeamManagementWindow::tellPairingBackupRemoved()
{
    const QString teams = m_roster->pairingBackupRemovedFor();
    if (!teams.isEmpty())
        m_prompter.message(
            0,
            PlayerRegistration::pairingBackupRemovedText(teams, m_catalogue.language() == MessageCatalogue::Japanese),
            Prompter::Icon::Information);
}

// Adds a team after the start. During an unfinished round it asks for a name and offers a pairing
// with the bye team, then a bye; if both are declined, or no round is running, it offers a plain
// entry. Declining that too ends with message 209.
void TeamManagementWindow::addLateTeam()
{
    using Choice = TeamRoster::LateChoice;
    const TournamentData &tournament = m_session.data();
    QString name;
    std::optional<Choice> choice;
    if (tournament.roundsCompleted() < tournament.currentRound()) {
        const int byeTeam = m_roster->currentByeTeam();
        for (;;) {
            const std::optional<QString> answer = m_prompter.input(1725, m_catalogue.message(1725));
            if (!answer || answer->trimmed().isEmpty())
                return;
            name = answer->trimmed();
            // A name of one character brings the question back without a message; an empty answer
            // has already ended the command.
            if (name.size() < 2)
                continue;
            // Refused where it is typed, before the questions that follow.
            if (m_roster->canStoreTeamName(name))
                break;
            // The outcome is filled in by hand so that refuse() words this the same way as a
            // refusal from the roster.
            RosterOutcome unstorable;
            unstorable.beep = true;
            unstorable.unstorable = name;
            refuse(unstorable);
        }
        // Without a bye team the first question is skipped and the bye is offered at once. With
        // one, declining the pairing still leads to the offer of a bye.
        if (byeTeam > 0 &&
            m_prompter.message(1726,
                               m_catalogue.message(1726) + QLatin1Char('\r') + tournament.teams[byeTeam].name +
                                   QStringLiteral(" ?"),
                               Prompter::Icon::Question, Prompter::Buttons::OkCancel) == Prompter::Answer::Ok)
            choice = Choice::PairWithByeTeam;
        else if (m_prompter.message(1728, m_catalogue.message(1728), Prompter::Icon::Question,
                                    Prompter::Buttons::OkCancel) == Prompter::Answer::Ok)
            choice = Choice::Bye;
    }
    // Between rounds the name is still empty here, since it is asked for just during a round; the
    // roster receives it as it is.
    if (!choice) {
        if (m_prompter.message(1731, m_catalogue.message(1731), Prompter::Icon::Question,
                               Prompter::Buttons::OkCancel) != Prompter::Answer::Ok) {
            m_prompter.message(209, m_catalogue.message(209), Prompter::Icon::Information);
            return;
        }
        choice = Choice::Plain;
    }
    const Result<RosterOutcome> added = m_roster->addLateTeam(name, m_defaultCountry->text(), *choice);
    if (!added.ok()) {
        report(added.failure());
        return;
    }
    // There are two kinds of failure: the operation itself failed, handled above, or it ran and
    // the roster turned the entry down, handled here.
    if (added.value().refused()) {
        refuse(added.value());
        return;
    }
    const int team = added.value().number;
    QString told = m_catalogue.message(1727);
    if (*choice == Choice::PairWithByeTeam)
        told += QLatin1Char('\r') + m_catalogue.message(1729);
    m_prompter.message(1727, told, Prompter::Icon::None);
    m_session.refreshStatus();
    m_selectedList = 1;
    // A scroll bar limits its value to its maximum, so the range is widened before the new team is
    // shown.
    m_scroll->setMaximum(std::max(tournament.teamCount(), 1));
    if (listsTeams())
        chooseListing(false);
    else
        listTeams();
    showTeam(team);
    m_selectedLine = rowOf(m_teamList, team, true);
    m_sponsor->setFocus();
}

// Selects the first pre-registered team without members, going from heading to heading. With three
// seats a block takes five rows, so the headings stand at rows 0, 5 and 10. It beeps if no such
// team is found.
void TeamManagementWindow::scrollToEmptyTeam()
{
    if (m_session.data().currentRound() > 0 || m_preRegList->count() == 0)
        return;
    if (!listsTeams())
        chooseListing(true);
    const TournamentData &tournament = m_session.data();
    const int size = tournament.header.teamSize == 3 ? 3 : 2;
    for (int row = 0; row < m_preRegList->count(); row += size + 2) {
        const int index = numberOf(m_preRegList->item(row));
        if (!tournament.preRegisteredTeams.contains(index))
            continue;
        bool empty = true;
        // A seat counts as empty by its membership number, below 2, and not by its name;
        // scrollToFreeSeat goes by the last name instead.
        for (int seat = 0; seat < size; ++seat)
            empty = empty && tournament.preRegisteredTeams[index].members[seat].membershipNumber.toNumber() < 2;
        if (empty) {
            selectLine(m_preRegList, row, true);
            return;
        }
    }
    m_prompter.beep();
}

// Finds the first seat without a last name and chooses it as a click would, so that the member
// commands can go on from there.
void TeamManagementWindow::scrollToFreeSeat()
{
    if (m_session.data().currentRound() > 0 || m_preRegList->count() == 0)
        return;
    if (!listsTeams())
        chooseListing(true);
    const TournamentData &tournament = m_session.data();
    const int size = tournament.header.teamSize == 3 ? 3 : 2;
    // The condition asks that the row of the block's last seat exists, but not the line after it.
    // With two seats and 7 rows, the block at row 4 passes, as 4 + 3 is below 8, and its seats are
    // rows 5 and 6.
    for (int row = 0; row + size + 1 < m_preRegList->count() + 1; row += size + 2) {
        const int index = numberOf(m_preRegList->item(row));
        if (!tournament.preRegisteredTeams.contains(index))
            continue;
        for (int seat = 1; seat <= size; ++seat) {
            if (tournament.preRegisteredTeams[index].members[seat - 1].lastName.isEmpty()) {
                selectLine(m_preRegList, row + seat, true);
                m_selectedLine = row + seat;
                m_selectedList = 3;
                chooseMemberLine(m_selectedLine);
                return;
            }
        }
    }
    m_prompter.beep();
}

void TeamManagementWindow::showHelp()
{
    if (!m_showInfo)
        return;
    QString text = m_catalogue.message(1073);
    // Before the first round the text of message 1047 is put in front of the general help.
    if (m_session.data().currentRound() == 0)
        text = m_catalogue.message(1047) + QLatin1Char('\r') + text;
    m_showInfo(text);
}

void TeamManagementWindow::showCountryCodes()
{
    if (!m_showInfo)
        return;
    QStringList lines{QStringLiteral("International INT"), QString()};
    lines << CountryTable::table().displayLines();
    m_showInfo(lines.join(QLatin1Char('\r')));
}

// Completes a typed number of four to seven digits; other text is just trimmed. The keyboard then
// moves on to the first name.
void TeamManagementWindow::convertPin()
{
    const QString pin = m_pin->text().trimmed();
    if (EntryText::isNumeric(pin) && pin.size() >= 4 && pin.size() <= 7)
        m_pin->setText(completeMembershipNumber(pin));
    else
        m_pin->setText(pin);
    m_firstName->setFocus();
}

void TeamManagementWindow::defaultCountryChanged()
{
    const QString code = m_defaultCountry->text().trimmed().toUpper();
    // Fewer than two characters may be an unfinished entry and are left without complaint. A
    // longer unknown code is refused and stays in the box to be corrected.
    if (code.size() < 2)
        return;
    if (isCountryCode(code, true)) {
        m_defaultCountry->setText(code);
        m_defaultCountry->setCursorPosition(int(code.size()));
        return;
    }
    m_prompter.beep();
    m_prompter.message(137, m_catalogue.message(137), Prompter::Icon::Exclamation);
    m_defaultCountry->setFocus();
}

// Searches from position to the end of the list and leaves there the row for the next call. Of 10
// rows, a hit on row 4 leaves 5 and a hit on row 9 leaves 0. A miss doesn't go on from the top at
// once: it clears the selection, and the next call starts at row 0.
bool TeamManagementWindow::findIn(QListWidget *list, const QString &text, bool players, int &position)
{
    for (int row = std::max(position, 0); row < list->count(); ++row) {
        const QString line = list->item(row)->text();
        // Member lines begin with a space and headings do not, so this keeps the search to the
        // wanted kind. For members the seat letter is cut off, or a search for "a" would match
        // each A seat.
        if (line.startsWith(QLatin1Char(' ')) != players)
            continue;
        const QString searched = players ? line.mid(3) : line;
        if (searched.contains(text, Qt::CaseInsensitive)) {
            selectLine(list, row, true);
            position = row + 1 < list->count() ? row + 1 : 0;
            return true;
        }
        position = 0;
    }
    position = 0;
    list->clearSelection();
    list->scrollToTop();
    return false;
}

// Text in the player box takes precedence and empties the team box. Each list has its own position
// for each kind of search, so repeated searches advance in both lists independently.
void TeamManagementWindow::findNext()
{
    const bool preRegistered = m_session.data().currentRound() == 0 && m_preRegList->count() > 0;
    if (!m_playerSearchBox->text().trimmed().isEmpty()) {
        const QString text = m_playerSearchBox->text().trimmed();
        // The player search needs the listing that shows the members; the team search below
        // switches to the other one.
        if (!listsTeams())
            chooseListing(true);
        m_teamSearchBox->clear();
        findIn(m_teamList, text, true, m_playerSearch);
        if (preRegistered)
            findIn(m_preRegList, text, true, m_preRegPlayerSearch);
        m_playerSearchBox->setFocus();
        return;
    }
    const QString team = m_teamSearchBox->text().trimmed();
    if (team.isEmpty())
        return;
    m_playerSearchBox->clear();
    if (listsTeams())
        chooseListing(false);
    findIn(m_teamList, team, false, m_teamSearch);
    if (preRegistered)
        findIn(m_preRegList, team, false, m_preRegTeamSearch);
    m_teamSearchBox->setFocus();
}

// Fills in the names for a complete number in a sanctioned tournament. Other lengths than eight
// merely reset m_pinFromRecord, so that a number changed by typing is looked up once it is
// complete.
void TeamManagementWindow::lookUpTypedPin()
{
    if (m_session.data().header.sanctioned != 1)
        return;
    const QString pin = m_pin->text().trimmed();
    if (pin.size() != 8) {
        m_pinFromRecord = false;
        return;
    }
    if (!isValidMembershipNumber(pin)) {
        m_prompter.beep();
        m_prompter.message(1043, m_catalogue.message(1043), Prompter::Icon::Exclamation);
        m_pin->setFocus();
        return;
    }
    // The number of the record being edited is not looked up again.
    if (m_pinFromRecord || !m_lookup || !(m_lookup->isConnected() || m_lookup->hasLocalPlayers()))
        return;
    const MembershipLookup::LookUpResult found = m_lookup->lookUp(pin);
    // The failure is told but doesn't end the look-up: the outcome is judged separately, so a name
    // found despite a failed database is still used.
    if (found.outcome == MembershipLookup::Outcome::Failed || found.databaseFailed)
        m_prompter.message(0, found.failure.detail, Prompter::Icon::Exclamation);
    const bool named = found.outcome == MembershipLookup::Outcome::Found;
    // A number that isn't found empties both names, so the names of an earlier number can't remain
    // beside the new one.
    m_firstName->setText(named ? found.name.firstName : QString());
    m_lastName->setText(named ? found.name.lastName : QString());
    m_pinFromRecord = false;
    m_pin->setFocus();
}

// Tries the default database first and lets the organiser choose a file if that fails. Cancelling
// the choice, or declining an unfamiliar file name, leaves without a second attempt.
void TeamManagementWindow::connectDatabase()
{
    if (!m_lookup)
        return;
    Status connected = Status::success();
    {
        // The inner block ends the busy state before the file dialog and the questions below
        // appear.
        const BusyScope busy(m_prompter);
        connected = m_lookup->connectDefault(m_session.context().programFolder);
    }
    if (!connected.ok()) {
        const QString path = m_prompter.openFileName(m_catalogue.message(326), m_session.context().programFolder,
                                                     QStringLiteral("pin4.mdb (*.mdb)"));
        if (path.isEmpty())
            return;
        const QString lower = path.toLower();
        // The test looks for a known name anywhere in the lower-case path, so upper and lower case
        // don't matter. A file without one can still be used after a confirmation.
        if (!lower.contains(QStringLiteral("pin4.mdb")) && !lower.contains(QStringLiteral("pin3.mdb")) &&
            !lower.contains(QStringLiteral("pin2.mdb"))) {
            if (m_prompter.message(1583, m_catalogue.message(1583), Prompter::Icon::Question,
                                   Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel) != Prompter::Answer::Ok)
                return;
            m_prompter.message(1584, m_catalogue.message(1584), Prompter::Icon::Information);
        }
        const BusyScope busy(m_prompter);
        const Status chosen = m_lookup->connect(path);
        if (!chosen.ok()) {
            m_prompter.beep();
            m_prompter.message(0, chosen.failure().detail, Prompter::Icon::Exclamation);
        }
    }
    activate();
    if (m_session.data().header.sanctioned == 1)
        m_pin->setFocus();
}

// Shows the file name of the connected database, or message 1504 when there are just local
// players. With neither, the label is hidden.
void TeamManagementWindow::showDatabaseLabel()
{
    const QString path = m_lookup && m_lookup->isConnected() ? m_lookup->databasePath() : QString();
    if (path.isEmpty() && m_lookup && m_lookup->hasLocalPlayers()) {
        m_databaseLabel->setText(m_catalogue.message(1504) + QLatin1Char('\n') + m_catalogue.message(792));
        m_databaseLabel->show();
        return;
    }
    // Accepts both kinds of separator and takes the later one. An empty path gives -1, which hides
    // the label; "C:\data\pin4.mdb" shows as "pin4.mdb".
    const int slash = int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    m_databaseLabel->setVisible(slash > 0);
    if (slash > 0)
        m_databaseLabel->setText(path.mid(slash + 1) + QLatin1Char('\n') + m_catalogue.message(792));
}

} // namespace scv
