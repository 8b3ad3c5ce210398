/*
 * Plays small combat scenes on maps drawn as text and checks how the enemies move, shoot, kill and
 * die. A test builds a world from rows of characters, in which h, r, k, s and T stand for hammer,
 * roller, tanker, shipper and tracker, @ for the player, m for a mine, o for a stone and a colon
 * for dirt. It then runs ticks and compares positions, cell codes, counters and the steps taken
 * with fixed expectations. Tests of movement rely on a shared recorder that notes what an enemy
 * could do just before it set off. Where chance plays a part, a scene is repeated over several
 * seeds. Tick counts are often written as ticks per tile times steps, so they depend on the speeds
 * checked here too.
 */
#include "tests/game/support/PlaygroundSupport.h"
#include "src/combat/BaseBomb.h"
#include "src/combat/BomFire.h"
#include "src/combat/CarShipper.h"
#include "src/combat/Hammer.h"
#include "src/combat/Roller.h"
#include "src/combat/Tanker.h"
#include "src/combat/Tracker.h"
#include "src/ui/MenuBar.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One step an enemy started, with what it could do just before.
struct Step {
    // The cell the step leaves, x being the column and y the row.
    eng::Vec2 from;
    // Filled in after the tick, while the fields around it are read before it.
    int dir = DIR_NONE;
    int straight = DIR_NONE;  // the facing before the step
    int back = DIR_NONE;      // the way it came
    // Only the slots from DIR_UP to DIR_RIGHT are written, so another slot reads as closed.
    bool open[5] = {};        // movable, by direction code
};

// Runs ticks and records every step the enemy starts.
std::vector<Step> recordSteps(Playground& world, BaseCharacter& enemy, int ticks)
{
    // Holds only steps that really began: an enemy that blows up instead of moving, or finds no
    // way out, adds nothing.
    std::vector<Step> steps;
    for (int i = 0; i < ticks && !enemy.isDestroyed(); ++i) {
        // An empty action pool means the enemy stands between two steps. Its options have to be
        // read now, because the tick that starts a step also changes its facing and the cell
        // codes.
        const bool resting = enemy.getActionPool().empty();
        Step step;
        if (resting) {
            step.from = enemy.getMatrixPos();
            step.straight = enemy.getFacing();
            step.back = enemy.getBackDir();
            for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir) step.open[dir] = enemy.isMovable(dir);
        }
        world.tick();
        // A step shows as the pool going from empty to filled within one tick. A finished step
        // leaves the pool empty until the next tick, so with 24 ticks per tile steps are seen to
        // begin in ticks 1, 25, 49 and so on, and n times 24 ticks record n steps.
        if (resting && !enemy.getActionPool().empty()) {
            step.dir = enemy.getFrontDir();
            steps.push_back(step);
        }
    }
    return steps;
}

// The enemy the level loader made on a cell.
eng::RefPtr<BaseCharacter> enemyAt(Playground& world, int column, int row)
{
    return world.at<BaseCharacter>(column, row);
}

// Loops, side passages and dead ends; the player sealed off far away.
const Rows MAZE = {
    "####################",
    "#.........#######..#",
    "#.###.###.#######.@#",
    "#.#.....#.##########",
    "#.#.###.#.#........#",
    "#.....#...#.########",
    "###.#.#.###.########",
    "#...#.......########",
    "####################",
};

// Takes the rows by value, so a shared map such as MAZE stays as it is. The arguments go column
// first, while the rows are indexed row first; neither index is checked against the map.
Rows withEnemy(Rows rows, int column, int row, char enemy)
{
    rows[size_t(row)][size_t(column)] = enemy;
    return rows;
}

// Checks the choice made at each recorded step against what was open just before it: the step must
// enter an open cell, and may go back only when the three other directions were closed. The two
// counters add up over all eight seeds, so no single seed has to show both kinds of turn.
TEST(Enemy, WanderersGoOnTurnAsidesAndTurnBackOnlyWhenBoxedIn)
{
    struct Case {
        char letter;
        bool turnsOnlyWhenBlocked;  // the hammer keeps straight on while it can
    };
    const Case cases[] = {{'h', true}, {'r', false}, {'k', false}, {'T', false}};
    for (const Case& c : cases) {
        int sideTurns = 0, turnsBack = 0;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            auto world = Playground::build(withEnemy(MAZE, 1, 1, c.letter), seed);
            ASSERT_TRUE(world);
            eng::RefPtr<BaseCharacter> enemy = enemyAt(*world, 1, 1);
            ASSERT_TRUE(enemy) << c.letter;
            const std::vector<Step> steps = recordSteps(*world, *enemy, 900);
            // Guards against a run that hardly moved. The slowest kind here, the tanker with 34
            // ticks per tile, begins 27 steps in 900 ticks if it never pauses, so 20 leaves some
            // room.
            EXPECT_GT(steps.size(), 20u) << c.letter;
            for (const Step& s : steps) {
                const std::string where = std::string(1, c.letter) + " seed " + std::to_string(seed) + " at " +
                                          std::to_string(int(s.from.x)) + "," + std::to_string(int(s.from.y));
                ASSERT_TRUE(s.open[s.dir]) << where;
                // The check on DIR_NONE leaves out an enemy that has no way back yet, as a first
                // step can't be a return.
                if (s.dir == s.back && s.back != DIR_NONE) {
                    ++turnsBack;
                    for (int other = DIR_UP; other <= DIR_RIGHT; ++other)
                        if (other != s.back) {
                            EXPECT_FALSE(s.open[other]) << where << " turned back";
                        }
                }
                // Reversals are kept out of this, since they are counted on their own above.
                const bool turned = s.dir != s.straight && s.dir != s.back;
                // Only a turn made while the way ahead was open counts, which is a free choice. A
                // bend in the corridor forces a turn and says nothing about the kind.
                if (turned && s.open[s.straight]) ++sideTurns;
                // Stricter than the rule for the other kinds: with the way ahead open the hammer
                // may neither turn aside nor go back.
                if (c.turnsOnlyWhenBlocked && s.dir != s.straight) {
                    EXPECT_FALSE(s.open[s.straight]) << where;
                }
            }
            EXPECT_FALSE(enemy->isDestroyed()) << c.letter;
        }
        // Without this the check on turning back could pass by never having been run.
        EXPECT_GT(turnsBack, 0) << c.letter << ": the dead ends were never reached";
        if (c.turnsOnlyWhenBlocked)
            EXPECT_EQ(sideTurns, 0) << c.letter;
        else
            EXPECT_GT(sideTurns, 0) << c.letter << " never turned into a side passage";
    }
}

// The hammer reaches the corner at column 4 of the first row with two ways open, down and back
// left. It must take the way down, and the ten seeds show that chance has no say in it.
TEST(Enemy, AHammerAtACornerTakesTheSidePassageNotTheWayBack)
{
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        auto world = Playground::build({"########", "#h...#@#", "####.###", "####..##", "########"}, seed);
        ASSERT_TRUE(world);
        eng::RefPtr<BaseCharacter> hammer = enemyAt(*world, 1, 1);
        // Time for exactly six steps, the last beginning in tick 121. The hammer is then on its
        // way into the dead end, and its turn back would begin only in tick 145.
        const std::vector<Step> steps = recordSteps(*world, *hammer, 24 * 6);
        const int expected[] = {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT, DIR_DOWN, DIR_DOWN, DIR_RIGHT};
        ASSERT_EQ(steps.size(), std::size(expected));
        for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].dir, expected[i]) << "seed " << seed << " step " << i;
    }
}

// Times one step from a standing start and looks at the cell codes on the way. The score is looked
// up by object id, so nothing has to die for it.
TEST(Enemy, SpeedsAndKillScoresByKind)
{
    struct Case {
        char letter;
        int ticksPerTile;
        int score;
    };
    const Case cases[] = {{'h', 24, 155}, {'r', 29, 145}, {'k', 34, 180}, {'s', 31, 140}, {'T', 25, 200}};
    for (const Case& c : cases) {
        // A wall at column 2 keeps the player apart from the enemy, which has a straight corridor
        // from column 3 to column 10.
        auto world = Playground::build({"############", "#@#" + std::string(1, c.letter) + ".......#", "############"});
        ASSERT_TRUE(world);
        eng::RefPtr<BaseCharacter> enemy = enemyAt(*world, 3, 1);
        ASSERT_TRUE(enemy) << c.letter;
        // Only the shipper needs to be told on which side its surface lies. The side is set before
        // initDir here, as in the other shipper tests, because the direction to start in goes with
        // it.
        if (auto* shipper = dynamic_cast<CarShipper*>(enemy.get())) {
            shipper->setLandOnRight(true);  // along the floor to the right
            shipper->initDir();
        }
        EXPECT_EQ(world->code(3, 1), TILE_ENEMY);
        EXPECT_EQ(enemy->getFacing(), DIR_RIGHT);
        // The first step takes exactly its ticks per tile.
        world->tick(c.ticksPerTile - 1);
        EXPECT_FALSE(enemy->getActionPool().empty()) << c.letter;
        // One tick before the end the cell behind is still held, with a code of its own. Only the
        // last tick of the step frees it, as the checks below show.
        EXPECT_EQ(world->code(3, 1), TILE_ENEMY_LEAVING) << c.letter;
        world->tick();
        EXPECT_TRUE(enemy->getActionPool().empty()) << c.letter;
        EXPECT_EQ(enemy->getPosition(), ConvertUtils::convertCDMatrixtoMap({4.f, 1.f}, world->map->getTileSize(),
                                                                           world->map->getMapSize()))
            << c.letter;
        EXPECT_EQ(world->code(3, 1), TILE_EMPTY) << c.letter;
        EXPECT_EQ(world->code(4, 1), TILE_ENEMY) << c.letter;
        EXPECT_EQ(BaseCharacter::killScore(enemy->getKey().getObjectId()), c.score) << c.letter;
    }
}

// The mine at column 4 is three steps from the enemy. Kinds that shun it have to turn round at
// column 3, the others die on it.
TEST(Enemy, RollersAndTrackersNeverDriveOntoAMineTheOthersDoAndBlowUp)
{
    struct Case {
        char letter;
        bool ontoMine;
    };
    const Case cases[] = {{'h', true}, {'r', false}, {'k', true}, {'s', true}, {'T', false}};
    for (const Case& c : cases) {
        // A corridor ending in a mine, the player far off behind a wall.
        auto world = Playground::build({"##########", "#" + std::string(1, c.letter) + "..m#..@#", "##########"});
        ASSERT_TRUE(world);
        eng::RefPtr<BaseCharacter> enemy = enemyAt(*world, 1, 1);
        world->player->setEnemiesLeft(1);
        // Far more than the approach needs: even the tanker begins its third step, the one onto
        // the mine, in tick 69. The rest of the time brings the kinds that shun the mine back to
        // it again and again.
        world->tick(600);
        EXPECT_EQ(enemy->isDestroyed(), c.ontoMine) << c.letter;
        EXPECT_EQ(world->player->getEnemiesDestroyed(), c.ontoMine ? 1 : 0) << c.letter;
        if (c.ontoMine) {
            EXPECT_EQ(world->count(ObjectKey::BOMB_SPIKE_KEY), 0u) << c.letter << ": the mine went off";
        }
    }
}

// A shot needs the player in the line the tanker faces, at least three cells away, with nothing in
// between. In the first case the tanker is at column 1 and the player at column 4, so two empty
// cells lie between them; with the player at column 3 it holds its fire.
TEST(Enemy, ATankerFiresOnlyWithThreeFreeCellsAndNothingBetween)
{
    struct Case {
        const char* what;
        Rows rows;
        // Given to the tanker before the first tick. The same map serves for a player behind it
        // and one ahead of it, with only this value changed.
        int facing;
        bool fires;
    };
    const Case cases[] = {
        {"three cells ahead", {"#######", "#k..@.#", "#######"}, DIR_RIGHT, true},
        {"five cells ahead", {"########", "#k....@#", "########"}, DIR_RIGHT, true},
        {"two cells ahead", {"######", "#k.@.#", "######"}, DIR_RIGHT, false},
        {"dirt between", {"#######", "#k.:.@#", "#######"}, DIR_RIGHT, false},
        {"a stone between", {"########", "#k..o.@#", "########"}, DIR_RIGHT, false},
        {"behind it", {"#######", "#@..k.#", "#######"}, DIR_RIGHT, false},
        {"not in its row", {"#######", "#k....#", "#....@#", "#######"}, DIR_RIGHT, false},
        {"facing left", {"#######", "#@..k.#", "#######"}, DIR_LEFT, true},
        {"facing down", {"###", "#k#", "#.#", "#.#", "#@#", "###"}, DIR_DOWN, true},
        {"facing up, two away", {"###", "#@#", "#.#", "#k#", "###"}, DIR_UP, false},
    };
    for (const Case& c : cases) {
        auto world = Playground::build(c.rows);
        ASSERT_TRUE(world) << c.what;
        eng::RefPtr<Tanker> tanker;
        // The cases put the tanker in different places, so it is searched for. Both loops stop at
        // the first hit, and the width is taken from the first row, so the rows of a case must be
        // equally long.
        for (int r = 0; r < int(c.rows.size()) && !tanker; ++r)
            for (int col = 0; col < int(c.rows[0].size()) && !tanker; ++col) tanker = world->at<Tanker>(col, r);
        ASSERT_TRUE(tanker) << c.what;
        tanker->flip(c.facing);
        // One tick is enough: the tanker decides about firing before it sets off.
        world->tick();
        EXPECT_EQ(world->count(ObjectKey::BOMB_FIRE_KEY), c.fires ? 1u : 0u) << c.what;
        // The checks below take the first rocket from the list, which would be empty in these
        // cases.
        if (!c.fires) continue;
        // The rocket holds the cell ahead, so the tanker doesn't drive into it.
        const eng::RefPtr<DataObject> rocket = world->scene->getObjectList(ObjectKey::BOMB_FIRE_KEY.getObjectCode())[0];
        const eng::Vec2 ahead = tanker->getBackMatrixPosition() + directionCellStep(c.facing);
        EXPECT_NE(tanker->getFrontMatrixPosition(), ahead) << c.what;
        EXPECT_EQ(dynamic_cast<BomFire*>(rocket.get())->getFlightDir(), c.facing) << c.what;
    }
}

TEST(Enemy, ATankerFiresAgainAtEveryCellWhileThePlayerStaysInSight)
{
    // A long corridor; the rockets burst on the wall in front of the player.
    auto world = Playground::build({"###############", "#k..........#@#", "###############"});
    ASSERT_TRUE(world);
    eng::RefPtr<Tanker> tanker = world->at<Tanker>(1, 1);
    // Column 12 is the wall between the corridor and the player at column 13. Changing its code
    // before the first tick clears the row, as far as the codes go, from the tanker to the player.
    world->setCode(12, 1, TILE_EMPTY);
    int shots = 0;
    size_t live = 0;
    for (int i = 0; i < 34 * 6; ++i) {
        world->tick();
        const size_t now = world->count(ObjectKey::BOMB_FIRE_KEY);
        // Only a rise in the number of live rockets counts as a shot. A rocket fired in the tick
        // in which another bursts leaves the number unchanged and is missed, so the count can be
        // too low but never too high, and the check below asks for a minimum.
        if (now > live) ++shots;
        live = now;
    }
    EXPECT_GE(shots, 2);
}

// Once the game is over a tanker holds its fire, though the player is in its
// sight again when the blast of his last life has burnt out.
TEST(Enemy, ATankerHoldsItsFireOnceTheGameIsOver)
{
    auto world = Playground::build({"################", "#k...........@.#", "################"});
    ASSERT_TRUE(world);
    eng::RefPtr<Tanker> tanker = world->at<Tanker>(1, 1);
    ASSERT_TRUE(tanker);
    tanker->flip(DIR_RIGHT);
    // With one life left the next hit is the last, which ends the game before the first tick.
    world->player->setCurrentHp(1);
    world->player->destroy();
    ASSERT_TRUE(world->scene->isGameOver());
    int ticksInSight = 0;
    for (int i = 0; i < 240; ++i) {
        world->tick();
        // Adds one for a tick in which the tanker sees the player, so that the absence of rockets
        // can be told from a blocked view.
        ticksInSight += tanker->lookingForPlayer();
        ASSERT_EQ(world->count(ObjectKey::BOMB_FIRE_KEY), 0u) << "tick " << i + 1;
    }
    // If the player had never been in sight, the test would have passed without showing that the
    // tanker holds its fire.
    EXPECT_GT(ticksInSight, 0);
}

// The route of a shipper, step by step.
struct Route {
    const char* what;
    Rows rows;
    // Which hand the shipper keeps to the wall, seen along its direction of travel.
    bool landOnRight;
    // The cell a step leaves and its direction. Entries must join up: down from (5, 1) has to be
    // followed by an entry that starts at (5, 2).
    std::vector<std::pair<eng::Vec2, int>> steps;
};

// The shipper keeps one hand on the surface: where that surface ends it turns toward it, and where
// the way is blocked it turns away. The second route mirrors the first, so both hands are covered.
TEST(Enemy, AShipperFollowsTheWallRoundCornersOnEitherSideAndAcrossAGap)
{
    // In the first route the floor ends after column 4, so at (5, 1) the shipper turns down along
    // the wall's end, and at (5, 4) the ground sends it right. In the gap it goes down one cell,
    // finds a dead end, comes back up and goes on to the right.
    const Route routes[] = {
        {"outside corner, surface on the right",
         {"##########", "#s.......#", "#####....#", "#####....#", "#####....#", "#########@"},
         true,
         {{{1, 1}, DIR_RIGHT}, {{2, 1}, DIR_RIGHT}, {{3, 1}, DIR_RIGHT}, {{4, 1}, DIR_RIGHT},
          {{5, 1}, DIR_DOWN}, {{5, 2}, DIR_DOWN}, {{5, 3}, DIR_DOWN}, {{5, 4}, DIR_RIGHT}}},
        {"outside corner, surface on the left",
         {"##########", "#.......s#", "#....#####", "#....#####", "#....#####", "#########@"},
         false,
         {{{8, 1}, DIR_LEFT}, {{7, 1}, DIR_LEFT}, {{6, 1}, DIR_LEFT}, {{5, 1}, DIR_LEFT},
          {{4, 1}, DIR_DOWN}, {{4, 2}, DIR_DOWN}, {{4, 3}, DIR_DOWN}, {{4, 4}, DIR_LEFT}}},
        {"a gap in the floor",
         {"#########", "#s......#", "####.####", "########@"},
         true,
         {{{1, 1}, DIR_RIGHT}, {{2, 1}, DIR_RIGHT}, {{3, 1}, DIR_RIGHT}, {{4, 1}, DIR_DOWN},
          {{4, 2}, DIR_UP}, {{4, 1}, DIR_RIGHT}, {{5, 1}, DIR_RIGHT}, {{6, 1}, DIR_RIGHT}}},
    };
    for (const Route& route : routes) {
        auto world = Playground::build(route.rows);
        ASSERT_TRUE(world) << route.what;
        eng::RefPtr<CarShipper> shipper;
        for (int c = 0; c < int(route.rows[1].size()) && !shipper; ++c) shipper = world->at<CarShipper>(c, 1);
        ASSERT_TRUE(shipper) << route.what;
        shipper->setLandOnRight(route.landOnRight);
        shipper->initDir();
        shipper->setRotate();
        // True for both hands: going right with the surface on the right, or left with it on the
        // left, puts the surface below.
        EXPECT_EQ(shipper->getLandDir(), DIR_DOWN) << route.what;
        // At 31 ticks per tile this is time for exactly the listed steps, so an extra or a missing
        // one shows up in the size.
        const std::vector<Step> steps = recordSteps(*world, *shipper, 31 * int(route.steps.size()));
        ASSERT_EQ(steps.size(), route.steps.size()) << route.what;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].from, route.steps[i].first) << route.what << " step " << i;
            EXPECT_EQ(steps[i].dir, route.steps[i].second) << route.what << " step " << i;
        }
    }
}

TEST(Enemy, AShipperRoundingACornerTurnsItsWheelsToTheWall)
{
    auto world = Playground::build({"##########", "#s.......#", "#####....#", "#####....#", "#########@"});
    ASSERT_TRUE(world);
    eng::RefPtr<CarShipper> shipper = world->at<CarShipper>(1, 1);
    shipper->setLandOnRight(true);
    shipper->initDir();
    shipper->setRotate();
    EXPECT_EQ(shipper->getRotation(), 0.f);
    // Four steps of 31 ticks bring it from column 1 to column 5, past the end of the floor. The
    // one tick more begins the step down, and facing, surface and rotation are read there.
    world->tick(31 * 4 + 1);  // along the floor, then down round its end
    EXPECT_EQ(shipper->getFacing(), DIR_DOWN);
    EXPECT_EQ(shipper->getLandDir(), DIR_LEFT);
    EXPECT_EQ(shipper->getRotation(), 90.f);
    // Against the ceiling, the surface above: upside down.
    auto ceiling = Playground::build({"#########", "#s......#", "#.......#", "########@"});
    eng::RefPtr<CarShipper> upside = ceiling->at<CarShipper>(1, 1);
    upside->setLandOnRight(true);
    ceiling->setCode(1, 2, TILE_WALL);
    ceiling->setCode(2, 2, TILE_EMPTY);
    upside->initDir();
    upside->setRotate();
    EXPECT_EQ(upside->getLandDir(), DIR_DOWN);
}

// The tracker's first step over a few seeds, the player at (column, row).
std::vector<int> firstSteps(int playerColumn, int playerRow)
{
    // One entry per seed, DIR_NONE if the tracker did not set off, so a tracker that stays put
    // fails the checks instead of dropping out.
    std::vector<int> dirs;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Rows rows = {"###########", "#.........#", "#.........#", "#.........#", "###########"};
        // The player must be inside the room, in columns 1 to 9 and rows 1 to 3, and not at (1,
        // 2), where the tracker is written over him.
        rows[size_t(playerRow)][size_t(playerColumn)] = '@';
        rows[2][1] = 'T';
        auto world = Playground::build(rows, seed);
        eng::RefPtr<BaseCharacter> tracker = enemyAt(*world, 1, 2);
        // A single tick is enough, as a step is recorded in the tick in which it begins.
        const std::vector<Step> steps = recordSteps(*world, *tracker, 1);
        dirs.push_back(steps.empty() ? DIR_NONE : steps[0].dir);
    }
    return dirs;
}

TEST(Tracker, HeadsForThePlayerWithinFiveCellsAndWandersBeyond)
{
    // The distance is a straight line from the tracker at (1, 2), and exactly five cells still
    // count as in range.
    for (int dir : firstSteps(6, 2)) EXPECT_EQ(dir, DIR_RIGHT);  // 5 cells straight ahead
    // Four columns and one row away, so a step right or a step down brings it nearer, and either
    // is accepted.
    for (int dir : firstSteps(5, 3)) EXPECT_TRUE(dir == DIR_RIGHT || dir == DIR_DOWN) << dir;  // 4.1 away
    // 5 columns and 1 row: 5.1 cells, out of range.
    const std::vector<int> wandering = firstSteps(6, 1);
    // The player is in the row above, so a step down leads away from him. One such step among the
    // twelve seeds shows that the tracker isn't following him.
    EXPECT_TRUE(std::count(wandering.begin(), wandering.end(), DIR_DOWN) > 0);
}

TEST(Tracker, RunsDownThePlayerAndBlowsUpNextToHim)
{
    auto world = Playground::build({"#########", "#T....@.#", "#########"});
    ASSERT_TRUE(world);
    eng::RefPtr<BaseCharacter> tracker = enemyAt(*world, 1, 1);
    // Four steps, and the fifth into his cell ends in its blast.
    const std::vector<Step> steps = recordSteps(*world, *tracker, 25 * 5 + 2);
    ASSERT_EQ(steps.size(), 4u);
    for (const Step& s : steps) EXPECT_EQ(s.dir, DIR_RIGHT);
    EXPECT_TRUE(tracker->isDestroyed());
    EXPECT_EQ(tracker->getMatrixPos(), eng::Vec2(5.f, 1.f));
    // The player is hurt after the blast is placed, not in the same moment, so his lives are read
    // a little later.
    world->tick(2);
    EXPECT_EQ(world->player->getCurrentHp(), 2);
    EXPECT_EQ(world->player->getEnemiesDestroyed(), 1);
}

TEST(Tracker, NeverDigsTowardThePlayer)
{
    // Four cells away, behind dirt, and no way round inside the window.
    auto world = Playground::build({"########", "#T..:@.#", "########"});
    ASSERT_TRUE(world);
    eng::RefPtr<BaseCharacter> tracker = enemyAt(*world, 1, 1);
    // Time for 24 steps at 25 ticks per tile, so the tracker comes up against the dirt at column 4
    // many times over.
    world->tick(600);
    EXPECT_EQ(world->code(4, 1), TILE_DIRT);
    EXPECT_FALSE(tracker->isDestroyed());
    EXPECT_EQ(world->player->getCurrentHp(), 3);
}

TEST(Tracker, ThePlayerInItsOwnCellLeavesNoStepToTake)
{
    auto world = Playground::build({"#######", "#T...@#", "#######"});
    ASSERT_TRUE(world);
    eng::RefPtr<BaseCharacter> tracker = enemyAt(*world, 1, 1);
    // Two characters in one cell is no state of play: the grid can't hold.
    world->checkGrid = false;
    world->player->setPosition(tracker->getPosition());
    // More than two steps would take, so a tracker that is merely slow to set off would be
    // noticed.
    world->tick(60);
    EXPECT_EQ(tracker->getMatrixPos(), eng::Vec2(1.f, 1.f));
    EXPECT_TRUE(tracker->getActionPool().empty());
}

// A frozen hammer (so that it stays put) somewhere, and what kills it.
struct Kill {
    const char* what;
    Rows rows;
    // Run once, after the hammers are frozen and before any tick. It is empty for the stone, which
    // falls by itself through the free cell above the hammer.
    std::function<void(Playground&)> strike;
    // How many must die, which is also how many hammers the map holds, as none may be left.
    int enemies;
};

TEST(Enemy, KilledByAStoneABombARocketOrAChainEachCountedOnce)
{
    // In the chain the bomb at column 3 reaches only the hammer at column 4; the one at column 5
    // dies in that hammer's own blast. In the last case two blasts overlap on a single hammer,
    // which must still count once.
    const Kill kills[] = {
        {"a stone", {"#######", "#@#.o.#", "###...#", "###.h.#", "#######"}, [](Playground&) {}, 1},
        {"a bomb", {"########", "#@#....#", "###.h..#", "########"},
         [](Playground& w) { w.explode(4, 2, BaseBomb::NINE_CELLS, AnimationKey::BOOM_BOMB_KEY); }, 1},
        {"a rocket", {"#########", "#@#.....#", "###....h#", "#########"},
         [](Playground& w) {
             eng::RefPtr<BomFire> rocket = BomFire::createWithDir(DIR_RIGHT);
             w.scene->addObject(rocket.get(), 0);
             rocket->setPosition(ConvertUtils::convertCDMatrixtoMap({3.f, 2.f}, w.map->getTileSize(),
                                                                    w.map->getMapSize()));
         },
         1},
        {"a chain", {"#########", "#@#.....#", "###.hh..#", "#########"},
         [](Playground& w) { w.explode(3, 2, BaseBomb::NINE_CELLS, AnimationKey::BOOM_BOMB_KEY); }, 2},
        {"two blasts at once",
         {"########", "#@#....#", "###.h..#", "########"},
         [](Playground& w) {
             w.explode(4, 2, BaseBomb::NINE_CELLS, AnimationKey::BOOM_BOMB_KEY);
             w.explode(5, 2, BaseBomb::NINE_CELLS, AnimationKey::BOOM_BOMB_KEY);
         },
         1},
    };
    for (const Kill& kill : kills) {
        auto world = Playground::build(kill.rows);
        ASSERT_TRUE(world) << kill.what;
        for (uint32_t code : {ObjectKey::HAMMER_KEY.getObjectCode()})
            for (const eng::RefPtr<DataObject>& enemy : world->scene->getObjectList(code))
                enemy->addEffect(CFreezeEffect::create(10000).get());
        // One more to go after these, so that the label must change.
        world->player->setEnemiesLeft(kill.enemies + 1);
        kill.strike(*world);
        world->tick(200);
        EXPECT_EQ(world->count(ObjectKey::HAMMER_KEY), 0u) << kill.what;
        EXPECT_EQ(world->player->getEnemiesDestroyed(), kill.enemies) << kill.what;
        // A hammer is worth 155, so the chain brings 310, while the double blast brings 155 and
        // not twice that.
        EXPECT_EQ(world->player->getScore(), 155 * kill.enemies) << kill.what;
        EXPECT_EQ(world->player->getEnemiesLeft(), 1) << kill.what;
        // The enemy added to the count above is still to go, so the level must not end here.
        EXPECT_FALSE(world->scene->isGoalReached()) << kill.what;
        EXPECT_EQ(world->player->getCurrentHp(), 3) << kill.what;
        ASSERT_TRUE(world->scene->getMenuBar());
        EXPECT_EQ(world->scene->getMenuBar()->getLabelEnemies()->getString(), "1") << kill.what;
        EXPECT_EQ(world->scene->getMenuBar()->getLabelScore()->getString(), std::to_string(155 * kill.enemies))
            << kill.what;
        for (const std::string& row : world->rows()) EXPECT_EQ(row.find('E'), std::string::npos) << kill.what;
    }
}

// Frozen in the first tick of a step, an enemy is barely into the cell it has
// claimed; an explosion burning that cell, and not its own, still takes it,
// whatever its speed.
TEST(Enemy, FrozenAsAStepBeginsItDiesWithTheCellItClaimed)
{
    // A pattern of one cell, so that the cell the enemy is leaving doesn't burn. A wider blast
    // would hit it there and prove nothing.
    const eng::Vec2 centre[] = {{0.f, 0.f}};
    for (const char letter : {'h', 'r', 'k', 's', 'T'}) {
        // The enemy starts in the middle of a corridor, free to go either way, and the player is
        // walled in out of reach.
        auto world = Playground::build(withEnemy({"#########", "#@#######", "#########", "#.......#", "#########"},
                                                 4, 3, letter));
        ASSERT_TRUE(world) << letter;
        eng::RefPtr<BaseCharacter> enemy = enemyAt(*world, 4, 3);
        ASSERT_TRUE(enemy) << letter;
        // Stops right after the tick in which the step began, when the enemy has hardly moved. The
        // limit keeps an enemy that never sets off from hanging the test.
        for (int i = 0; i < 60 && enemy->getActionPool().empty(); ++i) world->tick();
        ASSERT_FALSE(enemy->getActionPool().empty()) << letter << " never set off";
        // During a step the matrix position is still the cell being left, so the claimed one lies
        // a step further on. The check that follows makes sure of it before anything burns there.
        const eng::Vec2 claimed = enemy->getMatrixPos() + directionCellStep(enemy->getFrontDir());
        ASSERT_EQ(world->code(int(claimed.x), int(claimed.y)), TILE_ENEMY) << letter;
        // Frozen before the explosion is placed, so that it can't move further into the burning
        // cell and be hit for that reason.
        enemy->addEffect(CFreezeEffect::create(300).get());
        world->explode(int(claimed.x), int(claimed.y), centre, AnimationKey::BOOM_BOMB_KEY);
        world->tick(2);
        EXPECT_TRUE(enemy->isDestroyed()) << letter;
        EXPECT_EQ(world->player->getEnemiesDestroyed(), 1) << letter;
        // Its blast and the fire go out; the grid holds all along.
        world->tick(330);
        for (const std::string& row : world->rows()) EXPECT_EQ(row.find_first_of("EeF"), std::string::npos) << letter;
        EXPECT_TRUE(world->checkGrid) << letter;
    }
}

TEST(Enemy, RunningIntoThePlayerKillsHim)
{
    auto world = Playground::build({"#########", "#h.....@#", "#########"});
    ASSERT_TRUE(world);
    eng::RefPtr<BaseCharacter> hammer = enemyAt(*world, 1, 1);
    int tick = 0;
    // The limit is two steps more than the approach should take, so a hammer that never gets there
    // ends the loop and fails the check below.
    while (!hammer->isDestroyed() && tick < 24 * 7) {
        world->tick();
        ++tick;
    }
    ASSERT_TRUE(hammer->isDestroyed());
    // It blew up stepping into his cell, from the cell next to it.
    EXPECT_EQ(tick, 24 * 5 + 1);
    // The blast is placed in this tick but hurts the player only in the next, so he still has all
    // his lives here.
    EXPECT_EQ(world->player->getCurrentHp(), 3);
    world->tick();
    EXPECT_EQ(world->player->getCurrentHp(), 2);
}

TEST(Enemy, TheSnowflakeHoldsEveryEnemyStillForItsTicks)
{
    auto world = Playground::build({"###########", "#@f.#....h#", "####.r....#", "###########"});
    ASSERT_TRUE(world);
    eng::RefPtr<BaseCharacter> hammer = enemyAt(*world, 9, 1);
    eng::RefPtr<BaseCharacter> roller = enemyAt(*world, 5, 2);
    // Lets both enemies set off before the player drives onto the snowflake next to him.
    world->tick(5);
    world->scene->steerPlayer(DIR_RIGHT);
    // Stops at the first tick in which the freeze is seen, from which the 300 ticks below are
    // counted.
    int waited = 0;
    while (!hammer->isEffected(EFFECT_FREEZE) && waited++ < 30) world->tick();
    ASSERT_TRUE(hammer->isEffected(EFFECT_FREEZE));
    ASSERT_TRUE(roller->isEffected(EFFECT_FREEZE));
    const eng::Vec2 hammerAt = hammer->getPosition(), rollerAt = roller->getPosition();
    // Covers ticks 1 to 299 of the freeze. The tick after the loop is the 300th, in which the
    // effect ends and the hammer already moves again.
    for (int i = 1; i < 300; ++i) {
        world->tick();
        ASSERT_EQ(hammer->getPosition(), hammerAt) << "tick " << i;
        ASSERT_EQ(roller->getPosition(), rollerAt) << "tick " << i;
    }
    world->tick();
    EXPECT_FALSE(hammer->isEffected(EFFECT_FREEZE));
    EXPECT_NE(hammer->getPosition(), hammerAt);
}

} // namespace
