// Two windows at once before the first pairing, of a Swiss and of a team
// tournament; each pair walked at the first stage that offers both of its
// windows (WindowPairWalk, WalkedWindows).

#include "support/WalkedWindows.h"

using namespace scv;
using namespace scv::test;

namespace {

const QList<const char *> &stages()
{
    static const QList<const char *> walked = {"a Swiss tournament before its first pairing",
                                               "a team tournament before its first pairing"};
    return walked;
}

} // namespace

class PairWalkBeforePairingTest : public QObject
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

SCV_WINDOW_TEST_MAIN(PairWalkBeforePairingTest)
#include "PairWalkBeforePairingTest.moc"
