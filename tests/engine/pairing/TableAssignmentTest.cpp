// Ordered table assignment on a real tournament folder: two swaps of the same
// tables give back the first seating byte for byte and log two lines with the
// time of day; the numbers follow the round's offset; an unlisted table
// changes nothing; and the checks before the window opens.

#include "pairing/TableAssignment.h"

#include "files/TournamentData.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace scv {
namespace {

// Seats a small event on disk and checks what swapping two tables does to the match file, the log
// and the session. start writes eight players with round 1 completed and round 2 paired but not
// played, lets the caller adjust that state, and opens a session on it. The swap tests then
// compare file bytes before and after, because the result on disk has to match as well as the data
// in memory. The last test changes the open session's data instead and looks only at the refusal
// that comes back.
struct AssignmentBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;

    bool start(const std::function<void(TournamentData &)> &adjust = {})
    {
        PairedEvent shape;
        shape.entrants = 8;
        shape.adjust = [&](TournamentData &d) {
            // Round 1 is 1-2, 3-4, 5-6 and 7-8, each won by the odd number with two games.
            // Opponents are entered from both sides.
            for (int t = 1; t <= 4; ++t) {
                d.matches.setValue(1, MatchTable::GamesWonA, t, 2);
                d.schedule.setOpponent(1, 2 * t - 1, 2 * t);
                d.schedule.setOpponent(1, 2 * t, 2 * t - 1);
            }
            // Round 2 sends winners against winners at tables 1 and 3, and losers against losers
            // at 2 and 4. No pair repeats round 1.
            const int pairs[4][2] = {{1, 3}, {2, 4}, {5, 7}, {6, 8}};
            for (int t = 1; t <= 4; ++t) {
                d.matches.setValue(2, MatchTable::TableUsed, t, t);
                d.matches.setValue(2, MatchTable::PlayerA, t, pairs[t - 1][0]);
                d.matches.setValue(2, MatchTable::PlayerB, t, pairs[t - 1][1]);
            }
            d.roundStatus.currentRound = 2;
            d.roundStatus.roundsCompleted = 1;
            // Shifts the shown numbers: internal table 1 is listed as 11 and table 4 as 14. swap
            // takes the shown numbers, while the match table is still read by the internal ones.
            d.header.tableOffset = 10;
            // Runs last, so a test can override the values set above.
            if (adjust)
                adjust(d);
        };
        if (!writeEvent(shape))
            return false;
        session = open();
        return session != nullptr;
    }
};

TEST(TableAssignment, SwappingTwiceGivesBackTheSeatingAndLogsBoth)
{
    AssignmentBench bench;
    ASSERT_TRUE(bench.start());
    TableAssignment assignment(*bench.session);
    const QList<TableAssignment::Line> lines = assignment.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].number, 11);
    EXPECT_EQ(lines[0].text,
              QStringLiteral(" 11 ") + QStringLiteral("Player 01").leftJustified(28) + QStringLiteral(" - Player 03"));
    const QByteArray seated = bench.read(QStringLiteral("kamp.dat"));

    // 11 and 13 are internal tables 1 and 3. The pair 5-7 moves to table 1 and 1-3 to table 3,
    // while TableUsed stays with its row.
    ASSERT_TRUE(assignment.swap(11, 13).ok());
    const MatchTable &m = bench.session->data().matches;
    EXPECT_EQ(m.value(2, MatchTable::PlayerA, 1), 5);
    EXPECT_EQ(m.value(2, MatchTable::PlayerB, 1), 7);
    EXPECT_EQ(m.value(2, MatchTable::PlayerA, 3), 1);
    EXPECT_EQ(m.value(2, MatchTable::TableUsed, 3), 3);
    EXPECT_NE(bench.read(QStringLiteral("kamp.dat")), seated);
    // The second session reads the folder afresh, so this shows that the schedule in memory still
    // agrees with the one on disk after the swap.
    EXPECT_EQ(bench.session->data().schedule, bench.open()->data().schedule);

    // The numbers are given the other way round this time. The order of the two must not matter
    // for undoing the first swap.
    ASSERT_TRUE(assignment.swap(13, 11).ok());
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), seated);
    const QString log = QString::fromLatin1(bench.read(QStringLiteral("log.dat")));
    // The time varies from run to run, so only its form is matched: an hour of one or two digits,
    // minutes, seconds, and AM or PM.
    const QRegularExpression line(QStringLiteral("\"Ordered table assignment round 2 \\d{1,2}:\\d\\d:\\d\\d [AP]M\""));
    EXPECT_EQ(log.count(line), 2) << qPrintable(log);
}

TEST(TableAssignment, AnUnlistedTableChangesNothing)
{
    AssignmentBench bench;
    // A table without its second player is not listed, so internal table 4, shown as 14, drops out
    // and three lines remain.
    ASSERT_TRUE(bench.start([](TournamentData &d) { d.matches.setValue(2, MatchTable::PlayerB, 4, 0); }));
    const QByteArray seated = bench.read(QStringLiteral("kamp.dat"));
    TableAssignment assignment(*bench.session);
    EXPECT_EQ(assignment.lines().size(), 3);
    // The three pairs try the unlisted 14, then 10 just below the first number, then 15 just above
    // the last. The other number in each pair is a listed one, so a single bad number has to be
    // enough to refuse.
    for (const auto &[first, second] : {std::pair{11, 14}, std::pair{10, 11}, std::pair{11, 15}})
        EXPECT_FALSE(assignment.swap(first, second).ok());
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), seated);
    EXPECT_FALSE(bench.read(QStringLiteral("log.dat")).contains("Ordered table assignment"));
}

TEST(TableAssignment, ChecksBeforeTheWindowOpens)
{
    struct Case
    {
        const char *name;
        std::function<void(TournamentData &)> adjust;
        int message; // 0: the window opens
        bool exclamation;
    };
    // The cases start from a paired round 2 and mostly change one thing. Completing all rounds has
    // to give 92 and not the 65 of a single completed round.
    const Case cases[] = {
        {"paired round 2", {}, 0, false},
        {"round 1", [](TournamentData &d) { d.roundStatus.currentRound = 1; }, 64, false},
        {"round completed", [](TournamentData &d) { d.roundStatus.roundsCompleted = 2; }, 65, false},
        {"all rounds completed", [](TournamentData &d) { d.roundStatus.roundsCompleted = d.header.rounds; }, 92, false},
        {"results entered", [](TournamentData &d) { d.matches.setValue(2, MatchTable::GamesWonB, 2, 2); }, 66, true},
        {"pairing on enrollment",
         [](TournamentData &d) {
             d.header.pairingOnEnrollment = 1;
             d.roundStatus.roundsCompleted = 0;
         },
         708, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AssignmentBench bench;
        ASSERT_TRUE(bench.start());
        // The first case has an empty function, and calling that would throw. The changes go into
        // the open session and not through start, so they need no valid files on disk.
        if (c.adjust)
            c.adjust(bench.session->mutableData());
        const std::optional<LauncherRefusal> refusal = TableAssignment::refusal(*bench.session);
        EXPECT_EQ(refusal ? refusal->message : 0, c.message);
        if (refusal) {
            EXPECT_EQ(refusal->exclamation, c.exclamation);
        }
    }
}

} // namespace
} // namespace scv
