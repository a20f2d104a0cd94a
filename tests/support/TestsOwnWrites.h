#pragma once

#include "files/WriteWatch.h"

namespace scv {

// The test's own writes of a tournament's files while the program's dispatch
// is installed (a fixture written or changed, a copy made whole as an
// opening would): not the program's, so the watch over writes outside the
// organiser's actions leaves them alone while one lives. A window the test
// builds itself is built inside an action instead, as its command builds it.
class TestsOwnWrites
{
public:
    TestsOwnWrites() = default;
    TestsOwnWrites(const TestsOwnWrites &) = delete;
    TestsOwnWrites &operator=(const TestsOwnWrites &) = delete;

private:
    WriteWatch::Inside m_inside;
};

} // namespace scv
