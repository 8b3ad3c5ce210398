#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The shared random engine; seed it for a repeatable game.
class Random {
public:
    static std::mt19937& engine();
    static void seed(uint32_t s);
    // Uniform integer in [lo, hi].
    static int intBetween(int lo, int hi);
    // Uniform float in [0, 1).
    static float unit();
};

// 48-bit linear congruential generator with lrand48's constants and output.
class Rand48 {
public:
    explicit Rand48(uint32_t seed = 0) { srand48(seed); }
    // Like srand48: high 32 bits from the seed, low 16 bits 0x330E.
    void srand48(uint32_t seed) { state_ = (uint64_t(seed) << 16) | 0x330Eu; }
    // Like lrand48: non-negative, 31 bits.
    long lrand48()
    {
        state_ = (state_ * 0x5DEECE66Dull + 0xBull) & ((1ull << 48) - 1);
        return long(state_ >> 17);
    }
    static Rand48& shared();

private:
    uint64_t state_ = 0;
};

} // namespace eng
