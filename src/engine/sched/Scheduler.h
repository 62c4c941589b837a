// Scheduler: per-frame updates, keyed timers and the queue of functions for the main thread.
//
// Design note
// - What it does: once per frame the Director calls runQueuedFunctions(), updateTimers(dt) and
//   updateTargets(dt), in this order. A target is any pointer (a node, a singleton); it only
//   identifies the owner of timers for pausing and removal and is never dereferenced.
// - Data: one vector of timers in scheduling order, one vector of per-frame updates sorted by
//   priority (then scheduling order), and a hash map target → {paused, entry count} that every
//   entry points into (unordered_map nodes never move). Pausing a target is one flag; the
//   per-frame walk never hashes.
// - Timers are fixed-step: each keeps the time left until its next run and runs as many times as
//   the frame's dt covers (a 0.01 s timer runs once or twice in a 1/60 s frame), so rates stated
//   per 0.01 s hold at any frame rate. A run receives the scheduled time since its previous run
//   (its delay for the first run, then its interval; the frame's dt for every-frame timers).
// - Removal and scheduling during a walk are safe: removed entries are flagged and swept after
//   the walk, entries added meanwhile wait in a side vector and first run in the next frame.
// - Rejected: a map keyed by (target, key) as the main store (iteration order would follow
//   addresses, so runs in one frame would not be repeatable); a priority queue by due time
//   (catch-up and pause/resume per target get harder for no gain at the game's few dozen timers);
//   std::function copies per run (they allocate).
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    /// `repeat` value of a timer that runs until unscheduled.
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    /// Timers run at most this many times in one frame; the rest of a backlog is dropped.
    static constexpr int kMaxRunsPerFrame = 1000;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- Per-frame updates: exactly one call per frame with the frame's dt (seconds).
    /// Lower priority runs first; equal priority in scheduling order. A target has at most one
    /// update: scheduling it again changes nothing. Paused applies when the target is new to the
    /// scheduler; a known target keeps its pause state.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // --- Timers
    /// Runs `callback` 1 + `repeat` times: first after `delay` seconds (one `interval` when delay
    /// is 0), then every `interval` seconds (every frame when interval is 0). A pending timer of
    /// the same target and key is replaced (new callback and times, counting from now).
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  const std::string& key, bool paused = false);
    /// Every `interval` seconds until unscheduled.
    void schedule(Callback callback, const void* target, float interval, const std::string& key, bool paused = false);
    /// Once, `delay` seconds from now.
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key, bool paused = false);
    void unschedule(const std::string& key, const void* target);
    /// Timers and the per-frame update of the target.
    void unscheduleAllForTarget(const void* target);
    /// Every timer and update of every target (the main-thread queue is kept).
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // --- Pausing per target (timers and update)
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // --- Main-thread queue
    /// Safe from any thread: `function` runs on the main thread at the start of the next frame,
    /// in the order of the calls.
    void performFunctionInMainThread(std::function<void()> function);
    std::size_t queuedFunctionCount() const;

    // --- Frame phases (the Director calls these; tests may too)
    void runQueuedFunctions();
    void updateTimers(float dt);
    void updateTargets(float dt);
    /// The three phases in order.
    void update(float dt);

    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct TargetState {
        bool paused = false;
        int entries = 0;
    };
    struct Timer {
        const void* target;
        TargetState* state;
        std::string key;
        Callback callback;
        double interval;
        double timeToNext;
        double firstWait;
        unsigned runsLeft;  // kRepeatForever for endless; counts the runs after the next one
        bool ranOnce;
        bool removed;
    };
    struct Update {
        const void* target;
        TargetState* state;
        int priority;
        Callback callback;
        bool removed;
    };

    TargetState* acquireState(const void* target, bool paused);
    void releaseState(const void* target);
    Timer* findTimer(const void* target, const std::string& key);
    const Timer* findTimer(const void* target, const std::string& key) const;
    void removeTimer(Timer& timer);
    void removeUpdate(Update& update);
    void insertUpdate(Update&& update);
    void sweep();

    std::vector<Timer> m_timers;
    std::vector<Timer> m_pendingTimers;
    std::vector<Update> m_updates;
    std::vector<Update> m_pendingUpdates;
    std::unordered_map<const void*, TargetState> m_targets;
    bool m_walkingTimers = false;
    bool m_walkingUpdates = false;
    bool m_needsSweep = false;

    mutable std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
    std::vector<std::function<void()>> m_runningQueue;
};

}  // namespace engine
