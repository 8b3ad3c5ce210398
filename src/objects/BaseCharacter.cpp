/*
 * Moves characters over the tile grid, whose codes decide who occupies a cell, and settles their
 * collisions and deaths. A step marks the cell left behind and tries to claim the next one; a
 * target still pending is resolved in worldUpdate, which may destroy the character. Destruction
 * credits the player before the shared removal runs. Turning and the frozen look affect only the
 * drawing.
 */
#include "src/objects/BaseCharacter.h"

#include "engine/audio/AudioEngine.h"
#include "src/objects/Player.h"
#include "src/world/WorldView.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

namespace {

TileMap* tileMap()
{
    return World::current()->getTileMap();
}

bool isDirection(int dir)
{
    // Relies on the four directions being consecutive, from DIR_UP to DIR_RIGHT; the -1 of getMove
    // fails the test.
    return dir >= DIR_UP && dir <= DIR_RIGHT;
}

} // namespace

BaseCharacter::BaseCharacter()
{
    explosionKey = AnimationKey::BOOM_CHARACTER_KEY;
}

int BaseCharacter::stateToAnimation(State state) const
{
    return state == IDLE || state == MOVE ? 0 : -1;
}

bool BaseCharacter::stepTo(int dir, State state, int leavingCode)
{
    // Only records the direction. A later flip to the same direction would return early and leave
    // the old art, so flip has to come before the step.
    facing = dir;
    return moveOneTile(dir, state, leavingCode, TidyUp::CLEAR_LEFT_CELL);
}

bool BaseCharacter::move(int dir, State state)
{
    return stepTo(dir, state, TILE_ENEMY_LEAVING);
}

bool BaseCharacter::updateTile(const eng::Vec2& cell)
{
    if (tileMap()->getIdTile(cell) != TILE_EMPTY) return false;
    tileMap()->setIdTile(cell, idTile);
    return true;
}

bool BaseCharacter::isMovable(int dir)
{
    if (!isDirection(dir)) return false;
    const int code = tileMap()->getIdTile(getMatrixPos() + directionCellStep(dir));
    if (code == TILE_EMPTY || code == TILE_MINE) return true;
    // The player's cells are open only to a character already moving; a standing one doesn't set
    // off into them.
    return state_ == MOVE && (code == TILE_PLAYER || code == TILE_PLAYER_LEAVING);
}

bool BaseCharacter::besideAcross(const eng::Vec2& cell, int dir, int code)
{
    // For a vertical move into (4, 6) the cells checked are (3, 6) and (5, 6); for a horizontal
    // one, (4, 5) and (4, 7).
    const bool vertical = dir == DIR_UP || dir == DIR_DOWN;
    const eng::Vec2 side = vertical ? eng::Vec2(1.f, 0.f) : eng::Vec2(0.f, 1.f);
    return tileMap()->getIdTile(cell - side) == code || tileMap()->getIdTile(cell + side) == code;
}

bool BaseCharacter::worldUpdate()
{
    if (!targetPending || !isActing()) return destroyed_;
    const eng::Vec2 front = getFrontMatrixPosition();
    switch (tileMap()->getIdTile(front)) {
    case TILE_EMPTY:
        tileMap()->setIdTile(front, TILE_ENEMY);
        break;
    case TILE_MINE:
    case TILE_PLAYER:
        destroy();
        break;
    case TILE_PLAYER_LEAVING:
        // A player beside the cell has just turned off sideways and is still hit. Moving right
        // into (5, 3), a player at (5, 2) or (5, 4) means a crash; with the player at (6, 3), the
        // cell is simply taken over.
        if (besideAcross(front, frontDir, TILE_PLAYER))
            destroy();
        else
            tileMap()->setIdTile(front, TILE_ENEMY);
        break;
    default:
        break;
    }
    // Cleared for every code, even one that changed nothing, so a step is resolved once.
    targetPending = false;
    return destroyed_;
}

int BaseCharacter::killScore(int objectId)
{
    switch (objectId) {
    case 2: return 200;
    case 3: return 155;
    case 4: return 145;
    case 5: return 140;
    case 6: return 180;
    default: return 0;
    }
}

bool BaseCharacter::destroy()
{
    // Counted once, however many blasts reach it in a tick.
    if (destroyed_) return true;
    World* world = World::current();
    // Without a player the bookkeeping is skipped, but the character is still destroyed.
    if (Player* player = world->getPlayer()) {
        player->setEnemiesDestroyed(player->getEnemiesDestroyed() + 1);
        player->setScore(player->getScore() + killScore(key_.getObjectId()));
        player->updateScore();
        if (player->getEnemiesLeft() > 0) {
            player->setEnemiesLeft(player->getEnemiesLeft() - 1);
            world->getView().enemiesLeftChanged(player->getEnemiesLeft());
        }
        // Comes after the counters so that the goal is judged on the new numbers.
        world->updateGoal(*player);
    }
    return TiledObject::destroy();
}

void BaseCharacter::onDestroyObject()
{
    BaseBomb::onDestroyObject();
    eng::AudioEngine::getInstance()->playEffect("Sound/Effect/cart_1.mp3");
}

bool BaseCharacter::isFirable() const
{
    const eng::Vec2 step = directionPointStep(facing);
    const eng::Vec2 front = getFrontPosition();
    return tileMap()->getIdTile(cellOf(front + step)) == TILE_EMPTY &&
           tileMap()->getIdTile(cellOf(front + step * 2.f)) == TILE_EMPTY;
}

void BaseCharacter::flip(int dir)
{
    if (dir == facing || !isDirection(dir)) return;
    // One horizontal and one vertical set serve four directions: left mirrors the right-facing art
    // and down mirrors the upward art.
    setFlippedX(dir == DIR_LEFT);
    setFlippedY(dir == DIR_DOWN);
    setBaseDir(dir == DIR_UP || dir == DIR_DOWN ? 1 : 0);
    facing = dir;
    // Needed at once, since animUpdate swaps the sprite only when the frame number changes, not
    // when the facing does.
    showFrame(currentFrame_);
}

void BaseCharacter::setShader()
{
    shader.install(*this, "Shaders/FrozenShader.fsh");
}

void BaseCharacter::draw(eng::RenderQueue& queue, const eng::AffineTransform& transform, uint32_t flags)
{
    shader.prepareDraw(*this, tintValue);
    BaseBomb::draw(queue, transform, flags);
}
