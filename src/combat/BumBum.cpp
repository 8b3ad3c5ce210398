#include "src/combat/BumBum.h"

#include "src/objects/Player.h"
#include "src/world/World.h"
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
    World* world = World::current();
    const unsigned int loop = world->getCurrentMainLoop();
    if (loop - animationStartLoop_ == freeingTick()) {
        // Only while the cell is still the fire's: something may have taken it.
        TileMap* map = world->getTileMap();
        if (map->getIdTile(getMatrixPos()) == TILE_FIRE) map->setIdTile(getMatrixPos(), codeLeftBehind());
    }
    if (!boomed && loop == animationStartLoop_ + 1) {
        boom();
        boomed = true;
    }
    return destroyed_;
}

int BumBum::codeLeftBehind() const
{
    // The player outlives a hit: the cell he stands in, or is leaving, is his again.
    const Player* player = World::current()->getPlayer();
    if (!player || player->isGameOver()) return TILE_EMPTY;
    const eng::Vec2 cell = getMatrixPos();
    if (player->getFrontMatrixPosition() == cell) return TILE_PLAYER;
    if (player->getBackMatrixPosition() == cell) return TILE_PLAYER_LEAVING;
    return TILE_EMPTY;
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
    World* world = World::current();
    eng::RefPtr<BumBum> self(this);
    const eng::Rect bound = getCollisionBound();
    if (Player* player = world->getPlayer(); player && reaches(*player, bound)) player->destroy();

    const uint32_t ownList = key_.getObjectCode();
    for (uint32_t code = 0; code < World::OBJECT_LIST_COUNT; ++code) {
        if (code == ownList) continue;
        const ObjectList& list = world->getObjectList(code);
        // Destroying one object may set off others: re-read the list every step.
        size_t i = 0;
        while (i < list.size()) {
            eng::RefPtr<DataObject> object = list[i];
            if (!reaches(*object, bound)) {
                ++i;
                continue;
            }
            object->destroy();
            auto it = std::find(list.begin(), list.end(), object);
            if (it == list.end()) continue;  // gone already: list[i] is the next one
            i = size_t(it - list.begin());
            world->removeObject(*object);
        }
    }
}

bool BumBum::reaches(const DataObject& object, const eng::Rect& bound) const
{
    if (object.getCollisionBound().intersectsRect(bound)) return true;
    // A mover is in the cell it has claimed from its first tick on, however
    // little of it has come in yet (a slow one's first tick, or a frozen one).
    if (!object.isActing()) return false;
    const auto* mover = dynamic_cast<const TiledObject*>(&object);
    return mover && mover->getFrontMatrixPosition() == getMatrixPos();
}

bool BumBum::destroy()
{
    if (destroyed_) return true;
    eng::RefPtr<BumBum> self(this);
    removeFromParentAndCleanup(false);
    World::current()->getRemovedObjects().emplace_back(this);
    destroyed_ = true;
    return true;
}
