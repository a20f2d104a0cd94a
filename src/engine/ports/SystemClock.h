/*
 * Answers each now() call with the system's current local date and time.
 */
#pragma once

#include "ports/Clock.h"

namespace scv {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace scv
