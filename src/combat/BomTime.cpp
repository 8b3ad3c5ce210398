/*
 * Uses the bomb's animation as its fuse: each change of frame makes a tick, and the end of the
 * animation destroys the bomb. A push can move it meanwhile.
 */
#include "src/combat/BomTime.h"

#include "engine/audio/AudioEngine.h"
#include "src/world/TileId.h"

eng::RefPtr<BomTime> BomTime::create()
{
    eng::RefPtr<BomTime> bomb(new BomTime());
    if (!bomb->initBomb(AnimationKey::BOMB_TIME_KEY, TILE_TIME_BOMB, 0.f, AnimationKey::BOOM_TIME_BOMB_KEY))
        return nullptr;
    bomb->actsOnFrames_ = true;
    const int fuseId = bomb->animation_->getId();
    // A counted reference in the callback would make the bomb keep itself alive, so it holds a
    // plain pointer.
    BomTime* self = bomb.get();
    bomb->setOnAnimationFinishCallback([self, fuseId](int id) {
        if (id == fuseId) self->destroy();
    });
    return bomb;
}

void BomTime::animUpdate(unsigned int loop)
{
    const int shown = currentFrame_;
    BaseBomb::animUpdate(loop);
    // The frame step can end the fuse and destroy the bomb, which then must not tick.
    if (!destroyed_ && currentFrame_ != shown)
        eng::AudioEngine::getInstance()->playEffect("Sound/Effect/itemuse_dynomite_2.mp3");
}

void BomTime::inputUpdate()
{
    if (pushPending)
        startPushedMove();
    else if (!isActing())
        stop();
}

bool BomTime::isMovable(int dir)
{
    return codeAt(getMatrixPos() + directionCellStep(dir)) == TILE_EMPTY;
}

void BomTime::onDestroyObject()
{
    blast(THIRTEEN_CELLS);
}
