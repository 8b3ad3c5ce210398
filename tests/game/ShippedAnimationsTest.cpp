#include "engine/io/FileUtils.h"
#include "src/objects/AnimationManager.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The asset set's frame lists hold every key with enough animations for
// the timing table. Run in a fresh process, since the store is built once.
TEST(ShippedAnimations, TheAssetSetHoldsEveryAnimationTheGamePlays)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            eng::FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
            AnimationManager::getInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
