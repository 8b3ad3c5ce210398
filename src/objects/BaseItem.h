#pragma once

#include "src/objects/TiledObject.h"

// A pick-up lying on its cell: fuel, weapon boxes, an extra life, a
// snowflake, gold, the exit door. It never moves.
class BaseItem : public TiledObject {
public:
    // Artwork of `key` (variant 1), written into the grid as `code`.
    static eng::RefPtr<BaseItem> createWithKey(const ObjectKey& key, int code);

    int stateToAnimation(State) const override { return 0; }
    // Nothing to decide: it sleeps until something acts on it.
    void inputUpdate() override { requestSleep(); }
    // Empties its cell if the cell still holds it, then leaves play.
    bool destroy() override;

protected:
    BaseItem() = default;
};
