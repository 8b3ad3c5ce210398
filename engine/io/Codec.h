#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Decoders for packed data in asset files. Each returns nullopt and sets
// `error` to a short description of the fault on bad input.

// Standard base64 with '=' padding; white space anywhere is skipped.
std::optional<std::string> decodeBase64(std::string_view text, std::string& error);

// A zlib or gzip stream (told apart by its header) that must inflate to
// exactly `size` bytes and be followed by nothing.
std::optional<std::string> inflateExact(std::string_view packed, size_t size, std::string& error);

// One zstd frame that must decompress to exactly `size` bytes.
std::optional<std::string> unzstdExact(std::string_view packed, size_t size, std::string& error);

} // namespace eng
