/*
 * Runs list commands in an opened test program and checks the player grid they produce: title,
 * headings, cell texts, width, and the reaction to a right click and to Escape. Each test builds
 * its own ListingProgram on a named tournament, runs commands by name and looks the grid window up
 * as vis_sp. Expected messages are scripted on the prompter before the command that raises them,
 * and verify() then settles the script. Where a test needs other data than the tournament offers,
 * it changes the session's data before running the command.
 */
#include "ListingProgram.h"
#include "windows/common/GridColumns.h"
#include "windows/common/Twips.h"
#include "windows/listings/ListingGridWindow.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <algorithm>

using namespace scv;
using scv::test::ListingProgram;

namespace {

// Gives one entry per row, with an empty string for a cell that has no item, so an index into the
// result is also a grid row. The tests rely on that when they use indexOf() and at().
QStringList columnOf(QTableWidget *grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

// The click goes to the viewport, since visualItemRect() answers in viewport coordinates. The row
// must have an item in column 1, the name column.
void rightClickRow(QTableWidget *grid, int row)
{
    // The row is made current before its rectangle is taken, because moving the current cell can
    // scroll the grid and so move the rectangle.
    grid->setCurrentCell(row, 1);
    const QRect cell = grid->visualItemRect(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
}

} // namespace

class PlayerListWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void listsFillOneWindowThatKeepsItsWidthInBounds()
    {
        ListingProgram p(QStringLiteral("standings"));
        QVERIFY(p.isOpen());
        p.run("vis_spillere");
        auto *window = p.child<ListingGridWindow>(QStringLiteral("vis_sp"));
        QVERIFY(window);
        // The time can be compared as a literal only while the test program's clock stands at
        // 10:00:00.
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Players sorted by name 10:00:00")));
        QTableWidget *grid = window->grid();
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Pro"));
        QCOMPARE(columnOf(grid, 1).first(), QStringLiteral("Alder, Mina"));
        QVERIFY(!columnOf(grid, 1).contains(QStringLiteral("Young, Vic"))); // deleted
        QCOMPARE(grid->currentColumn(), 1);

        // A second list refills the same window.
        p.run("vis_spillere2");
        // The same pointer, not just the same object name, shows that the first window was kept
        // and refilled.
        QCOMPARE(p.child<ListingGridWindow>(QStringLiteral("vis_sp")), window);
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Master List for event Spring Open at ")));
        // Row 11 is the twelfth line. The master list shows a deleted entry, where the list by
        // name left the deleted player out.
        QCOMPARE(columnOf(window->grid(), 5).at(11), QStringLiteral("Deleted"));

        // Inside the MDI area the parent of the window is its frame, and the frame decides the
        // size, so the resize has to be made there.
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        // 9000 twips is deliberately more than the designed 7900, so the bound has something to
        // cut unless the columns need more.
        frame->resize(twips(9000), frame->height());
        // The bound is the designed one, or what all the columns need to show whole.
        QVERIFY(window->width() <= std::max(twips(7900), widthShowingAllColumns(*window->grid()) + twips(300)));
        // The grid follows the window with a fixed 300 twips left over, the same allowance as in
        // the bound above.
        QCOMPARE(window->grid()->width(), window->width() - twips(300));

        QTest::keyClick(window->grid(), Qt::Key_Escape);
        QTRY_VERIFY(!p.child(QStringLiteral("vis_sp")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void rightClickOpensPlayerDataOfTheNamedPlayer()
    {
        ListingProgram p(QStringLiteral("standings"));
        p.run("mnu_pbid");
        auto *window = p.child<ListingGridWindow>(QStringLiteral("vis_sp"));
        QVERIFY(window);
        // Finding the row by name keeps the test independent of the place the list order gives
        // this player.
        const int row = int(columnOf(window->grid(), 1).indexOf(QStringLiteral("Cole, Ivo")));
        rightClickRow(window->grid(), row);
        auto *data = p.child(QStringLiteral("search"));
        QTRY_VERIFY(data);
        auto *names = data->findChild<QListWidget *>(QStringLiteral("List1"));
        // The first operand guards the second: without the list box there is no current item to
        // ask for.
        QVERIFY(names && names->currentItem());
        QCOMPARE(names->currentItem()->text(), QStringLiteral("Cole, Ivo"));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void refusalsAndTheFlaggedPinsMessage()
    {
        ListingProgram p(QStringLiteral("team"));
        p.run("mnu_ag"); // no age groups: nothing at all
        QVERIFY(!p.child(QStringLiteral("vis_sp")));
        p.prompter.expect(708); // no draft pods
        p.run("mnu_pbp");
        QVERIFY(!p.child(QStringLiteral("vis_sp")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));

        // Two players with one membership number: marked, then message 1623.
        TournamentData &data = p.session().mutableData();
        // Player records count from 1, so this gives the first two players the same number.
        data.players[2].membershipNumber = data.players[1].membershipNumber;
        p.prompter.reset();
        p.prompter.expect(1623);
        p.run("mnu_pbid");
        auto *window = p.child<ListingGridWindow>(QStringLiteral("vis_sp"));
        QVERIFY(window);
        // QStringList::contains() compares whole entries, so the cell must be exactly the number
        // between two asterisks.
        const QString marked = QLatin1Char('*') + data.players[1].membershipNumber.toString() + QLatin1Char('*');
        QVERIFY(columnOf(window->grid(), 3).contains(marked));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    // View > Players > by CW Points in an event seeded by circuit points: the
    // active players, most points first, equal points in descending name
    // order; in any other event the item does nothing.
    void byCircuitPointsListsTheActivePlayersMostPointsFirst()
    {
        ListingProgram p(QStringLiteral("standings"));
        p.run("mnu_cwp");
        QVERIFY(!p.child(QStringLiteral("vis_sp")));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));

        TournamentData &data = p.session().mutableData();
        data.header.circuitSeededElimination = true;
        QList<int> active;
        for (int n = 1; n <= data.playerCount(); ++n) {
            // Evaluated from left to right: player 1 gets 37 % 5 * 10 = 20, player 2 gets 40,
            // player 3 gets 10, player 4 gets 30 and player 5 gets 0. From player 6 the values
            // repeat, so players five apart tie and the name order comes into play.
            data.players[n].startPoints = (n * 37) % 5 * 10;
            if (data.players[n].status == PlayerStatus::Active)
                active << n;
        }
        QVERIFY(active.size() >= 3);
        p.run("mnu_cwp");
        auto *window = p.child<ListingGridWindow>(QStringLiteral("vis_sp"));
        QVERIFY(window);
        QVERIFY2(window->windowTitle().startsWith(QStringLiteral("Players by Crownline Points at 10:00:00")),
                 qPrintable(window->windowTitle()));
        QTableWidget *grid = window->grid();
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("CWP"));
        // The expected order is worked out here from the records, apart from the program's own
        // sorting.
        std::sort(active.begin(), active.end(), [&data](int a, int b) {
            const PlayerRecord &x = data.players[a];
            const PlayerRecord &y = data.players[b];
            if (x.startPoints != y.startPoints)
                return x.startPoints > y.startPoints;
            // A positive result puts the later name first, which makes equal points run in
            // descending name order without regard to case.
            return x.displayName.compare(y.displayName, Qt::CaseInsensitive) > 0;
        });
        QStringList names;
        QStringList points;
        for (int n : active) {
            names << data.players[n].displayName;
            points << QString::number(data.players[n].startPoints);
        }
        // The comparison stops after as many rows as there are active players; rows below them are
        // not judged.
        QCOMPARE(columnOf(grid, 1).mid(0, int(active.size())), names);
        QCOMPARE(columnOf(grid, 2).mid(0, int(active.size())), points);
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }

    void preRegistrationsAndPodsOfTheDraftNight()
    {
        ListingProgram p(QStringLiteral("draft-pods"));
        p.run("mnu_vprereg(0)");
        auto *window = p.child<ListingGridWindow>(QStringLiteral("vis_sp"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Pre-registered players not yet enrolled"));
        QVERIFY(columnOf(window->grid(), 1).contains(QStringLiteral("* Lee, Ann")));
        QCOMPARE(p.session().requests().playerListKind, 0);

        p.run("mnu_pbp");
        // The window pointer from the first command is used again, so the pods must appear in that
        // same window. The pod number stands on the first row of a pod only: four rows for pod 1,
        // then pod 2 from the fifth row.
        QCOMPARE(columnOf(window->grid(), 0).mid(0, 5),
                 (QStringList{QStringLiteral("1"), QString(), QString(), QString(), QStringLiteral("2")}));
        QVERIFY2(p.prompter.verify(), qPrintable(p.problems()));
    }
};

// A class with Q_OBJECT defined in a .cpp needs its moc output included in that same file, after
// the class.
SCV_WINDOW_TEST_MAIN(PlayerListWindowTest)
#include "PlayerListWindowTest.moc"
