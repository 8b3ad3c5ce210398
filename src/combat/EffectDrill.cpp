/*
 * Plays one animation and destroys itself through the finish callback, which does not look at the
 * animation's id.
 */
#include "src/combat/EffectDrill.h"

eng::RefPtr<EffectDrill> EffectDrill::createWithKey(const AnimationKey& key)
{
    eng::RefPtr<EffectDrill> effect(new EffectDrill());
    return effect->initByKey(key) ? effect : nullptr;
}

bool EffectDrill::initByKey(const AnimationKey& key)
{
    if (!initWithKey(key)) return false;
    setOnAnimationFinishCallback([this](int) { destroy(); });
    return true;
}
