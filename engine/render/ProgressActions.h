#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Runs a ProgressTimer's percentage from one value to another; other targets are left alone.
class ProgressFromTo : public ActionInterval
{
public:
    static Ptr<ProgressFromTo> create(float duration, float fromPercentage, float toPercentage);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), m_from(from), m_to(to) {}
    float m_from;
    float m_to;
};

// From the timer's percentage when the action starts.
class ProgressTo : public ProgressFromTo
{
public:
    static Ptr<ProgressTo> create(float duration, float toPercentage);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0.0f, to) {}
};

} // namespace eng
