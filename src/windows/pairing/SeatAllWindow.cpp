/*
 * Seats all players at random through SeatAllPlayers and shows the result in a grid, from which it
 * can be printed by name or by table. The seating lives in m_seating: seatAll() fills it, a
 * changed option withdraws it, showRecords() lets it follow the records, and print() and the
 * question on closing depend on it. The print buttons are enabled only while there is a seating.
 * The options on offer are worked out again whenever the window is shown.
 */
#include "windows/pairing/SeatAllWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/PrintLayout.h"
#include "ports/Clock.h"
#include "ports/RandomSource.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/GridColumns.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

SeatAllWindow::SeatAllWindow(DrawServices services, QWidget *parent) : RandomDrawWindow(std::move(services), parent)
{
    setObjectName(QStringLiteral("frmSeatall"));
    const MessageCatalogue &c = m_main.catalogue();
    const bool japanese = c.language() == MessageCatalogue::Japanese;
    const bool team = m_session.data().header.teamEvent != 0;
    const auto caption = [&](const char *english, int message) {
        return captionIn(japanese, c.message(message), QString::fromUtf8(english));
    };
    setWindowTitle(team ? c.menuCaption(118) : japanese ? c.menuCaption(103) : QStringLiteral("Seat All Players"));

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    const SeatAllPlayers seating(m_session.data(), c);
    const QStringList heading = seating.heading();
    m_grid->setColumnCount(int(heading.size()));
    m_grid->setHorizontalHeaderLabels(heading);
    // A team event has nine columns, another event five, and the widths have to match the heading
    // in number and order. The wide columns are the ones showSeating() leaves aligned to the left.
    const QList<int> widths =
        team ? QList<int>{450, 450, 1950, 2500, 450, 450, 1950, 2500, 450} : QList<int>{450, 450, 2500, 450, 2500};
    setDesignedColumnWidths(*m_grid, widths);

    auto *seatAll = new QPushButton(captionIn(japanese, c.menuCaption(103), QStringLiteral("Seat &All")), this);
    seatAll->setObjectName(QStringLiteral("Command1"));
    m_printByName = new QPushButton(caption("&Print by name", 1660), this);
    m_printByName->setObjectName(QStringLiteral("Command5"));
    m_printByTable = new QPushButton(caption("Print by &table", 1659), this);
    m_printByTable->setObjectName(QStringLiteral("Command3"));
    auto *info = new QPushButton(caption("&Info", 1013), this);
    info->setObjectName(QStringLiteral("Command4"));
    auto *exit = new QPushButton(caption("E&xit", 652), this);
    exit->setObjectName(QStringLiteral("Command2"));
    m_split = new QCheckBox(caption("&Split seating", 1627), this);
    m_split->setObjectName(QStringLiteral("Check1"));
    m_byName = new QCheckBox(caption("Seating by &name", 100), this);
    m_byName->setObjectName(QStringLiteral("Check2"));
    m_lSeating = new QCheckBox(caption("&L-seating", 173), this);
    m_lSeating->setObjectName(QStringLiteral("Check3"));
    m_lSeating->setToolTip(c.message(500));
    m_mono = new QCheckBox(caption("Seat &Mono", 590), this);
    m_mono->setObjectName(QStringLiteral("Check4"));
    m_mono->setToolTip(c.message(591));
    setDefaultButton(seatAll);
    setExitButton(exit);

    auto *boxes = new QHBoxLayout;
    for (QCheckBox *box : {m_split, m_byName, m_lSeating, m_mono})
        boxes->addWidget(box);
    boxes->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {seatAll, m_printByName, m_printByTable, info, exit})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // The width stays as designed, or as all the columns need; the grid
    // takes what the height gives.
    // No narrower than the buttons' captions need (the Japanese ones carry
    // their Alt keys after the text).
    int width = std::max({twips(team ? 12000 : 7000), gridWidth(), layout->totalMinimumSize().width()});
    // Only the team window, with its nine columns, is held within the screen, less a margin of 300
    // twips.
    if (const QScreen *screen = QGuiApplication::primaryScreen(); screen && team)
        width = std::min(width, screen->availableGeometry().width() - twips(300));
    setFixedWidth(width);
    resize(width, twips(6510));

    // Each box excludes its partner, and any change withdraws the seating shown.
    const auto exclusive = [this](QCheckBox *box, QCheckBox *partner) {
        // Checking a box unchecks its partner, which sends the partner's own signal with false.
        // That call does not touch the first box, so the two cannot chase each other; withdraw()
        // merely runs twice with the same outcome.
        connect(box, &QCheckBox::toggled, this, [this, partner](bool on) {
            if (on)
                partner->setChecked(false);
            withdraw();
        });
    };
    // Both directions are wired for each pair. The pairs are independent of one another, so split
    // seating can go together with L-seating or mono.
    exclusive(m_split, m_byName);
    exclusive(m_byName, m_split);
    exclusive(m_lSeating, m_mono);
    exclusive(m_mono, m_lSeating);
    connect(seatAll, &QPushButton::clicked, this, &SeatAllWindow::seatAll);
    connect(m_printByName, &QPushButton::clicked, this, [this] { print(false); });
    connect(m_printByTable, &QPushButton::clicked, this, [this] { print(true); });
    connect(info, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(399)); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // The window starts in the same state as after a changed option: one blank row and no
    // printing.
    withdraw();
}

void SeatAllWindow::open(DrawServices services)
{
    openOnce<SeatAllWindow>(QStringLiteral("frmSeatall"), std::move(services));
}

void SeatAllWindow::activate()
{
    const SeatAllPlayers seating(m_session.data(), m_main.catalogue());
    const auto offer = [](QCheckBox *box, bool offered) {
        // A box is unchecked before it is hidden, so that no unseen choice remains. If it was
        // checked, its signal also withdraws the seating made with it; a box already unchecked
        // sends no signal and the seating stays.
        if (!offered)
            box->setChecked(false);
        box->setVisible(offered);
    };
    offer(m_split, seating.offersSplit());
    offer(m_byName, seating.offersByName());
    offer(m_lSeating, seating.offersLSeating());
    offer(m_mono, seating.offersMono());
}

void SeatAllWindow::showRecords()
{
    if (!m_session.isOpen() || !m_seating)
        return;
    // The held seating is updated in place and no random source is involved, so the draw itself is
    // kept.
    SeatAllPlayers(m_session.data(), m_main.catalogue()).follow(*m_seating);
    showSeating();
}

void SeatAllWindow::showEvent(QShowEvent *event)
{
    // The options depend on the tournament's data, so they are checked at each showing and not
    // just in the constructor.
    FormBase::showEvent(event);
    activate();
}

void SeatAllWindow::withdraw()
{
    m_seating.reset();
    // One row stays so that the grid shows a blank line under the heading. The table owns its
    // items and deletes the old ones as new ones replace them.
    m_grid->setRowCount(1);
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setItem(0, column, new QTableWidgetItem);
    m_printByName->setEnabled(false);
    m_printByTable->setEnabled(false);
}

void SeatAllWindow::seatAll()
{
    reseed();
    // The seating holds who sits where by who they are, to follow them.
    m_session.identifyRecords();
    const TournamentData &tournament = m_session.data();
    const SeatAllPlayers seating(tournament, m_main.catalogue());
    SeatAllPlayers::Choice choice;
    // A choice counts only if its box is both offered and checked.
    choice.split = m_split->isVisible() && m_split->isChecked();
    choice.byName = m_byName->isVisible() && m_byName->isChecked();
    choice.lSeating = m_lSeating->isVisible() && m_lSeating->isChecked();
    choice.mono = m_mono->isVisible() && m_mono->isChecked();
    // The pointer stays busy until the method returns, so it also covers filling the grid.
    const BusyCursor busy;
    // The current ranking is worked out for split seating only; the other choices pass an empty
    // list.
    std::optional<SeatAllPlayers::Seating> made =
        seating.seat(choice, m_random, choice.split ? SeatAllPlayers::currentRanking(tournament) : QList<int>{});
    // On failure m_seating has not been touched, so an earlier seating stays in the grid and can
    // still be printed.
    if (!made) {
        m_main.prompter().beep();
        return;
    }
    m_seating = std::move(made);
    showSeating();
    m_printByName->setEnabled(true);
    m_printByTable->setEnabled(true);
}

void SeatAllWindow::showSeating()
{
    const QList<QStringList> &rows = m_seating->rows;
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int column = 0; column < m_grid->columnCount(); ++column) {
            // value() gives an empty text for a row shorter than the grid, where at() would fail.
            auto *item = new QTableWidgetItem(rows.at(r).value(column));
            // Columns 2, 3, 6 and 7 of a team event and columns 2 and 4 of another event keep the
            // default alignment; the narrow ones are centred.
            const bool centred = m_seating->teamEvent ? column != 2 && column != 3 && column != 6 && column != 7
                                                      : column == 0 || column == 1 || column == 3;
            if (centred)
                item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r, column, item);
        }
    }
    // The columns are widened first, because gridWidth() measures them to tell how wide the window
    // must become.
    widenColumnsToContents(*m_grid);
    widenMdiWindow(this, gridWidth());
}

int SeatAllWindow::gridWidth() const
{
    const QMargins margins = layout()->contentsMargins();
    // The grid fills the layout's width, so the left and right margins are added to what its
    // columns take.
    return widthShowingAllColumns(*m_grid) + margins.left() + margins.right();
}

void SeatAllWindow::print(bool byTable)
{
    if (!m_seating)
        return;
    const MessageCatalogue &c = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    // A seating marked as random brings up message 160 before the printer is readied.
    if (m_seating->random)
        prompter.message(160, c.message(160), Prompter::Icon::Information);
    // The callback holds c by reference, which is sound because printDocument runs it before
    // returning. The clock is read inside, so the printed time is that of the layout and not of
    // the button press.
    printDocument([this, byTable, &c](int linesPerPage) -> std::optional<PrintedDocument> {
        SeatAllPlayers::PrintSettings settings;
        settings.programTitle = m_main.context().versionText;
        settings.dateTimeText = PrintLayout::printedDateTime(m_clock.now(), QLocale());
        settings.linesPerPage = linesPerPage;
        return SeatAllPlayers(m_session.data(), c).print(*m_seating, byTable, settings);
    });
}

bool SeatAllWindow::confirmClose()
{
    // Without a seating there is nothing to lose and no question is asked. Otherwise only Ok lets
    // the window go.
    return !m_seating || m_closeConfirmed ||
           m_main.prompter().message(1135, m_main.catalogue().message(1135), Prompter::Icon::Question,
                                     Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel) == Prompter::Answer::Ok;
}

void SeatAllWindow::closeEvent(QCloseEvent *event)
{
    // The tests run from left to right, so mayClose() is reached only while the tournament is open
    // and not itself being closed. Closing the tournament therefore cannot be held up here.
    if (m_session.isOpen() && !m_session.requests().closingTournament && !mayClose()) {
        event->ignore();
        return;
    }
    // From here on confirmClose() agrees without asking, so the base class's handling cannot bring
    // up the question a second time.
    m_closeConfirmed = true;
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

void SeatAllWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 shows the same text as the Info button.
    if (event->key() == Qt::Key_F1) {
        m_main.showInfo(m_main.catalogue().message(399));
        return;
    }
    FormBase::keyPressEvent(event);
}

} // namespace scv
