#pragma once

#include "src/combat/Weapon.h"

#include <functional>

// What the desktop devices do in a level: the calls the touch interface
// makes for the stick, the weapon buttons and the pause button.
struct PlayCommands {
    // A direction code, every frame it is held.
    std::function<void(int dir)> steer;
    std::function<void(Weapon weapon)> fire;
    std::function<void()> pause;
    std::function<void()> rewind;
};
