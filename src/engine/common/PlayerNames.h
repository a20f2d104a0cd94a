#pragma once

#include "files/TournamentData.h"

#include <QString>

namespace scv {

// A player's name last name first, as the coverage files show every name:
// the last name, ", " and the first name, or the first name alone when the
// last name is empty or a single blank; at most 28 characters.
QString lastNameFirst(const PlayerRecord &record);

// The name shown for a player: the display name, or lastNameFirst() when
// asked for it in a tournament whose display names put the first name first.
QString shownPlayerName(const TournamentData &data, int player, bool lastNameFirstWanted);

} // namespace scv
