/*
 * Checks the starting values of the shared game object, its background scale and its limit on
 * explosion sounds. The object lives as long as the process, so the tests either use a fresh
 * process or set the state they rely on.
 */
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// In a fresh process: the one object is made by the first call.
TEST(GameSingleton, AFreshStartHasFiftyCoinsAndNothingElseSet)
{
    // The threadsafe style runs the test program again for the child, so the object is made there
    // for the first time. A plain fork would inherit whatever earlier tests had changed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const GameSingleton* game = GameSingleton::getInstance();
            const bool fresh = game == GameSingleton::getInstance() && game->coins == 50 && game->soundVolume == 0 &&
                               game->musicVolume == 0 && game->explosionSoundDelay == 0 && game->currentLand == 0 &&
                               game->visibleSize == eng::Size() && game->designSize == eng::Size();
            std::exit(fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GameSingleton, BackgroundsScaleWithTheVisibleHeight)
{
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(1136.f, 640.f);
    struct Row {
        eng::Size frame;
        float scale;
    };
    // The scale is the visible height over the design height of 640, so 4:3 gives 852 / 640 =
    // 1.33125.
    const Row rows[] = {
        {{2272.f, 1280.f}, 1.f},           // 16:9 as designed
        {{2560.f, 1080.f}, 479.25f / 640}, // wider: shorter visible area
        {{1024.f, 768.f}, 852.f / 640},    // 4:3: taller
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame.width);
        director->setFrameSize(row.frame);
        EXPECT_NEAR(GameSingleton::getInstance()->getScaleFixWith(), row.scale, 1e-3f);
    }
    director->setFrameSize({1136.f, 640.f});
}

TEST(GameSingleton, OneExplosionSoundEveryThreeTicks)
{
    GameSingleton* game = GameSingleton::getInstance();
    game->explosionSoundDelay = 0;
    std::vector<int> startedAt;
    for (int tick = 0; tick < 10; ++tick) {
        // If both blasts of a tick were let through, that tick would be listed twice and the
        // comparison would fail.
        for (int blast = 0; blast < 2; ++blast)  // two explosions set up in each tick
            if (game->startExplosionSound()) startedAt.push_back(tick);
        game->countDownExplosionSound();
    }
    EXPECT_EQ(startedAt, (std::vector<int>{0, 3, 6, 9}));
}

} // namespace
