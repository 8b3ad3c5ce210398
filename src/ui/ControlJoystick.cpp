/*
 * Moves a widget window's touch area between two rectangles: the stored idle area, and the base
 * board's world-space box once a touch has been accepted. A new idle area that arrives during a
 * hold is only stored, and letGo() puts it into effect on release.
 */
#include "src/ui/ControlJoystick.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/WidgetWindow.h"

#include <algorithm>
#include <cmath>

eng::RefPtr<ControlJoystick> ControlJoystick::create(eng::WidgetWindow* window, const eng::Rect& touchArea)
{
    eng::RefPtr<ControlJoystick> stick(new ControlJoystick(window, touchArea));
    if (!stick->initWithFiles("GUI/Control/control_baseboard.png", "GUI/Control/control_joystick.png")) return nullptr;
    window->setTouchArea(touchArea);
    return stick;
}

void ControlJoystick::setTouchArea(const eng::Rect& touchArea)
{
    touchArea_ = touchArea;
    if (!isHeld()) window_->setTouchArea(touchArea_);
}

bool ControlJoystick::onTouchBegan(eng::Touch* touch)
{
    if (!AnalogJoystick::onTouchBegan(touch)) return false;
    const eng::Rect board = baseBoard_->getBoundingBox();
    const eng::Vec2 a = convertToWorldSpace(board.origin);
    const eng::Vec2 b = convertToWorldSpace(board.origin + eng::Vec2(board.size.width, board.size.height));
    // Taking the smaller corner and absolute lengths keeps the size non-negative even if a
    // transform mirrors an axis.
    window_->setTouchArea(eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    return true;
}

void ControlJoystick::letGo()
{
    // Asked before the base call, which may end the hold. A letGo() with nothing held leaves the
    // window's area alone.
    const bool held = isHeld();
    AnalogJoystick::letGo();
    if (held) window_->setTouchArea(touchArea_);
}
