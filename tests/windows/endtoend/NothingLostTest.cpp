// Faults an organiser met in the assembled program: what a new tournament
// is saved with, and closing the tournament while a window still holds input.

#include "TournamentDay.h"

using namespace scv;
using namespace scv::endtoend;

class NothingLostTest : public QObject
{
    Q_OBJECT

private slots:
    // The event date of a new tournament carries the clock's year, not "00".
    void newTournamentIsDatedThisYear()
    {
        Day day(3);
        day.clock.set(QDateTime(QDate(2031, 5, 6), QTime(10, 0)));
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Dated Open"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QCOMPARE(day.load().header.eventDate, QStringLiteral("31"));
        // Saving again keeps it.
        QVERIFY(day.session().saveHeader().ok());
        QCOMPARE(day.load().header.eventDate, QStringLiteral("31"));
    }

    // Close Tournament (Ctrl+E) with the players window open: the window
    // saves into the open tournament first, with no error shown.
    void closingWithThePlayersWindowOpenSavesFirst()
    {
        Day day(4);
        SCV_DO(day.start());
        SCV_DO(day.create(QStringLiteral("Closing Open"), 3));
        QTest::keyClick(day.shown("cstaff"), Qt::Key_Escape);
        SCV_STEP_DONE(day, "open");
        QWidget *players = day.openPlayers();
        QVERIFY(players != nullptr);
        day.enroll(*players, member(1), QStringLiteral("Ada"), QStringLiteral("Berg"));
        SCV_STEP_DONE(day, "enroll");
        QCOMPARE(day.main().action(QStringLiteral("mnu_q"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        day.trigger("mnu_q");
        SCV_STEP_DONE(day, "close");
        QVERIFY(!day.session().isOpen());
        QVERIFY(day.shown("frmSpillere") == nullptr);
        QCOMPARE(day.load().playerCount(), 1);
        QVERIFY(day.shown("hovedmenu") != nullptr);
    }
};

SCV_WINDOW_TEST_MAIN(NothingLostTest)
#include "NothingLostTest.moc"
