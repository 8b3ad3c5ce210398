/*
 * Places a joystick in the layer's widget window and turns its reports into steering for the
 * player. The joystick's listener calls onTouched(), which has directionOf() sort the offset into
 * one of four sectors and passes a real direction to the running game scene. layout() works the
 * stick's area out again from the visible size, so content size and touch area stay equal.
 */
#include "src/ui/ControlStick.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/data/DataManager.h"
#include "src/objects/ObjectState.h"
#include "src/ui/ControlJoystick.h"
#include "src/world/MainGameScene.h"

#include <cmath>

namespace {

constexpr float SCALE = 1.5f;
constexpr uint8_t HELD_OPACITY = 160;
// The knob's offset reaches the stick's listener in tenths.
constexpr float REPORT_SCALE = 10.f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;

} // namespace

eng::RefPtr<ControlStick> ControlStick::create()
{
    eng::RefPtr<ControlStick> stick(new ControlStick());
    return stick->init() ? stick : nullptr;
}

bool ControlStick::init()
{
    if (!LayerDisplay::init()) return false;
    const eng::Size area = stickArea();
    eng::RefPtr<ControlJoystick> joystick = ControlJoystick::create(widgetWindow.get(), eng::Rect(eng::Vec2(), area));
    if (!joystick) return false;
    joystick->setContentSize(area);
    joystick->setPosition(0.f, 0.f);
    joystick->setHomePosition(eng::Vec2(HOME_X, HOME_Y));
    // Read once: a change in the settings shows at the next level.
    joystick->setFollowFinger(DataManager::getInstance()->getSettingBool("control"));
    joystick->setScale(SCALE);
    // The knob may travel 60% of the board's width: a box 100 wide gives a radius of 60.
    joystick->setRadius(0.6f * joystick->getBaseBoard()->getBoundingBox().size.width);
    joystick->setReportScale(REPORT_SCALE);
    // The lambda holds a bare `this`, so the joystick must not report after this layer is gone.
    joystick->setControlListener([this](eng::Ref* sender, float x, float y) { onTouched(sender, x, y); });
    joystick->setHeldOpacity(HELD_OPACITY);
    joystick->setIdleOpacity(0);
    // The idle opacity is matched by the current one, so that the stick is already invisible
    // before its first touch.
    joystick->setOpacity(0);
    widgetWindow->addChild(joystick.get());
    setAnalog(joystick.get());
    addChild(widgetWindow.get());
    return true;
}

eng::Size ControlStick::stickArea()
{
    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    return {window.width - RIGHT_STRIP, window.height - TOP_STRIP};
}

void ControlStick::layout(float)
{
    ControlJoystick* joystick = getAnalog();
    const eng::Size area = stickArea();
    joystick->setContentSize(area);
    joystick->setTouchArea(eng::Rect(eng::Vec2(), area));
}

void ControlStick::onTouched(eng::Ref*, float x, float y)
{
    const int dir = directionOf(x, y);
    if (dir != DIR_NONE) MainGameScene::_instance->steerPlayer(dir);
}

int ControlStick::directionOf(float x, float y)
{
    // The negated comparison also sends a NaN offset to DIR_NONE. An offset of (1, 1) has length
    // 1.41 and is ignored; (3, 1) has length 3.16 and an angle of about 18 degrees, which is
    // right.
    if (!(std::sqrt(double(x) * x + double(y) * y) > DEAD_ZONE)) return DIR_NONE;
    const float a = std::atan2(y, x) * DEGREES_PER_RADIAN;
    // Both ends of each sector are open, so an angle of exactly 45 matches no test and falls
    // through to DIR_NONE.
    if (a > -45.f && a < 45.f) return DIR_RIGHT;
    if (a > 45.f && a < 135.f) return DIR_UP;
    if (a > -135.f && a < -45.f) return DIR_DOWN;
    // Straight left (+-180) is the middle of the left sector, not a border.
    if (a > 135.f || a < -135.f) return DIR_LEFT;
    return DIR_NONE;
}
