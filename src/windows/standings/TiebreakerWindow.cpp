/*
 * Shows how the tiebreakers of one player or team come about, as a grid made by
 * explainWinPercentage or explainRatios according to the window's kind. The number box holds the
 * competitor shown: explain writes it there and clicks the hidden button, showExplanation checks
 * it through subject, and fillGrid builds the grid. Changes to the records arrive through
 * showChange and showRecords, which fill the grid again for the same number and keep the scroll
 * position. The tournament is held by reference, so each filling reads it as it stands then. The
 * view set by setView must be in place before explain, as the win percentage grid is computed for
 * it.
 */
#include "windows/standings/TiebreakerWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/NameChange.h"
#include "files/RecordsChange.h"
#include "files/TournamentData.h"
#include "standings/TiebreakerExplanation.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

TiebreakerWindow::TiebreakerWindow(Kind kind, const TournamentData &tournament, const MessageCatalogue &catalogue,
                                   QWidget *parent)
    : FormBase(parent), m_kind(kind), m_data(tournament), m_catalogue(catalogue)
{
    const bool winPercentage = kind == Kind::WinPercentage;
    // TiebreakerOptionsWindow asks for these two names to be unloaded before it changes the point
    // values, so a rename has to be made there as well.
    setObjectName(winPercentage ? QStringLiteral("frmTie2") : QStringLiteral("frmTie1"));
    const bool japanese = catalogue.language() > 1;
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Text1"));
    m_number->setReadOnly(true);
    m_number->setMaxLength(winPercentage ? 4 : 3);
    QFont bold = m_number->font();
    bold.setBold(true);
    bold.setPointSize(12);
    m_number->setFont(bold);
    if (winPercentage)
        m_number->setAlignment(Qt::AlignCenter);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label2"));
    m_enter = new QPushButton(captionIn(japanese, catalogue.message(655), QStringLiteral("&Enter")), this);
    m_enter->setObjectName(QStringLiteral("Command1"));
    m_enter->setToolTip(QStringLiteral("Enter player number and press <Enter> or click this key"));
    // Never shown, but explain needs it: click() works on a hidden button as long as it is
    // enabled.
    m_enter->hide();
    m_exit = new QPushButton(captionIn(japanese, catalogue.message(652), QStringLiteral("E&xit")), this);
    m_exit->setObjectName(QStringLiteral("Command2"));
    auto *info = new QPushButton(captionIn(japanese, catalogue.message(1013), QStringLiteral("&Info")), this);
    info->setObjectName(QStringLiteral("Command3"));
    info->setToolTip(QStringLiteral("F1"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_number);
    top->addWidget(m_name, 1);
    if (winPercentage) {
        auto *hint = new QLabel(catalogue.message(808).trimmed(), this);
        hint->setObjectName(QStringLiteral("Label1"));
        top->addWidget(hint);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_enter);
    buttons->addStretch();
    buttons->addWidget(info);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(winPercentage ? twips(7350) : twips(6780), winPercentage ? twips(5085) : twips(4320));
    setCaption();

    // textChanged is also emitted for setText, which is how the name follows when explain sets the
    // number; the box is read only, so textEdited would not fire.
    connect(m_number, &QLineEdit::textChanged, this, &TiebreakerWindow::numberChanged);
    connect(m_enter, &QPushButton::clicked, this, &TiebreakerWindow::showExplanation);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(info, &QPushButton::clicked, this, &TiebreakerWindow::showInfo);
    setExitButton(m_exit);
    // Mouse presses over the cells go to the table's viewport and not to the table itself, so the
    // filter has to sit there.
    m_grid->viewport()->installEventFilter(this);
}

// Changes the view and the caption only; the grid keeps its old contents until explain or
// showRecords fills it again.
void TiebreakerWindow::setView(const StandingsRequest &view)
{
    m_view = view;
    setCaption();
}

// For rounds 2 to 4 the caption is message 191, message 421 in lower case and "2 - 4". The ratio
// window never names a range, as its explanation does not take the view.
void TiebreakerWindow::setCaption()
{
    QString caption = m_catalogue.message(191);
    if (m_kind == Kind::WinPercentage && m_view.kind == StandingsRequest::Kind::Range)
        caption += QLatin1Char(' ') + m_catalogue.message(421).toLower() + QLatin1Char(' ') +
                   QString::number(m_view.firstRound) + QStringLiteral(" - ") + QString::number(m_view.lastRound);
    setWindowTitle(caption);
}

int TiebreakerWindow::competitorCount() const
{
    return m_data.header.teamEvent == 1 ? m_data.teamCount() : m_data.playerCount();
}

void TiebreakerWindow::explain(int number)
{
    m_number->setText(QString::number(number));
    m_enter->click();
}

// Looks the name up by the number itself, so the range test must come before teams or players is
// indexed. A number out of range clears the name; text that is no whole number leaves it as it
// was.
void TiebreakerWindow::numberChanged()
{
    if (m_data.header.teamEvent == 1 && m_data.teamCount() == 0)
        return;
    bool numeric = false;
    const int n = m_number->text().trimmed().toInt(&numeric);
    if (!numeric)
        return;
    if (n < 1 || n > competitorCount()) {
        m_name->clear();
        return;
    }
    m_name->setText(m_data.header.teamEvent == 1 ? m_data.teams[n].name : m_data.players[n].displayName);
}

// The competitor the number box stands for, or 0 for none. The text is read as a real number and
// rounded, so "2.6" gives 3; with 8 competitors "12" gives 0, and so does text that is no number.
// The count is taken afresh each time, so a number can stop being valid when the tournament
// changes.
int TiebreakerWindow::subject() const
{
    if (m_data.header.teamEvent == 1 && m_data.teamCount() == 0)
        return 0;
    bool numeric = false;
    const double value = m_number->text().trimmed().toDouble(&numeric);
    const int n = qRound(value);
    return numeric && n >= 1 && n <= competitorCount() ? n : 0;
}

// With no valid number the grid stays as it is and the focus goes to the number box; after a
// filling it goes to the exit button.
void TiebreakerWindow::showExplanation()
{
    if (m_data.header.teamEvent == 1 && m_data.teamCount() == 0)
        return;
    const int n = subject();
    if (n == 0) {
        m_number->setFocus();
        return;
    }
    fillGrid(n, true);
    m_exit->setFocus();
}

// Keeps the old grid when the window is closed or the number no longer stands for a competitor.
void TiebreakerWindow::showRecords()
{
    const int n = subject();
    if (n == 0 || isClosed())
        return;
    // Called by hand because the name may have changed while the number has not, and then no
    // textChanged comes.
    numberChanged();
    // fillGrid clears and rebuilds the table, so the scroll positions are taken before it and put
    // back after it.
    const int top = m_grid->verticalScrollBar()->value();
    const int left = m_grid->horizontalScrollBar()->value();
    fillGrid(n, false);
    m_grid->verticalScrollBar()->setValue(top);
    m_grid->horizontalScrollBar()->setValue(left);
}

void TiebreakerWindow::showChange(const RecordsChange &given)
{
    // The explanation shows nothing of the tournament's name.
    const RecordsChange change = withoutNameChange(given, m_data);
    // A result of a round the explanation does not reach (the round being
    // played) changes nothing in it.
    if (change.isEmpty())
        return;
    if (!change.everything && change.onlyRoundCells()) {
        // The last round the explanation counts: a range ending at 4 gives 4, an earlier round
        // gives that round, and other views give the completed rounds. A change to round cells
        // that touches nothing up to there is skipped. For a range, only its end is tested, not
        // its first round.
        const int last = m_view.kind == StandingsRequest::Kind::Range          ? m_view.lastRound
                         : m_view.kind == StandingsRequest::Kind::EarlierRound ? m_view.round
                                                                               : m_data.roundStatus.roundsCompleted;
        if (!change.touchesRoundsUpTo(last))
            return;
    }
    showRecords();
}

// Rebuilds the whole table for competitor n, which callers have checked through subject.
// fromTheTop is true for a new explanation and false for a refresh, where showRecords restores the
// scrolling itself.
void TiebreakerWindow::fillGrid(int n, bool fromTheTop)
{
    ExplanationGrid grid;
    QList<int> widths;
    if (m_kind == Kind::WinPercentage) {
        grid = explainWinPercentage(m_data, m_catalogue, m_view, n).grid;
        const bool sanctionedTeam = m_data.header.teamEvent == 1 && m_data.header.sanctioned == 1;
        // Least column widths in twips, one for each column; the loop below stops at the shorter
        // of this list and the grid's columns.
        widths = {400, 1900, 950, 750, 900, sanctionedTeam ? 650 : 500, 500, sanctionedTeam ? 650 : 700};
    } else {
        grid = explainRatios(m_data, m_catalogue, n).grid;
        const bool ownPoints = m_data.header.matchPointSystem == 0;
        widths = {500, 1900, 700, 700, 700, 500, ownPoints ? 850 : 500, 700};
    }
    m_grid->clear();
    m_grid->setColumnCount(grid.columns);
    m_grid->setRowCount(grid.rowCount());
    for (int c = 0; c < grid.columns && c < widths.size(); ++c)
        m_grid->setColumnWidth(c, twips(widths[c]));
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            // The table takes ownership of each item, and clear() above deleted those of the
            // previous filling.
            auto *item = new QTableWidgetItem(grid.cell(r, c));
            if (c == 0 || c >= 2)
                item->setTextAlignment(Qt::AlignCenter);
            // The first two rows cannot be picked.
            if (r < 2)
                item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
            m_grid->setItem(r, c, item);
        }
    }
    // The designed widths are the least; a column grows to show its values
    // whole, and the window with it.
    int total = 0;
    for (int c = 0; c < grid.columns; ++c) {
        // The cast is needed because QTableView makes sizeHintForColumn protected while
        // QAbstractItemView has it public. The least widths must be set before this, since
        // columnWidth supplies the lower bound.
        m_grid->setColumnWidth(
            c, std::max(m_grid->columnWidth(c), static_cast<QAbstractItemView *>(m_grid)->sizeHintForColumn(c)));
        total += m_grid->columnWidth(c);
    }
    m_grid->resizeRowsToContents();
    // The columns, the scroll bar, both frame edges and whatever the window has beside the grid.
    // With columns of 500, a bar of 16, a frame of 1 and a window of 440 around a grid of 420,
    // this is 500 + 16 + 2 + 20 = 538, so 98 are missing. The window only grows here and is never
    // narrowed; with a parent, the parent is widened by the missing part instead.
    const int wanted = total + m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() +
                       (width() - m_grid->width());
    if (const int missing = wanted - width(); missing > 0) {
        if (QWidget *frame = parentWidget())
            frame->resize(frame->width() + missing, frame->height());
        else
            resize(wanted, height());
    }
    m_grid->clearSelection();
    m_grid->setRangeSelected(
        QTableWidgetSelectionRange(grid.selectionTop, grid.selectionLeft, grid.selectionBottom, grid.selectionRight),
        true);
    // Every cell got an item above, so the row has one in column 0 to scroll to.
    if (fromTheTop && grid.firstVisibleRow > 0)
        m_grid->scrollToItem(m_grid->item(grid.firstVisibleRow, 0), QAbstractItemView::PositionAtTop);
}

void TiebreakerWindow::showInfo()
{
    if (!m_hooks.showInfo)
        return;
    m_hooks.showInfo(m_kind == Kind::WinPercentage ? winPercentageInfoText(m_data, m_catalogue)
                                                   : ratioInfoText(m_data, m_catalogue));
}

bool TiebreakerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_kind == Kind::WinPercentage && watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // The first selected row, unless it is the tiebreaker row or holds no number.
        const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
        // Without a selection the current row serves, which is -1 when there is none; the test
        // below rejects that together with the last row.
        const int row = ranges.isEmpty() ? m_grid->currentRow() : ranges.first().topRow();
        if (row >= 0 && row < m_grid->rowCount() - 1) {
            const QTableWidgetItem *item = m_grid->item(row, 0);
            bool numeric = false;
            // numeric stays false for a cell without an item or with text that is no number, and
            // then no hook is called.
            const int number = item != nullptr ? item->text().trimmed().toInt(&numeric) : 0;
            if (numeric && m_hooks.showPlayerData)
                m_hooks.showPlayerData(number);
        }
        // The press is swallowed even when no number was found, so a right click does not move the
        // grid's selection.
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void TiebreakerWindow::keyPressEvent(QKeyEvent *event)
{
    // Only the bare key counts; F1 with a modifier goes on to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showInfo();
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}

void TiebreakerWindow::closeEvent(QCloseEvent *event)
{
    // Runs on each closing before the base class handles the event; without the hook nothing more
    // happens here.
    if (m_hooks.closeInfo)
        m_hooks.closeInfo();
    FormBase::closeEvent(event);
}

} // namespace scv
