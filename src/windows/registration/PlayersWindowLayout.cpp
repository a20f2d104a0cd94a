// The players window's controls and what the open tournament shows of them.

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "registration/EntryText.h"
#include "registration/RegistrationLines.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/TabStopDelegate.h"
#include "windows/common/Twips.h"
#include "windows/registration/PlayersWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

namespace {

// The Japanese interface: the captions come from the catalogue, and the two
// name labels change places. The family name is typed into the upper box,
// which stays the record's first name, so that the display name "First Last"
// (Japanese tournaments keep NameOrder 0) reads family name first.
void applyJapaneseCaptions(QWidget &window, const MessageCatalogue &catalogue)
{
    // The lookup goes by object name, labels first and then any button class, so check boxes and
    // option buttons are found too. A label takes the caption as it is. A button's present text is
    // handed to withAccessKey as the source of its access key, so buildControls must have given it
    // its English caption before this runs. A name that finds neither kind is passed over in
    // silence.
    const auto set = [&](const char *name, const QString &caption) {
        if (auto *label = window.findChild<QLabel *>(QString::fromLatin1(name)))
            label->setText(caption);
        else if (auto *button = window.findChild<QAbstractButton *>(QString::fromLatin1(name)))
            button->setText(withAccessKey(caption, button->text()));
    };
    // The names are the object names set in buildControls, and a control renamed there must be
    // renamed here or it keeps its English caption. Option8, Command12 and Command14 have no entry
    // and so stay as buildControls wrote them.
    const std::pair<const char *, int> captions[] = {
        {"Option1", 690},    {"Option2", 691},   {"Option3", 692},  {"Option4", 688},   {"Option5", 687},
        {"Option6", 689},    {"Option7", 1276},  {"Check2", 686},   {"Check3", 1655},   {"Check5", 891},
        {"Label1", 892},     {"Label3", 695},    {"Label5", 698},   {"Label6", 697},    {"Label7", 1277},
        {"Label8", 685},     {"Command1", 655},  {"Command2", 652}, {"Command7", 1013}, {"Command9", 1557},
        {"Command11", 1541}, {"Command13", 693},
    };
    window.setWindowTitle(catalogue.message(684));
    // The buttons and mode options keep the access key of their English
    // captions after the catalogue's text, "(&E)", so that they are reached
    // from the keyboard in either language.
    for (const auto &[name, message] : captions)
        set(name, catalogue.message(message));
    set("Label13", QLatin1Char(' ') + catalogue.message(980)); // above: the family name
    set("Label10", QLatin1Char(' ') + catalogue.message(979)); // below: the given name
    // Searching for a plain QWidget lets one helper serve labels and edit boxes alike. It copies
    // the control's own font and changes only the size, so family and weight are kept.
    const auto pointSize = [&](const char *name, int size) {
        if (auto *control = window.findChild<QWidget *>(QString::fromLatin1(name))) {
            QFont font = control->font();
            font.setPointSize(size);
            control->setFont(font);
        }
    };
    for (const char *name : {"Text1", "Text2", "Text4", "Text9", "Text10", "Label12", "Label13", "Label14", "Label15"})
        pointSize(name, 10);
    for (const char *name : {"Text3", "Label16"})
        pointSize(name, 9);
    // The width is measured from the label's present text and font, so this has to follow the
    // captions above. The label gets at least 2000 twips, or its text width plus two pixels where
    // that is more, so a long caption is not cut off.
    if (auto *label = window.findChild<QLabel *>(QStringLiteral("Label5")))
        label->setMinimumWidth(std::max(twips(2000), label->fontMetrics().horizontalAdvance(label->text()) + 2));
}

} // namespace

// Creates the controls once, lays them out in two columns and connects them, without looking at
// the tournament. What a given tournament shows of them is settled later by loadPlayerEntryForm
// and showEnrollmentWindow. The object names matter beyond this method: applyJapaneseCaptions and
// showEnrollmentWindow find controls by them.
void PlayersWindow::buildControls()
{
    resize(twips(10720), twips(6700));
    // Never lower than designed; the lists and buttons follow the height.
    setMinimumHeight(twips(6700));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QGridLayout;
    outer->addLayout(left);

    // The length limit holds for text set by the program as well as for typing: QLineEdit cuts a
    // longer setText to fit. The window filters the events of each box made here, so its
    // eventFilter sees their keys and clicks first.
    auto makeEdit = [this](const char *name, int maxLength) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        edit->installEventFilter(this);
        return edit;
    };
    auto makeLabel = [this](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    // Qt makes push buttons inside a dialog auto-default, which lets the focused button take over
    // the Return key. Turning that off leaves the role to the button passed to setDefaultButton
    // below.
    auto makeButton = [this](const char *name, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    };

    m_maxCount = makeEdit("Text7", 5);
    m_freeCount = makeEdit("Text8", 5);
    m_preRegisteredCount = makeEdit("Text5", 5);
    m_enrolledCount = makeEdit("Text6", 5);
    for (QLineEdit *counter : {m_maxCount, m_freeCount, m_preRegisteredCount, m_enrolledCount})
        counter->setReadOnly(true);
    // Three characters allow player numbers up to 999.
    m_playerNumber = makeEdit("Text1", 3);
    m_membershipNumber = makeEdit("Text3", 8);
    m_firstName = makeEdit("Text2", 28);
    m_lastName = makeEdit("Text10", 28);
    m_country = makeEdit("Text11", 3);
    m_byes = makeEdit("Text9", 1);
    m_code = makeEdit("Text4", 4);
    m_proFlag = makeEdit("Text12", 1);
    m_freeLabel = makeLabel("Label8", QStringLiteral("Free"));
    m_activeLabel = makeLabel("Label6", QStringLiteral("Enrolled players"));
    // This caption and that of Label15 start empty because they depend on the tournament:
    // loadPlayerEntryForm writes the numbering system here and the kind of code there.
    m_membershipLabel = makeLabel("Label14", QString());
    m_countryLabel = makeLabel("Label4", QStringLiteral(" Country Code"));
    m_byesLabel = makeLabel("Label16", QStringLiteral(" Byes Awarded"));
    m_codeLabel = makeLabel("Label15", QString());
    m_proFlagLabel = makeLabel("Label9", QStringLiteral(" Pro Flag"));

    // The row counter is shared by addRow and the direct addWidget calls further down, so the
    // order of the calls is the order on screen. The twelve addRow calls take rows 0 to 11, and
    // the database label that follows lands in row 12.
    int row = 0;
    auto addRow = [&](QWidget *label, QWidget *field) {
        left->addWidget(label, row, 0);
        left->addWidget(field, row, 1);
        ++row;
    };
    addRow(makeLabel("Label7", QStringLiteral("Max")), m_maxCount);
    addRow(m_freeLabel, m_freeCount);
    addRow(makeLabel("Label5", QStringLiteral("Pre-registered players not yet enrolled")), m_preRegisteredCount);
    addRow(m_activeLabel, m_enrolledCount);
    addRow(makeLabel("Label12", QLatin1Char(' ') + m_catalogue.message(337)), m_playerNumber);
    addRow(m_membershipLabel, m_membershipNumber);
    addRow(makeLabel("Label13", QStringLiteral(" First Name")), m_firstName);
    addRow(makeLabel("Label10", QStringLiteral(" Last Name")), m_lastName);
    addRow(m_countryLabel, m_country);
    addRow(m_byesLabel, m_byes);
    addRow(m_codeLabel, m_code);
    addRow(m_proFlagLabel, m_proFlag);

    m_databaseLabel = makeLabel("Label1", QStringLiteral("pin.mdb connected"));
    m_databaseLabel->hide();
    m_databaseButton = makeButton("Command12", QStringLiteral("ZRL pin.&mdb"));
    m_databaseButton->setToolTip(m_catalogue.message(326));
    m_enrollPreRegistered = new QCheckBox(QStringLiteral("Enr&oll Pre-Reg"), this);
    m_enrollPreRegistered->setObjectName(QStringLiteral("Check3"));
    m_enrollPreRegistered->setToolTip(m_catalogue.message(1290));
    m_scanner = new QCheckBox(QStringLiteral("Use &Scanner"), this);
    m_scanner->setObjectName(QStringLiteral("Check5"));
    m_scanner->setToolTip(m_catalogue.message(327));
    m_alphaSearch = new QCheckBox(QStringLiteral("&Alpha Search"), this);
    m_alphaSearch->setObjectName(QStringLiteral("Check2"));
    m_alphaSearch->setToolTip(m_catalogue.message(1280));
    m_enrollAllButton = makeButton("Command14", QStringLiteral("En&roll All"));
    left->addWidget(m_databaseLabel, row++, 0, 1, 2);
    left->addWidget(m_databaseButton, row++, 0, 1, 2);
    // Two controls share this row, so only the second one advances the counter. The same holds for
    // the pair below.
    left->addWidget(m_enrollPreRegistered, row, 0);
    left->addWidget(m_scanner, row++, 1);
    left->addWidget(m_alphaSearch, row, 0);
    left->addWidget(m_enrollAllButton, row++, 1);

    // Option buttons in the order of Mode.
    const struct
    {
        const char *name;
        const char *caption;
        int tip;
    } options[] = {
        {"Option4", "&Enroll", 1291},
        {"Option5", "&Pre Register", 1288},
        {"Option6", "C&hange pre registered", 1289},
        {"Option1", "&Change enrolled", 1292},
        {"Option2", "&Delete", 1293},
        {"Option3", "Re-en&ter", 1294},
        {"Option7", "D&Q", 1295},
        {"Option8", "&Late Drop", 821},
    };
    auto *optionBox = new QVBoxLayout;
    for (const auto &option : options) {
        auto *radio = new QRadioButton(QString::fromLatin1(option.caption), this);
        radio->setObjectName(QString::fromLatin1(option.name));
        radio->setToolTip(m_catalogue.message(option.tip));
        radio->setAutoFillBackground(true);
        optionBox->addWidget(radio);
        // The mode is the number of buttons already in the list, so it must be read before the
        // append. For Option6, the third entry, the list holds two buttons and the mode is
        // Mode(2). Elsewhere m_options is indexed by int(Mode), so an entry moved or inserted in
        // the table without the same change in Mode would make buttons act for the wrong mode.
        const Mode mode = Mode(m_options.size());
        // The clicked signal comes from the user's click and not from setChecked. Code that
        // selects an option with setChecked therefore does not run onOptionClicked, and has to do
        // for itself whatever should follow.
        connect(radio, &QRadioButton::clicked, this, [this, mode] { onOptionClicked(mode); });
        m_options.append(radio);
    }
    // The option buttons share one parent, so Qt keeps them exclusive: checking one here or later
    // unchecks the one before it.
    m_options[int(Mode::Enroll)]->setChecked(true);
    left->addLayout(optionBox, row++, 0, 1, 2);

    // Three rows of three: the commands, the bye keys, the help buttons, so
    // that the window stays narrow enough for the main window's opening size.
    auto *buttons = new QGridLayout;
    m_enterButton = makeButton("Command1", QStringLiteral("Enter"));
    m_enterButton->setToolTip(m_catalogue.message(1286));
    m_convertButton = makeButton("Command13", QStringLiteral("Con&vert"));
    m_convertButton->setToolTip(m_catalogue.message(223));
    m_exitButton = makeButton("Command2", QStringLiteral("Save and E&xit"));
    m_exitButton->setToolTip(m_catalogue.message(1287));
    buttons->addWidget(m_enterButton, 0, 0);
    buttons->addWidget(m_convertButton, 0, 1);
    // Key i stands for i + 1 byes. With i = 0 this is Command3 with the caption "&1" and tooltip
    // message 1282, and a click writes "1" into the byes box.
    for (int i = 0; i < 3; ++i) {
        auto *key = makeButton(i == 0   ? "Command3"
                               : i == 1 ? "Command4"
                                        : "Command5",
                               QStringLiteral("&%1").arg(i + 1));
        key->setToolTip(m_catalogue.message(1282 + i));
        buttons->addWidget(key, 1, i);
        connect(key, &QPushButton::clicked, this, [this, i] { m_byes->setText(QString::number(i + 1)); });
        m_byeKeys.append(key);
    }
    buttons->addWidget(m_exitButton, 0, 2);
    auto *info = makeButton("Command7", QStringLiteral("&Info"));
    auto *dbInfo = makeButton("Command9", QStringLiteral("D&B Info"));
    auto *scanInfo = makeButton("Command11", QStringLiteral("Sca&n Info"));
    info->setToolTip(QStringLiteral("F1"));
    dbInfo->setToolTip(m_catalogue.message(1702));
    scanInfo->setToolTip(m_catalogue.message(1585));
    buttons->addWidget(info, 2, 0);
    buttons->addWidget(dbInfo, 2, 1);
    buttons->addWidget(scanInfo, 2, 2);
    left->addLayout(buttons, row++, 0, 1, 2);

    // These three are in no layout. They are hidden because a visible child without a layout would
    // sit at the window's top left corner over the other controls. Their clicked signals are still
    // connected below, so a click made by the program reaches the same slots as a real one.
    m_enrollPreRegisteredButton = makeButton("Command6", QStringLiteral("P"));
    m_lookUpButton = makeButton("Command8", QStringLiteral("L"));
    m_scanButton = makeButton("Command10", QStringLiteral("S"));
    for (QPushButton *hidden : {m_enrollPreRegisteredButton, m_lookUpButton, m_scanButton})
        hidden->hide();

    auto *right = new QVBoxLayout;
    outer->addLayout(right);
    m_preRegisteredTitle = makeLabel("Label3", QStringLiteral("Pre-registered players"));
    m_preRegistered = new QListWidget(this);
    m_preRegistered->setObjectName(QStringLiteral("List2"));
    // Several pre-registrations can be marked at once, which enrollSelectedPreRegistrations works
    // from. The enrolled list keeps Qt's default of a single selection.
    m_preRegistered->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_enrolledHeading = makeLabel("Label2", QString());
    m_enrolled = new QListWidget(this);
    m_enrolled->setObjectName(QStringLiteral("List1"));
    for (QListWidget *list : {m_preRegistered, m_enrolled}) {
        list->setFont(QFont(QStringLiteral("Courier New"), 8));
        // The columns after the name start at one stop, however long the
        // name. The enrolled list's heading gives its name column two
        // characters more than the names have, and its columns stand under
        // their headings only when the stop is there.
        const int nameWidth =
            list == m_enrolled ? RegistrationLines::EnrolledNameWidth + 1 : RegistrationLines::NameWidth;
        // The stop is measured with the list's font, so the font has to be set first. It stands
        // NameWidth + 1 characters in for the pre-registrations and EnrolledNameWidth + 2 for the
        // enrolled players. A view does not take ownership of its delegate, so the list is passed
        // as the parent that deletes it.
        list->setItemDelegate(new TabStopDelegate(
            QFontMetrics(list->font()).horizontalAdvance(QString(nameWidth + 1, QLatin1Char('M'))), list));
        // The list keeps itself in order of its text, so a new or changed line can move the
        // others. A row number must not be kept across such a change, nor taken for the order of
        // entry.
        list->setSortingEnabled(true);
        // Every line is one line of the same font: a line changed or added
        // lays out the list without measuring each of its lines again.
        list->setUniformItemSizes(true);
        list->setMinimumWidth(twips(5620));
        // Mouse events inside a scrolling list arrive at its viewport, not at the list itself, so
        // a filter on the list alone would miss the clicks.
        list->viewport()->installEventFilter(this);
    }
    // The heading is written in the list's fixed-pitch font, from where the
    // list's lines begin, so that each heading stands over its column.
    m_enrolledHeading->setFont(m_enrolled->font());
    m_enrolledHeading->setIndent(m_enrolled->frameWidth() + TabStopDelegate::TextIndent);
    right->addWidget(m_preRegisteredTitle);
    right->addWidget(m_preRegistered);
    right->addWidget(m_enrolledHeading);
    right->addWidget(m_enrolled);

    setDefaultButton(m_enterButton);
    setExitButton(m_exitButton);

    connect(m_enterButton, &QPushButton::clicked, this, &PlayersWindow::applyPlayerEntry);
    // Save and Exit keeps what Enter stored; names or a number typed and not entered
    // are given up only once the organiser agreed.
    connect(m_exitButton, &QPushButton::clicked, this, [this] {
        if (entryTyped() && !confirmLeavingUnentered())
            return;
        // The flag is raised before close() because the close event runs inside that call and has
        // to find it set. If the close is refused the window stays open, and the flag is taken
        // back so that a later close by the user is not mistaken for this one.
        m_closedByProgram = true;
        if (!close())
            m_closedByProgram = false;
    });
    connect(m_enrollPreRegisteredButton, &QPushButton::clicked, this, &PlayersWindow::enrollPreRegisteredPlayer);
    connect(m_lookUpButton, &QPushButton::clicked, this, &PlayersWindow::lookUpPinDatabase);
    connect(m_scanButton, &QPushButton::clicked, this, &PlayersWindow::handleScannedPin);
    connect(m_databaseButton, &QPushButton::clicked, this, &PlayersWindow::connectPinDatabase);
    connect(m_enrollAllButton, &QPushButton::clicked, this, &PlayersWindow::enrollSelectedPreRegistrations);
    connect(m_convertButton, &QPushButton::clicked, this, [this] {
        QString text = m_membershipNumber->text().trimmed();
        // Only four to seven digits are completed. Three digits, a full eight or anything with
        // other characters stay as typed. Replacing the text emits textChanged, so
        // autoLookUpTypedPin then runs on the completed number.
        if (EntryText::isDigits(text) && text.size() >= 4 && text.size() <= 7)
            m_membershipNumber->setText(completeMembershipNumber(text));
        m_membershipNumber->setFocus();
    });
    connect(info, &QPushButton::clicked, this, [this] { m_host.showInfo(m_catalogue.message(234)); });
    connect(dbInfo, &QPushButton::clicked, this, [this] { m_host.showInfo(m_catalogue.message(235)); });
    connect(scanInfo, &QPushButton::clicked, this, [this] { m_host.showInfo(m_catalogue.message(328)); });
    // textChanged also fires when the program sets or clears the box, so the lookup follows those
    // changes too. The textEdited signal used below fires for the user's own editing alone.
    connect(m_membershipNumber, &QLineEdit::textChanged, this, &PlayersWindow::autoLookUpTypedPin);
    // A number typed: the organiser has seen the box.
    connect(m_membershipNumber, &QLineEdit::textEdited, this, [this] { m_membershipNumberNew = false; });
    // Putting a number into this box from code, as loadPlayerEntryForm does with the next free
    // one, calls showNumberedPlayer just as typing does.
    connect(m_playerNumber, &QLineEdit::textChanged, this, &PlayersWindow::showNumberedPlayer);
    connect(m_code, &QLineEdit::textEdited, this, &PlayersWindow::holdTypedTeam);
    // The check box decides at the moment of the change. Clearing the name while the search is on
    // runs a search, but clearing it after the box was switched off does not, since the box is
    // already unchecked by then.
    connect(m_firstName, &QLineEdit::textChanged, this, [this] {
        if (m_alphaSearch->isChecked())
            alphaSearch();
    });
    connect(m_enrolled, &QListWidget::itemDoubleClicked, this, &PlayersWindow::pickEnrolledPlayer);
    returnActsAsDoubleClick(m_enrolled);
    connect(m_preRegistered, &QListWidget::itemDoubleClicked, this, &PlayersWindow::pickPreRegisteredPlayer);
    returnActsAsDoubleClick(m_preRegistered);
    // The three check boxes use clicked, which setChecked does not emit. Their handlers can
    // therefore switch one another off without setting off the other handler in turn.
    connect(m_enrollPreRegistered, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            m_scanner->setChecked(false);
            selectMode(Mode::Enroll);
            if (data().currentRound() == 0 && m_preRegistered->count() > 0)
                m_preRegistered->setFocus();
        } else {
            focusEntry();
        }
    });
    // Either way the alphabetical search ends, since both use the entry boxes. Scanning and
    // enrolling pre-registrations exclude each other, but the latter is switched off here only in
    // a sanctioned tournament, where the membership box is emptied to receive the scan.
    connect(m_scanner, &QCheckBox::clicked, this, [this](bool checked) {
        m_alphaSearch->setChecked(false);
        if (checked && isSanctioned()) {
            m_enrollPreRegistered->setChecked(false);
            m_membershipNumber->clear();
            m_membershipNumber->setFocus();
        } else if (!checked) {
            m_membershipNumber->setFocus();
        }
    });
    connect(m_alphaSearch, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            m_firstName->clear();
            m_lastName->clear();
            if (isSanctioned())
                m_membershipNumber->clear();
            // A search needs at least one line to look through. isHidden() tells whether the list
            // itself was hidden, whatever the state of the window around it. With the
            // pre-registrations hidden only the enrolled list counts, and if that is empty the
            // check box springs back to off.
            const bool nothing = m_preRegistered->isHidden()
                                     ? m_enrolled->count() == 0
                                     : m_enrolled->count() == 0 && m_preRegistered->count() == 0;
            if (nothing)
                m_alphaSearch->setChecked(false);
            m_firstName->setFocus();
        } else {
            // One selected pre-registration is left alone when the search ends, and only two or
            // more are cleared. The enrolled list always loses its selection and returns to its
            // top.
            if (!m_preRegistered->isHidden() && m_preRegistered->selectedItems().size() >= 2)
                m_preRegistered->clearSelection();
            m_enrolled->clearSelection();
            m_enrolled->scrollToTop();
            m_firstName->clear();
            m_lastName->clear();
        }
    });
    // The small boxes that cycle on a click.
    m_proFlag->installEventFilter(this);
    m_byes->installEventFilter(this);
    m_code->installEventFilter(this);
}

// Fits the controls to the open tournament and fills them. It mostly hides what the tournament has
// no use for and seldom shows anything again, so it counts on the controls being as buildControls
// left them. The order matters: general captions come first, then those that depend on the
// tournament, then the lists, and last what depends on the lists' contents.
void PlayersWindow::loadPlayerEntryForm()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const bool individual = !isTeamEvent();
    TournamentFiles::countPlayerStatus(d);

    if (m_lookup.isConnected())
        setLookupCaption(d.roundsCompleted() > 0);
    showDatabaseState();
    m_enrolledHeading->setText(RegistrationLines::enrolledListHeading(d, m_catalogue));
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    if (japanese)
        applyJapaneseCaptions(*this, m_catalogue);

    if (header.matchPointSystem == 0) {
        for (QPushButton *key : m_byeKeys)
            key->hide();
        if (!header.singleElimination) {
            m_scanner->hide();
            m_databaseButton->hide();
        }
    }
    // Enroll All remains only for an individual event with no round begun, sanctioned set to
    // exactly 1 and no pairing on enrolment. showEnrollmentWindow decides its visibility anew and
    // also leaves it out when clan codes are in use.
    if (d.currentRound() > 0 || header.sanctioned != 1 || header.pairingOnEnrollment == 1 || !individual)
        m_enrollAllButton->hide();
    // Remembers which state the membership row was laid out for. showMembershipRow compares
    // against it and does nothing while it still holds.
    m_membershipRowShown = isSanctioned();
    if (isSanctioned()) {
        m_membershipLabel->setText(QLatin1Char(' ') + header.numberingSystem);
        if (header.alternateScoring == 1)
            m_scanner->hide();
        m_membershipNumber->clear();
    } else {
        m_membershipLabel->hide();
        m_membershipNumber->hide();
        if (!header.singleElimination) {
            m_databaseButton->hide();
            m_scanner->hide();
        }
    }

    // The code box by tournament kind.
    m_codeLabel->hide();
    m_code->hide();
    // The label and box were hidden just before, so a tournament that uses no code never calls
    // this and shows neither. The length limit given here replaces the one from buildControls.
    auto showCode = [this](const QString &caption, int length) {
        m_codeLabel->setText(caption);
        m_codeLabel->show();
        m_code->setMaxLength(length);
        m_code->show();
    };
    if (!individual) {
        m_options[int(Mode::Disqualify)]->setToolTip(QString());
        showCode(QLatin1Char(' ') + m_catalogue.message(777), 3);
        m_countryLabel->hide();
        m_country->hide();
        m_byesLabel->setText(QLatin1Char(' ') + m_catalogue.message(1273));
    } else {
        // The first match wins, since there is a single box for all kinds of code. A tournament
        // with both clan codes and spread codes gets the two-character clan code. The national
        // team format is tested before plain spread codes because it differs only in its caption
        // and would otherwise never be reached.
        if (header.useClanCodes == 1)
            showCode(QLatin1Char(' ') + m_catalogue.message(1580), 2);
        else if (header.ageModifiedSwiss == 1)
            showCode(QLatin1Char(' ') + m_catalogue.message(1576), 1);
        else if (header.spreadCodes == 1 && d.roundStatus.nationalTeamFormat)
            showCode(QLatin1Char(' ') + m_catalogue.message(614), 4);
        else if (header.spreadCodes == 1)
            showCode(QLatin1Char(' ') + m_catalogue.message(1272), 4);
        else if (header.circuitSeededElimination) {
            showCode(QStringLiteral(" CW Points"), 4);
            m_byesLabel->hide();
            m_byes->hide();
        }
        m_byesLabel->setText(QLatin1Char(' ') + m_catalogue.message(389));
    }
    // Both branches above begin the caption with one blank, which mid(1) takes off. Run before
    // them, it would change a text that is then overwritten.
    if (japanese) {
        // No leading blank in Japanese; the seed label of a team event is smaller.
        m_byesLabel->setText(m_byesLabel->text().mid(1));
        if (!individual) {
            // applyJapaneseCaptions has already set this label to 9 points. The 8 points for a
            // team event hold only because they are set after it.
            QFont font = m_byesLabel->font();
            font.setPointSize(8);
            m_byesLabel->setFont(font);
        }
    }
    if (!header.useCountryCodes) {
        m_countryLabel->hide();
        m_country->hide();
    }
    // Without circuit seeding the byes box is locked at its value. With it the box stays editable,
    // though for an individual event it may have been hidden above.
    if (header.singleElimination) {
        m_options[int(Mode::Disqualify)]->hide();
        m_options[int(Mode::LateDrop)]->hide();
        m_byes->setText(QStringLiteral("0"));
        m_byes->setReadOnly(!header.circuitSeededElimination);
    }
    m_playerNumber->clear();
    m_firstName->clear();
    m_lastName->clear();
    const bool proFlagShown = header.useProFlag == 1 && individual;
    m_proFlagLabel->setVisible(proFlagShown);
    m_proFlag->setVisible(proFlagShown);
    if (proFlagShown) {
        m_proFlag->setText(QStringLiteral("0"));
        m_proFlag->setToolTip(m_catalogue.message(1673));
    }
    // This is the last write to the byes box here. A team event therefore starts at 1 even in
    // single elimination, which wrote 0 a few lines earlier.
    if (!individual) {
        m_code->clear();
        m_byes->setText(QStringLiteral("1"));
    } else {
        m_byes->setText(QStringLiteral("0"));
    }
    if (!individual || d.roundStatus.startPointsCarried == 1 || header.singleElimination) {
        for (QPushButton *key : m_byeKeys)
            key->hide();
    }

    // The lists are filled before the next lines because the visibility of the pre-registration
    // check box depends on how many lines its list holds.
    refreshPreRegList();
    refreshEnrolledList();
    m_enrollPreRegistered->setVisible(m_preRegistered->count() > 0 && d.currentRound() == 0 && individual);
    refreshCounters();
    highlightSelectedOption();
    if (!individual) {
        m_playerNumber->clear();
        m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
    } else {
        // The entry offers the next number after the last player: with 24 players the box shows
        // 25. Once a round is completed, or when players are paired as they enrol, it stays empty.
        if (d.roundsCompleted() == 0 && header.pairingOnEnrollment != 1)
            m_playerNumber->setText(QString::number(d.playerCount() + 1));
        if (d.currentRound() > 0)
            m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
    }
    if (header.useClanCodes == 1)
        m_host.showClanCodes();
    // Never wider than designed, unless the captions of the language need more.
    setMaximumWidth(std::max(twips(10720), minimumSizeHint().width()));
    // Set last, after the fields, lists and options have been filled, so that until then the
    // window does not count as loaded.
    m_loaded = true;
}

// Brings the membership row into line when the tournament's sanctioned state has changed since the
// row was last laid out, and returns at once when it has not. A row that appears is marked as new
// until the organiser types in it. Hiding the box leaves its text in place. Single elimination
// keeps the database and scanner controls even when the tournament is not sanctioned.
void PlayersWindow::showMembershipRow()
{
    const TournamentHeader &header = data().header;
    const bool sanctioned = isSanctioned();
    if (sanctioned == m_membershipRowShown)
        return;
    m_membershipRowShown = sanctioned;
    m_membershipNumberNew = sanctioned;
    m_membershipLabel->setVisible(sanctioned);
    m_membershipNumber->setVisible(sanctioned);
    if (sanctioned) {
        m_membershipLabel->setText(QLatin1Char(' ') + header.numberingSystem);
        m_databaseButton->show();
        showDatabaseState();
        m_scanner->setVisible(header.alternateScoring != 1);
    } else if (!header.singleElimination) {
        m_databaseButton->hide();
        m_scanner->hide();
        m_databaseLabel->hide();
    }
}

// Brings the controls up to date with the progress of the tournament. currentRound() and
// roundsCompleted() are separate tests: with 1 and 0, pre-registering is already disabled, yet an
// individual event still shows its pre-registrations. Later blocks override earlier ones, so their
// order is part of the result.
void PlayersWindow::showEnrollmentWindow()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    // The hand pairing lists the players as they were; the changes made here
    // would leave it pairing a dropped player or missing a bye. It is built
    // anew from the players when opened again.
    m_session.requestUnload({QStringLiteral("freepair2")});
    m_scannerProtocol->clearPending();
    if (d.roundsCompleted() > 0) {
        m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
        m_options[int(Mode::Delete)]->setText(m_catalogue.message(386));
        m_activeLabel->setText(m_catalogue.message(385));
    }
    m_options[int(Mode::LateDrop)]->hide();
    if (isTeamEvent() && d.currentRound() > 0)
        m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
    m_enrolled->setToolTip(d.currentRound() == 0 ? m_catalogue.message(741) : QString());
    // The number follows the chosen option. Enrolling offers the next free one, 25 after 24
    // players. The two change options keep the number in the box, because it names the player
    // being worked on. The remaining options start empty, as does pairing on enrolment whatever
    // the option.
    if (d.roundsCompleted() == 0) {
        if (header.pairingOnEnrollment == 1)
            m_playerNumber->clear();
        else if (mode() == Mode::Enroll)
            m_playerNumber->setText(QString::number(d.playerCount() + 1));
        else if (mode() != Mode::ChangeEnrolled && mode() != Mode::ChangePreRegistered)
            m_playerNumber->clear();
    }
    m_enrollAllButton->setVisible(d.currentRound() == 0 && isSanctioned() && !isTeamEvent() &&
                                  header.pairingOnEnrollment != 1 && header.useClanCodes != 1);
    // While players are paired as they enrol, up to and including round 1, the number cannot be
    // typed. From round 2 the box is open again.
    const bool enrollmentPairing = header.pairingOnEnrollment == 1 && d.currentRound() < 2;
    m_playerNumber->setReadOnly(enrollmentPairing);
    if (enrollmentPairing) {
        // Players are paired as they enrol: the counters tell nothing here.
        for (const char *name : {"Label5", "Label6", "Label7", "Label8"})
            findChild<QLabel *>(QString::fromLatin1(name))->hide();
        for (QLineEdit *counter : {m_preRegisteredCount, m_enrolledCount, m_maxCount, m_freeCount})
            counter->hide();
    }
    // Hiding the list does more than free its space: the handler of the alphabetical search asks
    // isHidden() and from then on counts the enrolled players alone.
    if (d.roundsCompleted() > 0 || isTeamEvent()) {
        // The enrolled list takes the place of the pre-registrations.
        m_preRegistered->hide();
        m_preRegisteredTitle->hide();
        findChild<QLabel *>(QStringLiteral("Label5"))->hide();
        m_preRegisteredCount->hide();
    }
    // A tournament exactly at its capacity still opens: with a capacity of 100, it takes 101
    // players to be turned away. The organiser is told the limit, the window closes as a close by
    // the program, and the tournament list comes up. The return keeps the rest of the method from
    // working on a closed window.
    if (d.playerCount() > header.playerCapacity) {
        m_prompter.message(347,
                           m_catalogue.message(347) + QLatin1Char('\r') + m_catalogue.message(1558) +
                               QString::number(header.playerCapacity) + m_catalogue.message(348),
                           Prompter::Icon::Information, Prompter::Buttons::Ok, m_catalogue.message(349));
        m_closedByProgram = true;
        close();
        m_host.showTournamentList();
        return;
    }
    refreshCounters();
    const bool paired = d.currentRound() > 0;
    // Pre-registrations can be made or changed only until the first round is paired. Both options
    // are set in either direction, so they come back if the pairing no longer exists when this
    // runs again.
    m_options[int(Mode::PreRegister)]->setEnabled(!paired);
    m_options[int(Mode::ChangePreRegistered)]->setEnabled(!paired);
    if (paired) {
        m_enrollPreRegistered->setChecked(false);
        m_enrollPreRegistered->hide();
    } else {
        m_enrollPreRegistered->setVisible(m_preRegistered->count() > 0 && !isTeamEvent());
    }
    if (header.pairingOnEnrollment == 1 && d.currentRound() < 2)
        m_options[int(Mode::PreRegister)]->setChecked(true);
    // A team event is left with Change enrolled and Delete. This has to come after the lines
    // above, which enable the two pre-registration options before the first pairing and would
    // otherwise undo the block.
    if (isTeamEvent()) {
        for (Mode disabled : {Mode::ReEnter, Mode::Disqualify, Mode::LateDrop, Mode::Enroll, Mode::PreRegister,
                              Mode::ChangePreRegistered})
            m_options[int(disabled)]->setEnabled(false);
        m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
    }
    // The focus goes to the box where an entry begins: the membership number in a sanctioned
    // tournament, the first name in others.
    if (isSanctioned()) {
        m_databaseButton->show();
        showDatabaseState();
        m_scanner->setVisible(header.alternateScoring != 1);
        m_membershipNumber->setFocus();
    } else {
        if (!header.singleElimination) {
            m_databaseButton->hide();
            m_scanner->hide();
            m_databaseLabel->hide();
        }
        m_firstName->setFocus();
    }
    // The options above were chosen with setChecked, which emits no clicked signal, so the
    // highlight is brought up to date here once the final choice stands.
    highlightSelectedOption();
}

} // namespace scv
