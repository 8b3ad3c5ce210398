/*
 * Creates the mine with speed zero, or returns null when its setup fails.
 */
#include "src/combat/BomSpikes.h"

#include "src/world/TileId.h"

eng::RefPtr<BomSpikes> BomSpikes::create()
{
    eng::RefPtr<BomSpikes> mine(new BomSpikes());
    return mine->initBomb(AnimationKey::BOMB_SPIKE_KEY, TILE_MINE, 0.f, AnimationKey::BOOM_MINE_KEY) ? mine : nullptr;
}
