/*
 * Checks the enciphered texture format from two sides: in memory, by decoding what was just
 * encoded or bytes damaged on purpose, and through the command-line tool, by running it and
 * reading its output files with ImageCodec. Refused input must give an error text and no pixels,
 * and a refused tool run a nonzero exit and no output file.
 */
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureCipher.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace eng;
using rendertest::readFile;
using rendertest::scratchDir;

namespace {

const TextureKey KEY{0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

// Fills the image row by row with bytes that depend on position, so misplaced pixels would show in
// a comparison. The products wrap at 256: row 20 has green 260 - 256 = 4.
Image gradient(int w, int h)
{
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(), {uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y), uint8_t(255 - x)});
    return image;
}

// Writes the lowest byte first, the order of the header's numbers: 100000 becomes A0 86 01 00. The
// cases below use it for the width at byte 8, the height at 12 and the payload size at 24.
void putU32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(v >> (8 * i));
}

} // namespace

TEST(TextureCipher, RoundTripsPixelsExactlyAndRepeatably)
{
    const Image original = gradient(37, 21);
    const std::string file = TextureCipher::encode(original, KEY);
    // Equal pixels and key must give equal bytes, so encode may not mix in anything random.
    EXPECT_EQ(file, TextureCipher::encode(original, KEY));
    // The pixels don't show through the cipher.
    EXPECT_EQ(file.find(std::string(reinterpret_cast<const char*>(original.rgba.data()), 16)), std::string::npos);

    Image decoded;
    std::string error;
    ASSERT_TRUE(TextureCipher::decode(file, KEY, decoded, error)) << error;
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 21);
    EXPECT_EQ(decoded.rgba, original.rgba);
}

TEST(TextureCipher, RejectsWrongKeyAndDamagedFiles)
{
    const std::string good = TextureCipher::encode(gradient(16, 16), KEY);
    struct Case {
        const char* what;
        std::string bytes;
        TextureKey key;
        const char* expected;
    };
    std::string flipped = good;
    flipped[TextureCipher::HEADER_SIZE + 5] ^= 0x40;
    std::string huge = good;
    putU32(huge, 8, 100000);
    std::string hugeHeight = good;
    putU32(hugeHeight, 12, 0xFFFFFFFFu);
    std::string zero = good;
    putU32(zero, 8, 0);
    std::string version = good;
    version[4] = 9;
    std::string sizeLie = good;
    // Close to the top of 32 bits: adding 16 or more in 32-bit arithmetic wraps to a small number,
    // which would hide that the file is too short.
    putU32(sizeLie, 24, 0xFFFFFFF0u);
    std::string otherSize = good;  // checksum fine, but the pixels don't fill 16x17
    // 16x17 needs 1088 bytes of RGBA, but the image encoded above has 16 * 16 * 4 = 1024.
    putU32(otherSize, 12, 17);
    const Case cases[] = {
        {"wrong key", good, {1, 2, 3, 4}, "checksum"},
        {"one key word off", good, {KEY[0], KEY[1], KEY[2], KEY[3] ^ 1u}, "checksum"},
        {"truncated payload", good.substr(0, good.size() - 1), KEY, "truncated"},
        {"truncated header", good.substr(0, 20), KEY, "header"},
        {"trailing data", good + "x", KEY, "trailing"},
        {"flipped payload bit", flipped, KEY, "checksum"},
        {"huge width", huge, KEY, "bad size"},
        {"huge height", hugeHeight, KEY, "bad size"},
        {"zero width", zero, KEY, "bad size"},
        {"unknown version", version, KEY, "version"},
        {"payload size beyond the file", sizeLie, KEY, "truncated"},
        {"size not matching the pixels", otherSize, KEY, "damaged pixel data"},
    };
    for (const Case& c : cases) {
        Image out;
        std::string error;
        EXPECT_FALSE(TextureCipher::decode(c.bytes, c.key, out, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(out.rgba.empty()) << c.what;
    }
}

TEST(TextureCipher, ToolEnciphersWithGivenOrBuildKeyAndDecodesBack)
{
    const std::string png = rendertest::renderFixtures() + "/atlas.png";
    Image fromPng;
    std::string error;
    ASSERT_TRUE(ImageCodec::decode(readFile(png), KEY, fromPng, error)) << error;

    const std::string withKey = (scratchDir() / "given.qtex").string();
    const std::string cmd = std::string(QUARVO_TEXCRYPT) +
                            " --key 0x01234567,0x89abcdef,0xfedcba98,0x76543210 " + png + " " + withKey;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Image decoded;
    ASSERT_TRUE(ImageCodec::decode(readFile(withKey), KEY, decoded, error)) << error;
    EXPECT_EQ(decoded.rgba, fromPng.rgba);

    const std::string withBuildKey = (scratchDir() / "build.qtex").string();
    ASSERT_EQ(std::system((std::string(QUARVO_TEXCRYPT) + " " + png + " " + withBuildKey).c_str()), 0);
    const TextureKey buildKey{QUARVO_TEXTURE_KEY};
    ASSERT_TRUE(ImageCodec::decode(readFile(withBuildKey), buildKey, decoded, error)) << error;
    EXPECT_EQ(decoded.rgba, fromPng.rgba);
    // Shows that the run without --key really used another key than KEY, which requires the build
    // key to differ from it.
    EXPECT_FALSE(ImageCodec::decode(readFile(withBuildKey), KEY, decoded, error));

    const std::string back = (scratchDir() / "back.png").string();
    ASSERT_EQ(std::system((std::string(QUARVO_TEXCRYPT) + " --decode " + withBuildKey + " " + back).c_str()), 0);
    // KEY is not the key this picture was enciphered with, so the decode succeeds only if the tool
    // wrote a plain picture.
    ASSERT_TRUE(ImageCodec::decode(readFile(back), KEY, decoded, error)) << error;
    EXPECT_EQ(decoded.rgba, fromPng.rgba);
}

TEST(TextureCipher, ToolRefusesBadArguments)
{
    const std::string png = rendertest::renderFixtures() + "/atlas.png";
    const std::string out = (scratchDir() / "bad.qtex").string();
    // In turn: a word too few, one too many, 2^32 as the first value past 32 bits, words that
    // aren't numbers, and a negative one.
    for (const char* key : {"1,2,3", "1,2,3,4,5", "0x100000000,1,2,3", "a,b,c,d", "-1,2,3,4"}) {
        const std::string cmd = std::string(QUARVO_TEXCRYPT) + " --key " + key + " " + png + " " + out + " 2>/dev/null";
        EXPECT_NE(std::system(cmd.c_str()), 0) << key;
    }
    const std::string missing = std::string(QUARVO_TEXCRYPT) + " /nonexistent.png " + out + " 2>/dev/null";
    EXPECT_NE(std::system(missing.c_str()), 0);
    // Checked once after all the runs, since they share this output path.
    EXPECT_FALSE(std::filesystem::exists(out));
}
