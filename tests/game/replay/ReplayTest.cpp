#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/InterfaceTestSupport.h"
#include "tests/game/support/PlaygroundSupport.h"
#include "tests/game/support/SimTestSupport.h"

#include "engine/input/EventDispatcher.h"
#include "engine/base/Digest.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "src/app/AppDelegate.h"
#include "engine/platform/FramePacer.h"
#include "src/objects/DroppingObject.h"
#include "src/objects/ObjectState.h"
#include "src/objects/Player.h"
#include "src/replay/PlayRecorder.h"
#include "src/replay/Recording.h"
#include "src/replay/RecordingStore.h"
#include "src/replay/ReplayPanel.h"
#include "src/replay/StateHash.h"
#include "src/ui/MenuBar.h"
#include "src/world/TileId.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The last report line.
std::string last(const SimRun& run)
{
    return run.lines.empty() ? "" : run.lines.back();
}

std::string reportHash(const SimRun& run)
{
    rapidjson::Document doc;
    doc.Parse(last(run).c_str());
    return doc.HasParseError() || !doc.HasMember("stateHash") ? "" : doc["stateHash"].GetString();
}

bool reportWon(const SimRun& run)
{
    rapidjson::Document doc;
    doc.Parse(last(run).c_str());
    return !doc.HasParseError() && doc["won"].GetBool() && !doc["gameOver"].GetBool();
}

// A scratch folder of this process, removed at the end.
class Scratch {
public:
    Scratch() : path_(fs::temp_directory_path() / ("quarvo_replay_" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }

private:
    fs::path path_;
};

std::string readAll(const std::string& path)
{
    return eng::FileUtils::readFile(path).value_or("");
}

const char* const HEADER = "quarvo-recording 1\n"
                           "land 1\n"
                           "level 1\n"
                           "level-digest 0123456789abcdef\n"
                           "seed 3\n"
                           "bought rocket=4\n"
                           "control 0\n"
                           "frames 100\n";

// Land 1 level 3 in the window with an empty script, its data in a folder
// of its own, every level seeded with 11, with the shipped animations; the
// folder and the seed source are given back at the end.
struct Level3WithSeed11 {
    Level3WithSeed11()
    {
        std::ofstream(folder.path() + "none.txt") << "# nothing\n";
        options.land = 1;
        options.level = 3;
        options.scriptFile = folder.path() + "none.txt";
        useShippedAnimations();
    }
    const WritableFolder folder;
    const MainGameScene::SeedScope seed{11};
    GameOptions options;
};

SimCommand command(uint64_t frame, SimCommand::Kind kind, int direction = DIR_NONE)
{
    SimCommand c;
    c.frame = frame;
    c.kind = kind;
    c.direction = direction;
    return c;
}

// The window's playback of a recording, the grid checked every frame with
// `checkGrid` and the level's scene handed to `alter` before play: the
// playback strip's line once it has come to the recording's end; empty when
// it never does.
std::string windowVerdict(const std::string& recording, unsigned frames, bool checkGrid,
                          const std::function<void(MainGameScene&)>& alter = {})
{
    const WritableFolder folder;
    GameOptions options;
    options.replayFile = recording;
    useShippedAnimations();
    eng::HeadlessRunner runner;
    AppDelegate app(options);
    if (!runner.launch(app) || !MainGameScene::_instance) return "";
    ReplayPanel* panel = nullptr;
    for (eng::Node* child : MainGameScene::_instance->getChildren())
        if (auto* found = dynamic_cast<ReplayPanel*>(child)) panel = found;
    if (!panel) return "";
    if (alter) alter(*MainGameScene::_instance);
    for (unsigned frame = 0; frame < frames + 5 && !panel->isAtEnd(); ++frame) {
        runner.step();
        if (!checkGrid) continue;
        for (const std::string& fault : gridFaults(*MainGameScene::_instance)) ADD_FAILURE() << fault;
    }
    return panel->isAtEnd() ? panel->getStatusText() : "";
}

struct CommittedRecording {
    std::string path;
    Recording recording;
};

// Every recording in the fixtures' recordings folder (the committed level
// solutions); a failure for each that can't be read.
std::vector<CommittedRecording> committedRecordings()
{
    std::vector<CommittedRecording> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUARVO_FIXTURES "/recordings")) {
        if (entry.path().extension() != ".txt") continue;
        const std::string path = entry.path().string();
        RecordingResult loaded = loadRecording(path);
        if (!loaded.recording) {
            ADD_FAILURE() << path << ": " << loaded.error;
            continue;
        }
        found.push_back({path, std::move(*loaded.recording)});
    }
    EXPECT_FALSE(found.empty()) << "no recordings in " QUARVO_FIXTURES "/recordings";
    return found;
}

} // namespace

// Every committed recording replays to a win with the state hash it carries,
// in the runner and in the window.
TEST(Replay, EveryCommittedRecordingReplaysToItsHash)
{
    for (const auto& [path, recording] : committedRecordings()) {
        ASSERT_FALSE(recording.stateHash.empty()) << path << " carries no state-hash";
        const SimRun run = simulate({"--replay", path});
        EXPECT_EQ(run.status, 0) << path << ": " << run.err;
        EXPECT_TRUE(reportWon(run)) << path;
        EXPECT_EQ(reportHash(run), recording.stateHash) << path;
        // Watching a win earns no stars.
        rapidjson::Document end;
        end.Parse(last(run).c_str());
        ASSERT_TRUE(end.HasMember("win")) << path;
        EXPECT_EQ(end["win"]["record"].GetInt(), -1) << path;
        EXPECT_GE(end["win"]["stars"].GetInt(), 2) << path << " wins with fewer than two stars";
        // The window's playback comes to the same end.
        const std::string verdict = windowVerdict(path, unsigned(recording.frames), false);
        EXPECT_NE(verdict.find("matches the recording"), std::string::npos) << path << ": " << verdict;
    }
}

// A menu bar whose fuel gauge and clock stay as they were first shown,
// whatever they are told.
class FrozenMenuBar : public MenuBar {
public:
    static eng::RefPtr<FrozenMenuBar> create()
    {
        eng::RefPtr<FrozenMenuBar> bar(new FrozenMenuBar());
        return bar->init() ? bar : nullptr;
    }
    void showFuel(float) override {}
    void showTime(int) override {}
};

// What the interface shows decides nothing: with the fuel gauge and the clock
// frozen, every committed recording still comes to the state hash it carries.
TEST(Replay, TheResultOfPlayDoesNotReadTheInterface)
{
    for (const auto& [path, recording] : committedRecordings()) {
        eng::RefPtr<FrozenMenuBar> frozen;
        int fuelShown = -1;
        const std::string verdict =
            windowVerdict(path, unsigned(recording.frames), false, [&](MainGameScene& scene) {
                frozen = FrozenMenuBar::create();
                if (!frozen) return;
                fuelShown = frozen->getProgressBarFuel()->getPercent();
                scene.setMenuBar(frozen.get());
            });
        ASSERT_TRUE(frozen) << path;
        EXPECT_NE(verdict.find("matches the recording"), std::string::npos) << path << ": " << verdict;
        // Frozen indeed: the level was played to its end with the gauge as it began.
        EXPECT_EQ(frozen->getProgressBarFuel()->getPercent(), fuelShown) << path;
    }
}

// Every level the game ships has its winning recording.
TEST(Replay, EveryShippedLevelHasARecording)
{
    for (int land = 1; land <= 5; ++land) {
        EXPECT_GT(shippedLevelCount(land), 0) << "land " << land;
        for (int level = 1; level <= shippedLevelCount(land); ++level) {
            const std::string recording = QUARVO_FIXTURES "/recordings/land" + std::to_string(land) + "_level" +
                                          std::to_string(level) + ".txt";
            EXPECT_TRUE(fs::exists(recording)) << "land " << land << " level " << level << " has no " << recording;
        }
    }
}

// A scripted run with every kind of command, recorded by the runner, plays
// back to the same final hash, and its pauses and resumes come back at the
// frames the script gave them.
TEST(Replay, ARecordedScriptReplaysToTheSameHash)
{
    Scratch scratch;
    scratch.write("script.txt", "0 stick down\n20 pause\n50 resume\n51 stick right\n80 skill bomb\n"
                                "90 stick none\n100 stick left\n130 skill mine\n150 stick none\n");
    const std::vector<std::string> play = {"--land", "1", "--level", "3", "--seed", "5", "--bought", "bomb=2,mine=1",
                                           "--frames", "200", "--script", scratch.file("script.txt"),
                                           "--record", scratch.file("run.txt")};
    const SimRun first = simulate(play);
    ASSERT_EQ(first.status, 0) << first.err;
    const RecordingResult recording = loadRecording(scratch.file("run.txt"));
    ASSERT_TRUE(recording.recording) << recording.error;
    const Recording& r = *recording.recording;
    EXPECT_EQ(r.land, 1);
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.seed, 5u);
    EXPECT_EQ(r.bought.bomb, 2);
    EXPECT_EQ(r.bought.mine, 1);
    EXPECT_EQ(r.frames, 200u);
    EXPECT_EQ(r.stateHash, reportHash(first));
    std::vector<uint64_t> pauses, resumes;
    for (const SimCommand& c : r.commands) {
        if (c.kind == SimCommand::Kind::Pause) pauses.push_back(c.frame);
        if (c.kind == SimCommand::Kind::Resume) resumes.push_back(c.frame);
    }
    EXPECT_EQ(pauses, std::vector<uint64_t>{20});
    EXPECT_EQ(resumes, std::vector<uint64_t>{50});

    const SimRun replay = simulate({"--replay", scratch.file("run.txt")});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(reportHash(replay), r.stateHash);
    EXPECT_EQ(last(replay), last(first));
}

TEST(Replay, AFaultyRecordingGivesOneLineNamingTheFault)
{
    const std::string end = "commands\n0 stick down\n50 skill bomb\nend\n";
    const std::string base = HEADER;
    const std::string without = [&] {
        std::string text = base;
        const size_t at = text.find("seed 3\n");
        return text.erase(at, 7);
    }();
    const std::pair<std::string, std::string> cases[] = {
        {"", "not a recording"},
        {"land 1\n" + end, "not a recording"},
        {"quarvo-recording 2\n" + base.substr(base.find('\n') + 1) + end, "format \"2\""},
        {base, "cut short"},
        {base + "commands\n0 stick down\n", "cut short"},
        {without + end, "no \"seed\""},
        {base + "seed 4\n" + end, "\"seed\" comes twice"},
        {base + "speed 2\n" + end, "unknown header line \"speed\""},
        {base + "map level.tmx\n" + end, "the header needs \"level\" or \"map\", one of them"},
        {"quarvo-recording 1\nland 9\n" + base.substr(base.find("level ")) + end, "land can't be \"9\""},
        {base + "commands\n100 stick up\nend\n", "past the recording's end"},
        {base + "commands\n50 stick up\n10 stick down\nend\n", "comes after frame 50"},
        {base + "commands\n5 jump\nend\n", "unknown command"},
        {base + "commands\n5 tap 10 10\nend\n", "not taps"},
        {base + end + "0 stick up\n", "text after \"end\""},
        // Frames are bounded: a day's or a 64-bit count would play for a day or forever.
        {"quarvo-recording 1\nframes 1000000000000\n", "frames can't be \"1000000000000\""},
        {"quarvo-recording 1\nframes 18446744073709551615\n", "frames can't be"},
        {"quarvo-recording 1\nframes 2160001\n", "frames can't be \"2160001\""},
        // Bytes that are no printable text are quoted as such, and a long value in part.
        {"quarvo-recording 1\nland \x01\xff\x1b[2J\n", "land can't be \"\\x01\\xff\\x1b[2J\""},
        {"quarvo-recording 1\nland " + std::string(5000, '7') + "\n", "land can't be \"" + std::string(40, '7') + "...\""},
    };
    for (const auto& [text, fault] : cases) {
        const RecordingResult result = parseRecording(text);
        EXPECT_FALSE(result.recording) << text;
        EXPECT_NE(result.error.find(fault), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
    const RecordingResult good = parseRecording(base + end);
    ASSERT_TRUE(good.recording) << good.error;
    EXPECT_EQ(formatRecording(*good.recording), base + end);
    std::string longest = base;
    longest.replace(longest.find("frames 100"), 10, "frames " + std::to_string(Recording::MAX_FRAMES));
    EXPECT_TRUE(parseRecording(longest + end).recording);
}

TEST(Replay, ARecordingOfOtherLevelDataIsRefused)
{
    Scratch scratch;
    const std::string text = readAll(QUARVO_FIXTURES "/recordings/land1_level1.txt");
    ASSERT_FALSE(text.empty());
    const size_t at = text.find("level-digest ") + 13;
    std::string other = text;
    other.replace(at, 16, "0000000000000000");
    scratch.write("other.txt", other);
    const SimRun run = simulate({"--replay", scratch.file("other.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("made with other map or level data for land 1, level 1"), std::string::npos) << run.err;
    EXPECT_TRUE(run.lines.empty());

    // A hash that isn't the recorded one fails the replay after its report.
    std::string wrong = text;
    const size_t hashAt = text.find("state-hash ") + 11;
    wrong.replace(hashAt, 16, "0000000000000000");
    scratch.write("wrong.txt", wrong);
    const SimRun mismatch = simulate({"--replay", scratch.file("wrong.txt")});
    EXPECT_EQ(mismatch.status, 1);
    EXPECT_NE(mismatch.err.find("the recording expects 0000000000000000"), std::string::npos) << mismatch.err;
    EXPECT_FALSE(mismatch.lines.empty());
}

// Played with the keyboard, the controller, the on-screen stick and the
// pause key on a shipped level: the recording the scene makes plays back
// headless to the world the devices made.
TEST(Replay, WhatTheInputDevicesDidPlaysBackTheSame)
{
    const Level3WithSeed11 level;
    eng::HeadlessRunner runner;
    AppDelegate app(level.options);
    ASSERT_TRUE(runner.launch(app));
    MainGameScene* scene = MainGameScene::_instance;
    ASSERT_NE(scene, nullptr);
    eng::EventDispatcher& input = *eng::Director::getInstance()->getEventDispatcher();
    const auto key = [&input](eng::KeyCode k) {
        input.dispatchKey(k, true);
        input.dispatchKey(k, false);
    };
    runner.step(1);  // the scene enters: its devices listen from now on
    input.dispatchKey(eng::KeyCode::Down, true);
    runner.step(40);
    input.dispatchKey(eng::KeyCode::Down, false);
    input.dispatchControllerButton(0, eng::ControllerButton::DpadRight, true);
    runner.step(30);
    input.dispatchControllerButton(0, eng::ControllerButton::DpadRight, false);
    runner.step(1);
    // The stick: a drag to the left (a little down) in the lower left, held, let go.
    runner.touch(eng::TouchPhase::Began, eng::Vec2(300.f, 200.f));
    runner.touch(eng::TouchPhase::Moved, eng::Vec2(220.f, 190.f));
    runner.step(45);
    runner.touch(eng::TouchPhase::Ended, eng::Vec2(220.f, 190.f));
    runner.step(30);
    key(eng::KeyCode::P);  // pauses, with the pause popup
    runner.step(60);
    key(eng::KeyCode::P);  // closes it, and play goes on
    runner.step(30);
    EXPECT_FALSE(scene->isPaused());

    ASSERT_NE(scene->getRecorder(), nullptr);
    ASSERT_NE(scene->finishRecording(), nullptr);
    // A copy: the replay below ends this scene.
    const Recording recording = *scene->finishRecording();
    EXPECT_EQ(recording.frames, 237u);
    EXPECT_EQ(recording.seed, 11u);
    EXPECT_EQ(recording.stateHash, eng::Digest::hex(stateHash(*scene)));
    int pauses = 0, resumes = 0;
    std::vector<int> sticks;
    for (const SimCommand& c : recording.commands) {
        pauses += c.kind == SimCommand::Kind::Pause;
        resumes += c.kind == SimCommand::Kind::Resume;
        if (c.kind == SimCommand::Kind::Stick && c.direction != DIR_NONE) sticks.push_back(c.direction);
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    // The keyboard, the controller, then the on-screen stick.
    EXPECT_EQ(sticks, (std::vector<int>{DIR_DOWN, DIR_RIGHT, DIR_LEFT})) << formatRecording(recording);
    const std::string text = formatRecording(recording);
    std::ofstream(level.folder.path() + "played.txt") << text;

    const SimRun replay = simulate({"--replay", level.folder.path() + "played.txt"});
    EXPECT_EQ(replay.status, 0) << replay.err << text;
    EXPECT_EQ(reportHash(replay), recording.stateHash) << text;
}

// A level played in the window is recorded up to where play ends (the win
// or the failure popup), however long that popup then stays.
TEST(Replay, TheRecordingEndsWherePlayEnds)
{
    const Level3WithSeed11 level;
    std::vector<Recording> finished;
    MainGameScene::setRecordingSink([&finished](const Recording& r) { finished.push_back(r); });
    // No sink once `finished` is gone, however the test ends.
    struct SinkBack {
        ~SinkBack() { MainGameScene::setRecordingSink(nullptr); }
    } sinkBack;
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        finished.clear();
        eng::HeadlessRunner runner;
        AppDelegate app(level.options);
        ASSERT_TRUE(runner.launch(app));
        MainGameScene* scene = MainGameScene::_instance;
        runner.step(30);
        if (won)
            scene->setGameWin();
        else
            scene->setGameOver();
        while (!scene->isPaused()) runner.step();
        const uint64_t end = scene->getFrameOfPlay();
        const std::string hash = eng::Digest::hex(stateHash(*scene));
        runner.step(60 * 30);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].frames, end);
        EXPECT_EQ(finished[0].stateHash, hash);
    }
}

// A replay in the window says in words whether it ended as recorded, and
// closes like any screen once it has.
TEST(Replay, AFinishedReplaySaysWhetherItMatchesAndClosesOnEscape)
{
    Scratch scratch;
    std::string text = readAll(QUARVO_FIXTURES "/recordings/land1_level1.txt");
    const size_t hashAt = text.find("state-hash ");
    ASSERT_NE(hashAt, std::string::npos);
    std::string other = text;
    other.replace(hashAt + 11, 16, "0123456789abcdef");
    scratch.write("other.txt", other);
    useShippedAnimations();
    struct Row {
        std::string file;
        const char* says;
    };
    for (const Row& row : {Row{QUARVO_FIXTURES "/recordings/land1_level1.txt", "matches the recording"},
                           Row{scratch.file("other.txt"), "does not match the recording"}}) {
        SCOPED_TRACE(row.file);
        GameOptions options;
        options.replayFile = row.file;
        eng::HeadlessRunner runner;
        AppDelegate app(options);
        ASSERT_TRUE(runner.launch(app));
        eng::Director* director = eng::Director::getInstance();
        auto* panel = dynamic_cast<ReplayPanel*>(MainGameScene::_instance->getChildByName(ReplayPanel::NAME));
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 4000 && !panel->isAtEnd(); ++i) runner.step();
        ASSERT_TRUE(panel->isAtEnd());
        const std::string status = panel->getStatusText();
        EXPECT_NE(status.find(row.says), std::string::npos) << status;
        EXPECT_EQ(status.find("0123456789abcdef"), std::string::npos) << status;
        runner.step();
        director->getEventDispatcher()->dispatchKey(eng::KeyCode::Escape, true);
        director->getEventDispatcher()->dispatchKey(eng::KeyCode::Escape, false);
        EXPECT_TRUE(director->isEnding());
    }
}

// Recordings cut while the clock runs, a frame before, at and after the end
// of its first second: the window's playback and the runner both find the
// recorded state. (The player stands still: what the enemies and the clock
// do in a second doesn't depend on the animations this process has loaded.)
TEST(Replay, TheWindowAndTheRunnerAgreeOnRecordingsCutAtAnyFrame)
{
    Scratch scratch;
    for (const unsigned frames : {59u, 60u, 61u}) {
        const std::string cut = scratch.file("cut" + std::to_string(frames) + ".txt");
        const SimRun recorded = simulate({"--land", "1", "--level", "9", "--seed", "7", "--frames",
                                          std::to_string(frames), "--record", cut});
        ASSERT_EQ(recorded.status, 0) << recorded.err;
        rapidjson::Document end;
        end.Parse(last(recorded).c_str());
        ASSERT_TRUE(end["menuBar"]["clockRunning"].GetBool()) << frames;

        const SimRun replayed = simulate({"--replay", cut});
        EXPECT_EQ(replayed.status, 0) << frames << ": " << replayed.err;
        const std::string verdict = windowVerdict(cut, frames, true);
        EXPECT_NE(verdict.find("matches the recording"), std::string::npos) << frames << ": " << verdict;
    }
}

TEST(Replay, TheRunnerTakesNothingARecordingSaysOfItself)
{
    const std::string recording = QUARVO_FIXTURES "/recordings/land1_level1.txt";
    const std::vector<std::vector<std::string>> refused = {
        {"--replay", recording, "--seed", "3"},
        {"--replay", recording, "--land", "1", "--level", "1"},
        {"--replay", recording, "--frames", "10"},
        {"--replay", recording, "--record", "/tmp/x.txt"},
        {"--record", "/tmp/x.txt", "--map", QUARVO_FIXTURES "/maps/corridor.tmx", "--goal", "time=9"},
        {"--replay", "/nonexistent/recording.txt"},
    };
    for (const std::vector<std::string>& args : refused) {
        const SimRun run = simulate(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // A recording that can't be written: the folder's fault, then what was not done.
    const SimRun unwritten = simulate({"--land", "1", "--level", "1", "--frames", "3", "--record", "/nonexistent/folder/x.txt"});
    EXPECT_EQ(unwritten.status, 2);
    EXPECT_NE(unwritten.err.find("/nonexistent/folder (it does not exist)"), std::string::npos) << unwritten.err;
    EXPECT_NE(unwritten.err.find("/nonexistent/folder/x.txt: can't write the recording"), std::string::npos) << unwritten.err;
    const SimRun traced = simulate({"--replay", recording, "--trace", "500"});
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_EQ(traced.lines.size(), 3u);
}

class StateHashTest : public RunningLevel {};

TEST_F(StateHashTest, OneCellOrOneCounterChangesTheHash)
{
    MapData goal;
    goal.fuel = 100.f;
    goal.time = 100;
    start({"#######", "#..*..#", "#.@...#", "#######"}, goal);
    frames(3);
    const uint64_t before = stateHash(*scene);
    EXPECT_EQ(stateHash(*scene), before);

    world->setCode(4, 2, TILE_DIRT);
    EXPECT_NE(stateHash(*scene), before);
    world->setCode(4, 2, TILE_EMPTY);
    EXPECT_EQ(stateHash(*scene), before);

    player->setScore(player->getScore() + 1);
    EXPECT_NE(stateHash(*scene), before);
    player->setScore(player->getScore() - 1);
    player->setBombCount(player->getBombCount() + 1);
    EXPECT_NE(stateHash(*scene), before);
    player->setBombCount(player->getBombCount() - 1);
    EXPECT_EQ(stateHash(*scene), before);

    frames(1);
    EXPECT_NE(stateHash(*scene), before) << "the tick goes into the hash";
}

// Each field the hash is made of, changed on its own, changes it; what it
// leaves out (where in its cell an object stands, fuel below a thousandth)
// does not.
TEST(StateHash, EveryFieldItListsGoesIntoIt)
{
    struct Row {
        const char* what;
        std::function<void(Playground&, DataObject& stone)> change;
        bool changes = true;
    };
    const auto cellCentre = [](Playground& world, float column, float row) {
        return ConvertUtils::convertCDMatrixtoMap({column, row}, world.map->getTileSize(), world.map->getMapSize());
    };
    const Row rows[] = {
        {"the tick", [](Playground& w, DataObject&) { w.scene->setCurrentMainLoop(w.loop() + 1); }},
        {"paused", [](Playground& w, DataObject&) { w.scene->pauseGame(); }},
        {"goal reached", [](Playground& w, DataObject&) { w.scene->setGoalReached(true); }},
        {"game over", [](Playground& w, DataObject&) { w.scene->setGameOver(); }},
        {"won", [](Playground& w, DataObject&) { w.scene->setGameWin(); }},
        {"the clock", [](Playground& w, DataObject&) { LevelClock& clock = w.scene->getLevelClock(); clock.setSeconds(clock.getSeconds() - 1); }},
        {"a cell's code", [](Playground& w, DataObject&) { w.setCode(5, 2, TILE_DIRT); }},
        {"an object's cell", [&](Playground& w, DataObject& o) { o.setPosition(cellCentre(w, 4, 1)); }},
        {"an object's state", [](Playground&, DataObject& o) { o.changeState(ROLL); }},
        // Its code put back in its cell: only the flag tells.
        {"an object destroyed", [](Playground& w, DataObject& o) { o.destroy(); w.setCode(3, 1, TILE_STONE); }},
        {"the player's cell", [&](Playground& w, DataObject&) { w.player->setPosition(cellCentre(w, 1, 2)); }},
        {"the player's state", [](Playground& w, DataObject&) { w.player->changeState(MOVE); }},
        {"facing", [](Playground& w, DataObject&) { w.player->setFacing(w.player->getFacing() == DIR_UP ? DIR_DOWN : DIR_UP); }},
        {"lives", [](Playground& w, DataObject&) { w.player->setCurrentHp(w.player->getCurrentHp() - 1); }},
        {"score", [](Playground& w, DataObject&) { w.player->setScore(w.player->getScore() + 1); }},
        {"fuel", [](Playground& w, DataObject&) { w.player->setFuel(w.player->getFuel() + 0.001f); }},
        {"diamonds left", [](Playground& w, DataObject&) { w.player->setDiamondsLeft(w.player->getDiamondsLeft() + 1); }},
        {"enemies left", [](Playground& w, DataObject&) { w.player->setEnemiesLeft(w.player->getEnemiesLeft() + 1); }},
        {"time allowance", [](Playground& w, DataObject&) { w.player->setTimeAllowance(w.player->getTimeAllowance() + 1); }},
        {"bombs", [](Playground& w, DataObject&) { w.player->setBombCount(w.player->getBombCount() + 1); }},
        {"time bombs", [](Playground& w, DataObject&) { w.player->setTimeBombCount(w.player->getTimeBombCount() + 1); }},
        {"rockets", [](Playground& w, DataObject&) { w.player->setRocketCount(w.player->getRocketCount() + 1); }},
        {"mines", [](Playground& w, DataObject&) { w.player->setMineCount(w.player->getMineCount() + 1); }},
        {"diamonds collected", [](Playground& w, DataObject&) { w.player->setDiamondsCollected(w.player->getDiamondsCollected() + 1); }},
        {"enemies destroyed", [](Playground& w, DataObject&) { w.player->setEnemiesDestroyed(w.player->getEnemiesDestroyed() + 1); }},
        {"invulnerable", [](Playground& w, DataObject&) { w.player->setInvulnerable(!w.player->isInvulnerable()); }},
        {"an object moved within its cell", [&](Playground& w, DataObject& o) { o.setPosition(cellCentre(w, 3, 1) + eng::Vec2(20.f, -20.f)); }, false},
        {"fuel changed by less than half a thousandth", [](Playground& w, DataObject&) { w.player->setFuel(w.player->getFuel() + 0.0004f); }, false},
    };
    MapData goal;
    goal.diamond = 1;
    goal.fuel = 100.f;
    goal.time = 100;
    for (const Row& row : rows) {
        auto world = Playground::build({"#######", "#..o..#", "#.@#*.#", "#######"}, goal);
        ASSERT_TRUE(world) << row.what;
        world->tick(2);
        const eng::RefPtr<DroppingObject> stone = world->at<DroppingObject>(3, 1);
        ASSERT_NE(stone, nullptr) << row.what;
        const uint64_t before = stateHash(*world->scene);
        row.change(*world, *stone);
        EXPECT_EQ(stateHash(*world->scene) != before, row.changes) << row.what;
    }
}

// What arrives in one frame, in order, and what the recorder writes for it
// so that the runner's rule (commands in order, then the held stick) does
// the same.
TEST(PlayRecorder, WritesFramesSoThatTheyPlayBackInOrder)
{
    using K = SimCommand::Kind;
    PlayRecorder recorder(Recording{});
    recorder.steered(0, DIR_DOWN);  // held from frame 0
    recorder.steered(1, DIR_DOWN);
    recorder.steered(2, DIR_DOWN);
    recorder.received(command(3, K::Skill));  // a click, then no steering: released
    recorder.steered(4, DIR_LEFT);
    recorder.steered(4, DIR_UP);  // two devices in one frame: a one-off, then the held one
    recorder.steered(5, DIR_UP);
    recorder.steered(6, DIR_UP);
    recorder.received(command(6, K::Pause));  // the steer came before the pause
    recorder.received(command(9, K::Resume));
    recorder.steered(12, DIR_RIGHT);
    const Recording& r = recorder.finish(20, "0123456789abcdef");
    const std::vector<SimCommand> expected = {
        command(0, K::Stick, DIR_DOWN), command(3, K::Skill),        command(3, K::Stick, DIR_NONE),
        command(4, K::Steer, DIR_LEFT), command(4, K::Stick, DIR_UP), command(6, K::Steer, DIR_UP),
        command(6, K::Pause),           command(6, K::Stick, DIR_NONE), command(9, K::Resume),
        command(12, K::Stick, DIR_RIGHT), command(13, K::Stick, DIR_NONE),
    };
    ASSERT_EQ(r.commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(formatSimCommand(r.commands[i]), formatSimCommand(expected[i])) << i;
    EXPECT_EQ(r.frames, 20u);
    EXPECT_TRUE(recorder.isFinished());
    // Nothing after the end.
    recorder.steered(21, DIR_UP);
    EXPECT_EQ(recorder.getRecording().commands.size(), expected.size());
}

TEST(RecordingStore, KeepsTheLastRecordingsNumberedOn)
{
    Scratch scratch;
    const RecordingStore store(scratch.file("recordings"));
    Recording r;
    r.land = 2;
    r.levelDigest = "0123456789abcdef";
    for (size_t i = 1; i <= RecordingStore::KEPT + 3; ++i) {
        r.level = int(i);
        ASSERT_TRUE(store.save(r));
    }
    const std::vector<std::string> files = store.files();
    ASSERT_EQ(files.size(), RecordingStore::KEPT);
    EXPECT_EQ(fs::path(files.front()).filename(), "000004_land2_level4.txt");
    EXPECT_EQ(fs::path(files.back()).filename(), "000023_land2_level23.txt");
    const RecordingResult last = loadRecording(files.back());
    ASSERT_TRUE(last.recording) << last.error;
    EXPECT_EQ(last.recording->level, 23);
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.file("recordings")))
        EXPECT_EQ(entry.path().extension(), ".txt") << "a temporary file was left";
}

// Numbers go on past six digits, and the oldest still go first.
TEST(RecordingStore, NumbersGoOnPastSixDigits)
{
    Scratch scratch;
    const std::string folder = scratch.file("recordings");
    fs::create_directories(folder);
    for (int number = 999990; number <= 999999; ++number)
        std::ofstream(fs::path(folder) / (std::to_string(number) + "_land1_level1.txt")) << "x";
    const RecordingStore store(folder);
    Recording r;
    r.land = 1;
    r.levelDigest = "0123456789abcdef";
    for (size_t i = 1; i <= RecordingStore::KEPT; ++i) {
        r.level = int(i);
        ASSERT_TRUE(store.save(r));
    }
    const std::vector<std::string> files = store.files();
    ASSERT_EQ(files.size(), RecordingStore::KEPT);
    EXPECT_EQ(fs::path(files.front()).filename(), "1000000_land1_level1.txt");
    EXPECT_EQ(fs::path(files.back()).filename(), "1000019_land1_level20.txt");
}

TEST(RecordingStore, UnfinishedSavesGoAtTheStart)
{
    Scratch scratch;
    const std::string folder = scratch.file("recordings");
    fs::create_directories(folder);
    const fs::path kept = fs::path(folder) / "000007_land1_level1.txt";
    const fs::path unfinished = fs::path(folder) / "000008_land1_level2.txt.tmp-Ab12Cd";
    std::ofstream(kept) << "x";
    std::ofstream(unfinished) << "quarvo-rec";
    testing::internal::CaptureStderr();
    RecordingStore(folder).removeInterruptedSaves();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("removed 1 unfinished save"), std::string::npos);
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(unfinished));
}

TEST(FramePacer, SpeedsHoldAndSingleSteps)
{
    eng::FramePacer pacer;
    constexpr double STEP = 1.0 / 60.0;
    EXPECT_EQ(pacer.takeSteps(STEP * 3.5, STEP, 5), 3);
    EXPECT_EQ(pacer.takeSteps(STEP * 0.6, STEP, 5), 1) << "the half step left over counts";
    pacer.setSpeed(8.0);
    EXPECT_EQ(pacer.takeSteps(STEP * 1.01, STEP, 5), 8);
    EXPECT_EQ(pacer.takeSteps(STEP * 10, STEP, 5), 40) << "at most 5 displayed frames' worth";
    pacer.setSpeed(0.25);
    EXPECT_EQ(pacer.takeSteps(STEP * 3, STEP, 5), 0);
    EXPECT_EQ(pacer.takeSteps(STEP * 1.1, STEP, 5), 1);
    for (int i = 0; i < 9; ++i) pacer.faster();
    EXPECT_EQ(pacer.getSpeed(), eng::FramePacer::MAX_SPEED);
    for (int i = 0; i < 9; ++i) pacer.slower();
    EXPECT_EQ(pacer.getSpeed(), eng::FramePacer::MIN_SPEED);

    pacer.setSpeed(1.0);
    pacer.setHeld(true);
    EXPECT_EQ(pacer.takeSteps(1.0, STEP, 5), 0);
    pacer.stepOnce();
    pacer.stepOnce();
    EXPECT_EQ(pacer.takeSteps(0.0, STEP, 5), 1);
    EXPECT_EQ(pacer.takeSteps(0.0, STEP, 5), 1);
    EXPECT_EQ(pacer.takeSteps(1.0, STEP, 5), 0);
    pacer.setHeld(false);
    EXPECT_EQ(pacer.takeSteps(STEP * 1.1, STEP, 5), 1);

    EXPECT_FALSE(pacer.isFinished());
    pacer.finish();
    EXPECT_TRUE(pacer.isFinished());
    EXPECT_TRUE(pacer.isHeld());
    EXPECT_EQ(pacer.takeSteps(1.0, STEP, 5), 0);
}
