/*
 * Builds electronic reports from small tournaments held in memory and checks the lines, counters
 * and refusals that come back. A Fixture holds the tournament and its folders; a test first adds
 * players, whose numbers the matches then refer to, next fills rounds, playoff and side files, and
 * only then calls build(). Golden tests encode the lines and compare every byte with a stored
 * file, while the others look at single lines or counts. The header and the version and time in
 * the options are fixed, so the same data gives the same report.
 */
#include "sanctioning/ElectronicReport.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "sanctioning/EventNumbers.h"
#include "sanctioning/JudgeList.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scv {
namespace {

// Side files are written and the report encoded with this one codec, so the golden files hold
// Windows-1252 bytes.
const TextCodec Codec(TextCodec::CodePage::Windows1252);

// A valid membership number for a small serial.
QString member(int serial)
{
    // The serial 1 gives 1000137 and 2 gives 1000274; the check digit then goes in front. Serials
    // up to 65693 keep the number at seven digits.
    const QString seven = QStringLiteral("%1").arg(1000000 + serial * 137, 7, 10, QLatin1Char('0'));
    return membershipCheckDigit(seven) + seven;
}

struct Fixture
{
    TestFolders folders;
    TournamentData data;

    // Starts as a sanctioned individual event with all rounds completed, so a test has to fill
    // every round it asks for. The tables are sized to full capacity, which lets match() write any
    // table or player number within it.
    explicit Fixture(int rounds)
    {
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("TEST");
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        TournamentHeader &h = data.header;
        h.name = QStringLiteral("Spring Open");
        h.rounds = rounds;
        h.maxRounds = rounds;
        h.sanctioned = 1;
        h.tiebreakerSystem = 1;
        h.matchPointSystem = 1;
        h.sanctioningNumber = QStringLiteral("01-02-00345");
        h.formatCode = 16;
        h.deckVerification = QStringLiteral("Yes");
        h.sealedDeckSwap = QStringLiteral("No");
        h.enforcementLevel = 2;
        h.prizeMoney = 250;
        // Judges take serials from 90 up, far above the handful of players, so no judge shares a
        // player's number.
        h.organizerNumber = FileVariant::fromNumber(member(90).toDouble());
        h.headJudgeNumber = FileVariant::fromNumber(member(91).toDouble());
        h.headJudgeName = QStringLiteral("Ada Quill L2");
        h.eventDate = QStringLiteral("06/01/26");
        h.city = QStringLiteral("Portland");
        h.region = QStringLiteral("OR");
        h.country = QStringLiteral("US");
        h.postalCode = FileVariant::fromNumber(97201);
        h.address1 = QStringLiteral("12 Main St");
        h.address2 = QStringLiteral("Suite 4");
        data.matches.reset(TableCapacity, rounds);
        data.teamMatches.reset(TableCapacity, rounds);
        data.schedule.reset(PlayerCapacity, rounds);
        data.teamSchedule.reset(PlayerCapacity, rounds);
        data.roundStatus.currentRound = rounds;
        data.roundStatus.roundsCompleted = rounds;
    }

    // The membership serial is the count before the append plus one, so player n holds member(n)
    // and tests can name a player's report line by it. The returned number is what seats, matches
    // and byes refer to.
    int addPlayer(const QString &first, const QString &last, int team = 0, int seat = 0)
    {
        PlayerRecord p;
        p.firstName = first;
        p.lastName = last;
        p.displayName = first + u' ' + last;
        p.membershipNumber = FileVariant::fromNumber(member(data.playerCount() + 1).toDouble());
        p.teamNumber = team;
        p.groupOrSeat = seat;
        p.code = QStringLiteral(" ");
        return data.players.append(p);
    }

    // One match; games as entered, match points 3/1/0 into the schedule.
    void match(MatchTable &m, ScheduleTable &s, int round, int table, int a, int b, int ga, int gb)
    {
        // The value stored for a used table is the table's own number, not a plain 1.
        m.setValue(round, MatchTable::TableUsed, table, table);
        m.setValue(round, MatchTable::PlayerA, table, a);
        m.setValue(round, MatchTable::PlayerB, table, b);
        m.setValue(round, MatchTable::GamesWonA, table, ga);
        m.setValue(round, MatchTable::GamesWonB, table, gb);
        // The schedule is kept per participant, so both directions are written. For team events a
        // and b are team numbers, and the team tables are passed in.
        s.setOpponent(round, a, b);
        s.setOpponent(round, b, a);
        // A 2-0 gives 3 and 0, a 1-1 gives 1 and 1. A 7-7 counts as equal here too, so a double
        // loss needs its points set to 0 afterwards.
        s.setMatchPoints(round, a, ga > gb ? 3 : ga == gb ? 1 : 0);
        s.setMatchPoints(round, b, gb > ga ? 3 : ga == gb ? 1 : 0);
    }
    void match(int round, int table, int a, int b, int ga, int gb)
    {
        match(data.matches, data.schedule, round, table, a, b, ga, gb);
    }
    // A bye lives in the schedule only, with the points of a win; no table is used and the match
    // table stays as it was.
    void bye(ScheduleTable &s, int round, int n)
    {
        s.setOpponent(round, n, ByeOpponent);
        s.setMatchPoints(round, n, 3);
    }

    // ASSERT_TRUE leaves only this helper when it fails: the failure is recorded, but the calling
    // test runs on.
    void writeText(const QString &path, const QStringList &lines)
    {
        ASSERT_TRUE(AtomicFileWriter::writeLines(path, lines, Codec).ok());
    }

    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed
    // build shows its message number and hands back an empty ReportBuild, so tests that index into
    // the lines check their count first.
    ReportBuild build(const ReportOptions &options = defaultOptions())
    {
        MessageCatalogue catalogue;
        const Result<ReportBuild> built = ElectronicReport::build(data, catalogue, options);
        EXPECT_TRUE(built.ok()) << built.failure().messageNumber;
        return built.ok() ? built.value() : ReportBuild{};
    }

    // Fixed version text and clock keep the golden files independent of the day the tests run.
    // Static, so a test can change a copy and call ElectronicReport::build itself.
    static ReportOptions defaultOptions()
    {
        ReportOptions options;
        options.versionId = QStringLiteral("ZRLS 2.0.1c");
        options.now = QDateTime(QDate(2026, 6, 2), QTime(18, 5, 4));
        return options;
    }
};

// Compares the report's bytes with the golden file; with SCV_UPDATE_GOLDEN set, rewrites it.
void expectGolden(const QString &caseName, const ReportBuild &build)
{
    const QByteArray actual = Codec.encode(ElectronicReport::text(build.lines)).value();
    const QString path = QDir(testDataFolder()).filePath(QStringLiteral("sanctioning/%1/report.txt").arg(caseName));
    // After rewriting, the function goes on to read the file back and compare it, so an update run
    // still checks that the bytes reached the disk.
    if (qEnvironmentVariableIsSet("SCV_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(AtomicFileWriter::writeBytes(path, actual).ok());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray expected = file.readAll();
    // Comparing line by line first names the line that differs. The loop ends with the shorter
    // text, so the comparison of the whole at the end is what catches lines added or lost there.
    const QList<QByteArray> e = expected.split('\n');
    const QList<QByteArray> a = actual.split('\n');
    for (int i = 0; i < qMin(e.size(), a.size()); ++i)
        ASSERT_EQ(e[i].toStdString(), a[i].toStdString()) << "first difference in line " << i + 1;
    ASSERT_EQ(expected, actual);
}

// Nine players, three Swiss rounds with a bye, a draw and a drop after round
// 2, a top-8 playoff, judges, a penalty, a log and qualifiers.
TEST(ElectronicReportTest, IndividualSwissWithPlayoffMatchesGolden)
{
    Fixture f(3);
    const QStringList names = {QStringLiteral("Ann Berg"), QStringLiteral("Bo Chen"), QStringLiteral("Cy Dahl"),
                               QStringLiteral("Di Eng"),   QStringLiteral("Ed Falk"), QStringLiteral("Flo Gray"),
                               QStringLiteral("Gus Hale"), QStringLiteral("Hal Ito"), QStringLiteral("Ivy Jonsson")};
    // List order gives the player numbers: Ann Berg is 1 and Ivy Jonsson is 9. The first word
    // becomes the first name, the second the last name.
    for (const QString &name : names)
        f.addPlayer(name.section(u' ', 0, 0), name.section(u' ', 1));
    f.data.players[9].status = 2;                                  // dropped after round 2
    f.data.players[3].lastName = QStringLiteral("Dahl\tInjected"); // a tab cannot add a field
    // Round 1: 1-2, 3-4, 5-6, 7-8 (draw), 9 bye.
    f.match(1, 1, 1, 2, 2, 0);
    f.match(1, 2, 3, 4, 2, 1);
    f.match(1, 3, 5, 6, 0, 2);
    f.match(1, 4, 7, 8, 1, 1);
    f.bye(f.data.schedule, 1, 9);
    // Round 2: 1-3, 6-9, 2-4, 5-7, 8 bye.
    f.match(2, 1, 1, 3, 2, 1);
    f.match(2, 2, 6, 9, 2, 0);
    f.match(2, 3, 2, 4, 1, 2);
    f.match(2, 4, 5, 7, 2, 0);
    f.bye(f.data.schedule, 2, 8);
    // Round 3: 1-6, 3-8, 4-5, 2-7.
    f.match(3, 1, 1, 6, 2, 0);
    // With player 9 gone, eight players remain and round 3 needs no bye.
    f.match(3, 2, 3, 8, 0, 2);
    f.match(3, 3, 4, 5, 2, 0);
    f.match(3, 4, 2, 7, 2, 1);
    // Top 8: quarter-finals 1-7, 6-2, 8-5 (won by a drop), 4-3; semis 1-6, 8-3; final
    // 1-8 won by 8, whose bonuses put him first.
    PlayoffBracket &b = f.data.playoff;
    // Rows pair up as 1-2, 3-4 and so on. Each stage has a player column followed by a score
    // column: 2 and 3 for the quarter-finals, 5 and 6 for the semis, 8 and 9 for the final; column
    // 11 takes the winner.
    b.reset(8);
    // Each entry is a player and his score, so {1, 2}, {7, 0} is 1 beating 7 by 2-0. The 9 beside
    // player 8 marks the match won by a drop, which gets no match line.
    const int qf[8][2] = {{1, 2}, {7, 0}, {6, 2}, {2, 0}, {8, 9}, {5, 0}, {4, 0}, {3, 2}};
    for (int s = 0; s < 8; ++s) {
        b.setCell(s + 1, 2, qf[s][0]);
        b.setCell(s + 1, 3, qf[s][1]);
    }
    // The four winners move up in bracket order: 1, 6, 8 and 3.
    const int sf[4][2] = {{1, 2}, {6, 0}, {8, 2}, {3, 0}};
    for (int s = 0; s < 4; ++s) {
        b.setCell(s + 1, 5, sf[s][0]);
        b.setCell(s + 1, 6, sf[s][1]);
    }
    b.setCell(1, 8, 1);
    b.setCell(2, 8, 8);
    b.setCell(2, 9, 2);
    b.setCell(1, 11, 8);
    // The line break inside the last text would split a report line if it were copied as it
    // stands.
    PenaltyRecord penalty{4, QStringLiteral("WARNING02"), QStringLiteral("Drawing Extra Cards"),
                          member(92) + QStringLiteral(" Max Rowe L1"), QStringLiteral("Drew\r\nan extra card")};
    f.data.penalties.append(penalty);
    // The middle row is an empty slot between two judges, and the last name holds a comma, which
    // is also the separator in the judge file.
    ASSERT_TRUE(JudgeList::write(TournamentFiles(Codec), f.data.files.judges,
                                 {{member(92), QStringLiteral("Max Rowe L1")},
                                  {QStringLiteral("0"), QStringLiteral(" ")},
                                  {member(93), QStringLiteral("Lu, Kim L2")}},
                                 Codec)
                    .ok());
    f.writeText(f.data.files.log, {QStringLiteral("\"Tournament opened 6/1/2026 9:00:00 AM\""),
                                   QStringLiteral("\"Pairing of round 1 completed 6/1/2026 9:10:00 AM\"")});
    // The third entry, 12, is higher than any of the nine player numbers.
    f.writeText(f.data.files.qualifiers, {QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("12")});

    const ReportBuild build = f.build();
    // The byes are player 9 in round 1 and player 8 in round 2.
    EXPECT_EQ(build.byeLines, 2);
    EXPECT_EQ(build.matchLines, 12 + 6); // 12 Swiss matches, 7 playoff matches less one won by a drop
    expectGolden(QStringLiteral("individual"), build);
}

// Two-player teams: team lines padded with "0", team matches and standings.
TEST(ElectronicReportTest, TeamTournamentMatchesGolden)
{
    Fixture f(2);
    TournamentHeader &h = f.data.header;
    h.teamEvent = 1;
    h.teamSize = 2;
    h.formatCode = 32;
    h.multiSanctioned = FileVariant::fromNumber(0);
    // Each pass adds two players, so team t seats players 2t-1 and 2t: team 3 has 5 and 6. Teams 1
    // to 3 each differ from team 4 in one field, city, country or sponsor, which shows in the
    // golden file where each of these goes.
    for (int t = 1; t <= 4; ++t) {
        TeamRecord team;
        team.name = QStringLiteral("Team %1").arg(t);
        team.city = t == 1 ? QStringLiteral("Oslo") : QStringLiteral("X");
        team.country = t == 2 ? QStringLiteral("INT") : QStringLiteral("NO");
        team.sponsor = t == 3 ? QStringLiteral("Acme") : QString();
        team.seatA = f.addPlayer(QStringLiteral("A%1").arg(t), QStringLiteral("Alpha"), t, 1);
        team.seatB = f.addPlayer(QStringLiteral("B%1").arg(t), QStringLiteral("Beta"), t, 2);
        f.data.teams.append(team);
    }
    // These numbers are teams, not players, and go into the team tables; the individual tables
    // stay empty.
    f.match(f.data.teamMatches, f.data.teamSchedule, 1, 1, 1, 2, 2, 1);
    f.match(f.data.teamMatches, f.data.teamSchedule, 1, 2, 3, 4, 0, 2);
    f.match(f.data.teamMatches, f.data.teamSchedule, 2, 1, 1, 4, 2, 0);
    f.match(f.data.teamMatches, f.data.teamSchedule, 2, 2, 2, 3, 1, 1);
    // The round status keeps its own count of teams, set here to agree with the four appended
    // above.
    f.data.roundStatus.teamCount = 4;
    expectGolden(QStringLiteral("team"), f.build());
}

// A multi-format event: every match and bye line carries its round's number,
// the header and event lines the event's own.
TEST(ElectronicReportTest, NumbersByRoundMatchGolden)
{
    Fixture f(3);
    for (int n = 1; n <= 5; ++n)
        f.addPlayer(QStringLiteral("P%1").arg(n), QStringLiteral("Player"));
    f.match(1, 1, 1, 2, 2, 0);
    f.match(1, 2, 3, 4, 2, 0);
    f.bye(f.data.schedule, 1, 5);
    f.match(2, 1, 1, 3, 2, 1);
    f.match(2, 2, 5, 2, 2, 0);
    f.bye(f.data.schedule, 2, 4);
    f.match(3, 1, 1, 5, 2, 0);
    f.match(3, 2, 3, 4, 1, 2);
    f.bye(f.data.schedule, 3, 2);
    // In a bracket of two the final sits in the first stage's columns, 2 and 3: player 5 beats
    // player 1 with 2 games.
    f.data.playoff.reset(2);
    f.data.playoff.setCell(1, 2, 1);
    f.data.playoff.setCell(2, 2, 5);
    f.data.playoff.setCell(2, 3, 2);
    f.data.header.multiSanctioned = FileVariant::fromNumber(1);
    // Three rounds take four entries, the fourth being the playoff's. Rounds 1 and 2 share the
    // header's number, while round 3 and the playoff have their own, so a line with the wrong one
    // of these shows up.
    EventNumbers numbers(3);
    numbers.setEntry(1, QStringLiteral("01-02-00345"));
    numbers.setEntry(2, QStringLiteral("01-02-00345"));
    numbers.setEntry(3, QStringLiteral("W1-02-123456"));
    numbers.setEntry(4, QStringLiteral("03-04-00777"));
    // build() is not given the numbers object; it can learn them only from this file, so the write
    // has to come first.
    ASSERT_TRUE(numbers.write(TournamentFiles(Codec), f.data.files.eventNumbers, Codec).ok());
    const ReportBuild build = f.build();
    EXPECT_FALSE(build.multiSanctionedCleared);
    expectGolden(QStringLiteral("multiformat"), build);
}

// The numbers were written for fewer rounds than the tournament has now
// (Setup raised them and nobody updated the numbers): the file's last line
// is still the playoff's number, never the number of the round added, which
// takes the last round's number; with fewer rounds the playoff's stays too.
TEST(ElectronicReportTest, NumbersWrittenForAnotherCountOfRoundsKeepThePlayoffsNumber)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("TESTevch.dat"));
    // Two rounds and a playoff make three entries, the third being the playoff's.
    EventNumbers written(2);
    written.setEntry(1, QStringLiteral("01-02-00345"));
    written.setEntry(2, QStringLiteral("W1-02-123456"));
    written.setEntry(3, QStringLiteral("03-04-00777"));
    ASSERT_TRUE(written.write(TournamentFiles(Codec), path, Codec).ok());
    struct Case
    {
        int rounds;
        QStringList entries;
    };
    // Read for 3 rounds, round 3 repeats round 2's number and the playoff's moves to fourth place;
    // read for 1 round, round 2's number drops out and the playoff's comes second.
    const Case cases[] = {
        {2, {QStringLiteral("01-02-00345"), QStringLiteral("W1-02-123456"), QStringLiteral("03-04-00777")}},
        {3,
         {QStringLiteral("01-02-00345"), QStringLiteral("W1-02-123456"), QStringLiteral("W1-02-123456"),
          QStringLiteral("03-04-00777")}},
        {1, {QStringLiteral("01-02-00345"), QStringLiteral("03-04-00777")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rounds);
        const std::optional<EventNumbers> read = EventNumbers::read(path, c.rounds, Codec);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->entries(), c.entries);
        EXPECT_EQ(read->playoffNumber({}), QStringLiteral("03-04-00777"));
    }
}

// The player lines follow the standings after the last completed round,
// computed afresh: here round 2 moves player 3 from second to first.
TEST(ElectronicReportTest, PlayerOrderIsTheFinalStandings)
{
    Fixture f(2);
    for (int n = 1; n <= 4; ++n)
        f.addPlayer(QStringLiteral("P%1").arg(n), QStringLiteral("Player"));
    // Points after round 1 are 3, 0, 1, 1 for players 1 to 4, and after round 2 they are 3, 3, 4,
    // 1. Players 1 and 2 are level, so only the first and last places are checked.
    f.match(1, 1, 1, 2, 2, 0);
    f.match(1, 2, 3, 4, 1, 1);
    f.match(2, 1, 2, 1, 2, 0);
    f.match(2, 2, 3, 4, 2, 0);
    const ReportBuild build = f.build();
    // The separator is at index 3 and the four players at 4 to 7, so eight lines must exist before
    // any is read.
    ASSERT_GE(build.lines.size(), 8);
    ASSERT_EQ(build.lines[3], QStringLiteral("****"));
    QStringList order;
    // Keeps the first two fields, the place and the membership number.
    for (int line = 4; line < 8; ++line)
        order.append(build.lines[line].section(u'\t', 0, 1));
    const QString third = QStringLiteral("1\t") + member(3);
    const QString fourth = QStringLiteral("4\t") + member(4);
    EXPECT_EQ(order.first(), third) << order.join(u' ').toStdString();
    EXPECT_EQ(order.last(), fourth) << order.join(u' ').toStdString();
}

// Tabs and line breaks typed into names, cities, addresses, the event name
// and the judges list become blanks: the report keeps its lines and fields.
TEST(ElectronicReportTest, TabsAndLineBreaksInOutsideTextBecomeBlanks)
{
    // Builds the same tournament twice, once with control characters and once with as many blanks.
    // The two reports can be equal only if each character turns into exactly one blank; squeezing
    // three into one would fail.
    auto report = [](bool dirty) {
        Fixture f(1);
        const QString cut = dirty ? QStringLiteral("\t\r\n") : QStringLiteral("   ");
        f.addPlayer(QStringLiteral("An") + cut + QStringLiteral("na"), QStringLiteral("Berg"));
        f.addPlayer(QStringLiteral("Bo"), QStringLiteral("Chen") + cut + QStringLiteral("Li"));
        f.match(1, 1, 1, 2, 2, 0);
        TournamentHeader &h = f.data.header;
        h.name = QStringLiteral("Spring") + cut + QStringLiteral("Open");
        h.city = QStringLiteral("Port") + cut + QStringLiteral("land");
        h.address1 = QStringLiteral("12") + cut + QStringLiteral("Main St");
        h.address2 = QStringLiteral("Suite") + cut + QStringLiteral("4");
        EXPECT_TRUE(JudgeList::write(
                        TournamentFiles(Codec), f.data.files.judges,
                        {{member(92), QStringLiteral("Max") + (dirty ? QStringLiteral("\t") : QStringLiteral(" ")) +
                                          QStringLiteral("Rowe L1")}},
                        Codec)
                        .ok());
        return f.build().lines;
    };
    const QStringList clean = report(false);
    const QStringList dirty = report(true);
    // A line break that got through would change the number of lines, so the count is checked
    // before the content.
    ASSERT_EQ(dirty.size(), clean.size());
    EXPECT_EQ(dirty, clean);
    for (const QString &line : dirty)
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
    // Equal reports could also mean that both lost the text; this proves that the city arrived
    // with its three blanks.
    EXPECT_TRUE(dirty.join(u'\n').contains(QStringLiteral("Port   land")));
}

// A double loss (7-7) in an event ranked by games is no draw: the match
// section leaves it out, as it does for round points.
TEST(ElectronicReportTest, DoubleLossIsLeftOutOfTheMatches)
{
    Fixture f(1);
    for (int n = 1; n <= 4; ++n)
        f.addPlayer(QStringLiteral("P%1").arg(n), QStringLiteral("Player"));
    f.match(1, 1, 1, 2, 2, 0);
    f.match(1, 2, 3, 4, 7, 7);
    // match() has just given both players the point of a draw for 7-7, so these two lines have to
    // follow it to turn the result into a double loss.
    f.data.schedule.setMatchPoints(1, 3, 0);
    f.data.schedule.setMatchPoints(1, 4, 0);
    const ReportBuild build = f.build();
    EXPECT_EQ(build.matchLines, 1);
    // A match line would name both players, so no line may hold both numbers.
    for (const QString &line : build.lines)
        EXPECT_FALSE(line.contains(member(3)) && line.contains(member(4))) << line.toStdString();
}

// A US ZIP code is stored as a number; one that begins with 0 is reported
// with its five digits.
TEST(ElectronicReportTest, ZipCodeKeepsItsLeadingZero)
{
    Fixture f(1);
    f.addPlayer(QStringLiteral("An"), QStringLiteral("Berg"));
    f.addPlayer(QStringLiteral("Bo"), QStringLiteral("Chen"));
    f.match(1, 1, 1, 2, 2, 0);
    // The number has to be written without its zero: 02134 in C++ is octal and means 1116.
    f.data.header.postalCode = FileVariant::fromNumber(2134);
    const QStringList lines = f.build().lines;
    bool found = false;
    // Finds the line by city and by its ending, postal code then country, so its place in the
    // report does not matter.
    for (const QString &line : lines)
        found = found || (line.contains(QStringLiteral("Portland")) && line.endsWith(QStringLiteral("\t02134\tUS")));
    EXPECT_TRUE(found) << lines.join(u'\n').toStdString();
}

TEST(ElectronicReportTest, UploadBodyIsUtf16WithoutFinalLineFeedThenCrLf)
{
    const QByteArray body = ElectronicReport::uploadBody(QStringLiteral("A\u00e9\r\n"));
    // The first six bytes are A, é and the carriage return, two bytes each with the low byte
    // first; the line feed is dropped and a plain CR LF of one byte each follows. The length 8 is
    // given because the literal contains zero bytes.
    EXPECT_EQ(body, QByteArray("A\0\xe9\0\r\0\r\n", 8));
}

// Goes through the refusals in turn: 1463 with no local players table, 1462 with a table not
// marked as standard layout, and then a build that succeeds.
TEST(ElectronicReportTest, MembershipRecordsNeedTheStandardLayout)
{
    Fixture f(1);
    f.addPlayer(QStringLiteral("A"), QStringLiteral("B"));
    ReportOptions options = Fixture::defaultOptions();
    options.membershipRecords = true;
    MessageCatalogue catalogue;
    EXPECT_EQ(ElectronicReport::build(f.data, catalogue, options).failure().messageNumber, 1463);
    LocalPlayersTable local;
    // The options hold only a pointer, so the changes made to local below reach the next build
    // without setting it again, and local has to live until the last one.
    options.localPlayers = &local;
    EXPECT_EQ(ElectronicReport::build(f.data, catalogue, options).failure().messageNumber, 1462);
    local.standardLayout = true;
    // Swaps the check digit in front for 9, or for 1 if it already is 9, so the number is wrong
    // whatever digit member() computed.
    const QString bad = member(5).replace(0, 1, member(5).at(0) == u'9' ? QStringLiteral("1") : QStringLiteral("9"));
    local.rows = {{member(5), QStringLiteral("Last"), QStringLiteral("First"), QString(), QString(), QString(),
                   QString(), QString(), QString(), QString(), QStringLiteral("NO"), QString(), QString(),
                   QStringLiteral("f"), QStringLiteral("01/02/1990")},
                  {bad, QStringLiteral("Last"), QStringLiteral("First")}};
    const Result<ReportBuild> built = ElectronicReport::build(f.data, catalogue, options);
    ASSERT_TRUE(built.ok());
    // A bad number costs only its own row: it is counted as rejected and the build still succeeds.
    EXPECT_EQ(built->acceptedRecords, 1);
    EXPECT_EQ(built->rejectedRecords, 1);
    // The 15 columns become 16 fields: the first name moves to the fourth, two empty ones read
    // Unavailable and the sex letter is put in upper case.
    const QString record =
        member(5) + QStringLiteral("\tLast\t\tFirst\t\tUnavailable\t\t\tUnavailable\t\t\tNO\t\t\tF\t01/02/1990");
    EXPECT_TRUE(built->lines.contains(record)) << built->lines.join(u'\n').toStdString();
}

} // namespace
} // namespace scv
