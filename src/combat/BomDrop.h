#pragma once

#include "src/objects/BaseBomb.h"

// The dropped bomb: falls and rolls like a stone, can be pushed, and goes
// off when a fall ends or when it falls into a bomb, a mine or a character.
class BomDrop : public BaseBomb {
public:
    static constexpr float SPEED = 3.3f;

    static eng::RefPtr<BomDrop> create();

    int stateToAnimation(State state) const override;
    void inputUpdate() override;
    bool worldUpdate() override;
    // Goes off.
    bool onFallingCollision() override;
    // Its own row and the row below, three cells wide.
    void onDestroyObject() override;

protected:
    BomDrop() = default;
};
