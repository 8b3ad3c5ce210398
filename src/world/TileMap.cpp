/*
 * Loads a level's map, turns its cell codes and enemy group into objects, and then serves as the
 * grid those objects read and write. load() checks the map and takes its sizes and cell array;
 * addItem() and addObject() come afterwards, need a current World, and add up the level's best
 * score and diamond count as they go. During play, writes go through setIdTile(), which wakes the
 * objects resting around a changed cell. The sleepers are kept in a table with one slot per cell,
 * indexed like the cells.
 */
#include "src/world/TileMap.h"

#include "engine/base/Log.h"
#include "engine/scene/TileMapNode.h"
#include "engine/widgets/ImageView.h"
#include "src/combat/BomDrop.h"
#include "src/combat/CarShipper.h"
#include "src/combat/Hammer.h"
#include "src/combat/Roller.h"
#include "src/combat/Tanker.h"
#include "src/combat/Tracker.h"
#include "src/combat/BomSpikes.h"
#include "src/combat/BomTime.h"
#include "src/objects/BaseItem.h"
#include "src/objects/BoxGold.h"
#include "src/objects/Diamond.h"
#include "src/objects/Stone.h"
#include "src/objects/TiledObject.h"
#include "src/objects/VanishAnimation.h"
#include "src/world/ConvertUtils.h"
#include "src/world/World.h"
#include "src/world/MapRules.h"
#include "src/world/TileId.h"

#include <cstdio>

namespace {

// How far the decoration sits below the map's top edge, past one tile.
constexpr float DECORATION_DROP = 12.f;

// A diamond's level by its row: 1, 2 or 3.
int diamondLevel(int row)
{
    // Rows 0, 1 and 2 give levels 1, 2 and 3, and row 3 starts again at 1.
    return row % 3 + 1;
}

// A pick-up that plays its last animation when it is taken.
eng::RefPtr<DataObject> vanishingItem(const ObjectKey& key, int code)
{
    eng::RefPtr<BaseItem> item = BaseItem::createWithKey(key, code);
    vanishWithLastAnimation(*item);
    return item;
}

// What a cell code adds to the level's best score.
int cellScore(int code, int row)
{
    // A diamond counts 45, 50 or 55 by its level. Both the score and the object made in
    // createItem() take the level from diamondLevel(), so they agree.
    switch (code) {
    case TILE_DIAMOND: return 40 + 5 * diamondLevel(row);
    case TILE_DIRT_GOLD: return 10;
    case TILE_BOX_GOLD: return 100;
    case TILE_FUEL: return 75;
    case TILE_BOX_BOMB:
    case TILE_BOX_ROCKET:
    case TILE_BOX_TIME_BOMB:
    case TILE_BOX_MINE: return 90;
    default: return 0;
    }
}

// What an enemy of the object group adds to the level's best score.
int enemyScore(const std::string& name)
{
    // The same five names createEnemy() knows; another name adds no score and makes no enemy. A
    // new kind of enemy needs a line in both.
    if (name == "Shipper") return 170;
    if (name == "Hammer") return 185;
    if (name == "Tanker") return 210;
    if (name == "Tracker") return 230;
    if (name == "Roller") return 175;
    return 0;
}

} // namespace

std::string TileMap::mapPath(LAND land, int level)
{
    char path[64];
    std::snprintf(path, sizeof path, "res/Maps/Land%d/map_%d_en.tmx", land, level);
    return path;
}

std::unique_ptr<TileMap> TileMap::create(LAND land, const std::string& tmxPath, eng::Node* decorationLayer)
{
    // The constructor is private, so std::make_unique can't call it.
    std::unique_ptr<TileMap> tileMap(new TileMap());
    std::string error;
    if (!tileMap->load(land, tmxPath, decorationLayer, error)) {
        // Empty when the map loader has already logged the fault, which keeps it to one line per
        // failure.
        if (!error.empty()) eng::logError(error);
        return nullptr;
    }
    return tileMap;
}

TileMap::~TileMap() = default;

bool TileMap::load(LAND land, const std::string& tmxPath, eng::Node* decorationLayer, std::string& error)
{
    land_ = land;
    map = eng::TileMapNode::create(tmxPath);
    if (!map) return false;  // the loader has named the file and the fault
    const eng::TmxMap& tmx = map->getMap();
    // Must come before the lookups below, which use the layer, the robot group and the player
    // object without null checks.
    if (const std::vector<MapRules::Fault> faults = MapRules::playFaults(tmx); !faults.empty()) {
        error = tmxPath + ": " + faults.front().text();
        return false;
    }
    backgroundLayer = map->getLayer(MapRules::BACKGROUND_LAYER);
    // Points into the map node's own data, so it is good only while `map` holds that node and the
    // array is not reallocated.
    cells_ = tmx.findLayer(MapRules::BACKGROUND_LAYER)->gids.data();
    columns_ = size_t(tmx.getWidth());
    tileSize = map->getTileSize();
    mapSize = map->getMapSize();
    mapPixelSize = eng::Size(mapSize.width * tileSize.width, mapSize.height * tileSize.height);
    const eng::TmxObject* player = map->getObjectGroup(MapRules::ROBOT_GROUP)->findObject(MapRules::PLAYER_OBJECT);
    const eng::Vec2 startCell = MapRules::objectCell(tmx, *player);
    playerStart = cellCentre(startCell);
    totalScoreFull = BASE_SCORE_FULL;

    char picture[64];
    std::snprintf(picture, sizeof picture, "GUI/PlayGame/background_land_%d.png", land);
    const float decorationY = mapPixelSize.height - tileSize.height - DECORATION_DROP;
    // A map wider than 1136 points gets a second picture starting at x = 1136, so the two reach
    // 2272.
    const int pictures = mapPixelSize.width > DECORATION_WIDTH ? 2 : 1;
    for (int i = 0; i < pictures; ++i) {
        eng::RefPtr<eng::ImageView> decoration = eng::ImageView::create(picture);
        if (!decoration) {
            error = std::string(picture) + ": the land's decoration picture can't be loaded";
            return false;
        }
        decoration->setAnchorPoint(eng::Vec2(0.f, 0.f));
        decoration->setPosition(float(i) * DECORATION_WIDTH, decorationY);
        decorationLayer->addChild(decoration.get(), 100);
    }
    // Grown last, because decorationY is worked out from the height of the rows alone. With 20
    // rows of 50 points, 1000 becomes 1100.
    mapPixelSize.height += 2.f * tileSize.height;
    return true;
}

void TileMap::setIdTile(const eng::Vec2& matrixPos, int code)
{
    const int before = getIdTile(matrixPos);
    backgroundLayer->setTileGID(int(matrixPos.x), int(matrixPos.y), uint32_t(code));
    // Writing the code a cell already has wakes nobody. The check for an empty table is needed
    // too, since wakeWatchers() indexes it unchecked.
    if (code != before && !sleepers_.empty()) wakeWatchers(matrixPos);
}

bool TileMap::addSleeper(const eng::Vec2& cell, DataObject* object)
{
    const long index = cellIndex(cell);
    if (index < 0) return false;
    // The table is made when the first object falls asleep and stays at full size from then on, so
    // "empty" means that none has slept yet.
    if (sleepers_.empty()) sleepers_.resize(size_t(mapSize.width) * size_t(mapSize.height));
    // Taking the slot over would drop the first sleeper, and no change of a cell would wake it
    // again.
    if (sleepers_[size_t(index)]) return false;
    sleepers_[size_t(index)] = object;
    return true;
}

void TileMap::removeSleeper(const eng::Vec2& cell)
{
    const long index = cellIndex(cell);
    if (index >= 0 && !sleepers_.empty()) sleepers_[size_t(index)] = nullptr;
}

void TileMap::wakeWatchers(const eng::Vec2& cell)
{
    // The cell is below, diagonally below, left or right of its watchers.
    static const eng::Vec2 WATCHERS[5] = {{0.f, -1.f}, {-1.f, -1.f}, {1.f, -1.f}, {-1.f, 0.f}, {1.f, 0.f}};
    // A change at column 4, row 6 wakes the sleepers at (4,5), (3,5), (5,5), (3,6) and (5,6).
    // Offsets that fall off the map are skipped.
    for (const eng::Vec2& offset : WATCHERS) {
        const long index = cellIndex(cell + offset);
        if (index < 0 || !sleepers_[size_t(index)]) continue;
        // Taken out of the slot before wake(), so the cell can accept a sleeper again, while the
        // local reference keeps the object alive through the call.
        eng::RefPtr<DataObject> sleeper = std::move(sleepers_[size_t(index)]);
        sleeper->wake();
    }
}

eng::Vec2 TileMap::cellCentre(const eng::Vec2& cell) const
{
    return ConvertUtils::convertCDMatrixtoMap(cell, tileSize, mapSize);
}

void TileMap::addItem()
{
    World* world = World::current();
    // This order decides the order within each object list, and so the order in which every tick
    // visits the objects: column 0, row 5 comes before column 1, row 0.
    for (int column = 0; column < int(mapSize.width); ++column) {
        for (int row = 0; row < int(mapSize.height); ++row) {
            const eng::Vec2 cell{float(column), float(row)};
            const int code = getIdTile(cell);
            // Counted from the code, not from the object, because gold dirt scores 10 without
            // having an object.
            totalScoreFull += cellScore(code, row);
            if (code == TILE_DIAMOND) ++diamondCount;
            eng::RefPtr<DataObject> item = createItem(code, cell);
            if (!item) continue;
            // createItem() uses the cell only for a diamond's level; the position is set here for
            // every kind.
            item->setPosition(cellCentre(cell));
            world->appendObject(item.get());
        }
    }
}

void TileMap::addObject()
{
    const eng::TmxObjectGroup* enemies = map->getObjectGroup(MapRules::ENEMY_GROUP);
    // A map without an enemy group is fine and simply has no enemies.
    if (!enemies) return;
    World* world = World::current();
    for (const eng::TmxObject& object : enemies->objects) {
        const eng::Vec2 cell = MapRules::objectCell(map->getMap(), object);
        totalScoreFull += enemyScore(object.name);
        eng::RefPtr<TiledObject> enemy = createEnemy(object.name, cell);
        if (enemy) world->appendObject(enemy.get());
    }
}

eng::RefPtr<DataObject> TileMap::createItem(int code, const eng::Vec2& cell) const
{
    switch (code) {
    case TILE_DIAMOND: return Diamond::createWithLevel(diamondLevel(int(cell.y)));
    case TILE_STONE: return Stone::create();
    case TILE_TIME_BOMB: return BomTime::create();
    case TILE_MINE: return BomSpikes::create();
    case TILE_BOMB: return BomDrop::create();
    case TILE_BOX_GOLD: return BoxGold::create();
    case TILE_FUEL: return vanishingItem(ObjectKey::FUEL_KEY, code);
    case TILE_BOX_BOMB: return vanishingItem(ObjectKey::BOX_BOMB_DROP_KEY, code);
    case TILE_BOX_ROCKET: return vanishingItem(ObjectKey::BOX_BOMB_FIRE_KEY, code);
    case TILE_BOX_TIME_BOMB: return vanishingItem(ObjectKey::BOX_BOMB_TIME_KEY, code);
    case TILE_BOX_MINE: return vanishingItem(ObjectKey::BOX_BOMB_SPIKE_KEY, code);
    case TILE_HP_UP: return BaseItem::createWithKey(ObjectKey::HP_UP_KEY, code);
    case TILE_SNOW_FLAKE: return BaseItem::createWithKey(ObjectKey::SNOW_FLAKE_KEY, code);
    // Ground and walls end here: they exist as cell codes alone.
    default: return nullptr;
    }
}

eng::RefPtr<TiledObject> TileMap::createEnemy(const std::string& name, const eng::Vec2& cell) const
{
    eng::RefPtr<BaseCharacter> enemy;
    // A second, typed handle to the same object, set only for a shipper, whose direction and
    // rotation are set up after it has been placed and loaded to the map.
    eng::RefPtr<CarShipper> shipper;
    if (name == "Shipper")
        enemy = shipper = CarShipper::create();
    else if (name == "Hammer")
        enemy = Hammer::create();
    else if (name == "Tanker")
        enemy = Tanker::create();
    else if (name == "Tracker")
        enemy = Tracker::create();
    else if (name == "Roller")
        enemy = Roller::create();
    if (!enemy) return nullptr;
    enemy->setShader();
    enemy->setPosition(cellCentre(cell));
    enemy->loadToMap();
    if (shipper) {
        shipper->initDir();
        shipper->setRotate();
    }
    return enemy;
}
