#pragma once

#include "engine/base/Ref.h"
#include "engine/input/InputCodes.h"

#include <functional>
#include <vector>

namespace eng {

class Node;
class Touch;

// What a listener is called with besides the event's own data.
class Event {
public:
    enum class Type { Touch, Keyboard, Controller };
    Event(Type type, Node* currentTarget) : type_(type), currentTarget_(currentTarget) {}
    Type getType() const { return type_; }
    // The node the listener was registered for; null for fixed priority.
    Node* getCurrentTarget() const { return currentTarget_; }
    // A key or controller event stopped here reaches no later listener.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* currentTarget_;
    bool stopped_ = false;
};

// Base of the listeners; registered with the EventDispatcher.
class EventListener : public Ref {
public:
    Event::Type getType() const { return type_; }
    // A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Event::Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Event::Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;     // scene-graph priority
    int fixedPriority_ = 0;    // otherwise
    unsigned order_ = 0;       // registration sequence
};

// One touch at a time: a listener whose onTouchBegan returns true claims
// the touch and alone (among claimers) gets its moved, ended and cancelled
// calls; when it swallows, listeners after it never see the touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Event::Type::Touch) {}
    bool claims(int touchId) const;
    void unclaim(int touchId);
    bool swallow_ = false;
    std::vector<int> claimed_;  // touch ids
};

// Key presses and releases (no auto-repeat).
class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Event::Type::Keyboard) {}
};

// Game controllers, by the controller's id.
class EventListenerController : public EventListener {
public:
    static RefPtr<EventListenerController> create();

    std::function<void(int controller, ControllerAxis, float value, Event*)> onAxisMoved;
    std::function<void(int controller, ControllerButton, Event*)> onButtonPressed;
    std::function<void(int controller, ControllerButton, Event*)> onButtonReleased;

private:
    EventListenerController() : EventListener(Event::Type::Controller) {}
};

} // namespace eng
