#pragma once

#include "src/framework/LayerDisplay.h"

class ControlJoystick;

// The on-screen stick that steers the player. It stays invisible until a
// touch begins in the lower-left part of the screen, shows there under the
// finger, and while held turns the knob's offset into a direction for the
// player every frame.
class ControlStick : public LayerDisplay {
public:
    // Where the stick rests, in its own coordinates.
    static constexpr float HOME_X = 125.f;
    static constexpr float HOME_Y = 100.f;
    // The strips along the right edge and the top that the stick leaves to
    // the weapon buttons and the menu bar.
    static constexpr float RIGHT_STRIP = 230.f;
    static constexpr float TOP_STRIP = 150.f;
    // Knob offsets (in tenths of the stick's own points) up to this give
    // no direction.
    static constexpr double DEAD_ZONE = 1.8;

    // The stick, its follow-finger mode from the setting "control"; null
    // when a picture can't be loaded.
    static eng::RefPtr<ControlStick> create();
    bool init() override;

    virtual ControlJoystick* getAnalog() const { return analog; }
    virtual void setAnalog(ControlJoystick* joystick) { analog = joystick; }

    // The stick's report: steers the player unless the game is paused.
    void onTouched(eng::Ref* sender, float x, float y);
    // The direction of a knob offset: DIR_NONE within the dead zone and on
    // the borders of the four sectors.
    static int directionOf(float x, float y);

protected:
    ControlStick() = default;
    // The stick's area: the visible area but for the two strips.
    static eng::Size stickArea();
    void layout(float rise) override;

private:
    ControlJoystick* analog = nullptr;  // owned by the widget window
};
