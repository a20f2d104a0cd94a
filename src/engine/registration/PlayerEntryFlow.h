#pragma once

#include "common/HeldWork.h"
#include "registration/EightPlayerOffer.h"
#include "registration/EntryAction.h"
#include "registration/PlayerRegistration.h"
#include "registration/PreRegisteredListChange.h"
#include "registration/RegistrationMessages.h"

#include <QList>
#include <QString>
#include <optional>

namespace scv {

class ChangeTransaction;
class MessageCatalogue;
class Questions;
class ScannerProtocol;
class TournamentSession;

// The players window's entry boxes as the organiser left them.
struct EntryBoxes
{
    QString playerNumber;     // the player being changed, dropped ...; the next number when enrolling
    QString membershipNumber; // sanctioned tournaments
    QString firstName;
    QString lastName;
    QString country;
    QString byes; // awarded byes; the seat in team tournaments
    QString code; // clan, spread or national code, age group, circuit points, team number
    QString proFlag;
    bool byesShown = true;
    // When the boxes show a record the organiser picked (a line, a number):
    // the boxes he changed since (PlayerEntry::Value flags). Changing that
    // record writes only these.
    unsigned changed = PlayerEntry::EveryValue;
};

// Enter pressed in the players window.
struct EntryRequest
{
    EntryAction action = EntryAction::Enroll;
    EntryBoxes boxes;
    bool scannerOn = false;                        // "Use Scanner" shown and ticked
    bool enrollPreRegisteredOn = false;            // "Enroll Pre-Reg" shown and ticked
    std::optional<int> highlightedPreRegistration; // the current line of the pre-registered list
    bool highlightedSelected = false;              // ... and that line is selected
    // The record the boxes show, as the organiser picked it (a player by his
    // line or number, a pre-registration by its line), and whether that
    // player was deleted then. Enter acts on that person wherever he stands
    // now; one that another window moved back to the pre-registrations,
    // deleted or whose record it gave to someone else is refused in words,
    // nothing written.
    HeldEntrant picked;
    bool pickedDeleted = false;
    // Something was typed over the boxes the pick filled (else the pick is
    // all the window holds for him).
    bool typedOverPick = false;
    // In a team event, the team the organiser typed the number of into the
    // code box, held from the typing (empty when that number named no team
    // then): Enter seats the player in that team under its number now; a
    // team another window removed meanwhile is refused in words, nothing
    // written, and no team is made for the number left.
    HeldEntrant typedTeam;
};

enum class EntryBox { PlayerNumber, MembershipNumber, FirstName, LastName, Country, Byes, Code, ProFlag };

// What the window shows after Enter.
struct EntryOutcome
{
    enum class Kind {
        Stopped,                // nothing more (the messages have been shown)
        Refused,                // the focus goes to `box`
        ScanHandedOver,         // the scanner protocol takes this Enter
        EnrollHighlighted,      // the highlighted pre-registration is enrolled
        EventInformation,       // a format code is missing: the event information opens
        ChoiceAbandoned,        // the late-entry choice was left: names and membership number emptied
        RefusedReset,           // the refused-entry reset, after choosing `chooseAction` when set
        PinHeld,                // enrolled `player` (0: a pre-registration) holds the membership number
        PreRegistrationPinHeld, // pre-registration `preRegistration` holds it
        Enrolled,               // new player `player`, then the closing refresh
        PreRegistrationStored,  // added or changed; its line `preRegistration` is shown (0: none)
        EnrolledChanged,        // player `player` was rewritten, then the closing refresh
        PickGone,               // the record picked is no longer there (told): the pick goes, the typing stays
        ActionWithdrawn,        // the action is no longer offered (told): `chooseAction` is checked, the typing stays
        StatusChanged,          // the lines of `players` show their new status, then the closing refresh
        WindowClosed,           // a team was dropped: the window closes, to be built anew
        Finished                // the closing refresh only
    };
    // The eight-player single elimination's offer after the ninth enrollment.
    using Offer = EightPlayerOffer::Answer;

    Kind kind = Kind::Stopped;
    EntryBox box = EntryBox::PlayerNumber;
    bool textSelected = false; // Refused: the box's text is selected (it holds the refused text)
    EntryAction action = EntryAction::Enroll;
    int player = 0;
    QList<int> players; // StatusChanged: the player acted on, then an opponent who left with him
    int preRegistration = 0;
    std::optional<EntryAction> chooseAction;
    // Boxes the checks rewrote: the checked membership number, the country
    // found, the clan code "XX".
    std::optional<QString> membershipNumber;
    std::optional<QString> country;
    std::optional<QString> code;
    bool checksPassed = false;   // the alphabetic search is switched off
    bool pairingDeleted = false; // the pending round's pairing was deleted
    bool enrollPreRegisteredShown = false;
    PreRegisteredListChange preRegisteredList;
    Offer offer = Offer::NotMade;
};

// The Enter action of the players window: the checks that come before every
// action, the checks of the boxes and the chosen action (enroll, late entry,
// pre-register, change a pre-registration or an enrolled player, or, with
// PlayerStatusFlow, delete, re-enter and disqualify). It asks through the Questions
// port and writes every change at once through the session's files; the
// window collects the boxes and shows the outcome. The references must
// outlive the flow.
class PlayerEntryFlow
{
public:
    PlayerEntryFlow(TournamentSession &session, PlayerRegistration &registration, ScannerProtocol &scanner,
                    Questions &questions, const MessageCatalogue &catalogue);

    EntryOutcome apply(const EntryRequest &request);

private:
    // The record picked, found where it stands now: the number Enter acts
    // on follows it. False (told, PickGone) when it has gone.
    bool findPick(EntryRequest &request, EntryOutcome &outcome);
    // The team typed, found where it stands now: the team number Enter acts
    // on follows it. False (told, Refused at the code box) when it has gone.
    bool findTypedTeam(EntryRequest &request, EntryOutcome &outcome);
    // A pre-registration chosen before another window paired a round (or
    // completed one, with pairing on enrollment) is checked as its choice
    // would be now: false (told, ActionWithdrawn) when it is no longer
    // offered.
    bool preRegistrationStillOffered(EntryAction action, EntryOutcome &outcome);
    bool checkBoxes(const EntryRequest &request, PlayerEntry &entry, EntryOutcome &outcome);
    void enroll(const EntryRequest &request, const PlayerEntry &entry, EntryOutcome &outcome);
    void enrollAfterCompletedRounds(const EntryRequest &request, const PlayerEntry &entry, EntryOutcome &outcome);
    void chooseLateEnrollment(const EntryRequest &request, const PlayerEntry &entry, EntryOutcome &outcome);
    // A late entry whose saves failed: the records and files as change began.
    void undoLateEntry(ChangeTransaction &change);
    // Message 1002 when an enrolled player holds the checked number; true then.
    bool pinHeld(const PlayerEntry &entry, EntryOutcome &outcome);
    void offerConventionalSingleElimination(int newPlayer, EntryOutcome &outcome);
    void preRegister(const PlayerEntry &entry, EntryOutcome &outcome);
    // Message 365 or 1002 when the number is pre-registered or enrolled already; true then.
    bool preRegisteredPinHeld(const PlayerEntry &entry, EntryOutcome &outcome);
    void changePreRegistration(const EntryRequest &request, const PlayerEntry &entry, EntryOutcome &outcome);
    void changeEnrolled(const EntryRequest &request, int number, const PlayerEntry &entry, EntryOutcome &outcome);
    // Message 368 (with 70 when results were entered): true when the
    // organiser agrees that the current round's pairing goes.
    bool confirmPairingDeletion(bool withResults);
    // The team and seat of a team member (true to go on): no change once a
    // round is paired (seat alone after message 1046), a seat held by
    // another player refused.
    bool checkTeamSeat(int number, const PlayerEntry &entry);
    void changeStatus(EntryAction action, int number, EntryOutcome &outcome);
    TournamentData &data();

    TournamentSession &m_session;
    PlayerRegistration &m_registration;
    ScannerProtocol &m_scanner;
    const MessageCatalogue &m_catalogue;
    RegistrationMessages m_messages;
};

} // namespace scv
