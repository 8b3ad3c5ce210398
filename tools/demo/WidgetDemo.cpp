/*
 * Builds a scene of two layers: a panel of live widgets and looping motions, and a popup that
 * opens over it. createWidgetDemo loads every listed asset first, because the building code uses
 * the nodes it creates without testing them for null. The layers don't know each other: opening
 * and closing go through TransitionManager by layer id, so the ids set in init and those used in
 * insertLayer must agree. The panel builds its widgets once in init, then starts the held touch
 * and the replay timer when its enter transition runs. Listeners feed clicks, slider values and
 * stick positions back into labels and bars on the same panel.
 */
#include "tools/demo/WidgetDemo.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/AnalogJoystick.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextLabel.h"
#include "src/framework/Animator.h"
#include "src/framework/CPopup.h"
#include "src/framework/CShading.h"
#include "src/framework/CShake.h"
#include "src/framework/TransitionManager.h"
#include "src/objects/LighterSprite.h"

#include <cstdio>
#include <string>

using namespace eng;

namespace {

const char* const FONT = "fonts/GROBOLD.ttf";
constexpr Color3B PURPLE{53, 30, 95};
constexpr int HELD_TOUCH = 99;  // a finger kept on the "held" button
// The caption in motions spells out "2.5 s" on its own, so change both together.
constexpr float REPLAY_SECONDS = 2.5f;

// Every picture the demo shows; checked before anything is built.
const char* const PICTURES[] = {
    "GUI/btn.png",
    "GUI/Control/control_baseboard.png",
    "GUI/Control/control_joystick.png",
    "GUI/PlayGame/btn_bomb_disable.png",
    "GUI/PlayGame/btn_bomb_normal.png",
    "GUI/PlayGame/btn_pause.png",
    "GUI/PlayGame/number_circle.png",
    "GUI/PlayGame/PopupLevelComplete/icon_star_small.png",
    "GUI/PlayGame/PopupPause/bg.png",
    "GUI/PlayGame/progressbar_fuel.png",
    "GUI/StartGame/SelectLand/img_map1.png",
    "GUI/StartGame/SelectLevel/img_pointer.png",
    "GUI/StartGame/SettingGame/img_check.png",
    "GUI/StartGame/SettingGame/img_check_box.png",
    "GUI/StartGame/SettingGame/slide_bar.png",
    "GUI/StartGame/SettingGame/slide_btn.png",
    "GUI/StartGame/ShopItem/btn1.png",
    "GUI/StartGame/ShopItem/btn1_disable.png",
    "GUI/StartGame/ShopItem/btn2.png",
    "Shaders/LighterShader.fsh",
};

// Logs the first asset that can't be read.
bool assetsPresent()
{
    for (const char* file : PICTURES) {
        const bool shader = std::string(file).ends_with(".fsh");
        // A shader is text, so being readable is enough for it; a picture has to load as a
        // texture, which also leaves it in the cache for the widgets.
        if (shader ? FileUtils::getInstance()->getContents(file).has_value()
                   : TextureCache::getInstance()->addImage(file) != nullptr)
            continue;
        logError(std::string("widget demo: can't load \"") + file + "\"");
        return false;
    }
    // An empty label is made and dropped just to find out whether the font loads, since all the
    // captions here use it.
    return Label::createWithTTF("", FONT, 10) != nullptr;  // logs the font's name itself
}

// The parent keeps the label, so callers that won't change it later can drop the returned pointer.
// Order 5 draws it above siblings of a lower order, whichever was added first.
RefPtr<TextLabel> labelAt(Node* parent, const std::string& s, float size, float x, float y)
{
    RefPtr<TextLabel> label = TextLabel::create(s, FONT, size);
    label->setPosition(x, y);
    parent->addChild(label.get(), 5);
    return label;
}

// Callers pass an empty name for a state that has no picture of its own.
RefPtr<Button> captioned(const std::string& normal, const std::string& selected, const std::string& disabled,
                         const std::string& caption, float size)
{
    RefPtr<Button> b = Button::create(normal, selected, disabled);
    b->setTitle(caption, FONT, size);
    return b;
}

// The popup: a panel with a title and a close button.
class DemoPopup : public CPopup {
public:
    static RefPtr<DemoPopup> create()
    {
        RefPtr<DemoPopup> popup(new DemoPopup());
        return popup->init() ? popup : nullptr;
    }
    bool init() override
    {
        // The base goes first because the inherited widgetWindow is used further down.
        if (!CPopup::init()) return false;
        // The same id has to appear in createWidgetDemo and in each call that opens or closes the
        // popup.
        setLayerId(LAYER_PAUSE);
        setLayerIndex(POPUP_LAYER);
        const Size visible = Director::getInstance()->getVisibleSize();
        RefPtr<ImageView> panel = ImageView::create("GUI/PlayGame/PopupPause/bg.png");
        panel->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        setBackground(panel.get());
        addChild(panel.get());
        // The children are placed from the panel's own size, with y running upwards: p.height - 70
        // puts the title 70 units below the top edge.
        const Size p = panel->getContentSize();
        RefPtr<TextLabel> heading = labelAt(panel.get(), "POPUP", 60, p.width * 0.5f, p.height - 70.f);
        heading->setTextColor(Color4B{PURPLE.r, PURPLE.g, PURPLE.b, 255});
        // setTitle, setText and setCloseButton hand the nodes to the base class; popupTransition
        // fetches them back through the getters, so all three must be set before the popup opens.
        setTitle(heading.get());
        RefPtr<TextLabel> hint = labelAt(panel.get(), "a touch outside closes it", 22, p.width * 0.5f, p.height - 140.f);
        hint->setTextColor(Color4B{PURPLE.r, PURPLE.g, PURPLE.b, 255});
        setText(hint.get());
        RefPtr<Button> close = captioned("GUI/btn.png", "", "", "Close", 36);
        close->setTitleColor(PURPLE);
        close->setPosition(p.width * 0.5f, 90.f);
        close->setClickListener([](Widget*) { TransitionManager::getInstance()->removeFromSceneByCustomTransition(LAYER_PAUSE, nullptr); });
        setCloseButton(close.get());
        widgetWindow->addChild(close.get());
        widgetWindow->setFocusNavigation(true);
        // Going back does the same as the Close button, so the popup can be left without a
        // pointer.
        widgetWindow->setBackListener([] { TransitionManager::getInstance()->removeFromSceneByCustomTransition(LAYER_PAUSE, nullptr); });
        // The window hangs on the panel at its origin, not on the layer, because the close
        // button's position was worked out in the panel's coordinates.
        panel->addChild(widgetWindow.get());
        widgetWindow->setPosition(0.f, 0.f);
        return true;
    }
    // The order of the list is the order in which the parts come in.
    void popupTransition() override { Animator::multiPumpIn(0.1f, {getTitle(), getText(), getCloseButton()}, 0.f); }
};

// Every widget in its states, the motions, and buttons for the popup and the shake.
class DemoPanel : public LayerDisplay {
public:
    static RefPtr<DemoPanel> create(const WidgetDemoOptions& options)
    {
        RefPtr<DemoPanel> panel(new DemoPanel());
        // Stored before init, so the building steps could read them too; at present
        // onEnterTransition is what does.
        panel->options_ = options;
        return panel->init() ? panel : nullptr;
    }
    bool init() override
    {
        if (!LayerDisplay::init()) return false;
        setLayerId(LAYER_MENU);
        setLayerIndex(GUI_LAYER);
        // Order -10 keeps the background behind the widgets.
        addChild(LayerColor::create(Color4B{40, 70, 110, 255}).get(), -10);
        addChild(widgetWindow.get());
        Node* w = widgetWindow.get();
        buttons(w);
        toggles(w);
        bars(w);
        stick(w);
        motions(w);
        list(w);
        widgetWindow->setFocusNavigation(true);
        return true;
    }
    void onEnterTransition() override
    {
        // A second finger rests on the "held" button; the mouse is another.
        scheduleOnce(
            [this](float) {
                // Dispatched touches are in world coordinates, so a point inside the button, at
                // mid width and 20 units up, is converted first. No end of this touch is sent,
                // which keeps the button held. It goes out before the popup may open, while
                // nothing covers the button.
                const Vec2 p = held_->convertToWorldSpace(Vec2(held_->getContentSize().width * 0.5f, 20.f));
                Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Began, HELD_TOUCH, p);
                if (options_.focus) widgetWindow->setFocusedWidget(firstButton_.get());
                if (options_.openPopup) TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_PAUSE, nullptr);
            },
            0.f, "start");
        // Played once straight away, as the timer's first turn comes a full interval later.
        replay();
        schedule([this](float) { replay(); }, REPLAY_SECONDS, "replay");
    }

private:
    void buttons(Node* w)
    {
        labelAt(w, "Button: normal, held, disabled", 22, 220.f, 605.f);
        const char* states[] = {"normal", "held", "disabled"};
        // The centres fall at x = 100, 270 and 440. The first button is kept for the focus option
        // and the second for the touch sent in onEnterTransition.
        for (int i = 0; i < 3; ++i) {
            RefPtr<Button> b = captioned("GUI/StartGame/ShopItem/btn1.png", "GUI/StartGame/ShopItem/btn2.png",
                                         "GUI/StartGame/ShopItem/btn1_disable.png", "Buy", 26);
            b->setPosition(100.f + 170.f * float(i), 545.f);
            b->setClickListener([this](Widget*) { count("button"); });
            b->setEnabled(i != 2);
            w->addChild(b.get());
            labelAt(w, states[i], 18, b->getPositionX(), 500.f);
            if (i == 0) firstButton_ = b;
            if (i == 1) held_ = b;
        }
        // Weapon buttons with their badges, the second one empty.
        for (int i = 0; i < 2; ++i) {
            RefPtr<Button> bomb = Button::create("GUI/PlayGame/btn_bomb_normal.png", "", "GUI/PlayGame/btn_bomb_disable.png");
            RefPtr<Button> badge = captioned("GUI/PlayGame/number_circle.png", "", "", i == 0 ? "3" : "0", 24);
            badge->setTitleColor(Color3B::BLACK);
            // The badge is a child of the weapon button, so this position counts from the button's
            // corner and the badge moves along with it.
            badge->setPosition(20.f, bomb->getContentSize().height * 0.5f);
            bomb->addChild(badge.get());
            bomb->setPosition(70.f + 120.f * float(i), 420.f);
            bomb->setEnabled(i == 0);
            bomb->setClickListener([this](Widget*) { count("bomb"); });
            w->addChild(bomb.get());
        }
        RefPtr<ImageView> pause = ImageView::create("GUI/PlayGame/btn_pause.png");
        // Touch is switched on by hand here, and for the text label in toggles, so that a plain
        // picture or text can be clicked like a button.
        pause->setTouchEnabled(true);
        pause->setPosition(300.f, 420.f);
        pause->setClickListener([this](Widget*) { count("image"); });
        w->addChild(pause.get());
        // Made after listeners that reach it through count; that works because they run on a later
        // click, when the panel is complete.
        clicks_ = labelAt(w, "clicks: none yet", 20, 470.f, 420.f);

        RefPtr<Button> popup = captioned("GUI/btn.png", "", "", "Popup", 32);
        popup->setTitleColor(PURPLE);
        popup->setScale(0.7f);
        popup->setPosition(110.f, 40.f);
        popup->setClickListener([](Widget*) { TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_PAUSE, nullptr); });
        w->addChild(popup.get());
        RefPtr<Button> shake = captioned("GUI/btn.png", "", "", "Shake", 32);
        shake->setTitleColor(PURPLE);
        shake->setScale(0.7f);
        shake->setPosition(300.f, 40.f);
        // The action runs on the panel itself, so all the widgets shake together, while the
        // popup's separate layer stays still.
        shake->setClickListener([this](Widget*) { runAction(CShake::create(0.3f, 6.f).get()); });
        w->addChild(shake.get());
    }

    void toggles(Node* w)
    {
        const char* box = "GUI/StartGame/SettingGame/img_check_box.png";
        const char* tick = "GUI/StartGame/SettingGame/img_check.png";
        RefPtr<CheckBox> off = CheckBox::create(box, tick);
        RefPtr<CheckBox> on = CheckBox::create(box, tick);
        off->setPosition(60.f, 330.f);
        on->setPosition(140.f, 330.f);
        on->setSelected(true);
        w->addChild(off.get());
        w->addChild(on.get());
        RefPtr<TextLabel> label = labelAt(w, "Joystick follows finger", 26, 340.f, 330.f);
        label->setTouchEnabled(true);
        // A raw pointer is enough: the box and the label are children of the same window, which
        // keeps the box alive.
        CheckBox* first = off.get();
        label->setClickListener([first](Widget*) { first->setSelected(!first->isSelected()); });
        // The stick is built after the toggles, so stick_ is still null here and is looked up when
        // the box changes.
        off->setCheckListener([this](CheckBox*, bool selected) {
            if (stick_) stick_->setFollowFinger(selected);
        });
    }

    void bars(Node* w)
    {
        const char* barFile = "GUI/StartGame/SettingGame/slide_bar.png";
        RefPtr<Slider> slider = Slider::create(barFile, "GUI/StartGame/SettingGame/slide_btn.png");
        slider->setPosition(200.f, 250.f);
        // The listener isn't set yet, so the slider, its label and the third bar each get 58 by
        // hand. Change the three together or they disagree until the slider is moved.
        slider->setValue(58);
        w->addChild(slider.get());
        RefPtr<TextLabel> value = labelAt(w, "58", 26, 420.f, 250.f);
        const char* fuel = "GUI/PlayGame/progressbar_fuel.png";
        RefPtr<ProgressBar> left = ProgressBar::create(fuel, 75);
        RefPtr<ProgressBar> right = ProgressBar::create(fuel, 40);
        RefPtr<ProgressBar> follows = ProgressBar::create(fuel, 58);
        right->setDirection(ProgressBar::Direction::RIGHT);
        // Plain pointers will do, since the three RefPtrs above outlive the loop.
        const std::pair<ProgressBar*, const char*> rows[] = {
            {left.get(), "75% from the left"}, {right.get(), "40% from the right"}, {follows.get(), "the slider"}};
        for (int i = 0; i < 3; ++i) {
            const float x = 80.f + 200.f * float(i);
            const Size size = rows[i].first->getContentSize();
            // The track is 6 units larger than the bar and is placed by its lower left corner,
            // while the bar is placed by its centre. For a bar 100 wide at x = 80 the track runs
            // from 27 to 133 and the bar from 30 to 130, a rim of 3 on each side. It is added
            // first so that it lies behind.
            RefPtr<LayerColor> track = LayerColor::create(Color4B{15, 25, 45, 255}, size.width + 6.f, size.height + 6.f);
            track->setPosition(x - size.width * 0.5f - 3.f, 170.f - size.height * 0.5f - 3.f);
            w->addChild(track.get());
            rows[i].first->setPosition(x, 170.f);
            w->addChild(rows[i].first);
            labelAt(w, rows[i].second, 16, 80.f + 200.f * float(i), 140.f);
        }
        // The listener holds raw pointers because the bar and the label live in the same window as
        // the slider.
        ProgressBar* bar = follows.get();
        TextLabel* shown = value.get();
        slider->setValueListener([bar, shown](Slider*, int v) {
            bar->setPercent(v);
            shown->setString(std::to_string(v));
        });
    }

    void stick(Node* w)
    {
        stick_ = AnalogJoystick::create("GUI/Control/control_baseboard.png", "GUI/Control/control_joystick.png");
        stick_->setContentSize(Size(230.f, 230.f));
        stick_->setPosition(610.f, 20.f);
        // The middle of the 230 by 230 area, which is (725, 135) on the panel; the caption below
        // uses the same x.
        stick_->setHomePosition(Vec2(115.f, 115.f));
        // Taken from the drawn size of the base board, so a new picture brings its own reach: a
        // board 150 wide gives a radius of 90.
        stick_->setRadius(0.6f * stick_->getBaseBoard()->getBoundingBox().size.width);
        stick_->setHeldOpacity(160);
        stick_->setReportScale(10.f);
        stick_->setControlListener([this](AnalogJoystick*, float x, float y) {
            char s[40];
            // snprintf cuts a long text to fit s instead of running past its end.
            std::snprintf(s, sizeof s, "stick %.1f, %.1f", x, y);
            stickText_->setString(s);
        });
        w->addChild(stick_.get());
        stickText_ = labelAt(w, "stick: touch and drag", 18, 725.f, 265.f);
    }

    void motions(Node* w)
    {
        const char* star = "GUI/PlayGame/PopupLevelComplete/icon_star_small.png";
        // These names follow the order of the motions table in replay, with dropDown, index 7,
        // handled apart there. Reorder both or the captions name the wrong motion.
        const char* names[] = {"pumpIn", "turning", "fadeOut", "flyUp", "jumpIn", "jumpOut", "mark", "dropDown"};
        labelAt(w, "Motions, every 2.5 s", 22, 735.f, 605.f);
        for (int i = 0; i < 8; ++i) {
            RefPtr<ImageView> s = ImageView::create(star);
            w->addChild(s.get());
            singles_.push_back(s);
            const Vec2 home = motionHome(i);
            labelAt(w, names[i], 14, home.x, home.y - 38.f);
        }
        for (int i = 0; i < 4; ++i) {
            RefPtr<ImageView> s = ImageView::create(star);
            // The x set here lasts, because replay puts back the height alone. The four stars
            // stand at 645, 709, 773 and 837.
            s->setPosition(645.f + 64.f * float(i), STAGGER_Y);
            w->addChild(s.get());
            staggered_.push_back(s);
        }
        labelAt(w, "staggered, 0.1 s apart", 16, 740.f, STAGGER_Y - 42.f);
        const char* landFile = "GUI/StartGame/SelectLand/img_map1.png";
        land_ = LighterSprite::create(landFile);
        land_->setScale(0.3f);
        land_->setPosition(500.f, 90.f);
        w->addChild(land_.get());
        RefPtr<CShading> brighten = CShading::create(0.23f, 0.6f);
        // Each round brightens and then undoes it, ending where it began, so the loop shows no
        // jump. replay doesn't touch this sprite, so the loop runs on undisturbed.
        land_->runAction(RepeatForever::create(Sequence::create(brighten, brighten->reverse()).get()).get());
    }

    // Shared by motions and replay, so a replayed row returns to the height it was built at.
    static constexpr float STAGGER_Y = 330.f;
    // Where single motion i rests (its anchor at its centre).
    static Vec2 motionHome(int i)
    {
        // Two rows of four: i = 5 is column 1 of the lower row, at (709, 430).
        return Vec2(645.f + 64.f * float(i % 4), i < 4 ? 535.f : 430.f);
    }

    void list(Node* w)
    {
        labelAt(w, "Scroll view", 22, 1000.f, 615.f);
        RefPtr<ScrollView> view = ScrollView::create(Size(240.f, 560.f));
        view->setPosition(880.f, 20.f);
        view->setInnerContainerSize(Size(240.f, 1400.f));
        // Same size and place as the view, and added before it so that it shows behind the list.
        RefPtr<LayerColor> backing = LayerColor::create(Color4B{20, 40, 70, 255}, 240.f, 560.f);
        backing->setPosition(880.f, 20.f);
        w->addChild(backing.get());
        w->addChild(view.get());
        for (int level = 1; level <= 10; ++level) {
            RefPtr<Button> b = captioned("GUI/StartGame/SelectLevel/img_pointer.png", "", "", std::to_string(level), 28);
            // The container is 1400 high and y runs upwards, so level 1 is near the top at 1330
            // and level 10 is down at 160, reached by scrolling.
            b->setPosition(120.f, 1400.f - 70.f - 130.f * float(level - 1));
            // The tag carries the level to the click listener, which reads it from the sender.
            b->setTag(level);
            b->setClickListener([this](Widget* sender) { count("level " + std::to_string(sender->getTag())); });
            view->getInnerContainer()->addChild(b.get());
        }
    }

    void count(const std::string& what)
    {
        // One running total for every kind of click: a bomb clicked third shows "bomb (3)".
        ++clicks_count_;
        clicks_->setString(what + " (" + std::to_string(clicks_count_) + ")");
    }

    void replay()
    {
        using Motion = RefPtr<ActionInterval> (*)(Node*, float);
        // dropDown takes an extra argument and so doesn't fit this function type; the loop calls
        // it by itself for index 7.
        const Motion motions[] = {&Animator::pumpIn, &Animator::turning, &Animator::fadeOut, &Animator::flyUp,
                                  &Animator::jumpIn, &Animator::jumpOut, &Animator::mark};
        for (size_t i = 0; i < singles_.size(); ++i) {
            Node* s = singles_[i].get();
            // The old motion has to stop before the resets below, or it could go on changing the
            // values just restored.
            s->stopAllActions();
            s->setScale(1.f);
            // Back home: the moving motions leave from where the node is.
            s->setAnchorPoint(Vec2(0.5f, 0.5f));
            s->setPosition(motionHome(int(i)));
            s->runAction(i < 7 ? motions[i](s, 0.f).get() : Animator::dropDown(s, nullptr, 0.f).get());
        }
        Animator::Nodes row;
        for (auto& s : staggered_) {
            s->stopAllActions();
            s->setAnchorPoint(Vec2(0.5f, 0.5f));
            s->setPositionY(STAGGER_Y);
            row.push_back(s.get());
        }
        // Odd rounds pump and even ones jump, so the first replay pumps.
        if (++replays_ % 2)
            Animator::multiPumpIn(0.1f, row, 0.f);
        else
            Animator::multiJumpIn(0.1f, row, 0.f);
    }

    WidgetDemoOptions options_;
    RefPtr<Button> firstButton_;
    RefPtr<Button> held_;
    RefPtr<TextLabel> clicks_;
    int clicks_count_ = 0;
    RefPtr<AnalogJoystick> stick_;
    RefPtr<TextLabel> stickText_;
    std::vector<RefPtr<ImageView>> singles_;
    std::vector<RefPtr<ImageView>> staggered_;
    RefPtr<LighterSprite> land_;
    int replays_ = 0;
};

} // namespace

RefPtr<SceneDisplay> createWidgetDemo(const WidgetDemoOptions& options)
{
    // Must come before either layer is created, as their init code uses the nodes straight away.
    if (!assetsPresent()) return nullptr;
    RefPtr<SceneDisplay> scene = SceneDisplay::create();
    RefPtr<DemoPanel> panel = DemoPanel::create(options);
    RefPtr<DemoPopup> popup = DemoPopup::create();
    if (!scene || !panel || !popup) return nullptr;
    scene->insertLayer(LAYER_MENU, panel.get());
    scene->insertLayer(LAYER_PAUSE, popup.get());
    // Both layers are in the scene's keeping by now, but just the panel is brought in on entering;
    // the popup waits until LAYER_PAUSE is asked for.
    scene->setOnEnterCallback([] { TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_MENU, nullptr); });
    return scene;
}
