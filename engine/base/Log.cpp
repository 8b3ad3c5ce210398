/*
 * Writes log lines to standard error and turns outside text into a printable quotation of bounded
 * length for them.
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

std::string quoted(std::string_view text, char mark)
{
    std::string out(1, mark);
    for (size_t i = 0; i < text.size() && i < QUOTED_LENGTH; ++i) {
        // Unsigned, or a byte such as 0xE9 could turn negative and format as ffffffe9 instead of
        // e9.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > QUOTED_LENGTH) out += "...";
    return out + mark;
}

} // namespace eng
