/*
 * Holds an owner still by tinting it on start, pausing its updates from update, and undoing both
 * in onStop. DataObject steps effects even while paused, so the count can still run out.
 */
#include "src/objects/CEffect.h"

#include "src/objects/DataObject.h"

namespace {

void tint(DataObject* owner, float value)
{
    if (auto* tinted = dynamic_cast<Tinted*>(owner)) tinted->setTintValue(value);
}

} // namespace

eng::RefPtr<CFreezeEffect> CFreezeEffect::create(int ticks)
{
    eng::RefPtr<CFreezeEffect> freeze(new CFreezeEffect());
    freeze->initWithTotalLoop(ticks);
    return freeze;
}

bool CFreezeEffect::initWithTotalLoop(int totalLoop)
{
    CEffect::initWithTotalLoop(totalLoop);
    id_ = EFFECT_FREEZE;
    return true;
}

void CFreezeEffect::startWithOwner(DataObject* owner)
{
    CEffect::startWithOwner(owner);
    tint(owner_, FROZEN_TINT);
}

void CFreezeEffect::update(float t)
{
    // Checked first because pauseUpdate also wakes the owner.
    if (owner_ && owner_->isUpdateEnabled()) owner_->pauseUpdate();
}

void CFreezeEffect::onStop()
{
    if (!owner_) return;
    tint(owner_, NORMAL_TINT);
    owner_->resumeUpdate();
}
