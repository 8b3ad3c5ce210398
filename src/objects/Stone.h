#pragma once

#include "src/objects/BaseBomb.h"

// A stone: falls, rolls off round things, can be pushed, and explodes when
// it falls onto a bomb or a character.
class Stone : public BaseBomb {
public:
    static constexpr float SPEED = 3.3f;

    static eng::RefPtr<Stone> create();

    int stateToAnimation(State state) const override;
    void inputUpdate() override;
    bool worldUpdate() override;
    // A 2 x 2 blast when it went off, on a side chosen at random.
    void onDestroyObject() override;

protected:
    Stone() = default;
};
