#pragma once

#include "src/objects/TiledObject.h"

// A loose object on the grid: it falls straight down, slides off round
// things below it, can be pushed sideways and reacts to what it falls onto.
class DroppingObject : public TiledObject {
public:
    // The one-tile move; a pushed move runs without tidying the cell it
    // leaves (the pusher walks into it). Returns targetPending.
    virtual bool move(int dir, State state);
    // Starts a fall, or else a slide; true when a move was started.
    virtual bool dropping();
    // May it slide off to the left / right now?
    virtual bool isDropLeftDown();
    virtual bool isDropRightDown();
    // May it move one cell in `dir` now?
    virtual bool isMovable(int dir);
    // A fall has ended on something; true when that destroyed the object.
    virtual bool onFallingCollision() { return false; }
    // The player starts pushing it in `dir`: the destination is claimed now
    // and the next input pass moves it.
    virtual void setPush(int dir);

    // The cell it has just begun to fall into is the player's, whose move
    // into it began first: it stays where it was, at rest.
    void callOffFall();

    // Claims a free or reserved cell.
    bool updateTile(const eng::Vec2& cell) override;
    // Frees the cell reserved by a slide, then leaves play.
    bool destroy() override;

    bool getExplodes() const { return explodes; }
    bool isPushPending() const { return pushPending; }

protected:
    DroppingObject() = default;

    // The code of a cell of the world's map (-1 off the map).
    static int codeAt(const eng::Vec2& cell) { return World::current()->getTileMap()->getIdTile(cell); }
    static void setCodeAt(const eng::Vec2& cell, int code);
    // What the object is falling into: the front cell's code, except that a
    // cell a character is leaving reads as that character while it is still
    // beside the cell, and as empty once it has gone.
    int fallenIntoCode() const;
    // Starts the requested push, at half the player's speed; the object's own
    // speed stays for later moves. When an explosion has taken the claimed
    // destination the push is refused, the player's included: false.
    bool startPushedMove();
    // Half the player's current speed: how fast a pushed object moves.
    static float pushSpeed();

    int pushDir = DIR_NONE;
    bool pushPending = false;
    bool explodes = false;

private:
    // The cell isMovable looked at last: at rest it looks at the same one.
    CellOfPoint targetCell_;
    // Slides off to `dir` when the cells on that side let it.
    bool isDropDown(int side) const;
};
