// F7 in the single-elimination structures, offscreen, through the main
// window's command: the knock-out pairing window, the questions and refusals
// that come before an unfinished round is deleted, and the structures whose
// window leads elsewhere.

#include "windows/pairing/EliminationPairingWindow.h"

#include "PairingProgram.h"
#include "files/AtomicFileWriter.h"
#include "support/FullDisk.h"
#include "support/WindowTest.h"
#include "windows/pairing/PodPairingWindow.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <cerrno>

using namespace scv;

namespace {

using test::fileBytes;

// `players` enrolled in a knock-out as it is created: ten rounds allowed, none paired.
TournamentData knockOut(int players)
{
    TournamentData d = test::unpaired(players, 10, "Knock-out");
    d.header.singleElimination = true;
    d.header.matchPointSystem = 0;
    d.header.tiebreakerSystem = 0;
    d.header.byePoints = 0;
    return d;
}

// The main window with the round and playoff commands on one tournament;
// the pod commands come only where a test makes them.
struct Program : test::PairingProgram
{
    Program() : PairingProgram("SE01", 5) {}

    bool open(const TournamentData &data)
    {
        return PairingProgram::open(
            data,
            [this, &data] {
                commands->setShowPairings([this](int round) { shownRound = round; });
                // An elimination is confirmed when it opens.
                if (data.header.singleElimination && !data.header.circuitSeededElimination)
                    fixture.prompter.expect(1440);
            },
            false);
    }
    void pressF7() { fixture.mainWindow().runCommand(QStringLiteral("the_draw")); }

    int shownRound = 0;
};

} // namespace

class EliminationPairingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void thirteenPlayersPairRoundOneAfterTheQuestion()
    {
        Program program;
        QVERIFY(program.open(knockOut(13)));
        ScriptedPrompter &prompter = program.fixture.prompter;

        // Cancel on late enrollments: nothing changes, nothing opens.
        prompter.expect(190, Prompter::Answer::Cancel);
        program.pressF7();
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.commands->eliminationWindow() == nullptr);
        QCOMPARE(program.data().header.rounds, 10);

        prompter.reset();
        prompter.expect(190, Prompter::Answer::Ok);
        program.pressF7();
        EliminationPairingWindow *window = program.commands->eliminationWindow();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->objectName(), QStringLiteral("frmRunde3"));
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("Frame2"))->property("text").toString(),
                 QStringLiteral("Round 1"));
        // Thirteen players need four rounds, saved before the window opens.
        QCOMPARE(program.data().header.rounds, 4);
        QVERIFY(fileBytes(program.file("fast.dat")).contains("\r\n4\r\n"));

        prompter.expect(825);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.shownRound, 1);
        QCOMPARE(program.data().roundStatus.currentRound, 1);
        QVERIFY(!window->isVisible());
        int byes = 0;
        for (int p = 1; p <= 13; ++p)
            byes += program.data().schedule.opponent(1, p) == ByeOpponent ? 1 : 0;
        QCOMPARE(byes, 3);
        QVERIFY(fileBytes(program.file("rund.dat")).startsWith("1\r\n0\r\n"));
        QVERIFY(fileBytes(program.file("log.dat")).contains("\"Pairing of round 1 completed "));
    }

    // A knock-out whose tables hold fewer rounds than its players need
    // (thirteen players, three rounds): F7 plans the four rounds and the
    // tables grow to hold them, so the files open again as they were left
    // and every round of the knock-out can be paired.
    void roundsBeyondTheTablesMakeThemGrow()
    {
        Program program;
        TournamentData event = knockOut(13);
        event.header.rounds = 3;
        event.header.maxRounds = 3;
        event.matches.reset(TableCapacity, 3);
        event.schedule.reset(PlayerCapacity, 3);
        QVERIFY(program.open(event));
        ScriptedPrompter &prompter = program.fixture.prompter;

        // The grown tables refused by the disk: told, and nothing changed.
        const QMap<QString, QByteArray> before = folderSnapshot(program.fixture.folders.dataFolder());
        prompter.expect(190).expect(0);
        {
            FullDiskFor noSpace(QStringLiteral("skem.dat"));
            program.pressF7();
        }
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(prompter.shown().constLast().text,
                 qt_error_string(ENOSPC) + QStringLiteral("\rNothing has been changed."));
        QCOMPARE(folderSnapshot(program.fixture.folders.dataFolder()), before);
        QCOMPARE(program.data().header.maxRounds, 3);
        QCOMPARE(program.data().matches.roundCount(), 3);
        QVERIFY(program.commands->eliminationWindow() == nullptr);

        prompter.reset();
        prompter.expect(190);
        program.pressF7();
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        EliminationPairingWindow *window = program.commands->eliminationWindow();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(program.data().header.rounds, 4);
        QCOMPARE(program.data().header.maxRounds, 4);

        TournamentFiles files{program.fixture.context.codec};
        LoadOptions options;
        options.writeBack = false;
        const Result<TournamentData> onDisk =
            files.loadAll(program.fixture.folders.dataFolder() + QLatin1Char('/'), program.code, options);
        QVERIFY2(onDisk.ok(), qPrintable(onDisk.failure().detail));
        QCOMPARE(onDisk->header.rounds, 4);
        QCOMPARE(onDisk->header.maxRounds, 4);
        QCOMPARE(onDisk->matches.roundCount(), 4);

        prompter.expect(825);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.data().roundStatus.currentRound, 1);
    }

    void anUnfinishedRoundGoesOnlyOnTheWayToTheWindow()
    {
        Program program;
        TournamentData event = knockOut(8);
        // Round 1 paired at four tables, table 1 won by player 1.
        for (int t = 1; t <= 4; ++t) {
            event.matches.setValue(1, MatchTable::TableUsed, t, t);
            event.matches.setValue(1, MatchTable::PlayerA, t, 2 * t - 1);
            event.matches.setValue(1, MatchTable::PlayerB, t, 2 * t);
            event.schedule.setOpponent(1, 2 * t - 1, 2 * t);
            event.schedule.setOpponent(1, 2 * t, 2 * t - 1);
        }
        event.matches.setValue(1, MatchTable::GamesWonA, 1, 1);
        event.schedule.setMatchPoints(1, 1, 1);
        event.players[2].status = 1;
        event.header.rounds = 3;
        event.roundStatus.currentRound = 1;
        event.roundStatus.resultsRound = 1;
        QVERIFY(program.open(event));
        ScriptedPrompter &prompter = program.fixture.prompter;
        const QByteArray kamp = fileBytes(program.file("kamp.dat"));

        // A playoff exists: refused before the question to delete.
        program.fixture.session.mutableData().playoff.reset(4);
        prompter.expect(1511);
        program.pressF7();
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(fileBytes(program.file("kamp.dat")), kamp);
        program.fixture.session.mutableData().playoff.reset(0);

        // Round 1 lies ahead again once deleted: the late-entry question
        // first, then the deletion; declining it keeps the round.
        prompter.reset();
        prompter.expect(190, Prompter::Answer::Ok).expect(6, Prompter::Answer::Cancel);
        program.pressF7();
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.data().roundStatus.currentRound, 1);
        QCOMPARE(fileBytes(program.file("kamp.dat")), kamp);

        prompter.reset();
        prompter.expect(190, Prompter::Answer::Ok).expect(6, Prompter::Answer::Ok).expect(1354, Prompter::Answer::Yes);
        program.pressF7();
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.data().roundStatus.currentRound, 0);
        // The loser of the deleted round plays again.
        QCOMPARE(program.data().players[2].status, PlayerStatus::Active);
        QVERIFY(QFile::exists(program.file("kold.dat")));
        QVERIFY(program.commands->eliminationWindow() != nullptr);
        QVERIFY(program.commands->eliminationWindow()->isVisible());
    }

    // A pairing whose files cannot be saved showed an empty box (message 0
    // without its text) and had written some of them. Now it tells the
    // reason, that the round was not paired and that nothing changed, once,
    // and the window stays with Pair enabled and focused for another try.
    void aFailedSaveShowsTheReasonAndLeavesTheFiles()
    {
        Program program;
        QVERIFY(program.open(knockOut(13)));
        ScriptedPrompter &prompter = program.fixture.prompter;
        prompter.expect(190);
        program.pressF7();
        EliminationPairingWindow *window = program.commands->eliminationWindow();
        QVERIFY(window != nullptr);
        const QMap<QString, QByteArray> before = folderSnapshot(program.fixture.folders.dataFolder());
        auto *pair = window->findChild<QPushButton *>(QStringLiteral("Command1"));
        prompter.expect(0);
        {
            FullDiskFor noSpace(QStringLiteral("rund.dat"));
            QTest::mouseClick(pair, Qt::LeftButton);
        }
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(prompter.shownNumbers(), (QList<int>{190, 0}));
        QCOMPARE(prompter.shown().last().text,
                 qt_error_string(ENOSPC) +
                     QStringLiteral("\rThe round has not been paired. Nothing has been changed."));
        QCOMPARE(folderSnapshot(program.fixture.folders.dataFolder()), before);
        QCOMPARE(program.data().roundStatus.currentRound, 0);
        QVERIFY(!program.data().matches.isUsed(1, 1));
        QVERIFY(window->isVisible());
        QVERIFY(pair->isEnabled());
        QCOMPARE(window->focusWidget(), pair);
    }

    void failedRunsKeepThePairButtonOff()
    {
        Program program;
        TournamentData event = knockOut(6);
        event.header.circuitSeededElimination = true; // nobody has start points
        QVERIFY(program.open(event));
        ScriptedPrompter &prompter = program.fixture.prompter;
        prompter.expect(190);
        program.pressF7();
        EliminationPairingWindow *window = program.commands->eliminationWindow();
        QVERIFY(window != nullptr);
        const QByteArray kamp = fileBytes(program.file("kamp.dat"));
        auto *pair = window->findChild<QPushButton *>(QStringLiteral("Command1"));
        prompter.expect(1751);
        QTest::mouseClick(pair, Qt::LeftButton);
        QVERIFY2(prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!pair->isEnabled());
        QVERIFY(window->isVisible());
        QCOMPARE(fileBytes(program.file("kamp.dat")), kamp);
        QCOMPARE(program.data().roundStatus.currentRound, 0);
        // Cancel closes it; F7 opens it afresh with the button on.
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QTRY_VERIFY(program.commands->eliminationWindow() == nullptr ||
                    !program.commands->eliminationWindow()->isVisible());
        prompter.reset();
        prompter.expect(190);
        program.pressF7();
        QVERIFY(
            program.commands->eliminationWindow()->findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled());
    }

    void otherStructuresNeverLoseTheirRound()
    {
        // A draft-pod event with an unfinished round: without pods F7 says so
        // and deletes nothing; with pods it deletes the round after its
        // questions and opens the pod pairing window.
        for (const bool withPods : {false, true}) {
            Program program;
            TournamentData event = SessionFixture::roundOneWonByFirstSeats(16, 3);
            event.header.name = QStringLiteral("Pods");
            event.roundStatus.draftPods = 1;
            for (int t = 1; t <= 8; ++t) {
                event.matches.setValue(2, MatchTable::TableUsed, t, t);
                event.matches.setValue(2, MatchTable::PlayerA, t, t);
                event.matches.setValue(2, MatchTable::PlayerB, t, 17 - t);
            }
            event.roundStatus.currentRound = 2;
            if (withPods) {
                event.pods.reset(2);
                for (int seat = 1; seat <= 8; ++seat) {
                    event.pods.setItem(1, PodTable::FirstSeat + seat - 1, seat);
                    event.pods.setItem(2, PodTable::FirstSeat + seat - 1, 8 + seat);
                }
                event.pods.setItem(1, PodTable::SeatedCount, 8);
                event.pods.setItem(2, PodTable::SeatedCount, 8);
                event.pods.setItem(1, PodTable::Extra, 1);
                event.roundStatus.podCount = 2;
            }
            QVERIFY(program.open(event));
            program.makePodCommands();
            const QByteArray kamp = fileBytes(program.file("kamp.dat"));
            if (withPods)
                program.fixture.prompter.expect(12).expect(1354, Prompter::Answer::Yes);
            else
                program.fixture.prompter.expect(845);
            program.pressF7();
            QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
            if (!withPods) {
                QCOMPARE(program.data().roundStatus.currentRound, 2);
                QCOMPARE(fileBytes(program.file("kamp.dat")), kamp);
                QVERIFY(!QFile::exists(program.file("kold.dat")));
                QVERIFY(program.pods->pairingWindow() == nullptr);
            } else {
                QCOMPARE(program.data().roundStatus.currentRound, 1);
                QVERIFY(QFile::exists(program.file("kold.dat")));
                QVERIFY(program.pods->pairingWindow() != nullptr);
                QVERIFY(program.pods->pairingWindow()->isVisible());
            }
        }
        // The eight-player elimination is played in the playoff window.
        {
            Program program;
            TournamentData event = knockOut(8);
            event.header.eightPlayerElimination = true;
            QVERIFY(program.open(event));
            program.pressF7();
            QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
            QVERIFY(program.playoffs->pairingWindow() != nullptr);
            QVERIFY(program.commands->eliminationWindow() == nullptr);
        }
        // The knock-out is over with one player left.
        {
            Program program;
            TournamentData event = knockOut(4);
            for (int p = 2; p <= 4; ++p)
                event.players[p].status = 1;
            QVERIFY(program.open(event));
            program.fixture.prompter.expect(92);
            program.pressF7();
            QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
            QVERIFY(program.commands->eliminationWindow() == nullptr);
        }
    }
};

SCV_WINDOW_TEST_MAIN(EliminationPairingWindowTest)
#include "EliminationPairingWindowTest.moc"
