// The shipped level set, read the way the game reads it: every level of the
// goal file has a map the TMX loader accepts, whose grid, objects and tile set
// fit the goal, and a level-list button.
#include "engine/io/FileUtils.h"
#include "engine/io/TmxMap.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <set>
#include <sstream>

using eng::TmxMap;

namespace {

const std::string kRes = std::string(QUARVO_SOURCE_DIR) + "/assets/res/";
const std::set<std::string> kEnemyNames = {"Shipper", "Hammer", "Tanker", "Tracker", "Roller"};
// Of the tile codes 1 to 40, these must not be marked hidden in the tile set and the rest must be.
const std::set<uint32_t> kDrawnCodes = {1, 3, 11, 12};
constexpr int kTile = 59;

// A missing file or malformed JSON gives a document holding null, so callers check IsObject before
// they look up members.
rapidjson::Document readJson(const std::string& path)
{
    rapidjson::Document doc;
    std::optional<std::string> text = eng::FileUtils::readFile(path);
    if (text) doc.Parse(text->c_str());
    return doc;
}

struct Cell {
    int column;
    int row;
};

// The cell holding an object's point, as the level loader converts it.
Cell cellOf(const TmxMap& map, const eng::TmxObject& obj)
{
    int x = int(obj.x);
    int y = int(obj.y);
    // Objects count y upward from the bottom edge, rows count downward from the top. In a map 10
    // tiles high, y 100 gives 10 - 1.69, so row 8; y 59 lies exactly on a tile border and gives
    // row 9, y 60 gives row 8.
    return {int(float(x) / kTile), int(float(map.getHeight()) - float(y) / kTile)};
}

void expectFreeCellInside(const TmxMap& map, const eng::TmxLayer& grid, const eng::TmxObject& obj)
{
    Cell c = cellOf(map, obj);
    // The outermost cells are the frame, so in a map 10 wide the columns allowed are 1 to 8. A
    // failure here returns before gidAt is asked for a cell that may lie off the grid.
    ASSERT_TRUE(c.column > 0 && c.column < map.getWidth() - 1 && c.row > 0 && c.row < map.getHeight() - 1)
        << obj.name << " at (" << obj.x << ", " << obj.y << ") is not inside the frame";
    EXPECT_EQ(grid.gidAt(c.column, c.row), 0u) << obj.name << " does not start on an empty cell";
}

// The parameter is the land's number, which picks the goal file, the button file, the map folder
// and the tile picture.
class LandAssets : public ::testing::TestWithParam<int> {};

TEST_P(LandAssets, EveryLevelHasAPlayableMap)
{
    const int land = GetParam();
    rapidjson::Document goals = readJson(kRes + "Maps/map_data_" + std::to_string(land) + ".json");
    ASSERT_TRUE(goals.IsObject());
    rapidjson::Document points = readJson(kRes + "data/map_level_" + std::to_string(land) + ".json");
    ASSERT_TRUE(points.IsObject() && points.HasMember("points") && points["points"].IsArray());
    const int levels = int(goals.MemberCount());
    // Without this an empty goal file would pass, as the loop below would not run.
    ASSERT_GE(levels, 1);
    EXPECT_EQ(int(points["points"].Size()), levels) << "one level button per level";

    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("land " + std::to_string(land) + " level " + std::to_string(level));
        const std::string key = "map" + std::to_string(level);
        // With as many levels as the file has members, asking for map1 up to that number leaves no
        // room for a gap or a stray member. RapidJSON also needs the member to exist before it is
        // indexed.
        ASSERT_TRUE(goals.HasMember(key.c_str()));
        const rapidjson::Value& goal = goals[key.c_str()];
        for (const char* field : {"diamond", "fuel", "enemy", "time", "bomb", "timebomb", "rocket", "mine"})
            ASSERT_TRUE(goal.HasMember(field) && goal[field].IsInt()) << field;
        const rapidjson::Value& point = points["points"][rapidjson::SizeType(level - 1)];
        EXPECT_TRUE(point["x"].IsInt() && point["y"].IsInt());

        std::string error;
        // The loader gets its file contents through this callback, so the maps are read by the
        // same FileUtils function as the JSON.
        std::optional<TmxMap> map = TmxMap::load(
            kRes + "Maps/Land" + std::to_string(land) + "/map_" + std::to_string(level) + "_en.tmx",
            [](const std::string& path) { return eng::FileUtils::readFile(path); }, error);
        ASSERT_TRUE(map) << error;
        EXPECT_EQ(map->getTileWidth(), kTile);
        EXPECT_EQ(map->getTileHeight(), kTile);

        ASSERT_EQ(map->getTilesets().size(), 1u);
        const eng::TmxTileset& tiles = map->getTilesets()[0];
        // With one tile set that starts at 1, the numbers in the grid are directly the tile codes
        // used below.
        EXPECT_EQ(tiles.firstGid, 1u);
        EXPECT_EQ(tiles.tileCount, 40);
        EXPECT_EQ(tiles.columns, 8);
        EXPECT_NE(tiles.imageSource.find("tiles_land" + std::to_string(land) + ".png"), std::string::npos);
        for (uint32_t gid = 1; gid <= 40; ++gid) {
            const std::string* hidden = tiles.tileProperty(gid, "hidden");
            // A tile without the property counts as shown. Code 5, for example, is not in the
            // drawn set, so its property must be there and read "true".
            EXPECT_EQ(hidden && *hidden == "true", kDrawnCodes.count(gid) == 0) << "tile of code " << gid;
        }

        const eng::TmxLayer* grid = map->findLayer("BackGround");
        ASSERT_NE(grid, nullptr);
        // The object cells are worked out from the map's size but looked up in this layer, so the
        // two sizes have to agree.
        ASSERT_EQ(grid->width, map->getWidth());
        ASSERT_EQ(grid->height, map->getHeight());
        int diamonds = 0;
        for (int row = 0; row < grid->height; ++row) {
            for (int column = 0; column < grid->width; ++column) {
                uint32_t code = grid->gidAt(column, row);
                // Code 5 is a diamond; the comparison adds 1 or 0.
                diamonds += code == 5;
                bool edge = row == 0 || column == 0 || row == grid->height - 1 || column == grid->width - 1;
                if (edge) {
                    EXPECT_EQ(code, 3u) << "open frame at column " << column << ", row " << row;
                }
            }
        }
        // The map may hold more diamonds than the goal asks for, but with fewer the goal could not
        // be reached from the grid.
        EXPECT_GE(diamonds, goal["diamond"].GetInt());

        const eng::TmxObjectGroup* robot = map->findObjectGroup("RobotCharacter");
        ASSERT_NE(robot, nullptr);
        const eng::TmxObject* player = robot->findObject("Player");
        ASSERT_NE(player, nullptr);
        expectFreeCellInside(*map, *grid, *player);

        const eng::TmxObjectGroup* enemies = map->findObjectGroup("EnemyCharacter");
        ASSERT_NE(enemies, nullptr);
        for (const eng::TmxObject& enemy : enemies->objects) {
            EXPECT_EQ(kEnemyNames.count(enemy.name), 1u) << enemy.name;
            expectFreeCellInside(*map, *grid, enemy);
        }
        EXPECT_LE(goal["enemy"].GetInt(), int(enemies->objects.size()));
    }
}

// The end of Range is exclusive, so the lands are 1 to 5. A new land needs this bound raised.
INSTANTIATE_TEST_SUITE_P(Lands, LandAssets, ::testing::Range(1, 6));

} // namespace
