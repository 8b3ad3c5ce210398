#pragma once

#include "src/objects/BaseBomb.h"
#include "src/objects/CEffect.h"
#include "src/objects/CGLProgram.h"

// The base of every character: the enemy machines, the player and the
// rocket. A character steps one cell at a time into empty cells (and,
// while moving, into the player's cell or the cell the player is leaving),
// faces the way it goes, explodes in a 3 x 3 blast when destroyed and is
// drawn with the frozen look while a freeze holds it.
class BaseCharacter : public BaseBomb, public Tinted {
public:
    // Whether the next two cells ahead are free for a rocket.
    virtual bool isFirable() const;
    // The next step an enemy chooses; -1 when none.
    virtual int getMove() { return -1; }
    virtual int getMaxHp() const { return maxHp; }
    virtual void setMaxHp(int hp) { maxHp = hp; }
    virtual int getCurrentHp() const { return currentHp; }
    virtual void setCurrentHp(int hp) { currentHp = hp; }
    virtual CGLProgram* getGLShaderProgram() const { return shader.getProgram(); }
    virtual void setGLShaderProgram(CGLProgram* program) { shader.setProgram(program); }

    // IDLE and MOVE play animation 0.
    int stateToAnimation(State state) const override;
    // Resolves a step into an occupied cell, once per step.
    bool worldUpdate() override;
    // An enemy's death: points and goal for the player, then its blast.
    bool destroy() override;
    // The 3 x 3 blast and the crash sound.
    void onDestroyObject() override;
    // Claims an empty cell.
    bool updateTile(const eng::Vec2& cell) override;
    // One cell in `dir`, leaving 35 behind until the step ends.
    bool move(int dir, State state) override;
    // Into empty cells and mines; while moving also into the player's cell
    // and the cell the player is leaving.
    bool isMovable(int dir) override;

    // Turns to face `dir`: mirroring and the horizontal or vertical art.
    void flip(int dir);
    // Installs the frozen-look program ("Shaders/FrozenShader.fsh").
    void setShader();
    // The "blue" value drawn with (the frozen program's value): 1.0 plain, 0.8 frozen.
    void setTintValue(float tint) override { tintValue = tint; }
    float getTintValue() const { return tintValue; }
    int getFacing() const { return facing; }
    void setFacing(int dir) { facing = dir; }

    void draw(eng::RenderQueue& queue, const eng::AffineTransform& transform, uint32_t flags) override;

    // Points for destroying the character of an object id.
    static int killScore(int objectId);

protected:
    BaseCharacter();

    // The character move: faces and heads `dir`, marks the cell left with
    // `leavingCode` until the step ends, claims the next cell.
    bool stepTo(int dir, State state, int leavingCode);
    // Whether the cells beside `cell` across a move in `dir` hold `code`.
    static bool besideAcross(const eng::Vec2& cell, int dir, int code);

    int facing = DIR_RIGHT;
    int maxHp = 0;
    int currentHp = 0;
    SpriteShader shader;
    float tintValue = CFreezeEffect::NORMAL_TINT;
};
