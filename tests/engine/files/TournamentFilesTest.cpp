/*
 * Runs the reading and writing of a tournament's files against small fixture tournaments copied
 * into a temporary folder. A test usually alters bytes in that folder, loads the tournament, and
 * then checks the records, the notices or failure returned, and the bytes left on disk. Loading
 * may itself write, so tests that want the folder untouched turn write-back off, and tests of a
 * refusal compare snapshots of the folder from before and after. Tests that go through several
 * cases put the fixture back or load again for each, so that one case does not leak into the next.
 */
#include "files/TournamentFiles.h"

#include "files/TournamentRecords.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"
#include "tools/TournamentDump.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace scv {
namespace {

// A file that cannot be opened gives a marker instead of empty bytes. This lets a test tell a file
// that was emptied from one that is gone.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// The assertion needs a function without a return value, and when it fails it leaves only this
// helper: the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

// Each line gets its CR LF, the last one too. The text is turned into Latin-1, so characters
// beyond that range cannot be passed through here.
QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

// Every file of a folder, by name, with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // The map sorts by file name, so two snapshots compare equal whatever order the system lists
    // the folder in. A folder is held as a marker, which also shows when a file was replaced by
    // one.
    QMap<QString, QByteArray> files;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        files.insert(info.fileName(), info.isDir() ? QByteArray("<dir>") : readBytes(info.filePath()));
    return files;
}

// Reports the first differing line of two files.
void expectSameFile(const QByteArray &expected, const QByteArray &actual, const QString &name)
{
    if (expected == actual)
        return;
    // Splitting at the line feed leaves the carriage return on each piece, so a lost CR shows up
    // as a difference too.
    const QList<QByteArray> e = expected.split('\n');
    const QList<QByteArray> a = actual.split('\n');
    // Runs to the end of the longer file; where the shorter one has no line left, "<end>" stands
    // in for it.
    for (int i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QByteArray el = i < e.size() ? e[i] : "<end>";
        const QByteArray al = i < a.size() ? a[i] : "<end>";
        if (el != al) {
            ADD_FAILURE() << qPrintable(name) << " line " << i + 1 << ": expected [" << el.constData() << "] got ["
                          << al.constData() << "]";
            // One difference is enough, as a line too many would make all that follow differ as
            // well.
            return;
        }
    }
}

// One fixture tournament: its folder below the test data, the code it is opened by and the code
// page its files are written in.
struct Fixture
{
    const char *folder;
    const char *code;
    TextCodec::CodePage codePage;
};

class RoundTrip : public ::testing::TestWithParam<Fixture>
{
};

// Loads a tournament, deletes its files and writes them all again from the records alone. Whatever
// the loader drops or the writers format otherwise shows up as a differing line.
TEST_P(RoundTrip, LoadThenSaveEveryFileIsByteExact)
{
    const Fixture fx = GetParam();
    TestFolders folders;
    const QString source = testDataFolder() + QStringLiteral("/files/") + QString::fromLatin1(fx.folder);
    ASSERT_TRUE(copyFolderFiles(source, folders.dataFolder()));
    // Taken before the load, so it serves both to show that loading wrote nothing and as the bytes
    // expected after saving.
    const QMap<QString, QByteArray> before = snapshot(folders.dataFolder());

    const TextCodec codec(fx.codePage);
    TournamentFiles files(
        codec, HeaderDefaults{QStringLiteral("To be entered"), QStringLiteral("PIN"), QStringLiteral("No "), 2026});
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> loaded = files.loadAll(folders.dataFolder(), QString::fromLatin1(fx.code), options);
    ASSERT_TRUE(loaded.ok()) << loaded.failure().messageNumber << " " << qPrintable(loaded.failure().detail);
    TournamentData &data = loaded.value();
    EXPECT_EQ(snapshot(folders.dataFolder()), before) << "a read-only load wrote something";

    // With the folder emptied, what is found there later must come from the saves; a file that no
    // save writes is then absent instead of passing with its old bytes.
    for (const QString &name : before.keys())
        QFile::remove(QDir(folders.dataFolder()).filePath(name));
    EXPECT_TRUE(files.saveRoundStatus(data).ok());
    EXPECT_TRUE(files.savePlayers(data).ok()); // with the header
    EXPECT_TRUE(files.savePreRegistrations(data).ok());
    EXPECT_TRUE(files.saveTeams(data).ok());
    EXPECT_TRUE(files.savePreRegisteredTeams(data).ok());
    EXPECT_TRUE(files.saveMatches(data).ok());
    EXPECT_TRUE(files.saveSchedules(data).ok());
    EXPECT_TRUE(files.savePods(data).ok());
    // The penalties, table starts and playoff are saved only if the tournament has them, because
    // the set of file names is compared as well.
    if (!data.penalties.isEmpty()) {
        EXPECT_TRUE(files.savePenalties(data).ok());
    }
    if (data.header.tableStartsByRound) {
        EXPECT_TRUE(files.saveTableStarts(data).ok());
    }
    if (data.playoff.size() > 0) {
        EXPECT_TRUE(files.savePlayoff(data).ok());
    }
    EXPECT_TRUE(files.saveQualifiers(data).ok());

    const QMap<QString, QByteArray> after = snapshot(folders.dataFolder());
    // The loop below goes through the old names only, so a file too many would be noticed nowhere
    // but here.
    EXPECT_EQ(after.keys(), before.keys());
    for (const QString &name : before.keys())
        expectSameFile(before.value(name), after.value(name), name);

    // Opening with write-back rewrites the header and nothing changes either.
    Result<TournamentData> again = files.loadAll(folders.dataFolder(), QString::fromLatin1(fx.code), LoadOptions{});
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(snapshot(folders.dataFolder()), before);
    // Also compares the records themselves: those read from the rewritten files against those from
    // the first load.
    EXPECT_EQ(TournamentDump::lines(again.value()), TournamentDump::lines(data));
}

// The team fixture is opened as "tm", in lower case and two letters short, so the round trip also
// covers bringing a code to its stored form.
INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values(Fixture{"small", "AB12", TextCodec::CodePage::Windows1252},
                                           Fixture{"team", "tm", TextCodec::CodePage::ShiftJis}));

// A tournament copied from the small fixture into a temporary folder.
class SmallTournament : public ::testing::Test
{
protected:
    // Besides running before each test, this is called by hand inside loops over cases, to put the
    // fixture's files back over those the last case altered.
    void SetUp() override
    {
        ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/small"), folders.dataFolder()));
    }
    // The rest of the name follows the code directly: "fast.dat" gives AB12fast.dat.
    QString path(const char *stem) const
    {
        return QDir(folders.dataFolder()).filePath(QStringLiteral("AB12") + QString::fromLatin1(stem));
    }
    // With the default options a load writes back, so it can change the folder. Pass options with
    // writeBack off where the files must stay as they are.
    Result<TournamentData> load(LoadOptions options = {}, LoadNotices *notices = nullptr)
    {
        return files.loadAll(folders.dataFolder(), QStringLiteral("AB12"), options, notices);
    }
    // Skipping empty parts removes the piece after the final CR LF. An empty text value is still a
    // pair of quotes in the file, so it is not skipped and the numbering holds.
    QStringList headerLines() const
    {
        return QString::fromLatin1(readBytes(path("fast.dat"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The number counts from 1, as the values of the header do, and must not exceed the lines
    // present. The value is written as given, so a text has to bring its own quotes.
    void setHeaderValue(int number, const QString &value)
    {
        QStringList lines = headerLines();
        lines[number - 1] = value;
        writeBytes(path("fast.dat"), crlf(lines));
    }
    // The tournament afresh with its French player's country and its own
    // default country left empty ("U"), to be read without writing back.
    LoadOptions withoutCountries()
    {
        // The files are put back first because this is called once per case, and the last case may
        // have left its own changes.
        SetUp();
        QByteArray players = readBytes(path("delt.dat"));
        players.replace("\"FR\"", "\"\"");
        writeBytes(path("delt.dat"), players);
        setHeaderValue(12, QStringLiteral("\"U\""));
        LoadOptions ro;
        ro.writeBack = false;
        return ro;
    }

    TestFolders folders;
    // Members are built in the order they are declared, so the codec has to stand before the files
    // object that is constructed with it.
    TextCodec codec;
    // These defaults come back in the expected values of the tests: an empty name is saved as "To
    // be entered", an empty deck verification reads as "No ", and an event date without a year is
    // saved as "26".
    TournamentFiles files{
        codec, HeaderDefaults{QStringLiteral("To be entered"), QStringLiteral("PIN"), QStringLiteral("No "), 2026}};
};

TEST_F(SmallTournament, HeaderReaderRules)
{
    struct Case
    {
        int value;
        const char *text;
        std::function<void(const TournamentHeader &)> check;
    };
    // Each case is the number of a header value, the text put there and what must be read. A value
    // outside its range does not refuse the file but falls back: language 3 reads as 1, point
    // system 5 as 0, a capacity of 0 as 998.
    const Case cases[] = {
        {24, "0", [](const TournamentHeader &h) { EXPECT_EQ(h.language, 1); }},
        {24, "3", [](const TournamentHeader &h) { EXPECT_EQ(h.language, 1); }},
        {44, "0", [](const TournamentHeader &h) { EXPECT_EQ(h.enforcementLevel, 1); }},
        {44, "9", [](const TournamentHeader &h) { EXPECT_EQ(h.enforcementLevel, 1); }},
        {4, "5", [](const TournamentHeader &h) { EXPECT_EQ(h.matchPointSystem, 0); }},
        {10, "0", [](const TournamentHeader &h) { EXPECT_EQ(h.playerCapacity, 998); }},
        // A stored 1234 is the ZIP code 01234: the number lost its leading zero.
        {56, "1234", [](const TournamentHeader &h) { EXPECT_EQ(h.zipCode(), QStringLiteral("01234")); }},
        {56, "123456", [](const TournamentHeader &h) { EXPECT_EQ(h.postalCode, FileVariant::fromNumber(0)); }},
        {56, "\"ABCDE\"", [](const TournamentHeader &h) { EXPECT_EQ(h.postalCode, FileVariant::fromNumber(0)); }},
        {56, "54321", [](const TournamentHeader &h) { EXPECT_EQ(h.postalCode, FileVariant::fromNumber(54321)); }},
        {46, "\"\"",
         [](const TournamentHeader &h) { EXPECT_EQ(h.headJudgeNumber, FileVariant::fromText(QStringLiteral("0"))); }},
        {26, "\"\"", [](const TournamentHeader &h) { EXPECT_EQ(h.headJudgeName, QStringLiteral(" ")); }},
        {39, "\"\"", [](const TournamentHeader &h) { EXPECT_EQ(h.deckVerification, QStringLiteral("No ")); }},
        {37, "2", [](const TournamentHeader &h) { EXPECT_EQ(h.podCycleOverride, 0); }},
        {5, "2", [](const TournamentHeader &h) { EXPECT_EQ(h.pairingOnEnrollment, 0); }},
        {3, "\"abc\"", [](const TournamentHeader &h) { EXPECT_EQ(h.rounds, 0); }}, // not a number: kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " = " + c.text);
        // Without this the value altered by the case before would still be in the header.
        SetUp();
        setHeaderValue(c.value, QString::fromLatin1(c.text));
        LoadOptions ro;
        ro.writeBack = false;
        Result<TournamentData> data = load(ro);
        ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
        c.check(data->header);
    }
}

TEST_F(SmallTournament, HeaderCombinedRules)
{
    // The values are set together because some settings switch others off: the tiebreaker system
    // given as 2 and the age-modified Swiss given as 1 both have to read as 0 in this company.
    setHeaderValue(4, QStringLiteral("0"));  // own point system
    setHeaderValue(30, QStringLiteral("2")); // tiebreaker points
    setHeaderValue(55, QStringLiteral("1")); // spread codes
    setHeaderValue(57, QStringLiteral("1")); // age-modified Swiss
    setHeaderValue(45, QStringLiteral("\"JP\""));
    setHeaderValue(56, QStringLiteral("\"100-0001\""));
    LoadNotices notices;
    Result<TournamentData> data = load({}, &notices);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data->header.tiebreakerSystem, 0);
    EXPECT_EQ(data->header.ageModifiedSwiss, 0);
    // The postal code stays a text because the country is JP. Under the fixture's own country a
    // text such as "ABCDE" is read as the number 0.
    EXPECT_EQ(data->header.postalCode, FileVariant::fromText(QStringLiteral("100-0001"))); // not a US code
    EXPECT_EQ(notices.gamePointValidation, 1);
}

TEST_F(SmallTournament, HeaderEndingAfterValue58KeepsEarlierValues)
{
    // Keeps values 1 to 58 and cuts the rest, among them the table start flag (59), the coverage
    // files (60) and the pro flag (61).
    writeBytes(path("fast.dat"), crlf(headerLines().mid(0, 58)));
    LoadOptions ro;
    ro.writeBack = false;
    Result<TournamentData> data = load(ro);
    ASSERT_TRUE(data.ok());
    EXPECT_FALSE(data->header.coverageFiles);
    EXPECT_FALSE(data->header.tableStartsByRound);
    // Compared with a fresh header, so the test holds whatever the built-in default is.
    EXPECT_EQ(data->header.useProFlag, TournamentHeader{}.useProFlag);
    // A value from before the cut is still read, so the short header is not discarded as a whole.
    EXPECT_EQ(data->header.name, QStringLiteral("Café Open"));
}

TEST_F(SmallTournament, CapacityAboveTheProgramsRefusesWithoutWriting)
{
    setHeaderValue(10, QStringLiteral("1998"));
    const auto before = snapshot(folders.dataFolder());
    // Loaded with write-back on: the unchanged folder shows that the refusal comes before anything
    // is written.
    Result<TournamentData> data = load();
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::WrongProgramVersion);
    EXPECT_EQ(snapshot(folders.dataFolder()), before);
}

TEST_F(SmallTournament, MaxPlayersAboveCapacityIsLoweredAndSaved)
{
    // The third value, the most players allowed, is 1200 and so above the capacity of 998.
    writeBytes(
        path("rund.dat"),
        crlf({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1200"), QStringLiteral("\"AB12\""),
              QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")}));
    LoadNotices notices;
    Result<TournamentData> data = load({}, &notices);
    ASSERT_TRUE(data.ok());
    EXPECT_TRUE(notices.maxPlayersLowered);
    EXPECT_EQ(data->roundStatus.maxPlayers, 998);
    // The lowered number is in the file as well, since this load writes back; the two values
    // before it are kept.
    EXPECT_TRUE(readBytes(path("rund.dat")).startsWith("1\r\n0\r\n998\r\n"));
}

TEST_F(SmallTournament, HeaderWriterDefaults)
{
    LoadOptions ro;
    ro.writeBack = false;
    Result<TournamentData> data = load(ro);
    ASSERT_TRUE(data.ok());
    struct Case
    {
        std::function<void(TournamentHeader &)> set;
        int line;
        const char *written;
    };
    // Each case alters one field of the record and names the line of the header file, counted from
    // 1, with the text expected there. A date without its year ("05/30/") is treated like an empty
    // one, a region of seven letters is written as empty while "NSW" is kept, and an address of
    // two letters becomes a blank.
    const Case cases[] = {
        {[](TournamentHeader &h) { h.name.clear(); }, 1, "\"To be entered\""},
        {[](TournamentHeader &h) { h.eventDate.clear(); }, 51, "\"26\""},
        {[](TournamentHeader &h) { h.eventDate = QStringLiteral("05/30/"); }, 51, "\"26\""},
        {[](TournamentHeader &h) { h.eventDate = QStringLiteral("12/01/26"); }, 51, "\"12/01/26\""},
        {[](TournamentHeader &h) { h.region = QStringLiteral("ABCDEFG"); }, 43, "\"\""},
        {[](TournamentHeader &h) { h.region = QStringLiteral("NSW"); }, 43, "\"NSW\""},
        {[](TournamentHeader &h) { h.headJudgeNumber = FileVariant::fromText({}); }, 46, "0"},
        {[](TournamentHeader &h) { h.multiSanctioned = FileVariant::fromText(QStringLiteral("x")); }, 40, "0"},
        {[](TournamentHeader &h) { h.multiSanctioned = FileVariant::fromText(QStringLiteral("1")); }, 40, "1"},
        {[](TournamentHeader &h) { h.address1 = QStringLiteral("ab"); }, 52, "\" \""},
        {[](TournamentHeader &h) { h.singleElimination = true; }, 15, "#TRUE#"},
    };
    for (const Case &c : cases) {
        // A new copy for each case, because saving puts the defaults into the record too and the
        // changes would otherwise add up.
        TournamentData copy = data.value();
        c.set(copy.header);
        ASSERT_TRUE(files.saveHeader(copy).ok());
        EXPECT_EQ(headerLines().value(c.line - 1), QString::fromLatin1(c.written)) << "line " << c.line;
    }
    TournamentData copy = data.value();
    copy.header.name.clear();
    ASSERT_TRUE(files.saveHeader(copy).ok());
    EXPECT_EQ(copy.header.name, QStringLiteral("To be entered")); // the record holds the default too
}

TEST_F(SmallTournament, RoundStatusShapes)
{
    struct Case
    {
        QStringList lines;
        bool opens;
    };
    // The shortest status file that opens: the round paired, the rounds completed, the most
    // players, the code and one more value. The cases vary it; with four values it is refused.
    const QStringList five = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("64"),
                              QStringLiteral("\"AB12\""), QStringLiteral("0")};
    const Case cases[] = {
        {five, true},
        {five.mid(0, 4), false},
        {QStringList{QStringLiteral("x")} + five.mid(1), false},
        {QStringList{QStringLiteral("200")} + five.mid(1), false},
        {QStringList{QStringLiteral("1"), QStringLiteral("2")} + five.mid(2), false}, // completed beyond paired
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        writeBytes(path("rund.dat"), crlf(c.lines));
        Result<RoundStatus> status = files.readRoundStatus(path("rund.dat"));
        EXPECT_EQ(status.ok(), c.opens);
        if (!status.ok())
            EXPECT_EQ(status.failure().messageNumber, LoadFailure::RoundStatusUnreadable);
        else
            EXPECT_EQ(status->cutRound, 0);
    }
}

TEST_F(SmallTournament, PodsFallBackToTheCountStoredInTheFile)
{
    QByteArray pods;
    // Five records of which only the second ends in 5; the others end in 1. That number is the
    // count the reader falls back on when the round status speaks of six pods and the file has
    // five.
    for (int pod = 1; pod <= 5; ++pod)
        pods += QStringLiteral("1,%1,0,0,0,0,0,0,0,%2\r\n").arg(pod).arg(pod == 2 ? 5 : 1).toLatin1();
    writeBytes(path("pod.dat"), pods);
    // The pod reader is called on its own here, so the test itself has to supply the file names,
    // the count from the status and pods sized to match.
    TournamentData data;
    data.files = TournamentFiles::fileNames(folders.dataFolder(), QStringLiteral("AB12"));
    data.roundStatus.podCount = 6;
    data.pods.reset(6);
    files.readPods(data);
    EXPECT_EQ(data.roundStatus.podCount, 5);
    ASSERT_EQ(data.pods.count(), 5);
    EXPECT_EQ(data.pods.seat(5, 1), 5);

    // One pod only: nothing stores the count, so a mismatch leaves the pods alone.
    writeBytes(path("pod.dat"), "1,1,0,0,0,0,0,0,0,1\r\n");
    data.roundStatus.podCount = 2;
    data.pods.reset(2);
    files.readPods(data);
    // The count goes to 0 instead of to the one record found: without a second record there is no
    // stored count to confirm it.
    EXPECT_EQ(data.roundStatus.podCount, 0);

    QFile::remove(path("pod.dat"));
    data.roundStatus.podCount = 3;
    // No file at all ends the same way, with a count of 0 and no failure to handle.
    files.readPods(data);
    EXPECT_EQ(data.roundStatus.podCount, 0);
}

TEST_F(SmallTournament, TableStartsFilledForwardOrSwitchedOffWhenMissing)
{
    // Two values for four entries: the last one given, 7, is carried on to entries 3 and 4.
    writeBytes(path("dtab.dat"), "5\r\n7\r\n");
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    ASSERT_EQ(data->tableStarts.count(), 4);
    EXPECT_EQ(data->tableStarts[2], 7);
    EXPECT_EQ(data->tableStarts[4], 7);

    QFile::remove(path("dtab.dat"));
    LoadNotices notices;
    data = load({}, &notices);
    ASSERT_TRUE(data.ok());
    EXPECT_TRUE(notices.tableStartsMissing);
    EXPECT_FALSE(data->header.tableStartsByRound);
    // Index 58 is header value 59, the table start flag. The load wrote it back, so the next
    // opening does not look for the file again.
    EXPECT_EQ(headerLines().value(58), QStringLiteral("#FALSE#")); // saved at once
}

TEST_F(SmallTournament, PenaltiesAreCompactedAndAnEmptyRegisterEmptiesTheFile)
{
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    // A player number of 0 marks a penalty as deleted; the record keeps its place in the list and
    // is left out when the file is written.
    data->penalties[1].playerNumber = 0; // deleted in place
    ASSERT_TRUE(files.savePenalties(data.value()).ok());
    EXPECT_EQ(readBytes(path("warn.dat")), QByteArray("3,\"GAME LOSS01\",\"Marked cards\",\"Ana Judge\",\"\xe9\"\r\n"));
    // The second penalty is still reached by index 2 after the first was left out: the gap is
    // closed in the file, not in the list held in memory.
    data->penalties[2].playerNumber = 0;
    ASSERT_TRUE(files.savePenalties(data.value()).ok());
    // Empty bytes and not the "<missing>" marker: the file must still be there, with nothing in
    // it.
    EXPECT_EQ(readBytes(path("warn.dat")), QByteArray());
    data = load();
    ASSERT_TRUE(data.ok());
    EXPECT_TRUE(data->penalties.isEmpty());
}

TEST_F(SmallTournament, SavingPlayersWritesBlankCodesAndClearsByesInPods)
{
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    data->players[1].code.clear();
    data->players[2].awardedByes = 2;
    // Saving also adjusts the records it is given: the cleared code becomes one blank and the two
    // awarded byes become 0, so memory agrees with what was written.
    ASSERT_TRUE(files.savePlayers(data.value()).ok());
    EXPECT_EQ(data->players[1].code, QStringLiteral(" "));
    EXPECT_EQ(data->players[2].awardedByes, 0);

    TournamentData none = data.value();
    // Saving the players normally writes the header with them, so both files have to be looked at
    // when there are none.
    none.players.clear();
    const auto before = snapshot(folders.dataFolder());
    ASSERT_TRUE(files.savePlayers(none).ok());
    EXPECT_EQ(snapshot(folders.dataFolder()), before); // no players: neither file touched
}

TEST_F(SmallTournament, AppendedPlayerReadsBack)
{
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    PlayerRecord p;
    p.firstName = QStringLiteral("Ünal");
    p.lastName = QStringLiteral("Kaya");
    p.displayName = QStringLiteral("Ünal Kaya");
    p.membershipNumber = FileVariant::fromNumber(42345678);
    // Appending returns the number of the new player, 6 after the fixture's five, and that number
    // tells the next call which record to add to the file.
    const int n = data->players.append(p);
    ASSERT_TRUE(files.appendPlayer(data.value(), n).ok());
    // Enrolment rewrites the round tables for the new count (three tables now).
    ASSERT_TRUE(files.saveMatches(data.value()).ok());
    ASSERT_TRUE(files.saveSchedules(data.value()).ok());
    Result<TournamentData> again = load();
    ASSERT_TRUE(again.ok());
    ASSERT_EQ(again->playerCount(), 6);
    EXPECT_EQ(again->players[6].displayName, QStringLiteral("Ünal Kaya"));
}

TEST_F(SmallTournament, DamagedPlayerFileIsRefusedAndNothingChanges)
{
    QByteArray players = readBytes(path("delt.dat"));
    // Taking out the first name leaves one record a value short while the others keep 17, so the
    // file fits no layout as a whole.
    players.replace("\"Bob\",", ""); // one record of 16 values
    writeBytes(path("delt.dat"), players);
    const auto before = snapshot(folders.dataFolder());
    Result<TournamentData> data = load();
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::DamagedPlayerFile);
    EXPECT_EQ(snapshot(folders.dataFolder()), before);

    // A 17-value file with a letter where a number is due: refused, not converted.
    players = readBytes(testDataFolder() + QStringLiteral("/files/small/AB12delt.dat"));
    // The two replacements cover the number after the display name with and without quotes; the
    // one that finds no match changes nothing.
    players.replace("\"Bob\",\"Smith\",\"Bob Smith\",\"1\"", "\"Bob\",\"Smith\",\"Bob Smith\",\"x\"");
    players.replace("\"Bob Smith\",1,", "\"Bob Smith\",x,");
    writeBytes(path("delt.dat"), players);
    LoadOptions convert;
    // The conversion is agreed to on purpose: even then a damaged file must not be taken for one
    // in the older layout.
    convert.convertOlderLayout = true;
    data = load(convert);
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::DamagedPlayerFile);
    EXPECT_EQ(readBytes(path("delt.dat")), players);
}

TEST_F(SmallTournament, FailedWriteKeepsFileAndMemory)
{
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    const auto before = snapshot(folders.dataFolder());
    TournamentData changed = data.value();
    changed.header.name = QStringLiteral("New name");
    // A save that succeeds would turn the empty code into a blank. Finding it still empty below
    // shows that the records are adjusted only once the files are written.
    changed.players[1].code.clear();
    // A folder where the temporary file would go makes every write fail.
    const QString players = path("delt.dat");
    // Set aside instead of deleted, so that the file can be put back and the whole folder
    // compared.
    QFile::rename(players, players + QStringLiteral(".keep"));
    QDir().mkdir(players);
    Status status = files.savePlayers(changed);
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.failure().detail.isEmpty());
    EXPECT_EQ(changed.players[1].code, QString()); // memory as it was
    EXPECT_EQ(changed.header.name, QStringLiteral("New name"));
    QDir().rmdir(players);
    QFile::rename(players + QStringLiteral(".keep"), players);
    EXPECT_EQ(snapshot(folders.dataFolder()), before); // header not written either

    // An unencodable name is reported by its field and value (never with
    // the rest of the file), never replaced.
    changed.players[1].firstName = QStringLiteral("名");
    status = files.savePlayers(changed);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().detail, QStringLiteral("FirstName \"名\" cannot be written in code page windows-1252"));
    changed.players[1].firstName = QStringLiteral("Ann");
    // One refused letter is enough to stop the save, and the message quotes the city as a whole,
    // including the letters the code page does have.
    changed.header.city = QStringLiteral("\u0141\u00f3d\u017a");
    status = files.saveHeader(changed);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().detail,
              QStringLiteral("City \"\u0141\u00f3d\u017a\" cannot be written in code page windows-1252"));
    EXPECT_EQ(snapshot(folders.dataFolder()), before);
}

TEST_F(SmallTournament, AValueTheReaderWouldCutIsNeverWritten)
{
    // A double quote ends a quoted value and a line break ends the record:
    // such a name would come back cut ("Bo ") or make the file unreadable.
    const QString cut[] = {QStringLiteral("Bo \"the\" Kid"), QStringLiteral("Bo\r\nKid"), QStringLiteral("Bo\nKid"),
                           QStringLiteral("Bo\rKid")};
    for (const QString &name : cut) {
        SCOPED_TRACE(name.toStdString());
        // Loaded afresh for each name, so the one put into player 1 and the header by the last
        // pass is gone.
        Result<TournamentData> data = load();
        ASSERT_TRUE(data.ok());
        // Taken after the load, because loading with write-back may rewrite files itself.
        const auto before = snapshot(folders.dataFolder());
        data->players[1].firstName = name;
        const Status saved = files.savePlayers(data.value());
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.failure().detail.contains(QStringLiteral("double quote or a line break")))
            << qPrintable(saved.failure().detail);
        // The same name goes through the two other ways of writing as well, adding one player and
        // saving the header, as each could let it through on its own.
        const int n = data->players.append(data->players[1]);
        EXPECT_FALSE(files.appendPlayer(data.value(), n).ok());
        data->header.city = name;
        EXPECT_FALSE(files.saveHeader(data.value()).ok());
        EXPECT_EQ(snapshot(folders.dataFolder()), before);
    }
    // Cleaned, the same name is stored and read back whole.
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    // Each inner quote becomes an apostrophe, and CR, LF and tab become one blank each, which
    // gives the two blanks before "Kid" and the one after it.
    data->players[1].firstName = replaceQuotes(QStringLiteral("Bo \"the\"\r\nKid\t"));
    EXPECT_EQ(data->players[1].firstName, QStringLiteral("Bo 'the'  Kid "));
    ASSERT_TRUE(files.savePlayers(data.value()).ok());
    Result<TournamentData> again = load();
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->players[1].firstName, QStringLiteral("Bo 'the'  Kid "));
}

TEST_F(SmallTournament, AControlCharacterIsNeverWrittenAndOneStoredBeforeReadsAsABlank)
{
    // A NUL, a bell, an escape or a DEL would reach the file unseen: it is
    // refused by its field and value, shown where it stands.
    for (const QChar control : {QChar(0), QChar(0x07), QChar(0x1b), QChar(0x7f)}) {
        SCOPED_TRACE(int(control.unicode()));
        Result<TournamentData> data = load();
        ASSERT_TRUE(data.ok());
        const auto before = snapshot(folders.dataFolder());
        const QString firstName = data->players[2].firstName;
        data->players[2].firstName = QStringLiteral("Bo") + control + QStringLiteral("Kid");
        const Status saved = files.savePlayers(data.value());
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(
            saved.failure().detail,
            QStringLiteral("FirstName \"Bo\uFFFDKid\" cannot be saved: a name or text of the tournament files may "
                           "not hold a control character (shown as \uFFFD)."));
        // The good name is put back so that only the city can be the cause of the next refusal.
        data->players[2].firstName = firstName;
        data->header.city = QStringLiteral("Ber") + control + QStringLiteral("gen");
        EXPECT_FALSE(files.saveHeader(data.value()).ok());
        EXPECT_EQ(snapshot(folders.dataFolder()), before);
    }
    // A name an earlier version stored with a NUL reads with a blank there,
    // and the file is written again.
    QByteArray bytes = readBytes(path("delt.dat"));
    ASSERT_TRUE(bytes.contains("\"Bob\",\"Smith\""));
    // The length is given because a literal alone would end at the NUL. It is 13: five bytes for
    // the first quoted value, one for the comma and seven for "Smith" with its quotes.
    bytes.replace("\"Bob\",\"Smith\"", QByteArray("\"B\0b\",\"Smith\"", 13));
    writeBytes(path("delt.dat"), bytes);
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data->players[2].firstName, QStringLiteral("B b"));
    ASSERT_TRUE(files.savePlayers(data.value()).ok());
    // The blank is now in the file too, so the NUL is gone for good after one save.
    EXPECT_FALSE(readBytes(path("delt.dat")).contains('\0'));
    Result<TournamentData> again = load();
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->players[2].firstName, QStringLiteral("B b"));
}

TEST_F(SmallTournament, UnreadablePlayerFileIsNotTreatedAsMissing)
{
    QFile::remove(path("delt.dat"));
    // A folder of that name exists but cannot be read as a file. A player file that is absent can
    // mean a tournament without players yet, so the two must not be confused.
    QDir().mkdir(path("delt.dat"));
    const auto before = snapshot(folders.dataFolder());
    Result<TournamentData> data = load();
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(snapshot(folders.dataFolder()), before);
}

TEST_F(SmallTournament, MissingPlayerFileBeforeAndAfterRoundOne)
{
    QFile::remove(path("delt.dat"));
    Result<TournamentData> data = load(); // round 1 is paired
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::PlayersUnreadable);

    // With no round paired, a tournament without a player file is simply one that nobody has
    // joined yet.
    writeBytes(path("rund.dat"), crlf({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("64"),
                                       QStringLiteral("\"AB12\""), QStringLiteral("0")}));
    // A penalty for a player beyond the count is a load error, so the fixture's penalties have to
    // go before a tournament without players can be opened; the tour and elim files go with them.
    for (const char *stem : {"warn.dat", "tour.dat", "elim.dat"})
        QFile::remove(path(stem));
    data = load();
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data->playerCount(), 0);
}

TEST_F(SmallTournament, MatchFileMissingAfterPairing)
{
    QFile::remove(path("kamp.dat"));
    Result<TournamentData> data = load();
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::MatchesUnreadable);
    // The schedule may be missing while no round is completed.
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/small"), folders.dataFolder()));
    QFile::remove(path("skem.dat"));
    EXPECT_TRUE(load().ok());
}

TEST_F(SmallTournament, IndexOutOfRangeInAFileIsALoadError)
{
    QByteArray matches = readBytes(path("kamp.dat"));
    // The text spans two records so that it hits one place: the player number that opens the
    // second record goes from 5 to 7, with only five players enrolled.
    matches.replace("3,0,0,0\r\n5,0,0,0", "3,0,0,0\r\n7,0,0,0"); // player 7 of 5
    writeBytes(path("kamp.dat"), matches);
    Result<TournamentData> data = load();
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::MatchesUnreadable);

    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/small"), folders.dataFolder()));
    // A penalty is checked in the same way: there is no player 40.
    writeBytes(path("warn.dat"), "40,\"WARNING01\",\"\",\"\",\"\"\r\n");
    EXPECT_FALSE(load().ok());
}

TEST_F(SmallTournament, EmptyCountriesTakeTheOrganisersSetting)
{
    struct Case
    {
        const char *setting;
        const char *playerCountry;
        FileVariant defaultCountry;
    };
    // A player without a country takes the setting as typed but trimmed, while the header takes it
    // in capitals: "se " gives "se" and "SE". One letter is too short, so "x" leaves the player
    // empty and the header at "U".
    const Case cases[] = {
        {"deu", "deu", FileVariant::fromText(QStringLiteral("DEU"))},
        {"se ", "se", FileVariant::fromText(QStringLiteral("SE"))},
        {"x", "", FileVariant::fromText(QStringLiteral("U"))}, // too short a setting changes nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        LoadOptions ro = withoutCountries();
        ro.defaultCountry = QString::fromLatin1(c.setting);
        Result<TournamentData> data = load(ro);
        ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
        EXPECT_EQ(data->players[1].country, QString::fromLatin1(c.playerCountry));
        // A player who has a country keeps it whatever the setting is.
        EXPECT_EQ(data->players[2].country, QStringLiteral("US"));
        EXPECT_EQ(data->header.defaultCountry, c.defaultCountry);
    }
}

// The setting given while the tournament is open: the players held take
// what the loader gives them with it, and nothing else changes.
TEST_F(SmallTournament, TheSettingGivenLaterFillsAsTheLoaderDoes)
{
    for (const char *setting : {"deu", "se ", "x", ""}) {
        SCOPED_TRACE(setting);
        LoadOptions ro = withoutCountries();
        // Opened without a setting first, which gives the players as they are held while the
        // tournament is open.
        const Result<TournamentData> opened = load(ro);
        ASSERT_TRUE(opened.ok()) << qPrintable(opened.failure().detail);
        TournamentData held = opened.value();
        ro.defaultCountry = QString::fromLatin1(setting);
        const Result<TournamentData> reopened = load(ro);
        ASSERT_TRUE(reopened.ok()) << qPrintable(reopened.failure().detail);
        // Of these settings "deu" and "se " have three characters and fill, while "x" and the
        // empty one do not. The return value has to tell the two apart.
        const bool fills = QByteArray(setting).size() > 1;
        EXPECT_EQ(fillFromDefaultCountry(held, ro.defaultCountry), fills);
        EXPECT_TRUE(held.players == reopened.value().players);
        // The fill leaves the header alone. This is where it differs from a load, which also
        // changes the default country there.
        EXPECT_EQ(held.header, opened.value().header);
        // Filled once, there is nothing more to fill.
        EXPECT_FALSE(fillFromDefaultCountry(held, ro.defaultCountry));
    }
}

TEST_F(SmallTournament, HeaderReaderRulesOfTheEventFields)
{
    struct Case
    {
        QList<std::pair<int, const char *>> values;
        std::function<void(const TournamentHeader &)> check;
    };
    // A case may set several values, since some rules look at two at once: a name order of 1 is
    // kept by itself but reads as 0 when the language is 2. A number where a text is due, such as
    // 7 for the organizer, falls back to the text "0".
    const Case cases[] = {
        {{{49, "\"\""}},
         [](const TournamentHeader &h) { EXPECT_EQ(h.organizerNumber, FileVariant::fromText(QStringLiteral("0"))); }},
        {{{49, "7"}},
         [](const TournamentHeader &h) { EXPECT_EQ(h.organizerNumber, FileVariant::fromText(QStringLiteral("0"))); }},
        {{{29, "\"O\""}}, [](const TournamentHeader &h) { EXPECT_EQ(h.organizerName, QStringLiteral(" ")); }},
        {{{41, "\"\""}}, [](const TournamentHeader &h) { EXPECT_EQ(h.sealedDeckSwap, QStringLiteral("No ")); }},
        {{{45, "\"\""}, {56, "\"ABCDE\""}},
         [](const TournamentHeader &h) {
             EXPECT_EQ(h.country, QStringLiteral(" "));
             EXPECT_EQ(h.postalCode, FileVariant::fromText(QStringLiteral("ABCDE"))); // no US rule without US
         }},
        {{{24, "2"}, {27, "1"}}, [](const TournamentHeader &h) { EXPECT_EQ(h.nameOrder, 0); }},
        {{{27, "2"}}, [](const TournamentHeader &h) { EXPECT_EQ(h.nameOrder, 0); }},
        {{{27, "1"}}, [](const TournamentHeader &h) { EXPECT_EQ(h.nameOrder, 1); }},
        {{{4, "-1"}, {30, "2"}},
         [](const TournamentHeader &h) {
             EXPECT_EQ(h.matchPointSystem, -1); // only values above 1 are repaired
             EXPECT_EQ(h.tiebreakerSystem, 2);
         }},
        {{{21, "1"}, {57, "1"}}, [](const TournamentHeader &h) { EXPECT_EQ(h.ageModifiedSwiss, 0); }},
        {{{48, "3"}, {60, "#TRUE#"}},
         [](const TournamentHeader &h) {
             EXPECT_EQ(h.resetRepairingAtCut, 0);
             EXPECT_TRUE(h.coverageFiles);
         }},
        {{{47, "100000"}}, [](const TournamentHeader &h) { EXPECT_EQ(h.prizeMoney, 100000); }},
        {{{40, "\"x\""}},
         [](const TournamentHeader &h) { EXPECT_EQ(h.multiSanctioned, FileVariant::fromText(QStringLiteral("x"))); }},
    };
    for (const Case &c : cases) {
        // Put back once per case and not once per value, so that the values of one case are in the
        // header together.
        SetUp();
        for (const auto &[line, text] : c.values) {
            SCOPED_TRACE(std::to_string(line) + " = " + text);
            setHeaderValue(line, QString::fromLatin1(text));
        }
        LoadOptions ro;
        ro.writeBack = false;
        Result<TournamentData> data = load(ro);
        ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
        c.check(data->header);
    }
}

TEST_F(SmallTournament, HeaderRefusalsNameTheValue)
{
    // Unlike the values that fall back to a default, a number of rounds out of range refuses the
    // tournament, and the message names the file, the field and the number.
    setHeaderValue(11, QStringLiteral("150"));
    Result<TournamentData> data = load();
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::ValueOutOfRange);
    EXPECT_EQ(data.failure().detail, QStringLiteral("AB12fast.dat: MaxRounds 150 out of range"));

    setHeaderValue(10, QStringLiteral("1998")); // the capacity is checked first
    data = load();
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.failure().messageNumber, LoadFailure::WrongProgramVersion);
    // The file still has 150 as its number of rounds, so this answer shows the order of the
    // checks. The detail is the bare capacity.
    EXPECT_EQ(data.failure().detail, QStringLiteral("1998"));
}

TEST_F(SmallTournament, RoundStatusRefusalDetails)
{
    const QStringList five = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("64"),
                              QStringLiteral("\"AB12\""), QStringLiteral("0")};
    struct Case
    {
        QStringList lines;
        const char *detail;
    };
    // The first case has both faults, a round of 200 and only four values, and the count is what
    // is reported: it is checked before any range. The third puts 999 in the eighth place, so the
    // values beyond the first five are checked as well.
    const Case cases[] = {
        {QStringList{QStringLiteral("200")} + five.mid(1, 3), "AB12rund.dat: too few values"},
        {QStringList{QStringLiteral("200")} + five.mid(1), "AB12rund.dat: value out of range"},
        {five + QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("999")},
         "AB12rund.dat: value out of range"},
        {five + QStringList{QStringLiteral("x"), QStringLiteral("100")}, "AB12rund.dat: value out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        writeBytes(path("rund.dat"), crlf(c.lines));
        Result<RoundStatus> status = files.readRoundStatus(path("rund.dat"));
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.failure().messageNumber, LoadFailure::RoundStatusUnreadable);
        EXPECT_EQ(status.failure().detail, QString::fromLatin1(c.detail));
    }
    // A code of other than four characters is cut or padded, and written so.
    writeBytes(path("rund.dat"),
               crlf(QStringList{five.mid(0, 3)} + QStringList{QStringLiteral("\"AB\""), QStringLiteral("0")}));
    Result<RoundStatus> status = files.readRoundStatus(path("rund.dat"));
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status->roundFileCode, QStringLiteral("AB  "));
    TournamentData data;
    data.files = TournamentFiles::fileNames(folders.dataFolder(), QStringLiteral("AB12"));
    data.roundStatus.roundFileCode = QStringLiteral("ABCDEF");
    ASSERT_TRUE(files.saveRoundStatus(data).ok());
    // Thirteen values are written even though five are enough to read, and the code "ABCDEF" is
    // cut to its first four letters.
    EXPECT_EQ(
        readBytes(path("rund.dat")),
        crlf({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("\"ABCD\""),
              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(SmallTournament, PreRegistrationsAndPenaltiesWhenDamagedOrEmpty)
{
    Result<TournamentData> data = load();
    ASSERT_TRUE(data.ok());
    ASSERT_EQ(data->preRegistrations.count(), 2);
    // A pre-registration without a display name counts as deleted: the save leaves it out and only
    // the second record is written.
    data->preRegistrations[1].displayName.clear();
    ASSERT_TRUE(files.savePreRegistrations(data.value()).ok());
    EXPECT_EQ(readBytes(path("preg.dat")), QByteArray("2,\"Ben\",\"Ode\",\"Ben Ode\",0,2,\" \",1,0,2,\"NG\",0,0\r\n"));

    // A damaged pre-registration file reads as none; a damaged penalty file
    // keeps the penalties before the damage.
    writeBytes(path("preg.dat"), "2,\"Ben\",\"Ode\",\"Ben Ode\",0,2,\" \",1,0,2,\"NG\",0,0\r\nx,\"A\"\r\n");
    writeBytes(path("warn.dat"), "2,\"WARNING01\",\"Slow play\",\"Ana Judge\",\"\"\r\n3,\"GAME LOSS01\"\r\n");
    data = load();
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data->preRegistrations.count(), 0);
    ASSERT_EQ(data->penalties.count(), 1);
    EXPECT_EQ(data->penalties[1].infraction, QStringLiteral("Slow play"));
}

TEST(TeamTournament, NamesAreCutOnReadingAndMemberNumbersWrittenAsNumbers)
{
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/team"), folders.dataFolder()));
    // The names hold the code padded to four places: "TM" and two blanks.
    const QString teamFile = QDir(folders.dataFolder()).filePath(QStringLiteral("TM  team.dat"));
    const QString preTeamFile = QDir(folders.dataFolder()).filePath(QStringLiteral("TM  peam.dat"));
    // It has 35 characters and is cut to 28 on reading, which leaves "Osaka" four times with their
    // blanks and then "Osak".
    const QByteArray longName = "Osaka Osaka Osaka Osaka Osaka Osaka";
    QByteArray teams = readBytes(teamFile);
    teams.replace("\"Osaka\",0", "\"" + longName + "\",0");
    writeBytes(teamFile, teams);
    QByteArray preTeams = readBytes(preTeamFile);
    preTeams.replace("\"Kobe\",\"Kobe\"", "\"" + longName + "\",\"Kobe\"");
    // A member number that is not a number stays in memory as the text "4234x". Saving writes it
    // as 0, as the line expected at the end shows before the "A".
    preTeams.replace("42345678,\"A\"", "\"4234x\",\"A\"");
    writeBytes(preTeamFile, preTeams);

    const TextCodec codec(TextCodec::CodePage::ShiftJis);
    TournamentFiles files(codec);
    LoadOptions ro;
    ro.writeBack = false;
    Result<TournamentData> data = files.loadAll(folders.dataFolder(), QStringLiteral("TM"), ro);
    ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
    EXPECT_EQ(data->teams[2].name, QString::fromLatin1(longName.left(28)));
    ASSERT_EQ(data->preRegisteredTeams.count(), 1);
    EXPECT_EQ(data->preRegisteredTeams[1].name, QString::fromLatin1(longName.left(28)));
    EXPECT_EQ(data->preRegisteredTeams[1].members[0].membershipNumber, FileVariant::fromText(QStringLiteral("4234x")));
    ASSERT_TRUE(files.savePreRegisteredTeams(data.value()).ok());
    EXPECT_EQ(readBytes(preTeamFile), "\"" + longName.left(28) +
                                          "\",\"Kobe\",\"28\",\"JP\",\"\",0,0,0,\"A\",\"B\",0,\"\",\"\",0,\"\",\"\",0,"
                                          "\"\",\"\"\r\n");
}

// A player file of n records in the current or older layout.
QByteArray playerFile(int n, bool older)
{
    // A record has 13 values in the older layout and 17 in the current one. The older one carries
    // the player's own number as its twelfth value, so the test of the conversion can tell whether
    // it arrives in the right field.
    QByteArray out;
    for (int i = 1; i <= n; ++i) {
        if (older)
            out += QStringLiteral("0,\" \",\"F%1\",\"L\",\"F%1 L\",1,0,0,10001234,0,0,%1,0\r\n").arg(i).toLatin1();
        else
            out += QStringLiteral("0,\" \",\"F%1\",\"L\",\"F%1 L\",0,0,0,10001234,0,0,0,0,\"US\",0,0,0\r\n")
                       .arg(i)
                       .toLatin1();
    }
    return out;
}

// The small tournament taken back to before round 1. The files of rounds, pods and penalties are
// gone, so a test can swap in a player file of any length without the others contradicting it.
class FreshTournament : public SmallTournament
{
protected:
    void SetUp() override
    {
        // Has to run first: it copies the whole fixture, the files removed below included.
        SmallTournament::SetUp();
        // Before round 1, no pods, no table starts: only header, status and players matter.
        writeBytes(path("rund.dat"), crlf({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("998"),
                                           QStringLiteral("\"AB12\""), QStringLiteral("0")}));
        setHeaderValue(59, QStringLiteral("#FALSE#"));
        for (const char *stem : {"kamp.dat", "skem.dat", "pod.dat", "warn.dat", "tour.dat", "elim.dat"})
            QFile::remove(path(stem));
    }
};

TEST_F(FreshTournament, CapacityOfTheTable)
{
    // 998 players just fit. With 999 the load still succeeds, but the last player is left out and
    // the notice says so.
    for (int n : {998, 999}) {
        SCOPED_TRACE(n);
        writeBytes(path("delt.dat"), playerFile(n, false));
        LoadNotices notices;
        LoadOptions ro;
        ro.writeBack = false;
        Result<TournamentData> data = load(ro, &notices);
        ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
        EXPECT_EQ(data->playerCount(), 998);
        EXPECT_EQ(notices.playersTruncated, n > 998);
    }
}

TEST_F(FreshTournament, OlderLayoutIsConvertedOnlyWhenAgreed)
{
    // Run for both settings because the older layout has no pro flag of its own: converted players
    // take theirs from header value 61.
    for (int useProFlag : {0, 1}) {
        SCOPED_TRACE(useProFlag);
        setHeaderValue(61, QString::number(useProFlag));
        const QByteArray older = playerFile(3, true);
        writeBytes(path("delt.dat"), older);
        // Removes the copy kept by the pass before, so that the one found below must come from
        // this conversion.
        QFile::remove(path("delt.old"));

        const auto before = snapshot(folders.dataFolder());
        Result<TournamentData> data = load();
        ASSERT_FALSE(data.ok());
        EXPECT_EQ(data.failure().messageNumber, LoadFailure::ConversionPossible);
        EXPECT_EQ(snapshot(folders.dataFolder()), before); // declining leaves every file untouched

        LoadOptions convert;
        convert.convertOlderLayout = true;
        LoadNotices notices;
        data = load(convert, &notices);
        ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
        EXPECT_TRUE(notices.playersConverted);
        ASSERT_EQ(data->playerCount(), 3);
        EXPECT_EQ(data->players[2].proFlag, useProFlag);
        // The twelfth value of the older record, 2 for the second player, has become the points.
        EXPECT_EQ(data->players[2].points, 2);
        EXPECT_EQ(data->players[2].country, QString());
        // The file as it was is kept under another name, byte for byte, so a conversion loses
        // nothing.
        EXPECT_EQ(readBytes(path("delt.old")), older);
        const QList<QByteArray> lines = readBytes(path("delt.dat")).split('\n');
        // No value made by the test holds a comma, so counting commas and adding one gives the
        // number of values.
        EXPECT_EQ(lines.first().count(',') + 1, 17);
    }
}

TEST(TeamTournament, SeatRepairFillsEmptySeatsFromActivePlayers)
{
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/team"), folders.dataFolder()));
    const QString teamFile = QDir(folders.dataFolder()).filePath(QStringLiteral("TM  team.dat"));
    QByteArray teams = readBytes(teamFile);
    // Team 2 keeps player 3 and has no second seat, while player 4 is still enrolled without a
    // team; that is the pair the repair has to bring together.
    teams.replace("\"JP\",3,4,0", "\"JP\",3,0,0"); // team 2 lost seat B (player 4)
    writeBytes(teamFile, teams);
    const QString playerFile = QDir(folders.dataFolder()).filePath(QStringLiteral("TM  delt.dat"));

    const TextCodec codec(TextCodec::CodePage::ShiftJis);
    TournamentFiles files(codec);
    LoadNotices notices;
    Result<TournamentData> data = files.loadAll(folders.dataFolder(), QStringLiteral("TM"), LoadOptions{}, &notices);
    ASSERT_TRUE(data.ok()) << qPrintable(data.failure().detail);
    EXPECT_TRUE(notices.teamSeatsRepaired);
    EXPECT_EQ(data->teams[2].seatB, 4);
    EXPECT_TRUE(readBytes(teamFile).contains("\"JP\",3,4,0"));

    // A deleted player is not used for the repair.
    writeBytes(teamFile, teams);
    QByteArray players = readBytes(playerFile);
    players.replace("\"Rin Sato\",0,0,2", "\"Rin Sato\",0,99,2");
    writeBytes(playerFile, players);
    // The same notices are passed again with the repair flag still set, so the check below also
    // requires the load to clear it.
    data = files.loadAll(folders.dataFolder(), QStringLiteral("TM"), LoadOptions{}, &notices);
    ASSERT_TRUE(data.ok());
    EXPECT_FALSE(notices.teamSeatsRepaired);
    EXPECT_EQ(data->teams[2].seatB, 0);
}

TEST(TournamentFileNamesTest, CodesAndCaseInsensitiveNames)
{
    // A code shorter than four letters is put in capitals and padded with blanks to four.
    EXPECT_EQ(TournamentFiles::normalizeCode(QStringLiteral("ab")).value(), QStringLiteral("AB  "));
    EXPECT_EQ(TournamentFiles::normalizeCode(QStringLiteral("AB12")).value(), QStringLiteral("AB12"));
    // The code becomes part of file names, so dots, slashes and letters beyond plain ASCII are
    // refused, as are an empty code and one of five letters. A blank inside is refused too,
    // although blanks are used for padding.
    for (const char *bad : {"", "ABCDE", "A.B", "../x", "A/B", "A B", "é"})
        EXPECT_FALSE(TournamentFiles::normalizeCode(QString::fromUtf8(bad)).ok()) << bad;

    TestFolders folders;
    // Only the header exists, under a name in mixed case. It is found and keeps that spelling,
    // while the files not there yet get the usual form, such as AB12delt.dat.
    writeBytes(QDir(folders.dataFolder()).filePath(QStringLiteral("ab12FAST.DAT")), "x");
    const TournamentFileNames names = TournamentFiles::fileNames(folders.dataFolder(), QStringLiteral("AB12"));
    EXPECT_EQ(QFileInfo(names.header).fileName(), QStringLiteral("ab12FAST.DAT"));
    EXPECT_EQ(QFileInfo(names.players).fileName(), QStringLiteral("AB12delt.dat"));
    EXPECT_EQ(QFileInfo(names.qualifiers).fileName(), QStringLiteral("AB12tour.dat"));
}

TEST(TournamentFilesTest, ListsTournamentsByHeaderFile)
{
    TestFolders folders;
    ASSERT_TRUE(copyFolderFiles(testDataFolder() + QStringLiteral("/files/small"), folders.dataFolder()));
    TextCodec codec;
    // The folder holds many files of the one tournament, yet it is listed once, with the name read
    // from its header.
    const QList<TournamentListing> list = TournamentFiles(codec).listTournaments(folders.dataFolder());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].code, QStringLiteral("AB12"));
    EXPECT_EQ(list[0].name, QStringLiteral("Café Open"));
}

TEST(TournamentFilesTest, ReplaceQuotes)
{
    EXPECT_EQ(replaceQuotes(QStringLiteral("O\"Neil")), QStringLiteral("O'Neil"));
    // Quotes around the whole text are removed, while one inside becomes an apostrophe. A text of
    // nothing but quotes comes out empty.
    EXPECT_EQ(replaceQuotes(QStringLiteral("\"Ace\"")), QStringLiteral("Ace"));
    EXPECT_EQ(replaceQuotes(QStringLiteral("\"\"\"")), QString());
    EXPECT_EQ(replaceQuotes(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(TournamentFilesTest, TotalDraws)
{
    // The hundreds are counted apart and added to the rest: 203 is 2 + 3 = 5 and 305 is 3 + 5 = 8.
    // Below 100 the value is the total itself, so 99 stays 99.
    for (auto [value, expected] : {std::pair{0, 0}, {2, 2}, {203, 5}, {305, 8}, {99, 99}})
        EXPECT_EQ(totalDraws(value), expected) << value;
}

} // namespace
} // namespace scv
