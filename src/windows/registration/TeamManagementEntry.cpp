// The team window's Enter: what the boxes hold stored into the record the
// organiser chose (a free player, a player in a seat, team data, a member of
// a pre-registered team), and the refusals shown.

#include "catalogue/MessageCatalogue.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationMessages.h"
#include "registration/TeamRegistration.h"
#include "registration/TeamRoster.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace scv {

namespace {

int itemNumber(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace

void TeamManagementWindow::enterTeamPlayer()
{
    if (m_free->isChecked()) {
        enterFreePlayer();
        return;
    }
    if (m_selectedList == 1) {
        const QListWidgetItem *item = m_teamList->item(m_selectedLine);
        if (!item)
            return;
        if (item->text().startsWith(QLatin1Char(' ')))
            enterSeatPlayer();
        else
            enterTeamData(false);
        return;
    }
    if (m_selectedList == 3 && m_session.data().currentRound() == 0 && m_preRegList->count() > 0) {
        const QListWidgetItem *item = m_preRegList->item(m_selectedLine);
        if (!item)
            return;
        if (item->text().startsWith(QLatin1Char(' ')))
            enterPreRegisteredMember();
        else
            enterTeamData(true);
    }
}

void TeamManagementWindow::enterFreePlayer()
{
    const Result<RosterOutcome> entered =
        m_roster->enterFreePlayer(m_pin->text(), m_firstName->text(), m_lastName->text());
    if (!entered.ok()) {
        report(entered.failure());
        return;
    }
    if (entered.value().refused()) {
        refuse(entered.value(), true);
        return;
    }
    listFreePlayers();
    m_free->setChecked(false);
    m_playerNumber->setText(QStringLiteral("0"));
    setScrollValue(0);
    clearEntryFields();
}

void TeamManagementWindow::enterTeamData(bool preRegistered)
{
    m_pin->setText(m_pin->text().trimmed());
    if (m_teamName->text().trimmed().size() < 2) {
        m_teamName->setFocus();
        return;
    }
    // An empty sponsor or city is confirmed by a second Enter: the first
    // fills the placeholder and moves on.
    const bool translated = preRegistered;
    const auto placeholder = [this, translated](const char *english, int message) {
        return translated ? QStringLiteral("** ") + m_catalogue.message(message) + QStringLiteral(" **")
                          : QString::fromLatin1(english);
    };
    if (m_sponsor->text().isEmpty()) {
        m_sponsor->setText(placeholder("** Sponsor **", 1296));
        m_city->setFocus();
        return;
    }
    if (m_city->text().isEmpty()) {
        m_city->setText(placeholder("** City **", 1297));
        m_state->setFocus();
        return;
    }
    if (m_state->text().isEmpty())
        m_state->setText(placeholder("** State **", 1298));
    QListWidget *list = preRegistered ? m_preRegList : m_teamList;
    const int number = itemNumber(list->item(m_selectedLine));
    const TeamDataEntry entry{m_teamName->text(),
                              m_sponsor->text(),
                              m_city->text(),
                              m_state->text(),
                              m_country->text(),
                              m_proFlag->text(),
                              changedSincePick(preRegistered ? Picked::PreRegisteredTeam : Picked::Team, number)};
    const Result<RosterOutcome> stored =
        preRegistered ? m_roster->storePreRegisteredTeamData(number, entry, m_defaultCountry->text())
                      : m_roster->storeTeamData(number, entry, m_defaultCountry->text());
    if (!stored.ok()) {
        report(stored.failure());
        return;
    }
    if (stored.value().refused()) {
        refuse(stored.value());
        return;
    }
    if (preRegistered)
        clearEntryFields();
    if (listsTeams())
        chooseListing(false);
    else if (preRegistered)
        fillPreRegisteredList();
    else
        listTeams();
    for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_playerSearchBox, m_teamSearchBox})
        e->clear();
    m_playerNumber->setText(QStringLiteral("0"));
    m_selectedLine = rowOf(list, number, true);
    selectLine(list, m_selectedLine, true);
}

void TeamManagementWindow::enterSeatPlayer()
{
    const TournamentData &tournament = m_session.data();
    m_pin->setText(m_pin->text().trimmed());
    const int player = m_playerNumber->text().toInt();
    const int seat = m_seat->text().size() == 1 ? QStringLiteral("ABC").indexOf(m_seat->text()) + 1 : 0;
    const Result<RosterOutcome> seated =
        m_roster->seatPlayer(player, m_team->text().toInt(), seat, m_pin->text(), m_firstName->text(),
                             m_lastName->text(), m_pinFromRecord, changedSincePick(Picked::SeatedPlayer, player));
    if (!seated.ok()) {
        report(seated.failure());
        return;
    }
    const RosterOutcome &outcome = seated.value();
    if (outcome.refused()) {
        if (outcome.field == RosterOutcome::Field::Seat && outcome.number != 0 && player <= tournament.playerCount()) {
            // Another player holds the seat: the edited player's data go.
            for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_playerSearchBox, m_teamSearchBox})
                e->clear();
            m_playerNumber->setText(QStringLiteral("0"));
        }
        refuse(outcome);
        return;
    }
    const int size = tournament.header.teamSize == 3 ? 3 : 2;
    m_seat->setText(QString(QLatin1Char(char('A' + (seat < size ? seat : 0)))));
    for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_playerSearchBox, m_teamSearchBox})
        e->clear();
    m_playerNumber->setText(QStringLiteral("0"));
    const int chosen = m_selectedLine;
    listTeams();
    listFreePlayers();
    if (tournament.currentRound() == 0) {
        const QListWidgetItem *next = m_teamList->item(chosen + 1);
        if (next && next->text().startsWith(QLatin1Char(' ')) && itemNumber(next) == 0 &&
            next->text().mid(2, 1) == QLatin1String(" ")) {
            m_playerNumber->setText(QString::number(tournament.playerCount() + 1));
            m_pinFromRecord = false;
        }
    }
    selectLine(m_teamList, chosen, false);
    (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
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
        if (!refusal.unstorable.isEmpty())
            m_prompter.message(0, RegistrationMessages::cannotStoreText(m_catalogue, refusal.unstorable),
                               Prompter::Icon::Exclamation);
        else if (refusal.message == 1002)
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

void TeamManagementWindow::refuse(const RosterOutcome &outcome, bool informationIcon)
{
    using Field = RosterOutcome::Field;
    if (outcome.beep)
        m_prompter.beep();
    if (!outcome.unstorable.isEmpty())
        m_prompter.message(0, RegistrationMessages::cannotStoreText(m_catalogue, outcome.unstorable),
                           Prompter::Icon::Exclamation);
    else if (outcome.message == 1002)
        m_prompter.message(
            1002, m_players->pinHolderText(outcome.number, m_catalogue.message(1002), m_catalogue.message(780), true),
            Prompter::Icon::Exclamation);
    else if (outcome.message != 0)
        m_prompter.message(outcome.message, m_catalogue.message(outcome.message),
                           informationIcon ? Prompter::Icon::Information : Prompter::Icon::Exclamation);
    QLineEdit *box = nullptr;
    switch (outcome.field) {
    case Field::Pin:
        box = m_pin;
        break;
    case Field::FirstName:
        box = m_firstName;
        break;
    case Field::LastName:
        box = m_lastName;
        break;
    case Field::TeamName:
        box = m_teamName;
        break;
    case Field::Sponsor:
        box = m_sponsor;
        break;
    case Field::City:
        box = m_city;
        break;
    case Field::State:
        box = m_state;
        break;
    case Field::Country:
        box = m_country;
        break;
    case Field::Team:
        box = m_team;
        break;
    case Field::Seat:
        box = m_seat;
        break;
    case Field::PlayerNumber:
        box = m_playerNumber;
        break;
    default:
        break;
    }
    if (box) {
        box->setFocus();
        // The text the files cannot hold stands selected, to be typed over.
        if (!outcome.unstorable.isEmpty())
            box->selectAll();
    }
}

} // namespace scv
