// Two windows at once in the other structures and stages of a tournament:
// before the first pairing, teams, draft pods, single elimination, two-role
// scoring and pairing on enrollment; each pair walked at the first stage
// that offers both of its windows (WindowPairWalk, WalkedWindows).

#include "support/WalkedWindows.h"

using namespace scv;
using namespace scv::test;

namespace {

const QList<const char *> &stages()
{
    static const QList<const char *> walked = {"a Swiss tournament before its first pairing",
                                               "a team tournament before its first pairing",
                                               "a team tournament, every round played",
                                               "draft pods",
                                               "single elimination",
                                               "two-role scoring",
                                               "pairing on enrollment"};
    return walked;
}

} // namespace

class PairWalkStructuresTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyWindowIsDescribed_data()
    {
        QTest::addColumn<QString>("stage");
        for (const char *stage : stages())
            QTest::newRow(stage) << QString::fromLatin1(stage);
    }
    void everyWindowIsDescribed()
    {
        QFETCH(QString, stage);
        everyWindowDescribed(qPrintable(stage));
    }

    void eachPairOfWindows_data() { addSaverRows(stages()); }
    void eachPairOfWindows() { walkSaverRow(); }
};

SCV_WINDOW_TEST_MAIN(PairWalkStructuresTest)
#include "PairWalkStructuresTest.moc"
