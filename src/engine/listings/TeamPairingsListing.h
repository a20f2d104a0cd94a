#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/PageFrame.h"

namespace scv {

// The team pairings of one round by match for the by-table window: one row
// per team match (match number, team A with its points while the round is in
// progress, country codes, the result or team B's points, team B), and the
// teams with a bye: before the matches, or after them with their points in
// coverage mode.
ListingGrid buildTeamPairingsByMatch(const ListingContext &context, int round);
// By team: one row per team, alphabetical by name, with its match and
// opponent or its bye; a team that is not active is left out of its bye.
ListingGrid buildTeamPairingsByTeam(const ListingContext &context, int round);

// The printed forms: by match with the header with time (the matches, an
// empty line, the byes), by team with the plain header.
PrintedListing printedTeamPairingsByMatch(const ListingContext &context, int round);
PrintedListing printedTeamPairingsByTeam(const ListingContext &context, int round);

} // namespace scv
