// The round commands wired into the main window: F7 pairs the next round and
// shows its pairings by table; Results Entry opens the results window, which
// hides the Status window while it is in use.

#include "windows/results/ResultsCommands.h"

#include "core/ProgramContext.h"
#include "core/TournamentFiles.h"
#include "core/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StatusPanel.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/pairing/PairingWindow.h"
#include "windows/results/ResultsEntryWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace scv;

namespace {

// Six players after a completed round 1 of three.
void writeEvent(const QString &folder)
{
    TournamentData d;
    TournamentHeader &h = d.header;
    h.name = QStringLiteral("Commands test");
    h.rounds = 3;
    h.maxRounds = 3;
    h.byePoints = 3;
    d.matches.reset(TableCapacity, 3);
    d.schedule.reset(PlayerCapacity, 3);
    d.teamMatches.reset(TableCapacity, 3);
    d.teamSchedule.reset(PlayerCapacity, 3);
    for (int p = 1; p <= 6; ++p) {
        PlayerRecord player;
        player.displayName = QStringLiteral("Player %1").arg(p);
        player.code = QStringLiteral(" ");
        d.players.append(player);
    }
    for (int t = 1; t <= 3; ++t) {
        d.matches.setValue(1, MatchTable::TableUsed, t, t);
        d.matches.setValue(1, MatchTable::PlayerA, t, 2 * t - 1);
        d.matches.setValue(1, MatchTable::PlayerB, t, 2 * t);
        d.matches.setValue(1, MatchTable::GamesWonA, t, 2);
        d.schedule.setOpponent(1, 2 * t - 1, 2 * t);
        d.schedule.setMatchPoints(1, 2 * t - 1, 3);
        d.schedule.setOpponent(1, 2 * t, 2 * t - 1);
    }
    d.roundStatus.currentRound = 1;
    d.roundStatus.roundsCompleted = 1;
    d.dataFolder = folder;
    d.tournamentCode = QStringLiteral("RC01");
    d.files = TournamentFiles::fileNames(folder, d.tournamentCode);
    TextCodec codec;
    TournamentFiles files(codec);
    QVERIFY(files.saveHeader(d).ok());
    QVERIFY(files.saveRoundStatus(d).ok());
    QVERIFY(files.savePlayers(d).ok());
    QVERIFY(files.saveMatches(d).ok());
    QVERIFY(files.saveSchedules(d).ok());
}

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
        TestFolders folders;
        writeEvent(folders.dataFolder());
        ProgramContext context;
        context.dataFolder = folders.dataFolder();
        FakeClock clock;
        SeededRandom random(5);
        ScriptedPrompter prompter;
        TournamentSession session(context);
        session.setClock(&clock);
        MainWindow window(context, prompter);
        window.show();
        TournamentLifecycle lifecycle(window, session, random);
        auto commands = std::make_unique<ResultsCommands>(window, session, random, lifecycle.host(), &clock);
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

        window.runCommand(QStringLiteral("kamp_res"));
        ResultsEntryWindow *results = commands->resultsWindow();
        QVERIFY(results != nullptr);
        QCOMPARE(results->objectName(), QStringLiteral("frmResult"));
        QVERIFY(frameVisible(results));
        QVERIFY(lifecycle.statusPanel() == nullptr || !frameVisible(lifecycle.statusPanel()));
        results->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QVERIFY(!frameVisible(results));
        QVERIFY(lifecycle.statusPanel() != nullptr && frameVisible(lifecycle.statusPanel()));
        // Shown again: the same window, activated afresh.
        window.runCommand(QStringLiteral("kamp_res"));
        QCOMPARE(commands->resultsWindow(), results);
        QVERIFY(frameVisible(results));
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems().join(QLatin1Char('\n'))));
    }
};

SCV_WINDOW_TEST_MAIN(ResultsCommandsTest)
#include "ResultsCommandsTest.moc"
