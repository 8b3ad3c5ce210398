#pragma once

#include "engine/audio/RecordingAudioEngine.h"
#include "src/objects/ObjectKeys.h"
#include "src/objects/ObjectState.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class TmxMap;
}
class MainGameScene;
class Player;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// What the headless runner reports of a game in play, as one JSON object.
struct SimFrameState {
    uint64_t frame = 0;
    // Sound effects started since the previous report.
    std::vector<eng::AudioEvent> sounds;
};

// The scene's flags, map, grid, player and objects and the sounds.
std::string describeScene(const MainGameScene& scene, const SimFrameState& state);
// Members of the "player" object.
void writePlayerMembers(JsonWriter& json, const Player& player);
// What the map loader read: sizes, tile layers, object groups.
std::string describeMap(const eng::TmxMap& map);

// The key constant's name ("STONE_KEY"); "" for a key that is none of them.
const char* keyName(const ObjectKey& key);
// "IDLE", "MOVE", ...
const char* stateName(State state);

void writePoint(JsonWriter& json, const eng::Vec2& point);
void writeCell(JsonWriter& json, const eng::Vec2& cell);
