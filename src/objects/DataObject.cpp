/*
 * Runs a world object's tick: effects first, then, unless paused, its own decisions, its actions
 * and its animation, and last a requested sleep. Sleeping objects skip this; the frame they owe is
 * worked out from the world's last tick when they are drawn or woken. Whatever acts on the object
 * calls wake before changing it. Destruction clears actions and effects, then hands the object to
 * the world's vanishing or removed objects.
 */
#include "src/objects/DataObject.h"

#include "engine/base/Log.h"
#include "src/objects/AnimationManager.h"
#include "src/world/ConvertUtils.h"
#include "src/world/ObjectLists.h"
#include "src/world/World.h"
#include "src/world/TileMap.h"

#include <algorithm>

// Read when an object is about to fall asleep, so turning it off does not wake those already
// asleep.
bool DataObject::sleepAllowed_ = true;

bool DataObject::update(unsigned int loop)
{
    if (destroyed_) return true;
    updateTick_ = loop;
    // The map's first entry lies beside the flags, its count further on.
    if (effects_.begin() != effects_.end()) effectUpdate();
    // Effects are stepped before this check, so their ticks run on while the object is paused.
    if (updateEnabled_) {
        inputUpdate();
        actionUpdate();
        if (!framesWaitForDrawing()) animUpdate(loop);
        if (sleepRequested_) fallAsleep();
    } else {
        // The animation stands still on its frame while the object is paused.
        ++animationStartLoop_;
    }
    return destroyed_;
}

void DataObject::effectUpdate()
{
    // By id, so that an effect added or dropped by a step doesn't upset the walk.
    for (auto it = effects_.begin(); it != effects_.end();) {
        const EffectId id = it->first;
        // Held because the step may take the effect out of the map.
        eng::RefPtr<CEffect> effect = it->second;
        effect->step();
        if (effect->isDone()) {
            effect->onStop();
            // Looked up again, as the step or onStop may have put another effect under this id,
            // and that one must stay.
            auto current = effects_.find(id);
            if (current != effects_.end() && current->second == effect) effects_.erase(current);
        }
        it = effects_.upper_bound(id);
    }
}

void DataObject::actionUpdate()
{
    // The usual tick of a move: the object's own, alone in the pool and not
    // ending, stepped without a look at the pool.
    bool advanced = false;
    if (ownMoveOnly_) {
        // A move still under way ends the tick here, with nothing else pooled to step. An ended
        // one is left to the walk below, where the advanced flag keeps it from being advanced
        // twice.
        if (!advanceOwnMove()) return;
        advanced = true;
    }
    size_t i = 0;
    while (i < actionPool_.size()) {
        if (i == 0 && ownMoveFirst_) {
            if (!advanced && !advanceOwnMove()) {
                i = 1;
                continue;
            }
            // Out of the pool before its tidy-up, which may start the next
            // move: that one is stepped in this walk too.
            advanced = false;
            ownMoveFirst_ = ownMoveOnly_ = false;
            actionPool_.erase(actionPool_.begin());
            endOwnMove();
            continue;
        }
        // Held through the step: a callback of its own may empty the pool.
        const eng::RefPtr<CAction> action = actionPool_[i];
        action->step();
        const bool done = action->isDone();
        // A step may have run a callback that changed the pool: go on from
        // wherever the stepped action now is.
        if (i >= actionPool_.size() || actionPool_[i] != action) {
            auto it = std::find(actionPool_.begin(), actionPool_.end(), action);
            // With the action gone, index i already names the next one to step.
            if (it == actionPool_.end()) continue;
            // With A, B, C pooled and B stepped at 1, a callback that removes A leaves B at 0: i
            // becomes 0, and the lines below then lead on to C whether B is finished or not.
            i = size_t(it - actionPool_.begin());
        }
        if (done)
            actionPool_.erase(actionPool_.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void DataObject::fallAsleep()
{
    // A request counts for one pass only; inputUpdate has to ask again if the object can't sleep
    // now.
    sleepRequested_ = false;
    World* world = World::current();
    TileMap* map = world ? world->getTileMap() : nullptr;
    // An animation that ends needs the ticks to reach its end, because showDueFrame plays endless
    // ones only.
    const bool quiet = state_ == IDLE && !isActing() && effects_.empty() && isAnimationEndless();
    if (!sleepAllowed_ || !map || destroyed_ || !quiet) return;
    const TileMap& tiles = *map;
    // Kept for wake, which has to name the same cell to the map.
    sleepCell_ = ConvertUtils::convertCDMaptoMatrix(getPosition(), tiles.getTileSize(), tiles.getMapSize());
    asleep_ = map->addSleeper(sleepCell_, this);
}

void DataObject::wake()
{
    if (!asleep_) return;
    // Must come before asleep_ is cleared: frameTick gives the world's last tick only while it is
    // set, and showDueFrame below works from the value stored here.
    updateTick_ = frameTick();
    asleep_ = false;
    World* world = World::current();
    if (world && world->getTileMap()) world->getTileMap()->removeSleeper(sleepCell_);
    if (lists_) lists_->woke(*this);
    showDueFrame();
}

unsigned int DataObject::frameTick() const
{
    const World* world = World::current();
    return asleep_ && world ? world->getLastTick() : updateTick_;
}

void DataObject::showDueFrame()
{
    // Frames only: never an end's callback from here. An animation started
    // after that tick still shows the frame it started on.
    const unsigned int tick = frameTick();
    // The unsigned difference is read as signed: at tick 10 with a start of 12 it is -2, so the
    // frame stays as it is.
    if (isAnimationEndless() && int(tick - animationStartLoop_) >= 0) animUpdate(tick);
}

int DataObject::getCurrentFrame() const
{
    // Works the frame out without showing it, so asking doesn't change the sprite.
    const bool due = (asleep_ || framesWaitForDrawing()) && animation_;
    const unsigned int tick = frameTick();
    return due && int(tick - animationStartLoop_) >= 0 ? frameAt(tick) : currentFrame_;
}

void DataObject::draw(eng::RenderQueue& queue, const eng::AffineTransform& transform, uint32_t flags)
{
    if (asleep_ || framesWaitForDrawing()) showDueFrame();
    Avatar::draw(queue, transform, flags);
}

bool DataObject::isOffScreen(const eng::RenderQueue& queue, const eng::AffineTransform& transform)
{
    // Brought up to date first, so that the check is made on the frame that would be drawn.
    if (asleep_ || framesWaitForDrawing()) showDueFrame();
    return Avatar::isOffScreen(queue, transform);
}

bool DataObject::destroy()
{
    if (destroyed_) return true;
    wake();
    // Leaving the parent may drop the last other reference while this method still uses the
    // object.
    eng::RefPtr<DataObject> self(this);
    onDestroyObject();
    stopAllAct();
    removeAllEffect();
    removeFromParentAndCleanup(false);

    World* world = World::current();
    if (hasVanishAnimation_) {
        CAnimation* last = AnimationManager::getInstance()->getAnimations(key_).back().get();
        if (last != animation_) {
            animation_ = last;
            noteEnd();
            animationStartLoop_ = sceneMainLoop();
            currentFrame_ = 0;
            showFrame(0);
            if (world) world->addVanishing(this);
        }
    } else if (world) {
        world->getRemovedObjects().emplace_back(this);
    }
    destroyed_ = true;
    return true;
}

void DataObject::cleanByEffect()
{
    // Without a vanishing animation, destroy has already handed the object to the removed ones.
    if (!hasVanishAnimation_) return;
    eng::RefPtr<DataObject> self(this);
    World* world = World::current();
    if (world) world->getRemovedObjects().emplace_back(this);
    removeFromParent();
    if (!world) return;
    auto& vanishing = world->getVanishingObjects();
    auto it = std::find(vanishing.begin(), vanishing.end(), self);
    if (it != vanishing.end()) vanishing.erase(it);
}

void DataObject::stop()
{
    stopAllAct();
    changeState(IDLE);
}

void DataObject::changeState(State state)
{
    if (state == state_) return;
    wake();
    playAnim(stateToAnimation(state));
    previousState_ = state_;
    state_ = state;
}

void DataObject::runAct(CAction* action)
{
    if (!action) return;
    wake();
    action->startWithOwner(this);
    // The new action lies behind any own move, so actionUpdate has to walk the pool again;
    // ownMoveFirst_ stays, as the head is unchanged.
    ownMoveOnly_ = false;
    actionPool_.emplace_back(action);
}

void DataObject::stopAct(CAction* action)
{
    if (actionPool_.empty()) {
        eng::logLine("action pool is empty");
        return;
    }
    auto it = std::find(actionPool_.begin(), actionPool_.end(), action);
    if (it == actionPool_.end()) return;
    // The own move's action stands only at the head, so removing the head ends that move too.
    if (it == actionPool_.begin()) ownMoveFirst_ = ownMoveOnly_ = false;
    actionPool_.erase(it);
}

void DataObject::stopActByTag(int tag)
{
    // Checked before the erase, which would put another action at the front. New actions carry tag
    // -1, so that value matches all that were never given one.
    if (!actionPool_.empty() && actionPool_.front()->getTag() == tag) ownMoveFirst_ = ownMoveOnly_ = false;
    std::erase_if(actionPool_, [tag](const eng::RefPtr<CAction>& a) { return a->getTag() == tag; });
}

CAction* DataObject::getActByTag(int tag) const
{
    auto it = std::find_if(actionPool_.begin(), actionPool_.end(),
                           [tag](const eng::RefPtr<CAction>& a) { return a->getTag() == tag; });
    return it == actionPool_.end() ? nullptr : it->get();
}

void DataObject::stopAllAct()
{
    // The own move is dropped where it stands, without endOwnMove.
    ownMoveFirst_ = ownMoveOnly_ = false;
    actionPool_.clear();
}

void DataObject::addEffect(CEffect* effect)
{
    if (!effect) return;
    wake();
    // The effect may be the very one in the map, whose last reference the erase below could drop.
    eng::RefPtr<CEffect> kept(effect);
    effects_.erase(effect->getId());
    effect->startWithOwner(this);
    effects_[effect->getId()] = kept;
}

bool DataObject::removeEffect(EffectId id)
{
    return effects_.erase(id) > 0;
}

bool DataObject::isEffected(EffectId id) const
{
    return effects_.count(id) > 0;
}

void DataObject::removeAllEffect()
{
    effects_.clear();
}

eng::Rect DataObject::getBound() const
{
    const eng::Vec2& p = getPosition();
    // At position (100, 100) the bound runs from 71.5 to 128.5 on both axes.
    return eng::Rect(p.x - 28.5f, p.y - 28.5f, 57.f, 57.f);
}
