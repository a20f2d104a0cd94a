#pragma once

#include <QDateTime>

namespace scv {

// The time seam: the program uses the system clock, tests a FakeClock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace scv
