/*
 * Runs the team window: it lists teams with their seats, free players and pre-registered teams,
 * loads a double-clicked line into the entry boxes, and hands enrolment and seating to the
 * registration objects. Each list item carries a record number, and a leading blank in its text
 * separates a member line from a team line; most handlers branch on those two facts. Refilling a
 * list destroys its items, so the code notes the chosen lines first as text plus offset or as a
 * held identity, refills, then finds them again. The pick, the seat entry and the chosen list and
 * line are shared by the handlers, and clearEntryFields drops the pick, so holdPick must run
 * before a relisting whose boxes are to survive it.
 */
#include "windows/registration/TeamManagementWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "registration/EntryText.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationMessages.h"
#include "registration/TeamRegistration.h"
#include "registration/TeamRoster.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/registration/NewTeamWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <functional>

namespace scv {

namespace {

// The grid's row below the boxes, check boxes and listing options, which
// takes the extra height, and the bottom row of buttons (five rows below).
constexpr int StretchRow = 19;
// With StretchRow at 19 this is row 25. The button table counts upward from it, so B - 5 is row
// 20, the first row under the stretch.
constexpr int BottomRow = StretchRow + 6;

// Gives 0 for no item as well as for a line without a number, so callers can pass currentItem()
// unchecked and treat 0 as "no record". The number may be a team's or a player's; the line's text
// tells which.
int itemNumber(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// A list in which a line highlighted by the keyboard picks as a click does:
// moved tells each move of the current line by a key.
class KeyedList : public QListWidget
{
public:
    using QListWidget::QListWidget;
    // May be left empty: the key handler tests it before the call. Mouse clicks and
    // setCurrentRow() do not run it, so code may reselect a line without loading it into the
    // boxes.
    std::function<void()> moved;

protected:
    // The base class moves the current line first, and comparing the row before and after tells
    // whether it moved. An arrow key pressed on the last line leaves the row as it was and so
    // picks nothing again.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && moved)
            moved();
    }
};

// Replaces the lines and keeps the scroll position by row number, not by content. Old item
// pointers are dangling afterwards, and the current line is lost, so callers must note what they
// need before calling this. The list owns the new items through the parent given to them.
void fillList(QListWidget *list, const QList<TeamRegistration::Line> &lines)
{
    // The item under the top left pixel is the first one in view; with none there the row is -1.
    // The later test covers -1, 0 and a list that has shrunk: with row 40 on top and 30 new lines,
    // no scrolling is done.
    const int top = list->count() > 0 ? list->indexAt(QPoint(1, 1)).row() : 0;
    list->setUpdatesEnabled(false);
    list->clear();
    for (const TeamRegistration::Line &line : lines) {
        auto *item = new QListWidgetItem(line.text, list);
        item->setData(Qt::UserRole, line.number);
    }
    if (top > 0 && top < list->count())
        list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
    list->setUpdatesEnabled(true);
}

} // namespace

// Shows a failure and returns to the caller, which goes on; success is silent. Whoever must stop
// after a failure has to test the status himself.
void TeamManagementWindow::report(const Status &status)
{
    if (!status.ok())
        m_prompter.message(status.failure().messageNumber, status.failure().detail);
}

// The controls must exist before activate() fills them, and m_players before m_roster, which is
// given a reference to it. m_teams is made in the initialiser list because the listing code called
// from activate() uses it.
TeamManagementWindow::TeamManagementWindow(TournamentSession &session, const MessageCatalogue &catalogue,
                                           Prompter &prompter, MembershipLookup *lookup, QWidget *parent)
    : FormBase(parent), m_session(session), m_catalogue(catalogue), m_prompter(prompter), m_lookup(lookup),
      m_teams(std::make_unique<TeamRegistration>(session.mutableData(), session.files(), session.context().codec))
{
    m_players = std::make_unique<PlayerRegistration>(session.mutableData(), session.files(), session.context().codec);
    m_roster = std::make_unique<TeamRoster>(session.mutableData(), session.files(), *m_players);
    setObjectName(QStringLiteral("frmTeam3"));
    setWindowTitle(m_session.context().language > 1 ? m_catalogue.message(794) : QStringLiteral("Team Management"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // Never lower than 7000 twips nor narrower than 3000, nor so small that the boxes are squeezed.
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(twips(3000), twips(7000))));
    // Trimmed before its length is tested, so blanks around a single letter do not make it a code:
    // " U " leaves the box empty, while "USA " is shown as "USA".
    const QString country = m_session.context().localSettings.defaultCountry().trimmed();
    if (country.size() > 1)
        m_defaultCountry->setText(country);
    m_seat->setText(QStringLiteral("A"));
    activate();
}

// The new-team form works on *m_teams and calls back into this window. Left to Qt's child clean-up
// it would be deleted in the base destructor, after m_teams had gone, so it is deleted here first.
// Deleting null does nothing.
TeamManagementWindow::~TeamManagementWindow()
{
    delete m_newTeam.data();
}

// Creates the controls from the top down, with one counter giving each its row, so the order of
// the calls is the order on screen. Sixteen boxes, two check boxes and the row of radio buttons
// use rows 0 to 18, which the assertion near the end checks against StretchRow. Adding a box means
// moving StretchRow, and the two buttons placed by absolute row.
void TeamManagementWindow::buildControls()
{
    auto *grid = new QGridLayout(this);
    // The filter sits on the viewport because Qt delivers an item view's mouse events there and
    // not to the list widget itself. The lists are made as KeyedList, which the casts below depend
    // on.
    auto list = [this](const char *name, int help) {
        auto *l = new KeyedList(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(displayText(m_catalogue.message(help)));
        l->viewport()->installEventFilter(this);
        return l;
    };
    m_freePlayers = list("List2", 627);
    // Sorted by Qt as lines are added, so a row here says nothing about the order in which the
    // lines were supplied. A free player has to be identified by his item's number.
    m_freePlayers->setSortingEnabled(true);
    m_teamList = list("List1", 51);
    m_preRegList = list("List3", 367);
    static_cast<KeyedList *>(m_teamList)->moved = [this] { teamListKeyMoved(); };
    static_cast<KeyedList *>(m_preRegList)->moved = [this] { preRegisteredKeyMoved(); };
    // The boxes keep their places at the top left; extra height goes to the
    // teams and pre-registered lists (the stretch row), and the buttons stay
    // on the bottom rows in their designed order: the scroll buttons, "Add
    // New Team", "Delete Pre Registered Team", the team-size row, the
    // Country Codes row and the Enter row. Extra width stays empty.
    grid->addWidget(m_freePlayers, 0, 0, 5, 2);
    // Spans 20 rows, 5 to 24, and so ends just above the bottom buttons. The pre-registered list
    // spans rows 0 to 21, which leaves rows 23 and 24 in its columns for the buttons placed there.
    grid->addWidget(m_teamList, 5, 0, BottomRow - 5, 2);
    grid->addWidget(m_preRegList, 0, 6, BottomRow - 3, 2);
    grid->setRowStretch(StretchRow, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 8);
    grid->setColumnStretch(8, 1);

    // In any language but English the labels and buttons take catalogue texts.
    const bool translated = m_session.context().language > 1;
    const auto designed = [this, translated](const char *english, int message) {
        return captionIn(translated, m_catalogue.message(message), QString::fromLatin1(english));
    };
    int row = 0;
    // Takes the counter by reference and moves it on after placing the label in column 2 and the
    // box in column 3. After a call, row - 1 is therefore the row of the box just made.
    auto box = [this, grid, &row](const char *name, const QString &label, int maxLength) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        grid->addWidget(new QLabel(label, this), row, 2);
        grid->addWidget(edit, row, 3);
        ++row;
        return edit;
    };
    m_pin = box("Text1", designed("PIN", 44), 8);
    m_pin->installEventFilter(this);
    // Kept on purpose: in Japanese the first-name box is labelled with the
    // family-name word and the last-name box with the given-name word, so the
    // family name typed first leads the display name.
    m_firstName = box("Text2", designed("First Name", 980), 28);
    m_lastName = box("Text3", designed("Last Name", 979), 28);
    m_firstName->installEventFilter(this);
    m_lastName->installEventFilter(this);
    m_team = box("Text4", designed("Team", 780), 5);
    m_team->setReadOnly(true); // stepped by the mouse
    m_team->installEventFilter(this);
    m_seat = box("Text5", designed("Seed ", 1273), 1);
    m_seat->setReadOnly(true);
    m_seat->installEventFilter(this);
    m_teamName = box("Text6", designed("Team Name", 722), 28);
    m_sponsor = box("Text7", designed("Sponsor", 1296), 30);
    m_city = box("Text8", designed("City", 1297), 30);
    m_state = box("Text9", designed("State", 1298), 30);
    m_country = box("Text10", designed("Country Code", 614), 3);
    m_country->installEventFilter(this);
    m_defaultCountry = box("Text16", designed("Default Country Code", 1408), 3);
    m_playerNumber = box("Text12", designed("Player #", 157), 4);
    m_playerNumber->setReadOnly(true);
    m_proFlag = box("Text17", designed("Pro Flag", 1663), 2);
    // The label is fetched back from the grid, as box() returns just the edit. It is kept so that
    // activate() can hide it together with its box when the tournament uses no pro flag.
    m_proFlagLabel = qobject_cast<QLabel *>(grid->itemAtPosition(row - 1, 2)->widget());
    m_teamShown = box("Text11", designed("Team", 780), 5);
    m_teamShown->setReadOnly(true);
    m_playerSearchBox = box("Text14", designed("Player", 157), 20);
    m_teamSearchBox = box("Text15", designed("Team", 780), 20);
    m_activeOnly =
        new QCheckBox(translated ? m_catalogue.message(951).trimmed() : QStringLiteral("Active Teams only"), this);
    m_activeOnly->setObjectName(QStringLiteral("Check2"));
    grid->addWidget(m_activeOnly, row++, 2, 1, 2);
    m_free = new QCheckBox(designed("&Free", 1456), this);
    m_free->setObjectName(QStringLiteral("Check1"));
    m_free->setToolTip(m_catalogue.message(1735));
    grid->addWidget(m_free, row++, 2, 1, 2);
    m_listTeams = new QRadioButton(QStringLiteral("List &teams"), this);
    m_listTeams->setObjectName(QStringLiteral("Option1"));
    m_listTeams->setChecked(true);
    m_listData = new QRadioButton(QStringLiteral("List team &data"), this);
    m_listData->setObjectName(QStringLiteral("Option2"));
    grid->addWidget(m_listTeams, row, 2);
    grid->addWidget(m_listData, row++, 3);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    // A placeholder range until activate() sets the maximum from the number of teams. Value 0
    // stands for no team shown.
    m_scroll->setRange(0, 1);
    Q_ASSERT(row == StretchRow);
    grid->addWidget(m_scroll, 0, 5, StretchRow, 1);
    m_firstFree = new QLabel(designed("First free", 1573), this);
    grid->addWidget(m_firstFree, BottomRow - 5, 4);

    buildButtons(grid, designed);

    // The signals are chosen with care. toggled also fires when code changes the check box, while
    // clicked fires for the user's action alone. chooseListing can therefore call setChecked() on
    // the radio buttons without being run again, and code that unticks m_free must do the rest of
    // the clicked handler's work itself.
    connect(m_activeOnly, &QCheckBox::toggled, this, &TeamManagementWindow::listTeams);
    connect(m_preRegList, &QListWidget::itemDoubleClicked, this, &TeamManagementWindow::preRegisteredDoubleClicked);
    returnActsAsDoubleClick(m_preRegList);
    connect(m_teamList, &QListWidget::itemDoubleClicked, this, &TeamManagementWindow::teamListDoubleClicked);
    returnActsAsDoubleClick(m_teamList);
    connect(m_freePlayers, &QListWidget::itemDoubleClicked, this, &TeamManagementWindow::freePlayerDoubleClicked);
    returnActsAsDoubleClick(m_freePlayers);
    connect(m_teamList, &QListWidget::itemClicked, this, [this] { m_selectedList = 1; });
    connect(m_preRegList, &QListWidget::itemClicked, this, [this] { m_selectedList = 3; });
    connect(m_scroll, &QScrollBar::valueChanged, this, &TeamManagementWindow::showTeam);
    connect(m_listTeams, &QRadioButton::clicked, this, [this] { chooseListing(true); });
    connect(m_listData, &QRadioButton::clicked, this, [this] { chooseListing(false); });
    connect(m_free, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            clearEntryFields();
            for (QLineEdit *e : {m_team, m_seat, m_teamShown})
                e->clear();
            // The order counts: holdNoPlayer empties the whole seat entry, a team held from an
            // earlier seat included, and holdNewPlayer then marks it as a new player. The other
            // way round, the mark would be lost and the number box would show 0.
            holdNoPlayer();
            holdNewPlayer();
            (m_session.data().header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
        } else {
            holdNoPlayer();
            setScrollValue(0);
        }
    });
    // textEdited reports typing, not changes made by code. Clearing the other search box here
    // therefore does not run its handler, which would clear this box in turn.
    connect(m_playerSearchBox, &QLineEdit::textEdited, this, [this] {
        m_playerSearch = m_preRegPlayerSearch = 0;
        m_teamSearchBox->clear();
        findNext();
    });
    connect(m_teamSearchBox, &QLineEdit::textEdited, this, [this] {
        m_teamSearch = m_preRegTeamSearch = 0;
        m_playerSearchBox->clear();
        findNext();
    });
    connect(m_defaultCountry, &QLineEdit::textEdited, this, &TeamManagementWindow::defaultCountryChanged);
    // Typing "12" leaves "1". A first character that is not a digit converts to 0, so "x5" becomes
    // "0". A single character is left as typed.
    connect(m_proFlag, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The box keeps one digit.
        if (text.size() >= 2)
            m_proFlag->setText(QString::number(text.left(1).toInt()));
    });
    for (QLineEdit *e : {m_firstName, m_lastName, m_teamName, m_sponsor, m_city, m_state, m_country, m_defaultCountry})
        connect(e, &QLineEdit::textEdited, this, [e](const QString &text) {
            // A double quote typed becomes an apostrophe.
            if (text.contains(QLatin1Char('"'))) {
                // setText() puts the cursor at the end, which would disturb typing in the middle
                // of a name. The replacement is one character for one, so the old position still
                // fits.
                const int cursor = e->cursorPosition();
                e->setText(QString(text).replace(QLatin1Char('"'), QLatin1Char('\'')));
                e->setCursorPosition(cursor);
            }
        });
}

// Makes the buttons, places them from one table of row and column, and connects them. Most rows
// are relative to the bottom row and move with StretchRow; m_convert and m_findNext stand at fixed
// rows beside the boxes.
void TeamManagementWindow::buildButtons(QGridLayout *grid, const std::function<QString(const char *, int)> &designed)
{
    auto button = [this](const char *name, const QString &caption, int tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        // A tip number of 0 means the button gets no tooltip, and no message is looked up for it.
        if (tip)
            b->setToolTip(m_catalogue.message(tip));
        return b;
    };
    m_enter = button("Command3", designed("Enter", 655), 0);
    m_saveAndExit = button("Command5", designed("&Save and Exit", 668), 1301);
    m_dropTeamButton = button("Command12", designed("Dr&op Team", 1303), 1743);
    m_reEnterButton = button("Command13", designed("&Re-enter Team", 1452), 1744);
    m_countryCodes = button("Command1", designed("&Country Codes", 517), 0);
    m_lateEntry = button("Command4", designed("&Late Entry", 927), 1742);
    m_info = button("Command8", designed("&Info", 1013), 0);
    m_convert = button("Command14", designed("Con&vert", 693), 223);
    m_cleanUp = button("Command6", designed("Clean &up teams", 793), 1305);
    m_teamSize = button("Command9", designed("Team Si&ze", 694), 1304);
    m_enrollTeam = button("Command11", designed("&Enroll Team", 1299), 1740);
    m_moveToPreReg = button("Command15", designed("Move to &pre reg", 1453), 1741);
    m_deletePreReg = button("Command17", designed("Delete Pre Re&gistered Team", 1455), 1739);
    m_addNewTeam = button("Command16", designed("&Add New Team", 1454), 1738);
    m_emptyTeam = button("Command18", designed("Team (&X) ", 780), 1736);
    m_freeSeat = button("Command19", designed("Seed (&Y)", 1273), 1737);
    m_findNext = button("Command10", designed("Find &Next", 569), 0);
    m_database = button("Command7", designed("ZRL pin.&mdb", 890), 326);
    m_databaseLabel = new QLabel(this);
    m_databaseLabel->setObjectName(QStringLiteral("Label16"));
    m_databaseLabel->hide();
    grid->addWidget(m_databaseLabel, 0, 4);
    constexpr int B = BottomRow;
    const std::pair<QPushButton *, std::pair<int, int>> places[] = {{m_enter, {B, 0}},
                                                                    {m_saveAndExit, {B, 1}},
                                                                    {m_dropTeamButton, {B, 2}},
                                                                    {m_reEnterButton, {B, 3}},
                                                                    {m_countryCodes, {B - 1, 2}},
                                                                    {m_lateEntry, {B - 1, 3}},
                                                                    {m_database, {B - 1, 4}},
                                                                    {m_info, {B - 1, 6}},
                                                                    {m_cleanUp, {B - 2, 2}},
                                                                    {m_teamSize, {B - 2, 3}},
                                                                    {m_enrollTeam, {B - 2, 6}},
                                                                    {m_moveToPreReg, {B - 2, 7}},
                                                                    {m_deletePreReg, {B - 3, 2}},
                                                                    {m_addNewTeam, {B - 4, 2}},
                                                                    {m_emptyTeam, {B - 5, 2}},
                                                                    {m_freeSeat, {B - 5, 3}},
                                                                    {m_convert, {1, 4}},
                                                                    {m_findNext, {16, 4}}};
    for (const auto &[b, place] : places)
        grid->addWidget(b, place.first, place.second);
    setDefaultButton(m_enter);
    setExitButton(m_saveAndExit);

    // Closing also deletes the window, as WA_DeleteOnClose is set, so nothing may use it once the
    // close has gone through.
    connect(m_saveAndExit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_enter, &QPushButton::clicked, this, &TeamManagementWindow::enterTeamPlayer);
    connect(m_enrollTeam, &QPushButton::clicked, this, &TeamManagementWindow::enrollTeam);
    connect(m_addNewTeam, &QPushButton::clicked, this, &TeamManagementWindow::addNewTeam);
    connect(m_dropTeamButton, &QPushButton::clicked, this, &TeamManagementWindow::dropTeam);
    connect(m_reEnterButton, &QPushButton::clicked, this, &TeamManagementWindow::reEnterTeam);
    connect(m_deletePreReg, &QPushButton::clicked, this, &TeamManagementWindow::deletePreRegisteredTeam);
    connect(m_teamSize, &QPushButton::clicked, this, &TeamManagementWindow::changeTeamSize);
    connect(m_cleanUp, &QPushButton::clicked, this, &TeamManagementWindow::cleanUpTeams);
    connect(m_moveToPreReg, &QPushButton::clicked, this, &TeamManagementWindow::moveToPreRegistration);
    connect(m_lateEntry, &QPushButton::clicked, this, &TeamManagementWindow::addLateTeam);
    connect(m_emptyTeam, &QPushButton::clicked, this, &TeamManagementWindow::scrollToEmptyTeam);
    connect(m_freeSeat, &QPushButton::clicked, this, &TeamManagementWindow::scrollToFreeSeat);
    connect(m_info, &QPushButton::clicked, this, &TeamManagementWindow::showHelp);
    connect(m_countryCodes, &QPushButton::clicked, this, &TeamManagementWindow::showCountryCodes);
    connect(m_convert, &QPushButton::clicked, this, &TeamManagementWindow::convertPin);
    connect(m_findNext, &QPushButton::clicked, this, &TeamManagementWindow::findNext);
    connect(m_database, &QPushButton::clicked, this, &TeamManagementWindow::connectDatabase);
    // Typing alone starts the look-up. A number put into the box by a pick or by a restore goes
    // through setText(), which does not emit textEdited.
    connect(m_pin, &QLineEdit::textEdited, this, &TeamManagementWindow::lookUpTypedPin);
}

// Copies the pick, the chosen line and the box texts, so that a relisting or another pick can run
// in between and restorePick can put them back. Nothing is changed here, and a copy without a pick
// is valid: it still carries what was typed.
TeamManagementWindow::HeldPick TeamManagementWindow::holdPick() const
{
    HeldPick held;
    held.picked = m_picked;
    held.record = m_pickedRecord;
    held.who = m_pick;
    held.deleted = m_pickDeleted;
    held.shown = m_pickShown;
    held.list = m_selectedList;
    // Kept as text and offset, not as a row number: the list may be refilled with lines added or
    // removed above this one before the copy is restored.
    held.line = chosenLine(m_selectedList == 3 ? m_preRegList : m_teamList, m_selectedLine);
    held.member = m_chosenMember;
    held.seatEntry = m_seatEntry;
    held.seat = m_chosenSeat;
    // The two lists run parallel to pickBoxes(), and restorePick reads them back by index. The
    // modified flag is kept beside the text because setting a text clears it.
    for (const QLineEdit *box : pickBoxes()) {
        held.texts << box->text();
        held.typed << box->isModified();
    }
    return held;
}

// Puts the copied state back after the lists have been refilled, then brings it up to date with
// the records. The boxes come first and the two follow calls last: those compare the box texts
// with the old numbers and then replace what has changed.
void TeamManagementWindow::restorePick(const HeldPick &held)
{
    // What was typed comes back with or without a pick (a new player typed
    // for an empty seat or as a free player).
    const QList<QLineEdit *> boxes = pickBoxes();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // Blocked so that restoring a text does not set off handlers meant for a change by the
        // user. setModified() has to follow setText(), which resets the flag to false.
        const QSignalBlocker quiet(boxes[i]);
        boxes[i]->setText(held.texts.value(i));
        boxes[i]->setModified(held.typed.value(i));
    }
    m_picked = held.picked;
    m_pickedRecord = held.record;
    m_pick = held.who;
    m_pickDeleted = held.deleted;
    m_pickShown = held.shown;
    m_selectedList = held.list;
    // The old row may now belong to another team, so it is searched for by its text. It becomes -1
    // when the line is no longer listed; a pre-registered member's line is then looked up by its
    // team's identity instead.
    m_selectedLine = rowOf(m_selectedList == 3 ? m_preRegList : m_teamList, held.line);
    m_chosenMember = held.member;
    m_chosenSeat = held.seat;
    if (m_selectedList == 3 && !m_chosenMember.team.isEmpty())
        m_selectedLine = chosenMemberRow();
    m_seatEntry = held.seatEntry;
    followPick();
    followSeatEntry();
}

// The order is a contract between holdPick and restorePick, which match texts to boxes by
// position. The default country and the two search boxes are left out, so a restore does not touch
// them.
QList<QLineEdit *> TeamManagementWindow::pickBoxes() const
{
    return {m_pin,  m_firstName, m_lastName, m_team,         m_seat,    m_teamName, m_sponsor,
            m_city, m_state,     m_country,  m_playerNumber, m_proFlag, m_teamShown};
}

// Brings the window in line with the tournament: refills the lists, sets which controls apply to
// it, and gives back the user's pick. The copy must be taken first, since listTeams empties the
// boxes and drops the pick, and restored last, since the steps between still change them.
void TeamManagementWindow::activate()
{
    const TournamentData &tournament = m_session.data();
    // Chosen again while open, the window keeps the record picked and what
    // was typed over it.
    const HeldPick held = holdPick();
    listTeams();
    listFreePlayers();
    const bool beforePairing = tournament.currentRound() == 0 && tournament.roundStatus.nationalTeamFormat == 0;
    if (beforePairing) {
        // Read from the files just when none are in memory. Teams already loaded are listed as
        // they stand.
        if (tournament.preRegisteredTeams.isEmpty())
            m_session.files().readPreRegisteredTeams(m_session.mutableData());
        fillPreRegisteredList();
    } else {
        m_preRegList->clear();
    }
    // The maximum is at least 1 even without teams. If it falls below the scroll bar's value, Qt
    // lowers the value and showTeam runs, which loads a team into the boxes; restorePick below
    // undoes that.
    m_scroll->setMaximum(std::max(tournament.teamCount(), 1));
    updateButtons();
    if (tournament.currentRound() > 0)
        m_playerNumber->setText(QString::number(tournament.playerCount() + 1));
    m_pin->setReadOnly(tournament.header.sanctioned != 1);
    m_convert->setVisible(tournament.header.sanctioned == 1);
    m_database->setEnabled(tournament.header.sanctioned == 1);
    showDatabaseLabel();
    m_proFlag->setVisible(tournament.header.useProFlag == 1);
    if (m_proFlagLabel)
        m_proFlagLabel->setVisible(tournament.header.useProFlag == 1);
    restorePick(held);
}

// Sets what can be used from the stage of the tournament and the listing chosen, without touching
// boxes or lists. "Before pairing" means round 0 and no national team format, so a national team
// tournament in round 0 already gets the later set of buttons.
void TeamManagementWindow::updateButtons()
{
    const TournamentData &tournament = m_session.data();
    const bool beforePairing = tournament.currentRound() == 0 && tournament.roundStatus.nationalTeamFormat == 0;
    m_preRegList->setVisible(beforePairing);
    for (QPushButton *b : {m_enrollTeam, m_addNewTeam, m_moveToPreReg, m_deletePreReg, m_emptyTeam, m_freeSeat}) {
        b->setVisible(beforePairing);
        b->setEnabled(beforePairing);
    }
    m_firstFree->setVisible(beforePairing);
    m_cleanUp->setVisible(beforePairing);
    m_teamSize->setVisible(beforePairing);
    const bool paired = tournament.currentRound() > 0;
    // Late entry needs a round still to be completed: with 5 rounds planned it is on after 4 and
    // off after 5.
    m_lateEntry->setEnabled(!beforePairing && tournament.roundsCompleted() < tournament.header.rounds);
    m_dropTeamButton->setEnabled(paired && listsTeams());
    // Also before round 1: a team deleted then keeps its players' records (and
    // what names them, a penalty), and comes back only through this button.
    m_reEnterButton->setEnabled(listsTeams() && tournament.currentRound() == tournament.roundsCompleted());
}

// Drops the pick along with the texts, so that Enter cannot store emptied boxes into the record
// picked before. The team, seat and player number boxes and the country are left alone; callers
// that need them reset do it themselves.
void TeamManagementWindow::clearEntryFields()
{
    dropPick();
    m_chosenSeat = ChosenSeat();
    for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_teamName, m_sponsor, m_city, m_state})
        e->clear();
    if (m_session.data().header.useProFlag == 1)
        m_proFlag->setText(QStringLiteral("0"));
}

bool TeamManagementWindow::listsTeams() const
{
    return m_listTeams->isChecked();
}

// Rebuilds the seats before listing. A failure is reported and the list is filled all the same.
// Where nothing may be written, as after an enrolment, listSavedTeams is the one to call.
void TeamManagementWindow::listTeams()
{
    report(m_teams->rebuildSeats());
    listSavedTeams();
}

// Lists the teams as the records stand, without rebuilding the seats. It still empties the entry
// boxes, unlike fillTeamList, which showRecords uses because typed text has to survive there.
void TeamManagementWindow::listSavedTeams()
{
    clearEntryFields();
    fillTeamList();
    if (!listsTeams())
        holdNoPlayer();
}

void TeamManagementWindow::fillTeamList()
{
    fillList(m_teamList, listsTeams() ? m_teams->teamLines(m_catalogue, m_activeOnly->isChecked())
                                      : m_teams->teamDataLines(m_catalogue, m_activeOnly->isChecked()));
}

// Refreshes the lists after records were changed elsewhere, keeping highlights and typing. It
// works in four steps: note what is chosen, refill, find the lines again, then let the pick and
// the seat entry follow their records. The notes must come before the refill, which destroys the
// items they are read from.
void TeamManagementWindow::showRecords()
{
    if (!m_session.isOpen())
        return;
    // The lines chosen stay chosen where they are still listed; the boxes
    // keep what was typed. Nothing is saved here: the records are what the
    // files hold.
    const ChosenLine chosen = chosenLine(m_selectedList == 3 ? m_preRegList : m_teamList, m_selectedLine);
    // The highlighted line is noted apart from the chosen one: a line can be highlighted by a
    // click while the boxes still belong to the line double-clicked earlier. Being current and
    // being selected are noted separately too, as Qt allows one without the other.
    const ChosenLine currentTeam = chosenLine(m_teamList, m_teamList->currentRow());
    const bool teamSelected = m_teamList->currentItem() && m_teamList->currentItem()->isSelected();
    const ChosenLine currentPreRegistered = chosenLine(m_preRegList, m_preRegList->currentRow());
    const bool preRegisteredSelected = m_preRegList->currentItem() && m_preRegList->currentItem()->isSelected();
    // The member line chosen, when it is the one highlighted, is found again by who its team is.
    const bool memberHighlighted = m_selectedList == 3 && !m_chosenMember.team.isEmpty() && m_selectedLine >= 0 &&
                                   m_preRegList->currentRow() == m_selectedLine;
    // So is the pre-registered team picked, when its line is the one highlighted.
    const QListWidgetItem *preRegisteredItem = m_preRegList->currentItem();
    // Team lines are matched by text further down, and two pre-registered teams may share a name.
    // Noting here that the highlight was on the pick lets the end of the method correct it by
    // number.
    const bool pickHighlighted = m_picked == Picked::PreRegisteredTeam && preRegisteredItem &&
                                 !preRegisteredItem->text().startsWith(QLatin1Char(' ')) &&
                                 itemNumber(preRegisteredItem) == m_pickedRecord;
    const int freePlayer = itemNumber(m_freePlayers->currentItem());
    const bool freePlayerSelected = m_freePlayers->currentItem() && m_freePlayers->currentItem()->isSelected();

    fillTeamList();
    listFreePlayers();
    const TournamentData &tournament = m_session.data();
    if (tournament.currentRound() == 0 && tournament.roundStatus.nationalTeamFormat == 0)
        fillPreRegisteredList();
    else
        m_preRegList->clear();
    m_scroll->setMaximum(std::max(tournament.teamCount(), 1));
    updateButtons();

    // A row of -1 leaves the list without a current line. NoUpdate makes the line current without
    // selecting it, so one that was not selected before does not come back looking chosen.
    const auto reselect = [](QListWidget *list, int row, bool selected) {
        if (row >= 0)
            list->setCurrentRow(row, selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    };
    reselect(m_teamList, rowOf(m_teamList, currentTeam), teamSelected);
    reselect(m_preRegList, memberHighlighted ? chosenMemberRow() : rowOf(m_preRegList, currentPreRegistered),
             preRegisteredSelected);
    // Searched by number, since the list is sorted and a new name can shift the rows. A number of
    // 0 means that no line was current, and the loop is skipped.
    for (int row = 0; freePlayer > 0 && row < m_freePlayers->count(); ++row) {
        if (itemNumber(m_freePlayers->item(row)) == freePlayer)
            reselect(m_freePlayers, row, freePlayerSelected);
    }
    m_selectedLine = rowOf(m_selectedList == 3 ? m_preRegList : m_teamList, chosen);
    // A member line is found by its team's identity: another team of the
    // same name, or the line's own text changed, does not take its place.
    if (m_selectedList == 3 && !m_chosenMember.team.isEmpty()) {
        m_selectedLine = chosenMemberRow();
        // Renumbered by another window: the team box follows the member's team.
        const int now = m_chosenMember.team.numberNow(tournament);
        // Say the team was number 7 and is now 6: a box still showing 7 changes to 6, while any
        // other number was put there since and stays. The team is then held anew, so that the next
        // refresh compares with 6 and not with 7.
        if (now > 0 && now != m_chosenMember.team.numberThen) {
            if (m_team->text().toInt() == m_chosenMember.team.numberThen)
                m_team->setText(QString::number(now));
            m_chosenMember.team = HeldEntrant::of(tournament, HeldEntrant::Kind::PreRegisteredTeam, now);
        }
    }
    // The empty seat chosen for a new player goes with its team to its new
    // number; a team gone leaves it for Enter to say so.
    if (m_selectedList == 1 && m_picked == Picked::None && !m_chosenSeat.team.isEmpty()) {
        const int now = m_chosenSeat.team.numberNow(tournament);
        if (now > 0 && now != m_chosenSeat.team.numberThen && !seatTeamGone()) {
            if (m_team->text().toInt() == m_chosenSeat.team.numberThen)
                m_team->setText(QString::number(now));
            m_chosenSeat.team = HeldEntrant::team(tournament, now);
            // The seat lines follow the team's line in the order A, B, C, so with the header at
            // row 12 seat B is at row 14. The row is worked out just when the search by text found
            // nothing, as happens once the team's line shows another number.
            const int header = rowOf(m_teamList, now, true);
            const int seat = QStringLiteral("ABC").indexOf(m_chosenSeat.seat) + 1;
            if (m_selectedLine < 0 && header >= 0 && seat > 0)
                m_selectedLine = header + seat;
        }
    }
    // These come after the lists and m_selectedLine are settled, because followPick checks the
    // line at that row against the record picked, and corrects the row where they differ.
    followPick();
    followSeatEntry();
    // Once followPick has run, m_pickedRecord is the number after any renumbering, so the
    // highlight goes to the right one of two teams with the same name. A pick that has gone has
    // number 0 and is left out.
    if (pickHighlighted && m_pick.numberNow(tournament) == m_pickedRecord)
        reselect(m_preRegList, rowOf(m_preRegList, m_pickedRecord, true), preRegisteredSelected);
}

// Remembers which pre-registered team and seat a member line stands for. The seat letter gives the
// distance to the team's line: " B " at row 10 is seat 2, so the team is at row 8. The old choice
// is cleared first, so a team line, an odd line or an unknown team leaves no member chosen.
void TeamManagementWindow::chooseMemberLine(int row)
{
    m_chosenMember = ChosenMember();
    const QListWidgetItem *item = m_preRegList->item(row);
    if (!item || !item->text().startsWith(QLatin1Char(' ')))
        return;
    const int seat = QStringLiteral("ABC").indexOf(item->text().mid(1, 1)) + 1;
    const QListWidgetItem *header = seat > 0 ? m_preRegList->item(row - seat) : nullptr;
    if (!header || header->text().startsWith(QLatin1Char(' ')))
        return;
    // Held by who: a team made meanwhile gets its identity first.
    m_session.identifyRecords();
    const TournamentData &tournament = m_session.data();
    if (!tournament.preRegisteredTeams.contains(itemNumber(header)))
        return;
    m_chosenMember.team = HeldEntrant::of(tournament, HeldEntrant::Kind::PreRegisteredTeam, itemNumber(header));
    m_chosenMember.seat = seat;
}

// Goes from the held identity to the team's present number, from there to its line, and down by
// the seat. It gives -1 when the team has gone or is not listed, or when the line there is not
// that seat's.
int TeamManagementWindow::chosenMemberRow() const
{
    const int team = m_chosenMember.team.numberNow(m_session.data());
    const int header = team > 0 ? rowOf(m_preRegList, team, true) : -1;
    if (header < 0)
        return -1;
    // Its seat's line, as the teams form lists it (" A ", " B ", " C ").
    const QListWidgetItem *member = m_preRegList->item(header + m_chosenMember.seat);
    // Seat 2 gives " B ". The check matters in the data listing, where the line that many rows
    // below the team need not be a seat.
    const QString seatLine = QLatin1Char(' ') + QChar(u'A' + m_chosenMember.seat - 1) + QLatin1Char(' ');
    return member && member->text().startsWith(seatLine) ? header + m_chosenMember.seat : -1;
}

// Describes a line by its text, the text of its team's first line and the distance between them,
// which outlasts a refill. With dashes at row 4 and a team starting at row 5, row 7 gives that
// team's text and offset 2.
TeamManagementWindow::ChosenLine TeamManagementWindow::chosenLine(QListWidget *list, int row)
{
    ChosenLine line;
    const QListWidgetItem *item = list->item(row);
    if (!item)
        return line;
    line.text = item->text();
    // Each team's lines end in a line of dashes; its first line names it.
    const auto separates = [list](int r) {
        const QString text = list->item(r)->text();
        // An empty line has 0 dashes and length 0, so without the first test it would pass for a
        // separator.
        return !text.isEmpty() && text.count(QLatin1Char('-')) == text.size();
    };
    int team = row;
    while (team > 0 && !separates(team - 1))
        --team;
    line.teamText = list->item(team)->text();
    line.offset = row - team;
    return line;
}

// The counterpart of chosenLine: both texts must match, the given distance apart. The first match
// wins, so teams with the same first line and the same member text cannot be told apart here;
// callers needing certainty go by a held identity or a number.
int TeamManagementWindow::rowOf(QListWidget *list, const ChosenLine &line)
{
    if (line.offset < 0)
        return -1;
    // A line is found below its own team's line: the numbers of the lines
    // may have moved, and a member's line alone may be listed in many teams.
    for (int team = 0; team + line.offset < list->count(); ++team) {
        if (list->item(team)->text() == line.teamText && list->item(team + line.offset)->text() == line.text)
            return team + line.offset;
    }
    return -1;
}

void TeamManagementWindow::listFreePlayers()
{
    fillList(m_freePlayers, m_teams->freePlayerLines());
}

// Once a round is paired the list is emptied, whatever the records hold. Otherwise the end of the
// list is brought into view, which overrides the position fillList has just restored; callers that
// want another line in view select it afterwards.
void TeamManagementWindow::fillPreRegisteredList()
{
    if (m_session.data().currentRound() > 0) {
        m_preRegList->clear();
        return;
    }
    fillList(m_preRegList, listsTeams() ? m_teams->preRegisteredLines() : m_teams->preRegisteredDataLines(m_catalogue));
    if (m_preRegList->count() > 0)
        m_preRegList->scrollToBottom();
}

// Switches between the listing of teams and that of their data. The highlighted lines are noted by
// number, as the same record reads differently in the two listings, and before listTeams refills.
// They are highlighted again just on the way back to the teams listing, without loading anything
// into the boxes.
void TeamManagementWindow::chooseListing(bool teams)
{
    const QListWidgetItem *teamItem = m_teamList->currentItem();
    const int teamNumber = teamItem && teamItem->isSelected() ? itemNumber(teamItem) : 0;
    const QListWidgetItem *preItem = m_preRegList->currentItem();
    const int preNumber = preItem && preItem->isSelected() ? itemNumber(preItem) : 0;
    m_listTeams->setChecked(teams);
    m_listData->setChecked(!teams);
    listTeams();
    listFreePlayers();
    fillPreRegisteredList();
    updateButtons();
    clearEntryFields();
    setScrollValue(0);
    if (!teams)
        return;
    if (teamNumber > 0)
        selectLine(m_teamList, rowOf(m_teamList, teamNumber, true), false);
    if (preNumber > 0)
        selectLine(m_preRegList, rowOf(m_preRegList, preNumber, true), false);
}

// Finds the first line with this number and of the wanted kind. The number alone is not enough: a
// team line and a player's line may both carry 5. With header true a line must not begin with a
// blank, with header false it must. Gives -1 when there is none.
int TeamManagementWindow::rowOf(QListWidget *list, int number, bool header) const
{
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        if (itemNumber(item) == number && item->text().startsWith(QLatin1Char(' ')) != header)
            return row;
    }
    return -1;
}

// A row of -1 has no item, so the result of a failed search can be passed straight in. It
// highlights and scrolls but loads no record.
void TeamManagementWindow::selectLine(QListWidget *list, int row, bool toTop)
{
    QListWidgetItem *item = list->item(row);
    if (!item)
        return;
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

// Moves the scroll bar without its signal. Otherwise valueChanged would run showTeam, which loads
// that team into the boxes, and showTeam itself uses this method to match the bar to its team.
void TeamManagementWindow::setScrollValue(int value)
{
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setValue(value);
}

// Reached from the scroll bar as well as from a double-click. The maximum is raised first, as Qt
// would otherwise cut the value down to it. For a number without a team, 0 included, the two
// number boxes change while the pick and the other boxes stay.
void TeamManagementWindow::showTeam(int team)
{
    const TournamentData &tournament = m_session.data();
    if (team > m_scroll->maximum())
        m_scroll->setMaximum(team);
    setScrollValue(team);
    m_teamShown->setText(QString::number(team));
    m_team->setText(QString::number(team));
    if (!tournament.teams.contains(team))
        return;
    showPick(Picked::Team, team);
    selectLine(m_teamList, rowOf(m_teamList, team, true), true);
}

// Loads the boxes according to the line: a team line picks the team, a seated player's line picks
// the player, an empty seat prepares a new player for it, and other lines clear the boxes. The
// choice of member or seat made earlier is forgotten first, so that Enter cannot act on it.
void TeamManagementWindow::teamListDoubleClicked()
{
    const QListWidgetItem *item = m_teamList->currentItem();
    m_selectedLine = m_teamList->currentRow();
    m_selectedList = 1;
    m_chosenMember = ChosenMember();
    m_chosenSeat = ChosenSeat();
    // setChecked() does not emit clicked, so the clean-up done when the user unticks the box is
    // repeated here.
    if (m_free->isChecked()) {
        m_free->setChecked(false);
        holdNoPlayer();
        setScrollValue(0);
    }
    if (!item)
        return;
    const TournamentData &tournament = m_session.data();
    const QString text = item->text();
    const int n = itemNumber(item);
    QLineEdit *firstBox = tournament.header.sanctioned == 1 ? m_pin : m_firstName;
    if (!text.startsWith(QLatin1Char(' '))) {
        if (n == 0) {
            clearEntryFields();
            m_teamList->setFocus();
            return;
        }
        holdNoPlayer();
        for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_seat})
            e->clear();
        showTeam(n);
        // showTeam may have moved the highlight to the team's first line, so the row noted at the
        // start is read again.
        m_selectedLine = m_teamList->currentRow();
        return;
    }
    const int seat = QStringLiteral("ABC").indexOf(text.mid(1, 1)) + 1;
    // The blank after the letter is part of the test: " A Smith" is seat A, while a line such as "
    // Chicago" would otherwise count as seat C.
    const bool seatLine = seat > 0 && text.mid(2, 1) == QLatin1String(" ");
    if (n == 0 || !seatLine) {
        clearEntryFields();
        if (listsTeams() && seatLine) {
            // An empty seat: Enter puts a new player there.
            int header = m_selectedLine;
            // Climbs over the seat lines to the team's line. Its first word is the number put into
            // the box: "12 Rockets" gives "12".
            while (header > 0 && m_teamList->item(header)->text().startsWith(QLatin1Char(' ')))
                --header;
            const QString headerText = m_teamList->item(header)->text();
            m_team->setText(headerText.section(QLatin1Char(' '), 0, 0));
            m_seat->setText(text.mid(1, 1));
            // The order matters. holdNoPlayer empties the whole seat entry, so it comes first.
            // holdSeatTeam notes the team together with the text in the team box, which therefore
            // has to be filled already. holdNewPlayer leaves the team part alone.
            holdNoPlayer();
            holdSeatTeam(itemNumber(m_teamList->item(header)));
            holdNewPlayer();
            m_pinFromRecord = false;
            chooseEmptySeat(m_selectedLine);
        } else {
            m_seatEntry = SeatEntry();
            for (QLineEdit *e : {m_team, m_teamShown, m_playerNumber})
                e->setText(QStringLiteral("0"));
        }
        firstBox->setFocus();
        return;
    }
    if (!tournament.players.contains(n))
        return;
    const PlayerRecord &player = tournament.players[n];
    m_pinFromRecord = true;
    showPick(Picked::SeatedPlayer, n);
    m_teamShown->setText(QString::number(player.teamNumber));
    // A seated player is held as a pick and not as a seat entry. A leftover entry would make
    // followSeatEntry write another number into the player box.
    m_seatEntry = SeatEntry();
    m_playerNumber->setText(QString::number(n));
}

// Puts the player into the seat chosen earlier: a team seat when the team list was used last, a
// pre-registered seat when that list was, and with neither it beeps. From the data listing the
// double-click just switches to the teams and stops, so a seat can be chosen and the double-click
// repeated.
void TeamManagementWindow::freePlayerDoubleClicked()
{
    // The free player goes into the seat chosen at once, with his record's values.
    dropPick();
    m_free->setChecked(false);
    if (m_freePlayers->count() == 0)
        return;
    if (!listsTeams()) {
        m_prompter.beep();
        chooseListing(true);
        m_freePlayers->setFocus();
        return;
    }
    const int p = itemNumber(m_freePlayers->currentItem());
    const TournamentData &tournament = m_session.data();
    if (!tournament.players.contains(p)) {
        m_prompter.beep();
        return;
    }
    const PlayerRecord &player = tournament.players[p];
    const bool sanctioned = tournament.header.sanctioned == 1;
    m_pin->setText(sanctioned ? player.membershipNumber.toString() : QString());
    m_firstName->setText(player.firstName);
    m_lastName->setText(player.lastName);
    // Holds the player by identity, so that a change of his number by another window is noticed
    // before the seat is stored.
    holdExistingPlayer(p);
    if (m_selectedList == 1 && m_teamList->count() > 0) {
        m_pinFromRecord = true;
        if (sanctioned && EntryText::isNumeric(m_pin->text())) {
            // Any number other than 0 means that the PIN is taken: the holder is named and the
            // method returns with nothing stored. The player stays in the boxes so that the PIN
            // can be changed.
            if (const int holder = m_players->pinHolder(m_pin->text(), p)) {
                m_prompter.message(
                    1002, m_players->pinHolderText(holder, m_catalogue.message(1002), m_catalogue.message(780), true),
                    Prompter::Icon::Exclamation);
                m_pin->setFocus();
                return;
            }
        }
        enterSeatPlayer();
        return;
    }
    if (m_selectedList == 3 && m_preRegList->count() > 0) {
        QString pin = m_pin->text();
        // A PIN beginning with these letters, in either case, is passed on as 1, a value the
        // member lines leave out of the PIN box.
        if (pin.startsWith(QLatin1String("JOE"), Qt::CaseInsensitive))
            pin = QStringLiteral("1");
        int index = m_team->text().toInt();
        // An empty text is found at position 0 and would pass for seat A, which is why the length
        // is tested as well before the seat is used.
        const int seat = QStringLiteral("ABC").indexOf(m_seat->text()) + 1;
        // The member seat chosen, by its team's identity, while the boxes show it.
        const ChosenMember &chosen = m_chosenMember;
        // The held team counts just while the boxes still show its old number and seat. If it was
        // chosen as team 4 and is now 3, a box reading 4 means team 3. Once the boxes show
        // anything else, their own number is used.
        if (!chosen.team.isEmpty() && index == chosen.team.numberThen && seat == chosen.seat) {
            index = chosen.team.numberNow(tournament);
            if (index == 0) {
                // chosen refers to m_chosenMember itself, so the name has to be read before the
                // next statement empties it.
                RegistrationMessages(m_prompter, m_catalogue).entrantGone(chosen.team.name);
                m_chosenMember = ChosenMember();
                return;
            }
        }
        if (!tournament.preRegisteredTeams.contains(index)) {
            m_prompter.beep();
            m_team->setFocus();
            return;
        }
        if (seat < 1 || m_seat->text().size() != 1) {
            m_prompter.beep();
            m_seat->setFocus();
            return;
        }
        const Result<RosterOutcome> assigned = m_roster->assignToPreRegisteredSeat(
            p, index, seat, pin, m_catalogue.language() == MessageCatalogue::Japanese);
        if (!assigned.ok()) {
            m_prompter.beep();
            report(assigned.failure());
            return;
        }
        // Two outcomes are kept apart: a failure of the operation, reported above, and a refusal
        // by the roster's rules, which carries its own answer for the user. The lists are refilled
        // just when neither happened.
        if (assigned.value().refused()) {
            refuse(assigned.value(), true);
            return;
        }
        // Noted before the refill, which loses the current line and scrolls to the end; selectLine
        // then brings the same row back into view.
        const int selected = m_preRegList->currentRow();
        fillPreRegisteredList();
        selectLine(m_preRegList, selected, false);
        listFreePlayers();
        return;
    }
    m_prompter.beep();
}

// A team line becomes the pick, with its record in the boxes. A member line drops the pick and is
// known by its team and seat instead, so the team's own boxes are emptied. chooseMemberLine runs
// before either case, so a choice from an earlier double-click does not linger.
void TeamManagementWindow::preRegisteredDoubleClicked()
{
    m_seatEntry = SeatEntry();
    m_playerNumber->clear();
    m_selectedLine = m_preRegList->currentRow();
    m_selectedList = 3;
    chooseMemberLine(m_selectedLine);
    const QListWidgetItem *item = m_preRegList->currentItem();
    if (!item)
        return;
    const TournamentData &tournament = m_session.data();
    if (!item->text().startsWith(QLatin1Char(' '))) {
        m_seat->clear();
        const int t = itemNumber(item);
        if (!tournament.preRegisteredTeams.contains(t)) {
            clearEntryFields();
            m_team->clear();
            holdNoPlayer();
            return;
        }
        m_team->setText(QString::number(t));
        for (QLineEdit *e : {m_pin, m_firstName, m_lastName})
            e->clear();
        showPick(Picked::PreRegisteredTeam, t);
        return;
    }
    // A member line: its seat letter tells how far above the team's name is.
    if (tournament.currentRound() > 0) {
        m_prompter.beep();
        return;
    }
    const int seat = QStringLiteral("ABC").indexOf(item->text().mid(1, 1)) + 1;
    // Seat C is the third line below the team, so from row 9 the team is at row 6. A letter other
    // than A, B or C gives seat 0, and the test that follows turns it away before the members
    // array is indexed with -1.
    const int headerRow = m_selectedLine - seat;
    if (seat < 1 || headerRow < 0) {
        clearEntryFields();
        return;
    }
    const int t = itemNumber(m_preRegList->item(headerRow));
    if (!tournament.preRegisteredTeams.contains(t))
        return;
    const PreRegisteredMember &member = tournament.preRegisteredTeams[t].members[seat - 1];
    dropPick();
    m_team->setText(QString::number(t));
    const double pin = member.membershipNumber.toNumber();
    // The numbers 0 and 1 are not shown as a PIN: the box stays blank for them.
    const bool showPin = pin != 0 && pin != 1 && (seat > 1 || tournament.header.sanctioned == 1);
    m_pin->setText(showPin ? member.membershipNumber.toString() : QString());
    m_firstName->setText(member.firstName);
    m_lastName->setText(member.lastName);
    m_seat->setText(item->text().mid(1, 1));
    for (QLineEdit *e : {m_teamName, m_sponsor, m_city, m_state, m_country})
        e->clear();
    (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
}

// Moves the picked pre-registered team into the tournament. It checks that the pick and the
// highlighted line are the same team, lets m_teams do the work, answers a refusal with its message
// and refills the lists on success. Every refusal returns before the refill, so the pick stays for
// another try.
void TeamManagementWindow::enrollTeam()
{
    const TournamentData &tournament = m_session.data();
    // Needs each paired round completed: with round 2 paired and 1 completed it beeps and stops.
    if (tournament.roundsCompleted() < tournament.currentRound() || m_preRegList->count() == 0) {
        m_prompter.beep();
        return;
    }
    // The team enrolled is the one double-clicked into the boxes, while its
    // line is the one highlighted: a line highlighted alone (a click, the
    // keyboard) or a click in another list asks for the double-click.
    const QListWidgetItem *item = m_preRegList->currentItem();
    if (m_selectedList == 3 && (!item || !item->isSelected()))
        return;
    // The number is looked up afresh from the identity, as another window may have renumbered the
    // team. It is 0 without a pick or when the team has gone, and the next test then asks for the
    // double-click.
    const int index = m_picked == Picked::PreRegisteredTeam ? m_pick.numberNow(tournament) : 0;
    // The list number must be tested first: item is known to exist just when it is 3, thanks to
    // the return above. The name in the box needs at least 2 characters.
    if (m_selectedList != 3 || item->text().startsWith(QLatin1Char(' ')) || index == 0 || itemNumber(item) != index ||
        m_teamName->text().size() < 2) {
        m_prompter.message(52, m_catalogue.message(52), Prompter::Icon::Information);
        return;
    }
    const Result<TeamEnrollment> enrolled = m_teams->enrollPreRegisteredTeam(index, m_defaultCountry->text());
    // A failure of the operation is told apart from a refusal, which comes back as a successful
    // result with a message number. In the switch, 0 alone goes on to the refill.
    if (!enrolled.ok()) {
        m_prompter.message(enrolled.failure().messageNumber, enrolled.failure().detail);
        return;
    }
    const TeamEnrollment &outcome = enrolled.value();
    switch (outcome.message) {
    case 0:
        break;
    case 137:
        m_prompter.beep();
        m_prompter.message(137, m_catalogue.message(137), Prompter::Icon::Exclamation);
        m_country->setFocus();
        return;
    case 439:
        m_prompter.message(439,
                           m_catalogue.message(44) + QLatin1Char(' ') + outcome.invalidPin + m_catalogue.message(439),
                           Prompter::Icon::None);
        return;
    case 1002:
        m_prompter.message(1002,
                           m_teams->players().pinHolderText(outcome.pinHolder, m_catalogue.message(1002),
                                                            m_catalogue.message(780), true),
                           Prompter::Icon::Exclamation);
        return;
    default: // 361, 362, 723
        m_prompter.beep();
        m_prompter.message(outcome.message, m_catalogue.message(outcome.message), Prompter::Icon::None);
        return;
    }
    // Set before the relisting and kept through it, because clearEntryFields leaves the country
    // box alone.
    if (tournament.teams.contains(outcome.teamNumber))
        m_country->setText(tournament.teams[outcome.teamNumber].country);

    // The enrollment's unit wrote the seats as the list shows them: nothing
    // is written after it, so that what the organiser is told of it stands.
    listSavedTeams();
    listFreePlayers();
    for (int row = m_teamList->count() - 1; row >= 0; --row) {
        if (itemNumber(m_teamList->item(row)) == outcome.teamNumber &&
            !m_teamList->item(row)->text().startsWith(QLatin1Char(' '))) {
            m_teamList->setCurrentRow(row);
            m_teamList->scrollToItem(m_teamList->item(row), QAbstractItemView::PositionAtTop);
            break;
        }
    }
    fillPreRegisteredList();
    // Rows noted before the refill no longer mean the same lines, so no line is left for a later
    // Enter to store into.
    m_selectedLine = -1;
    m_session.refreshStatus();
}

void TeamManagementWindow::addNewTeam()
{
    // The player list on view would no longer show the teams once the new one is stored.
    m_session.requestUnload({QStringLiteral("vis_sp")});
    // A form closed a moment ago is on its way out: a new one replaces it.
    if (!m_newTeam || m_newTeam->isHidden()) {
        // Created with this window as parent, so it cannot outlive it, then given the window flag
        // to stand as a window of its own. The callback is how the form reports the stored team
        // and whether to enrol it at once. A form still in view is reused with what was typed in
        // it.
        m_newTeam = new NewTeamWindow(
            *m_teams, m_catalogue, m_prompter, m_lookup,
            [this](int index, bool enroll) { newTeamStored(index, enroll); }, this);
        m_newTeam->setWindowFlag(Qt::Window);
        const TournamentData &tournament = m_session.data();
        m_newTeam->setProFlagShown(tournament.header.useProFlag == 1);
        m_newTeam->setConvertShown(tournament.header.sanctioned == 1);
        // The tournament's default country, else the organiser's; each only
        // when it is longer than one character.
        const QString defaultCountry = tournament.header.defaultCountry.toString();
        const QString organiser = m_session.context().localSettings.defaultCountry();
        QString country;
        if (defaultCountry.length() > 1)
            country = defaultCountry.trimmed();
        else if (organiser.length() > 1)
            country = organiser.trimmed();
        m_newTeam->setDefaultCountry(country);
    }
    m_newTeam->show();
    m_newTeam->activateWindow();
}

// Called back by the new-team form with the number of the team it stored. To enrol, it goes
// through the same double-click and button as the user, so the same checks and messages apply.
// That overwrites the boxes, so the user's own pick is copied beforehand and normally restored at
// the end.
void TeamManagementWindow::newTeamStored(int index, bool enroll)
{
    // The form has gone: the focus comes back to this window, on the list
    // of the team pre-registered or on Enroll Team, which enrols it (and
    // enrols it again after a refusal, the team staying pre-registered).
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    }
    activateWindow();
    fillPreRegisteredList();
    if (!enroll) {
        m_preRegList->setFocus();
        return;
    }
    // The new team's name line, loaded as a double-click would, then enrolled.
    // A pick the organiser was editing here stays his.
    const HeldPick held = holdPick();
    const auto pickTeamLine = [this, index] {
        for (int row = 0; row < m_preRegList->count(); ++row) {
            QListWidgetItem *item = m_preRegList->item(row);
            if (itemNumber(item) == index && !item->text().startsWith(QLatin1Char(' '))) {
                m_preRegList->setCurrentRow(row);
                preRegisteredDoubleClicked();
                return true;
            }
        }
        return false;
    };
    if (!pickTeamLine())
        return;
    // enrollTeam returns nothing, so its success is read from the number of teams. click() runs it
    // before returning: 20 teams before and 20 after means it was refused, 21 means the team is
    // in.
    const int teamsBefore = m_session.data().teamCount();
    m_enrollTeam->setFocus();
    m_enrollTeam->click();
    // An enrollment refused leaves the team pre-registered: it stays picked
    // as the double-click left it, so that the next Enter on Enroll Team
    // enrols it, unless the organiser had typed over a pick of his own here.
    const bool typedHere = held.typed.contains(true);
    // The order of the tests matters: pickTeamLine changes the boxes, so it runs just after a
    // refusal and when nothing typed would be lost.
    if (m_session.data().teamCount() == teamsBefore && !typedHere && pickTeamLine()) {
        m_enrollTeam->setFocus();
        return;
    }
    // Reached after a successful enrolment, or when typed text has to come back. Enrolling has
    // refilled the lists, and restorePick finds the line again and follows any change of number.
    restorePick(held);
}

} // namespace scv
