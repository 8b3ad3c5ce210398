/*
 * Exercises the shared TextureCache with good, enciphered and broken pictures, checking both the
 * textures it returns and the lines it logs to stderr. Fixture pictures are found through the
 * asset root, while altered ones are first written to scratch files and loaded by full path.
 * Background loads are requested with a callback, which runs once the main thread collects
 * results, either by calling processAsyncResults or by stepping a HeadlessRunner. The cache is a
 * single instance that outlives each test, so its textures and key have to be reset between tests.
 */
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCipher.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace eng;
using rendertest::readFile;
using rendertest::renderFixtures;
using rendertest::writeScratch;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setAssetRoot(renderFixtures());
        FileUtils::getInstance()->setSearchPaths({});
        cache()->removeAllTextures();
        // TearDown leaves the key alone, so it is cleared here. Otherwise the key 7, 8, 9, 10 set
        // by one test would still be in force in the next, which needs a wrong one.
        cache()->setTextureKey(0, 0, 0, 0);
    }
    void TearDown() override { cache()->removeAllTextures(); }
    static TextureCache* cache() { return TextureCache::getInstance(); }

    // Runs processAsyncResults until `done` or about five seconds.
    template <class Pred>
    static bool pumpUntil(Pred done)
    {
        // The predicate is tested before each pump, so a condition that already holds pumps
        // nothing. It is tested again after the pump to skip a needless sleep.
        for (int i = 0; i < 500 && !done(); ++i) {
            cache()->processAsyncResults();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
};

// Overwrites four bytes in place, most significant first, as PNG stores its integers: 1 << 20
// becomes 00 10 00 00. The string must already reach to at + 4.
void setU32BigEndian(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(v >> (24 - 8 * i));
}

} // namespace

TEST_F(TextureCacheTest, LoadsPngAndJpegOnceByFileName)
{
    Texture2D* atlas = cache()->addImage("atlas.png");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPixelsWide(), 128);
    EXPECT_EQ(atlas->getPixelsHigh(), 64);
    // The same pointer shows that the second request was answered from the cache and made no new
    // texture.
    EXPECT_EQ(cache()->addImage("atlas.png"), atlas);
    // Another spelling of the same file is the same texture.
    EXPECT_EQ(cache()->addImage(renderFixtures() + "/atlas.png"), atlas);
    EXPECT_EQ(cache()->getTextureForKey("atlas.png"), atlas);

    Texture2D* photo = cache()->addImage("photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 24);
    EXPECT_EQ(photo->getPixelsHigh(), 16);
}

TEST_F(TextureCacheTest, RemovedTextureIsLoadedAfresh)
{
    // Holding a reference keeps the first texture's address occupied. Without it the second load
    // could be given the same address, and the comparison of pointers at the end would prove
    // nothing.
    RefPtr<Texture2D> first = cache()->addImage("atlas.png");
    cache()->removeTextureForKey("atlas.png");
    EXPECT_EQ(cache()->getTextureForKey("atlas.png"), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1);  // the holder keeps it alive
    Texture2D* second = cache()->addImage("atlas.png");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
}

TEST_F(TextureCacheTest, DecodesEncipheredTextureOnlyWithTheKey)
{
    // Unequal sides make a swap of width and height show up in the checks below.
    const Image pixels = rendertest::solidImage(9, 5, {10, 20, 30, 255});
    const std::string path = writeScratch("tiles.png", TextureCipher::encode(pixels, {7, 8, 9, 10}));

    Image decoded;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache()->loadImage(path, decoded));  // key not set yet
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("tiles.png"), std::string::npos) << log;
    EXPECT_NE(log.find("wrong texture key"), std::string::npos) << log;

    cache()->setTextureKey(7, 8, 9, 10);
    // The same path that failed a moment ago now loads, so a failure must not be remembered
    // against the file.
    ASSERT_TRUE(cache()->loadImage(path, decoded));
    EXPECT_EQ(decoded.width, 9);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_EQ(decoded.rgba, pixels.rgba);
}

TEST_F(TextureCacheTest, HeadlessTexturesTakeTheirSizeFromTheHeaderAlone)
{
    // The key is wrong, so the pixels can't be deciphered: only the header is read.
    const std::string path =
        writeScratch("sized.qtex", TextureCipher::encode(rendertest::solidImage(9, 5, {}), {7, 8, 9, 10}));
    // The checks below hold only while textures keep no pixels. If they were kept, addImage would
    // have to decipher them and would fail on the key.
    ASSERT_TRUE(Texture2D::keepsSizeOnly());
    Texture2D* texture = cache()->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 9);
    EXPECT_EQ(texture->getPixelsHigh(), 5);
    // Zero is never the name of a generated GL texture, so no GL object was made.
    EXPECT_EQ(texture->getName(), 0u);
}

TEST_F(TextureCacheTest, BrokenPicturesGiveOneErrorNamingTheFile)
{
    const std::string png = readFile(renderFixtures() + "/atlas.png");
    const std::string jpeg = readFile(renderFixtures() + "/photo.jpg");
    std::string hugePng = png;  // with the IHDR checksum fixed up
    // A PNG has 8 signature bytes, then the IHDR chunk: length at 8, type at 12, width at 16,
    // height at 20 and checksum at 29. This makes the width 1048576.
    setU32BigEndian(hugePng, 16, 1u << 20);
    // The checksum covers the 4 type bytes and 13 data bytes, 17 from offset 12. Left stale, it
    // could be reported before the size is ever judged.
    setU32BigEndian(hugePng, 29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(hugePng.data() + 12), 17)));
    std::string damagedPng = png;
    // A single flipped bit keeps the file's length, so the damage has to be found by checksum and
    // not as a truncation.
    damagedPng[png.size() / 2] ^= 0x10;
    std::string hugeJpeg = jpeg;
    // FF C0 starts a baseline JPEG frame header. Two length bytes and one precision byte follow,
    // which puts the height at offsets 5 and 6; with both set to FF it reads 65535.
    const size_t sof = hugeJpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    hugeJpeg[sof + 5] = char(0xFF);  // height 0xFFxx
    hugeJpeg[sof + 6] = char(0xFF);
    struct Case {
        const char* file;
        std::string bytes;
        const char* fault;
    };
    // The PNG cuts fall at different places: 33 bytes is the signature plus the whole 25-byte IHDR
    // chunk, so the file ends cleanly between chunks, while 20 bytes stops inside IHDR, after the
    // width.
    const Case cases[] = {
        {"truncated.png", png.substr(0, png.size() / 2), "truncated"},
        {"cut_at_chunk.png", png.substr(0, 33), "no IEND"},
        {"damaged.png", damagedPng, "CRC mismatch"},
        {"header_only.png", png.substr(0, 20), "IHDR"},
        {"huge.png", hugePng, "bad size"},
        {"truncated.jpg", jpeg.substr(0, jpeg.size() * 2 / 3), "truncated"},
        {"huge.jpg", hugeJpeg, "bad size"},
        {"garbage.png", "this is not a picture at all", "not a PNG"},
        {"empty.png", "", "empty"},
        {"short.qtex", TextureCipher::encode(rendertest::solidImage(4, 4, {}), {0, 0, 0, 0}).substr(0, 40), "truncated"},
    };
    for (const Case& c : cases) {
        const std::string path = writeScratch(c.file, c.bytes);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache()->addImage(path), nullptr) << c.file;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.file), std::string::npos) << c.file << ": " << log;
        EXPECT_NE(log.find(c.fault), std::string::npos) << c.file << ": " << log;
        // Exactly one newline means one message per failure. A caller that logged the decoder's
        // error a second time would fail here.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.file << ": " << log;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache()->addImage("no/such/file.png"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no/such/file.png: file not found"), std::string::npos);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadFromProcessAsyncResults)
{
    Texture2D* loaded = nullptr;
    int calls = 0;
    std::thread::id callbackThread;
    cache()->addImageAsync("atlas.png", [&](Texture2D* t) {
        loaded = t;
        ++calls;
        callbackThread = std::this_thread::get_id();
    });
    // Gives the background load time to finish, so that a callback made straight from another
    // thread would already have been counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 0);  // only processAsyncResults delivers
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, cache()->getTextureForKey("atlas.png"));
    EXPECT_EQ(loaded->getPixelsWide(), 128);

    // Already cached: the same texture, again from the next call.
    Texture2D* again = nullptr;
    cache()->addImageAsync("atlas.png", [&](Texture2D* t) { again = t; });
    // Even a cached texture is not handed over inside addImageAsync, so a caller can rely on its
    // callback running later in both cases.
    EXPECT_EQ(again, nullptr);
    cache()->processAsyncResults();
    EXPECT_EQ(again, loaded);
}

TEST_F(TextureCacheTest, AsyncFailuresReportNull)
{
    const std::string broken = writeScratch("async_broken.png", "not a picture");
    int calls = 0;
    // A non-null marker that is never dereferenced. It tells a callback that passed null from one
    // that never set the result.
    Texture2D* result = reinterpret_cast<Texture2D*>(1);
    auto done = [&](Texture2D* t) {
        result = t;
        ++calls;
    };
    ::testing::internal::CaptureStderr();
    cache()->addImageAsync(broken, done);
    cache()->addImageAsync("missing.png", done);
    // Both requests share one callback and may finish in either order, so the wait is for the
    // count. The log is read only afterwards, when both errors have been written.
    ASSERT_TRUE(pumpUntil([&] { return calls == 2; }));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(log.find("async_broken.png"), std::string::npos) << log;
    EXPECT_NE(log.find("missing.png: file not found"), std::string::npos) << log;
}

TEST_F(TextureCacheTest, FramesOfTheDirectorDeliverAsyncLoads)
{
    HeadlessRunner runner;
    Texture2D* loaded = nullptr;
    cache()->addImageAsync("atlas.png", [&](Texture2D* t) { loaded = t; });
    for (int i = 0; i < 500 && !loaded; ++i) {
        // Nothing here calls processAsyncResults directly, so the texture can arrive only if a
        // frame step collects the finished loads.
        runner.step();
        if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, cache()->getTextureForKey("atlas.png"));
}
