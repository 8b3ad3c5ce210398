/*
 * Takes --screenshot out of the command line, leaves the other arguments to the frame loop's own
 * parser, then runs the application with a GL renderer. The loop owns the renderer it creates
 * through a callback, and a plain pointer to it is kept aside for the screenshot. That is taken in
 * the loop's afterLastFrame hook, and its failure reaches the exit code.
 */
#include "engine/platform/LaunchOptions.h"

#include "engine/base/Log.h"
#include "engine/platform/BrowserLoop.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace eng {

bool LaunchOptions::parse(int argc, char** argv)
{
    std::vector<char*> rest{argc > 0 ? argv[0] : nullptr};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--screenshot") {
            rest.push_back(argv[i]);
        } else if (i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            logError("--screenshot needs a file name");
            return false;
        }
    }
    if (!parseDesktopLoopOptions(int(rest.size()), rest.data(), loop)) return false;
    // A frame count of 0 counts as not given: --screenshot alone stops after 30 frames, with
    // --frames 5 after 5.
    if (!screenshot.empty() && !loop.maxFrames) loop.maxFrames = SCREENSHOT_FRAMES;
    return true;
}

std::string LaunchOptions::help()
{
    return std::string(desktopLoopHelp()) +
           "  --screenshot FILE.png  write the last frame as a PNG and end (after 30 frames unless --frames)\n";
}

namespace {

bool writeScreenshot(GLRenderer& renderer, const std::string& path)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        logError("screenshot " + path + ": no scene is running");
        return false;
    }
    // A buffer swap may leave the back buffer undefined, so the scene is drawn afresh before its
    // pixels are read.
    renderer.drawScene(*scene);
    std::string error;
    if (!ImageCodec::savePng(renderer.readPixels(), path, error)) {
        logError("screenshot " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace

int runApplication(Application& app, LaunchOptions options)
{
    GLRenderer* renderer = nullptr;
    options.loop.createRenderer = [&renderer]() -> std::unique_ptr<Renderer> {
        std::unique_ptr<GLRenderer> made = GLRenderer::create();
        renderer = made.get();
        return made;
    };
    bool screenshotFailed = false;
    if (!options.screenshot.empty()) {
        options.loop.afterLastFrame = [&] {
            if (!renderer) logError("screenshot " + options.screenshot + ": nothing is drawn without a GL context");
            screenshotFailed = !renderer || !writeScreenshot(*renderer, options.screenshot);
        };
    }
#ifdef __EMSCRIPTEN__
    const int code = runBrowserLoop(app, options.loop);
#else
    const int code = runDesktopLoop(app, options.loop);
#endif
    // The loop's own error code wins; a failed screenshot turns only a 0 into 1.
    return code != 0 ? code : (screenshotFailed ? 1 : 0);
}

} // namespace eng
