#pragma once

#include "engine/platform/DesktopLoop.h"

#include <cstdint>

namespace eng {

// The steps of a frame loop: the real time between displayed frames (or a
// pacer's share of it) turned into Director steps of exactly the animation
// interval, at most maxStepsPerFrame for one frame. One step is due at once,
// so the first frame is drawn without waiting.
class FixedSteps {
public:
    explicit FixedSteps(const DesktopLoopOptions& options);

    // Adds the seconds since the last frame and says how many steps are due.
    // With `forget` (the loop was away, or the Director stopped) the time
    // gathered so far is dropped.
    int due(double seconds, bool forget);
    // Seconds until the next step is due in real time.
    double untilNext() const;
    // A held replay still draws, so its controls answer.
    bool held() const;
    // Runs up to `steps` Director steps (a step that made the pacer hold
    // ends the run) and returns how many ran.
    int run(int steps);
    uint64_t frames() const { return frames_; }
    // True once maxFrames steps ran, or when the Director is ending.
    bool finished() const;

private:
    const DesktopLoopOptions& options_;
    double accumulator_;
    uint64_t frames_ = 0;
};

} // namespace eng
