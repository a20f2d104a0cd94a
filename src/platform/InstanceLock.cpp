/*
 * Passes the claim to an advisory lock file in the program folder.
 */
#include "platform/InstanceLock.h"

#include "platform/AdvisoryLockFile.h"

#include <QDir>

namespace scv {

InstanceLock::InstanceLock(const QString &programFolder)
    : m_lock(std::make_unique<AdvisoryLockFile>(QDir(programFolder).filePath(fileName())))
{
}

// Defined here, where AdvisoryLockFile is complete, as unique_ptr needs to delete it.
InstanceLock::~InstanceLock() = default;

LockClaim InstanceLock::tryLock()
{
    return m_lock->tryLock();
}

bool InstanceLock::isLocked() const
{
    return m_lock->isLocked();
}

bool InstanceLock::isHeldElsewhere()
{
    return m_lock->tryLock().isHeldElsewhere();
}

} // namespace scv
