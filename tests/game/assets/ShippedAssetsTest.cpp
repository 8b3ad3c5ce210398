#include "engine/platform/HeadlessRunner.h"
#include "src/app/AppDelegate.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Start-up over the asset set the game ships creates the animation store
// from its frame lists: every key, enough animations for the timing table,
// every texture readable with the build's key. In a fresh process, since
// the store is built once.
TEST(ShippedAssets, StartUpCreatesTheAnimationStoreFromThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            eng::HeadlessRunner runner;
            AppDelegate app{GameOptions()};
            const bool launched = runner.launch(app);
            runner.step(2);
            std::exit(launched ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
