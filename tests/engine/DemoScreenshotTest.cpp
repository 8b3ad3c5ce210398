/*
 * The demo program is run as a separate process that draws a fixed number of frames and saves a
 * PNG, which is then decoded and sampled at chosen points. The colours at those points show
 * whether layers, rotation, flipping, trimming, blending and shaders came out right. The last test
 * needs no picture and looks just at exit codes for good and bad options.
 */
#include "engine/render/ImageCodec.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace eng;
using rendertest::near;

namespace {

class DemoScreenshotTest : public rendertest::GLTest {};

} // namespace

TEST_F(DemoScreenshotTest, ShowsLayersSpritesShaderAndLabel)
{
    const std::string png = (rendertest::scratchDir() / "demo.png").string();
    // The GL driver leaks a little when its context goes away at exit (not
    // our code), so a sanitizer build checks the demo for leaks no further.
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + std::string(QUARVO_DEMO) +
                            " --frames 5 --screenshot " + png;
    // The picture is read only after a zero exit status, since a failed run may have left no file
    // or an old one.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Image shot;
    std::string error;
    ASSERT_TRUE(ImageCodec::decode(rendertest::readFile(png), {}, shot, error)) << error;
    // The probe points are fixed pixel positions, so a picture of another size has to end the test
    // here.
    ASSERT_EQ(shot.width, 1136);
    ASSERT_EQ(shot.height, 640);
    // Image rows run downwards from the top, so y is turned over: design y 0 is row 639 and y 512
    // is row 127.
    auto at = [&](int x, int y) { return rendertest::pixelAt(shot, x, 639 - y); };  // design points, y up

    const Color4B background{20, 60, 90, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255},
        magenta{255, 0, 255, 255};
    struct Probe {
        const char* what;
        int x, y;
        Color4B colour;
    };
    // Opposite ends of a frame have different colours, so a wrong turn or flip shows up as the
    // wrong colour at a probe. The half-faded value is the mean of red (255, 0, 0) and the
    // background (20, 60, 90): 137.5, 30 and 45, with the first rounded to 138.
    const Probe probes[] = {
        {"background layer", 1100, 20, background},
        {"orange panel", 100, 100, {255, 128, 0, 255}},
        {"red frame", 150, 500, {255, 0, 0, 255}},
        {"trimmed green frame", 288, 518, {0, 255, 0, 255}},
        {"transparent trim of the green frame", 300, 470, background},
        {"rotated frame: top", 470, 512, blue},
        {"rotated frame: bottom", 470, 488, yellow},
        {"rotated frame: left end", 410, 500, magenta},
        {"flipped frame: right end", 640, 500, magenta},
        {"flipped frame: top", 580, 512, blue},
        {"half-faded red over the background", 750, 500, {138, 30, 45, 255}},
        {"white frame through the tint shader", 900, 500, {0, 255, 255, 255}},
        {"frame turned clockwise: left end now on top", 1050, 536, magenta},
        {"frame turned clockwise: top half now on the right", 1062, 480, blue},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(at(p.x, p.y), p.colour)) << p.what;

    // The label: white letters inside an outline of the purple.
    int white = 0, purple = 0;
    // The box around the label is 200 by 60 pixels, 12000 in all. Counting colours inside it,
    // rather than probing points, keeps the test independent of the exact shapes of the letters.
    for (int y = 290; y < 350; ++y)
        for (int x = 468; x < 668; ++x) {
            const Color4B c = at(x, y);
            // The condition adds 1 or 0. The limit of 240 leaves out the blended pixels at the
            // edges of the letters.
            white += c.r > 240 && c.g > 240 && c.b > 240;
            purple += near(c, {53, 30, 95, 255}, 4) ? 1 : 0;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(purple, 1000);
}

TEST_F(DemoScreenshotTest, TheWidgetScreenShowsAPopupOverAVeil)
{
    const std::string png = (rendertest::scratchDir() / "widgets.png").string();
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + std::string(QUARVO_DEMO) +
                            " --widgets --popup --frames 40 --screenshot " + png + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Image shot;
    std::string error;
    ASSERT_TRUE(ImageCodec::decode(rendertest::readFile(png), {}, shot, error)) << error;
    auto at = [&](int x, int y) { return rendertest::pixelAt(shot, x, 639 - y); };
    // The screen's blue (40, 70, 110) under the veil of 100/255 black; the panel's cream on top.
    EXPECT_TRUE(near(at(1130, 5), {24, 43, 67, 255}));
    EXPECT_TRUE(near(at(560, 620), {24, 43, 67, 255}));
    const Color4B panel = at(568, 250);
    // Lower bounds are enough to tell the light panel from the veiled blue, whose red and green
    // are 24 and 43.
    EXPECT_GT(panel.r, 230);
    EXPECT_GT(panel.g, 210);
}

TEST(DemoCommandLine, RefusesUnknownOptions)
{
    const std::string cmd = std::string(QUARVO_DEMO) + " --bogus 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    // The shell takes the redirection away, so the program sees --screenshot as its last argument
    // with no file name after it.
    const std::string noFile = std::string(QUARVO_DEMO) + " --screenshot 2>/dev/null";
    EXPECT_NE(std::system(noFile.c_str()), 0);
    // The popup belongs to the widget screen, so asking for it without --widgets is refused.
    const std::string popupAlone = std::string(QUARVO_DEMO) + " --popup 2>/dev/null";
    EXPECT_NE(std::system(popupAlone.c_str()), 0);
    const std::string help = std::string(QUARVO_DEMO) + " --help >/dev/null";
    EXPECT_EQ(std::system(help.c_str()), 0);
}
