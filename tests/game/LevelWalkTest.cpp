#include "DataTestSupport.h"
#include "SimTestSupport.h"
#include "WorldTestSupport.h"
#include "engine/base/Random.h"
#include "engine/platform/HeadlessRunner.h"
#include "src/app/AppDelegate.h"
#include "src/world/MainGameScene.h"

#include <fstream>
#include <random>
#include <sstream>

namespace {

constexpr unsigned FRAMES = 3000;

// A drunken walk: a new stick direction, or the stick let go, every 1 to 20
// frames.
std::string randomWalk(unsigned seed)
{
    std::mt19937 random(seed);
    static const char* const sticks[] = {"up", "left", "down", "right", "none"};
    std::ostringstream script;
    for (unsigned frame = 0; frame < FRAMES; frame += 1 + random() % 20)
        script << frame << " stick " << sticks[random() % 5] << '\n';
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

// A shipped level played with the shipped assets, the grid checked after
// every frame (a frame is a tick while the game runs).
TEST_P(LevelWalkTest, TheGridHoldsEveryTick)
{
    const Walk walk = GetParam();
    TempFolder folder;
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    GameOptions options;
    options.land = walk.land;
    options.level = walk.level;
    options.scriptFile = walk.script ? std::string(QUARVO_FIXTURES "/") + walk.script : folder.file("walk.txt");
    if (!walk.script) std::ofstream(options.scriptFile) << randomWalk(walk.seed);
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
    eng::FileUtils::getInstance()->setWritablePath("");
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
