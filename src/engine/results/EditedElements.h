#pragma once

#include <optional>

namespace scv {

struct TournamentData;

// The elements of the records the special editors correct, each taken whole:
// a player's status, start points and pod number, a team's status and start
// points, one table (match) of a round with its six items, one entrant's
// schedule cell of a round (opponent and round points) and one pod line. An
// edit made on a copy of the records reaches the records as they are now
// element by element, so that what other windows saved meanwhile stays.
namespace EditedElements {

// An element the edit changed that another window changed too (otherwise),
// or that the records no longer hold (a round past their current round):
// the edit cannot be laid there.
struct Clash
{
    enum class Kind { Round, Player, Team, Pod };
    Kind kind = Kind::Round;
    int number = 0; // the round, player, team or pod
};

// Copies into current every element that differs between base (the records
// the edit began from) and mine (base with the edit; the same sizes as base),
// whole; every other element of current stays as it is. An element that
// current holds otherwise than both base and mine was changed by another
// window too: mine's is copied all the same, and the first such (or one
// current lacks) is returned.
std::optional<Clash> lay(const TournamentData &base, const TournamentData &mine, TournamentData &current);

} // namespace EditedElements

} // namespace scv
