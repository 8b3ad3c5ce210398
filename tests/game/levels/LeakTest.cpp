#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/GameTestSupport.h"
#include "engine/platform/HeadlessRunner.h"
#include "src/app/AppDelegate.h"
#include "src/world/MainGameScene.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUARVO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARVO_LEAK_CHECK 1
#endif
#endif
#ifdef QUARVO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Every shipped level, and the first screen without one, built, played for
// a moment and torn down a hundred times in all; LeakSanitizer then finds
// nothing unreachable.
TEST(Leaks, LevelsBuiltAndTornDownAHundredTimesLeaveNothing)
{
#ifndef QUARVO_LEAK_CHECK
    GTEST_SKIP() << "needs LeakSanitizer (a QUARVO_SANITIZE build)";
#else
    const WritableFolder folder;
    useShippedAnimations();
    for (int round = 0; round < 100; ++round) {
        GameOptions options;
        if (round % 16 != 15) {
            options.land = 1 + round % 16 / 3;
            options.level = 1 + round % 16 % 3;
        }
        SCOPED_TRACE("land " + std::to_string(options.land) + " level " + std::to_string(options.level));
        eng::HeadlessRunner runner;
        AppDelegate app(options);
        ASSERT_TRUE(runner.launch(app));
        runner.step(30);
    }
    EXPECT_EQ(MainGameScene::_instance, nullptr);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer's report is above";
#endif
}

} // namespace
