#pragma once

#include "common/Result.h"

#include <QString>

namespace scv {

class MessageCatalogue;
class TournamentSession;

// Starting a tournament that pairs on enrollment afresh, as importing its
// pre-registrations again does: the enrolled players, the round-1 pairings
// and results made while enrolling, and their journals go; the header is
// saved with no players. The caller runs it only once the new
// pre-registrations are on disk, so the tournament is never left empty.
class EnrollmentRestart
{
public:
    // Erases the enrolled players and round-1 tables of the open tournament
    // (memory and files). Returns how many players were erased; a failure
    // names the file that could not be removed (nothing in memory changed).
    static Result<int> eraseEnrollment(TournamentSession &session);
    // The note the import's summary ends with when players were erased,
    // two line breaks first, in the interface language.
    static QString erasedNote(int players, const MessageCatalogue &catalogue);
};

} // namespace scv
