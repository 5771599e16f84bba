/*
 * Declares an interval action that passes its progress through a curve before handing it to
 * another action, with factories for common curves. The wrapper shares ownership of the inner
 * action and is itself an interval, so wrappers can be nested. The inner action should not also be
 * run on its own, as both would drive the same state.
 */
#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

// Wraps an action and reshapes its progress curve.
class ActionEase : public ActionInterval
{
public:
    using Curve = std::function<float(float)>;

    static Ptr<ActionEase> create(ActionInterval* inner, Curve curve);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // The inner action must not be null. Its duration is copied here, so changing it afterwards
    // does not alter the wrapper's.
    ActionEase(ActionInterval* inner, Curve curve)
        : ActionInterval(inner->getDuration()), m_inner(inner), m_curve(std::move(curve)) {}
    Ptr<ActionInterval> m_inner;
    Curve m_curve;
};

namespace ease {
// Each returns the action wrapped in its curve.
Ptr<ActionEase> in(ActionInterval* a, float rate);
Ptr<ActionEase> out(ActionInterval* a, float rate);
Ptr<ActionEase> inOut(ActionInterval* a, float rate);
Ptr<ActionEase> sineIn(ActionInterval* a);
Ptr<ActionEase> sineOut(ActionInterval* a);
Ptr<ActionEase> sineInOut(ActionInterval* a);
Ptr<ActionEase> exponentialIn(ActionInterval* a);
Ptr<ActionEase> exponentialOut(ActionInterval* a);
Ptr<ActionEase> backIn(ActionInterval* a);
Ptr<ActionEase> backOut(ActionInterval* a);
Ptr<ActionEase> bounceOut(ActionInterval* a);
Ptr<ActionEase> elasticOut(ActionInterval* a, float period = 0.3f);

// The curves themselves, t in 0..1.
float bounceOutCurve(float t);
float elasticOutCurve(float t, float period);
} // namespace ease

} // namespace eng
