/*
 * Applies one-off effects to a node, or calls a function, when update() is reached. That happens
 * through ActionInstant::step(), or directly when a containing action such as a sequence gets to
 * it. The progress value is ignored, so every update() call applies the effect again.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Node.h"

namespace eng {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) { return Ptr<CallFunc>(new CallFunc(std::move(fn))); }
Ptr<Action> CallFunc::clone() const { return CallFunc::create(m_fn); }

void CallFunc::update(float)
{
    if (!m_fn)
        return;
    // The function may stop this action or delete its target: keep ourselves alive.
    Ptr<Action> self(this);
    // Calling a copy leaves the stored function unchanged, so a repeated run starts from the same
    // captured state.
    auto fn = m_fn;
    fn();
}

Ptr<Show> Show::create() { return Ptr<Show>(new Show()); }
Ptr<Action> Show::clone() const { return Show::create(); }
void Show::update(float)
{
    if (m_target)
        m_target->setVisible(true);
}

Ptr<Hide> Hide::create() { return Ptr<Hide>(new Hide()); }
Ptr<Action> Hide::clone() const { return Hide::create(); }
void Hide::update(float)
{
    if (m_target)
        m_target->setVisible(false);
}

Ptr<Place> Place::create(const Vec2& position) { return Ptr<Place>(new Place(position)); }
Ptr<Action> Place::clone() const { return Place::create(m_position); }
void Place::update(float)
{
    if (m_target)
        m_target->setPosition(m_position);
}

Ptr<RemoveSelf> RemoveSelf::create() { return Ptr<RemoveSelf>(new RemoveSelf()); }
Ptr<Action> RemoveSelf::clone() const { return RemoveSelf::create(); }
void RemoveSelf::update(float)
{
    if (m_target)
    {
        // Removal with clean-up may drop the manager's reference to this action while it is still
        // executing.
        Ptr<Action> self(this);
        m_target->removeFromParent(true);
    }
}

} // namespace eng
