#pragma once

#include <cstdint>
#include <string>

class World;

// The digest of the world as it stands, the same on every run, build and
// machine. In this order, every number as a 64-bit integer:
//   the tick (currentMainLoop); the flags paused, goal reached, door
//   opened, game over, won; the seconds left on the clock;
//   the grid: width, height, every cell's code row by row from row 0;
//   every object list in list order: its length, then per object its key
//   (type name bytes, id, code), cell, state and whether it is destroyed;
//   the player: cell, state, facing, lives, score, fuel in thousandths
//   (rounded), diamonds and enemies left, time allowance, the four weapon
//   stocks, diamonds collected, enemies destroyed, invulnerable.
// Positions within a cell and animations are left out.
uint64_t stateHash(const World& world);

// The digest of what a level is built from: the bytes of its map file,
// then its goal and free stock from the land's level data (diamonds,
// fuel, enemies, time, bombs, time bombs, rockets, mines). Empty, with `error` set, when the map can't be
// read.
std::string levelDigest(int land, int level, std::string& error);

struct MapData;
// The same for a map file played as a level with `goal`. Empty, with
// `error` set, when the file can't be read.
std::string mapFileDigest(const std::string& path, const MapData& goal, std::string& error);

struct Recording;
// Why the recording at `path` doesn't fit this game's files (the level is
// missing or its digest differs); "" when it fits.
std::string recordingMismatch(const Recording& recording, const std::string& path);
