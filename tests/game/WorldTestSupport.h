#pragma once

#include "GameTestSupport.h"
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
