#pragma once

#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <map>
#include <vector>

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers touches, keys and wheel turns to listeners. Listeners bound to a node run topmost first (by the
// order the tree was last drawn in) and only while their node is running, visible and not
// paused; fixed-priority listeners run after them, lowest priority first.
class EventDispatcher
{
public:
    void addListener(EventListener* listener, Node* node);
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node, bool recursive = false);
    void removeAllListeners();

    // Pausing all listeners of a node tree: what a modal dialog does to the layer below it.
    void pauseListenersForNode(Node* node, bool recursive = false);
    void resumeListenersForNode(Node* node, bool recursive = false);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);
    // One turn of the mouse wheel at a point; true when a listener took it.
    bool dispatchScroll(const Vec2& at, float dy);
    // Ends every touch in progress (scene change, focus loss).
    void cancelAllTouches();

    size_t getListenerCount() const { return m_listeners.size(); }
    bool hasListenersForNode(const Node* node) const;

private:
    std::vector<EventListener*> sortedListeners(EventListener::Kind kind) const;
    bool isDeliverable(const EventListener* listener) const;
    void forNodeTree(Node* node, bool recursive, const std::function<void(EventListener*)>& fn);

    std::vector<Ptr<EventListener>> m_listeners;
    struct ActiveTouch
    {
        Touch touch;
        std::vector<Ptr<EventListener>> owners;
    };
    std::map<int, ActiveTouch> m_touches;
    bool m_enabled = true;
};

} // namespace eng
