#pragma once

#include "src/objects/BaseCharacter.h"

// Crawls along walls, keeping the surface on one side (chosen at random
// when it is made): around outside corners it turns toward the surface,
// at obstacles it turns away from it.
class CarShipper : public BaseCharacter {
public:
    static constexpr float SPEED = 1.9f;
    // Corner turns toward a missing surface after which it drives straight
    // until it touches one again.
    static constexpr int MAX_LANDLESS_STEPS = 10;

    static eng::RefPtr<CarShipper> create();

    void inputUpdate() override;
    // The next direction away from the facing, one quarter turn after the
    // other (away from the surface first); -1 when three turns find none.
    int getMove() override;
    // The character move; the surface stays on the chosen side of `dir`.
    bool move(int dir, State state) override;

    // The first facing and surface, from the four neighbouring cells.
    void initDir();
    // Is there a surface beside it, on its side of the facing?
    bool isHaveLand() const;
    // Turns the sprite so that its wheels face the surface.
    void setRotate();

    int getLandDir() const { return landDir; }
    bool isLandOnRight() const { return landOnRight; }
    void setLandOnRight(bool right) { landOnRight = right; }

protected:
    CarShipper() = default;
    bool initShipper();
    // The side of a travel direction on which the surface lies.
    int surfaceSide(int dir) const;

    int landDir = -1;
    bool landOnRight = true;
    int turnCount = 1;
    int landlessSteps = 0;
    bool ignoreLand = false;
};
