/*
 * Changes pitch by stepping through the input `pitch` frames at a time and blending the two frames
 * around each position.
 */
#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, double pitch)
{
    // Written as a negated test so that NaN is rejected too.
    if (frames == 0 || channels <= 0 || !(pitch > 0.0)) return {};
    const size_t outFrames = size_t(std::floor(double(frames) / pitch));
    const size_t stride = size_t(channels);
    std::vector<int16_t> out(outFrames * stride);
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = double(i) * pitch;
        // With pitch 1.5, output frame 1 reads position 1.5, halfway between input frames 1 and 2.
        size_t j = std::min(size_t(pos), frames - 1);
        size_t k = std::min(j + 1, frames - 1);
        double t = pos - double(j);
        for (size_t c = 0; c < stride; ++c) {
            double a = samples[j * stride + c], b = samples[k * stride + c];
            out[i * stride + c] = int16_t(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

} // namespace eng
