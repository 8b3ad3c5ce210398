/*
 * Plays a level from a map file in a headless run and checks how it follows the file. The fixture
 * writes a small playable map, launches the app on it and steps frames; tests then save edits and
 * wait for the next poll. A playable save brings in a new scene, a faulty one leaves the old scene
 * running with a message. Restarting, leaving and a map refused at the start are covered as well.
 */
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/MapFileSupport.h"

#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "src/app/AppDelegate.h"
#include "src/app/MapPlay.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The smallest edit starts from here: each call builds a new map, so changes made for one save
// don't carry over to the next.
MapText editedLevel()
{
    MapText map(8, 6);
    map.code(5, 3, TILE_DIAMOND).property("land", "1").property("diamond", "1").property("time", "120");
    return map.property("fuel", "50");
}

// Saves the file as an editor would, its modification time a second later.
void save(const std::string& path, const MapText& map)
{
    // The old time is read before writing, so the file must already exist. Adding a second to it
    // gives every save a newer time, even when two saves fall within one tick of the file clock.
    const auto before = std::filesystem::last_write_time(path);
    std::ofstream(path, std::ios::trunc) << map.tmx();
    std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
}

int codeAt(int column, int row)
{
    // Asks the scene playing now, so after a restart it reads the new level.
    return MainGameScene::_instance->getTileMap()->getIdTile(eng::Vec2(float(column), float(row)));
}

// The text of the first label below `node` that holds `part`; "" for none.
std::string labelWith(eng::Node* node, const std::string& part)
{
    for (const eng::RefPtr<eng::Node>& child : node->getChildren()) {
        // A child's own text is tried before its descendants, and the whole text is returned, not
        // just `part`.
        if (auto* label = dynamic_cast<eng::Label*>(child.get()); label && label->getString().find(part) != std::string::npos)
            return label->getString();
        if (std::string text = labelWith(child.get(), part); !text.empty()) return text;
    }
    return "";
}

class MapPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useFixtureAnimations();
        options.assetRoot = QUARVO_ASSET_ROOT;
        options.mapFile = path;
    }
    // The game started on the map, after its first frame; the level played.
    MainGameScene* launch()
    {
        app = std::make_unique<AppDelegate>(options);
        if (!runner.launch(*app)) return nullptr;
        runner.step();
        return MainGameScene::_instance;
    }

    // Written anew for each test, as each gets its own fixture object. The app is declared after
    // the runner and so is destroyed before it.
    const std::string path = writeMapFile("edited.tmx", editedLevel().tmx());
    GameOptions options;
    eng::HeadlessRunner runner;
    std::unique_ptr<AppDelegate> app;
};

TEST_F(MapPlayTest, SavingTheFileRestartsTheLevelFromItAndABrokenSaveKeepsTheOldOnePlaying)
{
    MainGameScene* first = launch();
    ASSERT_TRUE(first);
    // A level played from a file has number 0, although the map names land 1.
    EXPECT_EQ(first->getLevelMap(), 0);
    EXPECT_EQ(codeAt(5, 3), TILE_DIAMOND);
    // Nothing changed: the same level plays on.
    runner.step(2 * MapPlay::POLL_FRAMES);
    EXPECT_EQ(MainGameScene::_instance, first);

    save(path, editedLevel().code(5, 3, TILE_STONE));
    // One frame more than the poll interval, so a poll falls within the steps wherever the count
    // stood.
    runner.step(MapPlay::POLL_FRAMES + 1);
    MainGameScene* second = MainGameScene::_instance;
    EXPECT_NE(second, first);
    EXPECT_EQ(codeAt(5, 3), TILE_STONE);
    EXPECT_FALSE(second->isPaused());

    // A save the game can't play: the level as it was plays on, and says why.
    save(path, editedLevel().code(5, 3, TILE_STONE).code(1, 1, TILE_DIAMOND));
    runner.step(MapPlay::POLL_FRAMES + 1);
    EXPECT_EQ(MainGameScene::_instance, second);
    EXPECT_EQ(codeAt(5, 3), TILE_STONE);
    // The message names the file, the cell and the fault, and is looked for in the scene that was
    // kept.
    const std::string shown = labelWith(second, path + ": column 1, row 1: an object (code 5) lies on the player's start");
    EXPECT_FALSE(shown.empty());
    // It is not tried again until the file changes once more.
    runner.step(2 * MapPlay::POLL_FRAMES);
    EXPECT_EQ(MainGameScene::_instance, second);

    // This map still has the diamond at column 5, row 3, and adds one at column 4.
    save(path, editedLevel().code(4, 3, TILE_DIAMOND));
    runner.step(MapPlay::POLL_FRAMES + 1);
    EXPECT_NE(MainGameScene::_instance, second);
    EXPECT_EQ(codeAt(4, 3), TILE_DIAMOND);
}

TEST_F(MapPlayTest, RestartBuildsTheMapAgainAndLeavingEndsTheProgram)
{
    MainGameScene* first = launch();
    ASSERT_TRUE(first && first->restartsByItself());
    first->restartLevel();
    // The new scene is looked for only after a frame has run.
    runner.step();
    EXPECT_NE(MainGameScene::_instance, first);
    EXPECT_FALSE(eng::Director::getInstance()->isEnding());
    MainGameScene::_instance->leaveLevel();
    EXPECT_TRUE(eng::Director::getInstance()->isEnding());
}

TEST_F(MapPlayTest, AMapThatCantBePlayedEndsTheStartWithOneLine)
{
    // The file is replaced before launch(), which is when the map gets read; SetUp only stored its
    // path.
    save(path, editedLevel().withoutProperty("land"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(launch());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(path + ": no map property \"land\""), std::string::npos) << log;
}

} // namespace
