/*
 * Mixes bytes into one running 64-bit state, so input split over several calls gives the same
 * result as one call.
 */
#include "engine/base/Digest.h"

#include <cstdio>

namespace eng {

void Digest::addBytes(std::string_view bytes)
{
    for (const char c : bytes) {
        state_ ^= uint8_t(c);
        state_ *= 0x100000001b3ull;
    }
}

void Digest::addInt(int64_t value)
{
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = char(uint64_t(value) >> (8 * i) & 0xff);
    addBytes(std::string_view(bytes, sizeof bytes));
}

std::string Digest::hex(uint64_t value)
{
    // Sixteen digits plus the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace eng
