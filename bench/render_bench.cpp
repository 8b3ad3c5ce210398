// Time to submit (visit into the render queue) and draw one frame of 2,000
// sprites on the offscreen GL driver, waiting for the GL to finish; and the
// scene walk of a level with many objects and few of them on screen; and an
// interface of many small pictures, each a texture of its own or all in
// shared pages; and sixty tinted sprites, tinted by uniforms or per quad.

#include "engine/render/GLFunctions.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

using namespace eng;

constexpr int SPRITES = 2000;

struct GLWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLWindow()
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 1136, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
};

GLWindow& glWindow()
{
    static GLWindow w;
    return w;
}

RefPtr<Texture2D> atlasTexture(uint8_t shade)
{
    Image image;
    image.width = image.height = 256;
    image.rgba.assign(size_t(256) * 256 * 4, shade);
    return Texture2D::createWithImage(image);
}

// 2,000 sprites over the screen, 32x32 frames of one atlas (or, with two
// atlases, alternating between them so that no two neighbours batch).
RefPtr<Scene> spriteScene(int atlases)
{
    RefPtr<Texture2D> textures[2] = {atlasTexture(200), atlasTexture(100)};
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < SPRITES; ++i) {
        const Rect cell(float(i % 8) * 32, float(i / 8 % 8) * 32, 32, 32);
        RefPtr<Sprite> s = Sprite::createWithSpriteFrame(SpriteFrame::create(textures[i % atlases].get(), cell));
        s->setPosition(float(i * 37 % 1136), float(i * 53 % 640));
        s->setRotation(float(i % 90));
        scene->addChild(s.get());
    }
    return scene;
}

// A renderer of the 1136x640 window, its context current; null (the
// benchmark skipped) without one.
std::unique_ptr<GLRenderer> screenRenderer(benchmark::State& state)
{
    GLWindow& w = glWindow();
    if (!w.context) {
        state.SkipWithError("no GL context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w.window, w.context);
    Director::getInstance()->setFrameSize(Size(1136, 640));
    Director::getInstance()->setDesignResolutionSize(1136, 640);
    return GLRenderer::create();
}

// Draws the scene each iteration, waiting for the GL to finish; counts the draw calls of a frame.
void drawScene(benchmark::State& state, GLRenderer& renderer, Scene& scene)
{
    for (auto _ : state) {
        renderer.drawScene(scene);
        gl::Finish();
    }
    state.counters["draw_calls"] = renderer.getDrawCallCount();
}

void drawFrames(benchmark::State& state, int atlases)
{
    std::unique_ptr<GLRenderer> renderer = screenRenderer(state);
    if (!renderer) return;
    RefPtr<Scene> scene = spriteScene(atlases);
    drawScene(state, *renderer, *scene);
    state.counters["quads"] = renderer->getQuadCount();
}

void BM_SubmitAndDraw2000SpritesOneAtlas(benchmark::State& state)
{
    drawFrames(state, 1);
}
BENCHMARK(BM_SubmitAndDraw2000SpritesOneAtlas)->Unit(benchmark::kMillisecond);

void BM_SubmitAndDraw2000SpritesAlternatingAtlases(benchmark::State& state)
{
    drawFrames(state, 2);
}
BENCHMARK(BM_SubmitAndDraw2000SpritesAlternatingAtlases)->Unit(benchmark::kMillisecond);

// 60 different 64x64 pictures over the screen, as an interface's buttons,
// bars and icons: with `range(0)` 0 each has a texture of its own, with 1
// they lie in shared pages.
void BM_DrawSixtyInterfacePictures(benchmark::State& state)
{
    std::unique_ptr<GLRenderer> renderer = screenRenderer(state);
    if (!renderer) return;
    const bool paged = state.range(0) != 0;
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < 60; ++i) {
        Image image;
        image.width = image.height = 64;
        image.rgba.assign(size_t(64) * 64 * 4, uint8_t(60 + i * 3));
        RefPtr<Texture2D> texture = paged ? TexturePage::addPicture(image) : Texture2D::createWithImage(image);
        RefPtr<Sprite> s = Sprite::createWithTexture(texture.get());
        s->setPosition(40.f + float(i % 15) * 72.f, 60.f + float(i / 15) * 150.f);
        scene->addChild(s.get());
    }
    drawScene(state, *renderer, *scene);
}
BENCHMARK(BM_DrawSixtyInterfacePictures)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 60 sprites of one atlas, as enemies on screen, each with a tint of its
// own: with `range(0)` 0 each has a program state of its own and its tint
// as a uniform; with 1 they share one state, each tint its quad's value.
void BM_DrawSixtyTintedSprites(benchmark::State& state)
{
    std::unique_ptr<GLRenderer> renderer = screenRenderer(state);
    if (!renderer) return;
    const bool perQuad = state.range(0) != 0;
    const std::string fragment = R"(varying lowp vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_value;
uniform sampler2D u_texture;
uniform float u_tint;
void main()
{
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.rgb * (u_tint + v_value), c.a);
}
)";
    RefPtr<GLProgram> program = GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(), fragment);
    RefPtr<GLProgramState> shared = GLProgramState::create(program.get());
    RefPtr<Texture2D> atlas = atlasTexture(200);
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < 60; ++i) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas.get(), Rect(0, 0, 59, 59)));
        s->setPosition(40.f + float(i % 15) * 72.f, 60.f + float(i / 15) * 150.f);
        const float tint = i % 3 ? 1.f : 0.8f;
        if (perQuad) {
            s->setGLProgramState(shared.get());
            s->setProgramValue(tint);
        } else {
            RefPtr<GLProgramState> own = GLProgramState::create(program.get());
            own->setUniformFloat("u_tint", tint);
            s->setGLProgramState(own.get());
        }
        scene->addChild(s.get());
    }
    drawScene(state, *renderer, *scene);
}
BENCHMARK(BM_DrawSixtyTintedSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Visiting alone, no GL: the CPU cost of building the queue.
void BM_Submit2000Sprites(benchmark::State& state)
{
    RefPtr<Scene> scene = spriteScene(1);
    RenderQueue queue;
    for (auto _ : state) {
        queue.clear();
        scene->visit(queue, AffineTransform::identity(), 0);
        benchmark::DoNotOptimize(queue.quads().data());
    }
}
BENCHMARK(BM_Submit2000Sprites)->Unit(benchmark::kMicrosecond);

// A level's scene walk: `range(0)` sprites spread over a map 40 screens
// wide, 44 of them on the screen; with the layer's children filed by cell,
// as the game's object layers are, the cost follows the 44.
void visitObjectsFewOnScreen(benchmark::State& state, bool filed)
{
    const int objects = int(state.range(0));
    RefPtr<Texture2D> texture = atlasTexture(200);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Node> layer = Node::create();
    if (filed) layer->fileChildrenByCell(4 * 59.f, 2 * 59.f);
    scene->addChild(layer.get());
    constexpr int ON_SCREEN = 44;
    for (int i = 0; i < objects; ++i) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrame(SpriteFrame::create(texture.get(), Rect(0, 0, 59, 59)));
        const bool shown = i < ON_SCREEN;
        const float column = shown ? float(i % 11) : float(11 + i % 389);
        const float row = shown ? float(i / 11) : float(i / 389 % 40);
        s->setPosition(29.5f + 59.f * column * (shown ? 1.f : 6.f), 29.5f + 59.f * row);
        layer->addChild(s.get());
    }
    RenderQueue queue;
    queue.setCullRect(Rect(0, 0, 1136, 640));
    for (auto _ : state) {
        queue.clear();
        scene->visit(queue, AffineTransform::identity(), 0);
        benchmark::DoNotOptimize(queue.quads().data());
    }
    state.counters["quads"] = double(queue.quads().size());
}

void BM_VisitObjectsFewOnScreen(benchmark::State& state)
{
    visitObjectsFewOnScreen(state, true);
}
BENCHMARK(BM_VisitObjectsFewOnScreen)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The same on a layer whose children are not filed: every child is looked at.
void BM_VisitObjectsFewOnScreenUnfiled(benchmark::State& state)
{
    visitObjectsFewOnScreen(state, false);
}
BENCHMARK(BM_VisitObjectsFewOnScreenUnfiled)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
