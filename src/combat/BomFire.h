#pragma once

#include "src/objects/BaseCharacter.h"

// The rocket: flies straight on at 11 ticks a cell and explodes on the last
// free cell before the first one that is not empty.
class BomFire : public BaseCharacter {
public:
    static constexpr float SPEED = 5.0f;

    static eng::RefPtr<BomFire> createWithDir(int dir);

    // Who launched it; kept for the record only.
    virtual DataObject* getOwner() const { return owner; }
    virtual void setOwner(DataObject* launcher) { owner = launcher; }

    // Only into an empty neighbouring cell.
    bool isMovable(int dir) override;
    void inputUpdate() override;
    bool worldUpdate() override;
    // Its blast, without touching the grid or giving points.
    bool destroy() override;

    // One more cell ahead if it is free; otherwise it comes to rest.
    void fly();
    // Blocked after a step: it goes off where it is.
    void onFlyingCollision();

    int getFlightDir() const { return flightDir; }

protected:
    BomFire() = default;
    bool initWithDir(int dir);

    int flightDir = DIR_NONE;
    DataObject* owner = nullptr;  // not owned
};
