/*
 * Drives a World by direct calls, by counted seconds and by ticks under a scripted stick, then
 * checks its own state against what it told its view. The view keeps events as lines of text in
 * order, and clock, fuel and score as latest values. Tests that need a real level read its goal
 * from the level data, call setLevel, then build, and resume before time or ticks count. The view
 * is made before the world and outlives it, since the world reports to it by reference.
 */
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "src/objects/AnimationManager.h"
#include "src/objects/BaseItem.h"
#include "src/objects/Player.h"
#include "src/objects/Stone.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"
#include "src/world/World.h"
#include "src/world/WorldView.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <rapidjson/document.h>
#include <sstream>
#include <string>
#include <vector>

// The world alone, with the shipped assets and a view that draws nothing:
// this program links no interface, no screen framework, no replay and no
// runner.
namespace {

// A view that draws nothing and writes down what it was told.
class StubView : public WorldView {
public:
    void objectPlaced(DataObject& object, int z) override
    {
        // Code and z go into one line, so a test can compare the exact order and depth of what was
        // shown.
        told.push_back("placed " + std::to_string(object.getKey().getObjectCode()) + " " + std::to_string(z));
    }
    void objectVanishing(DataObject& object) override
    {
        told.push_back("vanishing " + std::to_string(object.getKey().getObjectCode()));
    }
    void shakeScreen() override { told.push_back("shake"); }
    void lost() override { told.push_back("lost"); }
    void won() override { told.push_back("won"); }
    void timeChanged(int seconds) override
    {
        lastSeconds = seconds;
        // The count shows whether the clock has stopped, which the last value alone could not tell
        // from a repeated report.
        ++secondsShown;
    }
    void fuelChanged(float fuel) override { lastFuel = fuel; }
    void diamondsLeftChanged(int diamonds) override { told.push_back("diamonds " + std::to_string(diamonds)); }
    void enemiesLeftChanged(int enemies) override { told.push_back("enemies " + std::to_string(enemies)); }
    void livesChanged(int lives) override { told.push_back("lives " + std::to_string(lives)); }
    void scoreChanged(int score) override { lastScore = score; }
    void stockChanged() override { told.push_back("stock"); }
    void controlsOff() override { told.push_back("controls off"); }

    // Whole lines are compared, so "diamonds 0" does not also count "diamonds 10".
    size_t count(const std::string& line) const { return size_t(std::count(told.begin(), told.end(), line)); }

    std::vector<std::string> told;
    int lastSeconds = 0;
    int secondsShown = 0;
    // Starts below zero, so that a report of 0 can be told from no report at all.
    float lastFuel = -1.f;
    int lastScore = -1;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        // Set before the AnimationManager is asked for, so that nothing it may load is looked up
        // elsewhere.
        files->setAssetRoot(QUARVO_ASSET_ROOT);
        files->setSearchPaths({"res"});
        AnimationManager::getInstance();
    }
};

TEST_F(WorldTest, TellsItsViewOfTheEndsAndOfEachShakeOnce)
{
    StubView view;
    World world(view);
    EXPECT_EQ(World::current(), &world);

    world.setGameOver();
    world.setGameOver();  // a second last hit in the same tick
    EXPECT_TRUE(world.isGameOver());
    EXPECT_EQ(view.count("lost"), 1u);

    world.shake();
    world.shake();  // while it runs
    EXPECT_TRUE(world.isShaking());
    EXPECT_EQ(view.count("shake"), 1u);
    // Until this call the world takes the shake as still running and reports no further one.
    world.shakeOver();
    world.shake();
    EXPECT_EQ(view.count("shake"), 2u);

    // The world was lost above and is still won here: the earlier loss does not hold back the win
    // or its report.
    world.setGameWin();
    EXPECT_TRUE(world.isGameWon());
    EXPECT_EQ(view.count("won"), 1u);
}

TEST_F(WorldTest, ObjectsMadeDuringPlayAreShownAndListedByTheirCode)
{
    StubView view;
    World world(view);
    const eng::RefPtr<Stone> stone = Stone::create();
    const eng::RefPtr<BaseItem> gold = BaseItem::createWithKey(ObjectKey::GOLD_KEY, TILE_GOLD);
    world.addObject(stone.get(), 0);
    world.addObject(gold.get(), 999);
    // Adds a second stone to the list but no line to the view's log, which is compared as a whole
    // below.
    world.appendObject(Stone::create().get());  // listed, not shown

    const std::string stoneCode = std::to_string(ObjectKey::STONE_KEY.getObjectCode());
    const std::string goldCode = std::to_string(ObjectKey::GOLD_KEY.getObjectCode());
    EXPECT_EQ(view.told, (std::vector<std::string>{"placed " + stoneCode + " 0", "placed " + goldCode + " 999"}));
    ASSERT_EQ(world.getObjectList(ObjectKey::STONE_KEY.getObjectCode()).size(), 2u);
    EXPECT_EQ(world.getObjectList(ObjectKey::STONE_KEY.getObjectCode())[0], stone);
    ASSERT_EQ(world.getObjectList(ObjectKey::GOLD_KEY.getObjectCode()).size(), 1u);
}

TEST_F(WorldTest, OneExplosionSoundStartsEveryThreeTicks)
{
    StubView view;
    World world(view);
    world.resume();
    std::vector<unsigned> startedAt;
    for (int tick = 0; tick < 10; ++tick) {
        // The second call in a tick has to be refused too, or 0 would appear twice in the list.
        // After the start at 0, ticks 1 and 2 stay silent and 3 starts the next.
        for (int blast = 0; blast < 2; ++blast)  // two explosions set up in each tick
            if (world.startExplosionSound()) startedAt.push_back(world.getCurrentMainLoop());
        world.tick();
    }
    EXPECT_EQ(startedAt, (std::vector<unsigned>{0, 3, 6, 9}));
}

TEST_F(WorldTest, TheLatestWorldIsCurrentAndNoneOnceItIsGone)
{
    StubView view;
    // On the heap, so that it can be ended by hand while the test goes on.
    auto first = std::make_unique<World>(view);
    {
        World second(view);
        EXPECT_EQ(World::current(), &second);
        // Gives the place back to the older world, so that the newer one ends while it is not
        // current.
        first->makeCurrent();
        EXPECT_EQ(World::current(), first.get());
    }
    // A world that goes while another is current leaves it current.
    EXPECT_EQ(World::current(), first.get());
    first.reset();
    EXPECT_EQ(World::current(), nullptr);
}

// The stick lines of a runner script ("<frame> stick <direction>").
std::map<unsigned, int> stickScript(const std::string& path)
{
    static const std::map<std::string, int> directions{
        {"none", DIR_NONE}, {"up", DIR_UP}, {"left", DIR_LEFT}, {"down", DIR_DOWN}, {"right", DIR_RIGHT}};
    std::map<unsigned, int> sticks;
    // A file that can't be opened gives an empty map, which the caller has to check for.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // Cuts off a comment; without a '#' the find gives npos and the whole line is kept.
        std::istringstream fields(line.substr(0, line.find('#')));
        unsigned frame = 0;
        std::string what, direction;
        // Blank lines and lines that held only a comment have no three fields and are passed over.
        if (!(fields >> frame >> what >> direction)) continue;
        EXPECT_EQ(what, "stick") << path << ": " << line;
        // A later line for the same frame replaces the earlier one, and an unknown direction
        // throws.
        sticks[frame] = directions.at(direction);
    }
    return sticks;
}

// The goal and stock of a shipped level, from its land's level data file.
MapData levelGoal(int land, int level)
{
    const std::string path = "Maps/map_data_" + std::to_string(land) + ".json";
    const std::optional<std::string> text = eng::FileUtils::getInstance()->getContents(path);
    MapData goal;
    if (!text) {
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // and a default goal goes back.
        ADD_FAILURE() << path << ": can't be read";
        return goal;
    }
    rapidjson::Document doc;
    doc.Parse(text->c_str());
    const std::string member = "map" + std::to_string(level);
    // The object check comes first, as a member can be looked up in an object only; text that does
    // not parse is caught here too.
    if (!doc.IsObject() || !doc.HasMember(member.c_str())) {
        ADD_FAILURE() << path << ": no " << member;
        return goal;
    }
    // Each key must be there as a whole number: RapidJSON asserts on a missing member or another
    // type instead of reporting it.
    for (const char* key : MAP_DATA_KEYS) setMapDataValue(goal, key, doc[member.c_str()][key].GetInt());
    return goal;
}

// Land 1, level 1, built by the world alone with `view`.
void buildFirstLevel(World& world)
{
    world.setLevel(1, 1, levelGoal(1, 1), MapData{}, 0u);
    const eng::RefPtr<eng::Node> decorations = eng::Node::create();
    ASSERT_TRUE(world.build(TileMap::mapPath(1, 1), decorations.get()));
    ASSERT_TRUE(world.getPlayer());
}

TEST_F(WorldTest, TheClockRunningOutLosesTheLevelWhateverTheLivesLeft)
{
    StubView view;
    World world(view);
    buildFirstLevel(world);
    Player* player = world.getPlayer();
    const int allowance = player->getTimeAllowance();
    ASSERT_GT(allowance, 0);
    EXPECT_EQ(world.getLevelClock().getSeconds(), allowance);

    world.countTime(1.f);  // the clock stands still until play runs
    EXPECT_EQ(world.getLevelClock().getSeconds(), allowance);
    world.resume();
    // Shows that the loss by time does not go through the rule that spares a player who was just
    // hit.
    player->setInvulnerable(true);  // just hit: a hit now would cost nothing
    // One round more than the allowance: second 0 is still play, and the level is lost as the
    // clock goes below it. An allowance of 3 would report 2, 1, 0 and -1, four reports with the
    // loss at the last.
    for (int second = 0; second <= allowance; ++second) {
        EXPECT_FALSE(world.isGameOver()) << second;
        world.countTime(1.f);
    }
    EXPECT_TRUE(world.getLevelClock().isUp());
    EXPECT_TRUE(world.isGameOver());
    EXPECT_EQ(player->getCurrentHp(), 0);
    EXPECT_EQ(view.count("lost"), 1u);
    EXPECT_EQ(view.secondsShown, allowance + 1);
    EXPECT_EQ(view.lastSeconds, -1);
    world.countTime(1.f);  // stopped by itself
    EXPECT_EQ(view.secondsShown, allowance + 1);
}

TEST_F(WorldTest, AWonLevelsResultComesFromTheWorldAndItsScoreTakesTheBonus)
{
    StubView view;
    World world(view);
    buildFirstLevel(world);
    Player* player = world.getPlayer();
    world.resume();
    for (int second = 0; second < 20; ++second) world.countTime(1.f);
    // The fraction tells cutting off from rounding, which would give 38.
    player->setFuel(37.9f);
    player->setScore(500);
    // Winning stops the clock, so the time left is fixed before the result is settled.
    world.setGameWin();
    EXPECT_FALSE(world.getLevelClock().isRunning());

    // The result is the world's own object, not a copy, as the address check below shows.
    const LevelResult& result = world.settleWin();
    EXPECT_EQ(&result, &world.getLevelResult());
    EXPECT_EQ(result.timeLeft, player->getTimeAllowance() - 20);
    EXPECT_EQ(result.fuelLeft, 37);  // whole units, as the gauge shows them
    EXPECT_EQ(result.scoreBefore, 500);
    // Measured against the result's own bonus, so this test holds when the size of the bonus is
    // changed.
    EXPECT_EQ(result.score, 500 + result.bonus());
    EXPECT_EQ(player->getScore(), result.score);
    EXPECT_EQ(player->getTimeLeft(), result.timeLeft);
    EXPECT_EQ(view.lastScore, result.score);
}

// A shipped level built and played by the world alone, with a view that
// draws nothing: its committed solution (the stick alone) goes through the
// door.
TEST_F(WorldTest, PlaysAShippedLevelToItsDoorWithAViewThatDrawsNothing)
{
    const std::map<unsigned, int> sticks = stickScript(std::string(QUARVO_SOURCE_DIR) +
                                                       "/tests/fixtures/scripts/land1_level1_win.txt");
    ASSERT_FALSE(sticks.empty());

    StubView view;
    World world(view);
    world.setLevel(1, 1, levelGoal(1, 1), MapData{}, 0u);
    const eng::RefPtr<eng::Node> decorations = eng::Node::create();
    ASSERT_TRUE(world.build(TileMap::mapPath(1, 1), decorations.get()));
    // Kept straight after the build and put back just before play, so that random numbers drawn in
    // between can't shift a run whose tick, score and fuel are checked exactly.
    world.keepBuiltRandom();
    Player* player = world.getPlayer();
    ASSERT_TRUE(player);
    const int diamonds = player->getDiamondsLeft();
    ASSERT_GT(diamonds, 0);

    world.restoreBuiltRandom();
    world.resume();
    int stick = DIR_NONE;
    // The limit leaves 49 frames beyond the expected win, so a run that misses the door ends and
    // fails below instead of going on forever.
    for (unsigned frame = 0; frame < 1240 && !world.isGameWon(); ++frame) {
        // A direction holds until the next line. With "10 stick up" and "25 stick none" the player
        // is steered in frames 10 to 24, each time before the tick that uses it.
        if (auto it = sticks.find(frame); it != sticks.end()) stick = it->second;
        if (stick != DIR_NONE) world.steerPlayer(stick);
        world.tick();
    }
    // As on the game screen: through the door in the 1191st tick, with the
    // same score and fuel.
    EXPECT_TRUE(world.isGameWon());
    // The counter starts at 0 and goes up with each tick, so the winning tick is the one run for
    // frame 1190.
    EXPECT_EQ(world.getCurrentMainLoop(), 1191u);
    EXPECT_EQ(player->getScore(), 380);
    EXPECT_NEAR(player->getFuel(), 91.4798f, 1e-3f);
    EXPECT_FALSE(world.isGameOver());
    EXPECT_TRUE(world.isDoorOpened());
    EXPECT_EQ(player->getDiamondsCollected(), diamonds);
    EXPECT_EQ(player->getDiamondsLeft(), 0);
    EXPECT_EQ(view.count("won"), 1u);
    EXPECT_EQ(view.count("diamonds 0"), 1u);
    // The door was shown exactly once, at depth 0, over the build and the play together.
    EXPECT_EQ(view.count("placed " + std::to_string(ObjectKey::NEXT_STAGE_DOOR_KEY.getObjectCode()) + " 0"), 1u);
    EXPECT_FLOAT_EQ(view.lastFuel, player->getFuel());
    EXPECT_EQ(view.lastScore, player->getScore());
    EXPECT_EQ(view.count("lost"), 0u);
}

} // namespace
