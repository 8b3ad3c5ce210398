/*
 * Flies a rocket cell by cell in one fixed direction. inputUpdate starts a new step whenever the
 * last is done, and worldUpdate sets the rocket off when a finished step leaves it facing a cell
 * that is not empty. destroy then takes it out of play.
 */
#include "src/combat/BomFire.h"

#include "engine/audio/AudioEngine.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

namespace {

// The art points right; positive angles turn clockwise.
float flightRotation(int dir)
{
    switch (dir) {
    case DIR_UP: return -90.f;
    case DIR_LEFT: return 180.f;
    case DIR_DOWN: return 90.f;
    default: return 0.f;
    }
}

} // namespace

eng::RefPtr<BomFire> BomFire::createWithDir(int dir)
{
    eng::RefPtr<BomFire> rocket(new BomFire());
    return rocket->initWithDir(dir) ? rocket : nullptr;
}

bool BomFire::initWithDir(int dir)
{
    if (!initWithKey(AnimationKey::BOMB_FIRE_KEY)) return false;
    speed = SPEED;
    flightDir = dir;
    idTile = TILE_ENEMY;
    explosionKey = AnimationKey::BOOM_MINE_KEY;
    setOnEnterCallback([] { eng::AudioEngine::getInstance()->playEffect("Sound/Effect/itemuse_rocket_1.mp3"); });
    setRotation(flightRotation(dir));
    return true;
}

bool BomFire::isMovable(int dir)
{
    return World::current()->getTileMap()->getIdTile(getMatrixPos() + directionCellStep(dir)) == TILE_EMPTY;
}

void BomFire::inputUpdate()
{
    if (!isActing()) fly();
}

void BomFire::fly()
{
    if (isMovable(flightDir))
        move(flightDir, MOVE);
    else
        stop();
}

bool BomFire::worldUpdate()
{
    // The MOVE state limits this to a rocket that has taken a step.
    if (!isActing() && state_ == MOVE && !isMovable(flightDir)) onFlyingCollision();
    return destroyed_;
}

void BomFire::onFlyingCollision()
{
    destroy();
}

bool BomFire::destroy()
{
    if (destroyed_) return true;
    // Leaving the parent may drop the last other reference; this one keeps the rocket alive until
    // the end.
    eng::RefPtr<BomFire> self(this);
    stop();
    removeAllEffect();
    onDestroyObject();
    removeFromParentAndCleanup(false);
    World::current()->getRemovedObjects().emplace_back(this);
    destroyed_ = true;
    return true;
}
