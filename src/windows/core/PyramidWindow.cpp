/*
 * Takes a quota for each source tournament and a four-character code, and has a file made for the
 * qualifying players. listSources() fills the source grid from the data folder, the event filter
 * passes the grid's keys to editQuota(), and makeFile() reads grid and code back, runs
 * Pyramid::make and shows either the reason it stopped or the players in the result grid. The
 * quotas live only in the grid's cells, so whatever rebuilds that grid has to carry them over.
 */
#include "windows/core/PyramidWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/SaveMessages.h"
#include "files/SequentialText.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "standings/Pyramid.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/FormFonts.h"
#include "windows/common/GridColumns.h"
#include "windows/common/InfoWindow.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/OpenElsewhereQuestion.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

namespace {

// The flags leave out ItemIsEditable, so a cell cannot be typed into in place; a quota changes
// only through editQuota().
QTableWidgetItem *item(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(alignment);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

QString cellText(const QTableWidget *grid, int row, int column)
{
    // The grid returns null for a cell that was never set; it reads as empty text here.
    const QTableWidgetItem *cell = grid->item(row, column);
    return cell ? cell->text() : QString();
}

} // namespace

PyramidWindow::PyramidWindow(MainWindow &mainWindow, QWidget *parent) : FormBase(parent), m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmCreate2"));
    // The window deletes itself once closed, so no pointer to it may be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    // Language 2 takes the title and button texts from the catalogue, any other number the English
    // ones written here. The column headings come from the catalogue either way.
    const bool english = m_main.context().language != 2;
    setWindowTitle(english ? QStringLiteral("Pyramid") : c.menuCaption(29));
    resize(twips(8955), twips(6255));

    m_sources = new QTableWidget(0, 3, this);
    m_sources->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_sources->setHorizontalHeaderLabels({c.message(1327), c.message(174).trimmed(), c.message(740)});
    m_sources->verticalHeader()->hide();
    m_sources->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_sources->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sources->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter gets a key before the grid does; otherwise a typed digit would start the grid's
    // own keyboard search.
    m_sources->installEventFilter(this);

    m_results = new QTableWidget(0, 3, this);
    m_results->setObjectName(QStringLiteral("Grid1"));
    m_results->setHorizontalHeaderLabels({c.message(767), c.message(157), c.message(422)});
    m_results->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignCenter);
    m_results->verticalHeader()->hide();
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *prompt = new QLabel(c.message(766), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setWordWrap(true);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Text1"));
    m_code->setMaxLength(4);
    QFont bold(QStringLiteral("MS Sans Serif"), 10);
    bold.setBold(true);
    m_code->setFont(bold);
    m_code->setFixedWidth(twips(855));
    m_code->installEventFilter(this);
    // A typed double quote becomes an apostrophe.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.contains(u'"')) {
            // setText() puts the cursor at the end, so its place is kept and restored; one
            // character replaces one, so the position still fits. setText() does not emit
            // textEdited, so this handler is not entered again.
            const int at = m_code->cursorPosition();
            m_code->setText(QString(text).replace(u'"', u'\''));
            m_code->setCursorPosition(at);
        }
    });

    m_exitButton = new QPushButton(english ? QStringLiteral("E&xit") : c.message(652), this);
    m_exitButton->setObjectName(QStringLiteral("Command2"));
    m_makeButton = new QPushButton(english ? QStringLiteral("&Make File") : c.message(663), this);
    m_makeButton->setObjectName(QStringLiteral("Command1"));
    m_infoButton = new QPushButton(english ? QStringLiteral("&Info") : c.message(1013), this);
    m_infoButton->setObjectName(QStringLiteral("Command3"));
    m_infoButton->setToolTip(QStringLiteral("F1"));
    // In a dialog Enter would press an auto-default button, but here Enter steps through the
    // quotas and, in the code box, starts the make.
    for (QPushButton *b : {m_exitButton, m_makeButton, m_infoButton})
        b->setAutoDefault(false);
    setExitButton(m_exitButton);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_makeButton, &QPushButton::clicked, this, &PyramidWindow::makeFile);
    connect(m_infoButton, &QPushButton::clicked, this, &PyramidWindow::showHelp);

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(prompt, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_exitButton);
    buttons->addWidget(m_makeButton);
    buttons->addWidget(m_infoButton);
    auto *left = new QVBoxLayout;
    left->addWidget(m_sources, 1);
    left->addLayout(codeRow);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_results, 1);

    setFormFonts(this, m_main.context());
    // The designed widths, each widened for its heading in the form's fonts.
    setDesignedColumnWidths(*m_sources, {500, 2080, 700});
    setDesignedColumnWidths(*m_results, {2000, 1900, 550});
    listSources();
}

void PyramidWindow::listSources()
{
    BusyCursor busy;
    const OtherTournaments folder(m_main.context().dataFolder, m_main.context().codec);
    const QList<Pyramid::Source> sources = Pyramid(folder).sources();
    // Listed again, each source keeps the quota typed for it.
    QHash<QString, QString> typed;
    // Quotas are remembered by code, not by row: a 12 typed for AB01 in row 3 comes back at AB01
    // even if it is now in row 1. The placeholder row of an empty list has no code and is passed
    // over. A code not seen before gets an empty quota below.
    for (int row = 0; row < m_sources->rowCount(); ++row)
        if (cellText(m_sources, row, CodeColumn).size() == 4)
            typed.insert(cellText(m_sources, row, CodeColumn), cellText(m_sources, row, QuotaColumn));
    // One row is kept even without sources, to hold the notice set below.
    m_sources->setRowCount(std::max<int>(1, int(sources.size())));
    for (int row = 0; row < sources.size(); ++row) {
        m_sources->setItem(row, CodeColumn, item(sources[row].code));
        m_sources->setItem(row, NameColumn, item(sources[row].name));
        m_sources->setItem(row, QuotaColumn, item(typed.value(sources[row].code), Qt::AlignCenter));
    }
    if (sources.isEmpty()) {
        m_sources->setItem(0, CodeColumn, item(QString()));
        m_sources->setItem(0, NameColumn, item(m_main.catalogue().message(456)));
        m_sources->setItem(0, QuotaColumn, item(QString(), Qt::AlignCenter));
    }
    widenColumnsToContents(*m_sources);
    // The players written are listed under the name of the source that gave them.
    QStringList names;
    for (const Pyramid::Source &source : sources)
        names << source.name;
    widenColumnForTexts(*m_results, 0, names);
    fitGrids();
    m_sources->resizeRowsToContents();
    resetResultList(0);
    if (sources.size() >= 2) {
        m_sources->setCurrentCell(0, QuotaColumn);
        m_sources->setFocus();
    }
}

void PyramidWindow::fitGrids()
{
    // Each grid shows its columns side by side, without a sideways scroll
    // bar; the window keeps its designed size unless the grids need more.
    m_sources->setMinimumWidth(std::max(twips(3615), widthShowingAllColumns(*m_sources)));
    m_results->setMinimumWidth(std::max(twips(4800), widthShowingAllColumns(*m_results)));
    // The new minimum widths must go through the layout first, or minimumSizeHint() would still
    // give the old width.
    layout()->activate();
    widenMdiWindow(this, minimumSizeHint().width());
}

void PyramidWindow::resetResultList(int rows)
{
    m_results->clearContents();
    m_results->setRowCount(rows);
}

bool PyramidWindow::editQuota(int key, const QString &text)
{
    const int row = m_sources->currentRow();
    // Keys count only in the quota column of a row with a real source; on the placeholder row they
    // go on to the grid. Past this test the quota cell exists, since listSources() sets all three
    // cells of a row.
    if (m_sources->currentColumn() != QuotaColumn || row < 0 || cellText(m_sources, row, CodeColumn).size() != 4)
        return false;
    QTableWidgetItem *cell = m_sources->item(row, QuotaColumn);
    const QString quota = cell->text();
    // isDigit() also accepts digits of other scripts; the limit of 128 leaves just 0 to 9.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        // The first digit replaces an empty or zero quota, later ones are appended up to three: 0,
        // then 1, 2, 5 gives 125. A fourth digit is taken but changes nothing.
        if (SequentialText::numericValue(quota).value_or(0) == 0)
            cell->setText(text);
        else if (quota.size() < 3)
            cell->setText(quota + text);
        return true;
    }
    switch (key) {
    case Qt::Key_Delete:
        cell->setText(QString());
        return true;
    case Qt::Key_Backspace:
        // Going back from 125 gives 12, 1 and then 0, where it stays. Delete empties the cell
        // instead; makeFile() counts both as 0.
        cell->setText(quota.size() < 2 ? QStringLiteral("0") : quota.chopped(1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes down the quotas and from the last row to the code box.
        if (row + 1 < m_sources->rowCount()) {
            m_sources->setCurrentCell(row + 1, QuotaColumn);
        } else {
            m_code->setFocus();
        }
        return true;
    default:
        return false;
    }
}

bool PyramidWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_sources && editQuota(key->key(), key->text()))
            return true;
        if (watched == m_code && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter is swallowed at any length but starts the make only with a full code. Focus
            // leaves the box before the click; makeFile() brings it back when the target is
            // refused or the overwrite declined.
            if (m_code->text().size() == 4) {
                m_results->setFocus();
                m_makeButton->click();
            }
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void PyramidWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_infoButton->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

void PyramidWindow::showHelp()
{
    m_main.showInfo(m_main.catalogue().message(1212));
    m_main.infoWindow()->setFocus();
}

// Every stop reason returns before the result grid is filled, so an earlier result stays on view;
// only SourcesGone clears it, by listing the sources again. The focus set on the way out points to
// what the user can change next.
void PyramidWindow::makeFile()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    const QString code = m_code->text();
    // The Make File button gets here with a code of any length, so the test made for Enter is
    // needed again.
    if (code.size() != 4) {
        prompter.beep();
        m_code->setFocus();
        return;
    }
    QList<Pyramid::Quota> rows;
    for (int row = 0; row < m_sources->rowCount(); ++row) {
        // Each row goes along, also one without a quota, which counts as 0, and the placeholder
        // row with its empty code; nothing is filtered out here.
        const double quota = SequentialText::numericValue(cellText(m_sources, row, QuotaColumn)).value_or(0);
        rows.append(Pyramid::Quota{cellText(m_sources, row, CodeColumn).left(4).toUpper(),
                                   cellText(m_sources, row, NameColumn), int(quota)});
    }

    OtherTournaments folder(m_main.context().dataFolder, m_main.context().codec);
    // The main window may have no session; the folder then works without the session's lock
    // factory.
    if (m_main.session() != nullptr)
        folder.setLockFactory(m_main.session()->lockFactory());
    const auto confirmOverwrite = [&] {
        // Only Ok lets the run go on to overwrite; any other answer counts as a refusal.
        return prompter.message(765, c.message(765), Prompter::Icon::Exclamation, Prompter::Buttons::OkCancel, {},
                                Prompter::Answer::Cancel) == Prompter::Answer::Ok;
    };
    Pyramid::Run run;
    {
        // The block ends the busy cursor's life before the messages below are shown.
        BusyCursor busy;
        run = Pyramid(folder).make(code, rows, confirmOverwrite, PlayerCapacity,
                                   openElsewhereQuestions(m_main.session(), prompter, c));
    }
    switch (run.stop) {
    case Pyramid::Stop::TargetRefused:
        prompter.message(OtherTournaments::targetRefusalNumber(run.failure),
                         OtherTournaments::targetRefusalText(run.failure, c), Prompter::Icon::Exclamation);
        m_code->setFocus();
        return;
    case Pyramid::Stop::Declined:
        m_code->setFocus();
        return;
    case Pyramid::Stop::SourcesGone:
        // The list follows the data folder as it is now; what was typed for
        // the sources still there stays.
        prompter.beep();
        prompter.message(0, OvertakenWork::pyramidSourcesGone(run.failure.detail, m_main.context().language == 2),
                         Prompter::Icon::Exclamation);
        listSources();
        m_sources->setFocus();
        return;
    case Pyramid::Stop::TooFewSources:
    case Pyramid::Stop::TooManyPlayers:
        prompter.beep();
        prompter.message(run.failure.messageNumber, c.message(run.failure.messageNumber), Prompter::Icon::Exclamation);
        // Both reasons depend on the quotas, so focus goes to the source grid.
        m_sources->setFocus();
        return;
    case Pyramid::Stop::WriteFailed:
        // A target held elsewhere can also show up only at the write. It gets the wording of a
        // refused target, but focus stays where it is.
        if (run.failure.messageNumber == OtherTournaments::TargetHeldElsewhere) {
            prompter.beep();
            prompter.message(OtherTournaments::targetRefusalNumber(run.failure),
                             OtherTournaments::targetRefusalText(run.failure, c), Prompter::Icon::Exclamation);
            return;
        }
        prompter.message(0, SaveMessages::preRegistrationsNotMade(run.failure, m_main.context().language == 2),
                         Prompter::Icon::Critical);
        return;
    case Pyramid::Stop::None:
        break;
    }

    const Pyramid::Outcome &outcome = run.outcome;
    // The rows must exist before setItem() can fill them.
    resetResultList(int(outcome.lines.size()));
    for (int row = 0; row < outcome.lines.size(); ++row) {
        const Pyramid::ResultLine &line = outcome.lines[row];
        m_results->setItem(row, 0, item(line.tournament));
        m_results->setItem(row, 1, item(line.player));
        m_results->setItem(row, 2, item(line.points, Qt::AlignCenter));
    }
    // The columns get their final widths first, because fitGrids() measures them to size the grids
    // and the window.
    widenColumnsToContents(*m_results);
    fitGrids();
    if (outcome.records.isEmpty()) {
        prompter.message(1211, c.message(1211), Prompter::Icon::Information);
    } else {
        // The count is of the records, not of the lines shown in the grid. With 24 records the
        // text is 24 followed directly by message 311, and a reduced outcome adds message 755
        // after a line break and warns instead of informs.
        const QString text = QString::number(outcome.records.size()) + c.message(311);
        if (outcome.reduced)
            prompter.message(755, text + QLatin1Char('\r') + c.message(755), Prompter::Icon::Exclamation);
        else
            prompter.message(311, text, Prompter::Icon::Information);
    }
    m_results->resizeRowsToContents();
    if (m_results->rowCount() > 0)
        m_results->setCurrentCell(0, 0);
    m_results->setFocus();
}

void PyramidWindow::closeEvent(QCloseEvent *event)
{
    // The help text opened from here goes away together with this window.
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
