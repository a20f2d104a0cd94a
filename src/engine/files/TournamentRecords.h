#pragma once

#include "files/RecordLayout.h"
#include "files/TournamentData.h"

namespace scv {

// Each record of the tournament files, described once: its fields in file
// order with their kinds and rules. TournamentFiles reads and writes every
// record through these layouts with readRecord and writeRecord.

// Longest team name kept on reading.
constexpr int TeamNameLimit = 28;
// Longest display name of a player; a longer one refuses the players file.
constexpr int DisplayNameLimit = 28;
// Rounds a file may ask for: team events allow up to 99.
constexpr int MaxRoundsLimit = 99;

// What the record rules take from a tournament being saved.
FieldContext savingContext(const TournamentData &data);

extern const RecordLayout<TournamentHeader> HeaderLayout; // fast.dat, a line each value
extern const RecordLayout<RoundStatus> RoundStatusLayout; // rund.dat, a line each value

extern const RecordLayout<PlayerRecord> PlayerLayout;                 // delt.dat, a line each
extern const RecordLayout<PlayerRecord> OlderPlayerLayout;            // delt.dat of 13 values, read to convert
extern const RecordLayout<PreRegistration> PreRegistrationLayout;     // preg.dat
extern const RecordLayout<TeamRecord> TeamLayout;                     // team.dat
extern const RecordLayout<PreRegisteredTeam> PreRegisteredTeamLayout; // peam.dat, then the four members
extern const RecordLayout<PreRegisteredMember> PreRegisteredMemberLayout;
extern const RecordLayout<PenaltyRecord> PenaltyLayout; // warn.dat

} // namespace scv
