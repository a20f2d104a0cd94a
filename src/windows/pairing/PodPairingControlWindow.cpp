/*
 * Lists the current round's tables pod by pod, with the active players left over, and draws one
 * chosen pod again on request. prepare() sets the scroll bar and the button from the records,
 * fill() rebuilds the list and the grid, and choosePod() marks one pod's rows, so fill() has to
 * run before choosePod(). The pod box links the parts: the scroll bar writes it through
 * choosePod(), and repairPod() takes its pod from there. After a successful repair the grid is
 * read again from the session.
 */
#include "windows/pairing/PodPairingControlWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/SortedList.h"
#include "pairing/PodPairer.h"
#include "pairing/PodRepair.h"
#include "ports/RandomSource.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/GridColumns.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace scv {

PodPairingControlWindow::PodPairingControlWindow(TournamentSession &session, Prompter &prompter,
                                                 const MessageCatalogue &catalogue, RandomSource &random,
                                                 QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue), m_random(random)
{
    setObjectName(QStringLiteral("frmPbyPod"));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    setWindowTitle(m_catalogue.menuCaption(93));
    resize(twips(9180), twips(5475));
    auto *layout = new QGridLayout(this);
    auto *title = new QLabel(m_catalogue.message(807), this);
    title->setObjectName(QStringLiteral("Label2"));
    m_round = new QLabel(this);
    m_round->setObjectName(QStringLiteral("Label3"));
    m_free = new QListWidget(this);
    m_free->setObjectName(QStringLiteral("List1"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels({m_catalogue.message(805), m_catalogue.message(33), m_catalogue.message(34),
                                       m_catalogue.message(422), m_catalogue.message(33), m_catalogue.message(34),
                                       m_catalogue.message(422)});
    setDesignedColumnWidths(*m_grid, {350, 500, 2200, 500, 500, 2200, 520});
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A request that hits no cell, for instance below the last row, falls back to the current
    // cell. With no current row, which is -1, nothing opens.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &where) {
        const QModelIndex cell = m_grid->indexAt(where);
        if (cell.isValid())
            showPlayerDataAt(cell.row(), cell.column());
        else if (m_grid->currentRow() >= 0)
            showPlayerDataAt(m_grid->currentRow(), m_grid->currentColumn());
    });
    auto *podLabel = new QLabel(m_catalogue.message(805), this);
    podLabel->setObjectName(QStringLiteral("Label1"));
    m_podBox = new QLineEdit(this);
    m_podBox->setObjectName(QStringLiteral("Text1"));
    // Read-only, so the number changes through the scroll bar and choosePod(), not by the
    // keyboard.
    m_podBox->setReadOnly(true);
    m_podScroll = new QScrollBar(Qt::Vertical, this);
    m_podScroll->setObjectName(QStringLiteral("VScroll1"));
    m_repair = new QPushButton(captionIn(japanese, m_catalogue.message(1703), QStringLiteral("&Re-Pair")), this);
    m_repair->setObjectName(QStringLiteral("Command1"));
    m_info = new QPushButton(QStringLiteral("&Info"), this);
    m_info->setObjectName(QStringLiteral("Command2"));
    m_info->setToolTip(QStringLiteral("F1"));
    auto *hint = new QLabel(m_catalogue.message(1704), this);
    hint->setObjectName(QStringLiteral("Label5"));
    auto *under = new QLabel(m_catalogue.message(808), this);
    under->setObjectName(QStringLiteral("Label4"));
    layout->addWidget(title, 0, 0);
    layout->addWidget(m_round, 0, 1);
    layout->addWidget(m_grid, 1, 0, 6, 1);
    layout->addWidget(under, 7, 0);
    layout->addWidget(m_free, 1, 1);
    layout->addWidget(podLabel, 2, 1);
    layout->addWidget(m_podBox, 3, 1);
    layout->addWidget(m_podScroll, 1, 2, 3, 1);
    layout->addWidget(m_repair, 4, 1);
    layout->addWidget(m_info, 5, 1);
    layout->addWidget(hint, 6, 1);
    setClosedByEscape(true);
    connect(m_repair, &QPushButton::clicked, this, &PodPairingControlWindow::repairPod);
    // The writer is looked up at each click, so it may be set after the window is built.
    connect(m_info, &QPushButton::clicked, this, [this] {
        if (m_writeInfo)
            m_writeInfo(m_catalogue.message(1713));
    });
    connect(m_podScroll, &QScrollBar::valueChanged, this, &PodPairingControlWindow::choosePod);
    // Comes last because it fills the widgets made above. The scroll bar is connected by now, so
    // setting its range can already call choosePod().
    prepare();
}

void PodPairingControlWindow::prepare()
{
    const TournamentData &d = m_session.data();
    const RoundStatus &rs = d.roundStatus;
    // Japanese puts the number before the word for the round, the other languages put it after.
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        m_round->setText(QString::number(rs.currentRound) + QLatin1Char(' ') + m_catalogue.message(41));
    else
        m_round->setText(m_catalogue.message(41) + QString::number(rs.currentRound));
    const bool pods = d.pods.count() > 0;
    m_podScroll->setEnabled(pods);
    // Five pods give the range 1 to 5. Without pods the bar is disabled and keeps the placeholder
    // range 0 to 1.
    m_podScroll->setRange(pods ? 1 : 0, pods ? d.pods.count() : 1);
    // A pod may be drawn again only while the current round is neither completed nor the round
    // that results are recorded for.
    m_repair->setEnabled(pods && rs.roundsCompleted != rs.currentRound && rs.resultsRound != rs.currentRound);
    fill();
    // Called directly because the scroll bar signals only a changed value, and a signal sent by
    // setRange() came before fill() had built the rows.
    choosePod(m_podScroll->value());
}

void PodPairingControlWindow::showRecords()
{
    // prepare() ends in choosePod(), which overwrites the box, so its text is kept here and put
    // back afterwards.
    const QString typed = m_podBox->text();
    prepare();
    m_podBox->setText(typed);
}

void PodPairingControlWindow::fill()
{
    const TournamentData &d = m_session.data();
    const int round = d.roundStatus.currentRound;
    m_free->clear();
    m_free->addItem(m_catalogue.message(804));
    m_free->addItem(QString());
    m_grid->clearContents();
    m_grid->setRowCount(0);
    // Before the first round, or for a round outside the match table, the grid stays empty and the
    // list holds just its heading.
    if (round < 1 || round > d.matches.roundCount())
        return;
    // Two players fill a table, so 17 players need at most 8 tables, and never more than the match
    // table holds.
    const int tables = std::min(d.playerCount() / 2, d.matches.tableCount());
    // Indexed by player number from 1; slot 0 is unused.
    std::vector<bool> placed(std::size_t(d.playerCount()) + 1, false);
    SortedList order;
    for (int t = 1; t <= tables; ++t) {
        const int a = d.matches.value(round, MatchTable::PlayerA, t);
        const int b = d.matches.value(round, MatchTable::PlayerB, t);
        // Both numbers must be real players before they index placed and the player records below.
        if (!d.matches.isUsed(round, t) || a < 1 || b < 1 || a > d.playerCount() || b > d.playerCount())
            continue;
        placed[std::size_t(a)] = placed[std::size_t(b)] = true;
        const auto number = [](int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); };
        // The key is built to be read in descending order. With 5 pods, pod 1 gets 0005 and pod 5
        // gets 0001, so pod 1 comes first; within a pod the higher points of A lead, then those of
        // B, then the higher number of B. The zero padding makes text order agree with number
        // order.
        order.add(number(d.pods.count() - d.players[a].podNumber + 1, 4) + number(d.players[a].points, 3) +
                      number(d.players[b].points, 3) + number(b, 4),
                  t);
    }
    bool anyFree = false;
    for (int n = 1; n <= d.playerCount(); ++n) {
        if (d.players[n].status != PlayerStatus::Active || placed[std::size_t(n)] ||
            d.schedule.opponent(round, n) == ByeOpponent)
            continue;
        m_free->addItem(QString::number(n).rightJustified(4, QLatin1Char(' ')) + QLatin1Char(' ') +
                        d.players[n].displayName);
        anyFree = true;
    }
    // Tells the user that nobody is free, instead of leaving a bare heading.
    if (!anyFree)
        m_free->addItem(m_catalogue.message(205));
    // Counts the tables accepted above, which can be fewer than tables because unused ones were
    // skipped.
    m_grid->setRowCount(order.count());
    for (int row = 0; row < order.count(); ++row) {
        // The sorted list counts from 1, the grid rows from 0.
        const int t = order.itemDataDescending(row + 1);
        const int a = d.matches.value(round, MatchTable::PlayerA, t);
        const int b = d.matches.value(round, MatchTable::PlayerB, t);
        const QString cells[] = {QString::number(d.players[a].podNumber), QString::number(a), d.players[a].displayName,
                                 QString::number(d.players[a].points),    QString::number(b), d.players[b].displayName,
                                 QString::number(d.players[b].points)};
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Columns 2 and 5 hold the names and keep the default alignment; the numbers are
            // centred.
            if (c != 2 && c != 5)
                item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(row, c, item);
        }
    }
    // The window is as wide as all seven columns need.
    widenColumnsToContents(*m_grid);
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
}

void PodPairingControlWindow::choosePod(int pod)
{
    // Set before the search, so a pod without tables in this round is still the chosen one.
    m_podBox->setText(QString::number(pod));
    m_grid->clearSelection();
    int first = -1;
    int last = -1;
    // fill() sorts by the pod of player A, the same number column 0 shows, so a pod's rows lie
    // together and the first and last row describe them all.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->item(row, 0) != nullptr && m_grid->item(row, 0)->text() == QString::number(pod)) {
            first = first < 0 ? row : first;
            last = row;
        }
    }
    if (first < 0)
        return;
    m_grid->scrollToItem(m_grid->item(first, 0), QAbstractItemView::PositionAtTop);
    // Rows 4 to 7 of a pod are marked in columns 1 to 6; the pod column stays unmarked.
    m_grid->setRangeSelected(QTableWidgetSelectionRange(first, 1, last, 6), true);
}

void PodPairingControlWindow::showPlayerDataAt(int row, int column)
{
    // Columns 1 to 3 are player A's, 4 to 6 player B's.
    const int numberColumn = column <= 3 ? 1 : 4;
    const QTableWidgetItem *number = m_grid->item(row, numberColumn);
    const QTableWidgetItem *name = m_grid->item(row, numberColumn + 1);
    if (number == nullptr || name == nullptr || name->text().isEmpty() || !m_showPlayerData)
        return;
    // Text that is no number becomes 0 and fails the range check.
    const int player = number->text().toInt();
    if (player >= 1 && player <= m_session.data().playerCount())
        m_showPlayerData(player);
}

void PodPairingControlWindow::repairPod()
{
    // These windows are asked to unload before the pairing changes.
    m_session.requestUnload({QStringLiteral("vis_sp"), QStringLiteral("search"), QStringLiteral("frmM1"),
                             QStringLiteral("frmM2"), QStringLiteral("freepair4")});
    const TournamentData &d = m_session.data();
    if (d.pods.count() < 1) {
        m_prompter.beep();
        m_prompter.message(PodPairingMessage::NoValidPods, m_catalogue.message(PodPairingMessage::NoValidPods),
                           Prompter::Icon::Exclamation);
        return;
    }
    const int pod = m_podBox->text().toInt();
    // Only a notice: the repair is still tried for a pod with one active player.
    if (activePlayersInPod(d, pod) == 1)
        m_prompter.message(1573, onePlayerPodNotice(pod, m_catalogue.language()), Prompter::Icon::Information);
    // Seeding from the time lets a repeated command start from a different seed.
    m_random.reseed(std::uint64_t(QDateTime::currentMSecsSinceEpoch()));
    const Result<std::vector<PodPairingPlan::Table>> tables = repairPodAndSave(m_session, m_random, pod);
    if (!tables) {
        m_prompter.beep();
        const Failure &failure = tables.failure();
        // Number 0 marks a failure to save, which has its own text; any other number is a
        // catalogue message.
        if (failure.messageNumber == 0)
            m_prompter.message(0, m_session.notSavedText(failure), Prompter::Icon::Critical);
        else
            m_prompter.message(failure.messageNumber, m_catalogue.message(failure.messageNumber),
                               Prompter::Icon::Exclamation);
        return;
    }
    // The top visible row is noted before fill() empties the grid; it is -1 when no row is there.
    const int top = m_grid->rowAt(0);
    fill();
    choosePod(m_podBox->text().toInt());
    // choosePod() has scrolled to the pod, so the view is moved back to where the user had it. The
    // row may be gone if the new grid is shorter, hence the test for an item.
    if (top >= 0 && m_grid->item(top, 0) != nullptr)
        m_grid->scrollToItem(m_grid->item(top, 0), QAbstractItemView::PositionAtTop);
}

void PodPairingControlWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_info->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

void PodPairingControlWindow::closeEvent(QCloseEvent *event)
{
    // An empty text closes the Info window, so the help does not outlast this window.
    if (m_writeInfo)
        m_writeInfo(QString());
    FormBase::closeEvent(event);
}

} // namespace scv
