// An organiser action writes its files as one unit whether or not its code
// opened a unit of its own: after a refused write or rename every file is as
// before once the tournament is opened again, and the records in memory are
// as the files; a unit begun inside the action joins it; reading a file the
// action has gathered, or appending to it, sees the gathered bytes; closing
// inside an action writes the action's files with its own before it closes.
// Nothing of the action reaches the organiser before the disk holds what it
// saved: a prompt, a window letting go and a log line wait for the files, a
// refusal is told once in the place of what was to be told, and the records
// go back to what the disk holds, also after a part of the action was written.
// A log line whose files are written stays when a later part is refused, and
// one the disk refuses is told once, naming the line.

#include "session/ActionUnit.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "ports/Questions.h"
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
#include <functional>
#include <gtest/gtest.h>
#include <utility>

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
    // The first part of an action reaching the disk: the players, written by
    // a unit of the action's own with the header (innerUnit), or before a
    // message the action shows.
    void writeAPart(bool innerUnit, Questions &questions)
    {
        session.mutableData().players[2].firstName = QStringLiteral("Written");
        ASSERT_TRUE(session.savePlayers());
        if (innerUnit) {
            SaveUnit unit(session);
            ASSERT_TRUE(session.saveHeader());
            ASSERT_TRUE(unit.commit());
        } else {
            questions.message(0, QStringLiteral("Players saved"));
        }
    }
};

// Answers every prompt with its first button and keeps what it showed; seen
// runs as each message is shown.
class Told : public Questions
{
public:
    QStringList shown;
    std::function<void()> seen;
    void beep() override {}
    void setBusy(bool) override {}

protected:
    Answer showMessage(int, const QString &text, Icon, Buttons buttons, const QString &, std::optional<Answer>) override
    {
        shown << text;
        if (seen)
            seen();
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> showInput(int, const QString &prompt, const QString &, const QString &text) override
    {
        shown << prompt;
        return text;
    }
};

// Refuses every write of the tournament file of that stem, as a full disk does.
AtomicFileWriter::StepSeam fullDiskFor(const char *stem)
{
    return [stem](Step step, const QString &file) {
        return step == Step::Write && QFileInfo(file).fileName().mid(4).startsWith(QLatin1String(stem)) ? ENOSPC : 0;
    };
}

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
    ActionUnit::Outcome finished;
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
    ASSERT_TRUE(finished.untold.has_value());
    EXPECT_TRUE(finished.putBack);
    EXPECT_TRUE(finished.text.startsWith(qt_error_string(refusal.error))) << qPrintable(finished.text);
    EXPECT_TRUE(finished.text.endsWith(QLatin1String("Nothing has been changed.")));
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
        const ActionUnit::Outcome finished = action.finish();
        EXPECT_FALSE(finished.untold.has_value());
        EXPECT_FALSE(finished.putBack);
    }
    const TournamentData stored = reopened();
    EXPECT_EQ(stored.players[2].firstName, QStringLiteral("Changed"));
    EXPECT_EQ(stored.matches.value(1, MatchTable::TableUsed, 1), 1);
}

// The action's copy of the records shares their tables until either side
// changes them, so that taking it costs little. Helpers that only read the
// records leave the tables shared: counting the players by status (opening
// the players window, the status panel) copies none of them.
TEST_F(ActionUnitTest, ReadingTheRecordsInsideAnActionCopiesNoTable)
{
    const std::pair<const char *, std::function<void()>> readers[] = {
        {"count the players by status", [this] { (void)TournamentFiles::countPlayerStatus(session.mutableData()); }},
        {"refresh the status panel", [this] { session.refreshStatus(); }},
    };
    for (const auto &[name, read] : readers) {
        SCOPED_TRACE(name);
        ActionUnit action(session);
        ASSERT_TRUE(action.isGathering());
        // A second copy, as the action's own, to see whether the players are still shared.
        const TournamentData kept = session.data();
        read();
        EXPECT_EQ(&std::as_const(session.data()).players[1], &kept.players[1]);
        EXPECT_FALSE(action.finish().putBack);
    }
}

// A unit of the action's own (a transaction, Save and Exit) writes what the
// action saved before it together with its files, so that its caller learns
// whether they reached the disk and can stay open, put its records back and
// say why. What it could not write is not written later either (it would
// be refused again, and told twice): the action's records go back.
TEST_F(ActionUnitTest, AUnitBegunInsideTheActionWritesWhatTheActionSavedAndTellsARefusal)
{
    const QMap<QString, QByteArray> before = records();
    ActionUnit::Outcome finished;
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
        // Whatever the action saves after it is refused with it.
        EXPECT_FALSE(session.saveHeader().ok());
        finished = action.finish();
    }
    // Nobody told it here (the caller only received it): the dispatcher does.
    ASSERT_TRUE(finished.untold.has_value());
    EXPECT_TRUE(finished.putBack);
    EXPECT_EQ(records(), before);
    EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("P2"));
    EXPECT_EQ(session.data().matches.value(1, MatchTable::TableUsed, 1), 0);
    const TournamentData stored = reopened();
    EXPECT_EQ(stored.players[2].firstName, QStringLiteral("P2"));
    EXPECT_EQ(stored.matches.value(1, MatchTable::TableUsed, 1), 0);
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
    EXPECT_FALSE(action.finish().untold.has_value());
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
        EXPECT_FALSE(action.finish().untold.has_value());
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
        EXPECT_FALSE(action.finish().untold.has_value());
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
        // Told already by the question; nothing is left to write.
        EXPECT_FALSE(action.finish().untold.has_value());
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
    const ActionUnit::Outcome finished = action.finish();
    EXPECT_FALSE(finished.untold.has_value());
    EXPECT_FALSE(finished.putBack);
}

TEST_F(ActionUnitTest, APromptAndALogLineComeAfterTheFilesTheySpeakOf)
{
    Told questions;
    questions.setGate(&session.promptGate());
    const QByteArray logBefore = read(QStringLiteral("AB12log.dat"));
    QMap<QString, QByteArray> whenShown;
    QByteArray logWhenShown;
    questions.seen = [&] {
        whenShown = records();
        logWhenShown = read(QStringLiteral("AB12log.dat"));
    };
    {
        ActionUnit action(session);
        changePlayersAndMatches();
        EXPECT_TRUE(session.appendLog(QStringLiteral("Players changed ")));
        EXPECT_EQ(read(QStringLiteral("AB12log.dat")), logBefore); // the line waits for the files
        EXPECT_EQ(questions.message(0, QStringLiteral("Saved")), Questions::Answer::Ok);
        EXPECT_FALSE(action.finish().untold.has_value());
    }
    EXPECT_EQ(questions.shown, QStringList{QStringLiteral("Saved")});
    EXPECT_TRUE(whenShown.value(QStringLiteral("AB12delt.dat")).contains("Changed"));
    EXPECT_TRUE(logWhenShown.contains("Players changed "));
}

TEST_F(ActionUnitTest, ARefusalAtAPromptIsToldInItsPlaceAndTheRestOfTheActionIsDeclined)
{
    Told questions;
    questions.setGate(&session.promptGate());
    const QMap<QString, QByteArray> before = records();
    const QByteArray logBefore = read(QStringLiteral("AB12log.dat"));
    ActionUnit::Outcome finished;
    {
        SeamGuard refuse(fullDiskFor("kamp"));
        ActionUnit action(session);
        changePlayersAndMatches();
        EXPECT_TRUE(session.appendLog(QStringLiteral("Players changed ")));
        questions.message(0, QStringLiteral("Saved"));
        // The handler goes on as if it had been told "Saved": it is not heard.
        EXPECT_EQ(
            questions.message(0, QStringLiteral("Print now?"), Questions::Icon::Question, Questions::Buttons::YesNo),
            Questions::Answer::No);
        EXPECT_EQ(
            questions.message(0, QStringLiteral("Go on?"), Questions::Icon::Question, Questions::Buttons::OkCancel),
            Questions::Answer::Cancel);
        EXPECT_FALSE(questions.input(0, QStringLiteral("How many?"), {}, QStringLiteral("3")).has_value());
        EXPECT_FALSE(session.appendLog(QStringLiteral("Printed ")).ok());
        EXPECT_FALSE(session.mayLetGo()); // a window that saved stays open
        // The handler still sees its records as it changed them ...
        EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("Changed"));
        finished = action.finish();
    }
    // ... and once it returned, they are what the files hold.
    EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("P2"));
    EXPECT_TRUE(finished.putBack);
    EXPECT_FALSE(finished.untold.has_value()); // told once, where "Saved" was to be
    ASSERT_EQ(questions.shown.size(), 1);
    EXPECT_TRUE(questions.shown[0].startsWith(qt_error_string(ENOSPC))) << qPrintable(questions.shown[0]);
    EXPECT_TRUE(questions.shown[0].endsWith(QLatin1String("Nothing has been changed.")));
    EXPECT_EQ(records(), before);
    EXPECT_EQ(read(QStringLiteral("AB12log.dat")), logBefore);
}

// After a part of the action reached the disk, a later refusal puts the
// records back to what the disk holds then, not to where the action began,
// and does not claim that nothing changed.
TEST_F(ActionUnitTest, ARefusalAfterAPartWasWrittenPutsBackWhatTheDiskHolds)
{
    for (const bool innerUnit : {false, true}) {
        SCOPED_TRACE(innerUnit ? "the part written by a unit of its own" : "the part written before a prompt");
        Told questions;
        questions.setGate(&session.promptGate());
        ActionUnit::Outcome finished;
        {
            ActionUnit action(session);
            writeAPart(innerUnit, questions);
            if (HasFatalFailure())
                return;
            SeamGuard refuse(fullDiskFor("kamp"));
            session.mutableData().matches.setValue(1, MatchTable::TableUsed, 1, 1);
            ASSERT_TRUE(session.saveMatchTables());
            finished = action.finish();
        }
        ASSERT_TRUE(finished.untold.has_value());
        EXPECT_TRUE(finished.putBack);
        EXPECT_FALSE(finished.text.contains(QLatin1String("Nothing has been changed"))) << qPrintable(finished.text);
        EXPECT_TRUE(finished.text.endsWith(QLatin1String("what was saved before it stands.")));
        EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("Written"));
        EXPECT_EQ(session.data().matches.value(1, MatchTable::TableUsed, 1), 0);
        const TournamentData stored = reopened();
        EXPECT_EQ(stored.players[2].firstName, QStringLiteral("Written"));
        EXPECT_EQ(stored.matches.value(1, MatchTable::TableUsed, 1), 0);
        session.mutableData().players[2].firstName = QStringLiteral("P2");
        ASSERT_TRUE(session.savePlayers());
    }
}

// A window that closes on its save is let go only once the disk holds it;
// the refusal is told once when the action returns.
TEST_F(ActionUnitTest, AWindowLetsGoOnlyOnceTheDiskHoldsItsSave)
{
    ActionUnit::Outcome finished;
    {
        ActionUnit action(session);
        EXPECT_TRUE(session.mayLetGo()); // nothing saved yet
        changePlayersAndMatches();
        {
            SeamGuard refuse(fullDiskFor("delt"));
            EXPECT_FALSE(session.mayLetGo());
        }
        EXPECT_FALSE(session.mayLetGo()); // nor later in the same action
        finished = action.finish();
    }
    ASSERT_TRUE(finished.untold.has_value());
    EXPECT_TRUE(finished.text.startsWith(qt_error_string(ENOSPC)));
    EXPECT_TRUE(session.mayLetGo()); // outside an action
}

// A caller that met the refusal itself tells it; showing only the system's
// reason becomes the whole account, and the same reason is not told again.
TEST_F(ActionUnitTest, ARefusalIsToldOnceAndNeverAsTheBareReason)
{
    Told questions;
    questions.setGate(&session.promptGate());
    ActionUnit::Outcome finished;
    {
        SeamGuard refuse(fullDiskFor("delt"));
        ActionUnit action(session);
        Status committed;
        {
            SaveUnit unit(session);
            session.mutableData().players[2].firstName = QStringLiteral("Changed");
            ASSERT_TRUE(session.savePlayers());
            committed = unit.commit();
        }
        ASSERT_FALSE(committed.ok());
        questions.message(0, committed.failure().detail, Questions::Icon::Critical);
        questions.message(0, QStringLiteral("Could not save: ") + committed.failure().detail);
        questions.message(0, QStringLiteral("Another matter"));
        finished = action.finish();
    }
    EXPECT_FALSE(finished.untold.has_value());
    ASSERT_EQ(questions.shown.size(), 2);
    EXPECT_EQ(questions.shown[0], qt_error_string(ENOSPC) + QStringLiteral("\rNothing has been changed."));
    EXPECT_EQ(questions.shown[1], QStringLiteral("Another matter"));
    EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("P2"));
}

// A log line held after its files were written speaks of what the disk
// holds: a later part of the same action that the disk refuses does not take
// it with it, while a line of the refused part goes.
TEST_F(ActionUnitTest, ALogLineOfAPartWrittenStaysWhenALaterPartIsRefused)
{
    for (const bool innerUnit : {false, true}) {
        SCOPED_TRACE(innerUnit ? "the part written by a unit of its own" : "the part written before a prompt");
        Told questions;
        questions.setGate(&session.promptGate());
        ActionUnit::Outcome finished;
        {
            ActionUnit action(session);
            writeAPart(innerUnit, questions);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(session.appendLog(QStringLiteral("Players written ")));
            SeamGuard refuse(fullDiskFor("kamp"));
            session.mutableData().matches.setValue(1, MatchTable::TableUsed, 1, 1);
            ASSERT_TRUE(session.saveMatchTables());
            EXPECT_TRUE(session.appendLog(QStringLiteral("Tables written ")));
            finished = action.finish();
        }
        ASSERT_TRUE(finished.untold.has_value());
        const QByteArray log = read(QStringLiteral("AB12log.dat"));
        EXPECT_TRUE(log.contains("Players written ")) << log.constData();
        EXPECT_FALSE(log.contains("Tables written ")) << log.constData();
        EXPECT_TRUE(finished.logNotWritten.isEmpty());
        session.mutableData().players[2].firstName = QStringLiteral("P2");
        ASSERT_TRUE(session.savePlayers());
    }
}

// A log line the disk refuses after its files were written is told to the
// organiser once, as a sentence that names the line: by the handler that
// learnt it from appendLog, or else when the action returns. The files of
// the action stand.
TEST_F(ActionUnitTest, ARefusedLogLineIsToldOnceWithTheLineItLacks)
{
    for (const bool handlerTells : {false, true}) {
        SCOPED_TRACE(handlerTells ? "told by the handler" : "told when the action returns");
        Told questions;
        questions.setGate(&session.promptGate());
        const QByteArray logBefore = read(QStringLiteral("AB12log.dat"));
        ActionUnit::Outcome finished;
        {
            SeamGuard refuse(fullDiskFor("log"));
            ActionUnit action(session);
            {
                SaveUnit unit(session);
                session.mutableData().players[2].firstName = QStringLiteral("Written");
                ASSERT_TRUE(session.savePlayers());
                ASSERT_TRUE(unit.commit());
            }
            const Status logged = session.appendLog(QStringLiteral("Players written "));
            if (handlerTells) {
                ASSERT_FALSE(logged.ok());
                questions.message(0, logged.failure().detail, Questions::Icon::Exclamation);
            }
            questions.message(0, QStringLiteral("Saved"));
            finished = action.finish();
        }
        EXPECT_FALSE(finished.untold.has_value());
        EXPECT_FALSE(finished.putBack);
        QStringList told = questions.shown;
        if (!finished.logNotWritten.isEmpty())
            told << finished.logNotWritten;
        QStringList refusals;
        for (const QString &text : told) {
            if (text.contains(qt_error_string(ENOSPC)))
                refusals << text;
        }
        ASSERT_EQ(refusals.size(), 1) << qPrintable(told.join(QStringLiteral(" | ")));
        EXPECT_TRUE(refusals[0].startsWith(qt_error_string(ENOSPC) + QLatin1Char('\r'))) << qPrintable(refusals[0]);
        EXPECT_TRUE(refusals[0].contains(QLatin1String("log could not be written"))) << qPrintable(refusals[0]);
        EXPECT_TRUE(refusals[0].contains(QLatin1String("Players written "))) << qPrintable(refusals[0]);
        EXPECT_EQ(read(QStringLiteral("AB12log.dat")), logBefore);
        EXPECT_EQ(reopened().players[2].firstName, QStringLiteral("Written"));
        session.mutableData().players[2].firstName = QStringLiteral("P2");
        ASSERT_TRUE(session.savePlayers());
    }
}

// A log line refused, then a later part of the same action: one message
// tells both, the part that stands and the line the log lacks.
TEST_F(ActionUnitTest, ALogLineRefusedBeforeALaterRefusalIsToldWithIt)
{
    Told questions;
    questions.setGate(&session.promptGate());
    ActionUnit::Outcome finished;
    {
        SeamGuard refuse([](Step step, const QString &file) {
            const QString stem = QFileInfo(file).fileName().mid(4);
            return step == Step::Write &&
                           (stem.startsWith(QLatin1String("log")) || stem.startsWith(QLatin1String("kamp")))
                       ? ENOSPC
                       : 0;
        });
        ActionUnit action(session);
        {
            SaveUnit unit(session);
            session.mutableData().players[2].firstName = QStringLiteral("Written");
            ASSERT_TRUE(session.savePlayers());
            ASSERT_TRUE(unit.commit());
        }
        EXPECT_FALSE(session.appendLog(QStringLiteral("Players written ")).ok());
        session.mutableData().matches.setValue(1, MatchTable::TableUsed, 1, 1);
        ASSERT_TRUE(session.saveMatchTables());
        questions.message(0, QStringLiteral("Tables saved"));
        finished = action.finish();
    }
    EXPECT_FALSE(finished.untold.has_value());
    EXPECT_TRUE(finished.logNotWritten.isEmpty());
    ASSERT_EQ(questions.shown.size(), 1);
    const QString told = questions.shown[0];
    EXPECT_EQ(told.count(qt_error_string(ENOSPC)), 1) << qPrintable(told);
    EXPECT_TRUE(told.contains(QLatin1String("what was saved before it stands"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QLatin1String("log could not be written"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QLatin1String("Players written "))) << qPrintable(told);
    EXPECT_EQ(reopened().players[2].firstName, QStringLiteral("Written"));
    session.mutableData().players[2].firstName = QStringLiteral("P2");
    ASSERT_TRUE(session.savePlayers());
}

} // namespace
} // namespace scv
