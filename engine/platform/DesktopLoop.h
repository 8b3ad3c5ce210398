#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Application;
class FramePacer;
class Renderer;

struct DesktopLoopOptions {
    // The largest window asked for: one that fills an 8K screen.
    static constexpr int MAX_WINDOW_SIDE = 7680;
    static constexpr int64_t MAX_WINDOW_PIXELS = int64_t(7680) * 4320;

    int windowWidth = 1136;
    int windowHeight = 640;
    std::string title = "quarvo";
    // The window fills the screen (F11 or Alt+Enter switch back and forth).
    bool fullscreen = false;
    // PNG picture of the window's icon; empty for the system's.
    std::string iconFile;
    // Frames (Director steps) after which the loop ends, or earlier once the
    // pacer has finished; 0 runs none, unset runs until the window closes.
    std::optional<uint64_t> maxFrames;
    // At the end, one JSON line of frame figures on standard output (FrameStats).
    bool stats = false;
    // Most steps run for one displayed frame when the loop is late; the rest of the delay is dropped.
    int maxStepsPerFrame = 5;
    // Paces the steps instead of real time alone (faster, slower, held,
    // single steps); null for real time. While it holds, the loop keeps
    // drawing the last frame and delivering input.
    FramePacer* pacer = nullptr;
    // Called once the GL context is current, before launching; the loop
    // installs the renderer in the Director and keeps it until shutdown.
    std::function<std::unique_ptr<Renderer>()> createRenderer;
    // Called after the last frame while the GL context is still current.
    std::function<void()> afterLastFrame;
};

// Reads "--frames N" (a whole number of 64 bits), "--window WxH" (within
// MAX_WINDOW_SIDE and MAX_WINDOW_PIXELS), "--fullscreen" and "--stats"; false
// (with a logged message naming the option) on anything else.
bool parseDesktopLoopOptions(int argc, char** argv, DesktopLoopOptions& options);
// What parseDesktopLoopOptions reads, one "  --option ARG  meaning" line each.
const char* desktopLoopHelp();

// Opens the window with a GL context (OpenGL ES 2, else desktop GL 2.1)
// made from the application's context attributes, installs the view in
// the Director and launches the application. Then, until the window closes
// or maxFrames is reached: delivers input (mouse and fingers as touches in
// design points, keys, game controllers), runs Director frames of exactly
// the animation interval from an accumulator of real time, and swaps.
// The first frame runs at once; between frames the main thread sleeps until
// the next step is due (or the swap waits for vsync). A swap that shows
// nothing (the offscreen driver) waits for the GL to finish the frame.
// The window can be resized (the Director's frame size follows it) and
// F11 or Alt+Enter switch full screen. Minimising or losing focus cancels
// held touches and calls the background hook, coming back the foreground
// hook. Without a display (SDL would fall back to a windowless driver that
// SDL_VIDEODRIVER did not ask for) it logs how to run headless and ends
// with 1. Returns the process exit code.
int runDesktopLoop(Application& app, const DesktopLoopOptions& options);

} // namespace eng
