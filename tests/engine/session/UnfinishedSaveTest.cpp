// What the organiser meets when a save of several files cannot end well: a
// save whose renames keep failing is told as unfinished, nothing more is
// saved, closing writes nothing and the next opening makes the files whole;
// a record of a save cut short that is damaged, or that cannot be finished,
// is named at the opening, which asks or says what to do; closing that
// cannot save asks before it closes. While a save is unfinished no result
// journal takes a line and no backup is made; a record that cannot be
// removed never costs a result typed after it.

#include "files/AtomicFileWriter.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "files/UnitIntent.h"
#include "session/ActionUnit.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/TournamentBackup.h"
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

class UnfinishedSave : public SmallTournamentFolder
{
protected:
    TournamentSession::OpenResult open(std::optional<bool> openDespiteDamage = std::nullopt)
    {
        TournamentSession::OpenQuestions q;
        q.confirm = [](int) { return true; };
        if (openDespiteDamage)
            q.openDespiteDamagedRecord = [this, openDespiteDamage](const QString &text) {
                asked << text;
                return *openDespiteDamage;
            };
        return session.open(QStringLiteral("AB12"), q);
    }

    QStringList asked;
};

TEST_F(UnfinishedSave, IsToldAsSuchStopsFurtherSavesAndIsMadeWholeByTheNextOpening)
{
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    const QByteArray oldHeader = read(QStringLiteral("AB12fast.dat"));
    Status saved;
    {
        // The disk refuses every rename from the third on.
        int renames = 0;
        SeamGuard refuse(
            [&renames](Step step, const QString &) { return step == Step::Rename && ++renames >= 3 ? EIO : 0; });
        ChangeTransaction change(session);
        session.mutableData().header.name = QStringLiteral("Autumn Open");
        session.mutableData().players[2].firstName = QStringLiteral("Changed");
        saved = change.save({ChangeTransaction::File::Players, ChangeTransaction::File::RoundStatus});
    }
    ASSERT_FALSE(saved.ok());
    ASSERT_TRUE(saved.failure().unfinishedSave);
    const QString told = ChangeTransaction::notSavedText(saved.failure());
    EXPECT_FALSE(told.contains(QStringLiteral("Nothing has been changed"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("opened again"))) << qPrintable(told);
    EXPECT_TRUE(told.startsWith(qt_error_string(EIO))) << qPrintable(told);
    EXPECT_TRUE(session.hasUnfinishedSave());

    // Nothing more is written from memory, and closing writes nothing, asks nothing.
    const QMap<QString, QByteArray> left = records();
    const Status refused = session.saveHeader();
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.failure().detail.contains(QStringLiteral("open it again")))
        << qPrintable(refused.failure().detail);
    EXPECT_TRUE(session.close([](const Failure &) {
        ADD_FAILURE() << "asked while closing";
        return false;
    }));
    EXPECT_EQ(records(), left);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat"))));

    // The opening finishes the save: all of it, never a part.
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat"))));
    EXPECT_FALSE(session.hasUnfinishedSave());
    const bool allNew = session.data().header.name == QStringLiteral("Autumn Open");
    EXPECT_EQ(session.data().players[2].firstName, allNew ? QStringLiteral("Changed") : QStringLiteral("P2"));
    EXPECT_EQ(read(QStringLiteral("AB12fast.dat")) == oldHeader, !allNew);
    EXPECT_TRUE(session.saveHeader().ok());
}

// The round's journals, written before the save that removes them.
void journalBeforeTheSave(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,2,0,0,1,2,1\r\n");
}

TEST_F(UnfinishedSave, NoJournalLineNorBackupIsTakenAndTheOpeningKeepsWhatWasTold)
{
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    const ResultJournal journal(session);
    journalBeforeTheSave(journal.resultPath(1));
    Status saved;
    {
        int renames = 0;
        SeamGuard refuse(
            [&renames](Step step, const QString &) { return step == Step::Rename && ++renames >= 3 ? EIO : 0; });
        ChangeTransaction change(session);
        session.mutableData().header.name = QStringLiteral("Autumn Open");
        saved = change.save({ChangeTransaction::File::Players, ChangeTransaction::File::RoundStatus},
                            {journal.resultPath(1), journal.schedulePath(1)});
    }
    ASSERT_FALSE(saved.ok());
    ASSERT_TRUE(saved.failure().unfinishedSave);

    // A result typed now is refused, as every write is: the opening that
    // completes the save removes the journals.
    const Status appended = journal.append(session.data(), 1, 1);
    ASSERT_FALSE(appended.ok());
    EXPECT_TRUE(appended.failure().detail.contains(QStringLiteral("open it again")))
        << qPrintable(appended.failure().detail);

    // File > Back up: refused with the reason, the chosen folder untouched,
    // nothing logged.
    QTemporaryDir backupFolder;
    const TournamentBackup::Outcome backup = TournamentBackup::run(session, backupFolder.path());
    EXPECT_EQ(backup.stop, TournamentBackup::Stop::SaveUnfinished);
    EXPECT_TRUE(backup.failure.detail.contains(QStringLiteral("cannot be backed up")))
        << qPrintable(backup.failure.detail);
    EXPECT_EQ(QDir(backupFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(read(QStringLiteral("AB12log.dat")).contains("Backup saved"));

    EXPECT_TRUE(session.close([](const Failure &) { return true; }));
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    if (session.data().header.name == QStringLiteral("Autumn Open"))
        EXPECT_FALSE(QFileInfo::exists(journal.resultPath(1)));
    else
        EXPECT_EQ(read(QStringLiteral("AB12re01")), QByteArray("1,2,0,0,1,2,1\r\n"));

    // Once whole again, the backup is made.
    EXPECT_EQ(TournamentBackup::run(session, backupFolder.path()).stop, TournamentBackup::Stop::None);
}

TEST_F(UnfinishedSave, ARecordThatCannotBeRemovedNeverCostsAResultTypedAfterIt)
{
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    const ResultJournal journal(session);
    journalBeforeTheSave(journal.resultPath(1));
    Status saved;
    Status appended;
    {
        // Every removal of the save's record is refused; the renames work.
        SeamGuard refuse([](Step step, const QString &p) {
            return step == Step::Remove && p.endsWith(QLatin1String("unit.dat")) ? EACCES : 0;
        });
        ChangeTransaction change(session);
        session.mutableData().header.name = QStringLiteral("Autumn Open");
        saved = change.save({ChangeTransaction::File::Players, ChangeTransaction::File::RoundStatus},
                            {journal.resultPath(1), journal.schedulePath(1)});
        appended = journal.append(session.data(), 1, 1);
    }
    ASSERT_TRUE(saved.ok()) << qPrintable(saved.failure().detail);
    ASSERT_TRUE(appended.ok()) << qPrintable(appended.failure().detail);
    EXPECT_FALSE(session.hasUnfinishedSave());
    const QByteArray typed = read(QStringLiteral("AB12re01"));
    ASSERT_FALSE(typed.isEmpty());

    EXPECT_TRUE(session.close());
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    EXPECT_EQ(session.data().header.name, QStringLiteral("Autumn Open"));
    EXPECT_EQ(read(QStringLiteral("AB12re01")), typed) << "the result typed after the save was lost";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat"))));
}

TEST_F(UnfinishedSave, ADamagedRecordIsNamedAndTheOrganiserChoosesWhetherToOpen)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        QFile::remove(path(QStringLiteral("AB12unit.dat.damaged")));
        QFile record(path(QStringLiteral("AB12unit.dat")));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write("Scorvane save unit 1\nrename\tXY99fast.dat.Abc123\tXY99fast.dat\nend\n");
        record.close();
        const QMap<QString, QByteArray> before = records();
        asked.clear();
        const TournamentSession::OpenResult result = open(yes);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().contains(QStringLiteral("AB12unit.dat: names files that are not this tournament's")))
            << qPrintable(asked.first());
        EXPECT_TRUE(asked.first().contains(QStringLiteral("AB12unit.dat.damaged"))) << qPrintable(asked.first());
        if (!yes) {
            EXPECT_EQ(result.outcome, TournamentSession::OpenOutcome::Declined);
            EXPECT_EQ(records(), before);
            QFile::remove(path(QStringLiteral("AB12unit.dat")));
            continue;
        }
        ASSERT_EQ(result.outcome, TournamentSession::OpenOutcome::Opened);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat"))));
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat.damaged"))));
        session.close();
    }
}

TEST_F(UnfinishedSave, ASaveThatCannotBeFinishedNamesWhatStandsInTheWay)
{
    // A folder has taken the place of the match file the save was to replace.
    QFile temporary(path(QStringLiteral("AB12kamp.dat.Abc123")));
    ASSERT_TRUE(temporary.open(QIODevice::WriteOnly));
    temporary.write("new matches\r\n");
    temporary.close();
    QFile::remove(path(QStringLiteral("AB12kamp.dat")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("AB12kamp.dat")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("AB12kamp.dat/inside")));
    QFile record(path(QStringLiteral("AB12unit.dat")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write("Scorvane save unit 1\nrename\tAB12kamp.dat.Abc123\tAB12kamp.dat\nend\n");
    record.close();

    const TournamentSession::OpenResult result = open(false);
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(result.outcome, TournamentSession::OpenOutcome::Refused);
    EXPECT_EQ(result.failure.messageNumber, 0);
    EXPECT_TRUE(result.failure.detail.contains(QStringLiteral("cannot be finished")))
        << qPrintable(result.failure.detail);
    EXPECT_TRUE(result.failure.detail.contains(QStringLiteral("AB12kamp.dat: ") + qt_error_string(EISDIR)))
        << qPrintable(result.failure.detail);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("AB12unit.dat"))));

    // Once the folder is moved away, the save is finished and the tournament opens.
    ASSERT_TRUE(QDir(path(QStringLiteral("AB12kamp.dat"))).removeRecursively());
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    EXPECT_EQ(read(QStringLiteral("AB12kamp.dat")), QByteArray("new matches\r\n"));
}

TEST_F(UnfinishedSave, ClosingThatCannotSaveAsksAndNoKeepsTheTournamentOpen)
{
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    session.mutableData().header.name = QStringLiteral("Autumn Open");
    const QMap<QString, QByteArray> before = records();
    QList<Failure> told;
    {
        SeamGuard full([](Step step, const QString &) { return step == Step::Write ? ENOSPC : 0; });
        EXPECT_FALSE(session.close([&told](const Failure &f) {
            told << f;
            return false;
        }));
        EXPECT_TRUE(session.isOpen());
        EXPECT_FALSE(session.requests().closingTournament);
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("AB12act.dat"))));
        EXPECT_TRUE(session.closeForExit([&told](const Failure &f) {
            told << f;
            return true;
        }));
    }
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.first().detail, qt_error_string(ENOSPC));
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("AB12act.dat"))));
    EXPECT_EQ(records(), before);
}

// Closing that cannot save says what closing anyway leaves: the results of
// the round's journal are kept (the next opening counts them), what the
// windows saved as the closing began is lost. Closing a tournament where
// nothing changed writes nothing, so that one opened to be read (its folder
// takes no writes) closes without a question; its closer tells the log line
// it could not write.
TEST_F(UnfinishedSave, ClosingAnywaySaysWhatItKeepsAndWhatItLoses)
{
    // Round 1 paired (1-2 at table 1, 3-4 at table 2), a result of table 1 in its journal.
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    {
        ChangeTransaction pairing(session);
        TournamentData &d = session.mutableData();
        d.roundStatus.currentRound = 1;
        for (int table = 1; table <= 2; ++table) {
            const int a = 2 * table - 1;
            d.matches.setValue(1, MatchTable::TableUsed, table, table);
            d.matches.setValue(1, MatchTable::PlayerA, table, a);
            d.matches.setValue(1, MatchTable::PlayerB, table, a + 1);
            d.schedule.setOpponent(1, a, a + 1);
            d.schedule.setOpponent(1, a + 1, a);
        }
        ASSERT_TRUE(pairing
                        .save({ChangeTransaction::File::MatchTables, ChangeTransaction::File::Schedules,
                               ChangeTransaction::File::RoundStatus})
                        .ok());
    }
    TournamentData played = session.data();
    played.matches.setValue(1, MatchTable::GamesWonA, 1, 2);
    played.schedule.setMatchPoints(1, 1, 3);
    ASSERT_TRUE(ResultJournal(session).append(played, 1, 1).ok());
    ASSERT_TRUE(session.close([](const Failure &) { return false; }));
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    ASSERT_EQ(session.data().matches.value(1, MatchTable::GamesWonA, 1), 2);
    const QMap<QString, QByteArray> before = records();

    QList<TournamentSession::ClosingRefusal> questions;
    {
        SeamGuard full([](Step step, const QString &) { return step == Step::Write ? ENOSPC : 0; });
        EXPECT_FALSE(session.close([&questions](const TournamentSession::ClosingRefusal &r) {
            questions << r;
            return false;
        }));
        // A name saved in a window as the closing begins.
        ActionUnit action(session);
        session.mutableData().players[2].firstName = QStringLiteral("Typed");
        ASSERT_TRUE(session.savePlayers());
        EXPECT_TRUE(session.close([&questions](const TournamentSession::ClosingRefusal &r) {
            questions << r;
            return true;
        }));
    }
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0].resultsKeptInRound, 1);
    EXPECT_FALSE(questions[0].windowsWorkLost);
    const QString keptOnly =
        SaveMessages::closeAnyway(questions[0], questions[0].resultsKeptInRound, questions[0].windowsWorkLost, false);
    EXPECT_TRUE(keptOnly.endsWith(QStringLiteral("Close it anyway? The results entered in round 1 stay in its "
                                                 "journal and are entered when the tournament is opened again.")))
        << qPrintable(keptOnly);
    EXPECT_EQ(questions[1].resultsKeptInRound, 1);
    EXPECT_TRUE(questions[1].windowsWorkLost);
    EXPECT_TRUE(SaveMessages::closeAnyway(questions[1], 1, true, false).endsWith(u" Anything else not saved is lost."));
    EXPECT_TRUE(SaveMessages::closeAnyway(questions[1], 0, false, false).endsWith(u"What was not saved is lost."));
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(records(), before);
    // The journal kept the result, the name typed is lost.
    ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
    EXPECT_EQ(session.data().matches.value(1, MatchTable::GamesWonA, 1), 2);
    EXPECT_EQ(session.data().players[2].firstName, QStringLiteral("P2"));
    ASSERT_TRUE(session.close());

    // Opened to be read: the folder takes no writes from the opening on.
    const QMap<QString, QByteArray> readOnly = records();
    {
        SeamGuard refuse([](Step step, const QString &) {
            return step == Step::Create || step == Step::Rename || step == Step::Remove ? EROFS : 0;
        });
        const TournamentSession::OpenResult opened = open();
        ASSERT_EQ(opened.outcome, TournamentSession::OpenOutcome::Opened);
        EXPECT_TRUE(opened.writesRefused.contains(qt_error_string(EROFS))) << qPrintable(opened.writesRefused);
        questions.clear();
        EXPECT_TRUE(session.close([&questions](const TournamentSession::ClosingRefusal &r) {
            questions << r;
            return false;
        }));
        EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.value(0).detail);
        EXPECT_TRUE(session.takeClosingLogRefusal().contains(QStringLiteral("\"Tournament closed ")));
    }
    EXPECT_EQ(records(), readOnly);
}

// A save left unfinished says which way the next opening ends the files: as
// the save meant, when its own record waits, or as before it, when the record
// waiting puts back what it had replaced. The opening then does just that.
TEST_F(UnfinishedSave, SaysWhichWayTheNextOpeningEndsTheFiles)
{
    struct Case
    {
        const char *what;
        bool recordRenamed; // the renames of a record still pass
        bool endsAsSaved;
    };
    const Case cases[] = {
        {"its own record waits", false, true},
        {"the putting back waits", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
        Status saved;
        {
            int renames = 0;
            SeamGuard refuse([&renames, &c](Step step, const QString &target) {
                if (step != Step::Rename || (c.recordRenamed && target.endsWith(QLatin1String("unit.dat"))))
                    return 0;
                return ++renames >= 3 ? EIO : 0;
            });
            ChangeTransaction change(session);
            session.mutableData().header.name = QStringLiteral("Autumn Open");
            saved = change.save({ChangeTransaction::File::Players, ChangeTransaction::File::RoundStatus});
        }
        ASSERT_FALSE(saved.ok());
        ASSERT_TRUE(saved.failure().unfinishedSave);
        const QString told = ChangeTransaction::notSavedText(saved.failure());
        const QString ending =
            c.endsAsSaved
                ? QStringLiteral("When it is opened again, its files will hold this change.")
                : QStringLiteral("When it is opened again, its files will be as they were before this change.");
        EXPECT_TRUE(told.endsWith(QLatin1Char('\r') + ending)) << qPrintable(told);
        EXPECT_EQ(told.count(QStringLiteral("opened again")), 2) << qPrintable(told);

        ASSERT_TRUE(session.close([](const Failure &) { return true; }));
        ASSERT_EQ(open().outcome, TournamentSession::OpenOutcome::Opened);
        EXPECT_FALSE(session.hasUnfinishedSave());
        EXPECT_EQ(session.data().header.name,
                  c.endsAsSaved ? QStringLiteral("Autumn Open") : QStringLiteral("Spring Open"));
        // The next case starts from the first name again.
        ChangeTransaction back(session);
        session.mutableData().header.name = QStringLiteral("Spring Open");
        ASSERT_TRUE(back.save({ChangeTransaction::File::Header}).ok());
        ASSERT_TRUE(session.close([](const Failure &) { return true; }));
    }
}

} // namespace
} // namespace scv
