#include "tests/game/support/MapFileSupport.h"
#include "tests/game/support/WorldTestSupport.h"
#include "src/combat/CarShipper.h"
#include "src/combat/Hammer.h"
#include "src/combat/Roller.h"
#include "src/combat/Tanker.h"
#include "src/combat/Tracker.h"

#include "engine/widgets/ImageView.h"
#include "engine/scene/TileMapNode.h"
#include "src/world/ConvertUtils.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const eng::Size TILE(59.f, 59.f);
const eng::Size MAP(8.f, 7.f);  // 472 x 413 points

TEST(ConvertUtils, MapPointsToCells)
{
    struct Case {
        eng::Vec2 point;
        eng::Vec2 cell;
    };
    const Case cases[] = {
        {{0.f, 413.f}, {0.f, 0.f}},     // the map's top-left corner
        {{59.f, 300.f}, {1.f, 1.f}},    // a tile's left edge belongs to it
        {{100.f, 354.f}, {1.f, 1.f}},   // so does its top edge
        {{100.f, 295.f}, {1.f, 2.f}},   // its lower edge belongs to the tile below
        {{100.f, 200.f}, {1.f, 3.f}},
        {{471.9f, 0.5f}, {7.f, 6.f}},
        {{-10.f, 200.f}, {0.f, 3.f}},   // truncation toward zero: just outside still reads column 0
        {{-60.f, 200.f}, {-1.f, 3.f}},
        {{100.f, 420.f}, {1.f, 0.f}},
        {{100.f, 480.f}, {1.f, -1.f}},
        {{472.f, 0.f}, {8.f, 7.f}},     // past the right and bottom edges
    };
    for (const Case& c : cases) {
        const eng::Vec2 cell = ConvertUtils::convertCDMaptoMatrix(c.point, TILE, MAP);
        EXPECT_EQ(cell, c.cell) << c.point.x << "," << c.point.y;
    }
}

TEST(ConvertUtils, CellsToCentresAndBack)
{
    EXPECT_EQ(ConvertUtils::convertCDMatrixtoMap({0.f, 0.f}, TILE, MAP), eng::Vec2(29.5f, 383.5f));
    EXPECT_EQ(ConvertUtils::convertCDMatrixtoMap({7.f, 6.f}, TILE, MAP), eng::Vec2(442.5f, 29.5f));
    // A point strictly inside a tile comes back as that tile's centre.
    for (eng::Vec2 p : {eng::Vec2(0.5f, 412.5f), eng::Vec2(117.9f, 236.1f), eng::Vec2(300.f, 100.f)}) {
        const eng::Vec2 cell = ConvertUtils::convertCDMaptoMatrix(p, TILE, MAP);
        const eng::Vec2 centre = ConvertUtils::convertCDMatrixtoMap(cell, TILE, MAP);
        EXPECT_LT(std::abs(centre.x - p.x), 29.5f);
        EXPECT_LT(std::abs(centre.y - p.y), 29.5f);
        EXPECT_EQ(ConvertUtils::convertCDMaptoMatrix(centre, TILE, MAP), cell);
    }
    EXPECT_EQ(ConvertUtils::convertMapToDevice({10.f, 20.f}, {-59.f, 5.f}), eng::Vec2(-49.f, 25.f));
}

class TileMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useWorldFixtures();
        scene = MainGameScene::create();
    }
    // The scene's map, as when a level is built: the enemies are written
    // into the grid they are made on.
    TileMap* load(const std::string& name)
    {
        std::unique_ptr<TileMap> map = TileMap::create(1, fixtureMap(name), scene->getLayerContainer()->gameLayer());
        if (!map) return nullptr;
        scene->setTileMap(std::move(map));
        scene->getTileMap()->addItem();
        scene->getTileMap()->addObject();
        return scene->getTileMap();
    }
    int decorations() const
    {
        int count = 0;
        for (const auto& child : scene->getLayerContainer()->gameLayer()->getChildren())
            if (dynamic_cast<eng::ImageView*>(child.get()) && child->getLocalZOrder() == 100) ++count;
        return count;
    }

    eng::RefPtr<MainGameScene> scene;
};

TEST_F(TileMapTest, ReadsOutsideTheMapAnswerMinusOne)
{
    auto map = load("items.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), eng::Size(8.f, 7.f));
    for (eng::Vec2 cell : {eng::Vec2(-1.f, 0.f), eng::Vec2(0.f, -1.f), eng::Vec2(8.f, 0.f), eng::Vec2(0.f, 7.f),
                           eng::Vec2(-0.5f, 3.f), eng::Vec2(1e9f, 1e9f)})
        EXPECT_EQ(map->getIdTile(cell), TILE_OUTSIDE) << cell.x << "," << cell.y;
    EXPECT_EQ(map->getIdTile({0.f, 0.f}), TILE_WALL);
    EXPECT_EQ(map->getIdTile({7.f, 6.f}), TILE_WALL);
    EXPECT_EQ(map->getIdTile({1.f, 1.f}), TILE_DIAMOND);
}

TEST_F(TileMapTest, WrittenCodesAreWhatTheLayerDraws)
{
    auto map = load("items.tmx");
    ASSERT_TRUE(map);
    map->setIdTile({2.f, 4.f}, TILE_PLAYER);
    EXPECT_EQ(map->getIdTile({2.f, 4.f}), TILE_PLAYER);
    EXPECT_EQ(map->getBackgroundLayer()->getTileGIDAt(2, 4), uint32_t(TILE_PLAYER));
    map->setIdTile({2.f, 4.f}, TILE_EMPTY);
    EXPECT_EQ(map->getBackgroundLayer()->getTileGIDAt(2, 4), 0u);
}

TEST_F(TileMapTest, BestScoreCountsItemsByKindDiamondsByRowAndEnemiesByName)
{
    auto map = load("items.tmx");
    ASSERT_TRUE(map);
    // Diamonds on rows 1, 3, 4, 5 are of levels 2, 1, 2, 3: 50 + 45 + 50 + 55.
    const int diamonds = 200;
    // Gold dirt 10, gold box 100, fuel 75, four weapon boxes 90 each.
    const int items = 10 + 100 + 75 + 4 * 90;
    // Hammer, shipper, tanker, tracker, roller; an unknown name counts nothing.
    const int enemies = 185 + 170 + 210 + 230 + 175;
    EXPECT_EQ(map->getTotalScoreFull(), 2200 + diamonds + items + enemies);
    EXPECT_EQ(map->getDiamondCount(), 4);
    // The cells keep their codes.
    EXPECT_EQ(map->getIdTile({1.f, 4.f}), TILE_DIAMOND);
    EXPECT_EQ(map->getIdTile({3.f, 1.f}), TILE_BOX_GOLD);
}

TEST_F(TileMapTest, EachItemCodeMakesOneObjectInTheListOfItsKindAtTheCellCentre)
{
    auto map = load("items.tmx");
    ASSERT_TRUE(map);
    struct Case {
        uint32_t list;
        eng::Vec2 cell;
    };
    const Case cases[] = {
        {0, {3.f, 3.f}},   // bomb
        {2, {2.f, 3.f}},   // mine
        {3, {6.f, 2.f}},   // time bomb
        {6, {5.f, 2.f}},   // stone
        {7, {3.f, 1.f}},   // gold box
        {8, {5.f, 1.f}},   // box of bombs
        {9, {6.f, 1.f}},   // box of rockets
        {10, {2.f, 2.f}},  // box of mines
        {11, {1.f, 2.f}},  // box of time bombs
        {13, {4.f, 2.f}},  // snowflake
        {14, {4.f, 1.f}},  // fuel
        {24, {3.f, 2.f}},  // extra life
    };
    for (const Case& c : cases) {
        const ObjectList& list = scene->getObjectList(c.list);
        ASSERT_EQ(list.size(), 1u) << c.list;
        EXPECT_EQ(list[0]->getPosition(), ConvertUtils::convertCDMatrixtoMap(c.cell, TILE, MAP)) << c.list;
    }
    // Diamonds column by column, row by row; their level from the row.
    const ObjectList& diamonds = scene->getObjectList(5);
    ASSERT_EQ(diamonds.size(), 4u);
    const int rows[] = {1, 3, 4, 5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(diamonds[i]->getPosition(), ConvertUtils::convertCDMatrixtoMap({1.f, float(rows[i])}, TILE, MAP));
        EXPECT_EQ(diamonds[i]->getKey().getVariant(), rows[i] % 3 + 1);
    }
    // Gold dirt makes nothing.
    for (const ObjectList& list : scene->getObjectLists())
        for (const auto& object : list) EXPECT_NE(object->getPosition(), ConvertUtils::convertCDMatrixtoMap({2.f, 1.f}, TILE, MAP));
}

TEST_F(TileMapTest, EachEnemyNameMakesItsMachineWrittenIntoTheGrid)
{
    auto map = load("items.tmx");
    ASSERT_TRUE(map);
    struct Case {
        const ObjectKey& key;
        bool (*isKind)(DataObject*);
    };
    const Case cases[] = {
        {ObjectKey::HAMMER_KEY, [](DataObject* o) { return dynamic_cast<Hammer*>(o) != nullptr; }},
        {ObjectKey::SHIPPER_KEY, [](DataObject* o) { return dynamic_cast<CarShipper*>(o) != nullptr; }},
        {ObjectKey::TANKER_KEY, [](DataObject* o) { return dynamic_cast<Tanker*>(o) != nullptr; }},
        {ObjectKey::TRACKER_KEY, [](DataObject* o) { return dynamic_cast<Tracker*>(o) != nullptr; }},
        {ObjectKey::ROLLER_KEY, [](DataObject* o) { return dynamic_cast<Roller*>(o) != nullptr; }},
    };
    size_t enemies = 0;
    for (const Case& c : cases) {
        const ObjectList& list = scene->getObjectList(c.key.getObjectCode());
        ASSERT_EQ(list.size(), 1u) << c.key.getObjectId();
        DataObject* enemy = list[0].get();
        EXPECT_TRUE(c.isKind(enemy)) << c.key.getObjectId();
        const eng::Vec2 cell = ConvertUtils::convertCDMaptoMatrix(enemy->getPosition(), TILE, MAP);
        EXPECT_EQ(enemy->getPosition(), ConvertUtils::convertCDMatrixtoMap(cell, TILE, MAP));
        EXPECT_EQ(map->getIdTile(cell), TILE_ENEMY) << c.key.getObjectId();
        EXPECT_TRUE(static_cast<BaseCharacter*>(enemy)->getGLShaderProgram()) << c.key.getObjectId();
        ++enemies;
    }
    // The shipper has found its surface; "Nobody" made nothing.
    EXPECT_NE(static_cast<CarShipper*>(scene->getObjectList(ObjectKey::SHIPPER_KEY.getObjectCode())[0].get())->getLandDir(),
              -1);
    size_t characters = 0;
    for (const ObjectList& list : scene->getObjectLists())
        for (const auto& object : list)
            if (object->getKey().getTypeName() == "CHAR") ++characters;
    EXPECT_EQ(characters, enemies);
}

TEST_F(TileMapTest, ALevelWithoutItemsOrEnemiesKeepsTheBaseScore)
{
    auto map = load("bare.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getTotalScoreFull(), 2200);
    EXPECT_EQ(map->getDiamondCount(), 0);
}

TEST_F(TileMapTest, PlayerStartsAtTheCentreOfTheCellHoldingItsPoint)
{
    auto map = load("items.tmx");
    ASSERT_TRUE(map);
    // File point (148, 239), y down: map point (148, 174), cell (2, 4).
    EXPECT_EQ(map->getPlayerStart(), eng::Vec2(147.5f, 147.5f));
}

TEST_F(TileMapTest, WideMapsTakeASecondDecorationPicture)
{
    struct Case {
        const char* map;
        int pictures;
    };
    for (const Case c : {Case{"cols19.tmx", 1}, Case{"cols20.tmx", 2}}) {
        SetUp();
        auto map = load(c.map);
        ASSERT_TRUE(map);
        EXPECT_EQ(decorations(), c.pictures) << c.map;
    }
    // Both sit one tile and 12 points below the top, the second at x 1136.
    auto map = load("cols20.tmx");
    std::vector<eng::Vec2> places;
    for (const auto& child : scene->getLayerContainer()->gameLayer()->getChildren())
        if (child->getLocalZOrder() == 100) places.push_back(child->getPosition());
    ASSERT_GE(places.size(), 2u);
    const float y = 6 * 59.f - 59.f - 12.f;
    EXPECT_EQ(places[places.size() - 2], eng::Vec2(0.f, y));
    EXPECT_EQ(places.back(), eng::Vec2(1136.f, y));
    // The camera may show two tiles above the top row.
    EXPECT_EQ(map->getMapPixelSize(), eng::Size(20 * 59.f, 8 * 59.f));
}

TEST_F(TileMapTest, MapsThatCantBePlayedAreRefused)
{
    // No file; no player object; the player's point off the map, on its
    // right edge or a tile above its top.
    for (const char* name : {"missing.tmx", "noplayer.tmx", "playerright.tmx", "playerabove.tmx"})
        EXPECT_FALSE(TileMap::create(1, fixtureMap(name), scene->getLayerContainer()->gameLayer())) << name;
}

// A map larger than a level may be is refused with one line saying the limits;
// one at the limits loads.
TEST_F(TileMapTest, MapsLargerThanTheLimitsAreRefused)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "tilemaplimits";
    std::filesystem::create_directories(dir);
    // Dirt inside a frame of walls, the player on the second cell of the second row.
    auto write = [&dir](int columns, int rows) {
        const std::string name = std::to_string(columns) + "x" + std::to_string(rows) + ".tmx";
        std::string csv;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const bool edge = r == 0 || c == 0 || r == rows - 1 || c == columns - 1;
                csv += (edge ? "3" : r == 1 && c == 1 ? "0" : "1");
                csv += r + 1 < rows || c + 1 < columns ? "," : "";
            }
        std::ofstream(dir / name) << "<map width=\"" << columns << "\" height=\"" << rows
                                  << R"(" tilewidth="59" tileheight="59"><tileset firstgid="1" name="codes" tilewidth="59" tileheight="59" tilecount="40"/>)"
                                  << "<layer name=\"BackGround\" width=\"" << columns << "\" height=\"" << rows
                                  << "\"><data encoding=\"csv\">" << csv
                                  << R"(</data></layer><objectgroup name="RobotCharacter"><object name="Player" x="88" y="88"/></objectgroup></map>)";
        return (dir / name).string();
    };
    const int largest = TileMap::MAX_CELLS;
    struct Case {
        int columns, rows;
        bool loads;
    };
    const Case cases[] = {
        {TileMap::MAX_COLUMNS, largest / TileMap::MAX_COLUMNS, true},
        {largest / TileMap::MAX_ROWS, TileMap::MAX_ROWS, true},
        {TileMap::MAX_COLUMNS + 1, 3, false},
        {3, TileMap::MAX_ROWS + 1, false},
        {TileMap::MAX_COLUMNS, largest / TileMap::MAX_COLUMNS + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        const std::string path = write(c.columns, c.rows);
        testing::internal::CaptureStderr();
        const bool loaded = TileMap::create(1, path, scene->getLayerContainer()->gameLayer()) != nullptr;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded, c.loads) << log;
        if (!c.loads) {
            EXPECT_NE(log.find(path + ": the map is " + std::to_string(c.columns) + "x" + std::to_string(c.rows) +
                               " cells; a level has at most 1024 columns, 1024 rows and 98304 cells"),
                      std::string::npos)
                << log;
        }
    }
}

TEST_F(TileMapTest, MapsThatLoadButCantBePlayedAreRefusedNamingTheCell)
{
    struct Case {
        const char* what;
        MapText map;
        const char* line;
    };
    const Case cases[] = {
        // The player's code would cover the diamond: a goal it can never reach.
        {"diamond on the start", MapText(6, 5).code(1, 1, 5), "column 1, row 1: an object (code 5) lies on the player's start"},
        {"stone on the start", MapText(6, 5).player(2, 3).code(2, 3, 6), "column 2, row 3: an object (code 6)"},
        {"enemy on the start", MapText(6, 5).enemy("Hammer", 1, 1), "column 1, row 1: the enemy \"Hammer\" stands on"},
        {"enemy right of the map", MapText(6, 5).enemy("Roller", 6, 2), "column 6, row 2: the enemy \"Roller\" lies outside"},
        {"enemy below the map", MapText(6, 5).enemy("Tracker", 3, 7), "column 3, row 7: the enemy \"Tracker\" lies outside"},
        {"stray player code", MapText(6, 5).code(4, 2, 33), "column 4, row 2: a player code (33) away from the player's start"},
        {"enemy on a stone", MapText(6, 5).code(3, 2, 6).enemy("Hammer", 3, 2),
         "column 3, row 2: the enemy \"Hammer\" stands on an object (code 6)"},
        {"two enemies on a cell", MapText(6, 5).enemy("Tanker", 4, 2).enemy("Roller", 4, 2),
         "column 4, row 2: the enemy \"Roller\" stands on the enemy \"Tanker\""},
    };
    for (const Case& c : cases) {
        const std::string path = writeMapFile("refused.tmx", c.map.tmx());
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(TileMap::create(1, path, scene->getLayerContainer()->gameLayer())) << c.what;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(path + ": " + c.line), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;
    }
    // The start holding the player's own code, and an object of no enemy's name off the map, load as before.
    const MapText fine = MapText(6, 5).code(1, 1, 33).enemy("Nobody", 9, 9);
    EXPECT_TRUE(TileMap::create(1, writeMapFile("fine.tmx", fine.tmx()), scene->getLayerContainer()->gameLayer()));
}

} // namespace
