#include "tests/game/support/PlaygroundSupport.h"
#include "src/combat/BomDrop.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/BaseItem.h"
#include "src/objects/BoxGold.h"
#include "src/objects/Diamond.h"
#include "src/objects/Stone.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>


namespace {

// One tile at the speed of stones, diamonds and bombs; gold boxes take 19.
constexpr int CELL_TICKS = 17;

TEST(Falling, TheLevelLoaderMakesTheObjectsOfTheGrid)
{
    auto world = Playground::build({
        "########",
        "#*og@tm#",
        "#b:::::#",
        "########",
    });
    ASSERT_TRUE(world);
    EXPECT_NE(world->at<Diamond>(1, 1), nullptr);
    EXPECT_NE(world->at<Stone>(2, 1), nullptr);
    EXPECT_NE(world->at<BoxGold>(3, 1), nullptr);
    EXPECT_NE(world->at<BomDrop>(1, 2), nullptr);
    EXPECT_EQ(world->count(ObjectKey::BOMB_TIME_KEY), 1u);
    EXPECT_EQ(world->count(ObjectKey::BOMB_SPIKE_KEY), 1u);
    // Row 1 gives diamonds of level 2.
    EXPECT_EQ(world->at<Diamond>(1, 1)->getKey(), AnimationKey::DIAMOND2_KEY);
}

// A stone on top of something, with room or not at both sides.
TEST(Falling, FallingBeatsSlidingAndLeftBeatsRight)
{
    struct Case {
        const char* what;
        Rows rows;  // the stone at (2, 1)
        State state;
        int dir;
    };
    const Case cases[] = {
        {"free below", {"#####@#", "#.o...#", "#.....#", "#######"}, FALL, DIR_DOWN},
        {"both sides free", {"#####@#", "#.o...#", "#.o...#", "#######"}, ROLL, DIR_LEFT},
        {"left blocked", {"#####@#", "#:o...#", "#.o...#", "#######"}, ROLL, DIR_RIGHT},
        {"below-left blocked", {"#####@#", "#.o...#", "#:o...#", "#######"}, ROLL, DIR_RIGHT},
        {"both blocked", {"#####@#", "#:o:..#", "#.o.#.#", "#######"}, IDLE, DIR_NONE},
        {"on a wall", {"#####@#", "#.o...#", "#.#...#", "#######"}, ROLL, DIR_LEFT},
        {"on a diamond", {"#####@#", "#.o...#", "#.*...#", "#######"}, ROLL, DIR_LEFT},
        {"on a time bomb", {"#####@#", "#.o...#", "#.t...#", "#######"}, ROLL, DIR_LEFT},
        {"on a bomb", {"#####@#", "#.o...#", "#.b...#", "#######"}, ROLL, DIR_LEFT},
        {"on a breakable wall", {"#####@#", "#.o...#", "#.x...#", "#######"}, ROLL, DIR_LEFT},
        {"on dirt", {"#####@#", "#.o...#", "#.:...#", "#######"}, IDLE, DIR_NONE},
        {"on a mine", {"#####@#", "#.o...#", "#.m...#", "#######"}, IDLE, DIR_NONE},
        {"on an enemy", {"#####@#", "#.o...#", "#.E...#", "#######"}, IDLE, DIR_NONE},
        {"on the player", {"######", "#.o..#", "#.@..#", "######"}, IDLE, DIR_NONE},
        {"on a gold box", {"#####@#", "#.o...#", "#.g:..#", "#######"}, IDLE, DIR_NONE},
    };
    for (const Case& c : cases) {
        auto world = Playground::build(c.rows);
        ASSERT_TRUE(world) << c.what;
        auto stone = world->at<Stone>(2, 1);
        ASSERT_NE(stone, nullptr) << c.what;
        world->tick();
        EXPECT_EQ(stone->getState(), c.state) << c.what;
        EXPECT_EQ(stone->getFrontDir(), c.dir) << c.what;
        if (c.state == ROLL) {
            // The cell slid into is claimed and the one below it reserved.
            const int side = c.dir == DIR_LEFT ? 1 : 3;
            EXPECT_EQ(world->code(side, 1), TILE_STONE) << c.what;
            EXPECT_EQ(world->code(side, 2), TILE_FALLING) << c.what;
        }
    }
}

TEST(Falling, ASlidStoneFallsIntoItsReservedCellAndOnlyThere)
{
    auto world = Playground::build({
        "#####@#",
        "#.o...#",
        "#.o...#",
        "#::...#",
        "#######",
    });
    ASSERT_TRUE(world);
    auto stone = world->at<Stone>(2, 1);
    world->tick(CELL_TICKS);
    EXPECT_EQ(world->rows()[1], "#o....#");
    EXPECT_EQ(world->rows()[2], "#Ro...#");
    world->tick(CELL_TICKS);
    EXPECT_EQ(stone->getState(), FALL);
    EXPECT_EQ(world->rows()[1], "#.....#");
    EXPECT_EQ(world->rows()[2], "#oo...#");
    // Landed on dirt: it comes to rest once.
    world->tick();
    EXPECT_EQ(stone->getState(), IDLE);
    EXPECT_EQ(world->soundTicks("Sound/Effect/rock_2.mp3"), std::vector<uint64_t>{2 * CELL_TICKS});
    EXPECT_EQ(world->soundTicks("Sound/Effect/rock_1.mp3"), std::vector<uint64_t>{0});
    world->tick(50);
    EXPECT_EQ(world->soundTicks("Sound/Effect/rock_2.mp3").size(), 1u);
}

TEST(Falling, ASlidStoneWhoseReservedCellWasTakenStops)
{
    auto world = Playground::build({
        "#####@#",
        "#.o...#",
        "#.o...#",
        "#.:...#",
        "#######",
    });
    ASSERT_TRUE(world);
    auto stone = world->at<Stone>(2, 1);
    world->tick(CELL_TICKS - 1);
    world->setCode(1, 2, TILE_DIRT);
    world->tick();
    EXPECT_EQ(stone->getState(), ROLL);
    // It may not slide again at once, and it can't fall: it stops.
    world->tick();
    EXPECT_EQ(stone->getState(), IDLE);
    EXPECT_EQ(world->rows()[1], "#o....#");
    EXPECT_EQ(world->rows()[2], "#:o...#");
}

TEST(Falling, DestroyingASlidingStoneFreesItsReservedCell)
{
    auto world = Playground::build({
        "#####@#",
        "#.o...#",
        "#.o...#",
        "#######",
    });
    ASSERT_TRUE(world);
    world->tick(5);
    ASSERT_EQ(world->code(1, 2), TILE_FALLING);
    world->at<Stone>(2, 1)->destroy();
    EXPECT_EQ(world->rows()[1], "#.....#");
    EXPECT_EQ(world->rows()[2], "#.o...#");
}

// Something falls two cells toward a cell holding `target`, with `left` and
// `right` beside that cell: the falling object is in its second cell's fall
// when it meets the target, so it may fall onto characters and bombs.
struct Meeting {
    const char* what;
    char faller;
    char left, target, right;
    // What happened: the target cell's letter afterwards, and the explosion
    // started (none: an empty key).
    char cellAfter;
    ObjectKey explosion;
};

TEST(Falling, WhatAFallingObjectMeetsDecidesWhetherItTakesTheCellOrGoesOff)
{
    const ObjectKey none;
    const Meeting cases[] = {
        {"stone onto an enemy leaving, enemy beside", 'o', 'E', 'e', '.', 'F', ObjectKey::BOOM_CHARACTER_KEY},
        {"stone onto an enemy leaving, enemy gone", 'o', '.', 'e', '.', 'o', none},
        {"stone onto the player leaving, player beside", 'o', '.', 'p', '@', 'F', ObjectKey::BOOM_CHARACTER_KEY},
        {"stone onto the player leaving, player gone", 'o', '.', 'p', '.', 'o', none},
        {"stone onto the player leaving, an enemy beside", 'o', 'E', 'p', '.', 'o', none},
        {"stone onto an enemy", 'o', '.', 'E', '.', 'F', ObjectKey::BOOM_CHARACTER_KEY},
        {"stone onto a bomb", 'o', '.', 'b', '.', 'F', ObjectKey::BOOM_BOMB_KEY},
        {"stone onto a mine", 'o', '.', 'm', '.', 'F', ObjectKey::BOOM_MINE_KEY},
        {"stone onto a time bomb", 'o', '.', 't', '.', 'F', ObjectKey::BOOM_TIME_BOMB_KEY},
        {"stone onto dirt", 'o', '.', ':', '.', ':', none},
        {"diamond onto an enemy", '*', '.', 'E', '.', 'F', ObjectKey::BOOM_CHARACTER_KEY},
        {"diamond onto a mine", '*', '.', 'm', '.', 'F', ObjectKey::BOOM_MINE_KEY},
        {"diamond onto the player leaving, player gone", '*', '.', 'p', '.', '*', none},
        {"diamond onto an enemy leaving, enemy beside", '*', '.', 'e', 'E', 'F', ObjectKey::BOOM_CHARACTER_KEY},
        {"bomb onto a time bomb", 'b', '.', 't', '.', 'F', ObjectKey::BOOM_BOMB_KEY},
        {"bomb onto another bomb", 'b', '.', 'b', '.', 'F', ObjectKey::BOOM_BOMB_KEY},
        {"bomb onto a mine", 'b', '.', 'm', '.', 'F', ObjectKey::BOOM_MINE_KEY},
        {"bomb onto an enemy", 'b', '.', 'E', '.', 'F', ObjectKey::BOOM_CHARACTER_KEY},
        {"bomb onto the player leaving, player gone", 'b', '.', 'p', '.', 'b', none},
        {"bomb onto an enemy leaving, enemy beside", 'b', 'E', 'e', '.', 'F', ObjectKey::BOOM_CHARACTER_KEY},
        {"gold box onto a bomb", 'g', '.', 'b', '.', 'F', ObjectKey::BOOM_BOMB_KEY},
        {"gold box onto an enemy leaving, enemy gone", 'g', '.', 'e', '.', 'g', none},
        {"gold box onto the player leaving, player beside", 'g', '@', 'p', '.', 'F', ObjectKey::BOOM_CHARACTER_KEY},
    };
    for (const Meeting& c : cases) {
        const bool playerOnStage = c.left == '@' || c.right == '@' || c.target == '@';
        auto world = Playground::build({
            std::string("######") + (playerOnStage ? "#" : "@"),
            std::string("###") + c.faller + "###",
            "###.###",
            std::string("##") + c.left + c.target + c.right + "##",
            "#######",
        });
        ASSERT_TRUE(world) << c.what;
        const int cellTicks = c.faller == 'g' ? 19 : CELL_TICKS;
        // The first cell of the fall, then the first tick of the second.
        world->tick(cellTicks + 1);
        EXPECT_EQ(world->rows()[3][3], c.cellAfter) << c.what;
        const bool wentOff = c.explosion.getObjectCode() != none.getObjectCode();
        for (const ObjectKey* kind : {&ObjectKey::BOOM_BOMB_KEY, &ObjectKey::BOOM_CHARACTER_KEY,
                                      &ObjectKey::BOOM_MINE_KEY, &ObjectKey::BOOM_TIME_BOMB_KEY}) {
            const bool expected = wentOff && *kind == c.explosion;
            EXPECT_EQ(world->count(*kind) > 0, expected) << c.what << ", explosion " << kind->getObjectId();
        }
    }
}

TEST(Falling, AnObjectFallingOntoABombWithRoomBesideItKeepsFalling)
{
    // Below the second cell of the fall lies a bomb, which a resting object
    // would slide off to either side: falling wins, and the bomb goes off.
    struct Case {
        char faller, target;
        ObjectKey explosion;
    };
    const Case cases[] = {
        {'o', 'b', ObjectKey::BOOM_BOMB_KEY},
        {'o', 't', ObjectKey::BOOM_TIME_BOMB_KEY},
        {'*', 'b', ObjectKey::BOOM_BOMB_KEY},
        {'*', 't', ObjectKey::BOOM_TIME_BOMB_KEY},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(1, c.faller) + " onto " + c.target;
        auto world = Playground::build({
            "######@",
            std::string("###") + c.faller + "###",
            "##...##",
            std::string("##.") + c.target + ".##",
            "#######",
        });
        ASSERT_TRUE(world) << what;
        auto faller = world->at<DroppingObject>(3, 1);
        ASSERT_NE(faller, nullptr) << what;
        world->tick(CELL_TICKS + 1);
        EXPECT_TRUE(faller->isDestroyed()) << what << ", state " << faller->getState();
        EXPECT_GT(world->count(c.explosion), 0u) << what;
        EXPECT_EQ(world->rows()[3][3], 'F') << what;
    }
}

TEST(Falling, AStoneFallingOntoThePlayerExplodesInATwoByTwoSquare)
{
    auto world = Playground::build({
        "#######",
        "##.o.##",
        "##...##",
        "##.@.##",
        "##...##",
        "#######",
    });
    ASSERT_TRUE(world);
    world->tick(CELL_TICKS + 1);
    // The stone's cell and the player's, with the pair on one side.
    const Rows grid = world->rows();
    const Rows right = {"#######", "##...##", "##.FF##", "##.FF##", "##...##", "#######"};
    const Rows left = {"#######", "##...##", "##FF.##", "##FF.##", "##...##", "#######"};
    EXPECT_TRUE(grid == right || grid == left) << grid[2] << "\n" << grid[3];
    EXPECT_EQ(world->count(ObjectKey::BOOM_CHARACTER_KEY), 4u);
    EXPECT_EQ(world->soundTicks("Sound/Effect/rock_3.mp3"), std::vector<uint64_t>{CELL_TICKS});
}

TEST(Falling, AStoneOnThePlayerCostsALifeButADiamondIsCollected)
{
    for (char faller : {'o', '*'}) {
        auto world = Playground::build({
            "#####",
            std::string("##") + faller + "##",
            "##.##",
            "##@##",
            "#####",
        });
        ASSERT_TRUE(world);
        const int lives = world->player->getCurrentHp();
        world->tick(CELL_TICKS + 3);
        if (faller == 'o') {
            EXPECT_EQ(world->player->getCurrentHp(), lives - 1);
            EXPECT_GT(world->count(ObjectKey::BOOM_CHARACTER_KEY), 0u);
        } else {
            EXPECT_EQ(world->player->getCurrentHp(), lives);
            EXPECT_EQ(world->player->getDiamondsCollected(), 1);
            EXPECT_EQ(world->count(ObjectKey::DIAMOND_KEY), 0u);
            EXPECT_EQ(world->count(ObjectKey::BOOM_CHARACTER_KEY), 0u);
            EXPECT_EQ(world->code(2, 3), TILE_PLAYER);
        }
    }
}

TEST(Falling, APlayerWalkingOutFromUnderAFallingStoneIsHitOnlyIfStillBeside)
{
    // Walking off late, the stone meets the cell the player is leaving with
    // the player beside it; walking off early, it finds the cell empty.
    struct Case {
        int startsAfter;  // ticks of the stone's first cell before the player walks
        bool hit;
    };
    for (const Case c : {Case{CELL_TICKS - 1, true}, Case{0, false}}) {
        auto world = Playground::build({
            "######",
            "##o###",
            "##.###",
            "##@..#",
            "######",
        });
        ASSERT_TRUE(world);
        auto stone = world->at<Stone>(2, 1);
        const int lives = world->player->getCurrentHp();
        world->tick(c.startsAfter);
        world->player->executeControl(DIR_RIGHT);
        world->tick(3 * CELL_TICKS);
        EXPECT_EQ(stone->isDestroyed(), c.hit) << c.startsAfter;
        EXPECT_EQ(world->player->getCurrentHp(), c.hit ? lives - 1 : lives) << c.startsAfter;
        if (!c.hit) {
            EXPECT_EQ(world->code(2, 3), TILE_STONE);
        }
    }
}

TEST(Falling, AGoldBoxBreaksWhenAFallEndsAndLeavesGold)
{
    auto world = Playground::build({
        "######@",
        "###g.g#",
        "###.#:#",
        "###.###",
        "###:###",
        "#######",
    });
    ASSERT_TRUE(world);
    auto resting = world->at<BoxGold>(5, 1);
    // Two cells of 19 ticks, then the landing.
    world->tick(2 * 19);
    EXPECT_EQ(world->count(ObjectKey::GOLD_KEY), 1u);
    EXPECT_EQ(world->rows()[3], "###G###");
    EXPECT_NE(world->at<BaseItem>(3, 3), nullptr);
    // A box that never falls never breaks.
    world->tick(100);
    EXPECT_FALSE(resting->isDestroyed());
    EXPECT_EQ(world->count(ObjectKey::GOLD_KEY), 1u);
}

TEST(Falling, AGoldBoxBrokenWhereAnExplosionBurnsLeavesNoGold)
{
    struct Case {
        const char* what;
        Rows rows;    // a gold box at (2, 1)
        int blastAt;  // the tick an explosion starts on the box's cell; -1 for none
    };
    const Case cases[] = {
        {"caught in a blast at rest", {"#####", "#.g.#", "#:::#", "###@#"}, 0},
        {"caught in a blast on the cell it is falling out of", {"#####", "#.g.#", "#...#", "#:::#", "###@#"}, 2},
        {"fallen onto a mine", {"#####", "#.g.#", "#...#", "#.m.#", "###@#"}, -1},
        {"fallen onto an enemy", {"#####", "#.g.#", "#...#", "#.E.#", "###@#"}, -1},
    };
    const eng::Vec2 oneCell[1] = {{0, 0}};
    for (const Case& c : cases) {
        auto world = Playground::build(c.rows);
        ASSERT_TRUE(world) << c.what;
        auto box = world->at<BoxGold>(2, 1);
        world->tick(std::max(c.blastAt, 0));
        if (c.blastAt >= 0) {
            world->explode(2, 1, oneCell, AnimationKey::BOOM_CHARACTER_KEY);
            // Placed, then burning what is on the cell: the fire keeps its cell.
            world->tick(2);
            EXPECT_EQ(world->code(2, 1), TILE_FIRE) << c.what;
        }
        world->tick(40);
        EXPECT_TRUE(box->isDestroyed()) << c.what;
        EXPECT_EQ(world->count(ObjectKey::GOLD_KEY), 0u) << c.what;
    }
}

TEST(Falling, ARollingOrPushedStoneTurnsWithTheDistanceItCovers)
{
    // Degrees a tick: the distance over the stone's circumference, 59 pi;
    // clockwise (positive) to the right. A pushed stone goes at half the
    // player's 3.3 points a tick, 35 ticks for the cell.
    const float rolling = 3.3f / 185.35399f * 360.f, pushed = 1.65f / 185.35399f * 360.f;
    struct Case {
        const char* what;
        Rows rows;  // the stone at (2, 1) or, pushed left, (3, 1)
        int push;   // the player's one command
        float perTick;
        int ticks;  // of turning, for the one cell
    };
    const Case cases[] = {
        {"slides left, then falls", {"#####@#", "#.o...#", "#.o...#", "#######"}, DIR_NONE, -rolling, CELL_TICKS},
        {"slides right, then falls", {"#####@#", "#:o...#", "#.o...#", "#######"}, DIR_NONE, rolling, CELL_TICKS},
        {"pushed right", {"######", "#@o..#", "######"}, DIR_RIGHT, pushed, 35},
        {"pushed left", {"######", "#..o@#", "######"}, DIR_LEFT, -pushed, 35},
        {"falls", {"#####@#", "#.o...#", "#.....#", "#.....#", "#######"}, DIR_NONE, 0.f, 0},
    };
    for (const Case& c : cases) {
        auto world = Playground::build(c.rows);
        ASSERT_TRUE(world) << c.what;
        auto stone = world->at<Stone>(c.push == DIR_LEFT ? 3 : 2, 1);
        ASSERT_NE(stone, nullptr) << c.what;
        if (c.push != DIR_NONE) world->player->executeControl(c.push);
        world->tick();
        EXPECT_NEAR(stone->getRotation(), c.perTick, 1e-4f) << c.what << ", after one tick";
        world->tick(60);
        EXPECT_EQ(stone->getState(), IDLE) << c.what;
        EXPECT_NEAR(stone->getRotation(), c.perTick * float(c.ticks), 1e-3f) << c.what << ", at rest";
    }
}

TEST(Falling, AFallingDiamondAndAPushedStoneSoundOnceAMoveStarts)
{
    const char* gem = "Sound/Effect/gem_1.mp3";
    const char* rolls = "Sound/Effect/rock_1.mp3";
    const char* lands = "Sound/Effect/rock_2.mp3";
    struct Case {
        const char* what;
        Rows rows;
        int push;  // the player's one command
        const char* sound;
        std::vector<uint64_t> ticks;
    };
    const Case cases[] = {
        {"a diamond falling two cells", {"#####@#", "#.*...#", "#.....#", "#.....#", "#######"}, DIR_NONE, gem, {0}},
        {"a diamond sliding, then falling", {"#####@#", "#.*...#", "#.o...#", "#::...#", "#######"}, DIR_NONE, gem,
         {0, CELL_TICKS}},
        {"a diamond at rest", {"#####@#", "#.*...#", "#.:...#", "#######"}, DIR_NONE, gem, {}},
        {"a stone pushed", {"######", "#@o..#", "######"}, DIR_RIGHT, rolls, {0}},
        {"a stone pushed lands nowhere", {"######", "#@o..#", "######"}, DIR_RIGHT, lands, {}},
    };
    for (const Case& c : cases) {
        auto world = Playground::build(c.rows);
        ASSERT_TRUE(world) << c.what;
        if (c.push != DIR_NONE) world->player->executeControl(c.push);
        world->tick(80);
        EXPECT_EQ(world->soundTicks(c.sound), c.ticks) << c.what;
    }
}

// The player pushes an object in the very tick an object of an earlier list
// would move into the cell it is pushed to: the push claimed that cell when
// it was accepted, so the other object meets the pushed one there.
TEST(Falling, APushClaimsItsDestinationWhenItIsAccepted)
{
    struct Case {
        const char* what;
        Rows rows;
        int pushAt;  // the tick the other object would start into the destination
        int row;     // the row of the push
        std::string pushed, below;  // that row and the one below, the tick after
    };
    const Case cases[] = {
        {"a stone, and a diamond falling into its destination",
         {"######", "#::*:#", "#::.:#", "#::.:#", "#@o.:#", "#::::#", "######"}, 34, 4, "#p@o:#", "#::::#"},
        {"a gold box, and a diamond sliding into its destination",
         {"#######", "#...*:#", "#@g..:#", "#::.#:#", "#######"}, 17, 2, "#p@g*:#", "#::.#:#"},
        // The bomb falls onto the time bomb's cell and goes off there.
        {"a time bomb, and a bomb falling into its destination",
         {"#######", "#:.b.:#", "#::.::#", "#@t.::#", "#:::::#", "#######"}, 17, 3, "#pFFF:#", "#:::::#"},
    };
    for (const Case& c : cases) {
        auto world = Playground::build(c.rows);
        ASSERT_TRUE(world) << c.what;
        world->tick(c.pushAt);
        world->player->executeControl(DIR_RIGHT);
        world->tick();
        EXPECT_EQ(world->player->getState(), PUSH) << c.what;
        EXPECT_EQ(world->rows()[size_t(c.row)], c.pushed) << c.what;
        EXPECT_EQ(world->rows()[size_t(c.row) + 1], c.below) << c.what;
        // The grid holds tick by tick to the end of the push and after.
        world->tick(60);
        EXPECT_TRUE(world->checkGrid) << c.what;
    }
}

TEST(Falling, AStonePushedBeforeAFallingDiamondKeepsThePlayerOutOfItsCell)
{
    auto world = Playground::build({"######", "#::*:#", "#::.:#", "#::.:#", "#@o.:#", "#::::#", "######"});
    ASSERT_TRUE(world);
    auto stone = world->at<Stone>(2, 4);
    auto diamond = world->at<Diamond>(3, 1);
    world->tick(34);
    world->player->executeControl(DIR_RIGHT);
    world->tick(80 - 34);
    // The diamond rests on the stone, the stone against dirt: neither moves.
    world->player->executeControl(DIR_RIGHT);
    world->tick(20);
    world->player->executeControl(DIR_LEFT);
    world->tick(30);
    EXPECT_EQ(stone->getMatrixPos(), eng::Vec2(3.f, 4.f));
    EXPECT_EQ(diamond->getMatrixPos(), eng::Vec2(3.f, 3.f));
    EXPECT_EQ(world->player->getDiamondsCollected(), 0);
    EXPECT_EQ(world->rows()[3], "#::*:#");
    EXPECT_EQ(world->rows()[4], "#@.o:#");
}

// An explosion takes the cell a push has claimed before the pushed move
// starts: the push is called off, the player's step included.
TEST(Falling, APushWhoseDestinationCatchesFireIsCalledOff)
{
    auto world = Playground::build({"#######", "#@o..t#", "#:::::#", "#######"});
    ASSERT_TRUE(world);
    auto stone = world->at<Stone>(2, 1);
    const int frames = AnimationManager::getInstance()->getAnimations(AnimationKey::BOMB_TIME_KEY)[0]->getTotalFrame();
    const int fuse = 15 * frames;  // the tick the time bomb goes off in
    world->tick(fuse);
    world->player->executeControl(DIR_RIGHT);
    world->tick();
    EXPECT_EQ(world->rows()[1], "#@oFFF#");
    EXPECT_EQ(world->player->getState(), IDLE);
    // Back at the centre of its own cell, which is its again.
    EXPECT_EQ(world->player->getPosition(), ConvertUtils::convertCDMatrixtoMap({1.f, 1.f}, world->map->getTileSize(),
                                                                               world->map->getMapSize()));
    EXPECT_EQ(stone->getState(), IDLE);
    EXPECT_FALSE(stone->isPushPending());
    EXPECT_TRUE(world->soundTicks("Sound/Effect/rock_1.mp3").empty());
    // Once the fire has gone the stone can be pushed.
    world->tick(40);
    world->player->executeControl(DIR_RIGHT);
    world->tick(40);
    EXPECT_EQ(world->rows()[1], "#.@o..#");
    EXPECT_TRUE(world->checkGrid);
}

// The player sets off into the cell a diamond is falling out of; in the
// same tick the diamond's fall ends and the stone above sees the cell free
// and starts to fall into it. The player was first: the stone's fall is
// called off and it stays above him.
TEST(Falling, AFallBegunIntoACellThePlayerIsAlreadyEnteringIsCalledOff)
{
    auto world = Playground::build({"######", "#:o:.#", "#@*..#", "#....#", "######"});
    ASSERT_TRUE(world);
    auto stone = world->at<Stone>(2, 1);
    auto diamond = world->at<Diamond>(2, 2);
    world->tick(CELL_TICKS - 1);
    ASSERT_EQ(world->code(2, 2), TILE_DIAMOND);  // the diamond's, until its move ends
    ASSERT_FALSE(diamond->getActionPool().empty());
    world->player->executeControl(DIR_RIGHT);
    world->tick();
    EXPECT_EQ(stone->getState(), IDLE);
    EXPECT_EQ(stone->getMatrixPos(), eng::Vec2(2.f, 1.f));
    EXPECT_EQ(world->rows()[1], "#:o:.#");
    EXPECT_EQ(world->rows()[2], "#p@..#");
    world->tick(2 * CELL_TICKS);
    EXPECT_EQ(world->rows()[1], "#:o:.#");
    EXPECT_EQ(world->rows()[2], "#.@..#");
    EXPECT_EQ(world->player->getCurrentHp(), 3);
    EXPECT_TRUE(world->checkGrid);
}

// A level with `object` at rest at (2, 1) in dirt, played for one tick.
std::unique_ptr<Playground> restingAtTwoOne(char object)
{
    std::string row = "#:::::#";
    row[2] = object;
    auto world = Playground::build({"#::::@#", row, "#:::::#", "#:::::#", "#######"});
    if (world) world->tick();
    return world;
}

} // namespace

// Resting loose objects sleep; a change in a cell they watch (below, beside,
// diagonally below) wakes them in time to react in the same tick as before.
TEST(Falling, RestingObjectsSleepUntilAWatchedCellChanges)
{
    struct Case {
        const char* what;
        char object;
        int column, row;  // the cell changed, around the object at (2, 1)
        int code;
        bool wakes;
        State after;  // the object's state one tick later
    };
    const Case cases[] = {
        {"stone, dirt below dug", 'o', 2, 2, TILE_EMPTY, true, FALL},
        {"diamond, dirt below dug", '*', 2, 2, TILE_EMPTY, true, FALL},
        {"gold box, dirt below dug", 'g', 2, 2, TILE_EMPTY, true, FALL},
        {"stone, a wall below", 'o', 2, 2, TILE_WALL, true, IDLE},
        {"stone, left dug", 'o', 1, 1, TILE_EMPTY, true, IDLE},
        {"stone, right dug", 'o', 3, 1, TILE_EMPTY, true, IDLE},
        {"stone, below left dug", 'o', 1, 2, TILE_EMPTY, true, IDLE},
        {"stone, below right dug", 'o', 3, 2, TILE_EMPTY, true, IDLE},
        {"stone, the cell above dug", 'o', 2, 0, TILE_EMPTY, false, IDLE},
        {"stone, two cells left dug", 'o', 0, 1, TILE_EMPTY, false, IDLE},
        {"stone, dirt written again below", 'o', 2, 2, TILE_DIRT, false, IDLE},
    };
    for (const Case& c : cases) {
        auto world = restingAtTwoOne(c.object);
        ASSERT_TRUE(world) << c.what;
        auto object = world->at<DroppingObject>(2, 1);
        ASSERT_NE(object, nullptr) << c.what;
        EXPECT_TRUE(object->isAsleep()) << c.what;
        world->setCode(c.column, c.row, c.code);
        EXPECT_EQ(object->isAsleep(), !c.wakes) << c.what;
        world->tick();
        EXPECT_EQ(object->getState(), c.after) << c.what;
    }
}

// Resting bombs, mines and pick-ups sleep too: a watched cell that changes
// wakes them, a bomb to fall, the others to fall asleep again at once.
TEST(Falling, RestingBombsMinesAndPickUpsSleepUntilAWatchedCellChanges)
{
    struct Case {
        const char* what;
        char object;
        int column, row;  // the cell changed, around the object at (2, 1)
        bool wakes;
        State after;  // the object's state one tick later
    };
    const Case cases[] = {
        {"bomb, dirt below dug", 'b', 2, 2, true, FALL},
        {"bomb, below left dug", 'b', 1, 2, true, IDLE},
        {"bomb, the cell above dug", 'b', 2, 0, false, IDLE},
        {"mine, dirt below dug", 'm', 2, 2, true, IDLE},
        {"snowflake, left dug", 'f', 1, 1, true, IDLE},
        {"snowflake, right dug", 'f', 3, 1, true, IDLE},
        {"snowflake, two cells right dug", 'f', 4, 1, false, IDLE},
        {"mine, the cell above dug", 'm', 2, 0, false, IDLE},
    };
    for (const Case& c : cases) {
        auto world = restingAtTwoOne(c.object);
        ASSERT_TRUE(world) << c.what;
        auto object = world->at<TiledObject>(2, 1);
        ASSERT_NE(object, nullptr) << c.what;
        EXPECT_TRUE(object->isAsleep()) << c.what;
        world->setCode(c.column, c.row, TILE_EMPTY);
        EXPECT_EQ(object->isAsleep(), !c.wakes) << c.what;
        world->tick();
        EXPECT_EQ(object->getState(), c.after) << c.what;
        EXPECT_EQ(object->isAsleep(), c.after == IDLE) << c.what;
    }
}
