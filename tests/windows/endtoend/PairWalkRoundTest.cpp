// Two windows at once while a Swiss round is being played: every pair of
// the windows the program offers then, walked with the first quarter of
// the windows that save (WindowPairWalk, WalkedWindows).

#include "support/WalkedWindows.h"

using namespace scv;
using namespace scv::test;

namespace {

constexpr const char *Stage = "a Swiss round being played";

} // namespace

class PairWalkRoundTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyWindowIsDescribed() { everyWindowDescribed(Stage); }

    void eachPairOfWindows_data() { addSaverRows({Stage}, 0, 4); }
    void eachPairOfWindows() { walkSaverRow(); }
};

SCV_WINDOW_TEST_MAIN(PairWalkRoundTest)
#include "PairWalkRoundTest.moc"
