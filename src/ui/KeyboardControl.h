#pragma once

#include "engine/input/InputCodes.h"
#include "engine/scene/Node.h"
#include "src/ui/PlayCommands.h"

#include <optional>
#include <vector>

namespace eng {
class EventListenerKeyboard;
}

// Playing from the desktop keyboard. While an arrow key (or W, A, S, D)
// is held, every frame hands its direction on, as the control stick does
// while it is held; the key pressed last wins. 1 to 4 use the weapons of
// the buttons from the top down (bomb, rocket, time bomb, mine); P and
// Escape press the pause button. Nothing is handed on while the engine's
// event dispatcher is switched off.
class KeyboardControl : public eng::Node {
public:
    static eng::RefPtr<KeyboardControl> create(PlayCommands commands);
    bool init() override;

    // The direction code of a steering key; DIR_NONE for other keys.
    static int directionOfKey(eng::KeyCode key);
    // The weapon of a key; none for other keys.
    static std::optional<Weapon> weaponOfKey(eng::KeyCode key);
    static bool isPauseKey(eng::KeyCode key);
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

    PlayCommands commands_;
    std::vector<eng::KeyCode> held_;  // steering keys held, in the order pressed
    eng::RefPtr<eng::EventListenerKeyboard> listener_;
};
