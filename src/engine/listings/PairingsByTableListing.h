#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/ListingRequest.h"

namespace scv {

// The pairings of one round by table for the by-table window: one row per
// paired table in table order, then the regular and the awarded byes. Team
// tournaments get the team draft seating (team byes first, seat letters).
// request is PairingsByTable or DraftSeatingByTable.
ListingGrid buildPairingsByTable(const ListingContext &context, int round,
                                 ListingRequest request = ListingRequest::PairingsByTable);

} // namespace scv
