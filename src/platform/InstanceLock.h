#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace scv {

// Marks a running instance of the program with a lock file in the program
// folder. A lock left by an instance that died is taken over, so only a live
// instance counts. The lock is held until the object is destroyed.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &programFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock; false when another instance holds it (or the folder is
    // not writable, which then cannot be told apart).
    bool tryLock();
    bool isLocked() const;

    static QString fileName() { return QStringLiteral("scorvane.lock"); }

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace scv
