// Backup and clean-up: which files belong to a tournament, what a backup
// copies and logs, the seven-day boundary of the clean-up list, and what a
// clean-up deletes (only the tournament's own files).
#include "session/TournamentBackup.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFileSet.h"
#include "files/UnitIntent.h"
#include "session/ProgramContext.h"
#include "session/TournamentCleanup.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/FinishedTournament.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// False on a short write as well as on a failed opening, so callers assert the result. The default
// bytes are filler for files of which only the name matters.
bool touch(const QString &path, const QByteArray &bytes = "x\r\n")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Hidden files are listed too, so a stray one cannot go unnoticed; folders are not. The order is
// by name, which the tests rely on when they compare the list with the names a backup reports.
QStringList names(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(TournamentFileSet, OnlyTheFixedStemsJournalsAndCoverageFilesBelongToTheTournament)
{
    // Case does not matter (ab12KAMP.DAT is own), but the rest of the name must fit whole. A
    // journal takes exactly two digits and no ending, so re01 is own while re1 and re01.dat are
    // not, and anything after a fixed stem, as in fast.dat.bak or kamp.dat~, makes the file
    // foreign.
    const std::pair<const char *, bool> cases[] = {
        {"AB12fast.dat", true},      {"ab12KAMP.DAT", true},  {"AB12act.dat", true},
        {"AB12lock.dat", true},      {"AB12kold.dat", true},  {"AB12delt.old", true},
        {"AB12re01", true},          {"AB12sk12", true},      {"AB12r03pairs.txt", true},
        {"AB12re1", false},          {"AB12re01.dat", false}, {"AB12notes.txt", false},
        {"AB12fast.dat.bak", false}, {"AB13fast.dat", false}, {"XAB12fast.dat", false},
        {"qpnsepo.dat", false},      {"AB12", false},         {"AB12kamp.dat~", false},
    };
    for (const auto &[name, own] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TournamentFileSet::isOwnFile(QString::fromLatin1(name), QStringLiteral("AB12")), own);
    }
    // Blanks that fill up a short code are part of it: they must stand in the file name, and they
    // do not act as wildcards that would match the 12 of AB12.
    EXPECT_TRUE(TournamentFileSet::isOwnFile(QStringLiteral("AB  fast.dat"), QStringLiteral("AB  ")));
    EXPECT_FALSE(TournamentFileSet::isOwnFile(QStringLiteral("AB12fast.dat"), QStringLiteral("AB  ")));
}

TEST(TournamentBackup, TheLogLineNamesTheRoundReached)
{
    // With no round drawn the text names none. If the current round is ahead of the completed
    // ones, as in 2 and 1, it speaks of the draw of round 2; if both are 2, of round 2 itself.
    // Each text ends in a blank because the time follows it in the log.
    const struct
    {
        int current;
        int completed;
        const char *text;
    } cases[] = {{0, 0, "Backup saved "},
                 {1, 0, "Backup saved after the draw of round 1 "},
                 {2, 1, "Backup saved after the draw of round 2 "},
                 {2, 2, "Backup saved after round 2 "}};
    for (const auto &c : cases) {
        RoundStatus rs;
        rs.currentRound = c.current;
        rs.roundsCompleted = c.completed;
        EXPECT_EQ(TournamentBackup::logText(rs).toStdString(), c.text);
    }
}

// Opens tournament AB12 with two completed rounds and a third that is drawn but has no result in
// the match table. Journals of round 3 lie beside it, as do a note and a file of CD34 that no
// backup may take.
class BackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.dataFolder = folders.dataFolder();
        // Set before opening, so that the log line of the opening already carries the fixed time.
        session.setClock(&clock);
        FinishedTournament t(QStringLiteral("Spring Open"), 3);
        t.player(QStringLiteral("Ann"), QStringLiteral("Lee"), 12345678)
            .player(QStringLiteral("Bo"), QStringLiteral("Ray"), 23456789);
        t.match(1, 1, 2, 2, 0).match(2, 1, 2, 2, 0);
        t.completed(2);
        t.data.roundStatus.currentRound = 3;
        t.match(3, 1, 2, 0, 0);
        ASSERT_TRUE(t.writeTo(folders.dataFolder(), QStringLiteral("AB12")));
        ASSERT_TRUE(touch(data(QStringLiteral("AB12re03")), "1,2,0,0\r\n"));
        ASSERT_TRUE(touch(data(QStringLiteral("AB12sk03")), "1,2,3\r\n"));
        ASSERT_TRUE(touch(data(QStringLiteral("AB12notes.txt"))));
        ASSERT_TRUE(touch(data(QStringLiteral("CD34fast.dat"))));
        // Says yes to whatever opening asks, so a question cannot stop the set-up.
        TournamentSession::OpenQuestions yes;
        yes.confirm = [](int) { return true; };
        yes.confirmAlreadyOpen = [](const QString &) { return true; };
        ASSERT_EQ(session.open(QStringLiteral("AB12"), yes).outcome, TournamentSession::OpenOutcome::Opened);
        // The folder has to exist beforehand: a backup does not create its target and ends with
        // CopyFailed when it is missing.
        QDir(folders.root()).mkpath(QStringLiteral("backup"));
    }

    QString data(const QString &name) const { return QDir(folders.dataFolder()).filePath(name); }
    QString backupFolder() const { return QDir(folders.root()).filePath(QStringLiteral("backup")); }
    QStringList logLines() const { return fileLines(data(QStringLiteral("AB12log.dat"))); }

    // The order of these members matters. The session is built from the context and holds a
    // pointer to the clock, so it comes last and is destroyed first, while both and the folders
    // still exist.
    TestFolders folders;
    ProgramContext context;
    FakeClock clock{QDateTime(QDate(2026, 5, 9), QTime(14, 5, 0))};
    TournamentSession session{context};
};

TEST_F(BackupTest, CopiesTheTournamentsFilesWithItsJournalsAndLogsTheRound)
{
    // Without the marker in the data folder, its absence from the copy further down would prove
    // nothing.
    ASSERT_TRUE(QFile::exists(data(QStringLiteral("AB12act.dat"))));
    const QStringList before = logLines();
    const TournamentBackup::Outcome outcome = TournamentBackup::run(session, backupFolder());
    ASSERT_EQ(outcome.stop, TournamentBackup::Stop::None);
    const QStringList copied = names(backupFolder());
    // Ties the report to the disk: the names reported must be the files found, in the same order,
    // with none extra in the folder.
    EXPECT_EQ(copied, outcome.copied);
    EXPECT_TRUE(copied.contains(QStringLiteral("AB12re03")));
    EXPECT_TRUE(copied.contains(QStringLiteral("AB12sk03")));
    EXPECT_TRUE(copied.contains(QStringLiteral("AB12fast.dat")));
    EXPECT_TRUE(copied.contains(QStringLiteral("AB12log.dat")));
    for (const QString &name : copied)
        EXPECT_TRUE(name.startsWith(QLatin1String("AB12"))) << name.toStdString();
    // Not every own file is copied: isOwnFile accepts act.dat, yet the marker of an open
    // tournament stays out of the backup.
    EXPECT_FALSE(copied.contains(QStringLiteral("AB12act.dat")));
    EXPECT_FALSE(copied.contains(QStringLiteral("AB12notes.txt")));
    for (const QString &name : copied) {
        QFile a(data(name)), b(QDir(backupFolder()).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // The run adds its line to the log in the data folder, so original and copy need not
        // agree; the line itself is checked below.
        if (name != QLatin1String("AB12log.dat")) {
            EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
        }
    }
    const QStringList after = logLines();
    ASSERT_EQ(after.size(), before.size() + 1);
    // Round 3 is current and two rounds are completed, hence "after the draw". The clock's 14:05
    // appears as 2:05:00 PM.
    EXPECT_TRUE(after.last().startsWith(QStringLiteral("\"Backup saved after the draw of round 3 ")));
    EXPECT_TRUE(after.last().endsWith(QStringLiteral("5/9/2026 2:05:00 PM\"")));

    // A second backup replaces the copies.
    EXPECT_EQ(TournamentBackup::run(session, backupFolder()).stop, TournamentBackup::Stop::None);
}

// A backup replaces the folder's copy of the tournament whole or not at all:
// the journals of a round completed since the older copy do not survive in
// it (copied back, they would replay over later corrections), and a copy
// that fails part-way leaves the older one as it was.
TEST_F(BackupTest, ReplacesTheOlderCopyWholeOrLeavesItAsItWas)
{
    const QDir backup(backupFolder());
    const TournamentBackup::Outcome first = TournamentBackup::run(session, backupFolder());
    ASSERT_EQ(first.stop, TournamentBackup::Stop::None);
    ASSERT_TRUE(QFile::exists(backup.filePath(QStringLiteral("AB12re03"))));
    // Lists name and bytes of each file, so one comparison catches a file added, removed or
    // changed. Hex keeps the text printable.
    const auto contents = [&] {
        QStringList listing;
        for (const QString &name : names(backupFolder())) {
            QFile file(backup.filePath(name));
            listing << name + QLatin1Char('=') +
                           QString::fromLatin1((file.open(QIODevice::ReadOnly) ? file.readAll() : "?").toHex());
        }
        return listing;
    };

    // Round 3 is completed: its journals are gone from the data folder.
    ASSERT_TRUE(QFile::remove(data(QStringLiteral("AB12re03"))));
    // From here on the backup folder holds two journals that the data folder lacks, which is what
    // the next successful backup has to clear away.
    ASSERT_TRUE(QFile::remove(data(QStringLiteral("AB12sk03"))));

    // The last file of the copy cannot replace its older copy (a folder
    // stands there): nothing of the older copy changes, no journal goes.
    const QString last = backup.filePath(first.copied.last());
    ASSERT_TRUE(QFile::remove(last));
    ASSERT_TRUE(QDir().mkdir(last));
    // Taken after the folder was put in place, so the listing already lacks that one file and the
    // comparison shows only what the failed run did.
    const QStringList older = contents();
    const QStringList logBefore = logLines();
    const TournamentBackup::Outcome failed = TournamentBackup::run(session, backupFolder());
    EXPECT_EQ(failed.stop, TournamentBackup::Stop::CopyFailed);
    EXPECT_FALSE(failed.failure.detail.isEmpty());
    EXPECT_EQ(contents(), older);
    EXPECT_EQ(logLines(), logBefore);

    // rmdir removes only an empty folder, so this also shows that the failed run put nothing into
    // it.
    ASSERT_TRUE(QDir().rmdir(last));
    const TournamentBackup::Outcome second = TournamentBackup::run(session, backupFolder());
    ASSERT_EQ(second.stop, TournamentBackup::Stop::None);
    // The listing must equal the second run's own report, so no file of the first copy outlives
    // its source.
    EXPECT_EQ(names(backupFolder()), second.copied);
    EXPECT_FALSE(QFile::exists(backup.filePath(QStringLiteral("AB12re03"))));
    EXPECT_FALSE(QFile::exists(backup.filePath(QStringLiteral("AB12sk03"))));
}

// A backup killed while it wrote leaves the writer's temporary files in the
// backup folder; the next backup into that folder takes away those of the
// tournament's files and nothing else. The record of its copy never names
// them: killed at any step, it leaves a record the next backup (or an
// opening of the copy) accepts.
TEST_F(BackupTest, TakesAwayTheTemporaryFilesOfABackupCutShort)
{
    const QDir backup(backupFolder());
    // A temporary name is the file's own name, a dot and six letters or digits. The part before
    // the dot is matched without regard to case, as ab12re03 shows.
    const QStringList left{QStringLiteral("AB12kamp.dat.x7Gq2Z"), QStringLiteral("AB12fast.dat.000000"),
                           QStringLiteral("ab12re03.AbCdEf"), QStringLiteral("AB12log.dat.q1w2e3")};
    // Each name misses by one point and must stay: a note that is not the tournament's, another
    // tournament's file, five characters, a hyphen among six, seven characters, and a name without
    // any code.
    const QStringList others{QStringLiteral("AB12notes.txt.x7Gq2Z"), QStringLiteral("CD34kamp.dat.x7Gq2Z"),
                             QStringLiteral("AB12kamp.dat.x7Gq2"),   QStringLiteral("AB12kamp.dat.x7-q2Z"),
                             QStringLiteral("AB12kamp.dat.x7Gq2Zz"), QStringLiteral("notes.x7Gq2Z")};
    for (const QString &name : left + others)
        ASSERT_TRUE(touch(backup.filePath(name), "partial"));
    QStringList damaged;
    // Called at the writer's steps, so the record is read in the states a kill at those points
    // would leave. Returning 0 lets the step go ahead.
    AtomicFileWriter::setStepSeam([&](AtomicFileWriter::Step, const QString &) {
        const UnitIntent::Reading record = UnitIntent::read(backupFolder(), QStringLiteral("AB12"));
        if (record.state == UnitIntent::Reading::State::Damaged)
            damaged << record.reason;
        return 0;
    });
    const TournamentBackup::Outcome outcome = TournamentBackup::run(session, backupFolder());
    // Cleared before the assertion that may leave the test: the seam is static and its function
    // refers to the local list.
    AtomicFileWriter::setStepSeam({});
    EXPECT_EQ(damaged, QStringList());
    ASSERT_EQ(outcome.stop, TournamentBackup::Stop::None);
    // The foreign names must all be there beside the copied files; any of the tournament's
    // temporary files still present would make the lists differ.
    QStringList expected = outcome.copied + others;
    expected.sort();
    EXPECT_EQ(names(backupFolder()), expected);
}

TEST_F(BackupTest, RefusesTheDataFolderAndStopsAtAFailureWithoutALogLine)
{
    const QStringList before = logLines();
    // The added slash spells the path differently, so the refusal must rest on the folder meant
    // and not on equal strings.
    const TournamentBackup::Outcome same = TournamentBackup::run(session, folders.dataFolder() + QLatin1Char('/'));
    EXPECT_EQ(same.stop, TournamentBackup::Stop::IntoDataFolder);
    EXPECT_EQ(same.failure.messageNumber, 1098);
    const TournamentBackup::Outcome missing =
        TournamentBackup::run(session, QDir(folders.root()).filePath(QStringLiteral("nowhere")));
    EXPECT_EQ(missing.stop, TournamentBackup::Stop::CopyFailed);
    EXPECT_FALSE(missing.failure.detail.isEmpty());
    // Neither kind of stop may leave a line, since the log would then speak of a backup that does
    // not exist.
    EXPECT_EQ(logLines(), before);
}

class CleanupTest : public ::testing::Test
{
protected:
    // Sets the time of the header file only, which is the one the clean-up list goes by. ReadWrite
    // leaves the contents alone, where WriteOnly would empty the file.
    void age(const QString &code, qint64 seconds)
    {
        QFile header(QDir(folders.dataFolder()).filePath(code + QStringLiteral("fast.dat")));
        ASSERT_TRUE(header.open(QIODevice::ReadWrite));
        ASSERT_TRUE(header.setFileTime(now.addSecs(-seconds), QFileDevice::FileModificationTime));
    }
    void tournament(const QString &code, const QString &name, qint64 ageSeconds)
    {
        FinishedTournament t(name, 3);
        t.player(QStringLiteral("Ann"), QStringLiteral("Lee"), 12345678);
        ASSERT_TRUE(t.writeTo(folders.dataFolder(), code));
        // Has to follow writing, which would otherwise set the header's time to the present.
        age(code, ageSeconds);
    }

    TestFolders folders;
    // Handed to the clean-up as the present, so the ages do not depend on the day the test runs.
    const QDateTime now{QDate(2026, 5, 9), QTime(14, 5, 0)};
    static constexpr qint64 Day = 86400;
};

TEST_F(CleanupTest, ListsHeadersUnchangedForSevenDaysAndDeletesOnlyTheirOwnFiles)
{
    // Exactly seven days, 604800 seconds, already counts as old. NEW1 is an hour short, at 601200
    // seconds, and must not be listed.
    tournament(QStringLiteral("OLD1"), QStringLiteral("Winter Open"), 7 * Day);
    tournament(QStringLiteral("OLD2"), QStringLiteral("Autumn Cup"), 30 * Day);
    tournament(QStringLiteral("NEW1"), QStringLiteral("Spring Open"), 7 * Day - 3600);
    ASSERT_TRUE(touch(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD1re02"))));
    ASSERT_TRUE(touch(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD1r02pairs.txt"))));
    ASSERT_TRUE(touch(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD1notes.txt"))));
    ASSERT_TRUE(touch(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD1kamp.dat.bak"))));
    // Save records an opening set aside as damaged go with the tournament;
    // another tournament's stay.
    ASSERT_TRUE(touch(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD1unit.dat.damaged"))));
    ASSERT_TRUE(touch(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD1unit.dat.damaged2"))));
    // Kept to show that deleting OLD1 leaves the same kind of file alone when it carries another
    // code.
    ASSERT_TRUE(touch(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD2unit.dat.damaged"))));

    QStringList lines;
    for (const TournamentCleanup::Entry &e : TournamentCleanup::oldTournaments(folders.dataFolder(), TextCodec(), now))
        lines << e.line();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("OLD1 Winter Open"), QStringLiteral("OLD2 Autumn Cup")}));

    // The code is given in lower case, and the files named OLD1 must go all the same.
    EXPECT_TRUE(TournamentCleanup::deleteTournaments(folders.dataFolder(), {QStringLiteral("old1")}).done());
    QStringList left;
    for (const QString &name : names(folders.dataFolder()))
        if (name.startsWith(QLatin1String("OLD1")))
            left << name;
    // Only the note and the .bak file remain. Header, journal, pairings text and both damaged
    // records are gone, so a damaged record counts as own while a .bak copy does not.
    EXPECT_EQ(left, (QStringList{QStringLiteral("OLD1kamp.dat.bak"), QStringLiteral("OLD1notes.txt")}));
    EXPECT_TRUE(QFile::exists(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD2fast.dat"))));
    EXPECT_TRUE(QFile::exists(QDir(folders.dataFolder()).filePath(QStringLiteral("OLD2unit.dat.damaged"))));
    EXPECT_TRUE(QFile::exists(QDir(folders.dataFolder()).filePath(QStringLiteral("NEW1fast.dat"))));
}

} // namespace
