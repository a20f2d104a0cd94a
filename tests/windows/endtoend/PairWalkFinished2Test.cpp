// Two windows at once once every Swiss round is played: the playoff, its
// bracket, the electronic report and the range standings beside every
// other window the program offers then, walked with the second half of the
// windows that save (WindowPairWalk, WalkedWindows).

#include "support/WalkedWindows.h"

using namespace scv;
using namespace scv::test;

namespace {

constexpr const char *Stage = "every Swiss round played";

} // namespace

class PairWalkFinished2Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void eachPairOfWindows_data() { addSaverRows({Stage}, 1, 2); }
    void eachPairOfWindows() { walkSaverRow(); }
};

SCV_WINDOW_TEST_MAIN(PairWalkFinished2Test)
#include "PairWalkFinished2Test.moc"
