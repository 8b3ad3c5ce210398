/*
 * Feeds sound and damaged pictures, held in memory, to the codec's size reader and then to its
 * decoder, and holds the two to the same answer. The damaged ones are made from sound PNG, JPEG
 * and enciphered data by cutting them short or overwriting header bytes at fixed offsets. For a
 * sound picture both must give the same size; for a damaged one both must fail with the same error
 * text, so a check added to only one of them shows up here.
 */
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureCipher.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace eng;
using rendertest::readFile;
using rendertest::renderFixtures;

namespace {

const TextureKey KEY{1, 2, 3, 4};

// Highest byte first, as PNG stores its numbers: 64 becomes 00 00 00 40.
void putBigEndian(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(v >> (24 - 8 * i));
}

// Lowest byte first, as the enciphered format's header stores its numbers: 9 becomes 09 00 00 00.
void putLittleEndian(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(v >> (8 * i));
}

// The PNG with its IHDR width replaced, its checksum made to match or not.
std::string pngOfWidth(std::string png, uint32_t width, bool fixChecksum)
{
    // After the 8 signature bytes come the chunk's length (8), type (12) and 13 bytes of data,
    // which begin with the width (16). The checksum at 29 covers type and data, hence 17 bytes
    // from 12.
    putBigEndian(png, 16, width);
    if (fixChecksum)
        putBigEndian(png, 29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

} // namespace

TEST(ImageCodec, ReadsTheSizeFromTheHeaderOrNamesTheFault)
{
    const std::string png = readFile(renderFixtures() + "/atlas.png");
    const std::string jpeg = readFile(renderFixtures() + "/photo.jpg");
    const std::string qtex = TextureCipher::encode(rendertest::solidImage(9, 5, {1, 2, 3, 255}), KEY);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    std::string tallJpeg = jpeg;
    // The frame header's height follows the marker, a two-byte length and a one-byte precision, so
    // it sits at 5 and 6. Both bytes at FF make it 65535.
    tallJpeg[sof + 5] = char(0xFF);
    tallJpeg[sof + 6] = char(0xFF);
    std::string longerQtex = qtex, emptyQtex = qtex, newerQtex = qtex;
    putLittleEndian(longerQtex, 24, uint32_t(qtex.size()));  // more payload than the file holds
    putLittleEndian(emptyQtex, 8, 0);
    newerQtex[4] = char(2);

    struct Case {
        const char* what;
        std::string bytes;
        int width, height;   // when read
        const char* fault;   // else, part of the error
    };
    // 33 bytes are the PNG signature and the whole IHDR chunk, so that cut leaves a sound header
    // with nothing after it.
    const Case cases[] = {
        {"png", png, 128, 64, nullptr},
        {"jpeg", jpeg, 24, 16, nullptr},
        {"enciphered", qtex, 9, 5, nullptr},
        {"png cut inside its header", png.substr(0, 20), 0, 0, "IHDR"},
        {"png cut after its header", png.substr(0, 33), 0, 0, "no IEND"},
        {"png cut in its data", png.substr(0, png.size() / 2), 0, 0, "truncated"},
        {"png whose header lies, checksum kept", pngOfWidth(png, 64, false), 0, 0, "CRC mismatch"},
        {"png whose header says no width", pngOfWidth(png, 0, true), 0, 0, "bad size"},
        {"png too wide", pngOfWidth(png, 1u << 20, true), 0, 0, "bad size"},
        {"jpeg cut", jpeg.substr(0, jpeg.size() * 2 / 3), 0, 0, "truncated"},
        {"jpeg without its frame header", jpeg.substr(0, sof) + "\xFF\xD9", 0, 0, "frame header"},
        {"jpeg too tall", tallJpeg, 0, 0, "bad size"},
        {"enciphered cut inside its header", qtex.substr(0, 20), 0, 0, "short"},
        {"enciphered cut in its payload", qtex.substr(0, 40), 0, 0, "truncated"},
        {"enciphered whose payload length lies", longerQtex, 0, 0, "truncated"},
        {"enciphered whose header says no width", emptyQtex, 0, 0, "bad size"},
        {"enciphered of another version", newerQtex, 0, 0, "version"},
        {"empty", "", 0, 0, "empty"},
        {"not a picture", "GIF89a, say", 0, 0, "not a PNG"},
    };
    for (const Case& c : cases) {
        // No picture has a size of -1, so outputs left unset can't pass for a size.
        int width = -1, height = -1;
        std::string error;
        // No key is passed, so the size of an enciphered picture has to be readable without one.
        const bool read = ImageCodec::readSize(c.bytes, width, height, error);
        if (!c.fault) {
            ASSERT_TRUE(read) << c.what << ": " << error;
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
            Image decoded;
            ASSERT_TRUE(ImageCodec::decode(c.bytes, KEY, decoded, error)) << c.what << ": " << error;
            EXPECT_EQ(decoded.width, width) << c.what;
            EXPECT_EQ(decoded.height, height) << c.what;
            continue;
        }
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
        // The decoder refuses it for the same fault.
        Image decoded;
        std::string decodeError;
        EXPECT_FALSE(ImageCodec::decode(c.bytes, KEY, decoded, decodeError)) << c.what;
        EXPECT_EQ(decodeError, error) << c.what;
    }
}
