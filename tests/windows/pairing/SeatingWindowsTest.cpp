// Seat All Players and Random Selection, offscreen, on a tournament folder
// after round 1: the methods' boxes, the seating in the grid, its printouts,
// the question on leaving, and the draws of players and tables.

#include "support/FakePrinter.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/core/MainWindow.h"
#include "windows/pairing/RandomSelectionWindow.h"
#include "windows/pairing/SeatAllWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

using namespace scv;

namespace {

// Looks the control up by type and object name. A missing control ends the whole run through
// qFatal with its name, so callers use the pointer without a null check.
template <typename T> T *child(QWidget &window, const char *name)
{
    T *widget = window.findChild<T *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// `players` players after round 1, each table won by its first seat.
struct Program : SessionFixture
{
    // The && keeps the tournament from being opened when writing its files failed; ok then stays
    // false for the test to check.
    explicit Program(int players)
    {
        TournamentData data = roundOneWonByFirstSeats(players, 3);
        data.header.name = QStringLiteral("Seating test");
        ok = writeTournament(data, QStringLiteral("SE01")) && open(QStringLiteral("SE01"));
        preparation = std::make_unique<PrinterPreparation>(printer, prompter, mainWindow().catalogue());
    }
    // The tournament LIST of tests/data/listings/<folder>/input.
    explicit Program(const char *folder)
    {
        // Works on a copy in the fixture's data folder, so a test that changes the tournament
        // leaves the shared input files as they are.
        const QString input =
            testDataFolder() + QStringLiteral("/listings/") + QString::fromLatin1(folder) + QStringLiteral("/input");
        ok = copyFolderFiles(input, folders.dataFolder()) && open(QStringLiteral("LIST"));
        preparation = std::make_unique<PrinterPreparation>(printer, prompter, mainWindow().catalogue());
    }
    // The lambda captures this and looks the preparation up when it is called, so the Program has
    // to outlive the window that receives these services. The tests declare the Program first, and
    // the window is therefore destroyed before it.
    DrawServices services()
    {
        return {mainWindow(), session, random, clock, [this] { return preparation.get(); }};
    }
    QString problems() const { return prompter.problems().join(QLatin1Char('\n')); }

    // A constructor returns no result, so success is kept here and each test checks it before it
    // builds a window.
    bool ok = false;
    FakePrinter printer;
    SeededRandom random;
    // Built in the constructor body, once the tournament has been opened or has failed to open.
    // Declared after the printer, it is destroyed before the printer it was built with.
    std::unique_ptr<PrinterPreparation> preparation;
};

// A cell without an item gives an empty string, so the list has one entry for each column and a
// column index means the same in every row.
QStringList gridRow(QTableWidget *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

QStringList listTexts(QListWidget *list)
{
    QStringList texts;
    for (int r = 0; r < list->count(); ++r)
        texts << list->item(r)->text();
    return texts;
}

} // namespace

// Each slot builds its own Program and window, so the tests share no state and can run in any
// order. Within a test the expected questions are scripted on the prompter before the click or key
// that raises them, and verify() afterwards tells whether they came as scripted.
class SeatingWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs the three methods on one window in turn: split, by name, then random with both boxes
    // clear. The order matters, because the later steps rely on the seating and the printer font
    // left by the earlier ones.
    void seatsByEachMethodPrintsAndAsksBeforeLeaving()
    {
        Program p(8);
        QVERIFY(p.ok);
        SeatAllWindow window(p.services());
        window.show();
        auto *grid = child<QTableWidget>(window, "Grid1");
        auto *split = child<QCheckBox>(window, "Check1");
        auto *byName = child<QCheckBox>(window, "Check2");
        auto *printByName = child<QPushButton>(window, "Command5");
        auto *printByTable = child<QPushButton>(window, "Command3");
        QVERIFY(split->isVisible());
        QVERIFY(byName->isVisible());
        QVERIFY(!child<QCheckBox>(window, "Check3")->isVisible()); // trio teams only
        // Nothing has been seated yet, so there is nothing to print.
        QVERIFY(!printByName->isEnabled());

        // Split by the standings: every winner of round 1 meets a loser.
        split->setChecked(true);
        child<QPushButton>(window, "Command1")->click();
        // Eight players fill four tables, one grid row each.
        QCOMPARE(grid->rowCount(), 4);
        for (int r = 0; r < 4; ++r) {
            const QStringList row = gridRow(grid, r);
            QCOMPARE(row[0], QString::number(r + 1));
            // Columns 1 and 3 hold the player numbers. The first seats of round 1, which won, have
            // the odd numbers, so a winner against a loser gives 1 + 0 = 1, while two winners
            // would give 2 and two losers 0.
            QCOMPARE(row[1].toInt() % 2 + row[3].toInt() % 2, 1);
        }
        QVERIFY(printByTable->isEnabled());

        // By name excludes split and withdraws the seating.
        byName->setChecked(true);
        QVERIFY(!split->isChecked());
        // A withdrawn seating leaves the grid with a single row, not with none.
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(!printByTable->isEnabled());
        child<QPushButton>(window, "Command1")->click();
        // The names end in the single digits 1 to 8, so name order is also number order, and table
        // 1 gets players 1 and 2.
        QCOMPARE(gridRow(grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Player 1"),
                                                QStringLiteral("2"), QStringLiteral("Player 2")}));
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        printByTable->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printer.printouts.size(), 1);
        // The indexes are printout, page and line. value() gives an empty string for a line that
        // does not exist, so a page that is too short fails the comparison instead of stopping the
        // program.
        QCOMPARE(p.printer.printouts[0][0].value(7), QStringLiteral("   Player 1                        1  Player 2"));

        // A random seating is the same for the same clock, and printing it warns first.
        byName->setChecked(false);
        child<QPushButton>(window, "Command1")->click();
        // The first and the last of the four rows stand for the whole seating in this comparison.
        const QStringList first = gridRow(grid, 0) + gridRow(grid, 3);
        child<QPushButton>(window, "Command1")->click();
        QCOMPARE(gridRow(grid, 0) + gridRow(grid, 3), first);
        // Only the warning is scripted, with no font question: the font chosen for the first
        // printout has to serve for this one as well.
        p.prompter.expect(160);
        printByName->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printer.printouts.size(), 2);
        // Seven lines come before the list, which by name has one line for each of the 8 players,
        // 15 in all, and not one for each of the 4 tables.
        QCOMPARE(p.printer.printouts[1][0].size(), 7 + 8);

        // Leaving asks, Cancel the default; Cancel keeps the seating.
        p.prompter.expect(1135, Prompter::Answer::Cancel);
        child<QPushButton>(window, "Command2")->click();
        QVERIFY(window.isVisible());
        QCOMPARE(p.prompter.shown().last().defaultAnswer, std::optional(Prompter::Answer::Cancel));
        // The same question again, now without Cancel as the scripted answer, so this time the
        // window closes.
        p.prompter.expect(1135);
        child<QPushButton>(window, "Command2")->click();
        QVERIFY(!window.isVisible());
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void tooFewPlayersOnlyBeep()
    {
        Program p(2);
        QVERIFY(p.ok);
        // Takes player 2 out of play in the open session only. One active player of two is left,
        // too few for a table.
        p.session.mutableData().players[2].status = 1;
        SeatAllWindow window(p.services());
        window.show();
        child<QPushButton>(window, "Command1")->click();
        // A beep is the whole reaction: no question or message is scripted, and the verify() at
        // the end covers that.
        QCOMPARE(p.prompter.beeps(), 1);
        QVERIFY(!child<QPushButton>(window, "Command3")->isEnabled());
        child<QPushButton>(window, "Command2")->click(); // no seating: no question
        QVERIFY(!window.isVisible());
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void drawsTablesAndPlayers()
    {
        Program p(24);
        QVERIFY(p.ok);
        RandomSelectionWindow window(p.services());
        window.show();
        auto *count = child<QLineEdit>(window, "Text1");
        QVERIFY(!count->isVisible());
        child<QRadioButton>(window, "Option3")->click();
        QVERIFY(count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("1"));
        // 24 players sit at 12 tables, and no more tables than that can be asked for.
        QCOMPARE(child<QScrollBar>(window, "HScroll1")->maximum(), 12);
        count->setText(QStringLiteral("5"));
        QTest::mouseDClick(child<QWidget>(window, "Picture1"), Qt::LeftButton);
        const QStringList tables = listTexts(child<QListWidget>(window, "List3"));
        // Exactly 5 also rules out that a double click lists the tables of two draws.
        QCOMPARE(tables.size(), 5);
        // Sorting as text gives the numeric order only because the table numbers are padded on the
        // left: "  9" comes before " 10", whereas "9" would come after "10".
        QStringList sorted = tables;
        sorted.sort();
        QCOMPARE(tables, sorted);
        QCOMPARE(child<QListWidget>(window, "List1")->count(), 5);
        QCOMPARE(child<QListWidget>(window, "List2")->count(), 5);
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        child<QPushButton>(window, "Command1")->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printer.printouts.size(), 1);
        QCOMPARE(p.printer.printouts[0][0].value(3), QStringLiteral("                  Tables selected, round 1"));
        // The printout gives the table number four columns, 18 to 21, one more than the padded
        // list text, so "  7" is compared as "   7".
        QCOMPARE(p.printer.printouts[0][0].value(7).mid(18, 4), tables.first().rightJustified(4));

        // "?" draws an active player with his table and opponent.
        child<QRadioButton>(window, "Option1")->click();
        // Switching the method empties the lists, so the single entries counted below come from
        // the new draw.
        QCOMPARE(child<QListWidget>(window, "List3")->count(), 0);
        QTest::keyClick(&window, '?');
        QCOMPARE(child<QListWidget>(window, "List1")->count(), 1);
        QCOMPARE(child<QListWidget>(window, "List2")->count(), 1);
        // The item carries the table number as data, apart from the text it shows.
        const int table = child<QListWidget>(window, "List3")->item(0)->data(Qt::UserRole).toInt();
        const QString drawn = child<QListWidget>(window, "List1")->item(0)->text();
        // Table t of round 1 seats players 2t - 1 and 2t, so table 12 has players 23 and 24.
        // Either of them may be the one drawn.
        QVERIFY2(drawn.endsWith(QStringLiteral("Player %1").arg(2 * table - 1)) ||
                     drawn.endsWith(QStringLiteral("Player %1").arg(2 * table)),
                 qPrintable(drawn));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void drawsFromItsButtonOrEnterAndPrintsNothingBeforeADraw()
    {
        Program p(24);
        QVERIFY(p.ok);
        RandomSelectionWindow window(p.services());
        window.show();
        // Print before any draw says why nothing is printed.
        p.prompter.expect(0);
        child<QPushButton>(window, "Command1")->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QVERIFY(p.prompter.shown().last().text.startsWith(QStringLiteral("Nothing to print yet")));
        QCOMPARE(p.printer.printouts.size(), 0);
        // Enter in the table count draws the tables asked for.
        child<QRadioButton>(window, "Option3")->click();
        auto *count = child<QLineEdit>(window, "Text1");
        count->setText(QStringLiteral("3"));
        // The key goes to the count field itself, whereas "?" is sent to the window in the other
        // tests.
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(child<QListWidget>(window, "List3")->count(), 3);
        // A click on the "?" draws an active player.
        child<QRadioButton>(window, "Option1")->click();
        // The lists are empty again after the switch, so the one player below was drawn by the
        // click and is not left from the tables.
        QCOMPARE(child<QListWidget>(window, "List1")->count(), 0);
        QTest::mouseClick(child<QPushButton>(window, "Picture1"), Qt::LeftButton);
        QCOMPARE(child<QListWidget>(window, "List1")->count(), 1);
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void drawsTablesAndPlayersOfATeamEvent()
    {
        // Round 2 of three teams of three: Blue Owls (seats A) against Green
        // Newts at tables 1 to 3, Red Foxes with the bye.
        Program p("team-draft-seating");
        QVERIFY(p.ok);
        const TournamentData &data = p.session.data();
        QCOMPARE(data.header.teamEvent, 1);
        RandomSelectionWindow window(p.services());
        window.show();
        auto *first = child<QListWidget>(window, "List1");
        auto *second = child<QListWidget>(window, "List2");
        auto *tables = child<QListWidget>(window, "List3");
        auto *team = child<QLabel>(window, "Label4");
        auto *opponentTeam = child<QLabel>(window, "Label5");
        QVERIFY(team->isVisible() && opponentTeam->isVisible());

        // Every paired table can be drawn; the printout names the teams.
        child<QRadioButton>(window, "Option3")->click();
        // The team with the bye has no table, so nine players give three tables to draw from.
        QCOMPARE(child<QScrollBar>(window, "HScroll1")->maximum(), 3);
        child<QLineEdit>(window, "Text1")->setText(QStringLiteral("3"));
        QTest::keyClick(&window, '?');
        // All three tables are asked for, so the exact list is known although the draw is random.
        QCOMPARE(listTexts(tables), (QStringList{QStringLiteral("  1"), QStringLiteral("  2"), QStringLiteral("  3")}));
        QCOMPARE(first->count(), 3);
        QCOMPARE(second->count(), 3);
        // A draw of several tables leaves the team label empty; it is filled only when a single
        // player is drawn.
        QVERIFY(team->text().isEmpty());
        p.prompter.expectFont(QFont(QStringLiteral("Courier New"), 12));
        child<QPushButton>(window, "Command1")->click();
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
        QCOMPARE(p.printer.printouts.size(), 1);
        const QStringList page = p.printer.printouts[0][0];
        QCOMPARE(page.value(5), QStringLiteral("          Table Players"));
        // Table 1 takes two lines, the player in seat A with his team and below him his opponent
        // with the other team.
        QVERIFY2(page.value(7).startsWith(QStringLiteral("             1  ")), qPrintable(page.value(7)));
        QVERIFY2(page.value(7).endsWith(QStringLiteral("(Blue Owls)")), qPrintable(page.value(7)));
        QVERIFY2(page.value(8).endsWith(QStringLiteral("(Green Newts)")), qPrintable(page.value(8)));

        // An active player: his table, his opponent and both teams, or his
        // team's bye.
        child<QRadioButton>(window, "Option1")->click();
        bool sawTable = false;
        bool sawBye = false;
        // Six of the nine players sit at a table and three have the bye. The draws go on until
        // both cases have been seen, and 60 is the limit that keeps the loop from running on if
        // one never comes.
        for (int n = 0; n < 60 && !(sawTable && sawBye); ++n) {
            QTest::keyClick(&window, '?');
            QCOMPARE(first->count(), 1);
            QCOMPARE(tables->count(), 1);
            const int table = tables->item(0)->data(Qt::UserRole).toInt();
            const QString drawn = first->item(0)->text();
            // The bye is marked by ByeOpponent in place of a table number. It is handled before
            // the range check and before the number is used to look up the match table.
            if (table == ByeOpponent) {
                sawBye = true;
                QCOMPARE(tables->item(0)->text(), QStringLiteral("Bye"));
                QCOMPARE(second->count(), 0);
                QCOMPARE(team->text(), QStringLiteral("Red Foxes"));
                QVERIFY(opponentTeam->text().isEmpty());
                continue;
            }
            sawTable = true;
            // Checked first, because the table number picks the entry of the match table read
            // below.
            QVERIFY2(table >= 1 && table <= 3, qPrintable(drawn));
            QCOMPARE(tables->item(0)->text(), QString::number(table));
            QCOMPARE(second->count(), 1);
            const int a = data.matches.value(2, MatchTable::PlayerA, table);
            const int b = data.matches.value(2, MatchTable::PlayerB, table);
            // The drawn player may hold either seat. If he is in seat A, the opponent has to be
            // player b and the labels read Blue Owls, then Green Newts; from seat B both are the
            // other way round.
            const bool drewA = drawn.endsWith(data.players[a].displayName);
            QVERIFY2(drewA || drawn.endsWith(data.players[b].displayName), qPrintable(drawn));
            QVERIFY(second->item(0)->text().endsWith(data.players[drewA ? b : a].displayName));
            QCOMPARE(team->text(), drewA ? QStringLiteral("Blue Owls") : QStringLiteral("Green Newts"));
            QCOMPARE(opponentTeam->text(), drewA ? QStringLiteral("Green Newts") : QStringLiteral("Blue Owls"));
        }
        // Without these two checks the test would pass even if one of the branches in the loop had
        // never run.
        QVERIFY(sawTable);
        QVERIFY(sawBye);
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }
};

SCV_WINDOW_TEST_MAIN(SeatingWindowsTest)
#include "SeatingWindowsTest.moc"
