// Team registration: new pre-registered teams, their enrollment as teams of
// players, the refusals, and the seats rebuilt from the players.

#include "registration/TeamRegistration.h"

#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "support/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// Puts the computed check digit in front of the seven digits, giving a number that passes the
// check where 12345678 is refused.
QString validPin(const QString &sevenDigits)
{
    return membershipCheckDigit(sevenDigits) + sevenDigits;
}

// A two-player team event held in memory. The constructor writes no tournament file; the files
// appear when a team is pre-registered or enrolled. Unless a test changes it, the first JOE number
// handed out is JOE007.
struct Tournament
{
    TestFolders folders;
    TextCodec codec;
    TournamentFiles files{codec};
    TournamentData data;
    // Works on the data and files of this struct, so a test reads the outcome straight from
    // t.data. Members are initialised in the order declared, so this one has to stay after data,
    // files and codec.
    TeamRegistration teams{data, files, codec};

    explicit Tournament(int sanctioned = 1)
    {
        data.dataFolder = folders.dataFolder();
        data.tournamentCode = QStringLiteral("TEAM");
        // The file names are built from the folder and the code, so both must be set first.
        data.files = TournamentFiles::fileNames(data.dataFolder, data.tournamentCode);
        data.header.teamEvent = 1;
        data.header.teamSize = 2;
        data.header.sanctioned = sanctioned;
        data.header.nextJoeNumber = 7;
        data.header.rounds = 3;
        data.header.maxRounds = 3;
    }
    // Fills seats A and B only and derives the players from the team name: Alpha gives AlphaA
    // Smith and AlphaB Jones. Country and numbers go in as given, so a test can pass invalid ones.
    NewTeamEntry entry(const QString &name, const QString &country, const QString &pinA, const QString &pinB) const
    {
        NewTeamEntry e;
        e.name = name;
        e.country = country;
        e.pin[0] = pinA;
        e.pin[1] = pinB;
        e.firstName[0] = name + QStringLiteral("A");
        e.lastName[0] = QStringLiteral("Smith");
        e.firstName[1] = name + QStringLiteral("B");
        e.lastName[1] = QStringLiteral("Jones");
        return e;
    }
    QByteArray file(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Alpha enters 1 for both players, which asks for JOE numbers, and Beta enters two real numbers,
// so both ways of numbering go through pre-registration, enrollment and the files.
TEST(TeamRegistration, EnrollsTwoTeamsOfTwoWithJoeNumbersAndWritesTheFiles)
{
    Tournament t;
    const QString pinA = validPin(QStringLiteral("1234567"));
    const QString pinB = validPin(QStringLiteral("7654321"));
    NewTeamEntry alpha =
        t.entry(QStringLiteral("Alpha"), QStringLiteral("no"), QStringLiteral("1"), QStringLiteral("1"));
    NewTeamEntry beta = t.entry(QStringLiteral("Beta"), QStringLiteral("SE"), pinA, pinB);
    for (const NewTeamEntry *e : {&alpha, &beta}) {
        ASSERT_FALSE(t.teams.checkNewTeam(*e).isRefused());
        ASSERT_TRUE(t.teams.addPreRegisteredTeam(*e).ok());
    }
    EXPECT_EQ(t.file(t.data.files.preRegisteredTeams).count("\r\n"), 2);

    const Result<TeamEnrollment> first = t.teams.enrollPreRegisteredTeam(1, {});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value().teamNumber, 1);
    ASSERT_EQ(t.data.preRegisteredTeams.count(), 1); // Beta closed up to index 1
    const Result<TeamEnrollment> second = t.teams.enrollPreRegisteredTeam(1, {});
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value().teamNumber, 2);

    // Starting from 7, Alpha's players took 7 and 8; Beta's real numbers took none.
    EXPECT_EQ(t.data.header.nextJoeNumber, 9);
    EXPECT_EQ(t.data.roundStatus.teamCount, 2);
    // The country typed as "no" is stored in capitals. The figures after it are the player numbers
    // in the seats: 1 and 2 for Alpha, 3 and 4 for Beta.
    EXPECT_EQ(t.file(t.data.files.teams), QByteArray("\"Alpha\",0,0,0,0,\"\",\"\",\"NO\",1,2,0,0,0,\"\"\r\n"
                                                     "\"Beta\",0,0,0,0,\"\",\"\",\"SE\",3,4,0,0,0,\"\"\r\n"));
    const QByteArray players = t.file(t.data.files.players);
    // Splitting at the line feed leaves the carriage return on each line, hence the \r closing the
    // expected texts.
    const QList<QByteArray> lines = players.split('\n');
    ASSERT_EQ(players.count("\r\n"), 4);
    // The first figure is the team, and the one before the membership number is the seat. A JOE
    // number is written as quoted text, a real number without quotes.
    EXPECT_EQ(lines[0],
              QByteArray("1,\" \",\"AlphaA\",\"Smith\",\"AlphaA Smith\",0,0,1,\"JOE007\",0,0,0,0,\"\",0,0,0\r"));
    EXPECT_EQ(lines[1],
              QByteArray("1,\" \",\"AlphaB\",\"Jones\",\"AlphaB Jones\",0,0,2,\"JOE008\",0,0,0,0,\"\",0,0,0\r"));
    EXPECT_EQ(lines[3], QByteArray("2,\" \",\"BetaB\",\"Jones\",\"BetaB Jones\",0,0,2,") + pinB.toLatin1() +
                            QByteArray(",0,0,0,0,\"\",0,0,0\r"));
    // The last pre-registered team took its file with it.
    EXPECT_FALSE(QFile::exists(t.data.files.preRegisteredTeams));
}

// The teams are put into the list directly, bypassing checkNewTeam, so it is the enrollment's own
// checks that refuse them.
TEST(TeamRegistration, RefusesTeamsThatCannotBeEnrolled)
{
    const QString valid = validPin(QStringLiteral("1234567"));
    // The rows also fix the order of the checks: two zeros give 361, the duplicate message, not
    // 362 for an empty seat. A pair of 1s is no duplicate, since each stands for a JOE number
    // still to be given, and so the last two rows get as far as the country.
    struct Case
    {
        const char *name;
        int sanctioned;
        QString country;
        QString pinA;
        QString pinB;
        QString defaultCountry;
        int message;
    } cases[] = {
        {"same valid number twice", 1, QStringLiteral("NO"), valid, valid, {}, 361},
        {"two empty seats count as duplicates",
         1,
         QStringLiteral("NO"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         {},
         361},
        {"one empty seat", 1, QStringLiteral("NO"), valid, QStringLiteral("0"), {}, 362},
        {"empty seat outside sanctioned events",
         0,
         QStringLiteral("NO"),
         QStringLiteral("1"),
         QStringLiteral("0"),
         {},
         723},
        {"wrong check digit", 1, QStringLiteral("NO"), QStringLiteral("1"), QStringLiteral("12345678"), {}, 439},
        {"unknown country, no default", 1, QStringLiteral("QQ"), QStringLiteral("1"), QStringLiteral("1"), {}, 137},
        {"unknown country, default used", 1, QStringLiteral("QQ"), QStringLiteral("1"), QStringLiteral("1"),
         QStringLiteral("zz"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t(c.sanctioned);
        PreRegisteredTeam team;
        team.name = QStringLiteral("Gamma");
        team.country = c.country;
        team.members[0] = {FileVariant::fromNumber(c.pinA.toDouble()), QStringLiteral("Ann"), QStringLiteral("Lee")};
        team.members[1] = {FileVariant::fromNumber(c.pinB.toDouble()), QStringLiteral("Bob"), QStringLiteral("Kay")};
        t.data.preRegisteredTeams.append(team);
        const Result<TeamEnrollment> enrolled = t.teams.enrollPreRegisteredTeam(1, c.defaultCountry);
        // A refusal is a successful result carrying a message; a result that is not ok means a
        // failure such as an unwritable file.
        ASSERT_TRUE(enrolled.ok());
        EXPECT_EQ(enrolled.value().message, c.message);
        // A refusal must change nothing: the team stays pre-registered and no team or player
        // record is left behind.
        if (c.message != 0) {
            EXPECT_EQ(t.data.teamCount(), 0);
            EXPECT_EQ(t.data.playerCount(), 0);
            EXPECT_EQ(t.data.preRegisteredTeams.count(), 1);
        } else {
            EXPECT_EQ(t.data.teams[1].country, QStringLiteral("ZZ"));
        }
    }
}

// Outside a sanctioned event seat A keeps the number typed for its member as
// seats B and C do (a 1 gives each a JOE number).
TEST(TeamRegistration, UnsanctionedSeatAKeepsItsNumberAndDeletedSlotsAreReused)
{
    Tournament t(0);
    // Player 1 is free and player 2 deleted. Only the deleted slot may be overwritten, so seat A
    // takes slot 2 and seat B gets a new record, 3.
    PlayerRecord deleted;
    deleted.status = PlayerStatus::Deleted;
    deleted.displayName = QStringLiteral("Gone");
    t.data.players.append(PlayerRecord{});
    t.data.players.append(deleted);
    t.data.players[1].displayName = QStringLiteral("Free");
    ASSERT_TRUE(t.teams
                    .addPreRegisteredTeam(t.entry(QStringLiteral("Delta"), QStringLiteral("NO"), QStringLiteral("1"),
                                                  QStringLiteral("1")))
                    .ok());
    const Result<TeamEnrollment> enrolled = t.teams.enrollPreRegisteredTeam(1, {});
    ASSERT_TRUE(enrolled.ok());
    ASSERT_EQ(enrolled.value().teamNumber, 1);
    EXPECT_EQ(t.data.teams[1].seatA, 2); // the deleted player's slot
    EXPECT_EQ(t.data.teams[1].seatB, 3);
    EXPECT_EQ(t.data.players[2].membershipNumber, FileVariant::fromText(QStringLiteral("JOE007")));
    EXPECT_EQ(t.data.players[3].membershipNumber, FileVariant::fromText(QStringLiteral("JOE008")));
    EXPECT_EQ(t.data.header.nextJoeNumber, 9);
    ASSERT_EQ(t.teams.freePlayerLines().size(), 1);
    EXPECT_EQ(t.teams.freePlayerLines()[0].text, QStringLiteral("  1 Free"));
}

TEST(TeamRegistration, AnEnrollmentWhoseFilesCannotAllBeWrittenLeavesEveryFileAsItWas)
{
    Tournament t;
    // Alpha is enrolled so that the teams and players files already have contents to go back to;
    // Beta is left for the attempt that fails.
    for (const char *name : {"Alpha", "Beta"})
        ASSERT_TRUE(t.teams
                        .addPreRegisteredTeam(t.entry(QString::fromLatin1(name), QStringLiteral("NO"),
                                                      QStringLiteral("1"), QStringLiteral("1")))
                        .ok());
    ASSERT_TRUE(t.teams.enrollPreRegisteredTeam(1, {}).ok());
    const QByteArray teams = t.file(t.data.files.teams);
    const QByteArray players = t.file(t.data.files.players);
    const QByteArray preRegistered = t.file(t.data.files.preRegisteredTeams);
    const TournamentData before = t.data;
    // The round status cannot be written: the teams and players already
    // written go back, and so does everything in memory.
    const QString roundStatus = t.data.files.roundStatus;
    t.data.files.roundStatus = t.folders.dataFolder() + QStringLiteral("/missing/TEAMrund.dat");
    const Result<TeamEnrollment> failed = t.teams.enrollPreRegisteredTeam(1, {});
    EXPECT_FALSE(failed.ok());
    t.data.files.roundStatus = roundStatus;
    EXPECT_EQ(t.data.teams, before.teams);
    EXPECT_EQ(t.data.players, before.players);
    EXPECT_EQ(t.data.preRegisteredTeams, before.preRegisteredTeams);
    // Beta's two 1s would have moved the counter from 9 to 11.
    EXPECT_EQ(t.data.header.nextJoeNumber, before.header.nextJoeNumber);
    EXPECT_EQ(t.data.roundStatus, before.roundStatus);
    EXPECT_EQ(t.file(t.data.files.teams), teams);
    EXPECT_EQ(t.file(t.data.files.players), players);
    // Beta is the last pre-registered team, whose enrollment would have removed this file, so it
    // must still be there with the same bytes.
    EXPECT_EQ(t.file(t.data.files.preRegisteredTeams), preRegistered);
}

// The checks for a new team use other messages than enrollment does: a repeated number gives 931
// instead of 361, a wrong check digit 1043 instead of 439.
TEST(TeamRegistration, NewTeamChecksDuplicatesInsideTheTeam)
{
    Tournament t;
    const QString valid = validPin(QStringLiteral("1234567"));
    TeamEntryRefusal refusal = t.teams.checkNewTeam(t.entry(QStringLiteral("Eps"), QStringLiteral("NO"), valid, valid));
    EXPECT_EQ(refusal.message, 931);
    EXPECT_EQ(refusal.seat, 1);
    refusal = t.teams.checkNewTeam(t.entry(QStringLiteral("Eps"), QStringLiteral("QQ"), valid, QStringLiteral("1")));
    EXPECT_EQ(refusal.field, TeamEntryRefusal::Field::Country);
    refusal = t.teams.checkNewTeam(
        t.entry(QStringLiteral("Eps"), QStringLiteral("int"), QStringLiteral("12345678"), QStringLiteral("1")));
    EXPECT_EQ(refusal.message, 1043);
    EXPECT_FALSE(t.teams
                     .checkNewTeam(t.entry(QStringLiteral("Eps"), QStringLiteral("int"), QStringLiteral("1"),
                                           QStringLiteral("1")))
                     .isRefused());
}

// Seats are worked out from the players' own teamNumber and groupOrSeat, so a conflict has to be
// settled in the player records as well as in the team.
TEST(TeamRegistration, RebuildGivesASeatClaimedTwiceToTheLowerNumber)
{
    Tournament t;
    t.data.teams.append(TeamRecord{});
    for (int n = 1; n <= 3; ++n) {
        PlayerRecord p;
        p.teamNumber = 1;
        p.groupOrSeat = n == 3 ? 1 : 2; // players 1 and 2 both claim seat B
        p.displayName = QStringLiteral("P%1").arg(n);
        t.data.players.append(p);
    }
    t.data.players[3].status = PlayerStatus::Deleted; // never seated
    ASSERT_TRUE(t.teams.rebuildSeats().ok());
    EXPECT_EQ(t.data.teams[1].seatA, 0);
    EXPECT_EQ(t.data.teams[1].seatB, 1);
    // The loser's own seat is cleared too; otherwise his record would still claim seat B, which
    // player 1 holds. He is then listed as a free player.
    EXPECT_EQ(t.data.players[2].groupOrSeat, 0);
    ASSERT_EQ(t.teams.freePlayerLines().size(), 1);
    EXPECT_EQ(t.teams.freePlayerLines()[0].number, 2);
}

} // namespace
