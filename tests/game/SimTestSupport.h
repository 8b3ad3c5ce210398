#pragma once

#include <string>
#include <vector>

// One run of quarvo-sim in a process of its own (so the animation store and
// the other process-wide state are the program's, whatever ran before): its
// exit status, its report lines and what it wrote on standard error.
struct SimRun {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;
};

SimRun simulate(const std::vector<std::string>& args);

// The levels the game ships in a land (1 to 5): its map files, counted from 1.
int shippedLevelCount(int land);
