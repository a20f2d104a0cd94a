// Saves of the results windows that fail (a file that cannot be replaced):
// Save and Exit completes no round whose results the match file does not
// hold, says why and keeps the journals until a save succeeds; a deletion,
// a drop or a correction that cannot be saved is reported, and the records
// and files stay as they were.

#include "files/AtomicFileWriter.h"
#include "files/MatchResult.h"
#include "files/TournamentData.h"
#include "results/ResultsEntryFlow.h"
#include "session/TournamentSession.h"
#include "support/ResultsBench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Outcome = ResultsEntryFlow::Outcome;
using Answer = Questions::Answer;

// A file of the tournament that cannot be replaced while it lives: a folder
// stands in its place. The file comes back as it was afterwards.
class BlockedFile
{
public:
    explicit BlockedFile(QString path) : m_path(std::move(path))
    {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            m_bytes = file.readAll();
        file.close();
        m_blocked = QFile::remove(m_path) && QDir().mkdir(m_path);
    }
    ~BlockedFile()
    {
        QDir().rmdir(m_path);
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(m_bytes);
    }
    bool isBlocked() const { return m_blocked; }

private:
    QString m_path;
    QByteArray m_bytes;
    bool m_blocked = false;
};

struct FailureBench : FlowBench<ResultsEntryFlow>
{
    Outcome enter(int index, int a, int b, bool dropA = false)
    {
        ResultsEntryFlow::Entry e;
        e.round = session->data().roundStatus.currentRound;
        e.index = index;
        e.a = a;
        e.b = b;
        e.dropA = dropA;
        return flow->enterResult(e);
    }
    QList<int> items(int round, int index) const
    {
        const MatchTable &t = session->data().matches;
        return {t.value(round, 4, index), t.value(round, 5, index), t.value(round, 6, index)};
    }
    // The last message shown is a failure with the system's reason.
    bool reportedFailure() const
    {
        return !prompter.shown().isEmpty() && prompter.shown().last().number == 0 &&
               !prompter.shown().last().text.isEmpty() && prompter.verify();
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }
};

TEST(ResultsSaveFailure, SaveAndExitCompletesTheRoundOnlyOnceTheMatchFileHoldsIt)
{
    FailureBench bench;
    ASSERT_TRUE(bench.start({4, 0, {}}));
    ASSERT_EQ(bench.enter(1, 2, 0).kind, Outcome::Stored);
    ASSERT_EQ(bench.enter(2, 0, 2).kind, Outcome::Stored);
    const QByteArray roundStatus = bench.read(QStringLiteral("rund.dat"));
    const QByteArray matchFile = bench.read(QStringLiteral("kamp.dat"));
    {
        BlockedFile matches(bench.file(QStringLiteral("kamp.dat")));
        ASSERT_TRUE(matches.isBlocked());
        bench.prompter.expect(0);
        EXPECT_FALSE(bench.flow->steps().leave());
        EXPECT_TRUE(bench.reportedFailure()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.session->data().roundStatus.roundsCompleted, 0);
    }
    // The files say what they hold: round 1 not completed, its results only
    // in the journals, which a results window reads back. Opened again, the
    // tournament holds them as the journals do, and its opening writes none
    // of them into the match file.
    EXPECT_EQ(bench.read(QStringLiteral("rund.dat")), roundStatus);
    EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("re01"))));
    {
        auto reopened = bench.open();
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->data().roundStatus.roundsCompleted, 0);
        EXPECT_TRUE(reopened->data().matches.hasResult(1, 1));
        EXPECT_TRUE(reopened->data().matches.hasResult(1, 2));
        EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), matchFile);
        EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("re01"))));
    }
    // Once the file can be written, Save and Exit completes the round.
    bench.prompter.reset();
    EXPECT_TRUE(bench.flow->steps().leave());
    EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
    EXPECT_TRUE(bench.read(QStringLiteral("rund.dat")).startsWith("1\r\n1\r\n"));
    EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
    auto reopened = bench.open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->data().matches.value(1, MatchTable::GamesWonA, 1), 2);
    EXPECT_EQ(reopened->data().matches.value(1, MatchTable::GamesWonB, 2), 2);
}

TEST(ResultsSaveFailure, TheCloseBoxReportsAFailedSaveAndKeepsTheJournals)
{
    FailureBench bench;
    ASSERT_TRUE(bench.start({4, 0, {}}));
    ASSERT_EQ(bench.enter(1, 2, 0).kind, Outcome::Stored);
    ASSERT_EQ(bench.enter(2, 2, 1).kind, Outcome::Stored);
    BlockedFile schedules(bench.file(QStringLiteral("skem.dat")));
    ASSERT_TRUE(schedules.isBlocked());
    bench.prompter.expect(0);
    EXPECT_FALSE(bench.flow->steps().leaveByCloseBox());
    EXPECT_TRUE(bench.reportedFailure()) << qPrintable(bench.problems());
    EXPECT_EQ(bench.session->data().roundStatus.roundsCompleted, 0);
    EXPECT_FALSE(bench.read(QStringLiteral("rund.dat")).startsWith("1\r\n1\r\n"));
    EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("re01"))));
}

TEST(ResultsSaveFailure, ADeletionOrADropThatCannotBeSavedChangesNothing)
{
    FailureBench bench;
    ASSERT_TRUE(bench.start({6, 0, {}}));
    ASSERT_EQ(bench.enter(1, 2, 0).kind, Outcome::Stored);
    {
        // "X": the result stands, in memory and in the journals.
        BlockedFile matches(bench.file(QStringLiteral("kamp.dat")));
        ASSERT_TRUE(matches.isBlocked());
        bench.prompter.expect(1115, Answer::Ok).expect(0);
        EXPECT_EQ(bench.flow->deleteResult(1, false).kind, ResultsEntryFlow::Deletion::NotSaved);
        EXPECT_TRUE(bench.reportedFailure()) << qPrintable(bench.problems());
        EXPECT_EQ(bench.items(1, 1), QList<int>({2, 0, 0}));
        EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("re01"))));
    }
    {
        // A drop with a result: the drop that the players file cannot take
        // is undone, and the result entered with it is not entered either
        // (neither in memory nor in the journals): the two go together.
        BlockedFile playersFile(bench.file(QStringLiteral("delt.dat")));
        ASSERT_TRUE(playersFile.isBlocked());
        bench.prompter.reset();
        bench.prompter.expect(0);
        EXPECT_EQ(bench.enter(2, 2, 1, true).kind, Outcome::NotStored);
        EXPECT_TRUE(bench.reportedFailure()) << qPrintable(bench.problems());
        EXPECT_TRUE(bench.prompter.shown().last().text.startsWith(
            QStringLiteral("The result of table 2 could not be saved and has not been entered:")));
        EXPECT_EQ(bench.session->data().players[3].status, PlayerStatus::Active);
        EXPECT_EQ(bench.items(1, 2), QList<int>({0, 0, 0}));
        EXPECT_FALSE(bench.read(QStringLiteral("re01")).contains("2,2,1,0,3,4,1"));
    }
}

// "X" deletes a result with its journal lines in one save: when the journal
// cannot be removed, the tables keep the result too, so that neither a kill
// nor the next results window can bring back what the files deleted.
TEST(ResultsSaveFailure, ADeletionWhoseJournalCannotGoKeepsTheResultEverywhere)
{
    FailureBench bench;
    ASSERT_TRUE(bench.start({4, 0, {}}));
    ASSERT_EQ(bench.enter(1, 2, 0).kind, Outcome::Stored);
    ASSERT_EQ(bench.enter(2, 2, 1).kind, Outcome::Stored);
    const QByteArray matches = bench.read(QStringLiteral("kamp.dat"));
    const QByteArray journal = bench.read(QStringLiteral("re01"));
    {
        struct Refused
        {
            Refused()
            {
                AtomicFileWriter::setStepSeam([](AtomicFileWriter::Step step, const QString &path) {
                    return step == AtomicFileWriter::Step::Remove && path.endsWith(QLatin1String("re01")) ? EIO : 0;
                });
            }
            ~Refused() { AtomicFileWriter::setStepSeam({}); }
        } refused;
        bench.prompter.reset();
        bench.prompter.expect(1115, Answer::Ok).expect(0);
        EXPECT_EQ(bench.flow->deleteResult(1, false).kind, ResultsEntryFlow::Deletion::NotSaved);
        EXPECT_TRUE(bench.reportedFailure()) << qPrintable(bench.problems());
    }
    EXPECT_EQ(bench.items(1, 1), QList<int>({2, 0, 0}));
    EXPECT_EQ(bench.read(QStringLiteral("kamp.dat")), matches);
    EXPECT_EQ(bench.read(QStringLiteral("re01")), journal);
}

TEST(ResultsSaveFailure, ACorrectionOfAnEarlierRoundThatCannotBeSavedIsReported)
{
    FailureBench bench;
    ASSERT_TRUE(bench.start(secondRoundPaired(4, 0)));
    BlockedFile matches(bench.file(QStringLiteral("kamp.dat")));
    ASSERT_TRUE(matches.isBlocked());
    ResultsEntryFlow::Entry correction;
    correction.round = 1;
    correction.previousRound = true;
    correction.roundText = QStringLiteral("1");
    correction.index = 1;
    correction.a = 0;
    correction.b = 2;
    bench.prompter.expect(0);
    // Not entered, told with the whole account; the window keeps its boxes.
    EXPECT_EQ(bench.flow->enterResult(correction).kind, Outcome::NotStored);
    EXPECT_TRUE(bench.reportedFailure()) << qPrintable(bench.problems());
    const QString told = bench.prompter.shown().last().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The result of table 1 could not be saved and has not been entered:")))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("Nothing has been changed."))) << qPrintable(told);
    EXPECT_EQ(bench.items(1, 1), QList<int>({2, 0, 0}));
}

// Every file of the tournament's folder with its bytes, the log aside (a
// correction is logged whether or not it is saved).
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    QMap<QString, QByteArray> bytes;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files)) {
        if (info.fileName().endsWith(QLatin1String("log.dat"), Qt::CaseInsensitive))
            continue;
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            bytes.insert(info.fileName(), file.readAll());
    }
    return bytes;
}

// A correction of round 1 (completed, round 2 paired) turns table 1 round:
// refused at the rename of the match file or of the schedule, it leaves
// every file as it was and the records with them, and the tournament reopens
// with the old result in both; saved, both hold the new one.
TEST(ResultsSaveFailure, ACorrectionOfACompletedRoundIsSavedWhollyOrNotAtAll)
{
    struct Case
    {
        const char *refusedRename; // none: the save goes through
        bool saved;
    };
    for (const Case c : {Case{"kamp.dat", false}, Case{"skem.dat", false}, Case{"", true}}) {
        SCOPED_TRACE(c.refusedRename);
        FailureBench bench;
        ASSERT_TRUE(bench.start(secondRoundPaired(4, 0)));
        const QString folder = QFileInfo(bench.file(QStringLiteral("kamp.dat"))).absolutePath();
        const QMap<QString, QByteArray> before = folderBytes(folder);
        const int winnerPoints = bench.data().schedule.matchPoints(1, 1);
        ASSERT_GT(winnerPoints, 0);
        ResultsEntryFlow::Entry correction;
        correction.round = 1;
        correction.previousRound = true;
        correction.roundText = QStringLiteral("1");
        correction.index = 1;
        correction.a = 0;
        correction.b = 2;
        const QString refused = QString::fromLatin1(c.refusedRename);
        AtomicFileWriter::setStepSeam([&refused](AtomicFileWriter::Step step, const QString &path) {
            return !refused.isEmpty() && step == AtomicFileWriter::Step::Rename &&
                           path.endsWith(refused, Qt::CaseInsensitive)
                       ? EIO
                       : 0;
        });
        if (!c.saved)
            bench.prompter.expect(0);
        const Outcome outcome = bench.flow->enterResult(correction);
        AtomicFileWriter::setStepSeam({});
        EXPECT_EQ(outcome.kind, c.saved ? Outcome::Stored : Outcome::NotStored);
        if (c.saved) {
            EXPECT_TRUE(bench.prompter.verify()) << qPrintable(bench.problems());
        } else {
            EXPECT_TRUE(bench.reportedFailure()) << qPrintable(bench.problems());
            EXPECT_EQ(folderBytes(folder), before);
            EXPECT_EQ(bench.items(1, 1), QList<int>({2, 0, 0}));
            EXPECT_EQ(bench.data().schedule.matchPoints(1, 1), winnerPoints);
        }
        bench.session.reset();
        const std::unique_ptr<TournamentSession> reopened = bench.open();
        ASSERT_TRUE(reopened);
        const MatchTable &m = reopened->data().matches;
        const ScheduleTable &s = reopened->data().schedule;
        const QList<int> items{m.value(1, MatchTable::GamesWonA, 1), m.value(1, MatchTable::GamesWonB, 1)};
        EXPECT_EQ(items, c.saved ? QList<int>({0, 2}) : QList<int>({2, 0}));
        EXPECT_EQ(s.matchPoints(1, 1), c.saved ? 0 : winnerPoints);
        EXPECT_EQ(s.matchPoints(1, 2), c.saved ? winnerPoints : 0);
    }
}

// The completed round of table 1 at 2-0, its results in the files.
PairedEvent completedRound()
{
    return {4, 0, [](TournamentData &d) {
                for (int t = 1; t <= 2; ++t)
                    MatchResult::store(d, 1, t, {2, 0, 0});
                d.roundStatus.currentRound = 1;
                d.roundStatus.roundsCompleted = 1;
                d.roundStatus.resultsRound = 1;
            }};
}

// Refuses the from-th rename and every one from the (from + spared + 1)-th
// on while it lives (a failing disk; the putting back too, so that a save
// may be left unfinished, with its own record when a rename is spared);
// counts the renames refused.
struct RenamesRefusedFrom
{
    explicit RenamesRefusedFrom(int from, int spared = 0)
    {
        AtomicFileWriter::setStepSeam([this, from, spared](AtomicFileWriter::Step step, const QString &) {
            if (step != AtomicFileWriter::Step::Rename)
                return 0;
            ++renames;
            if (renames < from || (renames > from && renames <= from + spared))
                return 0;
            ++refused;
            return EIO;
        });
    }
    ~RenamesRefusedFrom() { AtomicFileWriter::setStepSeam({}); }
    RenamesRefusedFrom(const RenamesRefusedFrom &) = delete;
    RenamesRefusedFrom &operator=(const RenamesRefusedFrom &) = delete;
    int renames = 0;
    int refused = 0;
};

// A result that replaces one of the completed round goes into the round's
// journal before the round is saved: whatever that save meets (every rename
// refused from one on, the putting back too, so that the save may be left
// unfinished for the next opening), the result is entered, told as kept in
// the journal when the save was refused, and the tournament opened again,
// however that opening ends the save, holds it. Saved, no journal is left.
TEST(ResultsSaveFailure, AChangedResultOfTheCompletedRoundIsKeptInItsJournalWhateverItsSave)
{
    bool leftUnfinished = false;
    for (int from = 1; from <= 10; ++from) {
        SCOPED_TRACE(from);
        FailureBench bench;
        ASSERT_TRUE(bench.start(completedRound()));
        bench.prompter.answerWhenever(255, Answer::Ok);
        bench.prompter.answerWhenever(0, Answer::Ok);
        Outcome outcome;
        int refused = 0;
        {
            RenamesRefusedFrom failing(from);
            outcome = bench.enter(1, 0, 2);
            refused = failing.refused;
        }
        leftUnfinished = leftUnfinished || bench.session->hasUnfinishedSave();
        EXPECT_EQ(outcome.kind, Outcome::Stored);
        EXPECT_EQ(bench.items(1, 1), QList<int>({0, 2, 0}));
        if (refused > 0) {
            ASSERT_FALSE(bench.prompter.shown().isEmpty());
            const QString told = bench.prompter.shown().last().text;
            EXPECT_TRUE(told.startsWith(QStringLiteral("The result of table 1 is entered and kept in the round's "
                                                       "journal, but the round's files could not be saved:")))
                << qPrintable(told);
            EXPECT_TRUE(QFile::exists(bench.file(QStringLiteral("re01"))));
        } else {
            EXPECT_EQ(bench.prompter.shownNumbers(), QList<int>({255}));
            EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("re01"))));
            EXPECT_FALSE(QFile::exists(bench.file(QStringLiteral("sk01"))));
        }
        bench.session.reset();
        const std::unique_ptr<TournamentSession> reopened = bench.open();
        ASSERT_TRUE(reopened);
        const MatchTable &m = reopened->data().matches;
        EXPECT_EQ(QList<int>({m.value(1, MatchTable::GamesWonA, 1), m.value(1, MatchTable::GamesWonB, 1)}),
                  QList<int>({0, 2}));
        EXPECT_EQ(reopened->data().schedule.matchPoints(1, 2), 3);
        EXPECT_EQ(reopened->data().schedule.matchPoints(1, 1), 0);
    }
    EXPECT_TRUE(leftUnfinished);
}

// A correction of an earlier round is saved at once. A save the disk leaves
// unfinished is told as the next opening ends it: when that opening completes
// it, the result is entered then, nothing says otherwise, and the log tells
// the correction as it tells one saved whole; when it puts the files back,
// the result has not been entered and the log says nothing of it. Until then
// the records are as before, as after every save left unfinished.
TEST(ResultsSaveFailure, ACorrectionWhoseSaveIsLeftUnfinishedIsToldAndLoggedAsTheNextOpeningEndsIt)
{
    const QString holdsTheChange = QStringLiteral("When it is opened again, its files will hold this change.");
    const QString logged = QStringLiteral("Result changed for round 1 table 1 ");
    bool endedAsSaved = false;
    bool endedAsBefore = false;
    for (int run = 0; run < 20; ++run) {
        const int from = run / 2 + 1;
        const int spared = run % 2;
        SCOPED_TRACE(testing::Message() << "renames refused from " << from << ", " << spared << " spared");
        FailureBench bench;
        ASSERT_TRUE(bench.start(secondRoundPaired(4, 0)));
        bench.prompter.answerWhenever(0, Answer::Ok);
        ResultsEntryFlow::Entry correction;
        correction.round = 1;
        correction.previousRound = true;
        correction.roundText = QStringLiteral("1");
        correction.index = 1;
        correction.a = 0;
        correction.b = 2;
        Outcome outcome;
        {
            RenamesRefusedFrom failing(from, spared);
            outcome = bench.flow->enterResult(correction);
        }
        if (!bench.session->hasUnfinishedSave())
            continue;
        ASSERT_FALSE(bench.prompter.shown().isEmpty());
        const QString told = bench.prompter.shown().last().text;
        const QList<int> held = bench.items(1, 1);
        bench.session.reset();
        const std::unique_ptr<TournamentSession> reopened = bench.open();
        ASSERT_TRUE(reopened);
        const MatchTable &m = reopened->data().matches;
        const bool changed = m.value(1, MatchTable::GamesWonA, 1) == 0 && m.value(1, MatchTable::GamesWonB, 1) == 2;
        EXPECT_EQ(told.contains(holdsTheChange), changed) << qPrintable(told);
        EXPECT_FALSE(told.contains(QStringLiteral("press Enter again"))) << qPrintable(told);
        EXPECT_EQ(QString::fromLatin1(bench.read(QStringLiteral("log.dat"))).contains(logged), changed);
        if (changed) {
            endedAsSaved = true;
            EXPECT_EQ(outcome.kind, Outcome::EnteredAtOpening);
            EXPECT_TRUE(told.startsWith(QStringLiteral("The result of table 1 could not be saved to every file yet; "
                                                       "it is entered when the tournament is opened again:")))
                << qPrintable(told);
            EXPECT_FALSE(told.contains(QStringLiteral("not been entered"))) << qPrintable(told);
        } else {
            endedAsBefore = true;
            EXPECT_EQ(outcome.kind, Outcome::NotStored);
            EXPECT_TRUE(told.contains(QStringLiteral("has not been entered"))) << qPrintable(told);
        }
        EXPECT_EQ(held, QList<int>({2, 0, 0}));
    }
    EXPECT_TRUE(endedAsSaved);
    EXPECT_TRUE(endedAsBefore);
}

} // namespace
} // namespace scv
