/*
 * Checks the arithmetic of a finished level: the bonus as a weighted sum, the stars from score and
 * lives, and the fuel as the whole number that enters the sum.
 */
#include "src/world/LevelResult.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(LevelResultTest, TheBonusCountsEveryPartWithItsWeight)
{
    LevelResult result;
    result.diamondsCollected = 7;
    result.enemiesDestroyed = 2;
    result.timeLeft = 95;
    result.fuelLeft = 41;
    result.weaponsLeft = 3;
    result.livesLeft = 2;
    // 60 + 70 + 285 + 41 + 90 + 1400 = 1946. The amounts differ from each other, so swapped
    // weights would change the sum.
    EXPECT_EQ(result.bonus(), 2 * 30 + 7 * 10 + 95 * 3 + 41 + 3 * 30 + 2 * 700);
}

TEST(LevelResultTest, StarsFollowTheShareOfTheBestScoreAndTheLivesLeft)
{
    struct Case {
        int score, full, lives, stars;
    };
    // The score earns three stars from 0.8 of the full score, two from 0.55 and otherwise one; the
    // lives then limit them. 9000 of 10000 would earn three, but two lives allow two.
    const Case cases[] = {
        {8000, 10000, 3, 3},  // exactly 0.8
        {7999, 10000, 3, 2},
        {5500, 10000, 3, 2},  // exactly 0.55
        {5499, 10000, 3, 1},
        {0, 10000, 3, 1},
        {12000, 10000, 5, 3},
        {9000, 10000, 2, 2},  // lives cap the stars
        {9000, 10000, 1, 1},
        {6000, 10000, 1, 1},
        {2200, 2750, 3, 3},   // 0.8 of a score that isn't a round number
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelResult::starsFor(c.score, c.full, c.lives), c.stars)
            << c.score << " of " << c.full << " with " << c.lives << " lives";
}

// The fuel counted into the bonus is the gauge's: whole units, within 0 to 100.
TEST(LevelResultTest, FuelCountsInWholeUnitsWithinTheGauge)
{
    // Fractions are cut off and not rounded, so 99.99 counts as 99. Values outside the gauge are
    // brought to its nearer end.
    const std::pair<float, int> cases[] = {
        {7.9f, 7}, {0.99f, 0}, {0.f, 0}, {-0.5f, 0}, {99.99f, 99}, {100.f, 100}, {140.f, 100}, {57.f, 57},
    };
    for (const auto& [fuel, whole] : cases) EXPECT_EQ(LevelResult::wholeFuel(fuel), whole) << fuel;
}

} // namespace
