#include "platform/FileTournamentLock.h"

namespace scv {

FileTournamentLock::FileTournamentLock(const QString &path) : m_lock(path)
{
    // Never consider a live holder's lock stale; a dead holder's lock is
    // detected through its process id.
    m_lock.setStaleLockTime(0);
}

bool FileTournamentLock::tryLock()
{
    return m_lock.tryLock(0);
}

void FileTournamentLock::unlock()
{
    m_lock.unlock();
}

} // namespace scv
