/*
 * Checks how DataManager reads, mends and stores three kinds of data: the settings file, the star
 * record and the level files. The fixture first points the shared FileUtils at a temporary folder
 * and the test assets, and hands NativeUtils a recording service; a DataManager must be built
 * after that, because its constructor already reads and may write setting.json. Star records go
 * through NativeUtils under "userData", and the calls sent are compared as one joined string. JSON
 * is compared as exact text, so member order and spacing count as part of the expected result.
 */
#include "tests/game/support/DataTestSupport.h"

#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace {

const std::string kDefaultSettings =
    R"({"sound":100,"music":100,"difficult":1,"control":true,"max_level":1,"current_level":1})";

// Each test gets an empty writable folder, the fixture assets and recording services.
class DataManagerTest : public ::testing::Test {
protected:
    // FileUtils is shared by the whole process, so the asset root and search paths are saved
    // before being replaced and put back in TearDown.
    void SetUp() override
    {
        auto* files = eng::FileUtils::getInstance();
        savedRoot_ = files->getAssetRoot();
        savedSearch_ = files->getSearchPaths();
        files->setWritablePath(folder.path());
        files->setAssetRoot(QUARVO_FIXTURES "/data");
        files->setSearchPaths({"res"});
        auto owned = std::make_unique<RecordingServices>();
        // Ownership passes to NativeUtils with the move below, so the raw pointer has to be taken
        // first. Tests may use it until TearDown replaces the services.
        services = owned.get();
        NativeUtils::setServices(std::move(owned));
    }
    void TearDown() override
    {
        NativeUtils::setServices(nullptr);
        eng::FileUtils::getInstance()->setWritablePath(""); // back to the user's data folder
        eng::FileUtils::getInstance()->setAssetRoot(savedRoot_);
        eng::FileUtils::getInstance()->setSearchPaths(savedSearch_);
    }

    // A file that can't be read gives a marker text, so a comparison fails with a clear message.
    std::string settingsText() const { return readText(folder.file("setting.json")).value_or("<missing>"); }
    // A manager whose star record was read from `stored`, with the calls of the read forgotten.
    std::unique_ptr<DataManager> managerWithRecord(const std::string& stored)
    {
        // The qualified call stores the record without passing through the recording override.
        // What loadStar sends afterwards stays in services->calls, where tests can check it.
        services->LocalServices::updateData("userData", stored);
        auto manager = std::make_unique<DataManager>();
        manager->loadStar();
        return manager;
    }

    TempFolder folder;
    RecordingServices* services = nullptr;

private:
    std::string savedRoot_;
    std::vector<std::string> savedSearch_;
};

// The two calls expected from an updateStar, in order: the total is stored under "scores", then
// submitted to the leaderboard. They are joined by a bar in the same way as joined() does it.
std::string scoreCalls(int total)
{
    return "updateData scores " + std::to_string(total) + "|submitScore " + DataManager::leaderboardId + " " +
           std::to_string(total);
}

std::string joined(const std::vector<std::string>& calls)
{
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : "|") + c;
    return out;
}

// --- settings ---------------------------------------------------------------

TEST_F(DataManagerTest, FirstRunWritesTheExactDefaultSettings)
{
    // Construction alone writes the file; no save is requested.
    DataManager manager;
    EXPECT_EQ(settingsText(), kDefaultSettings);
    EXPECT_EQ(manager.getSettingInt("sound"), 100);
    EXPECT_EQ(manager.getSettingInt("music"), 100);
    EXPECT_TRUE(manager.getSettingBool("control"));
}

TEST_F(DataManagerTest, SavedSettingsKeepUnreadMembersAndSurviveRestart)
{
    writeText(folder.file("setting.json"),
              R"({"sound":10,"music":20,"difficult":7,"control":false,"max_level":4,"current_level":2,"extra":"x"})");
    {
        // The inner scope ends this manager before the next is built, so the values checked at the
        // end can come only from the file.
        DataManager manager;
        EXPECT_EQ(manager.getSettingInt("music"), 20);
        EXPECT_FALSE(manager.getSettingBool("control"));
        manager.setSettingInt("sound", 55);
        manager.setSettingBool("control", true);
        manager.saveGameSetting();
    }
    EXPECT_EQ(settingsText(),
              R"({"sound":55,"music":20,"difficult":7,"control":true,"max_level":4,"current_level":2,"extra":"x"})");
    DataManager again;
    EXPECT_EQ(again.getSettingInt("sound"), 55);
    EXPECT_TRUE(again.getSettingBool("control"));
}

TEST_F(DataManagerTest, UnreadableSettingsAreKeptAsideAndLaterSavesLand)
{
    // The last text is built with an explicit length of 13, since a string made from the literal
    // alone would stop at the embedded zero byte. The run of 100000 open brackets checks that deep
    // nesting is refused without exhausting the stack.
    const std::vector<std::string> broken = {
        "",
        R"({"sound":10,"mus)",
        "[1,2]",
        "null",
        R"({"sound":10}garbage)",
        R"({"sound":1e400})",
        // Read as infinity, which the settings were once written back with as nothing.
        R"({"sound":10,"x":909900e00305})",
        R"({"sound":10,"deep":)" + std::string(100000, '['),
        std::string("{\"sound\":10\0}", 13),
    };
    for (const auto& text : broken) {
        SCOPED_TRACE(text.substr(0, 40));
        // With a copy left from the previous round, the next one would get the name
        // setting.json.bad.1 and the check below would read the old text.
        std::filesystem::remove(folder.file("setting.json.bad"));
        writeText(folder.file("setting.json"), text);
        {
            DataManager manager;
            EXPECT_EQ(readText(folder.file("setting.json.bad")), text);
            EXPECT_EQ(settingsText(), kDefaultSettings);
            EXPECT_EQ(manager.getSettingInt("sound"), 100);
            manager.setSettingInt("sound", 30);
            manager.saveGameSetting();
        }
        EXPECT_EQ(DataManager().getSettingInt("sound"), 30);
    }
}

TEST_F(DataManagerTest, AnEarlierBadCopyIsNotOverwritten)
{
    writeText(folder.file("setting.json"), "first");
    // A temporary is enough, as the constructor does the setting aside. It also leaves default
    // settings behind, which the second bad text then replaces.
    DataManager{};
    writeText(folder.file("setting.json"), "second");
    DataManager{};
    EXPECT_EQ(readText(folder.file("setting.json.bad")), "first");
    EXPECT_EQ(readText(folder.file("setting.json.bad.1")), "second");
}

TEST_F(DataManagerTest, SettingsOfAnotherTypeAreMendedInPlaceAndWrittenSoOnSave)
{
    // This parses as a proper object, so no .bad copy is made; single members are mended in memory
    // instead. 99999999999 does not fit an int and counts as a wrong type. On save, "difficult" is
    // written as 1 although the test never reads it, while the missing level members are not
    // added.
    const std::string stored = R"({"sound":"loud","music":99999999999,"control":"yes","difficult":[1]})";
    writeText(folder.file("setting.json"), stored);
    testing::internal::CaptureStderr();
    DataManager manager;
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(folder.file("setting.json.bad")));
    EXPECT_EQ(settingsText(), stored);  // left alone until the next save
    EXPECT_EQ(manager.getSettingInt("sound"), 100);
    EXPECT_EQ(manager.getSettingInt("music"), 100);
    EXPECT_EQ(manager.getSettingInt("max_level"), 0);  // absent stays absent
    EXPECT_TRUE(manager.getSettingBool("control"));
    manager.setSettingInt("sound", 40);
    manager.setSettingBool("control", false);
    manager.saveGameSetting();
    EXPECT_EQ(settingsText(), R"({"sound":40,"music":100,"control":false,"difficult":1})");
}

// --- star record -------------------------------------------------------------

TEST_F(DataManagerTest, MissingStarRecordStartsNewAndIsStored)
{
    // None of these holds a star count, so a new record is begun and sent at once. A level without
    // an entry reads as -1, which keeps it apart from a level stored with 0 stars.
    for (const std::string stored : {"", "{}", "abc"}) {
        SCOPED_TRACE(stored);
        auto manager = managerWithRecord(stored);
        EXPECT_EQ(joined(services->calls), R"(updateData userData {"level_0_0":0})");
        EXPECT_EQ(manager->getStar(1, 1), -1);
        EXPECT_EQ(manager->getStar(0, 0), 0);
        EXPECT_EQ(manager->getTotalStars(), 0);
        services->calls.clear();
    }
}

TEST_F(DataManagerTest, CleanStarRecordIsReadAndNotSentBack)
{
    // Keys hold the level first and the land second, the reverse of the getStar arguments. The
    // total is 0 + 3 + 2 + 5 = 10.
    auto manager = managerWithRecord(R"({"level_0_0":0,"level_1_1":3,"level_2_1":2,"bonus":5})");
    EXPECT_TRUE(services->calls.empty());
    EXPECT_EQ(manager->getStar(1, 1), 3);
    EXPECT_EQ(manager->getStar(1, 2), 2); // level 2 of land 1
    EXPECT_EQ(manager->getStar(2, 1), -1);
    EXPECT_EQ(manager->getTotalStars(), 10); // every member counts
}

TEST_F(DataManagerTest, UpdateStarKeepsTheBestAndAlwaysSendsTheTotal)
{
    struct Step {
        int land, level, stars;
        std::string storedRecord; // empty: "userData" must not be sent
        int star, total;
    };
    // The steps share one manager, so each builds on those before. Land 2, level 3 first gets 2
    // stars; a later 1 changes nothing, and the record is not resent. Raising it to 3 moves the
    // total from 3 to 4, by the difference alone, and puts the member last in the record. A first
    // result of 0 is still stored, though the total stays 4.
    const Step steps[] = {
        {2, 3, 2, R"({"level_0_0":0,"level_3_2":2})", 2, 2},
        {2, 3, 1, "", 2, 2},
        {1, 1, 1, R"({"level_0_0":0,"level_3_2":2,"level_1_1":1})", 1, 3},
        {2, 3, 3, R"({"level_0_0":0,"level_1_1":1,"level_3_2":3})", 3, 4},
        {2, 3, 3, "", 3, 4},
        {1, 2, 0, R"({"level_0_0":0,"level_1_1":1,"level_3_2":3,"level_2_1":0})", 0, 4},
    };
    auto manager = managerWithRecord("");
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "updateStar(" << s.land << ", " << s.level << ", " << s.stars << ")");
        // Drops the calls made by loadStar or by the previous step, so the comparison sees this
        // update alone.
        services->calls.clear();
        manager->updateStar(s.land, s.level, s.stars);
        std::string expected = s.storedRecord.empty() ? "" : "updateData userData " + s.storedRecord + "|";
        EXPECT_EQ(joined(services->calls), expected + scoreCalls(s.total));
        EXPECT_EQ(manager->getStar(s.land, s.level), s.star);
        EXPECT_EQ(manager->getTotalStars(), s.total);
    }
    // The recording services keep the values as well as the calls, so the last total sent can be
    // read back.
    EXPECT_EQ(NativeUtils::getDataInt("scores"), 4);
}

TEST_F(DataManagerTest, UnreadableStarRecordKeepsItsStarCountsAndIsStoredBack)
{
    struct Case {
        std::string stored, repaired;
        int total;
    };
    // Whole members before the damage survive, and of those just integers that fit an int: "3",
    // true, 2.0 and null are dropped, as are 99999999999 and -2147483649. The sum stops at
    // INT_MAX, so 2147483647 + 1 does not wrap. For a repeated key the later value wins in the
    // first one's place, giving 3 + 2 = 5. If nothing can be kept, the record starts anew with
    // level_0_0.
    const Case cases[] = {
        {R"({"level_1_1":3,"level_2_1":2,"lev)", R"({"level_1_1":3,"level_2_1":2})", 5},
        {R"({"level_1_1":2}xyz)", R"({"level_1_1":2})", 2},
        {R"({"level_1_1":"3","level_2_1":2,"level_3_1":true,"level_4_1":2.0,"level_5_1":[1],"level_6_1":{"a":1},"level_7_1":null})",
         R"({"level_2_1":2})", 2},
        {R"({"level_1_1":99999999999,"level_2_1":2147483647,"level_3_1":1,"level_4_1":-2147483649})",
         R"({"level_2_1":2147483647,"level_3_1":1})", INT_MAX},
        {R"({"level_1_1":1,"level_2_1":2,"level_1_1":3})", R"({"level_1_1":3,"level_2_1":2})", 5},
        {"[1,2,3,4]", R"({"level_0_0":0})", 0},
        {R"("a text")", R"({"level_0_0":0})", 0},
        {"xxxx", R"({"level_0_0":0})", 0},
        {"{\"level_1_1\":" + std::string(100000, '['), R"({"level_0_0":0})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 60));
        services->calls.clear();
        auto manager = managerWithRecord(c.stored);
        // Loading sends the repaired record once and no score.
        EXPECT_EQ(joined(services->calls), "updateData userData " + c.repaired);
        EXPECT_EQ(manager->getTotalStars(), c.total);
        EXPECT_EQ(NativeUtils::getDataString("userData"), c.repaired);
    }
}

TEST_F(DataManagerTest, UpdateAfterRepairMergesWithWhatWasKept)
{
    // The text "2" and the cut-off member are lost in the repair, and the update must not bring
    // them back. The total is 3 + 1 + 2 = 6.
    auto manager = managerWithRecord(R"({"level_1_1":3,"level_2_1":"2","level_3_1":1,"lev)");
    manager->updateStar(1, 4, 2);
    EXPECT_EQ(NativeUtils::getDataString("userData"), R"({"level_1_1":3,"level_3_1":1,"level_4_1":2})");
    EXPECT_EQ(manager->getTotalStars(), 6);
}

TEST_F(DataManagerTest, UpdateBeforeLoadingMergesWithTheStoredRecord)
{
    // loadStar is not called here, so getStar still answers -1. updateStar has to fetch the stored
    // record before merging; sending its own level alone would wipe out the 3 stars of level_1_1.
    services->LocalServices::updateData("userData", R"({"level_0_0":0,"level_1_1":3})");
    DataManager manager;
    EXPECT_EQ(manager.getStar(1, 1), -1);
    manager.updateStar(1, 2, 1);
    EXPECT_EQ(NativeUtils::getDataString("userData"), R"({"level_0_0":0,"level_1_1":3,"level_2_1":1})");
    EXPECT_EQ(manager.getTotalStars(), 4);
}

// --- level data files --------------------------------------------------------

bool sameMapData(const MapData& a, const MapData& b)
{
    // Floats are compared exactly, which works because the expected values are whole numbers. A
    // failure shows the land and level from the trace, not the field that differs.
    return a.diamond == b.diamond && a.fuel == b.fuel && a.enemy == b.enemy && a.time == b.time &&
           a.bomb == b.bomb && a.timebomb == b.timebomb && a.rocket == b.rocket && a.mine == b.mine;
}

TEST_F(DataManagerTest, GoalFileIsConvertedFieldByField)
{
    struct Case {
        int land, level;
        MapData expected;
    };
    // A missing file or level gives a default MapData, not an error. The -4 shows that negative
    // numbers pass through unclamped, unlike the volumes in the settings.
    const Case cases[] = {
        {1, 4, {10, 300.f, 2, 180, 1, 0, 0, 2}},
        {1, 1, {5, 200.f, 0, 120, 0, 0, 0, 0}},
        {1, 2, {}},  // no such level
        {9, 1, {}},  // no such file
        {2, 1, {0, 0.f, 0, 0, 1, 0, 0, -4}}, // members of other types read as 0
        {2, 2, {}},  // level member is no object
        {2, 3, {7, 150.f, 0, 0, 0, 0, 0, 0}}, // members missing
    };
    DataManager manager;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "land " << c.land << " level " << c.level);
        EXPECT_TRUE(sameMapData(manager.getMapDataAtLevel(c.land, c.level), c.expected));
    }
}

TEST_F(DataManagerTest, LevelPositionsKeepTheirIndexWhateverTheirType)
{
    DataManager manager;
    auto land1 = manager.getPositionAtLevel(1);
    ASSERT_EQ(land1.size(), 12u);
    EXPECT_EQ(land1[0], eng::Vec2(100.f, 60.f));
    EXPECT_EQ(land1[11], eng::Vec2(980.f, 555.f));

    auto land2 = manager.getPositionAtLevel(2);
    // Zero entries stay in the list. Dropping the third would move {0, -5} from index 3 to 2 and
    // give later levels the wrong position.
    const std::vector<eng::Vec2> expected = {{10.f, 20.f}, {0.f, 40.f}, {0.f, 0.f}, {0.f, -5.f}, {0.f, 0.f}};
    EXPECT_EQ(land2, expected);

    EXPECT_TRUE(manager.getPositionAtLevel(3).empty()); // "points" is no array
    EXPECT_TRUE(manager.getPositionAtLevel(4).empty()); // cut short
    EXPECT_TRUE(manager.getPositionAtLevel(9).empty()); // no file
}

TEST_F(DataManagerTest, AssetDocumentsAreFreshObjects)
{
    DataManager manager;
    auto goals = manager.loadMapData(1);
    // Stops the test here if the document is no object, since HasMember may be called on objects
    // only.
    ASSERT_TRUE(goals.IsObject());
    EXPECT_TRUE(goals.HasMember("map4"));
    // Even without a file the result is an object, so callers can look up members without checking
    // its type first.
    EXPECT_TRUE(manager.loadLevelPositionData(9).IsObject());
}

} // namespace

namespace {

// A data folder given relative to the working folder, as one made from a
// relative HOME would be, holding settings of its own.
TEST_F(DataManagerTest, SettingsAreReadByTheirPathNotThroughTheAssetLookup)
{
    // The process id keeps test runs sharing a working folder apart.
    const std::string relative = "quarvo-settings-" + std::to_string(::getpid());
    std::filesystem::create_directories(relative);
    writeText(relative + "/setting.json", R"({"sound":40,"music":60,"control":false})");
    eng::FileUtils::getInstance()->setWritablePath(relative);
    DataManager manager;
    // All three values differ from the defaults of 100, 100 and true, so falling back to defaults
    // would be noticed.
    EXPECT_EQ(manager.getSettingInt("sound"), 40);
    EXPECT_EQ(manager.getSettingInt("music"), 60);
    EXPECT_FALSE(manager.getSettingBool("control"));
    // This folder lies outside the fixture's temporary one, so the test removes it itself.
    std::filesystem::remove_all(relative);
}

} // namespace

namespace {

TEST_F(DataManagerTest, WronglyTypedSettingsAreReplacedAndVolumesClampedEachWithALogLine)
{
    struct Case {
        std::string text;
        int sound, music;
        bool control;
        int lines;
    };
    // A wrong type brings the default back, while a number out of range is clamped: "loud" becomes
    // 100 and -50 becomes 0, two log lines. 7.5 is no integer and so becomes 100. The bounds 0 and
    // 100 are accepted without a line; the one line in that case comes from max_level being null.
    const Case cases[] = {
        {R"({"sound":"loud","music":-50,"control":true})", 100, 0, true, 2},
        {R"({"sound":250,"music":7.5,"control":"no"})", 100, 100, true, 3},
        {R"({"sound":0,"music":100,"control":false,"max_level":null})", 0, 100, false, 1},
        {R"({"sound":35,"music":70,"control":false})", 35, 70, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeText(folder.file("setting.json"), c.text);
        // The log lines are written during construction, so capturing must begin before the
        // manager exists.
        testing::internal::CaptureStderr();
        DataManager manager;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(manager.getSettingInt("sound"), c.sound);
        EXPECT_EQ(manager.getSettingInt("music"), c.music);
        EXPECT_EQ(manager.getSettingBool("control"), c.control);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.lines) << log;
    }
}

} // namespace
