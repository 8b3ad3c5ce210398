/*
 * Checks the countdown of a level on its own, with frame times passed in by hand. A clock gets its
 * seconds, runs only after resumeTime(), and advance() returns true for the frame that completes a
 * second. The time is up at -1, not at 0.
 */
#include "src/world/LevelClock.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelClockTest, ASecondEndsWithTheFrameThatCompletesIt)
{
    struct Case {
        const char* what;
        float dt;
        int frames;      // frames of dt counted
        int secondsLeft; // of 3
    };
    // The 59 and 60 frame rows pin the very frame that ends a second, although adding 1/60 as a
    // float is inexact. The last row shows that one call takes off at most one second, however
    // long the frame.
    const Case cases[] = {
        {"59 frames of 1/60 s", 1.f / 60, 59, 3},
        {"60 frames of 1/60 s", 1.f / 60, 60, 2},
        {"119 frames of 1/60 s", 1.f / 60, 119, 2},
        {"120 frames of 1/60 s", 1.f / 60, 120, 1},
        {"a frame of a whole second", 1.f, 1, 2},
        {"a frame of three seconds counts one", 3.f, 1, 2},
    };
    for (const Case& c : cases) {
        LevelClock clock;
        clock.setSeconds(3);
        clock.resumeTime();
        for (int i = 0; i < c.frames; ++i) clock.advance(c.dt);
        EXPECT_EQ(clock.getSeconds(), c.secondsLeft) << c.what;
    }
}

TEST(LevelClockTest, APauseKeepsThePartOfTheSecondPassed)
{
    LevelClock clock;
    clock.setSeconds(5);
    EXPECT_FALSE(clock.advance(1.f));  // not started
    EXPECT_EQ(clock.getSeconds(), 5);
    clock.resumeTime();
    // 30 frames before the pause and 29 after it make 59; the next one completes the second. The
    // 100 paused frames count for nothing.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(clock.advance(1.f / 60));
    clock.pauseTime();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(clock.advance(1.f / 60));
    clock.resumeTime();
    for (int i = 0; i < 29; ++i) EXPECT_FALSE(clock.advance(1.f / 60));
    EXPECT_TRUE(clock.advance(1.f / 60));
    EXPECT_EQ(clock.getSeconds(), 4);
}

TEST(LevelClockTest, StopsItselfOnceTheTimeIsUp)
{
    LevelClock clock;
    // Zero still lasts a whole second: the clock isn't up until that second has passed.
    clock.setSeconds(0);
    clock.resumeTime();
    EXPECT_FALSE(clock.isUp());
    EXPECT_TRUE(clock.advance(1.f));
    EXPECT_TRUE(clock.isUp());
    EXPECT_EQ(clock.getSeconds(), -1);
    EXPECT_FALSE(clock.isRunning());
    // Once up, further frames neither report a second nor lower the count.
    EXPECT_FALSE(clock.advance(1.f));
    EXPECT_EQ(clock.getSeconds(), -1);
}

} // namespace
