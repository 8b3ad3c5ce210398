/*
 * Reads a saved file whole, up to a size limit, and renames one that proved unusable so that a new
 * file can take its place.
 */
#include "src/platform/BrokenFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
constexpr int kMaxBadCopies = 100;
}

std::optional<std::string> readSavedFile(const std::string& path, std::string& problem)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char chunk[1 << 16];
    // The test is <= because a file of exactly 1 MiB fills 16 chunks without meeting its end; one
    // further, empty read sets eof.
    while (in && text.size() <= kMaxSavedFileSize) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, size_t(in.gcount()));
    }
    if (text.size() > kMaxSavedFileSize) {
        problem = "is larger than " + std::to_string(kMaxSavedFileSize >> 20) + " MiB";
        return std::nullopt;
    }
    // A file that could not be opened never enters the loop, so it ends up here too.
    if (!in.eof()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text;
}

std::string keepBrokenFileAside(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int i = 0; i < kMaxBadCopies; ++i) {
        std::string target = path + ".bad";
        if (i > 0) target += "." + std::to_string(i);
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        return ec ? std::string() : target;
    }
    return {};
}
