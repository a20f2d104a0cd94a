// The coverage files of a round as golden files: each tournament below is
// written to disk, loaded as tournament-dump loads it and its coverage files
// written through --coverage; tests/data/sanctioning/coverage/<case> holds
// the files expected, byte for byte (Windows-1252, CR LF). Run with
// SCV_REGENERATE_GOLDEN=1 to write them afresh.

#include "sanctioning/CoverageFiles.h"

#include "catalogue/MessageCatalogue.h"
#include "engine/pairing/SwissFixture.h"
#include "files/TournamentFiles.h"
#include "support/GoldenFiles.h"
#include "support/TestFolders.h"
#include "tools/CoverageOption.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace scv {
namespace {

const QString Code = QStringLiteral("COVR");

struct Name
{
    const char *first;
    const char *last;
};

// Names an HTML page must escape, Latin-1 letters and a player without a
// last name.
constexpr Name Names[] = {{"Ada", "Quist"},       {"Bo", "<b>Bold</b>"}, {"Cleo", "Hart & Sons"},
                          {"\xc9va", "Dupr\xe9"}, {"Finn", "Ibsen"},     {"Gus", " "},
                          {"Hana", "Lee"},        {"Ivo", "Petrov"},     {"Jon", "Wu"}};

// Nine players of a five-round Swiss event, the rounds paired and played by
// a fixed seed.
TournamentData swissEvent(int paired, int played)
{
    testing::SwissFixture event(9, 5);
    TournamentData &d = event.data;
    d.header.name = QStringLiteral("Coverage Open");
    d.header.sanctioned = 1;
    d.header.tiebreakerSystem = 1;
    d.header.matchPointSystem = 1;
    d.header.coverageFiles = true;
    for (int p = 1; p <= 9; ++p) {
        PlayerRecord &r = d.players[p];
        r.firstName = QString::fromLatin1(Names[p - 1].first);
        r.lastName = QString::fromLatin1(Names[p - 1].last);
        r.displayName = r.lastName == QStringLiteral(" ") ? r.firstName : r.firstName + u' ' + r.lastName;
        r.membershipNumber = FileVariant::fromNumber(10000000 + p);
    }
    d.players[9].awardedByes = 1;
    StandardRandom random(7);
    for (int round = 1; round <= paired; ++round) {
        EXPECT_TRUE(event.pairNext(random).ok());
        if (round <= played)
            event.playRound(random);
    }
    return d;
}

// Five teams of two, round 1 paired and not played; team 5 has an awarded bye.
TournamentData teamEvent()
{
    TournamentData d;
    TournamentHeader &h = d.header;
    h.name = QStringLiteral("Team Coverage");
    h.rounds = 3;
    h.maxRounds = 3;
    h.teamEvent = 1;
    h.teamSize = 2;
    h.sanctioned = 1;
    h.tiebreakerSystem = 1;
    h.coverageFiles = true;
    d.matches.reset(TableCapacity, 3);
    d.schedule.reset(PlayerCapacity, 3);
    d.teamMatches.reset(TableCapacity, 3);
    d.teamSchedule.reset(PlayerCapacity, 3);
    const char *teams[] = {"Foxes & Hounds", "<Owls>", "Newts", "\xc9lans", "Byes United"};
    for (int t = 1; t <= 5; ++t) {
        TeamRecord team;
        team.name = QString::fromLatin1(teams[t - 1]);
        team.country = QStringLiteral("DE");
        team.seatA = 2 * t - 1;
        team.seatB = 2 * t;
        team.awardedByes = t == 5 ? 1 : 0;
        d.teams.append(team);
        for (int seat = 1; seat <= 2; ++seat) {
            PlayerRecord p;
            p.firstName = QString::fromLatin1(Names[(2 * t + seat) % 9].first);
            p.lastName = QString::fromLatin1(Names[(2 * t + seat) % 9].last);
            p.displayName = p.firstName + u' ' + p.lastName;
            p.code = QStringLiteral(" ");
            p.teamNumber = t;
            p.groupOrSeat = seat;
            d.players.append(p);
        }
    }
    d.roundStatus.teamCount = 5;
    for (int slot = 1; slot <= 2; ++slot) {
        d.teamMatches.setValue(1, MatchTable::TableUsed, slot, slot);
        d.teamMatches.setValue(1, MatchTable::PlayerA, slot, 2 * slot - 1);
        d.teamMatches.setValue(1, MatchTable::PlayerB, slot, 2 * slot);
        d.teamSchedule.setOpponent(1, 2 * slot - 1, 2 * slot);
        d.teamSchedule.setOpponent(1, 2 * slot, 2 * slot - 1);
    }
    d.teamSchedule.setOpponent(1, 5, ByeOpponent);
    d.roundStatus.currentRound = 1;
    return d;
}

struct CoverageRun
{
    int code = 0;
    QString out;
    QString err;
    QMap<QString, QByteArray> files;
};

// Loads the tournament code of folder as tournament-dump does and runs
// --coverage into a fresh folder.
CoverageRun coverageOf(const QString &folder, const QString &code, int round, bool randomTables = false,
                       bool playerList = false)
{
    const TextCodec codec;
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> loaded = TournamentFiles(codec).loadAll(folder, code, options);
    EXPECT_TRUE(loaded.ok());
    CoverageRun run;
    if (!loaded)
        return run;
    TestFolders folders;
    const QString out = QDir(folders.root()).filePath(QStringLiteral("coverage"));
    QDir().mkpath(out);
    tools::CoverageArguments arguments{round, out, randomTables, playerList};
    QTextStream outStream(&run.out);
    QTextStream errStream(&run.err);
    run.code = tools::writeCoverage(loaded.value(), arguments, codec, outStream, errStream);
    outStream.flush();
    errStream.flush();
    for (const QString &name : QDir(out).entryList(QDir::Files)) {
        QFile file(QDir(out).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        run.files.insert(name, file.readAll());
    }
    return run;
}

// Writes the tournament into a data folder, then as coverageOf().
CoverageRun coverage(TournamentData data, int round, bool randomTables = false, bool playerList = false)
{
    TestFolders folders;
    data.dataFolder = folders.dataFolder();
    data.tournamentCode = Code;
    data.files = TournamentFiles::fileNames(folders.dataFolder(), Code);
    const TextCodec codec;
    const TournamentFiles files(codec);
    EXPECT_TRUE(files.saveHeader(data).ok() && files.saveRoundStatus(data).ok() && files.savePlayers(data).ok() &&
                (data.header.teamEvent == 0 || files.saveTeams(data).ok()) && files.saveMatches(data).ok() &&
                files.saveSchedules(data).ok());
    return coverageOf(folders.dataFolder(), Code, round, randomTables, playerList);
}

QString golden(const char *name)
{
    return testDataFolder() + QStringLiteral("/sanctioning/coverage/") + QString::fromLatin1(name);
}

TEST(CoverageFiles, CurrentRoundOfASwissEvent)
{
    // Round 3 of 5 completed, round 4 not paired: the pairing, results and
    // standings files of round 3, percentages with two decimals.
    const CoverageRun run = coverage(swissEvent(3, 3), 3);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("COVRr03pairs.txt\nCOVRr03pairp.txt\nCOVRr03rest.txt\nCOVRr03resp.txt\n"
                                      "COVRr03stands.txt\nCOVRr03standp.txt\n"));
    golden::expectFolder(golden("swiss-round-3"), run.files);
}

TEST(CoverageFiles, EarlierRoundAndTheRoundInProgress)
{
    // Round 4 paired but not played: round 2 gives no pairing files and the
    // standings after round 2; round 4 gives its pairings (random tables in
    // table order by points) with the points, and the results of round 3.
    const CoverageRun earlier = coverage(swissEvent(4, 3), 2);
    ASSERT_EQ(earlier.code, 0) << earlier.err.toStdString();
    golden::expectFolder(golden("swiss-round-2-of-4"), earlier.files);
    const CoverageRun current = coverage(swissEvent(4, 3), 4, true);
    ASSERT_EQ(current.code, 0) << current.err.toStdString();
    golden::expectFolder(golden("swiss-round-4-in-progress"), current.files);
}

TEST(CoverageFiles, TheLastRoundCarriesFourDecimals)
{
    const CoverageRun run = coverage(swissEvent(5, 5), 5);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    golden::expectFolder(golden("swiss-last-round"), run.files);
}

TEST(CoverageFiles, ResultsAndStandingsOfATeamEvent)
{
    // The finished team tournament of the listings: the results by match
    // and by team, the standings and the teams in alphabetical order, no
    // pairing files (the last round is completed); round 1 again gives the
    // standings after round 1.
    const QString folder = testDataFolder() + QStringLiteral("/listings/team/input");
    const CoverageRun last = coverageOf(folder, QStringLiteral("LIST"), 3);
    ASSERT_EQ(last.code, 0) << last.err.toStdString();
    golden::expectFolder(golden("team-finished"), last.files);
    const CoverageRun first = coverageOf(folder, QStringLiteral("LIST"), 1);
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    golden::expectFolder(golden("team-after-round-1"), first.files);
}

TEST(CoverageFiles, ThePodListIsCopiedFromTheTournamentFolder)
{
    // Pods valid from round 1: the pod list that saving the pods wrote into
    // the tournament folder goes along as it is; without one nothing is
    // copied and the other files are still written.
    TestFolders folders;
    const QDir fixture(testDataFolder() + QStringLiteral("/listings/draft-pods/input"));
    for (const QString &name : fixture.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fixture.filePath(name), QDir(folders.dataFolder()).filePath(name)));
    const CoverageRun without = coverageOf(folders.dataFolder(), QStringLiteral("LIST"), 1);
    ASSERT_EQ(without.code, 0) << without.err.toStdString();
    EXPECT_EQ(without.files.keys(),
              (QStringList{QStringLiteral("LISTr01pairp.txt"), QStringLiteral("LISTr01pairs.txt")}));

    const QByteArray pods("<table>\r\n<tr><td>Pod 1</td></tr>\r\n</table>\r\n");
    QFile podList(QDir(folders.dataFolder()).filePath(QStringLiteral("LISTr01pod.txt")));
    ASSERT_TRUE(podList.open(QIODevice::WriteOnly) && podList.write(pods) == pods.size());
    podList.close();
    const CoverageRun with = coverageOf(folders.dataFolder(), QStringLiteral("LIST"), 1);
    ASSERT_EQ(with.code, 0) << with.err.toStdString();
    EXPECT_EQ(with.files.value(QStringLiteral("LISTr01pod.txt")), pods);
}

TEST(CoverageFiles, FirstRoundOfATeamEvent)
{
    // The team pairings by team (heading without points), by match and the
    // player list; no results and no standings.
    const CoverageRun run = coverage(teamEvent(), 1, false, true);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("COVRr01pairt.txt\nCOVRr01pairs.txt\nCOVRplayerlist.txt\n"));
    golden::expectFolder(golden("team-round-1"), run.files);
}

TEST(CoverageFiles, AFailedWriteStopsAndNamesTheFilesNotWritten)
{
    TestFolders folders;
    const std::vector<CoverageFile> files = {{QStringLiteral("a.txt"), {QStringLiteral("one")}, {}},
                                             {QStringLiteral("b.txt"), {QStringLiteral("two")}, {}},
                                             {QStringLiteral("c.txt"), {QStringLiteral("three")}, {}}};
    // A folder of the second file's name cannot be replaced by a file.
    ASSERT_TRUE(QDir(folders.dataFolder()).mkpath(QStringLiteral("b.txt")));
    const CoverageFiles::Written written = CoverageFiles::write(folders.dataFolder(), files, TextCodec());
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.written, QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(written.notWritten, (QStringList{QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    EXPECT_FALSE(written.failure.detail.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folders.dataFolder()).filePath(QStringLiteral("c.txt"))));

    // A missing pod list is passed over.
    const std::vector<CoverageFile> copy = {
        {QStringLiteral("p.txt"), {}, QDir(folders.dataFolder()).filePath(QStringLiteral("missing.txt"))}};
    EXPECT_TRUE(CoverageFiles::write(folders.dataFolder(), copy, TextCodec()).ok());
}

} // namespace
} // namespace scv
