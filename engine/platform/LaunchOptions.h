#pragma once

#include "engine/platform/DesktopLoop.h"

#include <string>

namespace eng {

class Application;

// Command line of a desktop run: the frame loop's options ("--frames N",
// "--window WxH", "--fullscreen") and "--screenshot FILE.png", which runs N frames (30
// unless --frames says otherwise), draws the last one once more, writes it
// as a PNG and ends.
struct LaunchOptions {
    DesktopLoopOptions loop;
    std::string screenshot;

    static constexpr uint64_t SCREENSHOT_FRAMES = 30;

    // False (with a logged message) on an unknown or incomplete option.
    bool parse(int argc, char** argv);
    // What parse reads, one "  --option ARG  meaning" line each.
    static std::string help();
};

// Runs the application in the desktop frame loop with the GL renderer.
// Returns the exit code: that of the loop, or 1 when the screenshot can't
// be taken or written.
int runApplication(Application& app, LaunchOptions options);

} // namespace eng
