#pragma once

#include "src/objects/TiledObject.h"

// One burning cell of an explosion: one tick after it is placed it destroys
// everything overlapping it or moving into it except explosions of its own
// kind, it frees its cell at 40 % of its animation (for the player, if he
// is still there) and leaves when the animation ends.
class BumBum : public TiledObject {
public:
    static eng::RefPtr<BumBum> createWithKey(const AnimationKey& key);

    void inputUpdate() override {}
    bool worldUpdate() override;
    // Leaves play without touching the grid (the cell was freed already).
    bool destroy() override;
    // Destroys the player and every listed object overlapping this cell or
    // moving into it.
    void boom();

    bool isBoomed() const { return boomed; }
    // Ticks after the start at which the cell is freed for falling objects.
    unsigned int freeingTick() const;

protected:
    BumBum() = default;
    bool initWithKey(const AnimationKey& key);
    // What the cell holds once the fire has freed it.
    int codeLeftBehind() const;
    // Whether the blast takes the object: `bound` is this cell's.
    bool reaches(const DataObject& object, const eng::Rect& bound) const;

    bool boomed = false;
};
