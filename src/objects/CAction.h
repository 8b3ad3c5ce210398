#pragma once

#include "engine/base/Types.h"
#include "src/objects/TickCounted.h"

#include <functional>
#include <initializer_list>
#include <vector>

enum ACTIONID : int {
    ACT_BASE = 0,
    ACT_CALLBACK = 1,
    ACT_SEQUENCE = 2,
    ACT_MOVE_BY = 3,
};

// A frame-counted action of a world object, stepped from its action pool.
class CAction : public TickCounted<ACTIONID, ACT_BASE> {
protected:
    CAction() = default;
    // The state of a new action of kind `id`: no owner, no tag, no ticks.
    void clearRun(ACTIONID id)
    {
        owner_ = nullptr;
        id_ = id;
        tag_ = -1;
        totalLoop_ = 0;
        loadedLoop_ = 0;
    }
};

// An owner that reports the displacement its running move gave it in the
// last tick.
class DeltaReporter {
public:
    virtual void setDelta(const eng::Vec2& delta) = 0;

protected:
    ~DeltaReporter() = default;
};

// Where a move of `delta` points puts its owner: the part of a move that is
// plain data, kept by CMoveBy and by the one-tile moves objects advance
// themselves.
struct MoveTrack {
    eng::Vec2 delta;
    eng::Vec2 startPosition;
    eng::Vec2 previousPosition;

    // The owner's position at share `t` of the move, the owner standing at
    // `current`: the move follows along when something else moved it since
    // the last call (the first call takes `current` as the start).
    eng::Vec2 advance(const eng::Vec2& current, float t)
    {
        startPosition += current - previousPosition;
        previousPosition = startPosition + delta * t;
        return previousPosition;
    }
};

// Moves the owner by `delta` points over `totalLoop` ticks, following along
// when something else moves the owner meanwhile.
class CMoveBy final : public CAction {
public:
    static eng::RefPtr<CMoveBy> create(const eng::Vec2& delta, int totalLoop);
    // Back to the state create gives, for running the action again.
    void reset(const eng::Vec2& delta, int totalLoop);
    using CAction::initWithTotalLoop;
    virtual bool initWithTotalLoop(const eng::Vec2& delta, int totalLoop);
    void startWithOwner(DataObject* owner) override;
    // The inherited step, with the move's own update called directly.
    void step() override
    {
        ++loadedLoop_;
        update(float(loadedLoop_) / float(totalLoop_));
    }
    void update(float t) override;

private:
    DeltaReporter* reporter_ = nullptr;  // the owner, when it reports its delta
    MoveTrack track_;
};

// Runs its actions from the last listed to the first; a callback listed
// just before a finished action runs in the same tick.
class CSequence final : public CAction {
public:
    // Null entries are left out.
    static eng::RefPtr<CSequence> create(const std::vector<eng::RefPtr<CAction>>& actions);
    // Back to the state create gives, for running the sequence again.
    void reset(std::initializer_list<CAction*> actions);
    void startWithOwner(DataObject* owner) override;
    bool isDone() const override { return actions_.empty(); }
    void update(float t) override;

private:
    std::vector<eng::RefPtr<CAction>> actions_;
};

// Calls its function once, at its first step.
class CCallback final : public CAction {
public:
    static eng::RefPtr<CCallback> create(std::function<void()> function);
    // Back to the state create gives, for running the callback again.
    void reset(std::function<void()> function);
    bool isDone() const override { return true; }
    void update(float t) override;

private:
    std::function<void()> function_;
};
