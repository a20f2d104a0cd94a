/*
 * Runs the window in which an organiser enters, corrects, deletes, lists and prints the penalties
 * of a tournament. The constructor builds the controls, fits them to the font and fills the lists;
 * clicks, and keys that the event filter lets count as picks, then fill the boxes and record who
 * was picked. Entering, changing and deleting check what the boxes and highlights say before they
 * write through Disqualification or PenaltyRegister. A row of the penalties list leads back to its
 * record by the slot number stored with it, not by its text. m_shownPenalty holds the penalty a
 * correction is for, so it has to be emptied whenever the boxes stop showing that penalty.
 */
#include "windows/sanctioning/PenaltyWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "common/PrintLayout.h"
#include "files/FieldText.h"
#include "files/SequentialText.h"
#include "ports/Clock.h"
#include "ports/Printer.h"
#include "registration/RegistrationMessages.h"
#include "sanctioning/Disqualification.h"
#include "sanctioning/JudgeList.h"
#include "sanctioning/PenaltyPrintouts.h"
#include "sanctioning/PenaltyRegister.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/FormFonts.h"
#include "windows/common/GridColumns.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"
#include "windows/sanctioning/PenaltyListRows.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextDocument>
#include <cmath>

namespace scv {

using PenaltyListRows::Number;
using PenaltyListRows::numberOf;

namespace {

// Counted as QString::size counts, in UTF-16 units. QPlainTextEdit has no maximum length of its
// own, so the textChanged handler in buildControls applies this limit.
constexpr int CommentLimit = 1000;

// "Edit/Judges": where a menu item is found, in the menu captions shown (the
// form the catalogue's own texts use, "from Edit/Teams").
QString menuPath(const MainWindow &main, const QString &menuName, const QString &itemName)
{
    // The caption is taken by value because remove() and trimmed() work on a copy here, not on the
    // menu. An access key mark goes with it: "&Edit" gives "Edit".
    const auto plain = [](QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); };
    const QMenu *menu = main.menu(menuName);
    const QAction *item = main.action(itemName);
    // A menu or item that is not found leaves its side of the slash empty, so a missing menu with
    // the item "&Judges" gives "/Judges".
    return (menu ? plain(menu->title()) : QString()) + QLatin1Char('/') + (item ? plain(item->text()) : QString());
}

} // namespace

// The order of the steps counts. The controls must exist before the fonts are set, and the fonts
// must be set before fitToTexts measures the captions in them. The lists are filled after that,
// and the buttons get their first state last, as it depends on what showFullList answers.
PenaltyWindow::PenaltyWindow(MainWindow &mainWindow, TournamentSession &session, PrinterSource printer, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("frmWarn"));
    // Qt deletes the window once it has accepted the close, so a pointer kept elsewhere must not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    setFormFonts(this, m_main.context());
    fitToTexts();

    if (isTeamEvent()) {
        m_opponent->hide();
        // No member keeps this label, so it is looked up by the object name buildControls gives
        // it. The two names have to stay the same, as the result is used directly.
        findChild<QLabel *>(QStringLiteral("Label12"))->hide();
    } else {
        m_teamName->clear();
        m_teamName->hide();
        m_searchTeam->setChecked(false);
        m_searchTeam->hide();
    }
    // Lives until the end of the constructor and so spans the filling of all the lists.
    const BusyCursor busy;
    fillPlayers(false, false);
    for (const InfractionRow &row : Infractions::rows()) {
        auto *item = new QListWidgetItem(row.text, m_infractions);
        item->setData(Number, row.code);
    }
    // When the full list is shown, Enter Penalty starts disabled; selectPlayer and newPenalty
    // enable it. Delete and Change start disabled in either case, until showPenaltyDetails has put
    // a penalty into the boxes.
    const bool listed = showFullList(true);
    fillJudges();
    m_enter->setEnabled(!listed);
    m_delete->setEnabled(false);
    m_change->setEnabled(false);
}

bool PenaltyWindow::isTeamEvent() const
{
    return m_session.data().header.teamEvent != 0;
}

// Only makes things wider or moves them right: each std::max keeps the designed place where the
// text already fits. It measures with the fonts the controls have at the time of the call, so a
// later change of font would need another call.
void PenaltyWindow::fitToTexts()
{
    // The places were designed for a smaller font. The PIN box and the count
    // show their longest values whole, what stands right of the PIN box moves
    // along, the PIN's label and each check box show their captions, and the
    // window holds them all.
    const int gap = twips(105);
    // Eight digits are the longest PIN the checks accept, as their upper bound is 99999999.
    m_pin->resize(std::max(m_pin->width(), lineEditWidthFor(*m_pin, QString(8, QLatin1Char('0')))), m_pin->height());
    m_count->resize(
        std::max(m_count->width(), lineEditWidthFor(*m_count, QString(m_count->maxLength(), QLatin1Char('0')))),
        m_count->height());
    m_pinLabel->resize(std::max(m_pinLabel->width(), m_pinLabel->sizeHint().width()), m_pinLabel->height());
    // QRect::right() is x + width - 1, so the + 1 gives the first free pixel. A box at x 100 that
    // is 50 wide has right() 149, and the label may start at 150 plus the gap. The PIN box must
    // have its final width before this line.
    m_pinLabel->move(std::max(m_pinLabel->x(), m_pin->geometry().right() + 1 + gap), m_pinLabel->y());
    const int checkLeft = std::max(m_askRound->x(), m_pinLabel->geometry().right() + 1 + gap);
    for (QCheckBox *box : {m_activeOnly, m_askRound}) {
        // Both check boxes get the same left edge, so they stay in one column however far the
        // label has pushed them.
        box->move(checkLeft, box->y());
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    }
    int right = 0;
    // Direct children only, because a widget's geometry is relative to its parent: the inner parts
    // of a list or text box would give positions in another coordinate system.
    for (const QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        right = std::max(right, child->geometry().right() + 1);
    resize(std::max(width(), right + twips(185)), height());
}

// Creates the controls at fixed places given in twips, keeps those needed later in members, and
// connects the signals once the controls exist. The window is the parent of each widget, so Qt
// deletes them with it. The object names are more than decoration: Label12 and Label2 are searched
// for by name in other methods.
void PenaltyWindow::buildControls()
{
    const MessageCatalogue &c = m_main.catalogue();
    const bool japanese = m_main.context().language == 2;
    auto text = [&](int message, const char *english) {
        return captionIn(japanese, c.message(message), QString::fromUtf8(english));
    };
    setWindowTitle(japanese ? c.menuCaption(75) : QStringLiteral("Penalties"));
    resize(twips(9800), twips(6700));
    // A copy of the window's palette with only the text colour changed. label() gives it to each
    // label, so m_name and m_opponent, which show data, are handed the plain palette again after
    // they are made.
    const QPalette blue = [this] {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        return p;
    }();
    auto label = [&](const char *name, const QString &caption, QRect place) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setPalette(blue);
        l->setGeometry(place);
        return l;
    };
    auto list = [&](const char *name, QRect place) {
        auto *l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(place);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // One line per row in one font: a row changed lays the list out
        // without measuring every row again.
        l->setUniformItemSizes(true);
        return l;
    };
    auto button = [&](const char *name, const QString &caption, QRect place, const QString &tip = {}) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        b->setToolTip(tip);
        // Without this a focused push button in a dialog can take over the role of default button,
        // which setDefaultButton below gives to Enter Penalty.
        b->setAutoDefault(false);
        return b;
    };
    auto box = [&](const char *name, QRect place, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(place);
        e->setMaxLength(maxLength);
        return e;
    };
    auto check = [&](const char *name, const QString &caption, QRect place) {
        auto *b = new QCheckBox(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        b->setPalette(blue);
        return b;
    };
    const QString select = japanese ? c.message(1091) : QStringLiteral(" (click to select)");

    label("Label8", (japanese ? c.menuCaption(54) : QStringLiteral("Judges")) + select, twipsRect(120, 0, 2175, 240));
    m_judges = list("List4", twipsRect(120, 240, 2175, 1815));
    label("Label3", (japanese ? c.message(740) : QStringLiteral("Players")) + select, twipsRect(2400, 0, 3255, 240));
    m_players = list("List2", twipsRect(2400, 240, 3255, 1815));
    label("Label4", (japanese ? c.message(1092) : QStringLiteral("Infraction")) + select,
          twipsRect(5760, 0, 3735, 240));
    m_infractions = list("List1", twipsRect(5760, 240, 3735, 1815));
    QPalette tip = m_infractions->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    m_infractions->setPalette(tip);

    label("Label6", text(1093, "Penalty:"), twipsRect(120, 2160, 2175, 255));
    m_options = new QButtonGroup(this);
    const char *optionCaptions[] = {"1. &Caution", "2. &Warning", "3. &Game", "4. &Match", "5. &DQ"};
    // The ids run from 1 to 5, as chosenKind and chooseKind expect, and the message numbers run
    // along with them: the last pass, i = 4, takes message 1563, the caption for DQ and id 5.
    // Adding or reordering options means changing chosenKind and PenaltyKind in step.
    for (int i = 0; i < 5; ++i) {
        auto *option = new QRadioButton(text(1559 + i, optionCaptions[i]), this);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->setGeometry(twipsRect(120, 2520 + 240 * i, 2175, 255));
        option->setPalette(blue);
        m_options->addButton(option, i + 1);
    }

    label("Label2", text(1094, "Comment (entry):"), twipsRect(2400, 2160, 3255, 255));
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("Text1"));
    m_comment->setGeometry(twipsRect(2400, 2520, 3255, 1215));
    m_comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_comment->installEventFilter(this);
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        if (m_comment->toPlainText().size() > CommentLimit) {
            // Setting the text would emit textChanged and enter this handler again, so the signal
            // is held back meanwhile. The cut is made at the end of the text, wherever the typing
            // took place: 1005 characters lose their last five. setPlainText puts the cursor at
            // the start, hence the move to the end.
            QSignalBlocker block(m_comment);
            m_comment->setPlainText(m_comment->toPlainText().left(CommentLimit));
            m_comment->moveCursor(QTextCursor::End);
        }
    });

    // "Search Team" takes more than its designed 975 twips in the interface's
    // font: the team name box beside it gives up the room.
    m_searchTeam = check("Check2", captionIn(japanese, c.message(1707), QStringLiteral("Search &Team")),
                         twipsRect(5760, 2100, 1275, 375));
    m_teamName = box("Text5", twipsRect(7140, 2160, 2355, 285), 30);
    m_teamName->installEventFilter(this);
    m_activeOnly =
        check("Check1", captionIn(japanese, c.message(385).trimmed(), QStringLiteral("&Active players only")),
              twipsRect(7920, 2520, 1695, 375));
    m_pin = box("Text3", twipsRect(5760, 2760, 975, 375), 20);
    m_pin->setReadOnly(true);
    QFont bold = m_pin->font();
    bold.setBold(true);
    m_pin->setFont(bold);
    m_pin->setTextMargins(0, 0, 0, 0);
    m_pin->setAlignment(Qt::AlignCenter);
    m_pinLabel = label("Label7", text(1095, "Player PIN"), twipsRect(6840, 2880, 1000, 255));
    m_askRound = check("Check3", QStringLiteral("Ask for &round"), twipsRect(7920, 2880, 1815, 255));
    m_name = label("Label10", QString(), twipsRect(5760, 3240, 2655, 285));
    m_name->setFrameShape(QFrame::Box);
    m_name->setPalette(palette());
    label("Label9", text(1096, "Player name"), twipsRect(8520, 3240, 1200, 285));
    m_opponent = label("Label11", QString(), twipsRect(5760, 3600, 2655, 285));
    m_opponent->setFrameShape(QFrame::Box);
    m_opponent->setPalette(palette());
    label("Label12", text(465, "Opponent"), twipsRect(8520, 3600, 1200, 285));
    m_judgeText = box("Text2", twipsRect(5760, 3960, 2655, 285), 50);
    m_judgeText->setReadOnly(true);
    label("Label1", text(624, "Judge"), twipsRect(8520, 3960, 1200, 285));
    label("Label5", text(1097, "Penalties and infractions (DblClick for details, Click to select):"),
          twipsRect(120, 3840, 5535, 255));
    m_penalties = list("List3", twipsRect(120, 4200, 5535, 2010));
    m_count = box("Text4", twipsRect(5760, 4320, 495, 375), 6);
    m_count->setReadOnly(true);
    m_count->setFont(bold);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setToolTip(c.message(1328));
    for (QWidget *w : std::initializer_list<QWidget *>{m_judges, m_players, m_penalties, m_pin, m_count, m_judgeText}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        w->setPalette(p);
    }

    auto *newPenalty = button("Command6", text(1084, "&New Penalty"), twipsRect(6840, 4320, 2655, 375),
                              japanese ? c.message(1085) : QStringLiteral("Get ready for a new penalty"));
    auto *printList = button("Command9", QStringLiteral("Print &List"), twipsRect(5760, 4800, 975, 375));
    m_enter = button("Command1", text(1086, "Enter Penalty"), twipsRect(6840, 4800, 2655, 375),
                     japanese ? c.message(1087) : QStringLiteral("Add the penalty to the file of penalties"));
    auto *printAll = button("Command8", text(665, "&Print All"), twipsRect(5760, 5280, 975, 375), c.message(180));
    // Its access key kept apart from Print &List's and the other controls':
    // Alt+E, also in Japanese.
    m_delete =
        button("Command4", captionIn(japanese, c.message(691) + QStringLiteral("(&E)"), QStringLiteral("D&elete")),
               twipsRect(6840, 5280, 1335, 375),
               japanese ? c.message(1089) : QStringLiteral("Delete the highlighted penalty"));
    m_change = button("Command7", text(1012, "C&hange"), twipsRect(8280, 5280, 1215, 375),
                      japanese ? c.message(169) : QStringLiteral("Change the highlighted penalty as displayed"));
    auto *info = button("Command3", text(1013, "&Info"), twipsRect(5760, 5760, 975, 375), QStringLiteral("F1"));
    auto *showAllButton = button("Command5", text(1082, "&Show All"), twipsRect(6840, 5760, 1335, 375),
                                 japanese ? c.message(1083) : QStringLiteral("Display the current file of penalties"));
    auto *exit = button("Command2", text(652, "E&xit"), twipsRect(8280, 5760, 1215, 375),
                        japanese ? c.message(1090) : QStringLiteral("Save updated file of penalties and Exit"));
    setDefaultButton(m_enter);
    setExitButton(exit);

    connect(m_judges, &QListWidget::itemClicked, this, &PenaltyWindow::selectJudge);
    // What the organiser puts together for a penalty, as against what the
    // window filled in (a penalty shown from the list).
    connect(m_judges, &QListWidget::itemClicked, this, [this] { m_penaltyTyped = true; });
    connect(m_infractions, &QListWidget::itemClicked, this, [this] { m_penaltyTyped = true; });
    connect(m_options, &QButtonGroup::buttonClicked, this, [this] { m_penaltyTyped = true; });
    connect(m_players, &QListWidget::itemClicked, this, &PenaltyWindow::selectPlayer);
    connect(m_infractions, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        selectInfraction(item);
        m_comment->setFocus();
    });
    // The second press of a double click takes the focus back to the list:
    // the comment gets it as after a click.
    connect(m_infractions, &QListWidget::itemDoubleClicked, this, [this] { m_comment->setFocus(); });
    // A row the keyboard highlights (the arrow keys, a letter typed) is
    // picked as a click picks it; the focus stays in the list, to go on.
    // Only the organiser's keys pick: a list the window fills keeps its
    // highlight without picking anything.
    for (QListWidget *picks : {m_judges, m_players, m_infractions}) {
        picks->installEventFilter(this);
        // eventFilter names the list in m_keyedList on the key press, before the list itself
        // handles the key. Down in the players list therefore sets m_keyedList to m_players, the
        // list moves its highlight, and this handler calls selectPlayer once. A selection changed
        // by code finds m_keyedList null and picks nothing.
        connect(picks, &QListWidget::itemSelectionChanged, this, [this, picks] {
            const QList<QListWidgetItem *> selected = picks->selectedItems();
            if (m_keyedList != picks || selected.isEmpty())
                return;
            // Reset before the pick, which can change selections or open a message itself: one key
            // press makes at most one pick.
            m_keyedList = nullptr;
            QListWidgetItem *current = selected.first();
            if (picks == m_judges) {
                selectJudge(current);
                m_penaltyTyped = true;
            } else if (picks == m_players) {
                selectPlayer(current);
            } else {
                selectInfraction(current);
                m_penaltyTyped = true;
            }
        });
    }
    // On the press, so that the release that ends a double click does not
    // empty what the double click has just shown.
    connect(m_penalties, &QListWidget::itemPressed, this, [this] {
        // A penalty being prepared is discarded, and so is the one a double
        // click showed.
        m_comment->clear();
        m_judgeText->clear();
        m_judgePicked = {};
        m_pin->clear();
        // From here targetSlot answers with the highlighted row, until a double click fills
        // m_shownPenalty again.
        m_shownPenalty = {};
        settleTyped();
    });
    connect(m_penalties, &QListWidget::itemDoubleClicked, this, &PenaltyWindow::showPenaltyDetails);
    returnActsAsDoubleClick(m_penalties);
    // The result says whether a penalty was written. The button has no use for it.
    connect(m_enter, &QPushButton::clicked, this, [this] { (void)enterPenalty(); });
    connect(m_change, &QPushButton::clicked, this, [this] { (void)changePenalty(); });
    connect(m_delete, &QPushButton::clicked, this, &PenaltyWindow::deletePenalty);
    connect(newPenalty, &QPushButton::clicked, this, &PenaltyWindow::newPenalty);
    connect(showAllButton, &QPushButton::clicked, this, &PenaltyWindow::showAll);
    connect(printList, &QPushButton::clicked, this, &PenaltyWindow::printPenaltyList);
    connect(printAll, &QPushButton::clicked, this, &PenaltyWindow::printAllPenalties);
    connect(info, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(1081)); });
    // Limited to this window and the widgets in it, so F1 pressed elsewhere in the program does
    // not open this help. It goes through the Info button, which keeps one way to the text.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, info, &QPushButton::click);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_activeOnly, &QCheckBox::toggled, this, &PenaltyWindow::activePlayersToggled);
    connect(m_searchTeam, &QCheckBox::toggled, this, &PenaltyWindow::setSearchTeam);
    connect(m_teamName, &QLineEdit::textChanged, this, &PenaltyWindow::searchTeam);
}

// Sees each event before the watched widget does: returning true swallows it, and anything else
// goes on to the base class. For the three pick lists it mainly notes that a key is being handled
// and lets the list act on it; for the comment and the team name it replaces what certain keys do.
bool PenaltyWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key pressed in a list of picks: the row it highlights is picked.
    if (watched == m_judges || watched == m_players || watched == m_infractions) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Keys with Alt or Ctrl, Return, Enter, Escape and the Tab keys run commands or leave
            // the list, so they must not pick. Shift is not excluded, so a capital letter typed to
            // find a row still counts.
            const bool moves = (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0 &&
                               key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
                               key->key() != Qt::Key_Escape && key->key() != Qt::Key_Tab &&
                               key->key() != Qt::Key_Backtab;
            m_keyedList = moves ? watched : nullptr;
        } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut) {
            // A key that moved no highlight, such as Down on the last row, would otherwise leave
            // the list marked, and the next selection made by code would pass for the organiser's.
            m_keyedList = nullptr;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_comment && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // A comment never holds a line break: Enter enters the penalty.
            if (m_enter->isEnabled())
                m_enter->click();
            // Swallowed also while Enter Penalty is disabled; passed on, the key would put a line
            // break into the comment.
            return true;
        }
        if (watched == m_teamName && key->key() == Qt::Key_Delete) {
            m_teamName->clear();
            return true;
        }
        // A typed double quote becomes an apostrophe in the comment and the team name, so 5" is
        // entered as 5'. Both insert calls replace selected text, as normal typing would. In a
        // pick list the key is swallowed and nothing is inserted.
        if (key->text() == QStringLiteral("\"")) {
            if (watched == m_comment)
                m_comment->insertPlainText(QStringLiteral("'"));
            else if (watched == m_teamName)
                m_teamName->insert(QStringLiteral("'"));
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

// The reverse of chooseKind. With no button checked checkedId() is -1, which ends in the default
// branch as None.
PenaltyKind PenaltyWindow::chosenKind() const
{
    switch (m_options->checkedId()) {
    case 1:
        return PenaltyKind::Caution;
    case 2:
        return PenaltyKind::Warning;
    case 3:
        return PenaltyKind::Game;
    case 4:
        return PenaltyKind::Match;
    case 5:
        return PenaltyKind::Dq;
    default:
        return PenaltyKind::None;
    }
}

// Uses the value of the kind directly as a button id, so the values of PenaltyKind have to match
// the ids 1 to 5 from buildControls. A kind without a button leaves the present choice as it is.
// Checking a button from code does not emit buttonClicked, so m_penaltyTyped is not set by a
// suggestion.
void PenaltyWindow::chooseKind(PenaltyKind kind)
{
    const int id = static_cast<int>(kind);
    if (QAbstractButton *option = m_options->button(id))
        option->setChecked(true);
}

// Player numbers start at 1, so 0 can stand for no selection.
int PenaltyWindow::selectedPlayer() const
{
    const QList<QListWidgetItem *> selected = m_players->selectedItems();
    return selected.isEmpty() ? 0 : numberOf(selected.first());
}

// Slots start at 1, so 0 can stand for no highlight.
int PenaltyWindow::highlightedSlot() const
{
    const QList<QListWidgetItem *> selected = m_penalties->selectedItems();
    return selected.isEmpty() ? 0 : numberOf(selected.first());
}

// Decides which penalty Change acts on. With slot 7 shown in the boxes, the answer is 7 while row
// 7 or no row is highlighted, and 9 once row 9 is. With nothing shown it is the highlighted slot,
// or 0 if there is none.
int PenaltyWindow::targetSlot() const
{
    const int highlighted = highlightedSlot();
    if (m_shownPenalty.slot >= 1 && (highlighted == 0 || highlighted == m_shownPenalty.slot))
        return m_shownPenalty.slot;
    return highlighted;
}

bool PenaltyWindow::isJapanese() const
{
    return m_main.catalogue().language() == MessageCatalogue::Japanese;
}

// Tells whether the penalty in the boxes is still the record it was read from. The player is
// followed to his present number, that number is put into the copy taken when the penalty was
// shown, and the whole copy must equal the stored record. A player moved from 12 to 15 together
// with his penalty thus passes, while a comment altered elsewhere does not. On false the organiser
// has been told and the boxes are empty, so the caller only has to stop.
bool PenaltyWindow::shownPenaltyStands()
{
    const TournamentData &d = m_session.data();
    const ShownPenalty &shown = m_shownPenalty;
    const int player = shown.player.isEmpty() ? shown.record.playerNumber : shown.player.numberNow(d);
    // contains() comes before the index, and isFree() after it, because a slot can be present and
    // yet hold no penalty. The other methods test a slot in the same order.
    const bool there = d.penalties.contains(shown.slot) && !d.penalties[shown.slot].isFree();
    PenaltyRecord expected = shown.record;
    expected.playerNumber = player;
    if (player >= 1 && there && d.penalties[shown.slot] == expected)
        return true;
    const QString name = shown.player.isEmpty() ? m_name->text() : shown.player.name;
    m_main.prompter().message(0,
                              player >= 1 ? OvertakenWork::penaltyChanged(name, isJapanese())
                                          : OvertakenWork::entrantGone(name, isJapanese()),
                              Prompter::Icon::Exclamation);
    // Nothing of the correction was written: the boxes give it up and the
    // lists show the penalties as they stand.
    m_shownPenalty = {};
    m_comment->clear();
    m_judgeText->clear();
    m_pin->clear();
    m_name->clear();
    m_opponent->clear();
    m_named = {};
    m_opposed = {};
    m_delete->setEnabled(false);
    m_change->setEnabled(false);
    // Qt keeps the current item and the selection apart, so both are reset; the slot methods read
    // only the selection.
    m_penalties->setCurrentItem(nullptr);
    m_penalties->clearSelection();
    showRecords();
    settleTyped();
    m_penalties->setFocus();
    return false;
}

// Takes over a pick only if the judge's number lies between 1000 and 99999999; otherwise the box
// and the earlier pick stay untouched. The line shown is the number, a space and the row's text.
// The judge's identity is kept beside it, because enterPenalty and changePenalty ask
// pickedJudgeNow for the judge's line instead of storing the one shown here.
void PenaltyWindow::selectJudge(QListWidgetItem *item)
{
    const QString number = item ? item->data(Number).toString() : QString();
    // Text that is not a number counts as 0 and so fails the range check below.
    const double value = SequentialText::numericValue(number).value_or(0);
    if (value < 1000 || value > 99999999)
        return;
    m_judgePicked = {RecordIdentity{item->data(PenaltyListRows::Identity).toULongLong()},
                     number + QLatin1Char(' ') + item->text()};
    m_judgeText->setText(m_judgePicked.line);
    // A judge picked for the penalty shown corrects it: it stays highlighted
    // for Change. Otherwise the pick begins a new penalty.
    if (targetSlot() < 1 || targetSlot() != m_shownPenalty.slot) {
        m_penalties->setCurrentItem(nullptr);
        m_penalties->clearSelection();
    }
}

// Makes the player the one a new penalty is for: fills the PIN, name and opponent, lists his
// penalties and enables Enter Penalty. Any correction under way is dropped first, so Change can no
// longer write to the penalty shown before.
void PenaltyWindow::selectPlayer(QListWidgetItem *item)
{
    m_opponent->clear();
    if (item == nullptr)
        return;
    m_shownPenalty = {};
    if (item->text().startsWith(QLatin1Char(' '))) {
        // A team heading of the team search.
        m_picked = {};
        // m_fullList and m_listedPlayer describe what the penalties list holds, so they are reset
        // together with it. A stale m_fullList would make deletePenalty remove the wrong number of
        // rows.
        m_penalties->clear();
        m_fullList = false;
        m_listedPlayer = {};
        return;
    }
    const TournamentData &d = m_session.data();
    const int player = numberOf(item);
    if (player < 1 || player > d.playerCount())
        return;
    // Held as an entrant and not as a bare number, because another window can renumber the players
    // before the penalty is entered.
    m_picked = HeldEntrant::player(d, player);
    const PlayerRecord &p = d.players[player];
    const QString pin = p.membershipNumber.toString();
    if (!SequentialText::numericValue(pin)) {
        m_main.prompter().beep();
        m_main.prompter().message(1043, m_main.catalogue().message(1043), Prompter::Icon::Information);
        // m_picked is already set here, but with an empty PIN box enterPenalty stops at its length
        // check.
        m_pin->clear();
        return;
    }
    m_pin->setText(pin);
    showName(player);
    if (!isTeamEvent() && d.currentRound() >= 1)
        showOpponent(player, 0, true);
    showPlayerList(player);
    m_enter->setEnabled(true);
    // Picking a player shows no penalty in the boxes, so there is nothing yet to delete or change.
    m_delete->setEnabled(false);
    m_change->setEnabled(false);
}

// The kind follows from the infraction and the tournament's enforcement level. It is only a
// suggestion: enterPenalty and changePenalty read the option buttons, so a kind chosen afterwards
// counts.
void PenaltyWindow::selectInfraction(QListWidgetItem *item)
{
    const int code = numberOf(item);
    if (code > 0)
        chooseKind(Infractions::suggested(code, m_session.data().header.enforcementLevel));
}

bool PenaltyWindow::checkJudge()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    // A judge line is a number of at least four digits, a space and a name, so the shortest with a
    // name has six characters: "1000 A" passes, while "1000 " with its five does not.
    if (m_judgeText->text().size() <= 5) {
        QString text = c.message(1074);
        if (m_judges->count() == 0) {
            // There is no judge to select yet: the judges are entered elsewhere.
            text += QLatin1Char('\r') + menuPath(m_main, QStringLiteral("mnu_edit"), QStringLiteral("mnu_judge"));
        }
        prompter.message(1074, text, Prompter::Icon::Information);
        // The judge is picked in the judges list (the box only shows him).
        if (m_judges->count() > 0)
            m_judges->setFocus();
        else
            m_judgeText->setFocus();
        return false;
    }
    return true;
}

// Asks about a comment of no more than one character. Cancel goes back to the comment and stops
// the caller; OK replaces the text, including a single character typed, with message 733.
bool PenaltyWindow::confirmComment()
{
    if (m_comment->toPlainText().size() > 1)
        return true;
    const MessageCatalogue &c = m_main.catalogue();
    if (m_main.prompter().message(1077, c.message(1077), Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
        Prompter::Answer::Ok) {
        m_comment->setFocus();
        return false;
    }
    m_comment->setPlainText(c.message(733));
    return true;
}

// True means refused, with the organiser told and the focus on the comment. The text is tested
// cleaned and trimmed, in a copy, so the box keeps what was typed. The message names the box by
// the caption of its own label.
bool PenaltyWindow::refusesUnstorableComment()
{
    const QString comment = FieldText::cleaned(m_comment->toPlainText()).trimmed();
    if (FieldText::canHold(m_main.context().codec, comment))
        return false;
    const auto *caption = findChild<QLabel *>(QStringLiteral("Label2"));
    m_main.prompter().beep();
    m_main.prompter().message(
        0, RegistrationMessages::cannotStoreTextIn(m_main.catalogue(), caption ? caption->text() : QString(), comment),
        Prompter::Icon::Exclamation);
    m_comment->setFocus();
    return true;
}

// Checks the judge, comment, player, infraction and PIN, then asks about a disqualification and
// the round, and builds the record only after the last question. A false returned before that
// point enters no penalty. The row added at the end is made from the stored record.
bool PenaltyWindow::enterPenalty()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    const TournamentData &d = m_session.data();
    if (!checkJudge() || refusesUnstorableComment())
        return false;
    // The judge picked, as he is named now; gone, nothing is entered (told).
    const std::optional<QString> judge = pickedJudgeNow(false);
    if (!judge)
        return false;
    // The player picked, wherever another window has moved him meanwhile;
    // gone, nothing is entered (told).
    const std::optional<int> picked = pickedPlayerNow();
    if (!picked)
        return false;
    const int player = *picked;
    // A text of three characters or fewer cannot be a PIN of at least 1000. "999" stops here,
    // while "0999" is long enough and stops at the range check further down.
    if (m_pin->text().size() <= 3 || player < 1 || player > d.playerCount()) {
        prompter.message(1075, c.message(1075), Prompter::Icon::Information);
        m_players->setFocus();
        return false;
    }
    const QList<QListWidgetItem *> infractions = m_infractions->selectedItems();
    if (infractions.isEmpty()) {
        prompter.message(1076, c.message(1076), Prompter::Icon::Information);
        m_infractions->setFocus();
        return false;
    }
    const double pin = SequentialText::numericValue(m_pin->text()).value_or(0);
    if (pin < 1000 || pin > 99999999) {
        prompter.message(1043, c.message(1043), Prompter::Icon::Exclamation);
        m_players->setFocus();
        return false;
    }
    // Can put text into the comment box, so the record has to read the box after this call.
    if (!confirmComment())
        return false;
    const QString infraction = infractions.first()->text();
    if (infraction.size() <= 3) {
        prompter.message(1076, c.message(1076), Prompter::Icon::Information);
        m_infractions->setFocus();
        return false;
    }
    const PenaltyKind kind = chosenKind();
    // A DQ is asked about first; it is stored with the penalty, both or neither.
    Disqualification::Decision decision;
    // Stays true for kinds other than DQ, which go on without being asked about. For a DQ the
    // answer comes from run(), and false there enters nothing.
    decision.record = true;
    if (kind == PenaltyKind::Dq) {
        decision = Disqualification::run(m_session, c, prompter, player);
        if (!decision.record)
            return false;
    }

    const int current = d.currentRound();
    // The current round holds unless a smaller one is given. In round 5 the answer 3 dates the
    // penalty to round 3, while 5, 7, 0, plain text or a cancelled question leave 5. Fractions are
    // rounded: 2.6 gives 3 and 0.4 gives 0. Before round 1 no answer can lie between 0 and the
    // current round, so the round stays as it is.
    int round = current;
    if (m_askRound->isChecked()) {
        const std::optional<QString> answer =
            prompter.input(198, c.message(198), c.message(199), QString::number(current));
        bool numeric = false;
        const double value = answer ? answer->trimmed().toDouble(&numeric) : 0;
        if (numeric && value > 0 && value < current)
            round = int(std::lround(value));
    }
    PenaltyRecord record;
    record.playerNumber = player;
    record.penalty = PenaltyValue::stored(kind, round);
    record.infraction = infraction;
    record.comment = m_comment->toPlainText();
    record.judge = *judge;
    const std::optional<int> slot = Disqualification::enterPenalty(m_session, c, prompter, record, decision);
    if (!slot)
        return false;
    // A first row with the number 0 is not a penalty row, so the list is started afresh with a
    // count of 0, and the new penalty makes it 1. A list that opens with a penalty keeps its rows
    // and gets the new one at the end.
    if (m_penalties->count() == 0 || numberOf(m_penalties->item(0)) == 0) {
        m_penalties->clear();
        m_fullList = false;
        m_listedPlayer = {};
        setCount(0);
    }
    // Read back through d, so the row shows what was stored and not what was typed.
    const PenaltyRecord &stored = d.penalties[*slot];
    // Kept on purpose: a penalty of round 0 shows its stored form until the list is rebuilt.
    const QString shown = round > 0 ? PenaltyValue::shown(stored.penalty) : stored.penalty;
    auto *item = new QListWidgetItem(shown + QLatin1Char(' ') + stored.infraction, m_penalties);
    item->setData(Number, *slot);
    setCount(count() + 1);
    // The opponent box so far holds the one selectPlayer showed; a penalty dated to an earlier
    // round needs the opponent of that round.
    if (!isTeamEvent() && round > 0 && round < current)
        showOpponent(player, round, false);
    // The boxes now show the penalty entered, no longer one shown for a correction.
    m_shownPenalty = {};
    settleTyped();
    return true;
}

// Fills the boxes from the stored record and makes it the penalty that Change corrects. A row that
// leads to no penalty empties the boxes and disables Delete and Change. The copy kept in
// m_shownPenalty is what shownPenaltyStands later compares with the records.
void PenaltyWindow::showPenaltyDetails(QListWidgetItem *item)
{
    if (m_penalties->count() == 0 || item == nullptr)
        return;
    const TournamentData &d = m_session.data();
    const int slot = numberOf(item);
    if (slot < 1 || !d.penalties.contains(slot) || d.penalties[slot].isFree()) {
        m_main.prompter().message(1078, m_main.catalogue().message(1078), Prompter::Icon::Information);
        m_comment->clear();
        m_judgeText->clear();
        m_pin->clear();
        m_delete->setEnabled(false);
        m_change->setEnabled(false);
        return;
    }
    const PenaltyRecord &p = d.penalties[slot];
    m_comment->setPlainText(p.comment);
    m_judgeText->setText(p.judge);
    // Replaces an earlier pick, so that a correction made without choosing a judge keeps to the
    // judge of this penalty.
    m_judgePicked = judgeOfPenalty(p.judge);
    if (p.playerNumber <= d.playerCount()) {
        m_pin->setText(d.players[p.playerNumber].membershipNumber.toString());
        showName(p.playerNumber);
    }
    if (!isTeamEvent()) {
        m_opponent->clear();
        // A penalty whose round cannot be read counts as round 0, and no opponent is looked up for
        // it.
        const int round = PenaltyValue::round(p.penalty).value_or(0);
        if (round > 0)
            showOpponent(p.playerNumber, round, true);
    }
    if (const PenaltyKind kind = PenaltyValue::kind(p.penalty); kind != PenaltyKind::None)
        chooseKind(kind);
    // The judge in the box now comes from the record, so a highlight left from an earlier pick
    // would name someone else. m_judgePicked is not affected.
    m_judges->clearSelection();
    m_delete->setEnabled(true);
    m_change->setEnabled(true);
    // The penalty a correction is for, as it stands now.
    m_shownPenalty = {slot, p, HeldEntrant::player(d, p.playerNumber)};
    // The boxes show a penalty as the records hold it.
    settleTyped();
}

// Writes the kind, infraction, judge and comment from the boxes over the penalty targetSlot names.
// The player and the round are not passed on, so a wrong player calls for deleting and entering
// again. It returns true only after the register has accepted the change.
bool PenaltyWindow::changePenalty()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    const TournamentData &d = m_session.data();
    const int slot = targetSlot();
    // The penalty shown is corrected only while it stands as shown (another
    // window may have renumbered its player or removed it).
    if (slot >= 1 && slot == m_shownPenalty.slot && !shownPenaltyStands())
        return false;
    if (slot < 1 || !d.penalties.contains(slot) || d.penalties[slot].isFree())
        return false;
    // Trimmed first, so that a comment of nothing but spaces counts as empty and brings up the
    // question further down. Unlike in enterPenalty, a comment of one character goes through
    // without it.
    m_comment->setPlainText(m_comment->toPlainText().trimmed());
    if (!checkJudge() || refusesUnstorableComment())
        return false;
    const std::optional<QString> judge = pickedJudgeNow(true);
    if (!judge)
        return false;
    if (m_pin->text().size() <= 3) {
        prompter.message(1075, c.message(1075), Prompter::Icon::Information);
        m_penalties->setFocus();
        return false;
    }
    const double pin = SequentialText::numericValue(m_pin->text()).value_or(0);
    if (pin < 1000 || pin > 99999999) {
        prompter.message(1043, c.message(1043), Prompter::Icon::Exclamation);
        m_penalties->setFocus();
        return false;
    }
    if (m_comment->toPlainText().isEmpty() && !confirmComment())
        return false;
    const PenaltyRecord &p = d.penalties[slot];
    const PenaltyKind kind = chosenKind();
    // A player number beyond the player count gets status 0, which matches neither test on the
    // next line, so no question is asked for it.
    const int status = p.playerNumber <= d.playerCount() ? d.players[p.playerNumber].status : 0;
    const bool earlierDq = (status >= 1 && status <= 76) || status == PlayerStatus::Disqualified;
    // Only turning a DQ into another kind is asked about, and only while the player's status still
    // shows the disqualification. A DQ that stays a DQ passes without it.
    if (PenaltyValue::isDisqualification(p.penalty) && kind != PenaltyKind::Dq && earlierDq) {
        prompter.beep();
        if (prompter.message(1694, c.message(1694), Prompter::Icon::Question, Prompter::Buttons::OkCancel, {},
                             Prompter::Answer::Cancel) != Prompter::Answer::Ok)
            return false;
    }
    // For information only: the change goes on whatever the organiser answers.
    if (kind == PenaltyKind::Dq)
        prompter.message(1695, c.message(1695), Prompter::Icon::Information);
    // With no infraction highlighted, or one shorter than four characters, an empty text goes to
    // the register. enterPenalty refuses in both cases, as a new penalty needs an infraction.
    const QList<QListWidgetItem *> infractions = m_infractions->selectedItems();
    const QString infraction =
        !infractions.isEmpty() && infractions.first()->text().size() >= 4 ? infractions.first()->text() : QString();
    const Status changed = PenaltyRegister(m_session).change(slot, kind, infraction, *judge, m_comment->toPlainText());
    if (!changed) {
        prompter.message(changed.failure().messageNumber, changed.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    // The row is found by its slot, because the highlight may be gone while the penalty is still
    // shown in the boxes. Its text is built from the record as stored.
    for (int row = 0; row < m_penalties->count(); ++row) {
        if (numberOf(m_penalties->item(row)) == slot)
            m_penalties->item(row)->setText(PenaltyRegister::rowText(d.penalties[slot]));
    }
    // The copy follows the change just made. Left as it was, it would differ from the record, and
    // the next Change would report the penalty as altered by someone else.
    if (slot == m_shownPenalty.slot)
        m_shownPenalty.record = d.penalties[slot];
    // The boxes hold a penalty that is already stored, so pressing Enter Penalty now would add it
    // a second time.
    m_enter->setEnabled(false);
    settleTyped();
    return true;
}

// Acts on the highlighted row and not on targetSlot: a penalty that is only shown in the boxes is
// not deleted. The rows are removed after the register has removed the record, so the list does
// not run ahead of the data.
void PenaltyWindow::deletePenalty()
{
    const QList<QListWidgetItem *> selected = m_penalties->selectedItems();
    // Runs when no row is highlighted, when the row leads to no penalty and after a deletion. A
    // deletion called off or refused skips it.
    auto lastStep = [this] {
        m_opponent->clear();
        m_enter->setEnabled(false);
    };
    if (selected.isEmpty()) {
        lastStep();
        return;
    }
    // The boxes are emptied first; a deletion the disk refuses gives them
    // back, as the penalty stays listed.
    const QString comment = m_comment->toPlainText();
    const QString judge = m_judgeText->text();
    m_comment->clear();
    m_judgeText->clear();
    const TournamentData &d = m_session.data();
    const int slot = numberOf(selected.first());
    if (slot < 1 || !d.penalties.contains(slot) || d.penalties[slot].isFree()) {
        lastStep();
        return;
    }
    const PenaltyRecord &p = d.penalties[slot];
    const int status = p.playerNumber <= d.playerCount() ? d.players[p.playerNumber].status : 0;
    if (PenaltyValue::isDisqualification(p.penalty) &&
        ((status >= 1 && status <= 76) || status == PlayerStatus::Disqualified)) {
        m_main.prompter().beep();
        if (m_main.prompter().message(1694, m_main.catalogue().message(1694), Prompter::Icon::Question,
                                      Prompter::Buttons::OkCancel, {},
                                      Prompter::Answer::Cancel) != Prompter::Answer::Ok)
            return;
    }
    // p refers to the record inside the session's data, so nothing may read it after this call.
    const Status removed = PenaltyRegister(m_session).remove(slot);
    if (!removed || !m_session.mayLetGo()) {
        m_comment->setPlainText(comment);
        m_judgeText->setText(judge);
        if (!removed)
            m_main.prompter().message(removed.failure().messageNumber, removed.failure().detail,
                                      Prompter::Icon::Critical);
        return;
    }
    const int row = m_penalties->row(selected.first());
    if (m_fullList) {
        // Its name row, its penalty row and the blank row after it.
        const int first = row > 0 ? row - 1 : row;
        // In a list of name, penalty and blank rows, deleting the penalty in row 4 removes rows 3
        // to 5. The minimum covers a penalty in the last row, with no blank row after it.
        const int last = std::min(row + 1, m_penalties->count() - 1);
        // From the bottom up, so that the numbers of the rows still to go do not shift. takeItem
        // hands the item over to the caller, hence the delete.
        for (int r = last; r >= first; --r)
            delete m_penalties->takeItem(r);
    } else {
        delete m_penalties->takeItem(row);
    }
    // The list would highlight the row that took the deleted one's place:
    // a second Delete or a Change would then act on a penalty nobody picked.
    m_penalties->setCurrentItem(nullptr);
    m_penalties->clearSelection();
    // The count is lowered by one penalty, not by the rows removed, and does not go below 0.
    if (count() > 0)
        setCount(count() - 1);
    // Kept, it would let targetSlot go on naming the slot just emptied.
    if (slot == m_shownPenalty.slot)
        m_shownPenalty = {};
    lastStep();
    settleTyped();
}

// Brings the window back to an empty entry: no player, judge, infraction or penalty is picked,
// Warning is preset and Enter Penalty is enabled. The penalties list is emptied as well, so the
// next penalty entered starts a new list.
void PenaltyWindow::newPenalty()
{
    m_penalties->clear();
    m_fullList = false;
    m_listedPlayer = {};
    m_picked = {};
    m_shownPenalty = {};
    m_comment->clear();
    m_judgeText->clear();
    m_judgePicked = {};
    m_pin->clear();
    m_name->clear();
    m_opponent->clear();
    // Clearing emits itemSelectionChanged, but the handler in buildControls stops at an empty
    // selection, so these lines pick nothing.
    m_infractions->clearSelection();
    m_players->clearSelection();
    m_judges->clearSelection();
    chooseKind(PenaltyKind::Warning);
    m_enter->setEnabled(true);
    m_delete->setEnabled(false);
    m_change->setEnabled(false);
    // Called once the boxes have their new contents, as at the end of enterPenalty and
    // showPenaltyDetails.
    settleTyped();
}

// Drops the picks and the correction under way, then lists the penalties again. The comment and
// the Enter Penalty button change only if showFullList returns true; otherwise a comment already
// typed stays.
void PenaltyWindow::showAll()
{
    m_pin->clear();
    m_judgeText->clear();
    m_judgePicked = {};
    m_name->clear();
    m_opponent->clear();
    m_infractions->clearSelection();
    m_players->clearSelection();
    m_judges->clearSelection();
    m_picked = {};
    m_shownPenalty = {};
    m_change->setEnabled(false);
    if (showFullList(false)) {
        m_comment->clear();
        m_judgeText->clear();
        m_enter->setEnabled(false);
    }
}

// Prints the rows as they stand in the list and not straight from the records, so the printout
// matches what the organiser sees. It needs rows to print and a selected row in the players list.
void PenaltyWindow::printPenaltyList()
{
    Prompter &prompter = m_main.prompter();
    const int player = selectedPlayer();
    const bool playerSelected = !m_players->selectedItems().isEmpty();
    if (m_penalties->count() == 0 || !playerSelected) {
        prompter.beep();
        // An empty list gets only the beep; the message is for a list with penalties but no player
        // selected.
        if (m_penalties->count() > 0)
            prompter.message(1681, m_main.catalogue().message(1681), Prompter::Icon::Information);
        return;
    }
    // Without a printer source the pointer is null and is handed to prepareFor to judge. Only a
    // line count in return leads on to the printing, which uses the pointer directly.
    PrinterPreparation *preparation = m_printer ? m_printer() : nullptr;
    const Result<int> lines = PrinterPreparation::prepareFor(preparation, m_main.context());
    if (!lines)
        return;
    std::vector<PenaltyListRow> rows;
    for (int i = 0; i < m_penalties->count(); ++i)
        rows.push_back({m_penalties->item(i)->text(), numberOf(m_penalties->item(i))});
    PenaltyPrintouts::Settings settings;
    settings.pageHeaderText = m_session.pageHeaderText();
    settings.dateTimeText = PrintLayout::printedDateTime(m_session.clock().now(), QLocale());
    settings.linesPerPage = lines.value();
    const PenaltyPrintouts printouts(m_session.data(), m_main.catalogue());
    // Line styles depend on the player's number, so they are added only for a number within the
    // player count; otherwise the pages go out with none.
    const Status printed = preparation->printer().printStyledPages(
        printouts.penaltyList(rows, player, settings), player >= 1 && player <= m_session.data().playerCount()
                                                           ? PenaltyPrintouts::penaltyListStyles(player)
                                                           : QList<Printer::LineStyle>{});
    if (!printed)
        prompter.message(printed.failure().messageNumber, printed.failure().detail, Prompter::Icon::None);
}

// Prints from the records, whatever the list shows at the moment, and ends without a message when
// there are no penalties. Both questions come before the printer is prepared, as their answers
// shape the pages.
void PenaltyWindow::printAllPenalties()
{
    if (!PenaltyPrintouts::hasPenalties(m_session.data()))
        return;
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    // Cancel is an answer here and does not stop the printing: it leaves activeOnly false. The
    // next question works the same way for byJudge.
    const bool activeOnly = prompter.message(1597, c.message(1597), Prompter::Icon::Question,
                                             Prompter::Buttons::OkCancel) == Prompter::Answer::Ok;
    const bool byJudge = prompter.message(1596, c.message(1596), Prompter::Icon::Question,
                                          Prompter::Buttons::OkCancel) == Prompter::Answer::Ok;
    PrinterPreparation *preparation = m_printer ? m_printer() : nullptr;
    const Result<int> lines = PrinterPreparation::prepareFor(preparation, m_main.context());
    if (!lines)
        return;
    // Created only after the questions and the printer preparation, so it does not cover the time
    // spent waiting for the organiser's answers.
    BusyCursor busy;
    PenaltyPrintouts::Settings settings;
    settings.pageHeaderText = m_session.pageHeaderText();
    settings.dateTimeText = PrintLayout::printedDateTime(m_session.clock().now(), QLocale());
    settings.linesPerPage = lines.value();
    const PenaltyPrintouts printouts(m_session.data(), c);
    const Status printed = preparation->printer().printPages(printouts.allPenalties(activeOnly, byJudge, settings));
    if (!printed)
        prompter.message(printed.failure().messageNumber, printed.failure().detail, Prompter::Icon::Exclamation);
}

} // namespace scv
