/*
 * Forwards both calls to the advisory lock file, which keeps all the state.
 */
#include "platform/FileTournamentLock.h"

namespace scv {

FileTournamentLock::FileTournamentLock(const QString &path) : m_lock(path)
{
}

LockClaim FileTournamentLock::tryLock()
{
    return m_lock.tryLock();
}

void FileTournamentLock::unlock()
{
    m_lock.unlock();
}

} // namespace scv
