#pragma once

#include <QDateTime>
#include <QString>

namespace scv {

// The round clock's countdown: started with 1 to 120 minutes at a moment of
// the program's clock, it tells at every tick what to show (whole minutes
// while at least one is left, seconds in the last minute, the overtime once
// the time is up), when to tick next, and whether to beep. The times are
// whole date-times, so a round that runs past midnight ends on time.
class RoundClock
{
public:
    static constexpr int MaxMinutes = 120;
    static constexpr int MinuteTickMs = 10000; // while more than a minute is left
    static constexpr int SecondTickMs = 90;    // in the last minute
    static constexpr int RingTickMs = 108;     // once the time is up

    struct Display
    {
        QString timeLeft;         // "12", "0:07", "-0:03", "-1:02"
        int intervalMs = 0;       // until the next tick
        bool silenceable = false; // the Silence button may be pressed
        bool ringing = false;     // the time is up: the overtime counts
        bool beep = false;        // ringing and not silenced
    };

    // Starts (or restarts) the countdown of minutes (1..MaxMinutes) at now.
    void start(int minutes, const QDateTime &now);
    void stop();
    // Ends the beeping; the overtime goes on counting.
    void silence() { m_silenced = true; }

    bool isRunning() const { return m_running; }
    bool isSilenced() const { return m_silenced; }
    const QDateTime &startedAt() const { return m_start; }
    // The tick interval right after start: 10 s with more than a minute set, else 90 ms.
    int startIntervalMs() const { return m_intervalMs; }

    // What to show at now.
    Display tick(const QDateTime &now);

    // The time-left text for a number of seconds left (negative: overtime).
    static QString timeLeftText(double remainingSeconds);
    // The minutes box's value: a number above 120 becomes 120, below 0 becomes 0.
    static int clampMinutes(int minutes);

private:
    QDateTime m_start;
    QDateTime m_end;
    bool m_running = false;
    bool m_silenced = false;
    int m_intervalMs = MinuteTickMs;
};

} // namespace scv
