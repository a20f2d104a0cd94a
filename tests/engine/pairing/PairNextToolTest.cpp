// tournament-dump --pair-next on tournament folders written to disk: a
// completed round is paired and its files written as the Pairing window
// writes them, one seed always gives the same files, and every failure
// exits non-zero with every file left byte for byte as it was.

#include "SwissFixture.h"
#include "files/TextCodec.h"
#include "files/TournamentFiles.h"
#include "support/TestFolders.h"
#include "tools/PairNextOption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <cerrno>
#include <gtest/gtest.h>

using namespace scv;
using scv::testing::SwissFixture;

namespace {

// The four characters stand in front of each file name in these tests. The fault injection below
// strips them with mid(4) and the save record spells them out, so a code of another length or
// spelling means changing both places.
const QString Code = QStringLiteral("PN01");

// Changes the caller's event as well as the disk: folder, code and file names are set in data
// before the saves, which take their paths from data.files. Tests rely on that when they go on
// saving the same event. The && chain stops at the first save that fails. Pods are not among the
// saves, so the draft test saves them itself.
bool writeEvent(TournamentData &data, const QString &folder)
{
    data.dataFolder = folder;
    data.tournamentCode = Code;
    data.files = TournamentFiles::fileNames(folder, Code);
    const TextCodec codec;
    const TournamentFiles files(codec);
    return files.saveHeader(data).ok() && files.saveRoundStatus(data).ok() && files.savePlayers(data).ok() &&
           files.saveMatches(data).ok() && files.saveSchedules(data).ok();
}

// Nine players after a played round 1 of four.
TournamentData nineAfterRoundOne()
{
    // The fixed seed 11 drives both the pairing and the results, so two calls build the same
    // event. The comparison of two folders paired with one seed depends on that.
    SwissFixture event(9, 4);
    StandardRandom random(11);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function has to return the event.
    EXPECT_TRUE(event.pairNext(random).ok());
    event.playRound(random);
    return event.data;
}

struct ToolRun
{
    int exitCode = 0;
    QString out;
    QString err;
};

// Runs the tool's pairing in this process on an event read from disk, and hands back the exit code
// with both texts. The tests compare snapshots taken before this call, so the load has to leave
// the folder alone as well; hence writeBack is off.
ToolRun pairNextIn(const QString &folder, std::uint64_t seed)
{
    const TextCodec codec;
    const TournamentFiles files(codec);
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> data = files.loadAll(folder, Code, options);
    EXPECT_TRUE(data.ok());
    // The failed expectation above does not stop the function, and a failed result has no value to
    // pair. The -1 differs from both the 0 and the 1 that the tests expect as exit codes.
    if (!data)
        return {-1, {}, {}};
    ToolRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = tools::pairNext(data.value(), files, codec, seed, out, err);
    out.flush();
    err.flush();
    return run;
}

} // namespace

TEST(PairNextTool, PairsACompletedRoundAndWritesItsFiles)
{
    TestFolders folders;
    TournamentData event = nineAfterRoundOne();
    ASSERT_TRUE(writeEvent(event, folders.dataFolder()));
    // The snapshot maps file names to contents. Comparing two of them whole therefore also shows a
    // file that was added or removed, not just changed bytes.
    const QMap<QString, QByteArray> before = folderSnapshot(folders.dataFolder());

    const ToolRun run = pairNextIn(folders.dataFolder(), 7);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("paired round 2 seed 7"))) << run.out.toStdString();
    const QMap<QString, QByteArray> after = folderSnapshot(folders.dataFolder());
    for (const char *stem : {"kamp.dat", "skem.dat", "rund.dat"})
        EXPECT_NE(after.value(Code + QLatin1String(stem)), before.value(Code + QLatin1String(stem))) << stem;
    // The header belongs to the files that a Swiss round leaves alone. A knock-out's round 1 does
    // write it, which is why its failure case further down lists fast.dat too.
    EXPECT_EQ(after.value(Code + QStringLiteral("fast.dat")), before.value(Code + QStringLiteral("fast.dat")));

    // Read back: round 2 is current, every player at exactly one table or the one bye.
    const TextCodec codec;
    const TournamentFiles files(codec);
    LoadOptions options;
    options.writeBack = false;
    const Result<TournamentData> paired = files.loadAll(folders.dataFolder(), Code, options);
    ASSERT_TRUE(paired.ok());
    const TournamentData &d = paired.value();
    // Round 2 is current while one round is completed: that difference is what marks a round as
    // paired and not yet played.
    EXPECT_EQ(d.roundStatus.currentRound, 2);
    EXPECT_EQ(d.roundStatus.roundsCompleted, 1);
    // Counts how often each player sits at a table. Nine players give 4 tables with 8 seats and
    // one bye, so a count of 2 means a player paired twice, and a count of 0 is right just for the
    // bye.
    QMap<int, int> seats;
    for (int t = 1; t <= 4; ++t) {
        // A table in use holds its own number in this item. The assertion is fatal because the two
        // player numbers read next mean nothing for an unused table.
        ASSERT_EQ(d.matches.value(2, MatchTable::TableUsed, t), t);
        const int a = d.matches.value(2, MatchTable::PlayerA, t);
        const int b = d.matches.value(2, MatchTable::PlayerB, t);
        ++seats[a];
        ++seats[b];
        EXPECT_NE(d.schedule.opponent(1, a), b) << "a rematch at table " << t;
        EXPECT_FALSE(d.matches.hasResult(2, t));
    }
    int byes = 0;
    for (int p = 1; p <= 9; ++p) {
        // The bye stands in the schedule and not in the match table, so the two are checked
        // against each other: the player with the bye must have no seat, and each other player
        // exactly one.
        if (d.schedule.opponent(2, p) == ByeOpponent) {
            ++byes;
            EXPECT_EQ(seats.value(p), 0);
            // The points for the bye are credited when the round is paired, before a result is
            // entered.
            EXPECT_EQ(d.schedule.matchPoints(2, p), d.header.byePoints);
        } else {
            EXPECT_EQ(seats.value(p), 1) << "player " << p;
        }
    }
    EXPECT_EQ(byes, 1);
    const QByteArray log = after.value(Code + QStringLiteral("log.dat"));
    // writeEvent saves no log, so the line the pairing adds is the first in the file. Its start
    // and its closing quote with CR LF are checked, while the text between them is left open.
    EXPECT_TRUE(log.startsWith("\"Pairing of round 2 completed ")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("\"\r\n")) << log.toStdString();

    // One seed, one pairing: a second copy paired with the same seed gets the same tables.
    TestFolders again;
    TournamentData copy = nineAfterRoundOne();
    ASSERT_TRUE(writeEvent(copy, again.dataFolder()));
    ASSERT_EQ(pairNextIn(again.dataFolder(), 7).exitCode, 0);
    EXPECT_EQ(folderSnapshot(again.dataFolder()).value(Code + QStringLiteral("kamp.dat")),
              after.value(Code + QStringLiteral("kamp.dat")));
}

// A save of the program's cut short (here a new header waiting beside the
// old one) is completed first, as the program's opening completes it: the
// tool's own save never takes its place.
TEST(PairNextTool, CompletesASaveCutShortBeforeItWrites)
{
    TestFolders folders;
    TournamentData event = nineAfterRoundOne();
    ASSERT_TRUE(writeEvent(event, folders.dataFolder()));
    const QDir dir(folders.dataFolder());
    const TextCodec codec;
    // The copy differs in the name and in the path of its header file. saveHeader therefore writes
    // the new header under the suffixed name, and fast.dat keeps the old one, as if the save had
    // stopped before its rename.
    TournamentData renamed = event;
    renamed.header.name = QStringLiteral("Renamed Open");
    renamed.files.header = dir.filePath(Code + QStringLiteral("fast.dat.Abc123"));
    ASSERT_TRUE(TournamentFiles(codec).saveHeader(renamed).ok());
    {
        // The record names the one rename still to be done, from the suffixed header to fast.dat.
        // The inner block closes the file, so its bytes are on disk before the tool starts as
        // another process.
        QFile record(dir.filePath(Code + QStringLiteral("unit.dat")));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write("Scorvane save unit 1\nrename\tPN01fast.dat.Abc123\tPN01fast.dat\nend\n");
    }

    // Runs the built program itself, since pairNextIn would skip what the tool does before it
    // calls tools::pairNext. The link /proc/self/exe leads to this test binary on Linux, and the
    // tool is looked for in the tools folder beside the binary's own: from build/tests that is
    // build/tools/tournament-dump.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    QProcess tool;
    tool.start(
        QDir(self.canonicalPath()).filePath(QStringLiteral("../tools/tournament-dump")),
        {QStringLiteral("--pair-next"), QStringLiteral("--seed"), QStringLiteral("7"), folders.dataFolder(), Code});
    // Waits for up to 60 seconds. The result is also false when the program could not be started.
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();

    // The record has to be gone before loadAll runs below, so that the load can have no part in
    // removing it.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(Code + QStringLiteral("unit.dat"))));
    LoadOptions options;
    const Result<TournamentData> paired = TournamentFiles(codec).loadAll(folders.dataFolder(), Code, options);
    ASSERT_TRUE(paired.ok()) << qPrintable(paired.failure().detail);
    // The new name comes from the interrupted save and round 2 from the tool's own. Finding both
    // shows that neither save displaced the other.
    EXPECT_EQ(paired->header.name, QStringLiteral("Renamed Open"));
    EXPECT_EQ(paired->roundStatus.currentRound, 2);
    EXPECT_EQ(paired->matches.value(2, MatchTable::TableUsed, 1), 1);
}

TEST(PairNextTool, FailuresExitNonZeroAndLeaveEveryFileAsItWas)
{
    struct Case
    {
        const char *name;
        // The event is built inside the loop, so each case starts from a fresh one. The message is
        // compared with the start of the error text.
        std::function<TournamentData()> make;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"round 2 paired, not completed",
         [] {
             // Round 2 is paired and not played, so the tool has to refuse before it tries to pair
             // anything.
             SwissFixture event(9, 4);
             StandardRandom random(3);
             EXPECT_TRUE(event.pairNext(random).ok());
             event.playRound(random);
             EXPECT_TRUE(event.pairNext(random).ok());
             return event.data;
         },
         "round 2 is paired but not completed"},
        {"four players who all met: not possible",
         [] {
             // Four players make 4 * 3 / 2 = 6 different pairs, and three rounds of two tables use
             // up all 6. With eight rounds allowed, the refusal comes from the lack of new
             // opponents and not from the round limit.
             SwissFixture event(4, 8);
             StandardRandom random(77);
             for (int r = 1; r <= 3; ++r) {
                 EXPECT_TRUE(event.pairNext(random).ok());
                 event.playRound(random);
             }
             return event.data;
         },
         "message 442"},
        {"two players who met: too few to re-pair, critical",
         [] {
             // Two players make one pair, which round 1 uses up, although two of the three rounds
             // are still to come.
             SwissFixture event(2, 3);
             StandardRandom random(3);
             EXPECT_TRUE(event.pairNext(random).ok());
             event.playRound(random);
             return event.data;
         },
         "message 444"},
        {"every round played",
         [] {
             // The single round allowed is played. The colon in the expected "message 4:" keeps
             // messages 442 and 444 from matching it.
             SwissFixture event(4, 1);
             StandardRandom random(3);
             EXPECT_TRUE(event.pairNext(random).ok());
             event.playRound(random);
             return event.data;
         },
         "message 4:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders folders;
        TournamentData event = c.make();
        ASSERT_TRUE(writeEvent(event, folders.dataFolder()));
        const QMap<QString, QByteArray> before = folderSnapshot(folders.dataFolder());
        const ToolRun run = pairNextIn(folders.dataFolder(), 5);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.startsWith(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // Also fails if a log or a temporary file was left behind, because the file names are part
        // of the comparison.
        EXPECT_EQ(folderSnapshot(folders.dataFolder()), before);
    }
}

// A single-elimination event of 13 as it is created: ten rounds allowed, no
// round yet, start points of 10, 20, ... when seeded.
TournamentData thirteenToKnockOut(bool seeded)
{
    SwissFixture event(13, 10);
    event.data.header.singleElimination = true;
    event.data.header.circuitSeededElimination = seeded;
    event.data.header.matchPointSystem = 0;
    event.data.header.tiebreakerSystem = 0;
    event.data.header.byePoints = 0;
    // Start points run from 10 for player 1 to 130 for player 13, so the highest numbers are the
    // best seeds. They are set in the drawn event too; the two kinds differ in
    // circuitSeededElimination.
    for (int p = 1; p <= 13; ++p)
        event.data.players[p].startPoints = 10 * p;
    return event.data;
}

// A write refused on a full disk: the pairing's files were written one by
// one, so a later failure left the earlier ones changed, and a knock-out's
// round 1 logged "Pairing of round 1 completed" before its header failed.
// Now the files are one unit and the log line comes only after it.
TEST(PairNextTool, AFailedWriteLeavesEveryFileAsItWasAndLogsNothing)
{
    struct Case
    {
        const char *name;
        std::function<TournamentData()> make;
        QStringList stems;
    };
    const std::vector<Case> cases = {
        {"Swiss round 2",
         nineAfterRoundOne,
         {QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("rund.dat")}},
        {"knock-out round 1",
         [] { return thirteenToKnockOut(false); },
         {QStringLiteral("kamp.dat"), QStringLiteral("skem.dat"), QStringLiteral("rund.dat"),
          QStringLiteral("fast.dat")}},
    };
    for (const Case &c : cases) {
        // Each file in turn is the one that fails, so the write is broken at each place in the
        // unit: three runs for the Swiss round and four for the knock-out.
        for (const QString &stem : c.stems) {
            SCOPED_TRACE(::testing::Message() << c.name << ", no space for " << qPrintable(stem));
            TestFolders folders;
            TournamentData event = c.make();
            ASSERT_TRUE(writeEvent(event, folders.dataFolder()));
            const QMap<QString, QByteArray> before = folderSnapshot(folders.dataFolder());
            // The seam is asked at each step and answers with an errno to fail it, or 0 to let it
            // go on. Dropping the four characters of the code turns PN01kamp.dat into kamp.dat,
            // and comparing just the start lets a name with a suffix, such as kamp.dat.Abc123,
            // match as well.
            AtomicFileWriter::setStepSeam([stem](AtomicFileWriter::Step step, const QString &path) {
                return step == AtomicFileWriter::Step::Write && QFileInfo(path).fileName().mid(4).startsWith(stem)
                           ? ENOSPC
                           : 0;
            });
            const ToolRun run = pairNextIn(folders.dataFolder(), 5);
            // The seam outlives the run, so it is taken out before anything is asserted. Left in
            // place, it would also break the writeEvent of the next pass.
            AtomicFileWriter::setStepSeam({});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, QStringLiteral("cannot save: %1\n").arg(qt_error_string(ENOSPC)));
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_EQ(folderSnapshot(folders.dataFolder()), before);
        }
    }
}

TEST(PairNextTool, PairsASingleEliminationRoundAsThePairingCommandDoes)
{
    for (bool seeded : {false, true}) {
        SCOPED_TRACE(seeded ? "seeded" : "drawn");
        TestFolders folders;
        TournamentData event = thirteenToKnockOut(seeded);
        ASSERT_TRUE(writeEvent(event, folders.dataFolder()));
        const ToolRun run = pairNextIn(folders.dataFolder(), 4);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The next power of two above 13 is 16, so 16 - 13 = 3 players rest and the other 10 fill
        // 5 tables. That leaves 5 + 3 = 8 for round 2.
        EXPECT_EQ(run.out, QStringLiteral("paired round 1 seed 4 tables 5 byes 3\n"));

        const TextCodec codec;
        const TournamentFiles files(codec);
        LoadOptions options;
        options.writeBack = false;
        const Result<TournamentData> paired = files.loadAll(folders.dataFolder(), Code, options);
        ASSERT_TRUE(paired.ok());
        const TournamentData &d = paired.value();
        // Thirteen players need four rounds; the header says so now.
        EXPECT_EQ(d.header.rounds, 4);
        EXPECT_EQ(d.roundStatus.currentRound, 1);
        int byes = 0;
        for (int p = 1; p <= 13; ++p) {
            // An opponent of 0 means that the player has no entry for the round. Here each player
            // must have either an opponent or the bye.
            const int opponent = d.schedule.opponent(1, p);
            ASSERT_NE(opponent, 0) << "player " << p;
            if (opponent == ByeOpponent) {
                ++byes;
                if (seeded) {
                    // Players 11, 12 and 13 have the most start points, 110 to 130. With exactly
                    // three byes counted below, the byes must be theirs.
                    EXPECT_GE(p, 11) << "the best seeds rest";
                }
            } else {
                // Both sides of a pair must name each other: if player 3's opponent is 9, then
                // player 9's is 3.
                EXPECT_EQ(d.schedule.opponent(1, opponent), p);
            }
        }
        EXPECT_EQ(byes, 3);
        for (int t = 1; t <= 5; ++t)
            EXPECT_EQ(d.matches.value(1, MatchTable::TableUsed, t), t);
        EXPECT_FALSE(d.matches.isUsed(1, 6));
        // The same seed pairs the same round.
        TestFolders again;
        TournamentData copy = thirteenToKnockOut(seeded);
        ASSERT_TRUE(writeEvent(copy, again.dataFolder()));
        ASSERT_EQ(pairNextIn(again.dataFolder(), 4).exitCode, 0);
        EXPECT_EQ(folderSnapshot(again.dataFolder()).value(Code + QStringLiteral("kamp.dat")),
                  folderSnapshot(folders.dataFolder()).value(Code + QStringLiteral("kamp.dat")));
    }

    // A playoff under way, a winner found, a round left open: refused, nothing written.
    struct Refusal
    {
        const char *name;
        // Alters a fresh knock-out event before it is written, so each refusal has a single cause.
        std::function<void(TournamentData &)> shape;
        const char *message;
    };
    const Refusal refusals[] = {
        {"playoff", [](TournamentData &d) { d.playoff.reset(8); }, "message 1511"},
        {"one left",
         [](TournamentData &d) {
             // Takes players 2 to 13 out of play, so player 1 is the one left and there is nobody
             // to pair him with.
             for (int p = 2; p <= 13; ++p)
                 d.players[p].status = 1;
         },
         "message 92"},
        {"eight-player event", [](TournamentData &d) { d.header.eightPlayerElimination = true; }, "the playoff"},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        TestFolders folders;
        TournamentData event = thirteenToKnockOut(false);
        r.shape(event);
        ASSERT_TRUE(writeEvent(event, folders.dataFolder()));
        const QMap<QString, QByteArray> before = folderSnapshot(folders.dataFolder());
        // The event goes to the tool from memory instead of through pairNextIn, so what shape has
        // set reaches it whether or not writeEvent saves that part.
        TournamentData loaded = event;
        const TextCodec codec;
        const TournamentFiles files(codec);
        ToolRun run;
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        run.exitCode = tools::pairNext(loaded, files, codec, 4, out, err);
        err.flush();
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.startsWith(QLatin1String(r.message))) << run.err.toStdString();
        EXPECT_EQ(folderSnapshot(folders.dataFolder()), before);
    }
}

namespace scv {
namespace {

// Every file of a folder with its time of last change.
QMap<QString, QDateTime> changeTimes(const QString &folder)
{
    // Times show what a comparison of contents cannot: a file that was written again with the same
    // bytes.
    QMap<QString, QDateTime> times;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files))
        times.insert(info.fileName(), info.lastModified());
    return times;
}

} // namespace

// A refused pairing of a team event rewrote the players and the header (the
// standings were recomputed and saved on the way out).
TEST(PairNextTool, RefusedPairingOfATeamEventTouchesNoFile)
{
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/team"), folders.dataFolder()));
    // With a date far in the past, a write during the test moves the file's time visibly, however
    // coarse the clock of the file system is.
    const QDateTime past(QDate(2020, 1, 1), QTime(12, 0));
    for (const QFileInfo &info : QDir(folders.dataFolder()).entryInfoList(QDir::Files)) {
        // setFileTime needs an open file, and ReadWrite opens it without emptying it, as WriteOnly
        // would.
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // Taken before the load, so the load is held to touching no file as well.
    const QMap<QString, QDateTime> before = changeTimes(folders.dataFolder());
    const TextCodec codec;
    const TournamentFiles files(codec);
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> data = files.loadAll(folders.dataFolder(), QStringLiteral("TM"), options);
    ASSERT_TRUE(data.ok());
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(tools::pairNext(data.value(), files, codec, 1, outStream, errStream), 1);
    errStream.flush();
    // The prefix fits any message number that begins with 44, such as the 442 and 444 of the
    // failure cases above.
    EXPECT_TRUE(err.startsWith(QLatin1String("message 44"))) << err.toStdString();
    EXPECT_EQ(changeTimes(folders.dataFolder()), before);
}

// A pairing whose files cannot be saved is reported and not logged as completed.
TEST(PairNextTool, PairingThatCannotBeSavedIsNotLogged)
{
    TestFolders folders;
    TournamentData event = nineAfterRoundOne();
    ASSERT_TRUE(writeEvent(event, folders.dataFolder()));
    const TextCodec codec;
    const TournamentFiles files(codec);
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> data = files.loadAll(folders.dataFolder(), Code, options);
    ASSERT_TRUE(data.ok());
    const QString matches = QDir(folders.dataFolder()).filePath(Code + QStringLiteral("kamp.dat"));
    // The event is loaded by now, which matters because the load reads the match file that is
    // replaced here by a folder of the same name.
    ASSERT_TRUE(QFile::remove(matches));
    ASSERT_TRUE(QDir().mkdir(matches)); // no file can take its place
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(tools::pairNext(data.value(), files, codec, 7, outStream, errStream), 1);
    errStream.flush();
    EXPECT_TRUE(err.startsWith(QLatin1String("cannot save: "))) << err.toStdString();
    QFile log(QDir(folders.dataFolder()).filePath(Code + QStringLiteral("log.dat")));
    // Holds in two cases: when there is no log to open, and when there is one without a pairing
    // line.
    EXPECT_FALSE(log.open(QIODevice::ReadOnly) && log.readAll().contains("Pairing of round"));
}

} // namespace scv

TEST(PairNextTool, PairsADraftRoundInsideItsSavedPods)
{
    TestFolders folders;
    SwissFixture event(16, 4);
    TournamentData &data = event.data;
    data.roundStatus.draftPods = 1;
    data.pods.reset(2);
    // Odd numbers go to pod 1 and even numbers to pod 2: seat 3 takes player 5 in the first and
    // player 6 in the second. The pod is recorded twice, in the pod table and with the player, and
    // the two have to agree.
    for (int seat = 1; seat <= 8; ++seat) {
        data.pods.setItem(1, PodTable::FirstSeat + seat - 1, 2 * seat - 1);
        data.pods.setItem(2, PodTable::FirstSeat + seat - 1, 2 * seat);
        data.players[2 * seat - 1].podNumber = 1;
        data.players[2 * seat].podNumber = 2;
    }
    data.pods.setItem(1, PodTable::SeatedCount, 8);
    data.pods.setItem(2, PodTable::SeatedCount, 8);
    data.pods.setItem(1, PodTable::Extra, 1);
    data.roundStatus.podCount = 2;
    ASSERT_TRUE(writeEvent(data, folders.dataFolder()));
    const TextCodec codec;
    // Has to follow writeEvent, which fills in the file names in data that this save uses.
    ASSERT_TRUE(TournamentFiles(codec).savePods(data).ok());

    const ToolRun run = pairNextIn(folders.dataFolder(), 3);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("paired round 1 in pods seed 3 tables 8"))) << run.out.toStdString();
    LoadOptions options;
    options.writeBack = false;
    const Result<TournamentData> paired = TournamentFiles(codec).loadAll(folders.dataFolder(), Code, options);
    ASSERT_TRUE(paired.ok());
    for (int t = 1; t <= 8; ++t) {
        const int a = paired->matches.value(1, MatchTable::PlayerA, t);
        const int b = paired->matches.value(1, MatchTable::PlayerB, t);
        // Odd and even tell the pods apart, so equal remainders mean one pod: players 3 and 11 may
        // meet, players 3 and 4 may not.
        EXPECT_EQ(a % 2, b % 2) << "table " << t << " spans two pods";
    }
}
