/*
 * Writes a message and a newline to standard error, errors with a prefix.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace eng {

void logLine(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

void logError(const std::string& line)
{
    std::fprintf(stderr, "error: %s\n", line.c_str());
}

} // namespace eng
