#pragma once

#include "engine/widgets/AnalogJoystick.h"

namespace eng {
class WidgetWindow;
}

// The game's stick: an analog joystick that, while held, lets its widget
// window take touches only on its base board, and gives the window its
// whole touch area back on release.
class ControlJoystick : public eng::AnalogJoystick {
public:
    // The stick inside `window`, which takes touches only in `touchArea`
    // (world space) while the stick is idle. Null when a picture can't be
    // loaded.
    static eng::RefPtr<ControlJoystick> create(eng::WidgetWindow* window, const eng::Rect& touchArea);

    // The area touches are taken in while the stick is idle.
    void setTouchArea(const eng::Rect& touchArea);
    bool onTouchBegan(eng::Touch* touch) override;
    void letGo() override;

protected:
    ControlJoystick(eng::WidgetWindow* window, const eng::Rect& touchArea) : window_(window), touchArea_(touchArea) {}

private:
    eng::WidgetWindow* window_;  // the parent
    eng::Rect touchArea_;
};
