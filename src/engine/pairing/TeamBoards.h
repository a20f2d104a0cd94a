#pragma once

namespace scv {

struct TournamentData;

// The player tables a round's team matches imply: match by match in match
// order, seat A against seat A, seat B against seat B and, with teams of
// three, seat C against seat C, at consecutive tables from table 1. The seat
// players are those stored in the team records.
namespace TeamBoards {

// Sets items 1 to 3 of every player table of round to the boards the team
// matches imply; items 4 to 6 (the player results) stay where they are. A
// team number outside 1..teamCount, an empty seat or a seat number outside
// the players is skipped, and no table beyond the player table is written.
void derive(TournamentData &data, int round);

} // namespace TeamBoards

} // namespace scv
