/*
 * Adds up frame time while running and takes one second off per full SECOND, carrying the
 * remainder over.
 */
#include "src/world/LevelClock.h"

#include "engine/base/Time.h"

#include <algorithm>

bool LevelClock::advance(float dt)
{
    if (!running) return false;
    secondPassed += dt;
    if (secondPassed < SECOND - eng::TIME_EPSILON) return false;
    secondPassed = std::clamp(secondPassed - SECOND, 0.f, SECOND);
    --seconds;
    if (isUp()) pauseTime();
    return true;
}
