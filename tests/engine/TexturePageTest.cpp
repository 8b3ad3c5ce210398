/*
 * Checks that small pictures packed into shared page textures draw like separate ones, never
 * overlap, give their places back when released, and let mixed content go out in one draw call.
 * Most tests add pictures through TexturePage and compare their draw textures: a packed picture
 * reports its page, an unpacked one reports itself. Positions inside a page are worked out from
 * texture coordinates. A place lasts as long as references to its picture do, so the tests hold or
 * drop RefPtrs deliberately to fill and free space.
 */
#include "engine/io/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

using namespace eng;
using rendertest::GLTest;

namespace {

const Rect VIEW(0, 0, GLTest::SIZE, GLTest::SIZE);

// A picture's rectangle in its draw texture, border included, in pixels.
struct Placed {
    Texture2D* page;
    // Half-open ranges: x1 and y1 lie one past the last pixel, so neighbours that touch have equal
    // values there.
    int x0, y0, x1, y1;
};

// Recovers the place from the texture coordinate of the picture's own corner, then widens it by
// the border on all four sides. In a page 1024 pixels wide, a coordinate of 0.25 puts the picture
// at x 256 and its place at 256 - BORDER.
Placed placed(Texture2D& picture)
{
    Texture2D* page = picture.getDrawTexture();
    const Vec2 origin = picture.texCoord(0.f, 0.f);
    // Rounded, not truncated: the float product may come out just under the whole number, which
    // would shift the place by a pixel.
    const int x = int(std::lround(origin.x * float(page->getPixelsWide())));
    const int y = int(std::lround(origin.y * float(page->getPixelsHigh())));
    const int b = TexturePage::BORDER;
    return {page, x - b, y - b, x + picture.getPixelsWide() + b, y + picture.getPixelsHigh() + b};
}

// Every picture inside its page and none overlapping another of the same page.
::testing::AssertionResult apartAndInside(const std::vector<RefPtr<Texture2D>>& pictures)
{
    // Coordinates can be compared only within one page, so places are grouped by it.
    std::map<Texture2D*, std::vector<Placed>> byPage;
    for (const RefPtr<Texture2D>& p : pictures) {
        const Placed r = placed(*p);
        if (r.page == p.get()) return ::testing::AssertionFailure() << "a small picture is not in a page";
        if (r.x0 < 0 || r.y0 < 0 || r.x1 > r.page->getPixelsWide() || r.y1 > r.page->getPixelsHigh())
            return ::testing::AssertionFailure() << "a picture at " << r.x0 << "," << r.y0 << " leaves its page";
        // Comparing with the places already recorded covers each pair once. The strict comparisons
        // let places share an edge: one ending at x 14 and another starting at 14 do not overlap.
        for (const Placed& o : byPage[r.page])
            if (r.x0 < o.x1 && o.x0 < r.x1 && r.y0 < o.y1 && o.y0 < r.y1)
                return ::testing::AssertionFailure() << "pictures at " << r.x0 << "," << r.y0 << " and " << o.x0
                                                     << "," << o.y0 << " overlap";
        byPage[r.page].push_back(r);
    }
    return ::testing::AssertionSuccess();
}

Image solid(int w, int h, Color4B c)
{
    return rendertest::solidImage(w, h, c);
}

class TexturePageTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // renderer would be created even though the test is being skipped.
        if (IsSkipped()) return;
        FileUtils::getInstance()->setAssetRoot(rendertest::renderFixtures());
        FileUtils::getInstance()->setSearchPaths({});
        renderer = GLRenderer::create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        // The renderer and cached textures are released before the base fixture is torn down, the
        // reverse of the order in SetUp.
        renderer.reset();
        TextureCache::getInstance()->removeAllTextures();
        GLTest::TearDown();
    }

    // The frame with only this picture drawn, scaled and off the pixel grid.
    Image drawAlone(Texture2D* picture)
    {
        // The fractional position and scale and the slight rotation make samples fall between
        // texels, so edge filtering matters. A 7 x 5 picture grows to about 166 x 118 pixels.
        RefPtr<Sprite> sprite = Sprite::createWithTexture(picture);
        sprite->setPosition(101.3f, 97.6f);
        sprite->setScale(23.7f);
        sprite->setRotation(9.f);
        RenderQueue queue;
        sprite->draw(queue, sprite->getNodeToParentTransform(), 0);
        renderer->drawQueue(queue, VIEW);
        return renderer->readPixels();
    }

    std::unique_ptr<GLRenderer> renderer;
};

} // namespace

// Neighbours of another colour sit right beside the picture in the page;
// filtering at its edges must read its own edge pixels, as from a texture
// of its own.
TEST_F(TexturePageTest, APictureInAPageDrawsAsOneOfItsOwn)
{
    Image picture = solid(7, 5, {255, 255, 255, 255});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            uint8_t* p = &picture.rgba[size_t(y * 7 + x) * 4];
            // The rules add up where edges meet: the top-left pixel loses green and blue here and
            // red below, so it ends up opaque black.
            if (x == 0) p[1] = p[2] = 0;                // red left edge
            if (x == 6) p[0] = p[1] = 0;                // blue right edge
            if (y == 0) p[0] = p[2] = 0;                // green top edge
            if (y == 4) p[2] = 0, p[3] = 128;           // half yellow bottom edge
        }
    std::vector<RefPtr<Texture2D>> around;
    // Magenta appears nowhere in the test picture, so any colour leaking in from a neighbour
    // changes the result. Pictures are added both before and after it to surround its place.
    for (int i = 0; i < 3; ++i) around.push_back(TexturePage::addPicture(solid(7, 5, {255, 0, 255, 255})));
    RefPtr<Texture2D> packed = TexturePage::addPicture(picture);
    for (int i = 0; i < 3; ++i) around.push_back(TexturePage::addPicture(solid(9, 40, {255, 0, 255, 255})));
    RefPtr<Texture2D> own = Texture2D::createWithImage(picture);
    ASSERT_TRUE(packed && own);
    ASSERT_NE(packed->getDrawTexture(), packed.get());
    // Neighbours in another page could not leak into this picture, and the comparison would then
    // prove nothing.
    for (const RefPtr<Texture2D>& n : around) ASSERT_EQ(n->getDrawTexture(), packed->getDrawTexture());
    EXPECT_EQ(packed->getPixelsWide(), 7);
    EXPECT_EQ(packed->getPixelsHigh(), 5);

    const Image expected = drawAlone(own);
    const Image actual = drawAlone(packed);
    ASSERT_EQ(actual.rgba.size(), expected.rgba.size());
    int worst = 0, drawn = 0;
    for (size_t i = 0; i < actual.rgba.size(); ++i) {
        worst = std::max(worst, std::abs(int(actual.rgba[i]) - int(expected.rgba[i])));
        // Counts colour bytes, not pixels, and leaves out every fourth byte because alpha alone
        // doesn't show that something was drawn. Without this count two blank frames would pass as
        // equal.
        drawn += expected.rgba[i] != 0 && i % 4 != 3;
    }
    EXPECT_GT(drawn, 10000);  // the picture covers much of the view
    // One step of difference is allowed for rounding, since the two pictures are sampled through
    // different texture coordinates.
    EXPECT_LE(worst, 1);
}

TEST_F(TexturePageTest, PlacesNeverOverlapAndFreedOnesAreReused)
{
    // The fixed seed gives the same sequence of sizes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    auto any = [&](int most) { return 1 + int(random() % unsigned(most)); };
    std::vector<RefPtr<Texture2D>> pictures;
    for (int i = 0; i < 400; ++i) pictures.push_back(TexturePage::addPicture(solid(any(200), any(120), {9, 9, 9, 9})));
    EXPECT_TRUE(apartAndInside(pictures));
    // The new picture is added before the assignment releases the old one, so it can't take the
    // place it replaces, only those freed in earlier rounds.
    for (size_t i = 0; i < pictures.size(); i += 2) pictures[i] = TexturePage::addPicture(solid(any(300), any(60), {1, 2, 3, 4}));
    EXPECT_TRUE(apartAndInside(pictures));

    // A gap left between two pictures takes one as wide, not one a pixel wider.
    pictures.clear();
    RefPtr<Texture2D> a = TexturePage::addPicture(solid(10, 12, {1, 1, 1, 1}));
    RefPtr<Texture2D> b = TexturePage::addPicture(solid(10, 12, {1, 1, 1, 1}));
    RefPtr<Texture2D> c = TexturePage::addPicture(solid(10, 12, {1, 1, 1, 1}));
    // Must be noted before b is released, as the place is read from the living picture.
    const Placed gap = placed(*b);
    // Having c start exactly where b ends makes the gap just as wide as b's place; otherwise the
    // wider picture could fit as well.
    ASSERT_EQ(placed(*c).x0, gap.x1);
    b.reset();
    RefPtr<Texture2D> wider = TexturePage::addPicture(solid(11, 12, {1, 1, 1, 1}));
    EXPECT_TRUE(apartAndInside({a, c, wider}));
    RefPtr<Texture2D> same = TexturePage::addPicture(solid(10, 12, {1, 1, 1, 1}));
    EXPECT_EQ(placed(*same).x0, gap.x0);
    EXPECT_EQ(placed(*same).y0, gap.y0);

    // A label whose text keeps changing takes its place again and again:
    // never a page of its own beside the one it started in.
    pictures.clear();
    // Keeps its page alive through the loop and serves as the page to compare with.
    RefPtr<Texture2D> kept = TexturePage::addPicture(solid(40, 40, {0, 0, 0, 0}));
    for (int i = 0; i < 3000; ++i) {
        // Sizes run from 61 x 29 to 120 x 32. Each text is released at the end of its round, so
        // only one exists at a time and its space must be usable again.
        RefPtr<Texture2D> text = TexturePage::addPicture(solid(60 + any(60), 28 + any(4), {5, 5, 5, 5}));
        ASSERT_EQ(text->getDrawTexture(), kept->getDrawTexture()) << "after " << i << " changes";
    }
}

TEST_F(TexturePageTest, LargePicturesAndHeadlessOnesHaveTexturesOfTheirOwn)
{
    // With its border, at most a page's side (the drivers here allow whole pages).
    const int most = TexturePage::SIDE - 2 * TexturePage::BORDER;
    RefPtr<Texture2D> wide = TexturePage::addPicture(solid(most + 1, 4, {1, 1, 1, 1}));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->getDrawTexture(), wide.get());
    // With a texture of its own, coordinates span the whole picture: the full width maps to 1 and
    // row 2 of 4 to 0.5.
    EXPECT_EQ(wide->texCoord(float(most + 1), 2.f), Vec2(1.f, 0.5f));
    RefPtr<Texture2D> fits = TexturePage::addPicture(solid(4, most, {1, 1, 1, 1}));
    EXPECT_NE(fits->getDrawTexture(), fits.get());

    // Leaves the thread with no current GL context, so from here on even an 8 x 8 picture can't go
    // into a page.
    SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    RefPtr<Texture2D> headless = TexturePage::addPicture(solid(8, 8, {1, 1, 1, 1}));
    ASSERT_TRUE(headless);
    EXPECT_EQ(headless->getDrawTexture(), headless.get());
    EXPECT_EQ(headless->getName(), 0u);
    ::testing::internal::CaptureStderr();
    // A 3 x 3 picture needs 36 bytes of pixels but has none, so it is refused with an error.
    EXPECT_FALSE(TexturePage::addPicture(Image{3, 3, {}}));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a picture"), std::string::npos);
}

// Labels and cached pictures in turn, as an interface draws them: one call.
TEST_F(TexturePageTest, InterleavedLabelsAndPicturesAreOneDrawCall)
{
    Director* director = Director::getInstance();
    director->setFrameSize(Size(GLTest::SIZE, GLTest::SIZE));
    director->setDesignResolutionSize(GLTest::SIZE, GLTest::SIZE);
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < 4; ++i) {
        // The sprite goes through the texture cache while the label makes its picture from text,
        // so both routes must end in the same page.
        RefPtr<Sprite> picture = Sprite::create("atlas.png");
        ASSERT_TRUE(picture);
        picture->setScale(0.25f);
        picture->setPosition(40.f, 30.f + 60.f * float(i));
        scene->addChild(picture);
        RefPtr<Label> label = Label::createWithTTF("label " + std::to_string(i), "fonts/DejaVuSansMono-Bold.ttf", 18);
        ASSERT_TRUE(label);
        label->enableOutline({0, 0, 0, 255}, 2);
        label->setPosition(160.f, 30.f + 60.f * float(i));
        scene->addChild(label);
    }
    renderer->drawScene(*scene);
    // Four pictures and four labels: an outlined label is one quad, not one for each letter or a
    // separate one for the outline.
    EXPECT_EQ(renderer->getQuadCount(), 8);
    // One call can use only one page here, so a picture or label placed elsewhere would split the
    // batch.
    EXPECT_EQ(renderer->getDrawCallCount(), 1);

    // A label's new text is drawn in the same page.
    auto* label = static_cast<Label*>(scene->getChildren()[1].get());
    label->setString("a longer text than before");
    renderer->drawScene(*scene);
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
}
