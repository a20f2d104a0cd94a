// What Results Entry filled from the records and another window changed
// beside it, in the assembled program driven by real input: a player
// disqualified with prize in the penalty window while his table is shown
// stays out after the next Enter with the same score, and the next pairing
// leaves him out; a result typed at a table whose round was deleted and
// paired again under another start table lands on the pair it was typed for,
// never on the pair the old number names now, also when that number no
// longer exists.

#include "windows/endtoend/FilledValueScenes.h"

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

class FilledValuesBesideTest : public QObject
{
    Q_OBJECT

private slots:
    void aDisqualificationWithPrizeBesideIsNotTakenBackByEnter()
    {
        WalkCommand command{};
        command.name = "disqualified beside";
        command.build = filledValueEvent(ResultsWindow::Plain, sixPlayers()).written();
        const std::unique_ptr<ListingProgram> opened = programFor(command);
        ListingProgram &program = *opened;
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        answerBesideQuestions(program.prompter);
        program.run("kamp_res");
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        SCV_DO(enterResult(program, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
        // The table shown again with the same score; the drop boxes unticked.
        SCV_DO(typeResult(results, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")));
        QVERIFY(!results->findChild<QCheckBox *>(QStringLiteral("Check2"))->isChecked());
        SCV_DO(disqualifyBeside(program, QStringLiteral("Hana Lee"), true));
        QCOMPARE(program.session().data().players[1].status, 1);
        QVERIFY(program.child(QStringLiteral("frmResult")) != nullptr);
        press(results, "Command1");
        test::settleEvents();
        QCOMPARE(onDisk(program).players[1].status, 1);
        // The round completed, the next pairing leaves him out.
        SCV_DO(enterResult(program, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0")));
        SCV_DO(enterResult(program, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("0")));
        QTRY_COMPARE(program.session().data().roundStatus.roundsCompleted, 1);
        SCV_DO(pairNextRound(program, 2));
        const TournamentData files = onDisk(program);
        QCOMPARE(files.players[1].status, 1);
        for (int table = 1; table <= files.matches.tableCount(); ++table) {
            QVERIFY(files.matches.value(2, MatchTable::PlayerA, table) != 1);
            QVERIFY(files.matches.value(2, MatchTable::PlayerB, table) != 1);
        }
        QVERIFY2(program.prompter.problems().isEmpty(), qPrintable(program.problems()));
    }

    // Six players: table 4 under start table 3 is the second table, under
    // start table 2 the third (another pair's); four players: under start
    // table 2 there is no table 4.
    void aTypedResultFollowsItsPairUnderANewStartTable_data()
    {
        QTest::addColumn<int>("players");
        QTest::newRow("table 4 names another pair now") << 6;
        QTest::newRow("table 4 no longer exists") << 4;
    }
    void aTypedResultFollowsItsPairUnderANewStartTable()
    {
        QFETCH(int, players);
        walkTableNumber(false, players == 6 ? sixPlayers() : fourPlayers());
    }
};

SCV_WINDOW_TEST_MAIN(FilledValuesBesideTest)
#include "FilledValuesBesideTest.moc"
