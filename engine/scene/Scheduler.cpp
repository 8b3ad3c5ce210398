/*
 * Keeps per-frame updates in priority order and timers in scheduling order, and runs both from
 * update(). While update() walks the lists, updating_ is set: removals only mark entries dead and
 * new per-frame updates wait in pendingUpdates_, so the loops' indices stay valid. After the walk
 * the pending entries are merged and sweep() erases the dead ones. Outside update() the same
 * changes take effect at once.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace eng {

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target)
{
    // The pending list is searched too, so a second request made during update() is also ignored.
    // Dead entries are passed over, which lets a target just unscheduled be scheduled again in the
    // same frame.
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target && !e.dead) return &e;
    return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const
{
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target)
{
    for (auto& t : timers_)
        if (t->target == target && !t->dead && t->key == key) return t.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::insertUpdate(UpdateEntry entry)
{
    // Lands after entries of equal priority: adding 0 to priorities 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback cb)
{
    if (!cb || findUpdate(target)) return;
    UpdateEntry entry{target, priority, std::move(cb)};
    if (updating_)
        pendingUpdates_.push_back(std::move(entry));
    else
        insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target)
{
    if (UpdateEntry* e = findUpdate(target)) {
        e->dead = true;
        if (!updating_) sweep();
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(Callback cb, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key)
{
    if (!cb) return;
    // NaN becomes 0 as well, because std::max returns its first argument when the comparison is
    // false.
    interval = std::max(0.f, interval);
    if (Timer* t = findTimer(key, target)) {
        t->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(cb);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = std::max(0.f, delay);
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* t = findTimer(key, target)) {
        t->dead = true;
        if (!updating_) sweep();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& e : *list)
            if (e.target == target) e.dead = true;
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    if (!updating_) sweep();
}

void Scheduler::pauseTarget(const void* target)
{
    paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target)
{
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return paused_.count(target) != 0;
}

void Scheduler::runTimer(Timer& t, float dt)
{
    t.elapsed += dt;
    // Before the first call the wait is the delay when one was given.
    const float wait = (t.fired == 0 && t.delay > 0.f) ? t.delay : t.interval;
    if (t.elapsed < wait - TIME_EPSILON) return;
    const float since = t.elapsed;
    // The overshoot counts towards the next call: with interval 0.5 and 0.8 elapsed, 0.3 is kept.
    // The cap limits the backlog a long frame leaves, and the floor of 0 covers a call let through
    // early by TIME_EPSILON.
    t.elapsed = std::clamp(t.elapsed - wait, 0.f, t.interval);
    ++t.fired;
    // Marked before the call, so the callback can schedule the same key afresh. With repeat 2, the
    // third call makes fired 3 and ends the timer.
    if (t.repeat != REPEAT_FOREVER && t.fired > t.repeat) t.dead = true;
    // Copy: the callback may unschedule itself and so end its own storage.
    Callback cb = t.callback;
    cb(since);
}

void Scheduler::update(float dt)
{
    updating_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || isTargetPaused(updates_[i].target)) continue;
        Callback cb = updates_[i].callback;
        cb(dt);
    }
    // Timers added by the timer callbacks lie past this count and wait for the next frame. If
    // timers_ reallocates meanwhile, t stays valid because the vector holds pointers.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& t = *timers_[i];
        if (t.dead || isTargetPaused(t.target)) continue;
        runTimer(t, dt);
    }
    updating_ = false;
    for (UpdateEntry& e : pendingUpdates_)
        if (!e.dead) insertUpdate(std::move(e));
    pendingUpdates_.clear();
    sweep();
}

void Scheduler::sweep()
{
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(pendingUpdates_, [](const UpdateEntry& e) { return e.dead; });
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
}

} // namespace eng
