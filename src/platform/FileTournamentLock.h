#pragma once

#include "platform/AdvisoryLockFile.h"
#include "ports/TournamentLock.h"

namespace scv {

// A lock file beside the tournament's files (code + "lock.dat"), claimed
// through the system's advisory lock: a lock left by a copy that no longer
// runs, whatever it left in the folder, never blocks.
class FileTournamentLock : public TournamentLock
{
public:
    explicit FileTournamentLock(const QString &path);
    LockClaim tryLock() override;
    void unlock() override;

private:
    AdvisoryLockFile m_lock;
};

} // namespace scv
