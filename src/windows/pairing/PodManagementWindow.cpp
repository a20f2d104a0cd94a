/*
 * Edits the seating of the draft pods by hand, in a grid of eight rows per pod beside a list of
 * free players. PodManagement holds the pods and does the changes; this window turns clicks, drags
 * and double-clicks into calls on it and then redraws everything with refill(). Grid rows are
 * turned into pod and seat by seatOfRow(), so refill() and that function must agree on the row
 * layout. Edits stay unsaved until save(), which is why closing runs through confirmClose().
 */
#include "windows/pairing/PodManagementWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "pairing/PodManagement.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/GridColumns.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace scv {

namespace {
// Grid columns that the code addresses by meaning; they must match the header labels, the column
// widths and what refill() writes.
constexpr int SeatColumn = 1;
constexpr int NameColumn = 2;
constexpr int NumberColumn = 5;
constexpr int MarkColumn = 6;
} // namespace

PodManagementWindow::PodManagementWindow(TournamentSession &session, Prompter &prompter,
                                         const MessageCatalogue &catalogue, RandomSource &random, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue),
      m_management(std::make_unique<PodManagement>(session, prompter, catalogue, random))
{
    setObjectName(QStringLiteral("frmFreepod"));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    const auto designed = [this, japanese](const char *english, int message) {
        return captionIn(japanese, m_catalogue.message(message), QString::fromLatin1(english));
    };
    setWindowTitle(m_catalogue.menuCaption(94));
    resize(twips(7755), twips(7000));
    auto *layout = new QGridLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setColumnCount(8);
    // Without spread codes the column stays in the grid with an empty heading, so the numbers of
    // the columns after it do not shift.
    const bool codes = m_session.data().header.spreadCodes == 1;
    m_grid->setHorizontalHeaderLabels({m_catalogue.message(805), QString(), m_catalogue.message(34),
                                       codes ? m_catalogue.message(1327) : QString(), m_catalogue.message(422),
                                       QStringLiteral("#"), QStringLiteral("Re-P"), QStringLiteral("A-bye")});
    setDesignedColumnWidths(*m_grid, {300, 350, 2200, 600, 500, 500, 500, 500});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of a table arrive at its viewport, so the filter for the drags belongs there
    // and not on the grid itself.
    m_grid->viewport()->installEventFilter(this);
    m_free = new QListWidget(this);
    m_free->setObjectName(QStringLiteral("List1"));
    auto *freeLabel = new QLabel(m_catalogue.message(919), this);
    freeLabel->setObjectName(QStringLiteral("Label3"));
    freeLabel->setWordWrap(true);
    m_podNumber = new QLineEdit(QStringLiteral("1"), this);
    m_podNumber->setObjectName(QStringLiteral("Text1"));
    m_podNumber->setMaxLength(2);
    m_podScroll = new QScrollBar(Qt::Vertical, this);
    m_podScroll->setObjectName(QStringLiteral("VScroll1"));
    auto *podLabel = new QLabel(m_catalogue.message(920), this);
    podLabel->setObjectName(QStringLiteral("Label2"));
    podLabel->setWordWrap(true);
    m_spreadCode = new QCheckBox(designed("&Use Spread Code", 1225), this);
    m_spreadCode->setObjectName(QStringLiteral("Check1"));
    m_spreadCode->setToolTip(m_catalogue.message(1231));
    m_spreadCode->setVisible(codes);
    m_spreadCode->setChecked(codes);
    auto button = [&](const char *name, const char *english, int caption, const QString &tip) {
        auto *b = new QPushButton(designed(english, caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    QPushButton *make = button("Command6", "&Make New Pods", 922, m_catalogue.message(1227));
    QPushButton *discard = button("Command5", "&Discard changes", 923, m_catalogue.message(1228));
    QPushButton *add = button("Command4", "&Add Pod", 921, m_catalogue.message(1226));
    QPushButton *verify = button("Command3", "&Verify Pods", 924, m_catalogue.message(1229));
    QPushButton *save = button("Command1", " &Save Pods", 925, m_catalogue.message(1230));
    m_info = button("Command7", "&Info", 1013, QStringLiteral("F1"));
    m_cancel = button("Command2", "&Cancel", 650, m_catalogue.message(1197));
    layout->addWidget(m_grid, 0, 0, 9, 1);
    layout->addWidget(freeLabel, 0, 1);
    layout->addWidget(m_free, 1, 1);
    layout->addWidget(podLabel, 2, 1);
    auto *podChoice = new QHBoxLayout;
    podChoice->addWidget(m_podNumber);
    podChoice->addWidget(m_podScroll);
    layout->addLayout(podChoice, 3, 1);
    layout->addWidget(m_spreadCode, 4, 1);
    auto *buttons = new QGridLayout;
    QPushButton *all[] = {make, discard, add, verify, save, m_info, m_cancel};
    // Two buttons to a row: the seventh, Cancel, has index 6 and lands in row 3, column 0.
    for (int i = 0; i < 7; ++i)
        buttons->addWidget(all[i], i / 2, i % 2);
    layout->addLayout(buttons, 5, 1, 4, 1);
    setExitButton(m_cancel);

    // The handlers capture this reference, which stands for the object owned by m_management; that
    // object must not be replaced while the window lives.
    PodManagement &m = *m_management;
    connect(make, &QPushButton::clicked, this, [this, &m] {
        m.makeNewPods(m_spreadCode->isChecked());
        refill();
    });
    connect(discard, &QPushButton::clicked, this, [this, &m] {
        m.discard();
        refill();
    });
    connect(add, &QPushButton::clicked, this, [this, &m] {
        // Points the pod number at the pod just added, so the next double-click in the free list
        // seats a player there. With 5 pods after the call the box shows 5.
        if (m.addPod())
            m_podNumber->setText(QString::number(int(m.pods().size())));
        refill();
    });
    connect(verify, &QPushButton::clicked, this, [this, &m] {
        m.verify();
        refill();
    });
    connect(save, &QPushButton::clicked, this, [this, &m] {
        // The window closes only after a successful save; otherwise it stays open with the pods
        // redrawn.
        if (m.save())
            close();
        else
            refill();
    });
    connect(m_info, &QPushButton::clicked, this, [this] {
        if (m_writeInfo)
            m_writeInfo(m_catalogue.message(911));
    });
    connect(m_cancel, &QPushButton::clicked, this, [this, &m] {
        if (!m.mayClose())
            return;
        // The window's own Cancel drops what was not saved, as it says.
        const QPointer<PodManagementWindow> self(this);
        // The user has already been asked by mayClose() above, so the flag lets confirmClose()
        // pass without asking about saving.
        m_dropAgreed = true;
        close();
        // Closing may delete this window, so the member is touched only if the guard still points
        // to it. If the close was refused, the flag has to fall again, or a later close would drop
        // edits unasked.
        if (!self.isNull())
            m_dropAgreed = false;
    });
    connect(m_free, &QListWidget::itemDoubleClicked, this, [this, &m](QListWidgetItem *item) {
        bool ok = false;
        const int pod = m_podNumber->text().toInt(&ok);
        // Only text that is no whole number stops here; a number goes to assign() as typed,
        // whether or not such a pod exists.
        if (!ok) {
            m_prompter.beep();
            m_podNumber->setFocus();
            return;
        }
        m.assign(item->data(Qt::UserRole).toInt(), pod);
        refill();
    });
    returnActsAsDoubleClick(m_free);
    // A right click on a seat frees it, except in the name column, which leads to the player's
    // data. The point is in viewport coordinates, as rowAt() and columnAt() expect.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, &m](const QPoint &where) {
        const int row = m_grid->rowAt(where.y());
        int pod = 0;
        int seat = 0;
        if (m_grid->columnAt(where.x()) == NameColumn) {
            // A name shows that player's data; an empty seat opens the Player
            // Data window empty, to search it for any player.
            const QTableWidgetItem *number = row >= 0 ? m_grid->item(row, NumberColumn) : nullptr;
            // An empty seat has no item in the number column and so gives 0, as does a click below
            // the last row.
            const int player = number != nullptr ? number->text().toInt() : 0;
            if (m_showPlayerData)
                m_showPlayerData(player >= 1 && player <= m_session.data().playerCount() ? player : 0);
            return;
        }
        if (!seatOfRow(row, pod, seat)) {
            m_prompter.beep();
            return;
        }
        m.release(pod, seat);
        refill();
    });
    connect(m_podScroll, &QScrollBar::valueChanged, this, &PodManagementWindow::showPodByNumber);
    // The pods must be loaded before refill() can draw them; the connections already exist by
    // then, and refill() mutes the scroll bar itself.
    m.open();
    refill();
}

// Pod 3 starts at row 16. The number is shown even if there is no such pod; the grid scrolls only
// when that row exists and has an item in the first column.
void PodManagementWindow::showPodByNumber(int pod)
{
    m_podNumber->setText(QString::number(pod));
    const int row = 8 * (pod - 1);
    if (pod >= 1 && row < m_grid->rowCount() && m_grid->item(row, 0) != nullptr)
        m_grid->scrollToItem(m_grid->item(row, 0), QAbstractItemView::PositionAtTop);
}

// Defined here because PodManagement is a complete type at this point, which destroying it through
// its smart pointer requires.
PodManagementWindow::~PodManagementWindow() = default;

void PodManagementWindow::showRecords()
{
    // The pods are matched to the changed records first, so that refill() draws the new state.
    m_management->followRecords();
    refill();
}

// Turns a grid row into pod and seat, both counted from 1: row 19 is pod 3, seat 4. False, with
// pod and seat untouched, for a row below 0, for the spare row after the last pod and while the
// pods have no numbers.
bool PodManagementWindow::seatOfRow(int row, int &pod, int &seat) const
{
    if (row < 0 || !m_management->hasNumberedPods() || row >= int(m_management->pods().size()) * 8)
        return false;
    pod = row / 8 + 1;
    seat = row % 8 + 1;
    return true;
}

// Rebuilds the grid, the scroll range and the free list from PodManagement, keeping nothing of the
// old contents. Handlers call it after a change instead of altering single cells.
void PodManagementWindow::refill()
{
    const PodManagement &m = *m_management;
    const TournamentData &d = m_session.data();
    const int pods = int(m.pods().size());
    // One spare row follows the seats: 3 numbered pods give 25 rows, of which the last belongs to
    // no seat.
    const int rows = m.hasNumberedPods() ? 8 * pods + 1 : m.emptyRows() + 1;
    m_grid->clearContents();
    m_grid->setRowCount(rows);
    auto set = [this](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        if (column != NameColumn)
            item->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(row, column, item);
    };
    for (int pod = 1; m.hasNumberedPods() && pod <= pods; ++pod) {
        for (int seat = 1; seat <= 8; ++seat) {
            const int row = 8 * (pod - 1) + seat - 1;
            if (seat == 1)
                set(row, 0, QString::number(pod));
            set(row, SeatColumn, QString::number(m.seatNumber(pod, seat)));
            const int p = m.pods()[std::size_t(pod - 1)][std::size_t(seat - 1)];
            // An empty seat keeps only its pod and seat number; without an item in the number
            // column, a right click on its name finds no player.
            if (p < 1 || p > d.playerCount())
                continue;
            // The last column is marked if the awarded byes reach the round after the completed
            // ones: with 3 rounds completed, 4 is marked and 3 is not.
            const PlayerRecord &player = d.players[p];
            set(row, NameColumn, player.displayName);
            set(row, 3, d.header.spreadCodes == 1 ? player.code.toUpper() : QString());
            set(row, 4, QString::number(player.points));
            set(row, NumberColumn, QString::number(p));
            set(row, MarkColumn, m.marked(pod, seat) ? QStringLiteral("X") : QString());
            set(row, 7, player.awardedByes >= d.roundStatus.roundsCompleted + 1 ? m_catalogue.message(178) : QString());
        }
    }
    {
        // Changing the range can move the value, and the signal would then overwrite the pod
        // number the user typed.
        const QSignalBlocker quiet(m_podScroll);
        m_podScroll->setRange(1, std::max(pods, 1));
        m_podScroll->setEnabled(m.hasNumberedPods());
    }
    // The window is as wide as all eight columns need.
    widenColumnsToContents(*m_grid);
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
    m_free->clear();
    for (int player : m.freePlayers()) {
        auto *item = new QListWidgetItem(m.freeItemText(player), m_free);
        // The double-click handler reads the player number from here, so the displayed text can
        // have any form.
        item->setData(Qt::UserRole, player);
    }
}

// A drag in the "Re-P" column exchanges a marked player with one of another
// pod; a drag in the seat column exchanges two seat numbers inside a pod.
bool PodManagementWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressedColumn = m_grid->columnAt(int(mouse->position().x()));
        // A row of -1 means that no drag is under way: another button or another column started
        // it, or no row was hit.
        m_pressedRow =
            mouse->button() == Qt::LeftButton && (m_pressedColumn == MarkColumn || m_pressedColumn == SeatColumn)
                ? m_grid->rowAt(int(mouse->position().y()))
                : -1;
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease && m_pressedRow >= 0) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int row = m_grid->rowAt(int(mouse->position().y()));
        int podA = 0, seatA = 0, podB = 0, seatB = 0;
        // The column of the press decides which exchange is made; the column of the release does
        // not matter. Releasing on the same row or outside the seats changes nothing, and the grid
        // is redrawn only if the exchange was made.
        if (row != m_pressedRow && seatOfRow(m_pressedRow, podA, seatA) && seatOfRow(row, podB, seatB) &&
            (m_pressedColumn == MarkColumn ? m_management->exchangeMarked(podA, seatA, podB, seatB)
                                           : m_management->exchangeSeatNumbers(podA, seatA, podB, seatB)))
            refill();
        m_pressedRow = -1;
    }
    // The events are passed on and not swallowed, so the grid still handles its own selection.
    return FormBase::eventFilter(watched, event);
}

bool PodManagementWindow::holdsUnsavedWork() const
{
    return m_management->isEdited();
}

// Returns whether the window may go. It asks only while a tournament is open and the pods are
// edited; if the user wants the work saved and the save fails, false keeps the window and its
// edits.
bool PodManagementWindow::confirmClose()
{
    if (m_dropAgreed || !m_session.isOpen() || !m_management->isEdited())
        return true;
    if (!savesWorkAtClosing(m_prompter, m_catalogue))
        return true; // the pods go with the window, nothing written
    if (m_management->save())
        return true;
    refill();
    return false;
}

void PodManagementWindow::closeEvent(QCloseEvent *event)
{
    // The closings of the tournament and the program have asked already,
    // before any window closed.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // Done only once the closing is settled, so a refused close leaves the help text on screen.
    if (m_writeInfo)
        m_writeInfo(QString());
    FormBase::closeEvent(event);
}

void PodManagementWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 takes the same way as a click on "&Info" and does not reach the base class.
    if (event->key() == Qt::Key_F1) {
        m_info->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

} // namespace scv
