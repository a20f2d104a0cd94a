#include "windows/registration/PlayersWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "registration/ClanCodes.h"
#include "registration/EntryText.h"
#include "registration/LateEntry.h"
#include "registration/MembershipLookup.h"
#include "registration/PlayerEntryFlow.h"
#include "registration/PreRegistrationEnrollmentFlow.h"
#include "registration/RegistrationLines.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/TabStopDelegate.h"
#include "windows/common/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace scv {

namespace {

constexpr int ItemNumberRole = Qt::UserRole;

// A list line sorted as the designed sorted list boxes sort: by text, without
// regard to letter case.
class SortedItem : public QListWidgetItem
{
public:
    SortedItem(const QString &text, int number) : QListWidgetItem(text) { setData(ItemNumberRole, number); }
    bool operator<(const QListWidgetItem &other) const override
    {
        const int byCase = text().compare(other.text(), Qt::CaseInsensitive);
        return byCase != 0 ? byCase < 0 : text() < other.text();
    }
};

RegistrationHost::PlayerAction hostAction(EntryAction action)
{
    switch (action) {
    case EntryAction::Delete:
        return RegistrationHost::PlayerAction::Delete;
    case EntryAction::ReEnter:
        return RegistrationHost::PlayerAction::ReEnter;
    case EntryAction::Disqualify:
        return RegistrationHost::PlayerAction::Disqualify;
    case EntryAction::LateDrop:
        return RegistrationHost::PlayerAction::LateDrop;
    default:
        return RegistrationHost::PlayerAction::ChangeEnrolled;
    }
}

int itemNumber(const QListWidgetItem *item)
{
    return item ? item->data(ItemNumberRole).toInt() : 0;
}

} // namespace

PlayersWindow::PlayersWindow(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                             MembershipLookup &lookup, RegistrationHost &host, QWidget *parent)
    : FormBase(parent), m_session(session), m_catalogue(catalogue), m_prompter(prompter), m_lookup(lookup),
      m_host(host), m_registration(std::make_unique<PlayerRegistration>(session.mutableData(), session.files(),
                                                                        session.context().codec)),
      m_scannerProtocol(std::make_unique<ScannerProtocol>(session.data(), prompter)),
      m_entry(std::make_unique<PlayerEntryFlow>(session, *m_registration, *m_scannerProtocol, prompter, catalogue)),
      m_enrollment(std::make_unique<PreRegistrationEnrollmentFlow>(session, *m_registration, prompter, catalogue)),
      m_messages(prompter, catalogue)
{
    setObjectName(QStringLiteral("frmSpillere"));
    setWindowTitle(QStringLiteral("Players: Data Entry"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    loadPlayerEntryForm();
}

PlayersWindow::~PlayersWindow() = default;

TournamentData &PlayersWindow::data()
{
    return m_session.mutableData();
}

bool PlayersWindow::isSanctioned() const
{
    return m_session.data().header.sanctioned == 1;
}

bool PlayersWindow::isTeamEvent() const
{
    return m_session.data().header.teamEvent == 1;
}

bool PlayersWindow::isScannerOn() const
{
    return !m_scanner->isHidden() && m_scanner->isChecked();
}

int PlayersWindow::activePlayerCount() const
{
    return m_registration->activePlayerCount();
}

int PlayersWindow::maxPlayers() const
{
    const int limit = m_session.data().roundStatus.maxPlayers;
    return limit > 0 ? limit : m_session.data().header.playerCapacity;
}

void PlayersWindow::buildControls()
{
    resize(twips(10720), twips(6700));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QGridLayout;
    outer->addLayout(left);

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
    m_membershipLabel = makeLabel("Label14", QString());
    m_countryLabel = makeLabel("Label4", QStringLiteral(" Country Code"));
    m_byesLabel = makeLabel("Label16", QStringLiteral(" Byes Awarded"));
    m_codeLabel = makeLabel("Label15", QString());
    m_proFlagLabel = makeLabel("Label9", QStringLiteral(" Pro Flag"));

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
    m_enrollPreRegistered = new QCheckBox(QStringLiteral("Enr&oll Pre-Reg"), this);
    m_enrollPreRegistered->setObjectName(QStringLiteral("Check3"));
    m_scanner = new QCheckBox(QStringLiteral("Use &Scanner"), this);
    m_scanner->setObjectName(QStringLiteral("Check5"));
    m_alphaSearch = new QCheckBox(QStringLiteral("&Alpha Search"), this);
    m_alphaSearch->setObjectName(QStringLiteral("Check2"));
    m_enrollAllButton = makeButton("Command14", QStringLiteral("En&roll All"));
    left->addWidget(m_databaseLabel, row++, 0, 1, 2);
    left->addWidget(m_databaseButton, row++, 0, 1, 2);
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
        const Mode mode = Mode(m_options.size());
        connect(radio, &QRadioButton::clicked, this, [this, mode] { onOptionClicked(mode); });
        m_options.append(radio);
    }
    m_options[int(Mode::Enroll)]->setChecked(true);
    left->addLayout(optionBox, row++, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_enterButton = makeButton("Command1", QStringLiteral("Enter"));
    m_enterButton->setToolTip(m_catalogue.message(1286));
    m_convertButton = makeButton("Command13", QStringLiteral("Con&vert"));
    m_exitButton = makeButton("Command2", QStringLiteral("Save and E&xit"));
    buttons->addWidget(m_enterButton);
    buttons->addWidget(m_convertButton);
    for (int i = 0; i < 3; ++i) {
        auto *key = makeButton(i == 0   ? "Command3"
                               : i == 1 ? "Command4"
                                        : "Command5",
                               QStringLiteral("&%1").arg(i + 1));
        key->setToolTip(m_catalogue.message(1282 + i));
        buttons->addWidget(key);
        connect(key, &QPushButton::clicked, this, [this, i] { m_byes->setText(QString::number(i + 1)); });
        m_byeKeys.append(key);
    }
    buttons->addWidget(m_exitButton);
    auto *info = makeButton("Command7", QStringLiteral("&Info"));
    auto *dbInfo = makeButton("Command9", QStringLiteral("D&B Info"));
    auto *scanInfo = makeButton("Command11", QStringLiteral("Sca&n Info"));
    buttons->addWidget(info);
    buttons->addWidget(dbInfo);
    buttons->addWidget(scanInfo);
    left->addLayout(buttons, row++, 0, 1, 2);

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
    m_preRegistered->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_enrolledHeading = makeLabel("Label2", QString());
    m_enrolled = new QListWidget(this);
    m_enrolled->setObjectName(QStringLiteral("List1"));
    for (QListWidget *list : {m_preRegistered, m_enrolled}) {
        list->setFont(QFont(QStringLiteral("Courier New"), 8));
        // The columns after the name start at one stop, however long the name.
        const int nameWidth = std::max(RegistrationLines::NameWidth, RegistrationLines::EnrolledNameWidth);
        list->setItemDelegate(new TabStopDelegate(
            QFontMetrics(list->font()).horizontalAdvance(QString(nameWidth + 1, QLatin1Char('M'))), list));
        list->setSortingEnabled(true);
        list->setMinimumWidth(twips(5620));
        list->viewport()->installEventFilter(this);
    }
    right->addWidget(m_preRegisteredTitle);
    right->addWidget(m_preRegistered);
    right->addWidget(m_enrolledHeading);
    right->addWidget(m_enrolled);

    setDefaultButton(m_enterButton);
    setExitButton(m_exitButton);

    connect(m_enterButton, &QPushButton::clicked, this, &PlayersWindow::applyPlayerEntry);
    connect(m_exitButton, &QPushButton::clicked, this, [this] {
        m_closedByProgram = true;
        close();
    });
    connect(m_enrollPreRegisteredButton, &QPushButton::clicked, this, &PlayersWindow::enrollPreRegisteredPlayer);
    connect(m_lookUpButton, &QPushButton::clicked, this, &PlayersWindow::lookUpPinDatabase);
    connect(m_scanButton, &QPushButton::clicked, this, &PlayersWindow::handleScannedPin);
    connect(m_databaseButton, &QPushButton::clicked, this, &PlayersWindow::connectPinDatabase);
    connect(m_enrollAllButton, &QPushButton::clicked, this, &PlayersWindow::enrollSelectedPreRegistrations);
    connect(m_convertButton, &QPushButton::clicked, this, [this] {
        QString text = m_membershipNumber->text().trimmed();
        if (EntryText::isDigits(text) && text.size() >= 4 && text.size() <= 7)
            m_membershipNumber->setText(completeMembershipNumber(text));
        m_membershipNumber->setFocus();
    });
    connect(info, &QPushButton::clicked, this, [this] { m_host.showInfo(m_catalogue.message(234)); });
    connect(dbInfo, &QPushButton::clicked, this, [this] { m_host.showInfo(m_catalogue.message(235)); });
    connect(scanInfo, &QPushButton::clicked, this, [this] { m_host.showInfo(m_catalogue.message(328)); });
    connect(m_membershipNumber, &QLineEdit::textChanged, this, &PlayersWindow::autoLookUpTypedPin);
    connect(m_playerNumber, &QLineEdit::textChanged, this, &PlayersWindow::showNumberedPlayer);
    connect(m_firstName, &QLineEdit::textChanged, this, [this] {
        if (m_alphaSearch->isChecked())
            alphaSearch();
    });
    connect(m_enrolled, &QListWidget::itemDoubleClicked, this, &PlayersWindow::pickEnrolledPlayer);
    connect(m_preRegistered, &QListWidget::itemDoubleClicked, this, &PlayersWindow::pickPreRegisteredPlayer);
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
            const bool nothing = m_preRegistered->isHidden()
                                     ? m_enrolled->count() == 0
                                     : m_enrolled->count() == 0 && m_preRegistered->count() == 0;
            if (nothing)
                m_alphaSearch->setChecked(false);
            m_firstName->setFocus();
        } else {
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

// ---- Loading and activation --------------------------------------------------------------------------------------

void PlayersWindow::loadPlayerEntryForm()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const bool individual = !isTeamEvent();
    TournamentFiles::countPlayerStatus(d);

    if (m_lookup.isConnected())
        setLookupCaption(d.roundsCompleted() > 0);
    m_databaseLabel->setText(m_catalogue.message(892));
    m_databaseLabel->setVisible(m_lookup.isConnected());
    m_enrolledHeading->setText(RegistrationLines::enrolledListHeading(d, m_catalogue));

    if (header.matchPointSystem == 0) {
        for (QPushButton *key : m_byeKeys)
            key->hide();
        if (!header.singleElimination) {
            m_scanner->hide();
            m_databaseButton->hide();
        }
    }
    if (d.currentRound() > 0 || header.sanctioned != 1 || header.pairingOnEnrollment == 1 || !individual)
        m_enrollAllButton->hide();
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
    auto showCode = [this](const QString &caption, int length) {
        m_codeLabel->setText(caption);
        m_codeLabel->show();
        m_code->setMaxLength(length);
        m_code->show();
    };
    if (!individual) {
        showCode(QLatin1Char(' ') + m_catalogue.message(777), 3);
        m_countryLabel->hide();
        m_country->hide();
        m_byesLabel->setText(QLatin1Char(' ') + m_catalogue.message(1273));
    } else {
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
    if (!header.useCountryCodes) {
        m_countryLabel->hide();
        m_country->hide();
    }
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

    refreshPreRegList();
    refreshEnrolledList();
    m_enrollPreRegistered->setVisible(m_preRegistered->count() > 0 && d.currentRound() == 0 && individual);
    refreshCounters();
    highlightSelectedOption();
    if (!individual) {
        m_playerNumber->clear();
        m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
    } else {
        if (d.roundsCompleted() == 0 && header.pairingOnEnrollment != 1)
            m_playerNumber->setText(QString::number(d.playerCount() + 1));
        if (d.currentRound() > 0)
            m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
    }
    if (header.useClanCodes == 1)
        m_host.showClanCodes();
    m_loaded = true;
}

void PlayersWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    showEnrollmentWindow();
}

void PlayersWindow::showEnrollmentWindow()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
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
    m_playerNumber->setReadOnly(header.pairingOnEnrollment == 1 && d.currentRound() < 2);
    if (d.roundsCompleted() > 0 || isTeamEvent()) {
        m_preRegistered->hide();
        m_preRegisteredTitle->hide();
    }
    if (d.playerCount() > header.playerCapacity) {
        m_prompter.message(347,
                           m_catalogue.message(347) + QLatin1Char('\r') + m_catalogue.message(1558) +
                               QString::number(header.playerCapacity) + m_catalogue.message(348),
                           Prompter::Icon::Information, Prompter::Buttons::Ok, m_catalogue.message(349));
        m_closedByProgram = true;
        close();
        return;
    }
    refreshCounters();
    const bool paired = d.currentRound() > 0;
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
    if (isTeamEvent()) {
        for (Mode disabled : {Mode::ReEnter, Mode::Disqualify, Mode::LateDrop, Mode::Enroll, Mode::PreRegister,
                              Mode::ChangePreRegistered})
            m_options[int(disabled)]->setEnabled(false);
        m_options[int(Mode::ChangeEnrolled)]->setChecked(true);
    }
    if (isSanctioned()) {
        m_databaseButton->show();
        m_databaseLabel->setVisible(m_lookup.isConnected());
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
    highlightSelectedOption();
}

// ---- Lists -------------------------------------------------------------------------------------------------------

void PlayersWindow::addEnrolledLine(int number, bool withByes)
{
    auto *item = new SortedItem(RegistrationLines::enrolledPlayerLine(data(), number, m_catalogue, withByes), number);
    m_enrolled->addItem(item);
}

void PlayersWindow::refreshEnrolledList()
{
    m_enrolled->clear();
    const TournamentData &d = data();
    if (d.header.pairingOnEnrollment == 1 && d.currentRound() < 2)
        return; // the pairing-on-enrollment arrangement lists only players with awarded byes
    for (int n = 1; n <= d.playerCount(); ++n)
        addEnrolledLine(n);
    m_enrolledCount->setText(QString::number(activePlayerCount()));
}

void PlayersWindow::refreshPreRegList()
{
    const int top = m_preRegistered->count() > 0 ? m_preRegistered->indexAt(QPoint(1, 1)).row() : 0;
    m_preRegistered->clear();
    const TournamentData &d = data();
    if (d.roundsCompleted() > 0)
        return;
    for (int i = 1; i <= d.preRegistrations.count(); ++i) {
        const PreRegistration &record = d.preRegistrations[i];
        if (d.header.pairingOnEnrollment == 1) {
            if (record.awardedByes == 0)
                continue;
            if (d.playerCount() > 0 && d.players.contains(record.number) && d.players[record.number].awardedByes != 0)
                continue;
        }
        m_preRegistered->addItem(new SortedItem(RegistrationLines::preRegisteredPlayerLine(d, i), i));
    }
    if (top > 0 && top < m_preRegistered->count())
        m_preRegistered->scrollToItem(m_preRegistered->item(top), QAbstractItemView::PositionAtTop);
}

QList<int> PlayersWindow::preRegistrationOrder() const
{
    QList<int> order;
    for (int row = 0; row < m_preRegistered->count(); ++row)
        order.append(itemNumber(m_preRegistered->item(row)));
    return order;
}

bool PlayersWindow::rewritePreRegistrationList()
{
    PreRegisteredListChange change;
    const bool written = change.rewrite(*m_registration, m_messages, preRegistrationOrder());
    showPreRegisteredListChange(change);
    return written;
}

void PlayersWindow::showPreRegisteredListChange(const PreRegisteredListChange &change)
{
    if (change.menusShown)
        m_host.setPreRegistrationMenusVisible(true);
    if (change.rebuilt)
        refreshPreRegList();
}

QList<int> PlayersWindow::enrolledOrder() const
{
    QList<int> order;
    for (int row = 0; row < m_enrolled->count(); ++row)
        order.append(itemNumber(m_enrolled->item(row)));
    return order;
}

QListWidgetItem *PlayersWindow::enrolledItem(int number) const
{
    for (int row = 0; row < m_enrolled->count(); ++row) {
        if (itemNumber(m_enrolled->item(row)) == number)
            return m_enrolled->item(row);
    }
    return nullptr;
}

void PlayersWindow::showEnrolledAtTop(int number)
{
    if (QListWidgetItem *item = enrolledItem(number)) {
        m_enrolled->setCurrentItem(item);
        m_enrolled->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

void PlayersWindow::showPreRegisteredAtTop(int index)
{
    if (QListWidgetItem *item = preRegisteredItem(index)) {
        m_preRegistered->clearSelection();
        m_preRegistered->setCurrentItem(item);
        m_preRegistered->scrollToItem(item, QAbstractItemView::PositionAtTop);
    }
}

QListWidgetItem *PlayersWindow::preRegisteredItem(int index) const
{
    for (int row = 0; row < m_preRegistered->count(); ++row) {
        if (itemNumber(m_preRegistered->item(row)) == index)
            return m_preRegistered->item(row);
    }
    return nullptr;
}

void PlayersWindow::refreshCounters()
{
    const TournamentData &d = data();
    const int active = activePlayerCount();
    m_preRegisteredCount->setText(QString::number(m_preRegistered->count()));
    m_enrolledCount->setText(QString::number(active));
    m_maxCount->setText(QString::number(maxPlayers()));
    if (d.currentRound() > 0) {
        m_freeCount->hide();
        m_freeLabel->hide();
        m_activeLabel->setText(m_catalogue.message(385));
        return;
    }
    const int free = maxPlayers() - active - m_preRegistered->count();
    m_freeCount->setText(QString::number(free));
    QPalette palette = m_freeLabel->palette();
    palette.setColor(QPalette::Window, free < 0 ? QColor(Qt::red) : palette.color(QPalette::Button));
    m_freeLabel->setAutoFillBackground(true);
    m_freeLabel->setPalette(palette);
    m_freeLabel->setProperty("negative", free < 0);
}

void PlayersWindow::pickEnrolledPlayer(QListWidgetItem *item)
{
    if (!item)
        return;
    const Mode current = mode();
    const TournamentData &tournament = data();
    if (current == Mode::PreRegister) {
        if (tournament.header.pairingOnEnrollment != 1 && tournament.currentRound() == 0 &&
            tournament.playerCount() > 0)
            moveBackToPreRegistrations(item);
        else if (tournament.header.pairingOnEnrollment == 1 && tournament.currentRound() <= 1)
            returnAwardedByeToPreRegistrations(item);
        return;
    }
    if (current == Mode::Enroll || current == Mode::ChangePreRegistered) {
        focusEntry();
        return;
    }
    const int number = itemNumber(item);
    if (current == Mode::ChangeEnrolled && data().players.contains(number) &&
        data().players[number].status == PlayerStatus::Deleted) {
        m_prompter.beep();
        return;
    }
    m_playerNumber->clear();
    m_playerNumber->setText(QString::number(number));
}

void PlayersWindow::moveBackToPreRegistrations(QListWidgetItem *item)
{
    const int number = itemNumber(item);
    if (number < 1) {
        delete item;
        return;
    }
    const Result<int> moved = m_registration->moveToPreRegistrations(number);
    if (!moved.ok()) {
        m_prompter.beep();
        showFailure(moved.failure());
        return;
    }
    TournamentData &d = data();
    const PreRegistration &record = d.preRegistrations[moved.value()];
    m_preRegistered->addItem(
        new SortedItem(RegistrationLines::preRegisteredNamePart(record.firstName, record.lastName, d.header.nameOrder),
                       moved.value()));
    m_enrollPreRegistered->show();
    // The players behind him have new numbers: the list is built again.
    refreshEnrolledList();
    rewritePreRegistrationList();
    m_playerNumber->setText(QString::number(d.playerCount() + 1));
    m_firstName->clear();
    m_lastName->clear();
    refreshCounters();
    m_alphaSearch->setChecked(false);
    focusEntry();
    m_host.playersChanged();
}

void PlayersWindow::returnAwardedByeToPreRegistrations(QListWidgetItem *item)
{
    // The line's last column holds the awarded byes.
    if (item->text().right(2).trimmed().toInt() == 0) {
        m_prompter.beep();
        m_prompter.message(972, m_catalogue.message(972), Prompter::Icon::Exclamation);
        return;
    }
    const int index = itemNumber(item);
    const Status returned = m_registration->returnToPreRegistration(index);
    if (!returned.ok()) {
        m_prompter.beep();
        showFailure(returned.failure());
        return;
    }
    const TournamentData &d = data();
    const PreRegistration &record = d.preRegistrations[index];
    auto *line = new SortedItem(
        RegistrationLines::preRegisteredNamePart(record.firstName, record.lastName, d.header.nameOrder), index);
    m_preRegistered->addItem(line);
    m_preRegistered->clearSelection();
    m_preRegistered->setCurrentItem(line);
    m_preRegistered->scrollToItem(line);
    delete item;
    m_host.playersChanged();
}

void PlayersWindow::pickPreRegisteredPlayer(QListWidgetItem *item)
{
    if (!item || isTeamEvent())
        return;
    TournamentData &d = data();
    if (d.currentRound() > 0 && mode() != Mode::ChangePreRegistered) {
        m_prompter.beep();
        m_prompter.message(390, m_catalogue.message(390), Prompter::Icon::Exclamation);
        selectMode(Mode::Enroll);
        focusEntry();
        return;
    }
    if (mode() == Mode::Enroll) {
        m_preRegistered->setCurrentItem(item);
        m_enrollPreRegisteredButton->click();
        if (m_preRegistered->count() > 0)
            m_preRegistered->setFocus();
        else
            focusEntry();
        return;
    }
    if (mode() != Mode::ChangePreRegistered)
        return;
    const int index = itemNumber(item);
    if (!d.preRegistrations.contains(index))
        return;
    // The boxes take the record's own names, not the cut list text.
    const PreRegistration &record = d.preRegistrations[index];
    m_playerNumber->clear();
    m_firstName->setText(record.firstName);
    m_lastName->setText(record.lastName);
    if (isSanctioned())
        m_membershipNumber->setText(record.membershipNumber.toString());
    const TournamentHeader &header = d.header;
    if (header.spreadCodes == 1 || header.useClanCodes == 1)
        m_code->setText(record.code.toString());
    else if (header.ageModifiedSwiss == 1)
        m_code->setText(QString::number(record.ageGroup));
    else if (header.circuitSeededElimination)
        m_code->setText(QString::number(record.number));
    if (header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QString::number(record.proFlag));
    if (header.useCountryCodes && !isTeamEvent())
        m_country->setText(record.country);
    m_byes->setText(QString::number(record.awardedByes));
    focusEntry();
}

void PlayersWindow::deletePreRegistrations()
{
    TournamentData &d = data();
    if (m_preRegistered->count() == 0 || !m_preRegistered->currentItem())
        return;
    if (d.header.pairingOnEnrollment == 1) {
        m_prompter.message(972, m_catalogue.message(972), Prompter::Icon::Information);
        return;
    }
    QList<QListWidgetItem *> selected = m_preRegistered->selectedItems();
    if (selected.isEmpty())
        selected.append(m_preRegistered->currentItem());
    if (selected.size() == 1) {
        const auto answer =
            m_prompter.message(244, m_catalogue.message(244) + QLatin1Char('\r') + selected.first()->text(),
                               Prompter::Icon::Question, Prompter::Buttons::OkCancel);
        if (answer != Prompter::Answer::Ok)
            return;
    } else {
        const auto answer =
            m_prompter.message(1644, m_catalogue.message(1644), Prompter::Icon::Question, Prompter::Buttons::OkCancel);
        if (answer != Prompter::Answer::Ok) {
            m_preRegistered->clearSelection();
            return;
        }
    }
    for (QListWidgetItem *item : selected)
        delete item;
    m_firstName->clear();
    m_lastName->clear();
    rewritePreRegistrationList();
    refreshCounters();
    m_host.playersChanged();
}

void PlayersWindow::showPlayerDataFromList()
{
    if (QListWidgetItem *item = m_enrolled->currentItem())
        m_host.showPlayerData(itemNumber(item));
    else
        m_host.showPlayerData(0);
}

void PlayersWindow::showPlayerDataFromName(QLineEdit *box)
{
    if (box->text().isEmpty())
        return;
    const TournamentData &d = data();
    QString name;
    if (m_firstName->text().isEmpty() || m_lastName->text().isEmpty())
        name = box->text();
    else
        name = d.header.nameOrder == 1 ? m_lastName->text() + QStringLiteral(", ") + m_firstName->text()
                                       : m_firstName->text() + QLatin1Char(' ') + m_lastName->text();
    // The first player, in name order, whose display name begins with the name.
    int found = 0;
    QString foundName;
    for (int n = 1; n <= d.playerCount(); ++n) {
        const QString display = d.players[n].displayName;
        if (display.startsWith(name, Qt::CaseInsensitive) &&
            (found == 0 || display.compare(foundName, Qt::CaseInsensitive) < 0)) {
            found = n;
            foundName = display;
        }
    }
    m_host.showPlayerData(found);
}

void PlayersWindow::alphaSearch()
{
    const QString text = m_firstName->text().trimmed();
    if (text.isEmpty()) {
        if (!m_preRegistered->isHidden())
            m_preRegistered->clearSelection();
        if (m_enrolled->count() > 0) {
            m_enrolled->setCurrentRow(0);
            m_enrolled->scrollToTop();
        }
        return;
    }
    if (!m_preRegistered->isHidden() && m_preRegistered->count() > 0) {
        QListWidgetItem *first = nullptr;
        for (int row = 0; row < m_preRegistered->count(); ++row) {
            QListWidgetItem *item = m_preRegistered->item(row);
            const bool match = item->text().startsWith(text, Qt::CaseInsensitive);
            item->setSelected(match);
            if (match && !first)
                first = item;
        }
        if (first)
            m_preRegistered->scrollToItem(first, QAbstractItemView::PositionAtTop);
    }
    m_enrolled->clearSelection();
    for (int row = 0; row < m_enrolled->count(); ++row) {
        QListWidgetItem *item = m_enrolled->item(row);
        if (item->text().startsWith(text, Qt::CaseInsensitive)) {
            m_enrolled->setCurrentItem(item);
            m_enrolled->scrollToItem(item, QAbstractItemView::PositionAtTop);
            break;
        }
    }
}

// ---- Options -----------------------------------------------------------------------------------------------------

PlayersWindow::Mode PlayersWindow::mode() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return Mode(i);
    }
    return Mode::Enroll;
}

void PlayersWindow::selectMode(Mode mode)
{
    m_options[int(mode)]->setChecked(true);
    onOptionClicked(mode);
}

void PlayersWindow::highlightSelectedOption()
{
    for (QRadioButton *option : m_options) {
        QPalette palette = option->palette();
        palette.setColor(QPalette::Window,
                         option->isChecked() ? palette.color(QPalette::ToolTipBase) : palette.color(QPalette::Button));
        option->setPalette(palette);
    }
}

void PlayersWindow::setLookupCaption(bool lookUp)
{
    if (lookUp) {
        m_databaseButton->setText(m_catalogue.message(398));
        m_databaseButton->setToolTip(QString());
    } else {
        m_databaseButton->setText(m_catalogue.message(890));
        m_databaseButton->setToolTip(m_catalogue.message(326));
    }
}

void PlayersWindow::onOptionClicked(Mode chosen)
{
    // A choice may turn into another one, which may refuse in turn (Enroll in
    // single elimination chooses Change enrolled, which without players
    // chooses Enroll). The exchange stops after the first redirection: the
    // option then stays checked and the refusal has been shown once.
    if (m_optionDepth > 1) {
        m_options[int(chosen)]->setChecked(true);
        highlightSelectedOption();
        return;
    }
    ++m_optionDepth;
    const TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const bool noPlayers = d.playerCount() == 0;
    const bool paired = d.currentRound() > 0;
    auto redirect = [this](Mode other) { selectMode(other); };
    auto clearNames = [this] {
        m_playerNumber->clear();
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned())
            m_membershipNumber->clear();
    };

    switch (chosen) {
    case Mode::Enroll:
        chooseEnrollMode();
        break;
    case Mode::ChangeEnrolled:
        if (noPlayers && !isTeamEvent()) {
            redirect(Mode::Enroll);
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(true);
        highlightSelectedOption();
        if (isSanctioned())
            m_membershipNumber->clear();
        m_firstName->clear();
        m_lastName->clear();
        if (!m_code->isHidden())
            m_code->clear();
        if (!isTeamEvent())
            m_byes->setText(QStringLiteral("0"));
        if (!paired) {
            m_enrolled->clearSelection();
            m_enrollPreRegistered->setChecked(false);
            m_playerNumber->clear();
            focusScannerFirst();
        } else if (isScannerOn() && isSanctioned()) {
            m_membershipNumber->setFocus();
        }
        break;
    case Mode::Delete:
    case Mode::Disqualify:
    case Mode::ReEnter:
        if (noPlayers && (chosen == Mode::ReEnter || !isTeamEvent())) {
            redirect(Mode::Enroll);
            break;
        }
        if (header.pairingOnEnrollment == 1 &&
            (chosen == Mode::ReEnter ? d.roundsCompleted() < 2 : d.roundsCompleted() == 0)) {
            m_prompter.beep();
            m_prompter.message(972, m_catalogue.message(972), Prompter::Icon::Exclamation);
            redirect(chosen == Mode::ReEnter && paired ? Mode::ChangeEnrolled : Mode::PreRegister);
            break;
        }
        if (chosen == Mode::ReEnter && d.roundsCompleted() >= 1 && d.roundsCompleted() == header.rounds) {
            m_prompter.beep();
            m_prompter.message(4, m_catalogue.message(4), Prompter::Icon::Exclamation);
            redirect(Mode::ChangeEnrolled);
            break;
        }
        if (chosen == Mode::Disqualify && !paired) {
            redirect(Mode::Delete);
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(true);
        highlightSelectedOption();
        if (!paired)
            m_enrollPreRegistered->setChecked(false);
        if (chosen == Mode::Disqualify) {
            m_enrolled->clearSelection();
            clearNames();
            if (header.useClanCodes == 1 || header.spreadCodes == 1)
                m_code->clear();
        } else if ((chosen == Mode::Delete && !paired) || !m_enrolled->currentItem()) {
            if (chosen == Mode::Delete)
                m_enrolled->clearSelection();
            clearNames();
        } else {
            m_playerNumber->setText(QString::number(itemNumber(m_enrolled->currentItem())));
        }
        if (!isTeamEvent() && (chosen != Mode::ReEnter))
            m_byes->setText(QStringLiteral("0"));
        m_host.playersChanged();
        focusScannerFirst();
        break;
    case Mode::PreRegister:
        if (d.currentRound() == 1 && header.pairingOnEnrollment != 1) {
            m_prompter.message(396, m_catalogue.message(396), Prompter::Icon::Information);
            redirect(Mode::ChangeEnrolled);
            break;
        }
        if ((paired && header.pairingOnEnrollment != 1) ||
            (header.pairingOnEnrollment == 1 && d.roundsCompleted() > 0)) {
            redirect(Mode::ChangeEnrolled);
            focusEntry();
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(false);
        highlightSelectedOption();
        clearNames();
        if (header.useProFlag == 1 && !isTeamEvent())
            m_proFlag->setText(QStringLiteral("0"));
        if (!isTeamEvent())
            m_byes->setText(QStringLiteral("0"));
        if (!paired)
            m_enrollPreRegistered->setChecked(false);
        focusEntry();
        break;
    case Mode::ChangePreRegistered:
        if (paired) {
            redirect(Mode::ChangeEnrolled);
            break;
        }
        if (d.preRegistrations.count() == 0) {
            redirect(Mode::Enroll);
            break;
        }
        if (m_databaseLabel->isVisible())
            setLookupCaption(true);
        highlightSelectedOption();
        clearNames();
        m_enrollPreRegistered->setChecked(false);
        if (isScannerOn()) {
            if (isSanctioned())
                m_membershipNumber->setFocus();
        } else if (!m_preRegistered->isHidden()) {
            m_preRegistered->setFocus();
        }
        break;
    case Mode::LateDrop:
        highlightSelectedOption();
        break;
    }
    --m_optionDepth;
}

void PlayersWindow::chooseEnrollMode()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    auto prepare = [this, &d, &header] {
        if (m_databaseLabel->isVisible())
            setLookupCaption(false);
        highlightSelectedOption();
        if (header.pairingOnEnrollment != 1)
            m_playerNumber->setText(QString::number(d.playerCount() + 1));
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned())
            m_membershipNumber->clear();
        if (header.useProFlag == 1)
            m_proFlag->setText(QStringLiteral("0"));
    };
    if (isTeamEvent()) {
        if (d.currentRound() == 0) {
            prepare();
            m_code->setText(QStringLiteral("1"));
            m_byes->setText(QStringLiteral("1"));
            m_preRegistered->clearSelection();
            focusEntry();
        } else {
            m_playerNumber->clear();
            selectMode(Mode::ChangeEnrolled);
        }
        return;
    }
    if (header.singleElimination) {
        m_prompter.beep();
        m_prompter.message(708, m_catalogue.message(708), Prompter::Icon::Exclamation);
        selectMode(Mode::ChangeEnrolled);
        return;
    }
    if (d.roundsCompleted() >= 1 && d.roundsCompleted() == d.currentRound()) {
        const auto answer =
            m_prompter.message(956, m_catalogue.message(956), Prompter::Icon::Information, Prompter::Buttons::OkCancel);
        if (answer != Prompter::Answer::Ok) {
            selectMode(Mode::ChangeEnrolled);
            return;
        }
        prepare();
        focusEntry();
        return;
    }
    if (d.roundsCompleted() >= 1) {
        m_prompter.beep();
        m_prompter.message(708, m_catalogue.message(708), Prompter::Icon::Exclamation);
        selectMode(Mode::ChangeEnrolled);
        return;
    }
    prepare();
    m_byes->setText(QStringLiteral("0"));
    m_preRegistered->clearSelection();
    if (m_preRegistered->count() > 0 && !m_scanner->isChecked())
        m_preRegistered->setFocus();
    else
        focusEntry();
}

// ---- Entry boxes -------------------------------------------------------------------------------------------------

void PlayersWindow::focusEntry()
{
    if (isSanctioned())
        m_membershipNumber->setFocus();
    else
        m_firstName->setFocus();
}

void PlayersWindow::focusScannerFirst()
{
    if (isScannerOn()) {
        if (isSanctioned())
            m_membershipNumber->setFocus();
    } else {
        m_playerNumber->setFocus();
    }
}

void PlayersWindow::showNumberedPlayer()
{
    const QString trimmed = m_playerNumber->text().trimmed();
    if (trimmed != m_playerNumber->text()) {
        m_playerNumber->setText(trimmed);
        return;
    }
    const Mode current = mode();
    if (current == Mode::Enroll || current == Mode::PreRegister || current == Mode::ChangePreRegistered)
        return;
    const TournamentData &d = data();
    const TournamentHeader &header = d.header;
    bool ok = false;
    const int number = int(std::lround(trimmed.toDouble(&ok)));
    if (!ok || !d.players.contains(number)) {
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned())
            m_membershipNumber->clear();
        if (header.useClanCodes == 1 || header.spreadCodes == 1)
            m_code->clear();
        else if (header.ageModifiedSwiss == 1)
            m_code->setText(QStringLiteral("0"));
        if (!isTeamEvent())
            m_byes->setText(QStringLiteral("0"));
        return;
    }
    const PlayerRecord &player = d.players[number];
    m_firstName->setText(player.firstName);
    m_lastName->setText(player.lastName);
    if (isSanctioned()) {
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->setText(player.membershipNumber.toString());
    }
    if (header.useCountryCodes && !isTeamEvent())
        m_country->setText(player.country);
    if (header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QString::number(player.proFlag));
    if (header.useClanCodes == 1 || header.spreadCodes == 1)
        m_code->setText(player.code.toUpper());
    else if (header.ageModifiedSwiss == 1)
        m_code->setText(QString::number(player.groupOrSeat));
    else if (header.circuitSeededElimination)
        m_code->setText(QString::number(player.startPoints));
    if (isTeamEvent()) {
        m_code->setText(QString::number(player.teamNumber));
        m_byes->setText(QString::number(player.groupOrSeat));
    } else {
        m_byes->setText(QString::number(player.awardedByes));
    }
    QListWidgetItem *item = enrolledItem(number);
    m_enrolled->setCurrentItem(item ? item : m_enrolled->item(0));
}

void PlayersWindow::autoLookUpTypedPin()
{
    const QString trimmed = m_membershipNumber->text().trimmed();
    if (trimmed != m_membershipNumber->text()) {
        m_membershipNumber->setText(trimmed);
        return;
    }
    const Mode current = mode();
    if (m_databaseLabel->isVisible()) {
        if (trimmed.size() == 8) {
            if (current == Mode::Enroll || current == Mode::PreRegister) {
                if (!isValidMembershipNumber(trimmed)) {
                    m_prompter.beep();
                    m_prompter.message(1043, m_catalogue.message(1043), Prompter::Icon::Exclamation);
                    m_membershipNumber->setFocus();
                    return;
                }
                m_lookUpButton->click();
                setDefaultButton(m_enterButton);
                m_membershipNumber->setFocus();
            }
            return;
        }
        if (current == Mode::ChangeEnrolled) {
            if (isSanctioned() && trimmed.isEmpty()) {
                m_firstName->clear();
                m_lastName->clear();
            }
        } else {
            m_firstName->clear();
            m_lastName->clear();
        }
        return;
    }
    if (isSanctioned() && trimmed.isEmpty() && current != Mode::ChangeEnrolled &&
        current != Mode::ChangePreRegistered) {
        m_firstName->clear();
        m_lastName->clear();
    }
}

void PlayersWindow::fillNamesFrom(const MemberName &name)
{
    m_firstName->setText(name.firstName);
    m_lastName->setText(name.lastName);
}

void PlayersWindow::showFailure(const Failure &failure)
{
    m_messages.failure(failure);
}

void PlayersWindow::setCode(const QString &code)
{
    m_code->setText(code);
    setFocus();
}

// ---- Membership database -----------------------------------------------------------------------------------------

void PlayersWindow::lookUpPinDatabase()
{
    m_membershipNumber->setText(m_membershipNumber->text().trimmed());
    const Mode current = mode();
    const MembershipLookup::LookUpResult result = m_lookup.lookUp(m_membershipNumber->text());
    auto emptyName = [this, current] {
        if (current != Mode::ChangeEnrolled) {
            m_firstName->clear();
            m_lastName->clear();
        }
        setDefaultButton(m_enterButton);
    };
    switch (result.outcome) {
    case MembershipLookup::Outcome::Found:
        if (result.name.firstName.isEmpty() && result.name.lastName.isEmpty()) {
            emptyName();
            m_firstName->setFocus();
        } else {
            fillNamesFrom(result.name);
            setDefaultButton(m_enterButton);
        }
        return;
    case MembershipLookup::Outcome::Failed:
        m_prompter.message(0, result.failure.detail, Prompter::Icon::Exclamation);
        emptyName();
        m_firstName->setFocus();
        return;
    case MembershipLookup::Outcome::NotFound:
    case MembershipLookup::Outcome::InvalidNumber:
    case MembershipLookup::Outcome::NotConnected:
        // Without a local players list there is nothing more to search.
        emptyName();
        if (current == Mode::ChangeEnrolled)
            m_prompter.message(240, m_catalogue.message(240), Prompter::Icon::Information);
        if (current == Mode::Enroll || current == Mode::PreRegister)
            m_firstName->setFocus();
        return;
    }
}

void PlayersWindow::connectPinDatabase()
{
    m_membershipNumber->setText(m_membershipNumber->text().trimmed());
    const Mode current = mode();
    const bool entryMode = current == Mode::Enroll || current == Mode::PreRegister;
    auto lookUpTyped = [this]() -> bool {
        QString typed = m_membershipNumber->text();
        if (typed.size() == 8) {
            if (isValidMembershipNumber(typed)) {
                lookUpPinDatabase();
            } else {
                m_prompter.beep();
                m_prompter.message(1043, m_catalogue.message(1043), Prompter::Icon::Exclamation);
                m_membershipNumber->setFocus();
            }
            return true;
        }
        if (typed.size() >= 4 && typed.size() <= 7 && EntryText::isDigits(typed)) {
            m_membershipNumber->setText(completeMembershipNumber(typed));
            lookUpPinDatabase();
            return true;
        }
        return false;
    };
    auto chooseFile = [this, entryMode] {
        const QString path =
            m_prompter.openFileName(m_catalogue.message(890), QString::fromLatin1(MembershipLookup::DefaultFileName),
                                    QStringLiteral("Access database (*.mdb)"));
        if (path.isEmpty()) {
            m_databaseLabel->setVisible(m_lookup.isConnected());
            m_membershipNumber->setFocus();
            return;
        }
        const QString lower = path.toLower();
        if (!lower.contains(QLatin1String("pin4.mdb")) && !lower.contains(QLatin1String("pin3.mdb")) &&
            !lower.contains(QLatin1String("pin2.mdb"))) {
            const auto answer = m_prompter.message(1583, m_catalogue.message(1583), Prompter::Icon::Question,
                                                   Prompter::Buttons::OkCancel);
            if (answer != Prompter::Answer::Ok) {
                setDefaultButton(m_enterButton);
                return;
            }
            m_prompter.message(1584, m_catalogue.message(1584), Prompter::Icon::Information);
        }
        const Status connected = m_lookup.connect(path);
        if (!connected.ok()) {
            m_prompter.beep();
            m_prompter.message(0, connected.failure().detail, Prompter::Icon::Exclamation);
            m_databaseLabel->setVisible(m_lookup.isConnected());
        } else {
            m_databaseLabel->setText(m_catalogue.message(892));
            m_databaseLabel->show();
            setLookupCaption(!entryMode);
        }
        if (isSanctioned())
            m_membershipNumber->setFocus();
    };
    auto askAnother = [this, &chooseFile] {
        const auto another =
            m_prompter.message(1581, m_catalogue.message(1581), Prompter::Icon::Question, Prompter::Buttons::YesNo);
        if (another == Prompter::Answer::Yes) {
            chooseFile();
            return;
        }
        const auto disconnect =
            m_prompter.message(1582, m_catalogue.message(1582), Prompter::Icon::Question, Prompter::Buttons::YesNo);
        if (disconnect == Prompter::Answer::Yes) {
            m_lookup.disconnect();
            m_databaseLabel->hide();
        }
        if (isSanctioned())
            m_membershipNumber->setFocus();
    };

    if (m_databaseLabel->isVisible() && m_lookup.isConnected()) {
        if (entryMode || !lookUpTyped())
            askAnother();
        return;
    }
    if (!m_lookup.isConnected()) {
        // The default database in the program folder; when it is missing or
        // unusable the organiser picks the file at once.
        const Status connected = m_lookup.connectDefault(m_session.context().programFolder);
        if (connected.ok()) {
            m_databaseLabel->setText(m_catalogue.message(892));
            m_databaseLabel->show();
            setLookupCaption(!entryMode);
            if (isSanctioned())
                m_membershipNumber->setFocus();
            return;
        }
        chooseFile();
        return;
    }
    if (!lookUpTyped())
        askAnother();
}

// ---- Scanner ---------------------------------------------------------------------------------------------------

void PlayersWindow::handleScannedPin()
{
    ScannerProtocol::Scan scan;
    scan.text = m_membershipNumber->text();
    scan.action = mode();
    scan.scannerTicked = m_scanner->isChecked();
    scan.databaseShown = m_databaseLabel->isVisible();
    scan.preRegisteredLines = preRegistrationOrder();
    scan.enrolledLines = enrolledOrder();
    const ScannerProtocol::Step step = m_scannerProtocol->handle(scan);
    switch (step.kind) {
    case ScannerProtocol::Step::Kind::Ignored:
        return;
    case ScannerProtocol::Step::Kind::ClearBox:
        m_membershipNumber->clear();
        m_membershipNumber->setFocus();
        return;
    case ScannerProtocol::Step::Kind::FocusBox:
        m_membershipNumber->setFocus();
        return;
    case ScannerProtocol::Step::Kind::EnrollPreRegistration:
        m_preRegistered->clearSelection();
        m_preRegistered->setCurrentItem(preRegisteredItem(step.line));
        m_enrollPreRegisteredButton->click();
        return;
    case ScannerProtocol::Step::Kind::LookUp:
        if (step.lookUp)
            m_lookUpButton->click();
        if (step.pressEnter)
            m_enterButton->click();
        return;
    case ScannerProtocol::Step::Kind::LoadPreRegistration:
        m_preRegistered->clearSelection();
        m_preRegistered->setCurrentItem(preRegisteredItem(step.line));
        pickPreRegisteredPlayer(preRegisteredItem(step.line));
        return;
    case ScannerProtocol::Step::Kind::ShowPlayer:
        m_playerNumber->clear();
        m_playerNumber->setText(QString::number(step.player));
        if (step.pressEnter)
            m_enterButton->click();
        else
            m_membershipNumber->setFocus();
        return;
    }
}

// ---- The Enter action --------------------------------------------------------------------------------------------

void PlayersWindow::applyPlayerEntry()
{
    EntryRequest request;
    request.action = mode();
    EntryBoxes &boxes = request.boxes;
    boxes.playerNumber = m_playerNumber->text();
    boxes.membershipNumber = m_membershipNumber->text();
    boxes.firstName = m_firstName->text();
    boxes.lastName = m_lastName->text();
    boxes.country = m_country->text();
    boxes.byes = m_byes->text();
    boxes.code = m_code->text();
    boxes.proFlag = m_proFlag->text();
    boxes.byesShown = !m_byes->isHidden();
    request.scannerOn = isScannerOn();
    request.enrollPreRegisteredOn = !m_enrollPreRegistered->isHidden() && m_enrollPreRegistered->isChecked();
    if (QListWidgetItem *highlighted = m_preRegistered->currentItem()) {
        request.highlightedPreRegistration = itemNumber(highlighted);
        request.highlightedSelected = highlighted->isSelected();
    }
    showEntryOutcome(m_entry->apply(request));
}

QLineEdit *PlayersWindow::entryBox(EntryBox box) const
{
    switch (box) {
    case EntryBox::PlayerNumber:
        return m_playerNumber;
    case EntryBox::MembershipNumber:
        return m_membershipNumber;
    case EntryBox::FirstName:
        return m_firstName;
    case EntryBox::LastName:
        return m_lastName;
    case EntryBox::Country:
        return m_country;
    case EntryBox::Byes:
        return m_byes;
    case EntryBox::Code:
        return m_code;
    case EntryBox::ProFlag:
        return m_proFlag;
    }
    return m_playerNumber;
}

void PlayersWindow::showEntryOutcome(const EntryOutcome &outcome)
{
    using Kind = EntryOutcome::Kind;
    if (outcome.membershipNumber) {
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->setText(*outcome.membershipNumber);
    }
    if (outcome.code)
        m_code->setText(*outcome.code);
    if (outcome.country)
        m_country->setText(*outcome.country);
    if (outcome.checksPassed)
        m_alphaSearch->setChecked(false);
    if (outcome.pairingDeleted) {
        m_host.refreshStatusPanel();
        if (outcome.action == Mode::ChangeEnrolled)
            activateWindow();
    }
    if (outcome.enrollPreRegisteredShown)
        m_enrollPreRegistered->show();
    showPreRegisteredListChange(outcome.preRegisteredList);

    switch (outcome.kind) {
    case Kind::Stopped:
        return;
    case Kind::Refused:
        entryBox(outcome.box)->setFocus();
        return;
    case Kind::ScanHandedOver:
        m_scanButton->click();
        return;
    case Kind::EnrollHighlighted:
        m_preRegistered->setFocus();
        m_enrollPreRegisteredButton->click();
        if (m_preRegistered->count() > 0)
            m_preRegistered->setFocus();
        return;
    case Kind::EventInformation:
        m_host.showEventInformation();
        return;
    case Kind::ChoiceAbandoned:
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned()) {
            const QSignalBlocker block(m_membershipNumber);
            m_membershipNumber->clear();
        }
        focusEntry();
        return;
    case Kind::RefusedReset:
        if (outcome.chooseAction)
            selectMode(*outcome.chooseAction);
        refusedEntryReset();
        return;
    case Kind::PinHeld:
        showEnrolledAtTop(outcome.player);
        if (isScannerOn())
            m_membershipNumber->clear();
        m_membershipNumber->setFocus();
        return;
    case Kind::PreRegistrationPinHeld:
        showPreRegisteredAtTop(outcome.preRegistration);
        return;
    case Kind::Enrolled:
        addEnrolledLine(outcome.player);
        showEnrolledAtTop(outcome.player);
        closingRefresh();
        if (outcome.offer == EntryOutcome::Offer::Declined)
            refreshEnrolledList();
        else if (outcome.offer == EntryOutcome::Offer::Accepted)
            m_host.refreshStatusPanel();
        if (outcome.offer != EntryOutcome::Offer::NotMade)
            refreshCounters();
        return;
    case Kind::PreRegistrationStored:
        if (outcome.preRegistration > 0)
            showPreRegisteredAtTop(outcome.preRegistration);
        m_host.playersChanged();
        closingRefresh();
        return;
    case Kind::EnrolledChanged:
        if (QListWidgetItem *item = enrolledItem(outcome.player)) {
            item->setText(RegistrationLines::enrolledPlayerLine(data(), outcome.player, m_catalogue, true));
            m_enrolled->setCurrentItem(item);
        } else {
            refreshEnrolledList();
        }
        m_host.playersChanged();
        closingRefresh();
        return;
    case Kind::HostAction:
        m_host.performPlayerAction(hostAction(outcome.action), outcome.player);
        m_entry->afterHostAction(outcome.action);
        refreshEnrolledList();
        closingRefresh();
        return;
    case Kind::Finished:
        closingRefresh();
        return;
    }
}

void PlayersWindow::closingRefresh()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    m_firstName->clear();
    m_lastName->clear();
    m_country->clear();
    refreshCounters();
    if (d.roundsCompleted() > 0) {
        m_freeCount->hide();
        m_freeLabel->hide();
        m_activeLabel->setText(m_catalogue.message(385));
    }
    if (isSanctioned()) {
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->clear();
    }
    if (header.useClanCodes == 1 || header.spreadCodes == 1 || d.roundStatus.nationalTeamFormat)
        m_code->clear();
    else if (header.ageModifiedSwiss == 1 || header.circuitSeededElimination)
        m_code->setText(QStringLiteral("0"));
    if (header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QStringLiteral("0"));
    if (isTeamEvent()) {
        int seat = EntryText::value(m_byes->text()) + 1;
        if (seat > header.teamSize) {
            seat = 1;
            m_code->setText(QString::number(EntryText::value(m_code->text()) + 1));
        }
        m_byes->setText(QString::number(seat));
    } else {
        m_byes->setText(QStringLiteral("0"));
    }
    m_host.playersChanged();
    if (d.roundsCompleted() > 0 || header.pairingOnEnrollment == 1) {
        m_playerNumber->clear();
        if (header.pairingOnEnrollment == 1)
            focusEntry();
        else
            focusScannerFirst();
        return;
    }
    if (mode() == Mode::Enroll)
        m_playerNumber->setText(QString::number(d.playerCount() + 1));
    else if (mode() == Mode::ChangeEnrolled)
        m_playerNumber->clear();
    if (m_enrollPreRegistered->isChecked()) {
        m_preRegistered->setFocus();
        return;
    }
    if (mode() == Mode::ChangeEnrolled && d.currentRound() == 0 && !isTeamEvent())
        selectMode(Mode::Enroll);
    focusEntry();
}

void PlayersWindow::refusedEntryReset()
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    if (d.roundsCompleted() > 0)
        m_playerNumber->clear();
    else if (header.pairingOnEnrollment != 1)
        m_playerNumber->setText(QString::number(d.playerCount() + 1));
    m_firstName->clear();
    m_lastName->clear();
    m_country->clear();
    if (isSanctioned()) {
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->clear();
    }
    if (!isTeamEvent()) {
        if (header.useClanCodes == 1 || header.spreadCodes == 1 || d.roundStatus.nationalTeamFormat)
            m_code->clear();
        else if (header.ageModifiedSwiss == 1 || header.circuitSeededElimination)
            m_code->setText(QStringLiteral("0"));
    } else if (EntryText::value(m_byes->text()) == 1) {
        m_code->clear();
    }
    if (header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QStringLiteral("0"));
    if (d.roundsCompleted() > 0)
        focusScannerFirst();
    else
        focusEntry();
}

// ---- Enrollment from pre-registrations ---------------------------------------------------------------------------

void PlayersWindow::enrollPreRegisteredPlayer()
{
    if (mode() != Mode::Enroll)
        return;
    QListWidgetItem *current = m_preRegistered->currentItem();
    if (!current)
        return;
    const EnrollmentOutcome outcome = m_enrollment->enrollHighlighted(itemNumber(current));
    TournamentData &d = data();
    switch (outcome.kind) {
    case EnrollmentOutcome::Kind::Stopped:
    case EnrollmentOutcome::Kind::EnrolledSelected:
        return;
    case EnrollmentOutcome::Kind::PinHeld:
        showEnrolledAtTop(outcome.player);
        return;
    case EnrollmentOutcome::Kind::EnrolledWithAwardedBye: {
        delete preRegisteredItem(outcome.preRegistration);
        auto *item =
            new SortedItem(RegistrationLines::awardedByeEnrolledLine(d, outcome.preRegistration, outcome.player),
                           outcome.preRegistration);
        m_enrolled->addItem(item);
        m_enrolled->clearSelection();
        m_enrolled->setCurrentItem(item);
        // The pre-registration keeps its reserved number: the list hides it from now on.
        refreshPreRegList();
        m_host.playersChanged();
        return;
    }
    case EnrollmentOutcome::Kind::Enrolled:
        break;
    }
    const int number = outcome.player;
    delete preRegisteredItem(outcome.preRegistration);
    if (m_preRegistered->count() == 0) {
        m_enrollPreRegistered->setChecked(false);
        m_enrollPreRegistered->hide();
    }
    addEnrolledLine(number, d.roundStatus.startPointsCarried == 0);
    if (QListWidgetItem *item = enrolledItem(number))
        m_enrolled->setCurrentItem(item);
    showPreRegisteredListChange(outcome.preRegisteredList);
    resetBoxesAfterEnrollment();
    if (d.header.useProFlag == 1 && !isTeamEvent())
        m_proFlag->setText(QStringLiteral("0"));
    refreshCounters();
    if (d.currentRound() == 0) {
        m_enrollPreRegistered->setVisible(m_preRegistered->count() > 0);
        if (m_preRegistered->count() == 0)
            m_enrollPreRegistered->setChecked(false);
    }
    m_host.playersChanged();
}

void PlayersWindow::enrollSelectedPreRegistrations()
{
    QList<QListWidgetItem *> selected;
    QList<int> lines;
    for (int row = 0; row < m_preRegistered->count(); ++row) {
        if (m_preRegistered->item(row)->isSelected()) {
            selected.append(m_preRegistered->item(row));
            lines.append(itemNumber(m_preRegistered->item(row)));
        }
    }
    const EnrollmentOutcome outcome = m_enrollment->enrollSelected(m_preRegistered->count(), lines);
    if (outcome.enrolledListRebuilt)
        refreshEnrolledList();
    if (outcome.kind != EnrollmentOutcome::Kind::EnrolledSelected)
        return;
    for (const int number : outcome.players)
        addEnrolledLine(number);
    for (QListWidgetItem *item : selected) {
        if (!outcome.failedPreRegistrations.contains(itemNumber(item)))
            delete item;
    }
    showPreRegisteredListChange(outcome.preRegisteredList);
    if (!outcome.failedPreRegistrations.isEmpty()) {
        m_preRegistered->clearSelection();
        for (const int line : outcome.failedLines) {
            if (QListWidgetItem *item = preRegisteredItem(line))
                item->setSelected(true);
        }
    }
    resetBoxesAfterEnrollment();
    refreshCounters();
    if (m_preRegistered->count() > 0) {
        m_enrollPreRegistered->show();
        m_preRegistered->scrollToTop();
    } else {
        m_enrollPreRegistered->setChecked(false);
        m_enrollPreRegistered->hide();
    }
    m_host.playersChanged();
}

void PlayersWindow::resetBoxesAfterEnrollment()
{
    m_playerNumber->setText(QString::number(data().playerCount() + 1));
    if (isSanctioned()) {
        const QSignalBlocker block(m_membershipNumber);
        m_membershipNumber->clear();
    }
    m_firstName->clear();
    m_lastName->clear();
    if (!m_code->isHidden())
        m_code->clear();
}

// ---- Keys, mouse and closing -------------------------------------------------------------------------------------

void PlayersWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_host.showInfo(m_catalogue.message(234));
        return;
    }
    FormBase::keyPressEvent(event);
}

bool PlayersWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && key->text() == QLatin1String("\"")) {
            // A typed double quote would break the quoted file values.
            edit->insert(QStringLiteral("'"));
            return true;
        }
        if (edit == m_membershipNumber && key->key() == Qt::Key_Delete) {
            m_membershipNumber->clear();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_enrolled->viewport() && mouse->button() == Qt::RightButton) {
            if (QListWidgetItem *item = m_enrolled->itemAt(mouse->position().toPoint()))
                m_enrolled->setCurrentItem(item);
            showPlayerDataFromList();
            return true;
        }
        if (watched == m_preRegistered->viewport() && mouse->button() == Qt::RightButton) {
            deletePreRegistrations();
            return true;
        }
        if ((watched == m_firstName || watched == m_lastName) && mouse->button() == Qt::RightButton) {
            showPlayerDataFromName(static_cast<QLineEdit *>(watched));
            return true;
        }
        if (watched == m_code && data().header.ageModifiedSwiss == 1) {
            int value = EntryText::value(m_code->text()) + (mouse->button() == Qt::RightButton ? -1 : 1);
            value = value > 9 ? 0 : value < 0 ? 9 : value;
            m_code->setText(QString::number(value));
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return FormBase::eventFilter(watched, event);
        const TournamentHeader &header = data().header;
        if (watched == m_proFlag) {
            m_proFlag->setText(EntryText::value(m_proFlag->text()) == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (watched == m_byes && !header.singleElimination) {
            int value = EntryText::value(m_byes->text());
            if (isTeamEvent()) {
                const int size = header.teamSize < 1 ? 3 : header.teamSize;
                value = value + 1 > size ? 1 : value + 1;
            } else {
                value = value < 3 ? value + 1 : 0;
            }
            m_byes->setText(QString::number(value));
        } else if (watched == m_code && header.ageModifiedSwiss != 1 && header.useClanCodes != 1) {
            m_code->clear();
        } else if (watched == m_membershipNumber && isScannerOn()) {
            m_membershipNumber->clear();
            m_scannerProtocol->clearPending();
        }
    }
    return FormBase::eventFilter(watched, event);
}

void PlayersWindow::closeEvent(QCloseEvent *event)
{
    TournamentData &d = data();
    if (!m_closedByProgram && event->spontaneous() && d.roundsCompleted() >= 1 &&
        (!m_firstName->text().isEmpty() || !m_lastName->text().isEmpty())) {
        m_prompter.beep();
        const auto answer =
            m_prompter.message(709, m_catalogue.message(709), Prompter::Icon::Question, Prompter::Buttons::OkCancel);
        if (answer != Prompter::Answer::Ok) {
            event->ignore();
            return;
        }
    }
    if (d.playerCount() > 0) {
        const Status saved = m_session.files().savePlayers(d);
        if (!saved.ok())
            showFailure(saved.failure());
    }
    const Status header = m_session.files().saveHeader(d);
    if (!header.ok())
        showFailure(header.failure());
    if (d.currentRound() == 0 && d.header.pairingOnEnrollment != 1 && !isTeamEvent() && m_loaded)
        rewritePreRegistrationList();
    if (d.header.useClanCodes == 1)
        m_host.closeClanCodes();
    m_host.playersChanged();
    m_host.refreshStatusPanel();
    FormBase::closeEvent(event);
}

} // namespace scv
