/*
 * Runs a countdown from a fixed end time. Starting sets that end, and each tick compares it with
 * the moment passed in, so late or missed ticks add no drift. A tick also shortens the stored
 * interval as the end nears, and it stays short until the next start.
 */
#include "common/RoundClock.h"

#include <algorithm>
#include <cmath>

namespace scv {

void RoundClock::start(int minutes, const QDateTime &now)
{
    minutes = std::clamp(minutes, 1, MaxMinutes);
    m_start = now;
    m_end = now.addSecs(qint64(minutes) * 60);
    m_running = true;
    m_silenced = false;
    m_intervalMs = minutes > 1 ? MinuteTickMs : SecondTickMs;
}

void RoundClock::stop()
{
    m_running = false;
    m_start = {};
    m_end = {};
}

QString RoundClock::timeLeftText(double remaining)
{
    // 90 seconds (1.5) and 150 seconds (2.5) both show "2".
    if (remaining >= 60) {
        // Whole minutes, halves to the even number.
        return QString::number(static_cast<long long>(std::nearbyint(remaining / 60)));
    }
    const auto twoDigits = [](long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (remaining > 0)
        return QStringLiteral("0:") + twoDigits(static_cast<long long>(std::floor(remaining)));
    // The overtime counts up in whole seconds: -0:01 ... -0:59, -1:00, -1:01 ...
    const long long seconds = static_cast<long long>(std::floor(-remaining));
    // 62.5 seconds over gives 62, shown as "-1:02"; exactly zero left shows "-0:00".
    return QStringLiteral("-%1:").arg(seconds / 60) + twoDigits(seconds % 60);
}

int RoundClock::clampMinutes(int minutes)
{
    return std::clamp(minutes, 0, MaxMinutes);
}

RoundClock::Display RoundClock::tick(const QDateTime &now)
{
    Display display;
    display.intervalMs = m_intervalMs;
    if (!m_running)
        return display;
    const double remaining = double(now.msecsTo(m_end)) / 1000.0;
    display.timeLeft = timeLeftText(remaining);
    if (remaining < 60)
        m_intervalMs = SecondTickMs;
    // Must follow the last-minute check, which is also true here, so that the ringing interval
    // wins.
    if (remaining < 0) {
        m_intervalMs = RingTickMs;
        display.ringing = true;
        display.silenceable = !m_silenced;
        display.beep = !m_silenced;
    }
    display.intervalMs = m_intervalMs;
    return display;
}

} // namespace scv
