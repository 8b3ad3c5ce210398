#pragma once

#include "engine/base/Types.h"

#include <cstdint>

// The global state the screens share.
class GameSingleton {
public:
    static GameSingleton* getInstance();
    static GameSingleton* _instance;

    virtual bool init() { return true; }

    // The visible area's current height over the design height of 640:
    // how much a background drawn 640 points high is scaled to cover it.
    float getScaleFixWith() const;

    int32_t soundVolume = 0;  // percent; set from the settings
    int32_t musicVolume = 0;  // percent; set from the settings
    eng::Size visibleSize;
    eng::Size designSize;
    int32_t coins = 50;
    int32_t currentLand = 0;          // land whose level list was opened last, 0 for none

private:
    GameSingleton() = default;
};
