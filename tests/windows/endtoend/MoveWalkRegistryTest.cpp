// The walk over moves describes everything the program registers: every
// command of the menus is a move it makes or is said to move nothing, every
// window is one whose work it applies or is said to hold none, and every
// file of every stage is of a record kind it reads by who, each kind that
// names someone held by some stage (WalkRegistry, WalkedMoves). A command,
// window or record kind added later fails here until it joins the walk.

#include "support/WalkedMoves.h"

using namespace scv;
using namespace scv::test;

class MoveWalkRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyCommandIsAMoveOrMovesNothing() { everyCommandDescribed(); }
    void everyWindowHoldsWalkedWorkOrNone() { everyWindowDescribed(); }
    void everyRecordKindIsReadByWho() { everyRecordKindDescribed(); }
};

SCV_WINDOW_TEST_MAIN(MoveWalkRegistryTest)
#include "MoveWalkRegistryTest.moc"
