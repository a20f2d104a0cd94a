#pragma once

#include "common/StandardRandom.h"

namespace scv {

// The program's random source started from a fixed seed, so a failing case can be replayed.
class SeededRandom : public StandardRandom
{
public:
    explicit SeededRandom(std::uint64_t seed = 12345) : StandardRandom(seed) {}
};

} // namespace scv
