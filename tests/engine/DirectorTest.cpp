/*
 * Tests how the director moves between scenes and drives frames, using a headless runner in place
 * of a window. LoggingScene writes its life-cycle calls to the fixture's log, and take() empties
 * that log, so each check sees only what happened since the one before. Switches are requested on
 * the director and carried out by the next runner step, so the tests check the log on both sides
 * of a step. The rest covers tasks between frames, the fixed-width view, stopping the animation
 * and the renderer hook.
 */
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// A scene that logs its life-cycle calls.
class LoggingScene : public Scene {
public:
    // makeRef runs only the constructor, so the scene initialises itself here. It keeps a
    // reference to the log, which therefore has to outlive it.
    LoggingScene(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) { init(); }
    void onEnter() override
    {
        // The base call comes first in each override, so a line in the log means that the step has
        // completed.
        Scene::onEnter();
        log_.push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        log_.push_back(name_ + " ready");
    }
    void onExit() override
    {
        Scene::onExit();
        log_.push_back(name_ + " exit");
    }
    void cleanup() override
    {
        Scene::cleanup();
        log_.push_back(name_ + " cleanup");
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class DirectorTest : public ::testing::Test {
protected:
    // The caller holds a reference of its own, so the scene's address stays valid for comparisons
    // even after the director drops it.
    RefPtr<Scene> scene(const std::string& name) { return makeRef<LoggingScene>(log, name); }
    // The log since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;  // outlives the runner, whose end exits the scenes
    HeadlessRunner runner;
    Director* director = Director::getInstance();
};

TEST_F(DirectorTest, SceneSwitchesHappenAtTheStartOfTheNextFrame)
{
    auto start = scene("start");
    director->runWithScene(start.get());
    EXPECT_TRUE(take().empty());
    runner.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"start enter", "start ready"}));
    EXPECT_EQ(director->getRunningScene(), start.get());

    auto game = scene("game");
    director->pushScene(game.get());
    // The stack grows at once; only the exit and enter calls wait for the next frame.
    EXPECT_EQ(director->getSceneCount(), 2u);
    EXPECT_TRUE(take().empty());
    runner.step();
    // A pushed-over scene exits but isn't cleaned up, because it stays on the stack and will be
    // entered again after the pop.
    EXPECT_EQ(take(), (std::vector<std::string>{"start exit", "game enter", "game ready"}));

    auto retry = scene("retry");
    director->replaceScene(retry.get());
    runner.step();
    // A replace touches only the top of the stack: "game" is cleaned up, "start" stays below, and
    // the count remains 2.
    EXPECT_EQ(take(), (std::vector<std::string>{"game exit", "game cleanup", "retry enter", "retry ready"}));
    EXPECT_EQ(director->getSceneCount(), 2u);

    director->popScene();
    runner.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"retry exit", "retry cleanup", "start enter", "start ready"}));
    EXPECT_EQ(director->getRunningScene(), start.get());

    // The last scene is never popped.
    director->popScene();
    runner.step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(director->getSceneCount(), 1u);

    // Unlike the switches, a reset takes effect immediately, with no step needed.
    director->reset();
    EXPECT_EQ(take(), (std::vector<std::string>{"start exit", "start cleanup"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, OnlyTheLastSwitchOfAFrameTakesEffect)
{
    auto a = scene("a");
    director->runWithScene(a.get());
    runner.step();
    take();
    auto b = scene("b");
    auto c = scene("c");
    director->replaceScene(b.get());
    // The stack is now b with c on top. Only c is entered at the next frame, and b gets its first
    // enter when c is popped.
    director->pushScene(c.get());
    runner.step();
    // a left the stack, so it is cleaned up; b never ran.
    EXPECT_EQ(take(), (std::vector<std::string>{"a exit", "a cleanup", "c enter", "c ready"}));
    director->popScene();
    runner.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"c exit", "c cleanup", "b enter", "b ready"}));
}

// A task for the next frame runs once, before its scene switch, and may
// step frames of its own.
TEST_F(DirectorTest, ATaskBeforeTheNextFrameRunsOnceAndMayStepFrames)
{
    // The temporary reference ends with this statement, so from here on the director's own
    // reference keeps the scene alive.
    director->runWithScene(scene("a").get());
    runner.step();
    take();
    int runs = 0;
    // The task must be taken off the director before it runs; otherwise the tick inside it would
    // start the same task again. That inner tick also carries out the switch to b.
    director->runBeforeNextFrame([&] {
        ++runs;
        log.push_back("task");
        director->replaceScene(scene("b").get());
        director->tick(director->getAnimationInterval());
    });
    const uint64_t frames = runner.frames();
    runner.step(2);
    EXPECT_EQ(runs, 1);
    // Two frames come from step(2) and one from the tick inside the task.
    EXPECT_EQ(runner.frames(), frames + 3);
    EXPECT_EQ(take(), (std::vector<std::string>{"task", "a exit", "a cleanup", "b enter", "b ready"}));
}

// The width is fixed at 1136 design points and the height follows the frame's shape: 1024x768
// gives 1136 * 768 / 1024 = 852, and 2560x1080 gives 479.25.
TEST_F(DirectorTest, FixedWidthPolicyGivesTheVisibleArea)
{
    struct Case {
        float frameW, frameH, visibleH;
    };
    director->setDesignResolutionSize(1136.f, 640.f);
    for (const Case& c : {Case{1024, 768, 852.f}, Case{1136, 640, 640.f}, Case{2272, 1280, 640.f}, Case{1920, 1080, 639.f},
                          Case{2560, 1080, 479.25f}}) {
        SCOPED_TRACE(c.frameW);
        director->setFrameSize(Size(c.frameW, c.frameH));
        EXPECT_EQ(director->getVisibleSize().width, 1136.f);
        EXPECT_FLOAT_EQ(director->getVisibleSize().height, c.visibleH);
        EXPECT_EQ(director->getVisibleOrigin(), Vec2(0.f, 0.f));
    }
    director->setFrameSize(Size(1136.f, 640.f));
    EXPECT_EQ(director->getVisibleSize(), Size(1136.f, 640.f));

    // Frame pixels (y down) to design points (y up).
    director->setFrameSize(Size(2272.f, 1280.f));
    EXPECT_EQ(director->convertFrameToDesign(Vec2(0.f, 0.f)), Vec2(0.f, 640.f));
    EXPECT_EQ(director->convertFrameToDesign(Vec2(2272.f, 1280.f)), Vec2(1136.f, 0.f));
    // The frame is twice the design size, so (200, 1000) halves to (100, 500), and flipping y
    // gives 640 - 500 = 140.
    EXPECT_EQ(director->convertFrameToDesign(Vec2(200.f, 1000.f)), Vec2(100.f, 140.f));
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing)
{
    auto s = scene("s");
    auto n = Node::create();
    int updates = 0;
    s->addChild(n.get());
    n->schedule([&](float) { ++updates; }, 0.f, "count");
    director->runWithScene(s.get());
    runner.step(3);
    director->stopAnimation();
    runner.step(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(runner.frames(), 3u);
    director->startAnimation();
    runner.step();
    // The ten steps made while stopped are lost, not caught up on: the count goes from 3 to 4.
    EXPECT_EQ(updates, 4);
}

TEST_F(DirectorTest, InstalledRendererDrawsTheRunningSceneEachFrame)
{
    struct CountingRenderer : Renderer {
        std::vector<Scene*> drawn;
        void drawScene(Scene& s) override { drawn.push_back(&s); }
        int getDrawCallCount() const override { return 1; }
    } renderer;
    auto s = scene("s");
    director->runWithScene(s.get());
    director->setRenderer(&renderer);
    runner.step(2);
    director->tick(director->getAnimationInterval());
    // The renderer is a local of this test, while the director and the runner live longer, so it
    // has to be taken out before it is destroyed.
    director->setRenderer(nullptr);
    EXPECT_EQ(renderer.drawn, (std::vector<Scene*>{s.get(), s.get()}));
}

} // namespace
