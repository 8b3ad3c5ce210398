/*
 * Gives loose objects their explosive ending: a pattern of offsets is moved onto the object's cell
 * and handed to BigBang with the chosen explosion key. Subclasses pick another pattern by
 * overriding onDestroyObject, and a fall onto something explosive goes through isHit,
 * explosionOnHit and explode in that order.
 */
#include "src/objects/BaseBomb.h"

#include "engine/base/Random.h"
#include "src/combat/BigBang.h"
#include "src/world/TileId.h"

#include <vector>

const eng::Vec2 BaseBomb::NINE_CELLS[9] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
const eng::Vec2 BaseBomb::SIX_CELLS[6] = {{0, 0}, {1, 0}, {1, 1}, {-1, 0}, {-1, 1}, {0, 1}};
const eng::Vec2 BaseBomb::THIRTEEN_CELLS[13] = {{0, 0},  {1, 0},  {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
                                                {0, -1}, {1, -1}, {0, 2}, {0, -2}, {2, 0}, {-2, 0}};

bool BaseBomb::initBomb(const AnimationKey& key, int code, float moveSpeed, const AnimationKey& explosion)
{
    if (!initWithKey(key)) return false;
    speed = moveSpeed;
    idTile = code;
    explosionKey = explosion;
    return true;
}

void BaseBomb::onDestroyObject()
{
    blast(NINE_CELLS);
}

void BaseBomb::blast(std::span<const eng::Vec2> pattern) const
{
    const eng::Vec2 centre = getMatrixPos();
    std::vector<eng::Vec2> cells;
    cells.reserve(pattern.size());
    // Rows grow downwards, so offset (-1, 1) from a bomb at (5, 7) gives (4, 8), below and to the
    // left.
    for (const eng::Vec2& offset : pattern) cells.push_back(centre + offset);
    BigBang::create()->setup(cells, explosionKey);
}

void BaseBomb::squareBlast() const
{
    static const eng::Vec2 RIGHT_SQUARE[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const eng::Vec2 LEFT_SQUARE[4] = {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}};
    blast(eng::Random::intBetween(0, 1) == 0 ? RIGHT_SQUARE : LEFT_SQUARE);
}

void BaseBomb::explode(const AnimationKey& key)
{
    // Flag and key are set before destroy, because the destruction code reads them to decide on
    // the blast.
    explodes = true;
    explosionKey = key;
    destroy();
}

bool BaseBomb::isHit(int code)
{
    switch (code) {
    case TILE_BOMB:
    case TILE_MINE:
    case TILE_TIME_BOMB:
    case TILE_ENEMY:
    case TILE_PLAYER: return true;
    default: return false;
    }
}

const AnimationKey& BaseBomb::explosionOnHit(int code)
{
    switch (code) {
    case TILE_MINE: return AnimationKey::BOOM_MINE_KEY;
    case TILE_TIME_BOMB: return AnimationKey::BOOM_TIME_BOMB_KEY;
    case TILE_ENEMY:
    case TILE_PLAYER: return AnimationKey::BOOM_CHARACTER_KEY;
    // Covers TILE_BOMB but also codes that are no hit at all, so callers ask isHit first.
    default: return AnimationKey::BOOM_BOMB_KEY;
    }
}
