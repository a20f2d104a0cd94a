#pragma once

#include <optional>

namespace scv {

// What a drop box of a results window lays on its player (or team) at Enter.
// The window fills the box from the records when it shows the table; other
// windows may drop, disqualify or re-enter the player before Enter. Only a
// box the organiser changed from what the window showed lays anything, and
// that against the status the player has at Enter: a box nobody touched
// never takes back a drop, a disqualification or a re-entry made beside it.
namespace DropBoxes {

struct Laid
{
    bool applies = false;     // the organiser's own tick (or untick) is laid
    bool changes = false;     // ... and it changes the status
    int status = 0;           // changes: the status laid
    bool cannotApply = false; // the organiser's own tick no longer fits the status now (to be told)
};

// checked: the box at Enter; shown: what the window filled it with (nullopt:
// the box is taken as the organiser's own); statusNow: the player's status at
// Enter; round: the round entered; takesBack: an unticked box takes a drop of
// this round back (not in team events, nor with draft pods). A tick drops an
// active player with round; an untick makes a player dropped with round
// active again; one who is by then disqualified, deleted, out of the cut or
// dropped in another round cannot take either (cannotApply).
Laid lay(bool checked, std::optional<bool> shown, int statusNow, int round, bool takesBack);

} // namespace DropBoxes

} // namespace scv
