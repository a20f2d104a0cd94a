#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/ListingRequest.h"

namespace scv {

// The pairings of one round by player for the by-player window: one row per
// paired player and per bye, in alphabetical order of the display names
// (letter case ignored; equal names by table, then player number). request is
// PairingsByPlayer or DraftSeatingByPlayer (crossed opponents of seats A, C).
ListingGrid buildPairingsByPlayer(const ListingContext &context, int round,
                                  ListingRequest request = ListingRequest::PairingsByPlayer);

} // namespace scv
