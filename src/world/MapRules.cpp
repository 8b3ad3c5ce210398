/*
 * Checks a map against the rules of a playable level and collects the breaches as a list of Fault
 * instead of stopping at the first. playFaults, mapFaults and goalFaults each read the map through
 * a MapView, and mapFaults starts from the list playFaults returns. Without a background grid
 * covering the map each of them ends early, because the later checks read tile codes from that
 * grid.
 */
#include "src/world/MapRules.h"

#include "engine/io/TmxMap.h"
#include "src/objects/ObjectState.h"
#include "src/world/ConvertUtils.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace MapRules {

namespace {

// Reads a map's grid and objects by cell.
class MapView {
public:
    // Keeps a reference to the map and a pointer to its layer, so a view must not outlive the map
    // it was made from.
    explicit MapView(const eng::TmxMap& map) : map_(map), grid_(map.findLayer(BACKGROUND_LAYER)) {}

    // Must hold before code() is called: grid_ is null when the layer is absent, and equal sizes
    // keep loops over columns() and rows() within the layer.
    bool hasGrid() const { return grid_ && grid_->width == map_.getWidth() && grid_->height == map_.getHeight(); }
    int columns() const { return map_.getWidth(); }
    int rows() const { return map_.getHeight(); }
    // Objects can lie off the map, so a cell that comes from an object is tested here before its
    // code is read.
    bool inside(const eng::Vec2& cell) const
    {
        return cell.x >= 0.f && cell.y >= 0.f && cell.x < float(columns()) && cell.y < float(rows());
    }
    int code(int column, int row) const { return int(grid_->gidAt(column, row)); }
    int code(const eng::Vec2& cell) const { return code(int(cell.x), int(cell.y)); }

    const eng::TmxObject* player() const
    {
        const eng::TmxObjectGroup* robots = map_.findObjectGroup(ROBOT_GROUP);
        return robots ? robots->findObject(PLAYER_OBJECT) : nullptr;
    }
    // The objects of the enemy group; empty without the group.
    const std::vector<eng::TmxObject>& enemyGroup() const
    {
        // Static, so the reference returned for a map without the group stays valid after the
        // call.
        static const std::vector<eng::TmxObject> none;
        const eng::TmxObjectGroup* group = map_.findObjectGroup(ENEMY_GROUP);
        return group ? group->objects : none;
    }
    eng::Vec2 cellOf(const eng::TmxObject& object) const { return objectCell(map_, object); }

private:
    const eng::TmxMap& map_;
    const eng::TmxLayer* grid_;
};

Fault at(const eng::Vec2& cell, std::string what)
{
    return {int(cell.x), int(cell.y), std::move(what)};
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string codeText(int code)
{
    return "code " + std::to_string(code);
}

// The singular is for exactly 1: "1 enemy", but "0 enemies".
std::string counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

bool isEnemyName(const std::string& name)
{
    return std::find(std::begin(ENEMY_NAMES), std::end(ENEMY_NAMES), name) != std::end(ENEMY_NAMES);
}

std::string Fault::text() const
{
    // Faults of the whole map carry -1 for both. An object off one side only keeps its cell in the
    // text, as in "column -1, row 5: ...".
    if (column < 0 && row < 0) return what;
    return "column " + std::to_string(column) + ", row " + std::to_string(row) + ": " + what;
}

eng::Vec2 objectCell(const eng::TmxMap& map, const eng::TmxObject& object)
{
    // Whole points, as the level files give them.
    const eng::Vec2 point(float(int(object.x)), float(int(object.y)));
    const eng::Size tile(float(map.getTileWidth()), float(map.getTileHeight()));
    const eng::Size size(float(map.getWidth()), float(map.getHeight()));
    return ConvertUtils::convertCDMaptoMatrix(point, tile, size);
}

std::vector<Fault> playFaults(const eng::TmxMap& map)
{
    std::vector<Fault> faults;
    const MapView view(map);
    if (!view.hasGrid()) {
        faults.push_back({-1, -1, std::string("no tile layer ") + quoted(BACKGROUND_LAYER) + " covering the map"});
        return faults;
    }
    // From here on the faults add up without an early return, so one call reports a wrong tile
    // size together with misplaced objects.
    if (map.getTileWidth() != int(TILE_POINTS) || map.getTileHeight() != int(TILE_POINTS))
        faults.push_back({-1, -1, "tiles are " + std::to_string(map.getTileWidth()) + "x" +
                                      std::to_string(map.getTileHeight()) + ", levels need 59x59"});
    // The product is taken in 64 bits, since two large int sizes could overflow before the
    // comparison with MAX_CELLS.
    if (view.columns() > TileMap::MAX_COLUMNS || view.rows() > TileMap::MAX_ROWS ||
        int64_t(view.columns()) * view.rows() > TileMap::MAX_CELLS)
        faults.push_back({-1, -1, "the map is " + std::to_string(view.columns()) + "x" + std::to_string(view.rows()) +
                                      " cells; a level has at most " + std::to_string(TileMap::MAX_COLUMNS) +
                                      " columns, " + std::to_string(TileMap::MAX_ROWS) + " rows and " +
                                      std::to_string(TileMap::MAX_CELLS) + " cells"});

    const eng::TmxObject* player = view.player();
    // Stays empty when the player is absent or off the map; the enemy and player code checks below
    // then have no start cell to compare with.
    std::optional<eng::Vec2> start;
    if (!player) {
        faults.push_back({-1, -1, std::string("no player start: no object ") + quoted(PLAYER_OBJECT) +
                                      " in the group " + quoted(ROBOT_GROUP)});
    } else if (!view.inside(view.cellOf(*player))) {
        faults.push_back(at(view.cellOf(*player), "the player's start lies outside the map"));
    } else {
        // Set only once the cell is known to be inside, so the code read next lies within the
        // grid.
        start = view.cellOf(*player);
        const int code = view.code(*start);
        if (isMapObjectCode(code))
            faults.push_back(at(*start, "an object (" + codeText(code) + ") lies on the player's start"));
    }
    std::map<std::pair<int, int>, const eng::TmxObject*> enemyAt;  // the first enemy of each cell
    for (const eng::TmxObject& enemy : view.enemyGroup()) {
        // Other names are passed over here; mapFaults reports them.
        if (!isEnemyName(enemy.name)) continue;
        const eng::Vec2 cell = view.cellOf(enemy);
        // emplace keeps the entry already there, so with three enemies on one cell the second and
        // the third are both reported against the first.
        const auto [first, alone] = enemyAt.emplace(std::pair(int(cell.x), int(cell.y)), &enemy);
        // One chain, so an enemy gets at most one fault. The inside test has to come before the
        // last branch, which reads the grid at the enemy's cell.
        if (!alone)
            faults.push_back(at(cell, "the enemy " + quoted(enemy.name) + " stands on the enemy " +
                                          quoted(first->second->name) + ", whose code its own would cover"));
        else if (!view.inside(cell))
            faults.push_back(at(cell, "the enemy " + quoted(enemy.name) + " lies outside the map"));
        else if (start && cell == *start)
            faults.push_back(at(cell, "the enemy " + quoted(enemy.name) + " stands on the player's start"));
        else if (isMapObjectCode(view.code(cell)))
            faults.push_back(at(cell, "the enemy " + quoted(enemy.name) + " stands on an object (" +
                                          codeText(view.code(cell)) + "), which its code would cover"));
    }
    // A player code is accepted on the start cell alone. Without a valid start, each one found is
    // a fault.
    for (int row = 0; row < view.rows(); ++row)
        for (int column = 0; column < view.columns(); ++column)
            if (view.code(column, row) == TILE_PLAYER && !(start && *start == eng::Vec2(float(column), float(row))))
                faults.push_back({column, row, "a player code (33) away from the player's start"});
    return faults;
}

std::vector<Fault> mapFaults(const eng::TmxMap& map)
{
    std::vector<Fault> faults = playFaults(map);
    const MapView view(map);
    // playFaults has already put the missing grid in the list, so it is returned as it stands.
    if (!view.hasGrid()) return faults;

    // A missing or outside start is already among the play faults; the test here only guards the
    // read of the code.
    if (const eng::TmxObject* player = view.player(); player && view.inside(view.cellOf(*player))) {
        const int code = view.code(view.cellOf(*player));
        if (code == TILE_WALL || code == TILE_BREAKABLE_WALL)
            faults.push_back(at(view.cellOf(*player), "the player starts in a wall (" + codeText(code) + ")"));
    }
    if (const eng::TmxObjectGroup* robots = map.findObjectGroup(ROBOT_GROUP)) {
        // The first object with the player's name is passed over and each further one is reported,
        // so three of them give two faults.
        bool first = true;
        for (const eng::TmxObject& object : robots->objects) {
            if (object.name != PLAYER_OBJECT) continue;
            if (!first) faults.push_back(at(view.cellOf(object), "a second player start"));
            first = false;
        }
    }

    for (int row = 0; row < view.rows(); ++row)
        for (int column = 0; column < view.columns(); ++column) {
            const int code = view.code(column, row);
            // In a map 10 columns wide, columns 0 and 9 are edge, as are the first and last rows.
            const bool edge = row == 0 || column == 0 || row == view.rows() - 1 || column == view.columns() - 1;
            // The player code is left out of both branches because playFaults has already judged
            // it by its position.
            if (isPlayCode(code) && code != TILE_PLAYER)
                faults.push_back({column, row, codeText(code) + " is written by the game while playing, not placed in a map"});
            else if (!isMapCode(code) && code != TILE_PLAYER)
                faults.push_back({column, row, codeText(code) + " is not a code the game knows"});
            // Tested apart from the code checks above, so one edge cell can get two faults: an
            // unknown code there is reported as unknown and as not wall. A breakable wall doesn't
            // count as wall here.
            if (edge && code != TILE_WALL)
                faults.push_back({column, row, "the map's edge is not wall (" + codeText(code) + ")"});
        }

    for (const eng::TmxObject& object : view.enemyGroup()) {
        const eng::Vec2 cell = view.cellOf(object);
        if (!isEnemyName(object.name)) {
            // Only the object's position is needed for this fault, not the grid, so it is reported
            // for an object off the map too.
            faults.push_back(at(cell, "the object " + quoted(object.name) + " of the group " + quoted(ENEMY_GROUP) +
                                          " is no enemy (Shipper, Hammer, Tanker, Tracker or Roller)"));
            continue;
        }
        // playFaults has reported this enemy already, and its cell has no code to read.
        if (!view.inside(cell)) continue;
        const int code = view.code(cell);
        if (code == TILE_WALL || code == TILE_BREAKABLE_WALL)
            faults.push_back(at(cell, "the enemy " + quoted(object.name) + " is in a wall (" + codeText(code) + ")"));
    }
    return faults;
}

std::vector<Fault> goalFaults(const eng::TmxMap& map, const MapData& goal)
{
    std::vector<Fault> faults;
    const MapView view(map);
    if (!view.hasGrid()) return faults;
    int diamonds = 0;
    // The comparison adds 1 for a diamond and 0 for any other code.
    for (int row = 0; row < view.rows(); ++row)
        for (int column = 0; column < view.columns(); ++column) diamonds += view.code(column, row) == TILE_DIAMOND;
    // Enemies are counted from the object group by name, not from codes in the grid as the
    // diamonds are.
    const std::vector<eng::TmxObject>& group = view.enemyGroup();
    const auto enemies = int(std::count_if(group.begin(), group.end(), [](const eng::TmxObject& object) {
        return isEnemyName(object.name);
    }));

    // Only a shortfall is a fault: a goal of 5 with 3 on the map is reported, a goal of 3 with 5
    // is not.
    if (diamonds < goal.diamond)
        faults.push_back({-1, -1, "the goal asks for " + counted(goal.diamond, "diamond", "diamonds") +
                                      ", the map holds " + std::to_string(diamonds)});
    if (enemies < goal.enemy)
        faults.push_back({-1, -1, "the goal asks for " + counted(goal.enemy, "enemy", "enemies") + ", the map has " +
                                      std::to_string(enemies)});
    // The door opens when the goal is met, which the player's counts check
    // as a diamond is taken or an enemy destroyed.
    if (goal.diamond == 0 && goal.enemy == 0 && enemies == 0)
        faults.push_back({-1, -1, "no exit door: the door opens when the goal is met, and a goal of 0 diamonds and "
                                  "0 enemies is met only by destroying an enemy; the map has none"});
    // Time and fuel don't depend on the map, so they are tested whatever the counts above gave.
    // Properties absent from a map file leave both at 0, which gives both faults.
    if (goal.time <= 0) faults.push_back({-1, -1, "the goal gives no time: the level is lost as it starts"});
    if (goal.fuel <= 0.f) faults.push_back({-1, -1, "the goal gives no fuel: the player can't move"});
    return faults;
}

} // namespace MapRules
