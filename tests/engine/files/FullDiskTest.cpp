#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "session/ResultJournal.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace scv {
namespace {

// A file-size limit for the test's own process, as a full disk would stop a
// write: bytes beyond `bytes` are refused with EFBIG ("File too large").
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
    bool m_set = false;
};

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class FullDisk : public ::testing::Test
{
protected:
    QString file(const char *name) const { return QDir(folders.dataFolder()).filePath(QString::fromLatin1(name)); }
    TestFolders folders;
    TextCodec codec;
};

// Small files were written through a buffer whose failed flush the commit did
// not report: the save said it worked and left an empty or cut file.
TEST_F(FullDisk, WholeFileWritesReportTheReasonAndKeepThePreviousFile)
{
    for (const int size : {40, 4000, 40000}) {
        SCOPED_TRACE(size);
        const QString target = file("AB12fast.dat");
        writeBytes(target, "previous\r\n");
        const QStringList before = folderEntries(folders.dataFolder());
        Status status;
        {
            FileSizeLimit limit(20);
            ASSERT_TRUE(limit.isSet());
            status = AtomicFileWriter::writeBytes(target, QByteArray(size, 'x'));
        }
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.failure().messageNumber, 0);
        EXPECT_EQ(status.failure().detail, QStringLiteral("File too large"));
        EXPECT_EQ(readBytes(target), QByteArray("previous\r\n"));
        EXPECT_EQ(folderEntries(folders.dataFolder()), before); // no temporary file left
    }
}

TEST_F(FullDisk, FailedAppendLeavesTheFileAsItWas)
{
    const QString journal = file("AB12re01");
    writeBytes(journal, "1,2,0,0\r\n");
    Status status;
    {
        FileSizeLimit limit(12);
        status = LineAppender::appendLine(journal, QStringLiteral("2,0,2,0"), codec);
    }
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().detail, QStringLiteral("File too large"));
    EXPECT_EQ(readBytes(journal), QByteArray("1,2,0,0\r\n"));

    // Once there is room again the next line is whole and on its own line.
    ASSERT_TRUE(LineAppender::appendLine(journal, QStringLiteral("2,0,2,0"), codec).ok());
    EXPECT_EQ(readBytes(journal), QByteArray("1,2,0,0\r\n2,0,2,0\r\n"));
}

// A line cut short by an interrupted append never swallows the next one.
TEST_F(FullDisk, AppendAfterALineCutShortStartsANewLine)
{
    const QString journal = file("AB12re01");
    writeBytes(journal, "1,2,0,0\r\n2,0,");
    ASSERT_TRUE(LineAppender::appendLine(journal, QStringLiteral("3,2,1,0"), codec).ok());
    EXPECT_EQ(readBytes(journal), QByteArray("1,2,0,0\r\n2,0,\r\n3,2,1,0\r\n"));
}

// The tournament's savers on a full disk: each reports the reason and keeps
// the file, and opening does not empty the header it rewrites: it opens with
// the files as they are and names the one it could not write back.
TEST_F(FullDisk, TournamentSavesAndOpeningKeepTheirFiles)
{
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/small"), folders.dataFolder()));
    TournamentFiles files(codec);
    Result<TournamentData> loaded = files.loadAll(folders.dataFolder(), QStringLiteral("AB12"), LoadOptions{});
    ASSERT_TRUE(loaded.ok()) << qPrintable(loaded.failure().detail);
    TournamentData data = loaded.value();
    QMap<QString, QByteArray> before;
    for (const QString &name : folderEntries(folders.dataFolder()))
        before.insert(name, readBytes(file(name.toLatin1().constData())));

    {
        FileSizeLimit limit(10);
        const struct
        {
            const char *what;
            Status status;
        } saves[] = {
            {"round status", files.saveRoundStatus(data)},
            {"players", files.savePlayers(data)},
            {"header", files.saveHeader(data)},
            {"matches", files.saveMatches(data)},
            {"schedules", files.saveSchedules(data)},
            {"pre-registrations", files.savePreRegistrations(data)},
            {"penalties", files.savePenalties(data)},
        };
        for (const auto &save : saves) {
            SCOPED_TRACE(save.what);
            ASSERT_FALSE(save.status.ok());
            EXPECT_EQ(save.status.failure().detail, QStringLiteral("File too large"));
        }
        // Opening goes on with the files as they are, and says what it could
        // not write back.
        LoadNotices notices;
        const Result<TournamentData> reopened =
            files.loadAll(folders.dataFolder(), QStringLiteral("AB12"), LoadOptions{}, &notices);
        ASSERT_TRUE(reopened.ok()) << qPrintable(reopened.failure().detail);
        EXPECT_EQ(reopened->playerCount(), data.playerCount());
        ASSERT_TRUE(notices.writeBackRefused.has_value());
        EXPECT_EQ(notices.writeBackRefused->detail, QStringLiteral("File too large"));
        EXPECT_EQ(notices.notWrittenBack, QStringList{QStringLiteral("AB12fast.dat")});
    }
    QMap<QString, QByteArray> after;
    for (const QString &name : folderEntries(folders.dataFolder()))
        after.insert(name, readBytes(file(name.toLatin1().constData())));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(files.loadAll(folders.dataFolder(), QStringLiteral("AB12"), LoadOptions{}).ok());
}

} // namespace
} // namespace scv
