/*
 * Drives the action system frame by frame without a window and checks where nodes stand after an
 * exact number of frames. A fixture puts a node in a running scene; each test starts actions on
 * it, steps the runner and compares position, scale, opacity or the count of running actions.
 * Expected frame counts come from duration times 60, rounded up to a whole frame. The ease curves
 * are also evaluated directly, without a scene.
 */
#include "engine/actions/Actions.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;

namespace {

// A running scene with one node on it; frames are 1/60 s.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node.get());
        Director::getInstance()->runWithScene(scene.get());
        // This frame is spent before a test adds its actions, so runner.frames() is already 1 when
        // they start.
        runner.step();
    }

    // Declared first and therefore destroyed last, after the references to the node and the scene
    // are dropped.
    HeadlessRunner runner;
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

TEST_F(ActionsTest, IntervalActionsEndExactlyOnTheirLastFrame)
{
    struct Case {
        const char* name;
        float duration;
        int frames;
    };
    // 0.12 s is 7.2 frames and so takes 8. 0.3f is stored slightly above 0.3 but must still end on
    // frame 18, not 19.
    for (const Case& c : {Case{"0.3 s", 0.3f, 18}, Case{"0.12 s", 0.12f, 8}, Case{"0.7 s", 0.7f, 42},
                          Case{"1/60 s", 1.f / 60.f, 1}, Case{"3 s", 3.f, 180}}) {
        SCOPED_TRACE(c.name);
        // The previous case left the node on the target, which would make the "not there yet"
        // check fail.
        node->setPosition(10.f, 20.f);
        node->runAction(MoveTo::create(c.duration, Vec2(100.3f, -7.7f)));
        // For the 1/60 s case this steps zero frames, so the checks below see the action added but
        // not yet advanced.
        runner.step(unsigned(c.frames - 1));
        EXPECT_NE(node->getPosition(), Vec2(100.3f, -7.7f));
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        runner.step();
        // Compared exactly on purpose: the last frame has to land on the target itself, without
        // the rounding of an interpolated value.
        EXPECT_EQ(node->getPosition(), Vec2(100.3f, -7.7f));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, EachKindReachesItsEndValue)
{
    node->setPosition(1.f, 2.f);
    node->setOpacity(200);
    node->runAction(Spawn::create(MoveBy::create(0.3f, Vec2(0.1f, 30.7f)), ScaleTo::create(0.25f, -1.f, 1.15f),
                                  FadeTo::create(0.08f, 17)));
    // The parts of the spawn end at different times: the fade after 5 frames (4.8 rounded up), the
    // scale after 15, the move after 18.
    runner.step(5);
    EXPECT_EQ(node->getOpacity(), 17);
    runner.step(10);
    EXPECT_EQ(node->getScaleX(), -1.f);
    EXPECT_EQ(node->getScaleY(), 1.15f);
    runner.step(3);
    // Written as sums because MoveBy adds to the start; the float sum may differ in its last bit
    // from a literal such as 1.1f.
    EXPECT_EQ(node->getPosition(), Vec2(1.f + 0.1f, 2.f + 30.7f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(Sequence::create(FadeOut::create(0.1f), ScaleTo::create(0.1f, 2.f)));
    runner.step(6);
    EXPECT_EQ(node->getOpacity(), 0);
    // The sequence has just begun its scale, so the fade in runs beside it; 12 frames cover both
    // the 6 of the scale and the 12 of the fade.
    node->runAction(FadeIn::create(0.2f));
    runner.step(12);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getScale(), 2.f);
}

TEST_F(ActionsTest, MoveToIsHalfwayAtHalfTime)
{
    node->setPosition(0.f, 0.f);
    node->runAction(MoveTo::create(0.5f, Vec2(60.f, -30.f)));
    // 15 of 30 frames. A tolerance is used because values on the way, unlike end values, may carry
    // rounding.
    runner.step(15);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -15.f, 1e-3f);
}

TEST_F(ActionsTest, MoveByKeepsMovesMadeByOthers)
{
    node->setPosition(0.f, 0.f);
    node->runAction(MoveBy::create(0.2f, Vec2(12.f, 0.f)));
    runner.step(6);
    // Moves the node halfway through the action. A MoveBy that set start plus progress each frame
    // would wipe out these 5 points.
    node->setPositionY(node->getPositionY() + 5.f);
    runner.step(6);
    EXPECT_EQ(node->getPosition(), Vec2(12.f, 5.f));
}

TEST_F(ActionsTest, SequenceRunsInOrderAndCallsOnTheFrameItsPredecessorEnds)
{
    std::vector<std::string> log;
    node->setPosition(0.f, 0.f);
    node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(5.f, 0.f)),
                                     CallFunc::create([&] { log.push_back("moved " + std::to_string(runner.frames())); }),
                                     DelayTime::create(0.7f),
                                     CallFunc::create([&] { log.push_back("waited " + std::to_string(runner.frames())); })));
    // SetUp ran one frame, so the sequence's n-th frame sees n frames finished.
    runner.step(17);
    EXPECT_TRUE(log.empty());
    runner.step();
    EXPECT_EQ(node->getPosition(), Vec2(5.f, 0.f));
    // 18 frames of move plus 42 of delay make 60. The second callback and the end of the sequence
    // both fall on that last frame, so nothing is left running.
    runner.step(42);
    EXPECT_EQ(log, (std::vector<std::string>{"moved 18", "waited 60"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ZeroLengthPartsAllRunInOneFrame)
{
    int calls = 0;
    node->setPosition(0.f, 0.f);
    node->runAction(Sequence::create(MoveTo::create(0.f, Vec2(3.f, 3.f)), CallFunc::create([&] { ++calls; }),
                                     CallFunc::create([&] { ++calls; })));
    runner.step();
    EXPECT_EQ(node->getPosition(), Vec2(3.f, 3.f));
    EXPECT_EQ(calls, 2);
    // Further frames would expose callbacks that fire again after the sequence has finished.
    runner.step(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionsTest, RepeatRestartsFromTheCurrentState)
{
    // Ten flips of 0.1 s each: 1.0 s, 60 frames.
    node->runAction(Repeat::create(Sequence::create(ScaleTo::create(0.05f, -1.f, 1.f), ScaleTo::create(0.05f, 1.f, 1.f)).get(), 10));
    // Each half of a flip takes 3 frames, so the node is mirrored after 3 and back after 6.
    runner.step(3);
    EXPECT_EQ(node->getScaleX(), -1.f);
    runner.step(3);
    EXPECT_EQ(node->getScaleX(), 1.f);
    // Brings the total to 59 frames. If a round lost or gained a frame on restarting, ten rounds
    // would not end exactly on frame 60.
    runner.step(53);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runner.step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getScaleX(), 1.f);

    node->setPosition(0.f, 0.f);
    node->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(1.f, 0.f)).get(), 3));
    runner.step(18);
    // Each round starts where the last one stopped, giving 1 + 1 + 1 = 3; restarting from the
    // first position would give 1.
    EXPECT_EQ(node->getPosition(), Vec2(3.f, 0.f));
}

TEST_F(ActionsTest, RepeatForeverRunsUntilStopped)
{
    int calls = 0;
    // The local reference keeps the action alive, so its pointer can be compared with the one
    // found by tag.
    auto forever = RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })).get());
    forever->setTag(7);
    node->runAction(forever.get());
    runner.step(60);
    // One round is 6 frames, so 60 frames make 10 calls.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getActionByTag(7), forever.get());
    node->stopActionByTag(7);
    runner.step(60);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsPausedOrOffTheScene)
{
    node->setPosition(0.f, 0.f);
    node->runAction(MoveTo::create(0.1f, Vec2(6.f, 0.f)));
    node->pause();
    // Longer than the 6 frames the move needs, so progress made during the pause would show.
    runner.step(10);
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
    node->resume();
    // The move still takes its full 6 frames; time spent paused is not caught up.
    runner.step(6);
    EXPECT_EQ(node->getPosition(), Vec2(6.f, 0.f));

    // A node not yet in the running scene starts its actions when it enters.
    auto loose = Node::create();
    loose->runAction(MoveTo::create(0.1f, Vec2(6.f, 0.f)));
    runner.step(10);
    EXPECT_EQ(loose->getPosition(), Vec2(0.f, 0.f));
    scene->addChild(loose.get());
    runner.step(6);
    EXPECT_EQ(loose->getPosition(), Vec2(6.f, 0.f));
}

TEST_F(ActionsTest, ACallbackMayRemoveItsOwnNode)
{
    // The callback captures a plain pointer, because a captured reference would keep the node
    // alive and defeat the test.
    Node* n = node.get();
    n->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([n] { n->removeFromParent(); }),
                                     MoveTo::create(0.1f, Vec2(1.f, 1.f))));
    node.reset();  // the scene holds the only reference now
    // The callback runs on frame 3 and may destroy the node while its own sequence is being
    // stepped; the MoveTo behind it must then not touch the node.
    runner.step(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, StoppingFromInsideASequenceEndsIt)
{
    int after = 0;
    // Both callbacks take no time and would share a frame, so the stop has to take effect inside
    // the running sequence, not on the next frame.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    runner.step(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Ease curves: t -> expected, from the curves' formulas.
TEST(EaseCurves, MatchTheirFormulas)
{
    // The curves are asked for values directly, so this inner action only fills the required
    // argument and is not run.
    auto inner = [] { return DelayTime::create(1.f); };
    struct Row {
        const char* name;
        RefPtr<ActionEase> ease;
        std::vector<std::pair<float, float>> points;
    };
    // The points can be checked by hand: EaseIn 5 at 0.5 is 0.5^5 = 0.03125, EaseOut 2 at 0.25 is
    // the square root, 0.5, and QuarticOut at 0.2 is 1 - 0.8^4 = 0.5904.
    const std::vector<Row> rows = {
        {"EaseIn 5", EaseIn::create(inner().get(), 5.f), {{0.5f, 0.03125f}, {0.8f, 0.32768f}}},
        {"EaseIn 0.5", EaseIn::create(inner().get(), 0.5f), {{0.25f, 0.5f}, {0.81f, 0.9f}}},
        {"EaseOut 2", EaseOut::create(inner().get(), 2.f), {{0.25f, 0.5f}}},
        {"ExponentialIn", EaseExponentialIn::create(inner().get()), {{0.5f, 0.03125f}, {0.9f, 0.5f}}},
        {"ExponentialOut", EaseExponentialOut::create(inner().get()), {{0.1f, 0.5f}, {0.5f, 0.96875f}}},
        {"QuarticIn", EaseQuarticIn::create(inner().get()), {{0.5f, 0.0625f}, {0.8f, 0.4096f}}},
        {"QuarticOut", EaseQuarticOut::create(inner().get()), {{0.5f, 0.9375f}, {0.2f, 0.5904f}}},
        {"CubicInOut", EaseCubicInOut::create(inner().get()), {{0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}}},
        {"BackIn", EaseBackIn::create(inner().get()), {{0.5f, -0.0876975f}, {0.8f, 0.2941978f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (auto [t, expected] : row.points) EXPECT_NEAR(row.ease->ease(t), expected, 1e-5f) << "t = " << t;
    }
}

TEST_F(ActionsTest, EasedActionsFollowTheCurveAndEndExactly)
{
    node->setPosition(0.f, 0.f);
    node->runAction(EaseIn::create(MoveTo::create(0.5f, Vec2(100.f, 0.f)).get(), 5.f));
    runner.step(15);
    // Halfway in time, the fifth-power curve has covered 3.125 of the 100 points.
    EXPECT_NEAR(node->getPositionX(), 100.f * 0.03125f, 1e-3f);
    runner.step(15);
    EXPECT_EQ(node->getPositionX(), 100.f);

    node->runAction(EaseBackIn::create(MoveTo::create(0.7f, Vec2(200.f, 0.f)).get()));
    runner.step(21);
    // At half time the curve gives about -0.0877, which puts the node near 91.2 on its way from
    // 100 to 200.
    EXPECT_LT(node->getPositionX(), 100.f);  // the back curve first pulls away
    runner.step(21);
    EXPECT_EQ(node->getPositionX(), 200.f);

    // An ease over a whole spawn.
    node->setScale(1.f);
    node->runAction(EaseExponentialOut::create(
        Spawn::create(MoveBy::create(0.3f, Vec2(0.f, 30.f)),
                      Sequence::create(ScaleTo::create(0.25f, 0.85f, 1.15f), ScaleTo::create(0.05f, 1.f))).get()));
    // Move and scale sequence both last 0.3 s, or 18 frames. The plain curve formula, 1 -
    // 2^(-10t), gives only about 0.999 at t = 1, so these exact values need the ease to finish at
    // a full 1.
    runner.step(18);
    EXPECT_EQ(node->getPosition(), Vec2(200.f, 30.f));
    EXPECT_EQ(node->getScaleX(), 1.f);
    EXPECT_EQ(node->getScaleY(), 1.f);
}

} // namespace
