#pragma once

namespace scv {

// The requests that commands leave for the listings and the standings engine,
// and the flags that open and close set. Owned by the session; cleared with
// the tournament.
struct SessionRequests
{
    int listingCode = 1;          // what the round picker lists; 1 current standings, 88 after a picked round
    int playerListKind = 0;       // order of a player or pre-registration list
    int rangeStandings = 0;       // -1 the round range of the range window
    int groupStandings = 0;       // 1 by age group
    int provisionalStandings = 0; // 1 provisional standings of the current round
    int amateurStandings = 0;     // -1 players without the pro flag only
    int standingsNotCurrent = 0;  // 1 while the last standings are those after an earlier round
    int summaryToPrinter = 0;     // -1 print the tournament summary
    int certificatePlayer = 0;    // player of the certificate being printed
    int quenmoorMode = 0;         // -1 while coverage files are produced
    int addStartPoints = 0;       // national-team format adds start points
    int pairingRankMode = 0;
    int teamToShow = 0;           // the team window opens at this team (an incomplete team before pairing)
    bool closingTournament = false; // set while Close or Exit saves the tournament
    // The summary builder leaves the playoff result out (a provisional summary).
    bool summaryWithoutPlayoff = false;
};

} // namespace scv
