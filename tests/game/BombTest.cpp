/*
 * Builds small worlds from text maps, advances them tick by tick and checks when bombs go off and
 * which cells burn. Each check brackets the moment: the bomb must still be whole after one tick
 * fewer, then gone after the next. The maps are compared as text, with F marking fire.
 */
#include "PlaygroundSupport.h"
#include "src/combat/BomDrop.h"
#include "src/combat/BomSpikes.h"
#include "src/combat/BomTime.h"
#include "src/objects/AnimationManager.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

namespace {

TEST(Bomb, ABombLandingOnGroundGoesOffOverItsRowAndTheRowBelow)
{
    auto world = Playground::build({
        "########",
        "#..b...#",
        "#......#",
        "#::::::#",
        "#::::::#",
        "######@#",
    });
    ASSERT_TRUE(world);
    BomDrop* bomb = world->at<BomDrop>(3, 1);
    // The bomb starts in row 1 with one empty cell below it, so these 16 ticks are not quite
    // enough for that one-cell fall; the 17th ends it.
    world->tick(16);
    EXPECT_FALSE(bomb->isDestroyed());
    // The tick the fall ends on dirt.
    world->tick();
    EXPECT_TRUE(bomb->isDestroyed());
    EXPECT_EQ(world->rows(), (Rows{"########", "#......#", "#.FFF..#", "#:FFF::#", "#::::::#", "######@#"}));
    // Three columns by two rows: columns 2 to 4 of rows 2 and 3.
    EXPECT_EQ(world->count(ObjectKey::BOOM_BOMB_KEY), 6u);
}

TEST(Bomb, MinesAndBombsAtRestNeverGoOffByThemselves)
{
    // The bomb has dirt under it, but the mine hangs over an empty cell, so an unchanged row also
    // shows that mines do not fall.
    auto world = Playground::build({
        "########",
        "#.m..b.#",
        "#....:.#",
        "######@#",
    });
    ASSERT_TRUE(world);
    BomSpikes* mine = world->at<BomSpikes>(2, 1);
    BomDrop* bomb = world->at<BomDrop>(5, 1);
    world->tick(600);
    EXPECT_FALSE(mine->isDestroyed());
    EXPECT_FALSE(bomb->isDestroyed());
    EXPECT_EQ(world->rows()[1], "#.m..b.#");
}

TEST(Bomb, ATimeBombGoesOffFifteenTicksPerFuseFrameAfterItWasMadeTickingAtEveryFrame)
{
    // 7 is no multiple of 15, so a fuse timed by the world's clock instead of the bomb's own age
    // would fail the second pass.
    for (unsigned madeAt : {0u, 7u}) {
        auto world = Playground::build({
            "#########",
            "#.......#",
            "#.......#",
            "#...#...#",
            "#.......#",
            "#.......#",
            "#######@#",
        });
        ASSERT_TRUE(world);
        const int frames =
            AnimationManager::getInstance()->getAnimations(AnimationKey::BOMB_TIME_KEY)[0]->getTotalFrame();
        const unsigned fuse = 15u * unsigned(frames);
        world->tick(int(madeAt));
        eng::RefPtr<BomTime> bomb = BomTime::create();
        bomb->setPosition(ConvertUtils::convertCDMatrixtoMap({5.f, 3.f}, world->map->getTileSize(),
                                                             world->map->getMapSize()));
        bomb->loadToMap();
        world->scene->addObject(bomb.get(), 0);

        world->tick(int(fuse));
        EXPECT_FALSE(bomb->isDestroyed()) << madeAt;
        world->tick();
        EXPECT_TRUE(bomb->isDestroyed()) << madeAt;
        std::vector<uint64_t> ticking;
        // Starts at 1 because no ticking is expected on the tick of creation. With 4 frames and
        // madeAt 7 the list is 22, 37, 52, and the blast sounds at 67.
        for (int frame = 1; frame < frames; ++frame) ticking.push_back(madeAt + 15u * unsigned(frame));
        EXPECT_EQ(world->soundTicks("Sound/Effect/itemuse_dynomite_2.mp3"), ticking) << madeAt;
        EXPECT_EQ(world->soundTicks("Sound/Effect/itemuse_dynomite_3.mp3"), std::vector<uint64_t>{madeAt + fuse});
        // The wall to its left keeps the far cell beyond it out of the blast.
        EXPECT_EQ(world->rows(), (Rows{"#########", "#....F..#", "#...FFF.#", "#...#FFF#", "#...FFF.#",
                                       "#....F..#", "#######@#"}))
            << madeAt;
    }
}

} // namespace
