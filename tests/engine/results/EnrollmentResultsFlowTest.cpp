// Round 1 of pairing on enrollment without a window, on real tournament
// folders: results that make tables and enroll, a player entered again
// dissolving his earlier table, byes and their refusals, the journals of an
// interrupted round, and "End of round 1".

#include "results/EnrollmentResultsFlow.h"

#include "commands/StatusPanelModel.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentData.h"
#include "files/TournamentFiles.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Step = EnrollmentResultsFlow::Step;
using Answer = Questions::Answer;

// Twelve pre-registered players numbered and seated 1 to 12; player 12 has
// an awarded bye. Nobody is enrolled yet.
struct EnrollmentBench : ResultsBench
{
    std::unique_ptr<TournamentSession> session;
    std::unique_ptr<EnrollmentResultsFlow> flow;

    bool start()
    {
        TournamentData d;
        d.header.name = QStringLiteral("Enrollment");
        d.header.rounds = 3;
        d.header.maxRounds = 3;
        d.header.pairingOnEnrollment = 1;
        d.header.matchWinPoints = 3;
        d.header.matchDrawPoints = 1;
        d.header.gameWinPoints = 0;
        d.header.gameDrawPoints = 0;
        d.header.byePoints = 3;
        d.matches.reset(TableCapacity, 3);
        d.schedule.reset(PlayerCapacity, 3);
        d.teamMatches.reset(TableCapacity, 3);
        d.teamSchedule.reset(PlayerCapacity, 3);
        for (int n = 1; n <= 12; ++n) {
            PreRegistration pre;
            pre.number = n;
            pre.seat = n;
            pre.firstName = QStringLiteral("Player");
            pre.lastName = QString::number(n);
            pre.displayName = QStringLiteral("Player %1").arg(n, 2, 10, QLatin1Char('0'));
            pre.awardedByes = n == 12 ? 1 : 0;
            d.preRegistrations.append(pre);
        }
        if (!writeTournament(d, QStringLiteral("RE01")) || !TournamentFiles(context.codec).savePreRegistrations(d))
            return false;
        return reopen();
    }
    bool reopen()
    {
        session = open();
        if (!session)
            return false;
        flow = std::make_unique<EnrollmentResultsFlow>(*session, prompter, catalogue);
        flow->open();
        return true;
    }
    Step result(int winner, int loser, int w = 2, int l = 0, int d = 0)
    {
        return flow->enterResult(winner, loser, w, l, d);
    }
    const TournamentData &data() const { return session->data(); }
    QList<int> table(int t) const
    {
        QList<int> values;
        for (int item = 1; item <= 6; ++item)
            values << data().matches.value(1, item, t);
        return values;
    }
    QList<int> waiting() const
    {
        QList<int> numbers;
        for (const auto &w : flow->outstanding())
            numbers << w.number;
        return numbers;
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

TEST(EnrollmentResultsFlow, ResultsMakeTablesAndEnrollTheirPlayers)
{
    EnrollmentBench bench;
    ASSERT_TRUE(bench.start());
    // Opening changes nothing: the player table grows with the first entry.
    EXPECT_EQ(bench.data().playerCount(), 0);
    EXPECT_EQ(bench.waiting().size(), 11); // 12 has his awarded bye
    EXPECT_EQ(bench.flow->nameOf(5, 22), QStringLiteral("Player 05"));
    EXPECT_EQ(bench.flow->nameOf(40, 22), QStringLiteral("** Unknown **"));

    EXPECT_EQ(bench.result(5, 7, 2, 1, 0), Step::Done);
    EXPECT_EQ(bench.data().playerCount(), 12);
    EXPECT_EQ(bench.table(1), QList<int>({1, 5, 7, 2, 1, 0}));
    EXPECT_EQ(bench.data().schedule.matchPoints(1, 5), 3);
    EXPECT_EQ(bench.data().players[5].status, PlayerStatus::Active);
    EXPECT_EQ(bench.data().players[7].displayName, QStringLiteral("Player 07"));
    EXPECT_EQ(bench.data().roundStatus.resultsRound, 1);
    EXPECT_EQ(bench.read(QStringLiteral("re01")), QByteArray("1,5,7,2,1,0\r\n"));
    // The "loser" with more games gets the winner's points.
    EXPECT_EQ(bench.result(9, 11, 0, 2, 0), Step::Done);
    EXPECT_EQ(bench.data().schedule.matchPoints(1, 11), 3);
    EXPECT_EQ(bench.flow->presentCount(), 4);
    EXPECT_FALSE(bench.waiting().contains(5));

    // Entering 5 again, against 11: both earlier tables go, 7 and 9 wait
    // again, and the new table takes the lowest free index.
    EXPECT_EQ(bench.result(5, 11), Step::Done);
    EXPECT_EQ(bench.table(1), QList<int>({1, 5, 11, 2, 0, 0}));
    EXPECT_EQ(bench.table(2), QList<int>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bench.data().schedule.opponent(1, 7), 0);
    EXPECT_TRUE(bench.waiting().contains(7) && bench.waiting().contains(9));
    // The files hold the change at once; the journals, which could not, are gone.
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

// Opened and closed with nothing entered, the window writes nothing and
// the records stay as the files hold them.
TEST(EnrollmentResultsFlow, NothingEnteredWritesNothing)
{
    EnrollmentBench bench;
    ASSERT_TRUE(bench.start());
    int steps = 0;
    AtomicFileWriter::setStepSeam([&steps](AtomicFileWriter::Step, const QString &) {
        ++steps;
        return 0;
    });
    EXPECT_TRUE(bench.flow->close());
    AtomicFileWriter::setStepSeam({});
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(bench.data().playerCount(), 0);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
}

TEST(EnrollmentResultsFlow, RefusedResultsChangeNothing)
{
    struct Case
    {
        const char *name;
        std::optional<int> winner, loser, w, l, d;
        Step step;
        int message;
    };
    const Case cases[] = {
        {"no winner", std::nullopt, 2, 2, 0, 0, Step::FocusWinner, 0},
        {"same numbers", 3, 3, 2, 0, 0, Step::FocusLoser, 0},
        {"four games", 3, 4, 2, 1, 1, Step::FocusGames, 0},
        {"0-0-0 would be no result", 3, 4, 0, 0, 0, Step::FocusGames, 0},
        {"not pre-registered", 3, 40, 2, 0, 0, Step::FocusLoser, 1065},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EnrollmentBench bench;
        ASSERT_TRUE(bench.start());
        if (c.message != 0)
            bench.prompter.expect(c.message);
        EXPECT_EQ(bench.flow->enterResult(c.winner, c.loser, c.w, c.l, c.d), c.step);
        EXPECT_EQ(bench.table(1), QList<int>({0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(bench.flow->presentCount(), 0);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    }
}

TEST(EnrollmentResultsFlow, ByesEnrollAndTheirRefusals)
{
    EnrollmentBench bench;
    ASSERT_TRUE(bench.start());
    ASSERT_EQ(bench.result(1, 2), Step::Done);
    bench.prompter.expect(1063);
    EXPECT_EQ(bench.flow->enterBye(3, true), Step::FocusWinner);
    bench.prompter.expect(1065);
    EXPECT_EQ(bench.flow->enterBye(40, false), Step::FocusBye);
    bench.prompter.expect(1064);
    EXPECT_EQ(bench.flow->enterBye(12, false), Step::FocusBye);
    bench.prompter.expect(159);
    EXPECT_EQ(bench.flow->enterBye(1, false), Step::Refused);
    EXPECT_EQ(bench.flow->enterBye(3, false), Step::Done);
    EXPECT_EQ(bench.data().schedule.opponent(1, 3), ByeOpponent);
    EXPECT_EQ(bench.data().schedule.matchPoints(1, 3), 3);
    EXPECT_EQ(bench.data().players[3].status, PlayerStatus::Active);
    // A second regular bye asks for each player holding one.
    bench.prompter.expect(1124, Answer::Cancel);
    EXPECT_EQ(bench.flow->enterBye(4, false), Step::FocusBye);
    bench.prompter.expect(1124, Answer::Ok);
    EXPECT_EQ(bench.flow->enterBye(4, false), Step::Done);
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.prompter.shown().at(4).text,
              bench.catalogue.message(1124) + QStringLiteral("3") + bench.catalogue.message(1125));
}

TEST(EnrollmentResultsFlow, JournalsBringAnInterruptedRoundBack)
{
    EnrollmentBench bench;
    ASSERT_TRUE(bench.start());
    ASSERT_EQ(bench.result(1, 2), Step::Done);
    ASSERT_EQ(bench.flow->enterBye(3, false), Step::Done);
    // The program ends without the window being closed.
    ASSERT_TRUE(bench.reopen());
    EXPECT_EQ(bench.table(1), QList<int>({1, 1, 2, 2, 0, 0}));
    EXPECT_EQ(bench.data().schedule.opponent(1, 3), ByeOpponent);
    EXPECT_EQ(bench.data().players[1].status, PlayerStatus::Active);
    EXPECT_EQ(bench.data().players[3].status, PlayerStatus::Active);
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    // The replay reached the files.
    ASSERT_TRUE(bench.reopen());
    EXPECT_EQ(bench.table(1), QList<int>({1, 1, 2, 2, 0, 0}));
}

// A result's journal entry is whole or absent: its schedule lines refused,
// its result line goes again; even that refused, the result line alone
// brings the whole result back, its players' schedule entries included.
TEST(EnrollmentResultsFlow, AJournalEntryIsWholeOrAbsent)
{
    for (const bool takeBackRefused : {false, true}) {
        SCOPED_TRACE(takeBackRefused ? "take-back refused" : "taken back");
        EnrollmentBench bench;
        ASSERT_TRUE(bench.start());
        ASSERT_EQ(bench.result(1, 2), Step::Done);
        const QByteArray results = bench.read(QStringLiteral("re01"));
        int resultWrites = 0;
        AtomicFileWriter::setStepSeam([&](AtomicFileWriter::Step step, const QString &path) {
            if (step != AtomicFileWriter::Step::Write)
                return 0;
            if (path.endsWith(QLatin1String("sk01")))
                return ENOSPC;
            return takeBackRefused && path.endsWith(QLatin1String("re01")) && ++resultWrites == 2 ? EIO : 0;
        });
        if (!takeBackRefused)
            bench.prompter.expect(0); // the refusal, told
        (void)bench.result(3, 4);
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        AtomicFileWriter::setStepSeam({});
        if (!takeBackRefused) {
            EXPECT_EQ(bench.read(QStringLiteral("re01")), results);
        }
        // The program ends without the window being closed.
        ASSERT_TRUE(bench.reopen());
        EXPECT_EQ(bench.data().matches.value(1, MatchTable::PlayerA, 2) == 3, takeBackRefused);
        EXPECT_EQ(bench.data().schedule.opponent(1, 3), takeBackRefused ? 4 : 0);
        EXPECT_EQ(bench.data().schedule.matchPoints(1, 3), takeBackRefused ? 3 : 0);
        EXPECT_EQ(bench.data().schedule.opponent(1, 1), 2);
    }
}

// After an interruption the opened tournament holds what the enrollment
// journals keep, before the window opens: the status panel counts those
// players enrolled, and the opening writes nothing.
TEST(EnrollmentResultsFlow, AnOpenedTournamentHoldsTheEnrollmentJournals)
{
    EnrollmentBench bench;
    ASSERT_TRUE(bench.start());
    ASSERT_EQ(bench.result(1, 2), Step::Done);
    ASSERT_EQ(bench.flow->enterBye(3, false), Step::Done);
    const QByteArray players = bench.read(QStringLiteral("delt.dat"));
    // The program ends without the window being closed.
    const auto reopened = bench.open();
    ASSERT_TRUE(reopened);
    const TournamentData &d = reopened->data();
    EXPECT_EQ(d.schedule.opponent(1, 1), 2);
    EXPECT_EQ(d.schedule.opponent(1, 3), ByeOpponent);
    EXPECT_EQ(d.matches.value(1, MatchTable::PlayerB, 1), 2);
    EXPECT_EQ(StatusPanelModel::count(d).active, 3);
    EXPECT_EQ(d.players[4].status, PlayerStatus::Deleted);
    EXPECT_EQ(bench.read(QStringLiteral("delt.dat")), players);
    EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("re01"))));
}

// The same tournament closed before the window was opened again: the
// closing writes the round-1 tables with the players and the schedules they
// give, so that the files agree without the journals.
TEST(EnrollmentResultsFlow, AClosingAfterAnInterruptionWritesTheTablesWithThePlayers)
{
    EnrollmentBench bench;
    ASSERT_TRUE(bench.start());
    ASSERT_EQ(bench.result(1, 2), Step::Done);
    ASSERT_EQ(bench.result(4, 5, 2, 1), Step::Done);
    // The program ends without the window being closed.
    {
        const auto reopened = bench.open();
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(reopened->close());
    }
    const Result<TournamentData> stored =
        TournamentFiles(bench.context.codec).loadAll(bench.context.dataFolder, QStringLiteral("RE01"), {});
    ASSERT_TRUE(stored.ok()) << qPrintable(stored.failure().detail);
    const MatchTable &m = stored->matches;
    QList<QList<int>> tables;
    for (int t = 1; t <= 2; ++t) {
        QList<int> values;
        for (int item = 1; item <= 6; ++item)
            values << m.value(1, item, t);
        tables << values;
    }
    EXPECT_EQ(tables, QList<QList<int>>({{1, 1, 2, 2, 0, 0}, {2, 4, 5, 2, 1, 0}}));
    for (const int player : {1, 2, 4, 5}) {
        ASSERT_TRUE(stored->players.contains(player));
        EXPECT_EQ(stored->players[player].status, PlayerStatus::Active) << player;
    }
    EXPECT_EQ(stored->schedule.opponent(1, 4), 5);
    EXPECT_EQ(stored->schedule.matchPoints(1, 4), 3);
    EXPECT_EQ(stored->roundStatus.resultsRound, 1);
}

// A result or a bye the journals cannot keep is not entered: told so, once,
// and the records stay as the files and the journals hold them.
TEST(EnrollmentResultsFlow, AnEntryTheJournalsRefuseIsNotEntered)
{
    struct Case
    {
        const char *name;
        std::function<Step(EnrollmentBench &)> enter;
        const char *told;
    };
    const Case cases[] = {
        {"a result", [](EnrollmentBench &bench) { return bench.result(3, 4); }, "has not been entered"},
        {"a bye", [](EnrollmentBench &bench) { return bench.flow->enterBye(3, false); }, "Nothing has been changed"},
        // 1 entered again against 3: his table goes, and the files are
        // written at once.
        {"a changed result", [](EnrollmentBench &bench) { return bench.result(1, 3); }, "has not been entered"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EnrollmentBench bench;
        ASSERT_TRUE(bench.start());
        ASSERT_EQ(bench.result(1, 2), Step::Done);
        const TournamentData before = bench.data();
        AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &) {
            return step == AtomicFileWriter::Step::Write ? ENOSPC : 0;
        });
        bench.prompter.expect(0);
        EXPECT_EQ(c.enter(bench), Step::NotSaved);
        AtomicFileWriter::setStepSeam({});
        EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        EXPECT_TRUE(bench.prompter.shown().constLast().text.contains(QLatin1String(c.told)))
            << qPrintable(bench.prompter.shown().constLast().text);
        EXPECT_EQ(bench.data().matches, before.matches);
        EXPECT_EQ(bench.data().schedule, before.schedule);
        EXPECT_EQ(bench.data().players[3].status, before.players[3].status);
        EXPECT_EQ(bench.flow->presentCount(), 2);
        // Nor do the files or the journals hold it.
        ASSERT_TRUE(bench.reopen());
        EXPECT_EQ(bench.table(1), QList<int>({1, 1, 2, 2, 0, 0}));
        EXPECT_EQ(bench.data().schedule.opponent(1, 3), 0);
    }
}

TEST(EnrollmentResultsFlow, EndOfRoundOneDeletesWhoDidNotComeAndCompletesIt)
{
    EnrollmentBench bench;
    ASSERT_TRUE(bench.start());
    bench.prompter.expect(1127, Answer::Ok).expect(31);
    EXPECT_FALSE(bench.flow->endRoundOne(false));
    bench.prompter.expect(1127, Answer::Ok).expect(1066);
    EXPECT_FALSE(bench.flow->endRoundOne(true));
    ASSERT_EQ(bench.result(1, 2), Step::Done);
    ASSERT_EQ(bench.result(3, 4, 1, 1, 1), Step::Done);
    ASSERT_EQ(bench.flow->enterBye(5, false), Step::Done);
    bench.prompter.expect(1127, Answer::Cancel);
    EXPECT_FALSE(bench.flow->endRoundOne(false));
    EXPECT_EQ(bench.data().roundStatus.currentRound, 0);
    bench.prompter.expect(1127, Answer::Ok).expect(1128);
    EXPECT_TRUE(bench.flow->endRoundOne(false));
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());

    auto reloaded = bench.open();
    ASSERT_TRUE(reloaded);
    const TournamentData &d = reloaded->data();
    EXPECT_EQ(d.roundStatus.currentRound, 1);
    EXPECT_EQ(d.roundStatus.roundsCompleted, 1);
    EXPECT_EQ(d.playerCount(), 12);
    for (int p = 1; p <= 12; ++p)
        EXPECT_EQ(d.players[p].status, p <= 5 ? PlayerStatus::Active : PlayerStatus::Deleted) << p;
    EXPECT_EQ(d.players[8].displayName, QStringLiteral("Player 08"));
    EXPECT_EQ(d.schedule.matchPoints(1, 3), 1);
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("sk01"))));
}

// The files of the tournament that hold its records, by name.
QMap<QString, QByteArray> recordFiles(const ResultsBench &bench)
{
    QMap<QString, QByteArray> files;
    const QDir folder = QFileInfo(bench.file(QStringLiteral("kamp.dat"))).absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String("log.dat"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String("act.dat"), Qt::CaseInsensitive))
            continue;
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// "End of round 1" and the replay of the journals when the window opens,
// with the disk refusing every rename from the k-th on: after the tournament
// is opened again its files are all as before or all as after the action,
// never some of each.
TEST(EnrollmentResultsFlow, EndOfRoundOneAndTheReplaySaveAllOrNothing)
{
    struct Case
    {
        const char *name;
        bool reopened; // the window opens on a tournament opened again
        std::function<void(EnrollmentBench &)> action;
    };
    const Case cases[] = {
        {"end of round 1", false,
         [](EnrollmentBench &b) {
             b.prompter.expect(1127, Answer::Ok);
             (void)b.flow->endRoundOne(false);
         }},
        {"replay", true,
         [](EnrollmentBench &b) {
             b.flow = std::make_unique<EnrollmentResultsFlow>(*b.session, b.prompter, b.catalogue);
             b.flow->open();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Results 1-2 and 3-4 and a bye for 5, in the journals only.
        const auto prepared = [&c](EnrollmentBench &b) {
            if (!b.start() || b.result(1, 2) != Step::Done || b.result(3, 4, 1, 1, 1) != Step::Done ||
                b.flow->enterBye(5, false) != Step::Done)
                return false;
            if (!c.reopened)
                return true;
            b.flow.reset();
            b.session = b.open();
            return b.session != nullptr;
        };
        QMap<QString, QByteArray> before;
        QMap<QString, QByteArray> after;
        {
            EnrollmentBench bench;
            ASSERT_TRUE(prepared(bench));
            before = recordFiles(bench);
            c.action(bench);
            bench.flow.reset();
            bench.session.reset();
            ASSERT_TRUE(bench.open());
            after = recordFiles(bench);
        }
        ASSERT_NE(before, after);
        for (int k = 1; k <= 8; ++k) {
            SCOPED_TRACE(k);
            EnrollmentBench bench;
            ASSERT_TRUE(prepared(bench));
            int renames = 0;
            AtomicFileWriter::setStepSeam([&renames, k](AtomicFileWriter::Step step, const QString &) {
                return step == AtomicFileWriter::Step::Rename && ++renames >= k ? EIO : 0;
            });
            c.action(bench);
            AtomicFileWriter::setStepSeam({});
            bench.flow.reset();
            bench.session.reset();
            ASSERT_TRUE(bench.open());
            const QMap<QString, QByteArray> files = recordFiles(bench);
            EXPECT_TRUE(files == before || files == after) << "some files old, some new";
        }
    }
}

} // namespace
} // namespace scv
