// What an organiser meets on screen in the assembled program, at the main
// window's opening size: windows that come back, focus, shown refusals.

#include "TournamentDay.h"

using namespace scv;
using namespace scv::endtoend;

class ScreenDayTest : public QObject
{
    Q_OBJECT

private slots:
    void statusPanelComesBackAfterThePlayersWindow()
    {
        Day day(5);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Club Night"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QVERIFY(day.shown("Status") != nullptr);
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.enroll(*players, member(1), QStringLiteral("Ada"), QStringLiteral("Nilsen"));
        QTest::mouseClick(players->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        SCV_STEP_DONE(day, "enroll");
        QVERIFY(day.shown("frmSpillere") == nullptr);
        QVERIFY(day.shown("Status") != nullptr);
    }
};

SCV_WINDOW_TEST_MAIN(ScreenDayTest)
#include "ScreenDayTest.moc"
