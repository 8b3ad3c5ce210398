#pragma once

#include "engine/platform/DesktopLoop.h"

namespace eng {

class Application;

// The frame loop of the browser build. The page's animation frames drive
// it; each runs the Director steps of exactly the animation interval that
// the real time since the last frame asks for (FixedSteps) and draws once.
// The canvas is the SDL window: it fills the page, its drawable has the
// screen's density, and the Director's frame size follows it when the page
// or the phone's orientation changes. Input arrives as on the desktop
// (SdlEventPump): fingers as touches, mouse, keys, game controllers. A hidden
// page calls the background hook, showing it again the foreground hook.
// After each frame that saved a file the data folder is stored in the
// browser's persistent storage (the page's persistData). Returns only when
// the launch fails; otherwise the loop goes on until the page closes, or
// ends after maxFrames steps.
int runBrowserLoop(Application& app, const DesktopLoopOptions& options);

} // namespace eng
