#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/input/InputCodes.h"
#include "engine/input/Touch.h"

#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands input to the registered listeners, in this order: fixed priorities
// below 0 (lowest first), then scene-graph listeners (the node drawn on top
// first: later in draw order, z included; a node's own listeners in the
// order they were added), then fixed priorities above 0. Listeners
// registered at the same fixed priority go in the order they were added.
//
// A scene-graph listener hears only while its node is in the running scene,
// drawn (it and its ancestors visible) and not paused.
class EventDispatcher {
public:
    // The global switch: while off, every event is dropped but the release
    // of a key or a controller button.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that place belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);

    // Location in design points. Moves and ends of unknown touches are ignored.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchControllerAxis(int controller, ControllerAxis axis, float value);
    void dispatchControllerButton(int controller, ControllerButton button, bool pressed);

    // The nodes whose listeners of `type` hear now, the first to hear first;
    // fixed-priority listeners have none and are left out.
    std::vector<Node*> hearingNodes(Event::Type type) const;

private:
    // Registered listeners of one kind in dispatch order: only those that
    // hear now, or (for the rest of a claimed touch) all of them.
    std::vector<RefPtr<EventListener>> ordered(Event::Type type, bool onlyHearing) const;
    void touchBegan(Touch* touch);
    void touchFollowUp(TouchPhase phase, Touch* touch);
    void forEach(Event::Type type, bool evenWhenOff, const std::function<void(EventListener&, Event&)>& fn);

    bool enabled_ = true;
    unsigned nextOrder_ = 0;
    std::vector<RefPtr<EventListener>> listeners_;
    std::unordered_set<const Node*> paused_;
    std::map<int, RefPtr<Touch>> touches_;
};

} // namespace eng
