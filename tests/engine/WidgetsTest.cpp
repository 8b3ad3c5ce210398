#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/AnalogJoystick.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/WidgetWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

const char* const NORMAL = "GUI/PlayGame/btn_bomb_normal.png";      // 100 x 100
const char* const DISABLED = "GUI/PlayGame/btn_bomb_disable.png";
const char* const SELECTED = "GUI/PlayGame/btn_mine_normal.png";
const char* const FONT = "fonts/GROBOLD.ttf";

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
        FileUtils::getInstance()->setSearchPaths({"res"});
        scene = Scene::create();
        window = WidgetWindow::create();
        scene->addChild(window.get());
        director->runWithScene(scene.get());
        runner.step();
    }

    // A listener under the window that notes the touches reaching it.
    void listenBelow()
    {
        below = Node::create();
        scene->addChild(below.get(), -1);
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            ++belowTouches;
            return true;
        };
        events->addEventListenerWithSceneGraphPriority(l.get(), below.get());
    }

    // A button centred at (200, 200): x and y from 150 to 250.
    RefPtr<Button> button()
    {
        RefPtr<Button> b = Button::create(NORMAL, SELECTED, DISABLED);
        b->setPosition(200.f, 200.f);
        b->setClickListener([this](Widget* sender) { clicked.push_back(sender); });
        window->addChild(b.get());
        return b;
    }

    Texture2D* texture(const char* file) { return TextureCache::getInstance()->addImage(file); }

    HeadlessRunner runner;
    Director* director = Director::getInstance();
    EventDispatcher* events = director->getEventDispatcher();
    RefPtr<Scene> scene;
    RefPtr<WidgetWindow> window;
    RefPtr<Node> below;
    int belowTouches = 0;
    std::vector<Widget*> clicked;
};

TEST_F(WidgetsTest, AClickBeginsAndEndsInsideAnEnabledButton)
{
    struct Case {
        const char* what;
        std::vector<std::pair<TouchPhase, Vec2>> touch;
        bool disabled;
        int clicks;
        int reachedBelow;
    };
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
    RefPtr<Button> b = button();
    listenBelow();
    for (const Case& c : cases) {
        clicked.clear();
        belowTouches = 0;
        b->setEnabled(!c.disabled);
        for (const auto& [phase, at] : c.touch) runner.touch(phase, at);
        EXPECT_EQ(int(clicked.size()), c.clicks) << c.what;
        EXPECT_EQ(belowTouches, c.reachedBelow) << c.what;
        EXPECT_FALSE(b->isPressed()) << c.what;
        if (!clicked.empty()) {
            EXPECT_EQ(clicked[0], b.get()) << c.what;
        }
    }
}

TEST_F(WidgetsTest, AButtonShowsThePictureOfItsState)
{
    RefPtr<Button> b = button();
    auto shown = [&] { return b->getVirtualRenderer()->getTexture(); };
    EXPECT_EQ(shown(), texture(NORMAL));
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
    EXPECT_TRUE(clicked.empty());
    b->setEnabled(true);
    EXPECT_EQ(shown(), texture(NORMAL));

    // With only a normal picture, every state shows it.
    RefPtr<Button> plain = Button::create(NORMAL);
    plain->setEnabled(false);
    EXPECT_EQ(plain->getVirtualRenderer()->getTexture(), texture(NORMAL));
    EXPECT_EQ(Button::create("GUI/no_such.png"), nullptr);
    EXPECT_EQ(Button::create(NORMAL, "GUI/no_such.png"), nullptr);
}

TEST_F(WidgetsTest, AButtonCaptionSitsAtItsCentre)
{
    RefPtr<Button> b = button();
    EXPECT_EQ(b->getTitleLabel(), nullptr);
    EXPECT_EQ(b->getTitleText(), "");
    ASSERT_TRUE(b->setTitle("Restart", FONT, 36));
    b->setTitleColor(Color3B{53, 30, 95});
    EXPECT_EQ(b->getTitleText(), "Restart");
    EXPECT_EQ(b->getTitleLabel()->getPosition(), Vec2(50.f, 50.f));
    EXPECT_EQ(b->getTitleLabel()->getTextColor(), (Color4B{53, 30, 95, 255}));
    b->setTitleText("7");
    EXPECT_EQ(b->getTitleLabel()->getString(), "7");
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
    for (Widget* w : {static_cast<Widget*>(image.get()), static_cast<Widget*>(label.get())}) {
        w->setClickListener([this](Widget* sender) { clicked.push_back(sender); });
        window->addChild(w);
    }
    listenBelow();
    runner.tap(Vec2(100.f, 100.f));
    runner.tap(Vec2(600.f, 100.f));
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(belowTouches, 2);

    image->setTouchEnabled(true);
    label->setTouchEnabled(true);
    runner.tap(Vec2(130.f, 70.f));
    runner.tap(Vec2(600.f, 100.f));
    EXPECT_EQ(clicked, (std::vector<Widget*>{image.get(), label.get()}));

    // The label's size follows its text, and with it where it takes touches.
    const float wide = label->getContentSize().width;
    label->setString("Joy");
    EXPECT_LT(label->getContentSize().width, wide * 0.5f);
    EXPECT_EQ(label->getVirtualRenderer()->getPosition(),
              Vec2(label->getContentSize().width * 0.5f, label->getContentSize().height * 0.5f));
    clicked.clear();
    runner.tap(Vec2(600.f + wide * 0.4f, 100.f));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(WidgetsTest, TouchesFollowTheWindowsTouchArea)
{
    RefPtr<Button> b = button();
    listenBelow();
    window->setTouchArea(Rect(0.f, 0.f, 180.f, 640.f));
    runner.tap(Vec2(190.f, 200.f));  // on the button, outside the area
    runner.tap(Vec2(170.f, 200.f));
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(belowTouches, 1);
    // A touch that began inside the area may end anywhere on the button.
    runner.touch(TouchPhase::Began, Vec2(170.f, 200.f));
    runner.touch(TouchPhase::Ended, Vec2(240.f, 200.f));
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(WidgetsTest, AProgressBarShowsItsPercentFromOneEnd)
{
    RefPtr<ProgressBar> bar = ProgressBar::create("GUI/PlayGame/progressbar_fuel.png", 250);  // 124 x 24
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(bar->getContentSize(), Size(124.f, 24.f));
    struct Case {
        ProgressBar::Direction direction;
        int percent;
        int expected;
        Rect rect;           // of the texture shown
        float left, right;   // of the shown part, in the bar
    };
    using D = ProgressBar::Direction;
    const Case cases[] = {
        {D::LEFT, 50, 50, Rect(0.f, 0.f, 62.f, 24.f), 0.f, 62.f},
        {D::LEFT, 0, 0, Rect(0.f, 0.f, 0.f, 24.f), 0.f, 0.f},
        {D::LEFT, -5, 0, Rect(0.f, 0.f, 0.f, 24.f), 0.f, 0.f},
        {D::RIGHT, 25, 25, Rect(93.f, 0.f, 31.f, 24.f), 93.f, 124.f},
        {D::RIGHT, 100, 100, Rect(0.f, 0.f, 124.f, 24.f), 0.f, 124.f},
    };
    for (const Case& c : cases) {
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
        WidgetsTest::SetUp();
        stick = AnalogJoystick::create("GUI/Control/control_baseboard.png", "GUI/Control/control_joystick.png");
        ASSERT_TRUE(stick);
        stick->setContentSize(Size(906.f, 490.f));
        stick->setHomePosition(Vec2(125.f, 100.f));
        stick->setRadius(60.f);
        stick->setHeldOpacity(160);
        stick->setIdleOpacity(0);
        stick->setOpacity(0);
        stick->setReportScale(10.f);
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
    EXPECT_EQ(stick->getCentre(), Vec2(300.f, 200.f));
    EXPECT_EQ(stick->getBaseBoard()->getPosition(), Vec2(300.f, 200.f));
    runner.step(2);
    runner.touch(TouchPhase::Moved, Vec2(330.f, 160.f));
    runner.step();
    EXPECT_EQ(reports, (std::vector<Vec2>{Vec2(0.f, 0.f), Vec2(0.f, 0.f), Vec2(3.f, -4.f)}));

    // Beyond the radius the knob stays on the rim, the base board in place.
    runner.touch(TouchPhase::Moved, Vec2(300.f, 500.f));
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(300.f, 260.f));
    EXPECT_EQ(stick->getBaseBoard()->getPosition(), Vec2(300.f, 200.f));

    // Release: hidden at home at once; the report stops when the knob's
    // return has run, sending nothing but zero offsets until then.
    runner.touch(TouchPhase::Ended, Vec2(300.f, 500.f));
    EXPECT_EQ(stick->getOpacity(), 0);
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(125.f, 100.f));
    EXPECT_EQ(stick->getCentre(), Vec2(125.f, 100.f));
    EXPECT_TRUE(stick->isReturning());
    reports.clear();
    runner.step(5);
    EXPECT_FALSE(stick->isReporting());
    EXPECT_FALSE(stick->isReturning());
    ASSERT_LE(reports.size(), 2u);
    for (const Vec2& r : reports) EXPECT_EQ(r, Vec2(0.f, 0.f));
}

TEST_F(JoystickTest, FollowFingerDragsTheBaseBoardAlong)
{
    stick->setFollowFinger(true);
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    runner.touch(TouchPhase::Moved, Vec2(400.f, 200.f));
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(400.f, 200.f));
    EXPECT_EQ(stick->getCentre(), Vec2(340.f, 200.f));
    EXPECT_EQ(stick->getBaseBoard()->getPosition(), Vec2(340.f, 200.f));
}

TEST_F(JoystickTest, DisabledItTakesNoTouchAndDisablingLetsGo)
{
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    stick->setEnabled(false);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->getOpacity(), 0);
    runner.touch(TouchPhase::Moved, Vec2(330.f, 200.f));  // the rest of that touch moves nothing
    EXPECT_EQ(stick->getKnob()->getPosition(), Vec2(125.f, 100.f));
    runner.touch(TouchPhase::Ended, Vec2(330.f, 200.f));
    runner.step(3);
    reports.clear();
    runner.touch(TouchPhase::Began, Vec2(300.f, 200.f));
    runner.step(3);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_TRUE(reports.empty());
    // A touch outside its rectangle passes it by.
    stick->setEnabled(true);
    runner.touch(TouchPhase::Ended, Vec2(300.f, 200.f));
    runner.touch(TouchPhase::Began, Vec2(1000.f, 600.f));
    EXPECT_FALSE(stick->isHeld());
}

} // namespace
