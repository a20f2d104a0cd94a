// Values no index check covered: each is a plainly wrong tournament, refused
// with the message of its file (unless the file's rules repair the value).
// Also: a loaded tournament's stale temporary files, and the values that
// load repaired.

#include "files/TournamentFiles.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace scv {
namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Sets value `value` (1-based) of line `line` of a comma-separated file.
void setValue(const QString &path, int line, int value, const QByteArray &text)
{
    QList<QByteArray> lines = readBytes(path).split('\n');
    ASSERT_LT(line - 1, lines.size());
    QList<QByteArray> values = lines[line - 1].trimmed().split(',');
    ASSERT_LT(value - 1, values.size());
    values[value - 1] = text;
    lines[line - 1] = values.join(',') + "\r";
    writeBytes(path, lines.join('\n'));
}

struct Fixture
{
    const char *folder;
    const char *code;
};
constexpr Fixture Small{"small", "AB12"}; // 5 players, 3 of 4 rounds, 2 pods, round 1 paired, playoff of 4
constexpr Fixture Team{"team", "TM  "};   // 2 teams of players, round 1 completed

struct Case
{
    const char *what;
    Fixture fixture;
    const char *stem;
    int line;
    int value;
    const char *text;
    int message;
    const char *detail; // the end of the refusal's detail
};

const Case Refused[] = {
    {"ResultsRound above MaxRounds", Small, "rund.dat", 6, 1, "5", 445, "ResultsRound 5 beyond MaxRounds"},
    {"CutRound above MaxRounds", Small, "rund.dat", 7, 1, "5", 445, "CutRound 5 beyond MaxRounds"},
    {"negative MaxPlayers", Small, "rund.dat", 3, 1, "-1", 445, "value out of range"},
    {"Rounds above MaxRounds", Small, "fast.dat", 3, 1, "5", LoadFailure::ValueOutOfRange,
     "Rounds 5 above MaxRounds 4"},
    {"negative Rounds", Small, "fast.dat", 3, 1, "-1", LoadFailure::ValueOutOfRange, "Rounds -1 out of range"},
    {"team size of four", Team, "fast.dat", 50, 1, "4", LoadFailure::ValueOutOfRange, "TeamSize 4 out of range"},
    {"team size of one", Small, "fast.dat", 50, 1, "1", LoadFailure::ValueOutOfRange, "TeamSize 1 out of range"},
    {"negative cut size", Small, "fast.dat", 25, 1, "-1", LoadFailure::ValueOutOfRange, "CutSize -1 out of range"},
    {"cut size above the capacity", Small, "fast.dat", 25, 1, "999", LoadFailure::ValueOutOfRange,
     "CutSize 999 out of range"},
    {"dropped in a round beyond MaxRounds", Small, "delt.dat", 2, 7, "5", 452, "player 2: dropped in round 5"},
    {"team dropped beyond MaxRounds", Team, "team.dat", 1, 5, "76", LoadFailure::ValueOutOfRange,
     "team 1: dropped in round 76"},
    {"no status code", Small, "delt.dat", 1, 7, "88", 452, "player 1: status 88"},
    {"display name of 29 characters", Small, "delt.dat", 2, 5, "\"Bob Smith of a very long name\"", 452,
     "player 2: display name longer than 28 characters"},
    {"byes beyond the rounds", Small, "delt.dat", 2, 10, "5", 452, "player 2: awarded byes 5"},
    {"negative byes", Small, "delt.dat", 2, 10, "-1", 452, "player 2: awarded byes -1"},
    {"pod above the pod count", Small, "delt.dat", 3, 11, "3", 452, "player 3: pod 3"},
    {"table number above the tables", Small, "kamp.dat", 1, 1, "3", 454, "round 1 table 1: value out of range"},
    {"negative games", Small, "kamp.dat", 4, 1, "-1", 454, "round 1 table 1: value out of range"},
    {"bracket entry outside the players", Small, "elim.dat", 6, 1, "6", LoadFailure::ValueOutOfRange,
     "slot 1 column 5: entry out of range"},
    {"more qualifiers than players", Small, "tour.dat", 1, 1, "1\r\n2\r\n3\r\n4\r\n5", LoadFailure::ValueOutOfRange,
     "6 qualifiers of 5 players"},
    {"seat above 3", Team, "delt.dat", 1, 8, "4", 452, "player 1: seat 4"},
    {"team number without a team", Team, "delt.dat", 1, 1, "3", 452, "player 1: team 3"},
    {"team status", Team, "team.dat", 1, 5, "150", LoadFailure::ValueOutOfRange, "team 1: status 150"},
};

class LoadRange : public ::testing::TestWithParam<Case>
{
};

TEST_P(LoadRange, WrongValueRefusesTheTournamentWithItsFilesMessage)
{
    const Case c = GetParam();
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/") + QString::fromLatin1(c.fixture.folder),
                                folders.dataFolder()));
    const QString code = QString::fromLatin1(c.fixture.code);
    TextCodec codec;
    TournamentFiles files(codec);
    ASSERT_TRUE(files.loadAll(folders.dataFolder(), code, LoadOptions{}).ok());
    const QString path = QDir(folders.dataFolder()).filePath(code + QString::fromLatin1(c.stem));
    setValue(path, c.line, c.value, c.text);
    const Result<TournamentData> data = files.loadAll(folders.dataFolder(), code, LoadOptions{});
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, c.message);
    EXPECT_TRUE(data.failure().detail.endsWith(QString::fromLatin1(c.detail))) << qPrintable(data.failure().detail);
}

INSTANTIATE_TEST_SUITE_P(Values, LoadRange, ::testing::ValuesIn(Refused),
                         [](const ::testing::TestParamInfo<Case> &param) { return std::to_string(param.index); });

class SmallLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/small"), folders.dataFolder()));
    }
    QString path(const char *name) const { return QDir(folders.dataFolder()).filePath(QString::fromLatin1(name)); }
    Result<TournamentData> load(bool writeBack = true)
    {
        LoadOptions options;
        options.writeBack = writeBack;
        return files.loadAll(folders.dataFolder(), QStringLiteral("AB12"), options);
    }
    TestFolders folders;
    TextCodec codec;
    TournamentFiles files{codec};
};

// A negative player number marks a free penalty slot: it made the whole load fail.
TEST_F(SmallLoad, PenaltyOfAFreeSlotLoads)
{
    writeBytes(path("AB12warn.dat"), "-1,\"WARNING01\",\"\",\"\",\"\"\r\n2,\"WARNING01\",\"Slow play\",\"\",\"\"\r\n");
    const Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
    EXPECT_EQ(data->penalties.count(), 2);
}

// A display name of 28 characters is the longest a player file holds.
TEST_F(SmallLoad, DisplayNameOf28CharactersLoads)
{
    setValue(path("AB12delt.dat"), 2, 5, "\"Bob Smith of a very long nam\"");
    const Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
    EXPECT_EQ(data->players[2].displayName, QStringLiteral("Bob Smith of a very long nam"));
}

// Pre-registered teams stop at the program's capacity, as pre-registrations
// do: a file of endless lines no longer grows the list without bound.
TEST(PreRegisteredTeamLoad, StopsAtTheCapacity)
{
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/team"), folders.dataFolder()));
    const QString peam = QDir(folders.dataFolder()).filePath(QStringLiteral("TM  peam.dat"));
    const QByteArray line = readBytes(peam);
    ASSERT_FALSE(line.isEmpty());
    writeBytes(peam, line.repeated(PlayerCapacity + 5));
    TextCodec codec;
    TournamentFiles files(codec);
    LoadOptions options;
    options.writeBack = false;
    const Result<TournamentData> data = files.loadAll(folders.dataFolder(), QStringLiteral("TM  "), options);
    ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
    EXPECT_EQ(data->preRegisteredTeams.count(), PlayerCapacity);
}

// The temporary files of saves an interruption cut short, or a putting back
// left (a result journal's among them), go when the tournament is opened, the
// folder's playoff listing's with them (the bracket killed as it wrote); the
// listing's that another tournament's record waits for, another tournament's
// and look-alikes stay.
TEST_F(SmallLoad, StaleTemporaryFilesGoWhenOpened)
{
    const char *stale[] = {"AB12kamp.dat.aB3xYz", "ab12fast.dat.Q1w2E3", "AB12re01.k9Lm2P",    "AB12sk03.Zz0Yy1",
                           "AB12unit.dat.x1Y2z3", "AB12delt.old.abc123", "qpnsepo.dat.Ab12Cd", "QPNSEPO.DAT.x9Y8z7"};
    const char *kept[] = {"CD34kamp.dat.aB3xYz", "AB12kamp.dat.toolong1", "AB12notes.txt",      "CD34re01.k9Lm2P",
                          "AB12re1.k9Lm2P",      "AB12notes.txt.k9Lm2P",  "qpnsepo.dat.k9Lm2P", "qpnsepo.dat.toolong1"};
    for (const char *name : stale)
        writeBytes(path(name), "cut");
    for (const char *name : kept)
        writeBytes(path(name), "kept");
    writeBytes(path("CD34unit.dat"), "Scorvane save unit 1\nrename\tqpnsepo.dat.k9Lm2P\tqpnsepo.dat\nend\n");
    ASSERT_TRUE(load(false).ok());
    EXPECT_TRUE(QFile::exists(path(stale[0]))); // reading alone changes nothing
    ASSERT_TRUE(load().ok());
    for (const char *name : stale)
        EXPECT_FALSE(QFile::exists(path(name))) << name;
    for (const char *name : kept)
        EXPECT_TRUE(QFile::exists(path(name))) << name;
}

} // namespace
} // namespace scv
