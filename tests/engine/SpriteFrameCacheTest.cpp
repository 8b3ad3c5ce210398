/*
 * Loads sprite frame lists into the SpriteFrameCache and checks the frames they give, or the
 * message and the empty result when a list is bad. Good lists come from the fixture folder. Bad
 * ones are put together from small XML pieces, written to the scratch folder and loaded from there
 * by path. Both the frame cache and the texture cache are shared by the whole process, so the
 * fixture empties them before a test and each load starts from nothing.
 */
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace eng;
using rendertest::readFile;
using rendertest::renderFixtures;
using rendertest::writeScratch;

namespace {

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setAssetRoot(renderFixtures());
        FileUtils::getInstance()->setSearchPaths({});
        frames()->removeSpriteFrames();
        // Without this an atlas.png cached by an earlier test could stand in for one that fails to
        // load.
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override { frames()->removeSpriteFrames(); }
    static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
};

struct Expected {
    const char* name;
    // Place in the atlas, with the picture's upright size. A rotated frame takes up height by
    // width there: stripe.png is listed as 30x16 but covers 16x30.
    Rect rect;
    bool rotated;
    // From the centre of the original picture to the centre of the trimmed one, y upwards. For
    // green.png, -6 puts the left edge at 20 - 6 - 10 = 4 of 40.
    Vec2 offset;
    Size original;
};

// What make_fixtures.py put into the atlas.
const Expected ATLAS[] = {
    {"red.png", {0, 0, 32, 32}, false, {0, 0}, {32, 32}},
    {"green.png", {34, 0, 20, 10}, false, {-6, 9}, {40, 40}},
    {"stripe.png", {56, 0, 30, 16}, true, {0, 0}, {30, 16}},
    {"white.png", {74, 0, 16, 16}, false, {0, 0}, {16, 16}},
};

// Both arguments are pasted in unescaped, so each must be one complete XML value.
std::string plistWith(const std::string& frames, const std::string& metadata)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key>" + frames +
           "<key>metadata</key>" + metadata + "</dict></plist>";
}

// The texture name has no folder and is looked up next to the list, so tests that use this also
// copy atlas.png into the scratch folder.
const std::string META2 = "<dict><key>format</key><integer>2</integer>"
                          "<key>textureFileName</key><string>atlas.png</string></dict>";

// One frame "a.png" that is valid apart from what the caller passes in, so a rejection can be
// traced to that one value.
std::string frame2(const std::string& frame, const std::string& rotated = "<false/>")
{
    return "<dict><key>a.png</key><dict><key>frame</key><string>" + frame +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" + rotated +
           "<key>sourceColorRect</key><string>{{0,0},{4,4}}</string>"
           "<key>sourceSize</key><string>{4,4}</string></dict></dict>";
}

} // namespace

TEST_F(SpriteFrameCacheTest, BothFormatsGiveRectsOffsetsAndRotation)
{
    // atlas3.plist has to come last: the alias check after the loop needs its frames to be the
    // ones loaded.
    for (const char* plist : {"atlas2.plist", "atlas3.plist"}) {
        SCOPED_TRACE(plist);
        // Otherwise frames left from the first list could answer for the second.
        frames()->removeSpriteFrames();
        ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist));
        // The list lies in the asset root, so the texture's key is its bare name. Each frame must
        // point to this one object, which is what lets sprites of one atlas share a draw call.
        Texture2D* atlas = TextureCache::getInstance()->getTextureForKey("atlas.png");
        ASSERT_NE(atlas, nullptr);
        for (const Expected& e : ATLAS) {
            SCOPED_TRACE(e.name);
            SpriteFrame* f = frames()->getSpriteFrameByName(e.name);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->getRect(), e.rect);
            EXPECT_EQ(f->isRotated(), e.rotated);
            EXPECT_EQ(f->getOffset(), e.offset);
            EXPECT_EQ(f->getOriginalSize(), e.original);
            EXPECT_EQ(f->getTexture(), atlas);
        }
    }
    // Format 3 aliases name the same frame.
    EXPECT_EQ(frames()->getSpriteFrameByName("red_alias.png"), frames()->getSpriteFrameByName("red.png"));
    EXPECT_EQ(frames()->getSpriteFrameByName("nothing.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovesFramesByName)
{
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("atlas2.plist"));
    frames()->removeSpriteFrameByName("red.png");
    EXPECT_EQ(frames()->getSpriteFrameByName("red.png"), nullptr);
    EXPECT_NE(frames()->getSpriteFrameByName("green.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MalformedListsAddNothingAndNameFileAndFault)
{
    // With the texture in place, a list that names atlas.png can fail only through the fault it is
    // meant to show.
    writeScratch("atlas.png", readFile(renderFixtures() + "/atlas.png"));
    // Cutting a good list in half leaves elements unclosed, which makes the truncated case.
    const std::string good2 = readFile(renderFixtures() + "/atlas2.plist");
    struct Case {
        const char* file;
        std::string text;
        // A part of the message expected on stderr, not the whole of it.
        const char* fault;
    };
    // The outside cases by numbers: 120 + 10 = 130 passes the width of 128 and 60 + 10 = 70 the
    // height of 64. The rotated 100x10 frame would fit upright, but turned it covers 10x100, and
    // 100 is more than 64. In bad_rect one of the four numbers is missing.
    const Case cases[] = {
        {"garbage.plist", "\x01\x02 not xml at all <<<", "not well-formed"},
        {"truncated.plist", good2.substr(0, good2.size() / 2), "not well-formed"},
        {"empty.plist", "", "not well-formed"},
        {"not_plist.plist", "<html><body/></html>", "no <plist>"},
        {"no_frames.plist", "<plist><dict><key>metadata</key>" + META2 + "</dict></plist>", "no \"frames\""},
        {"frames_array.plist", plistWith("<array/>", META2), "no \"frames\""},
        {"no_metadata.plist", "<plist><dict><key>frames</key><dict/></dict></plist>", "no \"metadata\""},
        {"format1.plist", plistWith("<dict/>", "<dict><key>format</key><integer>1</integer>"
                                               "<key>textureFileName</key><string>atlas.png</string></dict>"),
         "format 1 is not supported"},
        {"no_texture_name.plist", plistWith("<dict/>", "<dict><key>format</key><integer>2</integer></dict>"),
         "textureFileName"},
        {"missing_texture.plist", plistWith(frame2("{{0,0},{4,4}}"),
                                            "<dict><key>format</key><integer>2</integer>"
                                            "<key>textureFileName</key><string>none.png</string></dict>"),
         "none.png can't be loaded"},
        {"bad_rect.plist", plistWith(frame2("{{0,0},{4}}"), META2), "frame \"a.png\": frame is not"},
        {"text_rect.plist", plistWith(frame2("{{0,0},{four,4}}"), META2), "frame \"a.png\": frame is not"},
        {"nan_rect.plist", plistWith(frame2("{{nan,0},{4,4}}"), META2), "frame \"a.png\": frame is not"},
        {"bad_rotated.plist", plistWith(frame2("{{0,0},{4,4}}", "<string>yes</string>"), META2), "rotated is not"},
        {"negative.plist", plistWith(frame2("{{0,0},{-4,4}}"), META2), "negative size"},
        {"outside.plist", plistWith(frame2("{{120,60},{10,10}}"), META2), "outside the 128x64 texture"},
        {"outside_rotated.plist", plistWith(frame2("{{0,0},{100,10}}", "<true/>"), META2), "outside"},
        {"key_without_value.plist", plistWith("<dict><key>a.png</key></dict>", META2), "key without a value"},
        {"frame_not_dict.plist", plistWith("<dict><key>a.png</key><string>x</string></dict>", META2),
         "not a dictionary"},
    };
    for (const Case& c : cases) {
        const std::string path = writeScratch(c.file, c.text);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(frames()->addSpriteFramesWithFile(path)) << c.file;
        // Only one capture of stderr can be open at a time, so it is closed here before the next
        // pass opens another.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::string("sprite frames ") + path), std::string::npos) << c.file << ": " << log;
        EXPECT_NE(log.find(c.fault), std::string::npos) << c.file << ": " << log;
        // The lists that hold a frame call it "a.png", so finding it would mean a rejected list
        // had still added something.
        EXPECT_EQ(frames()->getSpriteFrameByName("a.png"), nullptr) << c.file;
    }
    ::testing::internal::CaptureStderr();
    // A list that does not exist is reported with the path as it was asked for.
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("res/none.plist"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("res/none.plist: file not found"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, ValidListNextToItsTextureLoadsFromAnyFolder)
{
    // The scratch folder is not under the asset root, so the texture can be found only by way of
    // the list's own folder.
    writeScratch("atlas.png", readFile(renderFixtures() + "/atlas.png"));
    const std::string path = writeScratch("ok.plist", plistWith(frame2("{{0,0},{4,4}}"), META2));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile(path));
    SpriteFrame* f = frames()->getSpriteFrameByName("a.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), Rect(0, 0, 4, 4));
}
