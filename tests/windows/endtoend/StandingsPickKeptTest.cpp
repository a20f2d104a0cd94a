// Lines of the standings picked with the mouse stay picked when another
// window's save shows in the standings (a name saved, the event information
// saved), and Copy to ClipBoard then copies every line picked, through the
// assembled program with real clicks and keys.

#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"
#include "windows/endtoend/WalkInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QTableWidget>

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
        QTest::newRow("a name saved") << QStringLiteral("Players");
        QTest::newRow("the event information saved") << QStringLiteral("Event information");
    }

    void thePickedLinesStayAndAreCopied()
    {
        QFETCH(QString, saving);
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
        // Three lines picked: a click on the first, Shift and a click on the last.
        clickCell(grid, 3, 1);
        clickCell(grid, 5, 7, Qt::ShiftModifier);
        QCOMPARE(grid->selectedRanges().size(), 1);
        QCOMPARE(grid->selectedRanges().constFirst().rowCount(), 3);

        // Another window saves: the standings show what it saved.
        const WalkWindow &saver = saving == QLatin1String("Players") ? windowNamed("Players")
                                                                       : windowNamed("Event information");
        answer(program->prompter, saver);
        QVERIFY(openWindow(*program, saver));
        saver.work(*program);
        saver.save(*program);
        settleEvents();
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        QVERIFY(program->child(QStringLiteral("frmStilling")) == standings);
        if (saving == QLatin1String("Players"))
            QVERIFY2(namesOf(*grid, 2, grid->rowCount() - 1).join(u'|').contains(QStringLiteral("Ivan")),
                     qPrintable(namesOf(*grid, 2, grid->rowCount() - 1).join(u'|')));

        // The lines stay picked, and the copy takes them all.
        QCOMPARE(grid->selectedRanges().size(), 1);
        QCOMPARE(grid->selectedRanges().constFirst().topRow(), 3);
        QCOMPARE(grid->selectedRanges().constFirst().rowCount(), 3);
        program->main().mdiArea()->setActiveSubWindow(enclosingFrame(standings));
        QGuiApplication::clipboard()->clear();
        program->prompter.expect(558);
        program->run("mnu_copyc");
        QVERIFY2(program->prompter.verify(), qPrintable(program->problems()));
        const QString copied = QGuiApplication::clipboard()->text();
        for (const QString &name : namesOf(*grid, 3, 5))
            QVERIFY2(copied.contains(name), qPrintable(copied));
        for (const QString &name : namesOf(*grid, 6, 6) + namesOf(*grid, 2, 2))
            QVERIFY2(!copied.contains(name), qPrintable(copied));
    }
};

SCV_WINDOW_TEST_MAIN(StandingsPickKeptTest)
#include "StandingsPickKeptTest.moc"
