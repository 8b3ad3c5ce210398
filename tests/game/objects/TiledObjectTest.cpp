#include "tests/game/support/WorldTestSupport.h"

#include "src/world/TileId.h"

#include <gtest/gtest.h>

namespace {

class TiledObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useWorldFixtures();
        scene = playFixtureMap("bare.tmx");  // 6 x 5, walls around an empty inside
        ASSERT_TRUE(scene);
        map = scene->getTileMap();
    }
    // A stone-coded object resting at a cell, written into the grid.
    eng::RefPtr<TestTile> placed(eng::Vec2 cell, int code = TILE_STONE)
    {
        auto tile = TestTile::create(AnimationKey::STONE_KEY, code);
        tile->setPosition(ConvertUtils::convertCDMatrixtoMap(cell, map->getTileSize(), map->getMapSize()));
        tile->loadToMap();
        return tile;
    }
    void ticks(TestTile& tile, int n)
    {
        for (int i = 0; i < n; ++i) tile.update(scene->getCurrentMainLoop());
    }

    eng::RefPtr<MainGameScene> scene;
    TileMap* map = nullptr;
};

TEST_F(TiledObjectTest, AtRestFrontAndBackAreTheOwnCell)
{
    auto stone = placed({2.f, 2.f});
    EXPECT_EQ(stone->getMatrixPos(), eng::Vec2(2.f, 2.f));
    EXPECT_EQ(stone->getFrontMatrixPosition(), eng::Vec2(2.f, 2.f));
    EXPECT_EQ(stone->getBackMatrixPosition(), eng::Vec2(2.f, 2.f));
    EXPECT_EQ(map->getIdTile({2.f, 2.f}), TILE_STONE);
    // Off its centre, resetPos snaps it back.
    stone->setPosition(stone->getPosition() + eng::Vec2(20.f, -25.f));
    stone->resetPos();
    EXPECT_EQ(stone->getPosition(), ConvertUtils::convertCDMatrixtoMap({2.f, 2.f}, map->getTileSize(), map->getMapSize()));
}

TEST_F(TiledObjectTest, FrontAndBackPointsFollowTheDirection)
{
    auto stone = placed({2.f, 2.f});
    const eng::Vec2 p = stone->getPosition();
    struct Case {
        int dir;
        eng::Vec2 front;
    };
    for (const Case c : {Case{DIR_UP, {0.f, 28.5f}}, Case{DIR_LEFT, {-28.5f, 0.f}}, Case{DIR_DOWN, {0.f, -28.5f}},
                         Case{DIR_RIGHT, {28.5f, 0.f}}}) {
        stone->setFrontDir(c.dir);
        EXPECT_EQ(stone->getFrontPosition(), p + c.front) << c.dir;
        EXPECT_EQ(stone->getBackPosition(), p - c.front) << c.dir;
    }
    stone->setFrontDir(7);  // no direction at all
    EXPECT_EQ(stone->getFrontPosition(), eng::Vec2());
    EXPECT_EQ(stone->getBackPosition(), eng::Vec2());
}

TEST_F(TiledObjectTest, AMoveClaimsTheDestinationFromItsFirstTick)
{
    auto stone = placed({2.f, 2.f});
    EXPECT_FALSE(stone->moveTile(DIR_RIGHT));  // claimed: nothing pending
    EXPECT_EQ(map->getIdTile({3.f, 2.f}), TILE_STONE);
    EXPECT_EQ(stone->getBackDir(), DIR_LEFT);
    ticks(*stone, 1);
    EXPECT_NEAR(stone->getDelta().x, 59.f / 17.f, 1e-4f);
    EXPECT_EQ(stone->getFrontMatrixPosition(), eng::Vec2(3.f, 2.f));
    EXPECT_EQ(stone->getBackMatrixPosition(), eng::Vec2(2.f, 2.f));
    ticks(*stone, 15);
    EXPECT_EQ(map->getIdTile({2.f, 2.f}), TILE_STONE);  // still leaving it
    ticks(*stone, 1);  // the 17th tick ends the move and tidies up
    EXPECT_EQ(map->getIdTile({2.f, 2.f}), TILE_EMPTY);
    EXPECT_EQ(map->getIdTile({3.f, 2.f}), TILE_STONE);
    EXPECT_EQ(stone->getMatrixPos(), eng::Vec2(3.f, 2.f));
    EXPECT_EQ(stone->getFrontDir(), DIR_NONE);
    EXPECT_EQ(stone->getDelta(), eng::Vec2());
    EXPECT_EQ(stone->getBackDir(), DIR_LEFT);  // stop keeps it
}

TEST_F(TiledObjectTest, AnOccupiedDestinationLeavesTheTargetPending)
{
    auto stone = placed({2.f, 2.f});
    map->setIdTile({2.f, 3.f}, TILE_ENEMY);
    EXPECT_TRUE(stone->moveTile(DIR_DOWN, TILE_FALLING));
    EXPECT_TRUE(stone->getTargetPending());
    EXPECT_EQ(map->getIdTile({2.f, 2.f}), TILE_FALLING);
    EXPECT_EQ(map->getIdTile({2.f, 3.f}), TILE_ENEMY);
}

TEST_F(TiledObjectTest, MoveLengthIsTheWholePartOf59OverTheSpeed)
{
    for (auto [speed, ticksPerTile] : {std::pair{3.3f, 17}, std::pair{3.0f, 19}, std::pair{1.65f, 35}}) {
        auto stone = placed({1.f, 1.f});
        stone->setSpeed(speed);
        stone->moveTile(DIR_RIGHT);
        ticks(*stone, ticksPerTile - 1);
        EXPECT_FALSE(stone->getActionPool().empty()) << speed;
        ticks(*stone, 1);
        EXPECT_TRUE(stone->getActionPool().empty()) << speed;
        map->setIdTile({2.f, 1.f}, TILE_EMPTY);
    }
}

// Counts down its ticks and does nothing else.
class Waiting : public CAction {
public:
    static eng::RefPtr<Waiting> create(int ticks)
    {
        eng::RefPtr<Waiting> action(new Waiting());
        action->initWithTotalLoop(ticks);
        return action;
    }
};

// A one-tile move goes tick for tick where a CMoveBy of the tile takes its
// owner, whether it runs alone or behind another action.
TEST_F(TiledObjectTest, AOneTileMoveStepsAsItsMoveByDoes)
{
    for (const int waiting : {0, 5, 40}) {
        auto mover = placed({1.f, 1.f});
        auto reference = placed({1.f, 3.f});
        if (waiting > 0) mover->runAct(Waiting::create(waiting));
        mover->setSpeed(3.0f);
        mover->moveTile(DIR_RIGHT);
        reference->runAct(CMoveBy::create({59.f, 0.f}, 19));
        for (int tick = 1; tick <= 19; ++tick) {
            ticks(*mover, 1);
            ticks(*reference, 1);
            ASSERT_EQ(mover->getPosition().x, reference->getPosition().x) << waiting << " tick " << tick;
            ASSERT_EQ(mover->getPosition().y - 118.f, reference->getPosition().y) << waiting << " tick " << tick;
            // The last tick's tidy-up stops the mover.
            if (tick < 19) {
                ASSERT_EQ(mover->getDelta(), reference->getDelta()) << waiting << " tick " << tick;
            }
        }
        EXPECT_EQ(map->getIdTile({1.f, 1.f}), TILE_EMPTY) << waiting;  // tidied in the last tick
        EXPECT_TRUE(mover->getActionPool().empty()) << waiting;  // the tidy-up's stop ends the waiting too
        map->setIdTile({2.f, 1.f}, TILE_EMPTY);
        map->setIdTile({1.f, 3.f}, TILE_EMPTY);
    }
}

// An action queued behind a running move is stepped along with it.
TEST_F(TiledObjectTest, AnActionQueuedBehindAMoveRunsAlongsideIt)
{
    auto stone = placed({1.f, 1.f});
    stone->moveTile(DIR_RIGHT);
    ticks(*stone, 2);
    auto waiting = Waiting::create(5);
    stone->runAct(waiting.get());
    ticks(*stone, 4);
    EXPECT_EQ(waiting->getLoadedLoop(), 4);
    EXPECT_TRUE(stone->isActing());
    ticks(*stone, 1);
    EXPECT_TRUE(waiting->isDone());
    ASSERT_EQ(stone->getActionPool().size(), 1u);  // the move's alone again
    ticks(*stone, 10);
    EXPECT_EQ(stone->getMatrixPos(), eng::Vec2(2.f, 1.f));
    EXPECT_FALSE(stone->isActing());
}

// Taking a move's action out of the pool stops the move where it is, and
// its tidy-up never runs.
TEST_F(TiledObjectTest, AMoveTakenOutOfThePoolStopsWhereItIs)
{
    const std::pair<const char*, void (*)(TestTile&)> stops[] = {
        {"stopAllAct", [](TestTile& t) { t.stopAllAct(); }},
        {"stopAct", [](TestTile& t) { t.stopAct(t.getActionPool().front().get()); }},
        {"stopActByTag", [](TestTile& t) { t.stopActByTag(t.getActionPool().front()->getTag()); }},
    };
    for (const auto& [name, stopIt] : stops) {
        auto stone = placed({2.f, 2.f});
        stone->moveTile(DIR_DOWN);
        stone->runAct(Waiting::create(100).get());  // queued behind the move
        ticks(*stone, 5);
        const eng::Vec2 reached = stone->getPosition();
        stopIt(*stone);
        ticks(*stone, 30);
        EXPECT_EQ(stone->getPosition(), reached) << name;
        EXPECT_EQ(map->getIdTile({2.f, 2.f}), TILE_STONE) << name;  // still marked as being left
        // The next move starts from where it stands.
        stone->moveTile(DIR_UP);
        ticks(*stone, 17);
        EXPECT_EQ(stone->getPosition(), reached + eng::Vec2(0.f, 59.f)) << name;
        map->setIdTile({2.f, 1.f}, TILE_EMPTY);
        map->setIdTile({2.f, 2.f}, TILE_EMPTY);
        map->setIdTile({2.f, 3.f}, TILE_EMPTY);
    }
}

// A move started while another runs has its own tidy-up: the first, when it
// ends, empties the cell it left, not the one the second left.
TEST_F(TiledObjectTest, EachMoveEndsWithItsOwnTidyUp)
{
    auto stone = placed({1.f, 1.f});
    stone->moveTile(DIR_RIGHT);
    ticks(*stone, 10);
    ASSERT_EQ(stone->getMatrixPos(), eng::Vec2(2.f, 1.f));
    stone->moveTile(DIR_DOWN);  // behind the first, leaving (2, 1)
    ticks(*stone, 7);
    EXPECT_EQ(map->getIdTile({1.f, 1.f}), TILE_EMPTY);
    EXPECT_EQ(map->getIdTile({2.f, 1.f}), TILE_STONE);
    EXPECT_TRUE(stone->getActionPool().empty());  // the first's tidy-up stops the object
}

TEST_F(TiledObjectTest, StopComesToRestAndKeepsTheBackDirection)
{
    auto stone = placed({2.f, 2.f});
    stone->moveTile(DIR_UP);
    ticks(*stone, 3);
    stone->stop();
    EXPECT_TRUE(stone->getActionPool().empty());
    EXPECT_EQ(stone->getFrontDir(), DIR_NONE);
    EXPECT_EQ(stone->getDelta(), eng::Vec2());
    EXPECT_EQ(stone->getState(), IDLE);
    EXPECT_EQ(stone->getBackDir(), DIR_DOWN);
}

TEST_F(TiledObjectTest, DestroyEmptiesOnlyCellsThatStillHoldItsCode)
{
    auto stone = placed({2.f, 1.f});
    stone->moveTile(DIR_DOWN);
    ticks(*stone, 5);
    map->setIdTile({2.f, 2.f}, TILE_ENEMY);  // something else took the destination
    stone->destroy();
    EXPECT_EQ(map->getIdTile({2.f, 1.f}), TILE_EMPTY);
    EXPECT_EQ(map->getIdTile({2.f, 2.f}), TILE_ENEMY);
    EXPECT_TRUE(stone->isDestroyed());
}

TEST_F(TiledObjectTest, ASecondDestroyLeavesCellsTakenSince)
{
    auto stone = placed({3.f, 2.f});
    stone->destroy();
    auto next = placed({3.f, 2.f});  // another stone on the same cell
    stone->destroy();
    EXPECT_EQ(map->getIdTile({3.f, 2.f}), TILE_STONE);
}

} // namespace
