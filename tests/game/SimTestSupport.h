#pragma once

#include <string>
#include <vector>

// One in-process run of the headless runner: its exit status, its report
// lines and what it wrote on standard error.
struct SimRun {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;
};

SimRun simulate(const std::vector<std::string>& args);
