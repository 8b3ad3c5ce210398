#include "tests/game/support/WorldTestSupport.h"

#include "engine/io/FileUtils.h"
#include "src/combat/BumBum.h"
#include "src/world/TileId.h"

#include <algorithm>
#include <map>
#include <set>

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

namespace {

// Codes that stand for an object in the cell.
bool isObjectCode(int code)
{
    // Fire is left out because gridFaults looks for explosions under it separately; a code added
    // to the game goes unchecked until it is listed here.
    switch (code) {
    case TILE_DIAMOND:
    case TILE_STONE:
    case TILE_TIME_BOMB:
    case TILE_MINE:
    case TILE_BOMB:
    case TILE_BOX_GOLD:
    case TILE_FUEL:
    case TILE_BOX_BOMB:
    case TILE_BOX_ROCKET:
    case TILE_BOX_TIME_BOMB:
    case TILE_BOX_MINE:
    case TILE_HP_UP:
    case TILE_SNOW_FLAKE:
    case TILE_GOLD:
    case TILE_DOOR:
    case TILE_ENEMY:
    case TILE_PLAYER: return true;
    default: return false;
    }
}

using Cell = std::pair<int, int>;

Cell cellOf(const eng::Vec2& cell)
{
    return {int(cell.x), int(cell.y)};
}

std::string describe(const Cell& cell)
{
    return "(" + std::to_string(cell.first) + "," + std::to_string(cell.second) + ")";
}

} // namespace

std::vector<std::string> gridFaults(MainGameScene& scene)
{
    std::vector<std::string> faults;
    if (scene.isGameWon()) return faults;
    TileMap* map = scene.getTileMap();
    // Between ticks the counter already names the next tick, so one less is the tick the faults
    // belong to.
    const unsigned int lastTick = scene.getCurrentMainLoop() - 1;
    auto code = [map](const Cell& cell) { return map->getIdTile(eng::Vec2(float(cell.first), float(cell.second))); };
    auto fault = [&faults, lastTick](const Cell& cell, const std::string& what) {
        faults.push_back("tick " + std::to_string(lastTick) + " " + describe(cell) + ": " + what);
    };

    struct Fire {
        const BumBum* fire;
        unsigned int start;
        bool young;
    };
    // A cell can have several explosions at once, as one past its freeing tick may still be in the
    // scene's lists when another is placed.
    std::map<Cell, std::vector<Fire>> fires;
    std::vector<const TiledObject*> objects;
    for (const ObjectList& list : scene.getObjectLists())
        for (const eng::RefPtr<DataObject>& listed : list) {
            if (listed->isDestroyed()) continue;
            if (const auto* fire = dynamic_cast<const BumBum*>(listed.get())) {
                // With a freeing tick of 6, an explosion started at tick 15 is young after tick 20
                // (20 + 1 - 15 = 6) and no longer after tick 21. Adding the 1 before subtracting
                // keeps the unsigned result at 0, not wrapped round, for a start at lastTick + 1.
                const unsigned int start = fire->getAnimationStartLoop();
                // One placed after the tick (by the clock's time-out) starts with the next.
                fires[cellOf(fire->getMatrixPos())].push_back({fire, start, lastTick + 1 - start <= fire->freeingTick()});
            } else if (const auto* object = dynamic_cast<const TiledObject*>(listed.get())) {
                objects.push_back(object);
            }
        }
    Player* player = scene.getPlayer();
    if (player) objects.push_back(player);
    // A cell an explosion holds until its freeing tick.
    auto burning = [&fires](const Cell& cell) {
        auto it = fires.find(cell);
        return it != fires.end() &&
               std::any_of(it->second.begin(), it->second.end(), [](const Fire& fire) { return fire.young; });
    };

    // A set, because two objects may share a cell for a while, one leaving as the other comes in.
    std::map<Cell, std::set<int>> covered;  // codes of the objects covering a cell
    for (const TiledObject* object : objects) {
        const Cell back = cellOf(object->getBackMatrixPosition());
        Cell front = cellOf(object->getFrontMatrixPosition());
        // A move started after the tick (by the stick's report) has not
        // stepped yet: it has claimed the next cell, its front is still its own.
        if (front == back && object->getFrontDir() != DIR_NONE && !object->getActionPool().empty())
            front = cellOf(object->getMatrixPos() + directionCellStep(object->getFrontDir()));
        // Noted before the exceptions below, so that an object excused from showing its own code
        // still accounts for a code found in its cells by the last pass.
        covered[front].insert(object->getIdTile());
        covered[back].insert(object->getIdTile());
        if (object == player && player->isGameOver()) continue;
        // One of the two cells is enough: during a move the other may carry a different code, such
        // as the one moveTile leaves behind.
        if (code(front) == object->getIdTile() || code(back) == object->getIdTile()) continue;
        if (burning(front) || burning(back)) continue;
        fault(front, "object of code " + std::to_string(object->getIdTile()) + " whose code stands nowhere it covers (" +
                         std::to_string(code(front)) + " ahead, " + std::to_string(code(back)) + " behind)");
    }

    // For an explosion started at tick 10 with a freeing tick of 6, another on the same cell
    // started at 11 to 15 is a fault, and one at 16 is not. Two started on the same tick are not
    // reported.
    for (const auto& [cell, burning] : fires) {
        for (const Fire& fire : burning)
            if (fire.young && code(cell) != TILE_FIRE)
                fault(cell, "explosion before its freeing tick over code " + std::to_string(code(cell)));
        for (const Fire& older : burning)
            for (const Fire& newer : burning)
                if (older.start < newer.start && newer.start < older.start + older.fire->freeingTick())
                    fault(cell, "explosion placed where another still burns");
    }

    const eng::Size& size = map->getMapSize();
    if (player) {
        // Both cells are checked because a moving player covers two, and either could lie over the
        // edge.
        for (const Cell& cell : {cellOf(player->getFrontMatrixPosition()), cellOf(player->getBackMatrixPosition())})
            if (cell.first < 0 || cell.second < 0 || cell.first >= int(size.width) || cell.second >= int(size.height))
                fault(cell, "player outside the map");
        // Held as doubles so that whole and fractional counters go through one comparison.
        const std::pair<const char*, double> counters[] = {
            {"score", player->getScore()},
            {"diamonds left", player->getDiamondsLeft()},
            {"diamonds collected", player->getDiamondsCollected()},
            {"enemies left", player->getEnemiesLeft()},
            {"enemies destroyed", player->getEnemiesDestroyed()},
            {"fuel", player->getFuel()},
            {"fuel left", player->getFuelLeft()},
            {"time left", player->getTimeLeft()},
            {"bombs", player->getBombCount()},
            {"time bombs", player->getTimeBombCount()},
            {"rockets", player->getRocketCount()},
            {"mines", player->getMineCount()},
            {"hit points", player->getCurrentHp()},
        };
        for (const auto& [name, value] : counters)
            if (value < 0) fault(cellOf(player->getMatrixPos()), std::string(name) + " below 0: " + std::to_string(value));
    }
    // The way back, from the grid to the objects. Under a fire code an explosion past its freeing
    // tick still counts, since fires holds the old ones too.
    for (int row = 0; row < int(size.height); ++row)
        for (int column = 0; column < int(size.width); ++column) {
            const Cell cell{column, row};
            const int here = code(cell);
            if (here == TILE_FIRE && !fires.count(cell)) fault(cell, "10 with no explosion");
            if (!isObjectCode(here)) continue;
            auto it = covered.find(cell);
            if (it == covered.end() || !it->second.count(here))
                fault(cell, "code " + std::to_string(here) + " with no object of it there");
        }
    return faults;
}

// The tile only remembers its code here; nothing is written to the grid and no scene holds it
// until the test places it. Null when the key can't be set up.
eng::RefPtr<TestTile> TestTile::create(const AnimationKey& key, int code)
{
    eng::RefPtr<TestTile> tile(new TestTile());
    if (!tile->initWithKey(key)) return nullptr;
    tile->idTile = code;
    tile->speed = 3.3f;
    return tile;
}

// Claims a cell only if it is empty; otherwise the grid stays as it was and the answer is false.
bool TestTile::updateTile(const eng::Vec2& cell)
{
    TileMap* map = MainGameScene::_instance->getTileMap();
    if (map->getIdTile(cell) != TILE_EMPTY) return false;
    map->setIdTile(cell, idTile);
    return true;
}

// The flag belongs to the test and has to outlive the tile.
TestTile::~TestTile()
{
    if (freed) *freed = true;
}

void TestTile::inputUpdate()
{
    ++inputCalls;
    if (trace) trace->push_back(name + ":input");
    // The callback is moved out and cleared before it runs, so it may set a new onInput for the
    // next pass without that being wiped, and it doesn't replace itself while running.
    if (onInput) {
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

// A negative leavingCode means the tile's own code. The cell is remembered before the move, as the
// position changes during it. At the end it is emptied only if it still holds the leaving code, so
// a code written there meanwhile, such as fire, is kept.
bool TestTile::moveTile(int dir, int leavingCode)
{
    const int leaving = leavingCode < 0 ? idTile : leavingCode;
    const eng::Vec2 left = getMatrixPos();
    return moveOneTile(dir, IDLE, leaving, [this, left, leaving] {
        TileMap* map = MainGameScene::_instance->getTileMap();
        if (map->getIdTile(left) == leaving) map->setIdTile(left, TILE_EMPTY);
        stop();
    });
}

// The passes write to the trace without testing it, so it must not be null and must outlive the
// player.
eng::RefPtr<TestPlayer> TestPlayer::create(std::vector<std::string>* trace)
{
    eng::RefPtr<TestPlayer> player(new TestPlayer());
    if (!player->initPlayer()) return nullptr;
    player->trace_ = trace;
    return player;
}

void TestPlayer::inputUpdate()
{
    trace_->push_back("player:input");
}

bool TestPlayer::worldUpdate()
{
    trace_->push_back("player:world");
    return false;
}
