#pragma once

#include "files/RecordsChange.h"
#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"
#include "listings/Printout.h"

#include <QList>
#include <optional>

namespace scv {

// The sanctioned master list on screen (View > ZRL Master List): every
// player by number with membership number, byes and remark, or in a team
// tournament three rows per team with its members' numbers and address.
ListingGrid buildMasterList(const ListingContext &context);
// What changes in the master list shown (as buildMasterList made it from
// change.before) when the records of players changed, were added at the end
// (a late entry) or taken from it: the rows of those players, the header's
// columns and caption staying. Nullopt where the header changed, in a team
// tournament and where the list shown has no player's row: the list is
// built anew.
std::optional<ListingSplices> masterListChanges(const ListingContext &context, const ListingGrid &shown,
                                                const RecordsChange &change);

// The membership numbers the printed sanctioned master list needs: numbers
// of 4 to 7 digits are completed with their check digit in the player
// records (in memory; nothing is saved). Returns the count of numbers that
// stay invalid (deleted players are not looked at).
int completeMasterListNumbers(TournamentData &data);
// True when the event information the printed master list shows is missing
// (coordinator, a US postal code, the sanctioning number).
bool masterListEventInformationMissing(const TournamentHeader &header);
// Print > ZRL Master List, after the two checks: the event section on the
// first page, then the players (or the teams with their members' numbers).
Printout printMasterList(const ListingContext &context);

// Print > Team Master List: the enrolled teams in name order (all below 99,
// or only the active ones) and, when asked, the pre-registered teams on
// pages of their own. Message 647 when there is nothing to print.
Printout printTeamMasterList(const ListingContext &context, bool includePreRegistered, bool activeOnly);

} // namespace scv
