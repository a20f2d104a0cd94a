#include "windows/registration/TeamManagementWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "registration/TeamRegistration.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/registration/NewTeamWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace scv {

namespace {

int itemNumber(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void fillList(QListWidget *list, const QList<TeamRegistration::Line> &lines)
{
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

void TeamManagementWindow::report(const Status &status)
{
    if (!status.ok())
        m_prompter.message(status.failure().messageNumber, status.failure().detail);
}

TeamManagementWindow::TeamManagementWindow(TournamentSession &session, const MessageCatalogue &catalogue,
                                           Prompter &prompter, MembershipLookup *lookup, QWidget *parent)
    : FormBase(parent), m_session(session), m_catalogue(catalogue), m_prompter(prompter), m_lookup(lookup),
      m_teams(std::make_unique<TeamRegistration>(session.mutableData(), session.files(), session.context().codec))
{
    setObjectName(QStringLiteral("frmTeam3"));
    setWindowTitle(m_session.context().language > 1 ? m_catalogue.message(794) : QStringLiteral("Team Management"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    const QString country = m_session.context().localSettings.defaultCountry().trimmed();
    if (country.size() > 1)
        m_defaultCountry->setText(country);
    m_seat->setText(QStringLiteral("A"));
    activate();
}

TeamManagementWindow::~TeamManagementWindow()
{
    delete m_newTeam.data();
}

void TeamManagementWindow::buildControls()
{
    auto *grid = new QGridLayout(this);
    auto list = [this](const char *name, int help) {
        auto *l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setToolTip(displayText(m_catalogue.message(help)));
        return l;
    };
    m_freePlayers = list("List2", 627);
    m_freePlayers->setSortingEnabled(true);
    m_teamList = list("List1", 51);
    m_preRegList = list("List3", 367);
    grid->addWidget(m_freePlayers, 0, 0, 4, 2);
    grid->addWidget(m_teamList, 4, 0, 8, 2);
    grid->addWidget(m_preRegList, 0, 4, 12, 2);

    // In any language but English the labels and buttons take catalogue texts.
    const bool translated = m_session.context().language > 1;
    const auto designed = [this, translated](const char *english, int message) {
        return translated ? m_catalogue.message(message) : QString::fromLatin1(english);
    };
    int row = 0;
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
    // Kept on purpose: in Japanese the first-name box is labelled with the
    // family-name word and the last-name box with the given-name word, so the
    // family name typed first leads the display name.
    m_firstName = box("Text2", designed("First Name", 980), 28);
    m_lastName = box("Text3", designed("Last Name", 979), 28);
    m_team = box("Text4", designed("Team", 780), 5);
    m_seat = box("Text5", designed("Seed ", 1273), 1);
    m_seat->setReadOnly(true);
    m_teamName = box("Text6", designed("Team Name", 722), 28);
    m_sponsor = box("Text7", designed("Sponsor", 1296), 30);
    m_city = box("Text8", designed("City", 1297), 30);
    m_state = box("Text9", designed("State", 1298), 30);
    m_country = box("Text10", designed("Country Code", 614), 3);
    m_defaultCountry = box("Text16", designed("Default Country Code", 1408), 3);
    m_playerNumber = box("Text12", designed("Player #", 157), 4);
    m_playerNumber->setReadOnly(true);
    m_proFlag = box("Text17", designed("Pro Flag", 1663), 1);
    m_activeOnly =
        new QCheckBox(translated ? m_catalogue.message(951).trimmed() : QStringLiteral("Active Teams only"), this);
    m_activeOnly->setObjectName(QStringLiteral("Check2"));
    grid->addWidget(m_activeOnly, row++, 2, 1, 2);

    auto button = [this](const char *name, const QString &caption, int tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (tip)
            b->setToolTip(m_catalogue.message(tip));
        return b;
    };
    m_enter = button("Command3", designed("Enter", 655), 0);
    m_saveAndExit = button("Command5", designed("&Save and Exit", 668), 1301);
    m_enrollTeam = button("Command11", designed("&Enroll Team", 1299), 1740);
    m_addNewTeam = button("Command16", designed("&Add New Team", 1454), 1738);
    grid->addWidget(m_enter, 12, 0);
    grid->addWidget(m_saveAndExit, 12, 1);
    grid->addWidget(m_enrollTeam, 12, 4);
    grid->addWidget(m_addNewTeam, 12, 5);
    setDefaultButton(m_enter);
    setExitButton(m_saveAndExit);

    connect(m_saveAndExit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_enter, &QPushButton::clicked, this, &TeamManagementWindow::enterTeamPlayer);
    connect(m_enrollTeam, &QPushButton::clicked, this, &TeamManagementWindow::enrollTeam);
    connect(m_addNewTeam, &QPushButton::clicked, this, &TeamManagementWindow::addNewTeam);
    connect(m_activeOnly, &QCheckBox::toggled, this, &TeamManagementWindow::listTeams);
    connect(m_preRegList, &QListWidget::itemDoubleClicked, this, &TeamManagementWindow::preRegisteredDoubleClicked);
    connect(m_teamList, &QListWidget::itemClicked, this, [this] { m_selectedList = 1; });
    connect(m_preRegList, &QListWidget::itemClicked, this, [this] { m_selectedList = 3; });
}

void TeamManagementWindow::activate()
{
    const TournamentData &tournament = m_session.data();
    listTeams();
    listFreePlayers();
    const bool beforePairing = tournament.currentRound() == 0 && tournament.roundStatus.nationalTeamFormat == 0;
    if (beforePairing) {
        if (tournament.preRegisteredTeams.isEmpty())
            m_session.files().readPreRegisteredTeams(m_session.mutableData());
        fillPreRegisteredList();
    } else {
        m_preRegList->clear();
    }
    m_preRegList->setVisible(beforePairing);
    for (QPushButton *b : {m_enrollTeam, m_addNewTeam}) {
        b->setVisible(beforePairing);
        b->setEnabled(beforePairing);
    }
    m_pin->setReadOnly(tournament.header.sanctioned != 1);
    m_proFlag->setVisible(tournament.header.useProFlag == 1);
}

void TeamManagementWindow::clearEntryFields()
{
    for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_teamName, m_sponsor, m_city, m_state})
        e->clear();
    if (m_session.data().header.useProFlag == 1)
        m_proFlag->setText(QStringLiteral("0"));
}

void TeamManagementWindow::listTeams()
{
    clearEntryFields();
    report(m_teams->rebuildSeats());
    fillList(m_teamList, m_teams->teamLines(m_catalogue, m_activeOnly->isChecked()));
}

void TeamManagementWindow::listFreePlayers()
{
    fillList(m_freePlayers, m_teams->freePlayerLines());
}

void TeamManagementWindow::fillPreRegisteredList()
{
    if (m_session.data().currentRound() > 0) {
        m_preRegList->clear();
        return;
    }
    fillList(m_preRegList, m_teams->preRegisteredLines());
    if (m_preRegList->count() > 0)
        m_preRegList->scrollToBottom();
}

void TeamManagementWindow::preRegisteredDoubleClicked()
{
    m_playerNumber->clear();
    m_selectedLine = m_preRegList->currentRow();
    m_selectedList = 3;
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
            m_playerNumber->setText(QStringLiteral("0"));
            return;
        }
        const PreRegisteredTeam &team = tournament.preRegisteredTeams[t];
        m_team->setText(QString::number(t));
        m_teamName->setText(QString(team.name).remove(QRegularExpression(QStringLiteral("^ +"))));
        m_sponsor->setText(team.sponsor);
        m_city->setText(team.city);
        m_state->setText(team.state);
        m_country->setText(team.country);
        for (QLineEdit *e : {m_pin, m_firstName, m_lastName})
            e->clear();
        if (tournament.header.useProFlag == 1)
            m_proFlag->setText(team.proFlag.toString());
        return;
    }
    // A member line: its seat letter tells how far above the team's name is.
    if (tournament.currentRound() > 0) {
        m_prompter.beep();
        return;
    }
    const int seat = QStringLiteral("ABC").indexOf(item->text().mid(1, 1)) + 1;
    const int headerRow = m_selectedLine - seat;
    if (seat < 1 || headerRow < 0) {
        clearEntryFields();
        return;
    }
    const int t = itemNumber(m_preRegList->item(headerRow));
    if (!tournament.preRegisteredTeams.contains(t))
        return;
    const PreRegisteredMember &member = tournament.preRegisteredTeams[t].members[seat - 1];
    m_team->setText(QString::number(t));
    const double pin = member.membershipNumber.toNumber();
    const bool showPin = pin != 0 && pin != 1 && (seat > 1 || tournament.header.sanctioned == 1);
    m_pin->setText(showPin ? member.membershipNumber.toString() : QString());
    m_firstName->setText(member.firstName);
    m_lastName->setText(member.lastName);
    m_seat->setText(item->text().mid(1, 1));
    for (QLineEdit *e : {m_teamName, m_sponsor, m_city, m_state, m_country})
        e->clear();
    (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
}

void TeamManagementWindow::enrollTeam()
{
    const TournamentData &tournament = m_session.data();
    if (tournament.roundsCompleted() < tournament.currentRound() || m_preRegList->count() == 0) {
        m_prompter.beep();
        return;
    }
    if (m_selectedList != 3)
        return;
    const QListWidgetItem *item = m_preRegList->item(m_selectedLine);
    if (!item)
        return;
    const int index = itemNumber(item);
    if (item->text().startsWith(QLatin1Char(' ')) || index == 0 || m_teamName->text().size() < 2) {
        m_prompter.message(52, m_catalogue.message(52), Prompter::Icon::Information);
        return;
    }
    const Result<TeamEnrollment> enrolled = m_teams->enrollPreRegisteredTeam(index, m_defaultCountry->text());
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
    if (tournament.teams.contains(outcome.teamNumber))
        m_country->setText(tournament.teams[outcome.teamNumber].country);

    listTeams();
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
    m_selectedLine = -1;
    m_session.refreshStatus();
}

void TeamManagementWindow::enterTeamPlayer()
{
    if (m_selectedList == 3 && m_session.data().currentRound() == 0 && m_preRegList->count() > 0) {
        const QListWidgetItem *item = m_preRegList->item(m_selectedLine);
        if (item && item->text().startsWith(QLatin1Char(' ')))
            enterPreRegisteredMember();
    }
}

void TeamManagementWindow::enterPreRegisteredMember()
{
    const QString line = m_preRegList->item(m_selectedLine)->text();
    // An empty member line moves on to the next seat once it is filled.
    const bool advance = line.mid(4, 1) == QLatin1String(" ") || line.size() <= 4;
    const TeamEntryRefusal refusal = m_teams->checkMember(m_pin->text(), m_firstName->text(), m_lastName->text());
    if (refusal.isRefused()) {
        if (refusal.beep)
            m_prompter.beep();
        if (refusal.message == 1002)
            m_prompter.message(1002,
                               m_teams->players().pinHolderText(refusal.pinHolder, m_catalogue.message(1002),
                                                                m_catalogue.message(780), true),
                               Prompter::Icon::Exclamation);
        else if (refusal.message != 0)
            m_prompter.message(refusal.message, m_catalogue.message(refusal.message), Prompter::Icon::Exclamation);
        using Field = TeamEntryRefusal::Field;
        (refusal.field == Field::FirstName  ? m_firstName
         : refusal.field == Field::LastName ? m_lastName
                                            : m_pin)
            ->setFocus();
        return;
    }
    const int seat = QStringLiteral("ABC").indexOf(line.mid(1, 1)) + 1;
    if (seat < 1 || m_selectedLine - seat < 0)
        return;
    const int index = itemNumber(m_preRegList->item(m_selectedLine - seat));
    if (index <= 0)
        return;
    const Status saved =
        m_teams->setPreRegisteredMember(index, seat, m_pin->text(), m_firstName->text(), m_lastName->text());
    report(saved);
    if (!saved.ok())
        return;
    fillPreRegisteredList();
    const QListWidgetItem *next = m_preRegList->item(m_selectedLine + 1);
    if (advance && next && next->text().startsWith(QLatin1Char(' ')) && itemNumber(next) == 0) {
        ++m_selectedLine;
        m_seat->setText(next->text().mid(1, 1));
    }
    m_preRegList->setCurrentRow(m_selectedLine);
    for (QLineEdit *e : {m_pin, m_firstName, m_lastName})
        e->clear();
    m_playerNumber->setText(QStringLiteral("0"));
    (m_session.data().header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
}

void TeamManagementWindow::addNewTeam()
{
    // A form closed a moment ago is on its way out: a new one replaces it.
    if (!m_newTeam || m_newTeam->isHidden()) {
        m_newTeam = new NewTeamWindow(
            *m_teams, m_catalogue, m_prompter, m_lookup,
            [this](int index, bool enroll) { newTeamStored(index, enroll); }, this);
        m_newTeam->setWindowFlag(Qt::Window);
        const TournamentData &tournament = m_session.data();
        m_newTeam->setProFlagShown(tournament.header.useProFlag == 1);
        const QString country = tournament.header.country.trimmed().isEmpty()
                                    ? m_session.context().localSettings.defaultCountry().trimmed()
                                    : tournament.header.country.trimmed();
        m_newTeam->setDefaultCountry(country);
    }
    m_newTeam->show();
    m_newTeam->activateWindow();
}

void TeamManagementWindow::newTeamStored(int index, bool enroll)
{
    fillPreRegisteredList();
    if (!enroll)
        return;
    // The new team's name line, loaded as a double-click would, then enrolled.
    for (int row = 0; row < m_preRegList->count(); ++row) {
        QListWidgetItem *item = m_preRegList->item(row);
        if (itemNumber(item) == index && !item->text().startsWith(QLatin1Char(' '))) {
            m_preRegList->setCurrentRow(row);
            preRegisteredDoubleClicked();
            m_enrollTeam->click();
            return;
        }
    }
}

void TeamManagementWindow::closeEvent(QCloseEvent *event)
{
    TournamentData &tournament = m_session.mutableData();
    if (tournament.currentRound() == 0)
        report(m_session.savePreRegisteredTeams());
    if (m_freePlayers->count() > 0 && m_prompter.message(905, m_catalogue.message(905), Prompter::Icon::Question,
                                                         Prompter::Buttons::OkCancel) != Prompter::Answer::Ok) {
        event->ignore();
        return;
    }
    bool incomplete = false;
    for (const TeamRecord &team : tournament.teams)
        incomplete =
            incomplete || team.seatA == 0 || team.seatB == 0 || (tournament.header.teamSize == 3 && team.seatC == 0);
    if (incomplete && m_prompter.message(723, m_catalogue.message(723), Prompter::Icon::Question,
                                         Prompter::Buttons::OkCancel) != Prompter::Answer::Ok) {
        event->ignore();
        return;
    }
    report(m_session.saveTeams());
    report(m_session.savePlayers());
    if (m_newTeam)
        m_newTeam->close();
    FormBase::closeEvent(event);
}

} // namespace scv
