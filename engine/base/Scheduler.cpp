/*
 * Drives per-frame update functions, keyed timers and queued functions from one update() call.
 * Each call scales dt, drains the queue, runs the update functions in ascending priority, steps
 * the timers and lastly erases what was marked removed. The unschedule calls only set that mark,
 * so a callback may unschedule itself or others while the lists are being walked. Pausing is
 * stored per owner in m_targets and holds back both its timers and its update function.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <mutex>

namespace eng {

struct Scheduler::MainThreadQueue
{
    std::mutex mutex;
    std::vector<std::function<void()>> functions;
};

Scheduler::Scheduler() : m_queue(std::make_shared<MainThreadQueue>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(const void* owner, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused)
{
    Target& target = m_targets[owner];
    // Only ever sets the flag: passing false leaves an owner that is already paused as it was.
    if (paused)
        target.paused = true;
    for (auto& timer : target.timers)
    {
        // A timer marked removed does not match, so unscheduling a key and scheduling it again
        // within one frame creates a fresh timer.
        if (!timer->removed && timer->key == key)
        {
            // Rescheduling a key only changes its interval, like a settings change.
            timer->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    target.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* owner, const std::string& key)
{
    auto it = m_targets.find(owner);
    if (it == m_targets.end())
        return;
    for (auto& timer : it->second.timers)
        if (timer->key == key)
            timer->removed = true;
}

void Scheduler::unscheduleAll(const void* owner)
{
    auto it = m_targets.find(owner);
    if (it == m_targets.end())
        return;
    for (auto& timer : it->second.timers)
        timer->removed = true;
}

bool Scheduler::isScheduled(const void* owner, const std::string& key) const
{
    auto it = m_targets.find(owner);
    if (it == m_targets.end())
        return false;
    return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                       [&](const std::shared_ptr<Timer>& t) { return !t->removed && t->key == key; });
}

void Scheduler::scheduleUpdate(const void* owner, int priority, std::function<void(float)> update, bool paused)
{
    // An owner has at most one live update entry; a new one replaces the old.
    for (auto& entry : m_updates)
        if (entry->owner == owner && !entry->removed)
            entry->removed = true;
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{owner, priority, std::move(update)});
    // upper_bound keeps equal priorities in order of registration: with 0, 0, 5 present, another 0
    // goes in before the 5.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    m_updates.insert(pos, std::move(entry));
    if (paused)
        m_targets[owner].paused = true;
}

void Scheduler::unscheduleUpdate(const void* owner)
{
    for (auto& entry : m_updates)
        if (entry->owner == owner)
            entry->removed = true;
}

void Scheduler::removeTarget(const void* owner)
{
    unscheduleAll(owner);
    unscheduleUpdate(owner);
    // An owner left paused would keep its entry in m_targets, as update() erases only unpaused
    // ones.
    auto it = m_targets.find(owner);
    if (it != m_targets.end())
        it->second.paused = false;
}

void Scheduler::pauseTarget(const void* owner)
{
    // Creates the entry if needed, so an owner that has only an update function can be paused too.
    m_targets[owner].paused = true;
}

void Scheduler::resumeTarget(const void* owner)
{
    auto it = m_targets.find(owner);
    if (it != m_targets.end())
        it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* owner) const
{
    auto it = m_targets.find(owner);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::performOnMainThread(std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(m_queue->mutex);
    m_queue->functions.push_back(std::move(fn));
}

void Scheduler::drainMainThreadQueue()
{
    // The functions run after the lock is released, so they may call performOnMainThread()
    // themselves without deadlock; what they add waits for the next update.
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(m_queue->mutex);
        functions.swap(m_queue->functions);
    }
    for (auto& fn : functions)
        fn();
}

// The repeat value counts the calls after the first, so 0 fires once and 2 fires three times.
bool Scheduler::stepTimer(Timer& timer, float dt)
{
    // Returns true when the timer has run its course.
    timer.elapsed += dt;
    if (timer.useDelay)
    {
        if (timer.elapsed < timer.delay)
            return false;
        const float passed = timer.elapsed;
        timer.callback(passed);
        // Time beyond the delay counts towards the first interval: with a delay of 1.0 and 1.25
        // elapsed, the callback gets 1.25 and 0.25 carries over.
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        ++timer.timesExecuted;
        return timer.repeat != Scheduler::kRepeatForever && timer.timesExecuted > timer.repeat;
    }
    // Without an interval the timer fires once per step; the loop below would never use up its
    // elapsed time.
    if (timer.interval <= 0.0f)
    {
        timer.callback(timer.elapsed);
        timer.elapsed = 0.0f;
        ++timer.timesExecuted;
        return timer.repeat != Scheduler::kRepeatForever && timer.timesExecuted > timer.repeat;
    }
    // Catches up after a long frame: interval 0.5 with 1.75 elapsed gives three calls and keeps
    // 0.25. The removed check ends this as soon as the callback unschedules its own key.
    while (timer.elapsed >= timer.interval && !timer.removed)
    {
        timer.callback(timer.interval);
        timer.elapsed -= timer.interval;
        ++timer.timesExecuted;
        if (timer.repeat != Scheduler::kRepeatForever && timer.timesExecuted > timer.repeat)
            return true;
    }
    return false;
}

void Scheduler::update(float dt)
{
    dt *= m_timeScale;
    drainMainThreadQueue();

    // Iterating over a copy keeps the loop valid when an update function schedules another, which
    // then first runs in the next frame.
    const auto updates = m_updates;
    for (const auto& entry : updates)
    {
        if (entry->removed)
            continue;
        auto it = m_targets.find(entry->owner);
        if (it != m_targets.end() && it->second.paused)
            continue;
        entry->update(dt);
    }

    // Collect the timers first: callbacks may add or remove timers and owners.
    std::vector<std::pair<const void*, std::shared_ptr<Timer>>> due;
    for (auto& [owner, target] : m_targets)
    {
        if (target.paused)
            continue;
        for (auto& timer : target.timers)
            if (!timer->removed)
                due.emplace_back(owner, timer);
    }
    for (auto& [owner, timer] : due)
    {
        // Checked again because an earlier callback in this pass may have removed the timer or
        // paused its owner.
        if (timer->removed || isTargetPaused(owner))
            continue;
        if (stepTimer(*timer, dt))
            timer->removed = true;
    }

    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; }),
                    m_updates.end());
    for (auto it = m_targets.begin(); it != m_targets.end();)
    {
        auto& timers = it->second.timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                     timers.end());
        // A paused owner stays even without timers, otherwise its pause would be forgotten.
        if (timers.empty() && !it->second.paused)
            it = m_targets.erase(it);
        else
            ++it;
    }
}

void Scheduler::clear()
{
    m_targets.clear();
    m_updates.clear();
    std::lock_guard<std::mutex> lock(m_queue->mutex);
    m_queue->functions.clear();
}

} // namespace eng
