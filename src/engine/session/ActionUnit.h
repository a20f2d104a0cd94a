#pragma once

#include "common/Result.h"
#include "files/FileUnit.h"
#include "files/TournamentData.h"

#include <optional>

namespace scv {

class TournamentSession;

// The unit every organiser action runs in: opened where the action is
// dispatched (a menu command, a button, a key) and finished when the
// action returns. While it lives, every save made through the session is
// gathered, and finish() writes them all or none, so that a writer never
// writes file by file, whether or not it opened a unit of its own (a
// SaveUnit begun inside joins this one). It copies the records when it
// begins; when the files cannot be written, the records go back to that
// copy, so memory holds what the files hold, and finish() returns the
// failure for the dispatcher to tell once.
//
// Appends (the log, journals) are written at once, never gathered. Reading
// a file the action has gathered sees the gathered bytes. Closing the
// tournament settles the action first (TournamentSession::settleAction), as
// does work that waits in an event loop of its own while other actions run.
// Nothing is gathered while no tournament is open or after a save was left
// unfinished (every write is refused then).
class ActionUnit
{
public:
    explicit ActionUnit(TournamentSession &session);
    ~ActionUnit();
    ActionUnit(const ActionUnit &) = delete;
    ActionUnit &operator=(const ActionUnit &) = delete;

    // Whether this unit gathers the action's saves (false when it began
    // inside another action, with no tournament open, or once settled).
    bool isGathering() const { return m_gathering; }
    // The unit the action's saves are gathered into.
    const FileUnit *unit() const { return &m_unit; }
    // Writes what was gathered and stops gathering; the rest of the action,
    // if any, writes at once. On failure nothing was written, the records
    // are back as they were when the action began and dataChanged() has
    // gone out; the failure carries the system's reason.
    Status finish();
    // Stops gathering and puts the records back, writing nothing.
    void abandon();

private:
    void stop();

    TournamentSession &m_session;
    FileUnit m_unit;
    std::optional<TournamentData> m_before;
    bool m_gathering = false;
};

} // namespace scv
