// The result encoding: round points of every scoring system, score lines,
// refusals, scanner codes and the journals' replay after an interruption.

#include "files/MatchResult.h"

#include "files/TextCodec.h"
#include "files/TournamentData.h"
#include "results/ScannerCode.h"
#include "session/ResultJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace scv {
namespace {

// Checks how a typed result turns into round points, score lines and journal lines, and how a
// journal brings lost results back. event() builds a tournament in memory with round 1 seated and
// no result entered; a test then sets header flags, stores a result or replays a journal, and
// compares what MatchResult or the tables report. The journal tests go through real files in a
// temporary folder: a result is stored in the tables, appended to the journal from there, and
// replayed into a fresh event(). Tables, players and rounds count from 1, and opponent 0 means
// that no pairing is recorded.
TournamentData event(int players)
{
    TournamentData data;
    data.header.rounds = 4;
    data.header.maxRounds = 4;
    // Sized by the capacity constants and not by the number of players, so the same helper serves
    // 4, 8 or 24 players.
    data.matches.reset(TableCapacity, 4);
    data.schedule.reset(PlayerCapacity, 4);
    data.teamMatches.reset(TableCapacity, 4);
    data.teamSchedule.reset(PlayerCapacity, 4);
    for (int p = 1; p <= players; ++p)
        data.players.append(PlayerRecord{});
    // Round 1: table t seats players 2t-1 and 2t.
    for (int t = 1; t <= players / 2; ++t) {
        data.matches.setValue(1, MatchTable::TableUsed, t, t);
        data.matches.setValue(1, MatchTable::PlayerA, t, 2 * t - 1);
        data.matches.setValue(1, MatchTable::PlayerB, t, 2 * t);
    }
    data.roundStatus.currentRound = 1;
    return data;
}

// The three items are games won by A, games won by B and games drawn. Some values are codes: 99
// draws beside 0:0 mark an intentional draw, 7:7 a double loss, and 99:99 under own points a 0:0.
TEST(MatchResult, RoundPointsOfEveryScoringSystem)
{
    enum System { Standard, GamePoints, Uk, Alternate, Own, TeamClassic, TeamNational };
    struct Case
    {
        const char *name;
        System system;
        ResultItems items;
        RoundPoints expected;
    };
    // Game points add the match to the games: 2-1-1 gives A 3 + 2*3 + 1 = 10 and B 0 + 3 + 1 = 4.
    // The national team case has no match share: 2-0-1 gives 2*3 + 1 = 7 against 1.
    const Case cases[] = {
        {"2-1 win", Standard, {2, 1, 0}, {3, 0}},
        {"1-1 draw", Standard, {1, 1, 1}, {1, 1}},
        {"intentional draw", Standard, {0, 0, 99}, {1, 1}},
        {"double loss", Standard, {7, 7, 0}, {0, 0}},
        {"0-2 loss", Standard, {0, 2, 0}, {0, 3}},
        {"game points 2-1-1", GamePoints, {2, 1, 1}, {10, 4}},
        {"game points intentional draw", GamePoints, {0, 0, 99}, {1, 1}},
        {"game points double loss", GamePoints, {7, 7, 0}, {0, 0}},
        {"UK 2-0", Uk, {2, 0, 0}, {10, 0}},
        {"UK 2-0-1", Uk, {2, 0, 1}, {9, 1}},
        {"UK 2-1-1", Uk, {2, 1, 1}, {8, 2}},
        {"UK 1-0-2", Uk, {1, 0, 2}, {7, 3}},
        {"UK 0-2 for B", Uk, {0, 2, 0}, {0, 10}},
        {"UK 1-1-1", Uk, {1, 1, 1}, {5, 5}},
        {"UK double loss", Uk, {7, 7, 0}, {0, 0}},
        {"alternate 3-0", Alternate, {3, 0, 0}, {3, 0}},
        {"alternate 0-3", Alternate, {0, 3, 0}, {0, 3}},
        {"alternate 1-1", Alternate, {1, 1, 0}, {1, 1}},
        {"alternate double loss", Alternate, {7, 7, 0}, {0, 0}},
        {"own points", Own, {4, 1, 0}, {4, 1}},
        {"own points 0:0", Own, {99, 99, 0}, {0, 0}},
        {"team 2-1", TeamClassic, {2, 1, 0}, {3, 0}},
        {"team 1-1", TeamClassic, {1, 1, 1}, {1, 1}},
        {"team double loss", TeamClassic, {7, 7, 0}, {0, 0}},
        {"national team 2-0-1", TeamNational, {2, 0, 1}, {7, 1}},
        {"national team double loss", TeamNational, {7, 7, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TournamentData data = event(8);
        // Both values are cleared first so that a case gets game points solely by asking for them;
        // otherwise 2-1 could not be relied on to give a plain 3-0.
        data.header.gameWinPoints = 0;
        data.header.gameDrawPoints = 0;
        switch (c.system) {
        case GamePoints:
            data.header.gameWinPoints = 3;
            data.header.gameDrawPoints = 1;
            break;
        case Uk:
            data.header.ukScoring = 1;
            break;
        case Alternate:
            data.header.alternateScoring = 1;
            break;
        case Own:
            data.header.matchPointSystem = 0;
            break;
        case TeamNational:
            // The national format is a further flag on top of a team event, so this case must fall
            // through to set teamEvent too.
            data.roundStatus.nationalTeamFormat = 1;
            [[fallthrough]];
        case TeamClassic:
            data.header.teamEvent = 1;
            break;
        case Standard:
            break;
        }
        EXPECT_EQ(MatchResult::roundPoints(data, c.items), c.expected);
    }
}

TEST(MatchResult, PointsOfTheOtherWindows)
{
    TournamentData data = event(4);
    EXPECT_EQ(MatchResult::singleEliminationPoints({1, 0, 0}, 1), (RoundPoints{1, 0}));
    EXPECT_EQ(MatchResult::singleEliminationPoints({0, 1, 0}, 3), (RoundPoints{0, 2}));
    // The tiebreaker compares totals, whatever the margin: 112 against 7 is a full win of 3-0, and
    // equal totals give 1-1.
    EXPECT_EQ(MatchResult::tiebreakerPoints(data, {112, 7, 0}), (RoundPoints{3, 0}));
    EXPECT_EQ(MatchResult::tiebreakerPoints(data, {905, 905, 0}), (RoundPoints{1, 1}));
    EXPECT_EQ(MatchResult::gamePoints(data, {14, 16, 0}), (RoundPoints{0, 3}));
    EXPECT_EQ(MatchResult::twoRolePoints({10, 4, 610}), (RoundPoints{2, 4}));
    EXPECT_EQ(MatchResult::twoRolePoints({77, 0, 0}), (RoundPoints{0, 0}));
}

TEST(MatchResult, ScoreLinesAndTheOutstandingTest)
{
    struct Case
    {
        const char *name;
        int uk;
        ResultItems items;
        const char *line;
    };
    // After the table number come the three items as digits, then the points. A double loss shows
    // D*L in place of the digits, and UK scoring leaves them blank while its points still start in
    // the same column.
    const Case cases[] = {
        {"2-1", 0, {2, 1, 0}, " 12 210  3-0"},
        {"intentional draw", 0, {0, 0, 99}, " 12 000  1-1"},
        {"double loss", 0, {7, 7, 0}, " 12 D*L  0-0"},
        {"UK 2-0", 1, {2, 0, 0}, " 12      10-0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 24 players are the fewest that seat table 12, whose pair is then 23 and 24.
        TournamentData data = event(24);
        data.header.gameWinPoints = 0;
        data.header.ukScoring = c.uk;
        EXPECT_TRUE(MatchResult::isOutstanding(data.matches, 1, 12));
        EXPECT_EQ(MatchResult::scoreLine(data, 1, 12, 12), QStringLiteral(" 12 "));
        // The typed values pass through itemsFor() before they are stored, the same path for the
        // coded entries as for plain scores.
        MatchResult::store(data, 1, 12, MatchResult::itemsFor(data, c.items.a, c.items.b, c.items.drawn));
        EXPECT_FALSE(MatchResult::isOutstanding(data.matches, 1, 12));
        EXPECT_EQ(MatchResult::scoreLine(data, 1, 12, 12), QString::fromLatin1(c.line));
        // event() leaves the schedule without pairings, so these opponents can only come from
        // store(), which has to record the match for both players.
        EXPECT_EQ(data.schedule.opponent(1, 23), 24);
        EXPECT_EQ(data.schedule.opponent(1, 24), 23);
    }
}

TEST(MatchResult, RefusalsOfTypedScores)
{
    TournamentData data = event(4);
    // 7 is a code that counts in a pair: 7:2 is refused here, while 7:7 is accepted below as a
    // double loss.
    EXPECT_EQ(MatchResult::check(data, 7, 2, 0), MatchResult::LoneSeven);
    EXPECT_EQ(MatchResult::check(data, 0, 0, 0), MatchResult::NothingTyped);
    EXPECT_EQ(MatchResult::check(data, 2, 2, 1), MatchResult::ImpossibleSum);
    EXPECT_EQ(MatchResult::check(data, 0, 0, 99), MatchResult::Accepted);
    EXPECT_EQ(MatchResult::check(data, 7, 7, 0), MatchResult::Accepted);
    data.header.teamEvent = 1;
    // The same entry was accepted a few lines above; the team flag alone makes the intentional
    // draw a refusal.
    EXPECT_EQ(MatchResult::check(data, 0, 0, 99), MatchResult::ImpossibleSum);
    // The flags add up on one tournament, so the team flag is cleared before UK scoring is tried
    // by itself.
    data.header.teamEvent = 0;
    data.header.ukScoring = 1;
    EXPECT_EQ(MatchResult::check(data, 3, 0, 0), MatchResult::UkScoreTooHigh);
}

// The first digit is the code and the rest the number, so 1101 gives number 101 and 945 gives code
// 9. A single digit leaves no number, and one character that is not a digit refuses the whole
// text.
TEST(ScannerCode, DecodesTwoToFourDigits)
{
    EXPECT_EQ(ScannerCode::decode(QStringLiteral("112"))->number, 12);
    EXPECT_EQ(ScannerCode::decode(QStringLiteral("312"))->code, 3);
    EXPECT_EQ(ScannerCode::decode(QStringLiteral("1101"))->number, 101);
    EXPECT_EQ(ScannerCode::decode(QStringLiteral("945"))->code, 9);
    EXPECT_FALSE(ScannerCode::decode(QStringLiteral("1")).has_value());
    EXPECT_FALSE(ScannerCode::decode(QStringLiteral("*112*")).has_value());
    EXPECT_FALSE(ScannerCode::decode(QStringLiteral("11a")).has_value());
}

// GoogleTest creates a new fixture object for each test, so a test starts with an empty folder and
// a journal of its own.
class ResultJournalTest : public ::testing::Test
{
protected:
    // The order of these members matters: they are initialized as declared, and the journal's
    // initializer uses both the folder's path and the codec.
    QTemporaryDir folder;
    TextCodec codec;
    ResultJournal journal{folder.path(), QStringLiteral("AB12"), codec};
};

TEST_F(ResultJournalTest, ThreeResultsSurviveTheLossOfTheTables)
{
    TournamentData entered = event(8);
    const ResultItems results[] = {{2, 1, 0}, {0, 0, 99}, {7, 7, 0}};
    for (int t = 1; t <= 3; ++t) {
        // append() receives a round and a table but no score, so the result must already be in the
        // tables when it is called.
        MatchResult::store(entered, 1, t, results[t - 1]);
        ASSERT_TRUE(journal.append(entered, 1, t).ok());
    }
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("AB12re01"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("AB12sk01"))));

    TournamentData restarted = event(8); // the tables as last saved: no results
    const ResultJournal::Replay replay = journal.replay(restarted, 1);
    EXPECT_EQ(replay.results, 3);
    // A match writes one schedule line per player, hence 3 results and 6 lines.
    EXPECT_EQ(replay.scheduleLines, 6);
    EXPECT_EQ(replay.skippedLines, 0);
    // Comparing whole tables also shows that the intentional draw and the double loss came back
    // with their codes, not merely with their points.
    EXPECT_EQ(restarted.matches, entered.matches);
    EXPECT_EQ(restarted.schedule, entered.schedule);
}

TEST_F(ResultJournalTest, ACutOrDamagedLineIsSkippedNeverShifted)
{
    TournamentData data = event(8);
    QFile results(journal.resultPath(1));
    ASSERT_TRUE(results.open(QIODevice::WriteOnly));
    // Table 1 complete; table 9 does not exist; table 2 out of the value
    // domain; table 3 not a number; the last line cut short.
    results.write("1,2,1,0\r\n9,2,0,0\r\n2,5,5,0\r\n3,x,0,0\r\n4,2,0\r\n3,0,2");
    // Closing flushes what QFile still buffers; replay() opens the path itself and would otherwise
    // miss lines.
    results.close();
    QFile schedule(journal.schedulePath(1));
    ASSERT_TRUE(schedule.open(QIODevice::WriteOnly));
    // A schedule line holds player, opponent and match points. The third claims that 5 met 1,
    // although 1 is seated against 2, and the last lacks its points.
    schedule.write("1,2,3\r\n2,1,0\r\n5,1,3\r\n3,4");
    schedule.close();

    const ResultJournal::Replay replay = journal.replay(data, 1);
    EXPECT_EQ(replay.results, 1);
    EXPECT_EQ(replay.scheduleLines, 2);
    // Five result lines after the first, plus "5,1,3" and the cut "3,4", make 7.
    EXPECT_EQ(replay.skippedLines, 7);
    EXPECT_EQ(data.matches.value(1, MatchTable::GamesWonA, 1), 2);
    // Tables 2 to 4 are named by damaged lines alone. "4,2,0" lacks one value and must not be
    // filled up from the line after it.
    for (int t = 2; t <= 4; ++t)
        EXPECT_TRUE(MatchResult::isOutstanding(data.matches, 1, t)) << "table " << t;
    EXPECT_EQ(data.schedule.opponent(1, 5), 0); // player 5 never met player 1
    EXPECT_EQ(data.schedule.matchPoints(1, 1), 3);
}

// A round changed after results were journaled (re-paired, restored, sides
// exchanged): a line reaches a table only while that table seats the pair it
// was entered for. Lines written now carry the pair; older four-value lines
// are matched with their two schedule lines.
TEST_F(ResultJournalTest, AResultIsReplayedOnlyOntoThePairItWasEnteredFor)
{
    struct Case
    {
        const char *name;
        const char *results;
        const char *schedule;
        // The pair table 1 seats at the replay (entered for 1 against 2).
        int a;
        int b;
        bool applied;
    };
    // The longer line holds table, the three items, player A, player B and round. "1,2,0,0,1,2,1"
    // is a 2-0 at table 1 for 1 against 2 in round 1; with a last value of 2 it belongs to round 2
    // and is left out.
    const Case cases[] = {
        {"the pair is still there", "1,2,0,0,1,2,1\r\n", "1,2,3\r\n2,1,0\r\n", 1, 2, true},
        {"the table was re-paired", "1,2,0,0,1,2,1\r\n", "1,2,3\r\n2,1,0\r\n", 1, 3, false},
        {"the sides were exchanged", "1,2,0,0,1,2,1\r\n", "1,2,3\r\n2,1,0\r\n", 2, 1, false},
        {"a line of another round", "1,2,0,0,1,2,2\r\n", "1,2,3\r\n2,1,0\r\n", 1, 2, false},
        {"an older line, its schedule lines name the pair", "1,2,0,0\r\n", "1,2,3\r\n2,1,0\r\n", 1, 2, true},
        {"an older line on a re-paired table", "1,2,0,0\r\n", "1,2,3\r\n2,1,0\r\n", 1, 3, false},
        {"an older line without its schedule lines", "1,2,0,0\r\n", "", 1, 2, false},
        // Table 2's line came first; its schedule lines were cut by an
        // interruption, so the older line of table 1 cannot be told.
        {"older lines shifted by an interruption", "2,2,0,0\r\n1,2,0,0\r\n", "1,2,3\r\n2,1,0\r\n", 1, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TournamentData data = event(8);
        data.matches.setValue(1, MatchTable::PlayerA, 1, c.a);
        data.matches.setValue(1, MatchTable::PlayerB, 1, c.b);
        if (c.b == 3) // 3 left table 2 for table 1
            data.matches.setValue(1, MatchTable::PlayerA, 2, 2);
        // Opening with WriteOnly empties an existing file, so no lines are left from the case
        // before, and an empty schedule text still yields an empty file. Each QFile closes at the
        // end of its pass, ahead of the replay.
        for (const auto &[path, bytes] :
             {std::pair{journal.resultPath(1), c.results}, std::pair{journal.schedulePath(1), c.schedule}}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const ResultJournal::Replay replay = journal.replay(data, 1);
        EXPECT_EQ(replay.results, c.applied ? 1 : 0);
        EXPECT_EQ(data.matches.value(1, MatchTable::GamesWonA, 1), c.applied ? 2 : 0);
        // A schedule line counts only with its result: no points without it.
        EXPECT_EQ(data.schedule.matchPoints(1, c.a), c.applied ? 3 : 0);
        EXPECT_EQ(data.schedule.opponent(1, 1), c.applied ? 2 : 0);
        EXPECT_EQ(replay.scheduleLines, c.applied ? 2 : 0);
        // In the shifted case the journal does name table 2, and that line must not be applied
        // either.
        for (int t = 2; t <= 4; ++t)
            EXPECT_TRUE(MatchResult::isOutstanding(data.matches, 1, t)) << "table " << t;
    }
}

// The pair comes from the seating: table 2 holds players 3 and 4, so 2-1 in round 1 is written as
// 2,2,1,0,3,4,1.
TEST_F(ResultJournalTest, AnEntryCarriesItsPairAndRound)
{
    TournamentData data = event(8);
    MatchResult::store(data, 1, 2, {2, 1, 0});
    ASSERT_TRUE(journal.append(data, 1, 2).ok());
    QFile results(journal.resultPath(1));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    // The journal object is still alive here, so append() must have brought the line to the file
    // by the time it returned.
    EXPECT_EQ(results.readAll(), QByteArray("2,2,1,0,3,4,1\r\n"));
}

} // namespace
} // namespace scv
