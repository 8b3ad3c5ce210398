#pragma once

#include "src/objects/BaseBomb.h"

// The mine: it never moves and goes off only when something destroys it.
class BomSpikes : public BaseBomb {
public:
    static eng::RefPtr<BomSpikes> create();

    int stateToAnimation(State state) const override { return state == IDLE ? 0 : -1; }
    // Nothing to decide: it sleeps until something acts on it.
    void inputUpdate() override { requestSleep(); }

protected:
    BomSpikes() = default;
};
