// The tournament's lock file and the program's own: only a live holder
// blocks. Whatever a holder that ended left in the folder (an empty file
// from a kill while it was made, a file of an older program with its
// take-over lock beside it, a file whose removal was refused) is claimed
// again; a holder killed while it holds the lock lets it go; a lock the
// system refuses says why.

#include "platform/FileTournamentLock.h"
#include "platform/InstanceLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scv {
namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What a holder that ended may have left beside the tournament's files.
struct Leftover
{
    const char *what;
    QByteArray lock;          // the lock file's bytes
    QByteArray takeOver = {}; // the bytes of "<lock>.rmlock", when one was left
    bool lockFileExists = true;
};

const Leftover leftovers[] = {
    {"nothing", {}, {}, false},
    {"an empty lock file (killed while it was made)", {}},
    {"a lock of a gone process beside its take-over lock (killed while taking it over)", "999999\nscorvane\nhost\n",
     "999999\nscorvane\nhost\n"},
    {"an empty take-over lock beside an empty lock", {}, QByteArray("")},
    {"a lock file whose removal was refused at closing", "12345\n"},
};

void leave(const Leftover &left, const QString &path)
{
    if (left.lockFileExists)
        writeFile(path, left.lock);
    if (!left.takeOver.isNull())
        writeFile(path + QStringLiteral(".rmlock"), left.takeOver);
}

// A child process holding the lock at path until it is killed.
class Holder
{
public:
    explicit Holder(const QString &path)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            FileTournamentLock lock(path);
            const char taken = lock.tryLock().isTaken() ? 'y' : 'n';
            if (write(ready[1], &taken, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char taken = 'n';
        m_holding = read(ready[0], &taken, 1) == 1 && taken == 'y';
        close(ready[0]);
    }
    ~Holder() { kill(); }
    bool isHolding() const { return m_holding; }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holding = false;
};

TEST(TournamentLockFile, WhatAnEndedHolderLeftNeverBlocks)
{
    for (const Leftover &left : leftovers) {
        SCOPED_TRACE(left.what);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("AB12lock.dat"));
        leave(left, path);
        FileTournamentLock lock(path);
        EXPECT_TRUE(lock.tryLock().isTaken());
        // Held now: a second copy is kept out until it is let go.
        FileTournamentLock other(path);
        EXPECT_TRUE(other.tryLock().isHeldElsewhere());
        lock.unlock();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(other.tryLock().isTaken());
    }
}

TEST(TournamentLockFile, AHolderKilledWhileHoldingLetsGo)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("AB12lock.dat"));
    Holder holder(path);
    ASSERT_TRUE(holder.isHolding());
    FileTournamentLock lock(path);
    EXPECT_TRUE(lock.tryLock().isHeldElsewhere());
    holder.kill();
    // The killed holder's file is still there; it blocks nobody.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(lock.tryLock().isTaken());
}

TEST(TournamentLockFile, ALockTheSystemRefusesSaysWhy)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("gone/AB12lock.dat"));
    FileTournamentLock lock(path);
    const LockClaim claim = lock.tryLock();
    EXPECT_TRUE(claim.isRefused());
    EXPECT_EQ(claim.reason, qt_error_string(ENOENT));
}

TEST(InstanceLockFile, WhatAnEndedInstanceLeftNeverBlocks)
{
    for (const Leftover &left : leftovers) {
        SCOPED_TRACE(left.what);
        QTemporaryDir folder;
        leave(left, QDir(folder.path()).filePath(InstanceLock::fileName()));
        InstanceLock first(folder.path());
        EXPECT_TRUE(first.tryLock().isTaken());
        InstanceLock second(folder.path());
        EXPECT_TRUE(second.isHeldElsewhere());
    }
}

TEST(InstanceLockFile, AProgramFolderThatTakesNoLockHoldsNoOtherInstance)
{
    QTemporaryDir folder;
    InstanceLock lock(QDir(folder.path()).filePath(QStringLiteral("gone")));
    EXPECT_TRUE(lock.tryLock().isRefused());
    EXPECT_FALSE(lock.isHeldElsewhere());
}

} // namespace
} // namespace scv
