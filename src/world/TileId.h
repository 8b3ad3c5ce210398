#pragma once

// Codes of the cells of a level's "BackGround" layer. The tile sets number
// their tiles so that the global tile ids are these codes.
enum TileId : int {
    TILE_EMPTY = 0,
    TILE_DIRT = 1,
    TILE_WALL = 3,
    TILE_DIAMOND = 5,
    TILE_STONE = 6,
    TILE_TIME_BOMB = 7,
    TILE_MINE = 8,
    TILE_BOMB = 9,
    TILE_FIRE = 10,
    TILE_DIRT_GOLD = 11,
    TILE_BREAKABLE_WALL = 12,
    TILE_BOX_GOLD = 13,
    TILE_FUEL = 14,
    TILE_BOX_BOMB = 15,
    TILE_BOX_ROCKET = 16,
    TILE_BOX_TIME_BOMB = 17,
    TILE_BOX_MINE = 18,
    TILE_HP_UP = 19,
    TILE_SNOW_FLAKE = 22,
    TILE_GOLD = 23,
    TILE_DOOR = 31,
    TILE_ENEMY = 32,
    TILE_PLAYER = 33,
    TILE_FALLING = 34,
    TILE_ENEMY_LEAVING = 35,
    TILE_PLAYER_LEAVING = 36,
};

// What reading a cell outside the map answers; matches no code.
constexpr int TILE_OUTSIDE = -1;

// Codes that make an object where a map places them.
constexpr bool isMapObjectCode(int code)
{
    return (code >= TILE_DIAMOND && code <= TILE_BOMB) || (code >= TILE_BOX_GOLD && code <= TILE_HP_UP) ||
           code == TILE_SNOW_FLAKE;
}

// Codes a map may hold: ground, walls and the objects above.
constexpr bool isMapCode(int code)
{
    return code == TILE_EMPTY || code == TILE_DIRT || code == TILE_WALL || code == TILE_DIRT_GOLD ||
           code == TILE_BREAKABLE_WALL || isMapObjectCode(code);
}

// Codes only the game writes, while playing.
constexpr bool isPlayCode(int code)
{
    return code == TILE_FIRE || code == TILE_GOLD || (code >= TILE_DOOR && code <= TILE_PLAYER_LEAVING);
}
