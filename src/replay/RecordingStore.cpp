/*
 * Keeps a folder of numbered recordings and has no index beside it: each save or listing reads the
 * numbers anew from the file names. A save writes the new file first and removes old ones only
 * after that, so a failed write costs no stored recording.
 */
#include "src/replay/RecordingStore.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "src/replay/Recording.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// The number is written with at least this many digits, and read whatever its width.
constexpr size_t NUMBER_DIGITS = 6;

// The stored recordings by number.
std::map<uint64_t, fs::path> numbered(const std::string& folder)
{
    // Sorted by value, not by name: 1000000 comes after 999999, though its text would sort before
    // it. A folder that can't be read gives an empty map.
    std::map<uint64_t, fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t digits = name.find('_');
        if (digits == std::string::npos || digits < NUMBER_DIGITS || !name.ends_with(".txt")) continue;
        uint64_t number = 0;
        auto [ptr, err] = std::from_chars(name.data(), name.data() + digits, number);
        // Everything before the "_" has to be digits; other files are passed over and so never
        // removed.
        if (err == std::errc() && ptr == name.data() + digits) found[number] = it->path();
    }
    return found;
}

} // namespace

bool RecordingStore::save(const Recording& recording) const
{
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::map<uint64_t, fs::path> stored = numbered(folder_);
    // One past the highest, so gaps are not filled again: with 23 to 42 stored, the next is 43 and
    // 23 goes.
    const uint64_t number = stored.empty() ? 1 : stored.rbegin()->first + 1;
    char name[64];
    std::snprintf(name, sizeof name, "%0*llu_land%d_level%d.txt", int(NUMBER_DIGITS), static_cast<unsigned long long>(number),
                  recording.land, recording.level);
    const fs::path path = fs::path(folder_) / name;
    if (!eng::FileUtils::getInstance()->writeFileAtomically(path.string(), formatRecording(recording))) return false;
    stored[number] = path;
    while (stored.size() > KEPT) {
        fs::remove(stored.begin()->second, ec);
        if (ec) eng::logError(stored.begin()->second.string() + ": can't remove an old recording: " + ec.message());
        // Dropped from the map even when the removal failed, or the loop would not end. The next
        // save finds the file again and retries.
        stored.erase(stored.begin());
    }
    return true;
}

void RecordingStore::removeInterruptedSaves() const
{
    eng::FileUtils::removeInterruptedWritesIn(folder_);
}

std::vector<std::string> RecordingStore::files() const
{
    std::vector<std::string> paths;
    for (const auto& [number, path] : numbered(folder_)) paths.push_back(path.string());
    return paths;
}
