/*
 * Draws sprites and colour quads into a hidden GL window and checks the pixels read back and the
 * number of draw calls. In the fixture's tests sprites put their quads into a RenderQueue,
 * GLRenderer draws the queue for a visible rectangle, and the checks look at readPixels or at the
 * renderer's counters. The renderer is made once a context is current and has to go, with frames
 * and textures, while it still is. The shader test at the end stands apart: it opens a context of
 * each kind for itself. Where no context can be made, the tests are skipped.
 */
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCipher.h"
#include "engine/render/TexturePage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace eng;
using rendertest::GLTest;
using rendertest::near;
using rendertest::pixelAt;

namespace {

// As large as the window, so with this rectangle one design unit is one pixel and positions can be
// read straight off the frame.
const Rect VIEW(0, 0, GLTest::SIZE, GLTest::SIZE);
const Color4B RED{255, 0, 0, 255}, BLACK{0, 0, 0, 255}, WHITE{255, 255, 255, 255}, CYAN{0, 255, 255, 255};

class RendererTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // A skip in the base class only returns from the base SetUp. Without this line the rest
        // would go on to make a renderer with no context.
        if (IsSkipped()) return;
        FileUtils::getInstance()->setAssetRoot(rendertest::renderFixtures());
        // No search paths, so file names such as "atlas2.plist" are looked up in the fixtures
        // folder itself.
        FileUtils::getInstance()->setSearchPaths({});
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist"));
        renderer = GLRenderer::create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        // GL objects have to be deleted while their context is current, so the base TearDown,
        // which makes none current, comes last. This also runs after a skipped set-up, where the
        // renderer is still null and reset does nothing.
        renderer.reset();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        GLTest::TearDown();
    }

    static RefPtr<Sprite> frameAt(const char* frame, float x, float y)
    {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
        EXPECT_TRUE(s);
        s->setPosition(x, y);
        return s;
    }
    // Queues a sprite without a scene: it has no parent, so its own node-to-parent transform
    // places it directly in the view.
    static void queueSprite(RenderQueue& queue, Sprite& s)
    {
        s.draw(queue, s.getNodeToParentTransform(), 0);
    }
    // Pixel at design point (x, y) of the 256x256 view.
    Color4B pixel(const Image& frame, int x, int y) const { return pixelAt(frame, x, GLTest::SIZE - 1 - y); }

    std::unique_ptr<GLRenderer> renderer;
};

// A quad with no picture or program set, just corners and colour. The corners go row by row, lower
// left, lower right, upper left, upper right, and not round the edge; another order would twist
// the quad.
QuadCommand colourQuad(float x, float y, float w, float h, Color4B c)
{
    QuadCommand q;
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    for (int i = 0; i < 4; ++i) {
        q.verts[i].pos = corners[i];
        q.verts[i].color = c;
    }
    return q;
}

// Builds a fixture's fragment shader with the standard sprite vertex shader. A file that can't be
// read is recorded as a failure and compiled as empty source, as a function returning a value
// can't use ASSERT.
RefPtr<GLProgram> fixtureProgram(const char* fragmentFile)
{
    std::optional<std::string> source = FileUtils::getInstance()->getContents(fragmentFile);
    EXPECT_TRUE(source) << fragmentFile;
    return GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(), source.value_or(""));
}

// Cyan by the uniform u_tint.
RefPtr<GLProgram> tintProgram()
{
    return fixtureProgram("Shaders/Tint.fsh");
}

// Cyan by each quad's value.
RefPtr<GLProgram> valueTintProgram()
{
    return fixtureProgram("Shaders/ValueTint.fsh");
}

} // namespace

TEST_F(RendererTest, FiveHundredSpritesOfOneAtlasAreOneDrawCall)
{
    Director* director = Director::getInstance();
    // Frame and design size are the same, so the scene is drawn at one pixel per design unit, like
    // the queues drawn with VIEW.
    director->setFrameSize(Size(GLTest::SIZE, GLTest::SIZE));
    director->setDesignResolutionSize(GLTest::SIZE, GLTest::SIZE);
    RefPtr<Scene> scene = Scene::create();
    const char* names[] = {"red.png", "green.png", "stripe.png", "white.png"};
    // Neighbours use different frames, so only their common atlas lets them share a call. The grid
    // has 25 columns and 20 rows, with positions from 0 to 240 across and 0 to 228 up, so the
    // centre of each sprite lies in the view.
    for (int i = 0; i < 500; ++i) scene->addChild(frameAt(names[i % 4], float(i % 25) * 10, float(i / 25) * 12));
    renderer->drawScene(*scene);
    // The quad count shows that the single draw call below really carries all the sprites, and not
    // that some were dropped.
    EXPECT_EQ(renderer->getQuadCount(), 500);
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
}

TEST_F(RendererTest, DrawCallsSplitWhereTextureBlendOrProgramChange)
{
    // Made straight from pictures and not through the cache, so that the two have GL textures of
    // their own and switching between them costs a call.
    RefPtr<Texture2D> a = Texture2D::createWithImage(rendertest::solidImage(4, 4, RED));
    RefPtr<Texture2D> b = Texture2D::createWithImage(rendertest::solidImage(4, 4, WHITE));
    // Each state gets a program compiled for it alone, so going from one to the other changes the
    // program too.
    RefPtr<GLProgramState> own1 = GLProgramState::create(tintProgram());
    RefPtr<GLProgramState> own2 = GLProgramState::create(tintProgram());
    // The queue points at the states it draws with: they live past the drawing.
    RefPtr<GLProgramState> shared = GLProgramState::create(valueTintProgram());
    ASSERT_TRUE(own1 && own2);
    // A sprite passed on straight from this helper is gone when its statement ends, before the
    // queue is drawn. What the queue keeps of a sprite therefore can't depend on the sprite
    // itself.
    auto textured = [](Texture2D* t) {
        RefPtr<Sprite> s = Sprite::createWithTexture(t);
        s->setPosition(20, 20);
        return s;
    };
    struct Case {
        const char* what;
        std::function<void(RenderQueue&)> fill;
        int drawCalls;
    };
    // Quads join one call only while they follow each other with the same drawing state, since
    // reordering would change what lies on top. The last case is about size: 20000 quads have
    // 80000 vertices, while 16-bit indices tell 65536 apart, enough for 16384 quads, so a second
    // call is needed.
    const Case cases[] = {
        {"alternating textures",
         [&](RenderQueue& q) { for (int i = 0; i < 10; ++i) queueSprite(q, *textured(i % 2 ? b : a)); }, 10},
        {"two runs of textures",
         [&](RenderQueue& q) { for (int i = 0; i < 10; ++i) queueSprite(q, *textured(i < 5 ? a : b)); }, 2},
        {"alternating blend",
         [&](RenderQueue& q) {
             for (int i = 0; i < 6; ++i) {
                 RefPtr<Sprite> s = textured(a);
                 s->setBlendFunc(i % 2 ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED);
                 queueSprite(q, *s);
             }
         }, 6},
        {"colour quad between sprites",
         [&](RenderQueue& q) {
             // The two colour quads share a call, whatever their colours. The second sprite has
             // the first one's texture but can't join it across them, which makes three.
             queueSprite(q, *textured(a));
             q.addQuad(colourQuad(0, 0, 10, 10, RED));
             q.addQuad(colourQuad(10, 0, 10, 10, WHITE));
             queueSprite(q, *textured(a));
         }, 3},
        {"a program state per sprite",
         [&](RenderQueue& q) {
             // The third sprite returns to the first one's state, but the other lies in between,
             // so it needs a call of its own.
             for (GLProgramState* st : {own1.get(), own2.get(), own1.get()}) {
                 RefPtr<Sprite> s = textured(a);
                 s->setGLProgramState(st);
                 queueSprite(q, *s);
             }
         }, 3},
        {"one program state, a value of each sprite's own",
         [&](RenderQueue& q) {
             // The value travels with the quad and is no uniform of the program, so three
             // different values still fit in one call.
             for (float value : {1.f, 0.f, 0.5f}) {
                 RefPtr<Sprite> s = textured(a);
                 s->setGLProgramState(shared);
                 s->setProgramValue(value);
                 queueSprite(q, *s);
             }
         }, 1},
        {"one program state, uniform changed in between",
         [&](RenderQueue& q) {
             // Setting the same value again does not split: the first two sprites share a call and
             // only the change to 0 starts another.
             for (float tint : {1.f, 1.f, 0.f}) {
                 own1->setUniformFloat("u_tint", tint);
                 RefPtr<Sprite> s = textured(a);
                 s->setGLProgramState(own1);
                 queueSprite(q, *s);
             }
         }, 2},
        {"more quads than 16-bit indices reach",
         [&](RenderQueue& q) { for (int i = 0; i < 20000; ++i) q.addQuad(colourQuad(0, 0, 1, 1, RED)); }, 2},
    };
    for (const Case& c : cases) {
        RenderQueue queue;
        c.fill(queue);
        // The count read below is that of this one drawing, so calls of earlier cases don't add
        // up.
        renderer->drawQueue(queue, VIEW);
        EXPECT_EQ(renderer->getDrawCallCount(), c.drawCalls) << c.what;
    }
}

TEST_F(RendererTest, DrawsSpritesAndColourQuadsWherePlaced)
{
    RenderQueue queue;
    // Queued first, so it lies below the red sprite. It covers the left half of the view only; the
    // right half stays at the black background.
    queue.addQuad(colourQuad(0, 0, 128, 256, {0, 0, 255, 255}));
    RefPtr<Sprite> red = frameAt("red.png", 64, 64);  // 48..80
    queueSprite(queue, *red);
    RefPtr<Sprite> faded = frameAt("red.png", 192, 192);
    faded->setOpacity(128);
    queueSprite(queue, *faded);
    renderer->drawQueue(queue, VIEW);
    const Image frame = renderer->readPixels();
    ASSERT_EQ(frame.width, GLTest::SIZE);
    // pixel() counts y upward like the design space and turns it into the picture's row from the
    // top: y 64 reads row 191.
    EXPECT_TRUE(near(pixel(frame, 64, 64), RED));
    // Still on the blue quad, but left of the sprite's edge at 48.
    EXPECT_TRUE(near(pixel(frame, 40, 64), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(frame, 200, 64), BLACK));
    EXPECT_TRUE(near(pixel(frame, 192, 192), {128, 0, 0, 255}));  // premultiplied half red over black
}

// A picture released from the cache draws as before once drawn again, in a
// page or with a texture of its own; pictures of other folders keep theirs.
TEST_F(RendererTest, ReleasedPicturesReadTheirPixelsAgainWhenNextDrawn)
{
    const TextureKey key{1, 2, 3, 4};
    TextureCache* cache = TextureCache::getInstance();
    // The cache deciphers with its own key, so it needs the one the files below are enciphered
    // with.
    cache->setTextureKey(key[0], key[1], key[2], key[3]);
    const std::string dir = rendertest::scratchDir().string();
    std::filesystem::create_directories(dir + "/menu");
    std::filesystem::create_directories(dir + "/level");
    const Color4B GREEN{0, 255, 0, 255};
    struct Row {
        const char* what;
        std::string file;
        // Also decides which way the texture is expected to be held, in the check of
        // getDrawTexture below.
        int width;  // above a page's side: a texture of its own
        std::string releasedFolder;
        bool released;
    };
    const Row rows[] = {
        {"picture in a page", dir + "/menu/small.qtex", 40, dir + "/menu/", true},
        {"picture of its own", dir + "/menu/wide.qtex", TexturePage::SIDE + 40, dir + "/menu/", true},
        {"another folder's picture", dir + "/level/small.qtex", 40, dir + "/menu/", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // With the cache emptied for each row, releaseTextures can only count this row's picture,
        // so 1 and 0 are exact.
        cache->removeAllTextures();
        std::ofstream(row.file, std::ios::binary) << TextureCipher::encode(rendertest::solidImage(row.width, 40, GREEN), key);
        RefPtr<Texture2D> texture = cache->addImage(row.file);
        ASSERT_TRUE(texture);
        // A picture with a texture of its own is its own draw texture; one in a page draws from
        // the page instead.
        EXPECT_EQ(texture->getDrawTexture() == texture.get(), row.width > TexturePage::SIDE);
        RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
        // Either width comes out 64 units wide around the view's centre, where the pixel is read.
        sprite->setScale(64.f / float(row.width));
        sprite->setPosition(128, 128);
        // Queues the sprite afresh on each call, because drawing it again is what brings a
        // released picture's pixels back.
        auto drawn = [&] {
            RenderQueue queue;
            queueSprite(queue, *sprite);
            renderer->drawQueue(queue, VIEW);
            return pixel(renderer->readPixels(), 128, 128);
        };
        EXPECT_TRUE(near(drawn(), GREEN));

        // In the third row the folder released is not the one the picture lies in, so nothing is
        // released.
        EXPECT_EQ(cache->releaseTextures(row.releasedFolder), row.released ? 1 : 0);
        EXPECT_EQ(texture->isReleased(), row.released);
        if (row.released) {
            EXPECT_EQ(texture->getName(), 0u);
        }
        // Releasing gives up the pixels, not the entry: the cache still has the same object, and
        // sprites that hold it need no change.
        EXPECT_EQ(cache->getTextureForKey(row.file), texture.get());
        EXPECT_TRUE(near(drawn(), GREEN));
        // Drawing alone has brought the picture back, with no call to the cache in between. The
        // row that was never released passes as well.
        EXPECT_FALSE(texture->isReleased());
        EXPECT_NE(texture->getName(), 0u);
    }
    // The cache is shared by the tests that follow, so the key set above is taken back.
    cache->setTextureKey(0, 0, 0, 0);
}

// A released picture whose file has gone since: one error naming the file,
// then it draws nothing and is not read again.
TEST_F(RendererTest, AReleasedPictureWhoseFileHasGoneDrawsNothing)
{
    // Works on a copy in the scratch folder, as the file gets deleted below and the fixture has to
    // stay.
    const std::string file = rendertest::writeScratch("gone.png", rendertest::readFile(rendertest::renderFixtures() + "/atlas.png"));
    RefPtr<Sprite> sprite = Sprite::createWithTexture(TextureCache::getInstance()->addImage(file));
    ASSERT_TRUE(sprite);
    sprite->setPosition(128, 128);
    // Just the copy is counted: set-up emptied the cache, and the atlas it then loaded lies in the
    // fixtures folder.
    EXPECT_EQ(TextureCache::getInstance()->releaseTextures(rendertest::scratchDir().string() + "/"), 1);
    std::filesystem::remove(file);
    ::testing::internal::CaptureStderr();
    // The first drawing tries the file and fails; the second shows that it is not tried again.
    for (int i = 0; i < 2; ++i) {
        RenderQueue queue;
        queueSprite(queue, *sprite);
        renderer->drawQueue(queue, VIEW);
        EXPECT_TRUE(near(pixel(renderer->readPixels(), 128, 128), BLACK));
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("gone.png"), std::string::npos) << log;
    // First and last occurrence being the same means the name is logged exactly once over both
    // drawings.
    EXPECT_EQ(log.find("gone.png"), log.rfind("gone.png")) << log;
    EXPECT_EQ(sprite->getTexture()->getName(), 0u);
}

TEST_F(RendererTest, ClippedQuadsAreCutToTheirRectangle)
{
    // A red quad over the whole view, cut to (64..192, 96..160) within an
    // outer clip of (0..160, 0..256); then a blue one, not cut.
    RenderQueue queue;
    queue.pushClipRect(Rect(0, 0, 160, 256));
    // A nested clip only narrows the one around it: 64..192 within 0..160 leaves 64..160 across,
    // and 96..160 up stays whole.
    queue.pushClipRect(Rect(64, 96, 128, 64));
    queue.addQuad(colourQuad(0, 0, 256, 256, RED));
    // Each push needs its pop. With both undone, the blue quad at the corner is drawn although it
    // lies outside the inner rectangle.
    queue.popClipRect();
    queue.popClipRect();
    queue.addQuad(colourQuad(0, 0, 32, 32, {0, 0, 255, 255}));
    renderer->drawQueue(queue, VIEW);
    const Image frame = renderer->readPixels();
    EXPECT_TRUE(near(pixel(frame, 100, 128), RED));
    // Just inside the right edge at 160, which the outer clip sets.
    EXPECT_TRUE(near(pixel(frame, 155, 128), RED));
    EXPECT_TRUE(near(pixel(frame, 170, 128), BLACK));  // past the outer clip
    EXPECT_TRUE(near(pixel(frame, 100, 90), BLACK));
    EXPECT_TRUE(near(pixel(frame, 60, 128), BLACK));
    EXPECT_TRUE(near(pixel(frame, 10, 10), {0, 0, 255, 255}));
    // Both quads are plain colour with the same drawing state, so it is the change of clip that
    // parts them into two calls.
    EXPECT_EQ(renderer->getDrawCallCount(), 2);
}

TEST_F(RendererTest, VisibleRectangleFillsTheViewport)
{
    RenderQueue queue;
    queue.addQuad(colourQuad(1000, 500, 64, 32, RED));
    // 128 by 64 units are stretched over 256 by 256 pixels, twice across and four times up. The
    // quad of 64 by 32 thus covers 128 by 128 pixels from the lower left corner, which puts 120
    // inside and 136 outside.
    renderer->drawQueue(queue, Rect(1000, 500, 128, 64));  // half the view each way
    const Image frame = renderer->readPixels();
    EXPECT_TRUE(near(pixel(frame, 10, 10), RED));
    EXPECT_TRUE(near(pixel(frame, 120, 120), RED));
    EXPECT_TRUE(near(pixel(frame, 136, 10), BLACK));
    EXPECT_TRUE(near(pixel(frame, 10, 136), BLACK));
}

TEST_F(RendererTest, CustomProgramDrawsWithTheUniformsOfQueueTime)
{
    RefPtr<GLProgramState> state = GLProgramState::create(tintProgram());
    ASSERT_TRUE(state);
    RenderQueue queue;
    RefPtr<Sprite> left = frameAt("white.png", 64, 128);
    RefPtr<Sprite> right = frameAt("white.png", 192, 128);
    // Both sprites share one state, so the difference in the frame can only come from the value
    // the uniform had when each was queued.
    left->setGLProgramState(state);
    right->setGLProgramState(state);
    state->setUniformFloat("u_tint", 1.f);
    queueSprite(queue, *left);
    state->setUniformFloat("u_tint", 0.f);
    queueSprite(queue, *right);
    state->setUniformFloat("u_tint", 1.f);  // too late for this frame
    renderer->drawQueue(queue, VIEW);
    const Image frame = renderer->readPixels();
    EXPECT_TRUE(near(pixel(frame, 64, 128), CYAN));
    EXPECT_TRUE(near(pixel(frame, 192, 128), WHITE));
}

TEST_F(RendererTest, CustomProgramReadsEachQuadsValueInOneDrawCall)
{
    RefPtr<GLProgramState> state = GLProgramState::create(valueTintProgram());
    ASSERT_TRUE(state);
    RenderQueue queue;
    struct Case {
        float x, value;
        Color4B expected;
    };
    // The shader takes red away as the value rises and leaves green and blue: 1 gives cyan, 0
    // keeps the white, and 0.5 leaves red at about 128.
    const Case cases[] = {{32, 1.f, CYAN}, {96, 0.f, WHITE}, {160, 1.f, CYAN}, {224, 0.5f, {128, 255, 255, 255}}};
    std::vector<RefPtr<Sprite>> sprites;
    for (const Case& c : cases) {
        RefPtr<Sprite> s = frameAt("white.png", c.x, 128);
        s->setGLProgramState(state);
        s->setProgramValue(c.value);
        queueSprite(queue, *s);
        sprites.push_back(s);
    }
    renderer->drawQueue(queue, VIEW);
    // Four sprites with three different values in one call, which a uniform changed from sprite to
    // sprite would not allow.
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
    const Image frame = renderer->readPixels();
    for (const Case& c : cases) EXPECT_TRUE(near(pixel(frame, int(c.x), 128), c.expected)) << "value " << c.value;
}

TEST_F(RendererTest, BrokenShaderSourceGivesNoProgram)
{
    ::testing::internal::CaptureStderr();
    // The source names a variable it never declares, so compiling fails. The caller gets a null
    // program, and the log says which of the two shaders is at fault.
    RefPtr<GLProgram> broken = GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(),
                                                               "void main() { gl_FragColor = nonsense; }");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(broken);
    EXPECT_NE(log.find("fragment shader does not compile"), std::string::npos) << log;
}

// The standard sprite vertex shader with the game's fragment shaders and the
// test's own, on both kinds of context the frame loop may open.
TEST(ShaderContract, FragmentShadersBuildAndDrawOnEsAndDesktopGL)
{
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(QUARVO_ASSET_ROOT);
    // This test has no fixture to set the paths. The game's own shaders are found through "res",
    // Tint.fsh through the test fixtures.
    files->setSearchPaths({"res", rendertest::renderFixtures()});
    auto source = [&](const char* name) {
        std::optional<std::string> text = files->getContents(name);
        EXPECT_TRUE(text) << name;
        return text.value_or("");
    };
    const std::string frozen = source("Shaders/FrozenShader.fsh");
    const std::string lighter = source("Shaders/LighterShader.fsh");
    const std::string tint = source("Shaders/Tint.fsh");

    // Counts the kinds of context that could be made. A machine with only one still tests that
    // one, and the test is skipped only where there is neither.
    int kinds = 0;
    for (bool gles : {true, false}) {
        SCOPED_TRACE(gles ? "OpenGL ES" : "desktop GL");
        rendertest::GLContext c = rendertest::makeGLContext(gles, GLTest::SIZE, GLTest::SIZE);
        if (!c.window) continue;
        ++kinds;
        SDL_GL_MakeCurrent(c.window, c.gl);
        {
            // The renderer, textures and sprites live in this inner block, so they are gone before
            // the context is put aside after it.
            std::unique_ptr<GLRenderer> renderer = GLRenderer::create();
            ASSERT_TRUE(renderer);
            RefPtr<Texture2D> grey = Texture2D::createWithImage(rendertest::solidImage(8, 8, {128, 128, 128, 255}));
            RefPtr<Texture2D> clear = Texture2D::createWithImage(rendertest::solidImage(8, 8, {0, 0, 0, 0}));
            RefPtr<Texture2D> faint = Texture2D::createWithImage(rendertest::solidImage(8, 8, {64, 64, 64, 64}));
            struct Column {
                const std::string* fragment;
                const char* uniform;  // null: the value is the quad's
                float value;
                Texture2D* texture;
            };
            // The checks below go by position in this table: 0 is drawn without a program, 1 and 2
            // with lighter, 3 and 4 with frozen, 5 with the tint, 6 and 7 over clear texels, 8 and
            // 9 over faint ones. A new column belongs at the end.
            const Column columns[] = {
                {nullptr, nullptr, 0.f, grey},   {&lighter, nullptr, 0.f, grey},  {&lighter, nullptr, 0.5f, grey},
                {&frozen, nullptr, 1.f, grey},   {&frozen, nullptr, 0.8f, grey},  {&tint, "u_tint", 1.f, grey},
                {&lighter, nullptr, 0.5f, clear}, {&frozen, nullptr, 0.8f, clear}, {&lighter, nullptr, 1.f, faint},
                {&frozen, nullptr, 0.8f, faint},
            };
            RenderQueue queue;
            std::vector<RefPtr<Sprite>> sprites;
            for (size_t i = 0; i < std::size(columns); ++i) {
                RefPtr<Sprite> s = Sprite::createWithTexture(columns[i].texture);
                s->setScale(2);
                // Pictures 8 wide at scale 2 cover 16 pixels every 24, so neighbours never touch.
                // The tenth is centred at 236 and ends at 244, still inside the 256 of the view.
                s->setPosition(20.f + 24.f * float(i), 128);
                if (columns[i].fragment) {
                    RefPtr<GLProgram> program =
                        GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(), *columns[i].fragment);
                    ASSERT_TRUE(program) << "column " << i;
                    RefPtr<GLProgramState> state = GLProgramState::create(program);
                    // A uniform belongs to the program state, a value to the sprite. Either has to
                    // be set before the sprite is queued below, since later changes don't reach
                    // the frame.
                    if (columns[i].uniform)
                        state->setUniformFloat(columns[i].uniform, columns[i].value);
                    else
                        s->setProgramValue(columns[i].value);
                    s->setGLProgramState(state);
                }
                s->draw(queue, s->getNodeToParentTransform(), 0);
                // The queue points at the program state made in this pass, so the sprites that use
                // it are kept until drawQueue has run.
                sprites.push_back(s);
            }
            renderer->drawQueue(queue, VIEW);
            const Image frame = renderer->readPixels();
            auto column = [&](int i) { return pixelAt(frame, 20 + 24 * i, GLTest::SIZE - 1 - 128); };
            const Color4B plain = column(0);
            EXPECT_TRUE(near(plain, {128, 128, 128, 255}));
            EXPECT_TRUE(near(column(1), plain)) << "rate 0 is the plain picture";
            // A margin of 30 is far above the tolerance of 3 used for equal colours, so rounding
            // in a driver can't pass for brightening.
            EXPECT_GT(column(2).r, plain.r + 30) << "rate 0.5 brightens";
            EXPECT_TRUE(near(column(3), plain)) << "blue 1.0 is the plain picture";
            // In the plain grey picture blue and red are equal, so a gap of more than 30 has to
            // come from the shader.
            EXPECT_GT(int(column(4).b) - int(column(4).r), 30) << "blue 0.8 is icy";
            // The grey is 128, yet green and blue come out at 255: this shader puts its cyan in
            // place of the picture's colour and does not multiply the two.
            EXPECT_TRUE(near(column(5), {0, 255, 255, 255}));
            // Over the black frame, transparent texels leave it black and a
            // quarter-opaque white one (premultiplied) lights it by a quarter at most.
            EXPECT_TRUE(near(column(6), {0, 0, 0, 255})) << "lighter on transparent texels";
            EXPECT_TRUE(near(column(7), {0, 0, 0, 255})) << "frozen on transparent texels";
            for (int i : {8, 9}) {
                const Color4B c = column(i);
                // 64 of 255 is the quarter of coverage, and 3 is the same tolerance as for the
                // other colours.
                EXPECT_LE(std::max({c.r, c.g, c.b}), 64 + 3) << "column " << i << " brighter than its coverage";
            }
        }
        SDL_GL_MakeCurrent(c.window, nullptr);
    }
    if (kinds == 0) GTEST_SKIP() << "no GL context can be made here";
}
