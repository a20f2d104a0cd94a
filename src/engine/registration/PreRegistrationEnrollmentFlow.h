#pragma once

#include "files/TournamentData.h"
#include "registration/EightPlayerOffer.h"
#include "registration/PreRegisteredListChange.h"
#include "registration/RegistrationMessages.h"

#include <QList>
#include <functional>
#include <optional>

namespace scv {

class MessageCatalogue;
class PlayerRegistration;
class Questions;
class TournamentSession;

// What the players window shows after an enrollment from the pre-registrations.
struct EnrollmentOutcome
{
    enum class Kind {
        Stopped,                // nobody enrolled (the messages have been shown)
        PinHeld,                // enrolled `player` holds the membership number: his line is shown
        Enrolled,               // pre-registration `preRegistration` is now player `player`
        EnrolledWithAwardedBye, // pre-registration `preRegistration` took its reserved number `player`
        EnrolledSelected        // `players` enrolled; `failedPreRegistrations` stay
    };
    Kind kind = Kind::Stopped;
    int player = 0;
    int preRegistration = 0;
    QList<int> players;
    QList<int> failedPreRegistrations; // indices as they were before the rewrite
    QList<int> failedLines;            // ... and as they are after it
    bool enrolledListRebuilt = false;  // the enrolled list is built again from the records
    PreRegisteredListChange preRegisteredList;
    // The eight-player single elimination's offer, made before enrolling:
    // declined, nobody is enrolled; accepted, the event changed first.
    EightPlayerOffer::Answer offer = EightPlayerOffer::Answer::NotMade;
};

// Turns pre-registered players into enrolled players: the highlighted one
// (also with awarded byes into his reserved number, with pairing on
// enrollment) or every selected one at once, which leaves the failures
// selected. Asks through the Questions port and writes the players,
// pre-registrations and header at once; the window passes the lines it holds
// and shows the outcome. The references must outlive the flow.
class PreRegistrationEnrollmentFlow
{
public:
    PreRegistrationEnrollmentFlow(TournamentSession &session, PlayerRegistration &registration, Questions &questions,
                                  const MessageCatalogue &catalogue);

    // Enrolls pre-registration index, the highlighted line.
    EnrollmentOutcome enrollHighlighted(int index);
    // Enrolls the selected lines (item numbers, top to bottom) of the
    // pre-registered list, which has listCount lines.
    EnrollmentOutcome enrollSelected(int listCount, const QList<int> &selected);

private:
    // The eight-player offer when `adding` enrollments would make the event
    // larger; false when the organiser keeps it (nothing is to be enrolled).
    bool eightPlayerOfferAllows(int adding, EnrollmentOutcome &outcome);
    EnrollmentOutcome enrollWithAwardedBye(int index);
    // Rewrites the pre-registrations in list order without the indices
    // leaving; returns that order, or nothing when the file could not be
    // written (the failure has been told).
    std::optional<QList<int>> rewriteWithout(const QList<int> &leaving, EnrollmentOutcome &outcome);
    // Runs enroll with its saves as one unit; when the unit cannot be
    // written the records go back, the failure is told and outcome says
    // nothing was enrolled.
    void asOneUnit(EnrollmentOutcome &outcome, const std::function<void()> &enroll);
    // Puts the players back as they were before an enrollment whose writes
    // failed (within the unit, which is then not written).
    void takeBackPlayers(const NumberedList<PlayerRecord> &before, EnrollmentOutcome &outcome);
    void showPinHolder(int holder);
    TournamentData &data();

    TournamentSession &m_session;
    PlayerRegistration &m_registration;
    RegistrationMessages m_messages;
};

} // namespace scv
