#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Interleaved 16-bit frames sped up by `pitch` (0.5 an octave down, 2 an
// octave up) by linear interpolation: floor(frames / pitch) frames out.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, double pitch);

} // namespace eng
