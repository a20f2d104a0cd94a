// The round of the last results (ResultsRound in rund.dat) after a results
// entry that was interrupted before the window was left: it stayed one round
// behind, so the pairing window later asked the wrong question.

#include "files/TournamentFiles.h"
#include "results/ResultsEntryFlow.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <QFile>
#include <gtest/gtest.h>

namespace scv {
namespace {

int resultsRoundOnDisk(const ResultsBench &bench)
{
    TextCodec codec;
    const Result<RoundStatus> status = TournamentFiles(codec).readRoundStatus(bench.file(QStringLiteral("rund.dat")));
    return status ? status->resultsRound : -1;
}

TEST(ResultsRoundSaved, FirstResultOfARoundSavesIt)
{
    ResultsBench bench;
    ASSERT_TRUE(bench.writeEvent(secondRoundPaired(6, 1)));
    {
        std::unique_ptr<TournamentSession> session = bench.open();
        ASSERT_TRUE(session);
        ResultsEntryFlow flow(*session, bench.prompter, bench.catalogue);
        ResultsEntryFlow::Entry entry;
        entry.round = 2;
        entry.index = 1;
        entry.a = 2;
        ASSERT_EQ(flow.enterResult(entry).kind, ResultsEntryFlow::Outcome::Stored);
        // Interrupted here: the window is never left.
    }
    EXPECT_EQ(resultsRoundOnDisk(bench), 2);
}

TEST(ResultsRoundSaved, JournalReplayRestoresIt)
{
    ResultsBench bench;
    ASSERT_TRUE(bench.writeEvent(secondRoundPaired(6, 1)));
    QFile journal(bench.file(QStringLiteral("re02")));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("1,2,0,0,1,2,2\r\n");
    journal.close();
    std::unique_ptr<TournamentSession> session = bench.open();
    ASSERT_TRUE(session);
    ResultsEntryFlow flow(*session, bench.prompter, bench.catalogue);
    EXPECT_EQ(flow.steps().replayJournals(), 1);
    EXPECT_EQ(session->data().roundStatus.resultsRound, 2);
    EXPECT_EQ(resultsRoundOnDisk(bench), 2);
}

// Round 2's results entered and kept in its journals only (the program
// stopped before it saved them), the tournament opened again and closed: the
// closing writes one set, the tables with every result, the round completed,
// the round of the last results and the points of the completed round that
// the players carry, and leaves no journal behind.
TEST(ResultsRoundSaved, ClosingAfterAnInterruptionWritesOneConsistentSet)
{
    ResultsBench bench;
    ASSERT_TRUE(bench.writeEvent(secondRoundPaired(6, 1)));
    QFile journal(bench.file(QStringLiteral("re02")));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("1,2,0,0,1,2,2\r\n2,0,2,0,3,4,2\r\n3,2,1,0,5,6,2\r\n");
    journal.close();
    {
        std::unique_ptr<TournamentSession> session = bench.open();
        ASSERT_TRUE(session);
        EXPECT_EQ(session->data().roundStatus.resultsRound, 2);
        EXPECT_TRUE(session->close());
    }
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re02"))));
    TextCodec codec;
    const Result<TournamentData> stored =
        TournamentFiles(codec).loadAll(bench.context.dataFolder, QStringLiteral("RE01"), {});
    ASSERT_TRUE(stored.ok()) << qPrintable(stored.failure().detail);
    const RoundStatus &rs = stored->roundStatus;
    EXPECT_EQ(QList<int>({rs.currentRound, rs.roundsCompleted, rs.resultsRound}), QList<int>({2, 2, 2}));
    for (int t = 1; t <= 3; ++t)
        EXPECT_TRUE(stored->matches.hasResult(2, t)) << t;
    // Round 1 was won by 1, 3 and 5; round 2 by 1, 4 and 5.
    QList<int> points;
    for (int p = 1; p <= 6; ++p)
        points << stored->players[p].points;
    EXPECT_EQ(points, QList<int>({6, 0, 3, 3, 6, 0}));
}

} // namespace
} // namespace scv
