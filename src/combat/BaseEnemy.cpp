/*
 * Gives enemies their random choice of way. roam decides between going on and turning, and falls
 * back on turnAnyWay, which lets getMove draw from the candidate list. getMove strikes blocked
 * ways off that list, so turnAnyWay refills it after the choice.
 */
#include "src/combat/BaseEnemy.h"

#include "engine/base/Random.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

bool BaseEnemy::initEnemy(const AnimationKey& key, float moveSpeed, bool mines)
{
    if (!initWithKey(key)) return false;
    speed = moveSpeed;
    idTile = TILE_ENEMY;
    facing = DIR_RIGHT;
    drivesOntoMines = mines;
    resetMove();
    return true;
}

bool BaseEnemy::isMovable(int dir)
{
    if (!drivesOntoMines && dir >= DIR_UP && dir <= DIR_RIGHT &&
        World::current()->getTileMap()->getIdTile(getMatrixPos() + directionCellStep(dir)) == TILE_MINE)
        return false;
    return BaseCharacter::isMovable(dir);
}

int BaseEnemy::getMove()
{
    while (!candidateDirs.empty()) {
        const int index = eng::Random::intBetween(0, int(candidateDirs.size()) - 1);
        const int dir = candidateDirs[size_t(index)];
        if (!isMovable(dir)) {
            candidateDirs.erase(candidateDirs.begin() + index);
            continue;
        }
        // The way back stays in the list but is drawn again while others remain. When it is the
        // only open way, the three blocked ones are struck out one by one until it stands alone.
        if (dir != backDir || candidateDirs.size() == 1) return dir;
    }
    return -1;
}

void BaseEnemy::resetMove()
{
    candidateDirs = {DIR_UP, DIR_LEFT, DIR_DOWN, DIR_RIGHT};
}

void BaseEnemy::head(int dir)
{
    flip(dir);
    move(dir, MOVE);
}

void BaseEnemy::roam(int straightOdds, int straight)
{
    if (eng::Random::intBetween(1, 4) <= straightOdds) {
        if (isMovable(straight)) {
            head(straight);
            return;
        }
    } else {
        // The draw covers all four direction codes, so it may hit the front or back way; such a
        // draw is dropped, not repeated.
        const int side = eng::Random::intBetween(1, 4);
        if (isMovable(side) && side != frontDir && side != backDir) {
            head(side);
            return;
        }
        if (isMovable(straight)) {
            head(straight);
            return;
        }
    }
    turnAnyWay();
}

void BaseEnemy::turnAnyWay()
{
    const int dir = getMove();
    if (dir != -1) head(dir);
    resetMove();
}
