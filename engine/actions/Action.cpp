/*
 * Turns frame times into progress values for actions. startWithTarget() binds the node and resets
 * the run state, step() then feeds update() a fraction of the duration, and isDone() reports when
 * that run is over. Starting again rewinds an action, so one object can run repeatedly.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <limits>

namespace eng {

Ptr<Action> Action::reverse() const
{
    return clone();
}

void Action::startWithTarget(Node* target)
{
    m_originalTarget = m_target = target;
}

void Action::stop()
{
    m_target = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::update(float) {}

ActionInterval::ActionInterval(float duration)
{
    // A zero duration still takes one step, so keep it positive for the division.
    m_duration = duration > 0.0f ? duration : std::numeric_limits<float>::epsilon();
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

bool ActionInterval::isDone() const
{
    return m_elapsed >= m_duration;
}

void ActionInterval::step(float dt)
{
    if (m_firstTick)
    {
        m_firstTick = false;
        m_elapsed = 0.0f;
    }
    m_elapsed += dt;
    // A late frame still lands on the end: 0.6 s elapsed of 0.5 s gives 1.2, clamped to 1.
    update(std::clamp(m_elapsed / m_duration, 0.0f, 1.0f));
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    m_done = true;
    update(1.0f);
}

} // namespace eng
