// Results typed for a table and not yet entered, and a random draw shown,
// while another window re-seats the round beside them, through the assembled
// program with real clicks and keys: Ordered Table Assignment swaps the
// tables, Ordered Pairing seats the same pair the other way round or pairs
// its players with others. The result lands on the pair it was typed for, at
// its table now and on its right sides, or nothing is entered and the window
// says so; the files after reopening hold exactly that. The draw is shown and
// printed at the table its player plays at now.

#include "common/OvertakenWork.h"
#include "files/TournamentFiles.h"
#include "support/ListTournament.h"
#include "support/SessionFixture.h"
#include "support/TestsOwnWrites.h"
#include "windows/endtoend/HeldPairScenes.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace scv;
using namespace scv::endtoend;
using scv::test::reopenedList;
using scv::test::writtenAsList;

namespace {

using Window = ResultsWindow;

// Round 2 of eight players, paired by halves (table t: t against t + 4),
// with no result yet; the round 1 tables seated 1-2, 3-4, 5-6 and 7-8.
TournamentData roundTwo(Window window)
{
    TournamentData d = SessionFixture::roundTwoPairedByHalves(8, 5);
    d.header.name = QStringLiteral("Held Pairs");
    if (window == Window::TwoRole)
        d.header.twoRoleScoring = 1;
    if (window == Window::Winner) {
        d.header.matchPointSystem = 1;
        d.header.tiebreakerSystem = 2;
    }
    return d;
}

// Enter, as the window takes it: the Enter button, or in the winner window
// a click on the name of the winner, side A's button or side B's.
void enter(QWidget *results, Window window, bool winnerOnSideA = true)
{
    if (window != Window::Winner)
        press(results, "Command1");
    else
        press(results, winnerOnSideA ? "Command10" : "Command11");
}

// The program open on round 2, its results window of kind `window` opened
// (`results`) and a win typed for player A of table 1.
void winTypedForTableOne(ListingProgram &program, Window window, QWidget *&results)
{
    QVERIFY2(program.isOpen(), qPrintable(program.problems()));
    program.prompter.reset();
    program.run("kamp_res");
    results = program.child(QString::fromLatin1(nameOf(window)));
    QVERIFY(results != nullptr);
    typeWinForA(results, window);
}

// Ordered Pairing on the paired round 2: the pairs of rows taken apart (a
// double click each), then `pairs` placed (table, player 1, player 2), saved.
void repairInOrderedPairing(ListingProgram &program, const QList<int> &rows, const QList<QList<int>> &pairs)
{
    program.run("mnu_fp2");
    QWidget *ordered = program.child(QStringLiteral("freepair2"));
    QVERIFY(ordered != nullptr);
    auto *grid = ordered->findChild<QTableWidget *>(QStringLiteral("Grid1"));
    for (int row : rows) {
        // A double click as the window system delivers it.
        const QPoint cell = grid->visualItemRect(grid->item(row - 1, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
    }
    placePairsAndSave(program, ordered, pairs);
}

} // namespace

class HeldPairsBesideTest : public QObject
{
    Q_OBJECT

private slots:
    // A result typed for table 1 (player 1 against player 5), then another
    // window moves the pair: Ordered Table Assignment swaps tables 1 and 2,
    // or Ordered Pairing seats the same two the other way round. Enter
    // enters it for that pair where it plays now, player 1 the winner; the
    // table the pair left gets nothing.
    void aResultFollowsItsPairToWhereItPlays_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("swapped");
        for (const Window window : {Window::Plain, Window::TwoRole, Window::Winner}) {
            QTest::addRow("%s, tables swapped", nameOf(window)) << int(window) << true;
            QTest::addRow("%s, sides turned", nameOf(window)) << int(window) << false;
        }
    }
    void aResultFollowsItsPairToWhereItPlays()
    {
        QFETCH(int, kind);
        QFETCH(bool, swapped);
        const Window window = Window(kind);
        ListingProgram program(QString(), writtenAsList(roundTwo(window)));
        QWidget *results = nullptr;
        SCV_DO(winTypedForTableOne(program, window, results));
        auto *nameA = results->findChild<QPushButton *>(QStringLiteral("Command10"));
        QVERIFY(nameA->text().contains(program.session().data().players[1].displayName.left(10)));

        if (swapped) {
            program.run("ots");
            QWidget *tables = program.child(QStringLiteral("switch"));
            QVERIFY(tables != nullptr);
            typeInto(tables, "Text1", QStringLiteral("1"));
            typeInto(tables, "Text2", QStringLiteral("2"));
            program.prompter.expect(403);
            press(tables, "Command1");
            QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
            press(tables, "Command2");
        } else {
            repairInOrderedPairing(program, {1}, {{1, 5, 1}});
        }
        const TournamentData &now = program.session().data();
        const int table = tableOf(now, 2, 1, 5);
        QCOMPARE(table, swapped ? 2 : 1);
        const int shownA = now.matches.value(2, MatchTable::PlayerA, table);
        QCOMPARE(shownA, swapped ? 1 : 5);

        // The window names the same pair, at its table now and on its sides now.
        results = program.child(QString::fromLatin1(nameOf(window)));
        QVERIFY(results != nullptr);
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QString::number(table));
        QVERIFY(nameA->text().contains(now.players[shownA].displayName.left(10)));
        // What was typed for player 1 stands on his side.
        const char *box = shownA == 1 ? "Text3" : window == Window::TwoRole ? "Text7" : "Text4";
        QCOMPARE(results->findChild<QLineEdit *>(QString::fromLatin1(box))->text(),
                 window == Window::Plain     ? QStringLiteral("2")
                 : window == Window::TwoRole ? QStringLiteral("10")
                                             : QStringLiteral("5"));
        // In the winner window the organiser clicks the winner's name.
        enter(results, window, shownA == 1);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        program.prompter.reset();
        press(results, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));

        const TournamentData after = reopenedList(program);
        QCOMPARE(tableOf(after, 2, 1, 5), table);
        QVERIFY(after.matches.hasResult(2, table));
        QVERIFY2(after.schedule.matchPoints(2, 1) > after.schedule.matchPoints(2, 5),
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(after.schedule.matchPoints(2, 1))
                                .arg(after.schedule.matchPoints(2, 5))));
        QVERIFY(!after.matches.hasResult(2, swapped ? 1 : 2));
    }

    // A result typed for table 1 (player 1 against player 5), then the
    // players window renames player 1: the name button shows his name as it
    // is now, with what was typed kept; also where Ordered Pairing has
    // parted the pair first.
    void aRenamedPlayerShowsByHisNameNow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("parted");
        for (const Window window : {Window::Plain, Window::TwoRole, Window::Winner}) {
            QTest::addRow("%s", nameOf(window)) << int(window) << false;
            QTest::addRow("%s, the pair parted", nameOf(window)) << int(window) << true;
        }
    }
    void aRenamedPlayerShowsByHisNameNow()
    {
        QFETCH(int, kind);
        QFETCH(bool, parted);
        const Window window = Window(kind);
        ListingProgram program(QString(), writtenAsList(roundTwo(window)));
        QWidget *results = nullptr;
        SCV_DO(winTypedForTableOne(program, window, results));
        const QString typed = results->findChild<QLineEdit *>(QStringLiteral("Text3"))->text();
        auto *nameA = results->findChild<QPushButton *>(QStringLiteral("Command10"));
        const QString before = program.session().data().players[1].displayName;
        QVERIFY(nameA->text().contains(before.left(10)));
        if (parted) {
            repairInOrderedPairing(program, {1, 2}, {{1, 1, 6}, {2, 2, 5}});
            QCOMPARE(tableOf(program.session().data(), 2, 1, 5), 0);
        }

        program.run("mnu_pln");
        QWidget *players = program.child(QStringLiteral("frmSpillere"));
        QVERIFY(players != nullptr);
        auto *change = players->findChild<QRadioButton *>(QStringLiteral("Option1"));
        QTest::mouseClick(change, Qt::LeftButton, {}, QPoint(4, change->height() / 2));
        typeInto(players, "Text1", QStringLiteral("1"));
        typeInto(players, "Text2", QStringLiteral("Zara"));
        typeInto(players, "Text10", QStringLiteral("Zylberstein"));
        press(players, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const PlayerRecord &renamed = program.session().data().players[1];
        const QString now = renamed.displayName;
        QVERIFY2(now != before && now.contains(QStringLiteral("Zylberstein")),
                 qPrintable(QStringLiteral("%1 | %2 | %3").arg(now, renamed.firstName, renamed.lastName)));

        results = program.child(QString::fromLatin1(nameOf(window)));
        QVERIFY(results != nullptr);
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), typed);
        // The winner window's buttons carry an access key before the name.
        QVERIFY2(nameA->text().contains(QStringLiteral("Zara Zyl")) && !nameA->text().contains(before),
                 qPrintable(nameA->text() + QStringLiteral(" / ") + now));
    }

    // A result typed for player 1 against player 5, whom Ordered Pairing
    // then pairs with others: Enter enters nothing and says so, the table
    // typed shows its pair now and the keyboard stays in the window; the
    // files hold no result of the round.
    void aResultForAPairNoLongerTogetherIsNotEntered_data()
    {
        QTest::addColumn<int>("kind");
        for (const Window window : {Window::Plain, Window::TwoRole, Window::Winner})
            QTest::addRow("%s", nameOf(window)) << int(window);
    }
    void aResultForAPairNoLongerTogetherIsNotEntered()
    {
        QFETCH(int, kind);
        const Window window = Window(kind);
        ListingProgram program(QString(), writtenAsList(roundTwo(window)));
        QWidget *results = nullptr;
        SCV_DO(winTypedForTableOne(program, window, results));
        const QString names = program.session().data().players[1].displayName + QStringLiteral(" - ") +
                              program.session().data().players[5].displayName;

        repairInOrderedPairing(program, {1, 2}, {{1, 1, 6}, {2, 2, 5}});
        QCOMPARE(tableOf(program.session().data(), 2, 1, 5), 0);

        results = program.child(QString::fromLatin1(nameOf(window)));
        QVERIFY(results != nullptr);
        program.prompter.expect(0);
        enter(results, window);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::pairGone(2, names, false, false));
        for (int t = 1; t <= 4; ++t)
            QVERIFY(!program.session().data().matches.hasResult(2, t));
        // The table typed, as it stands: player 1 against player 6.
        QCOMPARE(results->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("1"));
        QVERIFY(results->findChild<QPushButton *>(QStringLiteral("Command11"))
                    ->text()
                    .contains(program.session().data().players[6].displayName.left(10)));
        QVERIFY(results->isAncestorOf(QApplication::focusWidget()));

        program.prompter.reset();
        press(results, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData after = reopenedList(program);
        for (int t = 1; t <= 4; ++t)
            QVERIFY(!after.matches.hasResult(2, t));
        for (int p = 1; p <= 8; ++p)
            QCOMPARE(after.schedule.matchPoints(2, p), 0);
    }

    // Round 2 paired anew by F7 (the first pairing kept as the backup), a
    // result typed for table 1 of the new pairing, then Restore Previous
    // Pairings brings the first pairing back beside the window. Enter enters
    // the result for the pair it was typed for where it plays now, or, when
    // the restored round does not pair those two, nothing, and says so.
    void aResultTypedBeforeARestoreLandsOnItsPairOrNowhere()
    {
        ListingProgram program(QString(), writtenAsList(roundTwo(Window::Plain)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.prompter.expect(12).expect(1354, Prompter::Answer::Yes);
        program.run("the_draw");
        QWidget *pairing = program.child(QStringLiteral("frmRunde"));
        QVERIFY(pairing != nullptr);
        program.prompter.expect(825);
        press(pairing, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData &d = program.session().data();
        const int a = d.matches.value(2, MatchTable::PlayerA, 1);
        const int b = d.matches.value(2, MatchTable::PlayerB, 1);
        const QString names = d.players[a].displayName + QStringLiteral(" - ") + d.players[b].displayName;

        program.run("kamp_res");
        QWidget *results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        typeWinForA(results, Window::Plain);
        program.prompter.expect(81).expect(84);
        program.run("mnu_rlp");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(d.matches.value(2, MatchTable::PlayerB, 1), 5); // the pairing by halves is back
        const int table = tableOf(d, 2, a, b);

        results = program.child(QStringLiteral("frmResult"));
        QVERIFY(results != nullptr);
        if (table == 0)
            program.prompter.expect(0);
        enter(results, Window::Plain);
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        if (table == 0)
            QCOMPARE(program.prompter.shown().constLast().text, OvertakenWork::pairGone(2, names, false, false));
        program.prompter.reset();
        press(results, "Command2");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData after = reopenedList(program);
        for (int t = 1; t <= 4; ++t)
            QCOMPARE(after.matches.hasResult(2, t), t == table);
        if (table > 0)
            QVERIFY(after.schedule.matchPoints(2, a) > after.schedule.matchPoints(2, b));
    }

    // A player drawn in "Select random player or table", then Ordered Table
    // Assignment moves his match to another table: the window and its
    // printout give the table he plays at now, against the same opponent.
    void aDrawnPlayerIsPrintedAtHisTableNow()
    {
        ListingProgram program(QString(), writtenAsList(roundTwo(Window::Plain)));
        QVERIFY2(program.isOpen(), qPrintable(program.problems()));
        program.prompter.reset();
        program.run("mnu_ssp");
        QWidget *select = program.child(QStringLiteral("frmSelect"));
        QVERIFY(select != nullptr);
        press(select, "Option1");
        press(select, "Picture1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        const TournamentData &d = program.session().data();
        auto *drawn = select->findChild<QListWidget *>(QStringLiteral("List1"));
        auto *table = select->findChild<QListWidget *>(QStringLiteral("List3"));
        QCOMPARE(drawn->count(), 1);
        int player = 0;
        for (int p = 1; p <= d.playerCount(); ++p)
            if (drawn->item(0)->text().endsWith(d.players[p].displayName))
                player = p;
        QVERIFY(player > 0);
        const int before = player <= 4 ? player : player - 4; // round 2: table t seats t and t + 4
        QCOMPARE(table->item(0)->text().trimmed(), QString::number(before));
        const int other = before == 1 ? 2 : 1;

        program.run("ots");
        QWidget *tables = program.child(QStringLiteral("switch"));
        QVERIFY(tables != nullptr);
        typeInto(tables, "Text1", QString::number(before));
        typeInto(tables, "Text2", QString::number(other));
        program.prompter.expect(403);
        press(tables, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        press(tables, "Command2");

        select = program.child(QStringLiteral("frmSelect"));
        QVERIFY(select != nullptr);
        QCOMPARE(table->item(0)->text().trimmed(), QString::number(other));
        const int printed = int(program.printouts.size());
        // The printer's font is asked for with the first printout.
        program.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        press(select, "Command1");
        QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
        QCOMPARE(program.printouts.size(), printed + 1);
        const QString opponent = d.players[player <= 4 ? player + 4 : player - 4].displayName;
        QString playerLine;
        QString opponentLine;
        for (const QString &line : program.printouts.constLast().value(0)) {
            if (line.endsWith(d.players[player].displayName))
                playerLine = line;
            if (line.endsWith(opponent))
                opponentLine = line;
        }
        QVERIFY2(playerLine.contains(QStringLiteral("* ") + QString::number(other).rightJustified(4)),
                 qPrintable(playerLine));
        QVERIFY2(opponentLine.contains(QString::number(other).rightJustified(4) + QStringLiteral("  ")),
                 qPrintable(opponentLine));
    }
};

SCV_WINDOW_TEST_MAIN(HeldPairsBesideTest)
#include "HeldPairsBesideTest.moc"
