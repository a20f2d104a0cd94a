#pragma once

#include "listings/ListingContext.h"
#include "listings/Printout.h"

namespace scv {

// The printed lists of Print > Players and Print > Pre Registrations, one
// line per player under the plain page header, sorted like the lists on
// screen. Each function only reads the tournament; a list that selects
// nobody prints nothing, a page of headings, or tells so, as each one does.
// Pages hold context.linesPerPage lines.

// Print > Players > by Name, or by PIN (byMembershipNumber).
Printout printPlayersByName(const ListingContext &context, bool byMembershipNumber);
// Print > Players > by Country Code.
Printout printPlayersByCountry(const ListingContext &context);
// Print > Players > with Pro Flag.
Printout printPlayersWithProFlag(const ListingContext &context);
// Print > Players > by CW Points: highest first.
Printout printPlayersByCircuitPoints(const ListingContext &context);
// Print > Players > by Pod: two pods side by side.
Printout printPlayersByPod(const ListingContext &context);

// The pre-registration lists by the numbers their commands have always used.
enum class PrintedPreRegistrations { ByName = 1, ByCountry = 2, WithProFlag = 3, ByAgeGroup = 5, ByCircuitPoints = 6 };
// Print > Pre Registrations > by Name (by Number), by Country Code, with Pro
// Flag, by Age Group, by CW Points: the pre-registrations as they are in
// memory (the commands read the file again first).
Printout printPreRegistrations(const ListingContext &context, PrintedPreRegistrations list);
// Print > Players > with awarded byes and Print > Pre Registrations > Awarded
// Byes: the pre-registered, then the enrolled players that hold awarded byes.
Printout printAwardedByes(const ListingContext &context);

// Print > Players > Master List: every player with number, option column,
// byes and status remark.
Printout printPlayerMasterList(const ListingContext &context);

} // namespace scv
