/*
 * Checks which picture an animated object shows at a given tick, and when it switches animation or
 * reports a finish. The frame follows from the ticks passed since the animation's start, which is
 * taken from the scene's clock when the object is created or changes animation. The tests
 * therefore move that clock and the object's animUpdate together, then compare the sprite frame
 * with the fixture's.
 */
#include "tests/game/support/GameTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Not zero, so that a start tick taken from the scene can be told from one left at 0.
constexpr unsigned START = 1000;

class AvatarTest : public ::testing::Test {
protected:
    // The clock is set before any test creates an object, because creation reads the start tick
    // from it.
    void SetUp() override
    {
        useFixtureAnimations();
        scene = MainGameScene::create();
        scene->setCurrentMainLoop(START);
    }
    // Advances the scene's clock to `ticks` after START and animates `object` there.
    void animateAt(Avatar& object, unsigned ticks)
    {
        // The scene's clock has to move too: playAnim takes no tick and reads its start from the
        // scene, also when a finish callback calls it during animUpdate.
        scene->setCurrentMainLoop(START + ticks);
        object.animUpdate(START + ticks);
    }
    // The image counts through all images of the animation, both facings together, so it can
    // differ from getCurrentFrame, which counts within one facing.
    static void expectShows(const Avatar& object, const AnimationKey& key, int animationId, int image)
    {
        EXPECT_EQ(object.getSpriteFrame(), fixtureFrame(key, animationId, image))
            << key.toString() << "/" << animationId << "/" << image;
    }

    eng::RefPtr<MainGameScene> scene;
};

TEST_F(AvatarTest, InitShowsFrameZeroOfAnimationZeroFromTheScenesTick)
{
    auto player = TestObject::create(AnimationKey::PLAYER_KEY);
    ASSERT_TRUE(player);
    expectShows(*player, AnimationKey::PLAYER_KEY, 0, 0);
    EXPECT_EQ(player->getAnimation()->getId(), 0);
    EXPECT_EQ(player->getAnimationStartLoop(), START);
    EXPECT_EQ(player->getCurrentFrame(), 0);
}

TEST_F(AvatarTest, FrameFollowsTicksPerFrameAndWrapsAround)
{
    // The player's animation 0: 6 ticks per frame, 4 frames per facing.
    auto player = TestObject::create(AnimationKey::PLAYER_KEY);
    // The frame is ticks / 6, wrapped at 4: tick 23 gives 3, tick 24 gives 4 and so 0 again, tick
    // 30 gives 5 and so 1.
    const std::pair<unsigned, int> rows[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {23, 3}, {24, 0}, {30, 1}};
    for (const auto& [ticks, frame] : rows) {
        SCOPED_TRACE(ticks);
        animateAt(*player, ticks);
        EXPECT_EQ(player->getCurrentFrame(), frame);
        expectShows(*player, AnimationKey::PLAYER_KEY, 0, frame);
    }
}

TEST_F(AvatarTest, VerticalFacingShowsTheSecondHalfOfTheFrames)
{
    // The hammer: 12 images, 6 per facing, 3 ticks per frame.
    auto hammer = TestObject::create(AnimationKey::HAMMER_KEY);
    hammer->setBaseDir(1);
    animateAt(*hammer, 3);
    EXPECT_EQ(hammer->getCurrentFrame(), 1);
    // The second facing starts at image 6, so frame 1 is image 7, and frame 5 below is image 11.
    expectShows(*hammer, AnimationKey::HAMMER_KEY, 0, 7);
    hammer->showFrame(5);
    expectShows(*hammer, AnimationKey::HAMMER_KEY, 0, 11);
}

TEST_F(AvatarTest, StillAnimationsKeepFrameZero)
{
    auto spike = TestObject::create(AnimationKey::BOMB_SPIKE_KEY);  // two frames, still speed
    // However far the clock runs, the second frame must not turn up.
    for (unsigned ticks : {1u, 59u, 100000u, 2000000000u}) {
        animateAt(*spike, ticks);
        EXPECT_EQ(spike->getCurrentFrame(), 0);
    }
}

TEST_F(AvatarTest, FinishCallbackFiresAfterTheRepeatsAndOnEveryCallAfter)
{
    // A blast: 5 frames, 5 ticks per frame, one play.
    auto boom = TestObject::create(AnimationKey::BOOM_BOMB_KEY);
    std::vector<std::pair<unsigned, int>> calls;
    unsigned now = 0;
    // The lambda captures the loop's own counter by reference, so each call is noted with the tick
    // at which it came.
    boom->setOnAnimationFinishCallback([&](int id) { calls.emplace_back(now, id); });
    for (now = 0; now <= 27; ++now) animateAt(*boom, now);
    // Five frames of 5 ticks fill ticks 0 to 24. The play is over at 25, and each later update
    // reports it again, so a callback must cope with being called repeatedly.
    const std::vector<std::pair<unsigned, int>> expected = {{25, 0}, {26, 0}, {27, 0}};
    EXPECT_EQ(calls, expected);
}

TEST_F(AvatarTest, LoopingAnimationsNeverCallBack)
{
    auto player = TestObject::create(AnimationKey::PLAYER_KEY);
    int calls = 0;
    player->setOnAnimationFinishCallback([&](int) { ++calls; });
    // 200 ticks cover eight full rounds of 24 ticks, each a chance for a wrong finish call.
    for (unsigned t = 0; t < 200; ++t) animateAt(*player, t);
    EXPECT_EQ(calls, 0);
}

TEST_F(AvatarTest, PlayingTheCurrentAnimationDoesNotRestartIt)
{
    auto player = TestObject::create(AnimationKey::PLAYER_KEY);
    animateAt(*player, 7);
    // Asking for the running animation changes nothing: the start stays at START and frame 7 / 6 =
    // 1 stays on show. States can thus ask for their animation every tick without freezing it on
    // frame 0.
    player->playAnim(0);
    EXPECT_EQ(player->getAnimationStartLoop(), START);
    EXPECT_EQ(player->getCurrentFrame(), 1);

    player->playAnim(-1);  // a state without an animation of its own
    EXPECT_EQ(player->getAnimation()->getId(), 0);

    player->playAnim(1);
    EXPECT_EQ(player->getAnimation()->getId(), 1);
    // A real switch starts at the scene's current tick and shows frame 0 at once, without waiting
    // for the next animUpdate.
    EXPECT_EQ(player->getAnimationStartLoop(), START + 7);
    EXPECT_EQ(player->getCurrentFrame(), 0);
    expectShows(*player, AnimationKey::PLAYER_KEY, 1, 0);
}

TEST_F(AvatarTest, ACallbackThatSwitchesAnimationStartsTheNewOneAtFrameZero)
{
    // The door: animation 0 plays once (3 frames at 4 ticks), then 1 loops.
    auto door = TestObject::create(AnimationKey::NEXT_STAGE_DOOR_KEY);
    // A plain pointer, as a counted one captured in the door's own callback would keep the door
    // alive for good.
    Avatar* raw = door.get();
    door->setOnAnimationFinishCallback([raw](int id) {
        if (id == 0) raw->playAnim(1);
    });
    // The first play ends after 3 * 4 = 12 ticks; at 16 the old animation's frame would be 16 / 4
    // = 4, wrapped to 1. That number must not be applied to the animation the callback has just
    // started.
    animateAt(*door, 16);  // first seen late, on frame 1 of the finished play
    EXPECT_EQ(door->getAnimation()->getId(), 1);
    EXPECT_EQ(door->getCurrentFrame(), 0);
    expectShows(*door, AnimationKey::NEXT_STAGE_DOOR_KEY, 1, 0);
}

TEST_F(AvatarTest, IndexBeyondTheListEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto stone = TestObject::create(AnimationKey::STONE_KEY);
    // Unlike -1, which is ignored, an index past the end of the list is fatal, and the message
    // gives both key and index.
    EXPECT_EXIT(stone->playAnim(3), ::testing::ExitedWithCode(1), "ITEM_2_1 has no animation at index 3");
}

} // namespace
