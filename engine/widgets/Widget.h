#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace eng {

class Touch;

// Base of the widgets a WidgetWindow hands touches to. A widget is offered
// a touch when it is enabled, touch-enabled, drawn (it and its ancestors
// visible) and its hit test passes; touch is off until a subclass or the
// user turns it on. Opacity and colour cascade to its children.
//
// A click is a touch that begins and ends inside the widget while it is
// enabled; dragging out of it cancels the press for good, even when the
// finger comes back.
class Widget : public Node {
public:
    using ClickListener = std::function<void(Widget* sender)>;

    static RefPtr<Widget> create();
    bool init() override;

    // A disabled widget ignores new touches and sends no clicks; disabling
    // it while pressed cancels the press.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Drawn, enabled and touch-enabled.
    bool isTouchable() const;
    // Whether a touch is down on the widget and has not left it.
    bool isPressed() const { return pressed_; }

    // Called after every click; replaces the previous listener.
    void setClickListener(ClickListener listener) { clickListener_ = std::move(listener); }
    bool hasClickListener() const { return bool(clickListener_); }
    // What a click does: calls the listener (keyboard and controller
    // activation come here too).
    virtual void click();

    // Whether a world point lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // A scroll container clips its descendants (they are touched only
    // inside it) and takes over drags that begin on them.
    virtual bool isScrollContainer() const { return false; }
    // Whether keyboard and controller focus may rest on it: touchable and
    // something to do when clicked.
    virtual bool isFocusable() const { return isTouchable() && hasClickListener(); }
    // What the focus frame goes round, in the widget's space: its content
    // rectangle unless the widget shows itself otherwise.
    virtual Rect getFocusBox() const { return Rect(Vec2(), getContentSize()); }
    // An arrow (dx, dy: -1, 0 or 1) while focused; true when the widget used
    // it itself, false to let it move the focus.
    virtual bool takeArrow(int dx, int dy) { return false; }

    // Touch hooks, called by the window. onTouchBegan returns whether the
    // widget takes the touch; only then do the other three follow. The
    // base versions track the press and send the click.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

protected:
    Widget() = default;
    // The press began or ended (or was cancelled); for pictures that follow it.
    virtual void onPressedChanged() {}
    void setPressed(bool pressed);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool pressed_ = false;
    ClickListener clickListener_;
};

} // namespace eng
