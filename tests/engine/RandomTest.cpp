/*
 * Checks the random number generator against the C library's and the shared Random for repeatable
 * draws within their limits. Random keeps its state between calls, so each of its tests seeds it
 * first.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace eng;

TEST(Rand48, MatchesTheCLibraryForTheSameSeed)
{
    // Includes zero and the largest 32-bit seed.
    for (uint32_t seed : {0u, 1u, 42u, 0x1234ABCDu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        ::srand48(long(seed));
        Rand48 ours(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours.lrand48(), ::lrand48()) << "draw " << i;
    }
}

TEST(Random, SeedingRepeatsTheDraws)
{
    Random::seed(7);
    const int a = Random::intBetween(0, 1000);
    const float u = Random::unit();
    // The draws must repeat in the same order, because each one moves the shared state on.
    Random::seed(7);
    EXPECT_EQ(Random::intBetween(0, 1000), a);
    EXPECT_EQ(Random::unit(), u);
}

TEST(Random, IntBetweenCoversItsRangeOnly)
{
    Random::seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::intBetween(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
        const float u = Random::unit();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
    }
    // Both ends count: -2 to 3 are six values.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(Random::intBetween(5, 5), 5);
}
