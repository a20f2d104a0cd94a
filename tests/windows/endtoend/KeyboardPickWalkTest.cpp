// Every list and grid of every window the program's menus open, at every
// stage of a tournament, picks by the keyboard as by a click: a line
// highlighted with Home and the arrow keys, then copied and acted on (Enter,
// or the button the pick is for reached by Tab), ends with the same
// messages, files, windows and clipboard as the same line clicked. A window
// holding a list the walk does not describe fails the walk. Wherever a double
// click on a line does more than a click, Return on the line highlighted by
// the keys does the same; Tab and Shift+Tab leave every grid and box of
// several lines (one the walk does not describe fails it).

#include "support/KeyboardPickWalk.h"

#include "support/WalkedWindows.h"
#include "windows/endtoend/TournamentDay.h"

using namespace scv;
using namespace scv::test;

class KeyboardPickWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWalk(); }
    void cleanupTestCase() { undoWalkSetUp(); }

    void everyListPicksByKeyboard_data()
    {
        QTest::addColumn<QString>("stage");
        for (const WalkStage &stage : walkStages())
            QTest::newRow(stage.name) << QString::fromLatin1(stage.name);
    }
    void everyListPicksByKeyboard()
    {
        QFETCH(QString, stage);
        const QByteArray name = stage.toLatin1();
        const QStringList faults = walkPicksAt(stageNamed(name.constData()));
        if (QTest::currentTestFailed())
            return;
        SCV_DO(judgeFaults(faults));
    }

    // Wherever a double click on a line acts, Return on the line
    // highlighted by the keys acts the same.
    void returnActsAsDoubleClick_data() { everyListPicksByKeyboard_data(); }
    void returnActsAsDoubleClick()
    {
        QFETCH(QString, stage);
        const QByteArray name = stage.toLatin1();
        const QStringList faults = walkDoubleClicksAt(stageNamed(name.constData()));
        if (QTest::currentTestFailed())
            return;
        SCV_DO(judgeFaults(faults));
    }

    // Tab and Shift+Tab leave every grid and box of several lines.
    void tabLeavesGridsAndBoxes_data() { everyListPicksByKeyboard_data(); }
    void tabLeavesGridsAndBoxes()
    {
        QFETCH(QString, stage);
        const QByteArray name = stage.toLatin1();
        const QStringList faults = walkTabOutAt(stageNamed(name.constData()));
        if (QTest::currentTestFailed())
            return;
        SCV_DO(judgeFaults(faults));
    }
};

SCV_WINDOW_TEST_MAIN(KeyboardPickWalkTest)
#include "KeyboardPickWalkTest.moc"
