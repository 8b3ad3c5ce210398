#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

// Calls a function once, when it is reached.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

} // namespace eng
