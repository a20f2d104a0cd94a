// The team window's Enter: what the boxes hold stored into the record the
// organiser chose (a free player, a player in a seat, team data, a member of
// a pre-registered team), and the refusals shown.

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "common/UnsavableWork.h"
#include "registration/PlayerRegistration.h"
#include "registration/RegistrationMessages.h"
#include "registration/TeamRegistration.h"
#include "registration/TeamRoster.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/SavedMeanwhileQuestion.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <tuple>
#include <QPushButton>

namespace scv {

namespace {

int itemNumber(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace

bool TeamManagementWindow::enterTeamPlayer()
{
    if (m_free->isChecked())
        return enterFreePlayer();
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    const TournamentData &tournament = m_session.data();
    // A new player typed for an empty seat of a team another window deleted
    // meanwhile reaches no one: said in words, the typing kept.
    if (seatTeamGone()) {
        if (!holdsTypedNames())
            return true;
        m_prompter.beep();
        m_prompter.message(0,
                           UnsavableWork::seatTeamDeleted(m_chosenSeat.team.name.trimmed(), m_chosenSeat.seat,
                                                          QString(m_free->text()).remove(QLatin1Char('&')), japanese),
                           Prompter::Icon::Exclamation);
        (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
        return false;
    }
    // Typed for a pre-registered team, or a member of one, once another
    // window paired round 1: pre-registered teams take nothing more.
    if (preRegisteredTypingOvertaken()) {
        QString lateEntry = m_lateEntry->text();
        lateEntry.remove(QLatin1Char('&'));
        const QString team = m_picked == Picked::PreRegisteredTeam ? m_pick.name : m_chosenMember.team.name;
        m_prompter.beep();
        m_prompter.message(0, OvertakenWork::newTeamAfterPairing(team.trimmed(), lateEntry.trimmed(), japanese),
                           Prompter::Icon::Exclamation);
        (m_picked == Picked::PreRegisteredTeam ? m_teamName
         : tournament.header.sanctioned == 1   ? m_pin
                                               : m_firstName)
            ->setFocus();
        return false;
    }
    // A record picked from the list chosen is entered into wherever it
    // stands now; gone, nothing is written and the window says so.
    const int pickList = m_picked == Picked::PreRegisteredTeam ? 3 : 1;
    if (m_picked != Picked::None && m_selectedList == pickList &&
        (m_picked != Picked::PreRegisteredTeam || m_session.data().currentRound() == 0)) {
        if (!pickStandsNow())
            return false;
        if (m_picked == Picked::SeatedPlayer)
            return enterSeatPlayer();
        return enterTeamData(m_picked == Picked::PreRegisteredTeam);
    }
    if (m_selectedList == 1) {
        const QListWidgetItem *item = m_teamList->item(m_selectedLine);
        if (!item)
            return true;
        if (item->text().startsWith(QLatin1Char(' ')))
            return enterSeatPlayer();
        return enterTeamData(false);
    }
    if (m_selectedList == 3 && m_session.data().currentRound() == 0 && m_preRegList->count() > 0) {
        // A member line chosen is entered into its team, wherever it stands now.
        if (!m_chosenMember.team.isEmpty() && listsTeams())
            return enterPreRegisteredMember();
        const QListWidgetItem *item = m_preRegList->item(m_selectedLine);
        if (!item)
            return true;
        if (item->text().startsWith(QLatin1Char(' ')))
            return enterPreRegisteredMember();
        return enterTeamData(true);
    }
    return true;
}

bool TeamManagementWindow::pickStandsNow()
{
    const TournamentData &tournament = m_session.data();
    const int now = m_pick.numberNow(tournament);
    if (!pickIsGone(now)) {
        if (now != m_pickedRecord)
            followPick();
        return true;
    }
    RegistrationMessages(m_prompter, m_catalogue).entrantGone(m_pick.name);
    // What was typed stays to be read; it reaches nobody now, nor does the
    // line it was typed from.
    dropPick();
    m_selectedLine = -1;
    holdNoPlayer();
    (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
    return false;
}

bool TeamManagementWindow::enterFreePlayer()
{
    const Result<RosterOutcome> entered =
        m_roster->enterFreePlayer(m_pin->text(), m_firstName->text(), m_lastName->text());
    if (!entered.ok()) {
        report(entered.failure());
        return false;
    }
    if (entered.value().refused()) {
        refuse(entered.value(), true);
        return false;
    }
    listFreePlayers();
    m_free->setChecked(false);
    holdNoPlayer();
    setScrollValue(0);
    clearEntryFields();
    return true;
}

bool TeamManagementWindow::enterTeamData(bool preRegistered)
{
    // What another window saved of the team after it was typed here is not
    // replaced without a word: the organiser chooses.
    const Picked pickedKind = preRegistered ? Picked::PreRegisteredTeam : Picked::Team;
    if (m_picked == pickedKind && !settlePickSavedMeanwhile(pickedKind, m_pickedRecord))
        return false;
    m_pin->setText(m_pin->text().trimmed());
    if (m_teamName->text().trimmed().size() < 2) {
        RosterOutcome shortName;
        shortName.field = RosterOutcome::Field::TeamName;
        refuse(shortName);
        return false;
    }
    // An empty sponsor or city is confirmed by a second Enter: the first
    // fills the placeholder and moves on. A closing's OK is that
    // confirmation: every placeholder is filled and the data stored.
    const bool translated = preRegistered;
    const auto placeholder = [this, translated](const char *english, int message) {
        return translated ? QStringLiteral("** ") + m_catalogue.message(message) + QStringLiteral(" **")
                          : QString::fromLatin1(english);
    };
    if (m_sponsor->text().isEmpty()) {
        m_sponsor->setText(placeholder("** Sponsor **", 1296));
        if (!m_enteringAtClosing) {
            m_city->setFocus();
            return false;
        }
    }
    if (m_city->text().isEmpty()) {
        m_city->setText(placeholder("** City **", 1297));
        if (!m_enteringAtClosing) {
            m_state->setFocus();
            return false;
        }
    }
    if (m_state->text().isEmpty())
        m_state->setText(placeholder("** State **", 1298));
    QListWidget *list = preRegistered ? m_preRegList : m_teamList;
    const Picked kind = preRegistered ? Picked::PreRegisteredTeam : Picked::Team;
    const int number = m_picked == kind ? m_pickedRecord : itemNumber(list->item(m_selectedLine));
    const TeamDataEntry entry{m_teamName->text(),
                              m_sponsor->text(),
                              m_city->text(),
                              m_state->text(),
                              m_country->text(),
                              m_proFlag->text(),
                              changedSincePick(kind, number)};
    const Result<RosterOutcome> stored =
        preRegistered ? m_roster->storePreRegisteredTeamData(number, entry, m_defaultCountry->text())
                      : m_roster->storeTeamData(number, entry, m_defaultCountry->text());
    if (!stored.ok()) {
        report(stored.failure());
        return false;
    }
    if (stored.value().refused()) {
        refuse(stored.value());
        return false;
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
    holdNoPlayer();
    m_selectedLine = rowOf(list, number, true);
    selectLine(list, m_selectedLine, true);
    return true;
}

bool TeamManagementWindow::enterSeatPlayer()
{
    const TournamentData &tournament = m_session.data();
    // What another window saved of the player after it was typed here is
    // not replaced without a word: the organiser chooses.
    if (m_picked == Picked::SeatedPlayer && !settlePickSavedMeanwhile(Picked::SeatedPlayer, m_pickedRecord))
        return false;
    m_pin->setText(m_pin->text().trimmed());
    // The player picked, by his number now; else the one the boxes were
    // filled for, by who he is (a new player takes the next record at
    // Enter, whatever number the box showed), into the team held for the
    // seat, by who it is, while the team box shows it.
    int player = m_pickedRecord;
    int team = m_team->text().toInt();
    if (m_picked != Picked::SeatedPlayer) {
        const std::optional<std::pair<int, int>> now = seatEntryNow();
        if (!now)
            return false;
        std::tie(player, team) = *now;
    }
    const int seat = m_seat->text().size() == 1 ? QStringLiteral("ABC").indexOf(m_seat->text()) + 1 : 0;
    const Result<RosterOutcome> seated =
        m_roster->seatPlayer(player, team, seat, m_pin->text(), m_firstName->text(), m_lastName->text(),
                             m_pinFromRecord, changedSincePick(Picked::SeatedPlayer, player));
    if (!seated.ok()) {
        report(seated.failure());
        return false;
    }
    const RosterOutcome &outcome = seated.value();
    if (outcome.refused()) {
        if (outcome.field == RosterOutcome::Field::Seat && outcome.number != 0 && player <= tournament.playerCount()) {
            // Another player holds the seat: the edited player's data go.
            for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_playerSearchBox, m_teamSearchBox})
                e->clear();
            holdNoPlayer();
        }
        refuse(outcome);
        return false;
    }
    const int size = tournament.header.teamSize == 3 ? 3 : 2;
    m_seat->setText(QString(QLatin1Char(char('A' + (seat < size ? seat : 0)))));
    for (QLineEdit *e : {m_pin, m_firstName, m_lastName, m_playerSearchBox, m_teamSearchBox})
        e->clear();
    holdNoPlayer();
    const int chosen = m_selectedLine;
    listTeams();
    listFreePlayers();
    if (tournament.currentRound() == 0) {
        const QListWidgetItem *next = m_teamList->item(chosen + 1);
        if (next && next->text().startsWith(QLatin1Char(' ')) && itemNumber(next) == 0 &&
            next->text().mid(2, 1) == QLatin1String(" ")) {
            // The next seat of the same team, for a new player.
            m_team->setText(QString::number(team));
            holdSeatTeam(team);
            holdNewPlayer();
            m_pinFromRecord = false;
            chooseEmptySeat(chosen + 1);
        }
    }
    selectLine(m_teamList, chosen, false);
    (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
    return true;
}

bool TeamManagementWindow::enterPreRegisteredMember()
{
    // The member line chosen, held by its team's identity: typed for a team
    // another window removed meanwhile, it reaches no one (told), however
    // the lines read now.
    const TournamentData &tournament = m_session.data();
    const int index = m_chosenMember.team.numberNow(tournament);
    const int seat = m_chosenMember.seat;
    const int row = chosenMemberRow();
    if (index <= 0 || row < 0) {
        RegistrationMessages(m_prompter, m_catalogue).entrantGone(m_chosenMember.team.name);
        m_chosenMember = ChosenMember();
        m_selectedLine = -1;
        (tournament.header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
        return false;
    }
    m_selectedLine = row;
    const QString line = m_preRegList->item(row)->text();
    // An empty member line moves on to the next seat once it is filled.
    const bool advance = line.mid(4, 1) == QLatin1String(" ") || line.size() <= 4;
    const TeamEntryRefusal refusal = m_teams->checkMember(m_pin->text(), m_firstName->text(), m_lastName->text());
    if (refusal.isRefused()) {
        RosterOutcome refused;
        refused.message = refusal.message;
        refused.beep = refusal.beep;
        refused.field = refusal.field == RosterOutcome::Field::None ? RosterOutcome::Field::Pin : refusal.field;
        refused.number = refusal.pinHolder;
        refused.unstorable = refusal.unstorable;
        refuse(refused);
        return false;
    }
    const Status saved =
        m_teams->setPreRegisteredMember(index, seat, m_pin->text(), m_firstName->text(), m_lastName->text());
    report(saved);
    if (!saved.ok())
        return false;
    fillPreRegisteredList();
    m_selectedLine = chosenMemberRow();
    const QListWidgetItem *next = m_preRegList->item(m_selectedLine + 1);
    if (advance && next && next->text().startsWith(QLatin1Char(' ')) && itemNumber(next) == 0) {
        ++m_selectedLine;
        m_seat->setText(next->text().mid(1, 1));
        chooseMemberLine(m_selectedLine);
    }
    m_preRegList->setCurrentRow(m_selectedLine);
    for (QLineEdit *e : {m_pin, m_firstName, m_lastName})
        e->clear();
    holdNoPlayer();
    (m_session.data().header.sanctioned == 1 ? m_pin : m_firstName)->setFocus();
    return true;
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
    // Enter alone shows where to mend by the focus; a closing stopped by it
    // says so in words.
    if (m_enteringAtClosing && outcome.message == 0 && outcome.unstorable.isEmpty())
        m_prompter.message(0, RegistrationMessages::notEnteredText(m_catalogue, box ? captionBeside(box) : QString()),
                           Prompter::Icon::Exclamation);
    if (box) {
        box->setFocus();
        // The text the files cannot hold stands selected, to be typed over.
        if (!outcome.unstorable.isEmpty())
            box->selectAll();
    }
}

} // namespace scv
