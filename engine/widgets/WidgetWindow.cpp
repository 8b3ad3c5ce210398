#include "engine/widgets/WidgetWindow.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Widget.h"

#include <algorithm>

namespace eng {

namespace {

void collectInDrawOrder(Node* node, std::vector<Widget*>& out)
{
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(children[i].get(), out);
    if (auto* w = dynamic_cast<Widget*>(node)) out.push_back(w);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i].get(), out);
}

} // namespace

RefPtr<WidgetWindow> WidgetWindow::create()
{
    RefPtr<WidgetWindow> window(new WidgetWindow());
    if (!window->init()) return nullptr;
    return window;
}

WidgetWindow::~WidgetWindow() = default;

bool WidgetWindow::init()
{
    if (!Layer::init()) return false;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        if (Widget* w = touchedWidget(t->getId())) w->onTouchMoved(t);
    };
    listener_->onTouchEnded = [this](Touch* t, Event*) {
        RefPtr<Widget> w = touchedWidget(t->getId());
        touched_.erase(t->getId());
        if (w) w->onTouchEnded(t);
    };
    listener_->onTouchCancelled = [this](Touch* t, Event*) {
        RefPtr<Widget> w = touchedWidget(t->getId());
        touched_.erase(t->getId());
        if (w) w->onTouchCancelled(t);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

void WidgetWindow::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
}

void WidgetWindow::setTouchArea(const Rect& area)
{
    touchArea_ = area;
    hasTouchArea_ = true;
}

void WidgetWindow::clearTouchArea()
{
    hasTouchArea_ = false;
}

std::vector<Widget*> WidgetWindow::widgetsTopmostFirst()
{
    std::vector<Widget*> widgets;
    for (auto& child : getChildren()) collectInDrawOrder(child.get(), widgets);
    std::reverse(widgets.begin(), widgets.end());
    return widgets;
}

bool WidgetWindow::touchBegan(Touch* touch)
{
    if (!touchEnabled_) return false;
    const Vec2 p = touch->getLocation();
    if (hasTouchArea_ && !touchArea_.containsPoint(p)) return false;
    std::vector<RefPtr<Widget>> candidates;
    for (Widget* w : widgetsTopmostFirst()) candidates.emplace_back(w);
    for (auto& w : candidates) {
        if (!w->isTouchable() || !w->hitTest(p)) continue;
        if (w->onTouchBegan(touch)) {
            touched_[touch->getId()] = w;
            return true;
        }
    }
    return false;
}

Widget* WidgetWindow::touchedWidget(int touchId) const
{
    auto it = touched_.find(touchId);
    return it == touched_.end() ? nullptr : it->second.get();
}

} // namespace eng
