#include "engine/io/FileUtils.h"
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Inputs the fuzz targets found faults with, each read as its reader does.
struct Fuzzed {
    const char* file;
    // The reader: false with its fault in `error`.
    std::function<bool(const std::string& bytes, std::string& error)> read;
    const char* fault;  // part of the error line
};

bool decodePicture(const std::string& bytes, std::string& error)
{
    eng::Image image;
    return eng::ImageCodec::decode(bytes, eng::TextureKey{QUARVO_TEXTURE_KEY}, image, error);
}

TEST(FuzzedInputs, EachIsRefusedWithItsOwnFault)
{
    const Fuzzed cases[] = {
        // A JPEG holding "<svg" near its start went to SDL_image's SVG reader
        // (past the JPEG size check), which leaked on it.
        {"jpeg_holding_svg.jpg", decodePicture, "JPG data can't be decoded: JPEG loading error"},
    };
    for (const Fuzzed& input : cases) {
        SCOPED_TRACE(input.file);
        auto bytes = eng::FileUtils::readFile(std::string(QUARVO_FIXTURES "/fuzzed/") + input.file);
        ASSERT_TRUE(bytes);
        std::string error;
        EXPECT_FALSE(input.read(*bytes, error));
        EXPECT_NE(error.find(input.fault), std::string::npos) << error;
    }
}

} // namespace
