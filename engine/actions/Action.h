#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The action manager steps it once
// per frame by the frame's dt (in seconds) from the first frame after it was
// run, and stops and drops it when it is done.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Ends the action early or after its last step; the target stays as it is.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    // Applies progress t: 0 at the start, 1 at the end (eases may leave [0, 1]).
    virtual void update(float t) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.f ? 0.f : duration) {}
    float duration_;
};

// Base of the actions that run over their duration: each step adds dt to
// the elapsed time and calls update() with the progress. The step that
// brings the elapsed time within TIME_EPSILON of the duration applies
// exactly 1 and ends the action, so an action of n frames' length ends on
// frame n despite rounding in the summed steps.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    // Progress for the elapsed time: in [0, 1], exactly 1 at the end.
    float progress() const;
    // a at t = 0, exactly b at t = 1.
    static float lerp(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }

    float elapsed_ = 0.f;
};

// An action that completes in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override { update(1.f); }
    bool isDone() const override { return true; }

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}
};

} // namespace eng
