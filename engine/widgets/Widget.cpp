#include "engine/widgets/Widget.h"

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

bool Widget::isTouchable() const
{
    if (!enabled_ || !touchEnabled_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    return Rect(Vec2(), contentSize_).containsPoint(convertToNodeSpace(worldPoint));
}

} // namespace eng
