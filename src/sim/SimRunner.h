#pragma once

#include <iosfwd>

// The headless runner: plays a level or a map file for a number of frames
// without a window and reports the game as JSON lines on `out`. Returns
// the exit status: 0, or 2 after one line on `err` for bad options or a
// file that can't be used.
int runSimulation(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
