/*
 * Makes the shipper follow a surface by keeping it on one chosen side. surfaceSide turns a heading
 * into the side where the surface must lie, move stores that side in landDir, and inputUpdate uses
 * it to round a corner, go straight on or turn away through getMove. setRotate reads landDir, so
 * it comes after the move.
 */
#include "src/combat/CarShipper.h"

#include "engine/base/Random.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <span>

namespace {

int codeBeside(const eng::Vec2& cell, int dir)
{
    return World::current()->getTileMap()->getIdTile(cell + directionCellStep(dir));
}

// A quarter turn clockwise on screen (up -> right -> down -> left), and back.
int turnedRight(int dir)
{
    // Directions are numbered 1 to 4 as up, left, down, right, so a right turn is one less and
    // only up has to wrap.
    return dir == DIR_UP ? DIR_RIGHT : dir - 1;
}

int turnedLeft(int dir)
{
    return dir % 4 + 1;
}

} // namespace

eng::RefPtr<CarShipper> CarShipper::create()
{
    eng::RefPtr<CarShipper> shipper(new CarShipper());
    return shipper->initShipper() ? shipper : nullptr;
}

bool CarShipper::initShipper()
{
    if (!initWithKey(AnimationKey::SHIPPER_KEY)) return false;
    speed = SPEED;
    idTile = TILE_ENEMY;
    facing = DIR_RIGHT;
    const int bit = eng::Random::intBetween(0, 1);
    landOnRight = bit == 0;
    setFlippedX(bit == 1);
    landDir = -1;
    frontDir = facing;
    turnCount = 1;
    return true;
}

int CarShipper::surfaceSide(int dir) const
{
    if (dir < DIR_UP || dir > DIR_RIGHT) return -1;
    return landOnRight ? turnedRight(dir) : turnedLeft(dir);
}

// Reads the neighbouring cells, so the shipper must already stand in its cell. With no solid
// neighbour the facing stays and landDir is down.
void CarShipper::initDir()
{
    const eng::Vec2 cell = getMatrixPos();
    // The first solid neighbour of these, in order, is the surface; each
    // comes with the heading that keeps it on the chosen side.
    struct Choice {
        int side, heading;
    };
    static constexpr Choice ON_RIGHT[] = {{DIR_DOWN, DIR_RIGHT}, {DIR_RIGHT, DIR_UP}, {DIR_UP, DIR_LEFT}, {DIR_LEFT, DIR_DOWN}};
    static constexpr Choice ON_LEFT[] = {{DIR_DOWN, DIR_LEFT}, {DIR_LEFT, DIR_UP}, {DIR_UP, DIR_RIGHT}, {DIR_RIGHT, DIR_DOWN}};
    landDir = DIR_DOWN;
    for (const Choice& choice : landOnRight ? std::span<const Choice>(ON_RIGHT) : std::span<const Choice>(ON_LEFT)) {
        if (codeBeside(cell, choice.side) != TILE_EMPTY) {
            facing = choice.heading;
            landDir = choice.side;
            return;
        }
    }
}

void CarShipper::setRotate()
{
    const bool horizontal = facing == DIR_LEFT || facing == DIR_RIGHT;
    const bool vertical = facing == DIR_UP || facing == DIR_DOWN;
    if (landDir == DIR_DOWN && horizontal)
        setRotation(0.f);
    else if (landDir == DIR_UP && horizontal)
        setRotation(180.f);
    else if (landDir == DIR_LEFT && vertical)
        setRotation(90.f);
    else if (landDir == DIR_RIGHT && vertical)
        setRotation(-90.f);
}

bool CarShipper::isHaveLand() const
{
    const int side = surfaceSide(facing);
    if (side == -1) return false;
    const int code = codeBeside(getMatrixPos(), side);
    // Mines and the player do not count as a surface; other codes do, enemies included.
    return code != TILE_EMPTY && code != TILE_MINE && code != TILE_PLAYER && code != TILE_PLAYER_LEAVING;
}

bool CarShipper::move(int dir, State state)
{
    landDir = surfaceSide(dir);
    return BaseCharacter::move(dir, state);
}

int CarShipper::getMove()
{
    for (; turnCount <= 3; ++turnCount) {
        // Facing right (4) over a floor, it tries up (1), left (2), then down (3). In the
        // left-hand case 4 is added because % can give a negative result.
        const int turned = landOnRight ? (facing - 1 + turnCount) % 4 + 1 : ((facing - 1 - turnCount) % 4 + 4) % 4 + 1;
        if (isMovable(turned)) return turned;
    }
    return -1;
}

void CarShipper::inputUpdate()
{
    if (isActing()) return;
    if (isHaveLand()) {
        ignoreLand = false;
    } else if (!ignoreLand) {
        // The surface has ended beside it: round the corner toward it.
        ++landlessSteps;
        // landDir still names the side of the last move. After going right above a floor it moves
        // down here, and the surface is then expected on the left.
        move(landDir, MOVE);
        setRotate();
        // In the open it would circle round a 2 x 2 square for good; past the limit it drives
        // straight until isHaveLand finds a surface.
        if (landlessSteps > MAX_LANDLESS_STEPS) {
            ignoreLand = true;
            landlessSteps = 0;
        }
        return;
    }
    if (isMovable(facing)) {
        move(facing, MOVE);
        setRotate();
        return;
    }
    const int dir = getMove();
    if (dir != -1) {
        move(dir, MOVE);
        setRotate();
    }
    // getMove leaves turnCount where it stopped, so the next choice must start from 1 again.
    turnCount = 1;
}
