/*
 * Runs the ready-made motions on plain nodes in a headless runner and compares scale, opacity and
 * position with values worked out by hand for chosen frames. The factories in Animator change a
 * node at once and return an action, which the test then runs; the multi variants start the
 * actions themselves. Time moves only through runner.step, at 60 frames a second, so 0.3 s is 18
 * frames. The later tests cover the random source of the shake, and show that shake and shading
 * add their own share to a value instead of overwriting it.
 */
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/framework/Animator.h"
#include "src/framework/CShading.h"
#include "src/framework/CShake.h"
#include "src/objects/LighterSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a node shows at one frame of a motion (60 frames a second).
struct Sample {
    // Counted from the start of the motion, not from the sample before.
    int frame;
    float scaleX, scaleY;
    int opacity;
    float y;  // position
};

class MotionsTest : public ::testing::Test {
protected:
    // The scene has to be running before nodes join it and start actions, hence the one step here.
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene.get());
        runner.step();
    }

    // A node at (300, 100), 61 points high.
    eng::RefPtr<eng::Node> node()
    {
        eng::RefPtr<eng::Node> n = eng::Node::create();
        n->setContentSize(eng::Size(40.f, 61.f));
        n->setPosition(300.f, 100.f);
        scene->addChild(n.get());
        return n;
    }

    // Steps to each sample's frame (counted from now) and checks it.
    void expectSamples(eng::Node* n, const std::vector<Sample>& samples, const char* what)
    {
        // Frames stepped so far. Samples must be in ascending order: the difference is cast to
        // unsigned, so a smaller frame would wrap round to a huge step count. A sample at frame 0
        // steps nothing and sees what was set before any time passed.
        int at = 0;
        for (const Sample& s : samples) {
            runner.step(unsigned(s.frame - at));
            at = s.frame;
            SCOPED_TRACE(std::string(what) + " at frame " + std::to_string(s.frame));
            // The tolerances absorb float rounding in scale and position, and one level of
            // rounding in the opacity.
            EXPECT_NEAR(n->getScaleX(), s.scaleX, 2e-3f);
            EXPECT_NEAR(n->getScaleY(), s.scaleY, 2e-3f);
            EXPECT_NEAR(n->getOpacity(), s.opacity, 1);
            EXPECT_NEAR(n->getPositionY(), s.y, 0.05f);
        }
    }

    eng::HeadlessRunner runner;
    eng::RefPtr<eng::Scene> scene;
};

TEST_F(MotionsTest, EachSingleMotionKeepsItsTimings)
{
    // The squash after a landing: (1.07, 0.83) 0.18 s in, back to 1 at 0.3 s.
    struct Motion {
        const char* what;
        std::function<eng::RefPtr<eng::ActionInterval>(eng::Node*)> make;
        // The anchor the factory is expected to have set by the time it returns.
        eng::Vec2 anchor;
        std::vector<Sample> samples;  // frame 0: the at-once changes
    };
    // Worked examples for the rows. pumpIn grows to 1.15 in 0.2 s, shrinks to 0.94 in 0.08 s and
    // settles at 1 in another 0.08 s; that is 0.36 s or 21.6 frames, so frame 22 is the first at
    // rest. In turning, 0.0625 s is 0.625 of a 0.1 s flip-flop: scale X has reached -1 and come a
    // quarter of the way back, -1 + 0.25 x 2 = -0.5. In jumpIn, the eased 0.290625 s is 31/32 of
    // the 0.3 s rise, so y is 100 + 30 x 31/32 = 129.0625.
    const Motion motions[] = {
        {"pumpIn", [](eng::Node* n) { return Animator::pumpIn(n, 0.f); }, {0.5f, 0.5f},
         {{0, 0.f, 0.f, 40, 100.f},  // the opacity is left alone
          {6, 0.575f, 0.575f, 40, 100.f},  // half-way to 1.15
          {12, 1.15f, 1.15f, 40, 100.f},
          {15, 1.01875f, 1.01875f, 40, 100.f},  // 0.05 of 0.08 s towards 0.94
          {22, 1.f, 1.f, 40, 100.f}}},
        {"pumpIn after 0.5 s", [](eng::Node* n) { return Animator::pumpIn(n, 0.5f); }, {0.5f, 0.5f},
         {{30, 0.f, 0.f, 40, 100.f}, {36, 0.575f, 0.575f, 40, 100.f}, {52, 1.f, 1.f, 40, 100.f}}},
        {"turning", [](eng::Node* n) { return Animator::turning(n, 0.f); }, {0.f, 0.f},
         {{15, -0.5f, 1.f, 255, 100.f},  // eased 0.25 s -> 0.0625 s of flips
          {30, 1.f, 1.f, 255, 100.f},    // five whole flip-flops
          {60, 1.f, 1.f, 255, 100.f}}},
        {"fadeOut", [](eng::Node* n) { return Animator::fadeOut(n, 0.f); }, {0.f, 0.f},
         {{0, 1.f, 1.f, 255, 100.f}, {12, 1.f, 1.f, 128, 100.f}, {24, 1.f, 1.f, 0, 100.f}}},
        {"mark", [](eng::Node* n) { return Animator::mark(n, 0.f); }, {0.f, 0.f},
         {{0, 1.5f, 1.5f, 0, 100.f}, {9, 1.25f, 1.25f, 128, 100.f}, {18, 1.f, 1.f, 255, 100.f}}},
        {"dropDown", [](eng::Node* n) { return Animator::dropDown(n, nullptr, 0.f); }, {0.5f, 0.f},
         {{0, 1.f, 1.f, 255, 856.f},          // 100 + 540 x 1.4
          {9, 1.f, 1.f, 255, 832.375f},       // ease-in rate 5: 1/32 of the way
          {18, 1.f, 1.f, 255, 100.f},
          {18 + 11, 1.07f - 0.07f * std::pow(1.f / 18.f, 4.f), 0.83f + 0.17f * std::pow(1.f / 18.f, 4.f), 255, 100.f},
          {36, 1.f, 1.f, 255, 100.f}}},
        {"flyUp", [](eng::Node* n) { return Animator::flyUp(n, 0.f); }, {0.5f, 1.f},
         {{0, 1.f, 1.f, 255, -656.f}, {24, 1.f, 1.f, 255, 100.f}, {42, 1.f, 1.f, 255, 100.f}}},
        {"jumpIn", [](eng::Node* n) { return Animator::jumpIn(n, 0.f); }, {0.5f, 0.f},
         {{0, 0.f, 0.f, 255, 100.f},
          {9, 0.971875f, 1.028125f, 255, 129.0625f},  // eased 0.15 s -> 0.290625 s: up 30, stretch easing off
          {18, 1.f, 1.f, 255, 130.f},                 // h = 30 for 61 points
          {30, 1.f, 1.f, 255, 100.f},
          {48, 1.f, 1.f, 255, 100.f}}},
        {"jumpOut", [](eng::Node* n) { return Animator::jumpOut(n, 0.f); }, {0.5f, 0.f},
         {{0, 1.f, 1.f, 255, 100.f},
          {9, 1.f + 0.07f * (1.f - std::pow(1.f / 6.f, 4.f)), 1.f - 0.17f * (1.f - std::pow(1.f / 6.f, 4.f)), 255, 100.f},
          {18, 1.f, 1.f, 255, 100.f},
          {47, 0.f, 0.f, 255, 100.f}}},
    };
    for (const Motion& m : motions) {
        eng::RefPtr<eng::Node> n = node();
        // Unusual starting values show which properties a motion sets itself and which it leaves
        // alone: pumpIn's samples still expect opacity 40, while fadeOut's begin at 255.
        n->setScale(0.7f);
        n->setOpacity(40);
        n->setAnchorPoint(eng::Vec2(0.f, 0.f));
        // The samples of turning expect scale Y 1 and opacity 255 throughout, so its node starts
        // with them.
        if (std::string(m.what) == "turning") {
            n->setScale(1.f);
            n->setOpacity(255);
        }
        eng::RefPtr<eng::ActionInterval> action = m.make(n.get());
        // Checked before the action runs, so the anchor must come from the factory and not from a
        // step of the action.
        EXPECT_EQ(n->getAnchorPoint(), m.anchor) << m.what;
        n->runAction(action.get());
        expectSamples(n.get(), m.samples, m.what);
        // One more frame after the last sample, by which a finished action must have left the
        // node.
        runner.step();
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << m.what;
    }
}

TEST_F(MotionsTest, DropDownCallsBackOnLandingBeforeTheSquash)
{
    eng::RefPtr<eng::Node> n = node();
    int calls = 0;
    n->runAction(Animator::dropDown(n.get(), [&] { ++calls; }, 0.f).get());
    // The fall takes 0.3 s, so frame 17 is the last in the air and frame 18 the landing.
    runner.step(17);
    EXPECT_EQ(calls, 0);
    runner.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->getScaleX(), 1.f, 1e-4f);  // the squash has not begun
    // Long enough for the whole squash, to show that the callback isn't repeated.
    runner.step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(MotionsTest, StaggeredMotionsHideEveryNodeAtOnceAndStartOneAfterAnother)
{
    eng::RefPtr<eng::Node> a = node(), b = node(), c = node();
    // The first number is the gap between starts, 0.1 s or 6 frames, and the last a lead before
    // the first one.
    Animator::multiPumpIn(0.1f, {a.get(), b.get(), c.get()}, 0.f);
    for (eng::Node* n : {a.get(), b.get(), c.get()}) EXPECT_EQ(n->getScale(), 0.f);
    struct Row {
        int frame;
        float a, b, c;
    };
    // Each column repeats the one to its left 6 frames later. At frame 18, a is 0.02 s into its
    // last 0.08 s, so 0.94 + 0.06 x 0.25 = 0.955; b has just reached 1.15, and c is half-way there
    // at 0.575.
    const Row rows[] = {
        {6, 0.575f, 0.f, 0.f},
        {12, 1.15f, 0.575f, 0.f},
        {18, 0.94f + 0.06f * 0.25f, 1.15f, 0.575f},
        {22, 1.f, 1.15f - 0.21f * (0.0667f / 0.08f), 1.15f * (0.1667f / 0.2f)},
        {28, 1.f, 1.f, 1.15f - 0.21f * (0.0667f / 0.08f)},
        {34, 1.f, 1.f, 1.f},
    };
    int at = 0;
    for (const Row& r : rows) {
        runner.step(unsigned(r.frame - at));
        at = r.frame;
        EXPECT_NEAR(a->getScale(), r.a, 2e-3f) << r.frame;
        EXPECT_NEAR(b->getScale(), r.b, 2e-3f) << r.frame;
        EXPECT_NEAR(c->getScale(), r.c, 2e-3f) << r.frame;
    }

    // A lead holds them all back first.
    eng::RefPtr<eng::Node> d = node(), e = node();
    Animator::multiMark(0.05f, {d.get(), e.get()}, 0.4f);
    // 24 frames are the 0.4 s lead: d is only now due to start and still invisible.
    runner.step(24);
    EXPECT_EQ(d->getOpacity(), 0);
    runner.step(9);  // 0.55 s: d 0.15 s in, e 0.1 s in
    EXPECT_NEAR(d->getScale(), 1.25f, 2e-3f);
    EXPECT_NEAR(e->getScale(), 1.5f - 0.5f / 3.f, 2e-3f);
}

TEST_F(MotionsTest, ListedJumpInsStopAtTheNullAndDropDownsEachCallBack)
{
    eng::RefPtr<eng::Node> a = node(), b = node(), after = node();
    // The null ends the list, so the node behind it is neither hidden nor moved.
    Animator::multiJumpIn(0.1f, {a.get(), b.get(), nullptr, after.get()});
    EXPECT_EQ(a->getScale(), 0.f);
    EXPECT_EQ(b->getScale(), 0.f);
    EXPECT_EQ(after->getScale(), 1.f);
    EXPECT_EQ(after->getNumberOfRunningActions(), 0u);
    // 0.5 s: a has risen for 0.3 s and fallen for 0.2 s, while b is 0.1 s behind.
    runner.step(30);
    EXPECT_NEAR(a->getPositionY(), 100.f, 0.05f);
    // 0.4 s into its own motion: half-way down, exponential-in: 1/32 of the way.
    EXPECT_NEAR(b->getPositionY(), 130.f - 30.f / 32.f, 0.05f);

    int calls = 0;
    eng::RefPtr<eng::Node> c = node(), d = node();
    Animator::multiDropDown(0.07f, {c.get(), d.get()}, [&] { ++calls; });
    runner.step(18);
    EXPECT_EQ(calls, 1);
    // d starts 0.07 s after c and lands at 0.37 s, or 22.2 frames, which makes frame 23 the first
    // to show its call.
    runner.step(5);
    EXPECT_EQ(calls, 2);
    Animator::multiDropDown(0.07f, {c.get()}, nullptr);  // no callback: skipped
    runner.step(40);
    EXPECT_NEAR(c->getPositionY(), 100.f, 0.05f);
}

TEST_F(MotionsTest, RangeRandDrawsFromTheLrand48Sequence)
{
    // The C library's own generator is the reference.
    eng::Rand48::shared().srand48(1234);
    ::srand48(1234);
    for (int i = 0; i < 5; ++i) {
        const long expected = ::lrand48();
        const float got = CShake::fgRangeRand(-2.f, 6.f);
        // A draw lies in 0 up to but not including 2^31 and is scaled to the width of 8, then
        // shifted by -2; a draw of 2^30 would give 0.5 x 8 - 2 = 2.
        EXPECT_FLOAT_EQ(got, float(double(expected) / 2147483648.0 * 8.0 - 2.0)) << i;
    }
    // Each starts at the opposite end of the range, so that the draws replace it.
    float low = 1.f, high = -1.f;
    for (int i = 0; i < 10000; ++i) {
        const float v = CShake::fgRangeRand(-1.f, 1.f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, -1.f);
    EXPECT_LT(high, 1.f);
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
}

TEST_F(MotionsTest, AShakeStaysWithinItsStrengthAndKeepsOtherMoves)
{
    eng::RefPtr<eng::Node> n = node();
    n->runAction(CShake::create(0.3f, 5.f, 2.f).get());
    bool moved = false;
    // 17 frames stay inside the 0.3 s, which end at frame 18; the two steps after the loop go past
    // the end.
    for (int i = 0; i < 17; ++i) {
        runner.step();
        const eng::Vec2 d = n->getPosition() - eng::Vec2(300.f, 100.f);
        EXPECT_LE(std::fabs(d.x), 5.f);
        EXPECT_LE(std::fabs(d.y), 2.f);
        moved = moved || d.x != 0.f;
    }
    EXPECT_TRUE(moved);
    runner.step(2);
    EXPECT_EQ(n->getPosition(), eng::Vec2(300.f, 100.f));

    // Moved by another action at the same time: it ends where that one put it.
    n->runAction(eng::MoveBy::create(0.5f, eng::Vec2(100.f, 40.f)).get());
    n->runAction(CShake::create(0.5f, 5.f).get());
    // Both actions last 30 frames; the extra one makes sure they have ended.
    runner.step(31);
    EXPECT_NEAR(n->getPositionX(), 400.f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 140.f, 1e-3f);

    // Stopped early: back at its place at once.
    eng::RefPtr<CShake> shake = CShake::create(1.f, 5.f);
    n->runAction(shake.get());
    runner.step(3);
    n->setPositionX(n->getPositionX() + 10.f);  // someone else's move
    // Stopping takes away only the shake's own offset, so the 10 points added meanwhile remain:
    // 400 + 10 = 410.
    n->stopAction(shake.get());
    EXPECT_NEAR(n->getPositionX(), 410.f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 140.f, 1e-3f);
}

TEST_F(MotionsTest, ShadingBrightensAndItsReverseReturns)
{
    // The picture is loaded by create, so the asset paths have to be set first.
    eng::FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
    eng::FileUtils::getInstance()->setSearchPaths({"res"});
    eng::RefPtr<LighterSprite> land = LighterSprite::create("GUI/StartGame/SelectLand/img_map1.png");
    ASSERT_TRUE(land);
    scene->addChild(land.get());
    // 0.23 brighter over 0.6 s, or 36 frames, so frame 18 shows half, 0.115; the reverse takes the
    // same amount away by frame 72.
    eng::RefPtr<CShading> up = CShading::create(0.23f, 0.6f);
    land->runAction(eng::Sequence::create(up, up->reverse()).get());
    const std::pair<int, float> samples[] = {{18, 0.115f}, {36, 0.23f}, {54, 0.115f}, {72, 0.f}};
    int at = 0;
    for (auto [frame, rate] : samples) {
        runner.step(unsigned(frame - at));
        at = frame;
        EXPECT_NEAR(land->getRate(), rate, 1e-4f) << frame;
    }
    // A change made by someone else while it runs is kept.
    land->runAction(CShading::create(0.2f, 0.5f).get());
    runner.step(15);
    // After 15 of 30 frames the rate is 0.1, and this makes it 0.6. The other half of the shading
    // still adds 0.1, giving 0.7; setting absolute values would end at 0.2.
    land->setRate(land->getRate() + 0.5f);
    runner.step(20);
    EXPECT_NEAR(land->getRate(), 0.7f, 1e-4f);
}

} // namespace
