/*
 * Checks how labels measure, wrap, align and draw their text, working on pictures rendered to
 * memory. The fixture points the file lookup at the test fonts before any label is made. Tests of
 * layout compare content sizes, and tests of drawing render a picture and find the bounding box of
 * the pixels in a given colour. Sizes are mostly compared with each other or with the label's own
 * settings, so few numbers depend on the font's exact glyphs.
 */
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;
using rendertest::readFile;
using rendertest::writeScratch;

namespace {

const char* FONT = "fonts/DejaVuSansMono-Bold.ttf";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file utilities are one shared instance, so root and search paths are set anew for
        // each test and nothing left by an earlier one can affect the font lookup.
        FileUtils::getInstance()->setAssetRoot(rendertest::renderFixtures());
        FileUtils::getInstance()->setSearchPaths({});
    }
};

// Bounding box (image pixels, y down) of pixels that `pick` selects.
template <class Pick>
Rect boxOf(const Image& image, Pick pick)
{
    // Starts with an inside-out box, so the first hit sets all four edges. If nothing is picked,
    // x1 stays -1 and an empty rectangle comes back, which callers detect by its zero width.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (pick(rendertest::pixelAt(image, x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return Rect();
    // Both edges are inclusive, hence the 1: hits in columns 3 to 7 give a width of 5.
    return Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

// Takes solid, nearly white pixels and leaves out the half-transparent ones at glyph edges.
bool isFill(Color4B c) { return c.a > 200 && c.r > 200 && c.g > 200 && c.b > 200; }
// The low limit also takes in the faint pixels of a glow.
bool isAny(Color4B c) { return c.a > 20; }

} // namespace

TEST_F(LabelTest, SizesToItsTextWithoutAGLContext)
{
    RefPtr<Label> label = Label::createWithTTF("Hello", FONT, 32);
    ASSERT_TRUE(label);
    const Size plain = label->getContentSize();
    EXPECT_GT(plain.width, 50.f);
    EXPECT_GT(plain.height, 30.f);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("Hello, world");
    EXPECT_GT(label->getContentSize().width, plain.width);
    label->setString("Hello\nHello");
    EXPECT_EQ(label->getLines().size(), 2u);
    // The width is that of the widest line, and both lines are the same word, so it equals the
    // single line's.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width);
    EXPECT_GT(label->getContentSize().height, plain.height * 1.8f);

    // Back to the first text, so that `plain` is the right base for the outline's share.
    label->setString("Hello");
    label->enableOutline({53, 30, 95, 255}, 10);
    // An outline of 10 adds its width on both sides, so each dimension grows by 20.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 20);
    EXPECT_FLOAT_EQ(label->getContentSize().height, plain.height + 20);
}

TEST_F(LabelTest, WrapsAtTheDimensionWidth)
{
    // A height of 0 leaves the height to the text; only the width is fixed.
    RefPtr<Label> label = Label::createWithTTF("one two three four five six", FONT, 20, Size(120, 0),
                                               TextHAlignment::CENTER);
    ASSERT_TRUE(label);
    EXPECT_GE(label->getLines().size(), 3u);
    for (const std::string& line : label->getLines()) {
        // Each line is measured by itself, since the wrapped label reports its set width of 120
        // and would not show a line that is too long.
        RefPtr<Label> single = Label::createWithTTF(line, FONT, 20);
        EXPECT_LE(single->getContentSize().width, 120.f) << line;
    }
    EXPECT_FLOAT_EQ(label->getContentSize().width, 120.f);
    label->setDimensions(120, 300);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 300.f);
}

TEST_F(LabelTest, PictureShowsFillOutlineShadowAndGlow)
{
    RefPtr<Label> label = Label::createWithTTF("READY", FONT, 40);
    ASSERT_TRUE(label);
    const Image plain = label->renderImage();
    const Rect fill = boxOf(plain, isFill);
    // Without white pixels here the later comparisons of boxes would mean nothing, so the test
    // stops.
    ASSERT_GT(fill.size.width, 0.f);

    label->enableOutline({255, 0, 0, 255}, 4);
    const Image outlined = label->renderImage();
    const Rect red = boxOf(outlined, [](Color4B c) { return c.a > 200 && c.r > 200 && c.g < 60; });
    const Rect fillInOutline = boxOf(outlined, isFill);
    // An outline of 4 on both sides adds about 8 pixels; asking for more than 4 leaves room for
    // soft edges.
    EXPECT_GT(red.size.width, fillInOutline.size.width + 4);  // the outline reaches round the glyphs
    EXPECT_GT(fillInOutline.size.width, 0.f);

    // Each effect is taken off before the next, so a picture shows one at a time.
    label->disableEffect();
    label->enableShadow({0, 0, 255, 255}, Size(6, -6));  // right and down
    const Image shadowed = label->renderImage();
    const Rect blue = boxOf(shadowed, [](Color4B c) { return c.a > 200 && c.b > 200 && c.r < 60; });
    const Rect textBox = boxOf(shadowed, isFill);
    // The text covers part of its shadow, so the far edges are compared, where the shadow sticks
    // out.
    EXPECT_NEAR(blue.getMaxX() - textBox.getMaxX(), 6, 1);
    EXPECT_NEAR(blue.getMaxY() - textBox.getMaxY(), 6, 1);  // image rows grow downwards
    EXPECT_EQ(label->getImageRect().size.width, label->getContentSize().width + 6);

    label->disableEffect();
    label->enableGlow({0, 255, 0, 255});
    const Image glowing = label->renderImage();
    const Rect halo = boxOf(glowing, isAny);
    const Rect core = boxOf(glowing, isFill);
    // The extra pixel keeps ordinary soft glyph edges, which `isAny` takes and `isFill` does not,
    // from passing as a glow.
    EXPECT_LT(halo.getMinX(), core.getMinX() - 1);
    EXPECT_GT(halo.getMaxX(), core.getMaxX() + 1);
}

TEST_F(LabelTest, AlignsInsideFixedDimensions)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectX, expectY;  // text box centre as a fraction of the picture (y down)
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0.2f, 0.15f},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 0.5f, 0.5f},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 0.8f, 0.85f},
    };
    for (const Case& c : cases) {
        RefPtr<Label> label = Label::createWithTTF("Hi", FONT, 30, Size(300, 200), c.h, c.v);
        ASSERT_TRUE(label);
        const Image image = label->renderImage();
        // The fractions below divide by 300 and 200, so the picture must have exactly the label's
        // set size.
        ASSERT_EQ(image.width, 300);
        ASSERT_EQ(image.height, 200);
        const Rect box = boxOf(image, isFill);
        // The tolerance is still narrow enough to tell the alignments apart: 0.2 allows 0.05 to
        // 0.35, which excludes a centred 0.5.
        EXPECT_NEAR(box.getMidX() / 300, c.expectX, 0.15) << int(c.h);
        EXPECT_NEAR(box.getMidY() / 200, c.expectY, 0.15) << int(c.v);
    }
}

TEST_F(LabelTest, MissingOrBrokenFontGivesNoLabel)
{
    // The real font is read so that its first 12 bytes can be used alone: a correct header whose
    // tables are absent.
    const std::string ttf = readFile(rendertest::renderFixtures() + "/" + FONT);
    struct Case {
        const char* what;
        std::string path;
        const char* fault;
    };
    const Case cases[] = {
        {"missing", "fonts/none.ttf", "fonts/none.ttf: file not found"},
        {"garbage", writeScratch("garbage.ttf", "definitely not a font"), "not a readable TrueType font"},
        {"empty", writeScratch("empty.ttf", ""), "not a readable TrueType font"},
        {"header only", writeScratch("header.ttf", ttf.substr(0, 12)), "not a readable TrueType font"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Label::createWithTTF("text", c.path, 20)) << c.what;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.fault), std::string::npos) << c.what << ": " << log;
    }
    // A label keeps its font when a new one can't be opened.
    RefPtr<Label> label = Label::createWithTTF("text", FONT, 20);
    ASSERT_TRUE(label);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(label->setFont("fonts/none.ttf", 30));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(label->getFontFile(), FONT);
    // Rendering shows that the old font still works, not just that its name was kept.
    EXPECT_FALSE(label->renderImage().rgba.empty());
}
