#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingRequest.h"
#include "listings/PageFrame.h"

namespace scv {

// The printed pairings of one round, as title, heading and body for the page
// frame (header with time).
// byTable: request PrintPairingsByTable or PrintDraftSeatingByTable (crossed
// opponents of seats A and C): regular byes, an empty line, the tables, the
// awarded byes.
PrintedListing printedPairingsByTable(const ListingContext &context, int round,
                                      ListingRequest request = ListingRequest::PrintPairingsByTable);
// byPlayer: request PrintPairingsByPlayer or PrintDraftSeatingByPlayer: one
// line per paired player and per bye, alphabetical by name.
PrintedListing printedPairingsByPlayer(const ListingContext &context, int round,
                                       ListingRequest request = ListingRequest::PrintPairingsByPlayer);

} // namespace scv
