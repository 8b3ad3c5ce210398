/*
 * Plays the ways into and out of a level through simulated touches, keys and frames: pause, shop,
 * failure, win and the connection popup. The fixtures put a scene on the global director, install
 * in-memory services and advance time by whole frames, so a test reads as input, a wait, then a
 * check of scene, popup, coins or stored data. The director, the singletons and NativeUtils are
 * shared by all the tests, which is why each fixture's TearDown puts back what it changed. Waits
 * matter: popups take time to come in and go out, and input is off for part of it.
 */
#include "tests/game/support/WorldTestSupport.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/framework/TransitionManager.h"
#include "src/platform/LocalServices.h"
#include "src/platform/ValueStore.h"
#include "src/ui/ConnectionError.h"
#include "src/ui/GameWin.h"
#include "src/ui/LayerBuyItem.h"
#include "src/world/LevelResult.h"
#include "src/ui/MapInformation.h"
#include "src/ui/MenuBar.h"
#include "src/ui/PopupLevelFailed.h"
#include "src/ui/PopupPause.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Where nothing of any popup's panel lies.
const eng::Vec2 OUTSIDE(20.f, 20.f);
// The menu bar's pause button on a 1136 x 640 screen.
const eng::Vec2 PAUSE_BUTTON(1036.f, 598.f);

// Takes the middle in the node's own space and converts it to world space, so the parents'
// positions and scales are included. A 100 x 40 button gives the local point (50, 20). The result
// can go straight into a touch.
eng::Vec2 centreOf(eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Level 3 of land 1 (one free time bomb, two free mines) played on a small
// fixture map, running on the screen, with an in-memory platform side.
class LevelEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture call comes first because the search paths set next must be the ones that
        // remain.
        useWorldFixtures();
        // The shop reads the real level's map.
        eng::FileUtils::getInstance()->setSearchPaths(
            {"res", QUARVO_FIXTURES "/world/res", QUARVO_ASSET_ROOT "/res", QUARVO_ASSET_ROOT});
        audio = eng::RecordingAudioEngine::install();
        auto owned = std::make_unique<LocalServices>(std::make_unique<ValueStore>());
        // NativeUtils takes the ownership on the next line, so this plain pointer is good only
        // until TearDown clears the services.
        services = owned.get();
        NativeUtils::setServices(std::move(owned));
        // Star records are read through NativeUtils, so the services must be installed by now.
        DataManager::getInstance()->loadStar();
        GameSingleton::getInstance()->coins = 120;
        runner = std::make_unique<eng::HeadlessRunner>();
        // Something below the game, as the first screen is.
        below = SceneDisplay::create();
        eng::Director::getInstance()->runWithScene(below.get());
        runner->step();
        // The 90 is the level's time in seconds; the win tests find it again on the clock and in
        // the bonus.
        scene = MainGameScene::createWithMapFile(1, 3, fixtureMap("bare.tmx"), MapData{0, 100.f, 0, 90}, MapData{});
        ASSERT_TRUE(scene);
        scene->startWithoutBanner();
        // Pushed, not run, so the screen below stays on the stack for the tests that leave the
        // level.
        eng::Director::getInstance()->pushScene(scene.get());
        runner->step();
    }
    void TearDown() override
    {
        // The scene references are dropped while the runner still exists; the services and the
        // audio engine go after it.
        scene = nullptr;
        below = nullptr;
        runner.reset();
        NativeUtils::setServices(nullptr);
        eng::AudioEngine::setInstance(nullptr);
        // The singleton outlives the fixture, so the 120 coins of SetUp must not reach the next
        // test.
        GameSingleton::getInstance()->coins = 50;
    }
    // Turns seconds into frames at 60 a second; the added half rounds to the nearest frame. For
    // example 0.35 s is 21 frames and 2.9 s is 174.
    void seconds(float s) { runner->step(unsigned(s * 60.f + 0.5f)); }
    void touch(const eng::Vec2& at)
    {
        // Both phases carry the same touch id, so they form one tap. They are sent within one
        // frame, and the step afterwards lets its effects run.
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        events->dispatchTouch(eng::TouchPhase::Began, 1, at);
        events->dispatchTouch(eng::TouchPhase::Ended, 1, at);
        runner->step();
    }
    void press(eng::Node* button) { touch(centreOf(button)); }
    template <class Popup>
    Popup* popup(LAYER_ID id) const
    {
        // The scene hands out a popup by its id even while it is hidden, so tests tell a shown one
        // by isShown() or by its parent. The cast gives null if the layer under that id is of
        // another type.
        return dynamic_cast<Popup*>(scene->getLayer(id));
    }
    bool played(const std::string& file) const
    {
        // Searches everything recorded since SetUp, so a match tells that the effect was played at
        // some time, not that the last action played it.
        for (const eng::AudioEvent& event : audio->events())
            if (event.kind == eng::AudioEvent::Kind::PlayEffect && event.file == file) return true;
        return false;
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::RefPtr<SceneDisplay> below;
    eng::RefPtr<MainGameScene> scene;
    eng::RecordingAudioEngine* audio = nullptr;
    LocalServices* services = nullptr;
};

TEST_F(LevelEndTest, ThePauseButtonStopsClockAndWorldUntilATouchOutside)
{
    // Lets the world run first, so the frame counter and the clock compared below are those of a
    // level in progress.
    seconds(1.5f);
    touch(PAUSE_BUTTON);
    PopupPause* pause = popup<PopupPause>(LAYER_PAUSE);
    ASSERT_TRUE(pause->isShown());
    EXPECT_TRUE(scene->isPaused());
    EXPECT_FALSE(scene->getLevelClock().isRunning());
    EXPECT_TRUE(played("Sound/Effect/ui_pause.mp3"));
    const unsigned loop = scene->getCurrentMainLoop();
    const int time = scene->getMenuBar()->getTime();

    // Three seconds is 180 frames, enough for several clock ticks if the clock were still running.
    seconds(3.f);
    EXPECT_EQ(scene->getCurrentMainLoop(), loop);
    EXPECT_EQ(scene->getMenuBar()->getTime(), time);
    // A touch on the panel keeps it; one outside closes it and play goes on.
    touch(eng::Vec2(350.f, 160.f));  // the panel's lower left, off its buttons
    EXPECT_TRUE(pause->isShown());
    touch(OUTSIDE);
    // The popup leaves the scene only after its closing animation, so the parent is checked 24
    // frames later, not at once.
    seconds(0.4f);
    EXPECT_FALSE(pause->getParent());
    EXPECT_FALSE(scene->isPaused());
    EXPECT_TRUE(scene->getLevelClock().isRunning());
    EXPECT_GT(scene->getCurrentMainLoop(), loop);
}

TEST_F(LevelEndTest, RestartOpensTheShopWithTheLevelsWeaponsAndClosingItComesBack)
{
    // Follows the round trip from the pause popup to the shop and back. The level stays paused all
    // the way, and only the last touch outside the pause popup lets it go on.
    touch(PAUSE_BUTTON);
    seconds(1.f);
    PopupPause* pause = popup<PopupPause>(LAYER_PAUSE);
    press(pause->getRetryButton());
    seconds(0.5f);
    EXPECT_FALSE(pause->getParent());
    EXPECT_TRUE(scene->isPaused());
    EXPECT_TRUE(played("Sound/Effect/ui_restart.mp3"));

    LayerBuyItem* shop = popup<LayerBuyItem>(LAYER_BUY_ITEM);
    ASSERT_TRUE(shop->isShown());
    // A negative number marks a shop opened from inside a level: -3 is level 3 seen from its own
    // pause popup, while the level list passes plain 3. The title shows 3 either way.
    EXPECT_EQ(shop->getLevel(), -3);
    EXPECT_EQ(shop->getTitleLabel()->getString(), "3");
    EXPECT_EQ(shop->getFreeLabel(Weapon::MINE)->getString(), "2");
    EXPECT_EQ(shop->getFreeLabel(Weapon::TIME_BOMB)->getString(), "1");
    EXPECT_EQ(shop->getFreeLabel(Weapon::BOMB)->getString(), "0");
    EXPECT_EQ(shop->getMissionLabels()[2]->getString(), "3m0s");

    // Closing the shop brings the pause popup back; a touch outside it now
    // goes on playing.
    seconds(1.f);
    touch(OUTSIDE);
    seconds(0.5f);
    EXPECT_FALSE(shop->getParent());
    // The same popup object is shown again, so the pointer taken at the start still serves.
    ASSERT_TRUE(pause->isShown());
    EXPECT_TRUE(scene->isPaused());
    seconds(1.f);
    touch(OUTSIDE);
    seconds(0.4f);
    EXPECT_FALSE(scene->isPaused());
}

TEST_F(LevelEndTest, PlayFromTheShopInsideTheLevelStartsItAgainInItsPlace)
{
    touch(PAUSE_BUTTON);
    seconds(1.f);
    press(popup<PopupPause>(LAYER_PAUSE)->getRetryButton());
    seconds(1.5f);
    LayerBuyItem* shop = popup<LayerBuyItem>(LAYER_BUY_ITEM);
    ASSERT_TRUE(shop->isShown());
    press(shop->getBuyButton(Weapon::MINE));
    // Buying only reserves: the balance stays at 120 until play is pressed. The mine costs 50,
    // which gives the 70 expected afterwards, both in the singleton and in the stored data.
    EXPECT_EQ(GameSingleton::getInstance()->coins, 120);
    press(shop->getPlayButton());
    runner->step();
    auto* again = dynamic_cast<MainGameScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(again);
    // The fixture still holds the old scene, so its address can't be reused and comparing the
    // pointers really tells the two levels apart.
    EXPECT_NE(again, scene.get());
    EXPECT_EQ(again->getLevelMap(), 3);
    EXPECT_EQ(again->getMapData().mine, 1);
    EXPECT_EQ(GameSingleton::getInstance()->coins, 70);
    EXPECT_EQ(NativeUtils::getDataInt("coins"), 70);
    // It took the old level's place, above the screen below.
    EXPECT_EQ(eng::Director::getInstance()->getSceneCount(), 2u);
}

TEST_F(LevelEndTest, TheFailurePopupShowsThreeSecondsAfterTheLossAndOnlyItsButtonsLeaveIt)
{
    scene->setGameOver();
    // Brackets the three second delay: 174 frames after the loss the popup is still hidden, 12
    // frames later, at 3.1 s, it is shown.
    seconds(2.9f);
    PopupLevelFailed* failed = popup<PopupLevelFailed>(LAYER_LEVEL_FAILED);
    EXPECT_FALSE(failed->getParent());
    seconds(0.2f);
    ASSERT_TRUE(failed->isShown());
    EXPECT_TRUE(played("Sound/Effect/ui_fail.mp3"));
    // The pause key and the pause button do nothing now.
    scene->togglePause();
    touch(PAUSE_BUTTON);
    EXPECT_FALSE(popup<PopupPause>(LAYER_PAUSE)->getParent());

    // The wait gets the popup past its entrance, so that the touch outside is ignored because of
    // the popup's own rule and not because input was still off.
    seconds(1.5f);
    touch(OUTSIDE);
    seconds(0.5f);
    EXPECT_TRUE(failed->isShown());
    press(failed->getRetryButton());
    seconds(0.5f);
    LayerBuyItem* shop = popup<LayerBuyItem>(LAYER_BUY_ITEM);
    ASSERT_TRUE(shop->isShown());
    // Negative again, as from the pause popup. On closing, the shop has to return to the failure
    // popup this time, and the level must not resume.
    EXPECT_EQ(shop->getLevel(), -3);
    // Closing the shop of a lost level brings the failure popup back.
    seconds(1.f);
    touch(OUTSIDE);
    seconds(0.5f);
    EXPECT_TRUE(failed->isShown());
    EXPECT_TRUE(scene->isPaused());
}

TEST_F(LevelEndTest, BackAndExitReturnToTheScreenBelow)
{
    scene->setGameOver();
    // Covers the three seconds before the popup shows and another 1.5 s for it to come in before
    // its button is pressed.
    seconds(4.5f);
    press(popup<PopupLevelFailed>(LAYER_LEVEL_FAILED)->getLeaveButton());
    runner->step();
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), below.get());
    EXPECT_TRUE(played("Sound/Effect/ui_quit.mp3"));
}

// Escape on the failure popup is its "Back", as a controller's B is.
TEST_F(LevelEndTest, EscapeOnTheFailurePopupGoesBack)
{
    scene->setGameOver();
    seconds(4.5f);
    ASSERT_TRUE(popup<PopupLevelFailed>(LAYER_LEVEL_FAILED)->isShown());
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(eng::KeyCode::Escape, true);
    events->dispatchKey(eng::KeyCode::Escape, false);
    runner->step(2);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), below.get());
}

// A taller window during play: the menu bar stays along the top, and the
// pause popup's buttons on its panel.
TEST_F(LevelEndTest, TheLevelScreenFollowsTheWindowAsItChangesShape)
{
    eng::Director* director = eng::Director::getInstance();
    director->setFrameSize(eng::Size(800.f, 600.f));
    runner->step();
    const float top = director->getVisibleSize().height;
    // The button keeps its distance from the top edge, 640 - 598 = 42 units, so its height moves
    // by as much as the visible height differs from 640.
    touch(PAUSE_BUTTON + eng::Vec2(0.f, top - 640.f));
    seconds(1.f);
    PopupPause* pause = popup<PopupPause>(LAYER_PAUSE);
    ASSERT_TRUE(pause->isShown());
    const eng::Rect panel = pause->getBackground()->getBoundingBox();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (eng::Node* button : {static_cast<eng::Node*>(pause->getRetryButton()),
                              static_cast<eng::Node*>(pause->getLeaveButton())})
        EXPECT_TRUE(panel.containsPoint(centreOf(button)));
    // The director is shared, and PAUSE_BUTTON holds for this size only, so later tests need it
    // back.
    director->setFrameSize(eng::Size(1136.f, 640.f));
}

TEST_F(LevelEndTest, TheDesktopPauseKeyOpensAndClosesThePausePopup)
{
    // Walks through pause, restart and shop without a single touch. P opens the popup; Escape
    // closes it when it is shown and opens it when play is going on.
    PopupPause* pause = popup<PopupPause>(LAYER_PAUSE);
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(eng::KeyCode::P, true);
    events->dispatchKey(eng::KeyCode::P, false);
    runner->step();
    ASSERT_TRUE(pause->isShown());
    seconds(1.f);
    // Escape closes it as a touch outside does.
    events->dispatchKey(eng::KeyCode::Escape, true);
    events->dispatchKey(eng::KeyCode::Escape, false);
    seconds(0.4f);
    EXPECT_FALSE(pause->getParent());
    EXPECT_FALSE(scene->isPaused());

    events->dispatchKey(eng::KeyCode::Escape, true);
    events->dispatchKey(eng::KeyCode::Escape, false);
    seconds(1.f);
    ASSERT_TRUE(pause->isShown());
    // The focus starts on "Restart"; a controller's A presses it.
    EXPECT_EQ(pause->getWidgetWindow()->getFocusedWidget(), pause->getRetryButton());
    events->dispatchControllerButton(0, eng::ControllerButton::A, true);
    events->dispatchControllerButton(0, eng::ControllerButton::A, false);
    seconds(0.5f);
    EXPECT_FALSE(pause->getParent());
    EXPECT_TRUE(played("Sound/Effect/ui_restart.mp3"));
    LayerBuyItem* shop = popup<LayerBuyItem>(LAYER_BUY_ITEM);
    ASSERT_TRUE(shop->isShown());
    // In the shop the focus starts on play; Enter presses the focused button.
    EXPECT_EQ(shop->getWidgetWindow()->getFocusedWidget(), shop->getPlayButton());
    // Key presses act on the focused widget once the shop has come in. The focus is moved by hand
    // here, so Enter buys a mine where it would otherwise have pressed play.
    seconds(1.f);
    shop->getWidgetWindow()->setFocusedWidget(shop->getBuyButton(Weapon::MINE));
    events->dispatchKey(eng::KeyCode::Enter, true);
    events->dispatchKey(eng::KeyCode::Enter, false);
    runner->step();
    EXPECT_EQ(shop->getShop().getBought().mine, 1);
}

TEST_F(LevelEndTest, TheWinStepHandsTheCountsToTheWinPopup)
{
    // With no points from play, the final score is the bonus alone.
    scene->getPlayer()->setScore(0);
    scene->setGameWin();
    // These 21 frames pass the 0.3 s before the popup, and are fewer than the 60 of a clock tick,
    // so the time is still 90.
    seconds(0.35f);
    GameWin* win = popup<GameWin>(LAYER_GAME_WIN);
    ASSERT_TRUE(win->isShown());
    EXPECT_TRUE(played("Sound/Effect/pop_win.mp3"));
    // Nothing collected, 90 seconds on the clock, full fuel, no weapons, three lives.
    EXPECT_EQ(win->getLabelDiamonds()->getString(), "0");
    EXPECT_EQ(win->getLabelTime()->getString(), "90");
    EXPECT_EQ(win->getLabelFuel()->getString(), "100");
    // 3 points a second, 1 a unit of fuel and 700 a life: 270 + 100 + 2100 = 2470.
    const int score = 90 * 3 + 100 + 3 * 700;
    EXPECT_EQ(scene->getPlayer()->getScore(), score);
    // The total counts up to the new score.
    seconds(3.f);
    // The player's score is final at once, but the label needs time to count up to it.
    EXPECT_EQ(win->getLabelTotalScore()->getString(), std::to_string(score));
    EXPECT_EQ(DataManager::getInstance()->getStar(1, 3), win->getStars());
}

// One way of losing that arrives too late. The lives are those the player has at the door and must
// still have at the end.
struct LateHit {
    const char* what;
    int lives;
    bool clockRunsOut;  // else: a hit just after the door
};

// GoogleTest finds this by the argument's type and prints the case's words in its messages instead
// of the raw bytes.
void PrintTo(const LateHit& hit, std::ostream* out)
{
    *out << hit.what;
}

class LateHitTest : public LevelEndTest, public ::testing::WithParamInterface<LateHit> {
protected:
    // Frames with the grid checked after each.
    void checkedFrames(unsigned n)
    {
        // Stepping one frame at a time catches a broken grid in the frame where it first appears,
        // even if a later frame would put it right. The first fault is the message.
        for (unsigned i = 0; i < n; ++i) {
            runner->step();
            const std::vector<std::string> faults = gridFaults(*scene);
            ASSERT_TRUE(faults.empty()) << faults.front();
        }
    }
};

// The door entered in the last moments of a level: whatever comes in the 0.3 s
// before the win popup (the clock running out, a hit, the last life's) counts
// no longer; the level is won, not lost as well, with the time and lives it
// had at the door.
TEST_P(LateHitTest, NothingCountsAgainstThePlayerOnceTheDoorIsEntered)
{
    const LateHit hit = GetParam();
    Player* player = scene->getPlayer();
    LevelClock& clock = scene->getLevelClock();
    player->setCurrentHp(hit.lives);
    // Turned away from the door at first, so that the step to the right below is what enters it.
    player->flip(DIR_LEFT);
    scene->setGoalReached(true);
    checkedFrames(1);
    ASSERT_TRUE(scene->isDoorOpened());
    // Frames until the clock has just ticked; with the clock at 0 the next
    // tick, 60 frames on, is the one that runs out.
    const int shown = clock.getSeconds();
    // A tick comes within 60 frames, so the loop's limit of 61 is reached only if the clock stands
    // still. Stopping right after a tick fixes where in the second the test is.
    for (int i = 0; i < 61 && clock.getSeconds() == shown; ++i) checkedFrames(1);
    if (hit.clockRunsOut) clock.setSeconds(0);
    // With 50 of the 60 frames gone, the next tick is due about 10 frames on. The door is entered
    // one frame later, so that tick falls within the 18 frames before the win popup.
    checkedFrames(50);
    const int timeAtTheDoor = clock.getSeconds();
    scene->steerPlayer(DIR_RIGHT);
    checkedFrames(1);
    ASSERT_TRUE(scene->isGameWon());
    // The hit comes in the same frame count as the win; with one life left it would otherwise be
    // the end of the game.
    if (!hit.clockRunsOut) player->destroy();
    // Four seconds outlast both the win popup's 0.3 s and the failure popup's three, so a loss
    // wrongly counted would be on the screen by now.
    checkedFrames(4 * 60);
    EXPECT_FALSE(scene->isGameOver());
    EXPECT_FALSE(player->isGameOver());
    EXPECT_EQ(player->getCurrentHp(), hit.lives);
    EXPECT_EQ(clock.getSeconds(), timeAtTheDoor);
    GameWin* win = popup<GameWin>(LAYER_GAME_WIN);
    EXPECT_TRUE(win->isShown());
    EXPECT_EQ(win->getLabelTime()->getString(), std::to_string(timeAtTheDoor));
    EXPECT_FALSE(popup<PopupLevelFailed>(LAYER_LEVEL_FAILED)->getParent());
}

INSTANTIATE_TEST_SUITE_P(AfterTheDoor, LateHitTest,
                         ::testing::Values(LateHit{"the clock running out", 3, true}, LateHit{"a hit", 3, false},
                                           LateHit{"the last life's hit", 1, false}));

// Wins a paused level with chosen counts and shows the win popup.
class WinPopupTest : public LevelEndTest {
protected:
    // Sets each count the bonus depends on, then runs the win step. The pause keeps clock and fuel
    // from moving during the frames before the popup. Callers that use it again must take the
    // popup off the scene first.
    GameWin* showWin(int score, int lives)
    {
        scene->pauseGame();
        Player* player = scene->getPlayer();
        player->setScore(score);
        player->setCurrentHp(lives);
        // Weapons left over would add to the bonus, and bonus() counts none.
        for (auto set :
             {&Player::setBombCount, &Player::setTimeBombCount, &Player::setRocketCount, &Player::setMineCount})
            (player->*set)(0);
        player->setDiamondsCollected(4);
        player->setEnemiesDestroyed(2);
        scene->getLevelClock().setSeconds(10);
        player->setFuel(7.9f);  // the gauge shows 7
        scene->setGameWin();
        seconds(0.35f);
        GameWin* win = popup<GameWin>(LAYER_GAME_WIN);
        EXPECT_TRUE(win->isShown());
        return win;
    }
    // The bonus of the counts above with no weapons left.
    static int bonus(int lives) { return 2 * 30 + 4 * 10 + 10 * 3 + 7 + lives * 700; }
};

TEST_F(WinPopupTest, StarsFollowTheScoreWithTheBonusAndTheLivesLeft)
{
    // The best score of this map; the cases are shares of it, so they hold if the fixture map
    // changes.
    const int full = scene->getTileMap()->getTotalScoreFull();
    struct Case {
        double share;  // of the best score, bonus included
        int lives, stars;
    };
    // The pairs sit on both sides of a limit: three stars from 0.8, two from 0.55. The last two
    // rows have a high score but fewer lives, which hold the result down to two stars and to one.
    const Case cases[] = {{0.8, 3, 3}, {0.79, 3, 2}, {0.55, 3, 2}, {0.54, 3, 1}, {0.9, 2, 2}, {0.9, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        // Takes the bonus off beforehand, so that the total after it is the wanted share. With a
        // best score of 10000, 0.79 and three lives, play gives 7900 - 2237 = 5663. Rounding up
        // keeps the total from falling just under the limit.
        const int score = int(std::ceil(c.share * full)) - bonus(c.lives);
        GameWin* win = showWin(score, c.lives);
        EXPECT_EQ(win->getStars(), c.stars);
        EXPECT_EQ(win->getLabelDiamonds()->getString(), "4");
        EXPECT_EQ(win->getLabelEnemies()->getString(), "2");
        EXPECT_EQ(win->getLabelFuel()->getString(), "7");
        const auto pictures = GameWin::starPictures(c.stars);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(win->getStarSprites()[i]->getTexture(), eng::TextureCache::getInstance()->addImage(pictures[i]));
        // Hide it again for the next case, without leaving the level.
        win->removeFromParent();
    }
}

TEST_F(WinPopupTest, TheRecordKeepsTheBestStarsAndIsStoredWhenItImproves)
{
    // The key names the level first and the land second, the other way round from getStar(1, 3).
    // The record has to be loaded again because SetUp read it before this was stored.
    NativeUtils::updateData("userData", "{\"level_3_1\":2}");
    DataManager::getInstance()->loadStar();
    const int full = scene->getTileMap()->getTotalScoreFull();

    // One star is worse than the two on record, so the popup shows one while the record and the
    // stored text stay as they are.
    GameWin* win = showWin(0, 1);
    EXPECT_EQ(win->getStars(), 1);
    EXPECT_EQ(DataManager::getInstance()->getStar(1, 3), 2);
    EXPECT_EQ(NativeUtils::getDataString("userData"), "{\"level_3_1\":2}");
    win->removeFromParent();

    showWin(full, 3);
    EXPECT_EQ(DataManager::getInstance()->getStar(1, 3), 3);
    EXPECT_EQ(NativeUtils::getDataString("userData"), "{\"level_3_1\":3}");
    // Despite its name this holds 3, the stars of the only level on record, and not the points.
    EXPECT_EQ(NativeUtils::getDataInt("scores"), 3);
}

TEST_F(WinPopupTest, LeavingItReturnsToTheScreenBelow)
{
    showWin(0, 3);
    // Gives the popup time to come in before its button is pressed.
    seconds(2.f);
    press(popup<GameWin>(LAYER_GAME_WIN)->getContinueButton());
    runner->step();
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), below.get());
}

// A level run on its own (a script, a replay): leaving it ends the program.
TEST_F(WinPopupTest, LeavingALevelWithNothingBelowEndsTheProgram)
{
    eng::Director* director = eng::Director::getInstance();
    // Clears the stack that SetUp built, so the level becomes the only scene. The fixture's
    // reference keeps it alive meanwhile.
    director->reset();
    director->runWithScene(scene.get());
    runner->step();
    showWin(0, 3);
    seconds(2.f);
    EXPECT_FALSE(director->isEnding());
    press(popup<GameWin>(LAYER_GAME_WIN)->getContinueButton());
    runner->step();
    EXPECT_TRUE(director->isEnding());
    // With nothing to return to, the level stays the running scene while the program ends.
    EXPECT_EQ(director->getRunningScene(), scene.get());
}

} // namespace

namespace {

// The shop of level 3 of land 1 (one free time bomb, two free mines) over
// a screen of its own, as the level list opens it.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useWorldFixtures();
        eng::FileUtils::getInstance()->setSearchPaths(
            {"res", QUARVO_FIXTURES "/world/res", QUARVO_ASSET_ROOT "/res", QUARVO_ASSET_ROOT});
        auto ownedStore = std::make_unique<ValueStore>();
        // The store passes to the services on the next line; this pointer lets tests read what was
        // really written, apart from the singleton's balance.
        store = ownedStore.get();
        NativeUtils::setServices(std::make_unique<LocalServices>(std::move(ownedStore)));
        runner = std::make_unique<eng::HeadlessRunner>();
        screen = SceneDisplay::create();
        shop = LayerBuyItem::create();
        ASSERT_TRUE(shop);
        screen->insertLayer(LAYER_BUY_ITEM, shop.get());
        eng::Director::getInstance()->runWithScene(screen.get());
        runner->step();
        // The level number handed over in open() carries no land, so the shop's land is set here.
        GameSingleton::getInstance()->currentLand = 1;
    }
    void TearDown() override
    {
        shop = nullptr;
        screen = nullptr;
        runner.reset();
        NativeUtils::setServices(nullptr);
        GameSingleton::getInstance()->coins = 50;
        GameSingleton::getInstance()->currentLand = 0;
    }
    void open(int coins)
    {
        GameSingleton::getInstance()->coins = coins;
        // The temporary reference lasts until the call's full expression ends, so the number stays
        // alive during the call.
        ASSERT_TRUE(TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_BUY_ITEM,
                                                                                   eng::Integer::create(3).get()));
        // One second for the shop to come in, so that touches reach its buttons.
        runner->step(60);
    }
    void touch(const eng::Vec2& at)
    {
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        events->dispatchTouch(eng::TouchPhase::Began, 1, at);
        events->dispatchTouch(eng::TouchPhase::Ended, 1, at);
        runner->step();
    }
    void buy(Weapon weapon) { touch(centreOf(shop->getBuyButton(weapon))); }
    std::int64_t storedCoins() const
    {
        const ValueStore::Value* coins = store->find("coins");
        // -1 stands for no stored balance, which keeps it apart from a stored 0.
        return coins ? std::get<std::int64_t>(*coins) : -1;
    }
    std::vector<bool> enabled() const
    {
        std::vector<bool> open;
        for (Weapon weapon : WeaponShop::WEAPONS) open.push_back(shop->getBuyButton(weapon)->isEnabled());
        return open;
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::RefPtr<SceneDisplay> screen;
    eng::RefPtr<LayerBuyItem> shop;
    ValueStore* store = nullptr;
};

TEST_F(ShopTest, ShowsTheMissionTheMapAndTheFreeWeapons)
{
    open(120);
    EXPECT_EQ(shop->getTitleLabel()->getString(), "3");
    EXPECT_EQ(shop->getFreeLabel(Weapon::MINE)->getString(), "2");
    EXPECT_EQ(shop->getFreeLabel(Weapon::TIME_BOMB)->getString(), "1");
    EXPECT_EQ(shop->getFreeLabel(Weapon::ROCKET)->getString(), "0");
    EXPECT_EQ(shop->getMissionLabels()[0]->getString(), "10");
    EXPECT_EQ(shop->getMissionLabels()[1]->getString(), "1");
    EXPECT_EQ(shop->getMissionLabels()[2]->getString(), "3m0s");
    // What the shipped map holds, counted from its file.
    std::string error;
    // Counts the same map independently of the labels, so the numbers need no change here when the
    // map is edited.
    const std::optional<MapInformation> map = MapInformation::count(TileMap::mapPath(1, 3), error);
    ASSERT_TRUE(map) << error;
    const int counts[] = {map->diamond, map->tanker, map->roller, map->shipper, map->hammer, map->tracker};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(shop->getMapLabels()[i]->getString(), std::to_string(counts[i])) << i;
}

TEST_F(ShopTest, BuyingWithTouchesSpendsTheShopsCoinsOnly)
{
    open(120);
    // 120 coins are enough for a mine at 50 and a bomb at 75, but not for a rocket at 150.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false}));  // mine, bomb, time bomb, rocket
    EXPECT_EQ(shop->getCoinLabel()->getString(), "120");

    buy(Weapon::BOMB);
    // 120 - 75 = 45, which is less than the mine's 50, so all four buttons go off.
    EXPECT_EQ(shop->getCoinLabel()->getString(), "45");
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
    // Free and bought are shown as a sum, in a smaller size, and the stock falls from 3 to 2.
    EXPECT_EQ(shop->getFreeLabel(Weapon::BOMB)->getString(), "0+1");
    EXPECT_FLOAT_EQ(shop->getFreeLabel(Weapon::BOMB)->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(shop->getFreeLabel(Weapon::MINE)->getScale(), 1.f);
    EXPECT_EQ(shop->getStockLabel(Weapon::BOMB)->getString(), "2");
    buy(Weapon::MINE);  // disabled: nothing
    EXPECT_EQ(shop->getCoinLabel()->getString(), "45");

    // Closed by a touch outside: the purchase is gone and nothing is written.
    touch(eng::Vec2(20.f, 20.f));
    runner->step(30);
    EXPECT_FALSE(shop->getParent());
    EXPECT_EQ(GameSingleton::getInstance()->coins, 120);
    // The balance was set on the singleton alone, so the store still has its starting value unless
    // the shop writes to it.
    EXPECT_EQ(storedCoins(), LocalServices::kStartingCoins);

    open(120);
    EXPECT_EQ(shop->getCoinLabel()->getString(), "120");
    // Opening the shop again starts from nothing bought, with the stock back at 3.
    EXPECT_EQ(shop->getFreeLabel(Weapon::BOMB)->getString(), "0");
    EXPECT_EQ(shop->getStockLabel(Weapon::BOMB)->getString(), "3");
}

TEST_F(ShopTest, PlayStartsTheLevelWithWhatWasBoughtAndStoresTheCoins)
{
    open(500);
    buy(Weapon::MINE);
    buy(Weapon::MINE);
    buy(Weapon::ROCKET);
    EXPECT_EQ(GameSingleton::getInstance()->coins, 500);
    touch(centreOf(shop->getPlayButton()));
    runner->step(30);
    auto* game = dynamic_cast<MainGameScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getLand(), 1);
    EXPECT_EQ(game->getLevelMap(), 3);
    const MapData& bought = game->getMapData();
    EXPECT_EQ(bought.mine, 2);
    EXPECT_EQ(bought.rocket, 1);
    EXPECT_EQ(bought.bomb + bought.timebomb, 0);
    // Two mines and a rocket: 500 - 2 * 50 - 150 = 250.
    EXPECT_EQ(GameSingleton::getInstance()->coins, 250);
    EXPECT_EQ(storedCoins(), 250);
    // The level is above the shop's screen.
    EXPECT_EQ(eng::Director::getInstance()->getSceneCount(), 2u);
}

// The balance is read when PLAY spends it: coins credited or spent while
// the shop was open count.
TEST_F(ShopTest, PlayPaysFromTheBalanceThereIsThen)
{
    open(120);
    buy(Weapon::BOMB);
    GameSingleton::getInstance()->coins = 40;  // spent meanwhile: too little now
    touch(centreOf(shop->getPlayButton()));
    runner->step(30);
    // 40 coins don't cover the bomb's 75: the level doesn't start, the purchase is dropped and the
    // label shows the real balance.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), screen.get());
    EXPECT_EQ(shop->getCoinLabel()->getString(), "40");
    EXPECT_EQ(shop->getFreeLabel(Weapon::BOMB)->getString(), "0");
    EXPECT_EQ(storedCoins(), LocalServices::kStartingCoins);

    // Closes the shop so that the second half starts from a fresh opening.
    touch(OUTSIDE);
    runner->step(30);
    open(120);
    buy(Weapon::BOMB);
    GameSingleton::getInstance()->coins = 200;  // credited meanwhile
    touch(centreOf(shop->getPlayButton()));
    runner->step(30);
    EXPECT_NE(dynamic_cast<MainGameScene*>(eng::Director::getInstance()->getRunningScene()), nullptr);
    // 200 - 75 = 125; taking the balance from the opening would give 45.
    EXPECT_EQ(GameSingleton::getInstance()->coins, 125);
    EXPECT_EQ(storedCoins(), 125);
}

} // namespace

namespace {

TEST(ConnectionErrorTest, TryAgainHidesItAndChecksAgainTwoSecondsLater)
{
    eng::FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    // Declared before the nodes, so it is destroyed after them, the order the fixtures keep in
    // TearDown.
    eng::HeadlessRunner runner;
    eng::RefPtr<SceneDisplay> screen = SceneDisplay::create();
    eng::RefPtr<ConnectionError> popup = ConnectionError::create();
    ASSERT_TRUE(popup);
    screen->insertLayer(LAYER_CONNECTION_ERROR, popup.get());
    int checks = 0;
    popup->setRetry([&checks] { ++checks; });
    eng::Director::getInstance()->runWithScene(screen.get());
    runner.step();
    ASSERT_TRUE(TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_CONNECTION_ERROR, nullptr));
    // This popup goes to the container's loading layer, although it is opened by the same call as
    // the shop.
    EXPECT_EQ(popup->getParent(), screen->getLayerContainer()->loadingLayer());
    EXPECT_EQ(popup->getMessage()->getLines().size(), 2u);

    // Input stays off a while after the panel is in.
    runner.step(30);
    EXPECT_FALSE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    // By 90 frames input is on again and the button can be pressed.
    runner.step(60);
    const eng::Vec2 button = centreOf(popup->getTryAgainButton());
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(eng::TouchPhase::Began, 1, button);
    events->dispatchTouch(eng::TouchPhase::Ended, 1, button);
    // Two seconds are 120 frames: after 60 the popup is gone but nothing has been checked, and
    // after 130 the callback has run exactly once.
    runner.step(60);
    EXPECT_FALSE(popup->getParent());
    EXPECT_EQ(checks, 0);
    runner.step(70);
    EXPECT_EQ(checks, 1);
}

} // namespace
