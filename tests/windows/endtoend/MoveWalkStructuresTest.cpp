// The windows that hold work for a player or a table in the other
// structures and stages (draft pods, a Swiss whose rounds are all played,
// a team tournament played, single elimination, two-role scoring), each
// with another window moving the tournament under it, the work then applied
// every way (WindowMoveWalk, WalkedMoves).

#include "support/WalkedMoves.h"

using namespace scv;
using namespace scv::test;

class MoveWalkStructuresTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void eachMove_data()
    {
        addMoveRows({"draft pods", "every Swiss round played", "a team tournament, every round played",
                     "single elimination", "two-role scoring"});
    }
    void eachMove() { walkMoveRow(); }
};

SCV_WINDOW_TEST_MAIN(MoveWalkStructuresTest)
#include "MoveWalkStructuresTest.moc"
