#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"

namespace scv {

// The results of one round by player for the by-player window: every player
// of the round once, in alphabetical order of the display names, with the
// opponent and the result from that player's side; byes among them. Team
// tournaments list the teams with the team match results.
ListingGrid buildResultsByPlayer(const ListingContext &context, int round);

} // namespace scv
