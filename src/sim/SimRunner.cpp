#include "src/sim/SimRunner.h"

#include "engine/base/Digest.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TmxMap.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "src/app/AppDelegate.h"
#include "src/app/AssetError.h"
#include "src/app/GameOptions.h"
#include "src/replay/PlayRecorder.h"
#include "src/replay/StateHash.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"
#include "src/sim/SimOptions.h"
#include "src/sim/ScriptedControl.h"
#include "src/sim/SimReport.h"
#include "src/sim/SimScript.h"
#include "src/world/MainGameScene.h"
#include "src/world/MapLevel.h"
#include "src/world/MapRules.h"
#include "src/world/TileMap.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace {

// The application started straight into the game the options name,
// without the "READY" banner.
class SimApplication : public AppDelegate {
public:
    // `watchOnly`: the commands come from a recording. `goal`: that of a map file.
    SimApplication(const SimOptions& options, const MapData& goal, bool watchOnly)
        : AppDelegate(gameOptions(options)), options_(options), goal_(goal), watchOnly_(watchOnly)
    {
    }
    MainGameScene* getScene() const { return scene_; }

protected:
    eng::RefPtr<eng::Scene> createFirstScene() override
    {
        eng::RefPtr<MainGameScene> scene =
            options_.mapFile.empty()
                ? MainGameScene::create(options_.land, options_.level, options_.bought)
                : MainGameScene::createWithMapFile(options_.land, 0, options_.mapFile, goal_, options_.bought);
        if (scene) {
            if (watchOnly_) scene->watchOnly();
            scene->startWithoutBanner();
        }
        scene_ = scene.get();
        return scene;
    }

private:
    // Static because the base class constructor needs its result before the members of this class
    // exist.
    static GameOptions gameOptions(const SimOptions& options)
    {
        GameOptions game;
        game.assetRoot = options.assetRoot;
        return game;
    }

    const SimOptions& options_;
    MapData goal_;
    bool watchOnly_;
    MainGameScene* scene_ = nullptr;  // owned by the Director
};

// A fresh folder for what the game writes, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six X characters in place, hence a writable string. On failure
        // path_ stays empty, and the caller then leaves the writable path as it was.
        std::string pattern = (std::filesystem::temp_directory_path() / "quarvo-sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there and doesn't throw it out
        // of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int inspectMap(const std::string& path, std::ostream& out, std::ostream& err)
{
    std::string error;
    std::optional<eng::TmxMap> map = eng::TmxMap::load(path, error);
    if (!map) {
        err << error << '\n';
        return 2;
    }
    out << describeMap(*map) << '\n';
    return 0;
}

// The shipped level whose map file `path` is (below the asset root), as
// {land, level}; {0, 0} for another file.
std::pair<int, int> shippedLevel(const std::string& path, const std::string& assetRoot)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int land = 1; land <= LAND_COUNT; ++land)
        for (int level = 1;; ++level) {
            const fs::path shipped = fs::path(assetRoot) / TileMap::mapPath(land, level);
            if (!fs::exists(shipped, ec)) break;
            if (fs::equivalent(path, shipped, ec)) return {land, level};
        }
    return {0, 0};
}

// Every problem of the map as a level, one a line, or "ok": status 2 with
// problems. A shipped level's goal comes from its level data, another map's
// from its properties; `goalText` is set over either.
int checkMap(const SimOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string& path = options.checkMap;
    std::string error;
    std::optional<eng::TmxMap> map = eng::TmxMap::load(path, error);
    if (!map) {
        err << error << '\n';
        return 2;
    }
    std::vector<std::string> problems;
    const auto [land, level] = shippedLevel(path, options.assetRoot);
    MapLevel own;
    std::optional<MapData> goal;
    if (land > 0) {
        // The level data are read as the game reads them; nothing is written to the player's data folder.
        const ScratchFolder scratch;
        eng::FileUtils* files = eng::FileUtils::getInstance();
        if (!scratch.path().empty()) files->setWritablePath(scratch.path() + "/");
        files->setAssetRoot(options.assetRoot);
        files->setSearchPaths({"res"});
        goal = DataManager::getInstance()->getMapDataAtLevel(land, level);
    } else if (!readMapLevel(map->getProperties(), own, error)) {
        problems.push_back(error);
    } else {
        goal = own.goal;
        if (own.land == 0) problems.push_back(NO_LAND);
        for (const std::string& name : unreadMapProperties(map->getProperties()))
            problems.push_back("map property \"" + name + "\" is none the game reads (land, diamond, fuel, enemy, "
                               "time, bomb, timebomb, rocket, mine)");
    }
    // Checked when the options were read.
    if (goal && !options.goalText.empty()) parseMapData(options.goalText, *goal, error);
    for (const MapRules::Fault& fault : MapRules::mapFaults(*map)) problems.push_back(fault.text());
    if (goal)
        for (const MapRules::Fault& fault : MapRules::goalFaults(*map, *goal)) problems.push_back(fault.text());
    if (problems.empty()) {
        out << "ok\n";
        return 0;
    }
    for (const std::string& problem : problems) out << path << ": " << problem << '\n';
    return 2;
}

// Plays the game frame by frame (the script steering it) and reports on
// the level being played, the one a rewind has built again too.
class Simulation {
public:
    Simulation(MainGameScene& scene, eng::RecordingAudioEngine& audio, std::ostream& out)
        : scene_(&scene), audio_(audio), out_(out)
    {
    }
    MainGameScene& getScene() const { return *scene_; }

    // Every `trace` frames a report, or with `hashes` the state hash alone;
    // a full report at the end.
    void run(eng::HeadlessRunner& runner, uint64_t frames, uint64_t trace, bool hashes)
    {
        for (uint64_t frame = 0; frame < frames; ++frame) {
            runner.step();
            if (auto* playing = dynamic_cast<MainGameScene*>(eng::Director::getInstance()->getRunningScene()))
                scene_ = playing;
            if (trace == 0 || (frame + 1) % trace != 0 || frame + 1 == frames) continue;
            if (hashes)
                out_ << eng::Digest::hex(stateHash(scene_->getWorld())) << '\n';
            else
                report(frame + 1);
        }
        report(frames);
    }

private:
    void report(uint64_t frame)
    {
        SimFrameState state;
        state.frame = frame;
        const std::vector<eng::AudioEvent>& events = audio_.events();
        for (; soundsReported_ < events.size(); ++soundsReported_)
            if (events[soundsReported_].kind == eng::AudioEvent::Kind::PlayEffect)
                state.sounds.push_back(events[soundsReported_]);
        out_ << describeScene(*scene_, state) << '\n';
    }

    MainGameScene* scene_;
    eng::RecordingAudioEngine& audio_;
    std::ostream& out_;
    size_t soundsReported_ = 0;
};

// Whether `path` is free or a regular file itself (no link, device, FIFO or
// folder): what a recording may replace.
bool mayReplace(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

} // namespace

int runSimulation(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    // A broken asset set is an unreadable file to the runner.
    setAssetErrorExitStatus(2);
    std::string error;
    std::optional<SimOptions> options = parseSimOptions(argc, argv, error);
    if (!options) {
        err << "quarvo-sim: " << error << '\n';
        return 2;
    }
    if (options->help || options->version) {
        out << (options->help ? simOptionsHelp() : versionLine("quarvo-sim") + "\n");
        return 0;
    }
    if (!options->inspectMap.empty()) return inspectMap(options->inspectMap, out, err);
    if (!options->checkMap.empty()) return checkMap(*options, out, err);
    if (!options->recordFile.empty() && !mayReplace(options->recordFile)) {
        err << "quarvo-sim: " << options->recordFile << ": --record replaces only a regular file, and this is none\n";
        return 2;
    }

    std::vector<SimCommand> script;
    std::optional<Recording> recording;
    if (!options->replayFile.empty()) {
        RecordingResult loaded = loadRecording(options->replayFile);
        if (!loaded.recording) {
            err << "quarvo-sim: " << loaded.error << '\n';
            return 2;
        }
        recording = std::move(loaded.recording);
        options->land = recording->land;
        options->level = recording->level;
        options->mapFile = recording->mapFile;
        options->seed = recording->seed;
        options->bought = recording->bought;
        options->frames = recording->frames;
        script = recording->commands;
    } else if (!options->scriptFile.empty()) {
        std::optional<std::vector<SimCommand>> parsed = loadSimScript(options->scriptFile, error);
        if (!parsed) {
            err << "quarvo-sim: " << error << '\n';
            return 2;
        }
        script = std::move(*parsed);
    }
    if (const std::string fault = assetFolderFault(options->assetRoot); !fault.empty()) {
        err << "quarvo-sim: " << fault << '\n';
        return 2;
    }

    MapData mapGoal;
    if (!options->mapFile.empty()) {
        std::optional<MapFile> map = loadMapFile(options->mapFile, error);
        if (!map) {
            err << "quarvo-sim: " << error << '\n';
            return 2;
        }
        mapGoal = map->level.goal;
        if (!options->goalText.empty()) parseMapData(options->goalText, mapGoal, error);
        if (options->land == 0) options->land = map->level.land;
        if (options->land == 0) {
            err << "quarvo-sim: " << options->mapFile
                << ": " << NO_LAND << ", or give --land\n";
            return 2;
        }
    }

    eng::RecordingAudioEngine* audio = eng::RecordingAudioEngine::install();
    ScratchFolder scratch;
    if (!scratch.path().empty()) eng::FileUtils::getInstance()->setWritablePath(scratch.path() + "/");

    // The platform side of a fresh player, in memory: the star record starts empty.
    NativeUtils::setServices(std::make_unique<LocalServices>(std::make_unique<ValueStore>()));
    DataManager::getInstance()->loadStar();
    // Levels started during the run (from the shop) take the same seed.
    const MainGameScene::SeedScope seed(options->seed);
    eng::HeadlessRunner runner;
    SimApplication app(*options, mapGoal, recording.has_value());
    if (!runner.launch(app) || !app.getScene()) return 2;  // the loader has named the file and the fault
    MainGameScene& scene = *app.getScene();
    if (recording) {
        if (const std::string fault = recordingMismatch(*recording, options->replayFile); !fault.empty()) {
            err << "quarvo-sim: " << fault << '\n';
            return 2;
        }
    }
    scene.addChild(ScriptedControl::create(scene, std::move(script)).get());
    Simulation simulation(scene, *audio, out);
    simulation.run(runner, options->frames, options->trace, options->traceHashes);
    MainGameScene& played = simulation.getScene();
    if (recording && !recording->stateHash.empty()) {
        const std::string hash = eng::Digest::hex(stateHash(played.getWorld()));
        if (hash != recording->stateHash) {
            err << "quarvo-sim: " << options->replayFile << ": the final state hash is " << hash
                << ", the recording expects " << recording->stateHash << '\n';
            return 1;
        }
    }
    if (!options->recordFile.empty()) {
        const Recording* finished = played.finishRecording();
        std::optional<Recording> made;
        if (finished) made = *finished;
        // A map file is named as seen from the recording's folder.
        if (made && !made->mapFile.empty())
            made->mapFile = std::filesystem::path(made->mapFile)
                                .lexically_relative(std::filesystem::absolute(options->recordFile).parent_path())
                                .string();
        if (!made || !eng::FileUtils::getInstance()->writeFileAtomically(options->recordFile, formatRecording(*made))) {
            err << "quarvo-sim: " << options->recordFile << ": can't write the recording\n";
            return 2;
        }
    }
    return 0;
}
