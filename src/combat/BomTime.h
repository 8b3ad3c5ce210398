#pragma once

#include "src/objects/BaseBomb.h"

// The time bomb: its fuse is its animation, ticking at every frame; it goes
// off when the animation has played once. It moves only when pushed.
class BomTime : public BaseBomb {
public:
    static eng::RefPtr<BomTime> create();

    int stateToAnimation(State state) const override { return state == IDLE || state == PUSHED ? 0 : -1; }
    // The standard frame step, with a tick of the fuse at every new frame.
    void animUpdate(unsigned int loop) override;
    void inputUpdate() override;
    // Only into an empty neighbouring cell.
    bool isMovable(int dir) override;
    // The 3 x 3 square and the cells two steps away straight up, down, left and right.
    void onDestroyObject() override;

protected:
    BomTime() = default;
};
