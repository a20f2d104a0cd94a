// Two windows at once in single elimination, two-role scoring and pairing
// on enrollment; each pair walked at the first stage that offers both of
// its windows (WindowPairWalk, WalkedWindows).

#include "support/WalkedWindows.h"

using namespace scv;
using namespace scv::test;

namespace {

const QList<const char *> &stages()
{
    static const QList<const char *> walked = {"single elimination", "two-role scoring", "pairing on enrollment"};
    return walked;
}

} // namespace

class PairWalkEliminationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyWindowIsDescribed_data() { addStageRows(stages()); }
    void everyWindowIsDescribed() { everyWindowDescribedInRow(); }

    void eachPairOfWindows_data() { addSaverRows(stages()); }
    void eachPairOfWindows() { walkSaverRow(); }
};

SCV_WINDOW_TEST_MAIN(PairWalkEliminationTest)
#include "PairWalkEliminationTest.moc"
