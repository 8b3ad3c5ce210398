/*
 * Drives an enemy that, whenever it is not acting, first decides whether to shoot and then picks
 * its next move with roam. The sight test compares front positions, then walks the tile map cell
 * by cell towards the player. A shot becomes a rocket object that is entered in the map before it
 * joins the world.
 */
#include "src/combat/Tanker.h"

#include "src/combat/BomFire.h"
#include "src/objects/Player.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"


eng::RefPtr<Tanker> Tanker::create()
{
    eng::RefPtr<Tanker> tanker(new Tanker());
    return tanker->initEnemy(AnimationKey::TANKER_KEY, SPEED, true) ? tanker : nullptr;
}

void Tanker::inputUpdate()
{
    if (isActing()) return;
    const Player* player = World::current()->getPlayer();
    // The sight test also sets frontDir to the facing, and the order of the conditions makes it
    // run before isFirable.
    if (player && lookingForPlayer() && !player->isGameOver() && isFirable()) fire();
    roam(3, facing);
}

bool Tanker::lookingForPlayer()
{
    frontDir = facing;
    const Player* player = World::current()->getPlayer();
    if (!player) return false;
    const eng::Vec2 target = player->getFrontMatrixPosition();
    const eng::Vec2 own = getFrontMatrixPosition();
    bool seen = false;
    // The player must share the row or column and be more than one cell off: facing right from x
    // 4, x 5 is too near and x 6 counts.
    if (baseDir_ == 0) {
        seen = target.y == own.y && ((facing == DIR_LEFT && target.x < own.x - 1.f) ||
                                     (facing == DIR_RIGHT && target.x > own.x + 1.f));
    } else {
        seen = target.x == own.x && ((facing == DIR_UP && target.y < own.y - 1.f) ||
                                     (facing == DIR_DOWN && target.y > own.y + 1.f));
    }
    if (!seen) return false;

    const TileMap* map = World::current()->getTileMap();
    const eng::Vec2 step = directionCellStep(facing);
    // Ends only on reaching the target, which the alignment test above ensures: from x 4 to x 7 it
    // checks 5 and 6.
    for (eng::Vec2 cell = own + step; cell != target; cell = cell + step) {
        const int code = map->getIdTile(cell);
        if (code != TILE_EMPTY && code != TILE_PLAYER && code != TILE_PLAYER_LEAVING) return false;
    }
    return true;
}

void Tanker::fire()
{
    eng::RefPtr<BomFire> rocket = BomFire::createWithDir(facing);
    if (!rocket) return;
    rocket->setOwner(this);
    rocket->setPosition(getPosition() + directionPointStep(facing));
    // The rocket holds its cell from the start, so that the tanker does not
    // drive into it before it has flown on.
    rocket->loadToMap();
    World::current()->addObject(rocket.get(), 0);
}
