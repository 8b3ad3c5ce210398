#pragma once

#include "engine/input/InputCodes.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>

namespace eng {

class EventListenerController;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;
class Widget;

// Root of a panel's widgets: a full-screen layer that receives touches
// (one-by-one, swallowing) and hands each to the topmost widget inside it
// that accepts it. With a touch area set, only touches that begin inside it
// are taken. A touch no widget takes is left to the listeners below.
//
// With focus navigation on, the keyboard and game controllers reach the
// window's focusable widgets too: arrows, the d-pad or the left stick move
// a visible focus frame to the nearest widget that way (the first press
// shows it), Enter, Space or A click the focused widget, and Escape or B
// call the back listener when one is set. The topmost window with
// navigation on takes these keys and stops them there; a touch hides the
// frame. Only that window shows its frame, and only while input is on.
class WidgetWindow : public Layer {
public:
    static constexpr Color3B FOCUS_COLOR{255, 214, 0};
    static constexpr float FOCUS_LINE = 4.f;
    // How far the stick must lean to count as a press.
    static constexpr float STICK_PRESS = 0.5f;

    static RefPtr<WidgetWindow> create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchArea(const Rect& area);  // in world space
    void clearTouchArea();

    void setFocusNavigation(bool enabled);
    bool isFocusNavigation() const { return focusNavigation_; }
    // Escape / B; nothing happens without one.
    void setBackListener(std::function<void()> listener) { backListener_ = std::move(listener); }
    // The focus frame is on the screen.
    bool isFocusFrameShown() const { return focusFrame_ && focusFrame_->isVisible(); }
    // Null while no widget has the focus.
    Widget* getFocusedWidget() const { return focused_.get(); }
    // Null clears the focus.
    void setFocusedWidget(Widget* widget);
    // Focusable widgets below this window, in draw order.
    std::vector<Widget*> focusableWidgets();

    void update(float dt) override;
    void onEnter() override;

protected:
    WidgetWindow() = default;
    ~WidgetWindow() override;

    struct Held {
        RefPtr<Widget> widget;
        RefPtr<Widget> scroller;  // the scroll container around it, if any
    };
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    Widget* touchedWidget(int touchId) const;
    // Widgets below this window, topmost first.
    std::vector<Widget*> widgetsTopmostFirst();

    // Whether the key or button was used.
    bool navigate(int dx, int dy);
    bool activate();
    bool back();
    bool keyPressed(KeyCode key);
    bool buttonPressed(ControllerButton button);
    bool stickMoved(ControllerAxis axis, float value);
    // The first window with focus navigation that keys reach is this one.
    bool takesKeysFirst() const;
    void placeFocusFrame();

    bool touchEnabled_ = true;
    bool hasTouchArea_ = false;
    Rect touchArea_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    std::map<int, Held> touched_;  // by touch id

    bool focusNavigation_ = false;
    RefPtr<EventListenerKeyboard> keys_;
    RefPtr<EventListenerController> pads_;
    std::function<void()> backListener_;
    RefPtr<Widget> focused_;
    RefPtr<Node> focusFrame_;
    int stickX_ = 0, stickY_ = 0;  // the left stick's lean, -1, 0 or 1
};

} // namespace eng
