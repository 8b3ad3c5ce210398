#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

// Goals and free weapons of one level, from the land's level data file.
struct MapData {
    int diamond = 0;  // diamonds to collect
    float fuel = 0.f; // fuel at the start
    int enemy = 0;    // enemies to destroy
    int time = 0;     // seconds allowed
    int bomb = 0;
    int timebomb = 0;
    int rocket = 0;
    int mine = 0;

    // The most a level's count (diamonds, enemies, seconds, a weapon's stock)
    // comes to, goal and stock bought together.
    static constexpr int MAX_COUNT = 9999;
    // A goal's count and the stock's, added within 0 to MAX_COUNT.
    static int total(int goal, int extra)
    {
        return int(std::clamp<int64_t>(int64_t(goal) + int64_t(extra), 0, MAX_COUNT));
    }
};

// The keys of the level data files, in the order of MapData's fields.
inline constexpr const char* MAP_DATA_KEYS[] = {"diamond", "fuel", "enemy", "time", "bomb", "timebomb", "rocket", "mine"};

// Sets the field of a level data key; false for another key.
bool setMapDataValue(MapData& data, const std::string& key, int value);
// The field of a level data key as a whole number; 0 for another key.
int getMapDataValue(const MapData& data, const std::string& key);
