/*
 * Checks that the properties of a map file set a level's goal, weapons and land, and that the
 * simulator's check mode names what makes a map unplayable. The first test hands property lists
 * straight to readMapLevel; the others drive the simulator with command-line arguments, either on
 * small maps built as MapText and written to disk, or on the example and shipped levels. Results
 * come back as a status with output and error text: 0 for a run that went through, 2 for a
 * refusal. File names are reused within loops, so each map has to be run before the next is
 * written.
 */
#include "tests/game/support/MapFileSupport.h"
#include "tests/game/support/SimTestSupport.h"
#include "src/sim/SimRunner.h"
#include "src/world/MapLevel.h"
#include "src/world/TileMap.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(MapLevel, TheMapsPropertiesGiveTheGoalStockAndLand)
{
    struct Case {
        const char* key;
        const char* value;
        // A pointer to an int member can't name the fuel, which is compared as a float, nor the
        // land, which sits in MapLevel beside the goal; both have their own expectations below.
        int MapData::*field;  // null for "land" and the fuel
    };
    const Case cases[] = {
        {"diamond", "12", &MapData::diamond}, {"enemy", "3", &MapData::enemy},    {"time", "240", &MapData::time},
        {"bomb", "2", &MapData::bomb},        {"timebomb", "1", &MapData::timebomb}, {"rocket", "4", &MapData::rocket},
        {"mine", "5", &MapData::mine},        {"fuel", "80", nullptr},             {"land", "4", nullptr},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, since the sum below would also count a value left by the
        // case before.
        MapLevel level;
        std::string error;
        // The extra title shows that the reader passes over a name it doesn't know, while the
        // check further down reports "diamonds" as a problem.
        ASSERT_TRUE(readMapLevel({{c.key, c.value}, {"title", "any other property is left alone"}}, level, error))
            << c.key << ": " << error;
        const int expected = std::stoi(c.value);
        if (c.field) {
            EXPECT_EQ(level.goal.*c.field, expected) << c.key;
        }
        EXPECT_EQ(level.goal.fuel, std::string(c.key) == "fuel" ? 80.f : 0.f) << c.key;
        EXPECT_EQ(level.land, std::string(c.key) == "land" ? 4 : 0) << c.key;
        // The one given is set; every other one, missing, is 0.
        EXPECT_EQ(level.goal.diamond + level.goal.enemy + level.goal.time + level.goal.bomb + level.goal.timebomb +
                      level.goal.rocket + level.goal.mine + int(level.goal.fuel) + level.land,
                  expected)
            << c.key;
    }

    // The accepted ranges differ: goal values start at 0, while land runs from 1 to 5, so a land
    // of 0 is refused although 0 is also what a missing land reads as.
    const std::pair<eng::TmxProperties, const char*> wrong[] = {
        {{{"time", "soon"}}, "map property \"time\" is \"soon\", not a whole number from 0"},
        {{{"diamond", "1.5"}}, "map property \"diamond\" is \"1.5\", not a whole number from 0"},
        {{{"bomb", "true"}}, "map property \"bomb\" is \"true\", not a whole number from 0"},
        {{{"fuel", "-10"}}, "map property \"fuel\" is \"-10\", not a whole number from 0"},
        {{{"mine", ""}}, "map property \"mine\" is \"\", not a whole number from 0"},
        {{{"land", "6"}}, "map property \"land\" is \"6\", not a land from 1 to 5"},
        {{{"land", "0"}}, "map property \"land\" is \"0\", not a land from 1 to 5"},
    };
    for (const auto& [properties, line] : wrong) {
        MapLevel level;
        std::string error;
        EXPECT_FALSE(readMapLevel(properties, level, error)) << line;
        // The whole message is compared, so a change of wording in the reader has to be made here
        // too.
        EXPECT_EQ(error, line);
    }
}

TEST(MapLevel, TheRunnerPlaysAMapWithItsOwnGoalAndGoalOverridesIt)
{
    MapText map(8, 6);
    map.code(5, 3, 5).property("land", "2").property("diamond", "1").property("time", "90").property("fuel", "30");
    map.property("rocket", "3");
    const std::string path = writeMapFile("own_goal.tmx", map.tmx());

    // Parses the first line a run printed. With no lines it parses empty text instead of indexing
    // an empty vector.
    const auto report = [](const SimRun& run) {
        rapidjson::Document doc;
        doc.Parse(run.lines.empty() ? "" : run.lines[0].c_str());
        return doc;
    };
    const SimRun own = simulate({"--map", path});
    ASSERT_EQ(own.status, 0) << own.err;
    rapidjson::Document state = report(own);
    EXPECT_EQ(state["menuBar"]["time"].GetInt(), 90);
    // The badge is text in the report; wrapping one side in std::string compares characters, not
    // pointers.
    EXPECT_EQ(state["skills"]["rocket"]["badge"].GetString(), std::string("3"));

    // Only the time is given to --goal, so it drops from 90 to 45 while the map's 3 rockets must
    // survive.
    const SimRun over = simulate({"--map", path, "--goal", "time=45", "--land", "3"});
    ASSERT_EQ(over.status, 0) << over.err;
    state = report(over);
    EXPECT_EQ(state["menuBar"]["time"].GetInt(), 45);
    EXPECT_EQ(state["skills"]["rocket"]["badge"].GetString(), std::string("3"));

    // A wrong value is one line naming the file and the property; no land at all is named too.
    for (const MapText& bad : {MapText(map).property("time", "soon", "string"), MapText(map).withoutProperty("land")}) {
        const SimRun run = simulate({"--map", writeMapFile("bad_goal.tmx", bad.tmx())});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("bad_goal.tmx: "), std::string::npos) << run.err;
    }
}

struct Checked {
    int status;
    std::string out, err;
};

// Calls the simulation entry point directly and keeps the raw streams, so that line breaks can be
// counted. The argument list starts with --check, with no program name before it.
Checked check(const std::string& path, const std::vector<std::string>& more = {})
{
    // These pointers borrow from path and more, which both outlive the call.
    std::vector<const char*> args = {"--check", path.c_str()};
    for (const std::string& arg : more) args.push_back(arg.c_str());
    std::ostringstream out, err;
    const int status = runSimulation(int(args.size()), args.data(), out, err);
    return {status, out.str(), err.str()};
}

// A level with nothing wrong: one diamond to collect, time and fuel.
MapText goodLevel()
{
    MapText map(8, 6);
    map.code(5, 3, 5).property("land", "1").property("diamond", "1").property("time", "120").property("fuel", "50");
    return map;
}

TEST(MapCheck, FindsEachProblemWithItsCell)
{
    const Checked fine = check(writeMapFile("fine.tmx", goodLevel().tmx()));
    EXPECT_EQ(fine.status, 0) << fine.out << fine.err;
    EXPECT_EQ(fine.out, "ok\n");

    struct Case {
        const char* what;
        MapText map;
        const char* problem;
    };
    // Each row spoils a newly built good level in one way. The arguments of code are column, row,
    // then code: code(4, 2, 12) puts 12 at column 4, row 2, which is what the expected line names.
    const Case cases[] = {
        {"unknown code", goodLevel().code(3, 2, 2), "column 3, row 2: code 2 is not a code the game knows"},
        {"code of play", goodLevel().code(3, 2, 32), "column 3, row 2: code 32 is written by the game while playing"},
        {"no player start", goodLevel().noPlayer(), "no player start: no object \"Player\" in the group"},
        {"two player starts", goodLevel().addPlayer(3, 3), "column 3, row 3: a second player start"},
        {"no exit door", goodLevel().property("diamond", "0"), "no exit door: the door opens when the goal is met, and a goal of 0 diamonds"},
        {"too few diamonds", goodLevel().property("diamond", "3"), "the goal asks for 3 diamonds, the map holds 1"},
        {"too few enemies", goodLevel().property("enemy", "1"), "the goal asks for 1 enemy, the map has 0"},
        {"enemy in a wall", goodLevel().code(4, 2, 12).enemy("Roller", 4, 2),
         "column 4, row 2: the enemy \"Roller\" is in a wall (code 12)"},
        {"open edge", goodLevel().code(0, 2, 1), "column 0, row 2: the map's edge is not wall (code 1)"},
        {"start in a wall", goodLevel().player(2, 2).code(2, 2, 3), "column 2, row 2: the player starts in a wall (code 3)"},
        {"object on the start", goodLevel().code(1, 1, 6), "column 1, row 1: an object (code 6) lies on the player's start"},
        {"enemy off the map", goodLevel().enemy("Hammer", 9, 2), "column 9, row 2: the enemy \"Hammer\" lies outside"},
        {"stray player code", goodLevel().code(4, 3, 33), "column 4, row 3: a player code (33) away from the player's start"},
        {"no enemy's name", goodLevel().enemy("hammer", 3, 3), "column 3, row 3: the object \"hammer\" of the group"},
        {"no time", goodLevel().property("time", "0"), "the goal gives no time"},
        {"no fuel", goodLevel().withoutProperty("fuel"), "the goal gives no fuel"},
        {"no land", goodLevel().withoutProperty("land"), "no map property \"land\""},
        {"property of a wrong type", goodLevel().property("time", "soon", "string"),
         "map property \"time\" is \"soon\", not a whole number from 0"},
        {"property the game doesn't read", goodLevel().property("diamonds", "1"), "map property \"diamonds\" is none"},
    };
    for (const Case& c : cases) {
        const std::string path = writeMapFile("problem.tmx", c.map.tmx());
        const Checked run = check(path);
        EXPECT_EQ(run.status, 2) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix; the expected texts may stop short of the full line.
        EXPECT_EQ(run.out.rfind(path + ": " + c.problem, 0), 0u) << c.what << ": " << run.out << run.err;
        // One line break means the fault is reported once and sets off no second complaint.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.what << ": " << run.out;
    }

    // --goal is set over the map's own goal.
    EXPECT_EQ(check(writeMapFile("fine.tmx", goodLevel().tmx()), {"--goal", "diamond=2"}).status, 2);
    // Every problem is listed, and a map too large for the game is refused.
    const Checked many = check(writeMapFile("many.tmx", goodLevel().code(3, 2, 2).code(0, 3, 0).tmx()));
    // One line for the unknown code 2 at column 3, row 2, and one for the edge cell at column 0,
    // row 3 that is no longer wall.
    EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'), 2) << many.out;
    const Checked large = check(writeMapFile("large.tmx", MapText(TileMap::MAX_COLUMNS + 1, 3).tmx()));
    EXPECT_EQ(large.status, 2);
    // Either stream may carry the refusal; it has to mention the offending width.
    EXPECT_NE((large.out + large.err).find(std::to_string(TileMap::MAX_COLUMNS + 1)), std::string::npos)
        << large.out << large.err;
}

TEST(MapLevel, TheExampleLevelPassesTheCheckAndItsRecordingWinsWhereverItIsPlayedFrom)
{
    namespace fs = std::filesystem;
    const std::string example = QUARVO_SOURCE_DIR "/examples/first_level";
    const SimRun checked = simulate({"--check", example + ".tmx"});
    EXPECT_EQ(checked.lines, std::vector<std::string>{"ok"}) << checked.err;

    // The recording names the map beside it; played from here it wins to its hash.
    const SimRun replay = simulate({"--replay", example + "_recording.txt"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    // back() on an empty vector is undefined, so the test stops here if nothing was printed.
    ASSERT_FALSE(replay.lines.empty());
    rapidjson::Document end;
    end.Parse(replay.lines.back().c_str());
    EXPECT_TRUE(end["won"].GetBool());
    // No stars are kept for a map file.
    EXPECT_EQ(end["win"]["record"].GetInt(), -1);

    // Beside another version of the map (a second more, its tile set named from there) it is refused.
    const fs::path folder = fs::path(writeMapFile("first_level.tmx", "")).parent_path();
    std::string map = *eng::FileUtils::readFile(example + ".tmx");
    // Changes the first match only. The text must be present: otherwise find gives npos and
    // replace throws.
    const auto replace = [&map](const std::string& from, const std::string& to) {
        map.replace(map.find(from), from.size(), to);
    };
    replace("value=\"150\"", "value=\"151\"");
    // The tile set's relative path would not resolve from the other folder, so it is made to start
    // at the source directory.
    replace("source=\"../assets", "source=\"" QUARVO_SOURCE_DIR "/assets");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // replay reads it.
    std::ofstream(folder / "first_level.tmx", std::ios::trunc) << map;
    // Overwriting lets the test run again where an earlier copy remains.
    fs::copy_file(example + "_recording.txt", folder / "first_level_recording.txt", fs::copy_options::overwrite_existing);
    const SimRun refused = simulate({"--replay", (folder / "first_level_recording.txt").string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("made with another version of " + (folder / "first_level.tmx").string()), std::string::npos)
        << refused.err;
}

TEST(MapCheck, EveryShippedLevelPasses)
{
    int levels = 0;
    for (int land = 1; land <= 5; ++land)
        for (int level = 1; level <= shippedLevelCount(land); ++level, ++levels) {
            const SimRun run = simulate({"--check", std::string(QUARVO_ASSET_ROOT "/") + TileMap::mapPath(land, level)});
            EXPECT_EQ(run.status, 0) << "land " << land << " level " << level << ": " << run.err;
            EXPECT_EQ(run.lines, std::vector<std::string>{"ok"}) << "land " << land << " level " << level;
        }
    // Without this floor, level counts of 0 would skip the loop body and the test would pass
    // having checked nothing.
    EXPECT_GE(levels, 50);
}

} // namespace
