#pragma once

// The four weapons the player carries.
enum class Weapon { BOMB, TIME_BOMB, MINE, ROCKET };
