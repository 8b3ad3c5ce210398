/*
 * Sets up fixture worlds and supplies scripted tiles and a player to put in them. The doubles
 * record their update calls in a trace shared through a pointer, so a test can read the order in
 * which objects were updated. Tiles act on the map of the current MainGameScene, which must exist
 * before they are placed or moved.
 */
#include "WorldTestSupport.h"

#include "engine/io/FileUtils.h"
#include "src/world/TileId.h"

void useWorldFixtures()
{
    useFixtureAnimations();
    // The game screen's interface pictures, fonts and the enemies' shaders
    // come from the game's assets.
    eng::FileUtils::getInstance()->setSearchPaths({"res", QUARVO_FIXTURES "/world/res", QUARVO_ASSET_ROOT "/res"});
}

std::string fixtureMap(const std::string& name)
{
    return QUARVO_FIXTURES "/maps/" + name;
}

eng::RefPtr<MainGameScene> playFixtureMap(const std::string& name, const MapData& goal)
{
    return MainGameScene::createWithMapFile(1, 1, fixtureMap(name), goal, MapData{});
}

eng::RefPtr<TestTile> TestTile::create(const AnimationKey& key, int code)
{
    eng::RefPtr<TestTile> tile(new TestTile());
    if (!tile->initWithKey(key)) return nullptr;
    tile->idTile = code;
    tile->speed = 3.3f;
    return tile;
}

bool TestTile::updateTile(const eng::Vec2& cell)
{
    TileMap* map = MainGameScene::_instance->getTileMap();
    // An occupied cell is left untouched and reported as false.
    if (map->getIdTile(cell) != TILE_EMPTY) return false;
    map->setIdTile(cell, idTile);
    return true;
}

TestTile::~TestTile()
{
    if (freed) *freed = true;
}

void TestTile::inputUpdate()
{
    ++inputCalls;
    if (trace) trace->push_back(name + ":input");
    if (onInput) {
        // Moved out and cleared before the call, so it runs once, yet may itself set a new onInput
        // for a later update.
        auto once = std::move(onInput);
        onInput = nullptr;
        once(*this);
    }
}

bool TestTile::worldUpdate()
{
    ++worldCalls;
    if (trace) trace->push_back(name + ":world");
    return destroyed_;
}

bool TestTile::moveTile(int dir, int leavingCode)
{
    const int leaving = leavingCode < 0 ? idTile : leavingCode;
    // Taken before the move, since the callback needs the old cell.
    const eng::Vec2 left = getMatrixPos();
    return moveOneTile(dir, IDLE, leaving, [this, left, leaving] {
        TileMap* map = MainGameScene::_instance->getTileMap();
        // Clears the cell only if it still holds the leaving code, so a code written there during
        // the move survives.
        if (map->getIdTile(left) == leaving) map->setIdTile(left, TILE_EMPTY);
        stop();
    });
}

eng::RefPtr<TestPlayer> TestPlayer::create(std::vector<std::string>* trace)
{
    eng::RefPtr<TestPlayer> player(new TestPlayer());
    if (!player->initPlayer()) return nullptr;
    player->trace_ = trace;
    return player;
}

void TestPlayer::inputUpdate()
{
    // Unlike TestTile, the player needs a non-null trace.
    trace_->push_back("player:input");
}

bool TestPlayer::worldUpdate()
{
    trace_->push_back("player:world");
    return false;
}
