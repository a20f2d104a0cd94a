// Lines of the standings picked with the mouse stay picked, in their places,
// when another window's save shows in the standings (a name saved, the event
// information saved, results entered, in the standings and in the
// provisional standings that count them), and Copy to ClipBoard then copies
// every line picked and no other, through the assembled program with real
// clicks and keys.

#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkInput.h"
#include "windows/endtoend/WalkScenes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QTableWidget>
#include <algorithm>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

constexpr const char *Stage = "a Swiss round being played";

const WalkWindow &windowNamed(const char *name)
{
    for (const WalkWindow &window : walkedWindows()) {
        if (qstrcmp(window.name, name) == 0)
            return window;
    }
    qFatal("no window %s", name);
}

// The names of the grid's lines first to last.
QStringList namesOf(const QTableWidget &grid, int first, int last)
{
    QStringList names;
    for (int row = first; row <= last; ++row)
        names << (grid.item(row, 2) != nullptr ? grid.item(row, 2)->text() : QString());
    return names;
}

// Every cell's text, row by row.
QStringList textsOf(const QTableWidget &grid)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column)
            texts << (grid.item(row, column) != nullptr ? grid.item(row, column)->text() : QString());
    }
    return texts;
}

// The rows with a cell picked, top to bottom.
QList<int> pickedRows(const QTableWidget &grid)
{
    QList<int> rows;
    for (const QModelIndex &index : grid.selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void clickCell(QTableWidget *grid, int row, int column, Qt::KeyboardModifiers modifiers = {})
{
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualRect(grid->model()->index(row, column)).center());
}

} // namespace

class StandingsPickKeptTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void thePickedLinesStayAndAreCopied_data()
    {
        QTest::addColumn<QString>("saving");
        QTest::addColumn<bool>("provisional");
        QTest::newRow("a name saved") << QStringLiteral("Players") << false;
        QTest::newRow("the event information saved") << QStringLiteral("Event information") << false;
        QTest::newRow("results entered") << QStringLiteral("Results Entry") << false;
        QTest::newRow("results entered, provisional standings") << QStringLiteral("Results Entry") << true;
    }

    void thePickedLinesStayAndAreCopied()
    {
        QFETCH(QString, saving);
        QFETCH(bool, provisional);
        const WalkStage &stage = stageNamed(Stage);
        std::unique_ptr<ListingProgram> program = programAt(stage);
        QVERIFY2(program && program->isOpen(), "the stage does not open");
        program->prompter.reset();
        answer(program->prompter, stage.asked);
        program->run("mnu_stilling");
        settleEvents();
        QWidget *standings = program->child(QStringLiteral("frmStilling"));
        QVERIFY(standings != nullptr);
        auto *grid = standings->findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QVERIFY(grid != nullptr && grid->rowCount() > 6);
        if (provisional) {
            press(standings, "Command2");
            settleEvents();
        }
        // Three lines picked: a click on the first, Shift and a click on the
        // last; the bottom ones, whom a win may lift.
        const int first = grid->rowCount() - 3;
        clickCell(grid, first, 1);
        clickCell(grid, first + 2, 7, Qt::ShiftModifier);
        QCOMPARE(grid->selectedRanges().size(), 1);
        QCOMPARE(grid->selectedRanges().constFirst().rowCount(), 3);
        const QList<int> picked = pickedRows(*grid);
        QCOMPARE(picked.size(), 3);
        const QStringList shown = textsOf(*grid);

        // Another window saves: the standings show what it saved.
        const WalkWindow &saver = windowNamed(qPrintable(saving));
        if (saving == QLatin1String("Results Entry")) {
            // Every table's result, the first of the round and those after it.
            program->run(saver.item);
            settleEvents();
            const TournamentData &d = program->session().data();
            const int round = d.currentRound();
            for (int table = 1; table <= d.matches.tableCount(); ++table) {
                if (d.matches.value(round, MatchTable::PlayerA, table) >= 1 &&
                    d.matches.value(round, MatchTable::PlayerB, table) >= 1 && !d.matches.hasResult(round, table))
                    enterResult(*program, QString::number(table), QStringLiteral("0"), QStringLiteral("2"));
            }
            QVERIFY(program->session().data().roundStatus.resultsRound == round);
            settleEvents();
            // The provisional standings count them at once.
            QCOMPARE(textsOf(*grid) != shown, provisional);
        } else {
            answer(program->prompter, saver);
            QVERIFY(openWindow(*program, saver));
            saver.work(*program);
            saver.save(*program);
        }
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QVERIFY(program->child(QStringLiteral("frmStilling")) == standings);
        if (saving == QLatin1String("Players"))
            QVERIFY2(namesOf(*grid, 2, grid->rowCount() - 1).join(u'|').contains(QStringLiteral("Ivan")),
                     qPrintable(namesOf(*grid, 2, grid->rowCount() - 1).join(u'|')));

        // The lines stay picked, and the copy takes them all and no other.
        QCOMPARE(grid->selectedRanges().size(), 1);
        QCOMPARE(pickedRows(*grid), picked);
        program->main().mdiArea()->setActiveSubWindow(enclosingFrame(standings));
        QGuiApplication::clipboard()->clear();
        program->prompter.expect(558);
        program->run("mnu_copyc");
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const QString copied = QGuiApplication::clipboard()->text();
        // A line is told by its place, number and name together: two
        // players may show alike by name.
        for (int row = 2; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 3; ++column)
                cells << (grid->item(row, column) != nullptr ? grid->item(row, column)->text() : QString());
            const QString line = cells.join(u'\t');
            QVERIFY2(copied.contains(line) == picked.contains(row), qPrintable(line + u'\n' + copied));
        }
    }
};

SCV_WINDOW_TEST_MAIN(StandingsPickKeptTest)
#include "StandingsPickKeptTest.moc"
