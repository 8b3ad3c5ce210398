/*
 * Runs an object's timed actions: a move spread over ticks, a function call, and a sequence of
 * both. Each reset clears the previous run, so an action object can be used again. A sequence
 * consumes its list from the back, so the action listed last plays first.
 */
#include "src/objects/CAction.h"

#include "src/objects/DataObject.h"

eng::RefPtr<CMoveBy> CMoveBy::create(const eng::Vec2& delta, int totalLoop)
{
    eng::RefPtr<CMoveBy> move(new CMoveBy());
    move->reset(delta, totalLoop);
    return move;
}

void CMoveBy::reset(const eng::Vec2& delta, int totalLoop)
{
    clearRun(ACT_MOVE_BY);
    reporter_ = nullptr;
    track_ = MoveTrack{};
    initWithTotalLoop(delta, totalLoop);
}

bool CMoveBy::initWithTotalLoop(const eng::Vec2& delta, int totalLoop)
{
    track_.delta = delta;
    id_ = ACT_MOVE_BY;
    return CAction::initWithTotalLoop(totalLoop);
}

void CMoveBy::startWithOwner(DataObject* owner)
{
    CAction::startWithOwner(owner);
    reporter_ = owner ? owner->getDeltaReporter() : nullptr;
}

void CMoveBy::update(float t)
{
    if (!owner_) return;
    const eng::Vec2 current = owner_->getPosition();
    const eng::Vec2 next = track_.advance(current, t);
    // The reporter gets the displacement of this tick, worked out before the position changes.
    if (reporter_) reporter_->setDelta(next - current);
    owner_->setPosition(next);
}

eng::RefPtr<CSequence> CSequence::create(const std::vector<eng::RefPtr<CAction>>& actions)
{
    eng::RefPtr<CSequence> sequence(new CSequence());
    sequence->clearRun(ACT_SEQUENCE);
    for (const eng::RefPtr<CAction>& action : actions)
        if (action) sequence->actions_.push_back(action);
    return sequence;
}

void CSequence::reset(std::initializer_list<CAction*> actions)
{
    clearRun(ACT_SEQUENCE);
    actions_.clear();
    for (CAction* action : actions)
        if (action) actions_.emplace_back(action);
}

void CSequence::startWithOwner(DataObject* owner)
{
    CAction::startWithOwner(owner);
    // All actions get their owner when the sequence starts, not when their turn comes.
    for (const eng::RefPtr<CAction>& action : actions_) action->startWithOwner(owner);
}

void CSequence::update(float t)
{
    // Only reset changes the list, and never while the sequence runs: its
    // runner holds it.
    if (actions_.empty()) return;
    CAction* current = actions_.back().get();
    current->step();
    if (!current->isDone()) return;
    actions_.pop_back();
    // A callback next in line runs in the same tick the action before it ends: for {callback,
    // move}, it fires on the move's last tick. Only one is taken along; another callback behind it
    // waits for the next update.
    if (!actions_.empty() && actions_.back()->getId() == ACT_CALLBACK) {
        actions_.back()->step();
        actions_.pop_back();
    }
}

eng::RefPtr<CCallback> CCallback::create(std::function<void()> function)
{
    eng::RefPtr<CCallback> callback(new CCallback());
    callback->reset(std::move(function));
    return callback;
}

void CCallback::reset(std::function<void()> function)
{
    clearRun(ACT_CALLBACK);
    function_ = std::move(function);
}

void CCallback::update(float t)
{
    if (function_) function_();
}
