/*
 * Checks that keys and controller input reach the weapons, the steering and the pause button of a
 * running level. Events go through the director's dispatcher as presses and releases; weapon
 * results are read from the grid without running frames, while steering and the pause popup need
 * frames to take effect.
 */
#include "tests/game/support/InterfaceTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/ui/ControllerControl.h"
#include "src/ui/KeyboardControl.h"
#include "src/ui/MenuBar.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

namespace {

using eng::ControllerButton;
using eng::KeyCode;

// The dead zone reaches to 0.5 on the larger axis, so (0.4, -0.5) gives nothing and (0.6, 0)
// right. On a tie the horizontal axis wins: (-1, -1) is left.
TEST(ControllerControl, TheLeftStickSteersAlongItsLargerAxisOutsideTheDeadZone)
{
    struct Case {
        float x, y;
        int dir;
    };
    const Case cases[] = {
        {0.f, 0.f, DIR_NONE},   {0.5f, 0.f, DIR_NONE},  {0.4f, -0.5f, DIR_NONE}, {0.6f, 0.f, DIR_RIGHT},
        {-0.6f, 0.2f, DIR_LEFT}, {0.2f, 0.9f, DIR_UP},  {0.7f, -0.8f, DIR_DOWN}, {-1.f, -1.f, DIR_LEFT},
    };
    for (const Case& c : cases) EXPECT_EQ(ControllerControl::directionOfStick(c.x, c.y), c.dir) << c.x << ", " << c.y;
}

// One of each weapon, so that a single use brings its count to 0.
MapData armed()
{
    MapData goal;
    goal.fuel = 100.f;
    goal.time = 100;
    goal.bomb = goal.timebomb = goal.mine = goal.rocket = 1;
    return goal;
}

// The player in a wide room, facing right.
const Rows ROOM = {"##########", "#........#", "#...@....#", "#........#", "##########"};

class DesktopTest : public RunningLevel {
protected:
    void SetUp() override
    {
        start(ROOM, armed());
        frames(1);
    }
    eng::EventDispatcher& input() const { return *eng::Director::getInstance()->getEventDispatcher(); }
    void key(KeyCode k)
    {
        input().dispatchKey(k, true);
        input().dispatchKey(k, false);
    }
    void button(ControllerButton b)
    {
        input().dispatchControllerButton(0, b, true);
        input().dispatchControllerButton(0, b, false);
    }
};

TEST_F(DesktopTest, NumberKeysUseTheWeaponsOfTheButtonsFromTheTopDown)
{
    // The player stands at column 4, row 2, facing right: the bomb goes ahead to column 5 and the
    // mine behind to column 3.
    key(KeyCode::Num1);
    EXPECT_EQ(world->code(5, 2), TILE_BOMB);
    key(KeyCode::Num4);
    EXPECT_EQ(world->code(3, 2), TILE_MINE);
    // Turned up because the cells to the right and left are taken; the time bomb then lands at row
    // 1.
    player->setFacing(DIR_UP);
    key(KeyCode::Num3);
    EXPECT_EQ(world->code(4, 1), TILE_TIME_BOMB);
    player->setFacing(DIR_RIGHT);
    // The bomb's code is cleared to give the rocket an empty cell ahead.
    world->setCode(5, 2, TILE_EMPTY);
    key(KeyCode::Num2);
    EXPECT_EQ(player->getRocketCount(), 0);
    EXPECT_EQ(player->getBombCount() + player->getMineCount() + player->getTimeBombCount(), 0);
}

TEST_F(DesktopTest, FaceButtonsUseTheWeaponsAndTheDpadSteers)
{
    button(ControllerButton::Y);
    EXPECT_EQ(world->code(5, 2), TILE_BOMB);
    button(ControllerButton::A);
    EXPECT_EQ(world->code(3, 2), TILE_MINE);
    // Down comes first, as the mine and the bomb now stand on either side of the player; row 3 is
    // free.
    input().dispatchControllerButton(0, ControllerButton::DpadDown, true);
    frames(20);
    EXPECT_EQ(player->getMatrixPos(), eng::Vec2(4.f, 3.f));
    // Released before the stick is tilted, so that the step to the left is the stick's alone.
    input().dispatchControllerButton(0, ControllerButton::DpadDown, false);
    input().dispatchControllerAxis(0, eng::ControllerAxis::LeftX, -0.9f);
    frames(20);
    EXPECT_EQ(player->getMatrixPos(), eng::Vec2(3.f, 3.f));
}

TEST_F(DesktopTest, PauseKeysAndStartPressThePauseButton)
{
    for (KeyCode k : {KeyCode::P, KeyCode::Escape}) {
        key(k);
        EXPECT_TRUE(scene->isPaused());
        EXPECT_FALSE(scene->getLevelClock().isRunning());
        // Keys count again once the pause popup is in; the same key closes it.
        frames(60);
        key(k);
        EXPECT_FALSE(scene->isPaused());
        frames(30);
    }
    button(ControllerButton::Start);
    EXPECT_TRUE(scene->isPaused());
    // Weapons stay put while paused.
    key(KeyCode::Num1);
    // The level was stocked with a bomb, so an empty cell means the key was ignored.
    EXPECT_EQ(world->code(5, 2), TILE_EMPTY);
}

} // namespace
