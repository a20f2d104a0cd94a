// The Player Data listing: golden listings of every competitor of an individual
// and a team tournament (tests/data/registration/player-data/<case>/expected/
// <number>.txt), and the rules that matter on small built tournaments. Run with
// SCV_REGENERATE_GOLDEN=1 to write the expected files afresh; review the
// difference before committing it.

#include "registration/PlayerDataListing.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "files/TournamentFiles.h"
#include "standings/StandingsEngine.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace scv;

namespace {

// Separates the label from the value in a listing line; round lines contain none.
const QString Tab = QStringLiteral("\t");

std::string firstDifference(const QStringList &expected, const QStringList &actual)
{
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString left = i < expected.size() ? expected[i] : QStringLiteral("<end>");
        const QString right = i < actual.size() ? actual[i] : QStringLiteral("<end>");
        // Both texts go into one arg call, so a percent sign with a digit inside a listing line is
        // not taken for a place marker.
        if (left != right)
            return QStringLiteral("line %1\n  expected: [%2]\n  actual:   [%3]")
                .arg(i + 1)
                .arg(left, right)
                .toStdString();
    }
    return {};
}

// Works out the current standings and keeps just the number and points of each place, in ranking
// order, as the listing takes them.
QList<StandingPlace> placesOf(const TournamentData &data)
{
    QList<StandingPlace> places;
    const Standings standings = refreshStandings(data, StandingsRequest::current());
    for (const RankingPlace &place : standings.ranking)
        places.append({place.number, place.points});
    return places;
}

// The parameter is the name of the case folder, which holds the input and expected subfolders.
class PlayerDataGolden : public ::testing::TestWithParam<QString>
{
};

// Loads a copy of the case's tournament, lists each competitor by number and compares the lines
// with the file of that number. When regenerating, the same loop writes the files and compares
// nothing.
TEST_P(PlayerDataGolden, ListingOfEveryCompetitorMatchesExpectedFile)
{
    const QString caseFolder = testDataFolder() + QStringLiteral("/registration/player-data/") + GetParam();
    const QString expectedFolder = caseFolder + QStringLiteral("/expected");
    // Only the presence of the variable counts, so setting it to 0 also regenerates.
    const bool regenerate = qEnvironmentVariableIsSet("SCV_REGENERATE_GOLDEN");

    TestFolders folders;
    // Working on a copy keeps the stored input files out of reach of the load.
    ASSERT_TRUE(copyFolderFiles(caseFolder + QStringLiteral("/input"), folders.dataFolder()));
    TextCodec codec;
    TournamentFiles files(codec);
    LoadOptions options;
    options.writeBack = false;
    Result<TournamentData> loaded = files.loadAll(folders.dataFolder(), QStringLiteral("LIST"), options);
    ASSERT_TRUE(loaded.ok()) << loaded.failure().messageNumber << " " << loaded.failure().detail.toStdString();
    const TournamentData &data = loaded.value();
    const MessageCatalogue catalogue;
    const QList<StandingPlace> places = placesOf(data);

    const bool team = data.header.teamEvent == 1;
    const int count = team ? data.teamCount() : data.playerCount();
    // Without this check a case that loaded no competitors would pass without comparing a single
    // listing.
    ASSERT_GT(count, 0);
    if (regenerate)
        QDir().mkpath(expectedFolder);
    for (int number = 1; number <= count; ++number) {
        SCOPED_TRACE(number);
        // In a team event the number names a team, so using it as an index into the players would
        // give the country of an unrelated player.
        const QString country = team ? QString() : getCountryName(data.players[number].country);
        const QStringList actual = PlayerDataListing::lines(data, number, catalogue, places, country);
        QFile file(expectedFolder + QStringLiteral("/%1.txt").arg(number));
        if (regenerate) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // Splitting a text that ends in a newline leaves an empty last element: two lines give
        // three elements. It is taken off again so that the count matches the listing.
        QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        expected.removeLast(); // the final newline
        // Comparing the description of the difference with an empty text makes a failure print the
        // one line that matters instead of two whole listings.
        EXPECT_EQ(firstDifference(expected, actual), "");
    }
}

// The case name becomes part of the test name, in which GoogleTest accepts only letters, digits
// and underscores, so a new case folder must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerDataGolden,
                         ::testing::Values(QStringLiteral("individual"), QStringLiteral("team")),
                         [](const ::testing::TestParamInfo<QString> &param) { return param.param.toStdString(); });

// A small individual Swiss tournament of eight players, built in memory.
TournamentData smallTournament(int rounds, int currentRound, int roundsCompleted)
{
    TournamentData data;
    data.header.rounds = rounds;
    data.header.maxRounds = rounds;
    // The bye helper credits these points, which is why a bye is listed as 3-0.
    data.header.byePoints = 3;
    data.header.tiebreakerSystem = 1;
    data.roundStatus.currentRound = currentRound;
    data.roundStatus.roundsCompleted = roundsCompleted;
    for (int n = 1; n <= 8; ++n) {
        PlayerRecord player;
        player.firstName = QStringLiteral("P%1").arg(n);
        player.lastName = QStringLiteral("Last");
        player.displayName = QStringLiteral("P%1 Last").arg(n);
        data.players.append(player);
    }
    // The match and schedule tables are sized for the given rounds here, before the helpers below
    // write to them.
    data.matches.reset(TableCapacity, rounds);
    data.schedule.reset(PlayerCapacity, rounds);
    // One entry per round, indexed by the round number.
    data.tableStarts.resize(rounds);
    return data;
}

// Pairs a and b at table t of round r with the games and round points given.
void pair(TournamentData &data, int round, int table, int a, int b, int wonA, int wonB, int drawn, int pointsA,
          int pointsB)
{
    // The match table keeps the games by table, while the schedule keeps opponent and points by
    // player. A pairing needs both, and the schedule needs it from each side, because either
    // player may be listed.
    data.matches.setValue(round, MatchTable::TableUsed, table, table);
    data.matches.setValue(round, MatchTable::PlayerA, table, a);
    data.matches.setValue(round, MatchTable::PlayerB, table, b);
    data.matches.setValue(round, MatchTable::GamesWonA, table, wonA);
    data.matches.setValue(round, MatchTable::GamesWonB, table, wonB);
    data.matches.setValue(round, MatchTable::GamesDrawn, table, drawn);
    data.schedule.setOpponent(round, a, b);
    data.schedule.setOpponent(round, b, a);
    // The points are stored as passed in and not worked out from the games, so the caller must
    // keep the two consistent.
    data.schedule.setMatchPoints(round, a, pointsA);
    data.schedule.setMatchPoints(round, b, pointsB);
}

// A bye exists only in the schedule: the opponent is the bye marker and no table is used.
void bye(TournamentData &data, int round, int player)
{
    data.schedule.setOpponent(round, player, ByeOpponent);
    data.schedule.setMatchPoints(round, player, data.header.byePoints);
}

// Returns the value of the first line with this label. The tab is part of the match, so a longer
// label that merely begins the same way is not taken. The marker returned at the end tells a
// missing line from an empty value.
QString valueOf(const QStringList &lines, const QString &label)
{
    for (const QString &line : lines) {
        if (line.startsWith(label + Tab))
            return line.mid(label.size() + 1);
    }
    return QStringLiteral("<none>");
}

QStringList roundLines(const QStringList &lines)
{
    QStringList rounds;
    for (const QString &line : lines) {
        // A round line has no tab and has a digit as its second character, as in " 3 200  3-0".
        // The size is tested first so that at(1) stays inside the line.
        if (!line.contains(Tab) && line.size() > 2 && line.at(1).isDigit())
            rounds.append(line);
    }
    return rounds;
}

TEST(PlayerDataListing, RegularByesAreByesBeyondTheAwardedOnes)
{
    const MessageCatalogue catalogue;
    TournamentData data = smallTournament(5, 5, 5);
    // Two byes are awarded and rounds 1 and 2 are byes, so the count of regular byes starts at 0.
    data.players[1].awardedByes = 2;
    bye(data, 1, 1);
    bye(data, 2, 1);
    pair(data, 3, 1, 1, 2, 2, 0, 0, 3, 0);
    pair(data, 4, 1, 1, 3, 2, 1, 0, 3, 0);
    pair(data, 5, 1, 1, 4, 0, 2, 0, 0, 3);

    QStringList lines = PlayerDataListing::lines(data, 1, catalogue);
    EXPECT_EQ(valueOf(lines, catalogue.message(342)), QStringLiteral("2"));
    EXPECT_EQ(valueOf(lines, catalogue.message(344)), QStringLiteral("0"));
    const QStringList rounds = roundLines(lines);
    ASSERT_EQ(rounds.size(), 5);
    EXPECT_EQ(rounds[0], QStringLiteral(" 1      3-0 (Bye)"));
    EXPECT_EQ(rounds[1], QStringLiteral(" 2      3-0 (Bye)"));
    // The three digits are games won, drawn and lost as the listed player sees them: 2-0 gives
    // 200, and the 0-2 of round 5 gives 002.
    EXPECT_EQ(rounds[2], QStringLiteral(" 3 200  3-0    2 P2 Last"));
    EXPECT_EQ(rounds[4], QStringLiteral(" 5 002  0-3    4 P4 Last"));

    // Turns round 5 into a bye for player 1. The table and player 4's side have to be cleared by
    // hand, since the bye helper overwrites only player 1's side. Three byes less the two awarded
    // leave one regular bye.
    data.matches.clearRound(5);
    data.schedule.setOpponent(5, 4, 0);
    data.schedule.setMatchPoints(5, 4, 0);
    bye(data, 5, 1);
    lines = PlayerDataListing::lines(data, 1, catalogue);
    EXPECT_EQ(valueOf(lines, catalogue.message(344)), QStringLiteral("1"));
}

TEST(PlayerDataListing, CurrentTableAddsTheRoundsTableStart)
{
    const MessageCatalogue catalogue;
    TournamentData data = smallTournament(4, 2, 1);
    pair(data, 1, 1, 1, 2, 2, 0, 0, 3, 0);
    pair(data, 2, 4, 5, 1, 0, 0, 0, 0, 0); // player 1 sits second at table 4
    data.header.tableStartsByRound = true;
    // The start is added to the table number: 100 + 4 = 104.
    data.tableStarts[2] = 100;
    EXPECT_EQ(valueOf(PlayerDataListing::lines(data, 1, catalogue), catalogue.message(343)), QStringLiteral("104"));

    // The start of 100 is still stored but no longer counts; the general offset applies instead,
    // 20 + 4 = 24.
    data.header.tableStartsByRound = false;
    data.header.tableOffset = 20;
    EXPECT_EQ(valueOf(PlayerDataListing::lines(data, 1, catalogue), catalogue.message(343)), QStringLiteral("24"));

    // A dropped player sits at no table and has no rank.
    data.players[1].status = 2;
    QStringList lines = PlayerDataListing::lines(data, 1, catalogue);
    EXPECT_EQ(valueOf(lines, catalogue.message(343)), QStringLiteral("<none>"));
    EXPECT_EQ(valueOf(lines, catalogue.message(699)), catalogue.message(339));
    EXPECT_EQ(valueOf(lines, catalogue.message(345)), QStringLiteral("<none>"));
}

TEST(PlayerDataListing, ResultPartOfEachTiebreakerSystem)
{
    const MessageCatalogue catalogue;
    struct Case
    {
        const char *name;
        int system;
        int wonA, wonB, drawn;
        const char *forA; // the round line of player 1 (seated A)
        const char *forB; // the round line of player 2 (seated B)
    };
    // Under system 2 the hundreds are not shown: 103 is listed as 3 and 902 as 2. Under system 1 a
    // score of 7-7 stands for a double loss, and 99 drawn games stand for an intentional draw,
    // listed as 000 with one point each.
    const Case cases[] = {
        {"tiebreaker points win", 2, 103, 1, 0, " 1  3- 1 3-0    2 P2 Last", " 1  1- 3 0-3    1 P1 Last"},
        {"tiebreaker points draw", 2, 902, 902, 0, " 1  2- 2 1-1    2 P2 Last", " 1  2- 2 1-1    1 P1 Last"},
        {"opponents' points", 3, 5, 2, 0, " 1  5- 2 3-0    2 P2 Last", " 1  2- 5 0-3    1 P1 Last"},
        {"double loss", 1, 7, 7, 0, " 1 D*L  0-0    2 P2 Last", " 1 D*L  0-0    1 P1 Last"},
        {"games", 1, 2, 1, 1, " 1 211  3-0    2 P2 Last", " 1 112  0-3    1 P1 Last"},
        {"intentional draw", 1, 0, 0, 99, " 1 000  1-1    2 P2 Last", " 1 000  1-1    1 P1 Last"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TournamentData data = smallTournament(3, 1, 1);
        data.header.tiebreakerSystem = c.system;
        // Equal games make a draw, and so does a drawn count above 98.
        const bool draw = c.wonA == c.wonB || c.drawn > 98;
        const bool doubleLoss = c.wonA == 7 && c.wonB == 7;
        // The double loss is tested first because 7-7 also counts as a draw here and would give a
        // point to each. Player 1 wins or is level in each case, so no branch gives player 2 three
        // points; a case he wins would need one.
        const int pointsA = doubleLoss ? 0 : draw ? 1 : 3;
        const int pointsB = doubleLoss ? 0 : draw ? 1 : 0;
        pair(data, 1, 1, 1, 2, c.wonA, c.wonB, c.drawn, pointsA, pointsB);
        EXPECT_EQ(roundLines(PlayerDataListing::lines(data, 1, catalogue)), QStringList{QString::fromLatin1(c.forA)});
        // The same match seen from seat B, with the sides swapped: 3- 1 becomes 1- 3 and 3-0
        // becomes 0-3.
        EXPECT_EQ(roundLines(PlayerDataListing::lines(data, 2, catalogue)), QStringList{QString::fromLatin1(c.forB)});
    }
}

TEST(PlayerDataListing, RoundInPlayWithoutCompletedRoundListsNoRounds)
{
    const MessageCatalogue catalogue;
    // Round 1 is paired but no round is completed, so the table is listed while the rounds are
    // not.
    TournamentData data = smallTournament(3, 1, 0);
    pair(data, 1, 1, 1, 2, 0, 0, 0, 0, 0);
    const QStringList lines = PlayerDataListing::lines(data, 1, catalogue);
    EXPECT_TRUE(roundLines(lines).isEmpty());
    EXPECT_FALSE(lines.contains(catalogue.message(211)));
    EXPECT_EQ(valueOf(lines, catalogue.message(343)), QStringLiteral("1"));

    // A completed round in which he had no opponent: " Nobody".
    data.roundStatus.roundsCompleted = 1;
    EXPECT_EQ(PlayerDataListing::lines(data, 3, catalogue).last(), catalogue.message(211));
}

TEST(PlayerDataListing, NumbersThatNameNobodyGiveNoListing)
{
    const MessageCatalogue catalogue;
    TournamentData data = smallTournament(3, 0, 0);
    // With eight players 9 is one past the end, and the bye marker is an opponent value, not a
    // player.
    for (int number : {0, -1, 9, ByeOpponent})
        EXPECT_TRUE(PlayerDataListing::lines(data, number, catalogue).isEmpty()) << number;
    data.players[3].status = PlayerStatus::Disqualified;
    EXPECT_EQ(valueOf(PlayerDataListing::lines(data, 3, catalogue), catalogue.message(699)), QStringLiteral("DQ"));
}

TEST(PlayerDataListing, TeamShowsItsOwnProFlag)
{
    const MessageCatalogue catalogue;
    TournamentData data = smallTournament(3, 0, 0);
    data.header.teamEvent = 1;
    data.header.useProFlag = 1;
    // The player's flag is off and the team's is on, so the Pro in the status can only come from
    // the team.
    data.players[1].proFlag = 0;
    TeamRecord team;
    team.name = QStringLiteral("Red");
    team.proFlag = 1;
    team.seatA = 1;
    data.teams.append(team);
    // The helper sizes only the players' tables, so the team ones are set up here.
    data.teamSchedule.reset(PlayerCapacity, 3);
    data.teamMatches.reset(TableCapacity, 3);
    const QStringList lines = PlayerDataListing::lines(data, 1, catalogue);
    EXPECT_EQ(lines.first(), catalogue.message(780) + Tab + QStringLiteral("Red"));
    EXPECT_EQ(valueOf(lines, catalogue.message(699)), catalogue.message(338) + QStringLiteral(", Pro"));
    // Number 2 is a player but not a team, and in a team event only team numbers give a listing.
    EXPECT_TRUE(PlayerDataListing::lines(data, 2, catalogue).isEmpty());
}

} // namespace
