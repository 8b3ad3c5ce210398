/*
 * Drives the simulator from command line to report: a test passes arguments to `simulate`, then
 * checks the exit status, the error text and the JSON or hash lines that come back. A few tests
 * call the parsers for map data and scripts directly, and one plays a scripted level in a scene.
 * Expected numbers follow from frame counts: 60 frames make a second of the level clock, and
 * paused frames add no ticks. Scripts and scratch folders go to temporary paths named after the
 * process or made unique, because test processes may run at the same time.
 */
#include "tests/game/support/InterfaceTestSupport.h"
#include "tests/game/support/SimTestSupport.h"
#include "src/combat/BaseBomb.h"
#include "src/sim/ScriptedControl.h"
#include "src/replay/Recording.h"
#include "src/sim/SimOptions.h"
#include "src/sim/SimRunner.h"
#include "src/sim/SimScript.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A parse failure is reported with EXPECT, so the caller carries on with a broken document, and
// the log shows why its later lookups fail. The text is cut at 200 characters since a whole report
// holds the grid and the objects.
rapidjson::Document parse(const std::string& line)
{
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    EXPECT_FALSE(doc.HasParseError()) << line.substr(0, 200);
    return doc;
}

// The path is joined by the compiler from two adjacent literals, so QUARVO_FIXTURES has to be a
// string literal. The map is 10 cells wide and 5 high.
std::string corridor()
{
    return QUARVO_FIXTURES "/maps/corridor.tmx";
}

// A script file, removed again when it goes out of scope. One name per
// process: ctest runs tests of this file side by side.
class ScriptFile {
public:
    // The path depends on the process id alone, so two of these alive at once in one test would
    // share a file, and the first to go would remove it for both.
    explicit ScriptFile(const std::string& text)
        : path_((std::filesystem::temp_directory_path() /
                 ("quarvo_sim_script_" + std::to_string(::getpid()) + ".txt"))
                    .string())
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // run opens the path.
        std::ofstream(path_) << text;
    }
    ~ScriptFile()
    {
        // The overload with an error code doesn't throw when removal fails; an exception leaving a
        // destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would own the same path, and whichever object died first would delete the file under
    // the other.
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(SimOptions, BadCommandLinesAreRefusedWithOneLine)
{
    // The cases go from missing and out-of-range values to options that don't go together (a goal
    // with a shipped level, frames with an inspection, both kinds of trace) and to paths that are
    // absent, empty or a folder. 2147483647 is the largest 32-bit int, where adding one to the
    // level would overflow.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--land", "1"},
        {"--land", "6", "--level", "1"},
        {"--land", "1", "--level", "0"},
        {"--land", "1", "--level", "1", "--frames", "-3"},
        {"--land", "1", "--level", "1", "--trace", "0"},
        {"--land", "1", "--level", "1", "--seed"},
        {"--land", "1", "--level", "1", "--colour", "red"},
        {"--land", "1", "--level", "1", "--goal", "diamond=1"},
        {"--map", corridor(), "--land", "1", "--level", "2"},
        {"--map", corridor(), "--land", "1", "--goal", "diamonds=3"},
        {"--map", corridor(), "--land", "1", "--bought", "bomb=two"},
        {"--inspect-map", corridor(), "--frames", "3"},
        {"--map", corridor(), "--land", "1", "--assets", "/nonexistent/assets"},
        {"--map", "/nonexistent/map.tmx", "--land", "1"},
        {"--map", corridor(), "--land", "1", "--script", "/nonexistent/script.txt"},
        {"--inspect-map", "/nonexistent/map.tmx"},
        {"--land", "1", "--level", "1", "--trace", "x"},
        {"--land", "1", "--level", "1", "--trace-hash", "0"},
        {"--land", "1", "--level", "1", "--trace", "5", "--trace-hash", "5"},
        {"--land", "1", "--level", "999"},
        {"--land", "1", "--level", "2147483647"},
        {"--land", "1", "--level", "1", "--script", QUARVO_FIXTURES},
        {"--land", "1", "--level", "1", "--script", ""},
        {"--map", "", "--land", "1"},
        {"--land", "1", "--level", "1", "--bought", "bomb=-5"},
    };
    for (const auto& args : cases) {
        // The arguments joined again, so that a failure in this loop tells which command line it
        // belongs to.
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        // What the runner says and what the loaders log: one line in all.
        testing::internal::CaptureStderr();
        const SimRun run = simulate(args);
        const std::string logged = run.err + testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_TRUE(run.lines.empty()) << shown;
        // Exactly one newline is wanted: zero means a refusal without a reason, two mean that a
        // loader logged the same trouble besides the runner.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << shown << logged;
    }
}

TEST(SimRunner, AnAssetSetWithoutItsFrameListsEndsWithStatusTwo)
{
    // The level-data fixtures hold a res/ folder but no frame lists. The exit
    // leaves the runner's scratch folder behind, so the runner makes it in a
    // temporary folder that this test removes.
    std::string pattern = (std::filesystem::temp_directory_path() / "quarvo-sim-test-XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X's, which is why the pattern is a
    // mutable string and is used as the path from here on.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const char* tmpdir = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv gave. An empty optional stands
    // for a variable that wasn't set, so the end of the test can tell that from one set to
    // nothing.
    const std::optional<std::string> previous = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    ::setenv("TMPDIR", pattern.c_str(), 1);
    const SimRun run = simulate({"--assets", QUARVO_FIXTURES "/data", "--map", corridor(), "--land", "1"});
    // EXPECT and not ASSERT: an early return here would leave TMPDIR pointing at the test's folder
    // for later tests and skip the removal.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("res/avatar/"), std::string::npos) << run.err;
    if (previous)
        ::setenv("TMPDIR", previous->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    std::filesystem::remove_all(pattern);
}

TEST(SimOptions, GoalAndStockTakeTheLevelDataKeys)
{
    MapData data;
    std::string error;
    ASSERT_TRUE(parseMapData("diamond=8,fuel=100,time=120,mine=2", data, error)) << error;
    EXPECT_EQ(data.diamond, 8);
    EXPECT_EQ(data.fuel, 100.f);
    EXPECT_EQ(data.time, 120);
    EXPECT_EQ(data.mine, 2);
    // Keys the text doesn't name come out as zero.
    EXPECT_EQ(data.enemy, 0);
    EXPECT_EQ(data.bomb, 0);
    // In turn: no text, a key without a sign, a key without a value, a fraction, an unknown key,
    // an empty item between commas, and a negative count.
    for (const char* bad : {"", "diamond", "diamond=", "diamond=1.5", "gold=1", "diamond=1,,bomb=2", "bomb=-1"})
        EXPECT_FALSE(parseMapData(bad, data, error)) << bad;
}

TEST(SimScript, CommandsComeOrderedByFrameAndBadLinesAreNamed)
{
    std::string error;
    // The lines are written with frames 20, 5, 5, 7, 30 and must come back as 5, 5, 7, 20, 30. The
    // two commands of frame 5 keep their written order, stick before pause. Comments and the blank
    // line yield no command.
    auto script = parseSimScript(
        "# warm up\n20 resume\n5 stick right   # hold it\n\n5 pause\n7 skill mine\n30 tap 1036 598.5\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 5u);
    EXPECT_EQ((*script)[0].frame, 5u);
    EXPECT_EQ((*script)[0].kind, SimCommand::Kind::Stick);
    EXPECT_EQ((*script)[0].direction, 4);
    EXPECT_EQ((*script)[1].kind, SimCommand::Kind::Pause);
    EXPECT_EQ((*script)[2].weapon, Weapon::MINE);
    EXPECT_EQ((*script)[3].kind, SimCommand::Kind::Resume);
    EXPECT_EQ((*script)[4].kind, SimCommand::Kind::Tap);
    EXPECT_EQ((*script)[4].point, eng::Vec2(1036.f, 598.5f));

    for (const char* bad : {"x pause", "3 jump", "3 stick", "3 stick sideways", "3 pause now", "3 skill nuke", "3 tap 1",
                            "3 tap a 2", "3 tap 1 2 3"}) {
        EXPECT_FALSE(parseSimScript(std::string("1 pause\n") + bad + "\n", error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(SimRunner, PlaysAMapWithAScriptAndReportsEveryTraceFrames)
{
    const ScriptFile script("0 pause\n10 resume\n");
    const SimRun run = simulate({"--map", corridor(), "--land", "1", "--goal", "diamond=2,time=60", "--frames", "25",
                              "--trace", "10", "--script", script.path(), "--seed", "7"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u);  // frames 10 and 20, then the end at 25
    const rapidjson::Document at10 = parse(run.lines[0]);
    EXPECT_EQ(at10["frame"].GetUint64(), 10u);
    EXPECT_EQ(at10["tick"].GetUint(), 0u);  // paused the whole time
    EXPECT_TRUE(at10["paused"].GetBool());
    const rapidjson::Document end = parse(run.lines[2]);
    EXPECT_EQ(end["frame"].GetUint64(), 25u);
    // 25 frames less the 10 spent paused, from frame 0 until the resume at frame 10.
    EXPECT_EQ(end["tick"].GetUint(), 15u);
    EXPECT_FALSE(end["paused"].GetBool());
    EXPECT_FALSE(end["won"].GetBool());

    const auto& map = end["map"];
    EXPECT_EQ(map["width"].GetInt(), 10);
    EXPECT_EQ(map["height"].GetInt(), 5);
    // The goal's 60 seconds at 3 points each add 180 to the 2200 of the map, 2380 in all.
    EXPECT_EQ(map["totalScoreFull"].GetInt(), 2200 + 3 * 60);  // the player adds the clock's bonus
    // The middle of column 1, row 2 with tiles of 59 units: 1.5 * 59 = 88.5 and 2.5 * 59 = 147.5.
    // Row 2 is the middle of five, so it's the same counted from the top or the bottom.
    EXPECT_EQ(map["playerStart"][0].GetDouble(), 88.5);
    EXPECT_EQ(map["playerStart"][1].GetDouble(), 147.5);
    const auto& grid = end["grid"];
    // The grid is an array of rows, so a cell is read as grid[y][x], the reverse of the x, y order
    // in "cell".
    ASSERT_EQ(grid.Size(), 5u);
    ASSERT_EQ(grid[0].Size(), 10u);
    EXPECT_EQ(grid[0][0].GetInt(), 3);
    EXPECT_EQ(grid[1][1].GetInt(), 1);
    EXPECT_EQ(grid[2][4].GetInt(), 0);
    EXPECT_TRUE(end["objects"].IsArray());
    EXPECT_TRUE(end["sounds"].IsArray());
}

TEST(SimRunner, ReportsTheObjectsOfEveryListInListOrder)
{
    // Without --trace there is just the closing report, hence the single line checked below.
    const SimRun run = simulate({"--map", QUARVO_FIXTURES "/maps/items.tmx", "--land", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    const rapidjson::Document end = parse(run.lines[0]);
    const auto& objects = end["objects"];
    ASSERT_GE(objects.Size(), 2u);
    unsigned previous = 0;
    // The stone's checks sit behind a condition, so without this flag a map that lost its stone
    // would pass unnoticed.
    bool stone = false;
    for (const auto& object : objects.GetArray()) {
        // Equal list numbers are fine, since a list may hold several objects; a smaller one after
        // a larger means the lists were reported out of order.
        EXPECT_GE(object["list"].GetUint(), previous);
        previous = object["list"].GetUint();
        EXPECT_STRNE(object["key"].GetString(), "");
        if (std::string(object["key"].GetString()) == "STONE_KEY") {
            stone = true;
            EXPECT_EQ(object["list"].GetUint(), 6u);
            EXPECT_EQ(object["cell"][0].GetInt(), 5);
            EXPECT_EQ(object["cell"][1].GetInt(), 2);
            EXPECT_STREQ(object["state"].GetString(), "IDLE");
            EXPECT_FALSE(object["destroyed"].GetBool());
        }
    }
    EXPECT_TRUE(stone);
    EXPECT_EQ(std::string(objects[0]["key"].GetString()), "BOMB_DROP_KEY");
}

TEST(SimRunner, TheStickSteersThePlayerEveryFrameWhileHeldAndNotPaused)
{
    // Two cells to the right, then held while paused, which moves nothing.
    const ScriptFile script("0 stick right\n34 pause\n40 resume\n40 stick none\n");
    // The stick is let go in the very frame play resumes; still held, it would carry the player on
    // past column 3 in the 20 frames left.
    const SimRun run = simulate({"--map", corridor(), "--land", "1", "--goal", "fuel=100,time=60", "--frames", "60",
                                 "--script", script.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const rapidjson::Document end = parse(run.lines.back());
    const auto& player = end["player"];
    EXPECT_EQ(player["cell"][0].GetInt(), 3);
    EXPECT_EQ(player["cell"][1].GetInt(), 2);
    EXPECT_STREQ(player["state"].GetString(), "IDLE");
    // Letting go of the stick keeps the last direction: 4 is what "stick right" parses to.
    EXPECT_EQ(player["facing"].GetInt(), 4);
    // Each of the two cells, from column 1 to column 3, costs 0.12 fuel: 100 - 0.24 = 99.76. The
    // tolerance allows for float rounding.
    EXPECT_NEAR(player["fuel"].GetDouble(), 100 - 2 * 0.12, 1e-4);
    EXPECT_EQ(player["lives"].GetInt(), 3);
    EXPECT_EQ(player["timeAllowance"].GetInt(), 60);
    EXPECT_FALSE(player["invulnerable"].GetBool());
    EXPECT_EQ(end["grid"][2][1].GetInt(), 0);
    EXPECT_EQ(end["grid"][2][3].GetInt(), 33);
}

TEST(SimRunner, ATapOnThePauseButtonPausesTheGameUnderThePausePopup)
{
    const ScriptFile script("30 tap 1036 598\n");
    const SimRun run = simulate({"--map", corridor(), "--land", "1", "--goal", "fuel=100,time=60", "--frames", "90",
                                 "--script", script.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const rapidjson::Document end = parse(run.lines.back());
    EXPECT_TRUE(end["paused"].GetBool());
    // The ticks stop where the tap landed; the 60 frames after it add none.
    EXPECT_EQ(end["tick"].GetUint(), 30u);
    EXPECT_FALSE(end["menuBar"]["clockRunning"].GetBool());
    // The sound was played around frame 30 and the one report is made at frame 90, so a report
    // gathers the sounds played before it and not just those of its own frame.
    ASSERT_EQ(end["sounds"].Size(), 1u);
    EXPECT_STREQ(end["sounds"][0]["file"].GetString(), "Sound/Effect/ui_pause.mp3");
}

TEST(SimRunner, SkillCommandsPressTheWeaponButtonsAndTheReportShowsThem)
{
    // Facing right in the corridor: a wall behind, room ahead.
    const ScriptFile script("1 skill mine\n2 skill bomb\n3 skill bomb\n");
    const SimRun run = simulate({"--map", corridor(), "--land", "1", "--goal", "fuel=100,time=60,bomb=1",
                                 "--bought", "mine=2", "--frames", "5", "--script", script.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const rapidjson::Document end = parse(run.lines.back());
    // The bomb lies in column 2, one cell ahead of the player's start in column 1.
    EXPECT_EQ(end["grid"][2][2].GetInt(), 9);
    EXPECT_EQ(end["player"]["bombs"].GetInt(), 0);
    // The mine would go behind the player, where the wall is, so the press is refused and both
    // bought mines remain.
    EXPECT_EQ(end["player"]["mines"].GetInt(), 2);
    const auto& skills = end["skills"];
    EXPECT_STREQ(skills["bomb"]["badge"].GetString(), "0");
    EXPECT_FALSE(skills["bomb"]["enabled"].GetBool());
    EXPECT_STREQ(skills["mine"]["badge"].GetString(), "2");
    EXPECT_TRUE(skills["mine"]["enabled"].GetBool());
    EXPECT_FALSE(skills["rocket"]["enabled"].GetBool());
    // One sound for three presses: the refused mine makes none, and neither does the second bomb
    // press, which finds the stock of one used up.
    ASSERT_EQ(end["sounds"].Size(), 1u);
    EXPECT_STREQ(end["sounds"][0]["file"].GetString(), "Sound/Effect/bomb_1.mp3");

    const auto& bar = end["menuBar"];
    // Five frames are short of a second, so the clock still shows its full 60.
    EXPECT_EQ(bar["time"].GetInt(), 60);
    EXPECT_STREQ(bar["timeText"].GetString(), "01:00");
    EXPECT_STREQ(bar["score"].GetString(), "0");
    EXPECT_STREQ(bar["lives"].GetString(), "3");
    EXPECT_STREQ(bar["diamonds"].GetString(), "0");
    EXPECT_STREQ(bar["enemies"].GetString(), "0");
    EXPECT_EQ(bar["fuel"].GetInt(), 100);
}

// Adds nothing to the fixture; it gives the test a suite name of its own.
class ScriptAfterTheLoss : public RunningLevel {};

// Once the last life is lost the window takes no input: a script's weapons,
// steering, pause and resume do nothing either, and the lost level stays
// paused under its failure popup.
TEST_F(ScriptAfterTheLoss, WeaponsStickPauseAndResumeAreIgnored)
{
    MapData goal;
    goal.fuel = 100.f;
    goal.time = 60;
    // Two of each weapon, so that a press which got through would show as a lower count at the
    // end.
    goal.bomb = goal.timebomb = goal.mine = goal.rocket = 2;
    start({"#########", "#.......#", "#...@...#", "#.......#", "#########"}, goal);
    std::string error;
    std::optional<std::vector<SimCommand>> script =
        parseSimScript("30 skill bomb\n31 skill mine\n32 skill timebomb\n33 skill rocket\n34 stick left\n"
                       "40 pause\n41 resume\n250 resume\n251 skill bomb\n",
                       error);
    ASSERT_TRUE(script) << error;
    // The script is moved into the control, so `script` must not be read after this line.
    scene->addChild(ScriptedControl::create(*scene, std::move(*script)).get());
    player->setCurrentHp(1);
    // Cell 4, 2 is the @ in the map above, so the blast is centred on the player, who has one life
    // left.
    world->explode(4, 2, BaseBomb::NINE_CELLS, AnimationKey::BOOM_BOMB_KEY);
    frames(2);
    ASSERT_TRUE(scene->isGameOver());
    // Runs past frame 251, the script's last command, so that all its commands come due after the
    // loss.
    frames(300);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_EQ(player->getBombCount(), 2);
    EXPECT_EQ(player->getMineCount(), 2);
    EXPECT_EQ(player->getTimeBombCount(), 2);
    EXPECT_EQ(player->getRocketCount(), 2);
    // The direction from before the script; the "stick left" of frame 34 would have turned the
    // player.
    EXPECT_EQ(player->getFacing(), DIR_RIGHT);
    EXPECT_EQ(world->count(ObjectKey::BOMB_DROP_KEY), 0u);
    EXPECT_EQ(world->count(ObjectKey::BOMB_SPIKE_KEY), 0u);
    EXPECT_EQ(world->count(ObjectKey::BOMB_TIME_KEY), 0u);
    EXPECT_EQ(world->count(ObjectKey::BOMB_FIRE_KEY), 0u);
    // Looks for any one of the four letters, not for the sequence, so the drawn map is checked
    // besides the object counts.
    for (const std::string& row : world->rows()) EXPECT_EQ(row.find_first_of("btmF"), std::string::npos) << row;
}

TEST(SimRunner, AShortClockLosesTheLevelASecondAfterZeroWithItsWarnings)
{
    const std::vector<std::string> args = {"--map", corridor(), "--land", "1", "--goal", "fuel=100,time=3",
                                           "--trace", "60"};
    std::vector<std::string> before = args, after = args;
    // The two runs differ by one frame. The clock of 3 seconds reaches zero at frame 180 and the
    // loss comes 60 frames later: frame 239 is still in play, frame 240 is lost.
    before.insert(before.end(), {"--frames", "239"});
    after.insert(after.end(), {"--frames", "240"});
    const SimRun almost = simulate(before);
    ASSERT_EQ(almost.status, 0) << almost.err;
    const rapidjson::Document last = parse(almost.lines.back());
    EXPECT_FALSE(last["gameOver"].GetBool());
    EXPECT_EQ(last["menuBar"]["time"].GetInt(), 0);
    EXPECT_STREQ(last["menuBar"]["timeText"].GetString(), "00:00");

    const SimRun run = simulate(after);
    ASSERT_EQ(run.status, 0) << run.err;
    // Reports at 60, 120, 180 and 240; the closing one falls on a trace frame and isn't written
    // twice.
    ASSERT_EQ(run.lines.size(), 4u);
    int warnings = 0;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const rapidjson::Document line = parse(run.lines[i]);
        // Gives 2, 1, 0 and then -1: the clock's number runs below zero while its text stays at
        // 00:00. The cast keeps the sum signed, as 2 minus an unsigned 3 would wrap.
        EXPECT_EQ(line["menuBar"]["time"].GetInt(), 2 - int(i));
        for (const auto& sound : line["sounds"].GetArray())
            if (std::string(sound["file"].GetString()) == "Sound/Effect/ui_countdown.mp3") ++warnings;
    }
    const rapidjson::Document end = parse(run.lines.back());
    EXPECT_TRUE(end["gameOver"].GetBool());
    EXPECT_STREQ(end["menuBar"]["timeText"].GetString(), "00:00");
    EXPECT_STREQ(end["menuBar"]["lives"].GetString(), "0");
    EXPECT_EQ(warnings, 4);
}

TEST(SimRunner, TheCommittedScriptWinsTheFirstLevel)
{
    const SimRun run = simulate({"--land", "1", "--level", "1", "--frames", "1240", "--script",
                                 QUARVO_FIXTURES "/scripts/land1_level1_win.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    const rapidjson::Document end = parse(run.lines.back());
    EXPECT_TRUE(end["won"].GetBool());
    EXPECT_TRUE(end["paused"].GetBool());
    const auto& player = end["player"];
    EXPECT_EQ(player["diamondsCollected"].GetInt(), 8);
    EXPECT_EQ(player["diamondsLeft"].GetInt(), 0);
    EXPECT_EQ(player["lives"].GetInt(), 3);
    // The bonus lifts the score past 0.8 of the best possible: three stars,
    // stored as the level's record.
    ASSERT_TRUE(end.HasMember("win")) << run.lines.back().substr(0, 200);
    EXPECT_GE(player["score"].GetInt(), 0.8 * end["map"]["totalScoreFull"].GetInt());
    EXPECT_EQ(end["win"]["stars"].GetInt(), 3);
    EXPECT_EQ(end["win"]["record"].GetInt(), 3);
    // The record's key is made of land and level, and its value is the number of stars.
    EXPECT_STREQ(end["win"]["userData"].GetString(), "{\"level_0_0\":0,\"level_1_1\":3}");
}

// Every row of the solution table: a change to the rules that breaks a
// shipped level's committed winning script fails here.
TEST(SimRunner, EveryCommittedSolutionWinsItsLevel)
{
    const std::vector<Solution> rows = committedSolutions();
    for (const Solution& s : rows) {
        // Stops on a row without a usable land, showing its text, before the row is turned into
        // arguments.
        ASSERT_GT(s.land, 0) << "solutions.txt: " << s.line;
        const std::string script = solutionScript(s);
        std::vector<std::string> args = {"--land", std::to_string(s.land), "--level", std::to_string(s.level),
                                         "--seed", std::to_string(s.seed), "--frames", std::to_string(s.frames),
                                         "--script", script};
        // A "-" in the row means nothing was bought, so the option is left out.
        if (s.bought != "-") args.insert(args.end(), {"--bought", s.bought});
        const SimRun run = simulate(args);
        // A run that can't be carried out ends the test here, while a level that is merely not won
        // is noted below and the remaining rows still play.
        ASSERT_EQ(run.status, 0) << script << ": " << run.err;
        const rapidjson::Document end = parse(run.lines.back());
        EXPECT_TRUE(end["won"].GetBool()) << script;
        EXPECT_FALSE(end["gameOver"].GetBool()) << script;
    }
    // An empty table would skip the loop and pass without a single check.
    EXPECT_FALSE(rows.empty()) << "solutions.txt holds no rows";
}

TEST(SimRunner, TheSameSeedAndScriptGiveTheSameRun)
{
    const std::vector<std::string> args = {"--land", "1", "--level", "3", "--frames", "40", "--trace", "7", "--seed", "3"};
    const SimRun first = simulate(args);
    const SimRun second = simulate(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.lines, second.lines);
    // Two runs that both stood still would match as well; 40 ticks in 40 frames show that the
    // level was played.
    EXPECT_EQ(parse(first.lines.back())["tick"].GetUint(), 40u);
}

TEST(SimRunner, AHashTraceHoldsTheStateHashOfEachTracedReport)
{
    const std::vector<std::string> args = {"--land", "1", "--level", "3", "--frames", "40", "--seed", "3", "--bought",
                                           "bomb=3"};
    std::vector<std::string> full = args, hashes = args;
    full.insert(full.end(), {"--trace", "7"});
    hashes.insert(hashes.end(), {"--trace-hash", "7"});
    const SimRun reports = simulate(full);
    const SimRun traced = simulate(hashes);
    ASSERT_EQ(reports.status, 0) << reports.err;
    ASSERT_EQ(traced.status, 0) << traced.err;
    // Checked before the loop, which indexes both runs with one counter.
    ASSERT_EQ(traced.lines.size(), reports.lines.size());
    // The hash trace writes bare hashes for frames 7, 14, 21, 28 and 35, and a full report at 40.
    // The loop therefore leaves out the last line, which is parsed on both sides below.
    for (size_t i = 0; i + 1 < reports.lines.size(); ++i)
        EXPECT_EQ(traced.lines[i], parse(reports.lines[i])["stateHash"].GetString()) << "line " << i;
    EXPECT_STREQ(parse(traced.lines.back())["stateHash"].GetString(), parse(reports.lines.back())["stateHash"].GetString());
}

TEST(SimRunner, InspectsWhatTheMapLoaderReads)
{
    const SimRun run = simulate({"--inspect-map", QUARVO_FIXTURES "/maps/items.tmx"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    const rapidjson::Document map = parse(run.lines[0]);
    EXPECT_EQ(map["width"].GetInt(), 8);
    EXPECT_EQ(map["height"].GetInt(), 7);
    EXPECT_EQ(map["tileWidth"].GetInt(), 59);
    ASSERT_EQ(map["layers"].Size(), 1u);
    EXPECT_STREQ(map["layers"][0]["name"].GetString(), "BackGround");
    EXPECT_EQ(map["layers"][0]["ids"][1][3].GetUint(), 13u);
    const auto& groups = map["objectGroups"];
    ASSERT_EQ(groups.Size(), 2u);
    EXPECT_STREQ(groups[1]["name"].GetString(), "EnemyCharacter");
    ASSERT_EQ(groups[1]["objects"].Size(), 6u);
    const auto& hammer = groups[1]["objects"][0];
    EXPECT_STREQ(hammer["name"].GetString(), "Hammer");
    EXPECT_EQ(hammer["x"].GetDouble(), 182.0);
    // The map is 7 * 59 = 413 high, so 241 from the top becomes 172 from the bottom.
    EXPECT_EQ(hammer["y"].GetDouble(), 7 * 59.0 - 241.0);  // y up
}

} // namespace

namespace {

// --record replaces a regular file, and nothing else: a link (nor what it
// leads to), a FIFO or a folder there is refused before the run.
TEST(SimRunner, ARecordingReplacesOnlyARegularFile)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("simrecord-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left: making the link or the FIFO
    // fails if the name is taken.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "old.txt") << "old";
    std::ofstream(dir / "target.txt") << "kept";
    fs::create_symlink(dir / "target.txt", dir / "link.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until someone reads it, so a run that didn't refuse it
    // beforehand could hang here.
    for (const char* name : {"link.txt", "fifo", "folder"}) {
        SCOPED_TRACE(name);
        const fs::path path = dir / name;
        // symlink_status looks at the link itself; following it would report the target's regular
        // file and miss a replaced link.
        const fs::file_type before = fs::symlink_status(path).type();
        const SimRun run = simulate({"--land", "1", "--level", "1", "--frames", "5", "--record", path.string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "quarvo-sim: " + path.string() + ": --record replaces only a regular file, and this is none\n");
        EXPECT_TRUE(run.lines.empty());
        EXPECT_EQ(fs::symlink_status(path).type(), before);
    }
    std::ifstream target(dir / "target.txt");
    // The link's target keeps its text, so the refused run didn't write through the link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "kept");
    // One file exists and the other doesn't. Since "old" is no recording, loading old.txt
    // afterwards shows that its content was replaced.
    for (const char* name : {"old.txt", "new.txt"}) {
        const SimRun run = simulate({"--land", "1", "--level", "1", "--frames", "5", "--record", (dir / name).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(loadRecording((dir / name).string()).recording) << name;
    }
    fs::remove_all(dir);
}

} // namespace
