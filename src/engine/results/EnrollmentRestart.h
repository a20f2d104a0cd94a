#pragma once

#include "common/Result.h"

#include <QString>

namespace scv {

class MessageCatalogue;
class TournamentSession;

// Starting a tournament that pairs on enrollment afresh, as importing its
// pre-registrations again does: the enrolled players, the round-1 pairings
// and results made while enrolling, and their journals go, and so does
// whatever else names a player (penalties, pod seats, qualifiers, bracket
// entries: PlayerRenumbering); the header is saved with no players. The caller runs it in the unit that saves the new
// pre-registrations (the import's action), so that the files lose the old
// enrollment only together with taking the new pre-registrations.
class EnrollmentRestart
{
public:
    // Erases the enrolled players and round-1 tables of the open tournament
    // (memory and files, the removals through the tournament's files).
    // Returns how many players were erased; on a failure nothing in memory
    // changed.
    static Result<int> eraseEnrollment(TournamentSession &session);
    // The note the import's summary ends with when players were erased,
    // two line breaks first, in the interface language.
    static QString erasedNote(int players, const MessageCatalogue &catalogue);
};

} // namespace scv
