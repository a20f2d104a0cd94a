// The two-role results flow without a window, on real tournament folders:
// the point system, the packing, refused scores, replacing and correcting a
// result, drops, and the journals of an interrupted round.

#include "results/TwoRoleResultsFlow.h"

#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "session/TournamentSession.h"
#include "support/FullDisk.h"
#include "support/ResultsBench.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace scv {
namespace {

using Outcome = TwoRoleResultsFlow::Outcome;
using Box = TwoRoleResultsFlow::Box;
using Answer = Questions::Answer;

struct TwoRoleBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;
    std::unique_ptr<TwoRoleResultsFlow> flow;

    bool start(const std::function<void(TournamentData &)> &adjust = {})
    {
        if (!writeEvent({4, 0, [&](TournamentData &d) {
                             d.header.twoRoleScoring = 1;
                             d.header.byePoints = 4;
                             if (adjust)
                                 adjust(d);
                         }}))
            return false;
        session = open();
        if (!session)
            return false;
        flow = std::make_unique<TwoRoleResultsFlow>(*session, prompter, catalogue);
        return true;
    }
    const TournamentData &data() const { return session->data(); }
    QList<int> items(int round, int index) const
    {
        const MatchTable &t = data().matches;
        return {t.value(round, 4, index), t.value(round, 5, index), t.value(round, 6, index)};
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

TwoRoleResultsFlow::Entry entry(int index, int a1, int a2, int b1, int b2, int round = 1)
{
    TwoRoleResultsFlow::Entry e;
    e.round = round;
    e.index = index;
    e.a1 = a1;
    e.a2 = a2;
    e.b1 = b1;
    e.b2 = b2;
    return e;
}

TEST(TwoRoleResultsFlow, ScoresArePackedAndPointsFollowTheGames)
{
    struct Case
    {
        const char *name;
        int a1, a2, b1, b2;
        QList<int> items;
        QList<int> points;
        const char *line;
    };
    const Case cases[] = {
        {"both games won", 10, 10, 4, 6, {10, 10, 406}, {6, 0}, "  1 20-10 6-0"},
        {"a game each, B's higher sum", 10, 3, 4, 10, {10, 3, 410}, {2, 4}, "  1 13-14 2-4"},
        {"a game each, equal sums", 10, 5, 5, 10, {10, 5, 510}, {3, 3}, "  1 15-15 3-3"},
        {"no 10 at all", 4, 2, 3, 2, {4, 2, 302}, {4, 2}, "  1  6- 5 4-2"},
        {"double loss", 77, 0, 0, 0, {77, 0, 0}, {0, 0}, "  1  D*L  0-0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TwoRoleBench bench;
        ASSERT_TRUE(bench.start());
        const Outcome outcome = bench.flow->enter(entry(1, c.a1, c.a2, c.b1, c.b2));
        EXPECT_EQ(outcome.kind, Outcome::Stored);
        EXPECT_EQ(bench.items(1, 1), c.items);
        EXPECT_EQ(QList<int>({bench.data().schedule.matchPoints(1, 1), bench.data().schedule.matchPoints(1, 2)}),
                  c.points);
        EXPECT_FALSE(MatchResult::isOutstanding(bench.data().matches, 1, 1));
        EXPECT_EQ(bench.flow->scoreLine(1, 1, 1), QString::fromLatin1(c.line));
        EXPECT_EQ(bench.read(QStringLiteral("re01")),
                  QStringLiteral("1,%1,%2,%3,1,2,1\r\n").arg(c.items[0]).arg(c.items[1]).arg(c.items[2]).toLatin1());
    }
}

TEST(TwoRoleResultsFlow, RefusedScoresStoreNothing)
{
    struct Case
    {
        const char *name;
        int a1, a2, b1, b2;
    };
    const Case cases[] = {
        {"a 7", 7, 0, 10, 10},           {"an 11", 11, 0, 10, 4},
        {"10 against 10", 10, 4, 10, 6}, {"77 in another box", 10, 77, 4, 6},
        {"77 with scores", 77, 3, 0, 0}, {"four zeros", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TwoRoleBench bench;
        ASSERT_TRUE(bench.start());
        EXPECT_EQ(bench.flow->enter(entry(1, c.a1, c.a2, c.b1, c.b2)).kind, Outcome::Refused);
        EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
        EXPECT_EQ(bench.prompter.beeps(), 1);
    }
    EXPECT_TRUE(TwoRoleResultsFlow::isValidScore(Box::A1, 77, 0));
    EXPECT_FALSE(TwoRoleResultsFlow::isValidScore(Box::B1, 77, 0));
    EXPECT_TRUE(TwoRoleResultsFlow::isValidScore(Box::B2, std::nullopt, 10));
    EXPECT_FALSE(TwoRoleResultsFlow::isValidScore(Box::B2, 10, 10));
    EXPECT_FALSE(TwoRoleResultsFlow::isValidScore(Box::A2, -1, 0));
}

TEST(TwoRoleResultsFlow, ReplacingAsksAndDropsFollowTheBoxes)
{
    TwoRoleBench bench;
    ASSERT_TRUE(bench.start());
    TwoRoleResultsFlow::Entry first = entry(1, 10, 10, 4, 6);
    first.dropA = true;
    ASSERT_EQ(bench.flow->enter(first).kind, Outcome::Stored);
    EXPECT_EQ(bench.data().players[1].status, 1);
    EXPECT_EQ(bench.open()->data().players[1].status, 1);
    bench.prompter.expect(255, Answer::Cancel);
    EXPECT_EQ(bench.flow->enter(entry(1, 4, 6, 10, 10)).kind, Outcome::Declined);
    EXPECT_EQ(bench.items(1, 1), QList<int>({10, 10, 406}));
    // Re-entered with the box unchecked: the drop of this round is taken back.
    bench.prompter.expect(255, Answer::Ok);
    const Outcome outcome = bench.flow->enter(entry(1, 4, 6, 10, 10));
    EXPECT_EQ(outcome.kind, Outcome::Stored);
    EXPECT_TRUE(outcome.replaced);
    EXPECT_EQ(bench.items(1, 1), QList<int>({4, 6, 1010}));
    EXPECT_EQ(bench.data().players[1].status, 0);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());

    bench.prompter.expect(1115, Answer::Ok);
    EXPECT_EQ(bench.flow->deleteResult(1, false), TwoRoleResultsFlow::Deletion::Deleted);
    EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
}

TEST(TwoRoleResultsFlow, LastResultLeavesUnlessADropHoldsTheWindow)
{
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "with a drop" : "without");
        TwoRoleBench bench;
        ASSERT_TRUE(bench.start());
        TwoRoleResultsFlow::Entry e = entry(1, 10, 10, 4, 6);
        e.outstandingOnly = true;
        ASSERT_EQ(bench.flow->enter(e).kind, Outcome::Stored);
        e = entry(2, 10, 10, 4, 6);
        e.outstandingOnly = true;
        e.dropB = drop;
        const Outcome last = bench.flow->enter(e);
        EXPECT_EQ(last.kind, Outcome::Stored);
        EXPECT_EQ(last.leaveWindow, !drop);
    }
}

TEST(TwoRoleResultsFlow, CorrectionBeforeTheCutWarnsAndIsLogged)
{
    TwoRoleBench bench;
    ASSERT_TRUE(bench.start([](TournamentData &d) {
        for (int t = 1; t <= 2; ++t)
            MatchResult::store(d, 1, t, {10, 10, 406});
        for (int t = 1; t <= 2; ++t) {
            d.matches.setValue(2, MatchTable::TableUsed, t, t);
            d.matches.setValue(2, MatchTable::PlayerA, t, t);
            d.matches.setValue(2, MatchTable::PlayerB, t, t + 2);
        }
        d.roundStatus.currentRound = 2;
        d.roundStatus.roundsCompleted = 1;
        d.roundStatus.cutRound = 1;
        d.header.cutSize = 4;
    }));
    TwoRoleResultsFlow::Entry correction = entry(2, 4, 6, 10, 10, 1);
    correction.previousRound = true;
    correction.roundText = QStringLiteral("1");
    bench.prompter.expect(727, Answer::Cancel);
    EXPECT_EQ(bench.flow->enter(correction).kind, Outcome::Declined);
    EXPECT_EQ(bench.items(1, 2), QList<int>({10, 10, 406}));
    bench.prompter.expect(727, Answer::Ok);
    EXPECT_EQ(bench.flow->enter(correction).kind, Outcome::Stored);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.prompter.shown().first().text, bench.catalogue.message(727) + bench.catalogue.message(729));
    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->data().matches.value(1, 6, 2), 1010);
    EXPECT_EQ(reloaded->data().schedule.matchPoints(1, 4), 6);
    QFile log(reloaded->data().files.log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("\"Result changed for round 1 table 2 "));
}

// A result that replaces one of the completed round goes into the round's
// journal before the round is saved: with the match file refused it stays
// entered, told as kept in the journal, and the tournament opened again
// holds it; with room the save takes it and leaves no journal.
TEST(TwoRoleResultsFlow, AChangedResultOfTheCompletedRoundIsKeptInItsJournal)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "the match file refused" : "saved");
        TwoRoleBench bench;
        ASSERT_TRUE(bench.start([](TournamentData &d) {
            for (int t = 1; t <= 2; ++t)
                MatchResult::store(d, 1, t, {10, 10, 406});
            d.roundStatus.roundsCompleted = 1;
            d.roundStatus.resultsRound = 1;
        }));
        bench.prompter.expect(255, Answer::Ok);
        if (refused)
            bench.prompter.expect(0);
        Outcome outcome;
        {
            std::optional<FullDiskFor> full;
            if (refused)
                full.emplace(QStringLiteral("kamp"));
            outcome = bench.flow->enter(entry(1, 4, 6, 10, 10));
        }
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(outcome.kind, Outcome::Stored);
        EXPECT_EQ(bench.items(1, 1), QList<int>({4, 6, 1010}));
        if (refused) {
            EXPECT_TRUE(bench.prompter.shown().last().text.startsWith(
                QStringLiteral("The result of table 1 is entered and kept in the round's journal")))
                << qPrintable(bench.prompter.shown().last().text);
        }
        EXPECT_EQ(QFile::exists(bench.file(QStringLiteral("re01"))), refused);
        auto reopened = bench.open();
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->data().matches.value(1, 6, 1), 1010);
        EXPECT_EQ(reopened->data().schedule.matchPoints(1, 3), 6);
    }
}

// A result its journal cannot keep is not entered, whatever else the entry
// saved: told so, gone from the records with the drop it carried (the
// players file as before), so that the next Enter stores it as a first
// result, without the question of a replacement.
TEST(TwoRoleResultsFlow, AResultItsJournalRefusesIsNotEntered)
{
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "with a drop" : "without");
        TwoRoleBench bench;
        ASSERT_TRUE(bench.start());
        const QByteArray players = bench.read(QStringLiteral("delt.dat"));
        TwoRoleResultsFlow::Entry e = entry(1, 10, 10, 4, 6);
        e.dropB = drop;
        bench.prompter.expect(0);
        Outcome outcome;
        {
            const FullDiskFor full(QStringLiteral("re01"));
            outcome = bench.flow->enter(e);
        }
        EXPECT_EQ(outcome.kind, Outcome::NotStored);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.prompter.beeps(), 1);
        const QString told = bench.prompter.shown().constLast().text;
        EXPECT_TRUE(
            told.startsWith(QStringLiteral("The result of table 1 could not be saved and has not been entered")))
            << qPrintable(told);
        EXPECT_EQ(bench.items(1, 1), QList<int>({0, 0, 0}));
        EXPECT_EQ(bench.data().schedule.matchPoints(1, 1), 0);
        EXPECT_EQ(bench.data().players[2].status, 0);
        EXPECT_EQ(bench.read(QStringLiteral("delt.dat")), players);
        EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));

        bench.prompter.reset();
        EXPECT_EQ(bench.flow->enter(e).kind, Outcome::Stored);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.items(1, 1), QList<int>({10, 10, 406}));
        EXPECT_EQ(bench.data().players[2].status, drop ? 1 : 0);
    }
}

TEST(TwoRoleResultsFlow, JournalsBringAnInterruptedRoundBack)
{
    TwoRoleBench bench;
    ASSERT_TRUE(bench.start());
    ASSERT_EQ(bench.flow->enter(entry(2, 10, 3, 4, 10)).kind, Outcome::Stored);
    auto later = bench.open();
    ASSERT_TRUE(later);
    TwoRoleResultsFlow flow(*later, bench.prompter, bench.catalogue);
    EXPECT_EQ(flow.steps().replayJournals(), 1);
    EXPECT_EQ(later->data().matches.value(1, 6, 2), 410);
    EXPECT_EQ(later->data().schedule.matchPoints(1, 3), 2);
    EXPECT_EQ(later->data().schedule.matchPoints(1, 4), 4);
}

} // namespace
} // namespace scv
