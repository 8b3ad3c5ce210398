#include "engine/input/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace eng {

namespace {

using DrawOrder = std::unordered_map<const Node*, int>;

// Numbers the drawn nodes of a subtree in the order they are drawn.
void numberDrawOrder(Node* node, DrawOrder& order)
{
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberDrawOrder(children[i].get(), order);
    order.emplace(node, int(order.size()));
    for (; i < children.size(); ++i) numberDrawOrder(children[i].get(), order);
}

EventListenerTouchOneByOne& asTouch(EventListener& l)
{
    return static_cast<EventListenerTouchOneByOne&>(l);
}

} // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node || listener->registered_) {
        logError("addEventListenerWithSceneGraphPriority: no listener, no node, or registered already");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener || priority == 0 || listener->registered_) {
        logError("addEventListenerWithFixedPriority: no listener, priority 0, or registered already");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (listener->type_ == Event::Type::Touch) asTouch(*listener).claimed_.clear();
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    for (auto& l : std::vector(listeners_))
        if (l->node_ == node) removeEventListener(l.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* node)
{
    paused_.insert(node);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node)
{
    paused_.erase(node);
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(Event::Type type, bool onlyHearing) const
{
    DrawOrder drawOrder;
    if (Scene* scene = Director::getInstance()->getRunningScene()) numberDrawOrder(scene, drawOrder);

    struct Placed {
        std::tuple<int, int, unsigned> key;  // group, rank within the group, registration
        RefPtr<EventListener> listener;
    };
    std::vector<Placed> placed;
    for (const auto& l : listeners_) {
        if (l->type_ != type) continue;
        if (!l->node_) {
            placed.push_back({{l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_, l->order_}, l});
            continue;
        }
        auto it = drawOrder.find(l->node_);
        const bool hearing = it != drawOrder.end() && l->node_->isRunning() && !paused_.count(l->node_);
        if (onlyHearing && !hearing) continue;
        // Drawn last = first; the others after every drawn node.
        placed.push_back({{1, hearing ? -it->second : 1, l->order_}, l});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
    std::vector<RefPtr<EventListener>> result;
    for (auto& p : placed) result.push_back(std::move(p.listener));
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location)
{
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        RefPtr<Touch> touch(new Touch(id, location));
        touches_[id] = touch;
        touchBegan(touch.get());
        return;
    }
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    if (phase != TouchPhase::Moved) touches_.erase(it);
    touchFollowUp(phase, touch.get());
}

void EventDispatcher::touchBegan(Touch* touch)
{
    // A touch id starts afresh: forget claims from an end that never came.
    for (auto& l : listeners_)
        if (l->type_ == Event::Type::Touch) asTouch(*l).unclaim(touch->getId());

    for (auto& l : ordered(Event::Type::Touch, true)) {
        auto& t = asTouch(*l);
        if (!t.registered_ || !t.enabled_ || !t.onTouchBegan) continue;
        Event event(Event::Type::Touch, t.node_);
        if (!t.onTouchBegan(touch, &event) || !t.registered_) continue;
        t.claimed_.push_back(touch->getId());
        if (t.swallow_) break;
    }
}

void EventDispatcher::touchFollowUp(TouchPhase phase, Touch* touch)
{
    const int id = touch->getId();
    for (auto& l : ordered(Event::Type::Touch, false)) {
        auto& t = asTouch(*l);
        if (!t.registered_ || !t.claims(id)) continue;
        if (phase != TouchPhase::Moved) t.unclaim(id);
        if (t.enabled_) {
            Event event(Event::Type::Touch, t.node_);
            const auto& handler = phase == TouchPhase::Moved   ? t.onTouchMoved
                                  : phase == TouchPhase::Ended ? t.onTouchEnded
                                                               : t.onTouchCancelled;
            if (handler) handler(touch, &event);
        }
        if (t.swallow_) break;
    }
}

void EventDispatcher::forEach(Event::Type type, const std::function<void(EventListener&, Event&)>& fn)
{
    if (!enabled_) return;
    for (auto& l : ordered(type, true)) {
        if (!l->registered_ || !l->enabled_) continue;
        Event event(type, l->node_);
        fn(*l, event);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    forEach(Event::Type::Keyboard, [&](EventListener& l, Event& e) {
        auto& k = static_cast<EventListenerKeyboard&>(l);
        const auto& handler = pressed ? k.onKeyPressed : k.onKeyReleased;
        if (handler) handler(key, &e);
    });
}

void EventDispatcher::dispatchControllerAxis(int controller, ControllerAxis axis, float value)
{
    forEach(Event::Type::Controller, [&](EventListener& l, Event& e) {
        auto& c = static_cast<EventListenerController&>(l);
        if (c.onAxisMoved) c.onAxisMoved(controller, axis, value, &e);
    });
}

void EventDispatcher::dispatchControllerButton(int controller, ControllerButton button, bool pressed)
{
    forEach(Event::Type::Controller, [&](EventListener& l, Event& e) {
        auto& c = static_cast<EventListenerController&>(l);
        const auto& handler = pressed ? c.onButtonPressed : c.onButtonReleased;
        if (handler) handler(controller, button, &e);
    });
}

} // namespace eng
