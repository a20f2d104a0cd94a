/*
 * Checks what the standings window makes of ready standings: titles, headings, cells and marks of
 * each layout, its size, and its answers to the mouse. A test prepares tournament data with the
 * fixture, computes the standings, hands them to showStandings with a View that picks the variant,
 * and reads the cells back from the grid. The standings window is built after the data, catalogue
 * and prompter it is given and so goes before them. Data rows begin at row 2, except in the layout
 * for an own point system, which has a single heading row.
 */
#include "windows/standings/StandingsWindow.h"

#include "../../engine/standings/StandingsFixture.h"
#include "catalogue/MessageCatalogue.h"
#include "standings/StandingsEngine.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowTest.h"
#include "windows/common/Twips.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

using namespace scv;
using scv::test::StandingsFixture;

namespace {

// An absent item reads as an empty string, which lets the layout table below state blank headings
// as empty strings.
QString cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Four players, three rounds, the second round with a bye.
StandingsFixture fourPlayers(int system)
{
    StandingsFixture f(4, 3, system);
    // Player 1 wins 2-0 and then has the bye, which gives him 6 points and the first place.
    // Players 2 and 3 draw 1-1 in round 2, and player 4 has no match there.
    f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 1).bye(2, 1).match(2, 2, 3, 1, 1, 1);
    f.completed(2);
    return f;
}

// The point is in viewport coordinates, so clicks at it must be sent to grid->viewport() and not
// to the grid. The cell must hold an item.
QPoint cellCentre(QTableWidget *grid, int row, int column)
{
    return grid->visualItemRect(grid->item(row, column)).center();
}

} // namespace

class StandingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The full layout with a dropped player among the four.
    void winPercentageGrid()
    {
        StandingsFixture f = fourPlayers(1);
        // The count in the header and the player's status are set together, so the data agree that
        // one player, number 4, has dropped.
        f.data.header.droppedCount = 1;
        f.status(4, 1);
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        // The callback recomputes the standings on request. The other tests pass an empty one,
        // since they call showStandings themselves.
        StandingsWindow window(f.data, catalogue, prompter,
                               [&](const StandingsRequest &r) { return refreshStandings(f.data, r); });
        window.showStandings(computeStandings(f.data, {}), {});
        QTableWidget *grid = window.findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 8);
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("Op-Match"));
        QCOMPARE(grid->item(1, 7)->text(), QStringLiteral("P/W/D/B"));
        QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("Player 1"));
        // Played, won, drawn and byes: player 1 beat player 2 in round 1 and had the bye in round
        // 2. The bye is not counted as a match played.
        QCOMPARE(grid->item(2, 7)->text(), QStringLiteral("1/1/0/1"));
        // The dropped player is listed in rank order among the others.
        QCOMPARE(grid->rowCount(), 6);
        // Two of the three rounds are completed, and the title ends with that number.
        QVERIFY(window.windowTitle().endsWith(QStringLiteral("2")));
        QVERIFY(prompter.verify());
    }

    // Headings and the first data row of every layout.
    void layoutOfEverySystem()
    {
        MessageCatalogue catalogue;
        // One layout: the settings that select it and the texts it has to show. The text lists may
        // be shorter than the grid is wide; cells beyond their end are not compared.
        struct Case
        {
            const char *name;
            // With 0 here the own point system applies and gets its own layout.
            int matchPointSystem;
            int system;
            bool twoRole;
            bool teams;
            int columns;
            // The number of heading rows, which is also the index of the first data row.
            int fixedRows;
            QStringList upper; // row 0, columns 3 and up
            QStringList lower; // heading row of columns 0 and up
            QStringList first; // first data row, columns 0 and up
        };
        // Translated headings are taken from the catalogue, so the table does not depend on their
        // wording. Headings such as Op-Match are given literally.
        const QString points = catalogue.message(422);
        const QString win = catalogue.message(429);
        const QString ratio = catalogue.message(420);
        // The results are the same in every case, so differences between the layouts come from the
        // settings alone. In the first case player 1 shows 100.0000 under PL-Game because he won
        // his match 2-0. Later cases check fewer cells of the first row, some just the rank.
        const Case cases[] = {
            {"win percentage",
             1,
             1,
             false,
             false,
             8,
             2,
             {QString(), QStringLiteral("Op-Match"), QStringLiteral("PL-Game"), QStringLiteral("Op-Game"),
              catalogue.message(410)},
             {catalogue.message(497), catalogue.message(33), catalogue.message(34), points, win, win, win,
              QStringLiteral("P/W/D/B")},
             {QStringLiteral("  1"), QStringLiteral("   1"), QStringLiteral("Player 1"), QStringLiteral("  6"),
              QStringLiteral("33.3333"), QStringLiteral("100.0000")}},
            {"tiebreaker points",
             1,
             2,
             false,
             false,
             8,
             2,
             {QString(), QStringLiteral("Op-Match"), QString(), QString(), catalogue.message(410)},
             {catalogue.message(497), catalogue.message(33), catalogue.message(34), points, win, QStringLiteral("TBP"),
              QString(), QStringLiteral("P/W/D/B")},
             {QStringLiteral("  1"), QStringLiteral("   1"), QStringLiteral("Player 1")}},
            {"opponents' match points",
             1,
             3,
             false,
             false,
             8,
             2,
             {catalogue.message(411), QStringLiteral("Op-Match"), points, QString(), catalogue.message(410)},
             {catalogue.message(497), catalogue.message(33), catalogue.message(34), points, points,
              QStringLiteral("Diff."), QString(), QStringLiteral("P/W/D/B")},
             {QStringLiteral("  1"), QStringLiteral("   1"), QStringLiteral("Player 1"), QStringLiteral("  6")}},
            {"sum of ratios",
             1,
             0,
             false,
             false,
             7,
             2,
             {QString(), catalogue.message(411), catalogue.message(413), catalogue.message(416)},
             {catalogue.message(497), catalogue.message(33), catalogue.message(34), points, ratio, ratio, points},
             {QStringLiteral("  1"), QStringLiteral("   1"), QStringLiteral("Player 1")}},
            {"own point system",
             0,
             0,
             false,
             false,
             5,
             1,
             {},
             {catalogue.message(497), catalogue.message(33), catalogue.message(34), points, catalogue.message(498)},
             {QStringLiteral("  1")}},
            {"two-role scoring",
             1,
             1,
             true,
             false,
             8,
             2,
             {QStringLiteral("Match"), QStringLiteral("Game"), QString(), QString()},
             {catalogue.message(497), catalogue.message(33), catalogue.message(34), points, points,
              QStringLiteral("Hesk"), QStringLiteral("Dashel")},
             {QStringLiteral("  1")}},
            {"teams",
             1,
             1,
             false,
             true,
             8,
             2,
             {QString(), QString(), QStringLiteral("Op-Match"), catalogue.message(411), catalogue.message(410)},
             {catalogue.message(497), catalogue.message(33), catalogue.message(34), QStringLiteral("Ctry"), points, win,
              win, QStringLiteral("P/W/D/B")},
             {QStringLiteral("  1"), QStringLiteral("   1"), QStringLiteral("Team 1"), QString(),
              QStringLiteral("  6")}},
        };
        for (const Case &c : cases) {
            // The fixture is built here and not by fourPlayers(), which has no parameter for
            // teams. The matches are the same.
            StandingsFixture f(4, 3, c.system, c.teams);
            f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 1).bye(2, 1).match(2, 2, 3, 1, 1, 1);
            f.completed(2);
            f.data.header.matchPointSystem = c.matchPointSystem;
            f.data.header.twoRoleScoring = c.twoRole ? 1 : 0;
            ScriptedPrompter prompter;
            StandingsWindow window(f.data, catalogue, prompter, {});
            // The header settings above must be in place before this line, since both the
            // computation and the window work from the same data.
            window.showStandings(refreshStandings(f.data, {}), {});
            const QTableWidget *grid = window.grid();
            const QByteArray name(c.name);
            // The case name goes with each check, as the loop would otherwise not tell which
            // layout failed.
            QVERIFY2(grid->columnCount() == c.columns, name);
            // Entry i belongs to column 3 + i, because the first three columns are not part of
            // this list.
            for (int i = 0; i < c.upper.size(); ++i)
                QVERIFY2(cell(grid, 0, 3 + i) == c.upper[i], name + " upper " + QByteArray::number(3 + i));
            // The lower heading is the last fixed row: row 1 in most layouts, row 0 where there is
            // just one heading row. That case has an empty upper list, so row 0 is not checked
            // twice.
            for (int i = 0; i < c.lower.size(); ++i)
                QVERIFY2(cell(grid, c.fixedRows - 1, i) == c.lower[i],
                         name + " heading " + QByteArray::number(i) + ": " + cell(grid, c.fixedRows - 1, i).toUtf8());
            for (int i = 0; i < c.first.size(); ++i)
                QVERIFY2(cell(grid, c.fixedRows, i) == c.first[i],
                         name + " cell " + QByteArray::number(i) + ": " + cell(grid, c.fixedRows, i).toUtf8());
            // Centred numbers, left-aligned rank and name.
            QVERIFY2(grid->item(c.fixedRows, 1)->textAlignment() & Qt::AlignHCenter, name);
            QVERIFY2(!(grid->item(c.fixedRows, 2)->textAlignment() & Qt::AlignHCenter), name);
            QVERIFY2(prompter.verify(), name);
        }
    }

    // Rows of players without a result in the current round have their rank between asterisks, and
    // a label explains the mark.
    void provisionalMarks()
    {
        // Round 3 in play: players 1 and 2 have no result yet, 3 and 4 have one.
        StandingsFixture f = fourPlayers(1);
        // A match entered with zeros throughout has no result yet; 3 against 4 already stands at
        // 2-0.
        f.match(3, 1, 2, 0, 0, 0, 0, 0).match(3, 3, 4, 2, 0);
        f.data.roundStatus.currentRound = 3;
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(f.data, catalogue, prompter, {});
        StandingsRequest request;
        // Two separate switches: the request makes the computation provisional, the view makes the
        // window show the title and the marks. Both have to be set.
        request.provisional = true;
        StandingsWindow::View view;
        view.provisional = true;
        window.showStandings(refreshStandings(f.data, request), view);
        const QTableWidget *grid = window.grid();
        QCOMPARE(window.windowTitle(), catalogue.message(496) + QStringLiteral("3"));
        int marked = 0;
        for (int row = 2; row < grid->rowCount(); ++row) {
            // Rows are in rank order, so a player is recognised by the number in column 1 and not
            // by the row.
            const int number = cell(grid, row, 1).trimmed().toInt();
            const QString rank = cell(grid, row, 0);
            const bool open = number == 1 || number == 2;
            // Compared with open in both directions: players 1 and 2 must have the marks, 3 and 4
            // must not.
            QCOMPARE(rank.startsWith(QLatin1Char('*')) && rank.endsWith(QLatin1Char('*')), open);
            marked += open ? 1 : 0;
        }
        // Makes sure the loop really met both players, as it would pass on a grid without them.
        QCOMPARE(marked, 2);
        // The message is trimmed before the search, so blanks around it in the catalogue do not
        // matter.
        QVERIFY(
            window.findChild<QLabel *>(QStringLiteral("Label1"))->text().contains(catalogue.message(325).trimmed()));
    }

    // With the pro flag in use the ordinary view marks the amateurs, and the amateur view drops
    // the pros. One computed result serves both, so the selection is the work of the view and not
    // of the computation.
    void amateurAndProMarks()
    {
        StandingsFixture f = fourPlayers(1);
        f.data.header.useProFlag = 1;
        f.data.players[1].proFlag = 1;
        f.data.players[3].proFlag = 1;
        // Longer than the column allows, to show where a name is cut when the mark has to follow
        // it.
        f.data.players[2].displayName = QString(30, QLatin1Char('x'));
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(f.data, catalogue, prompter, {});
        const Standings standings = refreshStandings(f.data, {});
        window.showStandings(standings, {});
        const QTableWidget *grid = window.grid();
        for (int row = 2; row < grid->rowCount(); ++row) {
            const int number = cell(grid, row, 1).trimmed().toInt();
            const bool pro = number == 1 || number == 3;
            // Players 1 and 3 are pros, so 2 and 4 get the asterisk.
            QCOMPARE(cell(grid, row, 2).endsWith(QStringLiteral(" *")), !pro);
            if (number == 2)
                QCOMPARE(cell(grid, row, 2), QString(26, QLatin1Char('x')) + QStringLiteral(" *"));
        }
        // The amateur view leaves the pros out and closes up the ranks.
        StandingsWindow::View view;
        view.amateur = true;
        window.showStandings(standings, view);
        QCOMPARE(window.windowTitle(), catalogue.message(1672) + QStringLiteral("2"));
        QStringList ranks;
        for (int row = 2; row < grid->rowCount(); ++row) {
            // Rows without a player number are passed over, so blank rows left in the grid do not
            // count as ranks.
            if (!cell(grid, row, 1).isEmpty()) {
                ranks << cell(grid, row, 0).trimmed();
                // In a list of amateurs the mark would say nothing, so it must be gone.
                QVERIFY(!cell(grid, row, 2).endsWith(QStringLiteral(" *")));
            }
        }
        // Players 2 and 4 remain and are numbered 1 and 2, without the gaps the two pros leave.
        QCOMPARE(ranks, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    void countryCodesCutTheName()
    {
        StandingsFixture f = fourPlayers(1);
        // The flag is tested with -1, where the other flags in these tests use 1: both have to
        // count as on.
        f.data.header.useCountryCodes = -1;
        f.data.players[1].displayName = QString(28, QLatin1Char('n'));
        f.data.players[1].country = QStringLiteral("GB");
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(f.data, catalogue, prompter, {});
        window.showStandings(refreshStandings(f.data, {}), {});
        // Row 2 is the first data row, which player 1 holds with his win and bye.
        const QString name = cell(window.grid(), 2, 2);
        QVERIFY2(name.startsWith(QString(22, QLatin1Char('n')) + QStringLiteral(" [")) &&
                     name.endsWith(QLatin1Char(']')),
                 name.toUtf8());
        // 22 letters of the name, a blank and the opening bracket, three characters for the
        // country and the closing bracket: 28 in all. The two letters GB thus take up three
        // characters.
        QCOMPARE(name.size(), 22 + 2 + 3 + 1);
    }

    // The view by age group puts a heading row before each group and ranks its players from 1
    // again. Only groups that have players appear: 0 and 2 here, with no heading for 1.
    void ageGroups()
    {
        StandingsFixture f = fourPlayers(1);
        f.data.header.ageModifiedSwiss = 1;
        f.data.players[1].groupOrSeat = 0;
        f.data.players[2].groupOrSeat = 2;
        f.data.players[3].groupOrSeat = 0;
        f.data.players[4].groupOrSeat = 2;
        f.status(4, 1);   // dropped: listed
        f.status(3, 100); // missed the cut: not listed
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(f.data, catalogue, prompter, {});
        StandingsWindow::View view;
        view.byAgeGroup = true;
        window.showStandings(refreshStandings(f.data, {}), view);
        const QTableWidget *grid = window.grid();
        QCOMPARE(window.windowTitle(), catalogue.message(1572) + QStringLiteral("2"));
        QStringList rows;
        // Rank and name are joined with a bar, so one comparison covers the order, the group
        // headings with their empty rank, and the ranks.
        for (int row = 2; row < grid->rowCount(); ++row)
            rows << cell(grid, row, 0) + QLatin1Char('|') + cell(grid, row, 2);
        // Player 3 missed the cut and is gone, which leaves player 1 alone in group 0. Player 4
        // dropped but keeps second place in group 2.
        QCOMPARE(rows, (QStringList{QStringLiteral("|     Group 0:"), QStringLiteral("1|Player 1"),
                                    QStringLiteral("|     Group 2:"), QStringLiteral("1|Player 2"),
                                    QStringLiteral("2|Player 4")}));
    }

    // However wide the user drags it, the window falls back to a limit that depends on the layout.
    void widthIsCapped()
    {
        // The scoring system and its widest window in twips: 7720 for the win-percentage layout,
        // 7000 for the sum of ratios.
        const std::pair<int, int> cases[] = {{1, 7720}, {0, 7000}};
        for (const auto &[system, cap] : cases) {
            StandingsFixture f = fourPlayers(system);
            MessageCatalogue catalogue;
            ScriptedPrompter prompter;
            StandingsWindow window(f.data, catalogue, prompter, {});
            window.showStandings(refreshStandings(f.data, {}), {});
            window.resize(twips(9000), window.height());
            // The cap, or wider where the columns need it: the last column is never cut.
            int columns = 0;
            for (int c = 0; c < window.findChild<QTableWidget *>(QStringLiteral("Grid1"))->columnCount(); ++c)
                columns += window.findChild<QTableWidget *>(QStringLiteral("Grid1"))->columnWidth(c);
            // The window may correct its width only when events are processed, so this check
            // retries. The two after it can then read the settled width.
            QTRY_VERIFY(window.width() < twips(9000));
            QVERIFY(window.width() >= std::min(twips(cap), twips(9000)));
            // Where fonts make the columns wider than the limit, the columns win, so the test
            // cannot ask for the exact limit.
            QVERIFY(window.width() >= columns);
        }
        StandingsFixture own = fourPlayers(0);
        // The own point system has the narrowest layout. The window is shown here without
        // standings, so there are no contents to widen the columns and the limit of 6000 can be
        // compared exactly.
        own.data.header.matchPointSystem = 0;
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(own.data, catalogue, prompter, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(twips(9000), window.height());
        QTRY_COMPARE(window.width(), twips(6000));
    }

    // The window does not open other windows itself: it calls the hooks, and the test records
    // which player each call names.
    void doubleAndRightClick()
    {
        StandingsFixture f = fourPlayers(1);
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(f.data, catalogue, prompter, {});
        QList<std::pair<int, bool>> tiebreakers;
        QList<int> playerData;
        StandingsWindow::Hooks hooks;
        hooks.showTiebreakers = [&](int number, bool winPercentage) { tiebreakers.append({number, winPercentage}); };
        hooks.showPlayerData = [&](int number) { playerData.append(number); };
        window.setHooks(hooks);
        window.showStandings(refreshStandings(f.data, {}), {});
        QTableWidget *grid = window.grid();
        // There is no show() in this test: showStandings has to bring the window up, and the
        // clicks need it on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Read from the grid, so the test does not depend on which player ranks second.
        const int number = cell(grid, 3, 1).trimmed().toInt();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 2));
        // The flag that goes with the number is true because system 1 ranks by win percentage.
        QCOMPARE(tiebreakers, (QList<std::pair<int, bool>>{{number, true}}));
        // A heading row does nothing.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 2));
        QCOMPARE(tiebreakers.size(), 1);
        // The right button opens Player Data at the selected row.
        grid->setCurrentCell(4, 0);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(grid, 4, 2));
        QCOMPARE(playerData, (QList<int>{cell(grid, 4, 1).trimmed().toInt()}));
        QCOMPARE(grid->currentColumn(), 2);
        QVERIFY(prompter.verify());

        // System 3 shows no calculation.
        StandingsFixture f3 = fourPlayers(3);
        StandingsWindow window3(f3.data, catalogue, prompter, {});
        window3.setHooks(hooks);
        window3.showStandings(refreshStandings(f3.data, {}), {});
        QVERIFY(QTest::qWaitForWindowExposed(&window3));
        QTest::mouseDClick(window3.grid()->viewport(), Qt::LeftButton, {}, cellCentre(window3.grid(), 2, 2));
        QCOMPARE(tiebreakers.size(), 1);
    }

    // A row of this view is a national team and not a player, so neither the calculation nor
    // Player Data can be opened from it.
    void nationalTeamGroups()
    {
        StandingsFixture f = fourPlayers(1);
        f.data.roundStatus.nationalTeamFormat = 1;
        const QString codes[] = {QString(), QStringLiteral("GB"), QStringLiteral("FR"), QStringLiteral("GB"),
                                 QStringLiteral("FR")};
        for (int p = 1; p <= 4; ++p)
            f.data.players[p].code = codes[p];
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(f.data, catalogue, prompter, {});
        StandingsWindow::Hooks hooks;
        int opened = 0;
        // Both hooks raise one counter, so a single comparison at the end covers both kinds of
        // click.
        hooks.showTiebreakers = [&](int, bool) { ++opened; };
        hooks.showPlayerData = [&](int) { ++opened; };
        window.setHooks(hooks);
        Standings standings = refreshStandings(f.data, {});
        // The team table is computed from the players' standings and then stored in them. It has
        // to be there before the window is asked for the group view.
        standings.groups = computeGroupStandings(f.data, standings);
        QVERIFY(!standings.groups.isEmpty());
        StandingsWindow::View view;
        view.groupView = true;
        window.showStandings(standings, view);
        QTableWidget *grid = window.grid();
        QCOMPARE(grid->columnCount(), 7);
        // Two heading rows and one row for each team; with two codes among four players the table
        // is short.
        QCOMPARE(grid->rowCount(), 2 + standings.groups.size());
        QCOMPARE(cell(grid, 2, 0), QStringLiteral("  1"));
        QCOMPARE(cell(grid, 2, 3), QString::number(standings.groups.first().points.toInt()));
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("Label1"))->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Message 1041 is expected once for the two clicks together.
        prompter.expect(1041, Prompter::Answer::Ok);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 2));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellCentre(grid, 2, 2));
        QCOMPARE(opened, 0);
        QVERIFY(prompter.verify());
    }

    // Shown low and right in the main window's area, the frame moves back
    // inside it; it shrinks only where the area is smaller than the window.
    void frameStaysInsideMdiArea()
    {
        struct Case
        {
            const char *name;
            QSize area;
            bool shrinks;
        };
        // An area of 900 by 700 has room for the window, so the frame only has to move. At 300
        // pixels high it cannot fit and must lose height.
        const Case cases[] = {{"fits once moved", {900, 700}, false}, {"area too low", {900, 300}, true}};
        for (const Case &c : cases) {
            StandingsFixture f = fourPlayers(1);
            MessageCatalogue catalogue;
            ScriptedPrompter prompter;
            QMdiArea area;
            area.resize(c.area);
            area.show();
            QVERIFY(QTest::qWaitForWindowExposed(&area));
            // The frame takes the window over and is itself a child of the area, so nothing is
            // deleted here. The area is declared last, so the window is destroyed before the data,
            // catalogue and prompter it was built with.
            auto *window = new StandingsWindow(f.data, catalogue, prompter, {});
            QMdiSubWindow *frame = area.addSubWindow(window);
            frame->show();
            // Just 50 pixels of the frame remain inside the area in each direction. showStandings
            // on the next line has to pull it back.
            frame->move(area.viewport()->width() - 50, area.viewport()->height() - 50);
            window->showStandings(computeStandings(f.data, {}), {});
            const QRect inside = area.viewport()->rect();
            QVERIFY2(inside.contains(frame->geometry()), c.name);
            // The form was designed 5880 twips high; only a too low area takes from that.
            QVERIFY2((window->height() < twips(5880)) == c.shrinks, c.name);
            // Checks the table of cases and not the window: the area must really be lower than the
            // designed height exactly in the case said to shrink, with the twips converted for
            // this screen.
            QVERIFY2((twips(5880) > inside.height()) == c.shrinks, c.name);
            QVERIFY(prompter.verify());
        }
    }
};

SCV_WINDOW_TEST_MAIN(StandingsWindowTest)
#include "StandingsWindowTest.moc"
