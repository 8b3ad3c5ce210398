#include "tests/game/support/DataTestSupport.h"
#include "tests/game/support/GameTestSupport.h"
#include "tests/game/support/SimTestSupport.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/framework/TransitionManager.h"
#include "src/ui/BestStars.h"
#include "src/ui/ConnectionError.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/LayerBuyItem.h"
#include "src/ui/LayerMenu.h"
#include "src/ui/LayerSelectLand.h"
#include "src/ui/LayerSelectLevel.h"
#include "src/ui/LoadingScene.h"
#include "src/ui/SettingGame.h"
#include "src/ui/StartGameScene.h"
#include "src/ui/WeaponShop.h"

#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"
#include "src/sim/ScriptedControl.h"
#include "src/sim/SimScript.h"
#include "src/world/MainGameScene.h"


#include <chrono>
#include <thread>

namespace {

// Local services whose first `failingAttempts` sign-ins fail; a later one
// answers "in progress" `waitingPolls` times, then signed in.
class ScriptedSignIn : public RecordingServices {
public:
    int isLogin() override
    {
        ++polls;
        if (logins <= failingAttempts) return -1;
        if (waited < waitingPolls) {
            ++waited;
            return 0;
        }
        return 1;
    }
    void userLogin() override { ++logins; }

    int failingAttempts = 0;
    int waitingPolls = 0;
    int waited = 0;
    int polls = 0;
    int logins = 0;
};

eng::Vec2 centreOf(const eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}


eng::Texture2D* texture(const char* file)
{
    return eng::TextureCache::getInstance()->addImage(file);
}

// Full stars among a level button's three star pictures.
int fullStars(eng::Button* button)
{
    int full = 0;
    for (int tag = 1; tag <= 3; ++tag)
        if (auto* star = dynamic_cast<eng::Sprite*>(button->getChildByTag(tag)))
            full += star->getTexture() == texture("GUI/StartGame/SelectLevel/img_star.png");
    return full;
}

// A lock picture still to be seen on the button.
bool showsLock(eng::Button* button)
{
    for (const auto& child : button->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get()))
            if (sprite->getTexture() == texture("GUI/StartGame/SelectLevel/img_lock.png") && sprite->getOpacity() > 0)
                return true;
    return false;
}

// The real asset set, a fresh data folder and data manager, in-memory
// platform services, and the game started at its loading scene.
class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setAssetRoot(QUARVO_ASSET_ROOT);
        files->setSearchPaths({"res"});
        files->setWritablePath(folder.path());
        eng::TextureCache::getInstance()->setTextureKey(QUARVO_TEXTURE_KEY);
        useShippedAnimations();
        delete DataManager::_instance;
        DataManager::_instance = nullptr;
        audio = eng::RecordingAudioEngine::install();
        auto owned = std::make_unique<ScriptedSignIn>();
        services = owned.get();
        NativeUtils::setServices(std::move(owned));
        GameSingleton::getInstance()->currentLand = 0;
        GameSingleton::getInstance()->coins = 50;
        runner = std::make_unique<eng::HeadlessRunner>();
    }
    void TearDown() override
    {
        eng::Director::getInstance()->reset();
        runner.reset();
        delete DataManager::_instance;
        DataManager::_instance = nullptr;
        eng::FileUtils::getInstance()->setWritablePath("");
        NativeUtils::setServices(nullptr);
        eng::AudioEngine::setInstance(nullptr);
        GameSingleton::getInstance()->coins = 50;
    }
    // Runs the loading scene until the start scene has replaced it.
    void launch(int land = 0, int level = 0)
    {
        eng::RefPtr<LoadingScene> loading = LoadingScene::create();
        ASSERT_TRUE(loading);
        if (land > 0) loading->openLevel(land, level);
        eng::Director::getInstance()->runWithScene(loading.get());
        loading = nullptr;
        for (int i = 0; i < 30 && !StartGameScene::_instance; ++i) runner->step();
        ASSERT_NE(StartGameScene::_instance, nullptr);
        runner->step();
    }
    // Launched and signed in at the first poll.
    void signedIn()
    {
        launch();
        seconds(StartGameScene::RELOAD_DELAY + StartGameScene::POLL_INTERVAL + 1.3f);
    }
    void seconds(float s) { runner->step(unsigned(s * 60.f + 0.5f)); }
    void tap(const eng::Vec2& at)
    {
        runner->tap(at);
        runner->step();
    }
    void press(const eng::Node* node) { tap(centreOf(node)); }
    void key(eng::KeyCode code)
    {
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        events->dispatchKey(code, true);
        events->dispatchKey(code, false);
        runner->step();
    }
    template <class Layer>
    Layer* layer(LAYER_ID id) const
    {
        return dynamic_cast<Layer*>(StartGameScene::_instance->getLayer(id));
    }
    bool shown(LAYER_ID id) const
    {
        LayerDisplay* panel = StartGameScene::_instance->getLayer(id);
        return panel && panel->isShown();
    }
    // Signed in, then the menu's play button by key: the lands, flown in.
    LayerSelectLand* openLands()
    {
        signedIn();
        key(eng::KeyCode::Enter);  // play, focused
        seconds(0.6f + 1.4f);
        return layer<LayerSelectLand>(LAYER_SELECT_LAND);
    }
    bool inputOn() const { return eng::Director::getInstance()->getEventDispatcher()->isEnabled(); }
    bool played(const std::string& file) const
    {
        for (const eng::AudioEvent& event : audio->events())
            if (event.kind == eng::AudioEvent::Kind::PlayEffect && event.file == file) return true;
        return false;
    }
    // Until `done` holds, at most `limit` seconds.
    template <class Condition>
    void until(Condition done, float limit = 5.f)
    {
        // A texture loading in the background finishes on its worker's time, which
        // a busy machine stretches: past the limit, go on for a while of wall time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (unsigned i = 0; !done() && (i < unsigned(limit * 60.f) || std::chrono::steady_clock::now() < deadline);
             ++i) {
            runner->step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    TempFolder folder;
    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::RecordingAudioEngine* audio = nullptr;
    ScriptedSignIn* services = nullptr;
};

TEST_F(FrontEndTest, TheMenuPlayButtonLeadsToTheLandSelection)
{
    signedIn();
    LayerMenu* menu = layer<LayerMenu>(LAYER_MENU);
    ASSERT_TRUE(menu->isShown());
    ASSERT_TRUE(inputOn());
    press(menu->getPlayButton());
    EXPECT_TRUE(played("Sound/Effect/btn_play.mp3"));
    seconds(0.6f);
    EXPECT_FALSE(menu->isShown());
    EXPECT_TRUE(shown(LAYER_SELECT_LAND));
}

} // namespace

namespace {

TEST_F(FrontEndTest, LoadingCreatesTheDefaultSettingsFileBeforeTheStartScreen)
{
    eng::RefPtr<LoadingScene> loading = LoadingScene::create();
    eng::Director::getInstance()->runWithScene(loading.get());
    runner->step(3);
    EXPECT_FALSE(readText(folder.file("setting.json")));  // not before the delay
    // Touches during loading reach nothing.
    tap(eng::Vec2(568.f, 129.f));
    until([] { return StartGameScene::_instance != nullptr; }, 1.f);
    ASSERT_NE(StartGameScene::_instance, nullptr);
    EXPECT_EQ(readText(folder.file("setting.json")).value_or("<missing>"),
              R"({"sound":100,"music":100,"difficult":1,"control":true,"max_level":1,"current_level":1})");
    runner->step();
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), StartGameScene::_instance);
    std::vector<std::string> preloaded;
    for (const eng::AudioEvent& event : audio->eventsOf(eng::AudioEvent::Kind::PreloadEffect))
        preloaded.push_back(event.file);
    EXPECT_EQ(preloaded, std::vector<std::string>(LoadingScene::EFFECTS.begin(), LoadingScene::EFFECTS.end()));
    for (const char* picture : LoadingScene::PICTURES)
        EXPECT_NE(eng::TextureCache::getInstance()->getTextureForKey(picture), nullptr) << picture;
}

TEST_F(FrontEndTest, SignInAtOnceOrAfterPollsLoadsStarsAndCoinsAndOnlyThenLetsTouchesIn)
{
    struct Row {
        int waitingPolls;
        int storedCoins;
    };
    const Row rows[] = {{0, 120}, {3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.waitingPolls);
        services->waitingPolls = row.waitingPolls;
        services->LocalServices::updateData("coins", row.storedCoins);
        services->LocalServices::updateData("userData", R"({"level_1_1":2})");
        launch();
        EXPECT_EQ(audio->getBackgroundMusic(), "Sound/BackgroundMusic/bgm_main.mp3");
        EXPECT_TRUE(shown(LAYER_MENU));
        seconds(StartGameScene::RELOAD_DELAY + 0.1f);
        EXPECT_EQ(services->logins, 1);
        EXPECT_TRUE(shown(LAYER_LOADING));

        // The menu's own input pause is over, but the loading overlay takes every touch and key.
        seconds(1.5f);
        LayerMenu* menu = layer<LayerMenu>(LAYER_MENU);
        press(menu->getSettingsButton());
        key(eng::KeyCode::Enter);
        EXPECT_TRUE(menu->isShown());
        EXPECT_EQ(services->polls, 0);

        for (int poll = 0; poll < row.waitingPolls; ++poll) {
            seconds(StartGameScene::POLL_INTERVAL);
            EXPECT_TRUE(shown(LAYER_LOADING));
            EXPECT_EQ(DataManager::getInstance()->getStar(1, 1), -1);
        }
        seconds(StartGameScene::POLL_INTERVAL);
        EXPECT_EQ(services->polls, row.waitingPolls + 1);
        EXPECT_FALSE(shown(LAYER_LOADING));
        EXPECT_FALSE(StartGameScene::_instance->isSigningIn());
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(GameSingleton::getInstance()->coins, row.storedCoins);  // 0 stays 0
        EXPECT_EQ(DataManager::getInstance()->getStar(1, 1), 2);

        press(menu->getSettingsButton());
        seconds(0.6f);
        EXPECT_TRUE(shown(LAYER_SETTING));
        eng::Director::getInstance()->reset();
        runner->step();
        delete DataManager::_instance;
        DataManager::_instance = nullptr;
        services->polls = services->logins = services->waited = 0;
    }
}

TEST_F(FrontEndTest, AFailedSignInShowsTheConnectionErrorAndTryAgainChecksAgain)
{
    services->failingAttempts = 2;
    launch();
    seconds(StartGameScene::RELOAD_DELAY + StartGameScene::POLL_INTERVAL + 0.1f);
    ConnectionError* popup = layer<ConnectionError>(LAYER_CONNECTION_ERROR);
    ASSERT_TRUE(popup->isShown());
    EXPECT_FALSE(shown(LAYER_LOADING));
    seconds(0.36f + ConnectionError::INPUT_PAUSE + 0.1f);

    press(popup->getTryAgainButton());
    seconds(0.4f);
    EXPECT_FALSE(popup->isShown());
    EXPECT_TRUE(shown(LAYER_LOADING));
    // Until the new attempt starts, a poll still reads the old failure: not told twice.
    for (int frame = 0; frame < 60 * 3 && services->logins == 1; ++frame) {
        runner->step();
        if (services->logins == 1) {
            EXPECT_FALSE(popup->isShown());
        }
    }
    EXPECT_EQ(services->logins, 2);

    // The second check fails too: the popup again, then Try Again by key.
    until([&] { return popup->isShown(); }, StartGameScene::POLL_INTERVAL + 0.5f);
    ASSERT_TRUE(popup->isShown());
    seconds(0.36f + ConnectionError::INPUT_PAUSE + 0.1f);
    ASSERT_TRUE(inputOn());
    ASSERT_EQ(popup->getWidgetWindow()->getFocusedWidget(), popup->getTryAgainButton());
    key(eng::KeyCode::Enter);
    seconds(0.4f + ConnectionError::RETRY_DELAY + 0.1f);
    EXPECT_EQ(services->logins, 3);
    until([&] { return !StartGameScene::_instance->isSigningIn(); }, StartGameScene::POLL_INTERVAL + 0.5f);
    EXPECT_FALSE(popup->isShown());
    EXPECT_FALSE(shown(LAYER_LOADING));
    EXPECT_TRUE(inputOn());
}

TEST_F(FrontEndTest, VolumeSliderPositionsMapToVolumes)
{
    struct Row {
        int position, volume;
    };
    for (const Row& row : {Row{16, 0}, Row{17, 1}, Row{58, 50}, Row{99, 98}, Row{100, 100}}) {
        EXPECT_EQ(SettingGame::viewFromValue(row.position - SettingGame::LOWEST_POSITION), row.volume) << row.position;
        EXPECT_EQ(SettingGame::positionForVolume(row.volume), row.position) << row.volume;
    }
}

TEST_F(FrontEndTest, SettingsAreHeardAtOnceAndSavedByTheBackButton)
{
    writeText(folder.file("setting.json"),
              R"({"sound":50,"music":100,"difficult":1,"control":true,"max_level":1,"current_level":1})");
    signedIn();
    SettingGame* settings = layer<SettingGame>(LAYER_SETTING);
    EXPECT_EQ(settings->getSoundSlider()->getValue(), 58);  // the stored 50, applied at launch
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);

    press(layer<LayerMenu>(LAYER_MENU)->getSettingsButton());
    seconds(0.6f + 1.f);
    ASSERT_TRUE(settings->isShown());
    ASSERT_TRUE(inputOn());

    // The music knob dragged to the bar's left end snaps back to 16: volume 0.
    eng::Slider* music = settings->getMusicSlider();
    const eng::Vec2 knob = centreOf(music->getKnob());
    const eng::Vec2 leftEnd = music->convertToWorldSpace(eng::Vec2(0.f, music->getContentSize().height / 2));
    runner->touch(eng::TouchPhase::Began, knob);
    runner->touch(eng::TouchPhase::Moved, leftEnd);
    runner->touch(eng::TouchPhase::Ended, leftEnd);
    runner->step();
    EXPECT_EQ(music->getValue(), 16);
    EXPECT_NEAR(music->getKnob()->getPositionX(), 0.f, 0.01f);  // at the bar's end, not short of it
    EXPECT_EQ(settings->getMusicValue(), 0);
    EXPECT_EQ(GameSingleton::getInstance()->musicVolume, 0);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.f);
    // The label toggles the box.
    press(settings->getCheckLabel());
    EXPECT_FALSE(settings->getCheckBox()->isSelected());
    EXPECT_FALSE(settings->getFollowFinger());
    // Heard, not saved yet.
    EXPECT_NE(readText(folder.file("setting.json"))->find(R"("music":100)"), std::string::npos);

    key(eng::KeyCode::Escape);  // the back button
    EXPECT_EQ(readText(folder.file("setting.json")).value_or("<missing>"),
              R"({"sound":50,"music":0,"difficult":1,"control":false,"max_level":1,"current_level":1})");
    // Written through a temporary file renamed over the old one: nothing else is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_FALSE(settings->isShown());
    EXPECT_TRUE(shown(LAYER_MENU));
}

// Land 1's level list after a given star record (its first three levels).
class LevelListTest : public FrontEndTest {
protected:
    LayerSelectLevel* openLevelList(const std::string& record, int sender = 1)
    {
        services->LocalServices::updateData("userData", record);
        signedIn();
        TransitionManager::getInstance()->removeFromSceneByCustomTransition(LAYER_MENU, nullptr);
        seconds(0.6f);
        FrontEnd::show(LAYER_SELECT_LEVEL, sender);
        seconds(LayerSelectLevel::BUILD_DELAY + 1.f);
        return layer<LayerSelectLevel>(LAYER_SELECT_LEVEL);
    }
};

TEST_F(LevelListTest, OpenAndLockedLevelsFollowTheStarRecord)
{
    struct Row {
        std::string record;
        std::vector<int> stars;   // full stars shown, -1 for a locked level
        int mark;
    };
    const Row rows[] = {
        {R"({"level_0_0":0})", {0, -1, -1}, 1},
        {R"({"level_0_0":0,"level_1_1":3})", {3, 0, -1}, 2},
        {R"({"level_1_1":3,"level_2_1":1,"level_3_1":2})", {3, 1, 2}, 22},
        {R"({"level_1_1":1,"level_3_1":2})", {1, 0, 2}, 2},  // won out of order from the command line
        {R"({"level_1_2":3,"level_2_2":3})", {0, -1, -1}, 1},  // another land's stars
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        LayerSelectLevel* list = openLevelList(row.record);
        ASSERT_EQ(list->getLevelCount(), shippedLevelCount(1));
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            eng::Button* button = list->getLevelButton(k);
            const bool locked = row.stars[size_t(k - 1)] < 0;
            EXPECT_EQ(button->hasClickListener(), !locked);
            EXPECT_EQ(showsLock(button), locked);
            EXPECT_EQ(button->getTitleText(), locked ? "" : std::to_string(k));
            if (!locked) {
                EXPECT_EQ(fullStars(button), row.stars[size_t(k - 1)]);
            }
        }
        if (row.mark != 22) {
            EXPECT_EQ(list->getCurrentLevelMark(), row.mark);
        }
        // Scrolled to the open level without stars (the last level when all have stars).
        const eng::Button* shown = list->getLevelButton(row.mark == 22 ? 3 : row.mark);
        const float y = shown->convertToWorldSpace(eng::Vec2()).y;
        EXPECT_GE(y, 0.f);
        EXPECT_LE(y + shown->getContentSize().height, 640.f);
        eng::Director::getInstance()->reset();
        runner->step();
    }
}

TEST_F(LevelListTest, ALockedLevelIgnoresTouchesAndAnOpenOneOpensItsShop)
{
    LayerSelectLevel* list = openLevelList(R"({"level_0_0":0})");
    press(list->getLevelButton(2));
    EXPECT_FALSE(shown(LAYER_BUY_ITEM));
    press(list->getLevelButton(1));
    EXPECT_TRUE(shown(LAYER_BUY_ITEM));
    EXPECT_EQ(layer<LayerBuyItem>(LAYER_BUY_ITEM)->getLevel(), 1);
    EXPECT_EQ(layer<LayerBuyItem>(LAYER_BUY_ITEM)->getLand(), 1);
}

TEST_F(LevelListTest, WinningTheOpenLevelCelebratesItAndUnlocksTheNext)
{
    LayerSelectLevel* list = openLevelList(R"({"level_0_0":0})");
    EXPECT_EQ(list->getCurrentLevelMark(), 1);
    // Back from a won level 1, as the win popup leaves it.
    FrontEnd::hide(LAYER_SELECT_LEVEL);
    seconds(LayerSelectLevel::LEAVE_TIME + 0.1f);
    DataManager::getInstance()->updateStar(1, 1, 2);
    FrontEnd::show(LAYER_SELECT_LEVEL, -1);
    seconds(LayerSelectLevel::BUILD_DELAY + 0.05f);

    eng::Button* won = list->getLevelButton(1);
    eng::Button* next = list->getLevelButton(2);
    EXPECT_EQ(won->getChildByTag(1)->getScale(), 0.f);  // its stars wait for the turn
    EXPECT_EQ(fullStars(won), 2);
    EXPECT_TRUE(showsLock(next));
    EXPECT_TRUE(next->hasClickListener());
    EXPECT_EQ(next->getTitleLabel()->getOpacity(), 0);
    EXPECT_TRUE(showsLock(list->getLevelButton(3)));

    seconds(0.3f + 1.f + 1.f);
    for (int tag = 1; tag <= 3; ++tag) EXPECT_FLOAT_EQ(won->getChildByTag(tag)->getScale(), 1.f);
    EXPECT_TRUE(showsLock(next));  // the lock fades after 2.1 s
    seconds(0.5f + 0.4f);
    EXPECT_FALSE(showsLock(next));
    seconds(0.4f);
    EXPECT_EQ(next->getTitleLabel()->getOpacity(), 255);
    EXPECT_TRUE(showsLock(list->getLevelButton(3)));
    EXPECT_EQ(list->getCurrentLevelMark(), 2);

    // Winning level 1 again, with level 2 open: no celebration.
    FrontEnd::hide(LAYER_SELECT_LEVEL);
    seconds(LayerSelectLevel::LEAVE_TIME + 0.1f);
    FrontEnd::show(LAYER_SELECT_LEVEL, -1);
    seconds(LayerSelectLevel::BUILD_DELAY + 0.05f);
    EXPECT_NE(list->getLevelButton(1)->getChildByTag(1)->getScale(), 0.f);
    EXPECT_FALSE(showsLock(list->getLevelButton(2)));
}

// The window changes shape while the front end runs: what stands by the top
// edge stays there, and a popup's buttons stay on its panel, whether the
// popup was shown before or after.
TEST_F(LevelListTest, TheScreensFollowTheWindowAsItChangesShape)
{
    LayerSelectLevel* list = openLevelList(R"({"level_0_0":0})");
    eng::Director* director = eng::Director::getInstance();
    auto fromTop = [director](const eng::Node* node) {
        return director->getVisibleSize().height - node->convertToWorldSpace(eng::Vec2()).y;
    };
    auto onItsPanel = [](LayerDisplay* popup, const eng::Node* button) {
        const eng::Node* panel = popup->getBackground();
        const eng::Vec2 low = panel->convertToWorldSpace(eng::Vec2());
        const eng::Vec2 high = panel->convertToWorldSpace(eng::Vec2(panel->getContentSize().width,
                                                                    panel->getContentSize().height));
        const eng::Vec2 centre = centreOf(button);
        return centre.x > low.x && centre.x < high.x && centre.y > low.y && centre.y < high.y;
    };
    const float back = fromTop(list->getBackButton());
    LayerBuyItem* shop = layer<LayerBuyItem>(LAYER_BUY_ITEM);
    for (const eng::Size window : {eng::Size(800.f, 600.f), eng::Size(1920.f, 1080.f), eng::Size(1000.f, 900.f)}) {
        SCOPED_TRACE(window.height);
        director->setFrameSize(window);
        runner->step();
        EXPECT_NEAR(fromTop(list->getBackButton()), back, 0.01f);
        EXPECT_EQ(list->getScrollView()->getContentSize(), director->getVisibleSize());
        press(list->getLevelButton(1));
        seconds(1.f);
        ASSERT_TRUE(shop->isShown());
        EXPECT_TRUE(onItsPanel(shop, shop->getPlayButton()));
        for (Weapon weapon : WeaponShop::WEAPONS) EXPECT_TRUE(onItsPanel(shop, shop->getBuyButton(weapon)));
        director->setFrameSize(eng::Size(1136.f, 640.f));  // and back while it is shown
        runner->step();
        EXPECT_TRUE(onItsPanel(shop, shop->getPlayButton()));
        key(eng::KeyCode::Escape);
        seconds(0.5f);
    }
}

// The trophy shows the stars won, land by land and in all; Escape closes it.
TEST_F(FrontEndTest, TheTrophyShowsTheStarsWon)
{
    services->LocalServices::updateData("userData", R"({"level_1_1":3,"level_2_1":1,"level_1_3":2})");
    signedIn();
    press(layer<LayerMenu>(LAYER_MENU)->getHighScoreButton());
    seconds(1.f);
    BestStars* stars = layer<BestStars>(LAYER_BEST_STARS);
    ASSERT_TRUE(stars->isShown());
    const int levels = shippedLevelCount(1);
    EXPECT_EQ(stars->getLines()[0]->getString(), "Land 1: 4 of " + std::to_string(3 * levels));
    EXPECT_EQ(stars->getLines()[2]->getString(), "Land 3: 2 of " + std::to_string(3 * shippedLevelCount(3)));
    int all = 0;
    for (int land = 1; land <= 5; ++land) all += 3 * shippedLevelCount(land);
    EXPECT_EQ(stars->getLines()[5]->getString(), "In all: 6 of " + std::to_string(all));
    key(eng::KeyCode::Escape);
    seconds(0.5f);
    EXPECT_FALSE(stars->isShown());
    EXPECT_TRUE(shown(LAYER_MENU));
}

// One focus frame at a time, only while input is on, round what it stands
// for: none during sign-in, the menu's once signed in, the shop's and not
// the list's under it, and after a win on the level the win opened.
TEST_F(LevelListTest, TheFocusFrameShowsWhereKeysGo)
{
    launch();
    LayerMenu* menu = layer<LayerMenu>(LAYER_MENU);
    seconds(2.f);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(menu->getWidgetWindow()->isFocusFrameShown());
    seconds(StartGameScene::POLL_INTERVAL);
    ASSERT_TRUE(inputOn());
    EXPECT_TRUE(menu->getWidgetWindow()->isFocusFrameShown());
    eng::Director::getInstance()->reset();
    runner->step();
    delete DataManager::_instance;
    DataManager::_instance = nullptr;

    LayerSelectLevel* list = openLevelList(R"({"level_0_0":0})");
    EXPECT_TRUE(list->getWidgetWindow()->isFocusFrameShown());
    key(eng::KeyCode::Enter);  // level 1, focused
    seconds(1.f);
    LayerBuyItem* shop = layer<LayerBuyItem>(LAYER_BUY_ITEM);
    ASSERT_TRUE(shop->isShown());
    EXPECT_TRUE(shop->getWidgetWindow()->isFocusFrameShown());
    EXPECT_FALSE(list->getWidgetWindow()->isFocusFrameShown());
    key(eng::KeyCode::Escape);
    seconds(0.5f);
    EXPECT_TRUE(list->getWidgetWindow()->isFocusFrameShown());

    FrontEnd::hide(LAYER_SELECT_LEVEL);
    seconds(LayerSelectLevel::LEAVE_TIME + 0.1f);
    DataManager::getInstance()->updateStar(1, 1, 2);
    FrontEnd::show(LAYER_SELECT_LEVEL, -1);  // back from winning level 1
    seconds(LayerSelectLevel::BUILD_DELAY + 4.f);
    EXPECT_EQ(list->getWidgetWindow()->getFocusedWidget(), list->getLevelButton(2));
}

// On the lands the focus frame goes round the land's own area, not round
// its picture, which overlaps the others.
TEST_F(FrontEndTest, TheLandsFocusFrameShowsOneLand)
{
    LayerSelectLand* lands = openLands();
    ASSERT_TRUE(lands->isShown());
    for (int land = 1; land <= LayerSelectLand::LAND_COUNT; ++land) {
        SCOPED_TRACE(land);
        LighterSprite* picture = lands->getLandImage(land);
        const eng::Rect box = picture->getFocusBox();
        const eng::Vec2 centre = picture->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
        EXPECT_EQ(LayerSelectLand::landAt(centre), land);
        EXPECT_LT(box.size.width * box.size.height,
                  0.8f * picture->getContentSize().width * picture->getContentSize().height);
    }
}

// PLAY in the shop, then a level button pressed while the list is still
// leaving: nothing opens, input stays off until the level's screen is in
// place, and what was bought is paid for.
// Every level button stands on its point of the drawn path, the bottom of
// the picture on it, once popped in and after a celebration alike.
TEST_F(LevelListTest, LevelButtonsStandOnTheirPoints)
{
    LayerSelectLevel* list = openLevelList(R"({"level_0_0":0})");
    const std::vector<eng::Vec2> points = DataManager::getInstance()->getPositionAtLevel(1);
    ASSERT_EQ(int(points.size()), list->getLevelCount());
    // Till the last button has popped in, 0.1 s after the one before.
    const float pumpAll = 0.1f * float(points.size()) + 0.4f;
    auto standsOnItsPoint = [&](int level) {
        const eng::Rect box = list->getLevelButton(level)->getBoundingBox();
        const eng::Vec2 point = points[size_t(level - 1)];
        EXPECT_NEAR(box.getMidX(), point.x, 0.01f) << level;
        EXPECT_NEAR(box.getMinY(), point.y, 0.01f) << level;
    };
    seconds(pumpAll);
    for (int level = 1; level <= list->getLevelCount(); ++level) standsOnItsPoint(level);
    FrontEnd::hide(LAYER_SELECT_LEVEL);
    seconds(LayerSelectLevel::LEAVE_TIME + 0.1f);
    DataManager::getInstance()->updateStar(1, 1, 2);
    FrontEnd::show(LAYER_SELECT_LEVEL, -1);  // back from winning level 1
    seconds(LayerSelectLevel::BUILD_DELAY + 4.f);
    for (int level = 1; level <= 2; ++level) standsOnItsPoint(level);
}

TEST_F(LevelListTest, ALevelButtonPressedWhileTheLevelStartsOpensNoSecondShop)
{
    LayerSelectLevel* list = openLevelList(R"({"level_0_0":0})");
    LayerBuyItem* shop = layer<LayerBuyItem>(LAYER_BUY_ITEM);
    const int coins = GameSingleton::getInstance()->coins;
    ASSERT_GE(coins, WeaponShop::price(Weapon::MINE));
    press(list->getLevelButton(1));
    seconds(0.5f);
    press(shop->getBuyButton(Weapon::MINE));
    press(shop->getPlayButton());
    for (int frame = 1; !MainGameScene::_instance && frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(inputOn());
        // From the shop's exit to the list's end, 0.30 to 0.48 s after PLAY.
        if (frame == 24) press(list->getLevelButton(1));
        else runner->step();
    }
    ASSERT_NE(MainGameScene::_instance, nullptr);
    EXPECT_FALSE(shop->isShown());
    const int paid = coins - WeaponShop::price(Weapon::MINE);
    EXPECT_EQ(GameSingleton::getInstance()->coins, paid);
    EXPECT_EQ(services->LocalServices::getDataInt("coins"), paid);
}

// Started for a level: PLAY pressed before the list under the shop is built.
TEST_F(FrontEndTest, PlayBeforeTheLevelListIsBuiltKeepsInputOffUntilTheLevel)
{
    launch(1, 1);
    until([this] { return shown(LAYER_BUY_ITEM); }, StartGameScene::RELOAD_DELAY + StartGameScene::POLL_INTERVAL + 1.f);
    ASSERT_TRUE(shown(LAYER_BUY_ITEM));
    EXPECT_EQ(StartGameScene::_instance->getLogoImage()->getOpacity(), 0);  // no title over the lands later
    seconds(0.4f);
    ASSERT_TRUE(inputOn());
    press(layer<LayerBuyItem>(LAYER_BUY_ITEM)->getPlayButton());
    for (int frame = 1; !MainGameScene::_instance && frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(inputOn());
        runner->step();
    }
    EXPECT_NE(MainGameScene::_instance, nullptr);
}

} // namespace

namespace {

// Menu, land 1, its level list, the shop of level 1, the level won by its
// committed script, and back: the list shows the stars, and a new start of
// the game over the same store shows them too.
TEST_F(FrontEndTest, AWonLevelComesBackToTheLevelListWithItsStarsAndKeepsThem)
{
    std::string error;
    std::optional<std::vector<SimCommand>> script =
        loadSimScript(QUARVO_SOURCE_DIR "/tests/fixtures/scripts/land1_level1_win.txt", error);
    ASSERT_TRUE(script) << error;
    signedIn();

    press(layer<LayerMenu>(LAYER_MENU)->getPlayButton());
    seconds(0.6f + 1.4f);
    LayerSelectLand* lands = layer<LayerSelectLand>(LAYER_SELECT_LAND);
    ASSERT_TRUE(lands->isShown());
    tap(LayerSelectLand::map1Pos);
    seconds(0.5f);
    EXPECT_EQ(lands->getSelectedLand(), 1);
    tap(LayerSelectLand::map1Pos);
    until([&] { return shown(LAYER_SELECT_LEVEL); });
    LayerSelectLevel* list = layer<LayerSelectLevel>(LAYER_SELECT_LEVEL);
    ASSERT_TRUE(list->isShown());
    EXPECT_EQ(GameSingleton::getInstance()->currentLand, 1);
    seconds(LayerSelectLevel::BUILD_DELAY + 1.f);
    ASSERT_EQ(list->getLevelCount(), shippedLevelCount(1));
    EXPECT_EQ(fullStars(list->getLevelButton(1)), 0);

    press(list->getLevelButton(1));
    seconds(0.5f);
    LayerBuyItem* shop = layer<LayerBuyItem>(LAYER_BUY_ITEM);
    ASSERT_TRUE(shop->isShown());
    press(shop->getPlayButton());
    until([] { return MainGameScene::_instance != nullptr; });
    MainGameScene* game = MainGameScene::_instance;
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(services->getDataInt("coins"), 50);
    game->startWithoutBanner();
    // The script counts the frames of a game that starts with the level.
    const uint64_t start = eng::Director::getInstance()->getTotalFrames() + 1;
    for (SimCommand& command : *script) command.frame += start;
    game->addChild(ScriptedControl::create(*game, std::move(*script)).get());
    until([&] { return game->getLayer(LAYER_GAME_WIN)->isShown(); }, 60.f);
    ASSERT_TRUE(game->getLayer(LAYER_GAME_WIN)->isShown());
    seconds(2.f);
    key(eng::KeyCode::Escape);  // leaves the win popup
    until([] { return eng::Director::getInstance()->getRunningScene() == StartGameScene::_instance; });
    seconds(LayerSelectLevel::BUILD_DELAY + 3.f);
    ASSERT_TRUE(list->isShown());
    EXPECT_EQ(audio->getBackgroundMusic(), "Sound/BackgroundMusic/bgm_main.mp3");
    const int stars = DataManager::getInstance()->getStar(1, 1);
    EXPECT_GE(stars, 1);
    EXPECT_EQ(fullStars(list->getLevelButton(1)), stars);
    EXPECT_TRUE(list->getLevelButton(2)->hasClickListener());
    EXPECT_TRUE(inputOn());

    // The next start reads the record from the store.
    eng::Director::getInstance()->reset();
    runner->step();
    delete DataManager::_instance;
    DataManager::_instance = nullptr;
    services->logins = services->polls = 0;
    signedIn();
    FrontEnd::hide(LAYER_MENU);
    seconds(0.6f);
    FrontEnd::show(LAYER_SELECT_LEVEL, 1);
    seconds(LayerSelectLevel::BUILD_DELAY + 1.f);
    EXPECT_EQ(fullStars(layer<LayerSelectLevel>(LAYER_SELECT_LEVEL)->getLevelButton(1)), stars);
}

// Back pressed while a land's mark is still settling (its pulse starts
// 0.2 s after the tap): the lands still fly out and the menu comes back.
TEST_F(FrontEndTest, BackRightAfterMarkingALandReturnsToTheMenu)
{
    LayerSelectLand* lands = openLands();
    ASSERT_TRUE(lands->isShown());
    tap(LayerSelectLand::map5Pos);
    seconds(0.05f);
    key(eng::KeyCode::Escape);
    seconds(3.f);
    EXPECT_FALSE(lands->getParent());
    EXPECT_TRUE(shown(LAYER_MENU));
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(lands->getSelectedLand(), 0);
}

TEST_F(FrontEndTest, LandsAreMarkedByATapAndOpenedByASecond)
{
    LayerSelectLand* lands = openLands();
    ASSERT_TRUE(lands->isShown());
    EXPECT_EQ(LayerSelectLand::landAt({990.f, 210.f}), 5);
    tap({990.f, 210.f});  // in land 5's area, outside the tap rectangle
    seconds(0.5f);
    EXPECT_EQ(lands->getSelectedLand(), 0);

    tap(LayerSelectLand::map3Pos);
    seconds(0.5f);
    EXPECT_EQ(lands->getSelectedLand(), 3);
    EXPECT_TRUE(lands->getPointer()->isVisible());
    EXPECT_TRUE(played("Sound/Effect/btn_choosemap.mp3"));
    tap(LayerSelectLand::map1Pos);
    seconds(0.5f);
    EXPECT_EQ(lands->getSelectedLand(), 1);
    EXPECT_EQ(lands->getLandImage(3)->getPosition(), LayerSelectLand::map3Pos);
    EXPECT_FLOAT_EQ(lands->getLandImage(3)->getScale(), 1.f);

    // Keys: the first arrow shows the focus (on land 1, hidden by the taps), the next moves it down to
    // land 5; Enter marks that land, Enter again opens it.
    key(eng::KeyCode::Down);
    key(eng::KeyCode::Down);
    key(eng::KeyCode::Enter);
    seconds(0.5f);
    const int marked = lands->getSelectedLand();
    EXPECT_EQ(marked, 5);
    key(eng::KeyCode::Enter);
    until([&] { return shown(LAYER_SELECT_LEVEL); });
    EXPECT_EQ(layer<LayerSelectLevel>(LAYER_SELECT_LEVEL)->getLand(), marked);
    EXPECT_NE(eng::TextureCache::getInstance()->getTextureForKey(LayerSelectLevel::mapPictureOf(marked)), nullptr);

    // Escape goes back to the lands, then to the menu.
    seconds(LayerSelectLevel::BUILD_DELAY + 1.f);
    key(eng::KeyCode::Escape);
    seconds(LayerSelectLevel::LEAVE_TIME + 1.5f);
    EXPECT_TRUE(lands->isShown());
    EXPECT_EQ(lands->getSelectedLand(), 0);
    key(eng::KeyCode::Escape);
    seconds(2.f);
    EXPECT_TRUE(shown(LAYER_MENU));
}

} // namespace
