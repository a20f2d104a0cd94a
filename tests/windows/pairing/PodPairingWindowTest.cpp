// Draft pods through the main window's commands, offscreen: F7 opens the pod
// pairing window, "&Pair" writes the round paired inside the pods, and the
// Perform menu changes between draft pods and Swiss with the files checked.

#include "windows/pairing/PodPairingWindow.h"

#include "PairingProgram.h"
#include "pairing/PodMaking.h"
#include "support/WindowTest.h"
#include "windows/common/InfoWindow.h"
#include "windows/pairing/PodPairingControlWindow.h"
#include "windows/results/PlayoffPairingWindow.h"
#include "windows/results/PlayoffResultsWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>

using namespace scv;

namespace {

using test::fileBytes;

// A draft of `players` before round 1, its pods made in seat order of the numbers.
TournamentData draft(int players, bool withPods)
{
    TournamentData d = test::unpaired(players, 6, "Draft");
    d.roundStatus.draftPods = 1;
    d.header.byePoints = 3;
    // Without this block the event is still a draft, but its pods have yet to be made, which is
    // the state the 844 case and the playoff case need.
    if (withPods) {
        // The sizes come from the program's own podSizes, counted from 0, while pods and seats
        // count from 1. For 30 players they are 8, 8, 7 and 7, so pod 1 holds players 1 to 8, pod
        // 2 holds 9 to 16, pod 3 holds 17 to 23 and pod 4 holds 24 to 30. Later tests rely on
        // these ranges.
        const std::vector<int> sizes = podSizes(players);
        d.pods.reset(int(sizes.size()));
        int player = 0;
        for (int pod = 1; pod <= int(sizes.size()); ++pod) {
            for (int seat = 1; seat <= sizes[std::size_t(pod - 1)]; ++seat) {
                // Each seat is recorded twice, here in the pod table and just below in the
                // player's own record. The two must agree, because the tests look up a pod through
                // the player.
                d.pods.setItem(pod, PodTable::FirstSeat + seat - 1, ++player);
                d.players[player].podNumber = pod;
            }
            d.pods.setItem(pod, PodTable::SeatedCount, sizes[std::size_t(pod - 1)]);
        }
        d.pods.setItem(1, PodTable::Extra, 1);
        d.roundStatus.podCount = d.pods.count();
    }
    return d;
}

struct Program : test::PairingProgram
{
    Program() : PairingProgram("DP01", 5) {}

    // Reads the program's data in memory, not a copy loaded from the files. Checks on loaded
    // tables therefore take the pairings from disk and the pod numbers from the running program.
    int podOf(int player) const { return data().players[player].podNumber; }
};

} // namespace

// Each test, and each refusal case, builds its own Program, so no tournament, window or queued
// message carries over from one to the next. Messages are queued before the command that raises
// them and verified after it.
class PodPairingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void f7RefusesWhatCannotBePairedInPods()
    {
        struct Case
        {
            int players;
            bool pods;
            bool sanctioned;
            int message;
        };
        // Two of the cases have pods made and are still refused, 13 players with 837 and a
        // sanctioned event of 17 with 1446. The 16 players are refused with 844 while no pods
        // exist.
        const Case cases[] = {{13, true, false, 837}, {17, true, true, 1446}, {16, false, false, 844}};
        for (const Case &c : cases) {
            Program program;
            TournamentData event = draft(c.players, c.pods);
            event.header.sanctioned = c.sanctioned ? 1 : 0;
            QVERIFY(program.open(event));
            program.fixture.prompter.expect(c.message);
            program.run("the_draw");
            QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
            // A refusal must come before the window is created, so a null pointer is required here
            // and not merely a hidden window.
            QVERIFY(program.pods->pairingWindow() == nullptr);
        }
        // Eight players play a playoff.
        Program program;
        // The same command takes another path for this number. No message is queued, and the
        // missing pods are not complained about.
        QVERIFY(program.open(draft(8, false)));
        program.run("the_draw");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(program.playoffs->pairingWindow() != nullptr);
    }

    void pairRoundOneInsideThePods()
    {
        Program program;
        QVERIFY(program.open(draft(30, true))); // 8, 8, 7, 7
        program.run("the_draw");
        PodPairingWindow *window = program.pods->pairingWindow();
        QVERIFY(window != nullptr && window->isVisible());
        program.fixture.prompter.expect(836);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QVERIFY(!window->isVisible());
        // The files hold round 1: 14 tables inside the pods, two byes (one per pod of 7).
        LoadOptions reading;
        // The files are loaded just to be checked, so this load should leave them as the pairing
        // wrote them.
        reading.writeBack = false;
        Result<TournamentData> loaded =
            program.fixture.session.files().loadAll(program.data().dataFolder, QStringLiteral("DP01"), reading);
        QVERIFY(loaded);
        const TournamentData &d = loaded.value();
        QCOMPARE(d.roundStatus.currentRound, 1);
        int tables = 0;
        // Fifteen tables would be needed if all 30 players were paired, so the loop runs one past
        // the expected 14 and would count a table too many. The 14 come from 4 + 4 in the pods of
        // eight and 3 + 3 in the pods of seven.
        for (int t = 1; t <= 15; ++t) {
            if (!d.matches.isUsed(1, t))
                continue;
            ++tables;
            // The used mark of a table is its own number, not a plain 1.
            QCOMPARE(d.matches.value(1, MatchTable::TableUsed, t), t);
            QCOMPARE(program.podOf(d.matches.value(1, MatchTable::PlayerA, t)),
                     program.podOf(d.matches.value(1, MatchTable::PlayerB, t)));
        }
        QCOMPARE(tables, 14);
        int byes = 0;
        for (int p = 1; p <= 30; ++p)
            byes += d.schedule.opponent(1, p) == ByeOpponent ? 1 : 0;
        QCOMPARE(byes, 2);
        QVERIFY(fileBytes(program.file("log.dat")).contains("Pairing of round 1 completed "));

        // The pod pairing control follows; "&Re-Pair" on pod 1 changes no
        // table of another pod and saves at once.
        PodPairingControlWindow *control = program.pods->controlWindow();
        QVERIFY(control != nullptr && control->isVisible());
        QCOMPARE(control->windowTitle(), QStringLiteral("Pod pairings control"));
        // The right mouse button on player B's name shows his data.
        QList<int> shown;
        program.pods->setPlayerDataOpener([&shown](int player) { shown << player; });
        auto *grid = control->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        // The click position below is taken from the grid's laid-out cells, so the window has to
        // be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(control));
        // Column 5 of the first row holds player B's name and column 4 his number, which is what
        // the opener must receive.
        const QPoint name = grid->visualItemRect(grid->item(0, 5)).center();
        // Item rectangles are in viewport coordinates, so the event is built with them and sent to
        // the viewport, not to the table itself.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, name, grid->viewport()->mapToGlobal(name));
        QApplication::sendEvent(grid->viewport(), &menu);
        QCOMPARE(shown, QList<int>{grid->item(0, 4)->text().toInt()});
        auto *repair = control->findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(repair->isEnabled());
        // The button acts on the pod shown in this field, so the checks after the click depend on
        // it reading 1.
        QCOMPARE(control->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("1"));
        QTest::mouseClick(repair, Qt::LeftButton);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        // A second load into its own result. The reference d still holds the files as they were
        // before the re-pairing, which makes the comparison below possible.
        const Result<TournamentData> again =
            program.fixture.session.files().loadAll(program.data().dataFolder, QStringLiteral("DP01"), reading);
        QVERIFY(again);
        for (int t = 1; t <= 15; ++t) {
            const int a = d.matches.value(1, MatchTable::PlayerA, t);
            // Unused tables have no player A and are skipped, as are the tables of pod 1, whose
            // pairings may change.
            if (a > 0 && program.podOf(a) != 1)
                QCOMPARE(again->matches.value(1, MatchTable::PlayerB, t), d.matches.value(1, MatchTable::PlayerB, t));
        }
        // Players 1 to 8 are pod 1. Each needs a bye or an opponent from the same pod, so an
        // opponent of 0, meaning left unpaired, fails.
        for (int p = 1; p <= 8; ++p) {
            const int opponent = again->schedule.opponent(1, p);
            QVERIFY(opponent == ByeOpponent || (opponent > 0 && program.podOf(opponent) == 1));
        }
    }

    void aPodWithOnePlayerIsNamedByThePairingAndByReParing_data()
    {
        // The column names must match those fetched in the test below.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("English") << 1 << QStringLiteral("There is only one active player in pod 4");
        QTest::newRow("Japanese") << 2 << QStringLiteral("ポッド 4 にはアクティブなプレイヤーが1人しかいません");
    }

    void aPodWithOnePlayerIsNamedByThePairingAndByReParing()
    {
        // Pods of 8, 8, 7 and 7; six players of pod 4 are deleted, so it
        // keeps one active player. The pairing names the pod in the
        // interface language; "&Re-Pair" on it names it again and refuses.
        QFETCH(int, language);
        QFETCH(QString, notice);
        Program program;
        TournamentData event = draft(30, true);
        // The pods were made before this, so the six keep their seats and pod numbers. Of players
        // 24 to 30, number 24 alone stays active.
        for (int p = 25; p <= 30; ++p)
            event.players[p].status = PlayerStatus::Deleted;
        QVERIFY(program.open(event));
        // The language is switched before the draw command, so the windows and the notice are
        // produced in it.
        program.fixture.mainWindow().catalogue().setLanguage(language);
        program.fixture.mainWindow().catalogue().applyLanguage();
        program.run("the_draw");
        PodPairingWindow *window = program.pods->pairingWindow();
        QVERIFY(window != nullptr);
        // The notice about the pod comes first and the message 836 second, which is why the text
        // is read at index 0 below.
        program.fixture.prompter.expect(1573).expect(836);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.fixture.prompter.shown().at(0).text, notice);
        // The lone player is not left out of the round but gets the bye.
        QCOMPARE(program.data().schedule.opponent(1, 24), ByeOpponent);

        PodPairingControlWindow *control = program.pods->controlWindow();
        QVERIFY(control != nullptr);
        // Clears the messages shown so far, so that index 0 further down means the first one
        // raised by the re-pairing.
        program.fixture.prompter.reset();
        // The help text names the re-pair button as its caption reads.
        QTest::mouseClick(control->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY(program.fixture.mainWindow().infoWindow() != nullptr);
        const QString help = program.fixture.mainWindow().infoWindow()->text();
        // Its access key, "(&R)" after a translated caption, is no part of its words.
        const QString caption = control->findChild<QPushButton *>(QStringLiteral("Command1"))
                                    ->text()
                                    .remove(QRegularExpression(QStringLiteral("\\(&.\\)$")))
                                    .remove(u'&');
        // "&Re-Pair" has become "Re-Pair" by now. An empty caption would be found in every text,
        // so it is ruled out before the search.
        QVERIFY(!caption.isEmpty());
        QVERIFY2(help.contains(caption), qPrintable(caption));
        // Moving the scroll bar selects the pod, and the text field follows it. Re-pairing would
        // otherwise act on another pod.
        control->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(4);
        QCOMPARE(control->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("4"));
        // Taken before the click, so that equal bytes afterwards show the refused re-pairing wrote
        // nothing to this file.
        const QByteArray kamp = fileBytes(program.file("kamp.dat"));
        program.fixture.prompter.expect(1573).expect(1705);
        QTest::mouseClick(control->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.fixture.prompter.shown().at(0).text, notice);
        QCOMPARE(fileBytes(program.file("kamp.dat")), kamp);
    }

    void changeToSwissAndBack()
    {
        Program program;
        TournamentData event = draft(16, true);
        // Round 1 played, round 2 paired without results.
        for (int t = 1; t <= 8; ++t) {
            for (int round = 1; round <= 2; ++round) {
                // Both rounds get the same pairings, with table t seating players 2t - 1 and 2t.
                // Table 3, for example, has players 5 and 6.
                event.matches.setValue(round, MatchTable::TableUsed, t, t);
                event.matches.setValue(round, MatchTable::PlayerA, t, 2 * t - 1);
                event.matches.setValue(round, MatchTable::PlayerB, t, 2 * t);
            }
            // Round 1 alone receives a result and opponents in the schedule, entered from both
            // sides: for table 3, player 5 meets 6 and player 6 meets 5.
            event.matches.setValue(1, MatchTable::GamesWonA, t, 2);
            event.schedule.setOpponent(1, 2 * t - 1, 2 * t);
            event.schedule.setOpponent(1, 2 * t, 2 * t - 1);
        }
        // The current round is one ahead of the completed ones, so a paired but unfinished round
        // stands in the way of the change.
        event.roundStatus.currentRound = 2;
        event.roundStatus.roundsCompleted = 1;
        QVERIFY(program.open(event));
        QVERIFY(QFile::exists(program.file("pod.dat")));
        const QByteArray kamp = fileBytes(program.file("kamp.dat"));
        // Cancel on the last question keeps everything, the round included.
        program.fixture.prompter.expect(846).expect(848).expect(849, Prompter::Answer::Cancel);
        program.run("mnu_chtosw");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(fileBytes(program.file("kamp.dat")), kamp);
        QCOMPARE(program.data().roundStatus.draftPods, 1);
        QVERIFY(QFile::exists(program.file("pod.dat")));
        // OK: the round goes (with its backup), the pods go, Swiss it is.
        program.fixture.prompter.reset();
        // The same three questions come again, and with the last one accepted the messages 9 and
        // 850 follow.
        program.fixture.prompter.expect(846).expect(848).expect(849).expect(9).expect(850);
        program.run("mnu_chtosw");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.data().roundStatus.draftPods, 0);
        // Back from 2 to 1, since the unfinished round was removed and the played one kept.
        QCOMPARE(program.data().roundStatus.currentRound, 1);
        QVERIFY(!QFile::exists(program.file("pod.dat")));
        QVERIFY(QFile::exists(program.file("kold.dat")));
        QVERIFY(program.data().header.changedToSwiss);
        const QByteArray rund = fileBytes(program.file("rund.dat"));
        // Index 9 is the tenth line of the file. Trimming drops a carriage return, and value()
        // gives an empty array for a missing line, so a short file fails the comparison instead of
        // stopping the test.
        QCOMPARE(rund.split('\n').value(9).trimmed(), QByteArray("0"));
        // And back to draft pods: the players lose their pods, to be made anew.
        program.fixture.prompter.reset();
        // Question 848 is not expected this time. It was asked while round 2 was still pending,
        // and that round is gone.
        program.fixture.prompter.expect(846).expect(849).expect(917);
        program.run("mnu_chtord");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.data().roundStatus.draftPods, 1);
        // The earlier pods are not restored by changing back. The count and every player's pod
        // number must both be zero.
        QCOMPARE(program.data().roundStatus.podCount, 0);
        QVERIFY(!program.data().header.changedToSwiss);
        for (const PlayerRecord &p : program.data().players)
            QCOMPARE(p.podNumber, 0);
        // F7 now asks for the pods to be made.
        program.fixture.prompter.reset();
        // The draft without pods in the first test was refused with 844. Here, with round 1
        // already played, the message is 845.
        program.fixture.prompter.expect(845);
        program.run("the_draw");
        QVERIFY2(program.fixture.prompter.verify(), qPrintable(program.problems()));
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the generated moc code has to be included
// after it, as the next line does.
SCV_WINDOW_TEST_MAIN(PodPairingWindowTest)
#include "PodPairingWindowTest.moc"
