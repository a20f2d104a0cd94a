#pragma once

#include <QString>

namespace scv {

// How a try to claim a lock ended.
struct LockClaim
{
    enum class State { Taken, HeldElsewhere, Refused };
    State state = State::Refused;
    // Refused: the system's reason why the lock could not be written (a full
    // disk, a folder that takes no writes). No running copy holds it then
    // either.
    QString reason;

    static LockClaim taken() { return {State::Taken, {}}; }
    static LockClaim heldElsewhere() { return {State::HeldElsewhere, {}}; }
    static LockClaim refused(const QString &reason) { return {State::Refused, reason}; }
    bool isTaken() const { return state == State::Taken; }
    bool isHeldElsewhere() const { return state == State::HeldElsewhere; }
    bool isRefused() const { return state == State::Refused; }
};

// An exclusive claim on one tournament's files while it is open, so two
// copies of the program never write the same tournament. Released when
// destroyed.
class TournamentLock
{
public:
    virtual ~TournamentLock() = default;
    // Takes the claim, unless another running copy holds it or the lock
    // cannot be written.
    virtual LockClaim tryLock() = 0;
    virtual void unlock() = 0;
};

} // namespace scv
