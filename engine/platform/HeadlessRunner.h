#pragma once

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"

#include <cstdint>

namespace eng {

class Application;

// Runs the Director without a window: a windowless view of the given frame
// size, no renderer, frames stepped by hand with the animation interval
// (1/60 s) as dt. Construction and destruction reset the Director, so one
// runner at a time owns it.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const Size& frameSize = {1136.f, 640.f});
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // applicationDidFinishLaunching.
    bool launch(Application& app);
    void step(unsigned frames = 1);
    uint64_t frames() const;

    // A touch in design points, as the frame loop would deliver it.
    void touch(TouchPhase phase, const Vec2& location, int id = 0);
    // Began then ended at one point.
    void tap(const Vec2& location, int id = 0);
};

} // namespace eng
