/*
 * Lets a diamond drop tile by tile and settles what it falls into. The input pass starts the next
 * move once the last has ended, or asks for sleep; the world pass then handles a pending target
 * cell once.
 */
#include "src/objects/Diamond.h"

#include "engine/audio/AudioEngine.h"
#include "src/objects/Player.h"
#include "src/objects/VanishAnimation.h"
#include "src/world/World.h"
#include "src/world/TileId.h"

eng::RefPtr<Diamond> Diamond::createWithLevel(int level)
{
    // Any level other than 2 or 3 gives the first diamond.
    const AnimationKey& key = level == 3   ? AnimationKey::DIAMOND3_KEY
                              : level == 2 ? AnimationKey::DIAMOND2_KEY
                                           : AnimationKey::DIAMOND1_KEY;
    eng::RefPtr<Diamond> diamond(new Diamond());
    if (!diamond->initBomb(key, TILE_DIAMOND, SPEED, AnimationKey::BOOM_BOMB_KEY)) return nullptr;
    vanishWithLastAnimation(*diamond);
    return diamond;
}

int Diamond::stateToAnimation(State state) const
{
    return state == IDLE || state == FALL || state == ROLL ? 0 : -1;
}

void Diamond::inputUpdate()
{
    if (isActing()) return;
    const State before = state_;
    if (!dropping()) {
        stop();
        requestSleep();
        return;
    }
    // A FALL that follows a FALL makes no new sound, but a ROLL turning into a FALL does.
    if (state_ != before && (state_ == FALL || state_ == ROLL))
        eng::AudioEngine::getInstance()->playEffect("Sound/Effect/gem_1.mp3");
}

bool Diamond::worldUpdate()
{
    if (state_ == FALL && targetPending) {
        // A cell the player is leaving counts as the player if one stands directly left or right
        // of it, else as empty.
        const int code = fallenIntoCode();
        if (code == TILE_EMPTY)
            setCodeAt(getFrontMatrixPosition(), idTile);
        else if (code == TILE_PLAYER)
            collectedByPlayer();
        else if (isHit(code))
            explode(explosionOnHit(code));
        targetPending = false;
    }
    return destroyed_;
}

void Diamond::onDestroyObject()
{
    if (explodes) squareBlast();
}

void Diamond::collectedByPlayer()
{
    World::current()->getPlayer()->collectItem(this);
}
