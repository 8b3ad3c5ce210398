#pragma once

#include "src/objects/BaseBomb.h"

// A gold box: falls straight down, can be pushed, and breaks whenever a fall
// ends, leaving a gold piece.
class BoxGold : public BaseBomb {
public:
    static constexpr float SPEED = 3.0f;

    static eng::RefPtr<BoxGold> create();

    int stateToAnimation(State state) const override;
    // Only straight down: gold boxes never slide.
    bool dropping() override;
    void inputUpdate() override;
    bool worldUpdate() override;
    // Breaks the box.
    bool onFallingCollision() override;
    // A two-cell blast when it went off; gold left behind unless its cell burns.
    void onDestroyObject() override;

protected:
    BoxGold() = default;
};
