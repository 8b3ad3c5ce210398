#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The platform log (standard error on desktop).
void logLine(const std::string& line);
void logError(const std::string& line);

// Outside text (a file's, a command line's) as a message quotes it: in
// `mark`s (double quotes), its first QUOTED_LENGTH bytes (then "..."), each byte
// other than printable ASCII written as \xNN.
constexpr std::size_t QUOTED_LENGTH = 40;
std::string quoted(std::string_view text, char mark = '"');

} // namespace eng
