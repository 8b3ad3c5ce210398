#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <vector>

namespace eng {

// Moves the target to a position.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}
    Vec2 start_;
    Vec2 end_;
};

// Moves the target by an offset. Moves made by others while it runs are
// kept: it adds its own progress to wherever the target is.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
    Vec2 lastSet_;
};

// Scales the target to a uniform scale or to separate x and y scales.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1.f, startY_ = 1.f;
    float endX_, endY_;
};

// Changes the target's opacity to a value, from whatever it is at the start.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t start_ = 255;
    uint8_t end_;
};

// Fades to opacity 255.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

using FiniteTimeActions = std::vector<RefPtr<FiniteTimeAction>>;

// Runs actions one after the other. Each one starts when the one before has
// ended, and every one gets its final update(1) exactly once, also when a
// later one or the whole sequence ends in the same frame. Null entries are
// skipped.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(FiniteTimeActions actions);
    template <class... T>
    static RefPtr<Sequence> create(const RefPtr<T>&... actions)
    {
        return create(FiniteTimeActions{RefPtr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Sequence(FiniteTimeActions actions);
    FiniteTimeActions actions_;
    std::vector<float> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions together; it lasts as long as the longest. Null entries are
// skipped.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(FiniteTimeActions actions);
    template <class... T>
    static RefPtr<Spawn> create(const RefPtr<T>&... actions)
    {
        return create(FiniteTimeActions{RefPtr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Spawn(FiniteTimeActions actions);
    FiniteTimeActions actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times, restarting it from the target's state
// at the end of each run.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
};

// Runs an interval action again and again until it is stopped.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}
    RefPtr<ActionInterval> inner_;
};

} // namespace eng
