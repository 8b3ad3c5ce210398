#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Runs an interval action along a curve: the inner action gets ease(t)
// instead of t. Every curve maps 0 to 0 and 1 to 1 exactly.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);
    RefPtr<ActionInterval> inner_;
};

// t^rate.
class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

// The fixed curves, each a class with create(action).
#define ENG_DECLARE_EASE(Name)                                       \
    class Name : public ActionEase {                                 \
    public:                                                          \
        static RefPtr<Name> create(ActionInterval* action);          \
        float ease(float t) const override;                          \
                                                                     \
    protected:                                                       \
        explicit Name(ActionInterval* action) : ActionEase(action) {} \
    };

ENG_DECLARE_EASE(EaseExponentialIn)   // 2^(10 (t - 1))
ENG_DECLARE_EASE(EaseExponentialOut)  // 1 - 2^(-10 t)
ENG_DECLARE_EASE(EaseQuarticIn)       // t^4
ENG_DECLARE_EASE(EaseQuarticOut)      // 1 - (1 - t)^4
ENG_DECLARE_EASE(EaseCubicInOut)      // 4 t^3 below one half, mirrored above
ENG_DECLARE_EASE(EaseBackIn)          // t^2 ((s + 1) t - s), s = 1.70158: dips below 0 first

#undef ENG_DECLARE_EASE

} // namespace eng
