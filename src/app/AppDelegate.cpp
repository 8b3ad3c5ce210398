/*
 * Sets the engine up and picks the scene shown first. applicationDidFinishLaunching puts the view,
 * the texture key, the sizes and the asset root in place before it calls createFirstScene, because
 * the scenes built there load their assets at once. A recording takes precedence over a map file,
 * and after those the land and script options choose between the front end, a level's shop and a
 * scripted level. A null scene makes start-up return false without running anything. The
 * background and foreground handlers stop and start the frame loop and the sound together.
 */
#include "src/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/replay/Recording.h"
#include "src/replay/ReplayPanel.h"
#include "src/replay/StateHash.h"
#include "src/sim/ScriptedControl.h"
#include "src/ui/LoadingScene.h"
#include "src/world/MainGameScene.h"
#include "src/world/MapLevel.h"

#include <cstdint>

namespace {

constexpr float FRAME_INTERVAL = 1.f / 60.f;
constexpr float DESIGN_WIDTH = 1136.f;
constexpr float DESIGN_HEIGHT = 640.f;
// The macro expands to a comma-separated list, so it can only be used where a list of values fits,
// as in these braces.
constexpr uint32_t TEXTURE_KEY[4] = {QUARVO_TEXTURE_KEY};

} // namespace

eng::GLContextAttrs AppDelegate::initGLContextAttrs()
{
    // red, green, blue, alpha, depth, stencil bits
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching()
{
    eng::Director* director = eng::Director::getInstance();
    // A view set before launch is kept; one is created only when the director has none.
    if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create("quarvo"));
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);
    director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    eng::TextureCache::getInstance()->setTextureKey(TEXTURE_KEY[0], TEXTURE_KEY[1], TEXTURE_KEY[2], TEXTURE_KEY[3]);

    GameSingleton* game = GameSingleton::getInstance();
    game->visibleSize = director->getVisibleSize();
    director->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    game->designSize = eng::Size(DESIGN_WIDTH, DESIGN_HEIGHT);

    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(options_.assetRoot);
    files->setSearchPaths({"res"});

    eng::RefPtr<eng::Scene> first = createFirstScene();
    if (!first) return false;
    director->runWithScene(first);
    return true;
}

eng::RefPtr<eng::Scene> AppDelegate::createFirstScene()
{
    if (!options_.replayFile.empty()) return createReplayScene();
    if (!options_.mapFile.empty()) {
        // Held in a member because the scene's restart callback and its watcher keep pointing to
        // this object after the function returns.
        mapPlay_ = std::make_unique<MapPlay>(options_.mapFile);
        std::string error;
        eng::RefPtr<MainGameScene> scene = mapPlay_->build(error);
        if (!scene) eng::logError(error);
        return scene;
    }
    // 0 can only mean that no level was asked for, since --land accepts 1 to 5.
    if (options_.land == 0) return LoadingScene::create();
    if (options_.scriptFile.empty()) {
        if (!MainGameScene::hasLevel(options_.land, options_.level)) return nullptr;
        // Broken level data end the program now, not when the shop opens.
        DataManager::getInstance()->loadMapData(options_.land);
        // The front end, straight to the level's shop over its level list.
        eng::RefPtr<LoadingScene> loading = LoadingScene::create();
        if (loading) loading->openLevel(options_.land, options_.level);
        return loading;
    }
    eng::RefPtr<MainGameScene> scene = MainGameScene::create(options_.land, options_.level, MapData{});
    if (!scene) return nullptr;
    std::string error;
    std::optional<std::vector<SimCommand>> script = loadSimScript(options_.scriptFile, error);
    if (!script) {
        eng::logError(error);
        return nullptr;
    }
    scene->startWithoutBanner();
    // As a child of the scene the control lives as long as the level it steers. The script's
    // commands are moved out, so script must not be read after this.
    scene->addChild(ScriptedControl::create(*scene, std::move(*script)).get());
    return scene;
}

eng::RefPtr<eng::Scene> AppDelegate::createReplayScene()
{
    RecordingResult loaded = loadRecording(options_.replayFile);
    if (!loaded.recording) {
        eng::logError(loaded.error);
        return nullptr;
    }
    // A reference into loaded, which therefore has to stay in scope until the scene and the panel
    // are built.
    const Recording& recording = *loaded.recording;
    // An empty string means the recording fits; any text is the reason to refuse it, found before
    // a level is built.
    if (const std::string fault = recordingMismatch(recording, options_.replayFile); !fault.empty()) {
        eng::logError(fault);
        return nullptr;
    }
    // The level is built and played from the recording's seed.
    eng::RefPtr<MainGameScene> scene;
    {
        // The seed holds only while this object lives, so both ways of creating the level have to
        // stay inside this block.
        const MainGameScene::SeedScope seed(recording.seed);
        if (recording.mapFile.empty()) {
            scene = MainGameScene::create(recording.land, recording.level, recording.bought);
        } else if (std::string error; const std::optional<MapFile> map = loadMapFile(recording.mapFile, error)) {
            // The map is loaded here for its goal; the bought items come from the recording. Level
            // 0 is what MapPlay::build passes for a map file too. A map that doesn't load leaves
            // scene null, which ends the replay below.
            scene = MainGameScene::createWithMapFile(recording.land, 0, recording.mapFile, map->level.goal,
                                                     recording.bought);
        }
    }
    if (!scene) return nullptr;
    // The same pacer goes to the playback panel and, through getFramePacer, to whoever runs the
    // frame loop, so they all work on one speed.
    pacer_.setSpeed(options_.replaySpeed);
    scene->watchOnly();
    // The win popup says the rewinds the attempt used.
    scene->continueAttempt(int(recording.rewinds.size()));
    scene->startWithoutBanner();
    scene->addChild(ScriptedControl::create(*scene, recording.commands).get());
    eng::RefPtr<ReplayPanel> panel = ReplayPanel::create(*scene, pacer_, recording);
    if (!panel) {
        eng::logError(std::string("the playback controls' font can't be loaded"));
        return nullptr;
    }
    scene->addChild(panel.get(), 100);
    return scene;
}

void AppDelegate::applicationDidEnterBackground()
{
    // Music and effects are paused separately from the frame loop, and
    // applicationWillEnterForeground has to undo all three.
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground()
{
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
