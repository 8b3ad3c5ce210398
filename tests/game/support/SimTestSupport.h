#pragma once

#include <cstdint>
#include <ostream>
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

// A row of tests/fixtures/scripts/solutions.txt: a shipped level, the seed and
// frames its committed script wins with, and what it buys ("-": nothing).
// A row that does not read has land 0.
struct Solution {
    int land = 0, level = 0;
    uint32_t seed = 0;
    unsigned frames = 0;
    std::string bought;
    std::string line;  // as it stands in the table
};

std::vector<Solution> committedSolutions();
// Names a row's level in test output.
void PrintTo(const Solution& solution, std::ostream* out);
// The winning script of a row.
std::string solutionScript(const Solution& solution);
