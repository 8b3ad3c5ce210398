#pragma once

#include "tests/game/support/GameTestSupport.h"
#include "src/objects/Player.h"
#include "src/objects/TiledObject.h"
#include "src/world/ConvertUtils.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileMap.h"

#include <string>
#include <vector>

// The fixture animations plus the land pictures of tests/fixtures/world.
void useWorldFixtures();

// A map of tests/fixtures/maps.
std::string fixtureMap(const std::string& name);

// A game scene of land 1 playing a fixture map with `goal`; null when it
// can't be built.
eng::RefPtr<MainGameScene> playFixtureMap(const std::string& name, const MapData& goal = {});

// Where the grid no longer tells the truth about what stands where, one
// line a fault naming the cell; empty when it does. Meant to run between
// ticks. It checks that
// - every live grid object (the player too, while it plays) has its code in
//   a cell it covers (its front or back cell), unless an explosion burns
//   there until its freeing tick (the player outlives one, and has his code
//   back in the cell the moment it is freed);
// - every object code in the grid stands in a cell that a live object of
//   that code covers, and every 10 under a live explosion;
// - an explosion reads 10 until its freeing tick, and no explosion was
//   placed on a cell another one still held;
// - the player's cells lie in the map, and none of its counters (score,
//   goals left and reached, fuel, weapons, hit points) is below 0.
// Once the door is collected the level is over and nothing is checked.
std::vector<std::string> gridFaults(MainGameScene& scene);

// A grid object of any key and cell code, counting its passes.
class TestTile : public TiledObject {
public:
    static eng::RefPtr<TestTile> create(const AnimationKey& key, int code);

    int stateToAnimation(State state) const override { return state == IDLE ? 0 : -1; }
    bool updateTile(const eng::Vec2& cell) override;
    void inputUpdate() override;
    bool worldUpdate() override;

    // Moves one tile, marking the cell left with `leavingCode` and emptying
    // it when the move ends.
    bool moveTile(int dir, int leavingCode = -1);

    int inputCalls = 0;
    int worldCalls = 0;
    // Runs at this object's input pass, once.
    std::function<void(TestTile&)> onInput;
    // When set, every pass appends "<name>:input" or "<name>:world".
    std::vector<std::string>* trace = nullptr;
    std::string name;
    // Set when the object is freed.
    bool* freed = nullptr;

    ~TestTile() override;

private:
    TestTile() = default;
};

// A player that stands in for the real one: its passes only append
// "player:input" and "player:world" to `trace`.
class TestPlayer : public Player {
public:
    static eng::RefPtr<TestPlayer> create(std::vector<std::string>* trace);

    void inputUpdate() override;
    bool worldUpdate() override;

private:
    TestPlayer() = default;
    std::vector<std::string>* trace_ = nullptr;
};
