#pragma once

#include "src/combat/BaseEnemy.h"

// Hunts the player: within its range it takes the first step of a shortest
// path to him; otherwise, or when no path stays inside its range, it
// wanders. It never drives onto a mine.
class Tracker : public BaseEnemy {
public:
    static constexpr float SPEED = 2.3f;
    static constexpr int RANGE = 5;

    static eng::RefPtr<Tracker> create();

    // The hunting radius in cells, and the half-width of the search window.
    virtual int getRange() const { return range; }
    virtual void setRange(int cells) { range = cells; }

    void inputUpdate() override;

protected:
    Tracker() = default;

    int range = RANGE;
};
