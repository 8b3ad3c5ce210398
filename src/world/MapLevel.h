#pragma once

#include "engine/io/TmxMap.h"
#include "src/world/Land.h"
#include "src/world/MapData.h"

#include <optional>
#include <string>
#include <vector>

// A level made from one map file: its goal and stock and its land, from the
// map's own properties (Tiled's custom properties of the map) under the
// keys of the level data files and "land".
struct MapLevel {
    MapData goal;
    // 0 when the map names none.
    LAND land = 0;
};

// What is said of a map that names no land.
inline constexpr const char* NO_LAND = "no map property \"land\": the land whose look and sounds it takes, 1 to 5";

// Absent properties are 0. False with `error`: one line naming the
// property and what is wrong with its value (a whole number from 0; a land
// from 1 to 5).
bool readMapLevel(const eng::TmxProperties& properties, MapLevel& level, std::string& error);
// The map's properties that the game reads nothing from.
std::vector<std::string> unreadMapProperties(const eng::TmxProperties& properties);
// A map file as read, and the level its properties make.
struct MapFile {
    eng::TmxMap map;
    MapLevel level;
};
// Nullopt with `error`, one line naming the file.
std::optional<MapFile> loadMapFile(const std::string& path, std::string& error);
