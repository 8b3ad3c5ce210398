/*
 * Checks the start-up of the game application without a window, and the parsing of its command
 * line. An AppDelegate is launched in a headless runner, frames are stepped by hand, and the
 * results are read back from the shared director, file utilities, game singleton and audio engine.
 * Those objects outlive a test, so the tests put back the frame size, reset the director or drop
 * the audio engine before they end. The command-line test needs none of this: it runs a table of
 * argument lists through parseGameOptions and compares the options and the arguments left over.
 */
#include "tests/game/support/GameTestSupport.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ImageView.h"
#include "src/app/AppDelegate.h"
#include "src/app/GameSingleton.h"
#include "src/framework/TransitionManager.h"
#include "src/objects/AnimationManager.h"
#include "src/ui/LoadingScene.h"

#include <gtest/gtest.h>

namespace {

using Kind = eng::AudioEvent::Kind;

// Gives each test its own options, pointing at the asset folder named by the build. There is no
// TearDown, so a test that launches the app has to reset the director itself.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useFixtureAnimations();
        options.assetRoot = QUARVO_ASSET_ROOT;
    }
    GameOptions options;
};

TEST_F(AppDelegateTest, AsksForAnRgba8SurfaceWithDepthAndStencil)
{
    const eng::GLContextAttrs attrs = AppDelegate(options).initGLContextAttrs();
    // One vector holds all six sizes, so a mismatch prints them together: 8 bits for each colour
    // channel and for alpha, 24 for depth, 8 for stencil.
    EXPECT_EQ(std::vector<int>({attrs.r, attrs.g, attrs.b, attrs.a, attrs.depth, attrs.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST_F(AppDelegateTest, StartUpSetsTheFrameRateResolutionAndAssetsAndRunsAScreen)
{
    struct Row {
        eng::Size frame;
        float visibleHeight;
    };
    // The design width of 1136 is kept and the height follows the shape of the frame: 1136 * 768 /
    // 1024 = 852 for 4:3, and 1136 * 1080 / 2560 = 479.25 for the wide one. The first frame has
    // the design's own shape and keeps 640.
    const Row rows[] = {{{1136.f, 640.f}, 640.f}, {{1024.f, 768.f}, 852.f}, {{2560.f, 1080.f}, 479.25f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame.width);
        eng::HeadlessRunner runner(row.frame);
        AppDelegate app(options);
        ASSERT_TRUE(runner.launch(app));
        eng::Director* director = eng::Director::getInstance();
        // The float nearest to 1/60 of a second, compared exactly.
        EXPECT_EQ(director->getAnimationInterval(), 0.016666668f);
        EXPECT_FALSE(director->isDisplayStats());
        EXPECT_EQ(director->getDesignResolutionSize(), eng::Size(1136.f, 640.f));

        GameSingleton* game = GameSingleton::getInstance();
        EXPECT_EQ(game->designSize, eng::Size(1136.f, 640.f));
        EXPECT_FLOAT_EQ(game->visibleSize.width, 1136.f);
        EXPECT_NEAR(game->visibleSize.height, row.visibleHeight, 1e-2f);

        eng::FileUtils* files = eng::FileUtils::getInstance();
        EXPECT_EQ(files->getAssetRoot(), QUARVO_ASSET_ROOT);
        EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{"res"});

        // The running scene is looked up only after a few frames, not straight after the launch.
        runner.step(3);
        // The cast gives null for any other kind of scene, so the assertion below checks the type
        // as well.
        auto* screen = dynamic_cast<LoadingScene*>(director->getRunningScene());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TransitionManager::getInstance()->getCurrentScene(), screen);
    }
    eng::Director::getInstance()->reset();
}

TEST_F(AppDelegateTest, TheLoadingScreenShowsTheTitlePictureOverTheVisibleHeight)
{
    // No app is launched here, so the asset root, search path and design size have to be set by
    // hand before the screen is created.
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(QUARVO_ASSET_ROOT);
    files->setSearchPaths({"res"});
    eng::Director::getInstance()->setDesignResolutionSize(1136.f, 640.f);
    eng::Director::getInstance()->setFrameSize({1024.f, 768.f});
    auto screen = LoadingScene::create();
    // The frame size goes back at once, so that a failed assertion below can't leave the 4:3 frame
    // to later tests. The values expected are still those of 4:3, because the screen was laid out
    // in create().
    eng::Director::getInstance()->setFrameSize({1136.f, 640.f});
    ASSERT_TRUE(screen);

    const auto& pictures = screen->getLayerContainer()->baseLayer()->getChildren();
    // Guards the front() calls below, which need a picture to be there.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures.front()->getScale(), 852.f / 640.f, 1e-3f);  // covers the visible height
    // Half of the visible height of 852, so the picture is centred vertically.
    EXPECT_NEAR(pictures.front()->getPosition().y, 426.f, 1e-2f);
}

TEST_F(AppDelegateTest, TheBackgroundStopsFramesAndSoundAndTheForegroundBringsThemBack)
{
    eng::HeadlessRunner runner;
    // Installed before the launch, so that the app already finds the recorder when it starts.
    eng::RecordingAudioEngine* audio = eng::RecordingAudioEngine::install();
    AppDelegate app(options);
    ASSERT_TRUE(runner.launch(app));
    runner.step(2);
    // Music has to be playing first, or the checks that it stops and comes back would prove
    // nothing.
    audio->playBackgroundMusic("Sound/BackgroundMusic/bgm_main.mp3", true);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->eventsOf(Kind::PauseAllEffects).size(), 1u);
    // Taken after the pause, as the count that the five steps below must leave unchanged.
    const uint64_t frames = eng::Director::getInstance()->getTotalFrames();
    runner.step(5);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), frames);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->eventsOf(Kind::ResumeAllEffects).size(), 1u);
    runner.step(1);
    // Exactly one more: the five steps made in the background are not caught up on.
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), frames + 1);
    eng::Director::getInstance()->reset();
    // The audio engine is shared too, so the recorder is taken out for the tests that follow.
    eng::AudioEngine::setInstance(nullptr);
}

TEST(GameOptions, TakesItsOwnArgumentsAndLeavesTheRest)
{
    // The members with defaults come last, so a row that stops early expects no script, services
    // that are local and not offline, and no seed.
    struct Row {
        std::vector<std::string> args;
        bool ok;
        std::string assetRoot;
        int land, level;
        std::vector<std::string> rest;
        std::string script = "";
        bool offline = false;
        GameOptions::Services services = GameOptions::Services::LOCAL;
        std::optional<uint32_t> seed = std::nullopt;
    };
    // A refused row needs only `ok`, because the loop leaves it before comparing the other
    // columns. In an accepted row the game's own options are taken out, while --frames, --window
    // and --screenshot stay in `rest` with their values, in order, behind the program name.
    // Several refusals concern combinations: --land without --level, --script without a level,
    // --speed without --replay, or --offline with the jni services.
    const Row rows[] = {
        {{"quarvo"}, true, QUARVO_ASSET_ROOT, 0, 0, {"quarvo"}},
        {{"quarvo", "--frames", "30", "--assets", "/tmp/a", "--land", "2", "--level", "7"},
         true, "/tmp/a", 2, 7, {"quarvo", "--frames", "30"}},
        {{"quarvo", "--land", "6", "--level", "1"}, false, "", 0, 0, {}},
        {{"quarvo", "--land", "1"}, false, "", 0, 0, {}},
        {{"quarvo", "--level", "x", "--land", "1"}, false, "", 0, 0, {}},
        {{"quarvo", "--assets"}, false, "", 0, 0, {}},
        {{"quarvo", "--script", "s.txt", "--land", "1", "--level", "2", "--screenshot", "p.png"},
         true, QUARVO_ASSET_ROOT, 1, 2, {"quarvo", "--screenshot", "p.png"}, "s.txt"},
        {{"quarvo", "--script", "s.txt"}, false, "", 0, 0, {}},
        {{"quarvo", "--offline", "--window", "800x600"}, true, QUARVO_ASSET_ROOT, 0, 0,
         {"quarvo", "--window", "800x600"}, "", true},
        {{"quarvo", "--services", "jni", "--frames", "5"}, true, QUARVO_ASSET_ROOT, 0, 0, {"quarvo", "--frames", "5"},
         "", false, GameOptions::Services::JNI},
        {{"quarvo", "--services", "local"}, true, QUARVO_ASSET_ROOT, 0, 0, {"quarvo"}},
        {{"quarvo", "--services", "java"}, false, "", 0, 0, {}},
        {{"quarvo", "--services", "jni", "--offline"}, false, "", 0, 0, {}},
        {{"quarvo", "--replay", "r.txt", "--speed", "8", "--frames", "9"}, true, QUARVO_ASSET_ROOT, 0, 0,
         {"quarvo", "--frames", "9"}},
        {{"quarvo", "--replay", "r.txt", "--land", "1", "--level", "1"}, false, "", 0, 0, {}},
        {{"quarvo", "--replay", "r.txt", "--speed", "3"}, false, "", 0, 0, {}},
        {{"quarvo", "--speed", "2"}, false, "", 0, 0, {}},
        {{"quarvo", "--seed", "7", "--land", "3", "--level", "9"}, true, QUARVO_ASSET_ROOT, 3, 9, {"quarvo"}, "", false,
         GameOptions::Services::LOCAL, 7u},
        {{"quarvo", "--seed", "-1"}, false, "", 0, 0, {}},
        {{"quarvo", "--seed", "x"}, false, "", 0, 0, {}},
        {{"quarvo", "--replay", "r.txt", "--seed", "1"}, false, "", 0, 0, {}},
        {{"quarvo", "--map", "m.tmx", "--seed", "2", "--frames", "9"}, true, QUARVO_ASSET_ROOT, 0, 0, {"quarvo", "--frames", "9"},
         "", false, GameOptions::Services::LOCAL, 2u},
        {{"quarvo", "--map", "m.tmx", "--land", "1", "--level", "1"}, false, "", 0, 0, {}},
        {{"quarvo", "--map", "m.tmx", "--replay", "r.txt"}, false, "", 0, 0, {}},
    };
    for (const Row& row : rows) {
        std::string joined;
        for (const std::string& a : row.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::vector<std::string> storage = row.args;
        std::vector<char*> argv;
        // The parser takes char pointers, so argv points into `storage`, a copy of the row's
        // strings. It must not be resized from here on, and it lives until `rest` has been
        // compared.
        for (std::string& a : storage) argv.push_back(a.data());
        GameOptions options;
        std::vector<char*> rest;
        ::testing::internal::CaptureStderr();
        const bool ok = parseGameOptions(int(argv.size()), argv.data(), options, rest);
        // Fetched before any assertion, since one that returned early would leave the capture
        // open.
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(ok, row.ok);
        if (!ok) {
            // A refusal has to say something on stderr; the wording isn't compared here.
            EXPECT_FALSE(log.empty());
            continue;
        }
        EXPECT_EQ(options.assetRoot, row.assetRoot);
        EXPECT_EQ(options.land, row.land);
        EXPECT_EQ(options.level, row.level);
        EXPECT_EQ(options.scriptFile, row.script);
        EXPECT_EQ(options.offline, row.offline);
        EXPECT_EQ(options.services, row.services);
        // The seed is optional, so "none given" stays distinct from a seed of 0.
        EXPECT_EQ(options.seed, row.seed);
        EXPECT_EQ(std::vector<std::string>(rest.begin(), rest.end()), row.rest);
    }
}

} // namespace
