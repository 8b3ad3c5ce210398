/*
 * Runs the simulation on a list of arguments, capturing both output streams in memory and
 * splitting the report into lines.
 */
#include "SimTestSupport.h"

#include "src/sim/SimRunner.h"

#include <sstream>

SimRun simulate(const std::vector<std::string>& args)
{
    // These pointers borrow from args, which outlives the call.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    SimRun run;
    run.status = runSimulation(int(argv.size()), argv.data(), out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    run.err = err.str();
    return run;
}
