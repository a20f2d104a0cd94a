#pragma once

// The player records of pairing on enrollment before round 2: each
// pre-registered player has his number, and is enrolled once he plays or
// rests in round 1.

namespace scv {

struct TournamentData;

namespace EnrollmentRecords {

// Each pre-registered player not yet enrolled gets his number as a deleted
// record (named as pre-registered), so that he is neither counted nor paired
// before he plays. Held in memory until the tournament's players are saved.
void holdPlaceholders(TournamentData &data);
// Enrolls number from his pre-registration: an active player with its names
// (and its membership number when the event is sanctioned).
void enroll(TournamentData &data, int number);
// Enrolls each pre-registered player who plays or rests in round 1 and whose
// record still waits as deleted.
void enrollPresent(TournamentData &data);

} // namespace EnrollmentRecords
} // namespace scv
