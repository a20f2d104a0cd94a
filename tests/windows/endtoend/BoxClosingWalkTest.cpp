// Every box of every window the program's menus open, at every stage of a
// tournament, left holding what the window's checks may refuse: each closing
// (Close Tournament, Exit, the main window's close box, the window's own
// close box and Esc), its question "save changes" answered OK, completes or
// says in words what stops it, the window in front with the keyboard in a
// box; nothing is written at a stop, and the tournament opens again. A
// window holding a box the walk does not know fails the walk.

#include "support/BoxClosingWalk.h"

#include "support/WalkedWindows.h"
#include "windows/endtoend/TournamentDay.h"

using namespace scv;
using namespace scv::test;

class BoxClosingWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyBoxLeftWrongClosesOrSaysWhy_data() { addBoxClosingRows(); }
    void everyBoxLeftWrongClosesOrSaysWhy() { walkBoxClosingRow(); }
};

SCV_WINDOW_TEST_MAIN(BoxClosingWalkTest)
#include "BoxClosingWalkTest.moc"
