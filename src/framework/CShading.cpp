/*
 * Moves a LighterSprite's rate evenly from a base value, working out each new rate from that base
 * and the elapsed share.
 */
#include "src/framework/CShading.h"

#include "src/objects/LighterSprite.h"

CShading::CShading(float change, float duration) : eng::ActionInterval(duration), change(change) {}

eng::RefPtr<CShading> CShading::create(float change, float duration)
{
    return eng::RefPtr<CShading>(new CShading(change, duration));
}

eng::RefPtr<CShading> CShading::reverse() const
{
    return create(-change, duration_);
}

void CShading::startWithTarget(eng::Node* target)
{
    eng::ActionInterval::startWithTarget(target);
    if (auto* sprite = dynamic_cast<LighterSprite*>(target)) lastWritten = base = sprite->getRate();
}

void CShading::update(float t)
{
    auto* sprite = dynamic_cast<LighterSprite*>(target_);
    if (!sprite) return;
    // A rate differing from the last one written is another's change and shifts the base: from 1
    // with change 0.5, halfway writes 1.25; found at 1.45, the base becomes 1.2.
    base += sprite->getRate() - lastWritten;
    lastWritten = base + t * change;
    sprite->setRate(lastWritten);
}
