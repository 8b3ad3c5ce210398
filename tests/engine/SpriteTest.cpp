#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setAssetRoot(rendertest::renderFixtures());
        FileUtils::getInstance()->setSearchPaths({});
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist"));
    }
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }

    static QuadCommand drawn(Sprite& sprite, const AffineTransform& t = AffineTransform::identity())
    {
        RenderQueue queue;
        sprite.draw(queue, t, 0);
        EXPECT_EQ(queue.quads().size(), 1u);
        return queue.quads().empty() ? QuadCommand() : queue.quads()[0];
    }
};

struct Corner {
    float x, y, u, v;
};

::testing::AssertionResult corner(const V2F_C4B_T2F& vert, const Corner& c)
{
    auto close = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (close(vert.pos.x, c.x) && close(vert.pos.y, c.y) && close(vert.u, c.u) && close(vert.v, c.v))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pos (" << vert.pos.x << "," << vert.pos.y << ") uv (" << vert.u << ","
                                         << vert.v << "), expected (" << c.x << "," << c.y << ") (" << c.u << ","
                                         << c.v << ")";
}

} // namespace

TEST_F(SpriteTest, QuadFollowsTrimRotationAndFlips)
{
    // Atlas 128x64. green: 20x10 at (34,0) in a 40x40 original, offset (-6,9):
    // it sits at x 4..24, y 24..34 of the content. stripe: 30x16 stored
    // turned at (56,0), occupying 16x30 atlas pixels.
    const float gl = 34.f / 128, gr = 54.f / 128, gb = 10.f / 64;
    const float sl = 56.f / 128, sr = 72.f / 128, sb = 30.f / 64;
    struct Case {
        const char* frame;
        bool flipX, flipY;
        Corner bl, br, tl, tr;
    };
    const Case cases[] = {
        {"green.png", false, false, {4, 24, gl, gb}, {24, 24, gr, gb}, {4, 34, gl, 0}, {24, 34, gr, 0}},
        {"green.png", true, false, {16, 24, gr, gb}, {36, 24, gl, gb}, {16, 34, gr, 0}, {36, 34, gl, 0}},
        {"green.png", false, true, {4, 6, gl, 0}, {24, 6, gr, 0}, {4, 16, gl, gb}, {24, 16, gr, gb}},
        // Picture top-left is the atlas cell's top-right, and so on round.
        {"stripe.png", false, false, {0, 0, sl, 0}, {30, 0, sl, sb}, {0, 16, sr, 0}, {30, 16, sr, sb}},
        {"stripe.png", true, false, {0, 0, sl, sb}, {30, 0, sl, 0}, {0, 16, sr, sb}, {30, 16, sr, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : ""));
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_TRUE(sprite);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        const QuadCommand q = drawn(*sprite);
        EXPECT_TRUE(corner(q.verts[0], c.bl));
        EXPECT_TRUE(corner(q.verts[1], c.br));
        EXPECT_TRUE(corner(q.verts[2], c.tl));
        EXPECT_TRUE(corner(q.verts[3], c.tr));
    }
}

TEST_F(SpriteTest, ContentSizeIsTheOriginalSizeAndAnchorTheCentre)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setSpriteFrame("stripe.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 16));

    RefPtr<Sprite> whole = Sprite::create("atlas.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getContentSize(), Size(128, 64));
    const QuadCommand q = drawn(*whole, AffineTransform{1, 0, 0, 1, 100, 50});
    EXPECT_TRUE(corner(q.verts[0], {100, 50, 0, 1}));
    EXPECT_TRUE(corner(q.verts[3], {228, 114, 1, 0}));

    whole->setTextureRect(Rect(0, 0, 32, 32));
    EXPECT_EQ(whole->getContentSize(), Size(32, 32));
    EXPECT_TRUE(corner(drawn(*whole).verts[3], {32, 32, 0.25f, 0}));
}

TEST_F(SpriteTest, ColourOpacityBlendAndProgramReachTheQuad)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_TRUE(sprite);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    RefPtr<GLProgramState> state = GLProgramState::create(
        GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(), GLProgram::spriteFragmentShader()));
    sprite->setGLProgramState(state);
    const QuadCommand q = drawn(*sprite);
    for (const V2F_C4B_T2F& v : q.verts) EXPECT_EQ(v.color, (Color4B{128, 64, 0, 128}));
    EXPECT_EQ(q.blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(q.program, state.get());
    EXPECT_EQ(q.texture, sprite->getTexture());
}

TEST_F(SpriteTest, MissingFramesAndFilesGiveNoSprite)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("nothing.png"));
    EXPECT_FALSE(Sprite::create("nothing.png"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no sprite frame named \"nothing.png\""), std::string::npos) << log;
    EXPECT_NE(log.find("nothing.png: file not found"), std::string::npos) << log;

    // An empty sprite draws nothing.
    RefPtr<Sprite> empty = Sprite::create();
    RenderQueue queue;
    empty->draw(queue, AffineTransform::identity(), 0);
    EXPECT_TRUE(queue.quads().empty());
}

// A sprite is passed over off screen exactly when the quad it would draw
// is culled, the trimmed and flipped quad at the cull rectangle's edges
// included; a sprite with children is visited all the same.
TEST_F(SpriteTest, OffScreenIsWhereItsQuadWouldBeCulled)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("green.png");
    ASSERT_TRUE(sprite);
    RenderQueue queue;
    queue.setCullRect(Rect(0, 0, 100, 100));
    int passedOver = 0;
    for (bool flip : {false, true})
        for (float x : {-40.f, -36.f, -35.f, -24.f, -4.f, 75.f, 95.f, 96.f, 100.f})
            for (float y : {-34.f, -33.f, 0.f, 66.f, 76.f, 77.f}) {
                SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y) + (flip ? " flipped" : ""));
                sprite->setFlippedX(flip);
                sprite->setFlippedY(flip);
                const AffineTransform t{1, 0, 0, 1, x, y};
                const size_t before = queue.quads().size();
                sprite->draw(queue, t, 0);
                const bool culled = queue.quads().size() == before;
                EXPECT_EQ(sprite->isOffScreen(queue, t), culled);
                passedOver += culled;
            }
    EXPECT_GT(passedOver, 0);

    RefPtr<Node> parent = Node::create();
    parent->addChild(sprite.get());
    sprite->setPosition(500, 500);
    RefPtr<Sprite> child = Sprite::createWithSpriteFrameName("green.png");
    child->setPosition(-450, -450);  // back on the screen
    sprite->addChild(child.get());
    queue.clear();
    parent->visit(queue, AffineTransform::identity(), 0);
    EXPECT_EQ(queue.quads().size(), 1u);
}

TEST(RenderQueueTest, KeepsUniformValuesAsTheyWereWhenQueued)
{
    RefPtr<GLProgramState> state = GLProgramState::create(
        GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(), GLProgram::spriteFragmentShader()));
    QuadCommand q;
    q.program = state.get();
    RenderQueue queue;
    state->setUniformFloat("blue", 0.8f);
    queue.addQuad(q);
    queue.addQuad(q);  // unchanged: shares the snapshot
    state->setUniformFloat("blue", 1.0f);
    queue.addQuad(q);
    state->setUniformFloat("blue", 0.5f);  // after the last quad: not in this frame

    ASSERT_EQ(queue.quads().size(), 3u);
    EXPECT_EQ(queue.quads()[0].uniforms, queue.quads()[1].uniforms);
    EXPECT_NE(queue.quads()[1].uniforms, queue.quads()[2].uniforms);
    auto blueOf = [&](size_t quad) { return queue.uniformSnapshots()[queue.quads()[quad].uniforms].at(0).f[0]; };
    EXPECT_FLOAT_EQ(blueOf(0), 0.8f);
    EXPECT_FLOAT_EQ(blueOf(2), 1.0f);
}

TEST(RenderQueueTest, CullRectDropsQuadsWhollyOutside)
{
    RenderQueue queue;
    queue.setCullRect(Rect(0, 0, 100, 100));
    auto quadAt = [](float x, float y) {
        QuadCommand q;
        q.verts[0].pos = {x, y};
        q.verts[1].pos = {x + 10, y};
        q.verts[2].pos = {x, y + 10};
        q.verts[3].pos = {x + 10, y + 10};
        return q;
    };
    queue.addQuad(quadAt(50, 50));    // inside
    queue.addQuad(quadAt(95, -5));    // overlapping a corner
    queue.addQuad(quadAt(120, 50));   // right of it
    queue.addQuad(quadAt(50, -20));   // below it
    EXPECT_EQ(queue.quads().size(), 2u);
    queue.clearCullRect();
    queue.addQuad(quadAt(500, 500));
    EXPECT_EQ(queue.quads().size(), 3u);
}
