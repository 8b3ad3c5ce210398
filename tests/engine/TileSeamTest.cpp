#include "engine/render/GLRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TileMapNode.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace eng;
using rendertest::GLTest;
using rendertest::pixelAt;

namespace {

constexpr int TILE = 16;
const Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

// A 3 x 3 tileset picture packed edge to edge, as tilesets usually are:
// gid 5 (the centre) is plain red, gid 1 has one-pixel red and green
// stripes, every other tile is blue and bleeds into its neighbours unless
// the drawing keeps them apart.
Image tilesetPicture()
{
    Image image = rendertest::solidImage(3 * TILE, 3 * TILE, BLUE);
    auto put = [&](int x, int y, Color4B c) {
        uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            put(TILE + x, TILE + y, RED);
            put(x, y, x % 2 ? GREEN : RED);
        }
    }
    return image;
}

// A 40 x 40 map of one tile, larger than the view at every scale tried.
std::string mapOf(uint32_t gid)
{
    const std::string name = "seam_" + std::to_string(gid);
    std::string error;
    EXPECT_TRUE(ImageCodec::savePng(tilesetPicture(), (rendertest::scratchDir() / "seam.png").string(), error)) << error;
    std::ostringstream tmx;
    tmx << R"(<map width="40" height="40" tilewidth="16" tileheight="16">)"
        << R"(<tileset firstgid="1" tilewidth="16" tileheight="16" tilecount="9" columns="3">)"
        << R"(<image source="seam.png" width="48" height="48"/></tileset>)"
        << R"(<layer name="Ground" width="40" height="40"><data encoding="csv">)";
    for (int i = 0; i < 40 * 40; ++i) tmx << (i ? "," : "") << gid;
    tmx << "</data></layer></map>";
    return rendertest::writeScratch(name + ".tmx", tmx.str());
}

class TileSeamTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        if (IsSkipped()) return;
        renderer = GLRenderer::create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        renderer.reset();
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->setFrameSize(Size(1136, 640));
        Director::getInstance()->setDesignResolutionSize(1136, 640);
        GLTest::TearDown();
    }

    // The map's layer drawn with its origin at `origin` (design points) into
    // the view, `scale` frame pixels per design point (fixed width).
    Image draw(TileMapNode& map, float scale, Vec2 origin)
    {
        Director* director = Director::getInstance();
        director->setFrameSize(Size(GLTest::SIZE, GLTest::SIZE));
        director->setDesignResolutionSize(float(GLTest::SIZE) / scale, float(GLTest::SIZE) / scale);
        AffineTransform at;
        at.tx = origin.x;
        at.ty = origin.y;
        RenderQueue queue;
        map.getLayer("Ground")->draw(queue, at, 0);
        renderer->drawQueue(queue, Rect(director->getVisibleOrigin(), director->getVisibleSize()));
        return renderer->readPixels();
    }

    std::unique_ptr<GLRenderer> renderer;
};

struct View {
    float scale;
    Vec2 origin;
};

// Window sizes from 800 to 1920 pixels wide, still and scrolled to points
// that lie between frame pixels.
const View VIEWS[] = {
    {800.f / 1136.f, {0, 0}},      {800.f / 1136.f, {-37.3f, -41.7f}}, {1.f, {-29.5f, -29.5f}},
    {1.f, {-100.25f, -7.75f}},     {1600.f / 1136.f, {-3.1f, -77.9f}}, {1920.f / 1136.f, {-59.5f, -12.4f}},
    {0.5f, {-5.5f, -5.5f}},
};

} // namespace

TEST_F(TileSeamTest, OneKindOfTileCoversTheViewWithoutASeamAtAnyScaleAndScroll)
{
    RefPtr<TileMapNode> map = TileMapNode::create(mapOf(5));
    ASSERT_TRUE(map);
    for (const View& v : VIEWS) {
        const Image frame = draw(*map, v.scale, v.origin);
        ASSERT_EQ(frame.width, GLTest::SIZE);
        int seams = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (rendertest::near(pixelAt(frame, x, y), RED)) continue;
                if (!seams++) firstX = x, firstY = y;
            }
        }
        EXPECT_EQ(seams, 0) << "scale " << v.scale << " at (" << v.origin.x << ", " << v.origin.y
                            << "): first off-colour pixel at (" << firstX << ", " << firstY << ")";
    }
}

TEST_F(TileSeamTest, AtScaleOneAScrolledMapDrawsItsPicturePixelForPixel)
{
    RefPtr<TileMapNode> map = TileMapNode::create(mapOf(1));
    ASSERT_TRUE(map);
    for (Vec2 origin : {Vec2(0, 0), Vec2(-20.5f, -10.5f), Vec2(-7.3f, -0.6f)}) {
        const Image frame = draw(*map, 1.f, origin);
        int blended = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const Color4B p = pixelAt(frame, x, y);
                blended += !(p.r == 255 && p.g == 0) && !(p.r == 0 && p.g == 255);
            }
        }
        EXPECT_EQ(blended, 0) << "at (" << origin.x << ", " << origin.y << ")";
    }
}
