/*
 * Plays a level under a headless runner: start builds the world and hands its scene to the
 * Director, and frames steps it.
 */
#include "tests/game/support/InterfaceTestSupport.h"

#include "engine/scene/Director.h"

#include <algorithm>

void RunningLevel::start(const Rows& rows, const MapData& goal)
{
    runner = std::make_unique<eng::HeadlessRunner>();
    world = Playground::build(rows, goal);
    // A failed build ends start here, with scene and player still null.
    ASSERT_TRUE(world);
    scene = world->scene.get();
    player = world->player;
    scene->pauseGame();
    scene->startWithoutBanner();
    eng::Director::getInstance()->runWithScene(scene);
}

void RunningLevel::TearDown()
{
    // The bare pointers go before the world they point into.
    scene = nullptr;
    player = nullptr;
    world.reset();
    runner.reset();
}

void RunningLevel::frames(unsigned n)
{
    for (unsigned i = 0; i < n; ++i) {
        runner->step();
        world->checkTheGrid();
    }
}

size_t RunningLevel::soundCount(const std::string& file) const
{
    return world->soundTicks(file).size();
}
