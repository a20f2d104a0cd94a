#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"

namespace scv {

// The team pairings of one round by match for the by-table window: one row
// per team match (match number, team A with its points while the round is in
// progress, country codes, the result or team B's points, team B), and the
// teams with a bye: before the matches, or after them with their points in
// coverage mode.
ListingGrid buildTeamPairingsByMatch(const ListingContext &context, int round);

} // namespace scv
