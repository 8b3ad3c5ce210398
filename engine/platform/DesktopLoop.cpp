#include "engine/platform/DesktopLoop.h"
#include "engine/platform/FramePacer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/GLView.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <thread>

namespace eng {

namespace {

constexpr int MOUSE_TOUCH_ID = 0;
// Half the design size: the interface stays legible above it.
constexpr int MIN_WINDOW_WIDTH = 568;
constexpr int MIN_WINDOW_HEIGHT = 320;

class SdlGLView : public GLView {
public:
    SdlGLView(const std::string& name, const Size& frameSize, bool gles) : GLView(name, frameSize), gles_(gles) {}
    bool hasGLContext() const override { return true; }
    bool isOpenGLES() const override { return gles_; }

private:
    bool gles_;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
};

void setSurfaceAttributes(const GLContextAttrs& a)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.r);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.g);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.b);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.a);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool tryOpen(Window& w, const DesktopLoopOptions& o, const GLContextAttrs& attrs, bool gles)
{
    setSurfaceAttributes(attrs);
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
    logError(std::string("cannot open a GL window: ") + SDL_GetError());
    return false;
}

// The window's icon from a PNG file; a picture that can't be read is
// logged and the window keeps the system's icon.
void setWindowIcon(SDL_Window* window, const std::string& path)
{
    if (path.empty()) return;
    Image icon;
    std::string error = "can't be read";
    const std::optional<std::string> bytes = FileUtils::readFile(path);
    if (!bytes || !ImageCodec::decode(*bytes, TextureKey{}, icon, error)) {
        logError("window icon " + path + ": " + error);
        return;
    }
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
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}

const char* const NO_DISPLAY =
    "no display found (DISPLAY and WAYLAND_DISPLAY name none that opens); to run without one, give "
    "SDL_VIDEODRIVER=offscreen (or run under xvfb-run -a) with --frames N, and --screenshot FILE.png for a picture";

KeyCode keyFromSdl(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT: return KeyCode::Alt;
    default: return KeyCode::None;
    }
}

bool buttonFromSdl(Uint8 b, ControllerButton& out)
{
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = ControllerButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = ControllerButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = ControllerButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = ControllerButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = ControllerButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: out = ControllerButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: out = ControllerButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = ControllerButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = ControllerButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = ControllerButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = ControllerButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = ControllerButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = ControllerButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = ControllerButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = ControllerButton::DpadRight; return true;
    default: return false;
    }
}

bool axisFromSdl(Uint8 a, ControllerAxis& out)
{
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = ControllerAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = ControllerAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = ControllerAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = ControllerAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = ControllerAxis::TriggerLeft; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = ControllerAxis::TriggerRight; return true;
    default: return false;
    }
}

// Turns SDL events into engine input and application hooks.
class EventPump {
public:
    EventPump(Application& app, Window& w) : app_(app), window_(w) {}
    ~EventPump()
    {
        for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    }

    // False once the window was closed.
    bool poll()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            handle(e);
        }
        return true;
    }

    // Set when the application came back, so the loop forgets the time away.
    bool takeResumed()
    {
        const bool r = resumed_;
        resumed_ = false;
        return r;
    }

private:
    EventDispatcher& events() { return *Director::getInstance()->getEventDispatcher(); }

    Vec2 windowToDesign(float x, float y)
    {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_.window, &ww, &wh);
        SDL_GL_GetDrawableSize(window_.window, &dw, &dh);
        return Director::getInstance()->convertFrameToDesign(Vec2(x * float(dw) / float(ww), y * float(dh) / float(wh)));
    }

    Vec2 fingerToDesign(float nx, float ny)
    {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_.window, &ww, &wh);
        return windowToDesign(nx * float(ww), ny * float(wh));
    }

    int fingerId(SDL_FingerID finger)
    {
        auto it = fingers_.find(finger);
        if (it != fingers_.end()) return it->second;
        return fingers_[finger] = nextFinger_++;
    }

    void toBackground()
    {
        if (background_) return;
        background_ = true;
        app_.applicationDidEnterBackground();
    }

    void toForeground()
    {
        if (!background_) return;
        background_ = false;
        resumed_ = true;
        app_.applicationWillEnterForeground();
    }

    // What is held down when the window goes is let go: no touch stays
    // pressed while the game waits in the background.
    void cancelTouches()
    {
        if (mouseDown_) events().dispatchTouch(TouchPhase::Cancelled, MOUSE_TOUCH_ID, lastMouse_);
        mouseDown_ = false;
        for (const auto& [finger, id] : fingers_) events().dispatchTouch(TouchPhase::Cancelled, id, lastMouse_);
        fingers_.clear();
    }

    // The frame size follows the drawable: the design width still fills it
    // and the visible height follows its aspect ratio.
    void resized()
    {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_.window, &dw, &dh);
        if (dw > 0 && dh > 0) Director::getInstance()->setFrameSize(Size(float(dw), float(dh)));
    }

    void toggleFullscreen()
    {
        const bool full = SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        resized();
    }

    // F11 and Alt+Enter belong to the window, not to the game.
    static bool isFullscreenKey(const SDL_KeyboardEvent& k)
    {
        return k.keysym.sym == SDLK_F11 ||
               ((k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
    }

    void handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancelTouches();
                toBackground();
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) toForeground();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            lastMouse_ = windowToDesign(float(e.button.x), float(e.button.y));
            events().dispatchTouch(TouchPhase::Began, MOUSE_TOUCH_ID, lastMouse_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            lastMouse_ = windowToDesign(float(e.motion.x), float(e.motion.y));
            events().dispatchTouch(TouchPhase::Moved, MOUSE_TOUCH_ID, lastMouse_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            events().dispatchTouch(TouchPhase::Ended, MOUSE_TOUCH_ID, windowToDesign(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            events().dispatchTouch(TouchPhase::Began, fingerId(e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            events().dispatchTouch(TouchPhase::Moved, fingerId(e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            events().dispatchTouch(TouchPhase::Ended, fingerId(e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y));
            fingers_.erase(e.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (isFullscreenKey(e.key)) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
                break;
            }
            if (e.key.repeat) break;
            if (KeyCode k = keyFromSdl(e.key.keysym.sym); k != KeyCode::None)
                events().dispatchKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (ControllerAxis axis; axisFromSdl(e.caxis.axis, axis)) {
                float v = std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f);
                if (axis == ControllerAxis::LeftY || axis == ControllerAxis::RightY) v = -v;  // y up
                events().dispatchControllerAxis(e.caxis.which, axis, v);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (ControllerButton b; buttonFromSdl(e.cbutton.button, b))
                events().dispatchControllerButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
        }
    }

    Application& app_;
    Window& window_;
    bool background_ = false;
    bool resumed_ = false;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = MOUSE_TOUCH_ID + 1;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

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

} // namespace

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
        const char* value = argv[++i];
        bool ok = false;
        if (arg == "--frames") {
            char* end = nullptr;
            const unsigned long long n = std::strtoull(value, &end, 10);
            ok = end != value && *end == '\0' && value[0] != '-';
            if (ok) options.maxFrames = n;
        } else {
            int w = 0, h = 0;
            char tail = 0;
            ok = std::sscanf(value, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0;
            if (ok) {
                options.windowWidth = w;
                options.windowHeight = h;
            }
        }
        if (!ok) {
            logError("bad value " + std::string(value) + " for " + arg + "; --help lists the options");
            return false;
        }
    }
    return true;
}

const char* desktopLoopHelp()
{
    return "  --window WxH           window size in pixels (default 1136x640); the window can be resized\n"
           "  --fullscreen           start full screen (F11 or Alt+Enter switch back and forth)\n"
           "  --frames N             stop after N frames; 0 starts up, runs no frame and ends\n"
           "  --stats                at the end print one JSON line of frame times, draw calls, idle share, peak RSS\n";
}

int runDesktopLoop(Application& app, const DesktopLoopOptions& options)
{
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
    SDL_GL_GetDrawableSize(w.window, &dw, &dh);

    Director* director = Director::getInstance();
    director->setOpenGLView(RefPtr<GLView>(new SdlGLView(options.title, Size(float(dw), float(dh)), w.gles)).get());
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
        EventPump pump(app, w);
        const bool presents = swapPresents();
        const Clock::time_point loopStart = Clock::now();
        const double loopStartCpu = FrameStats::threadCpuSeconds();
        // One step is due at once: the first frame is drawn without waiting.
        double accumulator = director->getAnimationInterval();
        Clock::time_point last = loopStart;
        bool done = options.maxFrames == uint64_t(0);
        while (!done && !director->isEnding() && pump.poll()) {
            const Clock::time_point now = Clock::now();
            accumulator += std::chrono::duration<double>(now - last).count();
            last = now;
            if (pump.takeResumed() || !director->isAnimating()) accumulator = 0.0;
            if (!director->isAnimating()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            const double step = director->getAnimationInterval();
            int steps = 0;
            if (options.pacer) {
                steps = options.pacer->takeSteps(accumulator, step, options.maxStepsPerFrame);
                accumulator = 0.0;
            } else {
                steps = int(accumulator / step);
                if (steps > options.maxStepsPerFrame) {
                    steps = options.maxStepsPerFrame;
                    accumulator = 0.0;
                } else {
                    accumulator -= steps * step;
                }
            }
            // A held replay still draws, so its controls answer.
            const bool held = options.pacer && options.pacer->isHeld();
            if (steps == 0 && !held) {
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(step - accumulator)));
                continue;
            }
            const double updateStart = FrameStats::threadCpuSeconds();
            int ran = 0;
            while (ran < steps && !done) {
                // A step that made the pacer hold ends the run of steps.
                if (ran > 0 && options.pacer && options.pacer->isHeld()) break;
                director->tick(float(step));
                ++ran;
                ++frames;
                done = options.maxFrames && frames >= *options.maxFrames;
            }
            const double drawStart = FrameStats::threadCpuSeconds();
            director->draw();
            const double drawEnd = FrameStats::threadCpuSeconds();
            SDL_GL_SwapWindow(w.window);
            if (!presents) glFinish();
            if (options.stats)
                stats.addFrame(drawStart - updateStart, drawEnd - drawStart, ran,
                               renderer ? renderer->getDrawCallCount() : 0);
            if (steps == 0)
                std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step)));
        }
        stats.setTotals(secondsSince(loopStart), FrameStats::threadCpuSeconds() - loopStartCpu);
    }
    const double elapsed = secondsSince(started);
    char line[160];
    std::snprintf(line, sizeof line, "frame loop: %llu frames in %.2f s (%.1f per second), %.2f s of CPU",
                  static_cast<unsigned long long>(frames), elapsed, elapsed > 0 ? double(frames) / elapsed : 0.0,
                  FrameStats::threadCpuSeconds() - startedCpu);
    logLine(line);
    if (options.stats) std::cout << stats.json() << std::endl;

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
