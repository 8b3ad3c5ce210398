#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Touch;

// Base of the widgets a WidgetWindow hands touches to. A widget is offered
// a touch when it is enabled, touch-enabled, drawn (it and its ancestors
// visible) and its hit test passes; touch is off until a subclass or the
// user turns it on. Opacity and colour cascade to its children.
class Widget : public Node {
public:
    static RefPtr<Widget> create();
    bool init() override;

    // A disabled widget ignores new touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Drawn, enabled and touch-enabled.
    bool isTouchable() const;

    // Whether a world point lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // Touch hooks, called by the window. onTouchBegan returns whether the
    // widget takes the touch; only then do the other three follow.
    virtual bool onTouchBegan(Touch* touch) { return true; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}

protected:
    Widget() = default;
    bool enabled_ = true;
    bool touchEnabled_ = false;
};

} // namespace eng
