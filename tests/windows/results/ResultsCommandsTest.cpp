// The round commands wired into the main window: F7 pairs the next round and
// shows its pairings by table; Results Entry opens the results window, which
// hides the Status window while it is in use.

#include "windows/results/ResultsCommands.h"

#include "support/FullDisk.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/endtoend/WalkScenes.h"
#include "windows/pairing/PairingWindow.h"
#include "windows/results/ResultsEntryWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace scv;
using namespace scv::endtoend;

namespace {

bool frameVisible(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub->isVisible();
    }
    return false;
}

} // namespace

class ResultsCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void pairingThenResultsEntry()
    {
        // Six players after a completed round 1 of three.
        SessionFixture program;
        TournamentData event = SessionFixture::roundOneWonByFirstSeats(6, 3);
        event.header.name = QStringLiteral("Commands test");
        event.header.byePoints = 3;
        QVERIFY(program.writeTournament(event, QStringLiteral("RC01")));
        SeededRandom random(5);
        ScriptedPrompter &prompter = program.prompter;
        TournamentSession &session = program.session;
        MainWindow &window = program.mainWindow();
        window.show();
        TournamentLifecycle lifecycle(window, session, random);
        auto commands = std::make_unique<ResultsCommands>(window, session, random, lifecycle.host(), &program.clock);
        int shown = 0;
        commands->setShowPairings([&](int round) { shown = round; });
        lifecycle.openTournament(QStringLiteral("RC01"));
        QVERIFY(session.isOpen());

        window.runCommand(QStringLiteral("the_draw"));
        PairingWindow *pairing = commands->pairingWindow();
        QVERIFY(pairing != nullptr);
        QCOMPARE(pairing->objectName(), QStringLiteral("frmRunde"));
        QVERIFY(pairing->isVisible());
        prompter.expect(825);
        pairing->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(shown, 2);
        QCOMPARE(session.data().roundStatus.currentRound, 2);
        QVERIFY(!frameVisible(pairing));

        // The window the organiser works in when he opens the results entry.
        auto *listing = new QWidget;
        listing->setObjectName(QStringLiteral("frmM1"));
        QMdiSubWindow *listingFrame = window.mdiArea()->addSubWindow(listing);
        listingFrame->show();
        window.mdiArea()->setActiveSubWindow(listingFrame);

        window.runCommand(QStringLiteral("kamp_res"));
        ResultsEntryWindow *results = commands->resultsWindow();
        QVERIFY(results != nullptr);
        QCOMPARE(results->objectName(), QStringLiteral("frmResult"));
        QVERIFY(frameVisible(results));
        QVERIFY(lifecycle.statusPanel() == nullptr || !frameVisible(lifecycle.statusPanel()));
        results->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QVERIFY(!frameVisible(results));
        QVERIFY(lifecycle.statusPanel() != nullptr && frameVisible(lifecycle.statusPanel()));
        // The Status window is back, the work goes on where it was.
        QCOMPARE(window.mdiArea()->activeSubWindow(), listingFrame);
        // Shown again: the same window, activated afresh.
        window.runCommand(QStringLiteral("kamp_res"));
        QCOMPARE(commands->resultsWindow(), results);
        QVERIFY(frameVisible(results));
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
    }

    // F7 in a finished team tournament says it is over before it looks at
    // the teams, even when a team is not complete.
    // F7 beside the results window whose round the disk refused to save
    // after its last result (the result kept in the journal): the deletion
    // F7 offers lets the results window go first, which saves the round and
    // so completes it. A completed round is not deleted, and that refusal
    // alone is told: nothing was refused by the disk, and the round stands
    // completed as the files hold it.
    void aRoundItsResultsWindowCompletesIsNotDeleted()
    {
        SmallSwissEvent event;
        for (const char *first : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay"})
            event.player(QString::fromLatin1(first), QStringLiteral("Lee"));
        event.roundOnePaired();
        ListingProgram program(QString(), event.written());
        QVERIFY(program.isOpen());
        program.run("kamp_res");
        SCV_DO(enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
        SCV_DO(enterResult(program, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0")));
        program.prompter.expect(0);
        {
            const FullDiskFor full(QStringLiteral("kamp"));
            SCV_DO(enterResult(program, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0")));
        }
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().roundStatus.roundsCompleted, 0);
        program.prompter.reset();

        program.prompter.expect(6, Prompter::Answer::Ok).expect(0);
        program.run("the_draw");
        test::settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text,
                 QStringLiteral("A completed round cannot be deleted\rPlease disregard confirmation messages"));
        QVERIFY(program.child(QStringLiteral("frmResult")) == nullptr);
        const std::optional<TournamentData> files = recordsOnDisk(program.session());
        QVERIFY(files);
        QCOMPARE(files->roundStatus.currentRound, 1);
        QCOMPARE(files->roundStatus.roundsCompleted, 1);
        QVERIFY(files->matches.hasResult(1, 3));
        QCOMPARE(program.session().data().roundStatus.roundsCompleted, 1);
    }

    void aFinishedTournamentIsOverBeforeItsTeamsAreChecked()
    {
        SessionFixture program;
        TournamentData event = SessionFixture::roundOneWonByFirstSeats(0, 1);
        event.header.name = QStringLiteral("Team test");
        event.header.teamEvent = 1;
        event.header.teamSize = 2;
        // Teams 1 to 4 of two players; team 5 holds player 9 alone.
        for (int p = 1; p <= 9; ++p) {
            PlayerRecord player;
            player.displayName = QStringLiteral("Player %1").arg(p);
            player.code = QStringLiteral(" ");
            player.teamNumber = (p + 1) / 2;
            player.groupOrSeat = p % 2 == 1 ? 1 : 2;
            event.players.append(player);
        }
        for (int t = 1; t <= 5; ++t) {
            TeamRecord team;
            team.name = QStringLiteral("Team %1").arg(t);
            team.seatA = 2 * t - 1;
            team.seatB = t < 5 ? 2 * t : 0;
            event.teams.append(team);
        }
        event.roundStatus.teamCount = 5;
        for (int m = 1; m <= 2; ++m) {
            event.teamMatches.setValue(1, MatchTable::TableUsed, m, m);
            event.teamMatches.setValue(1, MatchTable::PlayerA, m, 2 * m - 1);
            event.teamMatches.setValue(1, MatchTable::PlayerB, m, 2 * m);
            event.teamMatches.setValue(1, MatchTable::GamesWonA, m, 2);
            event.teamSchedule.setOpponent(1, 2 * m - 1, 2 * m);
            event.teamSchedule.setOpponent(1, 2 * m, 2 * m - 1);
            event.teamSchedule.setMatchPoints(1, 2 * m - 1, 3);
        }
        event.teamSchedule.setOpponent(1, 5, ByeOpponent);
        QVERIFY(program.writeTournament(event, QStringLiteral("RC02")));
        SeededRandom random(6);
        MainWindow &window = program.mainWindow();
        TournamentLifecycle lifecycle(window, program.session, random);
        auto commands =
            std::make_unique<ResultsCommands>(window, program.session, random, lifecycle.host(), &program.clock);
        program.prompter.expect(1409);
        lifecycle.openTournament(QStringLiteral("RC02"));
        QVERIFY(program.session.isOpen());
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(program.session.data().roundStatus.roundsCompleted, 1);

        program.prompter.reset();
        program.prompter.expect(4);
        window.runCommand(QStringLiteral("the_draw"));
        QVERIFY2(program.prompter.verify(), qPrintable(program.prompter.problems().join(QLatin1Char('\n'))));
        QCOMPARE(program.prompter.shown().constFirst().icon, Prompter::Icon::Information);
        QCOMPARE(program.session.requests().teamToShow, 0);
        QVERIFY(commands->pairingWindow() == nullptr);
    }
};

SCV_WINDOW_TEST_MAIN(ResultsCommandsTest)
#include "ResultsCommandsTest.moc"
