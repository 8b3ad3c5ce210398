// The shipped animation lists, read the way the game reads them: through the
// sprite-frame cache, with the build's texture key for the enciphered atlases.
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace eng;

namespace {

struct Anim {
    int number;
    int frames;   // both facings for the characters that have two
};

struct AnimationList {
    const char* key;
    std::vector<Anim> anims;
};

// Every key the game loads, with the animations it plays. Characters other
// than CHAR_5 hold each animation twice (right-facing, then up-facing); the
// time bomb's 8 frames at 15 ticks make its 2-second fuse.
const std::vector<AnimationList> kLists = {
    {"CHAR_1_1", {{0, 8}, {1, 12}}}, {"CHAR_2_1", {{0, 12}}}, {"CHAR_3_1", {{0, 16}}},
    {"CHAR_4_1", {{0, 16}}}, {"CHAR_5_1", {{0, 12}}}, {"CHAR_6_1", {{0, 12}}},
    {"ITEM_1_1", {{0, 8}, {1, 6}}}, {"ITEM_1_2", {{0, 8}, {1, 6}}}, {"ITEM_1_3", {{0, 8}, {1, 6}}},
    {"ITEM_2_1", {{0, 1}}}, {"ITEM_3_1", {{0, 8}}}, {"ITEM_4_1", {{0, 8}, {1, 6}}},
    {"ITEM_5_1", {{0, 4}}}, {"ITEM_6_1", {{0, 4}}}, {"ITEM_7_1", {{0, 8}}}, {"ITEM_8_1", {{0, 1}}},
    {"ITEM_9_1", {{0, 9}}}, {"ITEM_10_1", {{0, 1}, {1, 6}}}, {"ITEM_11_1", {{0, 1}, {1, 6}}},
    {"ITEM_12_1", {{0, 1}, {1, 6}}}, {"ITEM_13_1", {{0, 1}, {1, 6}}}, {"ITEM_14_1", {{0, 8}}},
    {"ITEM_15_1", {{0, 1}, {1, 6}}}, {"ITEM_16_1", {{0, 8}}}, {"ITEM_17_1", {{0, 9}}},
    {"ITEM_18_1", {{0, 9}}}, {"ITEM_19_1", {{0, 9}}}, {"ITEM_21_1", {{0, 8}, {1, 8}}},
    {"EFFECT_1_1", {{0, 8}, {1, 8}, {2, 8}, {3, 8}}}, {"EFFECT_1_2", {{0, 8}, {1, 8}, {2, 8}, {3, 8}}},
    {"EFFECT_1_3", {{0, 8}, {1, 8}, {2, 8}, {3, 8}}}, {"EFFECT_1_4", {{0, 8}, {1, 8}, {2, 8}, {3, 8}}},
    {"EFFECT_1_5", {{0, 8}, {1, 8}, {2, 8}, {3, 8}}},
};

std::string frameName(const std::string& key, int anim, int index)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s/%d/image%04d.png", key.c_str(), anim, index);
    return buf;
}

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

TEST_F(AnimationAssets, EveryListLoadsWithAllItsFrames)
{
    for (const AnimationList& list : kLists) {
        SCOPED_TRACE(list.key);
        ASSERT_TRUE(cache()->addSpriteFramesWithFile(std::string("res/avatar/") + list.key + ".plist"));
        for (const Anim& a : list.anims) {
            for (int i = 0; i < a.frames; ++i) {
                SpriteFrame* f = cache()->getSpriteFrameByName(frameName(list.key, a.number, i));
                ASSERT_NE(f, nullptr) << frameName(list.key, a.number, i);
                EXPECT_EQ(f->getOriginalSize().width, 59.f);
                EXPECT_EQ(f->getOriginalSize().height, 59.f);
                ASSERT_NE(f->getTexture(), nullptr);
                EXPECT_GT(f->getTexture()->getPixelsWide(), 0);
            }
            EXPECT_EQ(cache()->getSpriteFrameByName(frameName(list.key, a.number, a.frames)), nullptr)
                << "animation " << a.number << " has more than " << a.frames << " frames";
        }
        EXPECT_EQ(cache()->getSpriteFrameByName(frameName(list.key, list.anims.back().number + 1, 0)), nullptr)
            << "an animation beyond the expected ones";
    }
}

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
