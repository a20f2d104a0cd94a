// An organiser action writes its files as one unit whether or not its code
// opened a unit of its own: after a refused write or rename every file is as
// before once the tournament is opened again, and the records in memory are
// as the files; a unit begun inside the action joins it; reading a file the
// action has gathered, or appending to it, sees the gathered bytes; closing
// inside an action writes the action's files with its own before it closes.

#include "session/ActionUnit.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "support/SmallTournamentFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace scv {
namespace {

using Step = AtomicFileWriter::Step;

class ActionUnitTest : public SmallTournamentFolder
{
protected:
    void SetUp() override
    {
        SmallTournamentFolder::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(open(), TournamentSession::OpenOutcome::Opened);
    }

    TournamentSession::OpenOutcome open()
    {
        TournamentSession::OpenQuestions q;
        q.confirm = [](int) { return true; };
        return session.open(QStringLiteral("AB12"), q).outcome;
    }
    // The tournament as the files hold it, read by a fresh session.
    TournamentData reopened()
    {
        EXPECT_TRUE(session.close());
        EXPECT_EQ(open(), TournamentSession::OpenOutcome::Opened);
        return session.data();
    }
    // An action that changes the players and the match tables and saves
    // each with its own saver, as a window's button does.
    void changePlayersAndMatches()
    {
        session.mutableData().players[2].firstName = QStringLiteral("Changed");
        EXPECT_TRUE(session.savePlayers());
        session.mutableData().matches.setValue(1, MatchTable::TableUsed, 1, 1);
        EXPECT_TRUE(session.saveMatchTables());
    }
};

struct Refusal
{
    const char *name;
    Step step;
    int error;
};

class RefusedSecondFile : public ActionUnitTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusedSecondFile, LeavesEveryFileAndRecordAsBefore)
{
    const Refusal refusal = GetParam();
    const QMap<QString, QByteArray> before = records();
    Status finished;
    {
        SeamGuard refuse([refusal](Step step, const QString &file) {
            return step == refusal.step && QFileInfo(file).fileName().mid(4).startsWith(QLatin1String("kamp"))
                       ? refusal.error
                       : 0;
        });
        ActionUnit action(session);
        ASSERT_TRUE(action.isGathering());
        changePlayersAndMatches();
        finished = action.finish();
    }
    ASSERT_FALSE(finished.ok());
    EXPECT_TRUE(ChangeTransaction::notSavedText(finished.failure()).startsWith(qt_error_string(refusal.error)));
    EXPECT_TRUE(
        ChangeTransaction::notSavedText(finished.failure()).endsWith(QLatin1String("Nothing has been changed.")));
    // Memory holds what the files hold.
    EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("P2"));
    EXPECT_EQ(session.data().matches.value(1, MatchTable::TableUsed, 1), 0);
    EXPECT_EQ(records(), before);
    const TournamentData stored = reopened();
    EXPECT_EQ(stored.players[2].firstName, QStringLiteral("P2"));
    EXPECT_EQ(stored.matches.value(1, MatchTable::TableUsed, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(ActionUnit, RefusedSecondFile,
                         ::testing::Values(Refusal{"FullDisk", Step::Write, ENOSPC},
                                           Refusal{"Rename", Step::Rename, EIO}),
                         [](const ::testing::TestParamInfo<Refusal> &param) { return std::string(param.param.name); });

TEST_F(ActionUnitTest, WritesBothFilesWhenTheActionReturns)
{
    const QMap<QString, QByteArray> before = records();
    {
        ActionUnit action(session);
        changePlayersAndMatches();
        // Nothing is written while the action runs.
        EXPECT_EQ(records(), before);
        EXPECT_TRUE(action.finish());
    }
    const TournamentData stored = reopened();
    EXPECT_EQ(stored.players[2].firstName, QStringLiteral("Changed"));
    EXPECT_EQ(stored.matches.value(1, MatchTable::TableUsed, 1), 1);
}

// A unit of the action's own (a transaction, Save and Exit) writes what the
// action saved before it together with its files, so that its caller learns
// whether they reached the disk and can stay open, put its records back and
// say why; what it could not write stays the action's.
TEST_F(ActionUnitTest, AUnitBegunInsideTheActionWritesWhatTheActionSavedAndTellsARefusal)
{
    const QMap<QString, QByteArray> before = records();
    Status finished;
    {
        SeamGuard refuse([](Step step, const QString &file) {
            return step == Step::Write && QFileInfo(file).fileName().mid(4).startsWith(QLatin1String("skem")) ? ENOSPC
                                                                                                              : 0;
        });
        ActionUnit action(session);
        changePlayersAndMatches();
        {
            SaveUnit inner(session);
            session.mutableData().schedule.setValue(1, ScheduleTable::Opponent, 1, 2);
            EXPECT_TRUE(session.saveSchedules());
            EXPECT_FALSE(inner.commit().ok());
            // Its caller puts its own record back, as a transaction does.
            session.mutableData().schedule.setValue(1, ScheduleTable::Opponent, 1, 0);
        }
        EXPECT_TRUE(session.isActionGathering());
        EXPECT_EQ(records(), before);
        finished = action.finish();
    }
    EXPECT_TRUE(finished.ok());
    const TournamentData stored = reopened();
    EXPECT_EQ(stored.players[2].firstName, QStringLiteral("Changed"));
    EXPECT_EQ(stored.matches.value(1, MatchTable::TableUsed, 1), 1);
    EXPECT_EQ(stored.schedule.value(1, ScheduleTable::Opponent, 1), 0);
}

TEST_F(ActionUnitTest, AUnitBegunInsideTheActionWritesTheActionsSavesWithItsOwn)
{
    const QMap<QString, QByteArray> before = records();
    ActionUnit action(session);
    changePlayersAndMatches();
    {
        SaveUnit inner(session);
        session.mutableData().schedule.setValue(1, ScheduleTable::Opponent, 1, 2);
        EXPECT_TRUE(session.saveSchedules());
        EXPECT_TRUE(inner.commit());
    }
    // Written when the inner unit committed, before the action returns:
    // the players and match files with the schedules.
    const QMap<QString, QByteArray> written = records();
    for (const char *stem : {"delt", "kamp", "skem"})
        EXPECT_NE(written.value(QStringLiteral("AB12%1.dat").arg(QLatin1String(stem))),
                  before.value(QStringLiteral("AB12%1.dat").arg(QLatin1String(stem))))
            << stem;
    EXPECT_TRUE(action.finish());
    EXPECT_EQ(reopened().schedule.value(1, ScheduleTable::Opponent, 1), 2);
}

TEST_F(ActionUnitTest, ReadingBackAndAppendingSeeTheGatheredFiles)
{
    {
        ActionUnit action(session);
        PreRegistration p;
        p.firstName = QStringLiteral("Early");
        p.lastName = QStringLiteral("Bird");
        p.displayName = QStringLiteral("Bird, Early");
        session.mutableData().preRegistrations.append(p);
        ASSERT_TRUE(session.savePreRegistrations());
        session.reloadPreRegistrations();
        ASSERT_EQ(session.data().preRegistrations.count(), 1);
        EXPECT_EQ(session.data().preRegistrations[1].displayName, QStringLiteral("Bird, Early"));

        // A player appended after the players' file was gathered stays in it.
        TournamentData &d = session.mutableData();
        d.players[1].firstName = QStringLiteral("First");
        ASSERT_TRUE(session.savePlayers());
        d.players.resize(5);
        d.players[5].firstName = QStringLiteral("P5");
        d.players[5].lastName = QStringLiteral("L5");
        d.players[5].displayName = QStringLiteral("L5, P5");
        ASSERT_TRUE(session.files().appendPlayer(session.data(), 5));
        EXPECT_TRUE(action.finish());
    }
    const TournamentData stored = reopened();
    ASSERT_EQ(stored.preRegistrations.count(), 1);
    EXPECT_EQ(stored.preRegistrations[1].displayName, QStringLiteral("Bird, Early"));
    ASSERT_EQ(stored.playerCount(), 5);
    EXPECT_EQ(stored.players[1].firstName, QStringLiteral("First"));
    EXPECT_EQ(stored.players[5].displayName, QStringLiteral("L5, P5"));
}

TEST_F(ActionUnitTest, ClosingInsideAnActionWritesItsFilesBeforeTheTournamentCloses)
{
    {
        ActionUnit action(session);
        changePlayersAndMatches();
        EXPECT_TRUE(session.close());
        EXPECT_FALSE(action.isGathering());
        EXPECT_TRUE(action.finish());
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat"))));
    ASSERT_EQ(open(), TournamentSession::OpenOutcome::Opened);
    EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("Changed"));
    EXPECT_EQ(session.data().matches.value(1, MatchTable::TableUsed, 1), 1);
}

TEST_F(ActionUnitTest, ClosingThatCannotWriteTheActionsFilesAsksAndKeepsThemAsBefore)
{
    const QMap<QString, QByteArray> before = records();
    {
        SeamGuard refuse([](Step step, const QString &file) {
            return step == Step::Write && QFileInfo(file).fileName().mid(4).startsWith(QLatin1String("kamp")) ? ENOSPC
                                                                                                              : 0;
        });
        ActionUnit action(session);
        changePlayersAndMatches();
        QStringList asked;
        EXPECT_FALSE(session.close([&asked](const Failure &failure) {
            asked << failure.detail;
            return false;
        }));
        EXPECT_EQ(asked.size(), 1);
        EXPECT_TRUE(session.isOpen());
        EXPECT_TRUE(action.finish()); // told already; nothing is left to write
    }
    EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("P2"));
    EXPECT_EQ(records(), before);
}

TEST_F(ActionUnitTest, NothingIsGatheredWithoutAnOpenTournament)
{
    ASSERT_TRUE(session.close());
    ActionUnit action(session);
    EXPECT_FALSE(action.isGathering());
    EXPECT_FALSE(session.isActionGathering());
    EXPECT_TRUE(action.finish());
}

} // namespace
} // namespace scv
