#pragma once

#include "engine/base/Ref.h"
#include "engine/events/Touch.h"

#include <functional>

namespace eng {

class Node;

class EventListener : public Ref
{
public:
    enum class Kind { Touch, Key, Scroll };

    Kind getKind() const { return m_kind; }
    Node* getNode() const { return m_node; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isPaused() const { return m_paused; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventDispatcher;
    Kind m_kind;
    Node* m_node = nullptr;   // scene-graph priority when set
    int m_fixedPriority = 0;  // used when no node is set; lower runs first
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
};

// Touches delivered one at a time. A listener that answers true from onTouchBegan owns the
// touch and receives its moves and its end; with swallowing, listeners below never see it.
class TouchListener : public EventListener
{
public:
    static Ptr<TouchListener> create() { return Ptr<TouchListener>(new TouchListener()); }

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    TouchListener() : EventListener(Kind::Touch) {}
    bool m_swallow = false;
};

class KeyListener : public EventListener
{
public:
    static Ptr<KeyListener> create() { return Ptr<KeyListener>(new KeyListener()); }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    KeyListener() : EventListener(Kind::Key) {}
};

// The mouse wheel over a point (design units); dy > 0 is the wheel turned away from the
// player (the content moves down to show what is above). The first listener that answers
// true takes the turn.
class ScrollListener : public EventListener
{
public:
    static Ptr<ScrollListener> create() { return Ptr<ScrollListener>(new ScrollListener()); }

    std::function<bool(const Vec2& at, float dy)> onScroll;

private:
    ScrollListener() : EventListener(Kind::Scroll) {}
};

} // namespace eng
