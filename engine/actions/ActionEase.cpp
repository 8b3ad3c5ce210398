/*
 * Bends the progress of a wrapped action. The ease is the one that is stepped and keeps the time;
 * the inner action gets only start, stop and update calls, so its own elapsed time stays at 0.
 * Each create() returns null for a null action, which the constructor relies on when it reads the
 * duration.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace eng {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The ends bypass the curve because some miss them: EaseExponentialIn gives 2^-10, about
    // 0.001, at t = 0.
    inner_->update(t == 0.f || t == 1.f ? t : ease(t));
}

RefPtr<EaseIn> EaseIn::create(ActionInterval* action, float rate)
{
    if (!action) return nullptr;
    return RefPtr<EaseIn>(new EaseIn(action, rate));
}

float EaseIn::ease(float t) const
{
    return std::pow(t, rate_);
}

RefPtr<EaseOut> EaseOut::create(ActionInterval* action, float rate)
{
    if (!action) return nullptr;
    return RefPtr<EaseOut>(new EaseOut(action, rate));
}

float EaseOut::ease(float t) const
{
    return std::pow(t, 1.f / rate_);
}

#define ENG_DEFINE_EASE_CREATE(Name)                      \
    RefPtr<Name> Name::create(ActionInterval* action)     \
    {                                                     \
        if (!action) return nullptr;                      \
        return RefPtr<Name>(new Name(action));            \
    }

ENG_DEFINE_EASE_CREATE(EaseExponentialIn)
ENG_DEFINE_EASE_CREATE(EaseExponentialOut)
ENG_DEFINE_EASE_CREATE(EaseQuarticIn)
ENG_DEFINE_EASE_CREATE(EaseQuarticOut)
ENG_DEFINE_EASE_CREATE(EaseCubicInOut)
ENG_DEFINE_EASE_CREATE(EaseBackIn)

#undef ENG_DEFINE_EASE_CREATE

float EaseExponentialIn::ease(float t) const
{
    return std::exp2(10.f * (t - 1.f));
}

float EaseExponentialOut::ease(float t) const
{
    return 1.f - std::exp2(-10.f * t);
}

float EaseQuarticIn::ease(float t) const
{
    return t * t * t * t;
}

float EaseQuarticOut::ease(float t) const
{
    const float u = 1.f - t;
    return 1.f - u * u * u * u;
}

float EaseCubicInOut::ease(float t) const
{
    // The halves mirror each other: t = 0.25 gives 0.0625, and t = 0.75 has u = 0.5 and gives
    // 0.9375.
    if (t < 0.5f) return 4.f * t * t * t;
    const float u = 2.f - 2.f * t;
    return 1.f - 0.5f * u * u * u;
}

float EaseBackIn::ease(float t) const
{
    // Sets the depth of the dip: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    constexpr float s = 1.70158f;
    return t * t * ((s + 1.f) * t - s);
}

} // namespace eng
