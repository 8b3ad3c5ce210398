/*
 * Checks sprite drawing by letting sprites add quads to a RenderQueue and inspecting the recorded
 * corners, colours, state and order. The fixture fills the shared frame cache before a test and
 * empties the shared caches after it, so the named frames exist only while one of its tests runs.
 * Early tests compare single quads with numbers worked out by hand from the atlas layout. Later
 * ones build two identical scenes, one with its layer filed by cell, apply the same changes to
 * both and require the same quads, and then count how many children a walk examines.
 */
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

using namespace eng;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file utilities and both caches are singletons that outlive a test, so the paths are
        // set again for each one.
        FileUtils::getInstance()->setAssetRoot(rendertest::renderFixtures());
        FileUtils::getInstance()->setSearchPaths({});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its frames.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist"));
    }
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
    }

    // Draws into a fresh queue with no cull rectangle, so position cannot make the quad disappear.
    // The check is an EXPECT because ASSERT needs a function returning void; an empty queue
    // therefore gives a default quad instead of an out-of-range read. The quad is returned by
    // value since the queue dies here, and its uniforms index means nothing afterwards.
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
    // The tolerance is absolute and serves both positions and texture coordinates. One atlas pixel
    // is 1/128, about 0.0078, so being off by a single pixel still fails.
    auto close = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (close(vert.pos.x, c.x) && close(vert.pos.y, c.y) && close(vert.u, c.u) && close(vert.v, c.v))
        return ::testing::AssertionSuccess();
    // Reports actual and expected values together, since a bare true or false would not show which
    // coordinate is off.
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
    // The stored cell is 16 wide and 30 high, so u runs over 56..72 and v over 0..30, although the
    // picture itself is 30 wide and 16 high.
    const float sl = 56.f / 128, sr = 72.f / 128, sb = 30.f / 64;
    // The corners are listed in the order of the quad's vertices: bottom left, bottom right, top
    // left, top right.
    struct Case {
        const char* frame;
        bool flipX, flipY;
        Corner bl, br, tl, tr;
    };
    // A flip mirrors the trimmed rectangle within the 40x40 content as well as swapping texture
    // coordinates: x 4..24 becomes 40-24..40-4, which is 16..36, and y 24..34 becomes 6..16. For
    // the turned stripe, going right in the picture goes down the atlas, so flipX exchanges the v
    // values and leaves u alone.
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
        // A new sprite for each case keeps the flips of one from carrying over into the next.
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
    // Changing the frame also changes the content size, to the upright 30x16 and not the 16x30 the
    // stripe occupies in the atlas.
    sprite->setSpriteFrame("stripe.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 16));

    RefPtr<Sprite> whole = Sprite::create("atlas.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getContentSize(), Size(128, 64));
    // The transform only shifts by (100, 50), so the far corner is 100+128, 50+64. Texture v is 0
    // at the top of the picture and 1 at the bottom, against the upward y of positions.
    const QuadCommand q = drawn(*whole, AffineTransform{1, 0, 0, 1, 100, 50});
    EXPECT_TRUE(corner(q.verts[0], {100, 50, 0, 1}));
    EXPECT_TRUE(corner(q.verts[3], {228, 114, 1, 0}));

    // The rectangle is in texture pixels counted from the top: its right edge is at u 32/128 =
    // 0.25 and its top edge at v 0. The content size follows it.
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
    // The colour arrives multiplied by the opacity: 255*128/255 is 128, 128*128/255 is 64 after
    // rounding, and alpha is the opacity itself.
    for (const V2F_C4B_T2F& v : q.verts) EXPECT_EQ(v.color, (Color4B{128, 64, 0, 128}));
    EXPECT_EQ(q.blend, BlendFunc::ADDITIVE);
    // Compares identity: the quad must refer to this very state object, not to an equal one.
    EXPECT_EQ(q.program, state.get());
    EXPECT_EQ(q.texture, sprite->getTexture());
}

TEST_F(SpriteTest, MissingFramesAndFilesGiveNoSprite)
{
    ::testing::internal::CaptureStderr();
    // A failed creation yields a null pointer and a message. The messages go to stderr, so the
    // capture has to begin before these calls and end before the text is searched.
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("nothing.png"));
    EXPECT_FALSE(Sprite::create("nothing.png"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no sprite frame named \"nothing.png\""), std::string::npos) << log;
    EXPECT_NE(log.find("nothing.png: file not found"), std::string::npos) << log;

    // An empty sprite draws nothing.
    RefPtr<Sprite> empty = Sprite::create();
    // The fixture's drawn helper cannot be used here, as it expects exactly one quad.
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
    // Counts the culled positions, because agreement alone would also hold if nothing were ever
    // culled.
    int passedOver = 0;
    // The offsets put quad edges on or near the borders of 0..100. Unflipped, the quad covers x
    // 4..24 and y 24..34, so x = -24 brings its right edge to 0, x = 96 its left edge to 100, y =
    // -34 its top to 0 and y = 76 its bottom to 100. Flipped, it covers x 16..36, so x = -36
    // brings the right edge to 0.
    for (bool flip : {false, true})
        for (float x : {-40.f, -36.f, -35.f, -24.f, -4.f, 75.f, 95.f, 96.f, 100.f})
            for (float y : {-34.f, -33.f, 0.f, 66.f, 76.f, 77.f}) {
                SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y) + (flip ? " flipped" : ""));
                sprite->setFlippedX(flip);
                sprite->setFlippedY(flip);
                const AffineTransform t{1, 0, 0, 1, x, y};
                // The queue keeps filling through the loops, so a culled quad shows as an
                // unchanged count.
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
    // Drops the quads gathered above but is expected to keep the cull rectangle. The sprite near
    // (500, 500) lies outside it and its child, moved back by 450, lies inside, so the single quad
    // is the child's; without the rectangle there would be two.
    queue.clear();
    parent->visit(queue, AffineTransform::identity(), 0);
    EXPECT_EQ(queue.quads().size(), 1u);
}

// A quad refers by index to a copy of the uniform values taken when it was queued. Quads queued
// with unchanged values share an index, a change before the next quad starts another copy, and a
// later change must not reach copies already taken.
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
    // Goes through the quad's own index, so it reads the values that quad would be drawn with and
    // not the state's current 0.5.
    auto blueOf = [&](size_t quad) { return queue.uniformSnapshots()[queue.quads()[quad].uniforms].at(0).f[0]; };
    EXPECT_FLOAT_EQ(blueOf(0), 0.8f);
    EXPECT_FLOAT_EQ(blueOf(2), 1.0f);
}

TEST(RenderQueueTest, CullRectDropsQuadsWhollyOutside)
{
    RenderQueue queue;
    queue.setCullRect(Rect(0, 0, 100, 100));
    // Builds a 10x10 quad from its bottom left corner, in the usual vertex order.
    auto quadAt = [](float x, float y) {
        QuadCommand q;
        q.verts[0].pos = {x, y};
        q.verts[1].pos = {x + 10, y};
        q.verts[2].pos = {x, y + 10};
        q.verts[3].pos = {x + 10, y + 10};
        return q;
    };
    queue.addQuad(quadAt(50, 50));    // inside
    // Covers x 95..105 and y -5..5: two corners of the rectangle's border are crossed but part of
    // the quad is inside, so it must stay.
    queue.addQuad(quadAt(95, -5));    // overlapping a corner
    queue.addQuad(quadAt(120, 50));   // right of it
    queue.addQuad(quadAt(50, -20));   // below it
    EXPECT_EQ(queue.quads().size(), 2u);
    // Lifting the rectangle affects later quads only; the two dropped before do not come back,
    // hence three in total.
    queue.clearCullRect();
    queue.addQuad(quadAt(500, 500));
    EXPECT_EQ(queue.quads().size(), 3u);
}

namespace {

// The moves in the steps below are chosen against this size: 59 is a quarter of it, 118 a half,
// 177 three quarters and 240 slightly more than the whole, so some children change cell and others
// do not.
constexpr float CELL = 236.f;
constexpr float REACH = 118.f;

// Counts how often the walk asks it whether it is off screen.
class CountedSprite : public Sprite {
public:
    // The counter belongs to the caller and must outlive the sprite, which only keeps the pointer.
    // It is set here because isOffScreen dereferences it unchecked.
    static RefPtr<CountedSprite> create(int* asked)
    {
        RefPtr<CountedSprite> s(new CountedSprite());
        s->asked_ = asked;
        s->initWithSpriteFrameName("green.png");
        return s;
    }
    // Counts and then passes the question on, so the sprite is culled just as a plain one would
    // be.
    bool isOffScreen(const RenderQueue& queue, const AffineTransform& transform) override
    {
        ++*asked_;
        return Sprite::isOffScreen(queue, transform);
    }

private:
    int* asked_ = nullptr;
};

// A scene with one layer of sprites over a wide area, built alike with the
// layer's children filed or not.
struct World {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> layer = Node::create();
    // Holds references of its own, so index i still names the same sprite after a step has removed
    // it from the layer.
    std::vector<RefPtr<Sprite>> sprites;

    // Equal seeds and counts must give equal worlds, so nothing but the filing may depend on the
    // filed flag; a random draw made for one world only would shift all that follow.
    World(bool filed, unsigned seed, int count)
    {
        if (filed) layer->fileChildrenByCell(CELL, REACH);
        scene->addChild(layer.get());
        std::mt19937 random(seed);
        for (int i = 0; i < count; ++i) {
            RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(i % 3 ? "green.png" : "red.png");
            // Spreads x over -2000..3999 and y over -1000..1999, much wider than the view, so many
            // sprites are off screen. The remainder is converted to int before subtracting, as in
            // the z-order below, where unsigned arithmetic would wrap instead of going negative.
            s->setPosition(float(int(random() % 6000)) - 2000.f, float(int(random() % 3000)) - 1000.f);
            s->setRotation(float(random() % 4) * 30.f);
            s->setFlippedX(random() % 2);
            // Only five z-orders, -2 to 2, are shared by all the sprites, so the order among
            // equals is tested too.
            layer->addChild(s.get(), int(random() % 5) - 2);
            sprites.push_back(s);
        }
    }

    std::vector<QuadCommand> frame(const Rect& view)
    {
        RenderQueue queue;
        queue.setCullRect(view);
        scene->visit(queue, AffineTransform::identity(), 0);
        return queue.quads();
    }
};

// Compares position by position, so a difference in drawing order fails as well. The vertices must
// match byte for byte, without tolerance, because both worlds do the same arithmetic. The size
// check returns early and keeps the indexing in range.
void expectSameQuads(const std::vector<QuadCommand>& filed, const std::vector<QuadCommand>& all)
{
    ASSERT_EQ(filed.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(filed[i].texture, all[i].texture) << "quad " << i;
        EXPECT_EQ(std::memcmp(filed[i].verts, all[i].verts, sizeof all[i].verts), 0) << "quad " << i;
    }
}

// Whatever happens to the children, a filed layer draws the quads the full
// walk draws, in the same order: moves across cells, growing in place,
// children gained and lost, z-orders, frames of another size, removals and
// a scrolled layer.
TEST_F(SpriteTest, AFiledLayerDrawsWhatTheFullWalkDraws)
{
    constexpr int COUNT = 400;
    World filed(true, 7, COUNT), all(false, 7, COUNT);
    const Rect view(0, 0, 1136, 640);
    using Change = std::function<void(World&, int)>;
    // The steps build on one another: each starts from the state the previous ones left, so their
    // order matters. A change gets the whole world and an index, which lets the layer steps act
    // once, at index 0. Scaling by 30 makes 40x40 content 1200 wide, and an anchor of (4, 4)
    // shifts it by 3.5*40 = 140 from the centred place; both go beyond REACH.
    const struct {
        const char* name;
        Change change;
    } steps[] = {
        {"as built", [](World&, int) {}},
        {"moved within and across cells",
         [](World& w, int i) { w.sprites[size_t(i)]->setPosition(w.sprites[size_t(i)]->getPosition() + Vec2(59.f * float(i % 7), -30.f * float(i % 5))); }},
        {"moved across two cells between drawings",
         [](World& w, int i) {
             Sprite& s = *w.sprites[size_t(i)];
             // Two moves with no drawing between them, so the filing must end up with the last
             // position and not an intermediate one.
             s.setPosition(s.getPosition() + Vec2(200.f, 0.f));
             s.setPosition(s.getPosition() + Vec2(0.f, 90.f * float(i % 3)));
         }},
        {"moved away and back between drawings",
         [](World& w, int i) {
             Sprite& s = *w.sprites[size_t(i)];
             const Vec2 there = s.getPosition();
             s.setPosition(there + Vec2(-300.f, 150.f));
             s.setPosition(there);
         }},
        {"moved, then grown, between drawings",
         [](World& w, int i) {
             if (i % 8 != 0) return;
             w.sprites[size_t(i)]->setPosition(w.sprites[size_t(i)]->getPosition() + Vec2(118.f, 0.f));
             // The size returns to normal before the next drawing, so only the move of half a cell
             // should remain visible in the result.
             w.sprites[size_t(i)]->setScale(20.f);
             w.sprites[size_t(i)]->setScale(1.f);
         }},
        {"moved, then taken out and put back, between drawings",
         [](World& w, int i) {
             if (i % 6 != 0) return;
             Sprite& s = *w.sprites[size_t(i)];
             Node* layer = s.getParent();
             if (!layer) return;
             s.setPosition(s.getPosition() + Vec2(0.f, -177.f));
             const RefPtr<Sprite> kept(&s);
             s.removeFromParent();
             // Moved while it has no parent, so it returns at a place that differs both from where
             // it was last drawn and from where it was when taken out.
             s.setPosition(s.getPosition() + Vec2(59.f, 0.f));
             layer->addChild(&s);
         }},
        {"moved, then removed, between drawings",
         [](World& w, int i) {
             if (i % 10 != 3) return;
             w.sprites[size_t(i)]->setPosition(w.sprites[size_t(i)]->getPosition() + Vec2(-240.f, 60.f));
             w.sprites[size_t(i)]->removeFromParent();
         }},
        {"scaled up in place", [](World& w, int i) { if (i % 9 == 0) w.sprites[size_t(i)]->setScale(30.f); }},
        {"scaled back", [](World& w, int i) { if (i % 9 == 0) w.sprites[size_t(i)]->setScale(1.f); }},
        {"anchored at a corner", [](World& w, int i) { if (i % 11 == 0) w.sprites[size_t(i)]->setAnchorPoint(Vec2(4.f, 4.f)); }},
        {"given a child far away",
         [](World& w, int i) {
             if (i % 13 != 0) return;
             RefPtr<Sprite> child = Sprite::createWithSpriteFrameName("red.png");
             // Subtracting the parent's position brings the child of an unturned parent near (500,
             // 300), inside the view, even if the parent is far outside. A parent at (2000, 1000)
             // gives the offset (-1500, -700).
             child->setPosition(Vec2(500.f, 300.f) - w.sprites[size_t(i)]->getPosition());
             w.sprites[size_t(i)]->addChild(child.get());
         }},
        {"children taken away", [](World& w, int i) { w.sprites[size_t(i)]->removeAllChildren(); }},
        {"sized apart from the frame", [](World& w, int i) { if (i % 17 == 0) w.sprites[size_t(i)]->setContentSize(Size(900.f, 900.f)); }},
        {"reordered", [](World& w, int i) { if (i % 4 == 0) w.sprites[size_t(i)]->setLocalZOrder(3 - i % 7); }},
        {"removed", [](World& w, int i) { if (i % 5 == 0) w.sprites[size_t(i)]->removeFromParent(); }},
        {"the layer scrolled", [](World& w, int i) { if (i == 0) w.layer->setPosition(-1400.f, 500.f); }},
        {"the layer scaled and turned", [](World& w, int i) { if (i == 0) { w.layer->setScale(0.5f); w.layer->setRotation(20.f); } }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Both worlds get every change before either is drawn, so the filed layer faces a whole
        // batch of pending changes at once.
        for (int i = 0; i < COUNT; ++i) {
            step.change(filed, i);
            step.change(all, i);
        }
        const std::vector<QuadCommand> shown = all.frame(view);
        // Two empty lists would compare equal, so each step must leave something in view.
        EXPECT_GT(shown.size(), 0u);
        expectSameQuads(filed.frame(view), shown);
    }
}

// A child whose move was still to be filed when its layer's filing was
// dropped and made again is filed afresh: its later moves are followed.
TEST_F(SpriteTest, ALayerFiledAgainFollowsTheMovesOfItsChildren)
{
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> layer = Node::create();
    scene->addChild(layer.get());
    layer->fileChildrenByCell(CELL, REACH);
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("red.png");
    sprite->setPosition(100.f, 300.f);
    layer->addChild(sprite.get());
    // Hides the fixture's helper of the same name within this test and returns the number of quads
    // in the view.
    const auto drawn = [&] {
        RenderQueue queue;
        queue.setCullRect(Rect(0, 0, 1136, 640));
        scene->visit(queue, AffineTransform::identity(), 0);
        return queue.quads().size();
    };
    ASSERT_EQ(drawn(), 1u);
    // There must be no drawing between this move and the refiling, since a drawing would settle
    // the move and the case would be lost.
    sprite->setPosition(5000.f, 5000.f);
    layer->unfileChildren();
    layer->fileChildrenByCell(CELL, REACH);
    EXPECT_EQ(drawn(), 0u);
    // If the sprite were still filed at its far place, this return into view would go unnoticed
    // and the count would stay 0.
    sprite->setPosition(100.f, 300.f);
    EXPECT_EQ(drawn(), 1u);
}

// The walk of a filed layer looks at the children near the view only; the
// full walk looks at every one; without a cull rectangle every child is drawn.
TEST_F(SpriteTest, TheWalkLooksOnlyAtChildrenNearTheView)
{
    int asked = 0;
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> layer = Node::create();
    scene->addChild(layer.get());
    constexpr int FAR = 2000, NEAR = 10;
    for (int i = 0; i < FAR + NEAR; ++i) {
        RefPtr<CountedSprite> s = CountedSprite::create(&asked);
        // The near sprites stand at x 0..900, y 300, inside the view; the first one's quad spans x
        // -16..4 and so still overlaps the edge. The far ones start at x 3070, y 5000.
        s->setPosition(i < NEAR ? Vec2(100.f * float(i), 300.f) : Vec2(3000.f + 7.f * float(i), 5000.f));
        layer->addChild(s.get());
    }
    const auto walk = [&](bool culled) {
        // Reset on each call, so the count covers a single walk.
        asked = 0;
        RenderQueue queue;
        if (culled) queue.setCullRect(Rect(0, 0, 1136, 640));
        scene->visit(queue, AffineTransform::identity(), 0);
        return queue.quads().size();
    };
    EXPECT_EQ(walk(true), size_t(NEAR));
    EXPECT_EQ(asked, FAR + NEAR);
    // Filing begins after the children were added, so those already present must be filed too.
    layer->fileChildrenByCell(CELL, REACH);
    EXPECT_EQ(walk(true), size_t(NEAR));
    EXPECT_EQ(asked, NEAR);
    EXPECT_EQ(walk(false), size_t(FAR + NEAR));
}

} // namespace
