#pragma once

#include "src/combat/Weapon.h"

class MainGameScene;

// The player's weapons going into the world: a bomb or a time bomb into the
// cell in front of the player, a mine into the cell behind it (each only
// into an empty cell or dirt), a rocket launched ahead when the two cells
// ahead are empty. Each use spends one of the player's stock.
class WeaponUse {
public:
    // False when the weapon can't be used now (none left, no direction
    // faced, the cell taken).
    static bool use(MainGameScene& scene, Weapon weapon);

private:
    static bool placeBomb(MainGameScene& scene, Weapon weapon);
    static bool fireRocket(MainGameScene& scene);
};
