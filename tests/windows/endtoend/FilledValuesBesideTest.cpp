// What Results Entry filled from the records and another window changed
// beside it, in the assembled program driven by real input: a player
// disqualified with prize in the penalty window while his table is shown
// stays out after the next Enter with the same score, and the next pairing
// leaves him out; a result typed at a table whose round was deleted and
// paired again under another start table lands on the pair it was typed for,
// never on the pair the old number names now, also when that number no
// longer exists.

#include "windows/endtoend/FilledValueScenes.h"

#include <QTableWidget>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;
using namespace Qt::StringLiterals;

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

    // A result typed at table 2 of round 2, which seats no pair under start
    // table 3; the round is deleted and paired again under start table 2,
    // where table 2 seats a pair the organiser never saw: Enter says that the
    // table numbers changed and enters nothing.
    void aTableTypedUnderAnOldStartTableIsRefusedInWords()
    {
        const SmallSwissEvent event = privateUnderStartTableThree(sixPlayers());
        const std::unique_ptr<ListingProgram> opened =
            openWithBesideAnswers("a table of no pair typed under the old start table", event);
        ListingProgram &program = *opened;
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        SCV_DO(tableTwoTypedUnderStartTableThree(program));
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        program.prompter.expect(0);
        press(results, "Command1");
        test::settleEvents();
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::tableNumbersChanged(2, u"2"_s, false));
        for (int index = 1; index <= 3; ++index)
            QVERIFY(!program.session().data().matches.hasResult(2, index));
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("2"));
    }

    // Ordered Pairing open on round 2 while Setup moves the start table from
    // 3 to 2: it shows and takes the tables as numbered now.
    void orderedPairingFollowsTheStartTable()
    {
        const SmallSwissEvent event = privateUnderStartTableThree(sixPlayers());
        const std::unique_ptr<ListingProgram> opened =
            openWithBesideAnswers("ordered pairing under a new start table", event);
        ListingProgram &program = *opened;
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        SCV_DO(completeRoundOne(program, 3, 3));
        program.prompter.expect(68);
        program.run("mnu_fp2");
        QWidget *ordered = program.child(QStringLiteral("freepair2"));
        QVERIFY2(ordered != nullptr, qPrintable(program.problems()));
        auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("3"));
        SCV_DO(moveStartTable(program, QStringLiteral("2")));
        ordered = program.child(QStringLiteral("freepair2"));
        QVERIFY(ordered != nullptr);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("2"));
        SCV_DO(placePairsAndSave(program, ordered, {{2, 1, 3}, {3, 5, 2}, {4, 4, 6}}));
        const TournamentData files = onDisk(program);
        QCOMPARE(tableOf(files, 2, 1, 3), 1);
        QCOMPARE(tableOf(files, 2, 5, 2), 2);
        QCOMPARE(tableOf(files, 2, 4, 6), 3);
        QVERIFY2(program.prompter.problems().isEmpty(), qPrintable(program.problems()));
    }
};

SCV_WINDOW_TEST_MAIN(FilledValuesBesideTest)
#include "FilledValuesBesideTest.moc"
