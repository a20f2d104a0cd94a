/*
 * Ranks the players of several tournaments from the data folder together, shows the result in a
 * grid, and prints it or writes its leading players into another tournament as pre-registrations.
 * The ticks and check boxes are the input; compute turns them into m_table, and print and
 * preRegister work from that table alone. A change to a tick or an option goes through discard, so
 * the table does not outlast the choices it was made from. Closing the window leads back to the
 * tournament list.
 */
#include "windows/standings/CompositeStandingsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/SaveMessages.h"
#include "files/SequentialText.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "standings/CompositePrintout.h"
#include "standings/OtherTournaments.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/FormFonts.h"
#include "windows/common/InfoWindow.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/OpenElsewhereQuestion.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace scv {

namespace {

using Variant = CompositeStandings::Variant;
// The headings are ordinary cells in rows 0 and 1, as the grid's own header is hidden; player rows
// start at this index.
constexpr int HeadingRows = 2;
constexpr int EmptyGridRows = 30;

} // namespace

// Builds all widgets first and fills them at the very end. The handlers and helper functions read
// the check boxes, the list and the grid through members, so these must exist before anything is
// listed.
CompositeStandingsWindow::CompositeStandingsWindow(MainWindow &mainWindow, PrinterSource printer, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("frmComposite"));
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    const bool english = m_main.context().language != 2;
    // Language 2 takes its captions from the catalogue; any other language uses the literal text,
    // whose & marks the shortcut key.
    const auto caption = [&](const char *text, int message) {
        return english ? QString::fromUtf8(text) : c.message(message);
    };
    setWindowTitle(caption("Composite Standings", 457));
    resize(twips(10500), twips(6045));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSortingEnabled(true);
    // itemChanged also fires while the list is being filled, not just when the organiser ticks a
    // line. m_listing silences it during that time.
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_listing)
            discard();
    });

    m_grid = new QTableWidget(0, 8, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);

    m_finals = new QCheckBox(caption("Include &Finals", 1311), this);
    m_finals->setObjectName(QStringLiteral("Check1"));
    m_finals->setToolTip(c.message(1309));
    m_gameWin = new QCheckBox(caption("By Composite &Game Win%", 1310), this);
    m_gameWin->setObjectName(QStringLiteral("Check2"));
    m_gameWin->setToolTip(c.message(1307));
    m_tiebreakerPoints = new QCheckBox(caption("&Tiebreaker Points", 1315), this);
    m_tiebreakerPoints->setObjectName(QStringLiteral("Check3"));
    m_tiebreakerPoints->setToolTip(c.message(999));
    // Finals and game win exclude each other, and the box just clicked wins. The clicked signal
    // comes from the user's action and not from setChecked, so clearing the other box does not
    // start its handler. The grid is redrawn after discard because the headings depend on the
    // variant.
    connect(m_finals, &QCheckBox::clicked, this, [this] {
        if (m_finals->isChecked() && m_gameWin->isChecked())
            m_gameWin->setChecked(false);
        discard();
        clearGrid(EmptyGridRows);
    });
    connect(m_gameWin, &QCheckBox::clicked, this, [this] {
        if (m_finals->isChecked() && m_gameWin->isChecked())
            m_finals->setChecked(false);
        discard();
        clearGrid(EmptyGridRows);
    });
    connect(m_tiebreakerPoints, &QCheckBox::clicked, this, [this] {
        // Game win and tiebreaker points exclude each other.
        m_gameWin->setChecked(false);
        // The game win box disappears while tiebreaker points are chosen; it was unticked first,
        // so a hidden box cannot hold a tick. The list is then read again, as the tournaments
        // offered depend on the variant, and earlier ticks are lost with it.
        m_gameWin->setVisible(!m_tiebreakerPoints->isChecked());
        listTournaments();
        // Back in the variants the help text speaks of: it is shown again.
        if (!m_tiebreakerPoints->isChecked())
            showHelp();
    });

    const auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *computeButton = button("Command1", caption("&Compute", 461));
    QPushButton *printButton = button("Command4", caption("&Print these standings", 636));
    QPushButton *preRegisterButton = button("Command5", QStringLiteral("Pre &Register"));
    preRegisterButton->setToolTip(c.message(1053));
    QPushButton *exitButton = button("Command2", caption("E&xit", 652));
    QPushButton *infoButton = button("Command3", caption("&Info", 1013));
    infoButton->setToolTip(QStringLiteral("F1"));
    setExitButton(exitButton);
    connect(computeButton, &QPushButton::clicked, this, &CompositeStandingsWindow::compute);
    connect(printButton, &QPushButton::clicked, this, &CompositeStandingsWindow::print);
    connect(preRegisterButton, &QPushButton::clicked, this, &CompositeStandingsWindow::preRegister);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(infoButton, &QPushButton::clicked, this, &CompositeStandingsWindow::showHelp);

    // The grid takes the window's width but for the designed 3050 twips.
    auto *leftPanel = new QWidget(this);
    leftPanel->setFixedWidth(twips(2900));
    auto *left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_list, 1);
    left->addWidget(m_finals);
    left->addWidget(m_tiebreakerPoints);
    left->addWidget(m_gameWin);
    auto *actions = new QGridLayout;
    actions->addWidget(computeButton, 0, 0);
    actions->addWidget(preRegisterButton, 0, 1);
    actions->addWidget(printButton, 1, 0, 1, 2);
    actions->addWidget(exitButton, 2, 0);
    actions->addWidget(infoButton, 2, 1);
    left->addLayout(actions);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(leftPanel);
    layout->addWidget(m_grid, 1);
    setFormFonts(this, m_main.context());

    // Comes after all widgets are made: it asks variant for the check boxes and draws the empty
    // grid.
    listTournaments();
    showHelp();
}

// Keeps to one window. When it is already open it is raised with the printer source it was made
// with, and the one passed here goes unused.
void CompositeStandingsWindow::open(MainWindow &mainWindow, PrinterSource printer)
{
    if (!raiseMdiWindow(mainWindow.mdiArea(), QStringLiteral("frmComposite")))
        showMdiWindow(mainWindow.mdiArea(), new CompositeStandingsWindow(mainWindow, std::move(printer)));
}

// Tiebreaker points come before game win, and Standard is what remains when neither is ticked.
// Including the finals is not a variant; compute passes it as a separate option.
Variant CompositeStandingsWindow::variant() const
{
    if (m_tiebreakerPoints->isChecked())
        return Variant::TiebreakerPoints;
    return m_gameWin->isChecked() ? Variant::GameWin : Variant::Standard;
}

// Rebuilds the list for the current variant, so the check boxes must have their new state before
// this is called. All ticks start out cleared.
void CompositeStandingsWindow::listTournaments()
{
    BusyCursor busy;
    m_listing = true;
    m_list->clear();
    const OtherTournaments folder(m_main.context().dataFolder, m_main.context().codec);
    for (const CompositeStandings::Entry &entry : CompositeStandings(folder).tournaments(variant())) {
        // Giving the list as parent inserts the item at once, so the setters below already raise
        // itemChanged; m_listing must stay true until the loop is done.
        auto *item = new QListWidgetItem(entry.line(), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The list sorts itself by the text shown, so a row number says nothing about which
        // tournament it holds. The code and name travel with the item for ticked to read.
        item->setData(Qt::UserRole, entry.code);
        item->setData(Qt::UserRole + 1, entry.name);
    }
    // The message takes one row in the list but has no check state, which reads as unticked, so it
    // can never be chosen.
    if (m_list->count() == 0)
        new QListWidgetItem(m_main.catalogue().message(456), m_list);
    m_listing = false;
    // Called directly because the change handler was silenced while the list was filled.
    discard();
    clearGrid(EmptyGridRows);
}

// The grid owns the item and deletes the one it replaces. Column 2 keeps its default alignment
// while the others are centred. Heading cells are enabled but not selectable.
void CompositeStandingsWindow::setCell(int row, int column, const QString &text, bool heading)
{
    auto *item = new QTableWidgetItem(text);
    if (column != 2)
        item->setTextAlignment(Qt::AlignCenter);
    if (heading) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setFlags(Qt::ItemIsEnabled);
    }
    m_grid->setItem(row, column, item);
}

// Redraws the headings for the current variant above blank rows. The row count includes the two
// heading rows, so 30 leaves 28 blank ones, and less than 3 is raised to 3. It does not touch
// m_table; that is the work of discard.
void CompositeStandingsWindow::clearGrid(int rows)
{
    const MessageCatalogue &c = m_main.catalogue();
    const Variant v = variant();
    m_grid->clearContents();
    m_grid->setColumnCount(v == Variant::TiebreakerPoints ? 7 : 8);
    m_grid->setRowCount(std::max(rows, HeadingRows + 1));
    const int widths[] = {450, 750, 2500, 600, 600, 750};
    // The first six widths are the same for all variants. Columns 6 and 7 are set in the switch,
    // since tiebreaker points has no column 7.
    for (int column = 0; column < 6; ++column)
        m_grid->setColumnWidth(column, twips(widths[column]));
    // Four shared headings start each row, and the variant adds four more, or three for tiebreaker
    // points. That makes 8 or 7 and must match the column count set above. The cell in row 0,
    // column 2 stays empty here because fill writes the number of regular rounds into it.
    QStringList top{QString(), QString(), QString(), c.message(157)};
    QStringList bottom{c.message(497), c.message(44), c.message(34), c.message(725)};
    switch (v) {
    case Variant::Standard:
        top << c.message(513) << QStringLiteral("Op-Match") << QStringLiteral("PL-Game") << QStringLiteral("Op-Game");
        bottom << c.message(422) << c.message(429) << c.message(429) << c.message(429);
        m_grid->setColumnWidth(6, twips(700));
        m_grid->setColumnWidth(7, twips(700));
        break;
    case Variant::GameWin:
        top << c.message(157) << c.message(338) << c.message(778) << c.message(513);
        bottom << c.message(421) << QStringLiteral("%") << c.message(429) << c.message(422);
        m_grid->setColumnWidth(6, twips(750));
        m_grid->setColumnWidth(7, twips(650));
        break;
    case Variant::TiebreakerPoints:
        top << c.message(513) << QStringLiteral("Op-Match") << QStringLiteral("Tiebreaker");
        bottom << c.message(422) << c.message(429) << c.message(422);
        m_grid->setColumnWidth(6, twips(850));
        break;
    }
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        setCell(0, column, top.value(column), true);
        setCell(1, column, bottom.value(column), true);
    }
}

// Forgets the computed table and takes its rows off the screen, leaving the headings and one blank
// row. From 30 rows, rows 2 to 29 are emptied and the count drops to 3. It also works on a grid
// that has no rows yet.
void CompositeStandingsWindow::discard()
{
    m_table.reset();
    if (m_grid->rowCount() > HeadingRows) {
        // takeItem gives the item to the caller, so it has to be deleted here.
        for (int row = HeadingRows; row < m_grid->rowCount(); ++row)
            for (int column = 0; column < m_grid->columnCount(); ++column)
                delete m_grid->takeItem(row, column);
        m_grid->setRowCount(HeadingRows + 1);
    }
    // The rounds total belongs to the old table too. The cell does not exist before the headings
    // are first drawn, hence the test.
    if (QTableWidgetItem *regular = m_grid->item(0, 2))
        regular->setText(QString());
}

// Rebuilds the entries from the data stored with each item, in the order the list shows them.
QList<CompositeStandings::Entry> CompositeStandingsWindow::ticked() const
{
    QList<CompositeStandings::Entry> list;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->checkState() == Qt::Checked)
            list.append({item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toString()});
    }
    return list;
}

void CompositeStandingsWindow::compute()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    // The old standings go before the checks, so an attempt that is refused does not leave them on
    // screen as if they fitted the present ticks.
    discard();
    clearGrid(EmptyGridRows);
    // Too few tournaments to choose from and too few ticked get different messages. With one
    // listed it is 230; with five listed and one ticked it is 231. The line shown for an empty
    // list counts as one here.
    if (m_list->count() < 2) {
        prompter.beep();
        prompter.message(230, c.message(230), Prompter::Icon::Exclamation);
        return;
    }
    const QList<CompositeStandings::Entry> chosen = ticked();
    if (chosen.size() < 2) {
        prompter.beep();
        prompter.message(231, c.message(231), Prompter::Icon::Exclamation);
        return;
    }
    CompositeStandings::Options options;
    options.variant = variant();
    options.includeFinals = m_finals->isChecked();
    // Starts as an empty table so that it can be assigned inside the block below. The block ends
    // the busy cursor before any message is shown.
    Result<CompositeStandings::Table> table = CompositeStandings::Table{};
    {
        BusyCursor busy;
        const OtherTournaments folder(m_main.context().dataFolder, m_main.context().codec);
        table = CompositeStandings(folder).compute(chosen, options);
    }
    if (!table)
        return;
    // The others are ranked without it; the organiser learns which one and why.
    for (const CompositeStandings::Unread &unread : table->unread) {
        prompter.beep();
        prompter.message(unread.failure.messageNumber, CompositeStandings::unreadText(unread, c),
                         Prompter::Icon::Exclamation, Prompter::Buttons::Ok, c.message(453));
    }
    // The grid is filled before the move, which leaves the local table without its rows.
    fill(table.value());
    m_table = std::move(table.value());
}

// Makes room for the headings, n players and one blank row at the end: 12 players give 15 rows,
// with the first in row 2. clearGrid has to run first, since it creates the heading cell that
// receives the rounds total.
void CompositeStandingsWindow::fill(const CompositeStandings::Table &table)
{
    const int n = int(table.rows.size());
    clearGrid(n + HeadingRows + 1);
    for (int i = 0; i < n; ++i) {
        const QStringList cells = table.cells(i);
        for (int column = 0; column < cells.size(); ++column)
            setCell(HeadingRows + i, column, cells.at(column));
    }
    m_grid->item(0, 2)->setText(m_main.catalogue().message(724) + QString::number(table.totalRegularRounds));
    // Numbers and names are shown whole: a column grows beyond its designed width where needed.
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        // The designed width is read before resizing overwrites it. A column designed at 60 pixels
        // becomes 85 for contents of 85, and goes back to 60 for contents of 40.
        const int designed = m_grid->columnWidth(column);
        m_grid->resizeColumnToContents(column);
        m_grid->setColumnWidth(column, std::max(designed, m_grid->columnWidth(column)));
    }
}

// Both print and preRegister call this before they use *m_table, which may hold nothing. An empty
// ranking counts as no standings and gets the same message.
bool CompositeStandingsWindow::hasStandings()
{
    if (ticked().size() >= 2 && m_table && !m_table->rows.isEmpty())
        return true;
    m_main.prompter().message(233, m_main.catalogue().message(233), Prompter::Icon::Information);
    return false;
}

void CompositeStandingsWindow::print()
{
    if (!hasStandings())
        return;
    // The printer preparation is fetched when printing starts, not when the window is built.
    PrinterPreparation &preparation = m_printer();
    PrinterPreparation::Options prepare;
    prepare.japanese = m_main.catalogue().language() == 2;
    prepare.japaneseFonts = m_main.context().japaneseFonts;
    prepare.japaneseFixedFont = m_main.context().japaneseFixedFont;
    // Has to come before the pages are laid out, because the line count it returns goes into their
    // layout.
    const Result<int> lines = preparation.prepare(prepare);
    if (!lines)
        return; // no printer or a cancelled dialog: ends without a word
    const QList<QStringList> pages =
        CompositePrintout::pages(*m_table, {lines.value(), m_main.context().versionText}, m_main.catalogue());
    const Status printed = preparation.printer().printPages(pages);
    if (!printed) {
        const Failure &f = printed.failure();
        // A message number of 0 means the failure has no catalogue text, so its detail stands
        // alone; otherwise the detail is added after the text.
        m_main.prompter().message(
            f.messageNumber, f.messageNumber != 0 ? m_main.catalogue().message(f.messageNumber) + f.detail : f.detail,
            Prompter::Icon::Exclamation);
    }
}

// Asks in turn for confirmation, the target tournament, how many players to take and, where
// needed, consent about existing pre-registrations. Writing is the last step, so leaving at any
// question means that nothing is written.
void CompositeStandingsWindow::preRegister()
{
    if (!hasStandings())
        return;
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    if (prompter.message(1610, c.message(1610) + QStringLiteral("\r\n") + c.message(1611), Prompter::Icon::Question,
                         Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel) != Prompter::Answer::Ok)
        return;
    OtherTournaments folder(m_main.context().dataFolder, m_main.context().codec);
    // A tournament another running copy holds open is refused (1039), as
    // opening it here is: that copy would write its own list over this one.
    if (m_main.session() != nullptr)
        folder.setLockFactory(m_main.session()->lockFactory());

    TournamentFileNames target;
    // Repeats until a target passes the check. Cancel or an empty code ends the whole action, a
    // code that is not exactly four characters long just beeps, and a refused target is explained
    // before asking again.
    for (;;) {
        const std::optional<QString> code = prompter.input(1609, c.message(1609), c.message(1608));
        if (!code || code->isEmpty())
            return;
        if (code->size() != 4) {
            prompter.beep();
            continue;
        }
        const Result<TournamentFileNames> checked =
            folder.checkTarget(*code, openElsewhereQuestions(m_main.session(), prompter, c));
        if (checked) {
            target = checked.value();
            break;
        }
        // No to "open in another copy" ends the pre-registration.
        if (checked.failure().messageNumber == OtherTournaments::TargetDeclined)
            return;
        prompter.beep();
        prompter.message(OtherTournaments::targetRefusalNumber(checked.failure()),
                         OtherTournaments::targetRefusalText(checked.failure(), c), Prompter::Icon::Exclamation);
    }

    // The number of ranked rows is the upper limit for the count asked for below.
    const int shown = int(m_table->rows.size());
    int count = 0;
    for (;;) {
        const std::optional<QString> answer = prompter.input(1612, c.message(1612), QStringLiteral("Top-X"));
        if (!answer || answer->trimmed().isEmpty())
            return;
        // Text that is not a number beeps and asks again, while a blank answer has already ended
        // the action.
        const std::optional<double> value = SequentialText::numericValue(answer->trimmed());
        if (!value) {
            prompter.beep();
            continue;
        }
        // The limit is checked before rounding. With 12 players shown, 12.4 is refused although it
        // would round to 12, while 11.6 is taken as 12. A half rounds away from zero, so 2.5
        // becomes 3. No lower limit applies here; a count that yields no records is stopped
        // further down.
        if (*value > shown) {
            prompter.beep();
            prompter.message(1213, c.message(1213) + QString::number(shown), Prompter::Icon::Exclamation);
            continue;
        }
        count = int(std::lround(*value));
        break;
    }

    // A target that already holds pre-registrations needs one more OK before it is written to.
    if (OtherTournaments::hasPreRegistrations(target)) {
        prompter.beep();
        if (prompter.message(765, c.message(765), Prompter::Icon::Exclamation, Prompter::Buttons::OkCancel, {},
                             Prompter::Answer::Cancel) != Prompter::Answer::Ok)
            return;
    }
    const QList<PreRegistration> records = CompositeStandings::preRegistrations(*m_table, count);
    // Nothing to write leaves the target's pre-registrations as they were.
    if (records.isEmpty()) {
        prompter.beep();
        prompter.message(1211, c.message(1211), Prompter::Icon::Exclamation);
        return;
    }
    // The target passed its check earlier, but another running copy can have opened it while the
    // questions were being answered. That case gets the same refusal text as in the code loop;
    // other failures are shown as critical.
    if (const Status written = folder.writePreRegistrations(target, records); !written) {
        if (written.failure().messageNumber == OtherTournaments::TargetHeldElsewhere) {
            prompter.beep();
            prompter.message(OtherTournaments::targetRefusalNumber(written.failure()),
                             OtherTournaments::targetRefusalText(written.failure(), c), Prompter::Icon::Exclamation);
            return;
        }
        prompter.message(0, SaveMessages::preRegistrationsNotMade(written.failure(), m_main.context().language == 2),
                         Prompter::Icon::Critical);
        return;
    }
    // Reports the number of records written, which need not equal the count typed in.
    prompter.message(1466, c.message(1466) + QString::number(records.size()) + c.message(1467),
                     Prompter::Icon::Information);
}

void CompositeStandingsWindow::showHelp()
{
    const MessageCatalogue &c = m_main.catalogue();
    m_main.showInfo(c.message(232) + c.message(394));
}

// F1 does the same as the Info button; other keys go on to the base form.
void CompositeStandingsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    FormBase::keyPressEvent(event);
}

// The base form decides first whether the window may close. If it refuses, the help stays open and
// the tournament list is not brought up.
void CompositeStandingsWindow::closeEvent(QCloseEvent *event)
{
    FormBase::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_main.closeInfoWindow();
    m_main.openTournamentList();
}

} // namespace scv
