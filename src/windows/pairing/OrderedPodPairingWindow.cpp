/*
 * Shows one pod at a time in an eight-row grid and turns typing, scrolling and mouse drags into
 * calls on the engine's OrderedPodPairing. Input goes one way: a pod number reaches the engine
 * through enter(), a drag through the event filter, and refresh() then redraws the grid, pod box,
 * scroll bar and warning from the engine's state. Grid rows count from 0 while the engine's pair()
 * takes seats counted from 1. The constructor builds the widgets before it loads the pairing,
 * because the first refresh() writes into them. On closing, the engine may refuse, and the window
 * then stays with its state redrawn.
 */
#include "windows/pairing/OrderedPodPairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "pairing/OrderedPodPairing.h"
#include "session/SessionRequests.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/GridColumns.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace scv {

namespace {
// Three places depend on this column: it stays left-aligned while the others are centred, it is
// widened for the longest name, and a right press in it opens the player's data.
constexpr int NameColumn = 2;
// Also the bound for reading the engine's rows() in refresh(), so rows() has to hold at least this
// many entries, empty seats included.
constexpr int Seats = 8;
} // namespace

OrderedPodPairingWindow::OrderedPodPairingWindow(TournamentSession &session, Prompter &prompter,
                                                 const MessageCatalogue &catalogue, RandomSource &random,
                                                 bool previousPodsBoxTicked, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue),
      m_pairing(std::make_unique<OrderedPodPairing>(session, prompter, catalogue, random))
{
    setObjectName(QStringLiteral("freepair4"));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    // Hands captionIn both the catalogue's text and the English wording, with the language flag
    // that decides between them.
    const auto designed = [this, japanese](const char *english, int message) {
        return captionIn(japanese, m_catalogue.message(message), QString::fromLatin1(english));
    };
    setWindowTitle(designed("Ordered Pod Pairing", 827));
    resize(twips(5055), twips(4680));
    auto *layout = new QGridLayout(this);
    m_grid = new QTableWidget(Seats, 6, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setHorizontalHeaderLabels({m_catalogue.message(805), QString(), m_catalogue.message(34),
                                       m_catalogue.message(422), m_catalogue.message(33), m_catalogue.message(820)});
    setDesignedColumnWidths(*m_grid, {350, 300, 2200, 500, 500, 550});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A table's mouse events arrive at its viewport, not at the table itself, so the filter has to
    // sit there to see the drags.
    m_grid->viewport()->installEventFilter(this);
    // The headings take the interface's fonts only once the window is shown
    // (the Japanese ones are wider): the columns follow.
    m_grid->horizontalHeader()->installEventFilter(this);
    // The eight seats show whole.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             Seats * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth());
    auto *podLabel = new QLabel(designed("Pod", 805), this);
    podLabel->setObjectName(QStringLiteral("Label3"));
    m_podBox = new QLineEdit(this);
    m_podBox->setObjectName(QStringLiteral("Text1"));
    m_podBox->setMaxLength(2);
    m_podScroll = new QScrollBar(Qt::Vertical, this);
    m_podScroll->setObjectName(QStringLiteral("VScroll1"));
    // The lower bound of 1 keeps the range valid without pods: a count of 0 gives 1 to 1, a count
    // of 6 gives 1 to 6.
    m_podScroll->setRange(1, std::max(1, m_pairing->podCount()));
    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("Label2"));
    m_warning->setWordWrap(true);
    auto button = [&](const char *name, const char *english, int caption, const QString &tip) {
        auto *b = new QPushButton(designed(english, caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    QPushButton *enterButton = button("Command1", "Enter", 655, m_catalogue.message(1199));
    QPushButton *exitButton = button("Command2", "E&xit", 652, m_catalogue.message(1197));
    QPushButton *saveButton = button("Command3", "&Save these pairings", 814, m_catalogue.message(1200));
    m_info = button("Command4", "&Info", 1013, QStringLiteral("F1"));
    QPushButton *resetButton = button("Command5", "&Reset", 472, m_catalogue.message(803));
    m_nextByed = button("Command6", "&Next bye'd pod", 473, m_catalogue.message(806));
    layout->addWidget(m_grid, 0, 0, 1, 4);
    layout->addWidget(m_warning, 1, 0, 1, 4);
    layout->addWidget(podLabel, 2, 0);
    layout->addWidget(m_podBox, 2, 1);
    layout->addWidget(m_podScroll, 0, 4, 3, 1);
    layout->addWidget(enterButton, 2, 2);
    layout->addWidget(saveButton, 2, 3);
    layout->addWidget(resetButton, 3, 0);
    layout->addWidget(m_nextByed, 3, 1);
    layout->addWidget(m_info, 3, 2);
    layout->addWidget(exitButton, 3, 3);
    setDefaultButton(enterButton);
    setExitButton(exitButton);

    // The slots below capture this reference, which names the object m_pairing owns. It stays
    // valid for them as long as the window keeps that same object.
    OrderedPodPairing &p = *m_pairing;
    connect(enterButton, &QPushButton::clicked, this, &OrderedPodPairingWindow::enter);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(saveButton, &QPushButton::clicked, this, [this, &p] {
        // Overtaken by another window on a round no longer to be paired here,
        // the window goes; otherwise it shows the pod as the records hold it.
        if (p.save() == OrderedPodPairing::SaveOutcome::Overtaken && !OrderedPodPairing::stillApplies(m_session)) {
            close();
            return;
        }
        refresh();
    });
    connect(resetButton, &QPushButton::clicked, this, [this, &p] {
        p.reset();
        refresh();
    });
    connect(m_nextByed, &QPushButton::clicked, this, [this, &p] {
        p.showNextByedPod();
        refresh();
    });
    connect(m_info, &QPushButton::clicked, this, [this] {
        if (m_writeInfo)
            m_writeInfo(m_catalogue.message(831));
    });
    // The box is written first because enter() reads the pod from the box and not from the scroll
    // bar. Scrolling and typing thus share one path and the same checks.
    connect(m_podScroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_podBox->setText(QString::number(value));
        enter();
    });

    // Loading comes after the widgets and connections are in place, since refresh() fills the
    // grid, the box, the warning and the visibility of the bye button from what was loaded.
    p.load(previousPodsBoxTicked);
    refresh();
}

OrderedPodPairingWindow::~OrderedPodPairingWindow() = default;

// Takes the pod from the box and lets the engine decide whether it can be shown. When the engine
// declines, nothing is redrawn, so the grid keeps the previous pod and the typed text stays in the
// box for correction.
void OrderedPodPairingWindow::enter()
{
    bool ok = false;
    const int pod = m_podBox->text().trimmed().toInt(&ok);
    // Text that is no whole number is passed as an absent value instead of 0, so the engine can
    // tell "nothing usable typed" from a number out of range. For example " 7" gives 7, while "x"
    // or an empty box gives nullopt.
    if (!m_pairing->showPod(ok ? std::optional<int>(pod) : std::nullopt)) {
        m_podBox->setFocus();
        return;
    }
    refresh();
}

void OrderedPodPairingWindow::showRecords()
{
    // refresh() overwrites the box with the pod on show, so a number typed but not yet entered is
    // kept aside and put back afterwards.
    const QString typed = m_podBox->text();
    refresh();
    m_podBox->setText(typed);
}

// Rebuilds the display from the engine alone. Clearing first matters because an empty seat writes
// nothing beyond its seat number, and the cells of the player shown there before would otherwise
// remain.
void OrderedPodPairingWindow::refresh()
{
    const OrderedPodPairing &p = *m_pairing;
    m_grid->clearContents();
    auto set = [this](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        if (column != NameColumn)
            item->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(row, column, item);
    };
    // With no pod on show the number is below 1, and the box and scroll bar keep what they had.
    if (p.shownPod() >= 1) {
        set(0, 0, QString::number(p.shownPod()));
        // Without the blocker, setValue() would fire valueChanged, whose slot calls enter() and so
        // comes back into refresh() while it is still running. The box is therefore set by hand
        // two lines further down.
        const QSignalBlocker block(m_podScroll);
        m_podScroll->setValue(p.shownPod());
        m_podBox->setText(QString::number(p.shownPod()));
    }
    for (int r = 0; r < Seats; ++r) {
        set(r, 1, QString::number(r + 1));
        const OrderedPodPairing::Row &row = p.rows()[std::size_t(r)];
        // A seat without a player keeps just its seat number. Leaving here also keeps the name and
        // points lookups from being asked about player 0.
        if (row.player < 1)
            continue;
        set(r, NameColumn, p.nameOf(row.player));
        set(r, 3, QString::number(p.pointsOf(row.player)));
        set(r, 4, QString::number(row.player));
        QString opponent;
        switch (row.cell) {
        case OrderedPodPairing::Cell::Opponent:
            opponent = QString::number(row.opponent);
            break;
        case OrderedPodPairing::Cell::Bye:
            opponent = m_catalogue.message(577);
            break;
        case OrderedPodPairing::Cell::MarkedBye:
            opponent = QStringLiteral("*Bye*");
            break;
        // The seat is taken but has no opponent yet, so the last column is written as blank text.
        case OrderedPodPairing::Cell::Empty:
            break;
        }
        set(r, 5, opponent);
    }
    m_warning->setText(p.warning());
    m_nextByed->setVisible(p.showsNextByedPod());
    fitColumns();
}

// Measures from the records instead of the visible rows. The name column is widened after the
// general pass, and the minimum width is taken last because it has to count the final column
// widths.
void OrderedPodPairingWindow::fitColumns()
{
    // The name column is as wide as the longest name of the players in the
    // pods: showing another pod never widens the window while it is in use.
    const TournamentData &d = m_session.data();
    QStringList names;
    // Players are numbered from 1, so the loop includes playerCount(). Those with a pod number
    // below 1 sit in no pod and do not affect the width.
    for (int player = 1; player <= d.playerCount(); ++player) {
        if (d.players[player].podNumber >= 1)
            names << m_pairing->nameOf(player);
    }
    widenColumnsToContents(*m_grid);
    widenColumnForTexts(*m_grid, NameColumn, names);
    // Every column is shown side by side, without a sideways scroll bar.
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
}

// A drag with the left button pairs two rows; the right button on a name
// shows the player's data; any other press clears the warning line.
bool OrderedPodPairingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->horizontalHeader() && event->type() == QEvent::FontChange)
        fitColumns();
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int row = m_grid->rowAt(int(mouse->position().y()));
        const int column = m_grid->columnAt(int(mouse->position().x()));
        // Each press starts afresh, so a release can pair rows only after a left press on a real
        // row. A press below the last row leaves -1 here, as rowAt() does.
        m_pressedRow = -1;
        if (mouse->button() == Qt::LeftButton) {
            m_pressedRow = row;
        } else if (mouse->button() == Qt::RightButton && column == NameColumn && row >= 0) {
            const int player = m_pairing->rows()[std::size_t(row)].player;
            if (m_showPlayerData)
                m_showPlayerData(player);
        } else {
            m_pairing->clearWarning();
            m_warning->clear();
        }
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease && m_pressedRow >= 0) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int row = m_grid->rowAt(int(mouse->position().y()));
        // A release outside the rows or on the starting row is a plain click and pairs nobody.
        // Pressing on grid row 0 and releasing on row 3 calls pair(1, 4).
        if (row >= 0 && row != m_pressedRow) {
            m_pairing->pair(m_pressedRow + 1, row + 1);
            refresh();
        }
        m_pressedRow = -1;
    }
    // The event goes on to the base class even after it was used here, so the grid's own selection
    // still follows the mouse.
    return FormBase::eventFilter(watched, event);
}

void OrderedPodPairingWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 clicks the button instead of writing the text itself, so key and button share one slot,
    // including its test for a missing writer.
    if (event->key() == Qt::Key_F1) {
        m_info->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

// The engine decides whether leaving is allowed. After a refusal the window is redrawn, so that it
// shows the pod and warning the engine holds at that point.
bool OrderedPodPairingWindow::confirmClose()
{
    if (m_pairing->mayClose())
        return true;
    refresh();
    return false;
}

void OrderedPodPairingWindow::closeEvent(QCloseEvent *event)
{
    // Closing the tournament or the program asks nothing.
    const bool byProgram = !m_session.isOpen() || m_session.requests().closingTournament;
    // The test comes before anything is torn down: an ignored event leaves both the window and the
    // Info text as they are.
    if (!byProgram && !mayClose()) {
        event->ignore();
        return;
    }
    // The writer is optional, and calling an empty std::function would throw, hence the test. The
    // empty text closes the Info window along with this one.
    if (m_writeInfo)
        m_writeInfo(QString());
    FormBase::closeEvent(event);
}

} // namespace scv
