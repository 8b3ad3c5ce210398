/*
 * Reads the desktop options from the command line and runs the whole life of the windowed game:
 * SDL, window and GL context, launch, frame loop, shutdown. Each turn of the loop polls input,
 * asks FixedSteps how many steps the elapsed time has earned, runs them, draws once and swaps. The
 * Director is shared with the game, so the view and renderer are installed in it before the launch
 * and taken out again before the GL context goes. Once the window is open, success and a refused
 * launch leave through the same shutdown code.
 */
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/FramePacer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/FixedSteps.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlSurface.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <SDL_opengl.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace eng {

namespace {

// Half the design size: the interface stays legible above it.
constexpr int MIN_WINDOW_WIDTH = 568;
constexpr int MIN_WINDOW_HEIGHT = 320;
// Blocks from this many bytes up are mapped of their own.
constexpr int LARGE_BLOCK = 256 * 1024;

// Plain handles without a destructor: tryOpen fills them, and whoever ends up with an opened
// window has to delete the context and destroy the window by hand.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
};

// One attempt at a window with a current GL context. On failure it destroys what it made and
// leaves w empty, so the next attempt can reuse it.
bool tryOpen(Window& w, const DesktopLoopOptions& o, const GLContextAttrs& attrs, bool gles)
{
    // The GL attributes have to be set before SDL_CreateWindow, because SDL chooses the window's
    // pixel format from them.
    setSdlSurfaceAttributes(attrs);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                         (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    w.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                o.windowHeight, flags);
    if (w.window) w.context = SDL_GL_CreateContext(w.window);
    if (w.context && SDL_GL_MakeCurrent(w.window, w.context) == 0) {
        w.gles = gles;
        return true;
    }
    if (w.context) SDL_GL_DeleteContext(w.context);
    if (w.window) SDL_DestroyWindow(w.window);
    // Clearing matters for the next attempt: if its window can't be created, a context left over
    // from this one would still look usable.
    w = Window{};
    return false;
}

// GLES 2 first, then desktop GL 2.1; each with the asked-for surface, then
// without alpha, depth and stencil if the display has no such visual.
bool openWindow(Window& w, const DesktopLoopOptions& o, const GLContextAttrs& attrs)
{
    GLContextAttrs plain = attrs;
    plain.a = plain.depth = plain.stencil = 0;
    for (bool gles : {true, false})
        for (const GLContextAttrs& a : {attrs, plain})
            if (tryOpen(w, o, a, gles)) return true;
    // SDL keeps a single error text, so after four failed attempts the line can't tell the fault
    // of each.
    logError(std::string("cannot open a GL window: ") + SDL_GetError());
    return false;
}

// The window's icon from a PNG file; a picture that can't be read is
// logged and the window keeps the system's icon.
void setWindowIcon(SDL_Window* window, const std::string& path)
{
    if (path.empty()) return;
    Image icon;
    // Stands as the reason when the file can't be read, since decode then doesn't run and can't
    // set its own.
    std::string error = "can't be read";
    const std::optional<std::string> bytes = FileUtils::readFile(path);
    if (!bytes || !ImageCodec::decode(*bytes, TextureKey{}, icon, error)) {
        logError("window icon " + path + ": " + error);
        return;
    }
    // The surface borrows the pixels of icon instead of copying them, with rows of width * 4
    // bytes, so icon must outlive it. SDL_SetWindowIcon takes its own copy, which is why the
    // surface can be freed right after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// SDL falls back to a windowless driver when there is no display: the game
// would then run unseen until killed. An explicit SDL_VIDEODRIVER is taken
// as meant. Before SDL starts, only whether a display is named is known.
bool hasDisplay(bool started)
{
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    if (!started) return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    // SDL_Init can succeed on a fallback driver even though a display was named, so the driver it
    // really chose is checked.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}

const char* const NO_DISPLAY =
    "no display found (DISPLAY and WAYLAND_DISPLAY name none that opens); to run without one, give "
    "SDL_VIDEODRIVER=offscreen (or run under xvfb-run -a) with --frames N, and --screenshot FILE.png for a picture";

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The offscreen driver's swap shows nothing and returns at once: without a
// wait the GL driver would queue frame after frame.
bool swapPresents()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::string(driver) != "offscreen";
}

// The whole text as a number of the type: no blank, no plus sign, no overflow.
template <class Int>
bool readWhole(std::string_view text, Int& value)
{
    // Comparing ptr with the end refuses trailing text: "12x" stops at the x and fails. Empty text
    // fails through ec. A minus sign fails for an unsigned type but is read for int, so callers
    // check the range.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

// Options are written as they are read, so after a false return those before the faulty one are
// already changed.
bool parseDesktopLoopOptions(int argc, char** argv, DesktopLoopOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fullscreen" || arg == "--stats") {
            (arg == "--stats" ? options.stats : options.fullscreen) = true;
            continue;
        }
        if (arg != "--frames" && arg != "--window") {
            logError("unknown option " + arg + "; --help lists the options");
            return false;
        }
        if (i + 1 >= argc) {
            logError(arg + " needs a value; --help lists the options");
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--frames --stats" fails
        // on the value "--stats" and doesn't turn the figures on.
        const char* value = argv[++i];
        bool ok = false;
        if (arg == "--frames") {
            // Read into a local first, so a bad number leaves maxFrames as it was. A value of 0
            // still sets the optional, which differs from leaving it unset.
            uint64_t n = 0;
            ok = readWhole(value, n);
            if (ok) options.maxFrames = n;
        } else {
            const std::string_view size(value);
            // Split at the first x: "800x600x2" leaves "600x2" for the height, which readWhole
            // refuses. Sides and area are limited separately: 7680x7680 passes both side checks,
            // but its 58982400 pixels exceed the 33177600 allowed.
            const size_t x = size.find('x');
            int w = 0, h = 0;
            ok = x != std::string_view::npos && readWhole(size.substr(0, x), w) && readWhole(size.substr(x + 1), h) &&
                 w > 0 && h > 0 && w <= DesktopLoopOptions::MAX_WINDOW_SIDE && h <= DesktopLoopOptions::MAX_WINDOW_SIDE &&
                 int64_t(w) * h <= DesktopLoopOptions::MAX_WINDOW_PIXELS;
            if (ok) {
                options.windowWidth = w;
                options.windowHeight = h;
            }
        }
        if (!ok) {
            logError("bad value " + quoted(value) + " for " + arg + "; --help lists the options");
            return false;
        }
    }
    return true;
}

const char* desktopLoopHelp()
{
    // The sizes here are plain text, to be kept in step by hand with the defaults and limits in
    // DesktopLoopOptions.
    return "  --window WxH           window size in pixels (default 1136x640, at most 7680 a side, 7680x4320 in all); resizable\n"
           "  --fullscreen           start full screen (F11 or Alt+Enter switch back and forth)\n"
           "  --frames N             stop after N frames; 0 starts up, runs no frame and ends\n"
           "  --stats                at the end print one JSON line of frame times, draw calls, idle share, peak RSS\n";
}

int runDesktopLoop(Application& app, const DesktopLoopOptions& options)
{
#if defined(__GLIBC__)
    // Large blocks (decoded pictures, a software renderer's textures) go
    // back to the system when freed; glibc's own threshold rises past them
    // once the first is freed, and they then stay in the heap.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
#endif
    if (!hasDisplay(false)) {
        logError(NO_DISPLAY);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        logError(std::string("cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    if (!hasDisplay(true)) {
        logError(NO_DISPLAY);
        SDL_Quit();
        return 1;
    }
    Window w;
    if (!openWindow(w, options, app.initGLContextAttrs())) {
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(w.window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    setWindowIcon(w.window, options.iconFile);
    SDL_GL_SetSwapInterval(1);
    logLine(std::string("GL context: ") + (w.gles ? "OpenGL ES 2" : "OpenGL 2.1") + ", " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    int dw = 0, dh = 0;
    // Size of the drawable in pixels, which on a high-density screen can be larger than the window
    // size asked for.
    SDL_GL_GetDrawableSize(w.window, &dw, &dh);

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createWithContext(options.title, Size(float(dw), float(dh)), w.gles).get());
    // The renderer is owned here and the Director gets a bare pointer, so that pointer must be
    // cleared before the renderer is destroyed.
    std::unique_ptr<Renderer> renderer = options.createRenderer ? options.createRenderer() : nullptr;
    director->setRenderer(renderer.get());
    // Sound through the audio device; without one the recording engine stays.
    if (std::unique_ptr<AudioEngine> audio = createSdlAudioEngine()) AudioEngine::setInstance(std::move(audio));

    int exitCode = 0;
    uint64_t frames = 0;
    FrameStats stats;
    const Clock::time_point started = Clock::now();
    const double startedCpu = FrameStats::threadCpuSeconds();
    if (!app.applicationDidFinishLaunching()) {
        exitCode = 1;
    } else {
        SdlEventPump pump(app, w.window, SdlEventPump::Background::MINIMISED_OR_UNFOCUSED);
        const bool presents = swapPresents();
        // The statistics count from here, without the launch, while the closing log line counts
        // from started and includes it.
        const Clock::time_point loopStart = Clock::now();
        const double loopStartCpu = FrameStats::threadCpuSeconds();
        // Built after the launch because its constructor reads the Director's animation interval,
        // which the application may set while launching.
        FixedSteps clock(options);
        Clock::time_point last = loopStart;
        // finished() is tested before poll(), so with maxFrames at 0 the loop ends without
        // delivering an event.
        while (!clock.finished() && pump.poll()) {
            const Clock::time_point now = Clock::now();
            const double seconds = std::chrono::duration<double>(now - last).count();
            last = now;
            // last has already moved on, so time spent while the Director isn't animating doesn't
            // pile up into steps to catch up on.
            if (!director->isAnimating()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            const int steps = clock.due(seconds, pump.takeResumed());
            // Nothing new to show, so sleep, counted from now so that work done since then
            // shortens the wait. At 60 steps a second with 10 ms gathered, that is about 6.7 ms.
            // With a pacer, due() has emptied the accumulator and the wait is a whole interval.
            if (steps == 0 && !clock.held()) {
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(clock.untilNext())));
                continue;
            }
            const double updateStart = FrameStats::threadCpuSeconds();
            // ran can be less than steps, when the frame limit is reached, the Director is ending
            // or a step makes the pacer hold.
            const int ran = clock.run(steps);
            const double drawStart = FrameStats::threadCpuSeconds();
            director->draw();
            const double drawEnd = FrameStats::threadCpuSeconds();
            SDL_GL_SwapWindow(w.window);
            if (!presents) glFinish();
            if (options.stats)
                stats.addFrame(drawStart - updateStart, drawEnd - drawStart, ran,
                               renderer ? renderer->getDrawCallCount() : 0);
            // Reached with no steps only while held: the last picture is redrawn, and the sleep
            // keeps this from spinning where the swap doesn't wait.
            if (steps == 0)
                std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(director->getAnimationInterval())));
        }
        frames = clock.frames();
        stats.setTotals(secondsSince(loopStart), FrameStats::threadCpuSeconds() - loopStartCpu);
    }
    const double elapsed = secondsSince(started);
    char line[160];
    // The frames counted are Director steps, not pictures shown: a late turn that runs three steps
    // and draws once adds three.
    std::snprintf(line, sizeof line, "frame loop: %llu frames in %.2f s (%.1f per second), %.2f s of CPU",
                  static_cast<unsigned long long>(frames), elapsed, elapsed > 0 ? double(frames) / elapsed : 0.0,
                  FrameStats::threadCpuSeconds() - startedCpu);
    logLine(line);
    if (options.stats) std::cout << stats.json() << std::endl;

    // The order matters: the hook still has the GL context, the Director drops the renderer before
    // it is destroyed, and the renderer goes while the context exists, so GL calls in its
    // destructor have one. SDL_Quit comes last, after everything made through SDL.
    if (options.afterLastFrame) options.afterLastFrame();
    director->reset();
    director->setRenderer(nullptr);
    renderer.reset();
    director->setOpenGLView(nullptr);
    AudioEngine::setInstance(nullptr);
    SDL_GL_DeleteContext(w.context);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return exitCode;
}

} // namespace eng
