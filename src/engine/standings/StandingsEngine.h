#pragma once

#include "standings/Standings.h"

namespace scv {

struct TournamentData;

// The standings engine: ranks the players (or the teams of a team tournament)
// of a tournament from its match tables and schedules. Pure functions of the
// data; nothing is shown and nothing is saved. The match points a computation
// gives every competitor come back in Standings::points; the session writes
// them into the records with applyStandingsPoints and saves the players file
// when it returns true.
//
// Order: places follow the descending text order of each competitor's key;
// equal keys keep ascending competitor number.
//
// StandingsWork columns of computeStandings (1..13):
//   systems 0/1/2 and own points: 1 match points, 2 byes, 3 matches drawn,
//     4 games played (system 1) or tiebreaker points (system 2), 5 matches won,
//     6 games won, 7 games drawn, 8 matches played, 9 match-win % (floored),
//     10 own game-win % (not floored), 11 game-win % (floored),
//     12 opponents' match-win %, 13 opponents' game-win %
//   two-role: 1 match points, 2 role points, 10 "Hesk" points, 13 "Dashel" points
//   system 3: 1, 3, 5, 8 as above, 9 opponents' match points, 10 points difference
//   pairing mode: 1 match points, 5 wins, 6 draws
// Ranking rows (row 1 points, row 3 number):
//   system 1: 2 byes, 4 opponents' match-win %, 5 own game-win %, 6 opponents' game-win %
//   system 2: 2 tiebreaker points, 4 opponents' match-win %
//   system 3: 2 points difference, 4 opponents' match points
//   two-role: 2 role points, 5 "Hesk", 6 "Dashel"
//   own points: 2 column 2
//   pairing: 1 the pairing points (wins and draws, byes as wins)
//
// rankForPairing columns (1..8): 1 match points, 2 prorated opponents' points,
// 3 matches against real opponents, 4 games of them, 5 match wins (a draw 0.5),
// 6 game points, 7 match-ratio sum, 8 game-ratio sum; in pairing mode 5 wins and
// 6 draws. Ranking rows: 2 opponents' points, 4 match-ratio sum, 5 game points,
// 6 game-ratio sum.

// The match-point engine (tiebreaker systems 1 to 3, two-role scoring, and
// every range, earlier-round and pairing request). In the national-team format
// it also fills the group standings.
Standings computeStandings(const TournamentData &data, const StandingsRequest &request);

// Sum-of-ratios and own-point-system ranking, also the pairing ranking of those
// tournaments. Reads only `provisional` and `pairingRankMode` of the request:
// it always ranks the current (or provisional) standings.
Standings rankForPairing(const TournamentData &data, const StandingsRequest &request);

// The refresh every caller uses: computeStandings when the tournament uses
// match points with a tiebreaker system above 0, rankForPairing otherwise.
Standings refreshStandings(const TournamentData &data, const StandingsRequest &request);

// True when refreshStandings takes computeStandings for this tournament.
bool usesStandingsEngine(const TournamentData &data);

// Adds every competitor's start points to its points and ranks again with the
// key of the tournament's tiebreaker system. Adds them again on every call:
// call it once after each computation.
void rankWithStartPoints(const TournamentData &data, Standings &standings);

// The national-team groups from the individual standings just computed
// (up to three players with the same code, at most 200 groups).
QList<GroupPlace> computeGroupStandings(const TournamentData &data, const Standings &standings);

// Writes Standings::points into the players (and teams) when the computation
// set them. Returns true when the players file must be saved so that it holds
// what the records now hold: in a team tournament (whose players carry their
// team's points) always, in an individual one when a player's points changed.
bool applyStandingsPoints(TournamentData &data, const Standings &standings);

} // namespace scv
