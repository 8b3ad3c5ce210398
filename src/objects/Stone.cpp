/*
 * Moves a stone in two passes. inputUpdate starts a waiting push or, once no move runs, a fall or
 * slide, and otherwise lets the stone rest; worldUpdate settles the cell it falls into and turns
 * the picture.
 */
#include "src/objects/Stone.h"

#include "engine/audio/AudioEngine.h"
#include "src/world/World.h"
#include "src/world/TileId.h"

namespace {

// A stone's circumference: 59 pi points.
constexpr float CIRCUMFERENCE = 185.35399f;

void playSound(const char* file)
{
    eng::AudioEngine::getInstance()->playEffect(file);
}

} // namespace

eng::RefPtr<Stone> Stone::create()
{
    eng::RefPtr<Stone> stone(new Stone());
    return stone->initBomb(AnimationKey::STONE_KEY, TILE_STONE, SPEED, AnimationKey::BOOM_BOMB_KEY) ? stone : nullptr;
}

int Stone::stateToAnimation(State state) const
{
    return state == IDLE || state == FALL || state == ROLL || state == PUSHED ? 0 : -1;
}

void Stone::inputUpdate()
{
    if (pushPending && startPushedMove()) playSound("Sound/Effect/rock_1.mp3");
    if (isActing()) return;
    if (!dropping()) {
        // Read before stop, while the state still tells that a fall has just ended.
        if (state_ == FALL) playSound("Sound/Effect/rock_2.mp3");
        stop();
        requestSleep();
    } else if (state_ == ROLL) {
        playSound("Sound/Effect/rock_1.mp3");
    }
}

bool Stone::worldUpdate()
{
    if (state_ == FALL && targetPending) {
        const int code = fallenIntoCode();
        if (code == TILE_EMPTY)
            setCodeAt(getFrontMatrixPosition(), idTile);
        else if (isHit(code))
            explode(explosionOnHit(code));
        // Each fall into a cell is settled once.
        targetPending = false;
    }
    // Rolling and pushed stones turn with the distance they cover.
    float rolled = 0.f;
    if (state_ == ROLL) rolled = speed;
    if (state_ == PUSHED) rolled = pushSpeed();
    if (rolled != 0.f && (frontDir == DIR_LEFT || frontDir == DIR_RIGHT)) {
        // One full turn per circumference: 3.3 points give about 6.4 degrees a tick, a push at
        // 1.65 about 3.2.
        const float turn = rolled / CIRCUMFERENCE * 360.f;
        setRotation(getRotation() + (frontDir == DIR_LEFT ? -turn : turn));
    }
    return destroyed_;
}

void Stone::onDestroyObject()
{
    // Without `explodes` the stone just breaks, with the sound alone.
    if (explodes) squareBlast();
    playSound("Sound/Effect/rock_3.mp3");
}
