/*
 * Burns one cell on a timetable counted from the start of its animation. worldUpdate calls boom on
 * the first tick and later gives the cell back to the map, while the end of the animation calls
 * destroy. Both timed steps compare for an exact tick, so worldUpdate has to run on every tick.
 */
#include "src/combat/BumBum.h"

#include "src/objects/Player.h"
#include "src/world/MainGameScene.h"
#include "src/world/TileId.h"
#include "src/world/TileMap.h"

#include <algorithm>
#include <cstdint>

eng::RefPtr<BumBum> BumBum::createWithKey(const AnimationKey& key)
{
    eng::RefPtr<BumBum> fire(new BumBum());
    return fire->initWithKey(key) ? fire : nullptr;
}

bool BumBum::initWithKey(const AnimationKey& key)
{
    if (!Avatar::initWithKey(key)) return false;
    idTile = TILE_FIRE;
    // Remembering the id means only the end of the first animation removes the fire.
    const int firstId = animation_->getId();
    setOnAnimationFinishCallback([this, firstId](int id) {
        if (id == firstId) destroy();
    });
    return true;
}

bool BumBum::worldUpdate()
{
    MainGameScene* scene = MainGameScene::_instance;
    const unsigned int loop = scene->getCurrentMainLoop();
    if (loop - animationStartLoop_ == freeingTick()) {
        // Only while the cell is still the fire's: something may have taken it.
        TileMap* map = scene->getTileMap();
        if (map->getIdTile(getMatrixPos()) == TILE_FIRE) map->setIdTile(getMatrixPos(), TILE_EMPTY);
    }
    if (!boomed && loop == animationStartLoop_ + 1) {
        boom();
        boomed = true;
    }
    return destroyed_;
}

unsigned int BumBum::freeingTick() const
{
    // 40 % of the animation, rounded up to a whole tick.
    const uint64_t length = uint64_t(animation_->getTotalFrame()) * uint64_t(animation_->getAnimSpeed());
    // Adding 4 before dividing by 5 rounds up: 7 frames of 4 ticks make 28, and (56 + 4) / 5 gives
    // 12, where 40 % is 11.2.
    return unsigned((2 * length + 4) / 5);
}

void BumBum::boom()
{
    MainGameScene* scene = MainGameScene::_instance;
    // Keeps the fire alive while the objects it destroys change the scene.
    eng::RefPtr<BumBum> self(this);
    const eng::Rect bound = getCollisionBound();
    if (Player* player = scene->getPlayer(); player && player->getCollisionBound().intersectsRect(bound))
        player->destroy();

    // Skipping the list of its own object code spares fires of the same kind; fires of another
    // kind are destroyed like other objects.
    const uint32_t ownList = key_.getObjectCode();
    for (uint32_t code = 0; code < MainGameScene::OBJECT_LIST_COUNT; ++code) {
        if (code == ownList) continue;
        ObjectList& list = scene->getObjectList(code);
        // Destroying one object may set off others: re-read the list every step.
        size_t i = 0;
        while (i < list.size()) {
            // The reference keeps the object valid after destroy, even if the list has dropped it.
            eng::RefPtr<DataObject> object = list[i];
            if (!object->getCollisionBound().intersectsRect(bound)) {
                ++i;
                continue;
            }
            object->destroy();
            // The index may be stale after destroy, so the object is searched for again. With A,
            // B, C and i at B, losing A moves B to 0; erasing B there leaves i at 0, which is now
            // C.
            auto it = std::find(list.begin(), list.end(), object);
            if (it == list.end()) continue;  // gone already: list[i] is the next one
            i = size_t(it - list.begin());
            list.erase(it);
        }
    }
}

bool BumBum::destroy()
{
    // Another fire may have destroyed this one before its animation ends, so a second call must do
    // nothing.
    if (destroyed_) return true;
    eng::RefPtr<BumBum> self(this);
    removeFromParentAndCleanup(false);
    MainGameScene::_instance->getRemovedObjects().emplace_back(this);
    destroyed_ = true;
    return true;
}
