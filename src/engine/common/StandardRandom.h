#pragma once

#include "ports/RandomSource.h"

#include <random>

namespace scv {

// RandomSource on a 64-bit Mersenne twister: deterministic for a given seed.
class StandardRandom : public RandomSource
{
public:
    explicit StandardRandom(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed) override
    {
        m_seed = seed;
        m_engine.seed(seed);
    }
    std::uint64_t seed() const override { return m_seed; }
    double nextUnit() override
    {
        // 53 random bits: uniform in [0, 1) and identical on every platform.
        return static_cast<double>(m_engine() >> 11) * (1.0 / 9007199254740992.0);
    }
    int nextBelow(int bound) override { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(bound)); }

private:
    std::mt19937_64 m_engine;
    std::uint64_t m_seed = 1;
};

} // namespace scv
