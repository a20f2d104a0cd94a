#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/ListingRequest.h"

#include <QList>
#include <optional>

namespace scv {

// The pairings of one round by table for the by-table window: one row per
// paired table in table order, then the regular and the awarded byes. Team
// tournaments get the team draft seating (team byes first, seat letters).
// request is PairingsByTable or DraftSeatingByTable.
ListingGrid buildPairingsByTable(const ListingContext &context, int round,
                                 ListingRequest request = ListingRequest::PairingsByTable);
// What changes in the pairings by table shown (as buildPairingsByTable made
// them for the same round and request) when only the results and points of
// the tables (their indexes) changed: the rows of those tables. Nullopt where the
// listing is laid out otherwise (team draft seating, coverage order) or a
// table seats another pair than its row shows: the listing is built anew.
std::optional<ListingSplices> pairingsByTableChanges(const ListingContext &context, int round, ListingRequest request,
                                                     const ListingGrid &shown, const QList<int> &tables);
// Whether the players enrolled or gone between before and now (the numbers
// beyond the smaller count) leave the pairings by table of round as they
// were: none of them is seated at a table or has a bye in it, and the tables
// the listing counts (they follow the number of players) seat no other pair.
bool entrantsLeavePairingsByTable(const TournamentData &before, const TournamentData &now, int round);

} // namespace scv
