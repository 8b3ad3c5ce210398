/*
 * Checks how weapons get from the buttons into the world. A press on the skill layer asks the
 * scene to use the weapon; if the target cell allows it, the tile code and the object appear
 * there, the player's count drops by one and the button's badge follows, and otherwise all of
 * these stay as they were. The first tests press buttons in worlds built from text rows, and the
 * later ones send touches to a running level, where the position and fading of the buttons are
 * checked too.
 */
#include "tests/game/support/InterfaceTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "src/combat/BomFire.h"
#include "src/ui/SkillItem.h"
#include "src/ui/SkillLayer.h"
#include "src/objects/BaseItem.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <gtest/gtest.h>

namespace {

// The same number of all four weapons, so that a test can use any of them without a stock of its
// own.
MapData stock(int each)
{
    MapData goal;
    goal.fuel = 100.f;
    goal.bomb = goal.timebomb = goal.rocket = goal.mine = each;
    return goal;
}

// Reads the player's own counter, which the tests compare with the badge on the button.
int stockOf(const Player& player, Weapon weapon)
{
    switch (weapon) {
    case Weapon::BOMB: return player.getBombCount();
    case Weapon::TIME_BOMB: return player.getTimeBombCount();
    case Weapon::MINE: return player.getMineCount();
    case Weapon::ROCKET: return player.getRocketCount();
    }
    // Reached only by a value outside the four cases; -1 can't be mistaken for a count a test
    // expects.
    return -1;
}

std::string badge(const SkillLayer& skills, Weapon weapon)
{
    return skills.getButton(weapon)->getTextAmount()->getTitleText();
}

// The player at rest in the middle of a small room, facing `facing`.
const Rows ROOM = {"#####", "#:::#", "#.@.#", "#:::#", "#####"};

// One press and its outcome. Columns and rows count from 0 at the top left, so the player of ROOM
// is at (2, 2) and facing up makes (2, 1) the cell ahead.
struct PlacingCase {
    const char* what;
    Weapon weapon;
    int facing;
    int column, row;  // the target cell
    int codeBefore;   // what it holds
    bool used;
};

TEST(SkillLayer, BombsGoIntoEmptyCellsAndDirtAheadAndMinesBehind)
{
    // The target is the cell ahead for both bombs and the opposite one for the mine: facing right
    // from (2, 2), a bomb goes to (3, 2) and a mine to (1, 2). Empty cells and both kinds of dirt
    // accept a weapon; the other codes refuse it.
    const PlacingCase cases[] = {
        {"bomb into an empty cell", Weapon::BOMB, DIR_RIGHT, 3, 2, TILE_EMPTY, true},
        {"bomb replaces dirt", Weapon::BOMB, DIR_UP, 2, 1, TILE_DIRT, true},
        {"bomb replaces gold dirt", Weapon::BOMB, DIR_DOWN, 2, 3, TILE_DIRT_GOLD, true},
        {"no bomb into a wall", Weapon::BOMB, DIR_RIGHT, 3, 2, TILE_WALL, false},
        {"no bomb onto a stone", Weapon::BOMB, DIR_RIGHT, 3, 2, TILE_STONE, false},
        {"no bomb onto an enemy", Weapon::BOMB, DIR_RIGHT, 3, 2, TILE_ENEMY, false},
        {"no bomb onto a cell an enemy leaves", Weapon::BOMB, DIR_RIGHT, 3, 2, TILE_ENEMY_LEAVING, false},
        {"time bomb ahead", Weapon::TIME_BOMB, DIR_LEFT, 1, 2, TILE_EMPTY, true},
        {"no time bomb onto a diamond", Weapon::TIME_BOMB, DIR_LEFT, 1, 2, TILE_DIAMOND, false},
        {"no time bomb onto a bomb", Weapon::TIME_BOMB, DIR_LEFT, 1, 2, TILE_BOMB, false},
        {"mine behind", Weapon::MINE, DIR_RIGHT, 1, 2, TILE_EMPTY, true},
        {"mine behind, into dirt", Weapon::MINE, DIR_DOWN, 2, 1, TILE_DIRT, true},
        {"no mine with a stone behind", Weapon::MINE, DIR_RIGHT, 1, 2, TILE_STONE, false},
    };
    for (const PlacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Playground> world = Playground::build(ROOM, stock(2));
        ASSERT_TRUE(world);
        // Replaces whatever ROOM has in the target cell, so one room serves every case.
        world->setCode(c.column, c.row, c.codeBefore);
        world->player->setFacing(c.facing);
        SkillLayer& skills = *world->scene->getSkillLayer();
        skills.press(c.weapon);
        // The rocket isn't among the cases, so what is left after mine and bomb is the time bomb.
        const int placed = c.weapon == Weapon::MINE ? TILE_MINE : c.weapon == Weapon::BOMB ? TILE_BOMB : TILE_TIME_BOMB;
        // A refused weapon must leave the cell's old code in place.
        EXPECT_EQ(world->code(c.column, c.row), c.used ? placed : c.codeBefore);
        EXPECT_EQ(stockOf(*world->player, c.weapon), c.used ? 1 : 2);
        EXPECT_EQ(badge(skills, c.weapon), c.used ? "1" : "2");
        // The three lists are added up, so a use must create exactly one object whatever its kind,
        // and a refusal none.
        EXPECT_EQ(world->scene->getObjectList(ObjectKey::BOMB_DROP_KEY.getObjectCode()).size() +
                      world->scene->getObjectList(ObjectKey::BOMB_TIME_KEY.getObjectCode()).size() +
                      world->scene->getObjectList(ObjectKey::BOMB_SPIKE_KEY.getObjectCode()).size(),
                  c.used ? 1u : 0u);
    }
}

TEST(SkillLayer, EachWeaponPlaysItsSound)
{
    // The player of a newly built world faces right, with an empty cell on either side, so each of
    // the three finds room and its sound is heard once.
    const std::pair<Weapon, const char*> sounds[] = {
        {Weapon::BOMB, "Sound/Effect/bomb_1.mp3"},
        {Weapon::TIME_BOMB, "Sound/Effect/itemuse_dynomite_1.mp3"},
        {Weapon::MINE, "Sound/Effect/mine_1.mp3"},
    };
    for (const auto& [weapon, sound] : sounds) {
        std::unique_ptr<Playground> world = Playground::build(ROOM, stock(1));
        ASSERT_TRUE(world);
        world->scene->getSkillLayer()->press(weapon);
        EXPECT_EQ(world->soundTicks(sound).size(), 1u) << sound;
    }
}

TEST(SkillLayer, ARocketNeedsTheTwoCellsAheadFree)
{
    // The player is at (1, 1), so the cells that matter are (2, 1) and (3, 1). The second case
    // blocks the farther one, the last two the nearer. Dirt stops a rocket, although a bomb would
    // replace it.
    const std::pair<Rows, bool> cases[] = {
        {{"######", "#@...#", "######"}, true},
        {{"######", "#@.o.#", "######"}, false},
        {{"######", "#@:..#", "######"}, false},
        {{"######", "#@#..#", "######"}, false},
    };
    for (const auto& [rows, fired] : cases) {
        SCOPED_TRACE(rows[1]);
        std::unique_ptr<Playground> world = Playground::build(rows, stock(1));
        ASSERT_TRUE(world);
        world->scene->getSkillLayer()->press(Weapon::ROCKET);
        // The rocket appears in the first cell ahead. If it was refused, nothing is found there
        // and the pointer is empty.
        eng::RefPtr<BomFire> rocket = world->at<BomFire>(2, 1);
        EXPECT_EQ(bool(rocket), fired);
        EXPECT_EQ(world->player->getRocketCount(), fired ? 0 : 1);
        if (rocket) {
            EXPECT_EQ(rocket->getFlightDir(), DIR_RIGHT);
            // The rocket keeps the player as its owner.
            EXPECT_EQ(rocket->getOwner(), world->player);
        }
    }
}

TEST(SkillLayer, TheLastWeaponDisablesItsButtonAndAnEmptyButtonDoesNothing)
{
    std::unique_ptr<Playground> world = Playground::build(ROOM, stock(1));
    ASSERT_TRUE(world);
    SkillLayer& skills = *world->scene->getSkillLayer();
    EXPECT_TRUE(skills.getBtnBombDrop()->isEnabled());
    // The single bomb is used here, which must disable this button and leave the others alone.
    skills.press(Weapon::BOMB);
    EXPECT_FALSE(skills.getBtnBombDrop()->isEnabled());
    EXPECT_EQ(badge(skills, Weapon::BOMB), "0");
    EXPECT_TRUE(skills.getBtnBombTime()->isEnabled());

    // Room ahead again, but the button takes no click.
    world->setCode(3, 2, TILE_EMPTY);
    // A copy of the list, so that the loop doesn't depend on what a removal does to the scene's
    // own list. With the code and the object both gone, an occupied cell can't be the reason for
    // the refusal below.
    const ObjectList dropped = world->scene->getObjectList(ObjectKey::BOMB_DROP_KEY.getObjectCode());
    for (const eng::RefPtr<DataObject>& bomb : dropped) world->scene->getWorld().removeObject(*bomb);
    skills.press(Weapon::BOMB);
    EXPECT_EQ(world->code(3, 2), TILE_EMPTY);
    EXPECT_EQ(world->player->getBombCount(), 0);
}

TEST(SkillLayer, PickingUpAWeaponBoxEnablesItsButton)
{
    std::unique_ptr<Playground> world = Playground::build(ROOM, stock(0));
    ASSERT_TRUE(world);
    SkillLayer& skills = *world->scene->getSkillLayer();
    // A weapon the level starts without has its button disabled from the beginning.
    EXPECT_FALSE(skills.getBtnBombFire()->isEnabled());
    eng::RefPtr<BaseItem> box = BaseItem::createWithKey(ObjectKey::BOX_BOMB_FIRE_KEY, TILE_BOX_ROCKET);
    ASSERT_TRUE(box);
    world->place(box.get(), 3, 2);
    // Collected by a direct call, without a tick: the button and its badge must follow at once.
    world->player->collectItem(box.get());
    EXPECT_TRUE(skills.getBtnBombFire()->isEnabled());
    // One box is worth three rockets, counted up from zero.
    EXPECT_EQ(badge(skills, Weapon::ROCKET), "3");
    // There is no such button here, and its getter returns null.
    EXPECT_EQ(skills.getBtnSnowFlake(), nullptr);
}

TEST(SkillLayer, NothingIsPutDownWhileTheGameIsPaused)
{
    std::unique_ptr<Playground> world = Playground::build(ROOM, stock(1));
    ASSERT_TRUE(world);
    world->scene->pauseGame();
    for (Weapon weapon : {Weapon::BOMB, Weapon::TIME_BOMB, Weapon::MINE, Weapon::ROCKET})
        world->scene->getSkillLayer()->press(weapon);
    // The whole map is compared with the room it was built from, so a weapon put in any cell would
    // show.
    EXPECT_EQ(world->rows(), ROOM);
    // One of each weapon at the start, so a sum of 4 means none was spent.
    EXPECT_EQ(world->player->getBombCount() + world->player->getMineCount() + world->player->getRocketCount() +
                  world->player->getTimeBombCount(),
              4);
}

// The buttons only ask: the game puts the weapons into the world without them.
TEST(SkillLayer, TheGameUsesWeaponsWithoutTheButtons)
{
    std::unique_ptr<Playground> world = Playground::build(ROOM, stock(1));
    ASSERT_TRUE(world);
    // From here the scene has no buttons to update, and useWeapon must do without them.
    world->scene->setSkillLayer(nullptr);
    // The player faces right at (2, 2), which puts the bomb at (3, 2) and the mine at (1, 2).
    world->player->flip(DIR_RIGHT);
    world->scene->useWeapon(Weapon::BOMB);
    EXPECT_EQ(world->player->getBombCount(), 0);
    EXPECT_EQ(world->scene->getTileMap()->getIdTile({3.f, 2.f}), TILE_BOMB);
    world->scene->useWeapon(Weapon::MINE);
    EXPECT_EQ(world->player->getMineCount(), 0);
    EXPECT_EQ(world->scene->getTileMap()->getIdTile({1.f, 2.f}), TILE_MINE);
    world->scene->useWeapon(Weapon::BOMB);  // none left
    // Using a weapon that has run out is ignored, and the count doesn't go below zero.
    EXPECT_EQ(world->player->getBombCount(), 0);
}

TEST(SkillLayer, DuringAMoveABombGoesBeyondTheCellBeingEnteredAndAMineBehindTheCellLeft)
{
    std::unique_ptr<Playground> world = Playground::build({"#######", "#..@..#", "#######"}, stock(1));
    ASSERT_TRUE(world);
    world->player->executeControl(DIR_RIGHT);
    // Five ticks leave the player between (3, 1) and (4, 1), which the state confirms; at rest the
    // target cells would be different ones.
    world->tick(5);
    ASSERT_EQ(world->player->getState(), MOVE);
    SkillLayer& skills = *world->scene->getSkillLayer();
    skills.press(Weapon::BOMB);
    skills.press(Weapon::MINE);
    // The cell being entered is 4, so the bomb goes to 5; the cell being left is 3, so the mine
    // goes to 2. Neither lands in a cell the player still touches.
    EXPECT_EQ(world->code(5, 1), TILE_BOMB);
    EXPECT_EQ(world->code(2, 1), TILE_MINE);
}

} // namespace

namespace {

// Sends real touches to a running level, so that the path from a point on the screen to the weapon
// is covered and not just press().
class SkillButtonTest : public RunningLevel {
protected:
    void SetUp() override
    {
        start(ROOM, stock(2));
        frames(1);
    }
};

TEST_F(SkillButtonTest, ATouchOnTheButtonOrItsBadgeUsesTheWeapon)
{
    SkillItem& bomb = *scene->getSkillLayer()->getBtnBombDrop();
    const eng::Vec2 centre = bomb.getPosition();
    tap(centre.x, centre.y);
    EXPECT_EQ(world->code(3, 2), TILE_BOMB);
    EXPECT_EQ(player->getBombCount(), 1);

    // The cell to the right now holds the first bomb and would refuse another, so the player turns
    // to the empty one on the left.
    player->setFacing(DIR_LEFT);
    // The badge's position is relative to its button and has to be converted to the window before
    // it can be tapped.
    const eng::Vec2 badge = bomb.convertToWorldSpace(bomb.getTextAmount()->getPosition());
    tap(badge.x, badge.y);
    EXPECT_EQ(world->code(1, 2), TILE_BOMB);
    EXPECT_EQ(player->getBombCount(), 0);
    // Both bombs are spent, one by each tap.
    EXPECT_FALSE(bomb.isEnabled());
}

TEST_F(SkillButtonTest, TheButtonsStandAlongTheRightEdge)
{
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    SkillLayer& skills = *scene->getSkillLayer();
    // From bottom to top, 120 points apart.
    const std::pair<SkillItem*, float> heights[] = {
        {skills.getBtnBombSpike(), 100.f}, {skills.getBtnBombTime(), 220.f},
        {skills.getBtnBombFire(), 340.f}, {skills.getBtnBombDrop(), 460.f}};
    for (const auto& [button, y] : heights) {
        EXPECT_FLOAT_EQ(button->getPosition().y, y);
        // A button's position is its centre, so half its width further right must be exactly the
        // window's edge.
        EXPECT_FLOAT_EQ(button->getPosition().x + button->getContentSize().width / 2, width);
    }
}

} // namespace

namespace {

// Has no set-up of its own, because the test needs a special map.
class FadingTest : public RunningLevel {};

TEST_F(FadingTest, TheButtonsFadeWhileThePlayerIsNearTheRightEdge)
{
    // A map narrower than the screen, the player far right on it.
    start({"##################", "#..............@.#", "##################"}, stock(1));
    frames(1);
    SkillLayer& skills = *scene->getSkillLayer();
    SkillItem* faded[] = {skills.getBtnBombDrop(), skills.getBtnBombFire(), skills.getBtnBombSpike(),
                          skills.getBtnBombTime()};
    // Reads the buttons again at each call, so the same comparison serves before, during and after
    // the fade.
    auto opacities = [&] {
        std::vector<int> values;
        for (SkillItem* button : faded) values.push_back(button->getOpacity());
        return values;
    };
    // The player's position is within the map; adding the game layer's offset gives its place on
    // the screen, which decides the fading.
    const float screenX = player->getPosition().x + scene->getLayerContainer()->gameLayer()->getPosition().x;
    ASSERT_GT(screenX, 950.f);
    EXPECT_EQ(opacities(), std::vector<int>(4, 255));  // standing still changes nothing

    player->executeControl(DIR_LEFT);
    // Time for the step and for the fade to finish: the buttons end at 100 of 255, still visible.
    frames(40);
    EXPECT_EQ(opacities(), std::vector<int>(4, 100));
    // Two cells further left the player is back under 950 points.
    for (int cell = 0; cell < 2; ++cell) {
        player->executeControl(DIR_LEFT);
        frames(18);
    }
    // The buttons need some frames to return to full opacity after the last step.
    frames(20);
    EXPECT_EQ(opacities(), std::vector<int>(4, 255));
}

} // namespace
