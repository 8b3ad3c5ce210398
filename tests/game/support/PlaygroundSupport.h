#pragma once

#include "tests/game/support/WorldTestSupport.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "src/objects/Player.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

// A level drawn as rows of characters, one a cell, row 0 first:
//   '#' wall  '.' empty  ':' dirt  'x' breakable wall  '*' diamond  'o' stone
//   't' time bomb  'm' mine  'b' bomb  'F' fire  'g' gold box  'G' gold
//   'E' enemy  '@' player (also where the player starts)  'R' reserved cell
//   'e' a cell an enemy is leaving  'p' a cell the player is leaving  'D' door
//   'f' snowflake
// and enemies, each made by the level loader on an empty cell:
//   'h' hammer  'r' roller  'k' tanker  's' car shipper  'T' tracker
// Rows are also how a grid reads back: codes without a letter read '?'.
using Rows = std::vector<std::string>;

// A game scene playing such a level, tick by tick, with its sounds recorded
// against the main-loop tick. The player has fuel for the level.
class Playground {
public:
    // Null when the level can't be built.
    // The shared random engine is seeded with `seed` before the level is built.
    static std::unique_ptr<Playground> build(const Rows& rows, uint32_t seed = 1);
    // The same with the level's goal and stock.
    static std::unique_ptr<Playground> build(const Rows& rows, const MapData& goal, uint32_t seed = 1);
    ~Playground();

    // Runs main-loop ticks; with checkGrid, the first tick after which the
    // grid doesn't hold (gridFaults) fails the test and ends the checking.
    // A level drawn with 'E' or 'F' has codes with no object behind them
    // and starts unchecked.
    void tick(int n = 1);
    // The check tick runs after each tick, for ticks run otherwise.
    void checkTheGrid();
    unsigned int loop() const { return scene->getCurrentMainLoop(); }

    int code(int column, int row) const;
    void setCode(int column, int row, int code);
    // The grid now, in the letters above.
    Rows rows() const;

    // The live (not destroyed) object of type T whose position lies in the
    // cell, held so that it outlives its destruction.
    template <class T>
    eng::RefPtr<T> at(int column, int row) const;
    // Live objects in the list of a key's code.
    size_t count(const ObjectKey& key) const;

    // Puts an object made during play on a cell: written into the grid and
    // added to the scene.
    void place(TiledObject* object, int column, int row);
    // Sets off an explosion of `key` over `pattern` around a cell.
    void explode(int column, int row, std::span<const eng::Vec2> pattern, const AnimationKey& key);

    // Ticks at which a sound started.
    std::vector<uint64_t> soundTicks(const std::string& file) const;

    bool checkGrid = true;
    eng::RefPtr<MainGameScene> scene;
    TileMap* map = nullptr;
    Player* player = nullptr;
    eng::RecordingAudioEngine* audio = nullptr;

private:
    Playground() = default;
    DataObject* findAt(int column, int row, bool (*isType)(DataObject*)) const;
    std::string mapPath;
};

template <class T>
eng::RefPtr<T> Playground::at(int column, int row) const
{
    return static_cast<T*>(findAt(column, row, [](DataObject* o) { return dynamic_cast<T*>(o) != nullptr; }));
}
