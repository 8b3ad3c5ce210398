#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

// Per-frame updates and interval callbacks, grouped by target (any object
// address; nodes use themselves). Driven once per frame by the Director.
//
// Order within a frame: per-frame updates by ascending priority (equal
// priorities in the order they were scheduled), then interval callbacks in
// the order they were scheduled. Anything scheduled during an update runs
// from the next frame on. A paused target's callbacks wait; they keep their
// elapsed time.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Priority of the engine's own per-frame work (the action manager).
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    // One per-frame update per target; scheduling a second one for the same
    // target is ignored.
    void scheduleUpdate(const void* target, int priority, Callback cb);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Callback under (target, key), called with the time since its previous
    // call. It first fires `delay` seconds after scheduling when delay > 0,
    // else after `interval`; then every `interval` (0 = every frame); in all
    // repeat + 1 times (REPEAT_FOREVER: until unscheduled). Scheduling a key
    // that is already scheduled only sets its interval and keeps its timing.
    void schedule(Callback cb, const void* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(Callback cb, const void* target, float interval, const std::string& key)
    {
        schedule(std::move(cb), target, interval, REPEAT_FOREVER, 0.f, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Drops every update and callback of the target (its pause stays).
    void unscheduleAllForTarget(const void* target);

    // A target's pause outlives its callbacks; resume it to forget it.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        Callback callback;
        bool dead = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0.f;
        unsigned fired = 0;
        bool dead = false;
    };

    UpdateEntry* findUpdate(const void* target);
    const UpdateEntry* findUpdate(const void* target) const;
    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;
    void insertUpdate(UpdateEntry entry);
    void runTimer(Timer& timer, float dt);
    void sweep();

    std::vector<UpdateEntry> updates_;  // sorted by priority, stable
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_set<const void*> paused_;
    bool updating_ = false;
};

} // namespace eng
