/*
 * Loads a level's map file and tallies its diamond tiles and its enemies by name.
 */
#include "src/ui/MapInformation.h"

#include "engine/io/TmxMap.h"
#include "src/world/TileId.h"

std::optional<MapInformation> MapInformation::count(const std::string& tmxPath, std::string& error)
{
    std::optional<eng::TmxMap> map = eng::TmxMap::load(tmxPath, error);
    if (!map) return std::nullopt;
    MapInformation info;
    // A map without this layer or without the enemy group is no error; the counts concerned stay
    // 0.
    if (const eng::TmxLayer* ground = map->findLayer("BackGround"))
        for (uint32_t code : ground->gids)
            if (code == uint32_t(TILE_DIAMOND)) ++info.diamond;
    if (const eng::TmxObjectGroup* enemies = map->findObjectGroup("EnemyCharacter")) {
        for (const eng::TmxObject& enemy : enemies->objects) {
            // Names have to match exactly, including case; an object with another name is not
            // counted.
            if (enemy.name == "Tanker") ++info.tanker;
            else if (enemy.name == "Roller") ++info.roller;
            else if (enemy.name == "Shipper") ++info.shipper;
            else if (enemy.name == "Hammer") ++info.hammer;
            else if (enemy.name == "Tracker") ++info.tracker;
        }
    }
    return info;
}
