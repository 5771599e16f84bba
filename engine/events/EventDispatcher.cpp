/*
 * Keeps the registered listeners in one list and hands each touch, key or wheel event to those
 * that may currently hear it, in an order worked out afresh for every event. A touch also has
 * state that outlives the call: its Began phase builds a list of owners under the touch id, and
 * later phases go to those owners alone. Every dispatch runs its callbacks synchronously, and
 * callbacks may call back into the dispatcher, so state is looked up again or copied around them.
 * Whether an event's point lies on a node is not tested here; the handlers decide that.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Node.h"

#include <algorithm>

namespace eng {

// A listener that is already registered keeps its present binding, so it has to be removed before
// it can move to another node or to a fixed priority.
void EventDispatcher::addListener(EventListener* listener, Node* node)
{
    if (!listener || !node || listener->m_registered)
        return;
    listener->m_node = node;
    listener->m_registered = true;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener || listener->m_registered)
        return;
    // A null node is what marks a listener as fixed-priority; this also clears a binding left from
    // an earlier registration.
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_registered = true;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener)
{
    if (!listener)
        return;
    // Cleared before the erase, which may release the last reference. The flag also silences a
    // listener that still owns a touch in progress.
    listener->m_registered = false;
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [listener](const Ptr<EventListener>& l) { return l.get() == listener; }),
                      m_listeners.end());
}

// Visits the node's own listeners before its children's. `fn` must not add or remove listeners,
// because m_listeners is being iterated.
void EventDispatcher::forNodeTree(Node* node, bool recursive, const std::function<void(EventListener*)>& fn)
{
    if (!node)
        return;
    for (auto& l : m_listeners)
        if (l->m_node == node)
            fn(l.get());
    if (recursive)
        for (const auto& child : node->getChildren())
            forNodeTree(child.get(), true, fn);
}

void EventDispatcher::removeListenersForNode(Node* node, bool recursive)
{
    // Collected first, since removeListener erases from the list that forNodeTree walks.
    std::vector<EventListener*> doomed;
    forNodeTree(node, recursive, [&](EventListener* l) { doomed.push_back(l); });
    for (EventListener* l : doomed)
        removeListener(l);
}

void EventDispatcher::removeAllListeners()
{
    for (auto& l : m_listeners)
        l->m_registered = false;
    m_listeners.clear();
    // Touches in progress are dropped without a cancelled callback.
    m_touches.clear();
}

// Pausing is a plain flag on listeners registered now: one added later starts unaffected, and a
// single resume undoes any number of pauses.
void EventDispatcher::pauseListenersForNode(Node* node, bool recursive)
{
    forNodeTree(node, recursive, [](EventListener* l) { l->m_paused = true; });
}

void EventDispatcher::resumeListenersForNode(Node* node, bool recursive)
{
    forNodeTree(node, recursive, [](EventListener* l) { l->m_paused = false; });
}

bool EventDispatcher::hasListenersForNode(const Node* node) const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [node](const Ptr<EventListener>& l) { return l->m_node == node; });
}

bool EventDispatcher::isDeliverable(const EventListener* listener) const
{
    if (!listener->m_registered || !listener->m_enabled || listener->m_paused)
        return false;
    const Node* node = listener->m_node;
    if (!node)
        return true;
    return node->isRunning() && node->isVisibleInTree();
}

// Ties keep registration order. Fixed priorities 5, -1 and 0 with nodes of draw order 3 and 8
// give: -1, node 8, node 3, 0, 5.
std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Kind kind) const
{
    std::vector<EventListener*> graph;
    std::vector<EventListener*> fixed;
    for (const auto& l : m_listeners)
    {
        if (l->getKind() != kind || !isDeliverable(l.get()))
            continue;
        (l->m_node ? graph : fixed).push_back(l.get());
    }
    // Topmost drawn first; negative fixed priorities go before the scene graph.
    std::stable_sort(graph.begin(), graph.end(), [](const EventListener* a, const EventListener* b) {
        return a->m_node->getDrawOrder() > b->m_node->getDrawOrder();
    });
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const EventListener* a, const EventListener* b) { return a->m_fixedPriority < b->m_fixedPriority; });
    std::vector<EventListener*> result;
    for (auto* l : fixed)
        if (l->m_fixedPriority < 0)
            result.push_back(l);
    result.insert(result.end(), graph.begin(), graph.end());
    for (auto* l : fixed)
        if (l->m_fixedPriority >= 0)
            result.push_back(l);
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& location)
{
    if (!m_enabled)
    {
        // While disabled, a move or end forgets the touch silently, so its owners hear nothing
        // more of it even after re-enabling.
        if (phase != TouchPhase::Began)
            m_touches.erase(touchId);
        return;
    }

    if (phase == TouchPhase::Began)
    {
        // A repeated Began for the same id starts afresh with no owners.
        m_touches.erase(touchId);
        auto& active = m_touches.emplace(touchId, ActiveTouch{Touch(touchId, location), {}}).first->second;
        for (EventListener* l : sortedListeners(EventListener::Kind::Touch))
        {
            auto* listener = static_cast<TouchListener*>(l);
            if (!listener->isRegistered() || !isDeliverable(listener) || !listener->onTouchBegan)
                continue;
            // Holds the listener through its own callback, which may remove it.
            Ptr<EventListener> keep(listener);
            auto it = m_touches.find(touchId);
            if (it == m_touches.end())
                return; // a handler cancelled every touch
            if (listener->onTouchBegan(it->second.touch))
            {
                // Looked up again because the callback may have erased the entry.
                it = m_touches.find(touchId);
                if (it == m_touches.end())
                    return;
                it->second.owners.emplace_back(listener);
                if (listener->isSwallowTouches())
                    break;
            }
        }
        (void)active;
        return;
    }

    auto it = m_touches.find(touchId);
    if (it == m_touches.end())
        return;
    it->second.touch.moveTo(location);
    // Copies let handlers change m_touches during the loop. A finished touch is erased before its
    // callbacks, so a handler that calls cancelAllTouches cannot end it twice.
    Touch touch = it->second.touch;
    const auto owners = it->second.owners;
    if (phase != TouchPhase::Moved)
        m_touches.erase(it);

    // Owners skip the isDeliverable test, so one disabled or hidden since Began still receives the
    // rest of its touch.
    for (const auto& owner : owners)
    {
        auto* listener = static_cast<TouchListener*>(owner.get());
        // A listener paused or removed after it took the touch no longer hears it.
        if (!listener->isRegistered() || listener->isPaused())
            continue;
        switch (phase)
        {
        case TouchPhase::Moved:
            if (listener->onTouchMoved)
                listener->onTouchMoved(touch);
            break;
        case TouchPhase::Ended:
            if (listener->onTouchEnded)
                listener->onTouchEnded(touch);
            break;
        case TouchPhase::Cancelled:
            if (listener->onTouchCancelled)
                listener->onTouchCancelled(touch);
            break;
        case TouchPhase::Began:
            break;
        }
    }
}

void EventDispatcher::cancelAllTouches()
{
    // Ids are copied because each dispatch erases its entry; a handler may erase others too, hence
    // the lookup below.
    std::vector<int> ids;
    for (const auto& [id, active] : m_touches)
        ids.push_back(id);
    for (int id : ids)
    {
        auto it = m_touches.find(id);
        // Passing the current location makes the touch's delta zero in the cancelled callback.
        if (it != m_touches.end())
            dispatchTouch(TouchPhase::Cancelled, id, it->second.touch.getLocation());
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    if (!m_enabled)
        return;
    // Keys have no owner and cannot be swallowed: every deliverable listener gets the event.
    for (EventListener* l : sortedListeners(EventListener::Kind::Key))
    {
        auto* listener = static_cast<KeyListener*>(l);
        if (!listener->isRegistered() || !isDeliverable(listener))
            continue;
        Ptr<EventListener> keep(listener);
        if (pressed && listener->onKeyPressed)
            listener->onKeyPressed(key);
        if (!pressed && listener->onKeyReleased)
            listener->onKeyReleased(key);
    }
}

bool EventDispatcher::dispatchScroll(const Vec2& at, float dy)
{
    if (!m_enabled)
        return false;
    for (EventListener* l : sortedListeners(EventListener::Kind::Scroll))
    {
        auto* listener = static_cast<ScrollListener*>(l);
        if (!listener->isRegistered() || !isDeliverable(listener) || !listener->onScroll)
            continue;
        Ptr<EventListener> keep(listener);
        if (listener->onScroll(at, dy))
            return true;
    }
    return false;
}

} // namespace eng
