#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "src/world/Land.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
class TileLayerNode;
class TileMapNode;
struct TmxLayer;
}
class DataObject;
class TiledObject;

// A level's tile map. Its "BackGround" layer is both what is drawn and the
// grid of cell codes (TileId) that every object reads and writes.
class TileMap {
public:
    // The score every level gives before its items and enemies count.
    static constexpr int BASE_SCORE_FULL = 2200;
    // Width of the decoration picture above the map.
    static constexpr float DECORATION_WIDTH = 1136.f;
    // The largest level map: one full of stones and diamonds still plays at
    // 60 frames a second with its world within 120 MiB.
    static constexpr int MAX_COLUMNS = 1024;
    static constexpr int MAX_ROWS = 1024;
    static constexpr int MAX_CELLS = 384 * 256;

    // "res/Maps/Land<land>/map_<level>_en.tmx".
    static std::string mapPath(LAND land, int level);
    // Loads the map file and puts the land's decoration above it into
    // `decorationLayer`. Null, with one logged line naming the file and the
    // fault, when the map can't be played (MapRules::playFaults).
    static std::unique_ptr<TileMap> create(LAND land, const std::string& tmxPath, eng::Node* decorationLayer);
    virtual ~TileMap();
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;

    // The code at a cell (column, row); TILE_OUTSIDE off the map.
    int getIdTile(const eng::Vec2& matrixPos) const
    {
        const long index = cellIndex(matrixPos);
        return index < 0 ? -1 : int(cells_[size_t(index)]);
    }
    // Writes a code into a cell of the map; the tile drawn there follows.
    // A changed code wakes the objects sleeping beside and above the cell.
    void setIdTile(const eng::Vec2& matrixPos, int code);

    // An object at rest sleeps in its cell until a cell it watches changes:
    // the ones left, right, below and diagonally below. False (and the
    // object stays awake) when the cell is off the map or holds a sleeper.
    bool addSleeper(const eng::Vec2& cell, DataObject* object);
    // Forgets the cell's sleeper, if any, without waking it.
    void removeSleeper(const eng::Vec2& cell);

    // Makes the objects the cell codes stand for, columns first, and adds
    // each to the game scene's list of its kind.
    void addItem();
    // Makes the enemies of the object group "EnemyCharacter", in order.
    void addObject();

    virtual int getTotalScoreFull() const { return totalScoreFull; }
    virtual void setTotalScoreFull(int score) { totalScoreFull = score; }

    eng::TileMapNode* getMap() const { return map.get(); }
    eng::TileLayerNode* getBackgroundLayer() const { return backgroundLayer; }
    const eng::Size& getTileSize() const { return tileSize; }
    // The map's size in points, two tile heights taller than its rows.
    const eng::Size& getMapPixelSize() const { return mapPixelSize; }
    // Columns and rows.
    const eng::Size& getMapSize() const { return mapSize; }
    // The centre of the player's first cell, in map points.
    const eng::Vec2& getPlayerStart() const { return playerStart; }
    int getDiamondCount() const { return diamondCount; }
    LAND getLand() const { return land_; }

private:
    TileMap() = default;
    bool load(LAND land, const std::string& tmxPath, eng::Node* decorationLayer, std::string& error);
    eng::Vec2 cellCentre(const eng::Vec2& cell) const;
    // The object a cell code stands for, made at the cell's centre; null for
    // codes without one.
    eng::RefPtr<DataObject> createItem(int code, const eng::Vec2& cell) const;
    // An enemy of the object group by name, made at a cell's centre and
    // written into the grid; null for names without one.
    eng::RefPtr<TiledObject> createEnemy(const std::string& name, const eng::Vec2& cell) const;

    eng::RefPtr<eng::TileMapNode> map;
    eng::TileLayerNode* backgroundLayer = nullptr;  // child of map
    eng::Size tileSize;
    eng::Size mapPixelSize;
    eng::Size mapSize;
    eng::Vec2 playerStart;
    int totalScoreFull = BASE_SCORE_FULL;
    int diamondCount = 0;

    LAND land_ = 0;
    const uint32_t* cells_ = nullptr;  // the background layer's ids, row by row
    size_t columns_ = 0;
    // The sleeping object of each cell, row by row; empty while none sleeps.
    std::vector<eng::RefPtr<DataObject>> sleepers_;

    // The cell's index into cells_; -1 off the map.
    long cellIndex(const eng::Vec2& cell) const
    {
        const bool inside = cell.x >= 0.f && cell.y >= 0.f && cell.x < mapSize.width && cell.y < mapSize.height;
        return inside ? long(size_t(cell.y) * columns_ + size_t(cell.x)) : -1;
    }
    void wakeWatchers(const eng::Vec2& cell);
};
