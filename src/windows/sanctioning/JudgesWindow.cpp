#include "windows/sanctioning/JudgesWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "common/SavedMeanwhile.h"
#include "files/FieldText.h"
#include "ports/Printer.h"
#include "registration/MembershipLookup.h"
#include "registration/RegistrationMessages.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/FormFonts.h"
#include "windows/common/GridColumns.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace scv {

JudgesWindow::JudgesWindow(MainWindow &mainWindow, TournamentSession &session, MembershipLookup &lookup,
                           PrinterSource printer, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session), m_lookup(lookup), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("frmJudge2"));
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    const bool japanese = m_main.context().language == 2;
    setWindowTitle(japanese ? c.menuCaption(54) : QStringLiteral("Judges"));
    resize(twips(5880), twips(5760));
    auto *label = new QLabel(c.message(177) + u'\n' + c.message(833), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    m_grid = new QTableWidget(RowCount, 2, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setHorizontalHeaderLabels({c.message(44), c.message(1170)});
    setDesignedColumnWidths(*m_grid, {900, 3900});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < RowCount; ++r) {
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
        m_grid->setItem(r, NumberColumn, new QTableWidgetItem);
        m_grid->setItem(r, NameColumn, new QTableWidgetItem);
    }
    m_grid->installEventFilter(this);

    // The cell editor: white on blue, laid over the cell being edited.
    m_editor = new QLineEdit(m_grid->viewport());
    m_editor->setObjectName(QStringLiteral("Text2"));
    m_editor->setFrame(false);
    QFont font = m_editor->font();
    font.setPointSizeF(9.75);
    m_editor->setFont(font);
    QPalette colours = m_editor->palette();
    colours.setColor(QPalette::Base, Qt::blue);
    colours.setColor(QPalette::Text, Qt::white);
    m_editor->setPalette(colours);
    m_editor->hide();
    m_editor->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellPressed, this, [this](int row, int column) {
        if (column == NumberColumn || column == NameColumn)
            openEditor(row + 1, column, false);
        else
            hideEditor();
    });
    connect(m_grid->verticalHeader(), &QHeaderView::sectionPressed, this, [this] {
        m_editor->clear();
        hideEditor();
    });

    auto *cancel = new QPushButton(captionIn(japanese, c.message(650), QStringLiteral("&Cancel")), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *lookUp = new QPushButton(captionIn(japanese, c.message(887), QStringLiteral("&Look Up Name")), this);
    lookUp->setObjectName(QStringLiteral("cmdLookUp"));
    lookUp->setToolTip(QStringLiteral("Using the ZRL PIN database"));
    auto *print = new QPushButton(captionIn(japanese, c.message(665), QStringLiteral("&Print")), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    print->setToolTip(QStringLiteral("Judge Signature List"));
    auto *save = new QPushButton(captionIn(japanese, c.message(668), QStringLiteral("&Save and Exit")), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    for (QPushButton *b : {cancel, lookUp, print, save})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addWidget(lookUp);
    buttons->addWidget(print);
    buttons->addWidget(save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    // Esc saves, it does not cancel.
    setExitButton(save);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        close();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        m_cancelled = false;
        close();
    });
    connect(lookUp, &QPushButton::clicked, this, &JudgesWindow::lookUpJudgeName);
    connect(print, &QPushButton::clicked, this, &JudgesWindow::printSignatureList);
    // Close and Exit: the grid goes into the tournament before any window
    // closes, and is written with the closing's files.
    connect(&m_session, &TournamentSession::aboutToClose, this, [this] {
        if (!m_cancelled && !m_saved && !isClosed())
            saveWithoutRefusal();
    });

    const TournamentData &td = m_session.data();
    const QList<JudgeList::Row> grid =
        JudgeList::gridRows(td.header, JudgeList::read(td.files.judges, m_main.context().codec));
    for (int row = 1; row <= RowCount && row <= grid.size(); ++row) {
        setCell(row, NumberColumn, grid[row - 1].number);
        setCell(row, NameColumn, grid[row - 1].text);
    }
    m_shownRows = rows();
    m_recordedHead = grid.constFirst();
    m_headTypedOver = m_recordedHead;
    setFormFonts(this, m_main.context());
    // A whole PIN of eight digits shows in its column, and in the editor laid
    // over the cell, in the fonts the window shows.
    const QString longestPin(8, QLatin1Char('0'));
    widenColumnsToContents(*m_grid);
    widenColumnToContents(*m_grid, NumberColumn, longestPin);
    // The editor covers the cell, which leaves a pixel of the column to the grid line.
    m_grid->setColumnWidth(NumberColumn,
                           std::max(m_grid->columnWidth(NumberColumn), lineEditWidthFor(*m_editor, longestPin) + 1));
    m_grid->setCurrentCell(0, NumberColumn);
    openEditor(1, NumberColumn, true);
}

QString JudgesWindow::cell(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row - 1, column);
    return item ? item->text() : QString();
}

void JudgesWindow::setCell(int row, int column, const QString &text)
{
    m_grid->item(row - 1, column)->setText(text);
}

QList<JudgeList::Row> JudgesWindow::rows() const
{
    QList<JudgeList::Row> rows;
    for (int row = 1; row <= RowCount; ++row)
        rows.append({cell(row, NumberColumn), cell(row, NameColumn)});
    return rows;
}

void JudgesWindow::openEditor(int row, int column, bool byKey)
{
    if (row < 1 || row > RowCount)
        return;
    QTableWidgetItem *item = m_grid->item(row - 1, column);
    m_grid->setCurrentItem(item);
    m_grid->scrollToItem(item);
    m_editorRow = row;
    m_editorColumn = column;
    QString text = item->text();
    if (!byKey) {
        while (text.startsWith(u' '))
            text.remove(0, 1);
    }
    m_editor->setMaxLength(column == NumberColumn ? 8 : 28);
    m_editor->setText(text);
    m_editorOpenedWith = m_editor->text();
    m_editor->setGeometry(m_grid->visualItemRect(item));
    m_editor->setCursorPosition(m_editor->text().size());
    m_editor->show();
    m_editor->setFocus();
}

void JudgesWindow::hideEditor()
{
    m_editor->hide();
    m_editorRow = 0;
}

void JudgesWindow::commitEditor()
{
    if (m_editorRow >= 1 && m_editor->isVisible() && m_editor->text() != m_editorOpenedWith &&
        m_editor->text() != cell(m_editorRow, m_editorColumn))
        setCell(m_editorRow, m_editorColumn, m_editor->text());
}

bool JudgesWindow::isCellChanged(int row, int column) const
{
    const JudgeList::Row &shown = m_shownRows.at(row - 1);
    return cell(row, column) != (column == NumberColumn ? shown.number : shown.text);
}

JudgeList::Changed JudgesWindow::changes() const
{
    JudgeList::Changed changed{false, false};
    changed.headJudge = isCellChanged(1, NumberColumn) || isCellChanged(1, NameColumn);
    for (int row = 2; row <= RowCount && !changed.judges; ++row)
        changed.judges = isCellChanged(row, NumberColumn) || isCellChanged(row, NameColumn);
    return changed;
}

bool JudgesWindow::holdsUnsavedWork() const
{
    if (m_cancelled || m_saved || isClosed())
        return false;
    const bool typing = m_editorRow >= 1 && m_editor->isVisible() && m_editor->text() != m_editorOpenedWith;
    return typing || isChanged();
}

void JudgesWindow::settleSaved()
{
    m_shownRows = rows();
    m_recordedHead = JudgeList::gridRows(m_session.data().header, {}).constFirst();
    m_headTypedOver = m_recordedHead;
}

bool JudgesWindow::settleSavedMeanwhile()
{
    // The head judge as the header holds him now, against what row 1 was
    // typed over: another window's save since then is not replaced without
    // a word.
    const JudgeList::Row head = JudgeList::gridRows(m_session.data().header, {}).constFirst();
    const auto part = [](const JudgeList::Row &row, int column) -> const QString & {
        return column == NumberColumn ? row.number : row.text;
    };
    const bool japanese = m_main.catalogue().language() == MessageCatalogue::Japanese;
    const QString headJudge = japanese ? m_main.catalogue().message(623) : QStringLiteral("Head Judge");
    QList<int> columns;
    QList<SavedMeanwhile::Field> fields;
    for (const int column : {NumberColumn, NameColumn}) {
        const QString &now = part(head, column);
        if (!isCellChanged(1, column) || now == part(m_headTypedOver, column) || now == cell(1, column))
            continue;
        const QTableWidgetItem *heading = m_grid->horizontalHeaderItem(column);
        columns << column;
        fields << SavedMeanwhile::Field{
            headJudge + QStringLiteral(" (") + (heading ? heading->text() : QString()) + u')', now, cell(1, column)};
    }
    const SavedMeanwhile::Choice choice = SavedMeanwhile::ask(m_main.prompter(), fields, japanese);
    if (choice == SavedMeanwhile::Choice::Stop) {
        openEditor(1, columns.isEmpty() ? NumberColumn : columns.constFirst(), false);
        return false;
    }
    for (const int column : std::as_const(columns)) {
        const QString &now = part(head, column);
        (column == NumberColumn ? m_headTypedOver.number : m_headTypedOver.text) = now;
        if (choice != SavedMeanwhile::Choice::Keep)
            continue;
        // The other window's save stands: the cell shows it, as saved.
        setCell(1, column, now);
        (column == NumberColumn ? m_shownRows[0].number : m_shownRows[0].text) = now;
        if (m_editor->isVisible() && m_editorRow == 1 && m_editorColumn == column) {
            m_editor->setText(now);
            m_editorOpenedWith = m_editor->text();
        }
    }
    return true;
}

bool JudgesWindow::isChanged() const
{
    const JudgeList::Changed changed = changes();
    return changed.headJudge || changed.judges;
}

void JudgesWindow::showRecords()
{
    if (!m_session.isOpen() || isClosed())
        return;
    // The head judge another window saved replaces the one shown, unless the
    // organiser changed it here; the judge file is this window's alone. The
    // head judge this window saved stays as it was typed.
    const JudgeList::Row head = JudgeList::gridRows(m_session.data().header, {}).constFirst();
    if (head.number == m_recordedHead.number && head.text == m_recordedHead.text)
        return;
    m_recordedHead = head;
    for (const int column : {NumberColumn, NameColumn}) {
        const bool editing = m_editor->isVisible() && m_editorRow == 1 && m_editorColumn == column;
        if (isCellChanged(1, column) || (editing && m_editor->text() != m_editorOpenedWith))
            continue;
        const QString text = column == NumberColumn ? head.number : head.text;
        (column == NumberColumn ? m_headTypedOver.number : m_headTypedOver.text) = text;
        setCell(1, column, text);
        (column == NumberColumn ? m_shownRows[0].number : m_shownRows[0].text) = text;
        if (editing && m_editor->text() != text) {
            m_editor->setText(text);
            m_editorOpenedWith = m_editor->text();
        }
    }
}

bool JudgesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_editor)
            return editorKey(key);
        if (watched == m_grid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !m_editor->isVisible()) {
            const int row = m_grid->currentRow() + 1;
            const int column = m_grid->currentColumn();
            if (row >= 1 && (column == NumberColumn || column == NameColumn))
                openEditor(row, column, false);
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool JudgesWindow::editorKey(QKeyEvent *key)
{
    const int row = m_editorRow;
    const int column = m_editorColumn;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row < 1)
            return true;
        setCell(row, column, m_editor->text());
        if (column == NumberColumn)
            openEditor(row, NameColumn, true);
        else if (row < RowCount)
            openEditor(row + 1, NumberColumn, true);
        else
            hideEditor();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab would leave the editor on its cell while the focus went on, and
        // what is typed next would be lost: it enters the text and moves on,
        // as Enter does; Shift+Tab moves back to the previous cell.
        if (row < 1)
            return true;
        setCell(row, column, m_editor->text());
        if (key->key() == Qt::Key_Tab)
            openEditor(column == NumberColumn ? row : row + 1, column == NumberColumn ? NameColumn : NumberColumn,
                       true);
        else
            openEditor(column == NameColumn ? row : row - 1, column == NameColumn ? NumberColumn : NameColumn, true);
        return true;
    case Qt::Key_Delete:
        m_editor->clear();
        if (row >= 1)
            setCell(row, column, QString());
        return true;
    case Qt::Key_Left:
        if (column != NameColumn)
            return false;
        openEditor(row, NumberColumn, true);
        return true;
    case Qt::Key_Right:
        if (column != NumberColumn)
            return false;
        openEditor(row, NameColumn, true);
        return true;
    case Qt::Key_Home:
        hideEditor();
        m_grid->setCurrentCell(0, NumberColumn);
        m_grid->setFocus();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        hideEditor();
        m_grid->setFocus();
        return true;
    case Qt::Key_Escape:
        exitButton()->click();
        return true;
    default:
        break;
    }
    // A typed double quote becomes an apostrophe, a typed comma is dropped.
    if (key->text() == QStringLiteral("\"")) {
        m_editor->insert(QStringLiteral("'"));
        return true;
    }
    return key->text() == QStringLiteral(",");
}

void JudgesWindow::lookUpJudgeName()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    if (!m_lookup.isConnected()) {
        prompter.message(889, c.message(889), Prompter::Icon::Information);
        if (m_editor->isVisible())
            m_editor->setFocus();
        return;
    }
    const QString number = m_editor->text().trimmed();
    if (number.length() != 8)
        return;
    if (!isValidMembershipNumber(number)) {
        prompter.beep();
        prompter.message(1043, c.message(1043), Prompter::Icon::Exclamation);
        m_editor->setFocus();
        return;
    }
    const int row = m_grid->currentRow() + 1;
    if (row < 1 || row > RowCount)
        return;
    const MembershipLookup::LookUpResult found = [&] {
        const BusyScope busy(prompter);
        return m_lookup.lookUp(number);
    }();
    switch (found.outcome) {
    case MembershipLookup::Outcome::Found: {
        setCell(row, NumberColumn, number);
        QString name = found.fullName;
        name.remove(u'"');
        // Kept on purpose: a name from the database keeps its commas.
        setCell(row, NameColumn, name);
        openEditor(row < RowCount ? row + 1 : row, NumberColumn, true);
        break;
    }
    case MembershipLookup::Outcome::NotFound:
        prompter.beep();
        setCell(row, NumberColumn, number);
        setCell(row, NameColumn, c.message(1341));
        hideEditor();
        m_grid->setFocus();
        break;
    case MembershipLookup::Outcome::Failed:
        if (!cell(row, m_grid->currentColumn()).isEmpty())
            prompter.message(0, found.failure.detail, Prompter::Icon::Exclamation);
        break;
    default:
        prompter.beep();
        prompter.message(1043, c.message(1043), Prompter::Icon::Exclamation);
        break;
    }
}

void JudgesWindow::printSignatureList()
{
    PrinterPreparation *preparation = m_printer ? m_printer() : nullptr;
    const Result<int> lines = PrinterPreparation::prepareFor(preparation, m_main.context());
    if (!lines)
        return;
    // The grid as it stands: text still in the editor counts once Enter put it in its cell.
    const QList<QStringList> pages =
        JudgeList::signaturePages(rows(), m_main.catalogue(), m_session.pageHeaderText(), lines.value());
    if (const Status printed = preparation->printer().printPages(pages); !printed)
        m_main.prompter().message(printed.failure().messageNumber, printed.failure().detail,
                                  Prompter::Icon::Exclamation);
}

bool JudgesWindow::refusesUnstorableCell()
{
    for (int row = 1; row <= RowCount; ++row) {
        for (const int column : {NumberColumn, NameColumn}) {
            const QString typed = cell(row, column).trimmed();
            if (FieldText::canHold(m_main.context().codec, typed))
                continue;
            const QTableWidgetItem *heading = m_grid->horizontalHeaderItem(column);
            m_main.prompter().beep();
            m_main.prompter().message(0,
                                      RegistrationMessages::cannotStoreTextIn(
                                          m_main.catalogue(), heading ? heading->text() : QString(), typed),
                                      Prompter::Icon::Exclamation);
            hideEditor();
            m_grid->setCurrentCell(row - 1, column);
            m_grid->setFocus();
            return true;
        }
    }
    return false;
}

bool JudgesWindow::checkJudges()
{
    Prompter &prompter = m_main.prompter();
    commitEditor();
    // Text the files cannot hold is refused in its cell, named by its
    // column, before the other checks.
    if (refusesUnstorableCell())
        return false;
    const std::optional<JudgeList::Refusal> refusal = JudgeList::checkGrid(rows(), m_main.catalogue());
    if (!refusal)
        return true;
    if (refusal->message == 0 || refusal->row == 1)
        prompter.beep();
    prompter.message(refusal->message, refusal->text, Prompter::Icon::Exclamation);
    // The editor opens on the cell to mend, so that what is typed next goes there.
    openEditor(refusal->row, refusal->column, false);
    return false;
}

bool JudgesWindow::saveJudges()
{
    Prompter &prompter = m_main.prompter();
    commitEditor();
    // Nothing changed here: nothing to check, nothing written.
    if (!isChanged())
        return true;
    if (!checkJudges() || !settleSavedMeanwhile())
        return false;
    // Nothing left to write once the other window's save was kept.
    if (!isChanged())
        return true;
    if (const Status saved = JudgeList::saveGrid(m_session, rows(), m_main.catalogue(), changes()); !saved) {
        prompter.message(saved.failure().messageNumber, saved.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    settleSaved();
    if (m_savedHandler)
        m_savedHandler();
    return true;
}

void JudgesWindow::saveWithoutRefusal()
{
    Prompter &prompter = m_main.prompter();
    commitEditor();
    if (!m_session.isOpen() || !isChanged())
        return;
    const std::optional<JudgeList::Refusal> refusal = JudgeList::checkGrid(rows(), m_main.catalogue());
    if (const Status saved = JudgeList::saveGrid(m_session, rows(), m_main.catalogue(), changes()); !saved) {
        // Inside an organiser action the closing meets the same refusal and
        // tells it once, as it asks whether to close anyway; this window
        // stays with the grid when the organiser keeps the tournament.
        if (!m_session.isActionGathering())
            prompter.message(saved.failure().messageNumber, saved.failure().detail, Prompter::Icon::Critical);
        return;
    }
    settleSaved();
    // Saved as typed: the organiser learns what to correct next time.
    if (refusal)
        prompter.message(refusal->message, refusal->text, Prompter::Icon::Exclamation);
}

bool JudgesWindow::passesClosingChecks()
{
    // The grid a closing saves as it stands is checked before any window
    // asks or saves: a refusal stops the closing before anything is written.
    return confirmClose();
}

bool JudgesWindow::confirmClose()
{
    // Every closing runs the checks of Save and Exit, Exit and the close box
    // as Close Tournament: a grid they refuse keeps the window, with the
    // cell to correct current, and the closing stops before anything closes.
    if (m_cancelled || m_saved || !m_session.isOpen())
        return true;
    commitEditor();
    return !isChanged() || (checkJudges() && settleSavedMeanwhile());
}

void JudgesWindow::closeEvent(QCloseEvent *event)
{
    // Closed with the tournament, the grid went into it as the closing began.
    if (!m_cancelled && !m_saved && !m_session.requests().closingTournament) {
        if (m_main.isClosing() || !m_session.isOpen()) {
            saveWithoutRefusal();
            m_saved = true;
        } else {
            if (!mayClose() || !saveJudges()) {
                event->ignore();
                return;
            }
            m_saved = true;
        }
    }
    FormBase::closeEvent(event);
}

} // namespace scv
