#include "engine/base/Random.h"

namespace eng {

std::mt19937& Random::engine()
{
    static std::mt19937 generator(std::mt19937::default_seed);
    return generator;
}

void Random::seed(uint32_t s)
{
    engine().seed(s);
}

int Random::intBetween(int lo, int hi)
{
    if (hi <= lo) return lo;
    // Rejection sampling keeps the draw uniform and the same on every platform.
    const uint64_t range = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    const uint64_t span = uint64_t(std::mt19937::max()) + 1;
    const uint64_t limit = span - span % range;
    uint64_t x;
    do {
        x = engine()();
    } while (x >= limit);
    return int(int64_t(lo) + int64_t(x % range));
}

float Random::unit()
{
    // 24 random bits: every value is exact in a float and below 1.
    return float(engine()() >> 8) * (1.f / 16777216.f);
}

Rand48& Rand48::shared()
{
    // The C library's state before any srand48 call.
    static Rand48 generator(0x1234ABCDu);
    return generator;
}

} // namespace eng
