/*
 * Turns key presses into play commands. Weapon, pause and rewind keys act once, at the press,
 * while steering keys are only noted in a list. update() reads the newest entry of that list every
 * frame and steers until the list is empty.
 */
#include "src/ui/KeyboardControl.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/objects/ObjectState.h"

eng::RefPtr<KeyboardControl> KeyboardControl::create(PlayCommands commands)
{
    eng::RefPtr<KeyboardControl> control(new KeyboardControl());
    // Stored before init() sets up the listener and the frame updates that call them.
    control->commands_ = std::move(commands);
    return control->init() ? control : nullptr;
}

bool KeyboardControl::init()
{
    if (!Node::init()) return false;
    listener_ = eng::EventListenerKeyboard::create();
    listener_->onKeyPressed = [this](eng::KeyCode key, eng::Event*) { keyPressed(key); };
    listener_->onKeyReleased = [this](eng::KeyCode key, eng::Event*) { keyReleased(key); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    scheduleUpdate();
    return true;
}

int KeyboardControl::directionOfKey(eng::KeyCode key)
{
    switch (key) {
    case eng::KeyCode::Up:
    case eng::KeyCode::W: return DIR_UP;
    case eng::KeyCode::Left:
    case eng::KeyCode::A: return DIR_LEFT;
    case eng::KeyCode::Down:
    case eng::KeyCode::S: return DIR_DOWN;
    case eng::KeyCode::Right:
    case eng::KeyCode::D: return DIR_RIGHT;
    default: return DIR_NONE;
    }
}

std::optional<Weapon> KeyboardControl::weaponOfKey(eng::KeyCode key)
{
    switch (key) {
    case eng::KeyCode::Num1: return Weapon::BOMB;
    case eng::KeyCode::Num2: return Weapon::ROCKET;
    case eng::KeyCode::Num3: return Weapon::TIME_BOMB;
    case eng::KeyCode::Num4: return Weapon::MINE;
    default: return std::nullopt;
    }
}

bool KeyboardControl::isPauseKey(eng::KeyCode key)
{
    return key == eng::KeyCode::P || key == eng::KeyCode::Escape;
}

int KeyboardControl::getHeldDirection() const
{
    // The newest key wins, and releasing it brings back the one before. W and Up are separate
    // entries, so holding both and letting go of Up still steers up.
    return held_.empty() ? DIR_NONE : directionOfKey(held_.back());
}

void KeyboardControl::update(float)
{
    const int dir = getHeldDirection();
    // Held keys stay in the list while the dispatcher is off, so the switch is tested here as
    // well.
    if (dir == DIR_NONE || !eng::Director::getInstance()->getEventDispatcher()->isEnabled()) return;
    commands_.steer(dir);
}

void KeyboardControl::onExit()
{
    // A key released while this node is off the scene might never be reported, and would go on
    // steering after the node returns.
    held_.clear();
    Node::onExit();
}

void KeyboardControl::keyPressed(eng::KeyCode key)
{
    if (const std::optional<Weapon> weapon = weaponOfKey(key)) {
        commands_.fire(*weapon);
        return;
    }
    if (isPauseKey(key)) {
        commands_.pause();
        return;
    }
    if (key == eng::KeyCode::Backspace) {
        commands_.rewind();
        return;
    }
    // Keys without a direction stop here, so the list holds steering keys only and
    // getHeldDirection() can rely on its last entry.
    if (directionOfKey(key) == DIR_NONE) return;
    // A repeated press of a held key must not add a second entry; the key moves to the end
    // instead, [W, A] becoming [A, W] when W comes again.
    keyReleased(key);
    held_.push_back(key);
}

void KeyboardControl::keyReleased(eng::KeyCode key)
{
    // Removes nothing when the key isn't in the list, as with weapon keys or a key pressed before
    // the list was cleared.
    std::erase(held_, key);
}
