#pragma once

#include "src/objects/CAction.h"
#include "src/objects/DataObject.h"
#include "src/world/ConvertUtils.h"
#include "src/world/World.h"
#include "src/world/TileMap.h"

#include <functional>

// A world object living on the tile grid: it writes its own code into the
// cells it covers and moves one tile at a time.
class TiledObject : public DataObject, public DeltaReporter {
public:
    // Half a tile less one point: a point this far from a tile centre is
    // still inside the tile.
    static constexpr float FRONT_REACH = 28.5f;

    // Claims `cell` at the start of a move; true when claimed. The base
    // claims nothing.
    virtual bool updateTile(const eng::Vec2& cell) { return false; }
    virtual int getIdTile() const { return idTile; }
    virtual void setIdTile(int code) { idTile = code; }
    virtual int getFrontDir() const { return frontDir; }
    virtual void setFrontDir(int dir) { frontDir = dir; }
    virtual int getBackDir() const { return backDir; }
    virtual void setBackDir(int dir) { backDir = dir; }
    virtual float getSpeed() const { return speed; }
    virtual void setSpeed(float s) { speed = s; }
    // The displacement of the last tick.
    virtual eng::Vec2 getDelta() const { return delta; }
    void setDelta(const eng::Vec2& d) override { delta = d; }
    DeltaReporter* getDeltaReporter() override { return this; }

    bool getTargetPending() const { return targetPending; }
    void setTargetPending(bool pending) { targetPending = pending; }

    // The cell holding the position.
    eng::Vec2 getMatrixPos() const { return cellOf(getPosition(), positionCell_); }
    // The position moved 28.5 points along / against frontDir; the position
    // itself at rest.
    eng::Vec2 getFrontPosition() const;
    eng::Vec2 getBackPosition() const;
    // During a move: the destination, and the cell being left.
    eng::Vec2 getFrontMatrixPosition() const;
    eng::Vec2 getBackMatrixPosition() const;
    // Snaps the position to the centre of its cell.
    void resetPos();
    // Writes idTile into the cell holding the position.
    void loadToMap();

    // Stops all actions and comes to rest: no delta, no front direction.
    void stop() override;
    // Empties the cells covered that still hold idTile, then leaves play.
    bool destroy() override;

protected:
    TiledObject() = default;

    // What a one-tile move does in the tick it ends: nothing, or empty the
    // cell it left (clearLeftCell).
    enum class TidyUp { NONE, CLEAR_LEFT_CELL };
    // Starts a one-tile move in `dir` in state `newState`: marks the cell
    // left with `leavingCode` (unless it burns), runs the move followed by
    // its tidy-up in the tick it ends, then tries to claim the destination
    // with updateTile. Returns targetPending: true when the destination was
    // not claimed.
    bool moveOneTile(int dir, State newState, int leavingCode, TidyUp tidyUp);
    // The same with a tidy-up of the caller's (none when empty).
    bool moveOneTile(int dir, State newState, int leavingCode, std::function<void()> tidyUp);
    // The tidy-up of a move: empties the cell left behind if it still holds
    // the mover's leaving code (not once a fire or another object has it).
    static void clearLeftCell(const eng::Vec2& cell, int leavingCode);
    // The cell holding a point of the tile map.
    static eng::Vec2 cellOf(const eng::Vec2& point)
    {
        const TileMap* map = World::current()->getTileMap();
        return ConvertUtils::convertCDMaptoMatrix(point, map->getTileSize(), map->getMapSize());
    }
    // The same, kept in `memo` for the next call with the same point.
    static eng::Vec2 cellOf(const eng::Vec2& point, CellOfPoint& memo)
    {
        const TileMap* map = World::current()->getTileMap();
        return memo.get(point, map->getTileSize(), map->getMapSize());
    }
    // Ticks of a one-tile move at the current speed.
    int tileMoveTicks() const { return int(TILE_POINTS / speed); }
    bool advanceOwnMove() override;
    void endOwnMove() override;

    bool targetPending = false;
    int idTile = 0;
    int frontDir = DIR_NONE;
    int backDir = DIR_NONE;
    float speed = 0.f;
    eng::Vec2 delta;

private:
    // The one-tile move started while no other action ran, stepped as plain
    // data inside the object: tick for tick what a CMoveBy and its tidy-up
    // in a CSequence do. Beside the delta: a move's tick writes both.
    struct TileStep {
        int loadedLoop = 0;
        int totalLoop = 0;
        MoveTrack track;
        // The end: the tidy-up, of the cell left or the caller's.
        enum { NOTHING, CLEAR_LEFT_CELL, CALL_BACK } end = NOTHING;
        int leavingCode = 0;
        eng::Vec2 leftCell;
        std::function<void()> callBack;
    };
    // The move's start up to its actions: direction, state, the cell left
    // marked; returns that cell.
    eng::Vec2 beginMove(int dir, State newState, int leavingCode);
    // Runs the move as plain data, its stand-in in the pool.
    void runOwnMove(int dir, const eng::Vec2& left, int leavingCode, decltype(TileStep::end) end,
                    std::function<void()> callBack = {});
    // The move's end up to its claim of the destination: targetPending.
    bool claimAhead(const eng::Vec2& left, int dir);

    TileStep step_;
    // Most objects stand still most of the time: their cell is kept.
    mutable CellOfPoint positionCell_;
    // What the pool holds while the object's own move runs: never stepped.
    eng::RefPtr<CSequence> standIn_;
    // The actions of the last move behind other actions, run again by the
    // next one once nothing else holds them: a move allocates nothing and
    // stays near its object.
    eng::RefPtr<CMoveBy> lastMove_;
    eng::RefPtr<CSequence> lastSequence_;
    eng::RefPtr<CCallback> lastTidyUp_;
};
