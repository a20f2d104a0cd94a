// Two windows at once in a team tournament whose rounds are played and in
// a tournament of draft pods; each pair walked at the first stage that
// offers both of its windows (WindowPairWalk, WalkedWindows).

#include "support/WalkedWindows.h"

using namespace scv;
using namespace scv::test;

namespace {

const QList<const char *> &stages()
{
    static const QList<const char *> walked = {"a team tournament, every round played", "draft pods"};
    return walked;
}

} // namespace

class PairWalkTeamsAndPodsTest : public QObject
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

SCV_WINDOW_TEST_MAIN(PairWalkTeamsAndPodsTest)
#include "PairWalkTeamsAndPodsTest.moc"
