/*
 * Turns touches into clicks: a touch presses the widget, leaving its area or cancelling drops the
 * press, and a release while still pressed clicks. Changes of press go through setPressed, which
 * tells subclasses by onPressedChanged.
 */
#include "engine/widgets/Widget.h"

#include "engine/input/Touch.h"

namespace eng {

RefPtr<Widget> Widget::create()
{
    RefPtr<Widget> widget(new Widget());
    if (!widget->init()) return nullptr;
    return widget;
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) setPressed(false);
}

bool Widget::isTouchable() const
{
    if (!enabled_ || !touchEnabled_) return false;
    // One hidden ancestor is enough to make the widget untouchable.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void Widget::click()
{
    if (clickListener_) {
        RefPtr<Widget> keep(this);  // the listener may remove the widget
        clickListener_(this);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    return Rect(Vec2(), contentSize_).containsPoint(convertToNodeSpace(worldPoint));
}

void Widget::setPressed(bool pressed)
{
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    onPressedChanged();
}

bool Widget::onTouchBegan(Touch*)
{
    setPressed(true);
    return true;
}

void Widget::onTouchMoved(Touch* touch)
{
    // Coming back inside does not press again, so that touch no longer clicks.
    if (pressed_ && !hitTest(touch->getLocation())) setPressed(false);
}

void Widget::onTouchEnded(Touch* touch)
{
    if (!pressed_) return;
    // Released before the click, so the listener finds the widget unpressed.
    setPressed(false);
    if (isTouchable() && hitTest(touch->getLocation())) click();
}

void Widget::onTouchCancelled(Touch*)
{
    setPressed(false);
}

} // namespace eng
