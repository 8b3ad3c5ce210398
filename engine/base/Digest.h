#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// 64-bit FNV-1a over bytes. Numbers go in as fixed-width little-endian
// bytes, so a digest is the same on every machine and build.
class Digest {
public:
    void addBytes(std::string_view bytes);
    void addInt(int64_t value);
    uint64_t value() const { return state_; }
    // 16 lower-case hex digits.
    static std::string hex(uint64_t value);

private:
    uint64_t state_ = 0xcbf29ce484222325ull;
};

} // namespace eng
