/*
 * Turns a grid object's position and facing into map cells, marks and empties those cells, and
 * runs moves of one tile. A move starts in moveOneTile: beginMove sets direction and state and
 * marks the cell being left, a motion is started, and claimAhead tries to take the destination.
 * With no other action in the pool the motion is plain data in step_, advanced by advanceOwnMove
 * and finished by endOwnMove; otherwise pooled actions carry it. Cells are emptied only while they
 * still hold the expected code, because others may have taken them since.
 */
#include "src/objects/TiledObject.h"

#include "src/world/ConvertUtils.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

namespace {

TileMap* sceneTileMap()
{
    // Null while no world is current. destroy tests for that; the other callers use the map at
    // once and need a current world.
    return World::current() ? World::current()->getTileMap() : nullptr;
}

// `position` moved `reach` points along `dir`; unmoved for DIR_NONE, and
// (0, 0) for a value that is no direction.
eng::Vec2 reachedPoint(const eng::Vec2& position, int dir, float reach)
{
    switch (dir) {
    case DIR_NONE: return position;
    case DIR_UP: return position + eng::Vec2(0.f, reach);
    case DIR_LEFT: return position + eng::Vec2(-reach, 0.f);
    case DIR_DOWN: return position + eng::Vec2(0.f, -reach);
    case DIR_RIGHT: return position + eng::Vec2(reach, 0.f);
    default: return {};
    }
}

// True when `slot` holds an action only it refers to, which may then be
// reset and run again.
template <class Action>
bool isSpare(const eng::RefPtr<Action>& slot)
{
    return slot && slot->getReferenceCount() == 1;
}

} // namespace

eng::Vec2 TiledObject::getFrontPosition() const
{
    return reachedPoint(getPosition(), frontDir, FRONT_REACH);
}

eng::Vec2 TiledObject::getBackPosition() const
{
    return reachedPoint(getPosition(), frontDir, -FRONT_REACH);
}

// Half a tile is 29.5 points, so from a tile centre this point is still in the same cell. Once a
// move has gone more than 1 point it is in the next cell, while the back point stays in the old
// one until about 58 points.
eng::Vec2 TiledObject::getFrontMatrixPosition() const
{
    return cellOf(getFrontPosition());
}

eng::Vec2 TiledObject::getBackMatrixPosition() const
{
    return cellOf(getBackPosition());
}

void TiledObject::resetPos()
{
    const TileMap* map = sceneTileMap();
    setPosition(ConvertUtils::convertCDMatrixtoMap(getMatrixPos(), map->getTileSize(), map->getMapSize()));
}

void TiledObject::loadToMap()
{
    sceneTileMap()->setIdTile(getMatrixPos(), idTile);
}

void TiledObject::stop()
{
    stopAllAct();
    delta = eng::Vec2();
    changeState(IDLE);
    frontDir = DIR_NONE;
}

bool TiledObject::destroy()
{
    // A second call must not empty cells that others have taken since.
    if (destroyed_) return true;
    if (TileMap* map = sceneTileMap()) {
        const eng::Vec2 front = getFrontMatrixPosition();
        const eng::Vec2 back = getBackMatrixPosition();
        // With no front direction both points name one cell, and the second test finds it already
        // emptied. The comparison spares a cell that holds another code.
        if (map->getIdTile(front) == idTile) map->setIdTile(front, TILE_EMPTY);
        if (map->getIdTile(back) == idTile) map->setIdTile(back, TILE_EMPTY);
    }
    return DataObject::destroy();
}

void TiledObject::clearLeftCell(const eng::Vec2& cell, int leavingCode)
{
    TileMap* map = sceneTileMap();
    if (map->getIdTile(cell) == leavingCode) map->setIdTile(cell, TILE_EMPTY);
}

eng::Vec2 TiledObject::beginMove(int dir, State newState, int leavingCode)
{
    frontDir = dir;
    changeState(newState);
    backDir = oppositeDirection(dir);
    const eng::Vec2 cell = getMatrixPos();
    // A burning cell stays the fire's until the fire frees it.
    if (sceneTileMap()->getIdTile(cell) != TILE_FIRE) sceneTileMap()->setIdTile(cell, leavingCode);
    return cell;
}

void TiledObject::runOwnMove(int dir, const eng::Vec2& left, int leavingCode, decltype(TileStep::end) end,
                             std::function<void()> callBack)
{
    // Replaces the whole previous step: the tick count restarts at 0, and the speed is read here
    // once, so a later setSpeed does not alter a move under way.
    step_ = TileStep{0, tileMoveTicks(), MoveTrack{directionPointStep(dir), {}, {}}, end, leavingCode, left,
                     std::move(callBack)};
    if (!standIn_) standIn_ = CSequence::create({});
    runAct(standIn_.get());
    setOwnMoveFirst();
}

bool TiledObject::claimAhead(const eng::Vec2& left, int dir)
{
    // updateTile answers true for a claimed cell, so the flag is its opposite. With the base's
    // updateTile, which claims nothing, the move returns true.
    targetPending = !updateTile(left + directionCellStep(dir));
    return targetPending;
}

bool TiledObject::moveOneTile(int dir, State newState, int leavingCode, TidyUp tidyUp)
{
    if (!actionPool_.empty()) {
        if (tidyUp == TidyUp::NONE) return moveOneTile(dir, newState, leavingCode, std::function<void()>());
        const eng::Vec2 left = getMatrixPos();
        // The cell and code are captured by value and the method is static, so the callback does
        // not depend on where this object is by then.
        return moveOneTile(dir, newState, leavingCode, [left, leavingCode] { clearLeftCell(left, leavingCode); });
    }
    const eng::Vec2 left = beginMove(dir, newState, leavingCode);
    runOwnMove(dir, left, leavingCode, tidyUp == TidyUp::NONE ? TileStep::NOTHING : TileStep::CLEAR_LEFT_CELL);
    return claimAhead(left, dir);
}

bool TiledObject::moveOneTile(int dir, State newState, int leavingCode, std::function<void()> tidyUp)
{
    const bool alone = actionPool_.empty();
    // Noted before tidyUp is moved from, since afterwards it no longer tells whether it held
    // anything.
    const bool tidies = bool(tidyUp);
    const eng::Vec2 left = beginMove(dir, newState, leavingCode);
    if (alone) {
        runOwnMove(dir, left, leavingCode, tidies ? TileStep::CALL_BACK : TileStep::NOTHING, std::move(tidyUp));
        return claimAhead(left, dir);
    }
    // Behind other actions: pooled actions of its own.
    if (tidies) {
        if (isSpare(lastTidyUp_))
            lastTidyUp_->reset(std::move(tidyUp));
        else
            lastTidyUp_ = CCallback::create(std::move(tidyUp));
    }
    if (isSpare(lastSequence_)) lastSequence_->reset({});
    // A move that something else still holds may be running, and a reset would disturb it; a new
    // one then takes over the slot.
    if (isSpare(lastMove_))
        lastMove_->reset(directionPointStep(dir), tileMoveTicks());
    else
        lastMove_ = CMoveBy::create(directionPointStep(dir), tileMoveTicks());
    if (tidies) {
        if (!isSpare(lastSequence_)) lastSequence_ = CSequence::create({});
        lastSequence_->reset({lastTidyUp_.get(), lastMove_.get()});
        runAct(lastSequence_.get());
    } else {
        runAct(lastMove_.get());
    }
    return claimAhead(left, dir);
}

bool TiledObject::advanceOwnMove()
{
    // As CMoveBy::step and update do it.
    ++step_.loadedLoop;
    const eng::Vec2 current = getPosition();
    // The fraction rises to 1 on the last tick: with 4 ticks it is 0.25, 0.5, 0.75 and 1, and the
    // fourth call returns true.
    const eng::Vec2 next = step_.track.advance(current, float(step_.loadedLoop) / float(step_.totalLoop));
    delta = next - current;
    // No object overrides the node's own: called directly, it is inlined.
    eng::Node::setPosition(next);
    return step_.loadedLoop >= step_.totalLoop;
}

void TiledObject::endOwnMove()
{
    switch (step_.end) {
    case TileStep::NOTHING: break;
    case TileStep::CLEAR_LEFT_CELL: clearLeftCell(step_.leftCell, step_.leavingCode); break;
    case TileStep::CALL_BACK: {
        // Out of the step first: a move started by the tidy-up writes a new one.
        const std::function<void()> tidyUp = std::move(step_.callBack);
        tidyUp();
        break;
    }
    }
}
