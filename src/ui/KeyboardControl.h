#pragma once

#include "engine/input/InputCodes.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace eng {
class EventListenerKeyboard;
}

// Steering from the desktop keyboard: while an arrow key (or W, A, S, D)
// is held, every frame hands its direction on, as the control stick does
// while it is held. The key pressed last wins; with no key held nothing is
// handed on. Nothing is handed on while the engine's event dispatcher is
// switched off.
class KeyboardControl : public eng::Node {
public:
    // `steer` receives a direction code every frame a key is held.
    static eng::RefPtr<KeyboardControl> create(std::function<void(int)> steer);
    bool init() override;

    // The direction code of a steering key; DIR_NONE for other keys.
    static int directionOfKey(eng::KeyCode key);
    // The direction of the key pressed last among those held; DIR_NONE when
    // none is held.
    int getHeldDirection() const;

    void update(float dt) override;
    void onExit() override;

protected:
    KeyboardControl() = default;

private:
    void keyPressed(eng::KeyCode key);
    void keyReleased(eng::KeyCode key);

    std::function<void(int)> steer_;
    std::vector<eng::KeyCode> held_;  // steering keys held, in the order pressed
    eng::RefPtr<eng::EventListenerKeyboard> listener_;
};
