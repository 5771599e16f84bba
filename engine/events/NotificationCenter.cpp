/*
 * Keeps observers in one list in order of registration and calls those whose name matches a post.
 * Each observer is shared between that list and the snapshots of running posts, and its alive flag
 * is how a removal reaches a post already under way. Handlers run inside post(), so a post made by
 * a handler finishes before the outer one continues. There is no locking, so calls must not
 * overlap across threads.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::instance()
{
    static NotificationCenter g_NotificationCenter;
    return g_NotificationCenter;
}

// A repeated registration keeps the first handler and drops the new one; remove the observer first
// to replace it.
void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler)
{
    for (const auto& o : m_observers)
        if (o->alive && o->owner == owner && o->name == name)
            return; // one registration per owner and name
    m_observers.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name)
{
    // The flag is cleared before the erase because erasing alone would not stop a running post,
    // whose snapshot still holds the observer.
    for (auto& o : m_observers)
        if (o->owner == owner && o->name == name)
            o->alive = false;
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::shared_ptr<Observer>& o) { return !o->alive; }),
                      m_observers.end());
}

void NotificationCenter::removeAllObservers(const void* owner)
{
    for (auto& o : m_observers)
        if (o->owner == owner)
            o->alive = false;
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::shared_ptr<Observer>& o) { return !o->alive; }),
                      m_observers.end());
}

// Observers go, but the post hook stays installed.
void NotificationCenter::removeEverything()
{
    for (auto& o : m_observers)
        o->alive = false;
    m_observers.clear();
}

// If the handler of A removes B and adds C, B is skipped through its flag and C first hears the
// next post.
void NotificationCenter::post(const std::string& name, const std::string& payload)
{
    if (m_hook)
        m_hook(name, payload);
    // Observers removed during the post are skipped; ones added are not called this time.
    const auto snapshot = m_observers;
    const std::string text = payload; // the payload may live in an observer that goes away
    for (const auto& o : snapshot)
    {
        if (o->alive && o->name == name)
        {
            auto handler = o->handler;
            handler(text);
        }
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const
{
    return static_cast<size_t>(std::count_if(m_observers.begin(), m_observers.end(),
                                             [&](const std::shared_ptr<Observer>& o) { return o->alive && o->name == name; }));
}

} // namespace eng
