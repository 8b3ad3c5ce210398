/*
 * Follows the front end's pictures through a level and back, checking which of them give up their
 * pixels and that the level list is drawn the same afterwards. The fixture sets up assets, data,
 * sound and services before the runner and renderer, and takes them down with the GL context still
 * current. The test goes through the real screens, from loading to the level list, the shop and
 * the level, then leaves it. It compares the frame read before the level with the one read after,
 * byte by byte.
 */
#include "tests/engine/RenderTestSupport.h"
#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/GameTestSupport.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/LayerBuyItem.h"
#include "src/ui/LayerSelectLevel.h"
#include "src/ui/LoadingScene.h"
#include "src/ui/StartGameScene.h"
#include "src/world/MainGameScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The front end on a small hidden GL window, so that its pictures have
// pixels to give up: the shipped assets, a fresh data folder, local services.
// The shipped animations are read anew with the context current and dropped
// at the end, as the drawing tests of the levels do.
class FrontEndPicturesTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 284, HEIGHT = 160;

    void SetUp() override
    {
        const rendertest::GLContext& gl = context();
        if (!gl.window) GTEST_SKIP() << "no GL context can be made here: " << gl.error;
        SDL_GL_MakeCurrent(gl.window, gl.gl);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setAssetRoot(QUARVO_ASSET_ROOT);
        files->setSearchPaths({"res"});
        eng::TextureCache::getInstance()->setTextureKey(QUARVO_TEXTURE_KEY);
        dropAnimations();
        // Deleting the instance and clearing the pointer makes the next use build a new one, which
        // reads from this test's own data folder.
        delete DataManager::_instance;
        DataManager::_instance = nullptr;
        eng::RecordingAudioEngine::install();
        NativeUtils::setServices(std::make_unique<RecordingServices>());
        GameSingleton::getInstance()->currentLand = 0;
        GameSingleton::getInstance()->coins = 50;
        runner = std::make_unique<eng::HeadlessRunner>();
        renderer = eng::GLRenderer::create();
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp has skipped the test, and then there is no context and
        // nothing to take down.
        if (!context().window) return;
        // The scenes are let go first, while the renderer, the data and the services they may use
        // still exist. The context is given up last, since the steps before it may free GL
        // objects.
        eng::Director::getInstance()->reset();
        renderer.reset();
        runner.reset();
        delete DataManager::_instance;
        DataManager::_instance = nullptr;
        NativeUtils::setServices(nullptr);
        eng::AudioEngine::setInstance(nullptr);
        dropAnimations();
        SDL_GL_MakeCurrent(context().window, nullptr);
    }
    // Frames of `s` seconds, each drawn.
    void seconds(float s)
    {
        // The added half rounds to the nearest frame: 0.6 seconds run 36 frames, and 1/60 of a
        // second runs 1.
        for (unsigned i = 0; i < unsigned(s * 60.f + 0.5f); ++i) {
            runner->step();
            renderer->drawScene(*eng::Director::getInstance()->getRunningScene());
        }
    }
    eng::Image frame() const { return renderer->readPixels(); }
    // False also for a picture that was never loaded, so a caller who needs to tell the two apart
    // must look for the texture first.
    static bool released(const std::string& picture)
    {
        eng::Texture2D* texture = eng::TextureCache::getInstance()->getTextureForKey(picture);
        return texture && texture->isReleased();
    }

    static const rendertest::GLContext& context() { return rendertest::lastingContext(WIDTH, HEIGHT); }

    // Declared before the runner and renderer, so the folder is there before SetUp and is removed
    // after both have gone.
    const WritableFolder folder;
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::GLRenderer> renderer;
};

// Land 1's level list, level 1 started from its shop and left again: while
// the level plays the front end's pictures have no pixels, the level's own
// keep theirs, and the list comes back looking as it did.
TEST_F(FrontEndPicturesTest, TheFrontEndsPicturesAreReleasedUnderALevelAndDrawAgainAfter)
{
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(LoadingScene::create().get());
    // The wait is bounded, so a front end that never appears fails the check below and doesn't
    // hang the run.
    for (int i = 0; i < 30 && !StartGameScene::_instance; ++i) runner->step();
    ASSERT_NE(StartGameScene::_instance, nullptr);
    seconds(StartGameScene::RELOAD_DELAY + StartGameScene::POLL_INTERVAL + 1.3f);
    FrontEnd::hide(LAYER_MENU);
    seconds(0.6f);
    FrontEnd::show(LAYER_SELECT_LEVEL, 1);
    seconds(LayerSelectLevel::BUILD_DELAY + 2.f);
    // Shown again without a sender, as after a level left: not scrolled.
    FrontEnd::hide(LAYER_SELECT_LEVEL);
    seconds(1.f);
    FrontEnd::show(LAYER_SELECT_LEVEL);
    seconds(LayerSelectLevel::BUILD_DELAY + 2.f);
    LayerSelectLevel* list = LayerSelectLevel::_instance;
    ASSERT_TRUE(list && list->isShown());
    // Taken with the list settled and unscrolled, the state it is expected to return to after the
    // level.
    const eng::Image before = frame();
    const std::string folder = StartGameScene::_instance->getPictureFolder();
    EXPECT_EQ(folder, "GUI/StartGame/");

    list->chooseLevelClick(list->getLevelButton(1));
    seconds(0.5f);
    auto* shop = dynamic_cast<LayerBuyItem*>(StartGameScene::_instance->getLayer(LAYER_BUY_ITEM));
    ASSERT_TRUE(shop && shop->isShown());
    shop->onClick(shop->getPlayButton());
    // One frame at a time, to stop as soon as the level's scene exists; the second run after that
    // gives the change of scenes time to finish before the pictures are looked at.
    for (int i = 0; i < 120 && !MainGameScene::_instance; ++i) seconds(1.f / 60.f);
    ASSERT_NE(MainGameScene::_instance, nullptr);
    seconds(1.f);

    struct Picture {
        const char* file;
        bool releasedInLevel;
        bool shownAfter;  // on the level list when it is back
    };
    // Three groups: pictures of the level list, released and needed again after; other front end
    // pictures, released but not looked at again; and the level's own, which must keep their
    // pixels while it plays.
    const Picture pictures[] = {
        {"GUI/StartGame/SelectLevel/img_map1.jpg", true, true},
        {"GUI/StartGame/SelectLevel/img_pointer.png", true, true},
        {"GUI/StartGame/bg.png", true, false},
        {"GUI/StartGame/SelectMenu/img_logo.png", true, false},
        {"GUI/StartGame/SettingGame/bg.png", true, false},
        {"GUI/PlayGame/bar_main.png", false, false},
        {"GUI/PlayGame/btn_pause.png", false, false},
        {"Maps/Land1/bg_land.jpg", false, false},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        // Without this a missing texture would read as not released and pass for one of the
        // level's own pictures.
        ASSERT_NE(eng::TextureCache::getInstance()->getTextureForKey(p.file), nullptr);
        EXPECT_EQ(released(p.file), p.releasedInLevel);
    }

    MainGameScene::_instance->leaveLevel();
    // Leaving takes some frames, so up to 120, two seconds, are allowed for the front end to be
    // the running scene again.
    for (int i = 0; i < 120 && director->getRunningScene() != StartGameScene::_instance; ++i) seconds(1.f / 60.f);
    ASSERT_EQ(director->getRunningScene(), StartGameScene::_instance);
    seconds(LayerSelectLevel::BUILD_DELAY + 2.f);
    // This is the pointer taken before the level, so the test also counts on the same list layer
    // having been kept through it.
    ASSERT_TRUE(list->isShown());
    for (const Picture& p : pictures) {
        if (p.shownAfter) {
            EXPECT_FALSE(released(p.file)) << p.file;
        }
    }
    const eng::Image after = frame();
    // The sizes must match first, as the loop below reads both images with one index.
    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    size_t differing = 0;
    // Counts bytes, not pixels: a pixel that differs in red, green and blue adds 3. No difference
    // at all is allowed.
    for (size_t i = 0; i < after.rgba.size(); ++i) differing += after.rgba[i] != before.rgba[i];
    EXPECT_EQ(differing, 0u) << "of " << after.rgba.size() << " bytes";
}

} // namespace
