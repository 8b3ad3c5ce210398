/*
 * Steps a headless runner frame by frame and checks when scheduled callbacks and per-frame updates
 * run. The fixture puts a scene in the Director and runs one frame; tests add nodes to that scene,
 * schedule on them and count calls after a known number of steps. A frame lasts a sixtieth of a
 * second, so a wait of 1 s is 60 steps. The last test drives a Scheduler of its own, without
 * Director or scene.
 */
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// A node that logs its per-frame updates.
class Logger : public Node {
public:
    // Keeps a reference to the log, so the vector must outlive the node.
    Logger(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void update(float) override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        // This frame counts in runner.frames(), so the first frame of a test sees 1 there and not
        // 0.
        runner.step();
    }

    // Nodes outside the running scene are paused, so a test has to add a node before its callbacks
    // can fire.
    RefPtr<Node> add(RefPtr<Node> n)
    {
        scene->addChild(n.get());
        return n;
    }

    HeadlessRunner runner;
    RefPtr<Scene> scene;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInSchedulingOrder)
{
    std::vector<std::string> log;
    auto late = add(makeRef<Logger>(log, "late"));
    auto first = add(makeRef<Logger>(log, "first"));
    auto second = add(makeRef<Logger>(log, "second"));
    auto early = add(makeRef<Logger>(log, "early"));
    // Scheduled first but run last: lower priorities go first, and scheduling order decides only
    // between equals such as first and second.
    late->scheduleUpdateWithPriority(5);
    first->scheduleUpdate();
    second->scheduleUpdate();
    early->scheduleUpdateWithPriority(-3);
    runner.step();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "first", "second", "late"}));
}

TEST_F(SchedulerTest, IntervalCallbacksFireOnTheirFrames)
{
    auto n = add(Node::create());
    std::vector<uint64_t> every3s, once, thrice;
    n->schedule([&](float) { every3s.push_back(runner.frames()); }, 3.f, "poll");
    n->scheduleOnce([&](float) { once.push_back(runner.frames()); }, 0.3f, "once");
    // Interval 0.5 s, 2 repeats, first call after 1 s. Repeats come on top of the first call, so
    // it fires three times: on frames 60, 90 and 120.
    n->schedule([&](float) { thrice.push_back(runner.frames()); }, 0.5f, 2, 1.f, "thrice");
    runner.step(400);
    // SetUp ran one frame; the k-th frame after scheduling sees k frames finished.
    EXPECT_EQ(every3s, (std::vector<uint64_t>{180, 360}));
    EXPECT_EQ(once, (std::vector<uint64_t>{18}));
    EXPECT_EQ(thrice, (std::vector<uint64_t>{60, 90, 120}));
    // A callback that has had its last call gives up its key, while the endless one keeps it.
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_TRUE(n->isScheduled("poll"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainKeepsItsInterval)
{
    auto n = add(Node::create());
    int polls = 0;
    auto poll = [&](float) { ++polls; };
    n->schedule(poll, 3.f, "poll");
    runner.step(90);
    // The 90 frames already waited still count: 89 more make 179, one short of the 180 that 3 s
    // take.
    n->schedule(poll, 3.f, "poll");
    runner.step(89);
    EXPECT_EQ(polls, 0);
    runner.step();
    EXPECT_EQ(polls, 1);
    runner.step(180);
    EXPECT_EQ(polls, 2);
}

TEST_F(SchedulerTest, UnscheduleAndRescheduleRestartsTheWait)
{
    auto n = add(Node::create());
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 1.f, "clock");
    // Fires at frame 60 and is 30 frames into the next second when unscheduled. Those 30 are
    // dropped, so the new wait takes a full 60.
    runner.step(90);
    EXPECT_EQ(ticks, 1);
    n->unschedule("clock");
    n->schedule([&](float) { ++ticks; }, 1.f, "clock");
    runner.step(59);
    EXPECT_EQ(ticks, 1);
    runner.step();
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndSchedule)
{
    auto n = add(Node::create());
    int a = 0, b = 0;
    n->schedule(
        [&](float) {
            ++a;
            // The lambda goes on to use its captures after this line, so the scheduler has to keep
            // the running function alive until it returns.
            n->unschedule("a");
            n->schedule([&](float) { ++b; }, 0.f, "b");
        },
        0.f, "a");
    runner.step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // new callbacks start with the next frame
    runner.step(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, PausedTargetsWaitAndKeepTheirTime)
{
    std::vector<std::string> log;
    auto n = add(makeRef<Logger>(log, "n"));
    int ticks = 0;
    n->scheduleUpdate();
    n->schedule([&](float) { ++ticks; }, 1.f, "clock");
    runner.step(30);
    n->pause();
    runner.step(100);
    EXPECT_EQ(log.size(), 30u);
    EXPECT_EQ(ticks, 0);
    n->resume();
    // 30 frames before the pause and 30 after it make the 60 of the interval; the 100 in between
    // count for neither the clock nor the updates.
    runner.step(30);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(log.size(), 60u);

    // Leaving the scene pauses; coming back resumes.
    n->removeFromParentAndCleanup(false);
    runner.step(10);
    EXPECT_EQ(log.size(), 60u);
    scene->addChild(n.get());
    runner.step();
    EXPECT_EQ(log.size(), 61u);

    // Removal with cleanup drops everything.
    n->removeFromParent();
    scene->addChild(n.get());
    // Two seconds are enough for two more ticks and 120 more log lines if anything had stayed
    // scheduled.
    runner.step(120);
    EXPECT_EQ(log.size(), 61u);
    EXPECT_EQ(ticks, 1);
}

TEST(SchedulerDirect, ActionsRunBeforeOtherUpdates)
{
    // The addresses of two ints serve as targets; the scheduler needs them only to tell the
    // entries apart.
    Scheduler s;
    std::vector<int> order;
    int system = 0, user = 0;
    s.scheduleUpdate(&user, -1000, [&](float) { order.push_back(1); });
    // Scheduled second, yet it runs first: PRIORITY_SYSTEM sorts even before -1000.
    s.scheduleUpdate(&system, Scheduler::PRIORITY_SYSTEM, [&](float) { order.push_back(0); });
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

} // namespace
