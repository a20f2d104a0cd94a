#include "platform/AdvisoryLockFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace scv {

namespace {

// A holder letting go removes the file while it still holds it, so a file
// opened here may have left the folder by the time it is locked; it is then
// tried again as the file the folder holds now. Bounded, in case others keep
// taking and releasing it all the while.
constexpr int Attempts = 16;

bool namesHeldFile(int fd, const QByteArray &name)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

AdvisoryLockFile::AdvisoryLockFile(QString path) : m_path(std::move(path))
{
}

AdvisoryLockFile::~AdvisoryLockFile()
{
    unlock();
}

LockClaim AdvisoryLockFile::tryLock()
{
    if (m_fd >= 0)
        return LockClaim::taken();
    const QByteArray name = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            // A folder that takes no writes (or a file of another user) may
            // still hold the lock file: a file open for reading locks as well.
            const int createError = errno;
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return LockClaim::refused(qt_error_string(createError));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int lockError = errno;
            ::close(fd);
            if (lockError == EWOULDBLOCK)
                return LockClaim::heldElsewhere();
            if (lockError == EINTR)
                continue;
            return LockClaim::refused(qt_error_string(lockError));
        }
        if (namesHeldFile(fd, name)) {
            m_fd = fd;
            return LockClaim::taken();
        }
        ::close(fd);
    }
    return LockClaim::heldElsewhere();
}

void AdvisoryLockFile::unlock()
{
    if (m_fd < 0)
        return;
    (void)::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace scv
