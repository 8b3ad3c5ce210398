// Map files played as levels for a few frames, the grid checked after every
// tick. The input is the map, then optionally a NUL byte and the tile set
// file its first external tile set names (the land tile pictures are there).
// Not played: maps past 100 x 100 tiles, maps holding codes that only play
// writes (their objects can't be there) and maps whose edge is not all wall
// or has the player or an enemy standing on it (explosions spare the edge, so
// a player hit as it moves into an edge cell leaves its code there, and the
// cells beyond the edge are not the map's).
#include "tests/game/support/WorldTestSupport.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TmxMap.h"
#include "fuzz/FuzzSupport.h"
#include "src/world/MapLevel.h"
#include "src/world/MapRules.h"
#include "src/world/TileId.h"

#include <filesystem>
#include <random>

namespace {

constexpr int MAX_SIDE = 100;
constexpr int FRAMES = 40;

// The tile set file the map names first, when it is a plain name beside it.
std::string tilesetName(const std::string& map)
{
    const std::string key = "source=\"";
    for (size_t at = map.find(key); at != std::string::npos; at = map.find(key, at + 1)) {
        const size_t start = at + key.size(), end = map.find('"', start);
        if (end == std::string::npos) return "";
        const std::string name = map.substr(start, end - start);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tsx") == 0) {
            // One file name of the scratch folder, short enough for any file system.
            const bool plain = name.find('/') == std::string::npos && name != "." && name != ".." && name.size() <= 200;
            return plain ? name : "";
        }
    }
    return "";
}

bool playable(const eng::TmxMap& map)
{
    if (map.getWidth() > MAX_SIDE || map.getHeight() > MAX_SIDE || !MapRules::playFaults(map).empty()) return false;
    const eng::TmxLayer* grid = map.findLayer(MapRules::BACKGROUND_LAYER);
    for (int row = 0; row < grid->height; ++row)
        for (int column = 0; column < grid->width; ++column) {
            const int code = int(grid->gidAt(column, row));
            const bool edge = row == 0 || column == 0 || row == grid->height - 1 || column == grid->width - 1;
            if ((isPlayCode(code) && code != TILE_PLAYER) || (edge && code != TILE_WALL)) return false;
        }
    // Nor does anything stand on the frame.
    const auto onFrame = [&map](const eng::TmxObject& object) {
        const eng::Vec2 cell = MapRules::objectCell(map, object);
        return cell.x <= 0.f || cell.y <= 0.f || cell.x >= float(map.getWidth() - 1) || cell.y >= float(map.getHeight() - 1);
    };
    for (const char* group : {MapRules::ROBOT_GROUP, MapRules::ENEMY_GROUP})
        if (const eng::TmxObjectGroup* objects = map.findObjectGroup(group))
            for (const eng::TmxObject& object : objects->objects)
                if (onFrame(object)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        useWorldFixtures();
        eng::RecordingAudioEngine::install();
        return true;
    }();
    (void)ready;

    const std::string input = inputText(data, size);
    const size_t split = input.find('\0');
    const std::string mapText = input.substr(0, split);
    clearScratchFolder();
    // The land tile pictures, for tile sets that name them.
    std::error_code ec;
    for (int land = 1; land <= 5; ++land) {
        const std::string name = "tiles_land" + std::to_string(land) + ".png";
        std::filesystem::create_symlink(QUARVO_ASSET_ROOT "/res/Maps/Land" + std::to_string(land) + "/" + name,
                                        scratchFolder() + name, ec);
    }
    const std::string path = scratchFolder() + "level.tmx";
    writeScratchFile(path, mapText);
    if (split != std::string::npos)
        if (const std::string tileset = tilesetName(mapText); !tileset.empty())
            writeScratchFile(scratchFolder() + tileset, input.substr(split + 1));

    std::string error;
    const std::optional<eng::TmxMap> map = eng::TmxMap::load(path, error);
    if (!map || !playable(*map)) return 0;
    MapLevel level;
    if (!readMapLevel(map->getProperties(), level, error)) level = MapLevel{};
    level.goal.fuel = std::max(level.goal.fuel, 100.f);
    level.goal.time = std::max(level.goal.time, 100);

    std::mt19937 steering(uint32_t(std::hash<std::string>{}(input)));
    eng::Random::seed(1);
    // A tile set whose picture doesn't fit is refused here, by the tile map's loader.
    eng::RefPtr<MainGameScene> scene = MainGameScene::createWithMapFile(1, 0, path, level.goal, MapData{});
    if (!scene) return 0;
    scene->resumeGame();
    int dir = DIR_NONE;
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (frame % 6 == 0) dir = int(steering() % 5);
        scene->steerPlayer(dir);
        scene->update(1.f / 60.f);
        if (const std::vector<std::string> faults = gridFaults(*scene); !faults.empty())
            fuzzFault("after frame " + std::to_string(frame) + ": " + faults.front());
    }
    return 0;
}
