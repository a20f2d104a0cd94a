#pragma once

#include <QString>

namespace scv {

// An exclusive claim on one tournament's files while it is open, so two
// copies of the program never write the same tournament. Released when
// destroyed.
class TournamentLock
{
public:
    virtual ~TournamentLock() = default;
    // Takes the claim; false when another running copy holds it.
    virtual bool tryLock() = 0;
    virtual void unlock() = 0;
};

} // namespace scv
