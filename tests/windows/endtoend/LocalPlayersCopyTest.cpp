// Copy to ClipBoard (Ctrl+C) in the local players grid of the assembled
// program copies the rows picked, by a click or by the keys, as the organiser
// pastes them elsewhere: every data row, or the rows picked, without the
// heading and the mark column, rows ended by a carriage return.

#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkScenes.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>

using namespace scv;
using namespace scv::test;
using namespace scv::endtoend;

namespace {

// The grid's rows first to last, columns first to last, as the copy joins them.
QString rowsOf(const QTableView &grid, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    QString text;
    for (int row = firstRow; row <= lastRow; ++row) {
        QStringList cells;
        for (int column = firstColumn; column <= lastColumn; ++column)
            cells << grid.model()->index(row, column).data().toString();
        text += cells.join(u'\t') + u'\r';
    }
    return text;
}

void clickCell(QTableView *grid, int row, int column, Qt::KeyboardModifiers modifiers = {})
{
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(cell).center());
}

} // namespace

class LocalPlayersCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void copiesTheRowsPicked_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::newRow("a cell clicked") << QStringLiteral("click");
        QTest::newRow("a cell reached by the arrow keys") << QStringLiteral("keys");
        QTest::newRow("two rows picked from right to left") << QStringLiteral("range");
    }
    void copiesTheRowsPicked()
    {
        QFETCH(QString, pick);
        std::unique_ptr<ListingProgram> program = programAt(stageNamed("a Swiss tournament before its first pairing"));
        QVERIFY(program && program->isOpen());
        QWidget *local = localPlayers(*program, {member(70) + QStringLiteral("\tEd\tEng\t0"),
                                                 member(71) + QStringLiteral("\tFay\tFox\t0"),
                                                 member(72) + QStringLiteral("\tGus\tGray\t0")});
        QVERIFY(local != nullptr);
        auto *grid = local->findChild<QTableView *>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid != nullptr && grid->model()->rowCount() == 3);
        const int lastColumn = grid->model()->columnCount() - 1;
        QString expected = rowsOf(*grid, 0, 2, 1, lastColumn);
        if (pick == QLatin1String("click")) {
            clickCell(grid, 1, 2);
        } else if (pick == QLatin1String("keys")) {
            grid->setFocus();
            for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
                QTest::keyClick(grid, key);
        } else {
            // From the number of the third row up to the last column of the
            // second: the rows picked, every data column.
            clickCell(grid, 2, 1);
            clickCell(grid, 1, lastColumn, Qt::ShiftModifier);
            expected = rowsOf(*grid, 1, 2, 1, lastColumn);
        }
        settleEvents();
        QGuiApplication::clipboard()->clear();
        program->prompter.expect(558);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }
};

SCV_WINDOW_TEST_MAIN(LocalPlayersCopyTest)
#include "LocalPlayersCopyTest.moc"
