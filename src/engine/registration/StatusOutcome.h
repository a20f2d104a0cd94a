#pragma once

#include <QList>
#include <utility>

namespace scv {

// What the players window shows after a delete, drop, re-entry or
// disqualification (DropFlow, ReEntryFlow, DisqualificationFlow).
struct StatusOutcome
{
    enum class Kind {
        Stopped,      // nothing more (the messages have been shown)
        Refused,      // the focus goes to the player number
        NotSaved,     // the files refused the change, as told: the window stays as it is
        RefusedReset, // the refused-entry reset
        Changed,      // the lines of `players` show their new status, then the closing refresh
        Finished,     // the closing refresh only
        CloseWindow   // a team drop: the players window closes and is built anew when opened
    };

    StatusOutcome(Kind outcome = Kind::Stopped, QList<int> changed = {}) : kind(outcome), players(std::move(changed)) {}

    Kind kind;
    QList<int> players; // the player acted on first, then an opponent who left with him
};

} // namespace scv
