/*
 * Drives panels through showing and hiding by way of the TransitionManager and checks what happens
 * to input, ownership and the panel's looks on the way. The fixture registers a popup in a running
 * scene and puts a touch-counting node beneath it. Showing gives the panel its sender, parents it
 * to the container named by its layer index and starts the entrance; hiding plays the exit and
 * detaches the popup at the end. Event dispatch is switched off during both popup transitions, so
 * the tests step frames before they tap.
 */
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Button.h"
#include "src/framework/CPopup.h"
#include "src/framework/SceneDisplay.h"
#include "src/framework/TransitionManager.h"

#include <gtest/gtest.h>

namespace {

// A popup with a 480 x 360 panel centred on the screen (328..808, 140..500)
// and a button on it.
class TestPopup : public CPopup {
public:
    static eng::RefPtr<TestPopup> create()
    {
        eng::RefPtr<TestPopup> popup(new TestPopup());
        // A failed init, such as a missing picture, yields null, which SetUp turns into a fatal
        // failure.
        return popup->init() ? popup : nullptr;
    }
    bool init() override
    {
        if (!CPopup::init()) return false;
        // The id is the key under which the popup is shown and hidden; the index picks the
        // container that becomes its parent.
        setLayerId(LAYER_PAUSE);
        setLayerIndex(POPUP_LAYER);
        eng::RefPtr<eng::ImageView> panel = eng::ImageView::create("GUI/PlayGame/PopupPause/bg.png");
        if (!panel) return false;
        panel->setPosition(568.f, 320.f);
        // The background is the part that the transitions scale and fade, and its bounds decide
        // whether a touch is outside.
        setBackground(panel.get());
        addChild(panel.get());
        button = eng::Button::create("GUI/btn.png");
        button->setPosition(240.f, 60.f);
        button->setClickListener([this](eng::Widget*) { ++clicks; });
        panel->addChild(widgetWindow.get());
        // The panel's lower left corner is at (568 - 240, 320 - 180) = (328, 140). Taking that
        // away lets widgets in the window be placed in screen coordinates, so the button at (568,
        // 200) is hit by a tap there.
        widgetWindow->setPosition(-328.f, -140.f);  // the window's origin on the screen's
        widgetWindow->addChild(button.get());
        button->setPosition(568.f, 200.f);
        return true;
    }
    // Counts the entrances that ran to their end; one cut short by hiding isn't counted.
    void popupTransition() override { ++poppedIn; }

    eng::RefPtr<eng::Button> button;
    int poppedIn = 0;
    int clicks = 0;
};

// A panel that leaves only when told.
class TestPanel : public LayerDisplay {
public:
    static eng::RefPtr<TestPanel> create()
    {
        eng::RefPtr<TestPanel> panel(new TestPanel());
        if (!panel->init()) return nullptr;
        panel->setLayerId(LAYER_SELECT_LEVEL);
        panel->setLayerIndex(BASE_LAYER);
        return panel;
    }
    void onEnterTransition() override { ++entered; }
    // Only counts and doesn't detach the panel, which therefore keeps its parent after being told
    // to leave.
    void onExitTransition() override { ++exited; }
    int entered = 0;
    int exited = 0;
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paths come first because creating the popup loads its pictures.
        eng::FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
        eng::FileUtils::getInstance()->setSearchPaths({"res"});
        scene = SceneDisplay::create();
        popup = TestPopup::create();
        ASSERT_TRUE(popup);
        // Only registers the popup, so a test starts with it hidden.
        scene->insertLayer(LAYER_PAUSE, popup.get());
        popup->setOnExitCallback([this] { ++gone; });
        // Something under the popup that notes touches reaching it.
        under = eng::Node::create();
        scene->getLayerContainer()->gameLayer()->addChild(under.get());
        auto l = eng::EventListenerTouchOneByOne::create();
        // Counts the touch and then claims it; the value after the comma is what the listener
        // returns.
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) { return ++underTouches, true; };
        events->addEventListenerWithSceneGraphPriority(l.get(), under.get());
        // Running the scene enters it, which makes it the current scene of the transitions; show
        // and hide look up their panels there.
        eng::Director::getInstance()->runWithScene(scene.get());
        runner.step();
    }
    bool show(eng::Ref* sender = nullptr) { return transitions->addToSceneByCustomTransition(LAYER_PAUSE, sender); }
    bool hide() { return transitions->removeFromSceneByCustomTransition(LAYER_PAUSE, nullptr); }
    // Rounds to the nearest whole frame on each call: 0.35 s is 21 frames, 0.02 s is 1 and 0.33 s
    // is 20.
    void seconds(float s) { runner.step(unsigned(std::lround(s * 60.f))); }

    // Declared first, so it is built before the members below, whose initialisers reach into the
    // Director, and destroyed after them.
    eng::HeadlessRunner runner;
    TransitionManager* transitions = TransitionManager::getInstance();
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    eng::RefPtr<SceneDisplay> scene;
    eng::RefPtr<TestPopup> popup;
    eng::RefPtr<eng::Node> under;
    int underTouches = 0;
    int gone = 0;
};

TEST_F(PopupTest, ShowingRefusesUnknownIdsAndPanelsAlreadyShown)
{
    EXPECT_FALSE(transitions->addToSceneByCustomTransition(LAYER_GAME_WIN, nullptr));  // not registered here
    EXPECT_FALSE(transitions->addToSceneByCustomTransition(LAYER_NONE, nullptr));
    EXPECT_FALSE(transitions->removeFromSceneByCustomTransition(LAYER_GAME_WIN, nullptr));
    EXPECT_FALSE(hide());  // registered but not shown
    EXPECT_EQ(scene->getLayerContainer()->popupLayer()->getChildrenCount(), 0u);

    eng::RefPtr<eng::Integer> first = eng::Integer::create(3);
    eng::RefPtr<eng::Integer> second = eng::Integer::create(4);
    EXPECT_TRUE(show(first.get()));
    EXPECT_EQ(popup->getParent(), scene->getLayerContainer()->popupLayer());
    EXPECT_EQ(popup->getSender(), first.get());
    EXPECT_EQ(first->getReferenceCount(), 2);  // one taken for the panel
    // A refused showing must leave no trace: the first sender stays and the second isn't retained.
    EXPECT_FALSE(show(second.get()));
    EXPECT_EQ(popup->getSender(), first.get());
    EXPECT_EQ(second->getReferenceCount(), 1);

    // A panel without a container index can't be shown.
    eng::RefPtr<LayerDisplay> loose = LayerDisplay::create();
    // A bare panel has LAYER_INDEX_NONE, so even when registered it has no container to go into.
    scene->insertLayer(LAYER_MENU, loose.get());
    EXPECT_FALSE(transitions->addToSceneByCustomTransition(LAYER_MENU, nullptr));
}

TEST_F(PopupTest, APlainPanelPlaysItsOwnEntranceAndExit)
{
    eng::RefPtr<TestPanel> panel = TestPanel::create();
    // A z order unlike the default shows that being added to the container keeps the panel's own.
    panel->setLocalZOrder(7);
    scene->insertLayer(LAYER_SELECT_LEVEL, panel.get());
    EXPECT_TRUE(transitions->addToSceneByCustomTransition(LAYER_SELECT_LEVEL, nullptr));
    EXPECT_EQ(panel->getParent(), scene->getLayerContainer()->baseLayer());
    EXPECT_EQ(panel->getLocalZOrder(), 7);
    EXPECT_EQ(panel->entered, 1);
    EXPECT_TRUE(transitions->removeFromSceneByCustomTransition(LAYER_SELECT_LEVEL, nullptr));
    EXPECT_EQ(panel->exited, 1);
    EXPECT_NE(panel->getParent(), nullptr);  // it leaves when its own exit says
}

TEST_F(PopupTest, PopsInWithInputOffThenHearsTouches)
{
    ASSERT_TRUE(show());
    eng::ImageView* panel = popup->getBackground();
    // Set by the showing itself, before any frame has passed, so the panel never appears at full
    // size first.
    EXPECT_EQ(panel->getScale(), 0.f);
    EXPECT_FALSE(events->isEnabled());
    // The entrance lasts 0.36 s, or 21.6 frames: at frame 21 input is still off, and one frame
    // later it is back on.
    seconds(0.35f);
    EXPECT_FALSE(events->isEnabled());
    EXPECT_EQ(popup->poppedIn, 0);
    seconds(0.02f);
    EXPECT_TRUE(events->isEnabled());
    EXPECT_EQ(popup->poppedIn, 1);
    EXPECT_EQ(panel->getScale(), 1.f);

    // The veil: black at 100 of 255, under everything of the popup.
    ASSERT_NE(popup->getVeil(), nullptr);
    EXPECT_EQ(popup->getVeil()->getLocalZOrder(), -1);
    EXPECT_EQ(popup->getVeil()->getOpacity(), CPopup::VEIL_OPACITY);
    EXPECT_EQ(popup->getVeil()->getColor(), eng::Color3B::BLACK);

    // Inside the panel: swallowed, the popup stays; its button still clicks.
    runner.tap(eng::Vec2(800.f, 490.f));
    // The first tap hits only the panel and this one the button. Neither may close the popup or
    // reach the node beneath.
    runner.tap(eng::Vec2(568.f, 200.f));
    EXPECT_EQ(popup->clicks, 1);
    EXPECT_EQ(underTouches, 0);
    EXPECT_TRUE(popup->isShown());
    runner.step();
    EXPECT_TRUE(events->isEnabled());
}

TEST_F(PopupTest, ATouchJustOutsideThePanelClosesItIn032Seconds)
{
    ASSERT_TRUE(show());
    seconds(0.4f);
    // One point beyond the right edge at 808, so it counts as outside.
    runner.tap(eng::Vec2(809.f, 320.f));
    EXPECT_EQ(underTouches, 0);  // swallowed even as it closes
    EXPECT_FALSE(events->isEnabled());
    EXPECT_FALSE(hide());  // leaving already: the exit runs once
    // 18 frames, or 0.3 s, fall short of the 0.32 s exit; the 2 frames after it bring 0.333 s and
    // pass the end.
    seconds(0.3f);
    EXPECT_EQ(gone, 0);
    EXPECT_NE(popup->getParent(), nullptr);
    seconds(0.03f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(events->isEnabled());
    eng::ImageView* panel = popup->getBackground();
    // The exit left the panel shrunk and faded, so both values have to be restored once it is off
    // the screen.
    EXPECT_EQ(panel->getScale(), 1.f);
    EXPECT_EQ(panel->getOpacity(), 255);
    runner.tap(eng::Vec2(100.f, 100.f));
    EXPECT_EQ(underTouches, 1);
    EXPECT_FALSE(hide());

    // Ready for the next showing, which pops in again.
    ASSERT_TRUE(show());
    // A second showing proves that the exit left no state behind that would block or spoil the
    // entrance.
    seconds(0.4f);
    EXPECT_EQ(popup->poppedIn, 2);
    EXPECT_EQ(popup->getBackground()->getScale(), 1.f);
}

TEST_F(PopupTest, TheExitSamplesItsSteps)
{
    ASSERT_TRUE(show());
    seconds(0.4f);
    ASSERT_TRUE(hide());
    eng::ImageView* panel = popup->getBackground();
    // To 0.95 in 0.12 s, to 1.05 in 0.12 s, then to nothing, fading, in 0.08 s.
    struct Row {
        int frame;
        float scale;
        int opacity;
    };
    // Frame 12 is 0.2 s, which is 0.08 s into the second step: 0.95 + 0.1 x 0.667 = 1.017. Frame
    // 15 is 0.01 s into the last step, so an eighth is gone from both: scale 1.05 x 0.875 and
    // opacity 255 x 0.875 = 223.
    const Row rows[] = {
        {6, 1.f - 0.05f * (0.1f / 0.12f), 255},
        {12, 0.95f + 0.1f * (0.08f / 0.12f), 255},
        {15, 1.05f * 0.875f, 223},
        {18, 1.05f * 0.25f, 64},
    };
    int at = 0;
    for (const Row& r : rows) {
        runner.step(unsigned(r.frame - at));
        at = r.frame;
        EXPECT_NEAR(panel->getScale(), r.scale, 2e-3f) << r.frame;
        EXPECT_NEAR(panel->getOpacity(), r.opacity, 1) << r.frame;
        EXPECT_NE(popup->getParent(), nullptr) << r.frame;
    }
    // Frame 20 is 0.333 s, just past the end at 0.32 s.
    runner.step(2);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, AHiddenPopupsListenerHearsNothing)
{
    // The popup is registered but has no parent, so its swallowing listener must not take this
    // tap.
    runner.tap(eng::Vec2(100.f, 100.f));
    EXPECT_EQ(underTouches, 1);
    // Hidden while showing: the entrance gives way to the exit.
    ASSERT_TRUE(show());
    // 5 of about 22 frames, so the entrance is still under way and input is off.
    runner.step(5);
    ASSERT_TRUE(hide());
    seconds(0.33f);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The entrance never got to its end, where input comes back on, so the exit has to restore it.
    EXPECT_TRUE(events->isEnabled());
    EXPECT_EQ(popup->poppedIn, 0);
    runner.tap(eng::Vec2(100.f, 100.f));
    EXPECT_EQ(underTouches, 2);
}

} // namespace
