#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// What the frame loop measures of each displayed frame, summed up as one
// JSON line: frames and steps, the main thread's CPU time for update and
// draw (mean and 95th percentile, milliseconds), draw calls per frame (mean
// and max), the idle share of the loop's wall time and the peak RSS.
class FrameStats {
public:
    FrameStats();

    // One displayed frame: the CPU seconds of its steps and of its drawing,
    // the steps it ran and the draw calls of the drawing.
    void addFrame(double updateSeconds, double drawSeconds, int steps, int drawCalls);
    // The loop's wall time and the main thread's CPU time over all frames.
    void setTotals(double wallSeconds, double busySeconds);

    std::string json() const;

    // The main thread's CPU time so far, seconds.
    static double threadCpuSeconds();

private:
    std::vector<float> update_;
    std::vector<float> draw_;
    uint64_t steps_ = 0;
    uint64_t drawCalls_ = 0;
    int maxDrawCalls_ = 0;
    double wall_ = 0.0;
    double busy_ = 0.0;
};

} // namespace eng
