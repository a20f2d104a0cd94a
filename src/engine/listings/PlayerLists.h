#pragma once

#include "listings/ListingContext.h"
#include "listings/ListingGrid.h"

#include <QList>
#include <optional>

namespace scv {

// The lists of the player-list window: the enrolled players in the orders of
// View > Players, and the pre-registrations (View > Pre-registrations).
enum class PlayerList {
    MasterList,
    ByName,
    ByCountry,
    ByPin,
    ByPod,
    ByTeam,
    ByAgeGroup,
    WithProFlag,
    ByCircuitPoints,
    PreRegistrationsByAgeGroup,
};

// The pre-registration lists and the numbers their menu items have always
// used for them.
enum class PreRegistrationList {
    ByName = 0,
    ByPin = 1,
    AwardedByes = 2,
    ByCountry = 3,
    ByTeam = 4,
    ByNumber = 5,
    WithProFlag = 8,
};

// One list for the player-list window: its grid (rows left over at the
// bottom stay empty), the window width, and what the list tells the
// organiser besides itself.
struct PlayerListing
{
    ListingGrid grid;
    int widthTwips = 0;
    bool nothingListed = false; // a beep; the headings stand over empty rows
    bool pinsFlagged = false;   // by Pin: equal numbers were marked (message 1623 follows)
};

// Builds a list of enrolled players from the tournament data. The by-Pod
// list shows the pods in the seat order they have: the caller puts the seats
// in order first. Cells that name an enrolled player carry its number.
PlayerListing buildPlayerList(const ListingContext &context, PlayerList list);

// What changes in the list shown (as buildPlayerList made it) when the
// record of one player changed and nobody was enrolled or removed: his row,
// at the place his name (or number) gives it now. Nullopt for the lists
// that show more than a row a player (by pod, by team ...), with pairing on
// enrollment, or for a change of more players: the list is built anew.
std::optional<ListingSplices> playerListChanges(const ListingContext &context, PlayerList list,
                                                const ListingGrid &shown, const QList<int> &players);

// Builds a list of the pre-registrations still waiting (in a team tournament
// the members of the pre-registered teams); with pairing on enrollment the
// ones already paired in round 1 are left out of the lists that ask so.
PlayerListing buildPreRegistrationList(const ListingContext &context, PreRegistrationList list);

// The enrolled player the Player Data window selects for a typed name: the
// first in name order whose name begins with it, case ignored; 0 when none.
int firstPlayerNamed(const TournamentData &data, const QString &name);

// The active players' numbers by circuit points (their start points), most
// first, equal points in descending name order: the order of the list on
// screen and on paper.
QList<int> activePlayersByCircuitPoints(const TournamentData &data);

} // namespace scv
