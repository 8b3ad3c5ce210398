// Main-loop ticks per second of the game scene, headless: on the largest
// shipped level, on a generated 150 x 100 map with 500 to 3,500 objects
// walking the grid one tile at a time, plain walkers or (2,000) enemy
// machines, and on maps 75 to 300 columns wide full of stones and diamonds,
// most of them at rest. Peak memory is reported as a counter.
// Typical figures on one busy core: the shipped level about 6,000,000
// ticks/s, 2,000 walkers or enemies about 30,000 (a move's tick is plain
// data; frames and the layer's cell filing wait for drawing), and the loose
// stones and diamonds of the 150 x 100 map about 250,000 (resting objects
// sleep: the cost follows what moves).

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/TiledObject.h"
#include "src/world/ConvertUtils.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

void useShippedAssets()
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(QUARVO_ASSET_ROOT);
    files->setSearchPaths({"res"});
    files->setWritablePath((std::filesystem::temp_directory_path() / "quarvo-bench").string() + "/");
    constexpr uint32_t key[4] = {QUARVO_TEXTURE_KEY};
    eng::TextureCache::getInstance()->setTextureKey(key[0], key[1], key[2], key[3]);
    AnimationManager::getInstance();
}

void reportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

// Walks to a free neighbouring cell whenever it stands still.
class Walker : public TiledObject {
public:
    static eng::RefPtr<Walker> create(std::mt19937* random)
    {
        eng::RefPtr<Walker> walker(new Walker());
        if (!walker->initWithKey(AnimationKey::HAMMER_KEY)) return nullptr;
        walker->random_ = random;
        walker->idTile = TILE_ENEMY;
        walker->speed = 3.3f;
        return walker;
    }
    int stateToAnimation(State state) const override { return state == IDLE || state == MOVE ? 0 : -1; }
    bool updateTile(const eng::Vec2& cell) override
    {
        TileMap* map = MainGameScene::_instance->getTileMap();
        if (map->getIdTile(cell) != TILE_EMPTY) return false;
        map->setIdTile(cell, idTile);
        return true;
    }
    void inputUpdate() override
    {
        if (isActing()) return;
        TileMap* map = MainGameScene::_instance->getTileMap();
        const int dir = int((*random_)() % 4u) + 1;
        const eng::Vec2 cell = getMatrixPos();
        if (map->getIdTile(cell + directionCellStep(dir)) != TILE_EMPTY) return;
        moveOneTile(dir, MOVE, TILE_ENEMY_LEAVING, [this, cell] {
            TileMap* m = MainGameScene::_instance->getTileMap();
            if (m->getIdTile(cell) == TILE_ENEMY_LEAVING) m->setIdTile(cell, TILE_EMPTY);
            stop();
        });
    }

private:
    Walker() = default;
    std::mt19937* random_ = nullptr;
};

constexpr int STRESS_COLUMNS = 150;
constexpr int STRESS_ROWS = 100;

// A walled map as CSV TMX, the inside cells given by `inside(column, row)`,
// with the objects of the enemy group given as TMX text.
template <class Inside>
std::string writeStressMap(const std::string& name, Inside inside, const std::string& enemies = "",
                           int columns = STRESS_COLUMNS)
{
    const int rows = STRESS_ROWS;
    std::ostringstream csv;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const bool edge = r == 0 || c == 0 || r == rows - 1 || c == columns - 1;
            csv << (edge ? int(TILE_WALL) : inside(c, r)) << (c + 1 < columns || r + 1 < rows ? "," : "");
        }
        csv << "\n";
    }
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
                        << columns << "\" height=\"" << rows << "\" tilewidth=\"59\" tileheight=\"59\">\n"
                        << " <tileset firstgid=\"1\" name=\"codes\" tilewidth=\"59\" tileheight=\"59\" "
                           "tilecount=\"40\" columns=\"0\"/>\n"
                        << " <layer id=\"1\" name=\"BackGround\" width=\"" << columns << "\" height=\"" << rows
                        << "\">\n  <data encoding=\"csv\">\n"
                        << csv.str() << "</data>\n </layer>\n"
                        << " <objectgroup id=\"2\" name=\"RobotCharacter\">\n"
                        << "  <object id=\"1\" name=\"Player\" x=\"88\" y=\"88\"><point/></object>\n"
                        << " </objectgroup>\n"
                        << " <objectgroup id=\"3\" name=\"EnemyCharacter\">\n"
                        << enemies << " </objectgroup>\n</map>\n";
    return path;
}

void runTicks(benchmark::State& state, MainGameScene& scene)
{
    scene.startWithoutBanner();
    for (auto _ : state) scene.update(1.f / 60.f);
    state.SetItemsProcessed(state.iterations());
    state.counters["ticks_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    reportPeakMemory(state);
}

void BM_ShippedLevel(benchmark::State& state)
{
    useShippedAssets();
    eng::RefPtr<MainGameScene> scene = MainGameScene::create(5, 3, MapData{});
    if (!scene) {
        state.SkipWithError("land 5 level 3 can't be built");
        return;
    }
    runTicks(state, *scene);
}
BENCHMARK(BM_ShippedLevel);

// Every object walks: the heaviest load, all of it moving all the time.
void BM_StressMapWalkers(benchmark::State& state)
{
    useShippedAssets();
    const int columns = STRESS_COLUMNS, rows = STRESS_ROWS, objects = int(state.range(0));
    const std::string file = writeStressMap("quarvo_stress_walkers.tmx", [](int c, int r) {
        return r % 4 == 2 && c % 5 == 2 ? int(TILE_WALL) : int(TILE_EMPTY);
    });
    eng::RefPtr<MainGameScene> scene = MainGameScene::createWithMapFile(1, 0, file, MapData{}, MapData{});
    if (!scene) {
        state.SkipWithError("the stress map can't be built");
        return;
    }
    TileMap* map = scene->getTileMap();
    std::mt19937 random(1);
    int placed = 0;
    for (int r = 1; r < rows - 1 && placed < objects; r += 2)
        for (int c = 1; c < columns - 1 && placed < objects; c += 2) {
            const eng::Vec2 cell{float(c), float(r)};
            if (map->getIdTile(cell) != TILE_EMPTY) continue;
            eng::RefPtr<Walker> walker = Walker::create(&random);
            walker->setPosition(ConvertUtils::convertCDMatrixtoMap(cell, map->getTileSize(), map->getMapSize()));
            walker->loadToMap();
            scene->addObject(walker.get(), 0);
            ++placed;
        }
    state.counters["objects"] = placed;
    runTicks(state, *scene);
}
BENCHMARK(BM_StressMapWalkers)->Arg(500)->Arg(2000)->Arg(3500);

// The walkers' map with enemy machines in their place, made by the level
// loader: every kind in turn, and trackers all round the player, who sits
// walled in at (1, 1) so that every step of theirs searches its whole window.
void BM_StressMapEnemies(benchmark::State& state)
{
    useShippedAssets();
    const int columns = STRESS_COLUMNS, rows = STRESS_ROWS, objects = int(state.range(0));
    const auto inside = [](int c, int r) {
        const bool box = c <= 2 && r <= 2 && !(c == 1 && r == 1);
        return box || (r % 4 == 2 && c % 5 == 2) ? int(TILE_WALL) : int(TILE_EMPTY);
    };
    const char* const kinds[] = {"Hammer", "Roller", "Tanker", "Shipper", "Tracker"};
    std::ostringstream group;
    int placed = 0, hunters = 0;
    const auto place = [&](int c, int r, const char* name) {
        group << "  <object id=\"" << placed + 2 << "\" name=\"" << name << "\" x=\"" << c * 59 + 29 << "\" y=\""
              << r * 59 + 29 << "\"><point/></object>\n";
        ++placed;
    };
    const auto inRange = [](int c, int r) { return (c - 1) * (c - 1) + (r - 1) * (r - 1) <= 25; };
    // Every free cell in range of the player holds a tracker...
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c)
            if (inRange(c, r) && inside(c, r) == TILE_EMPTY && !(c == 1 && r == 1)) {
                place(c, r, "Tracker");
                ++hunters;
            }
    // ...and every other cell beyond an enemy of each kind in turn.
    for (int r = 1; r < rows - 1 && placed < objects; r += 2)
        for (int c = 1; c < columns - 1 && placed < objects; c += 2)
            if (!inRange(c, r) && inside(c, r) == TILE_EMPTY) place(c, r, kinds[placed % 5]);
    const std::string file = writeStressMap("quarvo_stress_enemies.tmx", inside, group.str());
    eng::Random::seed(1);
    eng::RefPtr<MainGameScene> scene = MainGameScene::createWithMapFile(1, 0, file, MapData{}, MapData{});
    if (!scene) {
        state.SkipWithError("the stress map can't be built");
        return;
    }
    size_t enemies = 0;
    for (const ObjectKey* key : {&ObjectKey::HAMMER_KEY, &ObjectKey::ROLLER_KEY, &ObjectKey::TANKER_KEY,
                                 &ObjectKey::SHIPPER_KEY, &ObjectKey::TRACKER_KEY})
        enemies += scene->getObjectList(key->getObjectCode()).size();
    state.counters["objects"] = double(enemies);
    state.counters["hunters"] = hunters;
    runTicks(state, *scene);
}
BENCHMARK(BM_StressMapEnemies)->Arg(2000);

// Stones and diamonds on dirt, as a level holds them: over 2,000 objects made
// by the level loader on the 150 x 100 map, a tenth of them in empty shafts
// where they fall; the map `range(0)` columns wide, the objects as dense.
void BM_StressMapLoose(benchmark::State& state)
{
    useShippedAssets();
    const auto inside = [](int c, int r) {
        const bool shaft = c % 10 == 5;
        // Nothing on the player's start, (1, 1).
        const bool object = c % 5 != 0 && r % 3 == 1 && (c + r) % 7 < 4 && (c != 1 || r != 1);
        if (object) return (c + r) % 3 == 0 ? int(TILE_DIAMOND) : int(TILE_STONE);
        return shaft ? int(TILE_EMPTY) : int(TILE_DIRT);
    };
    const std::string file = writeStressMap("quarvo_stress_loose.tmx", inside, "", int(state.range(0)));
    eng::RefPtr<MainGameScene> scene = MainGameScene::createWithMapFile(1, 0, file, MapData{}, MapData{});
    if (!scene) {
        state.SkipWithError("the stress map can't be built");
        return;
    }
    size_t objects = 0;
    for (const ObjectList& list : scene->getObjectLists()) objects += list.size();
    state.counters["objects"] = double(objects);
    runTicks(state, *scene);
}
BENCHMARK(BM_StressMapLoose)->Arg(75)->Arg(STRESS_COLUMNS)->Arg(300);

} // namespace

BENCHMARK_MAIN();
