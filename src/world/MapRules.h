#pragma once

#include "engine/base/Types.h"
#include "src/world/MapData.h"

#include <string>
#include <vector>

namespace eng {
class TmxMap;
struct TmxObject;
}

// The rules a level's map keeps. The map loader refuses a map that breaks a
// play rule; the level check reports those and every other fault that keeps
// a level from being won.
namespace MapRules {

inline constexpr const char* BACKGROUND_LAYER = "BackGround";
inline constexpr const char* ROBOT_GROUP = "RobotCharacter";
inline constexpr const char* PLAYER_OBJECT = "Player";
inline constexpr const char* ENEMY_GROUP = "EnemyCharacter";
inline constexpr const char* ENEMY_NAMES[] = {"Shipper", "Hammer", "Tanker", "Tracker", "Roller"};

bool isEnemyName(const std::string& name);

// One fault, at a cell when it has one.
struct Fault {
    int column = -1;
    int row = -1;
    std::string what;

    // "column 3, row 5: what", or "what".
    std::string text() const;
};

// The cell (column, row) that holds an object's point, as the loader places
// the object there; it may lie off the map.
eng::Vec2 objectCell(const eng::TmxMap& map, const eng::TmxObject& object);

// What makes a map unplayable: no "BackGround" layer covering it, tiles
// other than 59 x 59, a size over the map loader's limits, no player start
// or one off the map, an object or an enemy on the start cell, an enemy off
// the map or on an object or another enemy, a player code anywhere but on
// the start.
std::vector<Fault> playFaults(const eng::TmxMap& map);

// The play faults, then the map's own faults as a level: codes no map
// holds, a player start or enemies in walls, a second player start, a map
// edge that is not wall and objects of the enemy group that are no enemy.
std::vector<Fault> mapFaults(const eng::TmxMap& map);

// What keeps the map from being won with `goal`: fewer diamonds or enemies
// than it asks, a goal that never opens the door, no time or no fuel.
std::vector<Fault> goalFaults(const eng::TmxMap& map, const MapData& goal);

} // namespace MapRules
