#pragma once

#include "commands/MenuState.h"

#include <QString>

namespace scv {

struct TournamentData;

// Which menu items a tournament shows, hides, disables or renames. Each
// function applies one ordered group of rules to a MenuState; a later rule
// overrides an earlier one on the same item. A few rules also clear
// AgeModifiedSwiss in memory (pods, teams and elimination never use it).
namespace MenuRules {

// Object name of item n (0..5) of the View > Pre-registrations list.
QString preRegistrationItem(int n);

// The Special Editor items that stay hidden until the access code opens them.
void hideSpecialEditor(MenuState &menus);

// The structure rules, applied on opening, by Setup and when the pairing
// structure changes.
void configureForTournament(MenuState &menus, TournamentData &data);
// The first group of opening rules (after the standings are computed).
void applyOpeningGroup1(MenuState &menus, const TournamentData &data);
// The second group (after captions and clan codes).
void applyOpeningGroup2(MenuState &menus, const TournamentData &data);
// The items that follow the rounds, refreshed with the status panel.
void applyRoundState(MenuState &menus, const TournamentData &data);

bool isSingleElimination(const TournamentData &data);

} // namespace MenuRules

} // namespace scv
