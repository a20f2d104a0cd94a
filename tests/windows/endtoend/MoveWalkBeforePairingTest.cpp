// The windows that hold work for a player before the first pairing, of a
// Swiss and of a team tournament, each with another window renumbering or
// reusing the players under it (a player moved back to the
// pre-registrations, deleted, a team moved back and a new team enrolled
// into the freed records) or pairing round 1, the work then applied every
// way (WindowMoveWalk, WalkedMoves).

#include "support/WalkedMoves.h"

using namespace scv;
using namespace scv::test;

class MoveWalkBeforePairingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void eachMove_data()
    {
        addMoveRows({"a Swiss tournament before its first pairing", "a team tournament before its first pairing",
                     "a draft of sixteen before its first pairing"});
    }
    void eachMove() { walkMoveRow(); }
};

SCV_WINDOW_TEST_MAIN(MoveWalkBeforePairingTest)
#include "MoveWalkBeforePairingTest.moc"
