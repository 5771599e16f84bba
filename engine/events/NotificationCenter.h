#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Named broadcasts with a text payload, delivered synchronously to every observer in the
// order they registered. Observers may add or remove observers while being called.
class NotificationCenter
{
public:
    using Handler = std::function<void(const std::string& payload)>;

    static NotificationCenter& instance();

    void addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void removeEverything();
    void post(const std::string& name, const std::string& payload = std::string());
    size_t observerCount(const std::string& name) const;

    // Sees every post before the observers do (the test driver records them).
    void setPostHook(std::function<void(const std::string&, const std::string&)> hook) { m_hook = std::move(hook); }

private:
    struct Observer
    {
        const void* owner;
        std::string name;
        Handler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
    std::function<void(const std::string&, const std::string&)> m_hook;
};

} // namespace eng
