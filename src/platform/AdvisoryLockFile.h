#pragma once

#include "ports/TournamentLock.h"

#include <QString>

namespace scv {

// A lock file claimed through the system's advisory lock on the open file
// (flock). The claim lives exactly as long as its holder keeps the file open,
// so a holder that ends in any way (closed, killed, a power cut) leaves
// nothing that blocks: the file's presence and its contents mean nothing, and
// a file left behind (empty, written by an older program, its removal
// refused) is simply claimed again. A second object on the same file counts
// as another holder, in this process too.
class AdvisoryLockFile
{
public:
    explicit AdvisoryLockFile(QString path);
    ~AdvisoryLockFile();
    AdvisoryLockFile(const AdvisoryLockFile &) = delete;
    AdvisoryLockFile &operator=(const AdvisoryLockFile &) = delete;

    // Claims the file (Taken also when this object holds it already), unless
    // another holder has it; Refused, with the system's description, when the
    // file can be neither made nor locked (a full disk, a folder that takes
    // no writes): nobody holds it then either.
    LockClaim tryLock();
    bool isLocked() const { return m_fd >= 0; }
    // Removes the file while still holding it, then lets the claim go. A
    // removal the system refuses leaves a file that blocks nobody.
    void unlock();

    const QString &path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace scv
