/*
 * Turns controller events into play commands in two ways. Weapons, pause and rewind are handed on
 * at once when their button goes down. D-pad buttons and stick movements only change stored state,
 * which update() reads every frame to steer for as long as something is held.
 */
#include "src/ui/ControllerControl.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/objects/ObjectState.h"

#include <cmath>

eng::RefPtr<ControllerControl> ControllerControl::create(PlayCommands commands)
{
    eng::RefPtr<ControllerControl> control(new ControllerControl());
    // The commands are in place before init() registers the listener and schedules update(), both
    // of which lead to calls on them.
    control->commands_ = std::move(commands);
    return control->init() ? control : nullptr;
}

bool ControllerControl::init()
{
    if (!Node::init()) return false;
    listener_ = eng::EventListenerController::create();
    listener_->onButtonPressed = [this](int, eng::ControllerButton button, eng::Event*) { buttonPressed(button); };
    listener_->onButtonReleased = [this](int, eng::ControllerButton button, eng::Event*) { buttonReleased(button); };
    listener_->onAxisMoved = [this](int, eng::ControllerAxis axis, float value, eng::Event*) { axisMoved(axis, value); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    scheduleUpdate();
    return true;
}

int ControllerControl::directionOfButton(eng::ControllerButton button)
{
    switch (button) {
    case eng::ControllerButton::DpadUp: return DIR_UP;
    case eng::ControllerButton::DpadLeft: return DIR_LEFT;
    case eng::ControllerButton::DpadDown: return DIR_DOWN;
    case eng::ControllerButton::DpadRight: return DIR_RIGHT;
    default: return DIR_NONE;
    }
}

int ControllerControl::directionOfStick(float x, float y)
{
    // The dead zone is a square: (0.5, 0.5) gives no direction although its length is about 0.71,
    // while (0.6, 0.3) gives right.
    if (std::abs(x) <= STICK_DEAD_ZONE && std::abs(y) <= STICK_DEAD_ZONE) return DIR_NONE;
    // A tie goes to the horizontal axis, so (-0.7, 0.7) is left. x can't be 0 here, because the
    // larger axis is beyond the dead zone.
    if (std::abs(x) >= std::abs(y)) return x > 0.f ? DIR_RIGHT : DIR_LEFT;
    return y > 0.f ? DIR_UP : DIR_DOWN;
}

std::optional<Weapon> ControllerControl::weaponOfButton(eng::ControllerButton button)
{
    switch (button) {
    case eng::ControllerButton::Y: return Weapon::BOMB;
    case eng::ControllerButton::B: return Weapon::ROCKET;
    case eng::ControllerButton::X: return Weapon::TIME_BOMB;
    case eng::ControllerButton::A: return Weapon::MINE;
    default: return std::nullopt;
    }
}

int ControllerControl::getHeldDirection() const
{
    // Releasing the newest button falls back to the one before it: hold up, add left, let go of
    // left, and up steers again. The stick counts only when no D-pad button is held.
    return held_.empty() ? directionOfStick(stickX_, stickY_) : directionOfButton(held_.back());
}

void ControllerControl::update(float)
{
    const int dir = getHeldDirection();
    // The held state outlives a switched-off dispatcher, so polling has to check the switch
    // itself.
    if (dir == DIR_NONE || !eng::Director::getInstance()->getEventDispatcher()->isEnabled()) return;
    commands_.steer(dir);
}

void ControllerControl::onExit()
{
    // A release missed while off the scene would otherwise leave a button held and steer by itself
    // after the next entry.
    held_.clear();
    stickX_ = stickY_ = 0.f;
    Node::onExit();
}

void ControllerControl::buttonPressed(eng::ControllerButton button)
{
    if (const std::optional<Weapon> weapon = weaponOfButton(button)) {
        commands_.fire(*weapon);
        return;
    }
    if (button == eng::ControllerButton::Start) {
        commands_.pause();
        return;
    }
    if (button == eng::ControllerButton::LeftShoulder) {
        commands_.rewind();
        return;
    }
    if (directionOfButton(button) == DIR_NONE) return;
    // Dropping an older entry first keeps each button in the list once and makes it the newest:
    // [up, left] with up pressed again becomes [left, up].
    buttonReleased(button);
    held_.push_back(button);
}

void ControllerControl::buttonReleased(eng::ControllerButton button)
{
    std::erase(held_, button);
}

void ControllerControl::axisMoved(eng::ControllerAxis axis, float value)
{
    if (axis == eng::ControllerAxis::LeftX) stickX_ = value;
    if (axis == eng::ControllerAxis::LeftY) stickY_ = value;
}
