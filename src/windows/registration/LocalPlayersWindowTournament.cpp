// The Local Players window's commands that reach the open tournament: the
// marks, Pre&Reg, &Enroll, Byes, and with them Print and Info.

#include "catalogue/MessageCatalogue.h"
#include "listings/LocalPlayersPrintout.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/CloseNamedWindows.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/LocalPlayersModel.h"
#include "windows/registration/LocalPlayersWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace scv {

namespace {

// A number cell the single-row paths take: digits from 1000 to 99999999.
bool isNumberInRange(const QString &cell)
{
    // Both tests are needed: toLongLong alone would take a sign, and its flag turns false when a
    // long run of digits overflows. " 1234 " passes after trimming; "0999" is read as 999 and
    // fails, "+1234" fails at the sign, and an empty cell fails at once.
    const QString number = cell.trimmed();
    bool isNumber = !number.isEmpty() &&
                    std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const long long value = isNumber ? number.toLongLong(&isNumber) : 0;
    return isNumber && value >= 1000 && value <= 99999999;
}

} // namespace

// Both ways of moving a player, the single row and the bulk, take the country from here, so they
// work with the same form of it: " us" in the settings becomes "US".
QString LocalPlayersWindow::localCountry() const
{
    return m_main.context().localSettings.defaultCountry().trimmed().toUpper();
}

// Every switch starts out false, so without an open tournament all of these controls are disabled.
// The values from the rounds are worked out first and the event's kind then takes some away, so
// the two overriding tests have to stay last.
void LocalPlayersWindow::applyTournamentState()
{
    TournamentSession *session = m_main.session();
    const bool open = session && session->isOpen();
    bool byes = false;
    bool addTourney = false;
    bool moves = false;
    bool enrollDefault = false;
    bool markTyping = false;
    if (open) {
        const TournamentData &d = session->data();
        const TournamentHeader &h = d.header;
        const RoundStatus &rs = d.roundStatus;
        // Byes needs both: no current round, and at most two rounds completed. With currentRound 0
        // and roundsCompleted 2 it is enabled; with 3 completed, or during a round, it is not.
        byes = rs.currentRound == 0 && rs.roundsCompleted <= 2;
        addTourney = h.sanctioned == 1 && d.playerCount() >= 1;
        moves = rs.currentRound < 1;
        // Before round 1 this is true whatever the format. From round 1 on, a cut round, single
        // elimination or draftPods of 1 each takes it away: in round 3 with none of them it stays
        // true, with cutRound 4 it becomes false.
        enrollDefault = !(rs.currentRound >= 1 && (rs.cutRound > 0 || h.singleElimination || rs.draftPods == 1));
        markTyping = rs.currentRound < 1;
        if (h.teamEvent == 1) {
            moves = addTourney = byes = enrollDefault = markTyping = false;
        }
        // Adding the tournament and typing marks are left as they were; only the moves, the byes
        // and the Enter default go.
        if (h.pairingOnEnrollment == 1)
            moves = byes = enrollDefault = false;
    }
    m_addTourney->setEnabled(addTourney);
    m_preRegister->setEnabled(moves);
    m_enroll->setEnabled(moves);
    m_byes->setEnabled(byes);
    m_enrollDefault->setEnabled(enrollDefault);
    // Disabling the box does not uncheck it, and Enroll would stay the default button behind a box
    // nobody can reach. Both are therefore undone here.
    if (!enrollDefault && m_enrollDefault->isChecked()) {
        m_enrollDefault->setChecked(false);
        setDefaultButton(nullptr);
    }
    m_model->setMarkTyping(markTyping);
    showCount();
}

void LocalPlayersWindow::showRecords()
{
    applyTournamentState();
}

void LocalPlayersWindow::toggleMark(const QModelIndex &index)
{
    // Only column 0 carries the mark. The row is compared with the list's own count, because a
    // model index may lie outside the records the list holds.
    if (!index.isValid() || index.column() != 0 || index.row() >= list().rowCount())
        return;
    // Marks choose players for an individual tournament that is open.
    TournamentSession *session = m_main.session();
    if (!session || !session->isOpen() || session->data().header.teamEvent == 1)
        return;
    m_model->list().setMarked(index.row(), !list().isMarked(index.row()));
    m_model->marksChanged();
}

// The list keeps the marks and the model passes the change on, so a change to the marks is
// followed by marksChanged here as in the other methods.
void LocalPlayersWindow::clearMarks()
{
    m_model->list().clearMarks();
    m_model->marksChanged();
}

// Checking the box puts the cursor in the grid, because Enter then enrolls the grid's current row;
// unchecking goes back to the search box. Without an open tournament the check is taken back after
// the message.
void LocalPlayersWindow::setEnrollmentAsDefault(bool checked)
{
    TournamentSession *session = m_main.session();
    if (checked && !(session && session->isOpen())) {
        m_main.prompter().message(1, m_main.catalogue().message(1), Prompter::Icon::Exclamation);
        m_enrollDefault->setChecked(false);
        return;
    }
    if (checked) {
        setDefaultButton(m_enroll);
        m_grid->setFocus();
    } else {
        setDefaultButton(nullptr);
        m_search->setFocus();
    }
}

// The single-row checks use this to leave the cursor on the very cell that stopped the move,
// scrolled into view and ready for typing.
void LocalPlayersWindow::selectCell(int row, int column)
{
    const QModelIndex cell = m_model->index(row, column);
    m_grid->setCurrentIndex(cell);
    m_grid->scrollTo(cell);
    m_grid->setFocus();
}

// One marked row is checked here and handed over through handOver; two or more go to moveInBulk,
// without the cell checks below. No row is touched until the tournament is open, no round is
// current and something is marked.
void LocalPlayersWindow::preRegisterLocalPlayers()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    TournamentSession *session = m_main.session();
    if (!session || !session->isOpen()) {
        prompter.message(1, c.message(1), Prompter::Icon::Exclamation);
        return;
    }
    const TournamentHeader &h = session->data().header;
    if (session->data().currentRound() > 0) {
        prompter.message(107, c.message(107), Prompter::Icon::Information);
        return;
    }
    if (list().isEmpty())
        return;
    const QList<int> marked = list().markedRows();
    if (marked.isEmpty()) {
        prompter.beep();
        // The catalogue text follows a count, and the count here is 0.
        prompter.message(1589, QStringLiteral("0") + c.message(1589), Prompter::Icon::Exclamation);
        return;
    }
    if (marked.size() == 1) {
        const LocalPlayerRow row = LocalPlayersTransfer::rowOf(list(), marked.first());
        // The order of the checks decides which cell the cursor lands on when several are wrong:
        // last name, then number, then first name. The number counts only in a sanctioned event;
        // elsewhere an empty one goes through.
        if (row.lastName.trimmed().isEmpty()) {
            selectCell(row.row, LocalPlayersList::LastNameColumn);
            return;
        }
        if (h.sanctioned == 1 && !isNumberInRange(row.number)) {
            prompter.beep();
            selectCell(row.row, LocalPlayersList::NumberColumn);
            return;
        }
        if (row.firstName.trimmed().isEmpty()) {
            prompter.beep();
            selectCell(row.row, LocalPlayersList::FirstNameColumn);
            return;
        }
        const LocalPlayerHandOver request =
            LocalPlayersTransfer::handOverOf(row, EntryAction::PreRegister, session->data(), localCountry());
        // Any other result keeps the mark, so the same row can be tried again. After an entry the
        // row stays selected from its number to its last name, which shows which one was moved
        // although its mark is gone.
        if (handOver(request) == HandOverResult::Entered) {
            clearMarks();
            QItemSelection cells(m_model->index(row.row, LocalPlayersList::NumberColumn),
                                 m_model->index(row.row, LocalPlayersList::LastNameColumn));
            m_grid->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
        }
        return;
    }
    moveInBulk(*session, marked, false);
}

// This follows preRegisterLocalPlayers with two differences: a current round does not rule out a
// single row, which can still go in once the organiser agrees, and Enter on the grid can name the
// row in place of the marks.
void LocalPlayersWindow::enrollLocalPlayers()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    TournamentSession *session = m_main.session();
    if (!session || !session->isOpen()) {
        prompter.message(1, c.message(1), Prompter::Icon::Exclamation);
        return;
    }
    const TournamentData &d = session->data();
    const TournamentHeader &h = d.header;
    if (h.pairingOnEnrollment == 1) {
        prompter.message(708, c.message(708), Prompter::Icon::Information);
        return;
    }
    if (list().isEmpty())
        return;
    QList<int> marked;
    // The check box alone is not enough: Enroll must also be the default button at this moment,
    // otherwise the marks decide.
    const bool byDefault = m_enrollDefault->isChecked() && defaultButton() == m_enroll;
    if (byDefault) {
        // Enter enrolls the row under the cursor, whatever else is marked.
        const int current = m_grid->currentIndex().row();
        // With no current cell the row is -1; marked then stays empty and the message for no marks
        // follows. Otherwise marked holds exactly one row, so Enter never reaches the bulk move.
        if (current >= 0 && current < list().rowCount()) {
            m_model->list().setMarked(current, true);
            m_model->marksChanged();
            marked = {current};
        }
    } else {
        marked = list().markedRows();
    }
    if (marked.isEmpty()) {
        prompter.beep();
        prompter.message(1589, QStringLiteral("0") + c.message(1589), Prompter::Icon::Information);
        m_grid->setFocus();
        return;
    }
    if (marked.size() == 1) {
        const LocalPlayerRow row = LocalPlayersTransfer::rowOf(list(), marked.first());
        if (row.lastName.trimmed().isEmpty()) {
            m_grid->selectionModel()->select(QItemSelection(m_model->index(row.row, LocalPlayersList::NumberColumn),
                                                            m_model->index(row.row, LocalPlayersList::LastNameColumn)),
                                             QItemSelectionModel::ClearAndSelect);
            return;
        }
        // During a round, single elimination refuses outright. In other formats the organiser has
        // to choose OK, and Cancel is the preset answer, so a hasty Enter enrolls nobody.
        if (d.currentRound() > 0) {
            prompter.beep();
            if (h.singleElimination) {
                prompter.message(708, c.message(708), Prompter::Icon::Information);
                return;
            }
            if (prompter.message(297, c.message(297), Prompter::Icon::Exclamation, Prompter::Buttons::OkCancel, {},
                                 Prompter::Answer::Cancel) != Prompter::Answer::Ok)
                return;
        }
        if (h.sanctioned == 1 && !isNumberInRange(row.number)) {
            prompter.beep();
            selectCell(row.row, LocalPlayersList::NumberColumn);
            return;
        }
        const LocalPlayerHandOver request =
            LocalPlayersTransfer::handOverOf(row, EntryAction::Enroll, d, localCountry());
        // Only this row loses its mark. Clearing them all, as pre-registration does, would lose
        // the marks on other rows when Enter enrolled the row under the cursor.
        if (handOver(request, byDefault) == HandOverResult::Entered) {
            m_model->list().setMarked(row.row, false);
            m_model->marksChanged();
        }
        return;
    }
    moveInBulk(*session, marked, true);
}

// Without a link to the players window the result is Unavailable, and the callers then keep the
// row's mark.
HandOverResult LocalPlayersWindow::handOver(const LocalPlayerHandOver &request, bool keyboardEnrollment)
{
    const HandOverResult result = m_links.handOver ? m_links.handOver(request) : HandOverResult::Unavailable;
    // An enrollment by button leaves the players window in front, showing
    // the player enrolled (or why not); a pre-registration made, and an
    // enrollment by Enter on the grid, come back to the list for the next
    // row, so that Down and Enter go on by keyboard. A players window that
    // waits for the organiser keeps the focus.
    const bool backToTheList =
        result == HandOverResult::Unavailable ||
        ((request.action == EntryAction::PreRegister || keyboardEnrollment) && result != HandOverResult::NeedsInput);
    if (backToTheList) {
        // Inside the MDI area the frame has to become the active subwindow, or the grid would get
        // the focus in a window that is not in front. Without such a frame only the two calls
        // below apply.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            if (QMdiArea *area = frame->mdiArea())
                area->setActiveSubWindow(frame);
        }
        activateWindow();
        m_grid->setFocus();
    }
    return result;
}

// The rows are gathered before the transfer starts. The window closer refers to the session and
// this window, which is sound because the transfer that holds it ends with this method.
void LocalPlayersWindow::moveInBulk(TournamentSession &session, const QList<int> &marked, bool enroll)
{
    QList<LocalPlayerRow> rows;
    for (int r : marked)
        rows.append(LocalPlayersTransfer::rowOf(list(), r));
    LocalPlayersTransfer transfer(session, m_main.prompter(), m_main.catalogue());
    transfer.setWindowCloser([this, &session](const QStringList &windows) {
        return closeNamedWindows(*m_main.mdiArea(), session, windows);
    });
    const LocalPlayersTransfer::Outcome outcome =
        enroll ? transfer.enroll(rows, localCountry()) : transfer.preRegister(rows, localCountry());
    // A move done or cancelled clears the marks and goes back to the grid;
    // one refused keeps the marks, and the organiser where he was.
    if (outcome == LocalPlayersTransfer::Outcome::Refused)
        return;
    clearMarks();
    m_grid->setFocus();
}

void LocalPlayersWindow::awardByes()
{
    TournamentSession *session = m_main.session();
    if (!session || !session->isOpen()) {
        m_main.prompter().message(1, m_main.catalogue().message(1), Prompter::Icon::Exclamation);
        return;
    }
    // Byes closes the players window, which shows the new byes when it
    // opens again; when they cannot be saved it comes back as it was, behind
    // this window, where the organiser stays.
    const std::function<void()> bringBack = m_links.keepPlayers ? m_links.keepPlayers() : nullptr;
    // Closing windows can destroy the focused widget; QPointer then becomes null, where a plain
    // pointer would dangle.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    LocalPlayersTransfer transfer(*session, m_main.prompter(), m_main.catalogue());
    transfer.setWindowCloser([this, session](const QStringList &windows) {
        return closeNamedWindows(*m_main.mdiArea(), *session, windows);
    });
    const LocalPlayersTransfer::Outcome outcome = transfer.awardByes(list());
    // The count is refreshed for every outcome, before the paths part.
    showCount();
    if (outcome == LocalPlayersTransfer::Outcome::Done) {
        if (m_links.showPlayers)
            m_links.showPlayers();
        return;
    }
    if (!bringBack)
        return;
    bringBack();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    }
    // The focus goes back only if its widget still exists and belongs to this window; focus that
    // was elsewhere is left alone.
    if (focus && isAncestorOf(focus))
        focus->setFocus();
}

void LocalPlayersWindow::printLocalPlayers()
{
    if (list().isEmpty())
        return;
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    const int pages = LocalPlayersPrintout::estimatedPages(list().rowCount());
    // Two pages print without a question, three ask first. The text is put together as message 18,
    // the number of pages, then message 19, and Cancel is the preset answer.
    if (pages > 2 &&
        prompter.message(18, c.message(18) + QString::number(pages) + c.message(19), Prompter::Icon::Information,
                         Prompter::Buttons::OkCancel, c.message(20), Prompter::Answer::Cancel) != Prompter::Answer::Ok)
        return;
    PrinterPreparation *preparation = m_links.printer ? m_links.printer() : nullptr;
    // The printer is prepared before the document is built, because the lines that fit a page
    // decide where build breaks the list. If that fails, nothing is built and this method adds no
    // message of its own.
    const Result<int> linesPerPage = PrinterPreparation::prepareFor(preparation, m_main.context());
    if (!linesPerPage)
        return;
    const PrintedDocument document =
        LocalPlayersPrintout::build(list(), m_path, c.message(1450), c.message(503), linesPerPage.value());
    const QList<QStringList> printed(document.pages.cbegin(), document.pages.cend());
    // This lives until the method returns, so it spans the whole printing.
    const BusyScope busy(prompter);
    if (const Status status = preparation->printer().printPages(printed); !status)
        prompter.message(status.failure().messageNumber, status.failure().detail, Prompter::Icon::Exclamation);
}

void LocalPlayersWindow::showHelp()
{
    m_main.showInfo(m_main.catalogue().message(1007));
}

void LocalPlayersWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 counts only without modifiers; Shift+F1 and all other keys go on to FormBase, which has
    // to keep getting them for its own key handling.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        return;
    }
    FormBase::keyPressEvent(event);
}

} // namespace scv
