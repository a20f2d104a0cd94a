/*
 * Lets the organiser correct one round by hand: the status of an entrant, a pairing, or the result
 * of a table. The window parses its boxes into optional numbers and passes them to a
 * SpecialEditor, which decides what is accepted and holds the edited records; afterCommand then
 * redraws from those records or moves the focus. The chosen mode decides whether the grid lists
 * entrants or tables, which buttons are enabled and what a double click does. The window is
 * constructed, started with begin and only then shown. Save and cancel settle the edit first and
 * set m_closing, so that closing does not ask again.
 */
#include "windows/results/SpecialEditorWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/FormFonts.h"
#include "windows/common/GridColumns.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Prompter.h"
#include "windows/common/ShownTexts.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace scv {

namespace {

using Mode = SpecialEditor::Mode;
using Focus = SpecialEditor::Focus;

// Blank or non-numeric text gives no value, which callers can tell from a typed 0. Surrounding
// spaces are ignored, so " 12" reads as 12.
std::optional<int> numberIn(const QLineEdit *box)
{
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The reverse of numberIn: a missing value empties the box instead of showing 0.
void setNumber(QLineEdit *box, std::optional<int> value)
{
    box->setText(value ? QString::number(*value) : QString());
}

} // namespace

// The editor is created in the initialiser list because buildControls already asks it whether
// teams are edited. The object name has to equal the one open looks for, or a second window of the
// same kind could be opened.
SpecialEditorWindow::SpecialEditorWindow(MainWindow &mainWindow, TournamentSession &session, SpecialEditor::Kind kind,
                                         QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session),
      m_editor(std::make_unique<SpecialEditor>(session, mainWindow.prompter(), mainWindow.catalogue(), kind))
{
    const bool teams = kind == SpecialEditor::Kind::Teams;
    setObjectName(teams ? QStringLiteral("premiert") : QStringLiteral("premier"));
    setWindowTitle(teams ? QStringLiteral("ZRL Special Team Editor") : QStringLiteral("ZRL Special Editor"));
    buildControls();
    resize(twips(teams ? 10700 : 10600), twips(6705));
    setFormFonts(this, session.context());
}

SpecialEditorWindow::~SpecialEditorWindow() = default;

// Individuals and teams have different window names, so one window of each kind can be open at a
// time. When raiseMdiWindow reports success, no new one is created.
void SpecialEditorWindow::open(MainWindow &mainWindow, TournamentSession &session, SpecialEditor::Kind kind)
{
    const QString name = kind == SpecialEditor::Kind::Teams ? QStringLiteral("premiert") : QStringLiteral("premier");
    if (!session.isOpen() || raiseMdiWindow(mainWindow.mdiArea(), name))
        return;
    auto *window = new SpecialEditorWindow(mainWindow, session, kind);
    // No pointer to the window is kept here: it deletes itself when it closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Fills the boxes and the grid before the window is shown.
    window->begin();
    QMdiSubWindow *sub = showMdiWindow(mainWindow.mdiArea(), window);
    // Fixed size, centred, near the top; no close box.
    sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    // A window wider than the area would get a negative position: 800 of room and a width of 1000
    // give -100, which becomes 0 and keeps the left edge in view.
    sub->move(std::max(0, (mainWindow.mdiArea()->viewport()->width() - sub->width()) / 2), twips(50));
    window->setFocus();
}

bool SpecialEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_grid != nullptr && watched == m_grid->horizontalHeader() && event->type() == QEvent::FontChange)
        fitColumns();
    // The press is not consumed: after the count it goes on to the base class, so the box still
    // reacts as a normal edit box. A box without a number is left as it is. From 19 the count goes
    // to 20, and from 20 to 0.
    if (watched == m_points2 && event->type() == QEvent::MouseButtonPress) {
        if (const std::optional<int> points = numberIn(m_points2))
            m_points2->setText(QString::number(*points + 1 > 20 ? 0 : *points + 1));
    }
    return FormBase::eventFilter(watched, event);
}

// Creates and connects the controls but loads no records into them; begin does that. The mode
// buttons are connected after the first one is checked, so building does not run chooseMode.
void SpecialEditorWindow::buildControls()
{
    const MessageCatalogue &texts = m_main.catalogue();
    const bool japanese = texts.language() == MessageCatalogue::Japanese;
    const bool teams = m_editor->isTeams();
    // Team tournaments with national team format 0 take several captions straight from the
    // catalogue, whatever the language.
    const bool shortTeamCaptions = teams && m_session.data().roundStatus.nationalTeamFormat == 0;
    const auto caption = [&](const char *english, int number) {
        return captionIn(japanese, texts.message(number), QString::fromUtf8(english));
    };
    const auto label = [&](const char *name, const QString &text) {
        auto *l = new QLabel(displayText(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // A length of 0 sets no limit and gives the wide box. Lengths 1 and 2 give 450 twips, so the
    // round box is narrow, while the number box with length 3 gets 600.
    const auto box = [&](const char *name, int length, bool readOnly = false) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        if (length > 0)
            b->setMaxLength(length);
        b->setReadOnly(readOnly);
        b->setFixedWidth(twips(length > 0 && length < 3 ? 450 : 600));
        return b;
    };
    // A tool tip number of 0 means that the button gets none.
    const auto button = [&](const char *name, const QString &text, int tooltip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        if (tooltip > 0)
            b->setToolTip(texts.message(tooltip));
        return b;
    };

    auto *layout = new QGridLayout(this);
    auto *boxes = new QGridLayout;
    boxes->addWidget(label("Label2", caption("Latest round completed", 1360)), 0, 0);
    m_completed = box("Text1", 0, true);
    boxes->addWidget(m_completed, 0, 1);
    boxes->addWidget(label("Label3", japanese ? texts.message(480).trimmed() : QStringLiteral("Current Round")), 1, 0);
    m_current = box("Text2", 0, true);
    boxes->addWidget(m_current, 1, 1);
    boxes->addWidget(label("Label4", caption("Edit Round", 1361)), 2, 0);
    m_round = box("Text3", 2);
    m_round->setToolTip(texts.message(1374));
    boxes->addWidget(m_round, 2, 1);
    boxes->addWidget(label("Label5", shortTeamCaptions ? texts.message(1152)
                                     : teams           ? caption("Team Number", 1152)
                                                       : caption("Player Number", 337)),
                     3, 0);
    m_number = box("Text4", 3);
    boxes->addWidget(m_number, 3, 1);
    m_numberName = label("Label11", QString());
    boxes->addWidget(m_numberName, 3, 2);
    boxes->addWidget(label("Label6", caption("Status", 1401)), 4, 0);
    m_status = box("Text5", 0, true);
    m_status->setToolTip(texts.message(1375));
    boxes->addWidget(m_status, 4, 1);
    if (!teams) {
        m_number->setToolTip(texts.message(1376));
    }

    boxes->addWidget(label("Label10", teams ? caption("Match", 411) : caption("Table", 156)), 5, 0);
    // Read-only to the user, yet it carries state: a double click in the grid fills it, and enter
    // and clearTable read the table number back from it. The two entrant boxes work the same way.
    m_table = box("Text11", 0, true);
    if (!teams)
        m_table->setToolTip(texts.message(1391));
    boxes->addWidget(m_table, 5, 1);
    // The team headings keep their designed captions in any language.
    boxes->addWidget(label("Label9", teams ? QStringLiteral("Team 1    Wins     Points")
                                           : caption("Player 1   Games   Points", 1368)),
                     6, 0, 1, 3);
    m_entrant1 = box("Text12", 0, true);
    m_won1 = box("Text6", 1);
    m_points1 = box("Text9", 2);
    boxes->addWidget(label("Label13", teams ? QStringLiteral("Team 2    Wins     Points")
                                            : caption("Player 2   Games   Points", 1369)),
                     8, 0, 1, 3);
    m_entrant2 = box("Text13", 0, true);
    m_won2 = box("Text7", 1);
    m_points2 = box("Text10", 2);
    if (!teams) {
        m_points1->setToolTip(texts.message(1387));
        m_points2->setToolTip(texts.message(1388));
    }
    // Side 0 goes to row 7 and side 1 to row 9, each directly under its heading in row 6 or 8.
    for (int side = 0; side < 2; ++side) {
        boxes->addWidget(side == 0 ? m_entrant1 : m_entrant2, 7 + 2 * side, 0);
        boxes->addWidget(side == 0 ? m_won1 : m_won2, 7 + 2 * side, 1);
        boxes->addWidget(side == 0 ? m_points1 : m_points2, 7 + 2 * side, 2);
    }
    boxes->addWidget(label("Label7", teams && japanese ? QStringLiteral("Draws") : caption("Draws", 1370)), 10, 0);
    m_drawn = box("Text8", 1);
    if (!teams)
        m_drawn->setToolTip(QStringLiteral("Duels Drawn"));
    boxes->addWidget(m_drawn, 10, 1);
    m_warning = label("Label8", QString());
    m_warning->hide();
    boxes->addWidget(m_warning, 11, 0, 1, 3);
    layout->addLayout(boxes, 0, 0, 2, 1);

    // The position in this table is cast to Mode when a button is chosen, so the order must match
    // the enum's values. The first entry also has to stay the status mode, because chooseMode
    // falls back to m_modes[0].
    const struct
    {
        const char *name;
        const char *english;
        int japanese;
        int tooltip;
    } modes[4] = {{"Option1", "C&hange Status", 1362, 1377},
                  {"Option2", "Release &Pairing", 1363, 1378},
                  {"Option3", "E&nter duels and points", 1365, 1380},
                  {"Option4", "&Add Pairing", 1364, 1379}};
    auto *modeColumn = new QGridLayout;
    for (int m = 0; m < 4; ++m) {
        QString text = caption(modes[m].english, modes[m].japanese);
        // Entry 2 is the one for entering results.
        if (m == 2 && shortTeamCaptions)
            text = texts.message(1153);
        m_modes[m] = new QRadioButton(text, this);
        m_modes[m]->setObjectName(QString::fromLatin1(modes[m].name));
        m_modes[m]->setToolTip(texts.message(modes[m].tooltip));
        modeColumn->addWidget(m_modes[m], m, 0);
    }
    m_modes[0]->setChecked(true);
    layout->addLayout(modeColumn, 0, 1);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setToolTip(QStringLiteral("DblClick the row to edit"));
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The headings take the interface's fonts only once the window is shown
    // (the Japanese ones are wider): the columns follow.
    m_grid->horizontalHeader()->installEventFilter(this);
    layout->addWidget(m_grid, 1, 1, 1, 2);
    // The column is ignored: a double click anywhere in a row picks the whole row.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { gridDoubleClicked(row); });
    returnActsAsDoubleClick(m_grid);

    auto *listColumn = new QGridLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setMinimumWidth(twips(3000));
    listColumn->addWidget(m_list, 0, 0);
    listColumn->addWidget(label("Label12", texts.message(1149)), 0, 1);
    listColumn->addWidget(label("Label14", texts.message(1150)), 1, 0, 1, 2);
    layout->addLayout(listColumn, 2, 1, 1, 2);
    // The entrant number comes from the item's user data, so the text of the list can change
    // freely.
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { listDoubleClicked(item->data(Qt::UserRole).toInt()); });
    returnActsAsDoubleClick(m_list);

    m_enter = button("Command1",
                     shortTeamCaptions ? texts.message(1156) : caption("&Enter pairing, duels and/or points", 1342),
                     teams ? 0 : 1389);
    auto *save = button("Command2", caption("&Save and Exit", 668), 1393);
    m_activate = button("Command3", caption("Ac&ti- vate", 1366), 1381);
    m_drop = button("Command4", caption("&Drop", 1244), 1382);
    m_bye = button("Command5", caption("&Bye", 577), 1383);
    auto *cancelButton = button("Command6", caption("&Cancel", 650), 1392);
    m_clear = button("Command7",
                     shortTeamCaptions ? texts.message(1157)
                     : teams           ? QStringLiteral("Clear Ma&tch")
                                       : caption("Clear &Table", 1371),
                     teams ? 0 : 1390);
    m_unbye = button("Command8", caption("&Un- Bye", 1367), 1384);
    auto *info = button("Command9", caption("&Info", 1013), 0);
    info->setToolTip(QStringLiteral("F1"));
    info->setShortcut(QKeySequence(Qt::Key_F1));
    auto *buttons = new QGridLayout;
    int column = 0;
    for (QPushButton *b : {m_activate, m_drop, m_bye, m_unbye, m_clear})
        buttons->addWidget(b, 0, column++);
    buttons->addWidget(m_enter, 1, 0, 1, 3);
    buttons->addWidget(save, 1, 3);
    buttons->addWidget(cancelButton, 1, 4);
    buttons->addWidget(info, 1, 5);
    layout->addLayout(buttons, 2, 0);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);
    setExitButton(cancelButton);

    // The games boxes mean nothing where a result has no games.
    const TournamentHeader &h = m_session.data().header;
    // Format codes 59 to 65 hide the games boxes for both kinds; two-role scoring hides them for
    // individuals only. Hidden boxes keep their text, and enter still reads them.
    const bool noGames = (h.formatCode >= 59 && h.formatCode <= 65) || (!teams && h.twoRoleScoring == 1);
    for (QLineEdit *b : {m_won1, m_won2, m_drawn})
        b->setVisible(!noGames);

    for (int m = 0; m < 4; ++m) {
        // Switching modes raises toggled twice, once for the button going off and once for the one
        // going on. Reacting to the second alone runs chooseMode once per switch.
        connect(m_modes[m], &QRadioButton::toggled, this, [this, m](bool on) {
            if (on)
                chooseMode(Mode(m));
        });
    }
    connect(m_round, &QLineEdit::textChanged, this, &SpecialEditorWindow::editRoundChanged);
    connect(m_number, &QLineEdit::textChanged, this, &SpecialEditorWindow::numberChanged);
    connect(m_enter, &QPushButton::clicked, this, &SpecialEditorWindow::enter);
    connect(save, &QPushButton::clicked, this, &SpecialEditorWindow::saveAndExit);
    connect(cancelButton, &QPushButton::clicked, this, &SpecialEditorWindow::cancel);
    connect(m_clear, &QPushButton::clicked, this, &SpecialEditorWindow::clearTable);
    connect(info, &QPushButton::clicked, this, &SpecialEditorWindow::showInfo);
    // The four status commands pass the round and the number on unchecked, possibly without a
    // value. The editor judges them, and its outcome decides in afterCommand what the window does.
    connect(m_activate, &QPushButton::clicked, this,
            [this] { afterCommand(m_editor->activate(editRound(), numberIn(m_number))); });
    connect(m_drop, &QPushButton::clicked, this,
            [this] { afterCommand(m_editor->drop(editRound(), numberIn(m_number))); });
    connect(m_bye, &QPushButton::clicked, this,
            [this] { afterCommand(m_editor->bye(editRound(), numberIn(m_number))); });
    connect(m_unbye, &QPushButton::clicked, this,
            [this] { afterCommand(m_editor->unbye(editRound(), numberIn(m_number))); });
    if (!teams) {
        // A click on player 2's points counts them up, past 20 back to 0.
        m_points2->installEventFilter(this);
    }
}

// Runs once, after construction. The editor has to start first, since the round numbers are read
// from its records.
void SpecialEditorWindow::begin()
{
    m_editor->begin();
    const RoundStatus &rs = m_editor->records().roundStatus;
    m_completed->setText(QString::number(rs.roundsCompleted));
    m_current->setText(QString::number(rs.currentRound));
    {
        // Without the blocker the new text would run editRoundChanged and fill the grid once
        // before chooseMode fills it again.
        const QSignalBlocker blocker(m_round);
        m_shown.show(m_round, QString::number(rs.currentRound));
    }
    for (QLineEdit *b : {m_number, m_status, m_table, m_won1, m_won2, m_drawn, m_points1, m_points2})
        b->setText(QStringLiteral("0"));
    // Called directly because the first mode button is already checked, so no toggled signal would
    // come.
    chooseMode(Mode::ChangeStatus);
}

std::optional<int> SpecialEditorWindow::editRound() const
{
    return numberIn(m_round);
}

// Sets up the window for a mode the editor accepts: which buttons work, which boxes are emptied
// and what the grid and the list show.
void SpecialEditorWindow::chooseMode(Mode mode)
{
    if (!m_editor->setMode(mode)) {
        // A refused mode puts the mark back on the first button. Its signal is blocked so that
        // this does not call chooseMode again, and nothing else in the window is changed here.
        const QSignalBlocker blocker(m_modes[0]);
        m_modes[0]->setChecked(true);
        return;
    }
    const bool status = mode == Mode::ChangeStatus;
    // Each group of buttons belongs to its modes: these four to the status mode, Clear to
    // releasing, Enter to results and new pairings. gridDoubleClicked makes one exception and
    // enables Enter in status mode when start points are carried.
    for (QPushButton *b : {m_activate, m_drop, m_bye, m_unbye})
        b->setEnabled(status);
    m_clear->setEnabled(mode == Mode::ReleasePairing);
    m_enter->setEnabled(mode == Mode::EnterResults || mode == Mode::AddPairing);
    m_warning->setVisible(!status);
    // The number box is not emptied in this mode, so fillStatusList can select the row of the
    // entrant typed there.
    if (status) {
        for (QLineEdit *b : {m_won1, m_won2, m_drawn, m_points1, m_points2, m_table})
            b->clear();
        if (m_editor->isTeams()) {
            m_entrant1->clear();
            m_entrant2->clear();
        }
        fillStatusList();
        fillUnpairedList();
        return;
    }
    m_number->clear();
    const MessageCatalogue &texts = m_main.catalogue();
    // Without a number in the round box, round 0 is used for the caption below.
    const int round = editRound().value_or(0);
    // Teams are counted from 1. For individuals the first table is the round's offset plus one, so
    // an offset of 100 shows 101.
    m_warning->setText(m_editor->isTeams() ? texts.message(411) + QStringLiteral(" 1") + texts.message(1373)
                                           : texts.message(156) + QLatin1Char(' ') +
                                                 QString::number(m_editor->offset(round) + 1) + texts.message(1373));
    if (mode == Mode::ReleasePairing) {
        m_entrant1->clear();
        m_entrant2->clear();
    }
    // With tiebreaker system 2 the games start at 0 instead of keeping old values; enter leaves
    // out the same system when it resets the points.
    if (mode == Mode::EnterResults && m_editor->records().header.tiebreakerSystem == 2)
        for (QLineEdit *b : {m_won1, m_won2, m_drawn})
            b->setText(QStringLiteral("0"));
    fillTableGrid();
    fillUnpairedList();
    // The list must have been filled just before this, as its count tells whether anyone is left
    // to pair.
    if (mode == Mode::AddPairing && m_list->count() == 0) {
        m_main.prompter().beep();
        m_main.prompter().message(1114, texts.message(1114), Prompter::Icon::Information);
    }
}

// Runs at every keystroke, so a half-typed or empty round is normal. It empties the unpaired list
// without a beep and leaves the grid as it was.
void SpecialEditorWindow::editRoundChanged()
{
    if (!m_editor->isValidRound(editRound())) {
        m_list->clear();
        return;
    }
    fillGrid();
    fillUnpairedList();
}

// Text that is no number clears the name and the status. A number for which the editor has no name
// leaves both as they were, and a known one updates the name, and the status too if the round is
// valid.
void SpecialEditorWindow::numberChanged()
{
    const std::optional<int> number = numberIn(m_number);
    if (!number) {
        m_numberName->clear();
        m_status->clear();
        return;
    }
    const QString name = m_editor->nameOf(*number);
    if (name.isNull())
        return;
    m_numberName->setText(name);
    if (m_editor->isValidRound(editRound()))
        m_status->setText(m_editor->statusCode(*number, *editRound()));
}

// Releasing, entering and adding share the table grid; the status mode alone lists entrants.
void SpecialEditorWindow::fillGrid()
{
    if (m_editor->mode() == Mode::ChangeStatus)
        fillStatusList();
    else
        fillTableGrid();
}

// Refills the grid in place when its headings already fit, and rebuilds it otherwise. Without
// entrants it beeps and leaves the grid untouched.
void SpecialEditorWindow::fillStatusList()
{
    const MessageCatalogue &texts = m_main.catalogue();
    if (m_editor->entrantCount() == 0) {
        m_main.prompter().beep();
        return;
    }
    const bool startPoints = m_editor->records().roundStatus.startPointsCarried != 0;
    const QList<SpecialEditor::StatusRow> rows = m_editor->statusRows(editRound());
    // The start points column is cut off when none are carried, so the grid has five columns or
    // four. setStatusRow and gridDoubleClicked go by that count.
    const QStringList headings =
        QStringList{texts.message(33), texts.message(34), texts.message(1401), texts.message(1338), texts.message(422)}
            .mid(0, startPoints ? 5 : 4);
    const bool shown = showsHeadings(headings);
    if (!shown) {
        m_grid->clear();
        m_grid->setColumnCount(int(headings.size()));
        m_grid->setHorizontalHeaderLabels(headings);
        // Starting widths in twips; fitColumns widens them afterwards where the texts need more.
        const int widths[5] = {500, 2500, 500, 1300, 500};
        for (int c = 0; c < m_grid->columnCount(); ++c)
            m_grid->setColumnWidth(c, twips(widths[c]));
    }
    m_grid->clearSelection();
    m_grid->setRowCount(int(rows.size()));
    // Holds one list per column with the texts that were really written, so that fitColumns can
    // measure those instead of the whole grid.
    QList<QStringList> set(m_grid->columnCount());
    const std::optional<int> selected = numberIn(m_number);
    for (int r = 0; r < rows.size(); ++r) {
        const SpecialEditor::StatusRow &row = rows[r];
        noteSet(set, setStatusRow(r, row));
        // A number of 0, which begin puts in the box, selects nothing.
        if (selected && *selected == row.number && *selected > 0) {
            m_grid->selectRow(r);
            m_grid->scrollToItem(m_grid->item(r, 0));
        }
    }
    // A rebuilt grid has to be measured in full, so it passes no list.
    fitColumns(shown ? &set : nullptr);
}

// Fills the grid with the tables of the edit round, in place where the headings allow it. An
// invalid round beeps and keeps the old rows.
void SpecialEditorWindow::fillTableGrid()
{
    const MessageCatalogue &texts = m_main.catalogue();
    const bool teams = m_editor->isTeams();
    // Read before anything is rebuilt, because clearing the grid loses the current row. It is a
    // row position and not a table number, so after a change of round it can point at another
    // table.
    const int remembered = m_grid->currentRow();
    if (!m_editor->isValidRound(editRound())) {
        m_main.prompter().beep();
        return;
    }
    const QList<SpecialEditor::TableRow> rows = m_editor->tableRows(*editRound());
    QStringList headings =
        teams ? QStringList{texts.message(411),
                            texts.message(33),
                            texts.message(780) + QStringLiteral(" 1"),
                            texts.message(33),
                            texts.message(780) + QStringLiteral(" 2"),
                            texts.message(1490),
                            texts.message(422)}
              : QStringList{texts.message(156), texts.message(33),  texts.message(658), texts.message(33),
                            texts.message(659), texts.message(412), texts.message(422)};
    const TournamentHeader &h = m_editor->records().header;
    // The result column stays, so that the column numbers hold for every scoring, but it has no
    // heading here.
    if (!teams && (h.tiebreakerSystem == 2 || h.twoRoleScoring == 1))
        headings[5].clear();
    const bool shown = showsHeadings(headings);
    if (!shown) {
        m_grid->clear();
        m_grid->setColumnCount(7);
        m_grid->setHorizontalHeaderLabels(headings);
        const int individualWidths[7] = {450, 400, 2100, 400, 2100, 450, 450};
        const int teamWidths[7] = {530, 400, 2100, 400, 2100, 500, 480};
        for (int c = 0; c < 7; ++c)
            m_grid->setColumnWidth(c, twips(teams ? teamWidths[c] : individualWidths[c]));
    }
    m_grid->clearSelection();
    m_grid->setRowCount(int(rows.size()));
    QList<QStringList> set(m_grid->columnCount());
    for (int r = 0; r < rows.size(); ++r)
        noteSet(set, setTableRow(r, rows[r]));
    // The old position is selected again only if it still exists: row 12 is dropped when the new
    // round fills 10 rows.
    if (remembered >= 0 && remembered < m_grid->rowCount()) {
        m_grid->selectRow(remembered);
        m_grid->scrollToItem(m_grid->item(remembered, 0));
    }
    fitColumns(shown ? &set : nullptr);
}

// Tells the fill methods whether the grid already has the wanted layout. The count is compared
// first, which keeps the index into headings within range, and a column without a heading item
// counts as different.
bool SpecialEditorWindow::showsHeadings(const QStringList &headings) const
{
    if (m_grid->columnCount() != headings.size())
        return false;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QTableWidgetItem *heading = m_grid->horizontalHeaderItem(c);
        if (heading == nullptr || heading->text() != headings[c])
            return false;
    }
    return true;
}

// Empty strings stand for cells that were kept or are blank, and neither needs measuring.
void SpecialEditorWindow::noteSet(QList<QStringList> &set, const QStringList &cells)
{
    for (int c = 0; c < cells.size() && c < set.size(); ++c) {
        if (!cells[c].isEmpty())
            set[c].append(cells[c]);
    }
}

// Writes the cells that differ and returns one text per column, empty where the old cell was kept.
// A cell is kept only if its text and its stored entrant number both match: two entrants can share
// a status text, and gridDoubleClicked relies on the stored number.
QStringList SpecialEditorWindow::setStatusRow(int r, const SpecialEditor::StatusRow &row)
{
    const QString cells[5] = {QStringLiteral("%1").arg(row.number, 3), row.name, row.status, row.text,
                              QString::number(row.startPoints)};
    QStringList set;
    for (int c = 0; c < m_grid->columnCount() && c < 5; ++c) {
        if (const QTableWidgetItem *shown = m_grid->item(r, c);
            shown != nullptr && shown->text() == cells[c] && shown->data(Qt::UserRole).toInt() == row.number) {
            // The empty entry keeps the positions in the result equal to the column numbers.
            set.append(QString());
            continue;
        }
        auto *item = new QTableWidgetItem(cells[c]);
        item->setData(Qt::UserRole, row.number);
        item->setTextAlignment(c == 0             ? Qt::AlignRight | Qt::AlignVCenter
                               : c == 2 || c == 4 ? Qt::AlignCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
        // The grid takes ownership of the new item and deletes the one it replaces.
        m_grid->setItem(r, c, item);
        set.append(cells[c]);
    }
    return set;
}

// Table 0 marks a bye row, which shows no table number and no second entrant number. A bye for
// entrant 12 gives an empty cell and then "12", while table 4 of an individual event starts with
// the 4 padded to three characters. As in setStatusRow, the returned texts are empty where a cell
// was kept.
QStringList SpecialEditorWindow::setTableRow(int r, const SpecialEditor::TableRow &row)
{
    const bool byeRow = row.table == 0;
    const QString number1 = QStringLiteral("%1").arg(row.entrant1, byeRow ? 0 : 3);
    const QString cells[7] = {byeRow ? QString() : QStringLiteral("%1").arg(row.table, m_editor->isTeams() ? 0 : 3),
                              number1,
                              row.name1,
                              byeRow ? QString() : QStringLiteral("%1").arg(row.entrant2, 3),
                              row.name2,
                              row.result,
                              row.points};
    QStringList set;
    for (int c = 0; c < 7; ++c) {
        if (const QTableWidgetItem *shown = m_grid->item(r, c);
            shown != nullptr && shown->text() == cells[c] && shown->data(Qt::UserRole).toInt() == row.table) {
            set.append(QString());
            continue;
        }
        auto *item = new QTableWidgetItem(cells[c]);
        // Every cell of a bye row stores 0, so the row has to be told from other byes by the
        // entrant number in column 1, as gridDoubleClicked does.
        item->setData(Qt::UserRole, row.table);
        item->setTextAlignment(c == 2 || c == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        m_grid->setItem(r, c, item);
        set.append(cells[c]);
    }
    return set;
}

void SpecialEditorWindow::fitColumns(const QList<QStringList> *set)
{
    // A name column is as wide as the longest name of the tournament's
    // players (teams): another round or mode never widens the window while
    // it is in use.
    QStringList names;
    names.reserve(m_editor->entrantCount());
    for (int entrant = 1; entrant <= m_editor->entrantCount(); ++entrant)
        names << m_editor->nameOf(entrant);
    // Seven columns mean the table grid, with names in columns 2 and 4; the status grid has its
    // names in column 1.
    const QList<int> nameColumns = m_grid->columnCount() == 7 ? QList<int>{2, 4} : QList<int>{1};
    if (set == nullptr) {
        widenColumnsToContents(*m_grid);
        for (int column : nameColumns)
            widenColumnForTexts(*m_grid, column, names);
    } else {
        // Filled again in place: the cells set, and the names not measured
        // yet, are measured; what stayed fits already.
        for (int column = 0; column < set->size(); ++column)
            widenColumnForTexts(*m_grid, column, set->at(column));
        // Names are compared by position with the ones measured last time. If only entrant 6 was
        // renamed, one text is measured; entrants added at the end count as new.
        QStringList newNames;
        for (int i = 0; i < names.size(); ++i) {
            if (i >= m_measuredNames.size() || names[i] != m_measuredNames[i])
                newNames << names[i];
        }
        for (int column : nameColumns)
            widenColumnForTexts(*m_grid, column, newNames);
    }
    // Stored after a full measurement too, so that the next refill in place can skip these names.
    m_measuredNames = names;
    // Every column is shown side by side, without a sideways scroll bar.
    m_grid->setMinimumWidth(widthShowingAllColumns(*m_grid));
}

// An invalid round is let through when start points are carried, and a blank one then counts as
// round 0. Otherwise it beeps and the old list stays.
void SpecialEditorWindow::fillUnpairedList()
{
    const std::optional<int> round = editRound();
    if (!m_editor->isValidRound(round) && m_editor->records().roundStatus.startPointsCarried == 0) {
        m_main.prompter().beep();
        return;
    }
    m_list->clear();
    for (const SpecialEditor::ListEntry &entry : m_editor->unpaired(round.value_or(0))) {
        // Giving the list as parent both adds the item and hands over its ownership.
        auto *item = new QListWidgetItem(entry.text, m_list);
        item->setData(Qt::UserRole, entry.number);
    }
}

// In status mode the row's entrant number goes to the number box. In the other modes the row is
// looked up with the editor's pick and loaded into the entry boxes.
void SpecialEditorWindow::gridDoubleClicked(int row)
{
    QTableWidgetItem *first = m_grid->item(row, 0);
    if (first == nullptr)
        return;
    if (m_editor->mode() == Mode::ChangeStatus) {
        const int number = first->data(Qt::UserRole).toInt();
        // Setting the text runs numberChanged, which fills in the name and the status.
        m_number->setText(QString::number(number));
        if (m_editor->records().roundStatus.startPointsCarried != 0) {
            // With start points carried, this box takes the entrant's start points, and Enter is
            // enabled so they can be changed from the status mode. The column check covers a grid
            // that still has four columns and therefore no fifth cell.
            m_points1->setText(m_grid->columnCount() > 4 ? m_grid->item(row, 4)->text() : QStringLiteral("0"));
            m_won1->clear();
            m_won2->clear();
            m_drawn->clear();
            m_points2->clear();
            m_enter->setEnabled(true);
        }
        return;
    }
    if (!m_editor->isValidRound(editRound())) {
        m_main.prompter().beep();
        m_round->setFocus();
        return;
    }
    const int table = first->data(Qt::UserRole).toInt();
    // For a bye row this number identifies the entrant, as its table is 0. For other rows it is
    // simply the first entrant; the trim removes the padding.
    const int byeEntrant = m_grid->item(row, 1)->text().trimmed().toInt();
    const std::optional<SpecialEditor::Entry> entry = m_editor->pick(*editRound(), table, byeEntrant);
    // When the editor offers no entry, the boxes keep what they had.
    if (!entry) {
        m_table->setFocus();
        return;
    }
    setNumber(m_table, entry->table);
    setNumber(m_entrant1, entry->entrant1);
    setNumber(m_entrant2, table == 0 ? std::nullopt : entry->entrant2);
    // A table without game counts leaves the games boxes alone. A bye row always overwrites them,
    // which empties them when the entry has no games.
    const bool gamesShown = entry->won1.has_value();
    if (gamesShown || table == 0) {
        setNumber(m_won1, entry->won1);
        setNumber(m_won2, entry->won2);
        setNumber(m_drawn, entry->drawn);
    }
    setNumber(m_points1, entry->points1);
    setNumber(m_points2, entry->points2);
    m_grid->selectRow(row);
    // The number box is emptied after every pick except a bye row of a team event.
    if (!(table == 0 && m_editor->isTeams()))
        m_number->clear();
}

// What a pick from the unpaired list means depends on the mode: it fills a pairing, is refused
// with a message, names the entrant to change, or does nothing when releasing.
void SpecialEditorWindow::listDoubleClicked(int number)
{
    switch (m_editor->mode()) {
    case Mode::AddPairing: {
        // The first pick goes to entrant 1 while that box is blank or 0, and later ones go to
        // entrant 2. From an empty start, picking 5, 9 and 12 leaves 5 against 12.
        const std::optional<int> first = numberIn(m_entrant1);
        (!first || *first == 0 ? m_entrant1 : m_entrant2)->setText(QString::number(number));
        m_number->clear();
        break;
    }
    case Mode::EnterResults:
        m_main.prompter().beep();
        m_main.prompter().message(1113, m_main.catalogue().message(1113), Prompter::Icon::Information);
        break;
    case Mode::ChangeStatus:
        m_number->setText(QString::number(number));
        break;
    case Mode::ReleasePairing:
        break;
    }
}

// Moves to the box the editor wants corrected; None leaves the focus where it is.
void SpecialEditorWindow::focusOn(Focus focus)
{
    switch (focus) {
    case Focus::EditRound:
        m_round->setFocus();
        break;
    case Focus::Number:
        m_number->setFocus();
        break;
    case Focus::Table:
        m_table->setFocus();
        break;
    case Focus::Entrant1:
        m_entrant1->setFocus();
        break;
    case Focus::Entrant2:
        m_entrant2->setFocus();
        break;
    case Focus::None:
        break;
    }
}

// Common end of the editing commands. A refusal keeps the window as it is apart from the focus, so
// the typed values can be corrected. Success reloads everything that shows the records.
void SpecialEditorWindow::afterCommand(const SpecialEditor::Outcome &outcome)
{
    if (!outcome.done) {
        focusOn(outcome.focus);
        return;
    }
    // Called directly, because the number text has not changed and sends no signal, although the
    // status behind it may have.
    numberChanged();
    fillGrid();
    fillUnpairedList();
}

// Collects the boxes into an entry and leaves every check to the editor, blanks included.
void SpecialEditorWindow::enter()
{
    SpecialEditor::Entry entry;
    entry.table = numberIn(m_table);
    const bool statusMode = m_editor->mode() == Mode::ChangeStatus;
    // In status mode the entrant is the one in the number box, since the entrant boxes belong to a
    // pairing.
    entry.entrant1 = statusMode ? numberIn(m_number) : numberIn(m_entrant1);
    entry.entrant2 = numberIn(m_entrant2);
    entry.won1 = numberIn(m_won1);
    entry.won2 = numberIn(m_won2);
    entry.drawn = numberIn(m_drawn);
    entry.points1 = numberIn(m_points1);
    entry.points2 = numberIn(m_points2);
    const SpecialEditor::Outcome outcome = m_editor->enter(editRound(), entry);
    // After an accepted entry for a real table without any games, the points boxes are set to 0.
    // Table 3 with 0 wins on both sides and blank draws is such a case, since a blank counts as 0.
    // The entry has already been handed over, so this changes the display only.
    if (outcome.done && !statusMode && entry.won1.value_or(0) == 0 && entry.won2.value_or(0) == 0 &&
        entry.drawn.value_or(0) == 0 && entry.table.value_or(0) > 0 &&
        m_editor->records().header.tiebreakerSystem != 2) {
        m_points1->setText(QStringLiteral("0"));
        m_points2->setText(QStringLiteral("0"));
    }
    afterCommand(outcome);
}

// The table number stays in its box after a successful clear, while the pairing and its result are
// emptied. A refusal leaves all boxes as typed.
void SpecialEditorWindow::clearTable()
{
    const SpecialEditor::Outcome outcome = m_editor->clearTable(editRound(), numberIn(m_table));
    if (outcome.done) {
        for (QLineEdit *b : {m_entrant1, m_entrant2, m_won1, m_won2, m_drawn, m_points1, m_points2})
            b->clear();
    }
    afterCommand(outcome);
}

void SpecialEditorWindow::saveAndExit()
{
    if (m_editor->saveAndExit(editRound()) != SpecialEditor::SaveOutcome::Saved) {
        // Stopped by a check, the disk or another window's save (the editor
        // then starts afresh): the window shows the copy as it is now.
        showEdit();
        return;
    }
    // Must be set before close, so that confirmClose agrees without asking the editor a second
    // time.
    m_closing = true;
    close();
}

// The editor can decline the cancel; the window then stays open and is redrawn from the records.
void SpecialEditorWindow::cancel()
{
    if (!m_editor->cancel(editRound())) {
        showEdit();
        return;
    }
    m_closing = true;
    close();
}

// Puts the text together in a fixed order: the start points part if they are carried, the general
// part, then a part for individuals only.
void SpecialEditorWindow::showInfo()
{
    const MessageCatalogue &texts = m_main.catalogue();
    QString text;
    if (m_editor->records().roundStatus.startPointsCarried == 1)
        text = texts.message(1035);
    text += texts.message(1148);
    if (!m_editor->isTeams())
        text += texts.message(1508);
    m_main.showInfo(text);
}

// Brings the window up to date with the session's records. It does nothing once the tournament is
// closed.
void SpecialEditorWindow::showRecords()
{
    if (!m_session.isOpen())
        return;
    // What another window saved shows wherever the edit changed nothing.
    m_editor->followRecords();
    showEdit();
}

// Redraws the window from the editor's records without changing the mode. It also serves after a
// save, cancel or close that did not go through.
void SpecialEditorWindow::showEdit()
{
    const RoundStatus &rs = m_editor->records().roundStatus;
    m_completed->setText(QString::number(rs.roundsCompleted));
    m_current->setText(QString::number(rs.currentRound));
    if (!m_editor->hasUnsavedChanges()) {
        // Before any edit, an edit round the organiser did not type is the
        // current round; an edit keeps the round it was made in.
        const QSignalBlocker blocker(m_round);
        // The signal is blocked because the grid and the list are filled once at the end of this
        // method anyway.
        m_shown.follow(m_round, QString::number(rs.currentRound));
    }
    // Needed even with the same number in the box: the name or status in the records may be new,
    // and unchanged text sends no signal.
    numberChanged();
    // The edit round, the mode and the boxes stay as typed; a round no
    // longer paired leaves the unpaired list empty, as when typed.
    if (!m_editor->isValidRound(editRound())) {
        m_list->clear();
        return;
    }
    fillGrid();
    fillUnpairedList();
}

// Answers whether the window may close. A closed session agrees at once, before the editor is
// asked; a refusal by the editor redraws the window and keeps it open.
bool SpecialEditorWindow::confirmClose()
{
    // Save and Exit and Cancel have settled the edit already.
    if (m_closing || !m_session.isOpen())
        return true;
    if (m_editor->mayClose(editRound()))
        return true;
    showEdit();
    return false;
}

void SpecialEditorWindow::closeEvent(QCloseEvent *event)
{
    // Whatever closes the editor asks about an unsaved edit first (the
    // closings of the tournament and the program have asked already, before
    // any window closed); the edit goes with the window, nothing written.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // Comes after the check, so that a refused close leaves the information window open.
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
