#pragma once

#include "src/combat/BaseEnemy.h"

// Wanders mostly straight on, and fires a rocket at the player when it sees
// him straight ahead with room for the rocket to fly.
class Tanker : public BaseEnemy {
public:
    static constexpr float SPEED = 1.7f;

    static eng::RefPtr<Tanker> create();

    void inputUpdate() override;

    // The player straight ahead, two cells away or more, with nothing but
    // empty cells and the player between.
    bool lookingForPlayer();
    // Launches a rocket from the next cell in the facing.
    void fire();

protected:
    Tanker() = default;
};
