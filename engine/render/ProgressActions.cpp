/*
 * Animates a ProgressTimer's percentage linearly. ProgressTo reuses ProgressFromTo's update and
 * only supplies the starting value when it is started; updates on a target of another type change
 * nothing.
 */
#include "engine/render/ProgressActions.h"

#include "engine/render/ProgressTimer.h"

namespace eng {

Ptr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return Ptr<ProgressFromTo>(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

Ptr<Action> ProgressFromTo::clone() const
{
    return create(m_duration, m_from, m_to);
}

Ptr<Action> ProgressFromTo::reverse() const
{
    return create(m_duration, m_to, m_from);
}

void ProgressFromTo::update(float t)
{
    // From 20 to 80, t = 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * t);
}

Ptr<ProgressTo> ProgressTo::create(float duration, float toPercentage)
{
    return Ptr<ProgressTo>(new ProgressTo(duration, toPercentage));
}

Ptr<Action> ProgressTo::clone() const
{
    return create(m_duration, m_to);
}

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    // Read at each start, so clone() needs to pass only duration and end value.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        m_from = timer->getPercentage();
}

} // namespace eng
