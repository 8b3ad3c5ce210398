/*
 * Feeds made-up touches, keys and controller events to the engine's dispatcher and checks which
 * listeners hear them and in what order. Each test builds a small tree under the running scene,
 * attaches listeners that write words to a log, sends input through the headless runner or
 * straight to the dispatcher, and compares the log with the expected words. Reading the fixture's
 * log empties it, so a comparison covers just the input since the last one. Listeners with a fixed
 * priority hang on no node, so the tests that add them also take them away.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        director->runWithScene(scene.get());
        // The step comes after the scene is handed over, so each test starts with it running;
        // nodes outside a running scene hear nothing.
        runner.step();
    }

    // A node with a touch listener that logs "<name> <phase>".
    RefPtr<Node> touchNode(const std::string& name, Node* parent, int z, bool accept = true, bool swallow = true)
    {
        auto node = Node::create();
        parent->addChild(node.get(), z);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the answer are captured by value, because the callbacks run after this
        // helper has returned.
        l->onTouchBegan = [this, name, accept](Touch*, Event*) {
            log.push_back(name + " began");
            // The answer is the claim on the touch: after false this listener hears nothing more
            // of it, neither moves nor the end.
            return accept;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        // Tied to the node, the listener takes its turn from the node's place in the drawing order
        // and goes quiet when the node is hidden, paused or out of the scene.
        events->addEventListenerWithSceneGraphPriority(l.get(), node.get());
        return node;
    }

    // Hands over the log and leaves an empty one, so the next check starts from nothing.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // Declared first, so it is built before the director is fetched and destroyed after the scene
    // reference is dropped.
    HeadlessRunner runner;
    Director* director = Director::getInstance();
    EventDispatcher* events = director->getEventDispatcher();
    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

TEST_F(InputTest, TheNodeDrawnOnTopHearsFirstAndSwallows)
{
    auto gui = Layer::create();
    auto effect = Layer::create();
    scene->addChild(effect.get(), 3);
    scene->addChild(gui.get(), 2);
    // The layers' z is compared before the nodes' own: effect at 3 beats gui at 2, although -5 is
    // less than 0. Inside the effect layer -5 beats -6.
    auto inGui = touchNode("gui", gui.get(), 0);
    auto inEffect = touchNode("effect", effect.get(), -5);  // still above the whole gui layer
    auto underEffect = touchNode("effect-under", effect.get(), -6);
    runner.tap(Vec2(10.f, 10.f));
    // The top node claims and swallows at the start, so neither "effect-under" nor "gui" even
    // hears a begin.
    EXPECT_EQ(take(), (std::vector<std::string>{"effect began", "effect ended"}));

    // A listener that declines lets the touch through.
    scene->removeChild(effect.get());
    // With z 10 directly in the scene this node lies above the gui layer at 2, so it is asked
    // first.
    auto declines = touchNode("declines", scene.get(), 10, false);
    runner.tap(Vec2(10.f, 10.f));
    EXPECT_EQ(take(), (std::vector<std::string>{"declines began", "gui began", "gui ended"}));
}

TEST_F(InputTest, NonSwallowingClaimersAllFollowTheTouch)
{
    auto below = touchNode("below", scene.get(), 0);
    // Claims the touch but does not swallow it, so "below" is asked as well and can claim it too.
    // Later phases then go to both, in the order in which they claimed.
    auto above = touchNode("above", scene.get(), 1, true, false);
    runner.touch(TouchPhase::Began, Vec2(1.f, 1.f));
    runner.touch(TouchPhase::Moved, Vec2(2.f, 1.f));
    runner.touch(TouchPhase::Cancelled, Vec2(2.f, 1.f));
    EXPECT_EQ(take(), (std::vector<std::string>{"above began", "below began", "above moved", "below moved",
                                                "above cancelled", "below cancelled"}));
}

TEST_F(InputTest, EqualZGoesByArrivalAndFixedPrioritiesWrapTheSceneGraph)
{
    auto first = touchNode("first", scene.get(), 0, false);
    auto second = touchNode("second", scene.get(), 0, false);
    // All four listeners in this test decline, so a single tap passes through the whole order.
    auto before = EventListenerTouchOneByOne::create();
    before->onTouchBegan = [this](Touch*, Event*) { log.push_back("fixed -1"); return false; };
    auto after = EventListenerTouchOneByOne::create();
    after->onTouchBegan = [this](Touch*, Event*) { log.push_back("fixed 1"); return false; };
    // Added in the reverse of the expected order, to show that the number decides and not the
    // arrival. Negative priorities come before the scene graph and positive ones after it.
    events->addEventListenerWithFixedPriority(after.get(), 1);
    events->addEventListenerWithFixedPriority(before.get(), -1);
    runner.tap(Vec2());
    // At equal z the node added later is drawn on top, so "second" hears before "first".
    EXPECT_EQ(take(), (std::vector<std::string>{"fixed -1", "second began", "first began", "fixed 1"}));
    // The callbacks point at this fixture and no node's end would drop them, so they are removed
    // before the fixture is destroyed.
    events->removeEventListener(before.get());
    events->removeEventListener(after.get());
}

TEST_F(InputTest, GlobalSwitchStopsEverythingButReleases)
{
    auto n = touchNode("n", scene.get(), 0);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode, Event*) { log.push_back("key"); };
    keys->onKeyReleased = [this](KeyCode, Event*) { log.push_back("key up"); };
    events->addEventListenerWithSceneGraphPriority(keys.get(), n.get());
    auto pad = EventListenerController::create();
    pad->onButtonPressed = [this](int, ControllerButton, Event*) { log.push_back("button"); };
    pad->onButtonReleased = [this](int, ControllerButton, Event*) { log.push_back("button up"); };
    pad->onAxisMoved = [this](int, ControllerAxis, float, Event*) { log.push_back("axis"); };
    events->addEventListenerWithSceneGraphPriority(pad.get(), n.get());
    events->setEnabled(false);
    // One tap, a key press, a button press and an axis move cover each kind of input while the
    // switch is off.
    runner.tap(Vec2());
    events->dispatchKey(KeyCode::Space, true);
    events->dispatchControllerButton(0, ControllerButton::A, true);
    events->dispatchControllerAxis(0, ControllerAxis::LeftX, 1.f);
    EXPECT_TRUE(take().empty());
    // What was held when the switch went off is let go all the same.
    events->dispatchKey(KeyCode::Space, false);
    events->dispatchControllerButton(0, ControllerButton::A, false);
    // The releases arrive although their presses were held back, so a listener must cope with a
    // release it saw no press for.
    EXPECT_EQ(take(), (std::vector<std::string>{"key up", "button up"}));
    events->setEnabled(true);
    runner.tap(Vec2());
    events->dispatchKey(KeyCode::Space, true);
    EXPECT_EQ(take(), (std::vector<std::string>{"n began", "n ended", "key"}));
}

TEST_F(InputTest, OnlyRunningDrawnUnpausedNodesHear)
{
    // Each silent state is undone before the next is tried, so every tap tests one cause alone.
    auto n = touchNode("n", scene.get(), 0);
    n->setVisible(false);
    runner.tap(Vec2());
    n->setVisible(true);
    n->pause();
    runner.tap(Vec2());
    n->resume();
    // Without cleanup the listener stays registered: once the node is added back below, it hears
    // again with no new registration.
    n->removeFromParentAndCleanup(false);
    runner.tap(Vec2());
    EXPECT_TRUE(take().empty());
    scene->addChild(n.get());
    runner.tap(Vec2());
    EXPECT_EQ(take(), (std::vector<std::string>{"n began", "n ended"}));

    // A claimed touch still ends when its node left mid-touch.
    runner.touch(TouchPhase::Began, Vec2());
    n->removeFromParentAndCleanup(false);
    // The end goes to the listener that claimed the touch, even though its node would not hear a
    // new one.
    runner.touch(TouchPhase::Ended, Vec2());
    EXPECT_EQ(take(), (std::vector<std::string>{"n began", "n ended"}));

    // Destroying the node drops its listener.
    n.reset();
    // The scene had already let the node go, so `n` held the last reference to it.
    runner.tap(Vec2());
    EXPECT_TRUE(take().empty());
}

TEST_F(InputTest, KeyboardAndControllerEventsReachTheirListeners)
{
    auto n = Node::create();
    scene->addChild(n.get());
    std::vector<std::string> got;
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode k, Event*) { got.push_back("down " + std::to_string(int(k))); };
    keys->onKeyReleased = [&](KeyCode k, Event*) { got.push_back("up " + std::to_string(int(k))); };
    auto pad = EventListenerController::create();
    pad->onAxisMoved = [&](int id, ControllerAxis a, float v, Event*) {
        got.push_back("axis " + std::to_string(id) + " " + std::to_string(int(a)) + " " + std::to_string(v));
    };
    pad->onButtonPressed = [&](int id, ControllerButton b, Event* e) {
        // A listener with a fixed priority has no node, so the event's current target is null
        // while it runs.
        got.push_back("button " + std::to_string(int(b)) + (e->getCurrentTarget() == nullptr ? " fixed" : ""));
    };
    events->addEventListenerWithSceneGraphPriority(keys.get(), n.get());
    events->addEventListenerWithFixedPriority(pad.get(), 1);
    events->dispatchKey(KeyCode::Left, true);
    events->dispatchKey(KeyCode::Left, false);
    events->dispatchControllerAxis(2, ControllerAxis::LeftY, 0.5f);
    events->dispatchControllerButton(2, ControllerButton::A, true);
    // No release callback is set on the pad, so this event adds nothing to the list.
    events->dispatchControllerButton(2, ControllerButton::A, false);
    // The key's number is taken from the enum, while the expected text below fixes LeftY as 1 and
    // A as 0.
    const std::string left = std::to_string(int(KeyCode::Left));
    EXPECT_EQ(got, (std::vector<std::string>{"down " + left, "up " + left, "axis 2 1 0.500000", "button 0 fixed"}));
    // The callbacks hold a reference to the local `got`, so the listener must go before the test
    // returns.
    events->removeEventListener(pad.get());
}

// A widget that logs its touch hooks.
class ProbeWidget : public Widget {
public:
    // Keeps a reference to the log, which must outlive the widget. The constructor calls init()
    // itself because the tests build the widget directly with makeRef.
    ProbeWidget(std::vector<std::string>& log, std::string name, bool accept) : log_(log), name_(std::move(name)), accept_(accept)
    {
        init();
        setTouchEnabled(true);
        setContentSize(Size(100.f, 100.f));
    }
    bool onTouchBegan(Touch*) override
    {
        log_.push_back(name_ + " began");
        return accept_;
    }
    void onTouchMoved(Touch*) override { log_.push_back(name_ + " moved"); }
    void onTouchEnded(Touch*) override { log_.push_back(name_ + " ended"); }
    void onTouchCancelled(Touch*) override { log_.push_back(name_ + " cancelled"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool accept_;
};

TEST_F(InputTest, WidgetWindowHandsTouchesToTheTopmostWidgetThatTakesThem)
{
    auto window = WidgetWindow::create();
    scene->addChild(window.get());
    auto low = makeRef<ProbeWidget>(log, "low", true);
    auto high = makeRef<ProbeWidget>(log, "high", true);
    auto picky = makeRef<ProbeWidget>(log, "picky", false);
    window->addChild(low.get(), 0);
    window->addChild(high.get(), 1);
    high->addChild(picky.get());  // drawn above its parent
    // With this shift x = 60 falls on all three widgets and x = 20 on "low" alone.
    high->setPosition(50.f, 0.f);

    runner.touch(TouchPhase::Began, Vec2(60.f, 10.f));
    // This point is far outside the 100 wide widget, yet "high" still gets the move and the end:
    // the receiver is settled when the touch begins.
    runner.touch(TouchPhase::Moved, Vec2(500.f, 10.f));
    runner.touch(TouchPhase::Ended, Vec2(500.f, 10.f));
    EXPECT_EQ(take(), (std::vector<std::string>{"picky began", "high began", "high moved", "high ended"}));

    runner.tap(Vec2(20.f, 10.f));  // only the low widget is there
    // Disabling a widget does not silence its child: "picky" is still asked first, and after it
    // declines the touch goes on to "low".
    high->setEnabled(false);
    runner.tap(Vec2(60.f, 10.f));  // the disabled one is passed over
    EXPECT_EQ(take(), (std::vector<std::string>{"low began", "low ended", "picky began", "low began", "low ended"}));

    // Outside every widget the window lets the touch through.
    auto below = touchNode("below", scene.get(), -1);
    runner.tap(Vec2(900.f, 500.f));
    EXPECT_EQ(take(), (std::vector<std::string>{"below began", "below ended"}));

    // A touch area limits where touches may begin; touch off takes none.
    window->setTouchArea(Rect(0.f, 0.f, 30.f, 30.f));
    // x = 60 is outside the 30 wide area, so "below" gets this tap although widgets lie there; x =
    // 20 is inside and reaches "low".
    runner.tap(Vec2(60.f, 10.f));
    runner.tap(Vec2(20.f, 10.f));
    window->clearTouchArea();
    window->setTouchEnabled(false);
    // The same point that "low" has just taken now falls through to "below".
    runner.tap(Vec2(20.f, 10.f));
    EXPECT_EQ(take(), (std::vector<std::string>{"below began", "below ended", "low began", "low ended", "below began",
                                                "below ended"}));
}

} // namespace
