/*
 * Turns a progress value t into changes on a target node, and builds larger actions out of smaller
 * ones. Simple actions capture the target's state in startWithTarget() and interpolate from it in
 * update(), so the start has to come first. Sequence, Spawn and Repeat turn their own t back into
 * time and give a child its share through childProgress(), while RepeatForever passes raw time
 * steps on. A child may stop its parent while it runs, so the parents test target_ before they go
 * on.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/base/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

// --- MoveTo

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position)
{
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

// --- MoveBy

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta)
{
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both begin equal, so the first update() counts only moves made after the start as someone
    // else's.
    start_ = lastSet_ = target->getPosition();
}

void MoveBy::update(float t)
{
    // Whatever moved the target since the last update shifts the base. With delta 10 from 0, t =
    // 0.5 sets 5; if something else then moves the target to 8, start_ becomes 3 and t = 1 ends at
    // 13.
    start_ += target_->getPosition() - lastSet_;
    lastSet_ = start_ + delta_ * t;
    target_->setPosition(lastSet_);
}

// --- ScaleTo

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- FadeTo, FadeIn, FadeOut

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity)
{
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    const float o = lerp(float(start_), float(end_), t);
    // Clamped before the narrowing cast, since a t outside 0..1 can carry the value past either
    // end, where it would wrap. 127.5 rounds to 128.
    target_->setOpacity(uint8_t(std::lround(std::clamp(o, 0.f, 255.f))));
}

RefPtr<FadeIn> FadeIn::create(float duration)
{
    return RefPtr<FadeIn>(new FadeIn(duration));
}

RefPtr<FadeOut> FadeOut::create(float duration)
{
    return RefPtr<FadeOut>(new FadeOut(duration));
}

// --- DelayTime

RefPtr<DelayTime> DelayTime::create(float duration)
{
    return RefPtr<DelayTime>(new DelayTime(duration));
}

// --- Sequence

namespace {

// The constructors and update loops dereference their entries unchecked and rely on this filter.
FiniteTimeActions withoutNulls(FiniteTimeActions actions)
{
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}

// Local progress of a child that starts at `start` and lasts `duration`:
// exactly 1 once the parent's time has reached its end, exactly 0 at its
// start (rounding in the parent's time is no progress).
float childProgress(float time, float start, float duration, bool parentEnded)
{
    // Tested first, so a child of zero length gets 1 at its start instead of a division by zero.
    // The epsilon keeps a rounding shortfall from costing the child another frame.
    if (parentEnded || time >= start + duration - TIME_EPSILON) return 1.f;
    if (std::abs(time - start) < TIME_EPSILON) return 0.f;
    return (time - start) / duration;
}

} // namespace

RefPtr<Sequence> Sequence::create(FiniteTimeActions actions)
{
    return RefPtr<Sequence>(new Sequence(withoutNulls(std::move(actions))));
}

Sequence::Sequence(FiniteTimeActions actions) : ActionInterval(0.f), actions_(std::move(actions))
{
    float total = 0.f;
    for (const auto& a : actions_) {
        // Durations 1, 2 and 3 give starts 0, 1 and 3 and a total of 6.
        starts_.push_back(total);
        total += a->getDuration();
    }
    duration_ = total;
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Rewinding lets the same object run again, as Repeat needs for its inner action.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only a child in progress needs stopping: earlier ones were stopped in update(), later ones
    // never started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const float time = t * duration_;
    // One large step can finish several children. With durations 1, 1 and 2, a jump to time 2.5
    // gives the first two update(1) and the third 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            // Started only when reached, so the child captures the state that the one before it
            // left.
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float local = childProgress(time, starts_[current_], a->getDuration(), t >= 1.f);
        a->update(local);
        // stop() has then already stopped the child and moved current_ to the end; going on would
        // stop it twice and push current_ past the end.
        if (!target_) return;  // stopped from inside the child
        if (local < 1.f) return;
        a->stop();
        ++current_;
        currentStarted_ = false;
    }
}

// --- Spawn

RefPtr<Spawn> Spawn::create(FiniteTimeActions actions)
{
    return RefPtr<Spawn>(new Spawn(withoutNulls(std::move(actions))));
}

Spawn::Spawn(FiniteTimeActions actions) : ActionInterval(0.f), actions_(std::move(actions))
{
    for (const auto& a : actions_) duration_ = std::max(duration_, a->getDuration());
    finished_.assign(actions_.size(), false);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before any is updated, so none captures a state already changed by
    // another's progress.
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            // Marked before the call, so a stop() re-entered from the child does not reach it
            // again.
            finished_[i] = true;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float time = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        // All children start at 0, so shorter ones end early. With durations 1 and 4, t = 0.25
        // ends the first and gives the second 0.25.
        const float local = childProgress(time, 0.f, actions_[i]->getDuration(), t >= 1.f);
        actions_[i]->update(local);
        if (!target_) return;
        if (local >= 1.f) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

// --- Repeat

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times)
{
    // Caught here because the constructor reads the action's duration at once.
    if (!action) return nullptr;
    return RefPtr<Repeat>(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * float(times)), inner_(action), times_(times)
{
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    count_ = 0;
    // With times 0 the inner action is never started, and count_ < times_ keeps update() and
    // stop() away from it too.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    if (count_ < times_) {
        count_ = times_;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    const float time = t * duration_;
    const float d = inner_->getDuration();
    while (count_ < times_) {
        // Run number count_ begins at d * count_. With d = 2 and 3 runs, t = 0.75 is time 4.5: two
        // runs end and the third gets 0.25.
        const float local = childProgress(time, d * float(count_), d, t >= 1.f);
        inner_->update(local);
        if (!target_) return;
        if (local < 1.f) return;
        inner_->stop();
        if (++count_ < times_) inner_->startWithTarget(target_);
    }
}

// --- RepeatForever

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action)
{
    if (!action) return nullptr;
    return RefPtr<RepeatForever>(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Carry the time past the end into the next run.
    const float over = std::max(0.f, inner_->getElapsed() - inner_->getDuration());
    inner_->stop();
    inner_->startWithTarget(target_);
    // At most one restart happens per call, so an inner action of zero length can't trap this in a
    // loop.
    if (over > 0.f) inner_->step(over);
}

} // namespace eng
