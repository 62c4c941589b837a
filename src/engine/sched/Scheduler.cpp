/*
 * Keeps timers and per-frame updates in flat vectors that are walked by index while callbacks may
 * schedule or remove entries. Both kinds share one counted state record per target, reached
 * through a raw pointer that dangles once the last entry is released, so `removed` has to be
 * tested before `state` is read. Removal only sets that flag; sweep() erases flagged entries and
 * merges pending ones once neither walk is active. Functions from other threads arrive through a
 * separate queue, the only part guarded by the mutex.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A due time within this many seconds after the frame's end counts as reached: sums of float
// frame deltas are a few microseconds off, and a 0.1 s timer must run on frame 6 at 60 fps.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// [SECTION] Target states

Scheduler::TargetState* Scheduler::acquireState(const void* target, bool paused) {
    // `paused` counts only when this call creates the record. Each acquire is balanced by one
    // releaseState, or by unscheduleAll clearing the map.
    auto [it, inserted] = m_targets.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
    }
    ++it->second.entries;
    return &it->second;
}

// Dropping the last entry also forgets the pause flag: a paused target that loses its only timer
// takes its state from the `paused` argument of its next schedule call.
void Scheduler::releaseState(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end() && --it->second.entries <= 0) {
        m_targets.erase(it);
    }
}

// A target without entries has no record, so pausing it has no effect on what it schedules later.
void Scheduler::pauseTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        it->second.paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        it->second.paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

// [SECTION] Per-frame updates

void Scheduler::insertUpdate(Update&& update) {
    // upper_bound finds the slot behind equal priorities: adding 0 to {0, 0, 5} gives index 2,
    // which keeps scheduling order.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), update.priority,
                                [](int priority, const Update& u) { return priority < u.priority; });
    m_updates.insert(pos, std::move(update));
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    if (isUpdateScheduled(target)) {
        return;
    }
    Update update{target, acquireState(target, paused), priority, std::move(callback), false};
    // Inserting during the walk could reallocate the vector or shift entries under the running
    // callback. A timer callback is outside this walk, so its update goes straight in and is
    // reached by the next updateTargets.
    if (m_walkingUpdates) {
        m_pendingUpdates.push_back(std::move(update));
    } else {
        insertUpdate(std::move(update));
    }
}

// The entry and its callback stay in place until the sweep, so an update can unschedule itself
// while it is executing. Its state pointer may dangle from here on.
void Scheduler::removeUpdate(Update& update) {
    update.removed = true;
    m_needsSweep = true;
    releaseState(update.target);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (Update& u : *list) {
            if (!u.removed && u.target == target) {
                removeUpdate(u);
            }
        }
    }
    sweep();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    // One hash lookup spares unknown targets the linear scan of both lists.
    if (m_targets.find(target) == m_targets.end()) {
        return false;
    }
    for (const auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const Update& u : *list) {
            if (!u.removed && u.target == target) {
                return true;
            }
        }
    }
    return false;
}

void Scheduler::updateTargets(float dt) {
    m_walkingUpdates = true;
    const std::size_t count = m_updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Update& u = m_updates[i];
        if (!u.removed && !u.state->paused) {
            u.callback(dt);
        }
    }
    m_walkingUpdates = false;
    sweep();
}

// [SECTION] Timers

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& t : *list) {
            if (!t.removed && t.target == target && t.key == key) {
                return &t;
            }
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key);
}

void Scheduler::removeTimer(Timer& timer) {
    timer.removed = true;
    m_needsSweep = true;
    releaseState(timer.target);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key, bool paused) {
    if (!callback) {
        log("Scheduler::schedule: empty callback for key \"%s\" ignored", key.c_str());
        return;
    }
    TargetState* state = acquireState(target, paused);  // first, so a replacement keeps the pause state
    // The new timer is not in a list yet, so this can only find the old one. Its count was raised
    // above, which keeps the record alive through the release.
    if (Timer* old = findTimer(target, key)) {
        removeTimer(*old);
    }
    const double safeInterval = std::max(0.0f, interval);
    // With interval 2, a delay of 0.5 gives runs at 0.5, 2.5 and 4.5 s; a delay of 0 gives 2, 4
    // and 6 s. Negative values act as 0.
    const double firstWait = delay > 0.0f ? static_cast<double>(delay) : safeInterval;
    Timer timer{target, state, key, std::move(callback), safeInterval, firstWait, firstWait, repeat, false, false};
    if (m_walkingTimers) {
        m_pendingTimers.push_back(std::move(timer));
    } else {
        sweep();
        m_timers.push_back(std::move(timer));
    }
}

void Scheduler::schedule(Callback callback, const void* target, float interval, const std::string& key, bool paused) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, key, paused);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key, bool paused) {
    schedule(std::move(callback), target, 0.0f, 0, std::max(0.0f, delay), key, paused);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(target, key)) {
        removeTimer(*timer);
        sweep();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (m_targets.find(target) == m_targets.end()) {
        return;  // the common case: a node that never scheduled anything
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& t : *list) {
            if (!t.removed && t.target == target) {
                removeTimer(t);
            }
        }
    }
    // Matches by target pointer, so it works even if the record is already gone, and its sweep
    // also clears the timers flagged above.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& t : *list) {
            t.removed = true;
        }
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (Update& u : *list) {
            u.removed = true;
        }
    }
    // Every state pointer dangles after this, which is why all entries are flagged first;
    // releasing them one by one is unnecessary.
    m_targets.clear();
    m_needsSweep = true;
    sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::updateTimers(float dt) {
    m_walkingTimers = true;
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Stable reference: additions go to m_pendingTimers and removals only flag until sweep().
        Timer& t = m_timers[i];
        if (t.removed || t.state->paused) {
            continue;
        }
        // With interval 0.01 and dt 0.0167, the first frame leaves -0.0067: one run, then 0.0033
        // remains. The next frame reaches -0.0133 and runs twice.
        t.timeToNext -= dt;
        int runs = 0;
        while (!t.removed && !t.state->paused && t.timeToNext <= kTimeEpsilon) {
            const bool everyFrame = t.interval <= 0.0;
            double passed = t.ranOnce ? t.interval : t.firstWait;
            if (passed <= 0.0) {
                passed = dt;
            }
            // A repeat of 2 gives three runs: runsLeft goes 2, 1, 0, and the run that finds 0 is
            // the last.
            const bool last = t.runsLeft == 0;
            if (last) {
                removeTimer(t);  // before the call: the callback may schedule the same key again
            } else if (t.runsLeft != kRepeatForever) {
                --t.runsLeft;
            }
            t.ranOnce = true;
            t.callback(static_cast<float>(passed));
            if (last) {
                break;
            }
            // A zero interval would never move the due time forward, so the loop is left after one
            // run; the next frame's dt makes it due again.
            if (everyFrame) {
                t.timeToNext = 0.0;
                break;
            }
            // Adding to the remainder instead of resetting it carries the overshoot along, so the
            // rate does not drift.
            t.timeToNext += t.interval;
            // A 0.001 s timer facing a 5 s frame runs 1000 times, not 5000, and then waits a full
            // interval.
            if (++runs >= kMaxRunsPerFrame) {
                t.timeToNext = t.interval;  // drop the backlog of a stalled frame
                break;
            }
        }
    }
    m_walkingTimers = false;
    sweep();
}

// [SECTION] Sweeping

void Scheduler::sweep() {
    // Either walk blocks the whole sweep, because it touches both vectors; the flag stays set for
    // the sweep that ends the walk.
    if (m_walkingTimers || m_walkingUpdates) {
        return;
    }
    if (m_needsSweep) {
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.removed; }),
                       m_timers.end());
        m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const Update& u) { return u.removed; }),
                        m_updates.end());
        m_needsSweep = false;
    }
    // Pending timers join at the end in the order they were scheduled; those removed while waiting
    // are dropped here.
    for (Timer& t : m_pendingTimers) {
        if (!t.removed) {
            m_timers.push_back(std::move(t));
        }
    }
    m_pendingTimers.clear();
    for (Update& u : m_pendingUpdates) {
        if (!u.removed) {
            insertUpdate(std::move(u));
        }
    }
    m_pendingUpdates.clear();
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    // Flagged entries may linger during a walk, so vector sizes alone would count too many.
    for (const auto* list : {&m_timers, &m_pendingTimers}) {
        n += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Timer& t) { return !t.removed; }));
    }
    return n;
}

std::size_t Scheduler::updateCount() const {
    std::size_t n = 0;
    for (const auto* list : {&m_updates, &m_pendingUpdates}) {
        n += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Update& u) { return !u.removed; }));
    }
    return n;
}

// [SECTION] Main-thread queue

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    // Calling an empty std::function throws, so it is dropped before it reaches the queue.
    if (!function) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(function));
}

std::size_t Scheduler::queuedFunctionCount() const {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

void Scheduler::runQueuedFunctions() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_queue.empty()) {
            return;
        }
        // Swapping lets the functions run without the lock, so they can queue more work without
        // deadlocking on the mutex. The cleared vector keeps its capacity for a later swap.
        m_runningQueue.swap(m_queue);
    }
    // Functions queued while these run wait for the next frame.
    for (auto& function : m_runningQueue) {
        function();
    }
    m_runningQueue.clear();
}

void Scheduler::update(float dt) {
    // Running the queue first means a timer scheduled by a queued function is already counted down
    // by this frame's dt.
    runQueuedFunctions();
    updateTimers(dt);
    updateTargets(dt);
}

}  // namespace engine
