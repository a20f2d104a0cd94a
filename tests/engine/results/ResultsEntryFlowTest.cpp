// The results-entry flow without a window, on real tournament folders: what
// it refuses, asks and stores, which files it writes at once (journals,
// kamp.dat, delt.dat, pod.dat, the log) and what it leaves for the round's
// bookkeeping.

#include "results/ResultsEntryFlow.h"

#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "session/ActionUnit.h"
#include "session/ChangeTransaction.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Outcome = ResultsEntryFlow::Outcome;
using Answer = Questions::Answer;

// A tournament on disk, a session on it and the flow over that session.
struct EntryBench : FlowBench<ResultsEntryFlow>
{
    // Items 4 to 6 of table index in round, as the session holds them.
    QList<int> items(int round, int index) const
    {
        // Team events keep their results in teamMatches, so a check on the wrong table would read
        // zeros and pass for the wrong reason. Items 4, 5 and 6 are A's wins, B's wins and the
        // draws: after entry(2, 2, 1, 1) the result is {2, 1, 1}.
        const MatchTable &t = data().header.teamEvent ? data().teamMatches : data().matches;
        return {t.value(round, 4, index), t.value(round, 5, index), t.value(round, 6, index)};
    }
    // Streamed behind verify() checks, so that a failure prints what the prompter objected to
    // instead of a bare false.
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

// Builds an entry for round 1 and leaves the remaining fields at their defaults. Tests that need a
// drop, the scanner, the outstanding list or an earlier round set those fields on the returned
// value.
ResultsEntryFlow::Entry entry(int index, int a, int b, int drawn = 0)
{
    ResultsEntryFlow::Entry e;
    e.round = 1;
    e.index = index;
    e.a = a;
    e.b = b;
    // Besides a count of drawn games, 99 goes in here for the intentional draw, entered with 0 and
    // 0 as the scores.
    e.drawn = drawn;
    return e;
}

// Rounds 1..completed won 2-0 by the first seat of each table (players 2t-1
// and 2t meet every round), round `current` paired without results.
std::function<void(TournamentData &)> playedRounds(int completed, int current)
{
    // Both numbers are captured by value because the returned function runs after playedRounds has
    // returned.
    return [completed, current](TournamentData &d) {
        // Starts at round 2 because the bench pairs round 1 itself: tests without a setup enter
        // results there straight away. With playedRounds(1, 1) this loop does nothing.
        for (int r = 2; r <= current; ++r) {
            for (int t = 1; t <= d.playerCount() / 2; ++t) {
                d.matches.setValue(r, MatchTable::TableUsed, t, t);
                d.matches.setValue(r, MatchTable::PlayerA, t, 2 * t - 1);
                d.matches.setValue(r, MatchTable::PlayerB, t, 2 * t);
            }
        }
        // Runs after the pairing loop so that rounds 2 and up have their players before a result
        // is stored. Keep completed no larger than current: playedRounds(1, 2) gives round 1 a 2-0
        // at each table and leaves round 2 paired but open.
        for (int r = 1; r <= completed; ++r) {
            for (int t = 1; t <= d.playerCount() / 2; ++t)
                MatchResult::store(d, r, t, {2, 0, 0});
        }
        // Only these two counters are set. The results round stays as the bench made it, and the
        // test of an earlier round's correction relies on finding 0 there.
        d.roundStatus.currentRound = current;
        d.roundStatus.roundsCompleted = completed;
    };
}

// A refusal has to leave no trace, so each case checks the outcome and the beeps and also that the
// table in memory is still empty and no journal file has appeared.
TEST(ResultsEntryFlow, RefusedScoresStoreAndWriteNothing)
{
    using H = TournamentHeader;
    struct Case
    {
        const char *name;
        int teamSize;
        std::function<void(H &)> setup;
        int a, b, drawn;
        // FocusFirstScore and FocusSecondScore name the box to retype, as in the UK cases, where a
        // 3 for A points to the first box and a 3 for B to the second. Warning covers scores that
        // are wrong as a pair.
        Outcome::Kind kind;
        // An exact count: 0-0 without draws goes back to the first box silently, while the other
        // refusals beep once.
        int beeps;
    };
    const auto plain = [](H &) {};
    const auto uk = [](H &h) { h.ukScoring = 1; };
    const Case cases[] = {
        {"0-0 without draws", 0, plain, 0, 0, 0, Outcome::FocusFirstScore, 0},
        {"UK: 3 for A", 0, uk, 3, 0, 0, Outcome::FocusFirstScore, 1},
        {"UK: 3 for B", 0, uk, 0, 3, 0, Outcome::FocusSecondScore, 1},
        {"2-2 cannot be played", 0, plain, 2, 2, 0, Outcome::Warning, 1},
        {"a lone 7", 0, plain, 7, 2, 0, Outcome::Warning, 1},
        {"team: the intentional draw", 2, plain, 0, 0, 99, Outcome::Warning, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bench for each case keeps the beep count at zero and the folder free of a
        // journal left by the case before.
        EntryBench bench;
        // A team size of 0 makes an individual event. The setup receives the whole tournament and
        // passes on just the header, which is all these cases change.
        ASSERT_TRUE(bench.start({c.teamSize > 0 ? 4 : 6, c.teamSize, [&](TournamentData &d) { c.setup(d.header); }}));
        const Outcome outcome = bench.flow->enterResult(entry(1, c.a, c.b, c.drawn));
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(bench.prompter.beeps(), c.beeps);
        EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
        EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    }
}

// The check takes the texts of the two boxes, before they are turned into numbers, so an empty box
// is a legal argument.
TEST(ResultsEntryFlow, LonelySevenIsRefusedBeforeAnythingElse)
{
    EntryBench bench;
    ASSERT_TRUE(bench.start({6, 0, {}}));
    // Seven in both boxes passes, and so does a pair without a 7 even if one box is still empty.
    // Neither beeps.
    EXPECT_FALSE(bench.flow->refuseLoneSeven(QStringLiteral("7"), QStringLiteral("7")));
    EXPECT_FALSE(bench.flow->refuseLoneSeven(QStringLiteral("2"), QString()));
    EXPECT_EQ(bench.prompter.beeps(), 0);
    // One 7 against another score is the refused combination, and the flow beeps by itself; the
    // caller need not add a beep.
    EXPECT_TRUE(bench.flow->refuseLoneSeven(QStringLiteral("7"), QStringLiteral("2")));
    EXPECT_EQ(bench.prompter.beeps(), 1);
    // The national team format plays out a 7 in one box.
    EntryBench national;
    ASSERT_TRUE(national.start({4, 2, [](TournamentData &d) { d.roundStatus.nationalTeamFormat = 1; }}));
    EXPECT_FALSE(national.flow->refuseLoneSeven(QStringLiteral("7"), QStringLiteral("2")));
}

// Follows a shown table number back to the index in the round. All cases share one bench, since
// locate is expected to change nothing that a later case depends on.
TEST(ResultsEntryFlow, LocateReadsShownNumbersAndRefusesWhatIsNotPaired)
{
    using Location = ResultsEntryFlow::Location;
    EntryBench bench;
    // Start table 101; table index 3 lost its pairing.
    ASSERT_TRUE(bench.start({6, 0, [](TournamentData &d) {
                                 // The shown number is the index plus the offset. Six players make
                                 // three tables, shown as 101 to 103, so 104 would be index 4 and
                                 // 1 would lie far below index 1.
                                 d.header.tableOffset = 100;
                                 // A zero in TableUsed marks the table as not paired. Number 103
                                 // is then inside the range and still refused, which separates
                                 // this check from the range check.
                                 d.matches.setValue(1, MatchTable::TableUsed, 3, 0);
                             }}));
    struct Case
    {
        const char *name;
        int round;
        // Set when the round is named as an earlier one. Round 1 is then refused although it
        // exists, because no round has been completed yet.
        bool previous;
        // Empty when no number could be read. That gives NoNumber without a beep, unlike a number
        // that was read and is wrong.
        std::optional<int> number;
        Location::Kind kind;
        int index;
        bool beeps;
    };
    const Case cases[] = {
        {"101 is index 1", 1, false, 101, Location::Table, 1, false},
        {"102 is index 2", 1, false, 102, Location::Table, 2, false},
        {"1 lies below the start table", 1, false, 1, Location::BadTable, 0, true},
        {"104 lies beyond the tables", 1, false, 104, Location::BadTable, 0, true},
        {"103 is not paired", 1, false, 103, Location::BadTable, 0, true},
        {"no number", 1, false, std::nullopt, Location::NoNumber, 0, false},
        {"an earlier round not yet completed", 1, true, 101, Location::BadRound, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The bench is shared, so beeps add up over the cases. Comparing with the count taken here
        // shows whether this call beeped.
        const int beeps = bench.prompter.beeps();
        const Location found = bench.flow->locate(c.round, c.previous, c.number);
        EXPECT_EQ(found.kind, c.kind);
        // The index has a meaning only when a table was found; the 0 in the other rows is a filler
        // and is not compared.
        if (c.kind == Location::Table) {
            EXPECT_EQ(found.index, c.index);
        }
        EXPECT_EQ(bench.prompter.beeps() > beeps, c.beeps);
    }
}

TEST(ResultsEntryFlow, ResultOfTheCurrentRoundGoesToTheJournalsOnly)
{
    EntryBench bench;
    // Game points of 3 and 1 give the two players different totals, so the schedule journal below
    // cannot match by accident.
    ASSERT_TRUE(bench.start({6, 0, [](TournamentData &d) {
                                 d.header.gameWinPoints = 3;
                                 d.header.gameDrawPoints = 1;
                             }}));
    const QByteArray kamp = bench.read(QStringLiteral("kamp.dat"));
    const Outcome outcome = bench.flow->enterResult(entry(2, 2, 1, 1));
    EXPECT_EQ(outcome.kind, Outcome::Stored);
    EXPECT_FALSE(outcome.replaced);
    EXPECT_FALSE(outcome.leaveWindow);
    EXPECT_EQ(bench.items(1, 2), QList<int>({2, 1, 1}));
    // The first stored result of the current round also sets the results round, which was 0 until
    // then.
    EXPECT_EQ(bench.data().roundStatus.resultsRound, 1);
    // The line starts with the table, A's wins, B's wins, the draws and the two players: table 2,
    // 2-1 with one draw, players 3 and 4.
    EXPECT_EQ(bench.read(QStringLiteral("re01")), QByteArray("2,2,1,1,3,4,1\r\n"));
    // One line for each player: player, opponent, points. Player 3 has 3 for the match plus 2 x 3
    // + 1 x 1 for the games, which makes 10. Player 4 lost and has 1 x 3 + 1 x 1 = 4.
    EXPECT_EQ(bench.read(QStringLiteral("sk01")), QByteArray("3,4,10\r\n4,3,4\r\n"));
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), kamp);
    EXPECT_EQ(bench.prompter.beeps(), 0);

    // The own point system keeps no journals.
    EntryBench own;
    // With the match point system off, 0-0 is a result that can be entered, whereas the refusal
    // cases above turn it away.
    ASSERT_TRUE(own.start({6, 0, [](TournamentData &d) { d.header.matchPointSystem = 0; }}));
    EXPECT_EQ(own.flow->enterResult(entry(1, 0, 0)).kind, Outcome::Stored);
    // A 0-0 that was entered is held as 99 and 99, which differs from the {0, 0, 0} of a table
    // without a result.
    EXPECT_EQ(own.items(1, 1), QList<int>({99, 99, 0}));
    EXPECT_FALSE(QFile::exists(own.file(QStringLiteral("re01"))));
}

// A second result for the same table raises question 255. What follows an OK depends on the state
// of the round, so the two blocks below differ only in whether round 1 counts as completed.
TEST(ResultsEntryFlow, ReplacingAResultAsksAndSavesOnlyACompletedRound)
{
    // Round 1 still has outstanding tables: the replaced result waits for the
    // window's exit like any other.
    {
        EntryBench bench;
        ASSERT_TRUE(bench.start({6, 0, {}}));
        // An intentional draw as the first result shows that 0-0 with 99 draws counts as a result,
        // so that replacing it has to ask.
        ASSERT_EQ(bench.flow->enterResult(entry(1, 0, 0, 99)).kind, Outcome::Stored);
        // Answers are queued before the call that uses them. The Cancel serves the next entry, and
        // the OK queued further down serves the one after it.
        bench.prompter.expect(255, Answer::Cancel);
        EXPECT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Declined);
        // Declined means that the old result still stands in memory, including its 99.
        EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 99}));
        bench.prompter.expect(255, Answer::Ok);
        // Read just before the accepted replacement, so the comparison below covers that step
        // alone.
        const QByteArray kamp = bench.read(QStringLiteral("kamp.dat"));
        const Outcome outcome = bench.flow->enterResult(entry(1, 2, 0));
        EXPECT_EQ(outcome.kind, Outcome::Stored);
        EXPECT_TRUE(outcome.replaced);
        EXPECT_EQ(bench.items(1, 1), QList<int>({2, 0, 0}));
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.prompter.shown().first().title, bench.catalogue.message(256));
        // The replacement is appended below the first line and does not overwrite it, so table 1
        // has two lines and their order matters to a reader of the journal. The declined attempt
        // left no line.
        EXPECT_EQ(bench.read(QStringLiteral("re01")), QByteArray("1,0,0,99,1,2,1\r\n1,2,0,0,1,2,1\r\n"));
        EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), kamp);
    }
    // Round 1 completed: the replacement is saved at once with the standings,
    // and the pairing backup goes.
    {
        EntryBench bench;
        // Round 1 is both current and completed here, with a 2-0 already stored at each table.
        ASSERT_TRUE(bench.start({6, 0, playedRounds(1, 1)}));
        // An empty file is enough, since the check is only whether the pairing backup still exists
        // afterwards.
        QFile backup(bench.file(QStringLiteral("kold.dat")));
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        backup.close();
        // Taken after the start, because opening the tournament may have computed standings
        // already. The check asks for more runs than this, not for a fixed number.
        const int runs = bench.standingsRuns;
        bench.prompter.expect(255, Answer::Ok);
        // Table 2 changes from 2-0 to 1-2, so the win moves from player 3 to player 4.
        EXPECT_EQ(bench.flow->enterResult(entry(2, 1, 2)).kind, Outcome::Stored);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_GT(bench.standingsRuns, runs);
        EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("kold.dat"))));
        // A second session reads the files again, so the values below come from the disk and not
        // from the memory of the session that stored them.
        auto reloaded = bench.open();
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(reloaded->data().matches.value(1, 5, 2), 2);
        // Player 4 lost the stored 2-0 and now has the 3 match points of a win, so the schedule
        // was rewritten together with the match table.
        EXPECT_EQ(reloaded->data().schedule.matchPoints(1, 4), 3);
    }
}

// A correction belongs to a round whose journals are gone, so it goes straight to the saved files
// and leaves a line in the log. Round 2 is current here while round 1 is being changed.
TEST(ResultsEntryFlow, CorrectionOfAnEarlierRoundIsLoggedAndSavedAtOnce)
{
    EntryBench bench;
    ASSERT_TRUE(bench.start({6, 0, [](TournamentData &d) {
                                 d.header.tableOffset = 100;
                                 // The result of calling playedRounds is itself a setup function,
                                 // so it can be applied inside another one after the header has
                                 // been changed.
                                 playedRounds(1, 2)(d);
                             }}));
    const int runs = bench.standingsRuns;
    ResultsEntryFlow::Entry correction = entry(2, 0, 2);
    // Marks the entry as made for an earlier round; roundText carries the same round as text. Both
    // have to be set for a correction, as entry() leaves them at their defaults.
    correction.previousRound = true;
    correction.roundText = QStringLiteral("1");
    const Outcome outcome = bench.flow->enterResult(correction);
    EXPECT_EQ(outcome.kind, Outcome::Stored);
    // No answer was queued although table 2 already has a result: without a cut, the correction is
    // stored without a question.
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_GT(bench.standingsRuns, runs);
    // The current round's results round is not touched by a correction.
    EXPECT_EQ(bench.data().roundStatus.resultsRound, 0);
    // The log shows the table number the players see, index 2 + offset 100 = 102, and not the
    // index.
    EXPECT_TRUE(bench.read(QStringLiteral("log.dat")).contains("Result changed for round 1 table 102 "));
    // Neither the corrected round nor the current one gets a journal.
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re02"))));
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().matches.value(1, 5, 2), 2);
    // The stored 2-0 became 0-2, so the 3 points went from player 3 to player 4. Checking both
    // sides shows that the old win was removed as well as the new one added.
    EXPECT_EQ(reloaded->data().schedule.matchPoints(1, 4), 3);
    EXPECT_EQ(reloaded->data().schedule.matchPoints(1, 3), 0);
}

// A correction to a round that the cut was based on needs a confirmation first. Cancel keeps the
// old result and writes no log line, yet the standings still run.
TEST(ResultsEntryFlow, ChangeBeforeTheCutAsksAndDecliningStillSaves)
{
    struct Case
    {
        const char *name;
        // In the first case the cut round equals the rounds completed, 1 and 1. In the second,
        // round 2 has been completed since the cut after round 1, which selects the other message.
        int completed; // rounds completed; round completed + 1 is current
        int cut;
        int extra; // the message that follows 727
    };
    for (const Case &c : {Case{"the cut after the last completed round", 1, 1, 729},
                          Case{"a round completed since the cut", 2, 1, 728}}) {
        SCOPED_TRACE(c.name);
        EntryBench bench;
        ASSERT_TRUE(bench.start({6, 0, [&c](TournamentData &d) {
                                     playedRounds(c.completed, c.completed + 1)(d);
                                     d.roundStatus.cutRound = c.cut;
                                 }}));
        // Read after the start, so that lines logged while opening do not count as lines of the
        // declined correction.
        const QByteArray log = bench.read(QStringLiteral("log.dat"));
        const int runs = bench.standingsRuns;
        ResultsEntryFlow::Entry correction = entry(1, 0, 2);
        correction.previousRound = true;
        correction.roundText = QStringLiteral("1");
        bench.prompter.expect(727, Answer::Cancel);
        EXPECT_EQ(bench.flow->enterResult(correction).kind, Outcome::Declined);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        // The question is put together from two catalogue texts: 727 and then 729 or 728. Only 728
        // ends in a number, here 1.
        QString text = bench.catalogue.message(727) + bench.catalogue.message(c.extra);
        if (c.extra == 728)
            text += QStringLiteral("1");
        EXPECT_EQ(bench.prompter.shown().first().text, text);
        EXPECT_EQ(bench.items(1, 1), QList<int>({2, 0, 0}));
        // Declining is not a plain return: the standings are computed again even though the result
        // did not change.
        EXPECT_GT(bench.standingsRuns, runs);
        EXPECT_EQ(bench.read(QStringLiteral("log.dat")), log);
    }
}

// A drop box checked along with a result changes the player or team file, and that change must not
// wait for the window to close. Each case enters 2-0 at table 1, where the first seats meet, and
// reads the outcome in a new session.
TEST(ResultsEntryFlow, DropsWithAResultAreSavedAtOnce)
{
    struct Case
    {
        const char *name;
        PairedEvent event;
        // The boxes for the two sides of the table, and whether the entry came from the scanner,
        // in which case the boxes count for nothing.
        bool dropA, dropB, scanner;
        QList<int> statuses; // players 1 to 4 as saved
        QList<int> teams;    // teams 1 and 2 as saved (team events)
        QList<int> pod;      // seated count and seats 1 to 4 of pod 1 as saved (draft pods)
    };
    // One pod with players 1 to 4 in seats 1 to 4. The players' own pod numbers are set too, so
    // that both sides of the link agree as they would in a real draft.
    const auto pods = [](TournamentData &d) {
        d.roundStatus.draftPods = 1;
        d.roundStatus.podCount = 1;
        // Makes room for the one pod; the seats are filled in afterwards.
        d.pods.reset(1);
        d.pods.setItem(1, PodTable::SeatedCount, 4);
        for (int seat = 1; seat <= 4; ++seat)
            d.pods.setItem(1, PodTable::FirstSeat + seat - 1, seat);
        for (int p = 1; p <= 4; ++p)
            d.players[p].podNumber = 1;
    };
    // The status of a dropped entrant is the round of the drop, so 1 in round 1 means dropped in
    // this round.
    const auto droppedThisRound = [](TournamentData &d) { d.players[2].status = 1; };
    // Unchecked boxes are significant outside draft pods: player 2, dropped this round, goes from
    // 1 back to 0. With pods the drop stays. A freed seat becomes 0 and the others do not move up:
    // seats 1, 2, 3, 4 become 0, 2, 3, 4 and the count falls to 3.
    const Case cases[] = {
        {"Drop&2", {4, 0, {}}, false, true, false, {0, 1, 0, 0}, {}, {}},
        {"without the box this round's drop is taken back",
         {4, 0, droppedThisRound},
         false,
         false,
         false,
         {0, 0, 0, 0},
         {},
         {}},
        {"the scanner ignores the boxes", {4, 0, {}}, true, true, true, {0, 0, 0, 0}, {}, {}},
        {"draft pods: the seat is freed", {4, 0, pods}, true, false, false, {1, 0, 0, 0}, {}, {3, 0, 2, 3, 4}},
        {"draft pods: a drop is not taken back",
         {4, 0,
          [&](TournamentData &d) {
              // The pods and the earlier drop are combined here, so that the difference from the
              // case without pods can only come from the pods.
              pods(d);
              droppedThisRound(d);
          }},
         false,
         false,
         false,
         {0, 1, 0, 0},
         {},
         {4, 1, 2, 3, 4}},
        {"team: the team and its players", {4, 2, {}}, true, false, false, {1, 1, 0, 0}, {1, 0}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EntryBench bench;
        ASSERT_TRUE(bench.start(c.event));
        ResultsEntryFlow::Entry e = entry(1, 2, 0);
        e.dropA = c.dropA;
        e.dropB = c.dropB;
        e.scanner = c.scanner;
        // Stops the case if the result was refused, since the reloaded statuses would then say
        // nothing about the boxes.
        ASSERT_EQ(bench.flow->enterResult(e).kind, Outcome::Stored);
        // Saved before the window is left: a new session reads them.
        auto reloaded = bench.open();
        ASSERT_TRUE(reloaded);
        const TournamentData &d = reloaded->data();
        EXPECT_EQ(QList<int>({d.players[1].status, d.players[2].status, d.players[3].status, d.players[4].status}),
                  c.statuses);
        // An empty list means that the case makes no claim about teams; the pods below are treated
        // the same way.
        if (!c.teams.isEmpty()) {
            EXPECT_EQ(QList<int>({d.teams[1].status, d.teams[2].status}), c.teams);
        }
        if (!c.pod.isEmpty()) {
            // Asserted before the seats are read, because the reads below use pod 1.
            ASSERT_EQ(d.pods.count(), 1);
            EXPECT_EQ(QList<int>({d.pods.seated(1), d.pods.seat(1, 1), d.pods.seat(1, 2), d.pods.seat(1, 3),
                                  d.pods.seat(1, 4)}),
                      c.pod);
        }
    }
}

// When the window lists only outstanding tables, the last result empties the list and the flow
// asks for the window to be left. A checked drop box prevents that, and the result is equally well
// kept in both cases.
TEST(ResultsEntryFlow, LastOutstandingResultLeavesTheWindowUnlessADropBoxIsChecked)
{
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "with a drop box" : "without drops");
        EntryBench bench;
        ASSERT_TRUE(bench.start({5, 0, {}})); // player 5 has the bye
        ResultsEntryFlow::Entry first = entry(1, 2, 0);
        // This flag is what makes leaveWindow possible. The first entry has it too and still
        // stays, because table 2 is open.
        first.outstandingOnly = true;
        const Outcome one = bench.flow->enterResult(first);
        EXPECT_EQ(one.kind, Outcome::Stored);
        EXPECT_FALSE(one.leaveWindow);
        ResultsEntryFlow::Entry last = entry(2, 0, 2);
        last.outstandingOnly = true;
        // The first seat of table 2 is player 3, whose saved status is checked at the end.
        last.dropA = drop;
        const Outcome two = bench.flow->enterResult(last);
        EXPECT_EQ(two.kind, Outcome::Stored);
        // A drop box checked on that entry holds the window open. Either way
        // the result waits in the journal until the round is saved: the save
        // of Save and Exit may fail.
        EXPECT_EQ(two.leaveWindow, !drop);
        // Both lines are there although leaving was suggested: leaveWindow is a request to the
        // caller, and nothing has been saved for the round at this point.
        EXPECT_EQ(bench.read(QStringLiteral("re01")), QByteArray("1,2,0,0,1,2,1\r\n2,0,2,0,3,4,1\r\n"));
        // Leaving completes the round and deletes the journals.
        bench.flow->steps().leave();
        EXPECT_EQ(bench.data().roundStatus.roundsCompleted, 1);
        EXPECT_TRUE(bench.read(QStringLiteral("rund.dat")).startsWith("1\r\n1\r\n"));
        EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
        auto reloaded = bench.open();
        ASSERT_TRUE(reloaded);
        // The journals are gone, so this value can only come from the saved round.
        EXPECT_EQ(reloaded->data().matches.value(1, 5, 2), 2);
        EXPECT_EQ(reloaded->data().players[3].status, drop ? 1 : 0);
    }
    // Listing all tables, the last result is entered like any other.
    EntryBench bench;
    // Four players make two tables and no bye. The entries leave outstandingOnly unset, so
    // finishing the round does not ask the window to close.
    ASSERT_TRUE(bench.start({4, 0, {}}));
    ASSERT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Stored);
    const Outcome last = bench.flow->enterResult(entry(2, 2, 0));
    EXPECT_FALSE(last.leaveWindow);
    EXPECT_EQ(bench.read(QStringLiteral("re01")), QByteArray("1,2,0,0,1,2,1\r\n2,2,0,0,3,4,1\r\n"));
}

// A result the journal cannot keep is not entered: kept in memory only, the
// window, the status panel and a later save of the round would hold what the
// files lack.
TEST(ResultsEntryFlow, JournalThatCannotBeWrittenIsReportedAndTheResultTakenBack)
{
    EntryBench bench;
    ASSERT_TRUE(bench.start({6, 0, {}}));
    // A folder where the journal should be: the append fails.
    ASSERT_TRUE(QDir().mkpath(bench.file(QStringLiteral("re01"))));
    // The message is expected under number 0 and recognised by its opening words further down.
    bench.prompter.expect(0);
    const Outcome outcome = bench.flow->enterResult(entry(1, 2, 1));
    EXPECT_EQ(outcome.kind, Outcome::NotStored);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.prompter.beeps(), 1);
    EXPECT_TRUE(
        bench.prompter.shown().first().text.startsWith(QStringLiteral("The result of table 1 could not be saved")))
        << qPrintable(bench.prompter.shown().first().text);
    // Both places a result reaches in memory have to be restored: the match table here and the
    // schedule points below.
    EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
    EXPECT_EQ(bench.data().schedule.matchPoints(1, 1), 0);
}

// Entered inside an organiser action that gathers its saves, the round's
// status still reaches the disk before the journal line: refused, the result
// is not entered and no journal line stands without it.
TEST(ResultsEntryFlow, InsideAnActionARefusedRoundStatusKeepsTheJournalEmpty)
{
    EntryBench bench;
    ASSERT_TRUE(bench.start({6, 0, {}}));
    // The test depends on this: while the results round is 0, the first result has to write the
    // round's status before its journal line. If it were 1 already, the refusal below might not be
    // reached.
    ASSERT_EQ(bench.data().roundStatus.resultsRound, 0);
    // The hook sees each step of a file write and returns an error number to refuse it or 0 to let
    // it pass. Only writes for the round's status fail here; the journal could be written, so its
    // absence shows the order of the two.
    AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
        return step == AtomicFileWriter::Step::Write && path.contains(QLatin1String("rund")) ? ENOSPC : 0;
    });
    bench.prompter.expect(0);
    // Declared outside the block so that it can be checked after the action has finished and gone.
    Outcome outcome;
    {
        ActionUnit action(*bench.session);
        outcome = bench.flow->enterResult(entry(1, 2, 1));
        (void)action.finish();
    }
    // The hook is static and outlives the bench, so it has to be cleared or later writes, in other
    // tests as well, would be refused too.
    AtomicFileWriter::setStepSeam({});
    EXPECT_EQ(outcome.kind, Outcome::NotStored);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
}

// A journal entry is whole or absent, whichever step of its appends the disk
// refuses: told "not entered", neither journal holds it and the next opening
// does not enter it; not told, the next opening enters it. A result line whose
// schedule lines were refused is taken back; should even that be refused,
// the result line stands, counts as entered and is replayed whole.
TEST(ResultsEntryFlow, AJournalEntryIsWholeOrAbsentAtEveryStep)
{
    using Step = AtomicFileWriter::Step;
    // What an opening enters from the journals of round 1.
    const auto replayed = [](EntryBench &bench) {
        auto reopened = bench.open();
        EXPECT_TRUE(reopened);
        ResultEntrySteps steps(*reopened, bench.prompter, bench.catalogue);
        (void)steps.replayJournals();
        return reopened;
    };
    // The steps of the second result's journal appends.
    int steps = 0;
    {
        EntryBench bench;
        ASSERT_TRUE(bench.start({6, 0, {}}));
        // The first result is entered before the hook is set, so the round's status, written with
        // the first result, is not among the counted steps.
        ASSERT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Stored);
        // Counts and refuses nothing, so the entry takes the path of an undisturbed append.
        AtomicFileWriter::setStepSeam([&steps](Step, const QString &) {
            ++steps;
            return 0;
        });
        ASSERT_EQ(bench.flow->enterResult(entry(2, 1, 2)).kind, Outcome::Stored);
        AtomicFileWriter::setStepSeam({});
    }
    ASSERT_GE(steps, 6); // the result line and the schedule lines: create, write, sync each
    // The upper limit comes from the dry run, so steps added to the append later are covered
    // without changing this loop.
    for (int refused = 1; refused <= steps; ++refused) {
        SCOPED_TRACE(refused);
        EntryBench bench;
        ASSERT_TRUE(bench.start({6, 0, {}}));
        // The same order as in the dry run, otherwise step numbers here would not refer to the
        // same steps as there.
        ASSERT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Stored);
        // Clears what the prompter has recorded, so that shown() below counts messages of the
        // second entry alone.
        bench.prompter.reset();
        int step = 0;
        // Equality, not "at least": one step fails and those after it succeed. If the schedule
        // lines are refused, the result line can therefore still be taken back.
        AtomicFileWriter::setStepSeam(
            [&step, refused](Step, const QString &) { return ++step == refused ? ENOSPC : 0; });
        const Outcome outcome = bench.flow->enterResult(entry(2, 1, 2));
        AtomicFileWriter::setStepSeam({});
        // A folder sync cannot fail an append; every other step refused is told.
        ASSERT_TRUE(outcome.kind == Outcome::Stored || outcome.kind == Outcome::NotStored);
        const bool entered = outcome.kind == Outcome::Stored;
        // A refusal is told exactly once and a success not at all.
        EXPECT_EQ(bench.prompter.shown().size(), entered ? 0 : 1);
        if (!entered) {
            EXPECT_TRUE(bench.prompter.shown().first().text.contains(QStringLiteral("Nothing has been changed.")));
            // The failed entry would read table 2, 1-2, no draws, players 3 and 4. The line of
            // table 1 may well be there, so the check looks for this text and not for an empty
            // file.
            EXPECT_FALSE(bench.read(QStringLiteral("re01")).contains("2,1,2,0,3,4,1"));
            EXPECT_FALSE(bench.read(QStringLiteral("sk01")).contains("3,4,0"));
        }
        // Memory has to agree with what was told, and the reopened session below then has to agree
        // with both.
        EXPECT_EQ(bench.items(1, 2), entered ? QList<int>({1, 2, 0}) : QList<int>({0, 0, 0}));
        auto reopened = replayed(bench);
        ASSERT_TRUE(reopened);
        const MatchTable &m = reopened->data().matches;
        EXPECT_EQ(m.value(1, MatchTable::GamesWonB, 2), entered ? 2 : 0);
        // Player 4 wins the 1-2, so the points are 3 if the entry holds and 0 if not. Together
        // with the games won this rules out a half-entered result.
        EXPECT_EQ(reopened->data().schedule.matchPoints(1, 4), entered ? 3 : 0);
        EXPECT_EQ(m.value(1, MatchTable::GamesWonA, 1), 2); // the first result stands either way
    }

    // The schedule lines refused and the result line's take-back too: it
    // stands, counts as entered, and the replay enters the result whole.
    EntryBench bench;
    ASSERT_TRUE(bench.start({6, 0, {}}));
    ASSERT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Stored);
    bench.prompter.reset();
    int resultWrites = 0;
    // Steps other than writes pass. Writes to sk01 are all refused. For re01 the first write is
    // the result line and passes, and the second, the take-back, fails. The counter advances for
    // re01 alone, since the path is tested before it.
    AtomicFileWriter::setStepSeam([&resultWrites](Step step, const QString &path) {
        if (step != Step::Write)
            return 0;
        if (path.endsWith(QLatin1String("sk01")))
            return ENOSPC;
        return path.endsWith(QLatin1String("re01")) && ++resultWrites == 2 ? EIO : 0;
    });
    const Outcome outcome = bench.flow->enterResult(entry(2, 1, 2));
    AtomicFileWriter::setStepSeam({});
    // Reporting a failure here would be untrue, because the next opening enters the line that
    // remains.
    EXPECT_EQ(outcome.kind, Outcome::Stored);
    EXPECT_TRUE(bench.prompter.shown().isEmpty());
    EXPECT_TRUE(bench.read(QStringLiteral("re01")).endsWith("2,1,2,0,3,4,1\r\n"));
    // The schedule journal has nothing for player 3 against player 4, so the replay has to derive
    // both players' schedule entries from the result line.
    EXPECT_FALSE(bench.read(QStringLiteral("sk01")).contains("3,4,"));
    auto reopened = replayed(bench);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->data().matches.value(1, MatchTable::GamesWonB, 2), 2);
    // Opponent and points come back for player 4 even though no schedule line was ever written for
    // that match.
    EXPECT_EQ(reopened->data().schedule.opponent(1, 4), 3);
    EXPECT_EQ(reopened->data().schedule.matchPoints(1, 4), 3);
}

// Deletion goes through refusal, a declined question and an accepted one on the same bench, in
// that order, so the first two also show that the result survives them.
TEST(ResultsEntryFlow, DeletingAResultAsksSavesAndDropsTheJournals)
{
    EntryBench bench;
    // Two tables have results so that the second can show that deletion is limited to one table.
    // Players 1 and 2 both count as dropped in round 1.
    ASSERT_TRUE(bench.start({6, 0, [](TournamentData &d) {
                                 MatchResult::store(d, 1, 1, {2, 0, 0});
                                 MatchResult::store(d, 1, 2, {1, 2, 0});
                                 d.players[1].status = 1;
                                 d.players[2].status = 1;
                             }}));
    // The results were placed directly in the data, so no journals exist yet. These two are made
    // by hand just to be deleted, and their content is not compared.
    for (const char *stem : {"re01", "sk01"}) {
        QFile journal(bench.file(QString::fromLatin1(stem)));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("1,2,0,0\r\n");
    }
    // Out of range, or a correction of an earlier round: a beep and nothing asked.
    EXPECT_EQ(bench.flow->deleteResult(4, false).kind, ResultsEntryFlow::Deletion::Refused);
    EXPECT_EQ(bench.flow->deleteResult(1, true).kind, ResultsEntryFlow::Deletion::Refused);
    EXPECT_EQ(bench.prompter.beeps(), 2);
    bench.prompter.expect(1115, Answer::Cancel);
    EXPECT_EQ(bench.flow->deleteResult(1, false).kind, ResultsEntryFlow::Deletion::Declined);
    EXPECT_EQ(bench.items(1, 1), QList<int>({2, 0, 0}));
    // Enter on the question keeps the result.
    EXPECT_EQ(bench.prompter.shown().last().defaultAnswer, std::optional(Answer::Cancel));
    // Both players dropped this round: only A is offered back; the deletion
    // runs under the hourglass pointer.
    const int busyBefore = bench.prompter.busyTimes();
    // The order matters: first the question about the deletion, then the offer to take back a
    // drop. A third question for player 2 would have no answer waiting.
    bench.prompter.expect(1115, Answer::Ok).expect(512, Answer::Ok);
    const ResultsEntryFlow::Deletion deletion = bench.flow->deleteResult(1, false);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_GT(bench.prompter.busyTimes(), busyBefore);
    // Back to zero, so each switch to the busy pointer was matched by a switch back.
    EXPECT_EQ(bench.prompter.busyDepth(), 0);
    EXPECT_EQ(deletion.kind, ResultsEntryFlow::Deletion::Deleted);
    EXPECT_TRUE(deletion.dropUndoneA);
    EXPECT_FALSE(deletion.dropUndoneB);
    EXPECT_EQ(bench.prompter.shown().last().text, QStringLiteral("Player 01") + bench.catalogue.message(512));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("sk01"))));
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    const TournamentData &d = reloaded->data();
    EXPECT_FALSE(d.matches.hasResult(1, 1));
    // The schedule loses the pairing's entry too: opponent 0 for player 1 goes with the missing
    // result.
    EXPECT_EQ(d.schedule.opponent(1, 1), 0);
    EXPECT_EQ(d.matches.value(1, 5, 2), 2);
    // Player 1's drop was taken back on disk as well, while player 2, who was not offered, keeps
    // status 1.
    EXPECT_EQ(d.players[1].status, 0);
    EXPECT_EQ(d.players[2].status, 1);
}

// A scanned drop is refused with a message for entrants who are already out, and otherwise asks
// for confirmation before it saves. Players and teams have their own messages for the same three
// reasons.
TEST(ResultsEntryFlow, ScannedDropAsksOnceAndReportsEarlierDrops)
{
    struct Case
    {
        const char *name;
        int teamSize;
        // One number carries three meanings: a round number for a drop, MissedCut for the cut and
        // 99 for a deleted entrant.
        int status; // the entrant's status before the scan
        int message;
        // Only the drops add something, the round they were made in: status 2 gives a message
        // ending in 2.
        QString extra; // after the message text
    };
    const Case refused[] = {
        {"player dropped after round 2", 0, 2, 1521, QStringLiteral("2")},
        {"player who missed the cut", 0, PlayerStatus::MissedCut, 1617, QString()},
        {"player deleted", 0, 99, 370, QString()},
        {"team dropped after round 2", 2, 2, 1618, QStringLiteral("2")},
        {"team that missed the cut", 2, PlayerStatus::MissedCut, 1619, QString()},
        {"team deleted", 2, 99, 1620, QString()},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        EntryBench bench;
        ASSERT_TRUE(bench.start({4, c.teamSize, [&c](TournamentData &d) {
                                     if (c.teamSize > 0)
                                         d.teams[2].status = c.status;
                                     else
                                         d.players[2].status = c.status;
                                 }}));
        const QByteArray players = bench.read(QStringLiteral("delt.dat"));
        // No question is queued besides the message, so a refusal that still went on to ask would
        // be noticed.
        bench.prompter.expect(c.message);
        bench.flow->dropByScan(2);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.prompter.shown().first().text, bench.catalogue.message(c.message) + c.extra);
        EXPECT_EQ(bench.read(QStringLiteral("delt.dat")), players);
    }

    // A player asked about by name and number: Cancel changes nothing, OK drops and saves.
    EntryBench bench;
    ASSERT_TRUE(bench.start({6, 0, {}}));
    // Read again for this bench; the copy in the loop above belongs to other folders.
    const QByteArray players = bench.read(QStringLiteral("delt.dat"));
    bench.flow->dropByScan(45); // no such player: nothing asked
    bench.prompter.expect(0, Answer::Cancel);
    bench.flow->dropByScan(5);
    EXPECT_EQ(bench.data().players[5].status, 0);
    EXPECT_EQ(bench.read(QStringLiteral("delt.dat")), players);
    bench.prompter.expect(0, Answer::Ok);
    bench.flow->dropByScan(5);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.prompter.shown().last().text, QStringLiteral("Player 05 5"));
    EXPECT_EQ(bench.prompter.shown().last().title, QStringLiteral("Drop player"));
    EXPECT_EQ(bench.prompter.busyDepth(), 0);
    // Dropped in round 1, so the saved status is 1. Opening a new session shows that the drop was
    // written without leaving any window.
    EXPECT_EQ(bench.open()->data().players[5].status, 1);

    // A team takes its active players along.
    EntryBench team;
    // Team 2 consists of players 3 and 4, and player 4 is already deleted. Only player 3 may get
    // the drop's status; overwriting the 99 would turn a deleted player into a dropped one.
    ASSERT_TRUE(team.start({4, 2, [](TournamentData &d) { d.players[4].status = 99; }}));
    team.prompter.expect(0, Answer::Ok);
    team.flow->dropByScan(2);
    EXPECT_EQ(team.prompter.shown().last().title, QStringLiteral("Drop Team"));
    auto reloaded = team.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().teams[2].status, 1);
    EXPECT_EQ(reloaded->data().players[3].status, 1);
    EXPECT_EQ(reloaded->data().players[4].status, 99);
}

TEST(ResultsEntryFlow, ScanThatIsNoSlipIsReported)
{
    EntryBench bench;
    ASSERT_TRUE(bench.start({6, 0, {}}));
    // Two messages are queued, one for each of the two unreadable scans; the valid one has to stay
    // silent.
    bench.prompter.expect(383).expect(383);
    EXPECT_FALSE(bench.flow->readScan(QStringLiteral("1")));
    EXPECT_FALSE(bench.flow->readScan(QStringLiteral("*112*")));
    // The first digit is the code and the rest is the number: 1101 gives code 1 and number 101.
    const std::optional<ScannerCode> slip = bench.flow->readScan(QStringLiteral("1101"));
    ASSERT_TRUE(slip);
    EXPECT_EQ(slip->code, 1);
    EXPECT_EQ(slip->number, 101);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

// Codes 1 to 8 stand for ready-made scores that depend on team size and scoring. Comparing them as
// one string shows a whole scoring at a glance, and a failure prints the full row.
TEST(ResultsEntryFlow, ResultCodesAndHotKeysFollowTheScoring)
{
    struct Case
    {
        const char *name;
        int teamSize;
        std::function<void(TournamentData &)> setup;
        QString codes;   // codes 1..8: "a-b" ("a-b/d" with the draws box set), "." nothing
        QString hotKeys; // digits 1..8 that are hot keys
    };
    const auto plain = [](TournamentData &) {};
    const auto alternate = [](TournamentData &d) { d.header.alternateScoring = 1; };
    const auto national = [](TournamentData &d) { d.roundStatus.nationalTeamFormat = 1; };
    // A code may exist without being a hot key: in the national format 7 and 8 still give 1-0 and
    // 0-1 but are not hot keys. A team of two has nothing for 2 and 3, as its scores from those
    // codes are left out.
    const Case cases[] = {
        {"individual", 0, plain, QStringLiteral("2-0/0 2-1/0 1-2/0 0-2/0 1-1 0-0/99 1-0 0-1"),
         QStringLiteral("12345678")},
        {"alternate scoring", 0, alternate, QStringLiteral("3-0/0 2-0/0 0-2/0 0-3/0 1-1/0 . . ."),
         QStringLiteral("12345")},
        {"team of two", 2, plain, QStringLiteral("2-0/0 . . 0-2/0 1-1 0-0/99 1-0 0-1"), QStringLiteral("145678")},
        {"team of three", 3, plain, QStringLiteral("3-0/0 2-1/0 1-2/0 0-3/0 1-1 0-0/99 1-0 0-1"),
         QStringLiteral("12345678")},
        {"team of three, national format", 3, national, QStringLiteral("3-0/0 2-1/0 1-2/0 0-3/0 1-1 0-0/99 1-0 0-1"),
         QStringLiteral("123456")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EntryBench bench;
        ASSERT_TRUE(bench.start({4, c.teamSize, c.setup}));
        QStringList codes;
        QString hotKeys;
        for (int code = 1; code <= 8; ++code) {
            const std::optional<ResultsEntryFlow::CodeScores> s = bench.flow->scoresForCode(code);
            // A negative drawn means that the code leaves the draws box alone, shown without a
            // slash: 1-1 in normal scoring, but 1-1/0 in alternate scoring, where the box is set
            // to 0.
            codes << (!s ? QStringLiteral(".")
                         : QStringLiteral("%1-%2").arg(s->a).arg(s->b) +
                               (s->drawn >= 0 ? QStringLiteral("/%1").arg(s->drawn) : QString()));
            if (bench.flow->isHotKey(code))
                hotKeys += QString::number(code);
        }
        EXPECT_EQ(codes.join(QLatin1Char(' ')), c.codes);
        EXPECT_EQ(hotKeys, c.hotKeys);
        // Codes just outside 1 to 8 give nothing, so a caller may pass any digit without checking
        // it first.
        EXPECT_FALSE(bench.flow->scoresForCode(0));
        EXPECT_FALSE(bench.flow->scoresForCode(9));
    }
}

// The check runs while scores are being typed and gives one of three answers. Unchecked is not the
// same as Valid: a 7 is left for the check on Enter.
TEST(ResultsEntryFlow, TypedScoresAreFlaggedByTheScoring)
{
    using Check = ResultsEntryFlow::ScoreCheck;
    struct Case
    {
        const char *name;
        int teamSize;
        std::function<void(TournamentHeader &)> setup;
        bool firstBox;
        // value is the score in the box just typed and other is the one in the opposite box;
        // firstBox tells which side value belongs to.
        int value, other;
        Check check;
    };
    const auto plain = [](TournamentHeader &) {};
    // With 3 for a win, 1 for a draw and 0 for a loss, both sides share the same draws, so their
    // points differ by a multiple of 3. 2 and 2 fits two draws; 2 and 1 differ by 1 and cannot
    // occur.
    const auto own310 = [](TournamentHeader &h) {
        h.matchPointSystem = 0;
        h.gameWinPoints = 3;
        h.gameDrawPoints = 1;
        h.gameLossPoints = 0;
    };
    // Leaves the game points as the bench made them. The check is then a plain upper limit: 20
    // passes and 21 is flagged.
    const auto ownFree = [](TournamentHeader &h) { h.matchPointSystem = 0; };
    // Team size matters as well as the scoring: 3 is too many games for an individual match but
    // valid for a team of three. B's 1 against 3 is valid for a team of two, while 1 against 3
    // between individuals is flagged.
    const Case cases[] = {
        {"match points: 2 against 0", 0, plain, true, 2, 0, Check::Valid},
        {"match points: 2 against 2", 0, plain, false, 2, 2, Check::Flagged},
        {"match points: 1 against 3", 0, plain, true, 1, 3, Check::Flagged},
        {"match points: 3 games", 0, plain, true, 3, 0, Check::Flagged},
        {"match points: the double loss is checked on Enter", 0, plain, true, 7, 2, Check::Unchecked},
        {"team of three: 3 against 0", 3, plain, true, 3, 0, Check::Valid},
        {"team of two: B's 1 against 3", 2, plain, false, 1, 3, Check::Valid},
        {"game points 3/1/0: 2 and 2", 0, own310, false, 2, 2, Check::Valid},
        {"game points 3/1/0: 2 and 1", 0, own310, false, 2, 1, Check::Flagged},
        {"game points 3/1/0: 1 and 2, typed last", 0, own310, true, 1, 2, Check::Flagged},
        {"own points: 20", 0, ownFree, true, 20, 0, Check::Valid},
        {"own points: 21", 0, ownFree, true, 21, 0, Check::Flagged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EntryBench bench;
        ASSERT_TRUE(bench.start({4, c.teamSize, [&c](TournamentData &d) { c.setup(d.header); }}));
        EXPECT_EQ(bench.flow->checkTypedScore(c.firstBox, c.value, c.other), c.check);
    }
    // The national format turns the typing check off as a whole, so callers have to ask this
    // first.
    EntryBench national;
    ASSERT_TRUE(national.start({4, 2, [](TournamentData &d) { d.roundStatus.nationalTeamFormat = 1; }}));
    EXPECT_FALSE(national.flow->checksTypedScores());
}

TEST(ResultsEntryFlow, LeavingAsksAboutUnenteredScoresAndTheCloseBoxSavesNoPlayers)
{
    EntryBench bench;
    ASSERT_TRUE(bench.start({4, 0, {}}));
    // The two answers are used in the order queued: Cancel keeps the window open and OK lets it
    // go. Both questions beep.
    bench.prompter.expect(709, Answer::Cancel).expect(709, Answer::Ok);
    EXPECT_FALSE(bench.flow->steps().confirmLeavingUnentered());
    EXPECT_TRUE(bench.flow->steps().confirmLeavingUnentered());
    EXPECT_EQ(bench.prompter.beeps(), 2);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());

    // The close box: the round is saved, the players are not.
    ASSERT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Stored);
    // Changed behind the flow's back and not saved, so the name works as a marker: it appears in
    // delt.dat only when the players are written.
    bench.session->mutableData().players[1].displayName = QStringLiteral("Changed in memory");
    bench.flow->steps().leaveByCloseBox();
    EXPECT_FALSE(bench.read(QStringLiteral("delt.dat")).contains("Changed in memory"));
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().matches.value(1, 4, 1), 2);
    // Save and Exit of the next result saves them.
    ASSERT_EQ(bench.flow->enterResult(entry(2, 2, 0)).kind, Outcome::Stored);
    // Leaving this way does write the players, so the marker from above arrives on disk now.
    bench.flow->steps().leave();
    EXPECT_TRUE(bench.read(QStringLiteral("delt.dat")).contains("Changed in memory"));
    EXPECT_EQ(bench.prompter.busyDepth(), 0);
}

// After a save left unfinished the close box's save of a result entered is
// refused and told once; while the tournament closes, which the refusal
// asked for, it is neither tried nor told again.
TEST(ResultsEntryFlow, TheCloseBoxAfterAnUnfinishedSaveTellsItOnlyOutsideClosing)
{
    // The returned value follows the flag: outside closing the refused save keeps the window open,
    // and during closing the window may go although the result could not be saved.
    for (const bool closingTournament : {false, true}) {
        SCOPED_TRACE(closingTournament);
        EntryBench bench;
        ASSERT_TRUE(bench.start({4, 0, {}}));
        ASSERT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Stored);
        int renames = 0;
        AtomicFileWriter::setStepSeam([&renames](AtomicFileWriter::Step step, const QString &) {
            // The first two renames succeed and all from the third on fail, so the save stops
            // after it has begun to replace files. A failure on the first rename would leave
            // nothing half done.
            return step == AtomicFileWriter::Step::Rename && ++renames >= 3 ? EIO : 0;
        });
        {
            ChangeTransaction change(*bench.session);
            (void)change.save({ChangeTransaction::File::Players, ChangeTransaction::File::RoundStatus});
        }
        // Cleared before the close box is used, so the refusal below comes from the unfinished
        // save and not from the hook.
        AtomicFileWriter::setStepSeam({});
        // If the save had failed cleanly or gone through, the rest would test nothing, so the case
        // stops here.
        ASSERT_TRUE(bench.session->hasUnfinishedSave());
        bench.session->requests().closingTournament = closingTournament;
        if (!closingTournament)
            bench.prompter.expect(0);
        EXPECT_EQ(bench.flow->steps().leaveByCloseBox(), closingTournament);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.prompter.shown().size(), closingTournament ? 0 : 1);
        bench.session->requests().closingTournament = false;
    }
}

// A window that changed nothing writes nothing: Save and Exit and the close
// box, with no result entered since the last save and the round counted,
// leave without a write (a folder that takes none refuses nothing); with a
// result entered they save the round.
TEST(ResultsEntryFlow, LeavingWithNothingEnteredWritesNothing)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Save and Exit");
        EntryBench bench;
        ASSERT_TRUE(bench.start({4, 0, {}}));
        ResultEntrySteps &steps = bench.flow->steps();
        (void)steps.replayJournals();
        // Taken after the replay, so whatever that wrote belongs to the starting state.
        const QMap<QString, QByteArray> files = folderSnapshot(bench.folders.dataFolder());
        int writes = 0;
        AtomicFileWriter::setStepSeam([&writes](AtomicFileWriter::Step step, const QString &) {
            // Creating, renaming and removing are the steps that alter the folder. They are
            // counted as well as refused, so an attempt would show up even if its failure were
            // swallowed.
            const bool changes = step == AtomicFileWriter::Step::Create || step == AtomicFileWriter::Step::Rename ||
                                 step == AtomicFileWriter::Step::Remove;
            writes += changes ? 1 : 0;
            return changes ? EROFS : 0;
        });
        EXPECT_TRUE(closeBox ? steps.leaveByCloseBox() : steps.leave());
        AtomicFileWriter::setStepSeam({});
        EXPECT_EQ(writes, 0);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_TRUE(folderSnapshot(bench.folders.dataFolder()) == files);

        ASSERT_EQ(bench.flow->enterResult(entry(1, 2, 0)).kind, Outcome::Stored);
        EXPECT_TRUE(closeBox ? steps.leaveByCloseBox() : steps.leave());
        LoadOptions reading;
        // Reading must not change the folder, since a snapshot is taken right after it and
        // compared.
        reading.writeBack = false;
        // Loads the files directly instead of opening another session, so nothing but the save
        // itself can have put the result there.
        const Result<TournamentData> saved = bench.session->files().loadAll(
            bench.session->data().dataFolder, bench.session->data().tournamentCode, reading);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->matches.value(1, 4, 1), 2);
        // Saved once, the round is not written again.
        const QMap<QString, QByteArray> leftWith = folderSnapshot(bench.folders.dataFolder());
        // Leaving twice is allowed: with nothing new entered, the second call succeeds and the
        // folder stays the same byte for byte.
        EXPECT_TRUE(closeBox ? steps.leaveByCloseBox() : steps.leave());
        EXPECT_TRUE(folderSnapshot(bench.folders.dataFolder()) == leftWith);
    }
}

} // namespace
} // namespace scv
