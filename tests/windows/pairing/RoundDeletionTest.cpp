// F7 on a paired round that is not completed, through the program's dispatch
// as the organiser presses it, with the disk refusing a write: the deletion
// refused is told once with what it left and changes nothing; a write refused
// after the deletion was written says so, and the files, the records and the
// status panel then agree, also for a result typed afterwards and after the
// tournament is opened again.

#include "PairingProgram.h"
#include "files/AtomicFileWriter.h"
#include "session/ResultJournal.h"
#include "support/TestsOwnWrites.h"
#include "support/WindowTest.h"
#include "windows/core/StatusPanel.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <cerrno>

using namespace scv;

namespace {

using test::fileBytes;

constexpr int Players = 20;

// Round 1 played by 20 players, round 2 paired (1-11, 2-12 ... 10-20): the
// result of table 1 is in the match file, that of table 2 only in the
// round's journals, the other eight are outstanding.
TournamentData roundTwoPaired()
{
    TournamentData d = SessionFixture::roundTwoPairedByHalves(Players, 5);
    d.header.name = QStringLiteral("Deletion test");
    d.header.byePoints = 3;
    d.matches.setValue(2, MatchTable::GamesWonA, 1, 2);
    d.schedule.setMatchPoints(2, 1, 3);
    d.roundStatus.resultsRound = 2;
    return d;
}

// Refuses, with the system's error, the rename onto the tournament file
// named stem: its `from`-th one and every later one (0: none).
struct RefusedRename
{
    RefusedRename(const QString &stem, int from)
    {
        AtomicFileWriter::setStepSeam([stem, from, seen = 0](AtomicFileWriter::Step step, const QString &path) mutable {
            if (step != AtomicFileWriter::Step::Rename || !QFileInfo(path).fileName().mid(4).startsWith(stem))
                return 0;
            return ++seen >= from ? EIO : 0;
        });
    }
    ~RefusedRename() { AtomicFileWriter::setStepSeam({}); }
};

struct Program : test::PairingProgram
{
    Program() : PairingProgram("RD01", 11) {}

    bool open()
    {
        // Table 2 won by its first seat, so far only in the round's journals,
        // as an interruption leaves them before the tournament is opened.
        bool journaled = false;
        const auto journalTableTwo = [this, &journaled] {
            TournamentData withResult = roundTwoPaired();
            withResult.matches.setValue(2, MatchTable::GamesWonA, 2, 2);
            const ResultJournal journal(fixture.folders.dataFolder(), code, fixture.context.codec);
            const TestsOwnWrites interruption;
            journaled = journal.append(withResult, 2, 2).ok();
        };
        if (!PairingProgram::open(roundTwoPaired(), journalTableTwo, false))
            return false;
        return journaled && QFile::exists(file("re02")) && data().matches.hasResult(2, 2);
    }
    // F7, as its menu item and shortcut run it.
    void pressF7() { fixture.mainWindow().action(QStringLiteral("the_draw"))->trigger(); }
    QStringList status() const { return lifecycle->statusPanel()->lines(); }
    // The tournament as its files hold it, read without writing anything.
    TournamentData onDisk() const
    {
        LoadOptions reading;
        reading.writeBack = false;
        const Result<TournamentData> loaded = fixture.session.files().loadAll(data().dataFolder, code, reading);
        return loaded ? loaded.value() : TournamentData{};
    }
    bool reopen()
    {
        lifecycle->closeTournament();
        if (fixture.session.isOpen())
            return false;
        lifecycle->openTournament(code);
        const bool opened = fixture.session.isOpen() && fixture.prompter.verify();
        fixture.prompter.reset();
        return opened;
    }
    bool pairingWindowShown()
    {
        const QWidget *window = openChildForm(fixture.mainWindow(), QStringLiteral("frmRunde"));
        return window != nullptr && window->isVisible();
    }
};

bool sameRounds(const TournamentData &a, const TournamentData &b)
{
    return a.matches == b.matches && a.schedule == b.schedule &&
           a.roundStatus.currentRound == b.roundStatus.currentRound &&
           a.roundStatus.roundsCompleted == b.roundStatus.roundsCompleted &&
           a.roundStatus.resultsRound == b.roundStatus.resultsRound;
}

} // namespace

class RoundDeletionTest : public QObject
{
    Q_OBJECT

private slots:
    // The rename onto skem.dat refused: the deletion is told once, with the
    // reason, that the round was not paired and that nothing changed; files,
    // records and status panel keep round 2 as it was.
    void aRefusedDeletionChangesNothing()
    {
        Program program;
        QVERIFY(program.open());
        ScriptedPrompter &prompter = program.fixture.prompter;
        const QStringList status = program.status();
        const TournamentData before = program.data();
        const QMap<QString, QByteArray> files = folderSnapshot(program.fixture.folders.dataFolder());

        prompter.expect(6, Prompter::Answer::Ok).expect(0);
        {
            RefusedRename refused(QStringLiteral("skem.dat"), 1);
            program.pressF7();
        }
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(prompter.shown().size(), 2);
        const QString told = prompter.shown().constLast().text;
        QCOMPARE(told,
                 qt_error_string(EIO) + QStringLiteral("\rThe round has not been paired. Nothing has been changed."));
        QCOMPARE(folderSnapshot(program.fixture.folders.dataFolder()), files);
        QVERIFY(sameRounds(program.data(), before));
        QCOMPARE(program.status(), status);
        QVERIFY(!program.pairingWindowShown());
        QVERIFY(program.reopen());
        QVERIFY(sameRounds(program.data(), before));
    }

    // F7 on the paired round in the Japanese interface: what it asks and
    // tells about deleting the round (with its results) and pairing it anew
    // is in Japanese; No to the new pairing leaves the round deleted.
    void theDeletionIsAskedAndToldInJapanese()
    {
        Program program;
        QVERIFY(program.open());
        MessageCatalogue &catalogue = program.fixture.mainWindow().catalogue();
        catalogue.setLanguage(MessageCatalogue::Japanese);
        catalogue.applyLanguage();
        ScriptedPrompter &prompter = program.fixture.prompter;
        prompter.expect(6, Prompter::Answer::Ok).expect(1354, Prompter::Answer::No).expect(1461);
        program.pressF7();
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(prompter.shownNumbers(), (QList<int>{6, 1354, 1461}));
        const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
        for (const ScriptedPrompter::Shown &shown : prompter.shown())
            QVERIFY2(!english.match(shown.text).hasMatch(), qPrintable(shown.text));
        QCOMPARE(program.onDisk().roundStatus.currentRound, 1);
        QVERIFY(!program.pairingWindowShown());
    }

    // The deletion written, then the round status refused: told once that
    // the round was not paired, the last change not saved while the deletion
    // stands; the pairing
    // window does not open; the records and the status panel are what the
    // files hold, and a result typed afterwards is what the reopened files
    // hold.
    void aWriteRefusedAfterTheDeletionLeavesTheRecordsAsTheFiles()
    {
        Program program;
        QVERIFY(program.open());
        ScriptedPrompter &prompter = program.fixture.prompter;

        prompter.expect(6, Prompter::Answer::Ok).expect(1354, Prompter::Answer::Yes).expect(0);
        {
            RefusedRename refused(QStringLiteral("rund.dat"), 2);
            program.pressF7();
        }
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(prompter.shownNumbers(), (QList<int>{6, 1354, 0}));
        QCOMPARE(prompter.shown().constLast().text,
                 qt_error_string(EIO) + QStringLiteral("\rThe round has not been paired. The last change has not been "
                                                       "saved; what was saved before it stands."));
        QVERIFY(!program.pairingWindowShown());
        const TournamentData disk = program.onDisk();
        QCOMPARE(disk.roundStatus.currentRound, 1);
        QVERIFY(!disk.matches.isUsed(2, 1));
        QVERIFY(QFile::exists(program.file("kold.dat")));
        QVERIFY(!QFile::exists(program.file("re02")));
        QVERIFY(sameRounds(program.data(), disk));
        // The status panel tells what a reopened tournament tells.
        const QStringList status = program.status();
        QVERIFY(program.reopen());
        QVERIFY(sameRounds(program.data(), disk));
        QCOMPARE(program.status(), status);

        // A table typed now is one of round 1, which is completed: the window
        // asks before a result is changed, takes no result into the deleted
        // round, and the records are what the reopened files hold.
        prompter.expect(255, Prompter::Answer::Ok);
        program.run("kamp_res");
        QWidget *results = openChildForm(program.fixture.mainWindow(), QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        auto *table = results->findChild<QLineEdit *>(QStringLiteral("Text2"));
        QTest::keyClicks(table, QStringLiteral("3"));
        QTest::keyClicks(results->findChild<QLineEdit *>(QStringLiteral("Text3")), QStringLiteral("0"));
        QTest::keyClicks(results->findChild<QLineEdit *>(QStringLiteral("Text4")), QStringLiteral("2"));
        QTest::keyClick(table, Qt::Key_Return);
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!QFile::exists(program.file("re02")));
        const TournamentData typed = program.data();
        QVERIFY(program.reopen());
        QVERIFY(sameRounds(program.data(), typed));
    }
};

SCV_WINDOW_TEST_MAIN(RoundDeletionTest)
#include "RoundDeletionTest.moc"
