/*
 * Lets the organiser pair a round by hand: tables in a grid, the players still free in a list, and
 * boxes for table, players and bye. The pairs live in a working copy, OrderedPairing, which checks
 * and changes them; the window passes input to it and redraws from it through refresh. Rows are
 * counted from 1 in that copy and from 0 in the grid, and a table number is the row plus an
 * offset. Typed players are also held by identity, so that they can be followed when numbers
 * change. Leaving goes through saving or a question, with m_closing marking that the matter is
 * settled.
 */
#include "windows/pairing/OrderedPairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/TournamentData.h"
#include "pairing/OrderedPairing.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ActionApplication.h"
#include "windows/common/FormFonts.h"
#include "windows/common/GridColumns.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace scv {

namespace {

// An empty optional stands for a box without a usable number: "" and "x" give none, " 12 " gives
// 12. The range is not checked here, so callers must do that themselves.
std::optional<int> numberIn(const QLineEdit *box)
{
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// The working copy is created in the initialiser list because the round box, the first refresh and
// the starting focus all read it. The widgets are built before the connections, and the first fill
// comes last, when everything refresh touches exists.
OrderedPairingWindow::OrderedPairingWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session),
      m_pairing(std::make_unique<OrderedPairing>(session, mainWindow.prompter(), mainWindow.catalogue()))
{
    setObjectName(QStringLiteral("freepair2"));
    const MessageCatalogue &texts = m_main.catalogue();
    const bool japanese = texts.language() == MessageCatalogue::Japanese;
    setWindowTitle(japanese ? texts.menuCaption(38) : QStringLiteral("Ordered Pairing"));
    const auto caption = [&](const char *english, int number) {
        return captionIn(japanese, texts.message(number), QString::fromUtf8(english));
    };
    const auto label = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto box = [&](const char *name, int length) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(length);
        return b;
    };
    const auto button = [&](const char *name, const QString &text, int tooltip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(texts.message(tooltip));
        return b;
    };

    auto *layout = new QGridLayout(this);
    // Left column: round, bye, table, players and the buttons.
    auto *left = new QGridLayout;
    left->addWidget(label("Label1", japanese ? texts.message(41).trimmed() : QStringLiteral("Round")), 0, 0);
    m_roundBox = box("Text1", 3);
    m_roundBox->setReadOnly(true);
    m_roundBox->setText(QString::number(m_pairing->round()));
    left->addWidget(m_roundBox, 0, 1);
    m_byeCaption = label("Label2", caption("Bye", 577));
    left->addWidget(m_byeCaption, 1, 0);
    m_byeBox = box("Text2", 3);
    left->addWidget(m_byeBox, 1, 1);
    m_byeName = label("Label8", QString());
    left->addWidget(m_byeName, 1, 2);
    left->addWidget(label("Label3", caption("Table", 156)), 2, 0);
    m_tableBox = box("Text3", 4);
    left->addWidget(m_tableBox, 2, 1);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    left->addWidget(m_scroll, 2, 2);
    left->addWidget(label("Label4", caption("Player 1", 658)), 3, 0);
    m_player1 = box("Text4", 3);
    left->addWidget(m_player1, 3, 1);
    m_name1 = label("Label6", QString());
    left->addWidget(m_name1, 3, 2);
    left->addWidget(label("Label5", caption("Player 2", 659)), 4, 0);
    m_player2 = box("Text5", 3);
    left->addWidget(m_player2, 4, 1);
    m_name2 = label("Label7", QString());
    left->addWidget(m_name2, 4, 2);

    auto *enter = button("Command1", caption("&Enter Pairing", 655), 1185);
    m_deleteAll = button("Command2", caption("&Delete all pairings", 657), 1184);
    auto *save = button("Command3", caption("Save pairings and E&xit", 656), 1188);
    auto *cancelButton = button("Command4", caption("&Cancel", 650), 1187);
    m_enterBye = button("Command5", caption("Enter &Bye", 738), 1186);
    m_releaseBye = button("Command6", caption("&Release Bye", 737), 1189);
    auto *byPoints = button("Command7", caption("&Pts", 1181), 1192);
    auto *byName = button("Command8", caption("&Name", 34), 1192);
    auto *byNumber = button("Command9", caption("P&in", 44), 1192);
    auto *top = button("Command10", caption("&Top", 1182), 1191);
    auto *firstFree = button("Command11", caption("&First free table", 1183), 1190);
    int row = 5;
    for (QPushButton *b : {enter, m_enterBye, m_releaseBye, m_deleteAll, top, firstFree, save, cancelButton})
        left->addWidget(b, row++, 0, 1, 3);
    left->addWidget(label("Label9", caption("You must close this window before doing anything else", 629)), row++, 0, 1,
                    3);
    layout->addLayout(left, 0, 0, 2, 1);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setColumnCount(5);
    m_grid->setHorizontalHeaderLabels(
        {texts.message(156), texts.message(33), texts.message(157), texts.message(33), texts.message(157)});
    setDesignedColumnWidths(*m_grid, {500, 500, 1850, 500, 1850});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->viewport()->installEventFilter(this);
    // The headings take the interface's fonts only once the window is shown
    // (the Japanese ones are wider): the columns follow.
    m_grid->horizontalHeader()->installEventFilter(this);
    layout->addWidget(label("Label10", caption("Click left/right on a name to review, DblClick to edit ", 430)), 0, 1);
    layout->addWidget(m_grid, 1, 1);

    auto *listColumn = new QGridLayout;
    listColumn->addWidget(label("Label12", caption(" DblClick players to pair", 739)), 0, 0, 1, 3);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    listColumn->addWidget(m_list, 1, 0, 1, 3);
    listColumn->addWidget(label("Label11", caption("<--- Sort  Order --->", 1180)), 2, 0, 1, 3);
    listColumn->addWidget(byPoints, 3, 0);
    listColumn->addWidget(byName, 3, 1);
    listColumn->addWidget(byNumber, 3, 2);
    layout->addLayout(listColumn, 0, 2, 2, 1);

    setDefaultButton(enter);
    setExitButton(cancelButton);
    byNumber->setVisible(session.data().header.sanctioned != 0);

    connect(enter, &QPushButton::clicked, this, &OrderedPairingWindow::enterPairing);
    connect(m_deleteAll, &QPushButton::clicked, this, [this] {
        if (m_pairing->deleteAll()) {
            refresh();
            goToRow(1);
            m_tableBox->setFocus();
        }
    });
    connect(save, &QPushButton::clicked, this, &OrderedPairingWindow::saveAndExit);
    connect(cancelButton, &QPushButton::clicked, this, &OrderedPairingWindow::cancel);
    connect(m_enterBye, &QPushButton::clicked, this, &OrderedPairingWindow::enterBye);
    connect(m_releaseBye, &QPushButton::clicked, this, &OrderedPairingWindow::releaseBye);
    const std::pair<QPushButton *, OrderedPairing::SortOrder> sorts[] = {{byPoints, OrderedPairing::SortOrder::Points},
                                                                         {byName, OrderedPairing::SortOrder::Name},
                                                                         {byNumber, OrderedPairing::SortOrder::Number}};
    for (const auto &[b, order] : sorts) {
        // The order is copied into the lambda, since the loop's bindings are gone by the time a
        // button is clicked. Sorting changes only the list of free players, so the grid need not
        // be redrawn.
        connect(b, &QPushButton::clicked, this, [this, order = order] {
            m_pairing->sort(order);
            fillList();
        });
    }
    connect(top, &QPushButton::clicked, this, [this] { goToRow(1); });
    connect(firstFree, &QPushButton::clicked, this, [this] { goToRow(m_pairing->firstFreeRow()); });
    // The scroll bar's value is a table number, not a row. With an offset of 10, value 13 selects
    // grid row 2, the third line. The check on r covers an empty grid, where the bar still has one
    // position.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_tableBox->setText(QString::number(value));
        const int r = value - m_pairing->offset() - 1;
        if (r >= 0 && r < m_grid->rowCount()) {
            m_grid->setCurrentCell(r, 0);
            m_grid->scrollToItem(m_grid->item(r, 0));
        }
    });
    connect(m_tableBox, &QLineEdit::textEdited, this, [this] {
        const std::optional<int> table = numberIn(m_tableBox);
        if (!table)
            return;
        // A number outside the round's tables beeps but stays in the box, as it may be half typed;
        // the scroll bar keeps its old value.
        if (*table < m_scroll->minimum() || *table > m_scroll->maximum()) {
            m_main.prompter().beep();
            return;
        }
        // Without the blocker the handler above would write the number back into the box being
        // typed in, turning "012" into "12" and moving the cursor.
        const QSignalBlocker blocker(m_scroll);
        m_scroll->setValue(*table);
    });
    connect(m_player1, &QLineEdit::textEdited, this, [this] { playerTyped(m_player1, m_name1); });
    connect(m_player2, &QLineEdit::textEdited, this, [this] { playerTyped(m_player2, m_name2); });
    connect(m_byeBox, &QLineEdit::textEdited, this, [this] {
        const std::optional<int> number = numberIn(m_byeBox);
        // The player is held as well as his number, so that followTypedPlayers can find him again
        // after a renumbering.
        m_typedBye = number ? HeldEntrant::player(m_session.data(), *number) : HeldEntrant{};
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const int number = item->data(Qt::UserRole).toInt();
        if (number < 1)
            return;
        // The first double-click fills player 1 and moves on to player 2; with player 1 filled, a
        // further one replaces player 2. Nothing is paired until the pairing is entered.
        QLineEdit *target = m_player1->text().isEmpty() ? m_player1 : m_player2;
        target->setText(QString::number(number));
        // setText does not emit textEdited, so the name and the held player must be brought up to
        // date by hand.
        playerTyped(target, target == m_player1 ? m_name1 : m_name2);
        if (target == m_player1)
            m_player2->setFocus();
    });
    returnActsAsDoubleClick(m_list);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int gridRow, int) {
        // The grid counts from 0 and the working copy from 1. The row is gone to again after the
        // refresh, so the organiser stays at the table whose pair he has just dissolved.
        m_pairing->unpair(gridRow + 1);
        refresh();
        goToRow(gridRow + 1);
    });
    returnActsAsDoubleClick(m_grid);

    // The grid must be filled first: goToRow does nothing on an empty grid and limits the row to
    // those present.
    refresh();
    goToRow(1);
    resize(twips(10080), twips(6480));
    setFormFonts(this, session.context());
    // The keyboard starts where the organiser types: the bye to appoint, or
    // the first player of the table shown.
    if (m_pairing->byeState() == OrderedPairing::ByeState::Open)
        m_byeBox->setFocus();
    else
        m_player1->setFocus();
}

// Defined here, where OrderedPairing is a complete type, as the unique_ptr that owns it needs that
// to delete it.
OrderedPairingWindow::~OrderedPairingWindow() = default;

// Redraws everything that comes from the working copy. The table box and the two player boxes are
// left alone, so what was typed and not yet entered survives; callers that want them cleared or
// moved do it themselves.
void OrderedPairingWindow::refresh()
{
    // The round and its kind follow the copy, which a save overtaken by
    // another window takes afresh.
    m_roundBox->setText(QString::number(m_pairing->round()));
    m_deleteAll->setEnabled(!m_pairing->isPairedRound());
    {
        // A narrower range can push the bar's value to a new limit, which would emit valueChanged
        // and overwrite the table box. Blocked, the box may keep a number outside the new range,
        // which showRecords looks for.
        const QSignalBlocker blocker(m_scroll);
        // With an offset of 10, six rows give tables 11 to 16. No rows give 11 to 11, as the
        // maximum must not fall below the minimum.
        m_scroll->setRange(m_pairing->offset() + 1, m_pairing->offset() + std::max(1, int(m_pairing->rows().size())));
    }
    const QList<OrderedPairing::Row> &rows = m_pairing->rows();
    m_grid->setRowCount(int(rows.size()));
    const auto cell = [this](int r, int c, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        if (c != 2 && c != 4)
            item->setTextAlignment(Qt::AlignCenter);
        // The table takes ownership of the item and deletes the one it replaces, so repeated
        // refreshes do not pile up cells.
        m_grid->setItem(r, c, item);
    };
    for (int r = 0; r < rows.size(); ++r) {
        const OrderedPairing::Row &row = rows[r];
        cell(r, 0, QString::number(r + 1 + m_pairing->offset()));
        cell(r, 1, row.a > 0 ? QString::number(row.a) : QString());
        cell(r, 2, row.a > 0 ? m_pairing->nameOf(row.a) : QString());
        cell(r, 3, row.b > 0 ? QString::number(row.b) : QString());
        cell(r, 4, row.b > 0 ? m_pairing->nameOf(row.b) : QString());
    }
    fillList();
    showBye();
    fitColumns();
}

void OrderedPairingWindow::fitColumns()
{
    // A name column is as wide as the widest name it may show, of the
    // players paired and of those still to pair: pairing more never widens
    // the window while it is in use.
    QStringList names;
    for (const OrderedPairing::Row &row : m_pairing->rows()) {
        for (int player : {row.a, row.b}) {
            if (player > 0)
                names << m_pairing->nameOf(player);
        }
    }
    for (const OrderedPairing::Entry &entry : m_pairing->unpaired())
        names << m_pairing->nameOf(entry.number);
    widenColumnsToContents(*m_grid);
    for (int column : {2, 4})
        widenColumnForTexts(*m_grid, column, names);
    // Every column is shown side by side, without a sideways scroll bar.
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
}

// Building an item with the list as its parent also appends it. The player number goes into
// UserRole because the visible text is meant for reading; the double-click handler takes the
// number from there.
void OrderedPairingWindow::fillList()
{
    m_list->clear();
    for (const OrderedPairing::Entry &entry : m_pairing->unpaired()) {
        auto *item = new QListWidgetItem(entry.text, m_list);
        item->setData(Qt::UserRole, entry.number);
    }
}

// Shows one of four states. Hidden shows nothing, NoBye only a message in place of the name, Open
// an empty name beside a box to type in, and Chosen the bye's number and name with the box
// read-only. Other methods use that read-only flag to tell a bye already chosen from a number
// merely typed.
void OrderedPairingWindow::showBye()
{
    using State = OrderedPairing::ByeState;
    const State state = m_pairing->byeState();
    const bool shown = state == State::Open || state == State::Chosen;
    for (QWidget *w : std::initializer_list<QWidget *>{m_byeBox, m_byeCaption, m_enterBye, m_releaseBye})
        w->setVisible(shown);
    m_byeName->setVisible(state != State::Hidden);
    if (state == State::NoBye) {
        m_byeName->setText(m_main.catalogue().message(155));
        return;
    }
    const bool chosen = state == State::Chosen;
    m_byeBox->setReadOnly(chosen);
    m_byeBox->setStyleSheet(chosen ? QStringLiteral("background-color: palette(button);") : QString());
    // In the Open state the box's text is not touched, so a number being typed survives a refresh.
    // Whoever turns a chosen bye back into an open one must therefore clear the box.
    if (chosen)
        m_byeBox->setText(QString::number(m_pairing->bye()));
    m_byeName->setText(chosen ? m_pairing->nameOf(m_pairing->bye()) : QString());
}

// Takes a row counted from 1 and brings it within the grid: of six rows, 0 becomes 1 and 9 becomes
// 6. With an offset of 10, row 6 shows table 16. Box, scroll bar and grid are set together, with
// the bar's signal blocked because its handler would do the same work again.
void OrderedPairingWindow::goToRow(int row)
{
    if (m_grid->rowCount() == 0)
        return;
    row = std::clamp(row, 1, m_grid->rowCount());
    const int table = row + m_pairing->offset();
    m_tableBox->setText(QString::number(table));
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setValue(table);
    m_grid->setCurrentCell(row - 1, 0);
    m_grid->scrollToItem(m_grid->item(row - 1, 0));
}

// Runs on each edit, and after the code itself has filled a box. The held player is dropped first,
// so a cleared box or an unknown number cannot leave the previous player attached. A null name
// means the number belongs to nobody.
void OrderedPairingWindow::playerTyped(QLineEdit *box, QLabel *label)
{
    HeldEntrant &held = heldOf(box);
    held = {};
    const std::optional<int> number = numberIn(box);
    if (!number) {
        label->clear();
        return;
    }
    const QString name = m_pairing->nameOf(*number);
    if (name.isNull()) {
        m_main.prompter().beep();
        label->clear();
        return;
    }
    held = HeldEntrant::player(m_session.data(), *number);
    label->setText(name);
}

// A box other than the two player boxes is taken to be the bye box, so only these three may be
// passed.
HeldEntrant &OrderedPairingWindow::heldOf(QLineEdit *box)
{
    return box == m_player1 ? m_typed1 : box == m_player2 ? m_typed2 : m_typedBye;
}

// Keeps typed numbers pointing at the same people when the player list changes. If 12 was typed
// and that player is now 11, the box changes to 11; left alone, it would silently mean whoever has
// taken number 12.
void OrderedPairingWindow::followTypedPlayers()
{
    const TournamentData &d = m_session.data();
    const std::pair<QLineEdit *, QLabel *> boxes[] = {{m_player1, m_name1}, {m_player2, m_name2}, {m_byeBox, nullptr}};
    for (const auto &[box, label] : boxes) {
        HeldEntrant &held = heldOf(box);
        // Skips a box with nobody held, a chosen bye, which the working copy looks after, and a
        // box whose text is no longer the number the player was held under. An empty box counts as
        // different too.
        if (held.isEmpty() || box->isReadOnly() || numberIn(box) != held.numberThen)
            continue;
        const int now = held.numberNow(d);
        // Gone: the box keeps the number and the name he was typed by, for
        // the entry to name him.
        if (now == 0) {
            if (label != nullptr)
                label->setText(held.name);
            continue;
        }
        if (now != held.numberThen) {
            box->setText(QString::number(now));
            // Must move along with the text: otherwise the comparison above would fail next time
            // and the player would no longer be followed.
            held.numberThen = now;
        }
        if (label != nullptr)
            label->setText(m_pairing->nameOf(now));
    }
}

// Stops an entry when a typed player has left the tournament, since his old number may by now
// belong to someone else. Only the first such box is reported and emptied; a second one comes up
// at the next attempt. True means the caller must not go on.
bool OrderedPairingWindow::refuseGoneTyped(std::initializer_list<QLineEdit *> boxes)
{
    for (QLineEdit *box : boxes) {
        HeldEntrant &held = heldOf(box);
        if (held.isEmpty() || numberIn(box) != held.numberThen || held.numberNow(m_session.data()) != 0)
            continue;
        m_main.prompter().beep();
        m_main.prompter().message(
            0, OvertakenWork::entrantGone(held.name, m_main.catalogue().language() == MessageCatalogue::Japanese),
            Prompter::Icon::Exclamation);
        // The held player goes with the text, so the same departure is not reported twice.
        held = {};
        box->clear();
        if (box == m_player1)
            m_name1->clear();
        else if (box == m_player2)
            m_name2->clear();
        box->setFocus();
        return true;
    }
    return false;
}

void OrderedPairingWindow::focusOn(int focus)
{
    using Focus = OrderedPairing::Focus;
    switch (Focus(focus)) {
    case Focus::Table:
        m_tableBox->setFocus();
        break;
    case Focus::Player1:
        m_player1->setFocus();
        break;
    case Focus::Player2:
        m_player2->setFocus();
        break;
    case Focus::Bye:
        m_byeBox->setFocus();
        break;
    case Focus::List:
        m_list->setFocus();
        break;
    case Focus::None:
        break;
    }
}

// Offers the contents of the three boxes to the working copy, which decides. On a refusal the
// boxes keep their text for correction, a conflicting row is selected if one was named, and the
// focus goes where the step says.
void OrderedPairingWindow::enterPairing()
{
    if (refuseGoneTyped({m_player1, m_player2}))
        return;
    const OrderedPairing::Step step =
        m_pairing->enterPair(numberIn(m_tableBox), numberIn(m_player1), numberIn(m_player2));
    if (!step.done) {
        if (step.row > 0)
            m_grid->selectRow(step.row - 1);
        focusOn(int(step.focus));
        return;
    }
    refresh();
    m_grid->selectRow(step.row - 1);
    m_grid->scrollToItem(m_grid->item(step.row - 1, 0));
    // Moves on to the following table so that pairs can be typed one after another. With an offset
    // of 10, entering row 3 puts 14 in the box. After the last row there is no next table and the
    // number stays.
    if (step.row < m_grid->rowCount()) {
        const int next = step.row + 1 + m_pairing->offset();
        m_tableBox->setText(QString::number(next));
        const QSignalBlocker blocker(m_scroll);
        m_scroll->setValue(next);
    }
    // Clearing does not emit textEdited, so the held players remain, but an empty box no longer
    // matches their number and they are passed over until something is typed again.
    for (QLineEdit *b : {m_player1, m_player2})
        b->clear();
    m_name1->clear();
    m_name2->clear();
    focusOn(int(step.focus));
}

void OrderedPairingWindow::enterBye()
{
    // A read-only box shows the bye already chosen, not something typed, so the check for departed
    // players does not apply to it.
    if (!m_byeBox->isReadOnly() && refuseGoneTyped({m_byeBox}))
        return;
    m_byeName->clear();
    const OrderedPairing::Step step = m_pairing->enterBye(numberIn(m_byeBox));
    if (step.row > 0)
        m_grid->selectRow(step.row - 1);
    if (!step.done) {
        m_byeBox->setFocus();
        return;
    }
    fillList();
    showBye();
}

// The release may leave the bye unchanged, so the state is asked for again rather than assumed.
// The box is emptied here because showBye leaves its text alone in the Open state, and it gets the
// focus after showBye has made it writable.
void OrderedPairingWindow::releaseBye()
{
    m_pairing->releaseBye();
    if (m_pairing->byeState() == OrderedPairing::ByeState::Open)
        m_byeBox->clear();
    fillList();
    showBye();
    if (m_pairing->byeState() == OrderedPairing::ByeState::Open)
        m_byeBox->setFocus();
}

// Three ways out: a completed save closes the window; an overtaken one closes it only if
// showOvertaken finds nothing left to pair; any other outcome keeps the window, redraws it and
// puts the focus where the save pointed.
void OrderedPairingWindow::saveAndExit()
{
    OrderedPairing::Focus focus = OrderedPairing::Focus::None;
    const OrderedPairing::SaveOutcome outcome = m_pairing->save(&focus);
    if (outcome == OrderedPairing::SaveOutcome::Overtaken && !showOvertaken())
        return;
    if (outcome != OrderedPairing::SaveOutcome::Saved && outcome != OrderedPairing::SaveOutcome::Overtaken) {
        refresh();
        focusOn(int(focus));
        return;
    }
    // Set before close, so that closeEvent does not ask about changes again.
    m_closing = true;
    close();
}

// Returns true when the window should close and false when it stays, redrawn with the round as it
// now stands.
bool OrderedPairingWindow::showOvertaken()
{
    // The round as another window left it; when it is no longer one this
    // command pairs (completed, the tournament over), the window goes.
    if (!m_pairing->standsOnRecords())
        return true;
    // What was typed and not entered stays; a bye the copy had chosen goes
    // with the copy.
    const bool byeShown = m_byeBox->isReadOnly();
    refresh();
    if (byeShown && m_pairing->byeState() != OrderedPairing::ByeState::Chosen)
        m_byeBox->clear();
    goToRow(1);
    m_tableBox->setFocus();
    return false;
}

void OrderedPairingWindow::cancel()
{
    // Asked as the window's closings ask: in front, under its caption.
    if (!ActionApplication::askAs(this, [this] { return settleBeforeLeaving(); }))
        return;
    m_closing = true;
    close();
}

// The question shared by the Cancel button, the close box and the closing of the program. True
// means the window may go, the changes being saved or dropped; false means it stays and has
// already been redrawn.
bool OrderedPairingWindow::settleBeforeLeaving()
{
    const bool wasChanged = m_pairing->isChanged();
    if (m_pairing->cancel())
        return true;
    // OK at 1005 saved, and the save stopped, failed or was overtaken.
    if (wasChanged && !m_pairing->isChanged())
        return showOvertaken();
    refresh();
    return false;
}

void OrderedPairingWindow::followPlayers()
{
    m_pairing->followPlayers();
    refresh();
}

// Brings an open window into line with the tournament's records. It returns early without a
// tournament or when already closing, closes a window with nothing left to do, and otherwise
// updates the working copy and redraws.
void OrderedPairingWindow::showRecords()
{
    if (!m_session.isOpen() || m_closing)
        return;
    followTypedPlayers();
    // Both answers must be taken before followRecords, which brings the working copy up to the
    // records they are measured against.
    const bool untouched = !m_pairing->isChanged();
    const bool overtaken = untouched ? m_pairing->showsOldRound() : m_pairing->isOvertaken();
    // Nothing made here and no window at all where the command would not
    // open one on the round now.
    if (untouched && overtaken && !m_pairing->standsOnRecords()) {
        m_closing = true;
        close();
        return;
    }
    const bool byeShown = m_byeBox->isReadOnly();
    const std::optional<OrderedPairing::Typed> left = m_pairing->followRecords();
    // The round itself was not replaced, so redrawing is enough and the organiser keeps his place
    // and his typed numbers.
    if (!overtaken) {
        refresh();
        return;
    }
    // The round as the other window left it, with what was made here laid
    // on it again; what was typed and not entered stays.
    if (untouched) {
        for (QLineEdit *b : {m_player1, m_player2})
            b->clear();
        m_name1->clear();
        m_name2->clear();
    }
    refresh();
    if (byeShown && m_pairing->byeState() != OrderedPairing::ByeState::Chosen)
        m_byeBox->clear();
    if (untouched) {
        goToRow(1);
        return;
    }
    // The last pair entered, when it no longer fits, is in the boxes again.
    if (left) {
        goToRow(left->table - m_pairing->offset());
        // goToRow limits the row to the grid, so the box is written again with the pair's own
        // table. With six rows and an offset of 10, table 20 would otherwise appear as 16.
        m_tableBox->setText(QString::number(left->table));
        m_player1->setText(QString::number(left->a));
        m_player2->setText(QString::number(left->b));
        // Filling the boxes from code does not emit textEdited; this looks up the names and holds
        // the players, so that they are followed like typed ones.
        playerTyped(m_player1, m_name1);
        playerTyped(m_player2, m_name2);
        return;
    }
    // A table the round no longer has gives way to its last.
    if (const std::optional<int> table = numberIn(m_tableBox);
        table && (*table < m_scroll->minimum() || *table > m_scroll->maximum()))
        goToRow(*table < m_scroll->minimum() ? 1 : m_grid->rowCount());
}

// Answers whether this window allows a wider closing to go on. It does not set m_closing, since
// the window may yet remain open and must then ask about new changes.
bool OrderedPairingWindow::confirmClose()
{
    if (m_closing || !m_pairing->isChanged() || !m_session.isOpen() || m_main.isUnloadingWindows())
        return true;
    // Asked as "&Cancel" asks; a save its own checks stop keeps the window
    // (the refusal told), and the closing stops there.
    if (!settleBeforeLeaving())
        return false;
    // Saved or dropped: should the closing stop at another window, this one
    // shows the round as the records hold it.
    m_pairing->takeAfresh();
    refresh();
    return true;
}

void OrderedPairingWindow::closeEvent(QCloseEvent *event)
{
    // Unsaved pairs leave through Save, or through Cancel and the close box,
    // which ask as Cancel does; another window asking for this one to go
    // leaves it with its pairs (it follows the players). The close that ends
    // the program comes after Exit found this window without them, and a
    // closed tournament keeps nothing to pair: only these drop the changes
    // unasked.
    const bool byProgram = property("closedByProgram").toBool();
    // Cleared at once so that the mark counts for one close request only; a later click on the
    // close box is then asked about as usual.
    setProperty("closedByProgram", false);
    if (m_pairing->isChanged() && !m_closing) {
        if (m_session.isOpen() && !m_main.isUnloadingWindows() && byProgram) {
            event->ignore();
            return;
        }
        if (m_session.isOpen() && !m_main.isUnloadingWindows()) {
            if (!settleBeforeLeaving()) {
                event->ignore();
                return;
            }
            // The question has been settled, so showRecords and any further close request leave
            // the window alone from here on.
            m_closing = true;
        } else {
            m_pairing->discard();
        }
    }
    FormBase::closeEvent(event);
}

// Watches the heading for font changes, to fit the columns again, and the grid for right clicks on
// the two name columns, which open the player's data.
bool OrderedPairingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->horizontalHeader() && event->type() == QEvent::FontChange)
        fitColumns();
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && index.isValid() && (index.column() == 2 || index.column() == 4)) {
            // refresh makes one grid row for each row of the working copy, in the same order, so
            // the grid's index can be used directly.
            const OrderedPairing::Row &row = m_pairing->rows()[index.row()];
            const int player = index.column() == 2 ? row.a : row.b;
            if (m_showPlayerData)
                m_showPlayerData(player);
            // Swallows the click, so the grid does not also select the row; other events go on to
            // the base class.
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

} // namespace scv
