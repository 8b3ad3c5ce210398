/*
 * Checks how a single game object handles animation frames, actions, effects, pausing and
 * destruction, with time moved by hand. The fixture makes a scene whose clock starts at a fixed
 * tick, and its tick helper moves that clock and updates one object with the same number. Tests of
 * drawing or destruction first put the object on the scene's game layer, then look at its parent
 * and at the scene's lists of vanishing and removed objects. Others leave the object without a
 * layer, and some call the action or animation step directly to leave the rest of an update out.
 */
#include "tests/game/support/GameTestSupport.h"

#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Not zero, so that an absolute tick taken for elapsed time shows up: at 6 ticks a frame and 4
// frames, tick 500 would give frame 3 (500 / 6 = 83, 83 % 4 = 3) where a fresh animation is at
// frame 0.
constexpr unsigned START = 500;

// An effect that counts its steps and stops.
class CountingEffect : public CEffect {
public:
    // The caller ends up with the sole reference; the replacement test relies on this when it
    // expects a count of 1.
    static eng::RefPtr<CountingEffect> create(int ticks)
    {
        eng::RefPtr<CountingEffect> effect(new CountingEffect());
        effect->initWithTotalLoop(ticks);
        return effect;
    }
    // Doesn't call the base's update, yet a two-tick effect is still expected to stop on time, so
    // its countdown can't depend on this method.
    void update(float) override { ++steps; }
    void onStop() override { ++stops; }
    int steps = 0;
    int stops = 0;
};

bool holds(const ObjectList& list, const DataObject* object)
{
    return std::any_of(list.begin(), list.end(), [object](const auto& o) { return o.get() == object; });
}

class DataObjectTest : public ::testing::Test {
protected:
    // The scene's clock has to be set as well as the argument of update: a vanishing animation
    // takes its start tick from the scene.
    void SetUp() override
    {
        useFixtureAnimations();
        scene = MainGameScene::create();
        scene->setCurrentMainLoop(START);
    }
    // One input pass at `ticks` after START.
    bool tick(DataObject& object, unsigned ticks)
    {
        // The clock moves first, so anything reading the scene's tick during the update sees the
        // number passed in.
        scene->setCurrentMainLoop(START + ticks);
        return object.update(START + ticks);
    }
    // The returned reference keeps the object alive after the layer lets it go, so tests can still
    // inspect it once destroyed.
    eng::RefPtr<TestObject> onGameLayer(const AnimationKey& key)
    {
        auto object = TestObject::create(key);
        scene->getLayerContainer()->gameLayer()->addChild(object);
        return object;
    }

    eng::RefPtr<MainGameScene> scene;
};

TEST_F(DataObjectTest, APausedObjectStandsStillAndResumesFromItsFrame)
{
    auto player = TestObject::create(AnimationKey::PLAYER_KEY);  // 6 ticks per frame, 4 frames
    for (unsigned t = 0; t <= 7; ++t) tick(*player, t);
    ASSERT_EQ(player->getCurrentFrame(), 1);
    ASSERT_EQ(player->inputCalls, 8);

    player->pauseUpdate();
    for (unsigned t = 8; t < 40; ++t) tick(*player, t);
    EXPECT_EQ(player->getCurrentFrame(), 1);
    EXPECT_EQ(player->inputCalls, 8);

    player->resumeUpdate();
    tick(*player, 40);  // 8 ticks of play so far: still frame 1
    EXPECT_EQ(player->getCurrentFrame(), 1);
    // The 32 paused ticks, 8 to 39, are left out: tick 44 counts as 44 - 32 = 12, and 12 / 6 = 2.
    // Ticks 40 to 44 add five input calls to the earlier eight.
    for (unsigned t = 41; t <= 44; ++t) tick(*player, t);
    EXPECT_EQ(player->getCurrentFrame(), 2);
    EXPECT_EQ(player->inputCalls, 13);
}

// Ticks leave an endless animation's frames to drawing, which shows the
// frame of the object's last update, whatever the scene's tick has become
// since; a frozen stretch counts for nothing.
TEST_F(DataObjectTest, DrawingShowsTheFrameOfTheLastUpdate)
{
    struct Case {
        const char* what;
        unsigned updated;  // ticks updated, from 0 on
        unsigned frozenFrom;  // no freeze when beyond `updated`
        unsigned sceneTick;  // the scene's tick when drawn
        int frame;
    };
    // A run of n updates ends at tick n - 1. So 7 gives 6 / 6 = frame 1, 25 gives 24 / 6 = 4,
    // which wraps to 0, and 14 gives 13 / 6 = 2 although the scene is at 200 by then. Frozen from
    // 8, the last tick played is 7, hence frame 1.
    const Case cases[] = {
        {"no update yet", 0, 99, 0, 0},
        {"one frame on", 7, 99, 6, 1},
        {"round to the first frame", 25, 99, 24, 0},
        {"drawn long after its last update", 14, 99, 200, 2},
        {"frozen after one frame", 40, 8, 40, 1},
        {"frozen, then three more frames", 40, 8, 40 + 18, 1},
    };
    for (const Case& c : cases) {
        scene->setCurrentMainLoop(START);
        auto player = onGameLayer(AnimationKey::PLAYER_KEY);  // 6 ticks per frame, 4 frames, no end
        for (unsigned t = 0; t < c.updated; ++t) {
            // Pausing comes before the update of the same tick, so tick `frozenFrom` itself is
            // already not played.
            if (t == c.frozenFrom) player->pauseUpdate();
            tick(*player, t);
        }
        scene->setCurrentMainLoop(START + c.sceneTick);
        // Asked before the visit, so the frame number must be right without any drawing; the
        // sprite frame is checked after it.
        EXPECT_EQ(player->getCurrentFrame(), c.frame) << c.what;
        eng::RenderQueue queue;
        player->visit(queue, eng::AffineTransform::identity(), 0);
        EXPECT_EQ(player->getSpriteFrame(), fixtureFrame(AnimationKey::PLAYER_KEY, 0, c.frame)) << c.what;
        player->removeFromParent();
    }
}

TEST_F(DataObjectTest, DestroyRunsOnceAndLeavesTheObjectForTheEndOfTheTick)
{
    auto stone = onGameLayer(AnimationKey::STONE_KEY);
    stone->runAct(CMoveBy::create({0, -59}, 17));
    stone->addEffect(CountingEffect::create(5));

    EXPECT_TRUE(stone->destroy());
    EXPECT_TRUE(stone->destroy());
    EXPECT_EQ(stone->destroyHookCalls, 1);
    EXPECT_TRUE(stone->isDestroyed());
    EXPECT_EQ(stone->getParent(), nullptr);
    EXPECT_TRUE(stone->getActionPool().empty());
    EXPECT_FALSE(stone->isEffected(EFFECT_NONE));
    // Listed once in spite of two calls. With no vanishing animation the stone goes straight to
    // the removed list.
    EXPECT_EQ(std::count(scene->getRemovedObjects().begin(), scene->getRemovedObjects().end(), stone), 1);
    EXPECT_TRUE(scene->getVanishingObjects().empty());

    const int calls = stone->inputCalls;
    // A destroyed object still answers true to an update, but its input is no longer handled.
    EXPECT_TRUE(tick(*stone, 1));
    EXPECT_EQ(stone->inputCalls, calls);
}

TEST_F(DataObjectTest, AnObjectWithAVanishingAnimationPlaysItOnTheEffectLayer)
{
    // Diamond: animation 1 (3 frames at 7 ticks, one play) is its vanishing.
    auto diamond = onGameLayer(AnimationKey::DIAMOND1_KEY);
    diamond->setHasVanishAnimation(true);
    // A raw pointer, because a counted one inside the object's own callback would make the object
    // keep itself alive.
    DataObject* raw = diamond.get();
    diamond->setOnAnimationFinishCallback([raw](int id) {
        if (id == 1) raw->cleanByEffect();
    });
    scene->setCurrentMainLoop(START + 3);
    diamond->destroy();

    EXPECT_EQ(diamond->getParent(), scene->getLayerContainer()->effectLayer());
    EXPECT_TRUE(holds(scene->getVanishingObjects(), raw));
    EXPECT_FALSE(holds(scene->getRemovedObjects(), raw));
    EXPECT_EQ(diamond->getAnimation()->getId(), 1);
    EXPECT_EQ(diamond->getAnimationStartLoop(), START + 3);
    EXPECT_EQ(diamond->getSpriteFrame(), fixtureFrame(AnimationKey::DIAMOND1_KEY, 1, 0));

    // Three frames of 7 ticks last 21: at 20 the last frame still shows (20 / 7 = 2), at 21 the
    // play ends and the callback moves the diamond from the vanishing list to the removed one.
    diamond->animUpdate(START + 3 + 20);
    EXPECT_TRUE(holds(scene->getVanishingObjects(), raw));
    diamond->animUpdate(START + 3 + 21);
    EXPECT_FALSE(holds(scene->getVanishingObjects(), raw));
    EXPECT_TRUE(holds(scene->getRemovedObjects(), raw));
    EXPECT_EQ(diamond->getParent(), nullptr);
}

TEST_F(DataObjectTest, DestroyedWhileItsLastAnimationPlaysItGoesAtOnce)
{
    auto diamond = onGameLayer(AnimationKey::DIAMOND1_KEY);
    diamond->setHasVanishAnimation(true);
    diamond->playAnim(1);
    diamond->destroy();
    EXPECT_EQ(diamond->getParent(), nullptr);
    // Neither list takes the diamond here: animation 1 is already playing, so destroy doesn't
    // start it again and just takes the object off its layer.
    EXPECT_TRUE(scene->getVanishingObjects().empty());
    EXPECT_TRUE(scene->getRemovedObjects().empty());
    EXPECT_TRUE(diamond->isDestroyed());
}

TEST_F(DataObjectTest, CleanByEffectNeedsAVanishingAnimation)
{
    auto stone = onGameLayer(AnimationKey::STONE_KEY);
    stone->cleanByEffect();
    EXPECT_EQ(stone->getParent(), scene->getLayerContainer()->gameLayer());
    EXPECT_TRUE(scene->getRemovedObjects().empty());
}

TEST_F(DataObjectTest, EffectsAreReplacedAndDroppedWithoutStoppingAndStoppedWhenDone)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);
    auto first = CountingEffect::create(10);
    auto second = CountingEffect::create(2);
    object->addEffect(first);
    tick(*object, 0);
    // Both effects sit under EFFECT_NONE, so the second takes the first one's place.
    object->addEffect(second);
    EXPECT_EQ(first->stops, 0);
    EXPECT_EQ(first->getReferenceCount(), 1);  // only ours: the map let it go
    EXPECT_EQ(second->getOwner(), object.get());

    object->pauseUpdate();  // effects run while paused
    tick(*object, 1);
    EXPECT_TRUE(object->isEffected(EFFECT_NONE));
    tick(*object, 2);
    // Steps at ticks 1 and 2 use up its total of 2; it is stopped once and leaves the map in that
    // same update.
    EXPECT_EQ(second->steps, 2);
    EXPECT_EQ(second->stops, 1);
    EXPECT_FALSE(object->isEffected(EFFECT_NONE));
    EXPECT_EQ(first->steps, 1);

    auto third = CountingEffect::create(4);
    object->addEffect(third);
    EXPECT_TRUE(object->removeEffect(EFFECT_NONE));
    EXPECT_FALSE(object->removeEffect(EFFECT_NONE));
    EXPECT_EQ(third->stops, 0);
    object->addEffect(nullptr);
    EXPECT_FALSE(object->isEffected(EFFECT_NONE));
}

TEST_F(DataObjectTest, StoppingActions)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);

    ::testing::internal::CaptureStderr();
    object->stopAct(nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("action pool is empty"), std::string::npos);

    auto a = CMoveBy::create({59, 0}, 17);
    auto b = CMoveBy::create({59, 0}, 17);
    auto c = CMoveBy::create({59, 0}, 17);
    b->setTag(7);
    c->setTag(7);
    object->runAct(a);
    object->runAct(b);
    object->runAct(c);
    object->runAct(nullptr);
    EXPECT_EQ(object->getActionPool().size(), 3u);
    // Two actions carry tag 7; the one added earlier is found.
    EXPECT_EQ(object->getActByTag(7), b.get());
    EXPECT_EQ(object->getActByTag(8), nullptr);

    auto stranger = CMoveBy::create({59, 0}, 17);
    object->stopAct(stranger);
    EXPECT_EQ(object->getActionPool().size(), 3u);
    // Removes every action with the tag, b and c, not just the one a lookup would return.
    object->stopActByTag(7);
    ASSERT_EQ(object->getActionPool().size(), 1u);
    object->stopAct(a);
    EXPECT_TRUE(object->getActionPool().empty());
}

TEST_F(DataObjectTest, StopComesToRestInTheIdleAnimation)
{
    auto player = TestObject::create(AnimationKey::PLAYER_KEY);
    player->changeState(MOVE);
    EXPECT_EQ(player->getAnimation()->getId(), 1);
    player->runAct(CMoveBy::create({59, 0}, 17));
    player->stop();
    EXPECT_EQ(player->getState(), IDLE);
    EXPECT_EQ(player->getPreviousState(), MOVE);
    EXPECT_EQ(player->getAnimation()->getId(), 0);
    EXPECT_TRUE(player->getActionPool().empty());

    player->changeState(FALL);  // no animation of its own: the current one stays
    EXPECT_EQ(player->getAnimation()->getId(), 0);
    EXPECT_EQ(player->getPreviousState(), IDLE);
}

TEST_F(DataObjectTest, ActionsStartedDuringTheWalkRunInTheSameWalk)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);
    auto follow = CMoveBy::create({0, 59}, 17);
    // The callback adds to the pool while actionUpdate is walking it, so the walk must cope with a
    // growing pool. One call runs the callback, gives `follow` its first step and drops the
    // finished callback, leaving one action.
    object->runAct(CCallback::create([&] { object->runAct(follow); }));
    object->actionUpdate();
    ASSERT_EQ(object->getActionPool().size(), 1u);
    EXPECT_EQ(object->getActionPool()[0], follow);
    EXPECT_EQ(follow->getLoadedLoop(), 1);
}

TEST_F(DataObjectTest, ACallbackMayStopEverythingAndStartAfresh)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);
    auto first = CMoveBy::create({59, 0}, 2);
    auto next = CMoveBy::create({0, 59}, 17);
    auto other = CMoveBy::create({0, 59}, 17);
    // The sequence runs from the end of its list: the two-tick move goes first, the callback
    // written before it last.
    object->runAct(CSequence::create({CCallback::create([&] {
                                          object->stop();
                                          object->runAct(next);
                                      }),
                                      first}));
    object->runAct(other);
    object->actionUpdate();
    // The sequence stands ahead of `other` in the pool, so its callback empties the pool before
    // `other` gets a second step; `next`, added after that, still has its first step in this walk.
    object->actionUpdate();  // the first move ends; its callback resets the pool
    ASSERT_EQ(object->getActionPool().size(), 1u);
    EXPECT_EQ(object->getActionPool()[0], next);
    EXPECT_EQ(next->getLoadedLoop(), 1);
    EXPECT_EQ(other->getLoadedLoop(), 1);  // stopped before its second step
}

TEST_F(DataObjectTest, BoundIs57PointsAroundThePosition)
{
    auto object = TestObject::create(AnimationKey::STONE_KEY);
    object->setPosition(100.f, 200.f);
    // Half of 57 is 28.5, so the corner lies at 100 - 28.5 = 71.5 and 200 - 28.5 = 171.5.
    EXPECT_EQ(object->getBound(), eng::Rect(71.5f, 171.5f, 57.f, 57.f));
    EXPECT_EQ(object->getCollisionBound(), object->getBound());
}

} // namespace
