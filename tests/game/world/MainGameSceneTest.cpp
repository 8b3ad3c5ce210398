/*
 * Checks the level scene as a whole: its tick, its view, the exit door and the start and end of
 * play. A tick gives the player and then the object lists an input pass, repeats the order for a
 * world pass, and frees destroyed objects at the end. Most of the tests call update() themselves;
 * those about actions and timing let a HeadlessRunner step the scene through the director. The
 * fixtures build on a common base, which loads a map and keeps a trace of the passes that test
 * objects take.
 */
#include "tests/game/support/WorldTestSupport.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/objects/AnimationManager.h"
#include "src/world/TileId.h"

#include <gtest/gtest.h>

namespace {

// Holds the level under test and what the tests read from it. Test objects write their passes into
// the one shared trace, so the trace shows the order between them.
class MainGameSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useWorldFixtures();
        // The view is placed within the window: 1136 x 640, whatever an earlier test left.
        eng::Director::getInstance()->setDesignResolutionSize(1136.f, 640.f);
        eng::Director::getInstance()->setFrameSize({1136.f, 640.f});
    }

    bool play(const std::string& map)
    {
        scene = playFixtureMap(map);
        if (!scene) return false;
        // Borrowed from the scene, so it is only good while that scene lives; each call of play()
        // sets it again.
        layers = scene->getLayerContainer();
        // Play goes on from here, so a test can call update() and get a tick right away.
        scene->resumeGame();
        return true;
    }
    eng::RefPtr<TestTile> tile(const AnimationKey& key, const std::string& name)
    {
        // Every object gets the same tile code, whatever its key, so the key must be what decides
        // which list it joins.
        auto made = TestTile::create(key, TILE_STONE);
        made->name = name;
        made->trace = &trace;
        return made;
    }
    // The land background: the scene's own child under the layers.
    eng::Node* background() const
    {
        // The background is recognised by its z-order of -1 among the scene's direct children.
        for (const auto& child : scene->getChildren())
            if (child->getLocalZOrder() == -1) return child.get();
        return nullptr;
    }

    eng::RefPtr<MainGameScene> scene;
    LayerContainer* layers = nullptr;
    std::vector<std::string> trace;
};

TEST_F(MainGameSceneTest, TheViewStartsOnThePlayerWithinTheMap)
{
    struct Case {
        const char* map;
        eng::Vec2 view;
        eng::Vec2 background;
    };
    // 568 and 320 are half the window. The background follows the view within one 59-point tile,
    // in whole points and always to the negative side: 641 % 59 = 51 and 358 % 59 = 4 in the first
    // case, 664 % 59 = 15 in the second.
    const Case cases[] = {
        // Start (1209.5, 678.5) on a 2360 x 1534 map: centred.
        {"wide.tmx", {568.f - 1209.5f, 320.f - 678.5f}, {-51.f, -4.f}},
        // Start (147.5, 147.5) on a 472 x 531 map: the left edge puts x at 0,
        // then the right edge, checked later, puts it at 1136 - 472.
        {"items.tmx", {664.f, 0.f}, {-15.f, 0.f}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(play(c.map));
        // The three layers have to stand at the same place, or objects and effects would drift off
        // the ground.
        for (eng::Layer* layer : {layers->baseLayer(), layers->gameLayer(), layers->effectLayer()})
            EXPECT_EQ(layer->getPosition(), c.view) << c.map;
        ASSERT_TRUE(background());
        EXPECT_EQ(background()->getPosition(), c.background) << c.map;
    }
}

TEST_F(MainGameSceneTest, ObjectsJoinTheListOfTheirCodeAndTheGameLayer)
{
    ASSERT_TRUE(play("bare.tmx"));
    // The map brings no objects of its own, so the counts below come from this test alone.
    for (const ObjectList& list : scene->getObjectLists()) EXPECT_TRUE(list.empty());
    auto stone = tile(AnimationKey::STONE_KEY, "stone");
    auto bomb = tile(AnimationKey::BOMB_TIME_KEY, "bomb");
    // The second argument is the drawing order. It has no say in the list: 999 and -1 end up in
    // lists 6 and 3, which the keys give.
    scene->addObject(stone.get(), 999);
    scene->addObject(bomb.get(), -1);
    ASSERT_EQ(scene->getObjectList(6).size(), 1u);
    EXPECT_EQ(scene->getObjectList(6)[0], stone);
    ASSERT_EQ(scene->getObjectList(3).size(), 1u);
    EXPECT_EQ(stone->getParent(), layers->gameLayer());
    EXPECT_EQ(stone->getLocalZOrder(), 999);
    EXPECT_EQ(bomb->getLocalZOrder(), -1);
}

TEST_F(MainGameSceneTest, ATickVisitsListsInOrderAndObjectsAppendedMeanwhile)
{
    ASSERT_TRUE(play("bare.tmx"));
    auto player = TestPlayer::create(&trace);
    scene->setPlayer(player.get());
    auto stone = tile(AnimationKey::STONE_KEY, "stone");
    auto bomb = tile(AnimationKey::BOMB_DROP_KEY, "bomb");
    scene->addObject(stone.get(), 0);
    scene->addObject(bomb.get(), 0);
    eng::RefPtr<TestTile> late = tile(AnimationKey::STONE_KEY, "late");    // same list, later
    eng::RefPtr<TestTile> early = tile(AnimationKey::BOMB_DROP_KEY, "early");  // a list already visited
    // The stone adds both objects in the middle of the input pass. One joins the list being
    // visited, the other a list that is already done.
    stone->onInput = [&](TestTile&) {
        scene->addObject(late.get(), 0);
        scene->addObject(early.get(), 0);
    };
    // A tick is one call, whatever time it is given, so the main loop counts 1 even for 0 seconds.
    scene->update(0.f);
    // "late" joins behind the stone and still gets its input pass in this tick. "early" has missed
    // that pass and starts with the world pass. The bombs' list comes before the stones' in both.
    const std::vector<std::string> expected = {"player:input", "bomb:input", "stone:input", "late:input",
                                               "player:world", "bomb:world", "early:world", "stone:world",
                                               "late:world"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(scene->getCurrentMainLoop(), 1u);
}

TEST_F(MainGameSceneTest, TheLandsBackgroundStaysLoadedWhileItsLandPlaysOn)
{
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    const std::string background = "Maps/Land1/bg_land.jpg";
    struct Case {
        LAND nextLand;
        bool kept;
    };
    // The land played is 1, so a next level of land 1 keeps the picture and one of land 2 lets it
    // go.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        ASSERT_TRUE(play("bare.tmx"));
        ASSERT_NE(textures->getTextureForKey(background), nullptr);
        // The next level is built before this one goes, as when the scene is replaced.
        eng::RefPtr<MainGameScene> next = MainGameScene::createWithMapFile(c.nextLand, 1, fixtureMap("bare.tmx"), {}, {});
        ASSERT_NE(next, nullptr);
        // Drops the last reference to the old level while the new one exists, which is when the
        // old one decides whether to unload the picture.
        scene.reset();
        EXPECT_EQ(textures->getTextureForKey(background) != nullptr, c.kept) << "next land " << c.nextLand;
        next.reset();
        // With no level of the land left the picture must go, even where it was kept a moment
        // before.
        EXPECT_EQ(textures->getTextureForKey(background), nullptr) << "after the last level of land 1";
    }
}

TEST_F(MainGameSceneTest, NothingAdvancesWhilePaused)
{
    ASSERT_TRUE(play("bare.tmx"));
    auto stone = tile(AnimationKey::STONE_KEY, "stone");
    scene->addObject(stone.get(), 0);
    scene->pauseGame();
    // Paused updates are neither counted nor passed on to the objects.
    for (int i = 0; i < 5; ++i) scene->update(0.f);
    EXPECT_EQ(scene->getCurrentMainLoop(), 0u);
    EXPECT_TRUE(trace.empty());
    scene->resumeGame();
    scene->update(0.f);
    EXPECT_EQ(scene->getCurrentMainLoop(), 1u);
    EXPECT_EQ(stone->inputCalls, 1);
}

TEST_F(MainGameSceneTest, DestroyedObjectsLeaveTheirListAndAreFreedAtTheEndOfTheTick)
{
    ASSERT_TRUE(play("bare.tmx"));
    bool selfFreed = false, otherFreed = false;
    {
        // The test's own references end with this block, so that the scene holds the last ones and
        // the flags can show when it lets go.
        auto self = tile(AnimationKey::STONE_KEY, "self");
        auto other = tile(AnimationKey::STONE_KEY, "other");
        auto killer = tile(AnimationKey::BOMB_DROP_KEY, "killer");
        self->freed = &selfFreed;
        other->freed = &otherFreed;
        scene->addObject(killer.get(), 0);
        scene->addObject(self.get(), 0);
        scene->addObject(other.get(), 0);
        // One destroys itself in its input pass, the other is destroyed by
        // an object visited before it.
        self->onInput = [](TestTile& t) { t.destroy(); };
        // A plain pointer, because a counted one kept in the callback would hold the object and
        // its flag would stay false.
        TestTile* victim = other.get();
        killer->onInput = [victim](TestTile&) { victim->destroy(); };
    }
    scene->update(0.f);
    EXPECT_TRUE(scene->getObjectList(6).empty());
    EXPECT_TRUE(selfFreed);
    EXPECT_TRUE(otherFreed);
    // Destroyed objects wait in this list until the end of the tick. One that destroys itself is
    // still running its own callback, so it can't be freed on the spot.
    EXPECT_TRUE(scene->getRemovedObjects().empty());
    // The destroyed ones took no pass after their destruction.
    const std::vector<std::string> expected = {"killer:input", "self:input", "killer:world"};
    EXPECT_EQ(trace, expected);
}

// Puts a test player into a wide map, so that position and movement can be set freely, without the
// rules of walking.
class ViewTest : public MainGameSceneTest {
protected:
    void SetUp() override
    {
        MainGameSceneTest::SetUp();
        ASSERT_TRUE(play("wide.tmx"));  // 2360 x 1534 points
        player = TestPlayer::create(&trace);
        scene->setPlayer(player.get());
    }
    // The view at `base` (base, game and effect layers), the player at `p`
    // having just moved by `d`.
    eng::Vec2 follow(eng::Vec2 base, eng::Vec2 p, eng::Vec2 d)
    {
        // Each call starts from a view of its own, so the cases don't build on each other.
        for (eng::Layer* layer : {layers->baseLayer(), layers->gameLayer(), layers->effectLayer()})
            layer->setPosition(base);
        player->setPosition(p);
        player->setDelta(d);
        scene->setViewPoint(p);
        // Whatever the view does, the other two layers must do the same.
        EXPECT_EQ(layers->gameLayer()->getPosition(), layers->baseLayer()->getPosition());
        EXPECT_EQ(layers->effectLayer()->getPosition(), layers->baseLayer()->getPosition());
        return layers->baseLayer()->getPosition();
    }

    eng::RefPtr<TestPlayer> player;
};

TEST_F(ViewTest, ScrollsOnlyOutsideTheMiddleAndAwayFromTheMapEdges)
{
    struct Case {
        const char* what;
        eng::Vec2 base, p, d, view;
    };
    // The player's place on the screen is its position plus the view. In the first row 1200 - 500
    // = 700 is past 0.6 x 1136 = 681.6, so the view moves by -3. In the second it is 500, between
    // 454.4 and 681.6, and the view stays. Vertically the limits are 224 and 416. At 1136 - 2360 =
    // -1224 and 640 - 1534 = -894 the map's far edges are reached and the view stops.
    const Case cases[] = {
        {"right, past 60 %", {-500.f, -400.f}, {1200.f, 700.f}, {3.f, 0.f}, {-503.f, -400.f}},
        {"right, in the middle", {-500.f, -400.f}, {1000.f, 700.f}, {3.f, 0.f}, {-500.f, -400.f}},
        {"left, below 40 %", {-500.f, -400.f}, {900.f, 700.f}, {-3.f, 0.f}, {-497.f, -400.f}},
        {"left, but moving right", {-500.f, -400.f}, {900.f, 700.f}, {3.f, 0.f}, {-500.f, -400.f}},
        {"right, near the map's right edge", {-1224.f, -400.f}, {1906.f, 700.f}, {3.f, 0.f}, {-1224.f, -400.f}},
        {"left, near the map's left edge", {0.f, -400.f}, {452.f, 700.f}, {-3.f, 0.f}, {0.f, -400.f}},
        {"up, past 65 %", {-500.f, -400.f}, {1000.f, 830.f}, {0.f, 3.f}, {-500.f, -403.f}},
        {"down, below 35 %", {-500.f, -400.f}, {1000.f, 620.f}, {0.f, -3.f}, {-500.f, -397.f}},
        {"up, near the top", {-500.f, -894.f}, {1000.f, 1310.f}, {0.f, 3.f}, {-500.f, -894.f}},
        // 454 + 0.4f is above 0.4 x 1136 in double precision only.
        {"edge held in double precision", {300.f, -400.f}, {454.f, 700.f}, {0.4f, 0.f}, {299.6f, -400.f}},
    };
    for (const Case& c : cases) EXPECT_EQ(follow(c.base, c.p, c.d), c.view) << c.what;
}

TEST_F(ViewTest, APlayerStandingStillNeverMovesTheView)
{
    const eng::Vec2 offCentre(-100.f, -50.f);
    for (eng::Layer* layer : {layers->baseLayer(), layers->gameLayer(), layers->effectLayer()})
        layer->setPosition(offCentre);
    // With this view the player is at (1800, 1250), well outside the window, and yet nothing
    // scrolls, because it hasn't moved.
    player->setPosition({1900.f, 1300.f});
    scene->update(0.f);
    EXPECT_EQ(layers->baseLayer()->getPosition(), offCentre);
    // Moving, it scrolls in the tick, and the background moves along and wraps.
    player->setPosition({1200.f, 700.f});
    for (eng::Layer* layer : {layers->baseLayer(), layers->gameLayer(), layers->effectLayer()})
        layer->setPosition({-500.f, -400.f});
    // -58 - 3 = -61 is still within the limits, so the background's own shift can be seen. The
    // other axis doesn't move.
    background()->setPosition({-58.f, -30.f});
    player->setDelta({3.f, 0.f});
    scene->update(0.f);
    EXPECT_EQ(layers->baseLayer()->getPosition(), eng::Vec2(-503.f, -400.f));
    EXPECT_EQ(background()->getPosition(), eng::Vec2(-61.f, -30.f));
}

TEST_F(ViewTest, TheBackgroundWrapsWithinOneTile)
{
    struct Case {
        eng::Vec2 before, after;
    };
    // The axes are treated separately. A value of -117 or less, or of -1 or more, is set to -59;
    // -116.9 and -1.5 are left alone. It is set and not shifted by a tile, so -200 becomes -59
    // too.
    const Case cases[] = {
        {{-117.f, -116.9f}, {-59.f, -116.9f}},
        {{-1.f, -1.5f}, {-59.f, -1.5f}},
        {{0.f, 0.f}, {-59.f, -59.f}},
        {{-60.f, -200.f}, {-60.f, -59.f}},
    };
    for (const Case& c : cases) {
        background()->setPosition(c.before);
        scene->setBackgroundPosition();
        EXPECT_EQ(background()->getPosition(), c.after) << c.before.x << "," << c.before.y;
    }
}

// Covers the exit door, which opens once the goal is reached and the cell behind the player is
// empty. The audio recorder is installed for the whole program, so TearDown has to take it out
// again.
class DoorTest : public MainGameSceneTest {
protected:
    void SetUp() override
    {
        MainGameSceneTest::SetUp();
        audio = eng::RecordingAudioEngine::install();
        ASSERT_TRUE(play("wide.tmx"));  // the player rests at (20, 12), nothing around it
        map = scene->getTileMap();
    }
    void TearDown() override { eng::AudioEngine::setInstance(nullptr); }
    const ObjectList& doors() { return scene->getObjectList(ObjectKey::NEXT_STAGE_DOOR_KEY.getObjectCode()); }

    eng::RecordingAudioEngine* audio = nullptr;
    TileMap* map = nullptr;
};

TEST_F(DoorTest, OpensBehindThePlayerAwayFromWhereItFaces)
{
    struct Case {
        int facing;
        eng::Vec2 cell;
    };
    // The player is at (20, 12) and rows count downwards, so facing up puts the door below it, at
    // row 13.
    for (const Case c : {Case{DIR_UP, {20.f, 13.f}}, Case{DIR_LEFT, {21.f, 12.f}}, Case{DIR_DOWN, {20.f, 11.f}},
                         Case{DIR_RIGHT, {19.f, 12.f}}}) {
        // A level opens its door only once, so each direction gets a new level, with its TearDown
        // at the end of the loop.
        SetUp();
        scene->getPlayer()->setFacing(c.facing);
        scene->setGoalReached(true);
        scene->update(0.f);
        ASSERT_TRUE(scene->isDoorOpened()) << c.facing;
        ASSERT_EQ(doors().size(), 1u);
        // The door's object and its tile code must agree on the cell, so both are checked.
        EXPECT_EQ(doors()[0]->getPosition(), ConvertUtils::convertCDMatrixtoMap(c.cell, map->getTileSize(), map->getMapSize()))
            << c.facing;
        EXPECT_EQ(map->getIdTile(c.cell), TILE_DOOR) << c.facing;
        EXPECT_EQ(doors()[0]->getParent(), layers->gameLayer());
        EXPECT_EQ(audio->eventsOf(eng::AudioEvent::Kind::PlayEffect).back().file, "Sound/Effect/pop_teleport.mp3");
        TearDown();
    }
}

TEST_F(DoorTest, WaitsUntilTheCellBehindIsEmpty)
{
    // The player faces right at the start, so (19, 12) is the cell behind it.
    map->setIdTile({19.f, 12.f}, TILE_DIRT);
    scene->setGoalReached(true);
    scene->update(0.f);
    scene->update(0.f);
    EXPECT_FALSE(scene->isDoorOpened());
    EXPECT_TRUE(doors().empty());
    map->setIdTile({19.f, 12.f}, TILE_EMPTY);
    // The scene tries again at every tick, so the door opens in the first one after the cell is
    // free.
    scene->update(0.f);
    EXPECT_TRUE(scene->isDoorOpened());
    EXPECT_EQ(map->getIdTile({19.f, 12.f}), TILE_DOOR);
    scene->update(0.f);
    EXPECT_EQ(doors().size(), 1u);  // only once
}

TEST_F(DoorTest, AMovingPlayerLeavesItInTheCellBeforeTheOneItLeaves)
{
    scene->getPlayer()->executeControl(DIR_RIGHT);  // digs nothing: (21, 12) is empty
    // One tick starts the step from 20 to 21 before the goal is reached. The player is still
    // leaving 20, so the door goes to 19 and not under its feet.
    scene->update(0.f);
    scene->setGoalReached(true);
    scene->update(0.f);
    ASSERT_TRUE(scene->isDoorOpened());
    EXPECT_EQ(map->getIdTile({19.f, 12.f}), TILE_DOOR);
}

TEST_F(DoorTest, PlaysItsOpeningOnceThenItsStandingAnimation)
{
    scene->setGoalReached(true);
    scene->update(0.f);
    ASSERT_EQ(doors().size(), 1u);
    DataObject* door = doors()[0].get();
    const AnimationList& animations = AnimationManager::getInstance()->getAnimations(door->getKey());
    ASSERT_GE(animations.size(), 2u);
    // The length of the opening in ticks: its frames times the ticks each one is shown.
    const int opening = animations[0]->getTotalFrame() * animations[0]->getAnimSpeed();
    // Stops one tick short of the end, to show that the opening isn't cut off early; the next tick
    // brings the second animation.
    for (int i = 0; i < opening - 1; ++i) scene->update(0.f);
    EXPECT_EQ(door->getAnimation(), animations[0].get());
    scene->update(0.f);
    EXPECT_EQ(door->getAnimation(), animations[1].get());
}

TEST_F(DoorTest, StaysShutUntilTheGoalIsReached)
{
    for (int i = 0; i < 5; ++i) scene->update(0.f);
    EXPECT_FALSE(scene->isDoorOpened());
    EXPECT_TRUE(doors().empty());
}

// Lets the director run the scene, which the timed actions need: the delayed pauses and the shake
// go by the runner's frames.
class RunningSceneTest : public MainGameSceneTest {
protected:
    void SetUp() override
    {
        MainGameSceneTest::SetUp();
        runner = std::make_unique<eng::HeadlessRunner>();
        ASSERT_TRUE(play("bare.tmx"));
        // Has to come before the scene is run, so that play starts on entering it and no banner
        // comes first.
        scene->startWithoutBanner();
        eng::Director::getInstance()->runWithScene(scene.get());
        // The scene enters in this step and takes its first tick in it.
        runner->step();
    }
    void TearDown() override
    {
        // The level is let go while the runner still exists, and the runner after it.
        scene = nullptr;
        runner.reset();
    }
    // Adding 0.5 rounds to the nearest frame. Without it, a product such as 2.9 x 60 could come
    // out just below 174 and lose a frame.
    void seconds(float s) { runner->step(unsigned(s * 60.f + 0.5f)); }

    std::unique_ptr<eng::HeadlessRunner> runner;
};

TEST_F(RunningSceneTest, PlayStartsWhenTheSceneEnters)
{
    EXPECT_FALSE(scene->isPaused());
    EXPECT_EQ(scene->getCurrentMainLoop(), 1u);
    runner->step(9);
    EXPECT_EQ(scene->getCurrentMainLoop(), 10u);
}

TEST_F(RunningSceneTest, LosingTwicePausesOnceThreeSecondsLater)
{
    // The second call must not start another countdown.
    scene->setGameOver();
    scene->setGameOver();
    EXPECT_TRUE(scene->isGameOver());
    // 2.9 and then 3.1 seconds, one on each side of the pause at 3.
    seconds(2.9f);
    EXPECT_FALSE(scene->isPaused());
    seconds(0.2f);
    EXPECT_TRUE(scene->isPaused());
    // A second countdown would still be running here.
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

TEST_F(RunningSceneTest, AShakeRequestedWhileOneRunsIsIgnored)
{
    const eng::Vec2 home = scene->getPosition();
    scene->shake();
    scene->shake();
    EXPECT_TRUE(scene->isShaking());
    // One action, although the shake was asked for twice.
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
    seconds(0.35f);
    EXPECT_FALSE(scene->isShaking());
    // The shake has to end where it began, or the scene would be left off its place.
    EXPECT_EQ(scene->getPosition(), home);
}

TEST_F(RunningSceneTest, WinningPausesTheGame)
{
    scene->setGameWin();
    EXPECT_TRUE(scene->isGameWon());
    // The pause falls between 0.2 and 0.35 seconds, much sooner than after a loss.
    seconds(0.2f);
    EXPECT_FALSE(scene->isPaused());
    seconds(0.15f);
    EXPECT_TRUE(scene->isPaused());
}

// Runs the usual start of a level, with the banner, and needs sound, font and runner for it.
class BannerTest : public MainGameSceneTest {
protected:
    void SetUp() override
    {
        MainGameSceneTest::SetUp();
        // The interface font comes from the game's assets.
        eng::FileUtils::getInstance()->setSearchPaths({"res", QUARVO_FIXTURES "/world/res", QUARVO_ASSET_ROOT "/res"});
        audio = eng::RecordingAudioEngine::install();
        runner = std::make_unique<eng::HeadlessRunner>();
        ASSERT_TRUE(play("bare.tmx"));
        // play() has just resumed the game; it is paused again so that the end of the banner is
        // what starts it.
        scene->pauseGame();
        eng::Director::getInstance()->runWithScene(scene.get());
    }
    void TearDown() override
    {
        scene = nullptr;
        runner.reset();
        eng::AudioEngine::setInstance(nullptr);
    }
    eng::Label* banner() const
    {
        // Looks for the label by its text, so the result is null until the banner has been added.
        for (const auto& child : layers->loadingLayer()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child.get()); label && label->getString() == "READY")
                return label;
        return nullptr;
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::RecordingAudioEngine* audio = nullptr;
};

TEST_F(BannerTest, ReadySweepsAcrossThenPlayStarts)
{
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 centre(visible.width / 2, visible.height / 2);
    runner->step();  // the scene enters
    const auto music = audio->eventsOf(eng::AudioEvent::Kind::PlayMusic);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "Sound/BackgroundMusic/bgm_land_1.mp3");
    EXPECT_TRUE(music[0].loop);
    // Touches are switched off while the banner is on the screen.
    EXPECT_FALSE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());

    // Frame by frame (1/60 s): the banner after 0.1 s, left of the screen.
    runner->step(4);
    // Five frames have passed, just under 0.1 seconds.
    EXPECT_FALSE(banner());
    runner->step(7);  // 0.2 s
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->getFontFile(), "fonts/GROBOLD.ttf");
    EXPECT_EQ(banner()->getFontSize(), 50.f);
    EXPECT_LT(banner()->getPosition().x, 0.f);
    EXPECT_EQ(banner()->getPosition().y, centre.y);
    EXPECT_EQ(audio->eventsOf(eng::AudioEvent::Kind::PlayEffect).back().file, "Sound/Effect/ui_ready.mp3");
    // In the middle from 0.4 s to 1.1 s.
    runner->step(24);  // 0.6 s
    EXPECT_EQ(banner()->getPosition(), centre);
    runner->step(24);  // 1.0 s
    EXPECT_EQ(banner()->getPosition(), centre);
    // Then eased back first (left of the centre), and off to the right at 1.8 s.
    runner->step(12);  // 1.2 s
    // Left of the centre although it leaves to the right: the movement first swings back a little.
    EXPECT_LT(banner()->getPosition().x, centre.x);
    runner->step(30);  // 1.7 s
    // At 1.7 seconds the banner is still on its way, so the game is paused and no tick has been
    // counted.
    EXPECT_TRUE(scene->isPaused());
    EXPECT_EQ(scene->getCurrentMainLoop(), 0u);
    runner->step(12);  // 1.9 s
    // One window width past the centre, 568 + 1136 = 1704, and so fully off the screen. Only then
    // do play and touches begin.
    EXPECT_EQ(banner()->getPosition(), eng::Vec2(centre.x + visible.width, centre.y));
    EXPECT_FALSE(scene->isPaused());
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
}
} // namespace
