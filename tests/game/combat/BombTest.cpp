/*
 * Checks when falling bombs, mines, time bombs and rockets go off and which cells their blasts
 * burn, on small worlds drawn as text rows. A test builds a world, takes a weapon from the drawing
 * or places one by column and row, runs a fixed number of ticks and reads back tile codes, blast
 * objects or logged sounds. Timed cases look just before the expected moment and again just after
 * it, so a change of fall speed, fuse or flight speed shows up as a failure here.
 */
#include "tests/game/support/PlaygroundSupport.h"
#include "src/combat/BomDrop.h"
#include "src/combat/BomFire.h"
#include "src/combat/BomSpikes.h"
#include "src/combat/BomTime.h"
#include "src/objects/AnimationManager.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Bomb, ABombLandingOnGroundGoesOffOverItsRowAndTheRowBelow)
{
    // Cells are addressed column first, both counted from zero. The bomb at (3, 1) has one free
    // cell beneath it, so it falls to row 2 and lands on the dirt of row 3.
    auto world = Playground::build({
        "########",
        "#..b...#",
        "#......#",
        "#::::::#",
        "#::::::#",
        "######@#",
    });
    ASSERT_TRUE(world);
    auto bomb = world->at<BomDrop>(3, 1);
    world->tick(16);
    EXPECT_FALSE(bomb->isDestroyed());
    // The tick the fall ends on dirt.
    world->tick();
    EXPECT_TRUE(bomb->isDestroyed());
    // The bomb lands at (3, 2), so columns 2 to 4 burn in rows 2 and 3: the six blast objects
    // counted next. Row 1 above it stays free of fire.
    EXPECT_EQ(world->rows(), (Rows{"########", "#......#", "#.FFF..#", "#:FFF::#", "#::::::#", "######@#"}));
    EXPECT_EQ(world->count(ObjectKey::BOOM_BOMB_KEY), 6u);
}

TEST(Bomb, MinesAndBombsAtRestNeverGoOffByThemselves)
{
    // The bomb rests on dirt, while the mine has a free cell beneath it and must still stay where
    // it is.
    auto world = Playground::build({
        "########",
        "#.m..b.#",
        "#....:.#",
        "######@#",
    });
    ASSERT_TRUE(world);
    auto mine = world->at<BomSpikes>(2, 1);
    auto bomb = world->at<BomDrop>(5, 1);
    world->tick(600);
    EXPECT_FALSE(mine->isDestroyed());
    EXPECT_FALSE(bomb->isDestroyed());
    EXPECT_EQ(world->rows()[1], "#.m..b.#");
}

TEST(Bomb, ATimeBombGoesOffFifteenTicksPerFuseFrameAfterItWasMadeTickingAtEveryFrame)
{
    struct Case {
        unsigned madeAt;
        bool pushed;  // one cell to the left by the player to its right, just after it was made
    };
    for (const Case c : {Case{0, false}, Case{7, false}, Case{7, true}}) {
        auto world = Playground::build({
            "#########",
            "#.......#",
            "#.......#",
            c.pushed ? "#...#..@#" : "#...#...#",
            "#.......#",
            "#.......#",
            c.pushed ? "#########" : "#######@#",
        });
        ASSERT_TRUE(world);
        const int frames =
            AnimationManager::getInstance()->getAnimations(AnimationKey::BOMB_TIME_KEY)[0]->getTotalFrame();
        const unsigned fuse = 15u * unsigned(frames);
        world->tick(int(c.madeAt));
        eng::RefPtr<BomTime> bomb = BomTime::create();
        // The pushed bomb starts one column further right, so both variants end at (5, 3), and the
        // push must neither restart nor delay the fuse.
        world->place(bomb.get(), c.pushed ? 6 : 5, 3);
        if (c.pushed) {
            world->tick();
            world->player->executeControl(DIR_LEFT);
            // The tick before the push and these fuse - 1 ticks add up to one whole fuse, as in
            // the unpushed case.
            world->tick(int(fuse) - 1);
            EXPECT_EQ(bomb->getMatrixPos(), eng::Vec2(5.f, 3.f));
        } else {
            world->tick(int(fuse));
        }
        EXPECT_FALSE(bomb->isDestroyed()) << c.madeAt;
        world->tick();
        EXPECT_TRUE(bomb->isDestroyed()) << c.madeAt;
        std::vector<uint64_t> ticking;
        // If the animation had 4 frames, a bomb made at tick 7 would tick at 22, 37 and 52 and
        // explode at 67.
        for (int frame = 1; frame < frames; ++frame) ticking.push_back(c.madeAt + 15u * unsigned(frame));
        EXPECT_EQ(world->soundTicks("Sound/Effect/itemuse_dynomite_2.mp3"), ticking) << c.madeAt;
        EXPECT_EQ(world->soundTicks("Sound/Effect/itemuse_dynomite_3.mp3"), std::vector<uint64_t>{c.madeAt + fuse});
        // The picture below fits only the unpushed layout, where the player stands out of the way
        // in the bottom row.
        if (c.pushed) continue;
        // The wall to its left keeps the far cell beyond it out of the blast.
        const Rows burnt = {"#########", "#....F..#", "#...FFF.#", "#...#FFF#", "#...FFF.#", "#....F..#", "#######@#"};
        // The blast reaches two cells straight and one diagonally from (5, 3), 13 cells in all.
        // The wall at (4, 3) and the shielded cell (3, 3) drop out, leaving 11 fires.
        EXPECT_EQ(world->rows(), burnt) << c.madeAt;
    }
}

TEST(Bomb, ABombPushedOverAnEdgeFallsGoesOffAndSetsOffWhatItsBlastReaches)
{
    auto world = Playground::build({
        "#######",
        "#@b...#",
        "#::.::#",
        "#::.::#",
        "#:::m:#",
        "#:::::#",
        "#######",
    });
    ASSERT_TRUE(world);
    auto bomb = world->at<BomDrop>(2, 1);
    auto mine = world->at<BomSpikes>(4, 4);
    world->player->executeControl(DIR_RIGHT);
    // A pushed cell at half the player's speed, then two cells of fall.
    const int pushed = int(59.f / (world->player->getSpeed() * 0.5f));
    world->tick(pushed + 1);
    EXPECT_EQ(bomb->getState(), FALL);
    // Two cells at 17 ticks each make 34; the tick that ended in FALL counts as the first, so 33
    // remain.
    world->tick(2 * 17 - 1);
    EXPECT_TRUE(bomb->isDestroyed());
    // The bomb lands at (3, 3) and burns columns 2 to 4 of rows 3 and 4, which takes in the mine
    // at (4, 4). The mine answers within the next two ticks, not in the same one.
    EXPECT_FALSE(mine->isDestroyed());
    EXPECT_EQ(world->count(ObjectKey::BOOM_BOMB_KEY), 6u);
    world->tick(2);
    EXPECT_TRUE(mine->isDestroyed());
    EXPECT_GT(world->count(ObjectKey::BOOM_MINE_KEY), 0u);
    // The player, out of both blasts, is untouched.
    EXPECT_EQ(world->player->getCurrentHp(), 3);
}

TEST(Bomb, TheBlastOfThePlayersOwnBombCostsALifeOneTickLater)
{
    auto world = Playground::build({
        "######",
        "#.@b.#",
        "#::::#",
        "######",
    });
    ASSERT_TRUE(world);
    // Destroying the bomb directly sets it off without a fall, with the player in the cell beside
    // it.
    world->at<BomDrop>(3, 1)->destroy();
    world->tick();
    EXPECT_EQ(world->player->getCurrentHp(), 3);
    world->tick();
    EXPECT_EQ(world->player->getCurrentHp(), 2);
}

TEST(Bomb, ARocketFliesElevenTicksACellAndExplodesOnTheLastFreeCell)
{
    struct Case {
        int dir;
        float rotation;
        eng::Vec2 from, last;
        size_t fires;  // row 0 never burns
    };
    const Case cases[] = {
        {DIR_RIGHT, 0.f, {2, 2}, {6, 2}, 9},
        {DIR_LEFT, 180.f, {6, 2}, {2, 2}, 9},
        {DIR_UP, -90.f, {4, 4}, {4, 1}, 6},
        {DIR_DOWN, 90.f, {4, 1}, {4, 4}, 9},
    };
    for (const Case& c : cases) {
        auto world = Playground::build({
            "#########",
            "#:::.:::#",
            "#:.....:#",
            "#:::.:::#",
            "#:::.:::#",
            "#:::::::#",
            "#######@#",
        });
        ASSERT_TRUE(world);
        eng::RefPtr<BomFire> rocket = BomFire::createWithDir(c.dir);
        EXPECT_EQ(rocket->getRotation(), c.rotation);
        world->scene->onEnter();  // a scene on the screen: the rocket's launch is heard
        world->place(rocket.get(), int(c.from.x), int(c.from.y));
        EXPECT_EQ(world->soundTicks("Sound/Effect/itemuse_rocket_1.mp3").size(), 1u);

        const eng::Vec2 step = directionCellStep(c.dir);
        // A flight follows one axis, so one difference is zero and the sum is the distance: from
        // (4, 4) up to (4, 1) it is 3 cells, or 33 ticks.
        const int cells = int(std::abs((c.last - c.from).x + (c.last - c.from).y));
        for (int k = 1; k <= cells; ++k) {
            world->tick(11);
            EXPECT_EQ(rocket->getMatrixPos(), c.from + step * float(k)) << c.dir << " cell " << k;
            EXPECT_EQ(rocket->isDestroyed(), k == cells) << c.dir << " cell " << k;
        }
        EXPECT_TRUE(rocket->isDestroyed()) << c.dir;
        // The blast is the 3 x 3 square around the last cell. The upward flight ends in row 1, so
        // three of its nine cells fall on row 0 and 6 remain.
        EXPECT_EQ(world->count(ObjectKey::BOOM_MINE_KEY), c.fires) << c.dir;
        EXPECT_EQ(world->code(int(c.last.x), int(c.last.y)), TILE_FIRE) << c.dir;
        EXPECT_EQ(world->soundTicks("Sound/Effect/cart_1.mp3").size(), 1u) << c.dir;
    }
}

TEST(Bomb, ARocketBlockedAtOnceRestsUntilABlastReachesIt)
{
    // Dirt at (2, 1) is directly ahead of the rocket placed at (1, 1).
    auto world = Playground::build({
        "######",
        "#.:..#",
        "#::.@#",
        "######",
    });
    ASSERT_TRUE(world);
    eng::RefPtr<BomFire> rocket = BomFire::createWithDir(DIR_RIGHT);
    world->place(rocket.get(), 1, 1);
    world->tick(100);
    EXPECT_FALSE(rocket->isDestroyed());
    EXPECT_EQ(rocket->getState(), IDLE);
    const eng::Vec2 oneCell[1] = {{0, 0}};
    world->explode(1, 1, oneCell, AnimationKey::BOOM_BOMB_KEY);
    world->tick(2);
    EXPECT_TRUE(rocket->isDestroyed());
    // The triggering blast was made with BOOM_BOMB_KEY, so objects under BOOM_MINE_KEY show that
    // the rocket set off a blast of its own.
    EXPECT_GT(world->count(ObjectKey::BOOM_MINE_KEY), 0u);
}

} // namespace
