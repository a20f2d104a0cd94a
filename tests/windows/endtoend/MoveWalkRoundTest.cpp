// The windows that hold work for a player or a table while a Swiss round is
// being played, each with another window moving the tournament under it
// (a table swap, a new pairing, results, an enrolment), the work then
// applied every way (WindowMoveWalk, WalkedMoves).

#include "support/WalkedMoves.h"

using namespace scv;
using namespace scv::test;

class MoveWalkRoundTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void eachMove_data() { addMoveRows({"a Swiss round being played"}); }
    void eachMove() { walkMoveRow(); }
};

SCV_WINDOW_TEST_MAIN(MoveWalkRoundTest)
#include "MoveWalkRoundTest.moc"
