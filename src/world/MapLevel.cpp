/*
 * Turns a map's own properties into a level: loadMapFile loads the file and hands its properties
 * to readMapLevel, which stops at the first bad value.
 */
#include "src/world/MapLevel.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* LAND_KEY = "land";

// from_chars stops at the first character that is no digit, so the end test refuses trailing text:
// "12" passes, "12s", "+5" and a number too big for int fail.
bool readCount(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && value >= 0;
}

} // namespace

bool readMapLevel(const eng::TmxProperties& properties, MapLevel& level, std::string& error)
{
    level = MapLevel{};
    for (const char* key : MAP_DATA_KEYS) {
        auto it = properties.find(key);
        if (it == properties.end()) continue;
        int value = 0;
        if (!readCount(it->second, value)) {
            error = std::string("map property \"") + key + "\" is \"" + it->second + "\", not a whole number from 0";
            return false;
        }
        // The result can be ignored because the keys in MAP_DATA_KEYS all have a field; a key
        // added there without a branch in intField would be dropped silently.
        setMapDataValue(level.goal, key, value);
    }
    if (auto it = properties.find(LAND_KEY); it != properties.end()) {
        // An explicit "0" is refused, though an absent land leaves 0.
        if (!readCount(it->second, level.land) || level.land < 1 || level.land > LAND_COUNT) {
            error = "map property \"land\" is \"" + it->second + "\", not a land from 1 to " + std::to_string(LAND_COUNT);
            return false;
        }
    }
    return true;
}

std::vector<std::string> unreadMapProperties(const eng::TmxProperties& properties)
{
    std::vector<std::string> unread;
    for (const auto& [name, value] : properties)
        if (name != LAND_KEY && std::find(std::begin(MAP_DATA_KEYS), std::end(MAP_DATA_KEYS), name) == std::end(MAP_DATA_KEYS))
            unread.push_back(name);
    return unread;
}

std::optional<MapFile> loadMapFile(const std::string& path, std::string& error)
{
    std::optional<eng::TmxMap> map = eng::TmxMap::load(path, error);
    if (!map) return std::nullopt;
    MapLevel level;
    if (!readMapLevel(map->getProperties(), level, error)) {
        error = path + ": " + error;
        return std::nullopt;
    }
    return MapFile{std::move(*map), level};
}
