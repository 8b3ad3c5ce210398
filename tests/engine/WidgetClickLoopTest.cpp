#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/WidgetWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace eng;

namespace {

void pushButton(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// A window with one 250 x 78 button in the middle of the screen; once it
// is on screen, the mouse clicks it, then presses it and drags off.
class ClickApplication : public Application {
public:
    int clicks = 0;

    bool applicationDidFinishLaunching() override
    {
        FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
        FileUtils::getInstance()->setSearchPaths({"res"});
        scene = Scene::create();
        RefPtr<WidgetWindow> window = WidgetWindow::create();
        RefPtr<Button> button = Button::create("GUI/btn.png");
        if (!button) return false;
        button->setPosition(568.f, 320.f);
        button->setClickListener([this](Widget*) { ++clicks; });
        window->addChild(button.get());
        scene->addChild(window.get());
        // Window pixels have y down: (568, 300) is 20 points above the centre.
        scene->scheduleOnce(
            [](float) {
                pushButton(SDL_MOUSEBUTTONDOWN, 568, 300);
                pushButton(SDL_MOUSEBUTTONUP, 600, 330);
                pushButton(SDL_MOUSEBUTTONDOWN, 568, 300);
                pushMotion(568, 500);
                pushButton(SDL_MOUSEBUTTONUP, 568, 300);
            },
            0.f, "clicks");
        Director::getInstance()->runWithScene(scene.get());
        return true;
    }

private:
    RefPtr<Scene> scene;
};

[[noreturn]] void runClicks()
{
    ClickApplication app;
    DesktopLoopOptions options;
    options.maxFrames = 8;
    options.createRenderer = []() -> std::unique_ptr<Renderer> { return GLRenderer::create(); };
    const int code = runDesktopLoop(app, options);
    const bool ok = code == 0 && app.clicks == 1;
    if (!ok) std::fprintf(stderr, "code %d, %d clicks\n", code, app.clicks);
    std::_Exit(ok ? 0 : 1);
}

// In a process of its own: the loop starts and ends SDL.
TEST(WidgetClickLoopDeathTest, AMouseClickInARealWindowFiresTheButton)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runClicks(), ::testing::ExitedWithCode(0), "frame loop: 8 frames");
}

} // namespace
