/*
 * Carries out one action of the entry window: it turns the typed boxes and the entrant picked into
 * a checked change of the tournament, and tells the window the result through an EntryOutcome. A
 * request first passes gates that may rewrite it, because the data can move on between pick and
 * action; then the boxes become a PlayerEntry, and one flow per kind of action stores it. The
 * flows work directly on the session's data, so a late entry or a pre-registration whose save
 * fails is taken back in memory. Questions and messages go through m_messages, and a step that
 * returns early leaves outcome.kind to say why, or as it started.
 */
#include "registration/PlayerEntryFlow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/FieldText.h"
#include "files/TournamentFiles.h"
#include "registration/ClanCodes.h"
#include "registration/EntryText.h"
#include "registration/LateEntry.h"
#include "registration/PlayerChange.h"
#include "registration/PlayerStatusFlow.h"
#include "registration/RegistrationLines.h"
#include "registration/ScannerProtocol.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/RoundBookkeeping.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

#include <QFile>

namespace scv {

using Kind = EntryOutcome::Kind;
using Icon = Questions::Icon;
using Buttons = Questions::Buttons;
using Answer = Questions::Answer;

PlayerEntryFlow::PlayerEntryFlow(TournamentSession &session, PlayerRegistration &registration, ScannerProtocol &scanner,
                                 Questions &questions, const MessageCatalogue &catalogue)
    : m_session(session), m_registration(registration), m_scanner(scanner), m_catalogue(catalogue),
      m_messages(questions, catalogue)
{
}

// Hands out the session's own data, not a copy. An assignment through this reference takes effect
// at once, so a path that fails after changing something has to put the old value back itself.
TournamentData &PlayerEntryFlow::data()
{
    return m_session.mutableData();
}

// Runs the gates in a fixed order and returns at the first one that stops the request, with
// whatever the outcome holds by then. Several exits leave outcome.kind as it started: the window
// then has no box to point at and nothing new to show.
EntryOutcome PlayerEntryFlow::apply(const EntryRequest &typed)
{
    // Whatever reached the boxes (typed, pasted, scanned, looked up) is
    // cleaned before any check sees it.
    EntryRequest request = typed;
    // The loop writes through pointers into the local copy, so the caller's request stays as
    // typed. A box added to EntryBoxes has to be added here as well, or its raw text reaches the
    // checks.
    for (QString *box : {&request.boxes.playerNumber, &request.boxes.membershipNumber, &request.boxes.firstName,
                         &request.boxes.lastName, &request.boxes.country, &request.boxes.byes, &request.boxes.code,
                         &request.boxes.proFlag})
        *box = FieldText::cleaned(*box);
    EntryOutcome outcome;
    outcome.action = request.action;
    // The first two calls may rewrite the request (player number, highlighted pre-registration,
    // team code), so they have to come before anything below reads the boxes. The || chain stops
    // at the first refusal, so the organiser gets one message, not several.
    if (!findPick(request, outcome) || !findTypedTeam(request, outcome) ||
        !preRegistrationStillOffered(request.action, outcome))
        return outcome;
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const EntryAction action = request.action;
    const EntryBoxes &boxes = request.boxes;

    // Players of a pairing-on-enrollment tournament are pre-registered first.
    if (header.pairingOnEnrollment == 1 && action == EntryAction::Enroll && d.roundsCompleted() == 0) {
        // Holds only until the first round is completed; from then on an enrollment goes through
        // to enroll() and its late path.
        m_messages.warn(970);
        return outcome;
    }
    // The scanner is asked only when it is on, as && stops before the call otherwise. When it
    // takes the Enter, the request ends here and no box is checked or stored.
    if (request.scannerOn && m_scanner.takeEnter()) {
        outcome.kind = Kind::ScanHandedOver;
        return outcome;
    }
    // The pre-registration actions work without a player number, so their number box may hold
    // anything. Enroll is held to the test too, although enroll() gets the new number from the
    // registration and not from this box.
    if (action != EntryAction::PreRegister && action != EntryAction::ChangePreRegistered &&
        !EntryText::isNumeric(boxes.playerNumber)) {
        m_messages.beep();
        outcome.kind = Kind::Refused;
        return outcome;
    }
    // From the first completed round on, an age-modified Swiss asks before going on when the
    // number names nobody or the typed code differs from the stored one: stored 2, typed 3 brings
    // the question, stored 2, typed 2 does not. contains() has to be tested first, since it guards
    // the index. Any answer but Ok ends the request with nothing changed.
    if (d.roundsCompleted() >= 1 && header.ageModifiedSwiss == 1) {
        const int number = EntryText::value(boxes.playerNumber);
        if (!d.players.contains(number) || d.players[number].groupOrSeat != EntryText::value(boxes.code)) {
            if (m_messages.questions().message(1506, m_messages.text(1506), Icon::Question, Buttons::OkCancel, {},
                                               Answer::Cancel) != Answer::Ok)
                return outcome;
        }
    }
    // Enrolling a highlighted pre-registration is handed back to the caller: nothing is stored
    // here, and checksPassed stays unset. highlightedPreRegistration is an optional, so the
    // condition tests whether one is highlighted, not whether its index differs from 0.
    if (header.pairingOnEnrollment == 0 && d.currentRound() == 0 && request.enrollPreRegisteredOn &&
        request.highlightedPreRegistration) {
        if (request.highlightedSelected)
            outcome.kind = Kind::EnrollHighlighted;
        return outcome;
    }
    // Read only now, because findPick() may have replaced the text by the number the picked player
    // has today. The pre-registration actions do not use it.
    const int number = EntryText::value(boxes.playerNumber);

    PlayerEntry entry;
    // Only actions that store the boxes have them checked. A deletion, re-entry or
    // disqualification needs just the number, so an unfinished name or country box does not hold
    // it up.
    if (action == EntryAction::Enroll || action == EntryAction::PreRegister ||
        action == EntryAction::ChangePreRegistered || action == EntryAction::ChangeEnrolled) {
        if (!checkBoxes(request, entry, outcome))
            return outcome;
    }
    // Says that the request got through the checks, not that anything was stored: the flows below
    // can still refuse or fail, and outcome.kind tells how they ended.
    outcome.checksPassed = true;

    switch (action) {
    case EntryAction::Enroll:
        enroll(request, entry, outcome);
        break;
    case EntryAction::PreRegister:
        preRegister(entry, outcome);
        break;
    case EntryAction::ChangePreRegistered:
        changePreRegistration(request, entry, outcome);
        break;
    case EntryAction::ChangeEnrolled:
        changeEnrolled(request, number, entry, outcome);
        break;
    case EntryAction::Delete:
    case EntryAction::ReEnter:
    case EntryAction::Disqualify:
        changeStatus(action, number, outcome);
        break;
    case EntryAction::LateDrop:
        break;
    }
    return outcome;
}

// Points the request at the entrant the organiser picked, whose number may have changed since.
// Picked as 12 and now numbered 11, with "12" still in the box, he is looked for again and the box
// becomes "11", so the action does not hit whoever holds 12 today. Returns true when there is
// nothing to correct or the correction worked, and false only after the organiser was told that
// the entrant is gone.
bool PlayerEntryFlow::findPick(EntryRequest &request, EntryOutcome &outcome)
{
    const HeldEntrant &picked = request.picked;
    if (picked.isEmpty())
        return true;
    const TournamentData &d = data();
    const EntryAction action = request.action;
    using HeldKind = HeldEntrant::Kind;
    int now = 0;
    if (picked.kind == HeldKind::Player) {
        // Only where the boxes still show the player picked: another number
        // typed is another player, shown by his own pick.
        const bool onRecord = action == EntryAction::ChangeEnrolled || action == EntryAction::Delete ||
                              action == EntryAction::ReEnter || action == EntryAction::Disqualify;
        if (!onRecord || !EntryText::isNumeric(request.boxes.playerNumber) ||
            EntryText::value(request.boxes.playerNumber) != picked.numberThen)
            return true;
        // A result of 0 or less means he is no longer found, so the record is looked at only for a
        // positive number. A pick found as deleted counts as gone unless pickedDeleted is set,
        // which keeps a deleted player within reach of a re-entry. When the test fails, control
        // drops past the branches to the message at the end.
        now = picked.numberNow(d);
        // A record deleted since the pick holds nobody the typing was for.
        if (now > 0 && (d.players[now].status != PlayerStatus::Deleted || request.pickedDeleted)) {
            request.boxes.playerNumber = QString::number(now);
            return true;
        }
    } else if (picked.kind == HeldKind::PreRegistration) {
        // The pick matters only while the same pre-registration is highlighted. With none
        // highlighted the optional is empty, compares unequal to any number, and the request goes
        // on to be judged by changePreRegistration().
        if (action != EntryAction::ChangePreRegistered || request.highlightedPreRegistration != picked.numberThen)
            return true;
        now = picked.numberNow(d);
        if (now > 0) {
            request.highlightedPreRegistration = now;
            return true;
        }
    } else {
        return true;
    }
    m_messages.entrantGone(picked.name, !request.typedOverPick);
    outcome.kind = Kind::PickGone;
    return false;
}

// Does for a typed team what findPick() does for a picked entrant, but only when an enrolled
// player of a team event is changed. A team typed as 5 that is now team 4 turns the code box into
// "4"; a team that is gone refuses the request with the code box selected.
bool PlayerEntryFlow::findTypedTeam(EntryRequest &request, EntryOutcome &outcome)
{
    const HeldEntrant &team = request.typedTeam;
    const TournamentData &d = data();
    // Only while the code box still shows the number typed for it.
    if (team.isEmpty() || d.header.teamEvent != 1 || request.action != EntryAction::ChangeEnrolled ||
        !EntryText::isNumeric(request.boxes.code) || EntryText::value(request.boxes.code) != team.numberThen)
        return true;
    const int now = team.numberNow(d);
    if (now > 0) {
        if (now != team.numberThen) {
            request.boxes.code = QString::number(now);
            // The outcome carries the new number so that the window can show it. Box and outcome
            // agree from here on, so this correction alone does not mark the code as changed in
            // checkBoxes(); whether the code is written still rests on the flags that came with
            // the boxes.
            outcome.code = request.boxes.code;
        }
        return true;
    }
    // A team with a blank name is told as text 780 and the number it had when typed, so the
    // message still says which team is meant.
    m_messages.entrantGone(team.name.trimmed().isEmpty()
                               ? m_messages.text(780).trimmed() + QLatin1Char(' ') + QString::number(team.numberThen)
                               : team.name);
    outcome.kind = Kind::Refused;
    outcome.box = EntryBox::Code;
    outcome.textSelected = true;
    return false;
}

// Lets every action but the two pre-registration ones through untouched. When the tournament has
// moved past the chosen one, the organiser is told and chooseAction points the window to changing
// enrolled players instead.
bool PlayerEntryFlow::preRegistrationStillOffered(EntryAction action, EntryOutcome &outcome)
{
    if (action != EntryAction::PreRegister && action != EntryAction::ChangePreRegistered)
        return true;
    const TournamentData &d = data();
    const bool onEnrollment = d.header.pairingOnEnrollment == 1;
    const bool paired = d.currentRound() > 0;
    // With pairing on enrollment a new pre-registration is taken until round 1 is completed,
    // otherwise only until a round is paired. Changing one ends with the first pairing in both
    // cases. So with pairing on enrollment, round 1 paired and not completed, PreRegister passes
    // and ChangePreRegistered is refused.
    const bool offered =
        action == EntryAction::PreRegister ? !(onEnrollment ? d.roundsCompleted() > 0 : paired) : !paired;
    if (offered)
        return true;
    // As its option refuses it, in words whatever round was paired.
    if (onEnrollment)
        m_messages.warn(972);
    else
        m_messages.show(396, Icon::Information);
    outcome.kind = Kind::ActionWithdrawn;
    outcome.chooseAction = EntryAction::ChangeEnrolled;
    return false;
}

// Leaves the work to PlayerStatusFlow and translates its result into the outcome. The number is
// put into the outcome whatever the result, so only kind tells whether the player was changed.
void PlayerEntryFlow::changeStatus(EntryAction action, int number, EntryOutcome &outcome)
{
    PlayerStatusFlow flow(m_session, m_messages.questions(), m_catalogue);
    // The last branch disqualifies for whatever action is neither Delete nor ReEnter. apply()
    // therefore has to send only its three status actions here; a new one needs its own branch.
    const StatusOutcome status = action == EntryAction::Delete    ? flow.drop(number)
                                 : action == EntryAction::ReEnter ? flow.reEnter(number)
                                                                  : flow.disqualify(number);
    outcome.player = number;
    switch (status.kind) {
    // A stopped action and one that could not be saved look the same to the window, as the
    // difference is not passed on.
    case StatusOutcome::Kind::Stopped:
    case StatusOutcome::Kind::NotSaved:
        outcome.kind = Kind::Stopped;
        break;
    case StatusOutcome::Kind::Refused:
        outcome.kind = Kind::Refused;
        outcome.box = EntryBox::PlayerNumber;
        break;
    case StatusOutcome::Kind::RefusedReset:
        outcome.kind = Kind::RefusedReset;
        break;
    case StatusOutcome::Kind::Changed:
        outcome.kind = Kind::StatusChanged;
        outcome.players = status.players;
        break;
    case StatusOutcome::Kind::Finished:
        outcome.kind = Kind::Finished;
        break;
    case StatusOutcome::Kind::CloseWindow:
        outcome.kind = Kind::WindowClosed;
        break;
    }
}

// ---- The checks of the boxes -------------------------------------------------------------------------------------

bool PlayerEntryFlow::checkBoxes(const EntryRequest &request, PlayerEntry &entry, EntryOutcome &outcome)
{
    // Takes the boxes one after another and stops at the first that does not fit, so the order
    // below is the order in which the organiser is led through them. A refusal can leave the
    // outcome partly filled: a completed membership number is already in it when the first name
    // then turns out to be missing.
    const TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const EntryBoxes &boxes = request.boxes;
    const bool individual = header.teamEvent != 1;
    // Returns false so that a check can refuse and leave in one statement. It does not touch
    // textSelected; a caller that wants the text selected sets that before.
    auto refuse = [this, &outcome](EntryBox box, bool beep) {
        if (beep)
            m_messages.beep();
        outcome.kind = Kind::Refused;
        outcome.box = box;
        return false;
    };

    // Only a sanctioned event reads this box. Text that is not all digits passes only when it
    // begins with JOE in any case. Of the numbers, "1" passes as it is, four to seven digits are
    // completed to eight, eight digits have to be valid, and other lengths are refused, as is an
    // empty box.
    if (header.sanctioned == 1) {
        QString pin = boxes.membershipNumber.trimmed();
        if (!EntryText::isDigits(pin)) {
            if (pin.left(3).compare(QLatin1String("JOE"), Qt::CaseInsensitive) != 0)
                return refuse(EntryBox::MembershipNumber, false);
        } else {
            // Drops leading zeros before the length is judged: "0001234" becomes "1234" and is
            // then completed like any four-digit number. A run of digits too long for 64 bits
            // converts to 0 and is refused below.
            pin = QString::number(pin.toLongLong());
            if (pin.size() >= 4 && pin.size() <= 8) {
                if (pin.size() == 8 && !isValidMembershipNumber(pin)) {
                    m_messages.warn(1043);
                    return refuse(EntryBox::MembershipNumber, false);
                }
                // A completion that does not come out at eight digits is the sign that it failed;
                // the number is then refused instead of being stored short.
                if (pin.size() < 8) {
                    pin = completeMembershipNumber(pin);
                    if (pin.size() != 8)
                        return refuse(EntryBox::MembershipNumber, true);
                }
            } else if (pin != QLatin1String("1")) {
                return refuse(EntryBox::MembershipNumber, false);
            }
        }
        outcome.membershipNumber = pin;
        entry.membershipNumber = pin;
    }
    if (boxes.firstName.trimmed().isEmpty()) {
        // An empty box is refused as it stands, the focus showing where the
        // name is missing; blanks look no different yet fill the box: the
        // organiser is told, and the blanks are selected to be typed over.
        // The upper box holds the first name, in the Japanese interface the
        // family name.
        if (!boxes.firstName.isEmpty()) {
            // Texts 1003 and 1004 trade places between this box and the last-name box, because the
            // Japanese interface has the family name on top. The two lines have to be changed
            // together.
            m_messages.warn(m_catalogue.language() == MessageCatalogue::Japanese ? 1004 : 1003);
            outcome.textSelected = true;
        }
        return refuse(EntryBox::FirstName, false);
    }
    // With japaneseFonts set the last name is not checked at all and may even be empty; otherwise
    // it needs two characters after trimming. The condition looks at the font setting, while the
    // message below follows the catalogue's language.
    if (boxes.lastName.trimmed().size() < 2 && !m_session.context().japaneseFonts) {
        // Blanks alone are told, as in the first-name box; a name too short
        // is refused as it stands.
        if (!boxes.lastName.isEmpty() && boxes.lastName.trimmed().isEmpty()) {
            m_messages.warn(m_catalogue.language() == MessageCatalogue::Japanese ? 1003 : 1004);
            outcome.textSelected = true;
        }
        return refuse(EntryBox::LastName, false);
    }
    // In these events the code is used as a number: apply() compares it with the player's
    // groupOrSeat in an age-modified Swiss. Text that is no number has to stop here.
    if ((header.ageModifiedSwiss == 1 || header.circuitSeededElimination) && !EntryText::isNumeric(boxes.code))
        return refuse(EntryBox::Code, false);
    // Only "0" and "1" pass, and an empty box is refused, not read as 0. Team events skip the
    // check.
    if (header.useProFlag == 1 && individual) {
        const QString flag = boxes.proFlag.trimmed();
        if (flag.isEmpty() || !EntryText::isNumeric(flag) ||
            (EntryText::value(flag) != 0 && EntryText::value(flag) != 1))
            return refuse(EntryBox::ProFlag, false);
    }
    QString code = boxes.code;
    // Clan codes go only with formats 76 and 77. If they are switched on in another format, no box
    // is at fault, so the outcome is EventInformation and not a refused box. Within these formats
    // the code must have two characters. "XX" passes without a question; for an unknown code the
    // organiser is asked, and agreeing turns it into "XX", while declining keeps the code as
    // typed.
    if (header.formatCode == 76 || header.formatCode == 77 || header.useClanCodes == 1) {
        if (header.formatCode != 76 && header.formatCode != 77) {
            m_messages.warn(1441);
            outcome.kind = Kind::EventInformation;
            return false;
        }
        if (code.size() != 2)
            return refuse(EntryBox::Code, false);
        if (code.compare(QLatin1String("XX"), Qt::CaseInsensitive) != 0 && !isClanCode(code) &&
            m_messages.confirm(1285)) {
            code = QStringLiteral("XX");
            outcome.code = code;
        }
    }
    // A team number or seat outside what the files take (the loader refuses
    // a negative team, a team beyond the teams and a seat beyond three) is
    // told in words naming the box and its range, as typed.
    auto outOfRange = [&](EntryBox box, int caption, const QString &typed, int low, int high) {
        // The beep is given here, so refuse() is called without one. caption is the catalogue
        // number of the text that names the box.
        m_messages.beep();
        m_messages.questions().message(
            0, RegistrationMessages::outOfRangeText(m_catalogue, m_catalogue.message(caption), typed, low, high),
            Icon::Exclamation);
        outcome.textSelected = true;
        return refuse(box, false);
    };
    if (!individual) {
        // A team above the team count raises it (the teams up to it exist
        // from then on), up to as many teams as the players fill.
        const int highestTeam = header.teamSize >= 1 ? header.playerCapacity / header.teamSize
                                                     : (d.teamCount() > 0 ? d.teamCount() : header.playerCapacity);
        if (!EntryText::isWholeIn(code, 0, highestTeam))
            return outOfRange(EntryBox::Code, 777, code, 0, highestTeam);
    }
    const int byes = EntryText::value(boxes.byes);
    // The byes box has two meanings. For an individual it is a number of byes below the number of
    // rounds: with 5 rounds 0 to 4 pass and 5 is refused, checked only while the box is shown and
    // no start points were carried over. In a team event it is the player's seat.
    if (individual) {
        if (d.roundStatus.startPointsCarried == 0 && boxes.byesShown &&
            (!EntryText::isWholeNumber(boxes.byes) || byes < 0 || byes >= header.rounds))
            return refuse(EntryBox::Byes, true);
    } else {
        // The seat range from 0 to teamSize is tested even when the box is hidden, and this second
        // test takes a blank box as 0.
        if ((d.roundStatus.startPointsCarried == 0 && boxes.byesShown && !EntryText::isWholeNumber(boxes.byes)) ||
            !EntryText::isWholeIn(boxes.byes.trimmed().isEmpty() ? QStringLiteral("0") : boxes.byes, 0,
                                  header.teamSize))
            return outOfRange(EntryBox::Byes, 1273, boxes.byes, 0, header.teamSize);
    }
    // A country that is not a known two-letter code is replaced without a question: by the
    // tournament's default first, then by the organiser's own. Only when neither has at least two
    // characters is the box refused. The result goes into the outcome too, so the organiser can
    // see what was made of his typing.
    if (header.useCountryCodes && individual && !header.circuitSeededElimination) {
        QString country = boxes.country.trimmed().toUpper();
        if (country.size() != 2 || !isCountryCode(country)) {
            const QString headerDefault = header.defaultCountry.toString();
            const QString organiserDefault = m_session.context().localSettings.defaultCountry();
            if (headerDefault.size() >= 2)
                country = headerDefault;
            else if (organiserDefault.size() >= 2)
                country = organiserDefault;
            else
                return refuse(EntryBox::Country, true);
        }
        outcome.country = country;
        entry.country = country;
    }
    entry.firstName = boxes.firstName.trimmed();
    entry.lastName = boxes.lastName.trimmed();
    entry.code = code;
    entry.byes = boxes.byes;
    entry.proFlag = boxes.proFlag;
    // What the checks made of a box (a number completed, a country found, a
    // clan code "XX") is shown in it and stored as if typed.
    entry.changed = boxes.changed;
    using Value = PlayerEntry::Value;
    // The flags decide what changeEnrolled() writes, so a value worked out here would be lost
    // without its flag. A typed "nl" becomes "NL", differs from the box, and is marked as changed;
    // a number merely surrounded by blanks is not, as it is compared trimmed.
    if (outcome.membershipNumber && *outcome.membershipNumber != boxes.membershipNumber.trimmed())
        entry.changed |= Value::MembershipNumber;
    if (outcome.country && *outcome.country != boxes.country)
        entry.changed |= Value::Country;
    if (outcome.code && *outcome.code != boxes.code)
        entry.changed |= Value::Code;

    // Text the tournament files cannot hold is refused before anything is
    // stored, in the box that holds it, with that text selected.
    const std::pair<EntryBox, const QString *> stored[] = {{EntryBox::FirstName, &entry.firstName},
                                                           {EntryBox::LastName, &entry.lastName},
                                                           {EntryBox::MembershipNumber, &entry.membershipNumber},
                                                           {EntryBox::Country, &entry.country},
                                                           {EntryBox::Code, &entry.code},
                                                           {EntryBox::Byes, &entry.byes},
                                                           {EntryBox::ProFlag, &entry.proFlag}};
    // The pointers lead to the values as they will be stored, with the completed number, the
    // default country or "XX" already in place, not to the box texts. The loop stops at the first
    // text that cannot be stored.
    for (const auto &[box, text] : stored) {
        if (m_registration.canStore(*text))
            continue;
        m_messages.beep();
        m_messages.questions().message(0, m_messages.cannotStoreText(*text), Icon::Exclamation);
        outcome.textSelected = true;
        return refuse(box, false);
    }
    return true;
}

// ---- Enroll ------------------------------------------------------------------------------------------------------

void PlayerEntryFlow::enroll(const EntryRequest &request, const PlayerEntry &entry, EntryOutcome &outcome)
{
    // Chooses among three ways in: directly while no round is paired, by the organiser's choice
    // while round 1 is paired but not completed, and with byes for the missed rounds after that.
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    if (d.playerCount() >= header.playerCapacity) {
        m_messages.capacityReached(header.playerCapacity);
        // The players file is written although nobody was added. A failure is told, but the
        // outcome stays the same refusal.
        const Status saved = m_session.files().savePlayers(d);
        if (!saved.ok())
            m_messages.failure(saved.failure());
        outcome.kind = Kind::RefusedReset;
        return;
    }
    if (d.currentRound() >= 1) {
        // Once a round is paired, single elimination takes no newcomer, so the window is sent on
        // to changing enrolled players.
        if (header.singleElimination) {
            m_messages.warn(708);
            outcome.kind = Kind::RefusedReset;
            outcome.chooseAction = EntryAction::ChangeEnrolled;
            return;
        }
        if (d.roundsCompleted() == 0)
            chooseLateEnrollment(request, entry, outcome);
        else
            enrollAfterCompletedRounds(request, entry, outcome);
        return;
    }
    // The two late paths above make this check themselves, each before its own enrollNew(), so it
    // belongs only to the direct way here.
    if (pinHeld(entry, outcome))
        return;
    const Result<int> enrolled = m_registration.enrollNew(entry);
    if (!enrolled.ok()) {
        m_messages.beepFailure(enrolled.failure());
        return;
    }
    outcome.kind = Kind::Enrolled;
    outcome.player = enrolled.value();
    // A declined offer does not reset the kind: the outcome still says Enrolled, and outcome.offer
    // has to be read to learn that the newcomer was deleted again.
    offerConventionalSingleElimination(enrolled.value(), outcome);
}

// Tells the organiser when another enrolled player has the number, and returns true so that the
// caller leaves without enrolling. Numbers of a single character, such as "1", and those that are
// not all digits pass unchecked, so any number of players can share them. The holder goes into the
// outcome, not the newcomer.
bool PlayerEntryFlow::pinHeld(const PlayerEntry &entry, EntryOutcome &outcome)
{
    const TournamentData &d = data();
    const QString &pin = entry.membershipNumber;
    if (d.header.sanctioned != 1 || d.playerCount() < 1 || pin.size() <= 1 || !EntryText::isDigits(pin))
        return false;
    const int holder = m_registration.pinHolder(QString::number(pin.toLongLong()));
    if (holder <= 0)
        return false;
    m_messages.beep();
    m_messages.questions().message(
        1002, m_registration.pinHolderText(holder, m_messages.text(1002), m_messages.text(780), true),
        Icon::Information);
    outcome.kind = Kind::PinHeld;
    outcome.player = holder;
    return true;
}

// The byes are settled before the newcomer exists, then he is enrolled, then both are brought
// together. That gives two ways back: before the enrollment the pending entries are discarded,
// after it the whole change is undone.
void PlayerEntryFlow::enrollAfterCompletedRounds(const EntryRequest &request, const PlayerEntry &entry,
                                                 EntryOutcome &outcome)
{
    LateEntry late(m_session);
    // The newcomer, his byes and the standings with him are one change.
    ChangeTransaction change(m_session);
    // A hidden byes box may still hold text; it counts as 0.
    const int typedByes = request.boxes.byesShown ? EntryText::value(request.boxes.byes) : 0;
    // The question names the round, text 986 followed by its number. Anything but Yes counts as a
    // no for that round.
    late.grantCompletedRoundByes(typedByes, [this](int round) {
        return m_messages.questions().message(986, m_messages.text(986) + QString::number(round) + QLatin1Char('?'),
                                              Icon::Question, Buttons::YesNo, {}, Answer::No) == Answer::Yes;
    });
    if (late.furtherRoundPaired())
        m_messages.show(994, Icon::Information);
    // The byes noted above belong to nobody yet. Leaving without an enrollment has to drop them,
    // here and after a failed enrollNew(), or they would be left behind.
    if (pinHeld(entry, outcome)) {
        late.discardPendingEntries();
        return;
    }
    const Result<int> enrolled = m_registration.enrollNew(entry);
    if (!enrolled.ok()) {
        late.discardPendingEntries();
        m_messages.beepFailure(enrolled.failure());
        return;
    }
    // From here on the newcomer is in the data, so discarding pending entries would no longer be
    // enough and a failure takes back the transaction.
    const Status completed = late.completeAfterCompletedRounds(enrolled.value());
    if (!completed.ok()) {
        undoLateEntry(change);
        m_messages.changeNotSaved(completed.failure(), m_session);
        return;
    }
    outcome.kind = Kind::Enrolled;
    outcome.player = enrolled.value();
}

// Memory goes back first, because the saves write what the session holds; saved before restore(),
// the files would keep the newcomer. The standings come last, computed from the restored data. The
// callers tell the failure that led here afterwards, not one of these saves.
void PlayerEntryFlow::undoLateEntry(ChangeTransaction &change)
{
    change.restore();
    // Best effort, each on its own: the files go back to what they held
    // before the newcomer came (the players file with its header first).
    (void)m_session.savePlayers();
    (void)m_session.saveSchedules();
    (void)m_session.saveMatchTables();
    m_session.recomputeStandings();
}

// Serves the time when round 1 is paired but not completed. The organiser types 1, 2 or 3; one of
// these choices deletes the pairing and enrolls nobody, the others place the newcomer in round 1.
// All questions and checks come before the first change, so leaving early needs no undoing.
void PlayerEntryFlow::chooseLateEnrollment(const EntryRequest &request, const PlayerEntry &entry, EntryOutcome &outcome)
{
    LateEntry late(m_session);
    const std::optional<QString> typed =
        m_messages.questions().input(350, late.choicePrompt(m_messages.catalogue()), m_messages.text(350));
    // A cancelled box and an empty answer are treated alike: the choice is abandoned without a
    // sound.
    const QString answer = typed.value_or(QString());
    if (answer.isEmpty()) {
        outcome.kind = Kind::ChoiceAbandoned;
        return;
    }
    // The exact comparison also turns down "2" with a blank around it, and it guarantees that
    // toInt() below gets a number.
    if (answer != QLatin1String("1") && answer != QLatin1String("2") && answer != QLatin1String("3")) {
        m_messages.beep();
        outcome.kind = Kind::ChoiceAbandoned;
        return;
    }
    const int choice = answer.toInt();
    // With start points carried over, the typed byes do not count and choiceFits() is given 0.
    const int byes = data().roundStatus.startPointsCarried == 0 ? EntryText::value(entry.byes) : 0;
    // This choice takes the bye from the byes box, so a 0 there would leave nothing to grant. The
    // organiser is sent to that box to fill it first.
    if (choice == LateEntry::ByeThroughByesField && EntryText::value(request.boxes.byes) == 0) {
        outcome.kind = Kind::Refused;
        outcome.box = EntryBox::Byes;
        return;
    }
    if (choice == LateEntry::DeletePairing) {
        // Results already entered are not thrown away without a question.
        if (late.roundOneHasResults() && !confirmPairingDeletion(true))
            return;
        // The newcomer is not enrolled on this path: kind stays as it started, and pairingDeleted
        // is what tells the window that something happened.
        const Status deleted = late.deleteRoundOnePairing();
        if (!deleted.ok()) {
            m_messages.failure(deleted.failure());
            return;
        }
        m_messages.questions().message(359, m_messages.text(359) + QLatin1Char('\r') + m_messages.text(360),
                                       Icon::Information);
        outcome.pairingDeleted = true;
        return;
    }
    if (pinHeld(entry, outcome))
        return;
    if (!late.choiceFits(choice, byes)) {
        m_messages.warn(363);
        outcome.kind = Kind::Refused;
        outcome.box = EntryBox::Byes;
        return;
    }
    // The newcomer and his place in round 1 are one change, written before
    // the late entry is told.
    ChangeTransaction change(m_session);
    SaveUnit unit(m_session);
    const Result<int> enrolled = m_registration.enrollNew(entry);
    if (!enrolled.ok()) {
        m_messages.beepFailure(enrolled.failure());
        return;
    }
    // The files are committed only once the placing succeeded. The commit's status then replaces
    // the placing's, so a failed write is undone just like a failed placing.
    Status placed = late.placeInRoundOne(enrolled.value(), choice);
    if (placed.ok())
        placed = unit.commit();
    if (!placed.ok()) {
        undoLateEntry(change);
        m_messages.changeNotSaved(placed.failure(), m_session);
        return;
    }
    m_messages.show(364, Icon::Information);
    m_session.requestUnload({QStringLiteral("vis_sp")});
    outcome.kind = Kind::Enrolled;
    outcome.player = enrolled.value();
}

// Runs after the enrollment is stored, because the count of active players has to include the
// newcomer for the offer to be due.
void PlayerEntryFlow::offerConventionalSingleElimination(int newPlayer, EntryOutcome &outcome)
{
    TournamentData &d = data();
    // Only for the player just enrolled.
    if (!EightPlayerOffer::isDue(m_session, m_registration.activePlayerCount()) || !d.players.contains(newPlayer))
        return;
    outcome.offer = EightPlayerOffer::ask(m_session, m_messages, true);
    if (outcome.offer == EntryOutcome::Offer::Declined) {
        // Declining marks the newcomer as deleted; his record and number stay. The status counts
        // have to be redone before saving, or the file would be written with counts that still
        // include him.
        d.players[newPlayer].status = PlayerStatus::Deleted;
        TournamentFiles::countPlayerStatus(d);
        const Status saved = m_session.files().savePlayers(d);
        if (!saved.ok())
            m_messages.failure(saved.failure());
    }
}

// ---- Pre-register and change a pre-registration ------------------------------------------------------------------

bool PlayerEntryFlow::preRegisteredPinHeld(const PlayerEntry &entry, EntryOutcome &outcome)
{
    // Searches the pre-registrations first. After that it searches the enrolled players, or with
    // pairing on enrollment the membership numbers of the pre-registrations themselves. Returns
    // true once the organiser was told, and the outcome's kind says which search found the holder.
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const bool poe = header.pairingOnEnrollment == 1;
    const QString &pin = entry.membershipNumber;
    // A number that is not all digits, such as one beginning with JOE, becomes 0 and skips both
    // searches, so it is not reported as a duplicate.
    const qlonglong p = EntryText::isDigits(pin) ? pin.toLongLong() : 0;
    if (p > 0 && d.preRegistrations.count() > 0) {
        // The narrowing to 32 bits loses nothing: preRegister() calls this only for a sanctioned
        // event, where checkBoxes() lets through at most eight digits, and 99999999 fits.
        if (const int index = m_registration.preRegistrationHolding(std::int32_t(p))) {
            m_messages.beep();
            m_messages.questions().message(365,
                                           header.numberingSystem + QLatin1Char(' ') + QString::number(p) +
                                               m_messages.text(365) + QLatin1Char('\r') +
                                               d.preRegistrations[index].displayName + QStringLiteral("\r\r") +
                                               m_messages.text(366) + header.numberingSystem,
                                           Icon::Exclamation);
            outcome.kind = Kind::PreRegistrationPinHeld;
            outcome.preRegistration = index;
            return true;
        }
    }
    int holder = 0;
    QString holderNumber;
    QString holderName;
    // "1" stands for a number not known yet: never a duplicate.
    if (poe && d.preRegistrations.count() > 0 && p > 1) {
        // Pre-registrations are counted from 1, so the loop includes count(); 0 in holder stays
        // free to mean nobody.
        for (int i = 1; i <= d.preRegistrations.count(); ++i) {
            bool ok = false;
            if (d.preRegistrations[i].membershipNumber.toString().trimmed().toLongLong(&ok) == p && ok) {
                holder = i;
                holderNumber = QString::number(d.preRegistrations[i].number);
                holderName = d.preRegistrations[i].displayName;
                break;
            }
        }
    } else if (!poe && d.playerCount() > 0 && p > 0) {
        holder = m_registration.enrolledHolding(std::int32_t(p));
        if (holder > 0) {
            holderNumber = QString::number(holder);
            holderName = d.players[holder].displayName;
        }
    }
    if (holder <= 0)
        return false;
    m_messages.beep();
    m_messages.questions().message(
        1002, m_messages.text(1002) + QLatin1Char('\r') + holderNumber + QLatin1Char(' ') + holderName,
        Icon::Information);
    outcome.kind = Kind::PinHeld;
    // With pairing on enrollment the holder is a pre-registration: no enrolled line to show.
    outcome.player = poe ? 0 : holder;
    return true;
}

// Adds the record in memory first and writes the file after, so a failed write has to take the
// record off again. With pairing on enrollment the records are saved in the order they came;
// otherwise the file is rewritten in the order of the sorted list.
void PlayerEntryFlow::preRegister(const PlayerEntry &entry, EntryOutcome &outcome)
{
    TournamentData &d = data();
    const TournamentHeader &header = d.header;
    const bool poe = header.pairingOnEnrollment == 1;
    if (header.sanctioned == 1 && preRegisteredPinHeld(entry, outcome))
        return;
    // Has to be read before the record is added, since afterwards the count is at least 1 and the
    // first one could not be told from the rest.
    const bool first = d.preRegistrations.count() == 0;
    const Result<int> added = m_registration.preRegister(entry);
    if (!added.ok()) {
        m_messages.warn(450);
        outcome.kind = Kind::Finished;
        return;
    }
    const int index = added.value();
    if (poe && first)
        m_messages.show(983, Icon::Information);
    if (first)
        outcome.preRegisteredList.menusShown = true;
    if (d.currentRound() == 0 && !poe)
        outcome.enrollPreRegisteredShown = true;
    if (poe) {
        const Status saved = m_session.files().savePreRegistrations(d);
        if (!saved.ok()) {
            // The new record is the last one, so removing the last undoes the addition. Nothing
            // may append to the list between preRegister() and this point.
            d.preRegistrations.removeLast();
            m_messages.beepFailure(saved.failure());
            return;
        }
        outcome.preRegisteredList.rebuilt = true;
    } else {
        // The new record's place in the sorted list is its place in the file.
        const QList<int> order = RegistrationLines::preRegisteredListOrder(d, index);
        // order holds record indexes in list order. With record 7 new and an order of 3, 7, 1 the
        // position is 1, and the outcome reports 2, as it counts from 1. indexOf() gives -1 for a
        // record not in the list, which the test on position below keeps out.
        const int position = int(order.indexOf(index));
        if (!outcome.preRegisteredList.rewrite(m_registration, m_messages, order)) {
            d.preRegistrations.removeLast();
            outcome.preRegisteredList.rebuilt = true;
            return;
        }
        if (header.sanctioned == 1 && position >= 0)
            outcome.preRegistration = position + 1;
    }
    outcome.kind = Kind::PreRegistrationStored;
}

// Overwrites the highlighted record in place and writes the file, in the same two ways as
// preRegister(). Without a valid highlight it only beeps and leaves the outcome's kind as it
// started.
void PlayerEntryFlow::changePreRegistration(const EntryRequest &request, const PlayerEntry &entry,
                                            EntryOutcome &outcome)
{
    TournamentData &d = data();
    const std::optional<int> highlighted = request.highlightedPreRegistration;
    if (!highlighted || !d.preRegistrations.contains(*highlighted)) {
        m_messages.beep();
        return;
    }
    const int index = *highlighted;
    // A copy and not a reference: the next call overwrites the record, and either failed save
    // below puts this copy back.
    const PreRegistration before = d.preRegistrations[index];
    m_registration.changePreRegistration(index, entry);
    int position = 0;
    if (d.header.pairingOnEnrollment == 1) {
        const Status saved = m_session.files().savePreRegistrations(d);
        outcome.preRegisteredList.rebuilt = true;
        if (!saved.ok()) {
            d.preRegistrations[index] = before;
            m_messages.failure(saved.failure());
            return;
        }
        // Brings the index, counted from 1, to the 0-based position of the other branch, so that
        // the shared + 1 below fits both: record 4 gives position 3 and is reported as 4.
        position = index - 1;
    } else {
        const QList<int> order = RegistrationLines::preRegisteredListOrder(d, index);
        position = int(order.indexOf(index));
        if (!outcome.preRegisteredList.rewrite(m_registration, m_messages, order)) {
            d.preRegistrations[index] = before;
            outcome.preRegisteredList.rebuilt = true;
            return;
        }
    }
    if (d.header.sanctioned == 1)
        outcome.preRegistration = position + 1;
    outcome.kind = Kind::PreRegistrationStored;
}

// ---- Change an enrolled player -----------------------------------------------------------------------------------

void PlayerEntryFlow::changeEnrolled(const EntryRequest &request, int number, const PlayerEntry &entry,
                                     EntryOutcome &outcome)
{
    // Makes every check before the record is written, with one exception: a change of byes may
    // first need the current pairing deleted. Several exits leave the outcome's kind as it
    // started, since the message shown has already told the reason.
    TournamentData &d = data();
    if (number < 1 || number > d.playerCount()) {
        // Said in words: the box may keep a number the window put there for
        // another mode (the next number of an enrollment) since the rounds
        // moved on beside it.
        m_messages.noPlayerNumbered(number);
        outcome.kind = Kind::Refused;
        outcome.box = EntryBox::PlayerNumber;
        outcome.textSelected = true;
        return;
    }
    // The checks below see the player's own values where the organiser left
    // a box as the pick showed it: that value is not written.
    using Value = PlayerEntry::Value;
    const PlayerRecord &current = d.players[number];
    const bool teamEvent = d.header.teamEvent == 1;
    // effective serves the checks alone; entry with its flags is what gets written. If the code
    // box was left alone and the player is in team 4, the checks see "4" whatever the box shows.
    // In a team event the byes value is his seat, otherwise his awarded byes.
    PlayerEntry effective = entry;
    if (!entry.isChanged(Value::Code) && teamEvent)
        effective.code = QString::number(current.teamNumber);
    if (!entry.isChanged(Value::Byes))
        effective.byes = QString::number(teamEvent ? current.groupOrSeat : current.awardedByes);
    const QString &pin = entry.membershipNumber;
    // Asked only when the number itself was changed, so a number already held twice does not block
    // a change of name or country.
    if (d.header.sanctioned == 1 && entry.isChanged(Value::MembershipNumber) && pin.size() > 1 &&
        EntryText::isDigits(pin)) {
        const int holder = m_registration.pinHolder(QString::number(pin.toLongLong()), number);
        if (holder > 0) {
            m_messages.beep();
            m_messages.questions().message(
                1002, m_registration.pinHolderText(holder, m_messages.text(1002), m_messages.text(780), false),
                Icon::Information);
            outcome.kind = Kind::Refused;
            outcome.box = EntryBox::MembershipNumber;
            return;
        }
    }
    if (teamEvent && !checkTeamSeat(number, effective))
        return;
    PlayerChange change(d, m_session.files());
    // Only gives a verdict on the byes; applyByes later tells changeEnrolled() whether to write
    // them.
    const PlayerChange::ByesVerdict verdict = change.decideByes(number, EntryText::value(effective.byes));
    bool applyByes = false;
    switch (verdict.decision) {
    case PlayerChange::ByesDecision::Unchanged:
        break;
    case PlayerChange::ByesDecision::Allowed:
        applyByes = true;
        break;
    case PlayerChange::ByesDecision::NotOptional:
        m_messages.warn(708);
        return;
    case PlayerChange::ByesDecision::Refused:
        // A refusal matters only to an organiser who can see the box. With the box hidden the
        // other changes go on, and the byes stay as they are.
        if (request.boxes.byesShown) {
            m_messages.beep();
            outcome.kind = Kind::Refused;
            outcome.box = EntryBox::Byes;
            return;
        }
        break;
    case PlayerChange::ByesDecision::AfterDeletingPairing: {
        // Before any round both numbers are 0 and would look equal; the test for more than 0 keeps
        // the text about lost results out of that case.
        if (!confirmPairingDeletion(d.roundStatus.resultsRound == d.currentRound() && d.roundStatus.resultsRound > 0))
            return;
        const Status deleted = m_session.bookkeeping().backUpAndDeletePairing();
        if (!deleted.ok()) {
            m_messages.failure(deleted.failure());
            return;
        }
        applyByes = true;
        // Set at once, because the pairing is gone even if storing the change fails further down.
        outcome.pairingDeleted = true;
        break;
    }
    }
    if (entry.isChanged(Value::MembershipNumber) && change.needsPenaltyNote(number, entry.membershipNumber))
        m_messages.show(402, Icon::Information);
    // A seat outside 1 to 3 in an existing team only brings a beep; the change is stored all the
    // same.
    if (teamEvent && EntryText::value(effective.code) >= 1 && EntryText::value(effective.code) <= d.teamCount()) {
        const int seat = EntryText::value(effective.byes);
        if (seat < 1 || seat > 3)
            m_messages.beep();
    }
    const Status changed = change.changeEnrolled(number, entry, applyByes, verdict.alsoPreRegistration);
    if (!changed.ok()) {
        m_messages.failure(changed.failure());
        return;
    }
    outcome.kind = Kind::EnrolledChanged;
    outcome.player = number;
}

// Only asks and deletes nothing. With results entered, text 70 is added on a line of its own, and
// any answer but Ok keeps the pairing.
bool PlayerEntryFlow::confirmPairingDeletion(bool withResults)
{
    QString text = m_messages.text(368);
    if (withResults)
        text += QLatin1Char('\r') + m_messages.text(70);
    return m_messages.questions().message(368, text, Icon::Question, Buttons::OkCancel, m_messages.text(71)) ==
           Answer::Ok;
}

// Returns false after telling the organiser why the seat cannot be taken. It expects the effective
// entry, where a box left alone holds the player's current value, so an untouched team or seat
// does not look like a move. Without a team or a seat there is nothing to clash with, and the
// change passes.
bool PlayerEntryFlow::checkTeamSeat(int number, const PlayerEntry &entry)
{
    const TournamentData &d = data();
    const int team = EntryText::value(entry.code);
    const int seat = EntryText::value(entry.byes);
    if (team < 1 || seat < 1)
        return true;
    const PlayerRecord &player = d.players[number];
    // Once a round is paired, moves are limited. While the current round is not completed, none is
    // allowed. Between rounds a player may not change teams, and may change seats only after a
    // confirmation: from team 4, seat 2, a move to seat 3 is asked about, while one to team 5 is
    // refused.
    if (team != player.teamNumber || seat != player.groupOrSeat) {
        if (d.currentRound() > 0) {
            m_messages.beep();
            if (d.roundsCompleted() < d.currentRound()) {
                m_messages.show(708, Icon::Exclamation);
                return false;
            }
            if (team != player.teamNumber) {
                m_messages.show(1045, Icon::Information);
                return false;
            }
            if (!m_messages.confirm(1046))
                return false;
        }
    }
    // Two players may not share a seat of one team. The player himself is left out, or keeping his
    // own seat would count as a clash.
    for (int n = 1; n <= d.playerCount(); ++n) {
        if (n != number && d.players[n].teamNumber == team && d.players[n].groupOrSeat == seat) {
            m_messages.beep();
            m_messages.show(953, Icon::Information);
            return false;
        }
    }
    return true;
}

} // namespace scv
