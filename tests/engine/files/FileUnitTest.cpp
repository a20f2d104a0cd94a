// Several files written as one unit: a failure at any file-system step is
// reported with the system's reason and leaves every file as it was; a kill
// at any step leaves an intent that a reading sees through and the next
// opening completes, so the files end all old or all new; files are synced
// before they replace others and their folder after.

#include "files/FileUnit.h"

#include "files/AtomicFileWriter.h"
#include "files/TextCodec.h"
#include "files/TournamentFileSet.h"
#include "files/UnitIntent.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scv {
namespace {

using Step = AtomicFileWriter::Step;
using namespace Qt::StringLiterals;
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
    // Every file of the folder as it was before the unit.
    void reset()
    {
        for (const QString &name : QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(QDir(folder()).filePath(name));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            put(QDir(folder()).filePath(it.key()), it.value());
    }
    // The files as a reading that writes nothing sees them.
    Files viewed()
    {
        const std::optional<UnitIntent> intent = UnitIntent::find(folder(), QStringLiteral("AB12"));
        Files seen;
        for (const QString &name :
             {QStringLiteral("AB12fast.dat"), QStringLiteral("AB12kamp.dat"), QStringLiteral("AB12pod.dat"),
              QStringLiteral("AB12re01"), QStringLiteral("other.txt")}) {
            const QString file = QDir(folder()).filePath(name);
            const QString pending = intent ? intent->pending(folder(), file) : file;
            QFile f(pending);
            if (!pending.isEmpty() && f.open(QIODevice::ReadOnly))
                seen.insert(name, f.readAll());
        }
        return seen;
    }
    // The files once the next opening has completed what is left, without
    // the stale temporary files the opening removes afterwards.
    Files completed()
    {
        const Status done = UnitIntent::completeInterrupted(folder(), QStringLiteral("AB12"));
        EXPECT_TRUE(done.ok()) << qPrintable(done.failure().detail);
        Files now = folderFiles(folder());
        now.removeIf([](const auto &entry) { return entry.key().contains(QLatin1String(".dat.")); });
        return now;
    }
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
                // Only the intent's removal after the renames may fail
                // unseen; an intent left then completes harmlessly. A folder
                // not synced is a refusal like any other.
                now.remove(QStringLiteral("AB12unit.dat"));
                EXPECT_EQ(now, after);
                EXPECT_TRUE(all[k - 1].first == Step::Remove && all[k - 1].second == QLatin1String("AB12unit.dat"))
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

    // One file alone: synced, renamed, then its folder synced; an append is
    // synced, and a file it begins has its name synced before its line goes in.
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
                                   Step::SyncFolder, Step::Write, Step::Sync}));
}

// How renames are refused: the k-th alone (a passing fault), or every one
// from the k-th on (a failing disk, a share gone, a file held elsewhere).
struct RenameRefusal
{
    bool fromOn = false;
    int k = 0;
    int error = EIO;
    int seen = 0;
    int operator()(Step step, const QString &)
    {
        if (step != Step::Rename)
            return 0;
        ++seen;
        return (fromOn ? seen >= k : seen == k) ? error : 0;
    }
};

int renameCount(const QList<QPair<Step, QString>> &steps)
{
    return int(std::count_if(steps.cbegin(), steps.cend(), [](const auto &s) { return s.first == Step::Rename; }));
}

TEST_F(UnitOnDisk, RefusedRenamesEndAllOldOrAllNewAsTold)
{
    const int renames = renameCount(steps());
    ASSERT_GE(renames, 4);
    for (const bool fromOn : {false, true}) {
        for (int k = 1; k <= renames; ++k) {
            for (const int error : {EIO, EACCES}) {
                SCOPED_TRACE(testing::Message()
                             << (fromOn ? "renames refused from " : "rename refused: ") << k << " errno " << error);
                reset();
                Status status;
                {
                    SeamGuard guard(RenameRefusal{fromOn, k, error});
                    status = write();
                }
                const bool recordLeft = QFileInfo::exists(path("AB12unit.dat"));
                if (status.ok()) {
                    EXPECT_EQ(folderFiles(folder()), after);
                } else if (!status.failure().unfinishedSave) {
                    // Told that nothing changed: nothing did, and nothing waits.
                    EXPECT_EQ(status.failure().detail, qt_error_string(error));
                    EXPECT_EQ(folderFiles(folder()), before);
                } else {
                    // Told that the next opening makes the files whole: it does.
                    EXPECT_TRUE(fromOn) << "a single refusal left the unit unfinished";
                    ASSERT_TRUE(recordLeft);
                    const Files seen = viewed();
                    EXPECT_TRUE(seen == before || seen == after);
                    EXPECT_EQ(completed(), seen);
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

// A folder that cannot be synced (the disk's I/O error) refuses the save as
// a refused rename does: once, the files are put back and nothing changed
// is told; from then on, the files end all old or all new as told. A file
// system that cannot sync folders at all (EINVAL) refuses nothing.
TEST_F(UnitOnDisk, AFolderThatCannotBeSyncedRefusesTheSave)
{
    const QList<QPair<Step, QString>> all = steps();
    const int syncs =
        int(std::count_if(all.cbegin(), all.cend(), [](const auto &s) { return s.first == Step::SyncFolder; }));
    ASSERT_GE(syncs, 2);
    for (const int error : {EIO, EINVAL}) {
        for (const bool fromOn : {false, true}) {
            for (int k = 1; k <= syncs; ++k) {
                SCOPED_TRACE(testing::Message()
                             << (fromOn ? "syncs refused from " : "sync refused: ") << k << " errno " << error);
                reset();
                Status status;
                {
                    int seen = 0;
                    SeamGuard guard([&](Step step, const QString &) {
                        if (step != Step::SyncFolder)
                            return 0;
                        ++seen;
                        return (fromOn ? seen >= k : seen == k) ? error : 0;
                    });
                    status = write();
                }
                if (error == EINVAL) {
                    EXPECT_TRUE(status.ok());
                    EXPECT_EQ(folderFiles(folder()), after);
                } else if (!status.failure().unfinishedSave) {
                    EXPECT_FALSE(status.ok());
                    EXPECT_EQ(status.failure().detail, qt_error_string(error));
                    Files now = folderFiles(folder());
                    // Temporaries a record not sure to have gone may still need
                    // stay for the next opening, which removes them.
                    now.removeIf([](const auto &entry) { return entry.key().contains(QLatin1String(".dat.")); });
                    EXPECT_EQ(now, before);
                } else {
                    EXPECT_TRUE(fromOn) << "a single refusal left the unit unfinished";
                    const Files seen = viewed();
                    EXPECT_TRUE(seen == before || seen == after);
                    EXPECT_EQ(completed(), seen);
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

// One file of a tournament, its removal, and a file a line is appended to
// that was not there: a folder not synced after the rename, the removal or
// the creation refuses the write and leaves the file as it was. A file of no
// tournament is told as not written.
TEST_F(UnitOnDisk, OneFileWhoseFolderCannotBeSyncedIsLeftAsItWas)
{
    struct Case
    {
        const char *what;
        std::function<Status()> write;
    };
    const Case cases[] = {
        {"a file replaced", [this] { return AtomicFileWriter::writeBytes(path("AB12fast.dat"), "new header\r\n"); }},
        {"a file created", [this] { return AtomicFileWriter::writeBytes(path("AB12pod.dat"), "new pods\r\n"); }},
        {"a file of a unit of one",
         [this] {
             FileUnit unit;
             unit.write(path("AB12kamp.dat"), "new matches\r\n");
             return unit.commit();
         }},
        {"a removal",
         [this] {
             FileUnit unit;
             unit.remove(path("AB12re01"));
             return unit.commit();
         }},
        {"a journal begun",
         [this] { return LineAppender::appendLine(path("AB12re02"), QStringLiteral("1,2,0,0"), TextCodec()); }},
        {"a line appended",
         [this] { return LineAppender::appendLine(path("AB12re01"), QStringLiteral("3,4,0,0"), TextCodec()); }},
        {"a file of no tournament", [this] { return AtomicFileWriter::writeBytes(path("other.txt"), "new\r\n"); }},
    };
    for (const Case &c : cases) {
        for (const bool fromOn : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (fromOn ? ", every sync refused" : ", one sync refused"));
            reset();
            Status status;
            int refused = 0;
            {
                SeamGuard guard([&](Step step, const QString &) {
                    if (step != Step::SyncFolder || (!fromOn && refused > 0))
                        return 0;
                    ++refused;
                    return EIO;
                });
                status = c.write();
            }
            const Files now = folderFiles(folder());
            if (refused == 0) {
                // An append to a file that is there needs no folder sync.
                EXPECT_TRUE(status.ok());
                EXPECT_STREQ(c.what, "a line appended");
                continue;
            }
            ASSERT_FALSE(status.ok());
            EXPECT_TRUE(status.failure().detail.startsWith(qt_error_string(EIO)))
                << qPrintable(status.failure().detail);
            if (QLatin1String(c.what) == QLatin1String("a file of no tournament"))
                continue;
            if (!status.failure().unfinishedSave) {
                EXPECT_EQ(now, before);
                continue;
            }
            // Nothing could be put back on a disk that syncs no folder: the
            // save is told unfinished, and no reading sees a file half-made.
            EXPECT_TRUE(fromOn);
            const Files seen = viewed();
            EXPECT_TRUE(seen.value(QStringLiteral("AB12fast.dat")) == before.value(QStringLiteral("AB12fast.dat")) ||
                        seen.value(QStringLiteral("AB12fast.dat")) == "new header\r\n");
        }
    }
}

// The states a power cut may leave behind a run of the writer, as the disk
// keeps it: what the folder held when it was last synced, and that followed
// by each later step in turn, up to the end; a file whose bytes were synced
// holds them in every state it is in from then on.
class PowerCuts
{
public:
    explicit PowerCuts(QString folder) : m_folder(std::move(folder)) { m_states.append(folderFiles(m_folder)); }
    // Called before each step the writer takes (allowed: the step is not refused).
    void before(Step step, const QString &path, bool allowed)
    {
        const Files now = folderFiles(m_folder);
        if (step == Step::SyncFolder && allowed) {
            m_states = {now};
            return;
        }
        if (step == Step::Sync && allowed) {
            const QString name = QFileInfo(path).fileName();
            for (Files &state : m_states)
                if (state.contains(name))
                    state.insert(name, now.value(name));
        }
        m_states.append(now);
    }
    // The states once the run has ended.
    QList<Files> states() const { return m_states + QList<Files>{folderFiles(m_folder)}; }

private:
    QString m_folder;
    QList<Files> m_states;
};

// A power cut after a refusal: whatever state the disk kept, the next opening
// (which completes a record left waiting and removes the writer's stale
// temporary files) finds the files as the organiser was told: as they were
// when the refusal was told as changing nothing, as saved when the save was
// told done, all old or all new when it was told unfinished (as told, when
// it said which). Never a record the opening refuses as damaged. The folder
// syncs are refused once, or from one on (after the first rename was refused,
// too); the writes are a unit, one file replaced, created or removed, the
// open marker, a journal begun and a journal's line taken back.
TEST_F(UnitOnDisk, WhatARefusalToldHoldsAfterAPowerCut)
{
    struct Case
    {
        const char *what;
        std::function<Status()> write;
        Files told; // the files as a success tells them
        // The files as a refusal that changed nothing tells them: as before,
        // but a journal's line that could not be taken back stands.
        std::optional<Files> refused = std::nullopt;
    };
    const auto with = [this](std::initializer_list<std::pair<const char *, QByteArray>> changes) {
        Files files = before;
        for (const auto &[name, bytes] : changes) {
            if (bytes.isNull())
                files.remove(QString::fromLatin1(name));
            else
                files.insert(QString::fromLatin1(name), bytes);
        }
        return files;
    };
    const Case cases[] = {
        {"a unit of several files", [this] { return write(); }, after},
        {"a file replaced", [this] { return AtomicFileWriter::writeBytes(path("AB12fast.dat"), "new header\r\n"); },
         with({{"AB12fast.dat", "new header\r\n"}})},
        {"a file created", [this] { return AtomicFileWriter::writeBytes(path("AB12pod.dat"), "new pods\r\n"); },
         with({{"AB12pod.dat", "new pods\r\n"}})},
        {"the open marker", [this] { return AtomicFileWriter::writeBytes(path("AB12act.dat"), "\"***\"\r\n"); },
         with({{"AB12act.dat", "\"***\"\r\n"}})},
        {"a removal",
         [this] {
             FileUnit unit;
             unit.remove(path("AB12re01"));
             return unit.commit();
         },
         with({{"AB12re01", QByteArray()}})},
        {"a journal begun",
         [this] { return LineAppender::appendLine(path("AB12re02"), QStringLiteral("1,2,0,0"), TextCodec()); },
         with({{"AB12re02", "1,2,0,0\r\n"}})},
        // The line was appended before the run; taking it back is told done.
        {"a journal's line taken back", [this] { return LineAppender::takeBack(path("AB12re02"), 0); }, before,
         with({{"AB12re02", "1,2,0,0\r\n"}})},
    };
    enum class Refusal { Once, FromOn, RenameThenFromOn };
    const auto opened = [this](const Files &state) {
        TestFolders disk;
        const QDir folder(disk.dataFolder());
        for (auto it = state.cbegin(); it != state.cend(); ++it)
            put(folder.filePath(it.key()), it.value());
        const Status completed = UnitIntent::completeInterrupted(folder.path(), QStringLiteral("AB12"));
        EXPECT_TRUE(completed.ok()) << qPrintable(completed.failure().detail);
        Files now = folderFiles(folder.path());
        now.removeIf([](const auto &entry) { return TournamentFileSet::isOwnTemporary(entry.key(), u"AB12"_s); });
        // A journal begun and taken back may be left empty: it holds no line.
        now.removeIf([this](const auto &entry) { return entry.value().isEmpty() && !before.contains(entry.key()); });
        return now;
    };
    for (const Case &c : cases) {
        for (const Refusal refusal : {Refusal::Once, Refusal::FromOn, Refusal::RenameThenFromOn}) {
            for (int k = 1;; ++k) {
                SCOPED_TRACE(testing::Message()
                             << c.what
                             << (refusal == Refusal::Once     ? ", folder sync refused: "
                                 : refusal == Refusal::FromOn ? ", folder syncs refused from "
                                                              : ", first rename and folder syncs from ")
                             << k << " refused");
                reset();
                if (QLatin1String(c.what) == QLatin1String("a journal's line taken back")) {
                    ASSERT_TRUE(
                        LineAppender::appendLine(path("AB12re02"), QStringLiteral("1,2,0,0"), TextCodec()).ok());
                }
                PowerCuts cuts(folder());
                int syncs = 0;
                int renames = 0;
                int syncsRefused = 0;
                Status status;
                {
                    SeamGuard guard([&](Step step, const QString &p) {
                        int error = 0;
                        if (step == Step::SyncFolder && (refusal == Refusal::Once ? ++syncs == k : ++syncs >= k))
                            error = EIO;
                        syncsRefused += error != 0 ? 1 : 0;
                        if (step == Step::Rename && refusal == Refusal::RenameThenFromOn && ++renames == 1)
                            error = EIO;
                        cuts.before(step, p, error == 0);
                        return error;
                    });
                    status = c.write();
                }
                if (syncsRefused == 0)
                    break;
                Files told = c.told;
                QString said = QStringLiteral("done");
                if (!status.ok() && !status.failure().unfinishedSave) {
                    told = c.refused.value_or(before);
                    said = QStringLiteral("nothing changed");
                } else if (!status.ok()) {
                    said = QStringLiteral("unfinished");
                    if (status.failure().endsAsSaved.has_value())
                        told = *status.failure().endsAsSaved ? c.told : before;
                }
                const QList<Files> states = cuts.states();
                for (int n = 0; n < int(states.size()); ++n) {
                    const Files now = opened(states[n]);
                    if (said == QLatin1String("unfinished") && !status.failure().endsAsSaved.has_value())
                        EXPECT_TRUE(now == before || now == c.told) << "state " << n << " of " << states.size();
                    else
                        EXPECT_EQ(now, told)
                            << "told " << qPrintable(said) << "; state " << n << " of " << states.size();
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST_F(UnitOnDisk, KilledWhileARefusedRenameIsPutRightEndsAllOldOrAllNew)
{
    const int renames = renameCount(steps());
    for (const bool fromOn : {false, true}) {
        for (int k = 1; k <= renames; ++k) {
            // The steps of the refused run, and the one refused first.
            reset();
            QList<Step> run;
            int refusedAt = 0;
            {
                RenameRefusal refusal{fromOn, k};
                SeamGuard guard([&](Step step, const QString &p) {
                    run.append(step);
                    const int error = refusal(step, p);
                    if (error != 0 && refusedAt == 0)
                        refusedAt = int(run.size());
                    return error;
                });
                (void)write();
            }
            ASSERT_GT(refusedAt, 0);
            for (int n = refusedAt + 1; n <= int(run.size()); ++n) {
                SCOPED_TRACE(testing::Message() << (fromOn ? "renames refused from " : "rename refused: ") << k
                                                << ", killed before step " << n << " of " << run.size());
                reset();
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    RenameRefusal refusal{fromOn, k};
                    int seen = 0;
                    AtomicFileWriter::setStepSeam([&](Step step, const QString &p) {
                        if (++seen == n)
                            _exit(9);
                        return refusal(step, p);
                    });
                    (void)write();
                    _exit(0);
                }
                int status = 0;
                waitpid(child, &status, 0);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
                const Files seen = viewed();
                EXPECT_TRUE(seen == before || seen == after);
                const Files now = completed();
                EXPECT_TRUE(now == before || now == after);
                EXPECT_EQ(now, seen);
                if (HasFailure())
                    return;
            }
        }
    }
}

// Records that are not a whole record of this tournament's own unit are
// never acted on: completing one fails, naming it, and changes nothing.
TEST_F(UnitOnDisk, ADamagedOrForeignRecordIsNeverActedOn)
{
    const QByteArray head = "Scorvane save unit 1\n";
    const QByteArray end = "end\n";
    struct Case
    {
        const char *what;
        std::function<void(const QString &record)> make;
    };
    const auto text = [this](const QByteArray &bytes) {
        return [this, bytes](const QString &record) {
            put(record, bytes);
            put(path("AB12kamp.dat.Abc123"), "planted\r\n");
            put(path("CD34fast.dat.Abc123"), "planted\r\n");
            put(path("other.txt.Abc123"), "planted\r\n");
        };
    };
    const Case cases[] = {
        {"another tournament's file", text(head + "rename\tCD34fast.dat.Abc123\tCD34fast.dat\n" + end)},
        {"a file of no tournament", text(head + "rename\tother.txt.Abc123\tother.txt\n" + end)},
        {"a removal of another's file", text(head + "remove\tCD34fast.dat\n" + end)},
        {"a removal of a file of no tournament", text(head + "remove\tother.txt\n" + end)},
        {"a temporary name the writer never makes", text(head + "rename\tother.txt\tAB12kamp.dat\n" + end)},
        {"its own lock", text(head + "remove\tAB12lock.dat\n" + end)},
        {"a path out of the folder", text(head + "rename\t../AB12kamp.dat.Abc123\tAB12kamp.dat\n" + end)},
        {"a cut record", text(head + "rename\tAB12kamp.dat.Abc123\tAB12kamp.dat\n")},
        {"a record of another kind", text("rename\tAB12kamp.dat.Abc123\tAB12kamp.dat\n" + end)},
        {"a huge record", text(head + QByteArray(200 * 1024, '\n') + end)},
        {"a folder", [](const QString &record) { QDir().mkpath(record); }},
        {"a link",
         [this, head, end](const QString &record) {
             put(path("elsewhere"), head + "rename\tAB12kamp.dat.Abc123\tAB12kamp.dat\n" + end);
             put(path("AB12kamp.dat.Abc123"), "planted\r\n");
             ASSERT_TRUE(QFile::link(path("elsewhere"), record));
         }},
        {"a pipe", [](const QString &record) { ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0); }},
        {"a temporary that is a link",
         [this, head, end](const QString &record) {
             put(record, head + "rename\tAB12kamp.dat.Abc123\tAB12kamp.dat\n" + end);
             ASSERT_TRUE(QFile::link(path("other.txt"), path("AB12kamp.dat.Abc123")));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        const QString record = path("AB12unit.dat");
        c.make(record);
        const QStringList entries =
            QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const Files files = folderFiles(folder());
        EXPECT_EQ(UnitIntent::read(folder(), QStringLiteral("AB12")).state, UnitIntent::Reading::State::Damaged);
        EXPECT_FALSE(UnitIntent::find(folder(), QStringLiteral("AB12")).has_value());
        const Status completed = UnitIntent::completeInterrupted(folder(), QStringLiteral("AB12"));
        ASSERT_FALSE(completed.ok());
        EXPECT_TRUE(completed.failure().detail.startsWith(QStringLiteral("AB12unit.dat: ")))
            << qPrintable(completed.failure().detail);
        // No write of the tournament's goes past it either.
        EXPECT_FALSE(write().ok());
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  entries);
        EXPECT_EQ(folderFiles(folder()), files);
        // Set aside, it no longer stands in the way.
        const Result<QString> aside = UnitIntent::setAside(folder(), QStringLiteral("AB12"));
        ASSERT_TRUE(aside.ok()) << qPrintable(aside.failure().detail);
        EXPECT_EQ(aside.value(), QStringLiteral("AB12unit.dat.damaged"));
        EXPECT_EQ(UnitIntent::read(folder(), QStringLiteral("AB12")).state, UnitIntent::Reading::State::None);
        EXPECT_TRUE(write().ok());
        QDir(record + QStringLiteral(".damaged")).removeRecursively();
        QFile::remove(record + QStringLiteral(".damaged"));
        if (HasFailure())
            return;
    }
}

TEST_F(UnitOnDisk, AnEarlierUnitLeftUnfinishedIsCompletedBeforeANewWrite)
{
    // The first unit stops with its renames refused from the second on.
    {
        SeamGuard guard(RenameRefusal{true, 3});
        const Status status = write();
        ASSERT_FALSE(status.ok());
        ASSERT_TRUE(status.failure().unfinishedSave);
    }
    // A later write of one of the tournament's files finishes it first, so
    // that it can never come back over the newer file.
    ASSERT_TRUE(AtomicFileWriter::writeBytes(path("AB12kamp.dat"), "newest\r\n").ok());
    EXPECT_FALSE(QFileInfo::exists(path("AB12unit.dat")));
    Files expected = after;
    expected.insert(QStringLiteral("AB12kamp.dat"), "newest\r\n");
    EXPECT_EQ(completed(), expected);
}

} // namespace
} // namespace scv
