#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Per-frame updates and timers, keyed by an owner (usually a node). Paused owners keep
// their timers but do not run them.
class Scheduler
{
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    // Calls `callback` every `interval` seconds (0 = every frame), `repeat` more times after
    // the first (kRepeatForever for no end), starting after `delay`.
    void schedule(const void* owner, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* owner, const std::string& key);
    void unscheduleAll(const void* owner);
    bool isScheduled(const void* owner, const std::string& key) const;

    // Per-frame update, lower priority first; engine services use negative priorities.
    void scheduleUpdate(const void* owner, int priority, std::function<void(float)> update, bool paused);
    void unscheduleUpdate(const void* owner);

    void pauseTarget(const void* owner);
    void resumeTarget(const void* owner);
    bool isTargetPaused(const void* owner) const;
    // Forgets an owner that is going away, so a later owner at the same address starts clean.
    void removeTarget(const void* owner);

    // Runs a function once on the main thread at the start of the next update (the HTTP
    // worker hands its results over this way). Safe to call from any thread.
    void performOnMainThread(std::function<void()> fn);

    void update(float dt);
    void clear();

    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

private:
    struct Timer
    {
        std::string key;
        Callback callback;
        float interval = 0.0f;
        float elapsed = 0.0f;
        float delay = 0.0f;
        unsigned repeat = 0;
        unsigned timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct Target
    {
        std::vector<std::shared_ptr<Timer>> timers;
        bool paused = false;
    };
    struct UpdateEntry
    {
        const void* owner;
        int priority;
        std::function<void(float)> update;
        bool removed = false;
    };

    bool stepTimer(Timer& timer, float dt);
    void drainMainThreadQueue();

    std::unordered_map<const void*, Target> m_targets;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    std::unordered_map<const void*, bool> m_pausedOwners;
    float m_timeScale = 1.0f;
    struct MainThreadQueue;
    std::shared_ptr<MainThreadQueue> m_queue;
public:
    Scheduler();
    ~Scheduler();
};

} // namespace eng
