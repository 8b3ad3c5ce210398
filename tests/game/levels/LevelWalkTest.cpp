#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/SimTestSupport.h"
#include "tests/game/support/WorldTestSupport.h"
#include "engine/base/Random.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/app/AppDelegate.h"
#include "src/world/MainGameScene.h"

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace {

constexpr unsigned FRAMES = 3000;

// A drunken walk: a new stick direction, or the stick let go, every 1 to 20
// frames; with weapons, now and then one of them too.
std::string randomWalk(unsigned seed, bool weapons = false)
{
    std::mt19937 random(seed);
    static const char* const sticks[] = {"up", "left", "down", "right", "none"};
    static const char* const arms[] = {"bomb", "timebomb", "mine", "rocket"};
    std::ostringstream script;
    for (unsigned frame = 0; frame < FRAMES; frame += 1 + random() % 20) {
        script << frame << " stick " << sticks[random() % 5] << '\n';
        if (weapons && random() % 8 == 0) script << frame << " skill " << arms[random() % 4] << '\n';
    }
    return script.str();
}

struct Walk {
    int land, level;
    unsigned seed;
    // A committed script in place of the random walk, and whether it wins.
    const char* script = nullptr;
    bool wins = false;
};

std::string describe(const Walk& walk)
{
    return "land " + std::to_string(walk.land) + " level " + std::to_string(walk.level) + " seed " +
           std::to_string(walk.seed);
}

class LevelWalkTest : public ::testing::TestWithParam<Walk> {};

// A shipped level played with the shipped assets, the stick and the weapons
// at random, the grid checked after every frame (a frame is a tick while the
// game runs).
TEST_P(LevelWalkTest, TheGridHoldsEveryTick)
{
    const Walk walk = GetParam();
    const WritableFolder folder;
    GameOptions options;
    options.land = walk.land;
    options.level = walk.level;
    options.scriptFile = walk.script ? std::string(QUARVO_FIXTURES "/") + walk.script : folder.file("walk.txt");
    if (!walk.script) std::ofstream(options.scriptFile) << randomWalk(walk.seed, true);
    useShippedAnimations();
    eng::Random::seed(walk.seed);
    eng::Rand48::shared().srand48(walk.seed);

    eng::HeadlessRunner runner;
    AppDelegate app(options);
    ASSERT_TRUE(runner.launch(app)) << describe(walk);
    MainGameScene* scene = MainGameScene::_instance;
    ASSERT_NE(scene, nullptr);
    for (unsigned frame = 0; frame < FRAMES; ++frame) {
        runner.step();
        const std::vector<std::string> faults = gridFaults(*scene);
        ASSERT_TRUE(faults.empty()) << describe(walk) << ", frame " << frame + 1 << ":\n" << faults.front();
    }
    if (walk.wins) {
        EXPECT_TRUE(scene->isGameWon());
    }
}

// The quads of one frame, culled to the visible area as the renderer culls.
std::vector<eng::QuadCommand> frameQuads()
{
    eng::Director* director = eng::Director::getInstance();
    eng::RenderQueue queue;
    queue.setCullRect(eng::Rect(director->getVisibleOrigin(), director->getVisibleSize()));
    director->getRunningScene()->visit(queue, eng::AffineTransform::identity(), 0);
    return queue.quads();
}

bool sameQuads(const std::vector<eng::QuadCommand>& a, const std::vector<eng::QuadCommand>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].texture != b[i].texture || a[i].program != b[i].program ||
            std::memcmp(a[i].verts, b[i].verts, sizeof a[i].verts) != 0)
            return false;
    return true;
}

// Every shipped level, walked at random: with the object layers' children
// filed by cell, each frame draws the quads the walk of every child draws.
TEST(DrawWalk, FiledObjectLayersDrawEveryShippedLevelAsTheFullWalk)
{
    for (int land = 1; land <= 5; ++land)
        for (int level = 1; level <= 3; ++level) {
            const std::string name = "land " + std::to_string(land) + " level " + std::to_string(level);
            const WritableFolder folder;
            GameOptions options;
            options.land = land;
            options.level = level;
            options.scriptFile = folder.file("walk.txt");
            std::ofstream(options.scriptFile) << randomWalk(unsigned(land * 3 + level));
            eng::Random::seed(unsigned(level));
            eng::Rand48::shared().srand48(level);
            useShippedAnimations();
            eng::HeadlessRunner runner;
            AppDelegate app(options);
            ASSERT_TRUE(runner.launch(app)) << name;
            MainGameScene* scene = MainGameScene::_instance;
            ASSERT_NE(scene, nullptr) << name;
            LayerContainer* layers = scene->getLayerContainer();
            size_t drawn = 0;
            for (unsigned frame = 1; frame <= FRAMES; ++frame) {
                runner.step();
                if (frame % 4) continue;
                const std::vector<eng::QuadCommand> filed = frameQuads();
                for (eng::Layer* layer : {layers->gameLayer(), layers->effectLayer()}) layer->unfileChildren();
                const std::vector<eng::QuadCommand> all = frameQuads();
                for (eng::Layer* layer : {layers->gameLayer(), layers->effectLayer()})
                    layer->fileChildrenByCell(MainGameScene::OBJECT_CELL, MainGameScene::OBJECT_REACH);
                ASSERT_TRUE(sameQuads(filed, all)) << name << ", frame " << frame << ": " << filed.size()
                                                   << " quads filed, " << all.size() << " in the full walk";
                drawn += all.size();
            }
            EXPECT_GT(drawn, 0u) << name;
        }
}

void PrintTo(const Walk& walk, std::ostream* out)
{
    *out << describe(walk);
}

std::vector<Walk> walks()
{
    // The winning script; two walks in which a player leaving a cell that
    // had just caught fire once put a second explosion on it; and a soak's
    // input in which the player stepped into the cell its rocket had just
    // been launched into, and lost its code to the rocket's leaving one.
    std::vector<Walk> all{{1, 1, 0, "scripts/land1_level1_win.txt", true},
                          {4, 1, 38},
                          {4, 3, 6},
                          {2, 3, 6, "soak/land2_level3_rocket_ahead.txt"}};
    for (int land = 1; land <= 5; ++land)
        for (int level = 1; level <= shippedLevelCount(land); ++level)
            for (unsigned seed : {1u, 2u, 3u}) all.push_back({land, level, seed});
    return all;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelWalkTest, ::testing::ValuesIn(walks()),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             const Walk& w = info.param;
                             return "Land" + std::to_string(w.land) + "Level" + std::to_string(w.level) +
                                    (!w.script ? "Seed" + std::to_string(w.seed) : w.wins ? "Script" : "Soak");
                         });

} // namespace
