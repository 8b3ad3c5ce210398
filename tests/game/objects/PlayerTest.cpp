/*
 * Plays short scenes on small levels drawn as text and checks what the player does to the grid,
 * the score, the fuel, the sounds and its lives. A typical test builds a level with play(), gives
 * a command with executeControl() and advances the world by ticks. Timing matters throughout: a
 * command claims the target cell at once, whatever stood there takes effect during the first tick,
 * and the cell left behind is freed on the last tick of the move. Some tests write codes straight
 * into the grid, so that a cell can act as a mine or a wall with no object on it.
 */
#include "tests/game/support/PlaygroundSupport.h"

#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "src/combat/BigBang.h"
#include "src/combat/EffectDrill.h"
#include "src/objects/BaseItem.h"
#include "src/objects/Diamond.h"
#include "src/objects/Stone.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// One cell at the player's speed, and pushing at half of it.
constexpr int WALK_TICKS = 17;
// A cell is 59 points and the full speed 3.3, so a walk takes 59 / 3.3 = 17.9 ticks and a push 59
// / 1.65 = 35.8, both with the fraction dropped. That is why a push is 35 ticks and not twice 17.
// A change of speed or cell size means working out both again.
constexpr int PUSH_TICKS = 35;

// Holds one running level at a time. Calling play() again replaces the world, so a test can loop
// over many levels, but pointers to objects of the previous level must not be used afterwards.
class PlayerTest : public ::testing::Test {
protected:
    // The level of `rows`, its player with a full tank.
    void play(const Rows& rows)
    {
        world = Playground::build(rows);
        ASSERT_TRUE(world);
        player = world->scene->getPlayer();
        ASSERT_TRUE(player);
        player->setFuel(100.f);
    }
    // Columns and rows count from 0 at the top left, as in the text of the level: the player in
    // "#@::#" on the second line is at (1, 1). The result is in map points and can be compared
    // with an object's position.
    eng::Vec2 centre(int column, int row) const
    {
        return ConvertUtils::convertCDMatrixtoMap({float(column), float(row)}, world->map->getTileSize(),
                                                  world->map->getMapSize());
    }
    // An object put on a cell during play, written into the grid.
    template <class T>
    eng::RefPtr<T> place(eng::RefPtr<T> object, int column, int row)
    {
        // The column and row are handed over only through the position, so it has to be set before
        // loadToMap(), which takes no arguments. The returned reference lets a test still ask the
        // object whether it was destroyed after the scene has dealt with it.
        object->setPosition(centre(column, row));
        object->loadToMap();
        world->scene->addObject(object.get(), 0);
        return object;
    }
    // Holds the stick in `dir` for `ticks` ticks.
    void hold(int dir, int ticks)
    {
        // The command is repeated before each tick, like a stick held down. Those that fall within
        // a move are dropped, so holding for longer than one move starts the next one by itself.
        for (int i = 0; i < ticks; ++i) {
            player->executeControl(dir);
            world->tick();
        }
    }
    // Counts only the explosions with the character key, which the player's own blast uses. Those
    // made with another key, such as BOOM_MINE_KEY, are left out.
    size_t explosions() const { return world->count(ObjectKey::BOOM_CHARACTER_KEY); }

    // The player belongs to the scene inside the world, and this is only a borrowed pointer to it,
    // set again by each play().
    std::unique_ptr<Playground> world;
    Player* player = nullptr;
};

TEST_F(PlayerTest, StartsFromTheLevelGoalPlusWhatWasBought)
{
    useWorldFixtures();
    // The values are, in order, diamonds, fuel, enemies, time, bombs, time bombs, rockets and
    // mines. The two sets are added field by field, so bombs come to 1 + 2 = 3 and rockets to 3 +
    // 1 = 4.
    const MapData goal{3, 80.7f, 2, 90, 1, 2, 3, 4};
    const MapData bought{0, 10.f, 0, 0, 2, 0, 1, 0};
    auto scene = MainGameScene::createWithMapFile(1, 1, fixtureMap("bare.tmx"), goal, bought);
    ASSERT_TRUE(scene);
    Player* p = scene->getPlayer();
    EXPECT_EQ(p->getDiamondsLeft(), 3);
    EXPECT_EQ(p->getFuel(), 90.f);  // 90.7, truncated
    EXPECT_EQ(p->getEnemiesLeft(), 2);
    EXPECT_EQ(p->getTimeAllowance(), 90);
    EXPECT_EQ(p->getBombCount(), 3);
    EXPECT_EQ(p->getTimeBombCount(), 2);
    EXPECT_EQ(p->getRocketCount(), 4);
    EXPECT_EQ(p->getMineCount(), 4);
    EXPECT_EQ(p->getCurrentHp(), 3);
    EXPECT_EQ(p->getMaxHp(), 3);
    EXPECT_EQ(p->getFacing(), DIR_RIGHT);
    EXPECT_EQ(p->getIdTile(), TILE_PLAYER);
    EXPECT_EQ(scene->getTileMap()->getIdTile(p->getMatrixPos()), TILE_PLAYER);
    // The most the end-of-level bonus can add: 30 a weapon, 3 a second.
    EXPECT_EQ(scene->getTileMap()->getTotalScoreFull(), 2200 + 30 * (3 + 2 + 4 + 4) + 3 * 90);
}

// What a hostile recording or level data could hold: counts that overflow
// an int when added. Each count stops at MapData::MAX_COUNT.
TEST_F(PlayerTest, CountsOfTheGoalAndTheStockAddWithoutOverflow)
{
    useWorldFixtures();
    // 3e9 is above the largest int, 2147483647, so the fuel has to be limited before it could be
    // held as one. Time bombs overflow only through the bought stock, as 2 + INT_MAX.
    const MapData goal{INT_MAX, 3e9f, INT_MAX, INT_MAX, INT_MAX, 2, 3, INT_MAX};
    const MapData bought{INT_MAX, 3e9f, 1, INT_MAX, INT_MAX, INT_MAX, 0, 1};
    auto scene = MainGameScene::createWithMapFile(1, 1, fixtureMap("bare.tmx"), goal, bought);
    ASSERT_TRUE(scene);
    Player* p = scene->getPlayer();
    constexpr int MOST = MapData::MAX_COUNT;
    EXPECT_EQ(p->getDiamondsLeft(), MOST);
    EXPECT_EQ(p->getFuel(), float(MOST));
    EXPECT_EQ(p->getEnemiesLeft(), MOST);
    EXPECT_EQ(p->getTimeAllowance(), MOST);
    EXPECT_EQ(p->getBombCount(), MOST);
    EXPECT_EQ(p->getTimeBombCount(), MOST);
    // 3 + 0 stays 3: the limit touches only the counts that exceed it.
    EXPECT_EQ(p->getRocketCount(), 3);
    EXPECT_EQ(p->getMineCount(), MOST);
    // The sum comes to 93 * MOST + 2290 and is worked out in int, here and in the expected value.
    // MAX_COUNT therefore has to stay below about 23 million.
    EXPECT_EQ(scene->getTileMap()->getTotalScoreFull(), 2200 + 30 * (3 * MOST + 3) + 3 * MOST);
}

TEST_F(PlayerTest, DiggingClaimsTheCellAndTheCellLeftEmptiesWhenTheMoveEnds)
{
    play({"#####",
          "#@::#",
          "#####"});
    player->executeControl(DIR_RIGHT);
    // No tick has run yet. Both cells change with the command itself, so anything else that looks
    // at the grid already finds the target taken and the old cell not yet free.
    EXPECT_EQ(world->code(2, 1), TILE_PLAYER);
    EXPECT_EQ(world->code(1, 1), TILE_PLAYER_LEAVING);
    EXPECT_EQ(player->getState(), MOVE);
    // The dig effect of the land, playing the animation of the facing, on
    // the dug cell, under everything else.
    ASSERT_EQ(world->scene->getObjectList(0).size(), 1u);
    auto* effect = dynamic_cast<EffectDrill*>(world->scene->getObjectList(0)[0].get());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getKey(), AnimationKey(ObjectKey::EFFECT_LAND_KEY, 1));
    EXPECT_EQ(effect->getAnimation()->getId(), DIR_RIGHT - 1);
    EXPECT_EQ(effect->getPosition(), centre(2, 1));
    EXPECT_EQ(effect->getLocalZOrder(), -1);
    EXPECT_EQ(world->soundTicks("Sound/Effect/dig_dirt_1.mp3").size(), 1u);

    // Stops one tick short of the end. The old cell must stay reserved through tick 16 and become
    // empty only on tick 17, when the player stands exactly on the new centre.
    world->tick(WALK_TICKS - 1);
    EXPECT_EQ(world->code(1, 1), TILE_PLAYER_LEAVING);
    world->tick();
    EXPECT_EQ(world->code(1, 1), TILE_EMPTY);
    EXPECT_EQ(world->code(2, 1), TILE_PLAYER);
    EXPECT_EQ(player->getPosition(), centre(2, 1));
    // A move costs 0.12 of fuel: 100 - 0.12 = 99.88.
    EXPECT_FLOAT_EQ(player->getFuel(), 99.88f);
    world->tick();
    EXPECT_EQ(player->getState(), IDLE);  // no command: it comes to rest
}

TEST(PlayerDigging, EachLandHasItsDigSoundAndEffect)
{
    useWorldFixtures();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Added at the end, so the fixture directories stay ahead of it in the list.
    paths.push_back(QUARVO_SOURCE_DIR "/assets/res");  // the pictures of every land
    files->setSearchPaths(paths);
    const std::pair<LAND, std::vector<std::string>> cases[] = {
        {1, {"Sound/Effect/dig_dirt_1.mp3"}},
        {2, {"Sound/Effect/dig_sand_snow_1.mp3", "Sound/Effect/dig_sand_snow_2.mp3"}},
        {3, {"Sound/Effect/dig_sand_snow_1.mp3", "Sound/Effect/dig_sand_snow_2.mp3"}},
        {4, {"Sound/Effect/dig_dirt_2.mp3"}},
        {5, {"Sound/Effect/dig_sand_snow_1.mp3", "Sound/Effect/dig_sand_snow_2.mp3"}},
    };
    for (const auto& [land, sounds] : cases) {
        // A new recorder for each land keeps the count of one played effect limited to this round.
        eng::RecordingAudioEngine* audio = eng::RecordingAudioEngine::install();
        MapData goal;
        goal.fuel = 100.f;
        auto scene = MainGameScene::createWithMapFile(land, 1, fixtureMap("corridor.tmx"), goal, MapData{});
        ASSERT_TRUE(scene) << land;
        scene->getPlayer()->executeControl(DIR_UP);  // into the dirt above
        const auto played = audio->eventsOf(eng::AudioEvent::Kind::PlayEffect);
        ASSERT_EQ(played.size(), 1u) << land;
        // Lands 2, 3 and 5 have two possible sounds and the test does not fix which is chosen. It
        // accepts either, but exactly one must have been played.
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), played[0].file), sounds.end()) << played[0].file;
        ASSERT_EQ(scene->getObjectList(0).size(), 1u);
        EXPECT_EQ(scene->getObjectList(0)[0]->getKey(), AnimationKey(ObjectKey::EFFECT_LAND_KEY, land));
        EXPECT_EQ(scene->getObjectList(0)[0]->getAnimation()->getId(), DIR_UP - 1);
    }
    // The audio engine is set for the whole process, so the recorder is taken out again before
    // other tests run.
    eng::AudioEngine::setInstance(nullptr);
}

TEST_F(PlayerTest, GroundWithGoldGivesTenPointsAndIsDug)
{
    play({"#####",
          "#@::#",
          "#####"});
    // Only the code of the dirt cell is changed. The points, the claimed cell and the dig effect
    // are all checked without a tick, so they must come from the command itself.
    world->setCode(2, 1, TILE_DIRT_GOLD);
    player->executeControl(DIR_RIGHT);
    EXPECT_EQ(player->getScore(), 10);
    EXPECT_EQ(world->code(2, 1), TILE_PLAYER);
    EXPECT_EQ(world->scene->getObjectList(0).size(), 1u);
}

TEST_F(PlayerTest, ACommandDuringAMoveIsDroppedAndTheStickIsObeyedOnlyAtRest)
{
    play({"#####",
          "#@..#",
          "#...#",
          "#####"});
    player->executeControl(DIR_RIGHT);
    world->tick(3);
    player->executeControl(DIR_DOWN);
    EXPECT_EQ(player->getFacing(), DIR_RIGHT);
    EXPECT_EQ(player->getFrontDir(), DIR_RIGHT);
    // 3 + 14 = 17 ticks complete the first walk. Had the DOWN command been kept, it would show in
    // the facing above.
    world->tick(WALK_TICKS - 3);
    EXPECT_EQ(player->getMatrixPos(), eng::Vec2(2.f, 1.f));
    // This is one tick more than a walk needs. The wall in row 3 stops any further step, so the
    // player is still at (2, 2) afterwards.
    hold(DIR_DOWN, WALK_TICKS + 1);
    EXPECT_EQ(player->getMatrixPos(), eng::Vec2(2.f, 2.f));
}

TEST_F(PlayerTest, WithoutFuelItTurnsButDoesNotMove)
{
    play({"#####",
          "#...#",
          "#.@.#",
          "#####"});
    player->setFuel(0.1f);
    player->executeControl(DIR_UP);
    EXPECT_EQ(player->getFacing(), DIR_UP);
    EXPECT_EQ(player->getBaseDir(), 1);
    EXPECT_TRUE(player->getActionPool().empty());
    // The refused move must not have claimed the cell, which would otherwise stay blocked with
    // nobody on it.
    EXPECT_EQ(world->code(2, 1), TILE_EMPTY);
    // 0.12 as a float is a little less than 0.12: still not enough.
    player->setFuel(0.12f);
    player->executeControl(DIR_LEFT);
    EXPECT_TRUE(player->getActionPool().empty());
    // 0.125 is exact in binary and clearly above the cost of 0.12, so rounding plays no part and
    // the move starts.
    player->setFuel(0.125f);
    player->executeControl(DIR_LEFT);
    EXPECT_EQ(player->getState(), MOVE);
}

TEST_F(PlayerTest, WallsFireAndReservedCellsStopIt)
{
    // The level is rebuilt for each code and no object stands on the cell, so the grid code alone
    // has to stop the player. It still turns to face the obstacle.
    for (const int code : {TILE_WALL, TILE_FIRE, TILE_BREAKABLE_WALL, TILE_FALLING}) {
        play({"#####",
              "#@..#",
              "#####"});
        world->setCode(2, 1, code);
        player->executeControl(DIR_RIGHT);
        EXPECT_TRUE(player->getActionPool().empty()) << code;
        EXPECT_EQ(player->getFacing(), DIR_RIGHT);
    }
    // A map without a closing frame: the edge stops it too.
    play({"@.",
          ".."});
    // The player stands at (0, 0), so up and left lead to row -1 and column -1, which must be
    // refused as out of the map.
    for (const int dir : {DIR_UP, DIR_LEFT}) {
        player->executeControl(dir);
        EXPECT_TRUE(player->getActionPool().empty()) << dir;
        EXPECT_EQ(player->getFacing(), dir);
    }
    // Refused commands cost no fuel, although they do turn the player.
    EXPECT_DOUBLE_EQ(player->getFuel(), 100.f);
}

TEST_F(PlayerTest, PushingMovesAtHalfSpeedWithTheStoneStartingInItsNextInputPass)
{
    play({"#######",
          "#@o...#",
          "#######"});
    Stone* stone = world->at<Stone>(2, 1);
    ASSERT_TRUE(stone);
    player->executeControl(DIR_RIGHT);
    EXPECT_EQ(player->getState(), PUSH);
    EXPECT_EQ(player->getSpeed(), 3.3f);  // halved for the move only
    EXPECT_EQ(player->getObjectPushing(), nullptr);
    // The command only marks the stone. Its own move begins in the next tick, and until then its
    // action pool stays empty.
    EXPECT_TRUE(stone->isPushPending());
    EXPECT_TRUE(stone->getActionPool().empty());

    const float playerStart = player->getPosition().x, stoneStart = stone->getPosition().x;
    world->tick();
    EXPECT_EQ(stone->getState(), PUSHED);
    // Both must advance by 59 / 35 = 1.69 points in the very first tick. If the stone started a
    // tick late, the player would close in on it by that much for the whole push.
    EXPECT_NEAR(player->getPosition().x - playerStart, 59.f / PUSH_TICKS, 1e-4f);
    EXPECT_NEAR(stone->getPosition().x - stoneStart, 59.f / PUSH_TICKS, 1e-4f);
    // After one tick the pictures have hardly moved, but the grid is already a full cell ahead: p
    // marks the cell being left, and player and stone hold their target cells.
    EXPECT_EQ(world->rows()[1], "#p@o..#");

    // 1 + 33 = 34 ticks so far, the last one on which the push still runs. The tick after it is
    // the 35th and puts both exactly on their centres.
    world->tick(PUSH_TICKS - 2);
    EXPECT_EQ(player->getState(), PUSH);
    world->tick();
    EXPECT_EQ(player->getPosition(), centre(2, 1));
    EXPECT_EQ(stone->getPosition(), centre(3, 1));
    EXPECT_EQ(world->rows()[1], "#.@o..#");
    // Held on, the next push starts at once: the stone, its push just
    // ended, still counts as at rest.
    hold(DIR_RIGHT, 1);
    EXPECT_EQ(player->getState(), PUSH);
    EXPECT_EQ(stone->getState(), PUSHED);
    EXPECT_FALSE(stone->getActionPool().empty());
}

TEST_F(PlayerTest, WhatCanBePushedWhichWay)
{
    struct Case {
        const char* what;
        Rows rows;
        int dir;
        bool pushed;
    };
    // Stones, bombs and boxes are tried sideways, and the cell beyond must be empty: a wall or
    // another stone refuses the push. A stone with an empty cell under it is refused too. Only the
    // time bomb also goes up and down, but dirt stops it as well.
    const Case cases[] = {
        {"stone right", {"######", "#@o..#", "######"}, DIR_RIGHT, true},
        {"stone left", {"######", "#..o@#", "######"}, DIR_LEFT, true},
        {"stone against a wall", {"####", "#@o#", "####"}, DIR_RIGHT, false},
        {"stone before a stone", {"######", "#@oo.#", "######"}, DIR_RIGHT, false},
        {"stone with room below", {"######", "#@o..#", "##.###", "######"}, DIR_RIGHT, false},
        {"stone up", {"####", "#..#", "#o.#", "#@.#", "####"}, DIR_UP, false},
        {"bomb right", {"######", "#@b..#", "######"}, DIR_RIGHT, true},
        {"bomb up", {"####", "#..#", "#b.#", "#@.#", "####"}, DIR_UP, false},
        {"gold box right", {"######", "#@g..#", "######"}, DIR_RIGHT, true},
        {"time bomb right", {"######", "#@t..#", "######"}, DIR_RIGHT, true},
        {"time bomb up", {"####", "#..#", "#t.#", "#@.#", "####"}, DIR_UP, true},
        {"time bomb down", {"####", "#@.#", "#t.#", "#..#", "####"}, DIR_DOWN, true},
        {"time bomb into dirt", {"######", "#@t:.#", "######"}, DIR_RIGHT, false},
    };
    for (const Case& c : cases) {
        play(c.rows);
        player->executeControl(c.dir);
        // An accepted push fills the player's action pool within the command, so no tick is needed
        // to tell the cases apart.
        EXPECT_EQ(!player->getActionPool().empty(), c.pushed) << c.what;
        EXPECT_EQ(player->getState(), c.pushed ? PUSH : IDLE) << c.what;
        // A push costs the fuel of any move.
        EXPECT_FLOAT_EQ(player->getFuel(), c.pushed ? 99.88f : 100.f) << c.what;
    }
}

TEST_F(PlayerTest, CollectsWhatItWalksInto)
{
    struct Case {
        const char* what;
        std::function<eng::RefPtr<TiledObject>()> make;
        int code;
        const char* sound;  // one of the sounds, or null for none
        std::function<void(Player&)> setUp;
        std::function<void(Player&, MainGameScene&)> check;
    };
    // Returns a function that makes the item, not the item itself, so it is created in the loop
    // after play() has built the level it goes into. The key and code are captured by value
    // because the returned function outlives this call.
    auto item = [](const ObjectKey& key, int code) {
        return [key, code] { return eng::RefPtr<TiledObject>(BaseItem::createWithKey(key, code)); };
    };
    // In each case setUp runs after the item is placed and before the command, and check runs
    // after one tick. Weapon boxes add 3 to the stock, so 2 time bombs become 5.
    const Case cases[] = {
        {"diamond of level 2", [] { return eng::RefPtr<TiledObject>(Diamond::createWithLevel(2)); }, TILE_DIAMOND,
         nullptr, [](Player& p) { p.setDiamondsLeft(1); },
         [](Player& p, MainGameScene& s) {
             EXPECT_EQ(p.getDiamondsLeft(), 0);
             EXPECT_EQ(p.getDiamondsCollected(), 1);
             // The diamond cases give 45, 50 and 55 points for levels 1, 2 and 3, which is 40 plus
             // 5 a level.
             EXPECT_EQ(p.getScore(), 50);
             EXPECT_TRUE(s.isGoalReached());
         }},
        {"diamond beyond the goal", [] { return eng::RefPtr<TiledObject>(Diamond::createWithLevel(3)); },
         TILE_DIAMOND, nullptr, [](Player&) {},
         [](Player& p, MainGameScene&) {
             // The number left stops at 0 and does not go negative, while the diamond still counts
             // as collected and scores.
             EXPECT_EQ(p.getDiamondsLeft(), 0);
             EXPECT_EQ(p.getDiamondsCollected(), 1);
             EXPECT_EQ(p.getScore(), 55);
         }},
        {"diamond with enemies to go", [] { return eng::RefPtr<TiledObject>(Diamond::createWithLevel(1)); },
         TILE_DIAMOND, nullptr,
         [](Player& p) {
             p.setDiamondsLeft(1);
             p.setEnemiesLeft(1);
         },
         [](Player& p, MainGameScene& s) {
             EXPECT_EQ(p.getScore(), 45);
             // No diamonds are left to find, but one enemy is, and the goal needs both counts at
             // 0.
             EXPECT_FALSE(s.isGoalReached());
         }},
        {"gold", item(ObjectKey::GOLD_KEY, TILE_GOLD), TILE_GOLD, "Sound/Effect/itemget_6.mp3", [](Player&) {},
         [](Player& p, MainGameScene&) { EXPECT_EQ(p.getScore(), 100); }},
        {"bomb box", item(ObjectKey::BOX_BOMB_DROP_KEY, TILE_BOX_BOMB), TILE_BOX_BOMB, "Sound/Effect/itemget_3.mp3",
         [](Player&) {}, [](Player& p, MainGameScene&) { EXPECT_EQ(p.getBombCount(), 3); }},
        {"rocket box", item(ObjectKey::BOX_BOMB_FIRE_KEY, TILE_BOX_ROCKET), TILE_BOX_ROCKET,
         "Sound/Effect/itemget_4.mp3", [](Player&) {},
         [](Player& p, MainGameScene&) { EXPECT_EQ(p.getRocketCount(), 3); }},
        {"time-bomb box", item(ObjectKey::BOX_BOMB_TIME_KEY, TILE_BOX_TIME_BOMB), TILE_BOX_TIME_BOMB,
         "Sound/Effect/itemget_3.mp3", [](Player& p) { p.setTimeBombCount(2); },
         [](Player& p, MainGameScene&) { EXPECT_EQ(p.getTimeBombCount(), 5); }},
        {"mine box", item(ObjectKey::BOX_BOMB_SPIKE_KEY, TILE_BOX_MINE), TILE_BOX_MINE, "Sound/Effect/itemget_3.mp3",
         [](Player&) {}, [](Player& p, MainGameScene&) { EXPECT_EQ(p.getMineCount(), 3); }},
        {"extra life", item(ObjectKey::HP_UP_KEY, TILE_HP_UP), TILE_HP_UP, "Sound/Effect/itemget_5.mp3",
         [](Player&) {}, [](Player& p, MainGameScene&) { EXPECT_EQ(p.getCurrentHp(), 4); }},
        {"fuel near full", item(ObjectKey::FUEL_KEY, TILE_FUEL), TILE_FUEL, "Sound/Effect/itemget_2.mp3",
         [](Player& p) { p.setFuel(80.f); },
         [](Player& p, MainGameScene&) {
             // Fuel adds 40 and the step itself costs 0.12. From 80 that makes 80 - 0.12 + 40 =
             // 119.88, cut to the full tank of 100. From 50, in the next case, it makes 89.88.
             EXPECT_EQ(p.getFuel(), 100.f);
             EXPECT_EQ(p.getScore(), 75);
         }},
        {"fuel", item(ObjectKey::FUEL_KEY, TILE_FUEL), TILE_FUEL, "Sound/Effect/itemget_2.mp3",
         [](Player& p) { p.setFuel(50.f); },
         [](Player& p, MainGameScene&) { EXPECT_FLOAT_EQ(p.getFuel(), 89.88f); }},
        {"snowflake", item(ObjectKey::SNOW_FLAKE_KEY, TILE_SNOW_FLAKE), TILE_SNOW_FLAKE,
         "Sound/Effect/itemget_1.mp3", [](Player&) {}, [](Player&, MainGameScene&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play({"#####",
              "#@..#",
              "#####"});
        eng::RefPtr<TiledObject> object = place(c.make(), 2, 1);
        c.setUp(*player);
        player->executeControl(DIR_RIGHT);
        EXPECT_TRUE(player->getTargetPending());  // the cell was not free
        // One tick is enough: the item is taken as the walk begins, not when the player reaches
        // the centre of the cell.
        world->tick();
        EXPECT_TRUE(object->isDestroyed());
        EXPECT_EQ(world->code(2, 1), TILE_PLAYER);
        // A null sound stands for the diamonds, which may play either of two gem sounds. Adding
        // both counts and expecting 1 accepts either one but not both.
        const size_t sounds = c.sound ? world->soundTicks(c.sound).size()
                                      : world->soundTicks("Sound/Effect/gem_2.mp3").size() +
                                            world->soundTicks("Sound/Effect/gem_3.mp3").size();
        EXPECT_EQ(sounds, 1u);
        c.check(*player, *world->scene);
    }
}

TEST_F(PlayerTest, TheDoorWinsTheLevelAndStaysWhereItIs)
{
    play({"#####",
          "#@..#",
          "#####"});
    eng::RefPtr<BaseItem> door = place(BaseItem::createWithKey(ObjectKey::NEXT_STAGE_DOOR_KEY, TILE_DOOR), 2, 1);
    player->executeControl(DIR_RIGHT);
    world->tick();
    EXPECT_TRUE(world->scene->isGameWon());
    EXPECT_FALSE(door->isDestroyed());
    EXPECT_EQ(player->getScore(), 0);
    // The door's code is gone from the grid, so the door is taken once.
    EXPECT_EQ(world->code(2, 1), TILE_PLAYER);
    world->tick(WALK_TICKS);
    // Walking away again frees the cell as after any move. It must read empty and not get the
    // door's code back, although the door object is still there.
    hold(DIR_LEFT, WALK_TICKS + 1);
    EXPECT_EQ(world->code(2, 1), TILE_EMPTY);
}

TEST_F(PlayerTest, TheLastDiamondOpensTheDoorBehindThePlayerAndTheDoorWins)
{
    play({"######",
          "#@*..#",
          "######"});
    player->setDiamondsLeft(1);
    player->executeControl(DIR_RIGHT);
    world->tick();
    EXPECT_TRUE(world->scene->isGoalReached());
    // Behind the player while it moves is the wall: no door yet.
    world->tick(WALK_TICKS - 2);
    EXPECT_FALSE(world->scene->isDoorOpened());
    world->tick();  // the move ends and the cell left is free
    ASSERT_TRUE(world->scene->isDoorOpened());
    EXPECT_EQ(world->code(1, 1), TILE_DOOR);
    ASSERT_EQ(world->count(ObjectKey::NEXT_STAGE_DOOR_KEY), 1u);
    EXPECT_EQ(world->scene->getObjectList(ObjectKey::NEXT_STAGE_DOOR_KEY.getObjectCode())[0]->getPosition(),
              centre(1, 1));
    // Ticks are numbered from 0, so the 17th, on which the move ends, is recorded as 16.
    EXPECT_EQ(world->soundTicks("Sound/Effect/pop_teleport.mp3"), std::vector<uint64_t>{WALK_TICKS - 1});

    world->tick(WALK_TICKS);
    EXPECT_EQ(world->count(ObjectKey::NEXT_STAGE_DOOR_KEY), 1u);  // once
    // The door stands on the cell just left, so a single tick of walking back is enough to win.
    hold(DIR_LEFT, 1);
    EXPECT_TRUE(world->scene->isGameWon());
}

TEST_F(PlayerTest, TwoHitsWithinTenTicksCostOneLife)
{
    play({"#########",
          "#.......#",
          "#..@....#",
          "#.......#",
          "#########"});
    player->executeControl(DIR_RIGHT);
    world->tick(5);
    player->destroy();
    EXPECT_EQ(player->getCurrentHp(), 2);
    EXPECT_TRUE(player->isInvulnerable());
    EXPECT_EQ(player->getState(), IDLE);  // the move is abandoned
    EXPECT_EQ(player->getPosition(), centre(3, 2));  // snapped to its cell
    // The level is wide enough for the whole blast, the 3 by 3 cells of columns 2 to 4 and rows 1
    // to 3. A smaller level would give a lower count.
    EXPECT_EQ(explosions(), 9u);                    // its blast
    world->tick();  // its own blast hits it again: no life lost
    EXPECT_EQ(player->getCurrentHp(), 2);

    world->tick(4);
    // Hit again 5 ticks after the first, off the centre of another cell.
    player->setPosition(centre(5, 2) + eng::Vec2(12.f, -7.f));
    player->destroy();
    EXPECT_EQ(player->getCurrentHp(), 2);
    // The offset of 12 and -7 is less than half a cell of 59, so (5, 2) is still the nearest cell
    // and the player is put back on its centre.
    EXPECT_EQ(player->getPosition(), centre(5, 2));
    // The second blast covers columns 4 to 6, and the three cells of column 4 still burn from the
    // first. That leaves 9 - 3 = 6 new ones.
    EXPECT_EQ(explosions(), 9u + 6u);  // its blast, on the cells not yet burning
    // 1 + 4 + 5 = 10 ticks since the first hit. The second hit, after 5, must not have restarted
    // the count, or the player would still be protected here.
    world->tick(5);  // the 10th tick since the first hit
    EXPECT_FALSE(player->isInvulnerable());
    EXPECT_EQ(player->getInvulnerableTicks(), 10);
    player->destroy();
    EXPECT_EQ(player->getCurrentHp(), 1);
}

TEST_F(PlayerTest, TheLastLifeEndsTheLevelOnce)
{
    play({"#######",
          "#.....#",
          "#..@..#",
          "#######"});
    player->setCurrentHp(1);
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // The dispatcher belongs to the Director singleton and outlives the level. It is switched on
    // first so that the check below proves the death switched it off, and on again at the end for
    // the tests that follow.
    dispatcher->setEnabled(true);
    player->destroy();
    EXPECT_EQ(player->getCurrentHp(), 0);
    EXPECT_TRUE(player->isGameOver());
    EXPECT_TRUE(world->scene->isGameOver());
    EXPECT_FALSE(player->isVisible());
    EXPECT_FALSE(player->isUpdateEnabled());
    EXPECT_FALSE(dispatcher->isEnabled());
    const size_t blasts = explosions();
    // With 0 lives a further hit must return early: the count must not go to -1 and no second
    // blast may be added.
    player->destroy();  // a second hit in the same tick changes nothing
    EXPECT_EQ(player->getCurrentHp(), 0);
    EXPECT_EQ(explosions(), blasts);

    // The scene no longer runs it, and commands are dropped.
    const eng::Vec2 cell = player->getMatrixPos();
    hold(DIR_LEFT, WALK_TICKS * 2);
    EXPECT_EQ(player->getMatrixPos(), cell);
    // A living player turns even when its move is refused. An unchanged facing shows that the
    // command was dropped before that point.
    EXPECT_EQ(player->getFacing(), DIR_RIGHT);
    EXPECT_EQ(player->getCurrentHp(), 0);
    dispatcher->setEnabled(true);
}

TEST_F(PlayerTest, ExplosionsHitThePlayerOneTickAfterTheyArePlaced)
{
    play({"#######",
          "#.....#",
          "#..@..#",
          "#######"});
    // Placed between ticks, the explosion counts from the next tick.
    BigBang::create()->setup({{3.f, 2.f}}, AnimationKey::BOOM_MINE_KEY);
    world->tick();
    EXPECT_EQ(player->getCurrentHp(), 3);
    // The explosion sits on the player's cell (3, 2) from the start, yet only this second tick
    // takes a life.
    world->tick();
    EXPECT_EQ(player->getCurrentHp(), 2);
}

TEST_F(PlayerTest, WalkingIntoAMineOrAnEnemyHurts)
{
    // Mine and enemy are only codes in the grid here, so the harm has to come from the code the
    // player finds on its target cell.
    for (const int code : {TILE_MINE, TILE_ENEMY}) {
        play({"#######",
              "#.@...#",
              "#######"});
        world->setCode(3, 1, code);
        player->executeControl(DIR_RIGHT);
        world->tick();
        EXPECT_EQ(player->getCurrentHp(), 2) << code;
        // The hit comes in the first tick, when the player has barely left (2, 1). It is put back
        // on that centre and not on the cell it was walking into.
        EXPECT_EQ(player->getPosition(), centre(2, 1)) << code;
    }
}

// Walking into a cell an enemy is leaving hurts only with the enemy beside
// it, across the way the player goes.
TEST_F(PlayerTest, ACellAnEnemyIsLeavingHurtsOnlyWithTheEnemyBesideIt)
{
    struct Case {
        const char* what;
        Rows rows;
        int dir;
        bool hurt;
    };
    // The player always heads for (2, 2), marked e, while E shows where the enemy went. Walking
    // right, an enemy at (3, 2) is straight ahead and harmless, but one at (2, 1) or (2, 3) hurts.
    // Walking down it is the other way round: (3, 2) hurts and (2, 3) does not.
    const Case cases[] = {
        {"enemy gone sideways", {"######", "#....#", "#@eE.#", "#....#", "######"}, DIR_RIGHT, false},
        {"enemy gone up", {"######", "#.E..#", "#@e..#", "#....#", "######"}, DIR_RIGHT, true},
        {"enemy gone down", {"######", "#....#", "#@e..#", "#.E..#", "######"}, DIR_RIGHT, true},
        {"walking down, enemy gone sideways", {"######", "#.@..#", "#.eE.#", "#....#", "######"}, DIR_DOWN, true},
        {"walking down, enemy gone down", {"######", "#.@..#", "#.e..#", "#.E..#", "######"}, DIR_DOWN, false},
    };
    for (const Case& c : cases) {
        play(c.rows);
        player->executeControl(c.dir);
        world->tick();
        // The hurt player's blast covers (2, 2) as well, so that cell burns instead of being
        // taken.
        EXPECT_EQ(player->getCurrentHp(), c.hurt ? 2 : 3) << c.what;
        // Unhurt, it has taken the cell.
        EXPECT_EQ(world->code(2, 2), c.hurt ? TILE_FIRE : TILE_PLAYER) << c.what;
    }
}

TEST_F(PlayerTest, SnowflakeFreezesEveryCharacterInTheLists)
{
    play({"#####",
          "#@..#",
          "#####"});
    auto hammer = eng::RefPtr<DataObject>(TestObject::create(AnimationKey::HAMMER_KEY));
    auto stone = eng::RefPtr<DataObject>(Stone::create());
    world->checkGrid = false;  // the stone is listed but stands on no cell
    // Appending only lists the objects, without giving them a place on the map. The freeze must
    // find the hammer through the list alone.
    world->scene->appendObject(hammer.get());
    world->scene->appendObject(stone.get());
    place(BaseItem::createWithKey(ObjectKey::SNOW_FLAKE_KEY, TILE_SNOW_FLAKE), 2, 1);
    player->executeControl(DIR_RIGHT);
    world->tick();
    EXPECT_TRUE(hammer->isEffected(EFFECT_FREEZE));
    EXPECT_FALSE(stone->isEffected(EFFECT_FREEZE));
    // The player's key is of type CHAR too, so taking the snowflake must not freeze the one who
    // took it.
    EXPECT_FALSE(player->isEffected(EFFECT_FREEZE));
}

} // namespace
