// The round commands wired into the main window: F7 pairs the next round and
// shows its pairings by table; Results Entry opens the results window, which
// hides the Status window while it is in use.

#include "windows/results/ResultsCommands.h"

#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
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
