// The round clock's countdown: the time-left texts, the tick intervals, the
// overtime with its beeps and silence, and a round that runs past midnight.
#include "common/RoundClock.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace scv;

namespace {

TEST(RoundClock, TimeLeftTexts)
{
    // From 60 seconds up the text is minutes rounded to the nearest, with a half going to the even
    // number: 150 s is 2.5 and 90 s is 1.5, and both show 2, while 89.9 s shows 1. Below a minute
    // the seconds are cut, not rounded. From zero down a minus sign is added and the size is cut
    // the same way, so -119.6 gives -1:59.
    const std::pair<double, const char *> cases[] = {
        {7200, "120"},  {150, "2"},        {90, "2"},       {89.9, "1"},       {60, "1"},     {59.99, "0:59"},
        {5.5, "0:05"},  {0.5, "0:00"},     {0, "-0:00"},    {-0.2, "-0:00"},   {-1, "-0:01"}, {-59.9, "-0:59"},
        {-60, "-1:00"}, {-119.6, "-1:59"}, {-120, "-2:00"}, {-3725, "-62:05"},
    };
    for (const auto &[seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(RoundClock::timeLeftText(seconds).toStdString(), text);
    }
    EXPECT_EQ(RoundClock::clampMinutes(150), 120);
    EXPECT_EQ(RoundClock::clampMinutes(-5), 0);
    EXPECT_EQ(RoundClock::clampMinutes(45), 45);
}

TEST(RoundClock, MinutesFallEveryTenSecondsThenSecondsInTheLastMinute)
{
    FakeClock clock;
    RoundClock rc;
    rc.start(2, clock.now());
    EXPECT_EQ(rc.startIntervalMs(), RoundClock::MinuteTickMs);
    QStringList shown;
    QList<int> intervals;
    // Eight steps of ten seconds take two minutes down to 40 seconds left. The third step leaves
    // 90 s and still shows 2; the fourth leaves 80 s and shows 1.
    for (int t = 0; t < 8; ++t) {
        clock.advanceSeconds(10);
        const RoundClock::Display d = rc.tick(clock.now());
        EXPECT_FALSE(d.ringing);
        EXPECT_FALSE(d.silenceable);
        shown << d.timeLeft;
        intervals << d.intervalMs;
    }
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0:50"), QStringLiteral("0:40")}));
    // The sixth tick, at exactly 60 s left, still asks for the slow interval; the fast one begins
    // below a minute.
    EXPECT_EQ(intervals, (QList<int>{10000, 10000, 10000, 10000, 10000, 10000, 90, 90}));

    // One minute set: fast ticks from the start.
    rc.start(1, clock.now());
    EXPECT_EQ(rc.startIntervalMs(), RoundClock::SecondTickMs);
    // 90 ms leaves 59.91 s, which is cut to 59.
    EXPECT_EQ(rc.tick(clock.now().addMSecs(90)).timeLeft, QStringLiteral("0:59"));
}

TEST(RoundClock, TheOvertimeRingsUntilSilencedAndKeepsCounting)
{
    FakeClock clock;
    RoundClock rc;
    rc.start(1, clock.now());
    clock.advanceSeconds(60);
    RoundClock::Display d = rc.tick(clock.now());
    EXPECT_EQ(d.timeLeft, QStringLiteral("-0:00"));
    // At exactly zero the text already has its minus sign, but the beep waits until time has
    // really run over.
    EXPECT_FALSE(d.beep);
    clock.advanceSeconds(1);
    d = rc.tick(clock.now());
    EXPECT_EQ(d.timeLeft, QStringLiteral("-0:01"));
    EXPECT_TRUE(d.ringing);
    EXPECT_TRUE(d.beep);
    EXPECT_TRUE(d.silenceable);
    EXPECT_EQ(d.intervalMs, RoundClock::RingTickMs);

    // Silencing ends the beep and the offer to silence, while ringing stays true and the count
    // goes on from -0:01 to -1:01.
    rc.silence();
    clock.advanceSeconds(60);
    d = rc.tick(clock.now());
    EXPECT_EQ(d.timeLeft, QStringLiteral("-1:01"));
    EXPECT_TRUE(d.ringing);
    EXPECT_FALSE(d.beep);
    EXPECT_FALSE(d.silenceable);

    // A restart counts down again and may ring again.
    rc.start(1, clock.now());
    EXPECT_FALSE(rc.isSilenced());
    EXPECT_TRUE(rc.tick(clock.now().addSecs(61)).beep);
    rc.stop();
    EXPECT_FALSE(rc.isRunning());
    // A stopped clock gives an empty text whatever time it is asked about.
    EXPECT_TRUE(rc.tick(clock.now().addSecs(120)).timeLeft.isEmpty());
}

TEST(RoundClock, ARoundStartedBeforeMidnightEndsAfterIt)
{
    FakeClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0)));
    RoundClock rc;
    rc.start(5, clock.now());
    // Two of five minutes have passed across the date change. This works only because the clock
    // subtracts full date-times; times of day alone would jump by a day.
    EXPECT_EQ(rc.tick(QDateTime(QDate(2027, 1, 1), QTime(0, 1, 0))).timeLeft, QStringLiteral("3"));
    EXPECT_EQ(rc.tick(QDateTime(QDate(2027, 1, 1), QTime(0, 3, 30))).timeLeft, QStringLiteral("0:30"));
    const RoundClock::Display late = rc.tick(QDateTime(QDate(2027, 1, 1), QTime(0, 4, 2)));
    EXPECT_EQ(late.timeLeft, QStringLiteral("-0:02"));
    EXPECT_TRUE(late.beep);
}

} // namespace
