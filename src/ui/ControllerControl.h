#pragma once

#include "engine/input/InputCodes.h"
#include "engine/scene/Node.h"
#include "src/ui/PlayCommands.h"

#include <optional>
#include <vector>

namespace eng {
class EventListenerController;
}

// Playing with a game controller. The D-pad (the button pressed last
// among those held) or else the left stick steers every frame, as the
// control stick does while held; the face buttons use the weapons (Y bomb,
// B rocket, X time bomb, A mine: the top of the diamond is the top
// button); Start presses the pause button. Nothing is handed on while the
// engine's event dispatcher is switched off.
class ControllerControl : public eng::Node {
public:
    // The left stick steers once it leaves the centre by more than this.
    static constexpr float STICK_DEAD_ZONE = 0.5f;

    static eng::RefPtr<ControllerControl> create(PlayCommands commands);
    bool init() override;

    // The direction code of a D-pad button; DIR_NONE for other buttons.
    static int directionOfButton(eng::ControllerButton button);
    // The direction of a left-stick position (y up): along its larger
    // axis, DIR_NONE inside the dead zone.
    static int directionOfStick(float x, float y);
    static std::optional<Weapon> weaponOfButton(eng::ControllerButton button);
    // The D-pad button pressed last among those held, else the left stick.
    int getHeldDirection() const;

    void update(float dt) override;
    void onExit() override;

protected:
    ControllerControl() = default;

private:
    void buttonPressed(eng::ControllerButton button);
    void buttonReleased(eng::ControllerButton button);
    void axisMoved(eng::ControllerAxis axis, float value);

    PlayCommands commands_;
    std::vector<eng::ControllerButton> held_;  // D-pad buttons held, in the order pressed
    float stickX_ = 0.f;
    float stickY_ = 0.f;
    eng::RefPtr<eng::EventListenerController> listener_;
};
