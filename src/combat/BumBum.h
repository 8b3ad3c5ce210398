#pragma once

#include "src/objects/TiledObject.h"

// One burning cell of an explosion: one tick after it is placed it destroys
// everything overlapping it except explosions of its own kind, it frees its
// cell at 40 % of its animation and leaves when the animation ends.
class BumBum : public TiledObject {
public:
    static eng::RefPtr<BumBum> createWithKey(const AnimationKey& key);

    void inputUpdate() override {}
    bool worldUpdate() override;
    // Leaves play without touching the grid (the cell was freed already).
    bool destroy() override;
    // Destroys the player and every listed object overlapping this cell.
    void boom();

    bool isBoomed() const { return boomed; }
    // Ticks after the start at which the cell is freed for falling objects.
    unsigned int freeingTick() const;

protected:
    BumBum() = default;
    bool initWithKey(const AnimationKey& key);

    bool boomed = false;
};
