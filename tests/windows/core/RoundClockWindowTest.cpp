// The round clock window on a standing clock: the minutes box, the
// countdown as its timer ticks, the overtime with its beeps, the questions on
// closing, and digits that grow with the window.
#include "windows/core/RoundClockWindow.h"

#include "support/SessionFixture.h"
#include "support/WindowTest.h"
#include "windows/core/MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace scv;

namespace {

// One clock window inside the program's main window, with its buttons and labels found by object
// name. Time stands still until a test moves the fixture's clock, so each expected text follows
// from arithmetic and not from how long the test took to run.
struct Setup : SessionFixture
{
    Setup()
    {
        window = new RoundClockWindow(mainWindow(), session, clock);
        sub = mainWindow().mdiArea()->addSubWindow(window);
        // A closed subwindow is deleted, and the clock window inside it goes with it. Tests that
        // close it must check the pointers below before they use them.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        mainWindow().show();
        sub->show();
    }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QString::fromLatin1(name)); }
    QString label(const char *name) const { return window->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    // Text set from code is accepted by a read-only box too, so this also restarts a clock that is
    // already running.
    void set(int minutes)
    {
        window->minutesSet()->setText(QString::number(minutes));
        button("Command1")->click();
    }
    // Moves the clock on and lets the timer tick once.
    QString after(int milliseconds)
    {
        // The time has to move before the tick, since the tick shows the time left at that moment.
        // Calling it directly spares a wait of up to 10 seconds for the timer.
        clock.set(clock.now().addMSecs(milliseconds));
        window->tick();
        return window->timeLeft()->text();
    }

    QPointer<RoundClockWindow> window;
    QPointer<QMdiSubWindow> sub;
};

} // namespace

class RoundClockWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void theMinutesBoxKeepsItsRange()
    {
        Setup s;
        s.window->minutesSet()->clear();
        QTest::keyClicks(s.window->minutesSet(), QStringLiteral("150"));
        QCOMPARE(s.window->minutesSet()->text(), QStringLiteral("120"));
        s.window->minutesSet()->clear();
        QTest::keyClicks(s.window->minutesSet(), QStringLiteral("-5"));
        QCOMPARE(s.window->minutesSet()->text(), QStringLiteral("0"));
        // Start with 0 minutes starts nothing.
        s.button("Command1")->click();
        QVERIFY(!s.window->isRunning());
        QVERIFY(!s.window->timer()->isActive());
        QCOMPARE(s.label("Label1"), QString());
    }

    // Two minutes from 09:30:00. After 10 and 30 seconds 1:50 and 1:30 are left, both shown as 2;
    // after 40 seconds 1:20 is left, shown as 1. Whole minutes are thus rounded to the nearest, a
    // half upwards. At 70 seconds the display has changed to minutes and seconds, and the timer to
    // its short interval.
    void countsDownThroughTheLastMinuteIntoTheOvertime()
    {
        Setup s;
        s.set(2);
        QVERIFY(s.window->isRunning());
        QCOMPARE(s.window->timer()->interval(), 10000);
        QCOMPARE(s.label("Label1"), QStringLiteral("09:30:00"));
        QVERIFY(s.window->minutesSet()->isReadOnly());
        QCOMPARE(s.after(10000), QStringLiteral("2"));
        QCOMPARE(s.after(20000), QStringLiteral("2"));
        QCOMPARE(s.after(10000), QStringLiteral("1"));
        QCOMPARE(s.label("Label4"), QStringLiteral("09:30:40"));
        QCOMPARE(s.after(30000), QStringLiteral("0:50"));
        QCOMPARE(s.window->timer()->interval(), 90);
        QVERIFY(!s.button("Command4")->isEnabled());
        QCOMPARE(s.prompter.beeps(), 0);

        // The last second, then the overtime: it beeps until silenced.
        QCOMPARE(s.after(49500), QStringLiteral("0:00"));
        // The step before ended 119.5 seconds after the start: half a second was left, shown as
        // 0:00 with the fraction cut off. This one reaches 121 seconds, one second over, and its
        // single tick gives a single beep.
        QCOMPARE(s.after(1500), QStringLiteral("-0:01"));
        QCOMPARE(s.window->timer()->interval(), 108);
        QCOMPARE(s.prompter.beeps(), 1);
        QVERIFY(s.button("Command4")->isEnabled());
        s.button("Command4")->click();
        // From one second over, 59 more make a full minute. The overtime was silenced, so the
        // count of beeps stays at 1 while the clock itself runs on until it is stopped.
        QCOMPARE(s.after(59000), QStringLiteral("-1:00"));
        QCOMPARE(s.prompter.beeps(), 1);
        QVERIFY(!s.button("Command4")->isEnabled());
        QVERIFY(s.window->isRunning());

        s.button("Command2")->click();
        QVERIFY(!s.window->isRunning());
        QVERIFY(!s.window->timer()->isActive());
        QCOMPARE(s.window->timeLeft()->text(), QStringLiteral("0"));
        QCOMPARE(s.window->minutesSet()->text(), QStringLiteral("0"));
        QVERIFY(!s.window->minutesSet()->isReadOnly());
    }

    void oneMinuteTicksFastAndARoundEndsAfterMidnight()
    {
        Setup s;
        s.clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0)));
        s.set(1);
        QCOMPARE(s.window->timer()->interval(), 90);
        QCOMPARE(s.after(90), QStringLiteral("0:59"));

        s.set(5);
        // Started at about 23:59:00, five minutes end at 00:04:00 on the next day. After 4:30 the
        // time is 00:03:30 and 30 seconds are left; a calculation on the time of day without its
        // date would go wrong here.
        QCOMPARE(s.after(4 * 60000 + 30000), QStringLiteral("0:30"));
        QCOMPARE(s.label("Label4"), QStringLiteral("00:03:30"));
        QCOMPARE(s.after(32000), QStringLiteral("-0:02"));
        QCOMPARE(s.prompter.beeps(), 1);
    }

    void theScrollBarRestartsTheClock()
    {
        Setup s;
        s.set(10);
        s.after(60000);
        s.window->scrollBar()->setValue(3);
        QVERIFY(s.window->isRunning());
        QCOMPARE(s.window->minutesSet()->text(), QStringLiteral("3"));
        // Ten seconds after the restart 2:50 is left, which rounds to 3. Had the ten minutes gone
        // on running, almost nine would be left.
        QCOMPARE(s.after(10000), QStringLiteral("3"));
        s.window->scrollBar()->setValue(0);
        QVERIFY(!s.window->isRunning());
        QCOMPARE(s.window->timeLeft()->text(), QStringLiteral("0"));
    }

    void closingARunningClockAsksUnlessTheProgramClosesIt()
    {
        Setup s;
        s.set(1);
        s.after(61000);
        // Exit: a beep and the question; Cancel keeps it ringing.
        s.prompter.expect(1512, Prompter::Answer::Cancel);
        s.button("Command3")->click();
        QVERIFY(s.window && s.window->isVisible());
        QCOMPARE(s.prompter.shown().last().defaultAnswer, std::optional(Prompter::Answer::Cancel));
        const int beeps = s.prompter.beeps();
        // The close box asks the same, without a beep.
        s.prompter.expect(1512, Prompter::Answer::Cancel);
        s.sub->close();
        QVERIFY(s.window && s.window->isVisible());
        QCOMPARE(s.prompter.beeps(), beeps);
        QVERIFY(s.prompter.verify());

        // The program closes it without a question.
        s.mainWindow().unloadOtherWindows();
        // Deletion may come later through the event loop, so a window already gone and one merely
        // hidden both count as closed.
        QTRY_VERIFY(s.window.isNull() || !s.window->isVisible());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));

        // Exit when stopped closes at once.
        Setup idle;
        idle.button("Command3")->click();
        QTRY_VERIFY(idle.window.isNull() || !idle.window->isVisible());
        QVERIFY(idle.prompter.verify());
    }

    void closingTheTournamentClosesARunningClockWithoutAQuestion()
    {
        Setup s;
        TournamentData d = SessionFixture::roundOneWonByFirstSeats(4, 3);
        QVERIFY(s.writeTournament(d, QStringLiteral("CLK1")));
        QVERIFY(s.open(QStringLiteral("CLK1")));
        s.set(5);
        // The session is closed before the window. The clock is still running, yet no answer is
        // scripted for its closing question.
        s.session.close();
        s.sub->close();
        QTRY_VERIFY(s.window.isNull() || !s.window->isVisible());
        QVERIFY2(s.prompter.verify(), qPrintable(s.prompter.problems().join(QLatin1Char('\n'))));
    }

    void theDigitsGrowWithTheWindow()
    {
        Setup s;
        s.sub->resize(300, 240);
        QTRY_COMPARE(s.sub->size(), QSize(300, 240));
        QApplication::processEvents();
        const int small = s.window->timeLeft()->font().pixelSize();
        s.sub->resize(1200, 900);
        QTRY_COMPARE(s.sub->size(), QSize(1200, 900));
        QApplication::processEvents();
        const int large = s.window->timeLeft()->font().pixelSize();
        // The window grows four times in width and 3.75 times in height. Asking for three times
        // the digit size leaves room for margins and rounding.
        QVERIFY2(large >= 3 * small, qPrintable(QStringLiteral("%1 -> %2").arg(small).arg(large)));
        // A long overtime still fits.
        s.set(1);
        // One minute set and 100 minutes and 5 seconds gone by leave 99:05 of overtime, a text of
        // six characters that must still fit the label's width.
        QCOMPARE(s.after(100 * 60000 + 5000), QStringLiteral("-99:05"));
        const QFontMetrics metrics(s.window->timeLeft()->font());
        QVERIFY(metrics.horizontalAdvance(s.window->timeLeft()->text()) <= s.window->timeLeft()->width());
    }
};

SCV_WINDOW_TEST_MAIN(RoundClockWindowTest)
#include "RoundClockWindowTest.moc"
