#include "src/objects/BoxGold.h"

#include "src/objects/BaseItem.h"
#include "src/objects/VanishAnimation.h"
#include "src/world/ConvertUtils.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

eng::RefPtr<BoxGold> BoxGold::create()
{
    eng::RefPtr<BoxGold> box(new BoxGold());
    if (!box->initBomb(AnimationKey::BOX_GOLD_KEY, TILE_BOX_GOLD, SPEED, AnimationKey::BOOM_BOMB_KEY)) return nullptr;
    vanishWithLastAnimation(*box);
    return box;
}

int BoxGold::stateToAnimation(State state) const
{
    return state == IDLE || state == FALL || state == PUSHED ? 0 : -1;
}

bool BoxGold::dropping()
{
    if (!isMovable(DIR_DOWN)) return false;
    move(DIR_DOWN, FALL);
    return true;
}

void BoxGold::inputUpdate()
{
    if (pushPending) startPushedMove();
    if (isActing()) return;
    if (!dropping()) {
        stop();
        requestSleep();
    }
}

bool BoxGold::worldUpdate()
{
    if (state_ == FALL && targetPending) {
        const eng::Vec2 front = getFrontMatrixPosition();
        const int code = codeAt(front);
        const int met = fallenIntoCode();
        if (isHit(met)) explode(explosionOnHit(met));
        // A cell a character is leaving becomes the box's; a destroyed box
        // claims nothing.
        if ((code == TILE_ENEMY_LEAVING || code == TILE_PLAYER_LEAVING) && !destroyed_) setCodeAt(front, idTile);
        targetPending = false;
    }
    if (!isActing() && state_ == FALL && !isMovable(DIR_DOWN)) onFallingCollision();
    return destroyed_;
}

bool BoxGold::onFallingCollision()
{
    destroy();
    return true;
}

void BoxGold::onDestroyObject()
{
    static const eng::Vec2 BOX_AND_BELOW[2] = {{0, 0}, {0, 1}};
    if (explodes) blast(BOX_AND_BELOW);
    // No gold where an explosion burns: ahead of the box, or on the cell it
    // would be left in (a box caught while falling out of that cell).
    if (codeAt(getFrontMatrixPosition()) == TILE_FIRE || codeAt(getMatrixPos()) == TILE_FIRE) return;

    World* world = World::current();
    TileMap* map = world->getTileMap();
    eng::RefPtr<BaseItem> gold = BaseItem::createWithKey(ObjectKey::GOLD_KEY, TILE_GOLD);
    gold->setPosition(ConvertUtils::convertCDMatrixtoMap(getMatrixPos(), map->getTileSize(), map->getMapSize()));
    world->addObject(gold.get(), 0);
    gold->loadToMap();
}
