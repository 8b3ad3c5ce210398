#include "engine/platform/BrowserLoop.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/FixedSteps.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>

namespace eng {

namespace {

// What the page offers the game (platform/web/page.js); each is optional.
EM_JS(void, pageFirstFrame, (), { if (Module.firstFrame) Module.firstFrame(); });
EM_JS(void, pagePersistData, (), { if (Module.persistData) Module.persistData(); });

struct BrowserLoop {
    BrowserLoop(Application& app, SDL_Window* window, const DesktopLoopOptions& given)
        : options(withPacer(given, ownPacer)), pump(app, window, SdlEventPump::Background::HIDDEN),
          clock(options)
    {
    }

    // The page can hold the steps and run them one by one (quarvo_hold,
    // quarvo_step), with the replay's pacer or one of the loop's own.
    static DesktopLoopOptions withPacer(DesktopLoopOptions options, FramePacer& own)
    {
        if (!options.pacer) options.pacer = &own;
        return options;
    }

    FramePacer ownPacer;
    DesktopLoopOptions options;
    std::unique_ptr<Renderer> renderer;
    SdlEventPump pump;
    FixedSteps clock;
    double last = emscripten_get_now();
    bool drawn = false;
    bool written = false;

    void frame()
    {
        pump.poll();  // the page closing ends the loop, not an event
        const double now = emscripten_get_now();
        const double seconds = (now - last) / 1000.0;
        last = now;
        Director* director = Director::getInstance();
        if (!director->isAnimating()) return;
        const int steps = clock.due(seconds, pump.takeResumed());
        if (steps == 0 && !clock.held() && drawn) return;
        clock.run(steps);
        director->draw();
        if (!drawn) {
            drawn = true;
            pageFirstFrame();
        }
        if (written) {
            written = false;
            pagePersistData();
        }
        if (clock.finished()) end();
    }

    void end()
    {
        emscripten_cancel_main_loop();
        char line[96];
        std::snprintf(line, sizeof line, "frame loop: %llu frames", static_cast<unsigned long long>(clock.frames()));
        logLine(line);
        if (options.afterLastFrame) options.afterLastFrame();
    }
};

BrowserLoop* running = nullptr;

void runFrame(void* loop)
{
    static_cast<BrowserLoop*>(loop)->frame();
}

// A hidden page gets no animation frames: its change is handled as it
// happens, so music and sounds stop with it.
int watchVisibility(void* loop, SDL_Event* e)
{
    if (e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_HIDDEN || e->window.event == SDL_WINDOWEVENT_SHOWN))
        static_cast<BrowserLoop*>(loop)->pump.handle(*e);
    return 0;
}

} // namespace

int runBrowserLoop(Application& app, const DesktopLoopOptions& options)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        logError(std::string("cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    setSdlSurfaceAttributes(app.initGLContextAttrs());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The page's style sizes the canvas; the window takes that size.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), 0, 0, options.windowWidth, options.windowHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        logError(std::string("cannot open a WebGL canvas: ") + SDL_GetError());
        return 1;
    }
    logLine(std::string("GL context: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createWithContext(options.title, Size(float(dw), float(dh)), true).get());
    // Kept for the life of the page: the frames run after this returns to the browser.
    auto* loop = new BrowserLoop(app, window, options);
    loop->renderer = options.createRenderer ? options.createRenderer() : nullptr;
    director->setRenderer(loop->renderer.get());
    // The browser lets sound start only after the first touch, click or key.
    if (std::unique_ptr<AudioEngine> audio = createSdlAudioEngine()) AudioEngine::setInstance(std::move(audio));
    FileUtils::getInstance()->setOnWritten([loop] { loop->written = true; });
    if (!app.applicationDidFinishLaunching()) return 1;
    loop->pump.resized();
    if (loop->clock.finished()) return 0;
    SDL_AddEventWatch(watchVisibility, loop);
    running = loop;
    emscripten_set_main_loop_arg(runFrame, loop, 0, true);
    return 0;
}

} // namespace eng

// For the page's tests: hold the steps or let them run in real
// time, run `steps` more one a frame while held, and the steps run so far.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quarvo_hold(int held)
{
    if (eng::running) eng::running->options.pacer->setHeld(held != 0);
}

EMSCRIPTEN_KEEPALIVE void quarvo_step(int steps)
{
    for (int i = 0; eng::running && i < steps; ++i) eng::running->options.pacer->stepOnce();
}

// The page's notice to turn an upright phone covers the game, which waits.
EMSCRIPTEN_KEEPALIVE void quarvo_covered(int covered)
{
    if (eng::running) eng::running->pump.setCovered(covered != 0);
}

EMSCRIPTEN_KEEPALIVE double quarvo_frames()
{
    return eng::running ? double(eng::running->clock.frames()) : 0.0;
}

} // extern "C"
