/*
 * Keeps the registered listeners and passes touches, keys and controller input to them in priority
 * order. Each dispatch asks ordered() for a sorted copy of the matching listeners, so handlers may
 * add or remove listeners while it is walked; the registered_ flag tells the loops which entries
 * have gone since. Keys and controllers go through forEach, where an event can be stopped. A touch
 * has memory instead: touchBegan records which listeners claim its id, and touchFollowUp delivers
 * the later phases to those claimants.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Where a node is drawn, comparable between nodes without walking the
// whole scene: one step per level from the scene down, a child drawn before
// its parent (z < 0) as (-1, index), after it as (1, index), and (0, 0) for
// the node itself. Later in draw order = greater key.
using DrawKey = std::vector<std::pair<int, size_t>>;

// Empty when the node is not drawn in the given scene.
DrawKey drawKey(Node* node, const Scene* scene)
{
    // Built from the node upwards and then reversed, so that keys compare from the scene down. The
    // third child (z 0) of the scene's first child (z -1) gets (-1,0), (1,2), (0,0). Its parent's
    // key is (-1,0), (0,0), which is smaller, so the child counts as drawn later. The sibling
    // index serves as draw position, which relies on getChildren being in draw order.
    DrawKey key{{0, 0}};
    Node* n = node;
    for (; n->getParent(); n = n->getParent()) {
        if (!n->isVisible()) return {};
        const auto& siblings = n->getParent()->getChildren();
        const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const RefPtr<Node>& c) { return c.get() == n; });
        key.emplace_back(n->getLocalZOrder() < 0 ? -1 : 1, size_t(it - siblings.begin()));
    }
    // The loop leaves the topmost ancestor unchecked: it must be the given scene, and visible
    // itself.
    if (n != scene || !n->isVisible()) return {};
    std::reverse(key.begin(), key.end());
    return key;
}

// The cast is unchecked: callers must first make sure that the listener's type is Touch.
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
    // A plain pointer that holds no reference, and ordered() follows it, so the listener must be
    // removed before its node is destroyed.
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
    // Cleared before the erase, which may drop the last reference to the listener. A dispatch
    // under way still has the listener in its copy and skips it by this flag.
    listener->registered_ = false;
    // Without this, a listener registered again later would still claim touches from its earlier
    // registration.
    if (listener->type_ == Event::Type::Touch) asTouch(*listener).claimed_.clear();
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    // Walks a copy because removeEventListener erases from listeners_, which would invalidate the
    // loop's iterators.
    for (auto& l : std::vector(listeners_))
        if (l->node_ == node) removeEventListener(l.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* node)
{
    // A set, not a count: one resume undoes several pauses. Only listeners registered for this
    // very node are held back, not those of its children.
    paused_.insert(node);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node)
{
    paused_.erase(node);
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(Event::Type type, bool onlyHearing) const
{
    const Scene* scene = Director::getInstance()->getRunningScene();
    struct Placed {
        int group;  // 0 fixed below 0, 1 scene graph, 2 fixed above 0
        int priority;
        DrawKey key;  // empty: not drawn, after every drawn node
        unsigned order;
        RefPtr<EventListener> listener;
    };
    std::vector<Placed> placed;
    for (const auto& l : listeners_) {
        if (l->type_ != type) continue;
        if (!l->node_) {
            placed.push_back({l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_, {}, l->order_, l});
            continue;
        }
        // An empty key stands for not hearing at all: no running scene, a node that isn't running
        // or is paused, or one that isn't drawn.
        DrawKey key = (scene && l->node_->isRunning() && !paused_.count(l->node_)) ? drawKey(l->node_, scene) : DrawKey{};
        if (onlyHearing && key.empty()) continue;
        placed.push_back({1, 0, std::move(key), l->order_, l});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.priority != b.priority) return a.priority < b.priority;
        if (a.key != b.key) {
            // The keys differ here, so at most one is empty, and the listener with a key goes
            // first. A plain a.key > b.key gives the same answer, as an empty vector is the
            // smallest.
            if (a.key.empty() || b.key.empty()) return b.key.empty();
            return a.key > b.key;  // drawn last hears first
        }
        return a.order < b.order;
    });
    std::vector<RefPtr<EventListener>> result;
    for (auto& p : placed) result.push_back(std::move(p.listener));
    return result;
}

std::vector<Node*> EventDispatcher::hearingNodes(Event::Type type) const
{
    // A node appears once for each of its listeners of this type, so it can be listed more than
    // once.
    std::vector<Node*> nodes;
    for (const RefPtr<EventListener>& listener : ordered(type, true))
        if (listener->node_) nodes.push_back(listener->node_);
    return nodes;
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
    // Forgotten before the handlers run, so a touch with the same id begun inside one isn't erased
    // afterwards; the local reference keeps this Touch alive for them.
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
        // Registration is checked again because the handler may have removed its own listener.
        // Such a listener gets no claim, which would outlive the clearing done on removal, and
        // doesn't swallow the touch either.
        if (!t.onTouchBegan(touch, &event) || !t.registered_) continue;
        t.claimed_.push_back(touch->getId());
        if (t.swallow_) break;
    }
}

void EventDispatcher::touchFollowUp(TouchPhase phase, Touch* touch)
{
    const int id = touch->getId();
    // Takes the listeners that no longer hear as well, so one whose node was hidden or paused in
    // mid-touch still learns how the touch ended.
    for (auto& l : ordered(Event::Type::Touch, false)) {
        auto& t = asTouch(*l);
        if (!t.registered_ || !t.claims(id)) continue;
        // The claim goes before the handler is called, and also when the listener is disabled, so
        // no finished touch stays claimed.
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

void EventDispatcher::forEach(Event::Type type, bool evenWhenOff,
                              const std::function<void(EventListener&, Event&)>& fn)
{
    if (!enabled_ && !evenWhenOff) return;
    for (auto& l : ordered(type, true)) {
        // Checked at each turn, since an earlier handler may have removed or disabled a listener
        // that is still in the copy.
        if (!l->registered_ || !l->enabled_) continue;
        Event event(type, l->node_);
        fn(*l, event);
        if (event.isStopped()) break;
    }
}

// A release passes even while the switch is off: a key let go during a
// transition must not stay held.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    forEach(Event::Type::Keyboard, !pressed, [&](EventListener& l, Event& e) {
        // The cast relies on forEach passing only listeners of the requested type, which the
        // listener's constructor sets.
        auto& k = static_cast<EventListenerKeyboard&>(l);
        const auto& handler = pressed ? k.onKeyPressed : k.onKeyReleased;
        if (handler) handler(key, &e);
    });
}

void EventDispatcher::dispatchControllerAxis(int controller, ControllerAxis axis, float value)
{
    forEach(Event::Type::Controller, false, [&](EventListener& l, Event& e) {
        auto& c = static_cast<EventListenerController&>(l);
        if (c.onAxisMoved) c.onAxisMoved(controller, axis, value, &e);
    });
}

void EventDispatcher::dispatchControllerButton(int controller, ControllerButton button, bool pressed)
{
    // As with keys, !pressed becomes evenWhenOff: a release gets through while the switch is off,
    // and a press doesn't.
    forEach(Event::Type::Controller, !pressed, [&](EventListener& l, Event& e) {
        auto& c = static_cast<EventListenerController&>(l);
        const auto& handler = pressed ? c.onButtonPressed : c.onButtonReleased;
        if (handler) handler(controller, button, &e);
    });
}

} // namespace eng
