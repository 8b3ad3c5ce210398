#include "src/objects/DroppingObject.h"

#include "src/objects/Player.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

namespace {

// Codes of the blocks a loose object slides off.
bool isRound(int code)
{
    switch (code) {
    case TILE_WALL:
    case TILE_DIAMOND:
    case TILE_STONE:
    case TILE_TIME_BOMB:
    case TILE_BOMB:
    case TILE_BREAKABLE_WALL: return true;
    default: return false;
    }
}

// Codes a falling object may drop into without claiming them: characters,
// cells characters are leaving, and bombs.
bool isFallTarget(int code)
{
    switch (code) {
    case TILE_ENEMY:
    case TILE_PLAYER:
    case TILE_ENEMY_LEAVING:
    case TILE_PLAYER_LEAVING:
    case TILE_TIME_BOMB:
    case TILE_MINE:
    case TILE_BOMB: return true;
    default: return false;
    }
}

} // namespace

void DroppingObject::setCodeAt(const eng::Vec2& cell, int code)
{
    World::current()->getTileMap()->setIdTile(cell, code);
}

float DroppingObject::pushSpeed()
{
    return World::current()->getPlayer()->getSpeed() * 0.5f;
}

bool DroppingObject::isMovable(int dir)
{
    const bool direction = dir >= DIR_UP && dir <= DIR_RIGHT;
    const eng::Vec2 target = direction ? getPosition() + directionPointStep(dir) : eng::Vec2();
    const int code = codeAt(cellOf(target, targetCell_));
    if (code == TILE_EMPTY) return true;
    if (state_ == ROLL) return code == TILE_FALLING;
    if (state_ == FALL) return isFallTarget(code);
    return false;
}

bool DroppingObject::isDropDown(int side) const
{
    const eng::Vec2 cell = getMatrixPos();
    const eng::Vec2 beside = cell + directionCellStep(side);
    const eng::Vec2 below(0.f, 1.f);
    return isRound(codeAt(cell + below)) && codeAt(beside) == TILE_EMPTY && codeAt(beside + below) == TILE_EMPTY;
}

bool DroppingObject::isDropLeftDown()
{
    return isDropDown(DIR_LEFT);
}

bool DroppingObject::isDropRightDown()
{
    return isDropDown(DIR_RIGHT);
}

bool DroppingObject::dropping()
{
    if (isMovable(DIR_DOWN)) {
        move(DIR_DOWN, FALL);
        return true;
    }
    if (state_ == ROLL) return false;
    // Either slide needs a round thing below: most objects rest on none.
    if (!isRound(codeAt(getMatrixPos() + eng::Vec2(0.f, 1.f)))) return false;
    // Left before right; the cell below the one slid into is reserved.
    for (int side : {DIR_LEFT, DIR_RIGHT}) {
        if (!(side == DIR_LEFT ? isDropLeftDown() : isDropRightDown())) continue;
        const eng::Vec2 reserved = getMatrixPos() + directionCellStep(side) + eng::Vec2(0.f, 1.f);
        move(side, ROLL);
        setCodeAt(reserved, TILE_FALLING);
        return true;
    }
    return false;
}

bool DroppingObject::move(int dir, State state)
{
    return moveOneTile(dir, state, idTile, state == PUSHED ? TidyUp::NONE : TidyUp::CLEAR_LEFT_CELL);
}

bool DroppingObject::updateTile(const eng::Vec2& cell)
{
    const int code = codeAt(cell);
    if (code != TILE_EMPTY && code != TILE_FALLING) return false;
    setCodeAt(cell, idTile);
    return true;
}

void DroppingObject::setPush(int dir)
{
    wake();
    pushDir = dir;
    pushPending = true;
    // The destination is the push's from now on: nothing else may move in
    // before the pushed move starts.
    updateTile(getMatrixPos() + directionCellStep(dir));
}

bool DroppingObject::startPushedMove()
{
    pushPending = false;
    const eng::Vec2 target = getMatrixPos() + directionCellStep(pushDir);
    // Only an explosion takes a claimed cell: then the push can't be made.
    if (codeAt(target) != idTile) {
        World::current()->getPlayer()->pushRefused();
        return false;
    }
    setCodeAt(target, TILE_EMPTY);  // handed over to the move, which claims it again
    const float ownSpeed = speed;
    speed = pushSpeed();
    move(pushDir, PUSHED);
    speed = ownSpeed;
    return true;
}

void DroppingObject::callOffFall()
{
    stop();
    resetPos();
    targetPending = false;
    // Its own cell holds its code still: it was marking the cell it was leaving.
    setCodeAt(getMatrixPos(), idTile);
}

int DroppingObject::fallenIntoCode() const
{
    const eng::Vec2 front = getFrontMatrixPosition();
    const int code = codeAt(front);
    if (code != TILE_ENEMY_LEAVING && code != TILE_PLAYER_LEAVING) return code;
    const int character = code == TILE_ENEMY_LEAVING ? TILE_ENEMY : TILE_PLAYER;
    const bool beside = codeAt(front + eng::Vec2(-1.f, 0.f)) == character ||
                        codeAt(front + eng::Vec2(1.f, 0.f)) == character;
    return beside ? character : TILE_EMPTY;
}

bool DroppingObject::destroy()
{
    if (!destroyed_ && state_ == ROLL) {
        const eng::Vec2 reserved = getFrontMatrixPosition() + eng::Vec2(0.f, 1.f);
        if (codeAt(reserved) == TILE_FALLING) setCodeAt(reserved, TILE_EMPTY);
    }
    return TiledObject::destroy();
}
