#pragma once

#include "src/objects/BaseCharacter.h"

#include <vector>

// An enemy machine that picks its way through the tunnels at random: the
// hammer, the roller, the tanker and the tracker. It keeps the directions
// still to try when it must choose a new one, and turns back only when
// every other way is blocked.
class BaseEnemy : public BaseCharacter {
public:
    // A movable direction from the candidates, drawn at random and never
    // the way back while another remains; -1 when none is movable.
    int getMove() override;
    // All four directions become candidates again.
    void resetMove();
    // The character rule, without mines for the enemies that avoid them.
    bool isMovable(int dir) override;

    const std::vector<int>& getCandidateDirs() const { return candidateDirs; }

protected:
    BaseEnemy() = default;
    // The character's art, speed, cell code and first facing.
    bool initEnemy(const AnimationKey& key, float moveSpeed, bool drivesOntoMines);

    // Turns to `dir` and steps that way.
    void head(int dir);
    // The random walk: with `straightOdds` in 4 it goes on in `straight`;
    // otherwise it tries a random side turn first, then `straight`. When
    // neither works it takes whatever getMove offers.
    void roam(int straightOdds, int straight);
    // The last resort of every choice: getMove, then a fresh candidate list.
    void turnAnyWay();

    std::vector<int> candidateDirs{DIR_UP, DIR_LEFT, DIR_DOWN, DIR_RIGHT};
    bool drivesOntoMines = true;
};
