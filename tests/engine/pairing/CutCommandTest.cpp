// The Cut command on real tournament folders: its refusals, the number it
// asks for, who misses the cut and which cut each player missed, two
// successive cuts with the later one cancelled and widened, the unfinished
// round that goes only once a cut is named, and the cut by pod standings.

#include "pairing/CutCommand.h"

#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "session/RoundBookkeeping.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Answer = Questions::Answer;
using Outcome = CutCommand::Outcome;

// Twelve players of a six-round Swiss; in every completed round players
// 2t-1 and 2t meet at table t and the first wins 2-0, so the odd numbers
// lead in number order, then the even ones.
struct CutBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;

    bool start(int completed, const std::function<void(TournamentData &)> &adjust = {})
    {
        TournamentData d = roundOneWonByFirstSeats(12, 6);
        for (int r = 2; r <= completed; ++r)
            pairAndPlay(d, r);
        d.roundStatus.currentRound = completed;
        d.roundStatus.roundsCompleted = completed;
        d.header.rounds = 6;
        if (adjust)
            adjust(d);
        if (!writeTournament(d, QStringLiteral("RE01")))
            return false;
        if (d.pods.count() > 0 && !TournamentFiles(context.codec).savePods(d))
            return false;
        session = open();
        return session != nullptr;
    }
    // Pairs the active players of round r in number order and lets the
    // first of each pair win.
    static void pairAndPlay(TournamentData &d, int r, bool play = true)
    {
        QList<int> active;
        for (int p = 1; p <= d.playerCount(); ++p)
            if (d.players[p].status == PlayerStatus::Active)
                active.append(p);
        for (int t = 1; 2 * t <= active.size(); ++t) {
            d.matches.setValue(r, MatchTable::TableUsed, t, t);
            d.matches.setValue(r, MatchTable::PlayerA, t, active[2 * t - 2]);
            d.matches.setValue(r, MatchTable::PlayerB, t, active[2 * t - 1]);
            d.schedule.setOpponent(r, active[2 * t - 2], active[2 * t - 1]);
            d.schedule.setOpponent(r, active[2 * t - 1], active[2 * t - 2]);
            if (play)
                MatchResult::store(d, r, t, {2, 0, 0});
        }
    }
    Outcome cut(const QString &qualifiers)
    {
        prompter.expectInput(128, qualifiers).expect(136);
        CutCommand command(*session, prompter, catalogue);
        return command.run();
    }
    QList<int> withStatus(int status) const
    {
        QList<int> players;
        for (int p = 1; p <= session->data().playerCount(); ++p)
            if (session->data().players[p].status == status)
                players.append(p);
        return players;
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

TEST(CutCommand, RefusalsChangeNothing)
{
    struct Case
    {
        const char *name;
        int completed;
        int message;
    };
    const Case cases[] = {{"one round completed", 1, 64}, {"all rounds completed", 6, 92}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CutBench bench;
        ASSERT_TRUE(bench.start(std::min(c.completed, 3), [&](TournamentData &d) {
            d.roundStatus.roundsCompleted = c.completed;
            d.roundStatus.currentRound = c.completed;
        }));
        bench.prompter.expect(c.message);
        CutCommand command(*bench.session, bench.prompter, bench.catalogue);
        EXPECT_EQ(command.run(), Outcome::Refused);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.withStatus(PlayerStatus::MissedCut), QList<int>());
    }
}

// The cut's files were written one by one with their failures dropped: on a
// full disk the players could miss the cut on disk while the header said
// there was none. Now they are one unit; a failure is shown with the
// system's reason and leaves the records and files as they were.
TEST(CutCommand, AFailedSaveIsShownAndChangesNothing)
{
    for (const char *stem : {"delt.dat", "fast.dat", "rund.dat"}) {
        SCOPED_TRACE(stem);
        CutBench bench;
        ASSERT_TRUE(bench.start(3));
        const QMap<QString, QByteArray> before = folderSnapshot(bench.folders.dataFolder());
        bench.prompter.expectInput(128, QStringLiteral("4")).expect(0);
        AtomicFileWriter::setStepSeam([stem](AtomicFileWriter::Step step, const QString &path) {
            return step == AtomicFileWriter::Step::Write &&
                           QFileInfo(path).fileName().mid(4).startsWith(QLatin1String(stem))
                       ? ENOSPC
                       : 0;
        });
        CutCommand command(*bench.session, bench.prompter, bench.catalogue);
        const Outcome outcome = command.run();
        AtomicFileWriter::setStepSeam({});
        EXPECT_EQ(outcome, Outcome::Failed);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_TRUE(bench.prompter.shown().last().text.startsWith(qt_error_string(ENOSPC)));
        EXPECT_EQ(bench.withStatus(PlayerStatus::MissedCut), QList<int>());
        EXPECT_EQ(bench.session->data().header.cutSize, 0);
        EXPECT_EQ(folderSnapshot(bench.folders.dataFolder()), before);
    }
}

TEST(CutCommand, CutKeepsTheBestAndRecordsTheCut)
{
    CutBench bench;
    ASSERT_TRUE(bench.start(3));
    // Letters, nothing below 1 or above the active players: asked again.
    bench.prompter.expectInput(128, QStringLiteral("eight")).expect(130);
    bench.prompter.expectInput(128, QStringLiteral("0")).expect(129);
    bench.prompter.expectInput(128, QStringLiteral("13")).expect(129);
    bench.prompter.expectInput(128, QStringLiteral("4")).expect(136);
    CutCommand command(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_EQ(command.run(), Outcome::Cut);
    EXPECT_TRUE(command.showTiebreakerOptions());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active), QList<int>({1, 3, 5, 7}));
    EXPECT_EQ(bench.withStatus(PlayerStatus::MissedCut).size(), 8);
    EXPECT_EQ(CutCommand::cutRoundOf(*bench.session, 9, false), 3);
    EXPECT_EQ(CutCommand::cutRoundOf(*bench.session, 1, false), 0);

    // On disk: the statuses, the size in the header and the round in the round status.
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().header.cutSize, 4);
    EXPECT_EQ(reloaded->data().roundStatus.cutRound, 3);
    EXPECT_EQ(reloaded->data().players[9].status, PlayerStatus::MissedCut);
    EXPECT_EQ(CutCommand::cutRoundOf(*reloaded, 9, false), 3);
    QFile log(reloaded->data().files.log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("\"Cut with 4 players performed after round 3 "));
}

TEST(CutCommand, TwoCutsCancelledAndWidenedOneAtATime)
{
    CutBench bench;
    ASSERT_TRUE(bench.start(2));
    ASSERT_EQ(bench.cut(QStringLiteral("6")), Outcome::Cut);
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active), QList<int>({1, 3, 5, 7, 9, 11}));

    // Round 3 among the six: 1, 5 and 9 win.
    TournamentData &d = bench.session->mutableData();
    CutBench::pairAndPlay(d, 3);
    bench.session->bookkeeping().updateRoundStatus();
    ASSERT_EQ(d.roundStatus.roundsCompleted, 3);
    ASSERT_EQ(bench.cut(QStringLiteral("3")), Outcome::Cut);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active), QList<int>({1, 5, 9}));
    EXPECT_EQ(CutCommand::cutRoundOf(*bench.session, 3, false), 3);
    EXPECT_EQ(CutCommand::cutRoundOf(*bench.session, 2, false), 2);

    // Widening the cut after round 3 to 4 ranks only its own players again
    // (3 is the best of them); the players of the cut after round 2 stay out.
    bench.prompter.expect(124, Answer::No);
    ASSERT_EQ(bench.cut(QStringLiteral("4")), Outcome::Cut);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active), QList<int>({1, 3, 5, 9}));
    for (const int p : {2, 4, 6, 8, 10, 12})
        EXPECT_EQ(CutCommand::cutRoundOf(*bench.session, p, false), 2) << p;
    EXPECT_EQ(d.header.cutSize, 4);

    // Cancelling the cut after round 3 (and naming none) brings back only its players.
    bench.prompter.expect(124, Answer::Yes);
    bench.prompter.expectInput(128, std::nullopt);
    CutCommand cancel(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_EQ(cancel.run(), Outcome::Abandoned);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active), QList<int>({1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(bench.withStatus(PlayerStatus::MissedCut), QList<int>({2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(d.header.cutSize, 0);
    EXPECT_EQ(d.roundStatus.cutRound, 0);
    QFile log(d.files.log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("\"Cut canceled after round 3 "));
}

TEST(CutCommand, WideningAnEarlierCutIsRefused)
{
    CutBench bench;
    ASSERT_TRUE(bench.start(2));
    ASSERT_EQ(bench.cut(QStringLiteral("6")), Outcome::Cut);
    TournamentData &d = bench.session->mutableData();
    CutBench::pairAndPlay(d, 3);
    bench.session->bookkeeping().updateRoundStatus();
    bench.prompter.reset();
    // More qualifiers than the cut after round 2: message 131, asked again;
    // the same six again cut nobody and record the cut after round 3.
    bench.prompter.expectInput(128, QStringLiteral("8")).expect(131);
    ASSERT_EQ(bench.cut(QStringLiteral("6")), Outcome::Cut);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.prompter.shown().at(1).text, bench.catalogue.message(131) + QStringLiteral("2"));
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active).size(), 6);
    EXPECT_EQ(d.roundStatus.cutRound, 3);
}

TEST(CutCommand, UnfinishedRoundGoesOnlyWithANamedCut)
{
    CutBench bench;
    ASSERT_TRUE(bench.start(3, [](TournamentData &d) {
        CutBench::pairAndPlay(d, 4, false);
        d.roundStatus.currentRound = 4;
    }));
    ASSERT_TRUE(bench.session->data().matches.value(4, MatchTable::TableUsed, 1) > 0);
    // The organiser agrees to lose round 4 but names no cut: round 4 stays.
    bench.prompter.expect(118, Answer::Ok).expectInput(128, std::nullopt);
    CutCommand first(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_EQ(first.run(), Outcome::Abandoned);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.session->data().roundStatus.currentRound, 4);
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("kold.dat"))));

    bench.prompter.reset();
    bench.prompter.expect(118, Answer::Ok).expectInput(128, QStringLiteral("6")).expect(123).expect(136);
    CutCommand second(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_EQ(second.run(), Outcome::Cut);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.session->data().roundStatus.currentRound, 3);
    EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("kold.dat"))));
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active).size(), 6);
}

TEST(CutCommand, PodStandingsTakeEachPodsBestInTurn)
{
    CutBench bench;
    // Three pods of four: pod 1 holds 1, 2, 3, 4; pod 2 5..8; pod 3 9..12.
    ASSERT_TRUE(bench.start(3, [](TournamentData &d) {
        d.roundStatus.draftPods = 1;
        d.pods.reset(3);
        for (int pod = 1; pod <= 3; ++pod) {
            d.pods.setItem(pod, PodTable::SeatedCount, 4);
            for (int s = 1; s <= 4; ++s) {
                d.pods.setItem(pod, PodTable::FirstSeat + s - 1, 4 * (pod - 1) + s);
                d.players[4 * (pod - 1) + s].podNumber = pod;
            }
        }
        d.roundStatus.podCount = 3;
    }));
    bench.prompter.expectInput(135, QStringLiteral("5")).expect(1477, Answer::No).expect(1478).expect(136);
    CutCommand command(*bench.session, bench.prompter, bench.catalogue);
    EXPECT_EQ(command.run(), Outcome::Cut);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    // The three pod winners (1, 5, 9), then the runners-up of pods 1 and 2 (3, 7).
    EXPECT_EQ(bench.withStatus(PlayerStatus::Active), QList<int>({1, 3, 5, 7, 9}));
    EXPECT_EQ(bench.session->data().header.cutSize, 5);
}

} // namespace
} // namespace scv
