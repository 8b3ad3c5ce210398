/*
 * Reads saved files within a size limit and renames a broken one to a free name beside it.
 */
#include "src/platform/BrokenFile.h"

#include "engine/io/FileUtils.h"

#include <filesystem>
#include <system_error>

namespace {
constexpr int kMaxBadCopies = 100;
}

std::optional<std::string> readSavedFile(const std::string& path, std::string& problem)
{
    return eng::FileUtils::readFile(path, kMaxSavedFileSize, &problem);
}

std::string keepBrokenFileAside(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int i = 0; i < kMaxBadCopies; ++i) {
        std::string target = path + ".bad";
        if (i > 0) target += "." + std::to_string(i);
        // A rename can replace an existing file, so taken names are skipped. A failed rename ends
        // the search.
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        return ec ? std::string() : target;
    }
    return {};
}
