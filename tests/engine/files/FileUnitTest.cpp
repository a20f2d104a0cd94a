// Several files written as one unit: a failure at any file-system step is
// reported with the system's reason and leaves every file as it was; a kill
// at any step leaves an intent that a reading sees through and the next
// opening completes, so the files end all old or all new; files are synced
// before they replace others and their folder after.

#include "files/FileUnit.h"

#include "files/AtomicFileWriter.h"
#include "files/UnitIntent.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scv {
namespace {

using Step = AtomicFileWriter::Step;
using Files = QMap<QString, QByteArray>;

// Clears the seam whatever a test does.
struct SeamGuard
{
    explicit SeamGuard(AtomicFileWriter::StepSeam seam) { AtomicFileWriter::setStepSeam(std::move(seam)); }
    ~SeamGuard() { AtomicFileWriter::setStepSeam({}); }
};

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

Files folderFiles(const QString &folder)
{
    Files files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

// A unit that replaces two files, creates one and removes one.
class UnitOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        put(path("AB12fast.dat"), "old header\r\n");
        put(path("AB12kamp.dat"), "old matches\r\n");
        put(path("AB12re01"), "1,2,0,0\r\n");
        put(path("other.txt"), "not the tournament's\r\n");
        before = folderFiles(folder());
        after = before;
        after.insert(QStringLiteral("AB12fast.dat"), "new header\r\n");
        after.insert(QStringLiteral("AB12kamp.dat"), QByteArray(5000, 'k'));
        after.insert(QStringLiteral("AB12pod.dat"), "new pods\r\n");
        after.remove(QStringLiteral("AB12re01"));
    }
    QString folder() const { return folders.dataFolder(); }
    QString path(const char *name) const { return QDir(folder()).filePath(QString::fromLatin1(name)); }
    Status write() const
    {
        FileUnit unit;
        unit.write(path("AB12kamp.dat"), "first version\r\n");
        unit.write(path("AB12fast.dat"), "new header\r\n");
        unit.write(path("AB12pod.dat"), "new pods\r\n");
        unit.write(path("AB12kamp.dat"), QByteArray(5000, 'k')); // the last bytes count
        unit.remove(path("AB12re01"));
        return unit.commit();
    }
    // The steps of an uninterrupted unit.
    QList<QPair<Step, QString>> steps()
    {
        QList<QPair<Step, QString>> seen;
        SeamGuard guard([&seen](Step step, const QString &p) {
            seen.append({step, QFileInfo(p).fileName()});
            return 0;
        });
        EXPECT_TRUE(write().ok());
        EXPECT_EQ(folderFiles(folder()), after);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            put(QDir(folder()).filePath(it.key()), it.value());
        QFile::remove(path("AB12pod.dat"));
        EXPECT_EQ(folderFiles(folder()), before);
        return seen;
    }

    TestFolders folders;
    Files before;
    Files after;
};

TEST_F(UnitOnDisk, FailureAtEachStepIsReportedAndLeavesEveryFileAsItWas)
{
    const QList<QPair<Step, QString>> all = steps();
    ASSERT_GT(all.size(), 20);
    for (int k = 1; k <= int(all.size()); ++k) {
        for (const int error : {ENOSPC, EIO}) {
            SCOPED_TRACE(testing::Message() << "step " << k << " " << int(all[k - 1].first) << " "
                                            << qPrintable(all[k - 1].second) << " errno " << error);
            int seen = 0;
            Status status;
            {
                SeamGuard guard([&](Step, const QString &) { return ++seen == k ? error : 0; });
                status = write();
            }
            Files now = folderFiles(folder());
            if (status.ok()) {
                // Only the syncs and the intent's removal after the renames
                // may fail unseen; an intent left then completes harmlessly.
                now.remove(QStringLiteral("AB12unit.dat"));
                EXPECT_EQ(now, after);
                EXPECT_TRUE(all[k - 1].first == Step::SyncFolder ||
                            (all[k - 1].first == Step::Remove && all[k - 1].second == QLatin1String("AB12unit.dat")))
                    << "a failed step was not reported";
                for (auto it = before.cbegin(); it != before.cend(); ++it)
                    put(QDir(folder()).filePath(it.key()), it.value());
                QFile::remove(path("AB12pod.dat"));
                QFile::remove(path("AB12unit.dat"));
                continue;
            }
            EXPECT_EQ(status.failure().detail, qt_error_string(error));
            EXPECT_EQ(now, before);
            if (HasFailure())
                return;
        }
    }
}

TEST_F(UnitOnDisk, KillAtEachStepIsReadAndCompletedAllOldOrAllNew)
{
    const QList<QPair<Step, QString>> all = steps();
    for (int k = 1; k <= int(all.size()); ++k) {
        SCOPED_TRACE(testing::Message() << "killed before step " << k << " " << int(all[k - 1].first) << " "
                                        << qPrintable(all[k - 1].second));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            AtomicFileWriter::setStepSeam([&](Step, const QString &) {
                if (++seen == k)
                    _exit(9);
                return 0;
            });
            (void)write();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);

        // A reading that writes nothing sees the files the unit leaves.
        const std::optional<UnitIntent> intent = UnitIntent::find(folder(), QStringLiteral("AB12"));
        Files viewed;
        for (const QString &name :
             {QStringLiteral("AB12fast.dat"), QStringLiteral("AB12kamp.dat"), QStringLiteral("AB12pod.dat"),
              QStringLiteral("AB12re01"), QStringLiteral("other.txt")}) {
            const QString file = QDir(folder()).filePath(name);
            const QString seen = intent ? intent->pending(folder(), file) : file;
            QFile f(seen);
            if (!seen.isEmpty() && f.open(QIODevice::ReadOnly))
                viewed.insert(name, f.readAll());
        }
        EXPECT_TRUE(viewed == before || viewed == after);

        ASSERT_TRUE(UnitIntent::completeInterrupted(folder(), QStringLiteral("AB12")).ok());
        Files now = folderFiles(folder());
        // The temporary files of a unit whose intent was never written are
        // stale: the opening removes them after the completion.
        now.removeIf([](const auto &entry) { return entry.key().contains(QLatin1String(".dat.")); });
        EXPECT_TRUE(now == before || now == after);
        EXPECT_EQ(now, viewed);
        if (HasFailure())
            return;
        for (const QString &name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder()).filePath(name));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            put(QDir(folder()).filePath(it.key()), it.value());
    }
}

TEST_F(UnitOnDisk, ARefusedRenamePutsBackTheFilesAlreadyReplaced)
{
    // A folder where pod.dat belongs: the third rename fails.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("AB12pod.dat")));
    const Status status = write();
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(status.failure().detail.isEmpty());
    ASSERT_TRUE(QDir(folder()).rmdir(QStringLiteral("AB12pod.dat")));
    EXPECT_EQ(folderFiles(folder()), before);
}

TEST_F(UnitOnDisk, FilesAreSyncedBeforeTheyReplaceOthersAndTheirFolderAfter)
{
    const QList<QPair<Step, QString>> all = steps();
    auto index = [&all](Step step, const QString &file) {
        for (int i = 0; i < int(all.size()); ++i)
            if (all[i].first == step && all[i].second.startsWith(file))
                return i;
        return -1;
    };
    auto lastIndex = [&all](Step step) {
        int last = -1;
        for (int i = 0; i < int(all.size()); ++i)
            if (all[i].first == step)
                last = i;
        return last;
    };
    const QString intent = QStringLiteral("AB12unit.dat");
    for (const QString &file : {QStringLiteral("AB12fast.dat"), QStringLiteral("AB12kamp.dat")}) {
        SCOPED_TRACE(qPrintable(file));
        ASSERT_GE(index(Step::Sync, file), 0);
        EXPECT_LT(index(Step::Sync, file), index(Step::Sync, intent)) << "a temporary synced after the intent";
        EXPECT_LT(index(Step::Rename, intent), index(Step::Rename, file)) << "a rename before the intent";
    }
    EXPECT_GT(lastIndex(Step::SyncFolder), lastIndex(Step::Rename)) << "the folder is not synced after the renames";
    EXPECT_EQ(all.last(), qMakePair(Step::Remove, intent));

    // One file alone: synced, renamed, then its folder synced; an append is synced.
    QList<Step> single;
    {
        SeamGuard guard([&single](Step step, const QString &) {
            single.append(step);
            return 0;
        });
        ASSERT_TRUE(AtomicFileWriter::writeBytes(path("AB12rund.dat"), "1\r\n").ok());
        ASSERT_TRUE(LineAppender::appendLine(path("AB12log.dat"), QStringLiteral("\"line\""), TextCodec()).ok());
    }
    EXPECT_EQ(single, (QList<Step>{Step::Create, Step::Write, Step::Sync, Step::Rename, Step::SyncFolder, Step::Create,
                                   Step::Write, Step::Sync, Step::SyncFolder}));
}

} // namespace
} // namespace scv
