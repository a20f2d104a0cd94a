#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"

namespace scv {

// The results of one round by table for the by-table window: one row per
// paired table with the result seen from player A, then the awarded and the
// regular byes. Team tournaments list the team matches and the team byes.
ListingGrid buildResultsByTable(const ListingContext &context, int round);

// Outcome words and result notations shared by the results listings.
namespace ResultText {
// "Won  ", "Lost " or "Drew " (messages 1687, 1688, 1689) for own against other.
QString outcome(const ListingContext &context, int own, int other);
// The result of a team match from the side whose counts are own and other:
// empty without a result, the double loss, then the outcome and the counts.
// byTable: the by-table form (coverage digits run together; drawn matches
// shown under either point system).
QString teamResult(const ListingContext &context, int own, int other, int drawn, int wonA, bool byTable);
} // namespace ResultText

} // namespace scv
