/*
 * Runs the real desktop loop in child processes and judges it by exit code and stderr.
 * ScriptedApplication sets up a scene with touch, key and controller listeners, and the scene's
 * first update pushes a fixed series of SDL events. The loop turns these into engine input and
 * application hooks, each of which adds a line to one log. runScriptedLoop compares that log and
 * the final sizes with what is expected and exits with 0 or 1. EndingApplication covers the other
 * way out, where the game itself stops the loop.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace eng;

namespace {

// All other fields stay zero, the window id included, so the event names no particular window.
void pushWindowEvent(Uint8 event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// SDL_Event is a union, so the type decides whether the motion or the button fields are filled.
// Positions are in SDL's window coordinates, with y down from the top.
void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Feeds scripted SDL events to the loop once the first scene runs and logs
// what arrives as engine input and application hooks.
class ScriptedApplication : public Application {
public:
    std::vector<std::string> log;

    // The listeners are attached before the scene runs, and the events are pushed only from its
    // first update. Pushed any earlier, they could reach the loop before there was a scene to
    // receive them.
    bool applicationDidFinishLaunching() override
    {
        auto scene = Scene::create();
        auto touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            note("began", t->getLocation());
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { note("moved", t->getLocation()); };
        touches->onTouchEnded = [this](Touch* t, Event*) { note("ended", t->getLocation()); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t->getLocation()); };
        auto keys = EventListenerKeyboard::create();
        // The full-screen keys would show up here as "other key" and spoil the comparison, which
        // is how the test notices that they leaked through.
        keys->onKeyPressed = [this](KeyCode k, Event*) { log.push_back(k == KeyCode::Left ? "left down" : "other key"); };
        auto pad = EventListenerController::create();
        pad->onAxisMoved = [this](int, ControllerAxis a, float v, Event*) {
            // The cast truncates, so only a full deflection logs 1; anything short of it would log
            // 0.
            log.push_back(std::string(a == ControllerAxis::LeftY ? "left y " : "axis ") + std::to_string(int(v)));
        };
        EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        events->addEventListenerWithSceneGraphPriority(touches.get(), scene.get());
        events->addEventListenerWithSceneGraphPriority(keys.get(), scene.get());
        events->addEventListenerWithSceneGraphPriority(pad.get(), scene.get());
        scene->scheduleOnce([](float) { pushScript(); }, 0.f, "script");
        Director::getInstance()->runWithScene(scene.get());
        return true;
    }
    void applicationDidEnterBackground() override
    {
        log.push_back("background");
        // Stopping the animation halts the director's frames, so the foreground hook has to start
        // it again or the scene would stay frozen.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        log.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

private:
    // The order matters, because the log is compared line by line. Everything is queued at once
    // and handled by the loop after this update.
    static void pushScript()
    {
        // Two reasons for going to the background in a row may call the hook only once, and a
        // single restore must undo both.
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // already in the background
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        // Window y runs down and design y runs up over 640 points: (0, 0) arrives as 0,640 and
        // (1136, 640) as 1136,0, while the centre stays 568,320.
        pushMouse(SDL_MOUSEBUTTONDOWN, 0, 0);
        pushMouse(SDL_MOUSEMOTION, 568, 320);
        pushMouse(SDL_MOUSEBUTTONUP, 1136, 640);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_LEFT;
        SDL_PushEvent(&key);
        SDL_Event axis{};
        axis.type = SDL_CONTROLLERAXISMOTION;
        axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        // SDL reports up as negative and the engine as positive, so this full push is logged as
        // "left y 1".
        axis.caxis.value = -32767;  // pushed up
        SDL_PushEvent(&axis);
        // Losing focus lets go of the held mouse button.
        pushMouse(SDL_MOUSEBUTTONDOWN, 568, 320);
        // The button is still down here, so the touch has to be cancelled, and before the
        // background hook: the expected log has "cancelled" ahead of "background".
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        // The full-screen keys stay with the window: twice there and back.
        for (int i = 0; i < 2; ++i) {
            // Each pass switches twice, once per shortcut, so after four switches the window is
            // back in the mode it started in.
            SDL_Event f11{};
            f11.type = SDL_KEYDOWN;
            f11.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&f11);
            SDL_Event altEnter{};
            altEnter.type = SDL_KEYDOWN;
            altEnter.key.keysym.sym = SDLK_RETURN;
            altEnter.key.keysym.mod = KMOD_LALT;
            SDL_PushEvent(&altEnter);
        }
        // A resized window (here by hand, then by the full-screen switches)
        // keeps the design width across its new frame.
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
        pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    }
    // Whole numbers keep the log lines easy to compare; fractions are cut off.
    void note(const char* phase, const Vec2& p)
    {
        log.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

// Runs the loop and exits: 0 when everything arrived as expected, else 1
// after printing what did. _Exit keeps the GL driver's exit-time leaks out
// of sanitized runs.
[[noreturn]] void runScriptedLoop()
{
    ScriptedApplication app;
    DesktopLoopOptions options;
    options.maxFrames = 10;
    uint64_t framesAtEnd = 0;
    Size frame, visible;
    int drawableWidth = 0, drawableHeight = 0;
    // The sizes are read while the window and scene still exist. After runDesktopLoop returns, the
    // running scene is gone and SDL has been shut down.
    options.afterLastFrame = [&] {
        framesAtEnd = Director::getInstance()->getTotalFrames();
        frame = Director::getInstance()->getFrameSize();
        visible = Director::getInstance()->getVisibleSize();
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &drawableWidth, &drawableHeight);
    };
    const int code = runDesktopLoop(app, options);
    const std::vector<std::string> expected{"background",     "foreground",       "began 0,640", "moved 568,320",
                                            "ended 1136,0",   "left down",        "left y 1",    "began 568,320",
                                            "cancelled 568,320", "background", "foreground"};
    // A width other than 1136 proves that the resize reached the director, and the frame must
    // match the drawable in pixels. The visible width stays 1136 and the height follows the
    // frame's shape: 800x600 would give 1136 * 600 / 800 = 852.
    const bool ok = code == 0 && framesAtEnd == 10 && app.log == expected &&
                    Director::getInstance()->getRunningScene() == nullptr && frame.width != 1136.f &&
                    frame.width == float(drawableWidth) && frame.height == float(drawableHeight) &&
                    visible.width == 1136.f && visible.height == 1136.f * frame.height / frame.width;
    if (!ok) {
        std::fprintf(stderr, "code %d, %llu frames, frame %gx%g, visible %gx%g, log:\n", code,
                     static_cast<unsigned long long>(framesAtEnd), frame.width, frame.height, visible.width,
                     visible.height);
        for (const auto& line : app.log) std::fprintf(stderr, "  %s\n", line.c_str());
    }
    std::_Exit(ok ? 0 : 1);
}

// In a process of its own: the loop starts and ends SDL, which must not
// touch other tests' windows.
TEST(DesktopLoopDeathTest, DeliversInputAndHooksAndStopsAfterItsFrames)
{
    // The threadsafe style starts the test program afresh for the child instead of going on from a
    // fork, so the child inherits no SDL state from other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both must hold: exit code 0 from the checks above, and the loop's own closing line on stderr
    // with the same frame count.
    EXPECT_EXIT(runScriptedLoop(), ::testing::ExitedWithCode(0), "frame loop: 10 frames");
}

// Asks for the end in its first frame.
class EndingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        auto scene = Scene::create();
        // A delay of 0 fires in the first update, so the loop should stop after exactly one frame.
        scene->scheduleOnce([](float) { Director::getInstance()->end(); }, 0.f, "end");
        Director::getInstance()->runWithScene(scene.get());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The limit of 600 frames is only a backstop: a loop that ignored end() would still finish, and
// then fail the frame count. The count also shows that afterLastFrame runs when the game ends the
// loop, since otherwise it would stay 0.
TEST(DesktopLoopDeathTest, TheGameEndsTheLoopWhenItAsks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EndingApplication app;
            DesktopLoopOptions options;
            options.maxFrames = 600;
            uint64_t frames = 0;
            options.afterLastFrame = [&frames] { frames = Director::getInstance()->getTotalFrames(); };
            const int code = runDesktopLoop(app, options);
            std::fprintf(stderr, "code %d after %llu frames\n", code, static_cast<unsigned long long>(frames));
            std::_Exit(code == 0 && frames == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "frame loop: 1 frames");
}

} // namespace
