#include "windows/standings/StandingsWindow.h"

#include "../../engine/standings/StandingsFixture.h"
#include "catalogue/MessageCatalogue.h"
#include "standings/StandingsEngine.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowTest.h"

#include <QLabel>
#include <QTableWidget>

using namespace scv;
using scv::test::StandingsFixture;

class StandingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void winPercentageGrid()
    {
        StandingsFixture f(4, 3, 1);
        f.match(1, 1, 2, 2, 0).match(1, 3, 4, 2, 1).bye(2, 1).match(2, 2, 3, 1, 1, 1);
        f.completed(2);
        f.data.header.droppedCount = 1;
        f.status(4, 1);
        MessageCatalogue catalogue;
        ScriptedPrompter prompter;
        StandingsWindow window(f.data, catalogue, prompter,
                               [&](const StandingsRequest &r) { return refreshStandings(f.data, r); });
        window.showStandings(computeStandings(f.data, {}), {});
        QTableWidget *grid = window.findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 8);
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("Op-Match"));
        QCOMPARE(grid->item(1, 7)->text(), QStringLiteral("P/W/D/B"));
        QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("Player 1"));
        QCOMPARE(grid->item(2, 7)->text(), QStringLiteral("1/1/0/1"));
        // The dropped player is listed in rank order among the others.
        QCOMPARE(grid->rowCount(), 6);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral("2")));
        QVERIFY(prompter.verify());
    }
};

SCV_WINDOW_TEST_MAIN(StandingsWindowTest)
#include "StandingsWindowTest.moc"
