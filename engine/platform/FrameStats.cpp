/*
 * Gathers per-frame CPU times and counters, then turns them into one JSON line. addFrame appends
 * to two parallel vectors, so the length of either is the frame count. setTotals supplies the loop
 * totals that json() needs for the idle share; before it the share is 0.
 */
#include "engine/platform/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace eng {

namespace {

constexpr size_t RESERVED_FRAMES = 1 << 16;

double meanMs(const std::vector<float>& seconds)
{
    if (seconds.empty()) return 0.0;
    // The 0.0 start value makes the sum run in double although the samples are floats.
    return 1000.0 * std::accumulate(seconds.begin(), seconds.end(), 0.0) / double(seconds.size());
}

// Taken by value because nth_element reorders its input, while the members must keep frame order.
double p95Ms(std::vector<float> seconds)
{
    if (seconds.empty()) return 0.0;
    // Nearest rank, rounded up and made zero-based: 20 samples give 1999 / 100 - 1 = 18, the 19th
    // smallest; one sample gives 0.
    const size_t rank = (seconds.size() * 95 + 99) / 100 - 1;
    std::nth_element(seconds.begin(), seconds.begin() + long(rank), seconds.end());
    return 1000.0 * seconds[rank];
}

} // namespace

FrameStats::FrameStats()
{
    // Room for 65536 frames up front, so that addFrame doesn't reallocate inside the loop being
    // measured until then.
    update_.reserve(RESERVED_FRAMES);
    draw_.reserve(RESERVED_FRAMES);
}

void FrameStats::addFrame(double updateSeconds, double drawSeconds, int steps, int drawCalls)
{
    update_.push_back(float(updateSeconds));
    draw_.push_back(float(drawSeconds));
    steps_ += uint64_t(steps);
    drawCalls_ += uint64_t(drawCalls);
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

void FrameStats::setTotals(double wallSeconds, double busySeconds)
{
    wall_ = wallSeconds;
    busy_ = busySeconds;
}

std::string FrameStats::json() const
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const size_t frames = update_.size();
    // Busy 4 s of wall 10 s gives 0.6; the clamp absorbs a busy time slightly above the wall time.
    const double idle = wall_ > 0.0 ? std::clamp(1.0 - busy_ / wall_, 0.0, 1.0) : 0.0;
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"frames\":%zu,\"steps\":%llu,\"updateMs\":{\"mean\":%.4f,\"p95\":%.4f},"
                  "\"drawMs\":{\"mean\":%.4f,\"p95\":%.4f},\"drawCalls\":{\"mean\":%.2f,\"max\":%d},"
                  "\"idleShare\":%.4f,\"peakRssMiB\":%.1f}",
                  frames, static_cast<unsigned long long>(steps_), meanMs(update_), p95Ms(update_), meanMs(draw_),
                  p95Ms(draw_), frames ? double(drawCalls_) / double(frames) : 0.0, maxDrawCalls_, idle,
                  double(usage.ru_maxrss) / 1024.0);
    return line;
}

double FrameStats::threadCpuSeconds()
{
    // The clock belongs to the calling thread, so only differences between readings on the same
    // thread mean anything.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace eng
