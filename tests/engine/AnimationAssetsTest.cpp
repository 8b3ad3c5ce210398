// The shipped animation lists through the sprite-frame cache: the atlas
// packing and the build's texture key for the enciphered atlases. Every list
// of the game's load list is checked frame by frame in the game's tests.
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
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
    // the player's and the diamonds' atlases are enciphered textures; their
    // pixels (never read headless) decode with the build's key only
    TextureCache* textures = TextureCache::getInstance();
    for (const char* key : {"CHAR_1_1", "ITEM_1_1", "ITEM_1_2", "ITEM_1_3"}) {
        const std::string atlas = std::string("res/avatar/") + key + ".qtex";
        Image pixels;
        EXPECT_TRUE(textures->loadImage(atlas, pixels)) << key;
        textures->setTextureKey(1, 2, 3, 4);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(textures->loadImage(atlas, pixels)) << key;
        ::testing::internal::GetCapturedStderr();
        textures->setTextureKey(QUARVO_TEXTURE_KEY);
    }
    textures->setTextureKey(1, 2, 3, 4);
    Image plain;
    EXPECT_TRUE(textures->loadImage("res/avatar/ITEM_2_1.png", plain)) << "plain atlases need no key";
}

} // namespace
