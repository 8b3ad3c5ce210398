/*
 * Creates pick-ups from an object key and clears their grid cell when they are destroyed.
 */
#include "src/objects/BaseItem.h"

#include "src/world/World.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

eng::RefPtr<BaseItem> BaseItem::createWithKey(const ObjectKey& key, int code)
{
    eng::RefPtr<BaseItem> item(new BaseItem());
    if (!item->initWithKey(AnimationKey(key, 1))) return nullptr;
    item->idTile = code;
    return item;
}

bool BaseItem::destroy()
{
    if (destroyed_) return true;
    TileMap* map = World::current()->getTileMap();
    const eng::Vec2 cell = getMatrixPos();
    // Another object may have claimed the cell meanwhile, and its code must stay.
    if (map->getIdTile(cell) == idTile) map->setIdTile(cell, TILE_EMPTY);
    return DataObject::destroy();
}
