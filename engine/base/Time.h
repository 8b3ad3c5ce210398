#pragma once

namespace eng {

// Slack for comparing accumulated frame times with durations and intervals:
// sums of 1/60 s steps drift by far less than this, and it is far below a frame.
inline constexpr float TIME_EPSILON = 1e-4f;

} // namespace eng
