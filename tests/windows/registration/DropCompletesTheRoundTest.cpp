// A player who leaves the round's last open table through the players window
// (Delete/Drop or DQ, each way his opponent can be settled) completes the
// round as the last result entered in Results Entry does: the files count
// the round completed, and F7 pairs the next round without asking to delete
// the round just completed.

#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "windows/endtoend/TournamentDay.h"
#include "windows/endtoend/WalkInput.h"

#include <QTest>

using namespace scv;
using namespace scv::endtoend;
using scv::test::reopenedList;
using scv::test::writtenAsList;
using Answer = Prompter::Answer;

namespace {

// Round 2 of eight players, paired by halves (table t: t against t + 4),
// every table but table 1 (player 1 against player 5) with its result.
TournamentData lastTableOpen()
{
    TournamentData d = SessionFixture::roundTwoPairedByHalves(8, 5);
    d.header.name = QStringLiteral("Last Table Open");
    for (int t = 2; t <= 4; ++t) {
        d.matches.setValue(2, MatchTable::GamesWonA, t, 2);
        d.schedule.setMatchPoints(2, t, 3);
    }
    d.roundStatus.resultsRound = 2;
    return d;
}

} // namespace

class DropCompletesTheRoundTest : public QObject
{
    Q_OBJECT

private slots:
    void theLastOpenTableSettledByADropCompletesTheRound_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QList<int>>("questions");
        QTest::addColumn<QList<int>>("answers");
        const auto yes = int(Answer::Yes);
        const auto no = int(Answer::No);
        const auto ok = int(Answer::Ok);
        QTest::addRow("the opponent wins") << QStringLiteral("Option2") << QList<int>{372, 799} << QList<int>{ok, yes};
        QTest::addRow("both leave") << QStringLiteral("Option2") << QList<int>{372, 799, 800}
                                    << QList<int>{ok, no, yes};
        QTest::addRow("the opponent's bye")
            << QStringLiteral("Option2") << QList<int>{372, 799, 800, 899} << QList<int>{ok, no, no, ok};
        QTest::addRow("disqualified, the opponent's bye")
            << QStringLiteral("Option7") << QList<int>{935, 937} << QList<int>{ok, ok};
    }
    void theLastOpenTableSettledByADropCompletesTheRound()
    {
        QFETCH(QString, option);
        QFETCH(QList<int>, questions);
        QFETCH(QList<int>, answers);
        ListingProgram program(QString(), writtenAsList(lastTableOpen()));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        QWidget *players = playersWindow(program);
        QVERIFY(players != nullptr);
        press(players, qPrintable(option));
        typeInto(players, "Text1", QStringLiteral("1"));
        for (qsizetype i = 0; i < questions.size(); ++i)
            program.prompter.expect(questions.at(i), Answer(answers.at(i)));
        press(players, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));

        QCOMPARE(program.session().data().roundStatus.roundsCompleted, 2);
        const TournamentData after = reopenedList(program);
        QCOMPARE(after.roundStatus.currentRound, 2);
        QCOMPARE(after.roundStatus.roundsCompleted, 2);
        QVERIFY(after.players[1].status != 0);

        // F7 pairs round 3 at once.
        program.prompter.reset();
        program.run("the_draw");
        QWidget *pairing = program.child(QStringLiteral("frmRunde"));
        QVERIFY2(pairing != nullptr, qPrintable(program.problems()));
        program.prompter.expect(825);
        press(pairing, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.session().data().roundStatus.currentRound, 3);
        const TournamentData paired = reopenedList(program);
        QCOMPARE(paired.roundStatus.currentRound, 3);
        QCOMPARE(paired.roundStatus.roundsCompleted, 2);
        // Round 2 kept every result.
        for (int t = 2; t <= 4; ++t)
            QVERIFY(paired.matches.hasResult(2, t));
    }
};

SCV_WINDOW_TEST_MAIN(DropCompletesTheRoundTest)
#include "DropCompletesTheRoundTest.moc"
