#pragma once

#include "src/objects/DroppingObject.h"

#include <span>

// A loose object that ends in an explosion: it hands the cells of its blast
// pattern around its own cell to the explosion builder.
class BaseBomb : public DroppingObject {
public:
    // Blast patterns: offsets (column, row) from the bomb's cell, its own cell first.
    static const eng::Vec2 NINE_CELLS[9];
    static const eng::Vec2 SIX_CELLS[6];
    static const eng::Vec2 THIRTEEN_CELLS[13];

    // The 3 x 3 blast around the bomb.
    void onDestroyObject() override;

    const AnimationKey& getExplosionKey() const { return explosionKey; }
    void setExplosionKey(const AnimationKey& key) { explosionKey = key; }

protected:
    BaseBomb() = default;
    // The sprite of `key` at rest, with the kind's code, speed and explosion.
    bool initBomb(const AnimationKey& key, int code, float moveSpeed, const AnimationKey& explosion);

    // Explodes the cells of `pattern` around the bomb's cell with explosionKey.
    void blast(std::span<const eng::Vec2> pattern) const;
    // The 2 x 2 blast of a stone or a diamond: its cell and the one below,
    // with the pair to the right or to the left, even odds.
    void squareBlast() const;
    // Goes off with `key`: marks the explosion and destroys the object.
    void explode(const AnimationKey& key);
    // Does a loose object falling onto `code` go off: a bomb, a mine, a time
    // bomb or a character?
    static bool isHit(int code);
    // The explosion of a loose object falling onto `code` (a bomb, a mine,
    // a time bomb or a character).
    static const AnimationKey& explosionOnHit(int code);

    AnimationKey explosionKey;
};
