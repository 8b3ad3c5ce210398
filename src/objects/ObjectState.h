#pragma once

#include "engine/base/Types.h"

#include <cstdint>

// What a moving object is doing.
enum State : int32_t {
    IDLE = 0,
    MOVE = 1,
    FALL = 2,
    ROLL = 3,
    PUSH = 4,
    PUSHED = 10,
};

// Direction codes: movement, facing, fire direction and joystick output.
constexpr int DIR_NONE = 0;
constexpr int DIR_UP = 1;
constexpr int DIR_LEFT = 2;
constexpr int DIR_DOWN = 3;
constexpr int DIR_RIGHT = 4;

// One tile, in points.
constexpr float TILE_POINTS = 59.f;

// Up and down, left and right swap; anything else has no opposite.
constexpr int oppositeDirection(int dir)
{
    switch (dir) {
    case DIR_UP: return DIR_DOWN;
    case DIR_LEFT: return DIR_RIGHT;
    case DIR_DOWN: return DIR_UP;
    case DIR_RIGHT: return DIR_LEFT;
    default: return DIR_NONE;
    }
}

// One step in (column, row); rows grow downwards.
constexpr eng::Vec2 directionCellStep(int dir)
{
    switch (dir) {
    case DIR_UP: return {0.f, -1.f};
    case DIR_LEFT: return {-1.f, 0.f};
    case DIR_DOWN: return {0.f, 1.f};
    case DIR_RIGHT: return {1.f, 0.f};
    default: return {0.f, 0.f};
    }
}

// One step in points; y grows upwards.
constexpr eng::Vec2 directionPointStep(int dir)
{
    eng::Vec2 cell = directionCellStep(dir);
    return {cell.x * TILE_POINTS, -cell.y * TILE_POINTS};
}
