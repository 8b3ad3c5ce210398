/*
 * Keeps the clock of interval actions and turns the elapsed time into the progress given to
 * update().
 */
#include "engine/actions/Action.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace eng {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
}

float ActionInterval::progress() const
{
    // Tested before the division, so a zero duration gives 1 instead of 0 / 0.
    if (elapsed_ >= duration_ - TIME_EPSILON) return 1.f;
    return std::max(0.f, elapsed_ / duration_);
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    update(progress());
}

bool ActionInterval::isDone() const
{
    return elapsed_ >= duration_ - TIME_EPSILON;
}

} // namespace eng
