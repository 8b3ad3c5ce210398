#pragma once

#include "src/combat/BaseEnemy.h"

// Keeps going straight until something blocks it, then turns at random.
class Hammer : public BaseEnemy {
public:
    static constexpr float SPEED = 2.4f;

    static eng::RefPtr<Hammer> create();

    void inputUpdate() override;

protected:
    Hammer() = default;
};
