/*
 * Drives the widgets without a real window and checks what they report and show. The base fixture
 * puts a WidgetWindow into a running scene; touches go in through HeadlessRunner, keys and
 * controller input through the Director's EventDispatcher, and listeners note the outcome in
 * members such as clicked and belowTouches. The derived fixtures run the base set-up first and
 * then add a joystick, a scroll view or three buttons to the same window. Much takes effect during
 * the dispatch itself, but glides, timed scrolling and joystick reports need frames, which
 * runner.step() supplies.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/AnalogJoystick.h"
#include "engine/render/RenderQueue.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/WidgetWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// The 100 x 100 size of this picture is built into the touch points, caption position and focus
// distances below; another size would break them.
const char* const NORMAL = "GUI/PlayGame/btn_bomb_normal.png";      // 100 x 100
const char* const DISABLED = "GUI/PlayGame/btn_bomb_disable.png";
const char* const SELECTED = "GUI/PlayGame/btn_mine_normal.png";
const char* const FONT = "fonts/GROBOLD.ttf";

// Base of the fixtures in this file, which share its window, its button helper and its list of
// clicks.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paths come first, as the pictures and fonts that the tests name are looked up
        // through them.
        FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
        FileUtils::getInstance()->setSearchPaths({"res"});
        scene = Scene::create();
        window = WidgetWindow::create();
        scene->addChild(window.get());
        director->runWithScene(scene.get());
        // Runs one frame, so test bodies start with a scene that is already up.
        runner.step();
    }

    // A listener under the window that notes the touches reaching it.
    void listenBelow()
    {
        below = Node::create();
        // Order -1 puts the node behind the window, so its listener hears a touch only after the
        // window has let it pass.
        scene->addChild(below.get(), -1);
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            ++belowTouches;
            // Claims the touch. Every touch counted here is one that no widget took.
            return true;
        };
        events->addEventListenerWithSceneGraphPriority(l.get(), below.get());
    }

    // A button centred at (200, 200): x and y from 150 to 250.
    RefPtr<Button> button()
    {
        // The order is normal, selected, disabled: the pressed picture comes before the disabled
        // one.
        RefPtr<Button> b = Button::create(NORMAL, SELECTED, DISABLED);
        b->setPosition(200.f, 200.f);
        // Notes the sender, so a test can tell which widget was clicked and in what order.
        b->setClickListener([this](Widget* sender) { clicked.push_back(sender); });
        // Added at order 0, so buttons made later are later in draw order; the tie rule of the
        // focus tests depends on that.
        window->addChild(b.get());
        return b;
    }

    // The cache hands out one texture per file, so comparing pointers tells which picture a widget
    // shows.
    Texture2D* texture(const char* file) { return TextureCache::getInstance()->addImage(file); }

    // Declared first, so it is built before the Director is asked for below and destroyed after
    // the scene and widget references are released.
    HeadlessRunner runner;
    Director* director = Director::getInstance();
    // Initialised from director, so it has to stay below it.
    EventDispatcher* events = director->getEventDispatcher();
    RefPtr<Scene> scene;
    RefPtr<WidgetWindow> window;
    RefPtr<Node> below;
    int belowTouches = 0;
    std::vector<Widget*> clicked;
};

TEST_F(WidgetsTest, AClickBeginsAndEndsInsideAnEnabledButton)
{
    // One row is a whole touch: its phases in order, whether the button is disabled, and how many
    // clicks and touches below it must cause.
    struct Case {
        const char* what;
        std::vector<std::pair<TouchPhase, Vec2>> touch;
        bool disabled;
        int clicks;
        int reachedBelow;
    };
    // The button covers 150 to 250 both ways. edge is one point inside its right and bottom sides,
    // out is 10 points past the right one.
    const Vec2 in(200.f, 200.f), edge(249.f, 151.f), out(260.f, 200.f);
    const Case cases[] = {
        {"tap inside", {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, false, 1, 0},
        {"tap at the edge", {{TouchPhase::Began, edge}, {TouchPhase::Ended, edge}}, false, 1, 0},
        {"moving inside", {{TouchPhase::Began, in}, {TouchPhase::Moved, edge}, {TouchPhase::Ended, edge}}, false, 1, 0},
        {"ends outside", {{TouchPhase::Began, in}, {TouchPhase::Ended, out}}, false, 0, 0},
        {"drags out and back", {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Moved, in}, {TouchPhase::Ended, in}}, false, 0, 0},
        {"cancelled", {{TouchPhase::Began, in}, {TouchPhase::Cancelled, in}}, false, 0, 0},
        {"begins outside, ends inside", {{TouchPhase::Began, out}, {TouchPhase::Ended, in}}, false, 0, 1},
        {"disabled", {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, true, 0, 1},
    };
    // The rows share one button, so each also checks that the touch before it left nothing behind.
    RefPtr<Button> b = button();
    listenBelow();
    for (const Case& c : cases) {
        clicked.clear();
        belowTouches = 0;
        // Set for every row, so that a disabled row can't affect the next one.
        b->setEnabled(!c.disabled);
        for (const auto& [phase, at] : c.touch) runner.touch(phase, at);
        EXPECT_EQ(int(clicked.size()), c.clicks) << c.what;
        // An enabled button takes a touch that begins on it even when no click follows. A disabled
        // one, or one the touch misses, lets it through to the listener below.
        EXPECT_EQ(belowTouches, c.reachedBelow) << c.what;
        // However the touch ended, the button must not stay pressed.
        EXPECT_FALSE(b->isPressed()) << c.what;
        if (!clicked.empty()) {
            EXPECT_EQ(clicked[0], b.get()) << c.what;
        }
    }
}

TEST_F(WidgetsTest, AButtonShowsThePictureOfItsState)
{
    RefPtr<Button> b = button();
    // Reads the texture anew at each call, as the picture changes with the state.
    auto shown = [&] { return b->getVirtualRenderer()->getTexture(); };
    EXPECT_EQ(shown(), texture(NORMAL));
    // The size comes from the normal picture.
    EXPECT_EQ(b->getContentSize(), Size(100.f, 100.f));
    runner.touch(TouchPhase::Began, Vec2(200.f, 200.f));
    EXPECT_EQ(shown(), texture(SELECTED));
    runner.touch(TouchPhase::Moved, Vec2(400.f, 200.f));  // dragged out: back to normal
    EXPECT_EQ(shown(), texture(NORMAL));
    runner.touch(TouchPhase::Ended, Vec2(400.f, 200.f));

    // Disabled while pressed: the disabled picture, no click at the end.
    runner.touch(TouchPhase::Began, Vec2(200.f, 200.f));
    b->setEnabled(false);
    EXPECT_EQ(shown(), texture(DISABLED));
    runner.touch(TouchPhase::Ended, Vec2(200.f, 200.f));
    // Disabling drops the press under way, so the Ended that follows has nothing to complete.
    EXPECT_TRUE(clicked.empty());
    b->setEnabled(true);
    EXPECT_EQ(shown(), texture(NORMAL));

    // With only a normal picture, every state shows it.
    RefPtr<Button> plain = Button::create(NORMAL);
    // Falls back to the normal picture when no disabled one was given.
    plain->setEnabled(false);
    EXPECT_EQ(plain->getVirtualRenderer()->getTexture(), texture(NORMAL));
    EXPECT_EQ(Button::create("GUI/no_such.png"), nullptr);
    // Leaving out the selected picture is fine, but naming one that can't be loaded gives no
    // button at all.
    EXPECT_EQ(Button::create(NORMAL, "GUI/no_such.png"), nullptr);
}

TEST_F(WidgetsTest, AButtonCaptionSitsAtItsCentre)
{
    RefPtr<Button> b = button();
    // The label is made by the first setTitle. Until then it is null, and the title text reads as
    // empty.
    EXPECT_EQ(b->getTitleLabel(), nullptr);
    EXPECT_EQ(b->getTitleText(), "");
    ASSERT_TRUE(b->setTitle("", FONT, 24));  // an empty caption, filled in later
    ASSERT_TRUE(b->setTitle("Restart", FONT, 36));
    b->setTitleColor(Color3B{53, 30, 95});
    EXPECT_EQ(b->getTitleText(), "Restart");
    // In the button's own coordinates, half of 100 x 100, so it doesn't depend on where the button
    // stands.
    EXPECT_EQ(b->getTitleLabel()->getPosition(), Vec2(50.f, 50.f));
    // The colour is set without alpha and comes back fully opaque.
    EXPECT_EQ(b->getTitleLabel()->getTextColor(), (Color4B{53, 30, 95, 255}));
    b->setTitleText("7");
    EXPECT_EQ(b->getTitleLabel()->getString(), "7");
    // A font that can't be loaded fails the call before the existing caption is touched.
    EXPECT_FALSE(b->setTitle("x", "fonts/no_such.ttf", 10));
    EXPECT_EQ(b->getTitleText(), "7");  // the old caption stays
    // The caption doesn't take the touch from its button.
    runner.tap(Vec2(200.f, 200.f));
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(WidgetsTest, ImagesAndLabelsClickOnlyWithTouchOn)
{
    RefPtr<ImageView> image = ImageView::create("GUI/PlayGame/btn_pause.png");  // 78 x 78
    RefPtr<TextLabel> label = TextLabel::create("Joystick follows finger", FONT, 32);
    ASSERT_TRUE(image && label);
    image->setPosition(100.f, 100.f);
    label->setPosition(600.f, 100.f);
    // The casts give both pointers one type, which the list in braces needs.
    for (Widget* w : {static_cast<Widget*>(image.get()), static_cast<Widget*>(label.get())}) {
        w->setClickListener([this](Widget* sender) { clicked.push_back(sender); });
        window->addChild(w);
    }
    listenBelow();
    // Both have click listeners already, yet with touch off the taps go through to the node below.
    runner.tap(Vec2(100.f, 100.f));
    runner.tap(Vec2(600.f, 100.f));
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(belowTouches, 2);

    image->setTouchEnabled(true);
    label->setTouchEnabled(true);
    // The 78 x 78 picture centred at (100, 100) covers 61 to 139, so this is near its lower right
    // corner.
    runner.tap(Vec2(130.f, 70.f));
    runner.tap(Vec2(600.f, 100.f));
    EXPECT_EQ(clicked, (std::vector<Widget*>{image.get(), label.get()}));

    // The label's size follows its text, and with it where it takes touches.
    const float wide = label->getContentSize().width;
    label->setString("Joy");
    // The next steps rely on the new text being less than half as wide as the old one.
    EXPECT_LT(label->getContentSize().width, wide * 0.5f);
    // The drawn text must stay in the middle of the resized label, or the picture and the touch
    // area would drift apart.
    EXPECT_EQ(label->getVirtualRenderer()->getPosition(),
              Vec2(label->getContentSize().width * 0.5f, label->getContentSize().height * 0.5f));
    clicked.clear();
    // 0.4 of the old width from the centre was inside the old half-width of 0.5, but is outside
    // the new one, which is below 0.25.
    runner.tap(Vec2(600.f + wide * 0.4f, 100.f));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(WidgetsTest, TouchesFollowTheWindowsTouchArea)
{
    RefPtr<Button> b = button();
    listenBelow();
    // Covers x from 0 to 180, so it cuts the button, 150 to 250, into a part that takes touches
    // and a part that doesn't.
    window->setTouchArea(Rect(0.f, 0.f, 180.f, 640.f));
    runner.tap(Vec2(190.f, 200.f));  // on the button, outside the area
    runner.tap(Vec2(170.f, 200.f));
    EXPECT_EQ(clicked.size(), 1u);
    // The tap at 190 hit the button but not the area, and went on to the node below.
    EXPECT_EQ(belowTouches, 1);
    // A touch that began inside the area may end anywhere on the button.
    runner.touch(TouchPhase::Began, Vec2(170.f, 200.f));
    runner.touch(TouchPhase::Ended, Vec2(240.f, 200.f));
    // The area decides where a touch may begin; after that the button's own bounds count, and 240
    // is within them.
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(WidgetsTest, AProgressBarShowsItsPercentFromOneEnd)
{
    RefPtr<ProgressBar> bar = ProgressBar::create("GUI/PlayGame/progressbar_fuel.png", 250);  // 124 x 24
    ASSERT_TRUE(bar);
    // Created with 250, which is cut to 100.
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(bar->getContentSize(), Size(124.f, 24.f));
    // Both the piece of texture and its place in the bar are given, since a bar that squeezed or
    // shifted the whole picture could pass one check and fail the other.
    struct Case {
        ProgressBar::Direction direction;
        int percent;
        int expected;
        Rect rect;           // of the texture shown
        float left, right;   // of the shown part, in the bar
    };
    using D = ProgressBar::Direction;
    // At 50 percent LEFT shows 124 x 0.5 = 62 points from x = 0. At 25 percent RIGHT shows 31
    // points, starting at 124 - 31 = 93, so the shown part stays at the right end.
    const Case cases[] = {
        {D::LEFT, 50, 50, Rect(0.f, 0.f, 62.f, 24.f), 0.f, 62.f},
        {D::LEFT, 0, 0, Rect(0.f, 0.f, 0.f, 24.f), 0.f, 0.f},
        {D::LEFT, -5, 0, Rect(0.f, 0.f, 0.f, 24.f), 0.f, 0.f},
        {D::RIGHT, 25, 25, Rect(93.f, 0.f, 31.f, 24.f), 93.f, 124.f},
        {D::RIGHT, 100, 100, Rect(0.f, 0.f, 124.f, 24.f), 0.f, 124.f},
    };
    for (const Case& c : cases) {
        // The rows share one bar, so each change of direction or percent has to replace what the
        // row before left.
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getPercent(), c.expected);
        Sprite* shown = bar->getVirtualRenderer();
        const Rect& r = shown->getSpriteFrame()->getRect();
        EXPECT_EQ(r.origin, c.rect.origin) << c.percent;
        EXPECT_EQ(r.size, c.rect.size) << c.percent;
        const Rect box = shown->getBoundingBox();
        EXPECT_FLOAT_EQ(box.getMinX(), c.left) << c.percent;
        EXPECT_FLOAT_EQ(box.getMaxX(), c.right) << c.percent;
    }
}

class JoystickTest : public WidgetsTest {
protected:
    void SetUp() override
    {
        // Comes first: the lines below need the asset paths and the window it sets up.
        WidgetsTest::SetUp();
        stick = AnalogJoystick::create("GUI/Control/control_baseboard.png", "GUI/Control/control_joystick.png");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // stick without checking it.
        ASSERT_TRUE(stick);
        // This is the area where a touch may begin; the picture itself moves within it.
        stick->setContentSize(Size(906.f, 490.f));
        stick->setHomePosition(Vec2(125.f, 100.f));
        stick->setRadius(60.f);
        stick->setHeldOpacity(160);
        stick->setIdleOpacity(0);
        // Starts hidden, so the tests see it appear on a touch.
        stick->setOpacity(0);
        // Offsets are divided by this before they are reported: a knob 30 points to the right
        // reports 3.
        stick->setReportScale(10.f);
        // Captures the fixture and appends to reports, which tests clear before a stretch they
        // want to count.
        stick->setControlListener([this](AnalogJoystick* sender, float x, float y) {
            EXPECT_EQ(sender, stick.get());
            reports.push_back(Vec2(x, y));
        });
        window->addChild(stick.get());
    }

    RefPtr<AnalogJoystick> stick;
    std::vector<Vec2> reports;
};

TEST_F(JoystickTest, ShowsUnderTheFingerAndReportsEveryFrameWhileHeld)
{
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    EXPECT_EQ(stick->getOpacity(), 160);
    // The centre has moved from the home position to where the finger came down.
    EXPECT_EQ(stick->getCentre(), Vec2(300.f, 200.f));
    EXPECT_EQ(stick->getBaseBoard()->getPosition(), Vec2(300.f, 200.f));
    // Two frames with the finger at the centre give two reports of zero.
    runner.step(2);
    runner.touch(TouchPhase::Moved, Vec2(330.f, 160.f));
    runner.step();
    // One report per frame, not per touch event. The move to (330, 160) is (30, -40) from the
    // centre, 50 long and so within the radius of 60, and is reported as (3, -4).
    EXPECT_EQ(reports, (std::vector<Vec2>{Vec2(0.f, 0.f), Vec2(0.f, 0.f), Vec2(3.f, -4.f)}));

    // Beyond the radius the knob stays on the rim, the base board in place.
    runner.touch(TouchPhase::Moved, Vec2(300.f, 500.f));
    // The finger is 300 points above the centre, so the knob stops at 200 + 60 = 260.
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(300.f, 260.f));
    EXPECT_EQ(stick->getBaseBoard()->getPosition(), Vec2(300.f, 200.f));

    // Release: hidden at home at once; the report stops when the knob's
    // return has run, sending nothing but zero offsets until then.
    runner.touch(TouchPhase::Ended, Vec2(300.f, 500.f));
    EXPECT_EQ(stick->getOpacity(), 0);
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(125.f, 100.f));
    EXPECT_EQ(stick->getCentre(), Vec2(125.f, 100.f));
    // The knob already reads as being at home, but the return counts as running until frames have
    // passed.
    EXPECT_TRUE(stick->isReturning());
    reports.clear();
    runner.step(5);
    EXPECT_FALSE(stick->isReporting());
    EXPECT_FALSE(stick->isReturning());
    // After the release at most two of the five frames may still report.
    ASSERT_LE(reports.size(), 2u);
    for (const Vec2& r : reports) EXPECT_EQ(r, Vec2(0.f, 0.f));
}

TEST_F(JoystickTest, FollowFingerDragsTheBaseBoardAlong)
{
    stick->setFollowFinger(true);
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    runner.touch(TouchPhase::Moved, Vec2(400.f, 200.f));
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(400.f, 200.f));
    // The finger is 100 points from the centre and the radius is 60, so the centre moves the
    // remaining 40, from 300 to 340, and the knob stays under the finger.
    EXPECT_EQ(stick->getCentre(), Vec2(340.f, 200.f));
    EXPECT_EQ(stick->getBaseBoard()->getPosition(), Vec2(340.f, 200.f));
}

TEST_F(JoystickTest, DisabledItTakesNoTouchAndDisablingLetsGo)
{
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    stick->setEnabled(false);
    // Disabling ends the hold at once, without waiting for the finger to lift or a frame to run.
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->getOpacity(), 0);
    runner.touch(TouchPhase::Moved, Vec2(330.f, 200.f));  // the rest of that touch moves nothing
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(125.f, 100.f));
    runner.touch(TouchPhase::Ended, Vec2(330.f, 200.f));
    // Lets the return run out, so that reports cleared on the next line stay empty unless the new
    // touch causes some.
    runner.step(3);
    reports.clear();
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    runner.step(3);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_TRUE(reports.empty());
    // A touch outside its rectangle passes it by.
    stick->setEnabled(true);
    // Ends the touch that began while the stick was disabled, so the next Began starts a new one.
    runner.touch(TouchPhase::Ended, Vec2(300.f, 200.f));
    // Beyond the 906 x 490 set in SetUp in both directions.
    runner.touch(TouchPhase::Began, Vec2(1000.f, 600.f));
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(WidgetsTest, ACheckBoxTogglesOnClickAndTellsItsListener)
{
    RefPtr<CheckBox> box =
        CheckBox::create("GUI/StartGame/SettingGame/img_check_box.png", "GUI/StartGame/SettingGame/img_check.png");
    ASSERT_TRUE(box);
    box->setPosition(100.f, 100.f);
    window->addChild(box.get());
    std::vector<bool> heard;
    box->setCheckListener([&](CheckBox*, bool selected) { heard.push_back(selected); });
    runner.tap(Vec2(100.f, 100.f));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getCheckRenderer()->isVisible());
    runner.tap(Vec2(100.f, 100.f));
    box->setSelected(true);
    box->setSelected(true);  // no change, nothing heard
    box->setEnabled(false);
    runner.tap(Vec2(100.f, 100.f));
    // The two taps give true and false, and the first setSelected(true) gives the last true: a
    // change made by code is heard too. The tap on the disabled box adds nothing.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetsTest, ASliderFollowsTheFingerAlongItsBar)
{
    // The bar is 344 points long: centred at (400, 300), from x = 228 to 572.
    RefPtr<Slider> slider =
        Slider::create("GUI/StartGame/SettingGame/slide_bar.png", "GUI/StartGame/SettingGame/slide_btn.png");
    ASSERT_TRUE(slider);
    slider->setPosition(400.f, 300.f);
    window->addChild(slider.get());
    std::vector<int> heard;
    slider->setValueListener([&](Slider* s, int value) {
        heard.push_back(value);
        // This must not call the listener again: 16 is missing from the list expected below.
        if (value <= 15) s->setValue(16);  // a listener may move the knob
    });
    slider->setValue(250);
    EXPECT_EQ(slider->getValue(), 100);
    // Unlike the check box, a slider doesn't tell its listener about values set by code.
    EXPECT_TRUE(heard.empty());
    // The value was cut to 100, which puts the knob at the right end of the 344-point bar.
    EXPECT_EQ(slider->getKnob()->getPosition(), Vec2(344.f, 16.f));

    // The value is the share of the bar left of the finger: (427.52 - 228) / 344 = 0.58, so 58.
    runner.touch(TouchPhase::Began, Vec2(228.f + 344.f * 0.58f, 300.f));
    runner.touch(TouchPhase::Moved, Vec2(228.f + 344.f * 0.58f, 400.f));  // off the bar: still follows
    runner.touch(TouchPhase::Moved, Vec2(100.f, 300.f));                  // past the left end
    runner.touch(TouchPhase::Ended, Vec2(100.f, 300.f));
    // The move off the bar kept the same x, so 58 is heard once. Past the left end the value stops
    // at 0.
    EXPECT_EQ(heard, (std::vector<int>{58, 0}));
    // The Ended at the same place doesn't set the value to 0 again, so what the listener chose
    // stays.
    EXPECT_EQ(slider->getValue(), 16);
    // The knob stands out of the bar; a touch on it counts.
    EXPECT_TRUE(slider->hitTest(Vec2(228.f + 344.f * 0.16f, 300.f + 26.f)));
    // The same height above the bar, but away from the knob, which stands at 16 percent, x = 283.
    // Here the touch misses.
    EXPECT_FALSE(slider->hitTest(Vec2(500.f, 300.f + 26.f)));
}

class ScrollViewTest : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        // A 300-high view at (100, 100) over 1000 points of content.
        view = ScrollView::create(Size(400.f, 300.f));
        view->setPosition(100.f, 100.f);
        // With 1000 points of content in a view of 300 the offset runs from 300 - 1000 = -700, the
        // top, to 0, the bottom.
        view->setInnerContainerSize(Size(400.f, 1000.f));
        window->addChild(view.get());
        inner = Button::create(NORMAL);
        inner->setPosition(200.f, 900.f);  // near the container's top: on screen at the start
        inner->setClickListener([this](Widget* w) { clicked.push_back(w); });
        // Content goes into the inner container, which moves with the offset; a child of the
        // window would stay in place.
        view->getInnerContainer()->addChild(inner.get());
    }

    // Drags a finger in equal moves with a frame after each, so time passes between them and the
    // view can work out a speed. x = 300 is inside the view, which spans 100 to 500.
    void drag(float fromY, float toY, int steps)
    {
        runner.touch(TouchPhase::Began, Vec2(300.f, fromY));
        for (int i = 1; i <= steps; ++i) {
            // drag(150, 350, 4) moves to 200, 250, 300 and 350, so the last move is exactly at
            // toY.
            runner.touch(TouchPhase::Moved, Vec2(300.f, fromY + (toY - fromY) * float(i) / float(steps)));
            runner.step();
        }
        // No frame runs after the release, so a test can read the offset before the glide changes
        // it.
        runner.touch(TouchPhase::Ended, Vec2(300.f, toY));
    }

    RefPtr<ScrollView> view;
    RefPtr<Button> inner;
};

TEST_F(ScrollViewTest, DragsClampAtTheEndsAndGlideOn)
{
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -700.f));  // the top is shown first
    drag(150.f, 350.f, 4);                                    // upwards: towards the bottom
    const float afterDrag = view->getContentOffset().y;
    // The content follows the finger one to one: -700 + 200 = -500.
    EXPECT_FLOAT_EQ(afterDrag, -500.f);
    EXPECT_GT(view->getGlideSpeed(), 0.f);
    runner.step(10);
    const float gliding = view->getContentOffset().y;
    EXPECT_GT(gliding, afterDrag);
    runner.step(600);
    // Exactly 0, not just small: the glide has to end, or the offset would keep creeping.
    EXPECT_EQ(view->getGlideSpeed(), 0.f);
    const float rest = view->getContentOffset().y;
    EXPECT_LE(rest, 0.f);
    runner.step(10);
    EXPECT_EQ(view->getContentOffset().y, rest);

    // Far past the end: it stops at the end.
    drag(110.f, 390.f, 2);
    drag(110.f, 390.f, 2);
    drag(110.f, 390.f, 2);
    runner.step(300);
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));
    view->setContentOffset(Vec2(0.f, -5000.f));
    // Setting the offset directly is held to the same limits as dragging.
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, -700.f));

    // A touch stops a glide.
    drag(150.f, 350.f, 4);
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    runner.step();
    EXPECT_EQ(view->getGlideSpeed(), 0.f);
    runner.touch(TouchPhase::Ended, Vec2(300.f, 200.f));
}

TEST_F(ScrollViewTest, WidgetsInsideClickButADragScrolls)
{
    // The inner button's centre is at y = 100 + 900 - 700 = 300 on screen.
    runner.tap(Vec2(300.f, 300.f));
    EXPECT_EQ(clicked.size(), 1u);
    // A small wobble is still a click; a longer move is the view's.
    runner.touch(TouchPhase::Began, Vec2(300.f, 300.f));
    runner.touch(TouchPhase::Moved, Vec2(303.f, 305.f));
    runner.touch(TouchPhase::Ended, Vec2(303.f, 305.f));
    EXPECT_EQ(clicked.size(), 2u);
    runner.touch(TouchPhase::Began, Vec2(300.f, 300.f));
    runner.touch(TouchPhase::Moved, Vec2(300.f, 330.f));
    // Once the move is long enough to be a scroll, the view takes the touch from the button, which
    // lets go without a click.
    EXPECT_FALSE(inner->isPressed());
    runner.touch(TouchPhase::Ended, Vec2(300.f, 330.f));
    EXPECT_EQ(clicked.size(), 2u);
    // -700 + 30 = -670. The wobble before it was a click and left the offset alone.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -670.f);  // the whole move counts, threshold included

    // Scrolled so the button sticks out over the view's top: only its part
    // inside the view takes touches.
    view->setContentOffset(Vec2(0.f, -560.f));  // from y = 390 to 490, the view's top at 400
    runner.tap(Vec2(300.f, 420.f));
    runner.tap(Vec2(300.f, 395.f));
    // One of the two taps counted. 420 is on the button but above the view's top at 400; 395 is on
    // both.
    EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(ScrollViewTest, DrawsOnlyInsideItsRectangle)
{
    RefPtr<Button> far = Button::create(NORMAL);
    far->setPosition(200.f, 100.f);  // 700 points below the view's bottom
    view->getInnerContainer()->addChild(far.get());
    RefPtr<Button> outside = Button::create(NORMAL);
    outside->setPosition(900.f, 500.f);
    window->addChild(outside.get());
    // Visits the scene directly, without a frame, to look at the draw commands themselves.
    RenderQueue queue;
    scene->visit(queue, AffineTransform::identity(), 0);
    // The far button gives no command at all: what lies wholly outside the clip is left out, not
    // just clipped.
    ASSERT_EQ(queue.quads().size(), 2u);  // the inner button and the one outside the view
    const QuadCommand& clipped = queue.quads()[0];
    // clip is an index into clipRects, with 0 standing for no clipping, as the last check shows.
    ASSERT_NE(clipped.clip, 0u);
    const Rect& r = queue.clipRects()[clipped.clip];
    EXPECT_EQ(r.origin, Vec2(100.f, 100.f));
    EXPECT_EQ(r.size, Size(400.f, 300.f));
    EXPECT_EQ(queue.quads()[1].clip, 0u);
}

TEST_F(ScrollViewTest, ScrollsToAnOffsetOverTime)
{
    view->scrollTo(Vec2(0.f, -100.f), 0.5f, 0.5f);
    // 30 frames make up the half second, so a frame counts as 1/60 s.
    runner.step(30);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -100.f);
    view->scrollTo(Vec2(0.f, 400.f), 0.f);  // clamped, at once
    // A duration of 0 takes effect within the call, with no frame needed. 400 is cut to 0, the end
    // of the range.
    EXPECT_EQ(view->getContentOffset().y, 0.f);
    // Half-way through an ease-in of rate 0.5 it has come sqrt(1/2) of the way.
    view->scrollTo(Vec2(0.f, -700.f), 1.f, 0.5f);
    runner.step(30);
    // 30 of 60 frames is 0.5, and 0.5 to the power 0.5 is about 0.707, so the offset is near -495.
    EXPECT_NEAR(view->getContentOffset().y, -700.f * std::sqrt(0.5f), 1.f);
}

class FocusTest : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        window->setFocusNavigation(true);
        window->setBackListener([this] { ++backs; });
        // Three buttons in an L: left (200, 200), right (500, 220), top (200, 450).
        for (auto [x, y] : {std::pair{200.f, 200.f}, {500.f, 220.f}, {200.f, 450.f}}) {
            // The helper places the button at (200, 200) and adds it to the window; the next line
            // moves it to its own place.
            RefPtr<Button> b = button();
            b->setPosition(x, y);
            // Index order is also draw order, so buttons[0] is the first widget, where the focus
            // appears.
            buttons.push_back(b);
        }
    }
    // A key press and release with no frame between. Focus and clicks change while the event is
    // dispatched, so tests can check straight after.
    void press(KeyCode key)
    {
        events->dispatchKey(key, true);
        events->dispatchKey(key, false);
    }

    std::vector<RefPtr<Button>> buttons;
    int backs = 0;
};

TEST_F(FocusTest, ArrowsMoveAVisibleFocusAndEnterClicks)
{
    EXPECT_EQ(window->getFocusedWidget(), nullptr);
    press(KeyCode::Enter);  // nothing focused: nothing clicked
    EXPECT_TRUE(clicked.empty());
    struct Step {
        KeyCode key;
        int focused;  // index into buttons
    };
    // The nearest widget is the one with the smallest distance along plus twice the distance
    // aside. Right from (200, 200), the button at (500, 220) is 300 along and 20 aside, 340. Up
    // from there, the top one is 230 along and 300 aside, 830, and the only one above. Down from
    // the top one, the left button costs 250 and the right one 830.
    const Step steps[] = {
        {KeyCode::Down, 0},   // the first press shows the focus on the first widget
        {KeyCode::Right, 1},
        {KeyCode::Right, 1},  // nothing further right: stays
        {KeyCode::Up, 2},     // up from the right one: the top one is nearer than nothing
        {KeyCode::Down, 0},
        {KeyCode::Up, 2},
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(window->getFocusedWidget(), buttons[size_t(s.focused)].get()) << int(s.key);
    }
    runner.step();
    press(KeyCode::Enter);
    press(KeyCode::Space);
    // Enter and Space each click the focused widget once.
    EXPECT_EQ(clicked, (std::vector<Widget*>{buttons[2].get(), buttons[2].get()}));

    // Disabled widgets are passed over and lose the focus.
    buttons[0]->setEnabled(false);
    press(KeyCode::Down);
    // With the left button disabled, the right one is taken though it is much farther aside.
    EXPECT_EQ(window->getFocusedWidget(), buttons[1].get());
    buttons[1]->setEnabled(false);
    // The focused widget was just disabled; the window lets go of the focus when a frame runs.
    runner.step();
    EXPECT_EQ(window->getFocusedWidget(), nullptr);

    press(KeyCode::Escape);
    // Back works without a focused widget.
    EXPECT_EQ(backs, 1);
}

// Small layouts that each decide one rule of "the nearest widget that way"
// (its along and sideways distances between centres), from the first widget.
TEST_F(FocusTest, EachRuleOfTheNearestWidgetThatWay)
{
    // Takes out the three buttons of the fixture, which would otherwise be candidates in each
    // layout.
    for (const RefPtr<Button>& b : buttons) b->removeFromParent();
    struct Layout {
        const char* rule;
        std::vector<Vec2> centres;  // the first has the focus
        KeyCode key;
        int focused;  // after the key
    };
    // In the tie rows both candidates cost the same, such as 200 + 2 x 100 = 400 each. The pair
    // appears in both orders, so the place on screen can't be what decides.
    const Layout layouts[] = {
        {"exactly sideways is not that way", {{200.f, 200.f}, {200.f, 450.f}}, KeyCode::Right, 0},
        {"exactly sideways is not that way", {{200.f, 200.f}, {500.f, 200.f}}, KeyCode::Down, 0},
        {"a point that way is", {{200.f, 200.f}, {201.f, 450.f}}, KeyCode::Right, 1},
        {"behind is not that way", {{200.f, 200.f}, {100.f, 200.f}}, KeyCode::Right, 0},
        // 100 along and 60 aside (220) against 190 straight on; counted once, aside would win.
        {"sideways counts double, not once", {{200.f, 200.f}, {300.f, 260.f}, {390.f, 200.f}}, KeyCode::Right, 2},
        // 100 along and 40 aside (180) against 200 straight on; counted three times, straight on would win.
        {"sideways counts double, not three times", {{200.f, 200.f}, {300.f, 240.f}, {400.f, 200.f}}, KeyCode::Right, 1},
        {"a tie goes to the first in draw order", {{200.f, 200.f}, {400.f, 300.f}, {400.f, 100.f}}, KeyCode::Right, 1},
        {"a tie goes to the first in draw order", {{200.f, 200.f}, {400.f, 100.f}, {400.f, 300.f}}, KeyCode::Right, 1},
        {"a tie goes to the first in draw order", {{200.f, 200.f}, {100.f, 400.f}, {300.f, 400.f}}, KeyCode::Up, 1},
    };
    for (const Layout& layout : layouts) {
        std::vector<RefPtr<Button>> placed;
        for (const Vec2& centre : layout.centres) {
            // Added in the order of the layout, which makes that the draw order.
            placed.push_back(button());
            placed.back()->setPosition(centre);
        }
        // Set directly, because the first arrow press without a focus would only show it and not
        // move it.
        window->setFocusedWidget(placed.front().get());
        press(layout.key);
        EXPECT_EQ(window->getFocusedWidget(), placed[size_t(layout.focused)].get()) << layout.rule;
        // Clears the window for the next layout.
        for (const RefPtr<Button>& b : placed) b->removeFromParent();
    }
}

TEST_F(FocusTest, TheFrameFollowsTheFocusAndATouchHidesIt)
{
    press(KeyCode::Right);
    // The frame is put round the focused widget when a frame of the loop runs.
    runner.step();
    // The window offers no access to the focus frame here, so it is found as the one child that
    // isn't a widget.
    std::vector<Node*> frames;
    for (auto& child : window->getChildren())
        if (!dynamic_cast<Widget*>(child.get())) frames.push_back(child.get());
    ASSERT_EQ(frames.size(), 1u);
    Node* frame = frames[0];
    EXPECT_TRUE(frame->isVisible());
    // Its bottom line runs under the focused button (150..250, 150..250).
    const Node* bottom = frame->getChildren()[0].get();
    // The lines lie outside the button: the bottom one starts one line width left of and below its
    // corner, and is the button's 100 points plus a line width at either end.
    EXPECT_EQ(bottom->getPosition(), Vec2(150.f - WidgetWindow::FOCUS_LINE, 150.f - WidgetWindow::FOCUS_LINE));
    EXPECT_EQ(bottom->getContentSize().width, 100.f + 2.f * WidgetWindow::FOCUS_LINE);
    // An empty spot: a touch that hits no widget hides the focus as well, and without waiting for
    // a frame.
    runner.tap(Vec2(900.f, 600.f));
    EXPECT_EQ(window->getFocusedWidget(), nullptr);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FocusTest, TheControllerNavigatesTooAndTheTopmostWindowTakesTheKeys)
{
    // Presses and releases a button of controller 0, the counterpart of press().
    auto pad = [&](ControllerButton b) {
        events->dispatchControllerButton(0, b, true);
        events->dispatchControllerButton(0, b, false);
    };
    // Like the first arrow key, this just shows the focus on buttons[0]; the lean that follows
    // moves it to buttons[1].
    pad(ControllerButton::DpadRight);
    events->dispatchControllerAxis(0, ControllerAxis::LeftX, 0.9f);  // a lean is one press
    events->dispatchControllerAxis(0, ControllerAxis::LeftX, 1.0f);
    EXPECT_EQ(window->getFocusedWidget(), buttons[1].get());
    // Back to the middle, which ends the lean before the other axis is used.
    events->dispatchControllerAxis(0, ControllerAxis::LeftX, 0.f);
    // A positive LeftY is up, from the right button to the top one.
    events->dispatchControllerAxis(0, ControllerAxis::LeftY, 0.8f);
    EXPECT_EQ(window->getFocusedWidget(), buttons[2].get());
    pad(ControllerButton::A);
    pad(ControllerButton::B);
    EXPECT_EQ(clicked, (std::vector<Widget*>{buttons[2].get()}));
    // A clicks the focused widget and B goes back, as Enter and Escape do.
    EXPECT_EQ(backs, 1);

    // A second window on top with navigation on takes the keys; the one
    // below and listeners further down hear nothing.
    std::vector<KeyCode> heardBelow;
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode k, Event*) { heardBelow.push_back(k); };
    RefPtr<Node> under = Node::create();
    scene->addChild(under.get(), -1);
    // Behind both windows, so it hears just the keys that they pass on.
    events->addEventListenerWithSceneGraphPriority(keys.get(), under.get());
    RefPtr<WidgetWindow> popup = WidgetWindow::create();
    // Order 10 puts it in front of the first window, so it is asked first.
    scene->addChild(popup.get(), 10);
    popup->setFocusNavigation(true);
    RefPtr<Button> ok = Button::create(NORMAL);
    ok->setPosition(800.f, 300.f);
    ok->setClickListener([&](Widget* w) { clicked.push_back(w); });
    popup->addChild(ok.get());
    press(KeyCode::Left);
    press(KeyCode::Enter);
    press(KeyCode::Escape);  // the popup has no back listener: passed on
    EXPECT_EQ(popup->getFocusedWidget(), ok.get());
    EXPECT_EQ(window->getFocusedWidget(), buttons[2].get());
    EXPECT_EQ(clicked.back(), ok.get());
    // Escape passed the popup and reached the first window, whose back listener made this the
    // second back. That used the key up, so the listener below heard nothing.
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(heardBelow, (std::vector<KeyCode>{}));
    // Keys the windows don't use go on down.
    press(KeyCode::W);
    EXPECT_EQ(heardBelow, (std::vector<KeyCode>{KeyCode::W}));
}

TEST_F(FocusTest, ASliderTakesLeftAndRightAndAScrolledWidgetComesIntoView)
{
    RefPtr<Slider> slider =
        Slider::create("GUI/StartGame/SettingGame/slide_bar.png", "GUI/StartGame/SettingGame/slide_btn.png");
    slider->setPosition(200.f, 100.f);
    // Set before the listener is added, as the starting point for the steps below.
    slider->setValue(50);
    window->addChild(slider.get());
    std::vector<int> heard;
    slider->setValueListener([&](Slider*, int v) { heard.push_back(v); });
    window->setFocusedWidget(slider.get());
    press(KeyCode::Right);
    press(KeyCode::Left);
    press(KeyCode::Left);
    // A focused slider keeps Left and Right for itself and moves by 5 each time, telling its
    // listener. Up and Down still move the focus.
    EXPECT_EQ(heard, (std::vector<int>{55, 50, 45}));
    press(KeyCode::Up);
    EXPECT_EQ(window->getFocusedWidget(), buttons[0].get());

    RefPtr<ScrollView> view = ScrollView::create(Size(300.f, 200.f));
    view->setPosition(700.f, 0.f);
    view->setInnerContainerSize(Size(300.f, 1000.f));
    window->addChild(view.get());
    RefPtr<Button> low = Button::create(NORMAL);
    // The view starts at 200 - 1000 = -800, where this button would be from -790 to -690 on
    // screen.
    low->setPosition(150.f, 60.f);  // 10 to 110 in the container: below the view at the start
    low->setClickListener([](Widget*) {});
    view->getInnerContainer()->addChild(low.get());
    window->setFocusedWidget(low.get());
    // At -10 the button's lower edge, 10 in the container, meets the view's lower edge. The scroll
    // happens within setFocusedWidget, with no frame run.
    EXPECT_EQ(view->getContentOffset().y, -10.f);  // scrolled just enough to show it
}

} // namespace
