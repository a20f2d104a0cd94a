#pragma once

#include "ports/TournamentLock.h"

#include <QString>
#include <memory>

namespace scv {

class AdvisoryLockFile;

// Marks a running instance of the program with a lock file in the program
// folder, claimed through the system's advisory lock: only a live instance
// holds it, and whatever an instance that ended left in the folder is claimed
// again. The lock is held until the object is destroyed.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &programFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock, unless another live instance holds it; Refused, with
    // the system's reason, when the lock file cannot be written (a folder
    // that takes no writes): no other instance holds it then either.
    LockClaim tryLock();
    bool isLocked() const;
    // Whether another live instance holds the lock (taking it when it is free).
    bool isHeldElsewhere();

    static QString fileName() { return QStringLiteral("scorvane.lock"); }

private:
    std::unique_ptr<AdvisoryLockFile> m_lock;
};

} // namespace scv
