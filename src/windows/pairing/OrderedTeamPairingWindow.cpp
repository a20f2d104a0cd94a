/*
 * Lists the round's team matches in a grid and lets the mouse rearrange them, with the rows
 * themselves held by the engine's OrderedTeamPairing. The event filter turns a left drag or a
 * right click into a swap on that working copy, and fillGrid() redraws from it after a successful
 * change. Nothing reaches the records until save() or the question on closing asks the engine to
 * save. Both of those treat a save overtaken by another window apart from other failures: the rows
 * were then taken afresh and are shown again, or the window goes if the round can no longer be
 * rearranged.
 */
#include "windows/pairing/OrderedTeamPairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "pairing/OrderedTeamPairing.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/FormFonts.h"
#include "windows/common/GridColumns.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace scv {

OrderedTeamPairingWindow::OrderedTeamPairingWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session),
      m_pairing(std::make_unique<OrderedTeamPairing>(session, mainWindow.prompter(), mainWindow.catalogue()))
{
    setObjectName(QStringLiteral("freepair5"));
    const MessageCatalogue &texts = m_main.catalogue();
    const bool japanese = texts.language() == MessageCatalogue::Japanese;
    setWindowTitle(japanese ? texts.menuCaption(99) : QStringLiteral("Ordered Team Pairing"));

    auto *layout = new QGridLayout(this);
    auto *roundCaption = new QLabel(japanese ? texts.message(41).trimmed() : QStringLiteral("Round"), this);
    roundCaption->setObjectName(QStringLiteral("Label3"));
    auto *round = new QLabel(QString::number(m_pairing->round()), this);
    round->setObjectName(QStringLiteral("Label2"));
    auto *hint = new QLabel(displayText(texts.message(260)), this);
    hint->setObjectName(QStringLiteral("Label1"));
    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("Label4"));
    layout->addWidget(roundCaption, 0, 0);
    layout->addWidget(round, 0, 1);
    layout->addWidget(hint, 0, 2);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels({texts.message(411), texts.message(780), texts.message(34), texts.message(422),
                                       texts.message(780), texts.message(34), texts.message(422)});
    setDesignedColumnWidths(*m_grid, {500, 500, 2200, 500, 500, 2200, 500});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Mouse events of the table arrive at its viewport, so the swaps are caught there and not on
    // the table.
    m_grid->viewport()->installEventFilter(this);
    // The headings take the interface's fonts only once the window is shown
    // (the Japanese ones are wider): the columns follow.
    m_grid->horizontalHeader()->installEventFilter(this);
    layout->addWidget(m_grid, 1, 0, 1, 4);
    layout->addWidget(m_warning, 2, 0, 1, 4);

    auto *saveButton =
        new QPushButton(captionIn(japanese, texts.message(814), QStringLiteral("&Save these team pairings")), this);
    saveButton->setObjectName(QStringLiteral("Command1"));
    saveButton->setToolTip(texts.message(1201));
    auto *exitButton = new QPushButton(captionIn(japanese, texts.message(652), QStringLiteral("E&xit")), this);
    exitButton->setObjectName(QStringLiteral("Command2"));
    exitButton->setToolTip(texts.message(1197));
    auto *infoButton = new QPushButton(captionIn(japanese, texts.message(1013), QStringLiteral("&Info")), this);
    infoButton->setObjectName(QStringLiteral("Command3"));
    infoButton->setToolTip(QStringLiteral("F1"));
    // As a shortcut of the button, F1 triggers the same clicked signal as the mouse does, and no
    // key handler is needed in this window.
    infoButton->setShortcut(QKeySequence(Qt::Key_F1));
    layout->addWidget(saveButton, 3, 0, 1, 2);
    layout->addWidget(exitButton, 3, 2);
    layout->addWidget(infoButton, 3, 3);
    setExitButton(exitButton);

    connect(saveButton, &QPushButton::clicked, this, &OrderedTeamPairingWindow::save);
    // Goes through close() so that leaving by the button meets the same question in closeEvent()
    // as closing the window by its frame.
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(infoButton, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(1161)); });

    fillGrid();
    resize(twips(7600), twips(5055));
    setFormFonts(this, session.context());
}

OrderedTeamPairingWindow::~OrderedTeamPairingWindow() = default;

bool OrderedTeamPairingWindow::isChanged() const
{
    return m_pairing->isChanged();
}

// Draws the rows from the working copy, but takes names and points from the session's records at
// the time of the call. That is why showRecords() can call it to pick up a changed team name
// without losing unsaved swaps.
void OrderedTeamPairingWindow::fillGrid()
{
    const TournamentData &d = m_session.data();
    const QList<OrderedTeamPairing::Row> &rows = m_pairing->rows();
    // The row count has to be set before the cells are filled, because the table accepts items
    // only within its current size.
    m_grid->setRowCount(int(rows.size()));
    const auto cell = [this](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        // Columns 2 and 5 hold the team names and stay left-aligned; the numbers are centred.
        if (column != 2 && column != 5)
            item->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(row, column, item);
    };
    for (int r = 0; r < rows.size(); ++r) {
        cell(r, 0, QString::number(r + 1));
        const OrderedTeamPairing::Row &row = rows[r];
        // A match needs both teams to be shown. If either is below 1, the row keeps its match
        // number and the other cells are blank.
        const bool shown = row.teamA >= 1 && row.teamB >= 1;
        for (int side = 0; side < 2; ++side) {
            const int team = side == 0 ? row.teamA : row.teamB;
            // The upper bound protects the lookups in d.teams. With 10 teams, a row of team 3
            // against team 12 shows team 3 and leaves the other side blank.
            const bool known = shown && team <= d.teamCount();
            // The two sides are laid out alike, three columns apart: side 0 fills columns 1, 2 and
            // 3, side 1 fills 4, 5 and 6.
            cell(r, 1 + 3 * side, known ? QString::number(team) : QString());
            cell(r, 2 + 3 * side, known ? d.teams[team].name : QString());
            cell(r, 3 + 3 * side, known ? QString::number(d.teams[team].points) : QString());
        }
    }
    fitColumns();
}

// The name columns are widened after the general pass, and the minimum width is computed last so
// that it includes the widened columns.
void OrderedTeamPairingWindow::fitColumns()
{
    // A team column is as wide as the longest name of the tournament's teams:
    // rearranging the matches never widens the window while it is in use.
    const TournamentData &d = m_session.data();
    QStringList names;
    for (int team = 1; team <= d.teamCount(); ++team)
        names << d.teams[team].name;
    widenColumnsToContents(*m_grid);
    for (int column : {2, 5})
        widenColumnForTexts(*m_grid, column, names);
    // Every column is shown side by side, without a sideways scroll bar.
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
}

// Remembers where a press began and acts on the release. Returning false passes the event on to
// the grid, which keeps its selection working; returning true ends it here.
bool OrderedTeamPairingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->horizontalHeader() && event->type() == QEvent::FontChange)
        fitColumns();
    if (watched != m_grid->viewport())
        return FormBase::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        // A press outside the cells stores -1, which keeps the following left release from
        // swapping anything.
        m_pressedRow = index.isValid() ? index.row() : -1;
        m_pressedColumn = index.isValid() ? index.column() : -1;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton) {
            if (!index.isValid())
                return false;
            // The engine counts matches from 1 and the grid from 0. The result tells whether the
            // sides were swapped, and without a swap there is nothing to redraw.
            if (m_pairing->swapHorizontally(index.row() + 1)) {
                fillGrid();
                // Marks the swapped match from column 1 to 6, leaving out the match number, which
                // did not move.
                m_grid->setRangeSelected(QTableWidgetSelectionRange(index.row(), 1, index.row(), 6), true);
            }
            return true;
        }
        // A left release swaps only when it ends on a different row from the one where the press
        // began, so a plain click changes nothing.
        if (mouse->button() == Qt::LeftButton && index.isValid() && m_pressedRow >= 0 && index.row() != m_pressedRow) {
            m_warning->clear();
            // The column where the drag began picks the side, whatever column it ends in: 0 to 3
            // mean team A, 4 to 6 team B. A drag from row 0, column 5 to row 2 calls
            // swapVertically(1, 3, true).
            const OrderedTeamPairing::Swap swap =
                m_pairing->swapVertically(m_pressedRow + 1, index.row() + 1, m_pressedColumn > 3);
            // The warning is copied whatever the outcome, so a swap that was not done can still
            // explain itself while the grid stays unchanged.
            m_warning->setText(m_pairing->warning());
            if (swap == OrderedTeamPairing::Swap::Done)
                fillGrid();
            // The drag itself selected the cells it crossed, and that selection would otherwise
            // stay on the grid after the swap.
            m_grid->clearSelection();
        }
        m_pressedRow = -1;
    }
    return false;
}

void OrderedTeamPairingWindow::save()
{
    const Status saved = m_pairing->save();
    // This failure is told apart by its message number and has no message box here: the fresh rows
    // and the warning line show what happened.
    if (!saved && saved.failure().messageNumber == OrderedTeamPairing::Overtaken) {
        showOvertaken();
        return;
    }
    if (!saved) {
        // Other failures carry their own text. The grid is not redrawn, and the window stays open
        // so that saving can be tried again.
        m_main.prompter().message(0, saved.failure().detail, Prompter::Icon::Critical);
        return;
    }
    fillGrid();
}

void OrderedTeamPairingWindow::showOvertaken()
{
    // The round as another window left it; when it is no longer one this
    // command rearranges, the window goes.
    if (OrderedTeamPairing::refusal(m_session)) {
        close();
        return;
    }
    m_warning->setText(m_pairing->warning());
    fillGrid();
}

bool OrderedTeamPairingWindow::confirmClose()
{
    // There is nothing to ask when no row was changed, when the tournament is no longer open to
    // save into, or when the main window is unloading its windows.
    if (!m_pairing->isChanged() || !m_session.isOpen() || m_main.isUnloadingWindows())
        return true;
    const MessageCatalogue &texts = m_main.catalogue();
    // Cancel does not mean "stay" here: an answer other than OK lets the window go, and the
    // unsaved rows go with it.
    if (m_main.prompter().message(828, texts.message(828), Prompter::Icon::Question, Prompter::Buttons::OkCancel, {},
                                  Prompter::Answer::Cancel) != Prompter::Answer::Ok)
        return true;
    const Status saved = m_pairing->save();
    if (!saved && saved.failure().messageNumber == OrderedTeamPairing::Overtaken) {
        // The rows could no longer apply and were taken afresh: the window
        // stays to show the round as it stands, unless nothing is left to show.
        if (OrderedTeamPairing::refusal(m_session))
            return true;
        m_warning->setText(m_pairing->warning());
        fillGrid();
        return false;
    }
    if (!saved) {
        // Nothing is lost: the window stays with its rows.
        m_main.prompter().message(0, saved.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    return true;
}

void OrderedTeamPairingWindow::closeEvent(QCloseEvent *event)
{
    // Repeats the conditions of confirmClose() so that mayClose() is consulted only while there
    // are changes that could still be saved.
    if (m_pairing->isChanged() && m_session.isOpen() && !m_main.isUnloadingWindows() && !mayClose()) {
        event->ignore();
        return;
    }
    // Reached only once leaving is settled, so a closing that was called off leaves the Info
    // window open.
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
