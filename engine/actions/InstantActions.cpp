/*
 * Runs a stored callable from update(), and does nothing when it is empty.
 */
#include "engine/actions/InstantActions.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn)
{
    return RefPtr<CallFunc>(new CallFunc(std::move(fn)));
}

void CallFunc::update(float t)
{
    if (fn_) fn_();
}

} // namespace eng
