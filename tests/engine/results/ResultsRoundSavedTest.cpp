// The round of the last results (ResultsRound in rund.dat) after a results
// entry that was interrupted before the window was left: it stayed one round
// behind, so the pairing window later asked the wrong question.

#include "files/MatchResult.h"
#include "files/TournamentFiles.h"
#include "results/ResultsEntryFlow.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <gtest/gtest.h>

namespace scv {
namespace {

// Round 1 completed (ResultsRound 1), round 2 paired without results.
PairedEvent secondRoundPaired()
{
    PairedEvent shape;
    shape.entrants = 6;
    shape.adjust = [](TournamentData &d) {
        for (int t = 1; t <= 3; ++t) {
            MatchResult::store(d, 1, t, {2, 0, 0});
            d.matches.setValue(2, MatchTable::TableUsed, t, t);
            d.matches.setValue(2, MatchTable::PlayerA, t, 2 * t - 1);
            d.matches.setValue(2, MatchTable::PlayerB, t, 2 * t);
        }
        d.roundStatus.currentRound = 2;
        d.roundStatus.roundsCompleted = 1;
        d.roundStatus.resultsRound = 1;
    };
    return shape;
}

int resultsRoundOnDisk(const ResultsBench &bench)
{
    TextCodec codec;
    const Result<RoundStatus> status = TournamentFiles(codec).readRoundStatus(bench.file(QStringLiteral("rund.dat")));
    return status ? status->resultsRound : -1;
}

TEST(ResultsRoundSaved, FirstResultOfARoundSavesIt)
{
    ResultsBench bench;
    ASSERT_TRUE(bench.writeEvent(secondRoundPaired()));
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
    ASSERT_TRUE(bench.writeEvent(secondRoundPaired()));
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

} // namespace
} // namespace scv
