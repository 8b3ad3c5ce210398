#pragma once

#include <string>

namespace eng {

// The platform log (standard error on desktop).
void logLine(const std::string& line);
void logError(const std::string& line);

} // namespace eng
