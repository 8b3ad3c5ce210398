// The shipped animation lists through the sprite-frame cache: the atlas
// packing and the build's texture key for the enciphered atlases. Every list
// of the game's load list is checked frame by frame in the game's tests.
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

class AnimationAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
        FileUtils::getInstance()->setSearchPaths({"res"});
        TextureCache::getInstance()->setTextureKey(QUARVO_TEXTURE_KEY);
        cache()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override
    {
        cache()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        TextureCache::getInstance()->setTextureKey(QUARVO_TEXTURE_KEY);
    }
    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(AnimationAssets, DoorFramesAreStoredTurnedInTheirAtlas)
{
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("res/avatar/ITEM_21_1.plist"));
    SpriteFrame* f = cache()->getSpriteFrameByName("ITEM_21_1/1/image0000.png");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isRotated());
}

TEST_F(AnimationAssets, EncipheredAtlasesNeedTheBuildKey)
{
    // the player's and the diamonds' atlases are enciphered textures
    TextureCache::getInstance()->setTextureKey(1, 2, 3, 4);
    ::testing::internal::CaptureStderr();
    for (const char* key : {"CHAR_1_1", "ITEM_1_1", "ITEM_1_2", "ITEM_1_3"})
        EXPECT_FALSE(cache()->addSpriteFramesWithFile(std::string("res/avatar/") + key + ".plist")) << key;
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("res/avatar/ITEM_2_1.plist")) << "plain atlases need no key";
}

} // namespace
