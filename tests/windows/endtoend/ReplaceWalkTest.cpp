// Every command of the command table that replaces a round's pairing or its
// results, made through the assembled program after its window opened (or
// its backup was made) with another window's save beside it: a result
// entered, an entrant dropped, disqualified, deleted or entered again. What
// came in beside is kept, or the command asks or refuses in words before it
// changes anything (RoundReplacingWalk). A command added to the table fails
// here until the walk describes it.

#include "support/RoundReplacingWalk.h"
#include "support/WindowPairWalk.h"
#include "support/WindowTest.h"

#include <QTest>

using namespace scv;
using namespace scv::test;

class ReplaceWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyCommandIsDescribed()
    {
        const QStringList undescribed = undescribedRoundCommands();
        QVERIFY2(undescribed.isEmpty(), qPrintable(undescribed.join(QLatin1Char('\n'))));
    }

    void eachChangeBeside_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("beside");
        QTest::addColumn<bool>("atExit");
        for (const QString &row : replacingRows()) {
            const QString command = row.section(QLatin1Char(' '), 0, 0);
            const QString beside = row.section(QLatin1Char(' '), 1, 1);
            for (const Beside kind :
                 {Beside::Result, Beside::Drop, Beside::Disqualification, Beside::Deletion, Beside::Reentry})
                if (besideName(kind) == beside)
                    QTest::newRow(qPrintable(row)) << command << int(kind) << row.endsWith(AtExit);
        }
    }
    void eachChangeBeside()
    {
        QFETCH(QString, command);
        QFETCH(int, beside);
        QFETCH(bool, atExit);
        walkReplacingRow(command, Beside(beside), atExit);
    }
};

SCV_WINDOW_TEST_MAIN(ReplaceWalkTest)
#include "ReplaceWalkTest.moc"
