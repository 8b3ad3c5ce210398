/*
 * Turns a blast pattern into burning cells. setup copies the pattern into a small window with
 * walls closed, loangBum floods that window from the centre, and the reached cells that lie inside
 * the map and can burn get a fire. The reached list is never cleared, so each blast needs its own
 * object.
 */
#include "src/combat/BigBang.h"

#include "engine/audio/AudioEngine.h"
#include "src/combat/BumBum.h"
#include "src/world/ConvertUtils.h"
#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <cassert>

namespace {

const char* explosionSound(const AnimationKey& key)
{
    if (key == AnimationKey::BOOM_TIME_BOMB_KEY) return "Sound/Effect/itemuse_dynomite_3.mp3";
    if (key == AnimationKey::BOOM_MINE_KEY) return "Sound/Effect/itemuse_rocket_2.mp3";
    return "Sound/Effect/bomb_2.mp3";
}

// Cells an explosion never burns: walls, burning cells and the exit door.
bool isFireproof(int code)
{
    return code == TILE_WALL || code == TILE_FIRE || code == TILE_DOOR;
}

} // namespace

eng::RefPtr<BigBang> BigBang::create()
{
    eng::RefPtr<BigBang> builder(new BigBang());
    return builder->init() ? builder : nullptr;
}

void BigBang::setup(const std::vector<eng::Vec2>& cells, const AnimationKey& key)
{
    if (cells.empty()) return;
    World* world = World::current();
    if (world->startExplosionSound())
        eng::AudioEngine::getInstance()->playEffect(explosionSound(key), false, 1.f, 0.f, 1.f);

    TileMap* map = world->getTileMap();
    // With the centre at (10, 6) the origin is (8, 4), and cell (11, 6) gets offset (3, 2).
    const eng::Vec2 origin = cells.front() - eng::Vec2(2.f, 2.f);
    Window window;
    for (auto& column : window) column.fill(1);
    for (const eng::Vec2& cell : cells) {
        // Only walls hold the blast back; burning cells and doors stay open here, so it passes
        // through them although they get no new fire below.
        if (map->getIdTile(cell) == TILE_WALL) continue;
        const eng::Vec2 offset = cell - origin;
        assert(offset.x >= 0.f && offset.x < 5.f && offset.y >= 0.f && offset.y < 5.f);
        window[size_t(offset.x)][size_t(offset.y)] = 0;
    }
    loangBum(window, 2, 2);

    const eng::Size& mapSize = map->getMapSize();
    for (const eng::Vec2& offset : reached) {
        const eng::Vec2 cell = origin + offset;
        // Column 0 and row 0 are left out along with everything past the far edges.
        if (cell.x >= mapSize.width || cell.y >= mapSize.height || cell.x <= 0.f || cell.y <= 0.f) continue;
        if (isFireproof(map->getIdTile(cell))) continue;
        eng::RefPtr<BumBum> fire = BumBum::createWithKey(key);
        fire->setPosition(ConvertUtils::convertCDMatrixtoMap(cell, map->getTileSize(), mapSize));
        // While the cell keeps this code, another blast puts no second fire on it.
        map->setIdTile(cell, TILE_FIRE);
        world->addObject(fire.get(), 999);
        world->shake();
    }
}

void BigBang::loangBum(Window& window, int c, int r)
{
    for (;;) {
        if (window[size_t(c)][size_t(r)] == 0) {
            reached.emplace_back(float(c), float(r));
            // Closed before the calls below, so they can't come back to it and the recursion ends.
            window[size_t(c)][size_t(r)] = 1;
        }
        if (c > 0 && window[size_t(c - 1)][size_t(r)] == 0) loangBum(window, c - 1, r);
        if (c < 4 && window[size_t(c + 1)][size_t(r)] == 0) loangBum(window, c + 1, r);
        if (r > 0 && window[size_t(c)][size_t(r - 1)] == 0) loangBum(window, c, r - 1);
        // Going down is done by the loop instead of a call; row 4 is the last.
        if (r == 4) return;
        ++r;
        if (window[size_t(c)][size_t(r)] != 0) return;
    }
}
