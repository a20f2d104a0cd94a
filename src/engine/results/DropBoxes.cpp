#include "results/DropBoxes.h"

#include "files/TournamentData.h"

namespace scv::DropBoxes {

Laid lay(bool checked, std::optional<bool> shown, int statusNow, int round, bool takesBack)
{
    // A box the organiser did not touch lays nothing: what it shows was read
    // from the records when the table was shown, which may have changed since.
    if (shown && *shown == checked)
        return {};
    if (checked) {
        if (statusNow == PlayerStatus::Active)
            return {true, true, round, false};
        if (statusNow == round)
            return {true, false, round, false};
        return {false, false, statusNow, true};
    }
    // Kept on purpose: where an unticked box never took a drop back, an
    // untick changes nothing and needs no words.
    if (!takesBack)
        return {};
    if (statusNow == round)
        return {true, true, PlayerStatus::Active, false};
    if (statusNow == PlayerStatus::Active)
        return {true, false, PlayerStatus::Active, false};
    return {false, false, statusNow, true};
}

} // namespace scv::DropBoxes
