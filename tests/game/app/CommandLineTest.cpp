// The programs as a user starts them: what they print and the status they
// leave with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// A folder of this process for the programs' data and output.
fs::path scratch()
{
    static const fs::path dir = [] {
        fs::path p = fs::temp_directory_path() / ("quarvo-cli-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p / "home");
        return p;
    }();
    return dir;
}

// `program args` with HOME in the scratch folder and `env` before it. In a
// sanitized build the leak check stays off in these processes: the GL and
// sound drivers keep memory to the end that isn't ours to free (the code
// itself is leak-checked in process by the other tests).
Outcome run(const std::string& program, const std::string& args, const std::string& env = "")
{
    const fs::path out = scratch() / "out.txt", err = scratch() / "err.txt";
    const std::string command = "env -u XDG_DATA_HOME HOME=" + (scratch() / "home").string() +
                                " ASAN_OPTIONS=detect_leaks=0 " + env + " " + program + " " + args + " >" +
                                out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = eng::FileUtils::readFile(out.string()).value_or("");
    r.err = eng::FileUtils::readFile(err.string()).value_or("");
    return r;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

struct Program {
    std::string path, name;
    std::vector<std::string> options;
};

const Program PROGRAMS[] = {
    {QUARVO_GAME, "quarvo",
     {"--land", "--level", "--assets", "--script", "--seed", "--map", "--replay", "--speed", "--offline", "--services", "--window",
      "--fullscreen", "--frames", "--stats", "--screenshot", "--help", "--version"}},
    {QUARVO_SIM, "quarvo-sim",
     {"--land", "--level", "--map", "--goal", "--bought", "--assets", "--seed", "--frames", "--script", "--trace",
      "--trace-hash", "--record", "--replay", "--check", "--inspect-map", "--help", "--version"}},
};

} // namespace

TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwnAndEndsWell)
{
    for (const Program& p : PROGRAMS) {
        SCOPED_TRACE(p.name);
        const Outcome r = run(p.path, "--help");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> text = lines(r.out);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text[0].rfind("usage: " + p.name + " ", 0), 0u) << text[0];
        for (const std::string& option : p.options) {
            int found = 0;
            for (const std::string& line : text) found += line.rfind("  " + option + " ", 0) == 0;
            EXPECT_EQ(found, 1) << option;
        }
        EXPECT_EQ(text.size(), p.options.size() + (p.name == "quarvo" ? 1 : 4)) << r.out;
    }
}

TEST(CommandLine, VersionAndUnknownOptions)
{
    for (const Program& p : PROGRAMS) {
        SCOPED_TRACE(p.name);
        const Outcome version = run(p.path, "--version");
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, p.name + " " + QUARVO_VERSION + "\n");
        for (const std::string bad : {"--colour", "--help-me", "-x"}) {
            const Outcome r = run(p.path, "--land 1 --level 1 " + bad + " 3");
            EXPECT_EQ(r.status, 2) << bad;
            EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
            EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
        EXPECT_NE(run(p.path, "--land 1 --level 1 --colour").err.find("unknown option --colour"), std::string::npos);
    }
}

// "--frames 0" starts up, runs no frame and ends, in both programs.
TEST(CommandLine, FramesZeroRunsNoFrameInBothPrograms)
{
    const Outcome game = run(QUARVO_GAME, "--land 1 --level 1 --frames 0");
    EXPECT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.err.find("frame loop: 0 frames"), std::string::npos) << game.err;
    const Outcome sim = run(QUARVO_SIM, "--land 1 --level 1 --frames 0");
    EXPECT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(lines(sim.out).size(), 1u);
    EXPECT_EQ(sim.out.rfind("{\"frame\":0,", 0), 0u) << sim.out.substr(0, 80);
}

// "--stats" ends the run with one JSON line of what the frames cost.
TEST(CommandLine, StatsPrintOneJsonLineOfTheFrames)
{
    const Outcome r = run(QUARVO_GAME, "--land 1 --level 1 --frames 12 --stats");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(lines(r.out).size(), 1u) << r.out;
    rapidjson::Document stats;
    stats.Parse(r.out.c_str());
    ASSERT_FALSE(stats.HasParseError()) << r.out;
    EXPECT_EQ(stats["steps"].GetUint(), 12u);
    EXPECT_GE(stats["frames"].GetUint(), 1u);
    EXPECT_LE(stats["frames"].GetUint(), 12u);
    for (const char* part : {"updateMs", "drawMs"})
        EXPECT_LE(stats[part]["mean"].GetDouble(), stats[part]["p95"].GetDouble() + 1e-9) << part;
    EXPECT_GE(stats["drawCalls"]["max"].GetInt(), 1);
    EXPECT_GE(stats["idleShare"].GetDouble(), 0.0);
    EXPECT_LE(stats["idleShare"].GetDouble(), 1.0);
    EXPECT_GT(stats["peakRssMiB"].GetDouble(), 0.0);
}

TEST(CommandLine, WithoutADisplayOneLineSaysHowToRunHeadless)
{
    const Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(QUARVO_GAME),
                          "--land 1 --level 1");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << r.err;
}

// ALSA asked for a device that isn't there writes lines of its own.
TEST(CommandLine, WithoutASoundDeviceOneLineAndNothingFromTheSoundLibraries)
{
    const Outcome r = run(QUARVO_GAME, "--land 1 --level 1 --frames 2",
                          "SDL_AUDIODRIVER=alsa AUDIODEV=quarvo_no_such_device");
    EXPECT_EQ(r.status, 0) << r.err;
    int said = 0;
    for (const std::string& line : lines(r.err)) {
        said += line == "no sound device; playing silently";
        EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
        EXPECT_EQ(line.find("audio"), std::string::npos) << line;
    }
    EXPECT_EQ(said, 1) << r.err;
}

namespace {

// Lines of `text` that report a fault: all but the GL context's line.
std::vector<std::string> errorLines(const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(text))
        if (line.rfind("GL context:", 0) != 0) found.push_back(line);
    return found;
}

// The shipped asset set, linked, with land 1's level data cut short.
fs::path assetsWithBrokenLevelData()
{
    const fs::path root = scratch() / "broken", shipped = fs::path(QUARVO_SOURCE_DIR) / "assets" / "res";
    fs::remove_all(root);
    fs::create_directories(root / "res" / "Maps");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "Maps") fs::create_directory_symlink(e.path(), root / "res" / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "Maps"))
        if (e.path().filename() != "map_data_1.json")
            fs::create_symlink(e.path(), root / "res" / "Maps" / e.path().filename());
    std::ofstream(root / "res" / "Maps" / "map_data_1.json") << "{";
    return root;
}

} // namespace

TEST(CommandLine, AnAssetFolderWithoutResIsNamedWithTheOptionThatNamesAnother)
{
    const std::string folder = (scratch() / "moved").string();
    for (const auto& [program, status] : {std::pair{std::string(QUARVO_GAME), 1}, {std::string(QUARVO_SIM), 2}}) {
        SCOPED_TRACE(program);
        const Outcome r = run(program, "--assets " + folder + " --land 1 --level 1 --frames 1");
        EXPECT_EQ(r.status, status);
        const std::vector<std::string> errors = errorLines(r.err);
        ASSERT_EQ(errors.size(), 1u) << r.err;
        EXPECT_NE(errors[0].find(folder), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("--assets"), std::string::npos) << errors[0];
    }
}

TEST(CommandLine, BrokenLevelDataAreAnAssetErrorAndTheLevelDoesNotStart)
{
    const fs::path root = assetsWithBrokenLevelData();
    for (const auto& [program, status] : {std::pair{std::string(QUARVO_GAME), 1}, {std::string(QUARVO_SIM), 2}}) {
        SCOPED_TRACE(program);
        const Outcome r = run(program, "--assets " + root.string() + " --land 1 --level 1 --frames 30");
        EXPECT_EQ(r.status, status);
        const std::vector<std::string> errors = errorLines(r.err);
        ASSERT_EQ(errors.size(), 1u) << r.err;
        EXPECT_NE(errors[0].find("map_data_1.json does not parse"), std::string::npos) << errors[0];
        EXPECT_EQ(r.out, "");  // no report: the level never ran
        EXPECT_EQ(r.err.find("frame loop"), std::string::npos) << r.err;
    }
}

TEST(CommandLine, WithoutAnAbsoluteDataFolderTheGameRefusesToStartAndNamesTheVariables)
{
    const Outcome r = run("env -u XDG_DATA_HOME HOME=relative " + std::string(QUARVO_GAME), "--land 1 --level 1 --frames 1");
    EXPECT_EQ(r.status, 1);
    const std::vector<std::string> errors = errorLines(r.err);
    ASSERT_EQ(errors.size(), 1u) << r.err;
    EXPECT_NE(errors[0].find("XDG_DATA_HOME"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("HOME"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists("quarvo-data"));
    EXPECT_FALSE(fs::exists("relative"));
}

// A level run by a script in the window, on its own: leaving it ends the
// program, and what it spends or wins stays out of the player's store.
TEST(CommandLine, AScriptedLevelEndsWhenLeftAndKeepsThePlayersStore)
{
    // On the 1136 x 640 window: the pause button, then the pause popup's
    // "Restart" or "Exit", then (after Restart) the shop's PLAY.
    const char* const pauseThenExit = "5 tap 1036 598\n70 tap 568 246\n";
    const char* const restartAndPlay = "5 tap 1036 598\n70 tap 568 344\n150 tap 918 165\n";
    const fs::path data = scratch() / "home" / ".local" / "share" / "quarvo";
    const fs::path store = data / "local_store.json";
    const std::string kept = R"({"version":1,"values":{"coins":500,"userData":"{\"level_1_1\":1}"}})";
    struct Row {
        const char* script;
        bool ends;
    };
    for (const Row& row : {Row{pauseThenExit, true}, Row{restartAndPlay, false}}) {
        SCOPED_TRACE(row.script);
        fs::create_directories(data);
        std::ofstream(store) << kept;
        std::ofstream(scratch() / "script.txt") << row.script;
        const Outcome r = run(QUARVO_GAME, "--land 1 --level 1 --script " + (scratch() / "script.txt").string() +
                                               " --frames 240");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("frame loop: 240 frames") == std::string::npos, row.ends) << r.err;
        EXPECT_EQ(eng::FileUtils::readFile(store.string()).value_or(""), kept);
    }
}

// A level, script or recording that isn't there is named in one line, with
// status 2, before any window or display is looked for.
TEST(CommandLine, WhatTheOptionsNameIsCheckedBeforeAnyWindow)
{
    struct Row {
        std::string args, says;
    };
    const Row rows[] = {
        {"--land 1 --level 21", "land 1 has levels 1 to 20"},
        {"--land 1 --level 1 --script /no/such/script.txt", "--script /no/such/script.txt: can't be read"},
        {"--replay /no/such/recording.txt", "--replay /no/such/recording.txt: can't be read"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        const Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(QUARVO_GAME), row.args);
        EXPECT_EQ(r.status, 2);
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
}

namespace {

// Bad run limits and window sizes end the game in one line naming the value,
// before anything starts: none is taken as "no limit" or as a size that
// can't be had.
TEST(CommandLine, BadFramesAndWindowValuesAreRefusedInOneLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"--frames ' -1'", "\" -1\""},
        {"--frames -1", "\"-1\""},
        {"--frames +5", "\"+5\""},
        {"--frames 123456789012345678901234567890", "\"123456789012345678901234567890\""},
        {"--frames 12x", "\"12x\""},
        {"--window 4294967297x1", "\"4294967297x1\""},
        {"--window 16384x16384", "\"16384x16384\""},
        {"--window 7681x100", "\"7681x100\""},
        {"--window 7680x7680", "\"7680x7680\""},
        {"--window 0x640", "\"0x640\""},
        {"--window ' 10x10'", "\" 10x10\""},
        {"--window 10x10x", "\"10x10x\""},
    };
    for (const auto& [args, quoted] : cases) {
        SCOPED_TRACE(args);
        const Outcome r = run(QUARVO_GAME, "--land 1 --level 1 " + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("bad value " + quoted), std::string::npos) << r.err;
    }
    const Outcome largest = run(QUARVO_GAME, "--land 1 --level 1 --window 7680x4320 --frames 0");
    EXPECT_EQ(largest.status, 0) << largest.err;
}

// A script or a recording is read only from a regular file of a script's
// size: a FIFO, a device, a folder or a file too large is refused in one
// short line, by the game and the runner alike.
TEST(CommandLine, ScriptsAndRecordingsAreReadOnlyFromRegularFilesOfAScriptsSize)
{
    const fs::path fifo = scratch() / "fifo.txt", large = scratch() / "large.txt";
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    { std::ofstream(large) << "0 stick up\n"; }
    fs::resize_file(large, (size_t(16) << 20) + 1);
    const std::pair<std::string, std::string> files[] = {
        {"/dev/zero", "is not a regular file"},
        {fifo.string(), "is not a regular file"},
        {scratch().string(), "is not a regular file"},
        {large.string(), "is larger than 16 MiB"},
    };
    for (const auto& [file, fault] : files) {
        for (const bool replay : {false, true}) {
            for (const char* program : {QUARVO_GAME, QUARVO_SIM}) {
                const std::string args = replay ? "--replay " + file : "--land 1 --level 1 --script " + file;
                SCOPED_TRACE(std::string(program) + " " + args);
                const Outcome r = run(program, args + (program == std::string(QUARVO_GAME) ? " --frames 10" : ""));
                EXPECT_EQ(r.status, 2);
                // The game's log may have its GL and frame-loop lines besides.
                std::vector<std::string> named;
                for (const std::string& l : lines(r.err))
                    if (l.find(file) != std::string::npos) named.push_back(l);
                ASSERT_EQ(named.size(), 1u) << r.err.substr(0, 300);
                EXPECT_NE(named[0].find(fault), std::string::npos) << named[0];
                EXPECT_LT(named[0].size(), 200u);
            }
        }
    }
}

// A faulty line of a script quotes a short, printable excerpt of it.
TEST(CommandLine, AFaultyLineIsQuotedShortAndPrintable)
{
    const fs::path script = scratch() / "binary.txt";
    std::ofstream(script) << "0 stick " << std::string(100000, '\x07') << "\n";
    const Outcome r = run(QUARVO_SIM, "--land 1 --level 1 --script " + script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines(r.err).size(), 1u);
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find("not \"\\x07\\x07"), std::string::npos) << r.err.substr(0, 300);
    EXPECT_NE(r.err.find("...\""), std::string::npos) << r.err.substr(0, 300);
}

// Told to run more frames than a recording holds, a replay ends at its
// last frame instead of holding there for good.
TEST(CommandLine, AReplayToldToRunLongerEndsAtTheRecordingsEnd)
{
    // The committed recording of land 1, level 1, cut to its first 90 frames.
    std::istringstream committed(
        eng::FileUtils::readFile(QUARVO_FIXTURES "/recordings/land1_level1.txt").value_or(""));
    std::string cut;
    bool inCommands = false;
    for (std::string line; std::getline(committed, line);) {
        if (line.rfind("frames ", 0) == 0) line = "frames 90";
        if (line.rfind("state-hash ", 0) == 0) continue;
        if (inCommands && line != "end" && std::stoul(line) >= 90) continue;
        inCommands = inCommands || line == "commands";
        cut += line + "\n";
    }
    const fs::path recording = scratch() / "short_replay.txt";
    std::ofstream(recording) << cut;
    const Outcome r = run(QUARVO_GAME, "--replay " + recording.string() + " --speed 16 --frames 1000000000");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("frame loop: 90 frames"), std::string::npos) << r.err;
}

} // namespace
