#pragma once

namespace eng {

// Bits of the GL surface the application asks for.
struct GLContextAttrs {
    int r = 8;
    int g = 8;
    int b = 8;
    int a = 8;
    int depth = 24;
    int stencil = 8;
};

// The application delegate a frame loop (desktop or headless) drives.
class Application {
public:
    virtual ~Application() = default;
    // Asked once, before the GL surface is made.
    virtual GLContextAttrs initGLContextAttrs() { return {}; }
    // Called once the view exists; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

} // namespace eng
