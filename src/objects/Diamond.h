#pragma once

#include "src/objects/BaseBomb.h"

// A diamond: falls and rolls like a stone, is never pushed, and is collected
// by the player it falls onto.
class Diamond : public BaseBomb {
public:
    static constexpr float SPEED = 3.3f;

    // Level 1, 2 or 3: the artwork and the points it gives.
    static eng::RefPtr<Diamond> createWithLevel(int level);

    int stateToAnimation(State state) const override;
    void inputUpdate() override;
    bool worldUpdate() override;
    // A 2 x 2 blast when it went off; a collected diamond just vanishes.
    void onDestroyObject() override;

protected:
    Diamond() = default;

private:
    // The player it fell onto takes it.
    void collectedByPlayer();
};
