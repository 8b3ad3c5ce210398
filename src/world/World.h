#pragma once

#include "engine/base/Random.h"
#include "src/combat/Weapon.h"
#include "src/objects/DataObject.h"
#include "src/world/Land.h"
#include "src/world/LevelClock.h"
#include "src/world/LevelResult.h"
#include "src/world/MapData.h"
#include "src/world/ObjectLists.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace eng {
class Node;
}
class Player;
class TileMap;
class WorldView;

// One level in play: the grid, the objects of every kind, the player, the
// tick, the level's flags, goal and stock, and its random state. It runs the
// main loop's tick and tells its view what happened; it never reads what
// the view shows. World objects reach it through `current()`.
class World {
public:
    // One list per object code, visited in this order every tick.
    static constexpr int OBJECT_LIST_COUNT = ObjectLists::COUNT;
    // Ticks between the starts of two explosion sounds.
    static constexpr int EXPLOSION_SOUND_GAP = 3;

    // The world being built or played; null while there is none.
    static World* current() { return current_; }

    // An empty world: no map, no player, empty object lists. It is the
    // current one from now on.
    explicit World(WorldView& view);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void makeCurrent();
    WorldView& getView() const { return view; }

    // Level `level` of `land`, with the level's own goal and stock `goal`
    // and `bought` bought before it; the objects' animations are loaded.
    // With a seed, the shared random generators are seeded now, before
    // anything of the level is built.
    void setLevel(LAND land, int level, const MapData& goal, const MapData& bought, std::optional<uint32_t> seed);
    // The grid and its objects from `tmxPath` (the land's decoration goes
    // on `decorationLayer`), then the player at its start; false, with one
    // logged line, when the map can't be loaded.
    bool build(const std::string& tmxPath, eng::Node* decorationLayer);

    LAND getLand() const { return land; }
    void setLand(LAND l) { land = l; }
    int getLevelMap() const { return levelMap; }
    void setLevelMap(int level) { levelMap = level; }
    TileMap* getTileMap() const { return tileMap.get(); }
    void setTileMap(std::unique_ptr<TileMap> map);
    Player* getPlayer() const { return player.get(); }
    void setPlayer(Player* p);
    unsigned int getCurrentMainLoop() const { return currentMainLoop; }
    void setCurrentMainLoop(unsigned int loop) { currentMainLoop = loop; }
    // The main-loop tick the last tick ran (0 before the first).
    unsigned int getLastTick() const { return lastTick; }

    // What was bought before the level.
    const MapData& getMapData() const { return mapData; }
    // The level's own goal and stock.
    const MapData& getLevelGoal() const { return levelGoal; }

    // The objects of one kind, by object code (0 to 24), asleep or awake.
    const ObjectList& getObjectList(uint32_t code) const { return objectLists.get(code); }
    const std::array<ObjectList, OBJECT_LIST_COUNT>& getObjectLists() const { return objectLists.all(); }
    // Destroyed objects still playing their vanishing animation.
    ObjectList& getVanishingObjects() { return vanishingObjects; }
    // Destroyed objects, kept until the end of the tick.
    ObjectList& getRemovedObjects() { return removedObjects; }

    // An object made during play: shown at z order `z` and appended to the
    // list of its key's code.
    void addObject(DataObject* object, int z);
    // Appends an object to the list of its key's code only.
    void appendObject(DataObject* object);
    // Takes an object out of its list.
    void removeObject(DataObject& object) { objectLists.remove(object); }
    // A destroyed object with a vanishing animation: it leaves the passes
    // and plays that animation to its end.
    void addVanishing(DataObject* object);

    // The level's time limit, set to the player's allowance when the
    // player is made; it runs while play runs.
    LevelClock& getLevelClock() { return levelClock; }
    const LevelClock& getLevelClock() const { return levelClock; }
    // The clock's share of a frame of `dt` seconds: a second passed is
    // shown, and the time running out takes the player's last life.
    void countTime(float dt);

    // What the level earned when it was won; empty before.
    const LevelResult& getLevelResult() const { return levelResult; }
    // The level is won now: its result is worked out, and the player's
    // score takes the bonus.
    const LevelResult& settleWin();

    bool isPaused() const { return paused; }
    // The ticks stop, and the clock with them.
    void pause();
    // The ticks and the clock run on.
    void resume();
    bool isGoalReached() const { return goalReached; }
    void setGoalReached(bool reached) { goalReached = reached; }
    // The level's goal: met once the player needs no more diamonds and has
    // no more enemies to destroy. Asked whenever one of the two goes down.
    void updateGoal(const Player& player);
    bool isDoorOpened() const { return doorOpened; }
    bool isGameOver() const { return gameOver; }
    bool isGameWon() const { return gameWon; }
    bool isShaking() const { return shaking; }

    // A direction from the player's controls: the player takes it unless
    // the game is paused.
    void steerPlayer(int dir);
    // A weapon asked for: used unless the game is paused (see WeaponUse).
    void useWeapon(Weapon weapon);
    // The level is lost; once.
    void setGameOver();
    // The player has reached the open door: the clock stops.
    void setGameWin();
    // A short shake of the screen; ignored while one runs.
    void shake();
    // The view's shake has ended.
    void shakeOver() { shaking = false; }
    // Creates the exit door behind the player when its cell is empty.
    void openTheDoor();

    // An explosion sound may start now: true at most once every
    // EXPLOSION_SOUND_GAP ticks.
    bool startExplosionSound();
    int getExplosionSoundDelay() const { return explosionSoundDelay; }

    // The passes of one tick.
    void inputUpdate();
    void worldUpdate();
    void effectUpdate();
    void cleanUp();
    // One main-loop tick: the passes, the door, the tick counter.
    void tick();

    // The seed the level was started with; none when it wasn't seeded.
    std::optional<uint32_t> getRandomSeed() const { return randomSeed; }
    // Keeps the random generators as the level's build left them...
    void keepBuiltRandom();
    // ...and puts them back when play begins, whatever ran in between.
    void restoreBuiltRandom();

private:
    void createKey();
    bool createTileMap(const std::string& tmxPath, eng::Node* decorationLayer);
    void createPlayer();

    static inline World* current_ = nullptr;

    WorldView& view;
    bool paused = true;
    bool doorOpened = false;
    bool goalReached = false;
    bool gameOver = false;
    bool gameWon = false;
    bool shaking = false;
    MapData mapData;
    MapData levelGoal;
    LAND land = 0;
    int levelMap = 0;
    ObjectLists objectLists;
    ObjectList vanishingObjects;
    ObjectList removedObjects;
    std::unique_ptr<TileMap> tileMap;
    eng::RefPtr<Player> player;
    unsigned int currentMainLoop = 0;
    unsigned int lastTick = 0;
    int explosionSoundDelay = 0;
    LevelClock levelClock;
    LevelResult levelResult;

    std::optional<uint32_t> randomSeed;
    std::mt19937 builtRandom;
    eng::Rand48 builtRand48;
};
