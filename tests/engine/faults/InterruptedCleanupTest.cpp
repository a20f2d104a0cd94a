// Clean-up's Delete killed just before each of its file-system steps, by
// the clean-up tool in a process of its own: whatever the instant, every
// file of the tournament chosen is either still there with the tournament
// whole, or Clean-up lists what is left to delete (and deleting it then
// leaves nothing of it); never files of the tournament that no list shows.
// The tournament beside it is never touched.

#include "files/TournamentFileSet.h"
#include "files/TournamentFiles.h"
#include "session/TournamentCleanup.h"
#include "support/FinishedTournament.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Files = QMap<QString, QByteArray>;

QString cleanUpTool()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QDir(self.canonicalPath()).filePath(QStringLiteral("../tools/clean-up"));
}

// Every file of the folder whose name begins with code, with its bytes.
Files filesOf(const QString &folder, const QString &code)
{
    Files files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!name.startsWith(code, Qt::CaseInsensitive))
            continue;
        QFile file(dir.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

// Two tournaments whose headers are weeks old: OLD1, which is deleted, with
// a journal, a coverage file and a penalty file beside its own, and OLD2.
void prepare(const QString &folder)
{
    const QDateTime weeksAgo(QDate(2025, 1, 1), QTime(9, 0));
    for (const auto &[code, name] : {std::pair{"OLD1", "Winter Open"}, std::pair{"OLD2", "Autumn Cup"}}) {
        FinishedTournament t(QString::fromLatin1(name), 3);
        t.player(QStringLiteral("Ann"), QStringLiteral("Lee"), 12345678);
        t.player(QStringLiteral("Bob"), QStringLiteral("Lee"), 12345679);
        ASSERT_TRUE(t.writeTo(folder, QString::fromLatin1(code)));
        QFile header(TournamentFiles::tournamentFile(folder, QString::fromLatin1(code), QStringLiteral("fast.dat")));
        ASSERT_TRUE(header.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.setFileTime(weeksAgo, QFileDevice::FileModificationTime));
    }
    for (const char *extra : {"OLD1re01", "OLD1r01pairs.txt", "OLD1warn.dat"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(extra)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("1\r\n"), 3);
    }
}

const QDateTime Now(QDate(2025, 6, 1), QTime(12, 0));

struct ToolRun
{
    bool killed = false;
    int exitCode = 0;
    int steps = 0;
    QString stdErr;
};

ToolRun runTool(const QString &folder, const QStringList &extra = {})
{
    QProcess tool;
    tool.start(cleanUpTool(), QStringList{folder, QStringLiteral("old1")} + extra);
    ToolRun run;
    if (!tool.waitForFinished(60000)) {
        ADD_FAILURE() << "the tool did not end";
        return run;
    }
    run.killed = tool.exitStatus() == QProcess::CrashExit;
    run.exitCode = tool.exitCode();
    run.stdErr = QString::fromLocal8Bit(tool.readAllStandardError());
    for (const QByteArray &line : tool.readAllStandardOutput().split('\n')) {
        if (line.startsWith("steps "))
            run.steps = line.mid(6).toInt();
    }
    return run;
}

QStringList listed(const QString &folder, bool *unfinished = nullptr)
{
    QStringList lines;
    for (const TournamentCleanup::Entry &entry : TournamentCleanup::oldTournaments(folder, TextCodec(), Now)) {
        lines << entry.line();
        if (unfinished != nullptr && entry.code == QLatin1String("OLD1"))
            *unfinished = entry.unfinished;
    }
    return lines;
}

TEST(InterruptedCleanup, AKillAtAnyStepLeavesTheTournamentWholeOrListedToDelete)
{
    TestFolders whole;
    prepare(whole.dataFolder());
    if (::testing::Test::HasFatalFailure())
        return;
    const Files before = filesOf(whole.dataFolder(), QStringLiteral("OLD1"));
    const Files beside = filesOf(whole.dataFolder(), QStringLiteral("OLD2"));
    ASSERT_GE(before.size(), 8);
    const ToolRun complete = runTool(whole.dataFolder());
    ASSERT_FALSE(complete.killed);
    ASSERT_EQ(complete.exitCode, 0) << qPrintable(complete.stdErr);
    EXPECT_EQ(filesOf(whole.dataFolder(), QStringLiteral("OLD1")), Files());
    EXPECT_EQ(filesOf(whole.dataFolder(), QStringLiteral("OLD2")), beside);
    ASSERT_GT(complete.steps, 0);

    for (int step = 1; step <= complete.steps; ++step) {
        SCOPED_TRACE(QStringLiteral("killed before step %1 of %2").arg(step).arg(complete.steps).toStdString());
        TestFolders folders;
        prepare(folders.dataFolder());
        if (::testing::Test::HasFatalFailure())
            return;
        const ToolRun killed = runTool(folders.dataFolder(), {QStringLiteral("--kill-at-step"), QString::number(step)});
        ASSERT_TRUE(killed.killed) << qPrintable(killed.stdErr);
        EXPECT_EQ(filesOf(folders.dataFolder(), QStringLiteral("OLD2")), beside);

        const Files left = filesOf(folders.dataFolder(), QStringLiteral("OLD1"));
        bool unfinished = false;
        const QStringList lines = listed(folders.dataFolder(), &unfinished);
        EXPECT_TRUE(lines.contains(QStringLiteral("OLD2 Autumn Cup")));
        if (left == before) {
            // Nothing done yet: the tournament is whole and listed as before.
            EXPECT_TRUE(lines.contains(QStringLiteral("OLD1 Winter Open"))) << qPrintable(lines.join(u'|'));
            EXPECT_FALSE(unfinished);
        } else if (!left.isEmpty()) {
            // Begun: whatever is left is listed to be deleted, by its name.
            EXPECT_TRUE(lines.contains(QStringLiteral("OLD1 Winter Open (deletion not finished)")))
                << qPrintable(QStringList(left.keys()).join(u' '));
            EXPECT_TRUE(unfinished);
        } else {
            EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("OLD1"))) << qPrintable(lines.join(u'|'));
        }
        // No tournament's file is left that the tournament list would not
        // show as one to open nor Clean-up as one to delete.
        const bool opensOrListed = left.isEmpty() || left.contains(QStringLiteral("OLD1fast.dat")) || unfinished;
        EXPECT_TRUE(opensOrListed) << qPrintable(QStringList(left.keys()).join(u' '));

        // Chosen again, what is left goes.
        if (!left.isEmpty()) {
            EXPECT_TRUE(TournamentCleanup::deleteTournaments(folders.dataFolder(), {QStringLiteral("OLD1")}).done());
            EXPECT_EQ(filesOf(folders.dataFolder(), QStringLiteral("OLD1")), Files());
            EXPECT_FALSE(listed(folders.dataFolder()).join(u'|').contains(QStringLiteral("OLD1")));
        }
        EXPECT_EQ(filesOf(folders.dataFolder(), QStringLiteral("OLD2")), beside);
    }
}

} // namespace
} // namespace scv
