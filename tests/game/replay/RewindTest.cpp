#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/SimTestSupport.h"

#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "src/app/AppDelegate.h"
#include "src/replay/Recording.h"
#include "src/replay/ReplayPanel.h"
#include "src/replay/Rewind.h"
#include "src/sim/SimScript.h"
#include "src/ui/MenuBar.h"
#include "src/world/MainGameScene.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

rapidjson::Document parse(const std::string& line)
{
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    return doc;
}

std::string lastHash(const SimRun& run)
{
    if (run.lines.empty()) return "";
    const rapidjson::Document doc = parse(run.lines.back());
    return doc.HasParseError() ? "" : doc["stateHash"].GetString();
}

// A folder of this test's files, removed at the end.
class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("quarvo_rewind_" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string write(const std::string& name, const std::vector<SimCommand>& script) const
    {
        std::ofstream out(path_ / name);
        for (const SimCommand& command : script) out << formatSimCommand(command) << '\n';
        return (path_ / name).string();
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

SimCommand rewindAt(uint64_t frame)
{
    SimCommand command;
    command.frame = frame;
    command.kind = SimCommand::Kind::Rewind;
    return command;
}

std::vector<std::string> levelArgs(int land, int level, uint32_t seed, uint64_t frames, const std::string& script)
{
    return {"--land", std::to_string(land), "--level", std::to_string(level), "--seed", std::to_string(seed),
            "--frames", std::to_string(frames), "--script", script};
}

std::optional<Recording> recorded(const std::string& path)
{
    return loadRecording(path).recording;
}

struct RewindCase {
    int land, level;
    unsigned rewindTick;  // the tick the rewind is asked at
};

void PrintTo(const RewindCase& c, std::ostream* out)
{
    *out << "land " << c.land << " level " << c.level << " rewound at tick " << c.rewindTick;
}

class RewoundSolution : public testing::TestWithParam<RewindCase> {};

} // namespace

// A committed solution rewound at a tick and then played on from where the
// rewind took it with the same inputs again: one tick later and at the end
// of the level the world is exactly the world of the run that never
// rewound, and the recording of the rewound run (the timeline kept) replays
// to that end too.
TEST_P(RewoundSolution, PlaysOnAsIfNeverRewound)
{
    useShippedAnimations();
    const RewindCase c = GetParam();
    Solution solution;
    for (const Solution& row : committedSolutions())
        if (row.land == c.land && row.level == c.level) solution = row;
    ASSERT_EQ(solution.land, c.land) << "no committed solution";
    std::string error;
    const std::optional<std::vector<SimCommand>> script = loadSimScript(solutionScript(solution), error);
    ASSERT_TRUE(script) << error;
    const unsigned back = Rewind::targetTick(c.rewindTick);
    Folder folder;

    // Up to the rewind, then the rewind: the recording says how long play
    // waits for the player after it.
    std::vector<SimCommand> before;
    for (const SimCommand& command : *script)
        if (command.frame < c.rewindTick) before.push_back(command);
    before.push_back(rewindAt(c.rewindTick));
    const std::string probe = folder.file("probe.rec");
    const SimRun probed = simulate(
        [&] {
            std::vector<std::string> args = levelArgs(c.land, c.level, solution.seed, c.rewindTick + 200,
                                                      folder.write("probe.txt", before));
            args.insert(args.end(), {"--record", probe});
            return args;
        }());
    ASSERT_EQ(probed.status, 0) << probed.err;
    const std::optional<Recording> kept = recorded(probe);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->rewinds, std::vector<uint64_t>{back});
    uint64_t resumed = 0;
    for (const SimCommand& command : kept->commands)
        if (command.kind == SimCommand::Kind::Resume && command.frame >= back) resumed = command.frame;
    ASSERT_GT(resumed, back) << formatRecording(*kept);

    // The same inputs again from the tick the rewind went back to, the stick
    // held as it was held then.
    const uint64_t shift = c.rewindTick + 1 + (resumed - back) - back;
    std::vector<SimCommand> again = before;
    SimCommand held;
    held.kind = SimCommand::Kind::Stick;
    for (const SimCommand& command : *script)
        if (command.kind == SimCommand::Kind::Stick && command.frame < back) held.direction = command.direction;
    held.frame = back + shift;
    again.push_back(held);
    for (SimCommand command : *script) {
        if (command.frame < back) continue;
        command.frame += shift;
        again.push_back(command);
    }
    const std::string rewound = folder.write("rewound.txt", again);

    const SimRun straightOn = simulate(levelArgs(c.land, c.level, solution.seed, back + 1, solutionScript(solution)));
    const SimRun rewoundOn = simulate(levelArgs(c.land, c.level, solution.seed, back + 1 + shift, rewound));
    ASSERT_EQ(straightOn.status, 0) << straightOn.err;
    ASSERT_EQ(rewoundOn.status, 0) << rewoundOn.err;
    EXPECT_EQ(parse(rewoundOn.lines.back())["tick"].GetUint(), back + 1);
    ASSERT_FALSE(lastHash(straightOn).empty());
    EXPECT_EQ(lastHash(rewoundOn), lastHash(straightOn));

    const SimRun won = simulate(levelArgs(c.land, c.level, solution.seed, solution.frames, solutionScript(solution)));
    const std::string keptTimeline = folder.file("rewound.rec");
    std::vector<std::string> args = levelArgs(c.land, c.level, solution.seed, solution.frames + shift, rewound);
    args.insert(args.end(), {"--record", keptTimeline});
    const SimRun wonAgain = simulate(args);
    ASSERT_EQ(wonAgain.status, 0) << wonAgain.err;
    EXPECT_TRUE(parse(wonAgain.lines.back())["won"].GetBool());
    EXPECT_EQ(lastHash(wonAgain), lastHash(won));

    const SimRun replayed = simulate({"--replay", keptTimeline});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(lastHash(replayed), lastHash(won));
}

// Rewinds with weapons ticking and enemies about, and one at the very start.
INSTANTIATE_TEST_SUITE_P(Levels, RewoundSolution,
                         testing::Values(RewindCase{1, 1, 700}, RewindCase{2, 4, 1000}, RewindCase{3, 2, 800},
                                         RewindCase{2, 10, 4000}, RewindCase{4, 10, 16000},
                                         RewindCase{1, 6, 250}));

namespace {

SimCommand at(uint64_t frame, SimCommand::Kind kind, int direction = 0)
{
    SimCommand command;
    command.frame = frame;
    command.kind = kind;
    command.direction = direction;
    return command;
}

// On land 1 level 1: down, then right along the first row.
std::vector<SimCommand> moving(std::vector<SimCommand> then)
{
    then.insert(then.begin(), {at(0, SimCommand::Kind::Stick, 3), at(60, SimCommand::Kind::Stick, 4)});
    return then;
}

// The rewinds the recording of a run of land 1 level 1 notes.
std::vector<uint64_t> rewindsTaken(const std::vector<SimCommand>& script, uint64_t frames)
{
    Folder folder;
    std::vector<std::string> args = levelArgs(1, 1, 0, frames, folder.write("asked.txt", script));
    args.insert(args.end(), {"--record", folder.file("asked.rec")});
    const SimRun run = simulate(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::optional<Recording> kept = recorded(folder.file("asked.rec"));
    if (!kept) ADD_FAILURE() << "no recording";
    return kept ? kept->rewinds : std::vector<uint64_t>{};
}

} // namespace

// Three rewinds an attempt, each back 300 ticks or to the start; none while
// paused, while the wait after a rewind runs, or once the level is lost.
TEST(Rewind, TakesThreeAnAttemptNoneWhilePausedOrLost)
{
    using K = SimCommand::Kind;
    const std::vector<uint64_t> three =
        rewindsTaken(moving({at(500, K::Rewind), at(800, K::Rewind), at(1100, K::Rewind), at(1400, K::Rewind)}), 1600);
    // The second goes back behind the first's wait, the third to the start.
    EXPECT_EQ(three, (std::vector<uint64_t>{200, 98, 0}));
    EXPECT_EQ(rewindsTaken(moving({at(100, K::Rewind)}), 300), std::vector<uint64_t>{0});
    EXPECT_TRUE(rewindsTaken(moving({at(100, K::Pause), at(150, K::Rewind), at(200, K::Resume)}), 300).empty());
    // The second comes while the first's READY banner still holds play.
    EXPECT_EQ(rewindsTaken(moving({at(400, K::Rewind), at(420, K::Rewind)}), 600), std::vector<uint64_t>{100});
    // Standing still until the clock has run out, and past the failure popup.
    EXPECT_TRUE(rewindsTaken({at(7500, K::Rewind)}, 7600).empty());
}

// What the level played again makes no sound: the frame of the rewind
// plays the READY banner's alone.
TEST(Rewind, ThePlayedAgainStretchIsSilent)
{
    Folder folder;
    const std::string script = folder.write("silent.txt", moving({at(450, SimCommand::Kind::Rewind)}));
    // The rewind asked in frame 450 is made before frame 451.
    std::vector<std::string> args = levelArgs(1, 1, 0, 452, script);
    args.insert(args.end(), {"--trace", "1"});
    const SimRun run = simulate(args);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 452u);
    size_t sounds = 0;
    for (size_t i = 0; i < 451; ++i) sounds += parse(run.lines[i])["sounds"].GetArray().Size();
    EXPECT_GT(sounds, 0u) << "the stretch played again digs";
    const rapidjson::Document after = parse(run.lines.back());
    ASSERT_EQ(after["sounds"].GetArray().Size(), 1u) << run.lines.back();
    EXPECT_STREQ(after["sounds"][0]["file"].GetString(), "Sound/Effect/ui_ready.mp3");
    EXPECT_TRUE(after["paused"].GetBool());
    EXPECT_EQ(after["tick"].GetUint(), 150u);
}

namespace {

// Land 1 level 1 in the window, the player steered by the keyboard and the
// controller; no script commands.
class WindowRewind : public testing::Test {
protected:
    void SetUp() override
    {
        useShippedAnimations();
        eng::FileUtils::getInstance()->setWritablePath(folder.path());
        std::ofstream(folder.path() + "none.txt") << "# nothing\n";
        GameOptions options;
        options.land = 1;
        options.level = 1;
        options.scriptFile = folder.path() + "none.txt";
        MainGameScene::setSeedSource([] { return 0u; });
        MainGameScene::setRecordingSink([this](const Recording&) { ++saved; });
        app = std::make_unique<AppDelegate>(options);
        ASSERT_TRUE(runner.launch(*app));
        ASSERT_NE(MainGameScene::_instance, nullptr);
        runner.step(1);  // the scene enters: its devices listen from now on
    }
    void TearDown() override
    {
        MainGameScene::setRecordingSink(nullptr);
        MainGameScene::setSeedSource(nullptr);
        eng::FileUtils::getInstance()->setWritablePath("");
    }
    MainGameScene& scene() const { return *MainGameScene::_instance; }
    eng::EventDispatcher& input() const { return *eng::Director::getInstance()->getEventDispatcher(); }
    void key(eng::KeyCode k) const
    {
        input().dispatchKey(k, true);
        input().dispatchKey(k, false);
    }
    // Down for `frames` frames.
    void dig(unsigned frames)
    {
        input().dispatchKey(eng::KeyCode::Down, true);
        runner.step(frames);
        input().dispatchKey(eng::KeyCode::Down, false);
    }
    // Past the READY banner.
    void waitForPlay()
    {
        for (int i = 0; i < 300 && scene().isPaused(); ++i) runner.step(1);
        ASSERT_FALSE(scene().isPaused());
    }

    TempFolder folder;
    eng::HeadlessRunner runner;
    std::unique_ptr<AppDelegate> app;
    int saved = 0;  // recordings finished
};

} // namespace

// Backspace, the left shoulder and the button each take play back 300
// ticks to a rebuilt level that waits behind the READY banner; the button
// counts down and greys out at none, and a rewind asked for under the pause
// popup or with none left does nothing. The recording of it all is saved
// once and replays to its hash.
TEST_F(WindowRewind, TheThreeDevicesAndTheButtonsCount)
{
    ASSERT_EQ(scene().getMenuBar()->getRewindsText(), "3");
    EXPECT_TRUE(scene().getMenuBar()->getRewindButton()->isEnabled());
    waitForPlay();
    dig(400);
    const unsigned tick = scene().getCurrentMainLoop();
    MainGameScene* before = &scene();
    key(eng::KeyCode::Backspace);
    runner.step(1);
    ASSERT_NE(&scene(), before);
    EXPECT_EQ(scene().getCurrentMainLoop(), tick - Rewind::TICKS);
    EXPECT_TRUE(scene().isPaused());
    EXPECT_EQ(scene().getMenuBar()->getRewindsText(), "2");
    // The menu bar shows the rebuilt level: the clock of its tick, the diamonds still there.
    EXPECT_EQ(scene().getMenuBar()->getTime(), 120 - int((tick - Rewind::TICKS) / 60));
    key(eng::KeyCode::Backspace);  // while READY holds play
    runner.step(1);
    EXPECT_EQ(scene().getRewindsUsed(), 1);
    waitForPlay();

    key(eng::KeyCode::P);
    runner.step(60);
    key(eng::KeyCode::Backspace);  // under the pause popup
    runner.step(1);
    EXPECT_EQ(scene().getRewindsUsed(), 1);
    key(eng::KeyCode::P);
    waitForPlay();
    runner.step(60);  // the popup's exit, input off

    input().dispatchControllerButton(0, eng::ControllerButton::LeftShoulder, true);
    input().dispatchControllerButton(0, eng::ControllerButton::LeftShoulder, false);
    runner.step(1);
    EXPECT_EQ(scene().getRewindsUsed(), 2);
    waitForPlay();
    dig(60);
    scene().getMenuBar()->getRewindButton()->click();
    runner.step(1);
    EXPECT_EQ(scene().getRewindsUsed(), 3);
    EXPECT_EQ(scene().getMenuBar()->getRewindsText(), "0");
    EXPECT_FALSE(scene().getMenuBar()->getRewindButton()->isEnabled());
    waitForPlay();
    dig(100);
    key(eng::KeyCode::Backspace);
    runner.step(1);
    EXPECT_EQ(scene().getRewindsUsed(), 3);
    EXPECT_FALSE(scene().isPaused());

    // The attempts taken back are never saved; the attempt is, once.
    EXPECT_EQ(saved, 0);
    const Recording* made = scene().finishRecording();
    ASSERT_NE(made, nullptr);
    scene().finishRecording();
    EXPECT_EQ(saved, 1);
    const Recording recording = *made;
    EXPECT_EQ(recording.rewinds.size(), 3u);
    const std::string path = folder.path() + "rewound.txt";
    std::ofstream(path) << formatRecording(recording);
    MainGameScene::setSeedSource(nullptr);
    const SimRun replay = simulate({"--replay", path});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(lastHash(replay), recording.stateHash);
}

// The window's playback of a recording with rewinds comes to its hash.
TEST(Rewind, ARecordingWithRewindsPlaysBackInTheWindow)
{
    useShippedAnimations();
    Folder folder;
    std::vector<SimCommand> script = moving({at(300, SimCommand::Kind::Rewind), at(700, SimCommand::Kind::Rewind)});
    const std::string kept = folder.file("kept.rec");
    std::vector<std::string> args = levelArgs(1, 1, 0, 900, folder.write("kept.txt", script));
    args.insert(args.end(), {"--record", kept});
    ASSERT_EQ(simulate(args).status, 0);
    const std::optional<Recording> recording = recorded(kept);
    ASSERT_TRUE(recording);
    ASSERT_EQ(recording->rewinds.size(), 2u);

    TempFolder data;
    eng::FileUtils::getInstance()->setWritablePath(data.path());
    GameOptions options;
    options.replayFile = kept;
    eng::HeadlessRunner runner;
    AppDelegate app(options);
    ASSERT_TRUE(runner.launch(app));
    ASSERT_NE(MainGameScene::_instance, nullptr);
    ReplayPanel* panel = nullptr;
    for (eng::Node* child : MainGameScene::_instance->getChildren())
        if (auto* found = dynamic_cast<ReplayPanel*>(child)) panel = found;
    ASSERT_NE(panel, nullptr);
    for (uint64_t frame = 0; frame < recording->frames + 200 && !panel->isAtEnd(); ++frame) runner.step();
    ASSERT_TRUE(panel->isAtEnd());
    EXPECT_NE(panel->getStatusText().find("matches the recording"), std::string::npos) << panel->getStatusText();
    eng::FileUtils::getInstance()->setWritablePath("");
}

// A script's rewind line, and a recording's rewinds line read back as
// written; a recording can't hold a rewind command, nor a rewinds line
// without frames.
TEST(Rewind, ScriptAndRecordingLines)
{
    std::string error;
    const std::optional<std::vector<SimCommand>> script = parseSimScript("12 rewind  # back\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 1u);
    EXPECT_EQ((*script)[0].kind, SimCommand::Kind::Rewind);
    EXPECT_EQ(formatSimCommand((*script)[0]), "12 rewind");
    EXPECT_FALSE(parseSimScript("12 rewind now\n", error));

    const std::string header = "quarvo-recording 1\nland 1\nlevel 1\nlevel-digest 0123456789abcdef\nseed 3\n"
                               "bought none\ncontrol 0\nframes 100\n";
    const RecordingResult read = parseRecording(header + "rewinds 40 12\ncommands\n0 stick down\nend\n");
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->rewinds, (std::vector<uint64_t>{40, 12}));
    EXPECT_EQ(parseRecording(formatRecording(*read.recording)).recording->rewinds, read.recording->rewinds);
    const std::pair<const char*, const char*> faults[] = {
        {"rewinds\ncommands\nend\n", "rewinds can't be"},
        {"rewinds 4x\ncommands\nend\n", "rewinds can't be"},
        {"commands\n5 rewind\nend\n", "not rewinds"},
    };
    for (const auto& [body, fault] : faults) {
        const RecordingResult refused = parseRecording(header + body);
        EXPECT_FALSE(refused.recording) << body;
        EXPECT_NE(refused.error.find(fault), std::string::npos) << refused.error;
    }
}
