#pragma once

namespace scv {

// The open tournament's data: header, round status, players, teams, match and
// schedule tables, pods, penalties, bracket. Filled by the tournament files code.
struct TournamentData
{
};

} // namespace scv
