// The windows that hold work for a player, a team or a judge before the
// first pairing of a Swiss and of a team tournament whose files name them
// in every kind of record (penalties, a pairing backup, judges, pre-registered
// teams), each with another window renumbering, reusing or correcting under
// it (a player moved back, a team moved to the pre-registrations, teams
// cleaned up, a free player seated in a pre-registered team, new and
// pre-registered teams enrolled, a judge's number corrected or the judge
// removed), the work then applied every way (WindowMoveWalk, WalkedMoves).

#include "support/WalkMoveSteps.h"
#include "support/WalkedMoves.h"

using namespace scv;
using namespace scv::test;

class MoveWalkNamedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void eachMove_data() { addMoveRows({SwissNamed, TeamsNamed}); }
    void eachMove() { walkMoveRow(); }
};

SCV_WINDOW_TEST_MAIN(MoveWalkNamedTest)
#include "MoveWalkNamedTest.moc"
