#pragma once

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
};
