#include "platform/InstanceLock.h"

#include <QDir>
#include <QLockFile>

namespace scv {

InstanceLock::InstanceLock(const QString &programFolder)
    : m_lock(std::make_unique<QLockFile>(QDir(programFolder).filePath(fileName())))
{
    // A running instance never gives the lock up, so a lock is stale only
    // when its process is gone; QLockFile checks that itself.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

bool InstanceLock::isLocked() const
{
    return m_lock->isLocked();
}

} // namespace scv
