#pragma once

#include <cstdint>

namespace scv {

// The one source of randomness. The program seeds it from the clock, tests
// from a fixed seed, so one seed always gives one pairing or one code.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Restarts the sequence from seed.
    virtual void reseed(std::uint64_t seed) = 0;
    // The seed the sequence last started from (logged so a draw can be replayed).
    virtual std::uint64_t seed() const = 0;
    // A uniform value in [0, 1), like the classic Rnd.
    virtual double nextUnit() = 0;
    // A uniform integer in [0, bound); bound > 0.
    virtual int nextBelow(int bound) = 0;
};

} // namespace scv
