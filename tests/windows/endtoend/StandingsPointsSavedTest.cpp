// The match points the standings give the players reach the players file with
// the organiser's action that changed them: after a result of a completed
// round is replaced, after the last result of a round completes it and after
// round 1 of pairing on enrollment is ended, the players the program holds
// and the players file agree, and the tournament closed and opened again
// holds the same points.

#include "results/ResultTables.h"
#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "support/WindowPairWalk.h"
#include "windows/endtoend/WalkScenes.h"

#include <QAction>
#include <functional>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

using Enter = std::function<void(ListingProgram &)>;

const QString PlayersFile = QStringLiteral("LISTdelt.dat");

QWidget *resultsWindow(ListingProgram &program)
{
    QAction *item = program.main().action(QStringLiteral("kamp_res"));
    if (item == nullptr || !item->isVisible() || !item->isEnabled())
        return nullptr;
    item->trigger();
    settleEvents();
    return program.child(QStringLiteral("frmResult"));
}

// Table 1 of the last round, already played, typed 2-0 and entered (the
// replacement confirmed), then Save and Exit.
void replaceFirstResult(ListingProgram &program)
{
    program.prompter.expect(255, Prompter::Answer::Ok);
    QWidget *window = resultsWindow(program);
    QVERIFY(window != nullptr);
    enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
    press(window, "Command2");
    settleEvents();
    QVERIFY(program.child(QStringLiteral("frmResult")) == nullptr);
}

// Every table of the current round without a result entered 2-0, then Save
// and Exit (unless the last result left the window by itself), which
// completes the round.
void completeTheRound(ListingProgram &program)
{
    QVERIFY(resultsWindow(program) != nullptr);
    const TournamentData &d = program.session().data();
    const int round = d.roundStatus.currentRound;
    const ResultTables tables(d);
    QList<int> outstanding;
    for (int t = 1; t <= tables.tableLimit(); ++t) {
        if (tables.isPaired(round, t) && !d.matches.hasResult(round, t) &&
            d.matches.value(round, MatchTable::PlayerB, t) != ByeOpponent)
            outstanding << t + tables.offsetOf(round);
    }
    QVERIFY(!outstanding.isEmpty());
    for (const int table : std::as_const(outstanding))
        enterResult(program, QString::number(table), QStringLiteral("2"), QStringLiteral("0"));
    if (QWidget *window = program.child(QStringLiteral("frmResult")))
        press(window, "Command2");
    settleEvents();
    QVERIFY(program.child(QStringLiteral("frmResult")) == nullptr);
    QCOMPARE(program.session().data().roundStatus.roundsCompleted, round);
}

// Pairing on enrollment: 1 beat 2, then End of Round 1, confirmed.
void endRoundOne(ListingProgram &program)
{
    enrollmentResultEntered(program);
    if (QTest::currentTestFailed())
        return;
    program.prompter.expect(1127, Prompter::Answer::Ok).expect(1128, Prompter::Answer::Ok);
    press(program.child(QStringLiteral("frmResult2")), "Command8");
    settleEvents();
    QCOMPARE(program.session().data().roundStatus.roundsCompleted, 1);
}

QList<int> pointsOf(const TournamentData &d)
{
    QList<int> points;
    for (const PlayerRecord &player : d.players)
        points << player.points;
    return points;
}

} // namespace

Q_DECLARE_METATYPE(Enter)

class StandingsPointsSavedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void theActionThatChangesThePointsSavesThem_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<Enter>("enter");
        QTest::newRow("a result of the completed last round replaced")
            << QStringLiteral("every Swiss round played") << Enter(replaceFirstResult);
        QTest::newRow("the last result of the round being played entered")
            << QStringLiteral("a Swiss round being played") << Enter(completeTheRound);
        QTest::newRow("round 1 of pairing on enrollment ended")
            << QStringLiteral("pairing on enrollment") << Enter(endRoundOne);
    }
    void theActionThatChangesThePointsSavesThem()
    {
        QFETCH(QString, stage);
        QFETCH(Enter, enter);
        const QByteArray name = stage.toLatin1();
        const WalkStage &walkStage = stageNamed(name.constData());
        const std::unique_ptr<ListingProgram> program = programAt(walkStage);
        if (QTest::currentTestFailed())
            return;
        answer(program->prompter, walkStage.asked);
        const QList<int> before = pointsOf(program->session().data());

        enter(*program);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const QList<int> held = pointsOf(program->session().data());
        QVERIFY(held != before);
        QVERIFY2(!recordsUnlikeFiles(program->session()).contains(PlayersFile),
                 "the players in memory differ from the players file");

        // Closed and opened again, the tournament holds the same points, and
        // so do its files.
        QAction *close = program->main().action(QStringLiteral("mnu_q"));
        QVERIFY(close != nullptr);
        close->trigger();
        settleEvents();
        QVERIFY(!program->isOpen());
        program->prompter.reset();
        answer(program->prompter, walkStage.asked);
        program->assembly->lifecycle().openTournament(QStringLiteral("LIST"));
        settleEvents();
        QVERIFY2(program->isOpen(), qPrintable(program->problems()));
        QCOMPARE(pointsOf(program->session().data()), held);
        QVERIFY2(!recordsUnlikeFiles(program->session()).contains(PlayersFile),
                 "opened again, the players in memory differ from the players file");
    }
};

SCV_WINDOW_TEST_MAIN(StandingsPointsSavedTest)
#include "StandingsPointsSavedTest.moc"
