#pragma once

#include "src/combat/BaseEnemy.h"

// Wanders: at every cell it may turn into a free side passage. It never
// drives onto a mine.
class Roller : public BaseEnemy {
public:
    static constexpr float SPEED = 2.0f;

    static eng::RefPtr<Roller> create();

    void inputUpdate() override;

protected:
    Roller() = default;
};
