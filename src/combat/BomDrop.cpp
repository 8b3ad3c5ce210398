/*
 * Lets the bomb fall, roll and be pushed, and sets it off at the end of a fall. inputUpdate starts
 * the next movement or puts the bomb to sleep; worldUpdate settles what the fall runs into.
 */
#include "src/combat/BomDrop.h"

#include "src/world/TileId.h"

eng::RefPtr<BomDrop> BomDrop::create()
{
    eng::RefPtr<BomDrop> bomb(new BomDrop());
    return bomb->initBomb(AnimationKey::BOMB_DROP_KEY, TILE_BOMB, SPEED, AnimationKey::BOOM_BOMB_KEY) ? bomb : nullptr;
}

int BomDrop::stateToAnimation(State state) const
{
    return state == IDLE || state == FALL || state == ROLL || state == PUSHED ? 0 : -1;
}

void BomDrop::inputUpdate()
{
    if (pushPending) startPushedMove();
    if (isActing()) return;
    if (!dropping()) {
        stop();
        requestSleep();
    }
}

bool BomDrop::worldUpdate()
{
    if (state_ == FALL && targetPending) {
        // The cell ahead is settled once per pending target: claimed when empty, while a hit sets
        // the bomb off.
        const int code = fallenIntoCode();
        if (code == TILE_EMPTY)
            setCodeAt(getFrontMatrixPosition(), idTile);
        else if (isHit(code))
            // Another bomb or a time bomb sets it off as a bomb.
            explode(code == TILE_TIME_BOMB ? AnimationKey::BOOM_BOMB_KEY : explosionOnHit(code));
        targetPending = false;
    }
    // A bomb already set off above must not go off again here.
    if (!destroyed_ && !isActing() && state_ == FALL && !isMovable(DIR_DOWN)) onFallingCollision();
    return destroyed_;
}

bool BomDrop::onFallingCollision()
{
    destroy();
    return true;
}

void BomDrop::onDestroyObject()
{
    blast(SIX_CELLS);
}
